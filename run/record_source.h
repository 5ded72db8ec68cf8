#pragma once

#include "files/reading_policy.h"
#include "run/record_outcome.h"

#include <QtGlobal>

namespace velto {

// Reads a target file by its index into its record line, or the reason it gave none. A run
// reads through one of these per thread, so an implementation keeps its buffers to itself and
// needs no lock; and each has the reading policy of its thread, which the thread feeds with
// the time its reads take and whose decisions the source's opens and reads take.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    // A file that cannot be opened gives its reason like any other file without a line; what
    // nothing foresees (no memory left) is thrown.
    virtual RecordOutcome read(qsizetype index) = 0;

    // How many files in a row this source would rather be given next; asked before each
    // claim, on the thread that reads through it.
    virtual qsizetype filesPerClaim() { return 1; }
    // Says that files first to first + count - 1 are read next, in order, so that a source
    // may open and read them together before read() is called for each.
    virtual void prepare(qsizetype /*first*/, qsizetype /*count*/) {}

    // The policy of the thread that reads through this source.
    ReadingPolicy& readingPolicy() { return readingPolicy_; }

private:
    ReadingPolicy readingPolicy_;
};

}  // namespace velto
