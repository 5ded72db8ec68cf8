#pragma once

#include <cstdint>

namespace velto {

// Why a format's reader gave up on a photograph whose structure does not fit, as opposed to
// one that simply holds no Exif data where the reader looks.
enum class DamageKind : std::uint8_t {
    None,
    EmptyFile,        // the file holds no byte
    NotItsFormat,     // it does not begin as a file of its extension's format does
    CutShort,         // a segment, box, chunk or block runs past the end of the file
    BrokenStructure,  // a box or a field does not fit the box it stands in
    BrokenExifHeader, // the Exif block does not begin with a TIFF header that leads into it
};

}  // namespace velto
