#pragma once

#include "exif/read_only_stream.h"

#include <cstdint>

namespace velto {

// Two or four bytes, as they stand in the file, turned into a number in the file's TIFF byte
// order: first byte least significant when littleEndian (Intel, "II"), most significant
// otherwise (Motorola, "MM"). Size 2 gives 0 to 65535; size 4 gives a signed 32-bit value.
inline std::int32_t FromFileOrder(const std::uint8_t* bytes, int size, bool littleEndian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const std::uint8_t byte = littleEndian ? bytes[size - 1 - i] : bytes[i];
        value = (value << 8) | byte;
    }
    return static_cast<std::int32_t>(value);
}

// The one reader of numbers in a photograph: the shared stream of the file being examined
// together with the byte order of its TIFF data.
class FileOrderReader {
public:
    explicit FileOrderReader(ReadOnlyStream& stream) : stream_(stream) {}

    ReadOnlyStream& stream() { return stream_; }
    std::int64_t position() const { return stream_.position(); }
    void seek(std::int64_t position) { stream_.seek(position); }
    void moveBy(std::int64_t count) { stream_.moveBy(count); }

    std::uint16_t read16()
    {
        std::uint8_t bytes[2];
        stream_.read(bytes, 2);
        return static_cast<std::uint16_t>(FromFileOrder(bytes, 2, LittleEndianFile));
    }
    std::int32_t read32()
    {
        std::uint8_t bytes[4];
        stream_.read(bytes, 4);
        return FromFileOrder(bytes, 4, LittleEndianFile);
    }
    std::uint32_t readUnsigned32() { return static_cast<std::uint32_t>(read32()); }

    // False until a TIFF header that begins "II" is read; JPEG segment lengths are read while
    // it is false, most significant byte first.
    bool LittleEndianFile = false;

private:
    ReadOnlyStream& stream_;
};

}  // namespace velto
