#include "run/target_record_reader.h"

#include "output/field_format.h"

namespace velto {

namespace {

// Room in the path's buffer for the longest name a folder's entry may have.
constexpr qsizetype kLongestName = 255;

}  // namespace

TargetRecordReader::TargetRecordReader(const TargetLists& targets, const ColumnOptions& options,
                                       const LocaleFormats& locale)
    : targets_(targets), fullPathFolder_(options.FullPathFolder), reader_(options, locale)
{
}

RecordOutcome TargetRecordReader::read(qsizetype index)
{
    const TargetFile& file = targets_.FileList[static_cast<std::size_t>(index)];
    if (file.folder != folderIndex_) {
        folderIndex_ = file.folder;
        const NativePath& folder = targets_.FolderList[static_cast<std::size_t>(file.folder)];
        folderText_ = FolderColumnText(folder.text, fullPathFolder_);
        path_.clear();
        path_.reserve(folder.bytes.size() + 1 + kLongestName);
        path_ += folder.bytes;
        path_ += '/';
        folderPathLength_ = path_.size();
    }
    path_.truncate(folderPathLength_);
    path_ += file.name.bytes;
    ReadOnlyFile photograph(path_.constData());
    if (const int error = photograph.openError())
        return {{}, photograph.notFound() ? NoLineReason::Vanished : NoLineReason::CannotOpen, error};
    return reader_.read(photograph, file.name.bytes, folderText_, file.name.text);
}

}  // namespace velto
