/*
 * Reads target files into records, either one by one or from a batch whose first blocks were
 * fetched together. prepare() opens the folders and fills the batch; read() then serves an index
 * inside it from there, and any other index by opening the file itself. Both ways meet in
 * readOpened(), which adds the sidecar where one is wanted. Folder handles are shared between the
 * steps and closed as the folder numbers advance.
 */
#include "run/target_record_reader.h"

#include "metadata/limits.h"
#include "output/field_format.h"
#include "files/prefetched_file.h"
#include "files/whole_file.h"

#include <algorithm>

namespace velto {

namespace {

// A file that could not be opened: gone since the listing, or there and refused.
RecordOutcome FailedOpen(int error)
{
    return {{}, {}, IsNotFound(error) ? NoLineReason::Vanished : NoLineReason::CannotOpen, error};
}

}  // namespace

TargetRecordReader::TargetRecordReader(const TargetLists& targets, const ColumnOptions& options,
                                       const LocaleFormats& locale, IoUringUse ioUring, RecordForms forms)
    : targets_(targets), fullPathFolder_(options.FullPathFolder), readsSidecars_(options.XmpIptc),
      reader_(options, locale, forms), batch_(ioUring)
{
}

qsizetype TargetRecordReader::filesPerClaim()
{
    // Without a working ring there is nothing to read together, so files are claimed singly.
    if (!batch_.available())
        return 1;
    // Always a whole batch. First batches that grew from one file let a reader on a network
    // share judge its reads sooner, but such a share is now read without the ring
    // (RunReadingOn), and on a cold local disk the small batches took a third more CPU.
    return static_cast<qsizetype>(BatchedFirstReads::kMostFiles);
}

void TargetRecordReader::closeFoldersBefore(qsizetype folderIndex)
{
    // Files are grouped by folder in rising number, so a reader moving forward does not need
    // lower-numbered folders again. Going back would still work, as folderOf() opens a folder
    // anew.
    std::erase_if(folders_, [folderIndex](const auto& open) { return open.first < folderIndex; });
}

const FolderHandle& TargetRecordReader::folderOf(qsizetype folderIndex)
{
    const auto open = std::find_if(folders_.begin(), folders_.end(),
                                   [folderIndex](const auto& held) { return held.first == folderIndex; });
    if (open != folders_.end())
        return *open->second;
    const TargetFolder& folder = targets_.FolderList[static_cast<std::size_t>(folderIndex)];
    // The handle is held through a pointer, so its address stays the same when folders_ grows.
    // prepare() relies on this: its requests keep the addresses of earlier handles while later
    // folders are added.
    folders_.emplace_back(folderIndex, std::make_unique<FolderHandle>(folder.path.bytes));
    return *folders_.back().second;
}

void TargetRecordReader::prepare(qsizetype first, qsizetype count)
{
    // The batch counts as empty until it has been read. If something below throws, read() cannot
    // take old results for the new files.
    batchCount_ = 0;
    // Files beyond the batch limit are not lost: read() finds their indexes outside the batch and
    // opens them plainly.
    const qsizetype batched = std::min(count, static_cast<qsizetype>(BatchedFirstReads::kMostFiles));
    requests_.clear();
    // The first index must be a valid one, as its folder decides which handles may go.
    batchReadings_.clear();
    // Every folder of the batch stays open until its files are read.
    closeFoldersBefore(targets_.FileList[static_cast<std::size_t>(first)].folder);
    for (qsizetype index = first; index < first + batched; ++index) {
        const TargetFile& file = targets_.FileList[static_cast<std::size_t>(index)];
        const FolderHandle& folder = folderOf(file.folder);
        // The chosen block size is kept with the format row, so that read() later passes on the
        // size that was really requested, whatever the policy would answer by then.
        batchReadings_.push_back(readingOf(file));
        requests_.push_back({&folder, file.name.bytes.constData(), batchReadings_.back().firstBlock});
    }
    batch_.read(requests_, readingPolicy());
    // With first 40 and 8 files batched, read() takes indexes 40 to 47 from the batch, 40 being
    // its entry 0.
    batchFirst_ = first;
    batchCount_ = batched;
}

TargetRecordReader::Reading TargetRecordReader::readingOf(const TargetFile& file)
{
    const FormatRow& row = FormatRowOrJpeg(file.name.bytes);
    return {&row, readingPolicy().firstBlock(row.firstBlock)};
}

RecordOutcome TargetRecordReader::read(qsizetype index)
{
    const TargetFile& file = targets_.FileList[static_cast<std::size_t>(index)];
    const TargetFolder& folder = targets_.FolderList[static_cast<std::size_t>(file.folder)];
    // The folder column's text is the same for a whole folder, so it is made again only when the
    // folder changes.
    if (file.folder != folderIndex_) {
        folderIndex_ = file.folder;
        folderText_ = FolderColumnText(folder.path.text, fullPathFolder_);
    }
    // Closes only folders below this file's own, so those that later files of the batch need
    // remain open.
    closeFoldersBefore(file.folder);
    const FolderHandle& handle = folderOf(file.folder);
    if (index >= batchFirst_ && index < batchFirst_ + batchCount_) {
        const auto inBatch = static_cast<std::size_t>(index - batchFirst_);
        const Reading& reading = batchReadings_[inBatch];
        const FirstRead& first = batch_.result(inBatch);
        // A failed open is final and is not tried again. A result that is neither this nor Read
        // falls through to a plain read with the block size already chosen.
        if (first.kind == FirstRead::Kind::CannotOpen)
            return FailedOpen(first.openError);
        if (first.kind == FirstRead::Kind::Read) {
            PrefetchedFile photograph(first, &batch_, inBatch, handle, file.name.bytes.constData(),
                                      readingPolicy().kernelReadAhead());
            return readOpened(photograph, file, folder, reading);
        }
        return readPlainly(file, folder, handle, reading);
    }
    return readPlainly(file, folder, handle, readingOf(file));
}

RecordOutcome TargetRecordReader::readPlainly(const TargetFile& file, const TargetFolder& folder,
                                              const FolderHandle& handle, const Reading& reading)
{
    // The open error has to be checked before the file is handed on, since it tells a vanished
    // file from a refused one.
    ReadOnlyFile photograph(handle, file.name.bytes.constData(), readingPolicy().kernelReadAhead());
    if (photograph.openError() != 0)
        return FailedOpen(photograph.openError());
    return readOpened(photograph, file, folder, reading);
}

RecordOutcome TargetRecordReader::readOpened(ByteSource& photograph, const TargetFile& file, const TargetFolder& folder,
                                             const Reading& reading)
{
    if (readsSidecars_) {
        if (const std::optional<QByteArray> sidecar = folder.sidecars.sidecarOf(file.name.bytes)) {
            const QByteArray sidecarPath = folder.path.bytes + '/' + *sidecar;
            // The sidecar is read only if the reader calls this function. It holds sidecarPath by
            // reference, so it must not be kept beyond this call.
            return reader_.read(photograph, *reading.row, reading.firstBlock, folderText_, file.name.text,
                                [&sidecarPath] { return ReadWholeFile(sidecarPath, kMaxPacketBytes); });
        }
    }
    return reader_.read(photograph, *reading.row, reading.firstBlock, folderText_, file.name.text);
}

}  // namespace velto
