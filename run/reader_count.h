#pragma once

#include "files/reading_policy.h"

#include <QtGlobal>

namespace velto {

// How many threads read a run's files at once, the run's own thread counted. A run starts
// with one per processor: on a warm cache the processors are the limit, and more threads
// would only take turns. Once most recent reads of all readers have waited for the disk (as
// the reading policy of the thread that read them judged each), the disk is the limit for the
// rest of the run, and the count rises to the most allowed, so that the disk gets many reads
// at once.
// Never more readers than files: the run's thread reads too, so a second reader is worth
// having only for a second file. Not thread-safe: its owner guards it.
class ReaderCount {
public:
    // most: the most readers allowed (below 1 counts as 1); processors: how many the machine has.
    ReaderCount(int most, qsizetype fileCount, int processors);

    // Notes whether one read waited for the disk.
    void noteRead(bool waited);

    // The readers wanted now; it never goes down.
    int current() const { return diskBound_ ? most_ : atStart_; }

    // Whether most recent reads have waited for the disk (and the count rose).
    bool diskBound() const { return diskBound_; }

private:
    int most_;
    int atStart_;
    RecentWaits recentWaits_;  // over every reader's reads
    bool diskBound_ = false;
};

}  // namespace velto
