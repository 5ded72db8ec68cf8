#pragma once

#include "formats/format_table.h"
#include "files/batched_first_reads.h"
#include "files/folder_handle.h"
#include "run/photo_record_reader.h"
#include "run/record_source.h"
#include "run/target_lists.h"

#include <memory>
#include <utility>
#include <vector>

namespace velto {

// Reads target files by their index: opens each one read-only, by its name in its folder,
// which it keeps open from one file to the next of the same folder, and walks it to its record
// line by the row of the format table its name picks, picked once per file. With XmpIptc, a
// photograph's XMP sidecar file (one its folder's listing named) is opened too, when a value
// is looked for in it. A file that cannot be opened is one that vanished when it is not there
// any more. How large a file's first block is and whether the kernel may read ahead in it,
// the reading policy of its thread decides (RecordSource::readingPolicy). Every thread that
// reads has a reader of its own, with its own copies of the options and the locale, so that
// no buffer and no Qt object is shared between threads.
//
// Where io_uring is allowed and works, files come in claims of many, whose opens and first
// blocks are done by one batch (BatchedFirstReads); a photograph whose walk needs more than
// its first block reads the rest through the batch's ring, where it is still open, and any
// file the batch leaves alone is read the plain way, so that every file gives the line and
// the reason it gives without it.
class TargetRecordReader final : public RecordSource {
public:
    TargetRecordReader(const TargetLists& targets, const ColumnOptions& options, const LocaleFormats& locale,
                       IoUringUse ioUring = IoUringUse::Allowed, RecordForms forms = RecordForms::Lines);

    qsizetype filesPerClaim() override;
    void prepare(qsizetype first, qsizetype count) override;
    RecordOutcome read(qsizetype index) override;

private:
    // The folders are read in order: those before the one a read or a batch starts in are
    // done with.
    void closeFoldersBefore(qsizetype folderIndex);
    // The folder of that index, opened when it is not open yet.
    const FolderHandle& folderOf(qsizetype folderIndex);
    // The row that reads a file and its first block, as picked once for it.
    struct Reading {
        const FormatRow* row;
        FirstBlock firstBlock;
    };
    Reading readingOf(const TargetFile& file);
    // The record of a photograph opened the plain way.
    RecordOutcome readPlainly(const TargetFile& file, const TargetFolder& folder, const FolderHandle& handle,
                              const Reading& reading);
    // The record of a photograph that has been opened.
    RecordOutcome readOpened(ByteSource& photograph, const TargetFile& file, const TargetFolder& folder,
                             const Reading& reading);

    const TargetLists& targets_;
    const bool fullPathFolder_;
    const bool readsSidecars_;
    PhotoRecordReader reader_;
    // The folder column's text changes only from one folder's group to the next.
    qsizetype folderIndex_ = -1;
    QString folderText_;
    std::vector<std::pair<qsizetype, std::unique_ptr<FolderHandle>>> folders_;
    BatchedFirstReads batch_;
    std::vector<FirstReadRequest> requests_;
    std::vector<Reading> batchReadings_;  // of the files of the last batch, in order
    qsizetype batchFirst_ = 0;
    qsizetype batchCount_ = 0;
};

}  // namespace velto
