#include "formats/segment_walk.h"

#include "exif/byte_order.h"
#include "exif/directory_walk.h"
#include "formats/signature.h"
#include "formats/tiff_block.h"

#include <algorithm>
#include <cstring>

namespace velto {

namespace {

// A photograph shorter than this is never walked.
constexpr std::int64_t kMinimumFileSize = 100;
// No marker that begins behind this position is read.
constexpr std::int64_t kLastMarkerPosition = 65000;
// A sub-directory is read only while the directory before it ended at or before this position.
constexpr std::int64_t kLastDirectoryEnd = 65536;

bool IsMarker(const std::uint8_t* bytes, std::uint8_t second)
{
    return bytes[0] == 0xFF && bytes[1] == second;
}

// Markers of image data: a segment walk that meets one has passed every place where an Exif
// segment may stand (DQT, DHT, SOF0, SOS, DRI).
bool IsImageDataMarker(const std::uint8_t* bytes)
{
    return IsMarker(bytes, 0xDB) || IsMarker(bytes, 0xC4) || IsMarker(bytes, 0xC0) || IsMarker(bytes, 0xDA) ||
           IsMarker(bytes, 0xDD);
}

}  // namespace

std::optional<ExifValues> ReadJpegRecord(ReadOnlyStream& stream, const ExifWanted& wanted, DamageKind& damage)
{
    FileOrderReader file(stream);  // Motorola order until a TIFF header says "II"
    const auto cutShort = [&damage] {
        damage = DamageKind::CutShort;
        return std::nullopt;
    };

    std::uint8_t bytes[4];
    stream.seek(0);
    stream.read(bytes, 2);
    if (!IsMarker(bytes, 0xD8))
        return std::nullopt;
    if (stream.size() < kMinimumFileSize)
        return cutShort();

    for (;;) {
        if (stream.read(bytes, 2) + stream.read(bytes + 2, 2) < 4)
            return cutShort();
        const std::int64_t length = FromFileOrder(bytes + 2, 2, file.LittleEndianFile);
        if (IsImageDataMarker(bytes))
            return std::nullopt;
        if (IsMarker(bytes, 0xE1)) {
            const std::int64_t segmentEnd = stream.position() + length - 2;
            stream.read(bytes, 4);
            if (std::memcmp(bytes, "Exif", 4) != 0)
                return std::nullopt;
            stream.moveBy(2);  // the two bytes that complete the identifier
            // The rest of the segment is read in one go when the walk needs it.
            stream.expectReadsUntil(segmentEnd);
            const std::int64_t header = stream.position();
            ExifValues values = ReadExifRecord(file, std::min(segmentEnd, kLastDirectoryEnd), wanted);
            if (!values.RecordFound)
                damage = TiffHeaderDamage(stream, header, segmentEnd);
            return values;
        }
        // Any other segment, or two bytes that are no marker at all: pass over its body.
        stream.moveBy(length - 2);
        if (stream.position() >= stream.size())
            return cutShort();
        if (stream.position() > kLastMarkerPosition)
            return std::nullopt;
    }
}

bool HasJpegSignature(ReadOnlyStream& file)
{
    constexpr std::uint8_t kStartOfImage[] = {0xFF, 0xD8};
    return HasBytesAt(file, 0, kStartOfImage);
}

std::optional<ExifValues> ReadJpegPhotograph(PhotoReading& photograph)
{
    return ReadJpegRecord(photograph.file, photograph.wanted, photograph.damage);
}

}  // namespace velto
