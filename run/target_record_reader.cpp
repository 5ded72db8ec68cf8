#include "run/target_record_reader.h"

#include "output/field_format.h"
#include "run/target_path.h"

namespace velto {

TargetRecordReader::TargetRecordReader(const TargetLists& targets, const ColumnOptions& options,
                                       const LocaleFormats& locale)
    : targets_(targets), fullPathFolder_(options.FullPathFolder), reader_(options, locale)
{
}

QString TargetRecordReader::recordLine(qsizetype index)
{
    const qsizetype folderIndex = targets_.FileFolderIndex[index].toLongLong();
    if (folderIndex != folderIndex_) {
        folderIndex_ = folderIndex;
        folderText_ = FolderColumnText(targets_.FolderList.value(folderIndex), fullPathFolder_);
    }
    ReadOnlyFile photograph(TargetPath(targets_, index));
    return reader_.recordLine(photograph, targets_.FileNameBytes[index], folderText_, targets_.FileNameList[index]);
}

}  // namespace velto
