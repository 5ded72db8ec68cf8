/*
 * Reads big-endian numbers, with take checking each read and skip against the bytes left before
 * the position moves.
 */
#include "extract/field_reader.h"

namespace velto {

bool FieldReader::take(std::uint64_t count)
{
    if (failed_ || count > static_cast<std::uint64_t>(end_ - position_))
        failed_ = true;
    return !failed_;
}

std::uint64_t FieldReader::read(int size)
{
    const auto count = static_cast<std::uint64_t>(size);
    if (!take(count))
        return 0;
    std::uint8_t bytes[8];
    file_.seek(position_);
    file_.read(bytes, count);
    position_ += size;
    std::uint64_t value = 0;
    // The first byte ends up highest: 01 02 gives 0x0102, which is 258.
    for (int i = 0; i < size; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

void FieldReader::skip(std::uint64_t count)
{
    if (take(count))
        position_ += static_cast<std::int64_t>(count);
}

}  // namespace velto
