#pragma once

#include "formats/field_reader.h"
#include "formats/extent_source.h"
#include "exif/read_only_stream.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace velto {

// One segment of a JPEG file, as its header gives it.
struct JpegSegment {
    // The two bytes where the segment begins: FF and the marker's code. Under
    // MarkerReading::AnyTwoBytes they may be any two bytes.
    std::uint8_t lead = 0;
    std::uint8_t code = 0;
    // What follows the length field, as long as the field says less its own two bytes. Under
    // AnyTwoBytes it may run past the file's end or be shorter than nothing (a length field of
    // 0 or 1). Empty, behind the marker, for a marker that stands alone.
    FileExtent payload;

    bool is(std::uint8_t marker) const { return lead == 0xFF && code == marker; }
};

// How a walk reads the bytes where a segment begins. The Exif reader and the search for XMP
// and IPTC have always read them differently, and the walk keeps each reader's way: a damaged
// file gives each reader what it gave before.
enum class MarkerReading {
    // Any two bytes where a segment begins are its marker, and a length field follows them:
    // fill bytes and markers without a length are read as such a header too. The walk goes on
    // until the file ends (the Exif reader).
    AnyTwoBytes,
    // As JPEG writes markers: FF, fill bytes (FF) that are skipped, then the code. The codes 01
    // and D0 to D8 stand alone, without a length field. The walk ends at anything but FF where
    // a marker should begin, at more fill bytes than the rules allow, at the codes 00, SOS (DA)
    // and EOI (D9), and at a segment that does not fit the file (the search for XMP and IPTC).
    AsWritten,
};

struct JpegWalkRules {
    MarkerReading markers = MarkerReading::AsWritten;
    // No segment is read whose header begins behind this position.
    std::int64_t lastHeaderPosition = std::numeric_limits<std::int64_t>::max();
    // Segments read at most, markers that stand alone included.
    int maxSegments = std::numeric_limits<int>::max();
    // Fill bytes skipped at most in the whole walk (AsWritten).
    std::int64_t maxFillBytes = 0;
    // When not 0, the read of each segment's header loads a window that reaches this far
    // beyond the header, so that the segments and payloads close behind it come with it.
    std::int64_t readAhead = 0;
};

// The one walk over the marker segments of the JPEG file that stream is attached to, from its
// first byte. It reads the segments' headers only and hands each segment to the reader in
// file order; the reader decides what to read of a payload and when to stop. The reader may
// read the stream between two steps: the next step begins where the last segment ends.
class JpegSegmentWalk {
public:
    JpegSegmentWalk(ReadOnlyStream& stream, const JpegWalkRules& rules)
        : stream_(stream), rules_(rules), fillBytesLeft_(rules.maxFillBytes)
    {
    }

    // Whether the file begins with the start-of-image marker (FF D8), behind which the walk
    // begins.
    bool startsWithImageMarker();

    // The next segment, or none when the walk has ended.
    std::optional<JpegSegment> next();

    // Whether the walk ended because the file ended where a segment's header or its payload
    // should still stand.
    bool endedAtFileEnd() const { return endedAtFileEnd_; }

private:
    static constexpr std::uint8_t kMarkerLead = 0xFF;
    static constexpr std::uint8_t kStartOfImage = 0xD8;
    static constexpr std::int64_t kLengthFieldSize = 2;

    // TEM (01), RSTn (D0 to D7) and SOI (D8).
    static bool StandsAlone(std::uint8_t code) { return code == 0x01 || (code >= 0xD0 && code <= 0xD8); }

    // The codes behind which no segment is read: FF once the fill bytes allowed ran out, 00,
    // SOS (DA), behind which the image data follows, and EOI (D9).
    static bool EndsTheSegments(std::uint8_t code)
    {
        return code == kMarkerLead || code == 0x00 || code == 0xDA || code == 0xD9;
    }

    bool readMarker(JpegSegment& segment);
    std::nullopt_t stop(bool atFileEnd);

    ReadOnlyStream& stream_;
    const JpegWalkRules rules_;
    std::int64_t nextHeader_ = 2;  // behind SOI
    int segmentsRead_ = 0;
    std::int64_t fillBytesLeft_;
    bool ended_ = false;
    bool endedAtFileEnd_ = false;
};

// Defined here, so that the Exif reader, which reads a JPEG file's first segments on the hot
// path, gets the walk inlined with its rules folded in.

inline bool JpegSegmentWalk::startsWithImageMarker()
{
    std::uint8_t marker[2];
    stream_.seek(0);
    stream_.read(marker, sizeof marker);
    return marker[0] == kMarkerLead && marker[1] == kStartOfImage;
}

inline std::optional<JpegSegment> JpegSegmentWalk::next()
{
    if (ended_)
        return std::nullopt;
    if (segmentsRead_ == rules_.maxSegments)
        return stop(false);
    if (rules_.readAhead > 0)
        stream_.expectReadsUntil(nextHeader_ + rules_.readAhead);
    // The file's end before the position limit: the Exif reader takes a file cut short there
    // for damaged.
    if (nextHeader_ >= stream_.size())
        return stop(true);
    if (nextHeader_ > rules_.lastHeaderPosition)
        return stop(false);

    stream_.seek(nextHeader_);
    JpegSegment segment;
    if (!readMarker(segment))
        return std::nullopt;
    ++segmentsRead_;
    if (rules_.markers == MarkerReading::AsWritten && StandsAlone(segment.code)) {
        segment.payload = {stream_.position(), 0};
        nextHeader_ = stream_.position();
        return segment;
    }

    std::uint8_t length[kLengthFieldSize];
    if (stream_.read(length, sizeof length) < sizeof length)
        return stop(true);
    segment.payload = {stream_.position(), static_cast<std::int64_t>(BigEndianNumber(length, 2)) - kLengthFieldSize};
    const std::int64_t payloadEnd = segment.payload.offset + segment.payload.length;
    if (rules_.markers == MarkerReading::AsWritten && segment.payload.length < 0)
        return stop(false);
    if (rules_.markers == MarkerReading::AsWritten && payloadEnd > stream_.size())
        return stop(true);
    // Under AnyTwoBytes a length field of 0 or 1 ends the payload before it begins; the next
    // header still begins behind this one's marker, so the walk always moves on.
    nextHeader_ = payloadEnd;
    return segment;
}

inline bool JpegSegmentWalk::readMarker(JpegSegment& segment)
{
    if (rules_.markers == MarkerReading::AnyTwoBytes) {
        std::uint8_t marker[2];
        stream_.read(marker, sizeof marker);
        segment.lead = marker[0];
        segment.code = marker[1];
        return true;
    }
    stream_.read(&segment.lead, 1);
    if (segment.lead != kMarkerLead) {
        stop(false);
        return false;
    }
    do {
        if (stream_.read(&segment.code, 1) < 1) {
            stop(true);
            return false;
        }
    } while (segment.code == kMarkerLead && fillBytesLeft_-- > 0);
    if (EndsTheSegments(segment.code)) {
        stop(false);
        return false;
    }
    return true;
}

inline std::nullopt_t JpegSegmentWalk::stop(bool atFileEnd)
{
    ended_ = true;
    endedAtFileEnd_ = atFileEnd;
    return std::nullopt;
}

}  // namespace velto
