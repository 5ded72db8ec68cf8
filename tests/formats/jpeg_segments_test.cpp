#include "formats/jpeg_segments.h"
#include "tests/fixtures/jpeg_builder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace velto {
namespace {

using test::Bytes;

constexpr JpegWalkRules kAnyTwoBytes{.markers = MarkerReading::AnyTwoBytes};
constexpr JpegWalkRules kAsWritten{.markers = MarkerReading::AsWritten, .maxFillBytes = 64 * 1024};

// The segments a walk hands out, as "lead code offset+length" each, then how it ended:
// "| file end" or "| end".
std::string Walked(const Bytes& file, const JpegWalkRules& rules)
{
    MemorySource source(file.data(), file.size());
    ReadOnlyStream stream;
    stream.attach(source);
    JpegSegmentWalk walk(stream, rules);
    if (!walk.startsWithImageMarker())
        return "no SOI";
    std::string walked;
    char text[64];
    while (const std::optional<JpegSegment> segment = walk.next()) {
        std::snprintf(text, sizeof text, "%02X %02X %lld+%lld ", segment->lead, segment->code,
                      static_cast<long long>(segment->payload.offset), static_cast<long long>(segment->payload.length));
        walked += text;
    }
    return walked + (walk.endedAtFileEnd() ? "| file end" : "| end");
}

// The same bytes read by both marker readings: the Exif reader takes any two bytes for a
// marker with a length, the search for XMP and IPTC reads markers as JPEG writes them.
TEST(JpegSegmentWalk, EachMarkerReadingKeepsItsWay)
{
    const struct {
        const char* what;
        Bytes file;
        std::string anyTwoBytes;
        std::string asWritten;
    } cases[] = {
        {"two segments, then the file ends", {0xFF, 0xD8, 0xFF, 0xE0, 0, 3, 9, 0xFF, 0xE1, 0, 2},
         "FF E0 6+1 FF E1 11+0 | file end", "FF E0 6+1 FF E1 11+0 | file end"},
        {"fill bytes", {0xFF, 0xD8, 0xFF, 0xFF, 0xE1, 0, 4, 0xAA, 0xBB},
         "FF FF 6+57598 | file end", "FF E1 7+2 | file end"},
        {"markers that stand alone", {0xFF, 0xD8, 0xFF, 0xD0, 0xFF, 0x01, 0xFF, 0xE1, 0, 2, 0xFF, 0xDA},
         "FF D0 6+65279 | file end", "FF D0 4+0 FF 01 6+0 FF E1 10+0 | end"},
        {"a length below two", {0xFF, 0xD8, 0xFF, 0xE0, 0, 1, 0xFF, 0xE1, 0, 2},
         "FF E0 6+-1 01 FF 9+57598 | file end", "| end"},
        {"SOS ends the segments as written only", {0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0xFF, 0xE1, 0, 2},
         "FF DA 6+0 FF E1 10+0 | file end", "| end"},
        {"no marker where one should begin", {0xFF, 0xD8, 0x12, 0x34, 0, 2, 0xFF, 0xE1, 0, 2},
         "12 34 6+0 FF E1 10+0 | file end", "| end"},
        {"a segment longer than the file", {0xFF, 0xD8, 0xFF, 0xE1, 0, 9, 1},
         "FF E1 6+7 | file end", "| file end"},
        {"a header cut short", {0xFF, 0xD8, 0xFF, 0xE1, 0}, "| file end", "| file end"},
        {"no SOI", {0xFF, 0xD9, 0xFF, 0xE1, 0, 2}, "no SOI", "no SOI"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Walked(c.file, kAnyTwoBytes), c.anyTwoBytes) << c.what;
        EXPECT_EQ(Walked(c.file, kAsWritten), c.asWritten) << c.what;
    }
}

TEST(JpegSegmentWalk, EndsAtItsLimits)
{
    const Bytes file{0xFF, 0xD8, 0xFF, 0xE0, 0, 2, 0xFF, 0xE0, 0, 2, 0xFF, 0xE0, 0, 2, 0xFF, 0xE0, 0, 2};
    // FF, three fill bytes, then APP1.
    const Bytes filled{0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xE1, 0, 2};
    const struct {
        const char* what;
        Bytes file;
        JpegWalkRules rules;
        std::string walked;
    } cases[] = {
        {"at most two segments", file, {.maxSegments = 2}, "FF E0 6+0 FF E0 10+0 | end"},
        {"no header behind position 6", file, {.markers = MarkerReading::AnyTwoBytes, .lastHeaderPosition = 6},
         "FF E0 6+0 FF E0 10+0 | end"},
        {"the file's end comes before the position limit", {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 1, 2},
         {.markers = MarkerReading::AnyTwoBytes, .lastHeaderPosition = 6}, "FF E0 6+2 | file end"},
        {"three fill bytes allowed", filled, {.maxFillBytes = 3}, "FF E1 9+0 | file end"},
        {"two fill bytes allowed", filled, {.maxFillBytes = 2}, "| end"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Walked(c.file, c.rules), c.walked) << c.what;
}

}  // namespace
}  // namespace velto
