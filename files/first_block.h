#pragma once

#include <algorithm>
#include <cstdint>

namespace velto {

// How many bytes from its start the first read of a file takes. Every buffer a first block is
// read into holds kLargest bytes, so no first block is larger: that bound is kept here, once,
// and whoever reads a first block takes its size as it is.
class FirstBlock {
public:
    static constexpr std::int64_t kLargest = 32 * 1024;
    // The usual first block of a file: photographs of most formats keep their Exif data
    // within 16 KiB.
    static constexpr std::int64_t kUsual = 16 * 1024;

    constexpr explicit FirstBlock(std::int64_t bytes) : bytes_(std::clamp<std::int64_t>(bytes, 0, kLargest)) {}

    constexpr std::int64_t bytes() const { return bytes_; }
    // How many bytes it takes of a file of that size.
    constexpr std::int64_t of(std::int64_t fileSize) const { return std::clamp<std::int64_t>(fileSize, 0, bytes_); }

private:
    std::int64_t bytes_;
};

}  // namespace velto
