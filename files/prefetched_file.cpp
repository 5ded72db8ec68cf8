/*
 * Splits one read between the first block in memory and, past its end, the ring or the reopened
 * file.
 */
#include "files/prefetched_file.h"

#include <algorithm>
#include <cstring>

namespace velto {

std::size_t PrefetchedFile::readAt(std::int64_t offset, std::uint8_t* dst, std::size_t n)
{
    std::size_t done = 0;
    if (offset >= 0 && static_cast<std::uint64_t>(offset) < first_.length) {
        // With 16384 bytes held, 1000 asked for at 16000 take 384 here and leave 616 from 16384
        // on.
        done = std::min(n, first_.length - static_cast<std::size_t>(offset));
        std::memcpy(dst, first_.bytes + offset, done);
    }
    if (done == n)
        return done;
    const auto from = offset + static_cast<std::int64_t>(done);
    if (batch_ != nullptr) {
        if (const std::optional<std::size_t> further = batch_->readFurther(index_, from, dst + done, n - done))
            return done + *further;
        batch_ = nullptr;
    }
    // If this open fails, rest_ reads as empty and the count stays at done.
    if (!rest_)
        rest_.emplace(folder_, name_, readAhead_);
    return done + rest_->readAt(from, dst + done, n - done);
}

}  // namespace velto
