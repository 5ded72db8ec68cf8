#include "formats/segment_walk.h"

#include "exif/byte_order.h"
#include "exif/directory_walk.h"
#include "formats/jpeg_segments.h"
#include "formats/signature.h"
#include "formats/tiff_block.h"

#include <algorithm>
#include <cstring>

namespace velto {

namespace {

// A photograph shorter than this is never walked.
constexpr std::int64_t kMinimumFileSize = 100;
// A sub-directory is read only while the directory before it ended at or before this position.
constexpr std::int64_t kLastDirectoryEnd = 65536;
constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::uint8_t kExifIdentifier[] = {'E', 'x', 'i', 'f'};
// The two bytes that complete the identifier, not examined.
constexpr std::int64_t kIdentifierPadding = 2;

// Any two bytes where a segment begins are taken for its marker, and no segment header that
// begins behind position 65000 is read.
constexpr JpegWalkRules kExifWalkRules{.markers = MarkerReading::AnyTwoBytes, .lastHeaderPosition = 65000};

// Markers of image data: a segment walk that meets one has passed every place where an Exif
// segment may stand (DQT, DHT, SOF0, SOS, DRI).
bool IsImageDataMarker(const JpegSegment& segment)
{
    return segment.is(0xDB) || segment.is(0xC4) || segment.is(0xC0) || segment.is(0xDA) || segment.is(0xDD);
}

// The values of the first APP1 segment, when its payload begins with "Exif".
std::optional<ExifValues> ReadExifSegment(ReadOnlyStream& stream, FileExtent payload, const ExifWanted& wanted,
                                          DamageKind& damage)
{
    const std::int64_t segmentEnd = payload.offset + payload.length;
    std::uint8_t identifier[sizeof kExifIdentifier];
    stream.seek(payload.offset);
    stream.read(identifier, sizeof identifier);
    if (std::memcmp(identifier, kExifIdentifier, sizeof identifier) != 0)
        return std::nullopt;
    stream.moveBy(kIdentifierPadding);
    // The rest of the segment is read in one go when the walk needs it.
    stream.expectReadsUntil(segmentEnd);
    const std::int64_t header = stream.position();
    FileOrderReader file(stream);
    ExifValues values = ReadExifRecord(file, std::min(segmentEnd, kLastDirectoryEnd), wanted);
    if (!values.RecordFound)
        damage = TiffHeaderDamage(stream, header, segmentEnd);
    return values;
}

}  // namespace

std::optional<ExifValues> ReadJpegRecord(ReadOnlyStream& stream, const ExifWanted& wanted, DamageKind& damage)
{
    JpegSegmentWalk walk(stream, kExifWalkRules);
    if (!walk.startsWithImageMarker())
        return std::nullopt;
    if (stream.size() < kMinimumFileSize) {
        damage = DamageKind::CutShort;
        return std::nullopt;
    }
    while (const std::optional<JpegSegment> segment = walk.next()) {
        if (IsImageDataMarker(*segment))
            return std::nullopt;
        if (segment->is(kApp1))
            return ReadExifSegment(stream, segment->payload, wanted, damage);
    }
    if (walk.endedAtFileEnd())
        damage = DamageKind::CutShort;
    return std::nullopt;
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
