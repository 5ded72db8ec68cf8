#include "run/target_record_reader.h"

#include "metadata/limits.h"
#include "output/field_format.h"
#include "platform/whole_file.h"
#include "run/target_path.h"

namespace velto {

TargetRecordReader::TargetRecordReader(const TargetLists& targets, const ColumnOptions& options,
                                       const LocaleFormats& locale)
    : targets_(targets), fullPathFolder_(options.FullPathFolder), readsSidecars_(options.XmpIptc),
      reader_(options, locale)
{
}

QString TargetRecordReader::recordLine(qsizetype index)
{
    const TargetFile& file = targets_.FileList[static_cast<std::size_t>(index)];
    const TargetFolder& folder = targets_.FolderList[static_cast<std::size_t>(file.folder)];
    if (file.folder != folderIndex_) {
        folderIndex_ = file.folder;
        folderText_ = FolderColumnText(folder.path.text, fullPathFolder_);
    }
    ReadOnlyFile photograph(TargetPath(targets_, index));
    if (readsSidecars_) {
        if (const std::optional<QByteArray> sidecar = folder.sidecars.sidecarOf(file.name.bytes)) {
            const QByteArray path = folder.path.bytes + '/' + *sidecar;
            return reader_.recordLine(photograph, file.name.bytes, folderText_, file.name.text,
                                      [&path] { return ReadWholeFile(path, kMaxPacketBytes); });
        }
    }
    return reader_.recordLine(photograph, file.name.bytes, folderText_, file.name.text);
}

}  // namespace velto
