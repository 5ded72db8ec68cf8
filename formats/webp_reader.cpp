#include "formats/webp_reader.h"

#include "formats/signature.h"

#include <cstring>

namespace velto {

namespace {

constexpr std::uint8_t kRiff[] = {'R', 'I', 'F', 'F'};
constexpr std::uint8_t kWebP[] = {'W', 'E', 'B', 'P'};
constexpr std::int64_t kFileHeaderSize = 12;  // "RIFF", the size, "WEBP"
constexpr std::int64_t kChunkHeaderSize = 8;  // the type, then the size, least significant byte first

std::uint32_t LittleEndian32(const std::uint8_t* bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The data of the first chunk of the type; none, with damage set (cut short), when a chunk
// before it does not fit the file.
std::optional<FileExtent> FindChunk(ReadOnlyStream& file, const char (&type)[5], DamageKind& damage)
{
    std::int64_t position = kFileHeaderSize;
    while (position < file.size()) {
        std::uint8_t chunk[kChunkHeaderSize];
        file.seek(position);
        file.read(chunk, sizeof chunk);
        const std::int64_t data = position + kChunkHeaderSize;
        const std::int64_t length = LittleEndian32(chunk + 4);
        if (data > file.size() || length > file.size() - data) {
            damage = DamageKind::CutShort;
            return std::nullopt;
        }
        if (std::memcmp(chunk, type, 4) == 0)
            return FileExtent{data, length};
        position = data + length + (length & 1);  // data of odd length is padded to an even one
    }
    return std::nullopt;
}

}  // namespace

bool HasWebPSignature(ReadOnlyStream& file)
{
    return HasBytesAt(file, 0, kRiff) && HasBytesAt(file, 8, kWebP);
}

std::optional<TiffBlock> FindWebPExifBlock(ReadOnlyStream& file, DamageKind& damage)
{
    const std::optional<FileExtent> exif = FindChunk(file, "EXIF", damage);
    if (!exif)
        return std::nullopt;
    return WithoutExifIdentifier(file, *exif);
}

std::optional<ExifValues> ReadWebPPhotograph(PhotoReading& photograph)
{
    return ReadTiffBlock(photograph, FindWebPExifBlock(photograph.file, photograph.damage));
}

MetadataPlaces FindWebPMetadata(PhotoReading& photograph)
{
    MetadataPlaces places;
    DamageKind toldAlready = DamageKind::None;  // the Exif search has reported any damage
    if (const std::optional<FileExtent> xmp = FindChunk(photograph.file, "XMP ", toldAlready))
        places.xmp.push_back(*xmp);
    return places;
}

}  // namespace velto
