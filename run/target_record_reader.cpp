#include "run/target_record_reader.h"

#include "output/field_format.h"
#include "run/reader_count.h"
#include "run/target_path.h"

#include <chrono>

namespace velto {

TargetRecordReader::TargetRecordReader(const TargetLists& targets, const ColumnOptions& options,
                                       const LocaleFormats& locale)
    : targets_(targets), fullPathFolder_(options.FullPathFolder), reader_(options, locale)
{
}

QString TargetRecordReader::recordLine(qsizetype index)
{
    const TargetFile& file = targets_.FileList[static_cast<std::size_t>(index)];
    if (file.folder != folderIndex_) {
        folderIndex_ = file.folder;
        const NativePath& folder = targets_.FolderList[static_cast<std::size_t>(file.folder)];
        folderText_ = FolderColumnText(folder.text, fullPathFolder_);
        folder_.emplace(folder.bytes);
    }
    const auto start = std::chrono::steady_clock::now();
    ReadOnlyFile photograph(*folder_, file.name.bytes, [&] { return TargetPath(targets_, index).text; },
                            lastReadWaited_ ? KernelReadAhead::Refused : KernelReadAhead::Allowed);
    QString line = reader_.recordLine(photograph, file.name.bytes, folderText_, file.name.text);
    lastReadWaited_ = std::chrono::steady_clock::now() - start > kDiskWait;
    return line;
}

}  // namespace velto
