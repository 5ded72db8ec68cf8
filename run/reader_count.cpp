#include "run/reader_count.h"

#include <algorithm>

namespace velto {

namespace {

// The share of recent reads that waited, as a number that every read moves an eighth of the
// way towards kAllWaited (it waited) or towards 0 (it did not). A few slow reads from memory
// (a first touch of a buffer, a thread that lost its processor) stay well below half; six
// waits in a row pass it.
constexpr int kAllWaited = 256;

}  // namespace

ReaderCount::ReaderCount(int most, qsizetype fileCount, int processors)
    : most_(static_cast<int>(std::clamp<qsizetype>(fileCount, 1, std::max(most, 1)))),
      atStart_(std::clamp(processors, 1, most_))
{
}

void ReaderCount::noteRead(bool waited)
{
    recentWaits_ += ((waited ? kAllWaited : 0) - recentWaits_) / 8;
    if (recentWaits_ > kAllWaited / 2)
        diskBound_ = true;
}

}  // namespace velto
