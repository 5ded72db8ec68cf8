#include "formats/jpeg_metadata.h"

#include "formats/field_reader.h"

#include <algorithm>
#include <cstring>

namespace velto {

namespace {

constexpr int kMaxSegments = 256;
constexpr std::int64_t kMaxFillBytes = 64 * 1024;
// The segments in front of the image data lie close together, and their XMP packet and IPTC
// records are read whole once found. A window that the walk loads for a segment reaches this
// far beyond it, so that segments that run past the first block, and the packets in them, cost
// one read more rather than one for each segment and one more for each packet.
constexpr std::int64_t kSegmentsReadAhead = ReadOnlyStream::kFirstBlock;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::uint8_t kApp13 = 0xED;
constexpr char kXmpSignature[] = "http://ns.adobe.com/xap/1.0/";  // with its zero byte
constexpr char kPhotoshopSignature[] = "Photoshop 3.0";              // with its zero byte

bool StandsAlone(std::uint8_t marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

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
    std::uint8_t bytes[2];
    stream.seek(0);
    if (stream.read(bytes, 2) < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return places;

    std::int64_t fillLeft = kMaxFillBytes;
    for (int segment = 0; segment < kMaxSegments; ++segment) {
        stream.expectReadsUntil(stream.position() + kSegmentsReadAhead);
        std::uint8_t marker = 0;
        if (stream.read(&marker, 1) < 1 || marker != 0xFF)
            break;
        do {
            if (stream.read(&marker, 1) < 1)
                return places;
        } while (marker == 0xFF && fillLeft-- > 0);
        if (marker == 0xFF || marker == 0x00 || marker == kStartOfScan || marker == kEndOfImage)
            break;
        if (StandsAlone(marker))
            continue;
        if (stream.read(bytes, 2) < 2)
            break;
        const std::int64_t length = static_cast<std::int64_t>(BigEndianNumber(bytes, 2));
        const FileExtent payload{stream.position(), length - 2};
        if (payload.length < 0 || payload.offset + payload.length > stream.size())
            break;
        if (marker == kApp1 && places.xmp.empty() && BeginsWith(stream, payload, kXmpSignature))
            places.xmp.push_back(Behind(payload, kXmpSignature));
        else if (marker == kApp13 && BeginsWith(stream, payload, kPhotoshopSignature))
            places.iptc.push_back(Behind(payload, kPhotoshopSignature));
        stream.seek(payload.offset + payload.length);
    }
    return places;
}

MetadataPlaces FindJpegPhotographMetadata(PhotoReading& photograph)
{
    return FindJpegMetadata(photograph.file);
}

}  // namespace velto
