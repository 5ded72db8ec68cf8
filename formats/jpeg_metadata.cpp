#include "formats/jpeg_metadata.h"

#include "formats/jpeg_segments.h"

#include <algorithm>
#include <cstring>

namespace velto {

namespace {

// The segments in front of the image data lie close together, and their XMP packet and IPTC
// records are read whole once found. A window that the walk loads for a segment reaches this
// far beyond it, so that segments that run past the first block, and the packets in them, cost
// one read more rather than one for each segment and one more for each packet.
constexpr std::int64_t kSegmentsReadAhead = FirstBlock::kUsual;
// Markers as JPEG writes them, at most 256 segments and 64 KiB of fill bytes.
constexpr JpegWalkRules kMetadataWalkRules{.markers = MarkerReading::AsWritten,
                                           .maxSegments = 256,
                                           .maxFillBytes = 64 * 1024,
                                           .readAhead = kSegmentsReadAhead};
constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::uint8_t kApp13 = 0xED;
constexpr char kXmpSignature[] = "http://ns.adobe.com/xap/1.0/";  // with its zero byte
constexpr char kPhotoshopSignature[] = "Photoshop 3.0";              // with its zero byte

// Whether a payload begins with the signature, its zero byte included.
template <std::size_t N>
bool BeginsWith(ReadOnlyStream& stream, FileExtent payload, const char (&signature)[N])
{
    std::uint8_t head[N];
    if (payload.length < static_cast<std::int64_t>(N))
        return false;
    stream.seek(payload.offset);
    stream.read(head, N);
    return std::memcmp(head, signature, N) == 0;
}

// The payload behind the signature.
template <std::size_t N>
FileExtent Behind(FileExtent payload, const char (&)[N])
{
    const auto size = static_cast<std::int64_t>(N);
    return {payload.offset + size, payload.length - size};
}

}  // namespace

MetadataPlaces FindJpegMetadata(ReadOnlyStream& stream)
{
    MetadataPlaces places;
    places.iptcForm = MetadataPlaces::Iptc::PhotoshopResources;
    JpegSegmentWalk walk(stream, kMetadataWalkRules);
    if (!walk.startsWithImageMarker())
        return places;
    while (const std::optional<JpegSegment> segment = walk.next()) {
        const FileExtent payload = segment->payload;
        if (segment->is(kApp1) && places.xmp.empty() && BeginsWith(stream, payload, kXmpSignature))
            places.xmp.push_back(Behind(payload, kXmpSignature));
        else if (segment->is(kApp13) && BeginsWith(stream, payload, kPhotoshopSignature))
            places.iptc.push_back(Behind(payload, kPhotoshopSignature));
    }
    return places;
}

MetadataPlaces FindJpegPhotographMetadata(PhotoReading& photograph)
{
    return FindJpegMetadata(photograph.file);
}

}  // namespace velto
