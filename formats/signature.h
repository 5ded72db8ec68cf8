#pragma once

#include "exif/read_only_stream.h"

#include <cstdint>
#include <cstring>
#include <span>

namespace velto {

// Whether the file holds these bytes at this position: the signature by which a format is
// known.
inline bool HasBytesAt(ReadOnlyStream& file, std::int64_t position, std::span<const std::uint8_t> signature)
{
    std::uint8_t bytes[16];
    if (signature.size() > sizeof bytes)
        return false;
    file.seek(position);
    file.read(bytes, signature.size());
    return std::memcmp(bytes, signature.data(), signature.size()) == 0;
}

}  // namespace velto
