/*
 * Walks the chunks of a PNG file, each a 4-byte length, a 4-byte type, the data and a CRC, in
 * search of the Exif block or the XMP text. The two walks step from header to header and stop at
 * the first match, at "IEND" or at a chunk that does not fit. Only the Exif walk reports damage;
 * the metadata walk just ends without a piece.
 */
#include "formats/png_reader.h"

#include "formats/field_reader.h"
#include "formats/iso_boxes.h"
#include "formats/signature.h"
#include "metadata/png_xmp_text.h"

namespace velto {

namespace {

// Its size is also the position of the first chunk, where both walks start.
constexpr std::uint8_t kSignature[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
// The CRC behind a chunk's data, which is not checked.
constexpr std::uint64_t kCrcSize = 4;
// The keyword of an XMP text chunk, with its zero byte.
constexpr std::size_t kXmpKeywordSize = 18;

// Whether a chunk's data begins with the keyword of an XMP text chunk.
bool BeginsWithXmpKeyword(ReadOnlyStream& file, FileExtent data)
{
    char keyword[kXmpKeywordSize];
    // With less data than a keyword, the read below would run on into the CRC and the next chunk.
    if (data.length < static_cast<std::int64_t>(sizeof keyword))
        return false;
    file.seek(data.offset);
    file.read(reinterpret_cast<std::uint8_t*>(keyword), sizeof keyword);
    return IsXmpTextChunk(QByteArrayView(keyword, sizeof keyword));
}

}  // namespace

bool HasPngSignature(ReadOnlyStream& file)
{
    return HasBytesAt(file, 0, kSignature);
}

std::optional<TiffBlock> FindPngExifBlock(ReadOnlyStream& file, DamageKind& damage)
{
    FieldReader chunks(file, sizeof kSignature, file.size());
    while (chunks.position() < file.size()) {
        const std::uint64_t length = chunks.read(4);
        const std::uint64_t type = chunks.read(4);
        // Taken before the skip, while the reader stands on the data. A chunk at position 8 with
        // length 13 has its data at 16, and skipping 13 + 4 bytes leads to the next chunk at 33.
        const std::int64_t data = chunks.position();
        chunks.skip(length + kCrcSize);
        if (chunks.failed())
            break;  // a chunk that does not fit
        if (type == FourCc("eXIf"))
            return WithoutExifIdentifier(file, {data, static_cast<std::int64_t>(length)});
        if (type == FourCc("IEND"))
            return std::nullopt;
    }
    // Reached from the break above and also when the chunks end exactly at the file's end without
    // an "IEND".
    damage = DamageKind::CutShort;
    return std::nullopt;
}

std::optional<ExifValues> ReadPngPhotograph(PhotoReading& photograph)
{
    return ReadTiffBlock(photograph, FindPngExifBlock(photograph.file, photograph.damage));
}

MetadataPlaces FindPngMetadata(PhotoReading& photograph)
{
    MetadataPlaces places;
    places.xmpForm = MetadataPlaces::Xmp::PngTextChunk;
    ReadOnlyStream& file = photograph.file;
    FieldReader chunks(file, sizeof kSignature, file.size());
    while (chunks.position() < file.size()) {
        const std::uint64_t length = chunks.read(4);
        const std::uint64_t type = chunks.read(4);
        // Built before the chunk is known to fit, so it must not be used until failed() has been
        // checked.
        const FileExtent data{chunks.position(), static_cast<std::int64_t>(length)};
        chunks.skip(length + kCrcSize);
        if (chunks.failed() || type == FourCc("IEND"))
            break;
        if (type == FourCc("iTXt") && BeginsWithXmpKeyword(file, data)) {
            places.xmp.push_back(data);
            break;
        }
    }
    return places;
}

}  // namespace velto
