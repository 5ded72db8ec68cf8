#pragma once

#include "exif/read_only_stream.h"

#include <cstdint>

namespace velto {

// The number that size big-endian bytes (at most 8) make.
inline std::uint64_t BigEndianNumber(const std::uint8_t* bytes, int size)
{
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// The big-endian fields of a box or a chunk, read one after another within its bounds. A
// field that would pass the end fails the reader: it reads as 0, and so does every later one,
// so a count read from a damaged box cannot make a loop run on. The fields are taken from a
// small buffer filled from the stream a few hundred bytes at a time, so a table of many small
// fields (an "iloc" box) costs a few copies, not one per field.
class FieldReader {
public:
    FieldReader(ReadOnlyStream& file, std::int64_t from, std::int64_t end) : file_(file), position_(from), end_(end) {}

    // A number of size bytes (0 to 8); size 0 reads nothing and gives 0.
    std::uint64_t read(int size)
    {
        if (!fits(static_cast<std::uint64_t>(size)))
            return 0;
        if (position_ < bufferStart_ || position_ + size > bufferStart_ + bufferLength_)
            fill();
        const std::uint64_t value = BigEndianNumber(buffer_ + (position_ - bufferStart_), size);
        position_ += size;
        return value;
    }

    void skip(std::uint64_t count)
    {
        if (fits(count))
            position_ += static_cast<std::int64_t>(count);
    }

    std::int64_t position() const { return position_; }
    bool failed() const { return failed_; }

private:
    bool fits(std::uint64_t count)
    {
        // The start may lie behind the end already: a file too short for the fields at all.
        if (failed_ || position_ > end_ || count > static_cast<std::uint64_t>(end_ - position_))
            failed_ = true;
        return !failed_;
    }

    // Fills the buffer from the position on.
    void fill();

    ReadOnlyStream& file_;
    std::int64_t position_;
    const std::int64_t end_;
    bool failed_ = false;
    std::uint8_t buffer_[256];
    std::int64_t bufferStart_ = 0;
    std::int64_t bufferLength_ = 0;
};

}  // namespace velto
