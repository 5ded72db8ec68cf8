#include "run/target_record_reader.h"

#include "run/run_extraction.h"
#include "run/target_path.h"

namespace velto {

TargetRecordReader::TargetRecordReader(const TargetLists& targets, const ColumnOptions& options,
                                       const LocaleFormats& locale)
    : targets_(targets), options_(options), locale_(locale)
{
}

QString TargetRecordReader::recordLine(qsizetype index)
{
    const qsizetype folderIndex = targets_.FileFolderIndex[index].toLongLong();
    if (folderIndex != folderIndex_) {
        folderIndex_ = folderIndex;
        folderText_ = FolderColumnText(targets_.FolderList.value(folderIndex), options_.FullPathFolder);
    }
    ReadOnlyFile photograph(TargetPath(targets_, index));
    return reader_.read(photograph, folderText_, targets_.FileNameList[index]);
}

}  // namespace velto
