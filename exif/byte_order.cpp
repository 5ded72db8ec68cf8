/*
 * Reads raw bytes from the stream and folds them into numbers under the reader's current byte
 * order.
 */
#include "exif/byte_order.h"

namespace velto {

std::int32_t FromFileOrder(const std::uint8_t* bytes, int size, bool littleEndian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        // Most significant byte first: 01 02 gives 0x0201 when littleEndian, 0x0102 otherwise.
        const std::uint8_t byte = littleEndian ? bytes[size - 1 - i] : bytes[i];
        value = (value << 8) | byte;
    }
    return static_cast<std::int32_t>(value);
}

std::uint16_t FileOrderReader::read16()
{
    std::uint8_t bytes[2];
    stream_.read(bytes, 2);
    // Two bytes give at most 65535, so the narrowing loses nothing.
    return static_cast<std::uint16_t>(FromFileOrder(bytes, 2, LittleEndianFile));
}

std::int32_t FileOrderReader::read32()
{
    std::uint8_t bytes[4];
    stream_.read(bytes, 4);
    return FromFileOrder(bytes, 4, LittleEndianFile);
}

}  // namespace velto
