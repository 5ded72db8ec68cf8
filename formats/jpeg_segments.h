#pragma once

#include "platform/extent_source.h"
#include "platform/read_only_stream.h"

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
    bool readMarker(JpegSegment& segment);
    std::nullopt_t stop(bool atFileEnd);

    ReadOnlyStream& stream_;
    const JpegWalkRules rules_;
    std::int64_t nextHeader_ = 2;
    int segmentsRead_ = 0;
    std::int64_t fillBytesLeft_;
    bool ended_ = false;
    bool endedAtFileEnd_ = false;
};

}  // namespace velto
