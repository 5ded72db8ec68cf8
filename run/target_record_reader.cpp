#include "run/target_record_reader.h"

#include "metadata/limits.h"
#include "output/field_format.h"
#include "platform/whole_file.h"

namespace velto {

namespace {

// Room in the path's buffer for the longest name a folder's entry may have.
constexpr qsizetype kLongestName = 255;

}  // namespace

TargetRecordReader::TargetRecordReader(const TargetLists& targets, const ColumnOptions& options,
                                       const LocaleFormats& locale)
    : targets_(targets), fullPathFolder_(options.FullPathFolder), readsSidecars_(options.XmpIptc),
      reader_(options, locale)
{
}

RecordOutcome TargetRecordReader::read(qsizetype index)
{
    const TargetFile& file = targets_.FileList[static_cast<std::size_t>(index)];
    const TargetFolder& folder = targets_.FolderList[static_cast<std::size_t>(file.folder)];
    if (file.folder != folderIndex_) {
        folderIndex_ = file.folder;
        folderText_ = FolderColumnText(folder.path.text, fullPathFolder_);
        path_.clear();
        path_.reserve(folder.path.bytes.size() + 1 + kLongestName);
        path_ += folder.path.bytes;
        path_ += '/';
        folderPathLength_ = path_.size();
    }
    path_.truncate(folderPathLength_);
    path_ += file.name.bytes;
    ReadOnlyFile photograph(path_.constData());
    if (const int error = photograph.openError())
        return {{}, photograph.notFound() ? NoLineReason::Vanished : NoLineReason::CannotOpen, error};
    if (readsSidecars_) {
        if (const std::optional<QByteArray> sidecar = folder.sidecars.sidecarOf(file.name.bytes)) {
            const QByteArray sidecarPath = folder.path.bytes + '/' + *sidecar;
            return reader_.read(photograph, file.name.bytes, folderText_, file.name.text,
                                [&sidecarPath] { return ReadWholeFile(sidecarPath, kMaxPacketBytes); });
        }
    }
    return reader_.read(photograph, file.name.bytes, folderText_, file.name.text);
}

}  // namespace velto
