/*
 * Clamps both reader counts at construction and latches the move from the first to the second.
 */
#include "run/reader_count.h"

#include <algorithm>

namespace velto {

// With most 16, 3 files and 8 processors, both counts are 3.
ReaderCount::ReaderCount(int most, qsizetype fileCount, int processors)
    : most_(static_cast<int>(std::clamp<qsizetype>(fileCount, 1, std::max(most, 1)))),
      atStart_(std::clamp(processors, 1, most_))
{
}

void ReaderCount::noteRead(bool waited)
{
    recentWaits_.note(waited);
    if (recentWaits_.most())
        diskBound_ = true;
}

}  // namespace velto
