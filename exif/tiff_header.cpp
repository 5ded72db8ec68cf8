/*
 * Fetches the whole header in one read, then decodes its numbers in the order the mark names.
 */
#include "exif/tiff_header.h"

#include "exif/byte_order.h"

namespace velto {

TiffHeader ReadTiffHeader(ReadOnlyStream& stream, std::int64_t position)
{
    std::uint8_t bytes[kTiffHeaderSize];
    stream.seek(position);
    stream.read(bytes, sizeof bytes);
    TiffHeader header;
    if (bytes[0] == 'I' && bytes[1] == 'I')
        header.mark = ByteOrderMark::Intel;
    else if (bytes[0] == 'M' && bytes[1] == 'M')
        header.mark = ByteOrderMark::Motorola;
    // The mark must be set before this, as littleEndian() depends on it: after "II", 2A 00 gives
    // 42.
    header.number = static_cast<std::uint16_t>(FromFileOrder(bytes + 2, 2, header.littleEndian()));
    header.firstDirectory = static_cast<std::uint32_t>(FromFileOrder(bytes + 4, 4, header.littleEndian()));
    return header;
}

}  // namespace velto
