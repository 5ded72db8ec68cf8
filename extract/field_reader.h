#pragma once

#include "platform/read_only_stream.h"

#include <cstdint>

namespace velto {

// The big-endian fields of a box or a chunk, read one after another within its bounds. A
// field that would pass the end fails the reader: it reads as 0, and so does every later one,
// so a count read from a damaged box cannot make a loop run on.
class FieldReader {
public:
    FieldReader(ReadOnlyStream& file, std::int64_t from, std::int64_t end) : file_(file), position_(from), end_(end) {}

    // A number of size bytes (0 to 8); size 0 reads nothing and gives 0.
    std::uint64_t read(int size);
    void skip(std::uint64_t count);

    std::int64_t position() const { return position_; }
    bool failed() const { return failed_; }

private:
    bool take(std::uint64_t count);

    ReadOnlyStream& file_;
    std::int64_t position_;
    const std::int64_t end_;
    bool failed_ = false;
};

}  // namespace velto
