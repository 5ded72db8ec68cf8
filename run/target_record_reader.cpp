#include "run/target_record_reader.h"

#include "formats/format_table.h"
#include "metadata/limits.h"
#include "output/field_format.h"
#include "platform/prefetched_file.h"
#include "platform/whole_file.h"
#include "run/reader_count.h"

#include <algorithm>
#include <chrono>

namespace velto {

namespace {

// A file that could not be opened: gone since the listing, or there and refused.
RecordOutcome FailedOpen(int error)
{
    return {{}, {}, IsNotFound(error) ? NoLineReason::Vanished : NoLineReason::CannotOpen, error};
}

}  // namespace

TargetRecordReader::TargetRecordReader(const TargetLists& targets, const ColumnOptions& options,
                                       const LocaleFormats& locale, IoUringUse ioUring)
    : targets_(targets), fullPathFolder_(options.FullPathFolder), readsSidecars_(options.XmpIptc),
      reader_(options, locale), batch_(ioUring)
{
}

qsizetype TargetRecordReader::filesPerClaim()
{
    return batch_.available() ? static_cast<qsizetype>(BatchedFirstReads::kMostFiles) : 1;
}

void TargetRecordReader::closeFoldersBefore(qsizetype folderIndex)
{
    std::erase_if(folders_, [folderIndex](const auto& open) { return open.first < folderIndex; });
}

const FolderHandle& TargetRecordReader::folderOf(qsizetype folderIndex)
{
    const auto open = std::find_if(folders_.begin(), folders_.end(),
                                   [folderIndex](const auto& open) { return open.first == folderIndex; });
    if (open != folders_.end())
        return *open->second;
    const TargetFolder& folder = targets_.FolderList[static_cast<std::size_t>(folderIndex)];
    folders_.emplace_back(folderIndex, std::make_unique<FolderHandle>(folder.path.bytes));
    return *folders_.back().second;
}

void TargetRecordReader::prepare(qsizetype first, qsizetype count)
{
    batchCount_ = 0;
    const qsizetype batched = std::min(count, static_cast<qsizetype>(BatchedFirstReads::kMostFiles));
    requests_.clear();
    // Every folder of the batch stays open until its files are read.
    closeFoldersBefore(targets_.FileList[static_cast<std::size_t>(first)].folder);
    for (qsizetype index = first; index < first + batched; ++index) {
        const TargetFile& file = targets_.FileList[static_cast<std::size_t>(index)];
        const FolderHandle& folder = folderOf(file.folder);
        requests_.push_back({&folder, file.name.bytes.constData(), firstBlockOf(file)});
    }
    const auto start = std::chrono::steady_clock::now();
    batch_.read(requests_, kernelReadAhead());
    lastReadWaited_ = (std::chrono::steady_clock::now() - start) / batched > kDiskWait;
    batchFirst_ = first;
    batchCount_ = batched;
}

std::int64_t TargetRecordReader::firstBlockOf(const TargetFile& file) const
{
    // As much as the format's reader takes in its first read; while reads wait for the disk,
    // where each further request costs a seek rather than a copy, at least a whole first block.
    const std::int64_t formats = FormatRowReading(file.name.bytes).firstBlock;
    if (kernelReadAhead() == KernelReadAhead::Refused)
        return std::max(formats, ReadOnlyStream::kFirstBlock);
    return formats;
}

RecordOutcome TargetRecordReader::read(qsizetype index)
{
    const TargetFile& file = targets_.FileList[static_cast<std::size_t>(index)];
    const TargetFolder& folder = targets_.FolderList[static_cast<std::size_t>(file.folder)];
    if (file.folder != folderIndex_) {
        folderIndex_ = file.folder;
        folderText_ = FolderColumnText(folder.path.text, fullPathFolder_);
    }
    closeFoldersBefore(file.folder);
    const FolderHandle& handle = folderOf(file.folder);
    if (index >= batchFirst_ && index < batchFirst_ + batchCount_) {
        const FirstRead& first = batch_.result(static_cast<std::size_t>(index - batchFirst_));
        if (first.kind == FirstRead::Kind::CannotOpen)
            return FailedOpen(first.openError);
        if (first.kind == FirstRead::Kind::Read) {
            PrefetchedFile photograph(first, &batch_, static_cast<std::size_t>(index - batchFirst_), handle,
                                      file.name.bytes.constData(), kernelReadAhead());
            return readOpened(photograph, file, folder);
        }
    }
    return readPlainly(file, folder, handle);
}

RecordOutcome TargetRecordReader::readPlainly(const TargetFile& file, const TargetFolder& folder,
                                              const FolderHandle& handle)
{
    const auto start = std::chrono::steady_clock::now();
    ReadOnlyFile photograph(handle, file.name.bytes.constData(), kernelReadAhead());
    RecordOutcome outcome =
        photograph.openError() != 0 ? FailedOpen(photograph.openError()) : readOpened(photograph, file, folder);
    lastReadWaited_ = std::chrono::steady_clock::now() - start > kDiskWait;
    return outcome;
}

RecordOutcome TargetRecordReader::readOpened(ByteSource& photograph, const TargetFile& file, const TargetFolder& folder)
{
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
