/*
 * Walks a JPEG file's marker segments from header to header, without reading payloads. Each step
 * reads a marker, then a length unless the marker stands alone, and notes where the following
 * header begins. Each ending goes through one place, which makes it final and records whether the
 * file's end caused it.
 */
#include "formats/jpeg_segments.h"

#include "formats/field_reader.h"

namespace velto {

namespace {

constexpr std::uint8_t kMarkerLead = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::int64_t kLengthFieldSize = 2;

// TEM (01), RSTn (D0 to D7) and SOI (D8).
bool StandsAlone(std::uint8_t code)
{
    return code == 0x01 || (code >= 0xD0 && code <= 0xD8);
}

// Codes behind which no further segment is read: image data follows SOS, nothing EOI.
bool EndsTheSegments(std::uint8_t code)
{
    return code == kMarkerLead || code == 0x00 || code == kStartOfScan || code == kEndOfImage;
}

}  // namespace

bool JpegSegmentWalk::startsWithImageMarker()
{
    std::uint8_t marker[2];
    stream_.seek(0);
    stream_.read(marker, sizeof marker);
    return marker[0] == kMarkerLead && marker[1] == kStartOfImage;
}

std::optional<JpegSegment> JpegSegmentWalk::next()
{
    if (ended_)
        return std::nullopt;
    if (segmentsRead_ == rules_.maxSegments)
        return stop(false);
    if (rules_.readAhead > 0)
        stream_.expectReadsUntil(nextHeader_ + rules_.readAhead);
    if (nextHeader_ >= stream_.size())
        return stop(true);
    if (nextHeader_ > rules_.lastHeaderPosition)
        return stop(false);

    stream_.seek(nextHeader_);
    JpegSegment segment;
    // The marker reader has already stopped the walk and recorded why.
    if (!readMarker(segment))
        return std::nullopt;
    ++segmentsRead_;
    if (rules_.markers == MarkerReading::AsWritten && StandsAlone(segment.code)) {
        // Without a length field the next header follows at once: FF D0 at 100 puts it at 102.
        segment.payload = {stream_.position(), 0};
        nextHeader_ = stream_.position();
        return segment;
    }

    std::uint8_t length[kLengthFieldSize];
    if (stream_.read(length, sizeof length) < sizeof length)
        return stop(true);
    // The length counts its own two bytes, so a field of 00 10 means 14 bytes of payload.
    segment.payload = {stream_.position(), static_cast<std::int64_t>(BigEndianNumber(length, 2)) - kLengthFieldSize};
    const std::int64_t payloadEnd = segment.payload.offset + segment.payload.length;
    if (rules_.markers == MarkerReading::AsWritten && segment.payload.length < 0)
        return stop(false);
    if (rules_.markers == MarkerReading::AsWritten && payloadEnd > stream_.size())
        return stop(true);
    // Under AnyTwoBytes a header at 100 with a length of 0 has its payload at 104 and the next
    // header at 102.
    nextHeader_ = payloadEnd;
    return segment;
}

bool JpegSegmentWalk::readMarker(JpegSegment& segment)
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
    // The allowance is charged only for a code of FF and is shared by the whole walk. With 2 left,
    // two fill bytes are skipped; a third leaves FF as the code, which the check behind the loop
    // takes as an end.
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

std::nullopt_t JpegSegmentWalk::stop(bool atFileEnd)
{
    ended_ = true;
    endedAtFileEnd_ = atFileEnd;
    return std::nullopt;
}

}  // namespace velto
