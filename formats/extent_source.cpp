/*
 * Presents separate pieces of a file as one run of bytes, adding up their lengths at construction
 * and turning each joined position into a file position when read.
 */
#include "formats/extent_source.h"

#include <algorithm>

namespace velto {

ExtentSource::ExtentSource(ReadOnlyStream& file, std::span<const FileExtent> extents) : file_(file), extents_(extents)
{
    for (const FileExtent& extent : extents_)
        size_ += extent.length;
}

std::size_t ExtentSource::readAt(std::int64_t offset, std::uint8_t* dst, std::size_t n)
{
    std::size_t done = 0;
    std::int64_t extentStart = 0;  // the position of the current piece's first byte
    for (const FileExtent& extent : extents_) {
        if (done == n)
            break;
        const std::int64_t at = offset + static_cast<std::int64_t>(done);
        // With pieces of 100 and 50 bytes, reading 20 bytes at 90 takes 10 from the first piece,
        // then 10 from the start of the second.
        if (at < extentStart + extent.length) {
            const std::int64_t within = at - extentStart;
            const auto count = static_cast<std::size_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(n - done), extent.length - within));
            file_.seek(extent.offset + within);
            file_.read(dst + done, count);
            done += count;
        }
        extentStart += extent.length;
    }
    return done;
}

}  // namespace velto
