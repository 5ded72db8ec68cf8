#pragma once

#include "run/record_source.h"
#include "run/photo_record_reader.h"
#include "run/target_lists.h"

namespace velto {

// Reads target files by their index: opens each one read-only and walks it to its record
// line; with XmpIptc, a photograph's XMP sidecar file (one its folder's listing named) is
// opened too, when a value is looked for in it. A file that cannot be opened is one that
// vanished when it is not there any more. Every thread that reads has a reader of its own,
// with its own copies of the options and the locale, so that no buffer and no Qt object is
// shared between threads.
class TargetRecordReader final : public RecordSource {
public:
    TargetRecordReader(const TargetLists& targets, const ColumnOptions& options, const LocaleFormats& locale);

    RecordOutcome read(qsizetype index) override;

private:
    const TargetLists& targets_;
    const bool fullPathFolder_;
    const bool readsSidecars_;
    PhotoRecordReader reader_;
    // The folder column's text and the path up to the name change only from one folder's group
    // to the next; the path's buffer is kept, so opening a file allocates nothing.
    qsizetype folderIndex_ = -1;
    QString folderText_;
    QByteArray path_;
    qsizetype folderPathLength_ = 0;
};

}  // namespace velto
