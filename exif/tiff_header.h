#pragma once

#include "exif/read_only_stream.h"

#include <cstdint>

namespace velto {

// The byte-order mark, the 16-bit number behind it and the first directory's offset.
inline constexpr std::int64_t kTiffHeaderSize = 8;

enum class ByteOrderMark { Intel, Motorola, None };

// The header that begins every TIFF block: the byte-order mark ("II" Intel, "MM" Motorola),
// then a number (42 in a TIFF file) and the offset of the first directory (IFD0) from the
// header, both in the mark's byte order, Motorola's under any other mark.
struct TiffHeader {
    ByteOrderMark mark = ByteOrderMark::None;
    std::uint16_t number = 0;
    std::uint32_t firstDirectory = 0;

    bool littleEndian() const { return mark == ByteOrderMark::Intel; }
};

// The one reader of a TIFF header: the header at position (zeros for the bytes outside the
// stream). Leaves the stream behind the header.
TiffHeader ReadTiffHeader(ReadOnlyStream& stream, std::int64_t position);

}  // namespace velto
