#pragma once

#include "run/record_source.h"
#include "run/photo_record_reader.h"
#include "run/target_lists.h"
#include "platform/folder_handle.h"

#include <optional>

namespace velto {

// Reads target files by their index: opens each one read-only, by its name in its folder,
// which it keeps open from one file to the next of the same folder, and walks it to its record
// line; with XmpIptc, a photograph's XMP sidecar file (one its folder's listing named) is
// opened too, when a value is looked for in it. A file that cannot be opened is one that
// vanished when it is not there any more. The kernel's read-ahead is refused only while reads
// wait for the disk: a cold disk would read far past the few kilobytes wanted, but from memory
// the refusal is a system call for nothing. Every thread that reads has a reader of its own,
// with its own copies of the options and the locale, so that no buffer and no Qt object is
// shared between threads.
class TargetRecordReader final : public RecordSource {
public:
    TargetRecordReader(const TargetLists& targets, const ColumnOptions& options, const LocaleFormats& locale);

    RecordOutcome read(qsizetype index) override;

private:
    // The record of a photograph its folder's file has been opened for (or failed to open).
    RecordOutcome readOpened(ReadOnlyFile& photograph, const TargetFile& file, const TargetFolder& folder);

    const TargetLists& targets_;
    const bool fullPathFolder_;
    const bool readsSidecars_;
    PhotoRecordReader reader_;
    // The folder column's text and the open folder change only from one folder's group to
    // the next.
    qsizetype folderIndex_ = -1;
    QString folderText_;
    std::optional<FolderHandle> folder_;
    bool lastReadWaited_ = false;  // the last file took longer than kDiskWait, open to close
};

}  // namespace velto
