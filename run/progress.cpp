/*
 * Maps file indexes to bar positions: with 10 files, index 0 gives 1, index 1 gives 11.
 */
#include "run/progress.h"

namespace velto {

std::optional<int> ProgressMeter::positionBefore(std::int64_t i)
{
    if ((i + 2) * 100 / fileCount_ <= last_ + 4)
        return std::nullopt;
    last_ = i * 100 / fileCount_ + 1;
    return static_cast<int>(last_);
}

}  // namespace velto
