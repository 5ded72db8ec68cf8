#include "run/target_record_reader.h"

#include "metadata/limits.h"
#include "output/field_format.h"
#include "platform/whole_file.h"
#include "run/reader_count.h"

#include <chrono>

namespace velto {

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
        folder_.emplace(folder.path.bytes);
    }
    const auto start = std::chrono::steady_clock::now();
    ReadOnlyFile photograph(*folder_, file.name.bytes.constData(),
                            lastReadWaited_ ? KernelReadAhead::Refused : KernelReadAhead::Allowed);
    RecordOutcome outcome = readOpened(photograph, file, folder);
    lastReadWaited_ = std::chrono::steady_clock::now() - start > kDiskWait;
    return outcome;
}

RecordOutcome TargetRecordReader::readOpened(ReadOnlyFile& photograph, const TargetFile& file,
                                             const TargetFolder& folder)
{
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
