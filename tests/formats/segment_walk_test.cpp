/*
 * Feeds hand-built JPEG files through the full record path and takes the line as the sign of what
 * the walk over the marker segments found: the model if it reached the Exif segment, nothing if it
 * stopped before. The cases cover which markers end the walk, the smallest file size, the last
 * position at which a marker is read, and lengths that barely move the walk. Selecting the model
 * column alone keeps an expected line down to that one value.
 */
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using test::Bytes;
using test::JpegBuilder;

// Any photograph with an Exif model gives this line when only the model is wanted.
const QString kModelLine = QStringLiteral("\"M\"");

Bytes ModelTiff()
{
    return test::TiffBuilder().text(test::Ifd::Zero, 0x0110, "M").build();
}

std::string Pattern(const Bytes& bytes)
{
    return std::to_string(bytes.size()) + " bytes";
}

TEST(SegmentWalk, FindsTheExifSegmentOnlyWhereAPhotographCanHoldIt)
{
    const Bytes xmp{'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.'};
    // The walk passes APP0, APP2, COM and SOF2 but ends at DHT, SOF0, SOS and DRI. The first APP1
    // also decides: if it holds XMP, the Exif segment behind it gives no record.
    const struct {
        const char* what;
        Bytes photograph;
        bool record;
    } cases[] = {
        {"APP0 then Exif", JpegBuilder().app0().exif(ModelTiff()).build(), true},
        {"Exif first", JpegBuilder().exif(ModelTiff()).build(), true},
        {"COM and APP2 before Exif", JpegBuilder().segment(0xFE, {'h', 'i'}).segment(0xE2, Bytes(500, 7)).exif(ModelTiff()).build(), true},
        {"no APP1 before DQT", JpegBuilder().app0().build(), false},
        {"XMP before Exif", JpegBuilder().segment(0xE1, xmp).exif(ModelTiff()).build(), false},
        {"Exif behind DHT", JpegBuilder().segment(0xC4, {1, 2}).exif(ModelTiff()).build(), false},
        {"Exif behind SOF0", JpegBuilder().segment(0xC0, {1, 2}).exif(ModelTiff()).build(), false},
        {"Exif behind SOS", JpegBuilder().segment(0xDA, {1, 2}).exif(ModelTiff()).build(), false},
        {"Exif behind DRI", JpegBuilder().segment(0xDD, {1, 2}).exif(ModelTiff()).build(), false},
        {"Exif behind SOF2 (not an image-data marker here)", JpegBuilder().segment(0xC2, {1, 2}).exif(ModelTiff()).build(), true},
        {"no SOI", [] { Bytes b = JpegBuilder().exif(ModelTiff()).build(); b[1] = 0xD9; return b; }(), false},
        {"PNG named .jpg", [] { Bytes b{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}; b.resize(500, 0); return b; }(), false},
        {"all zeros after SOI", [] { Bytes b(1000, 0); b[0] = 0xFF; b[1] = 0xD8; return b; }(), false},
        {"all zeros after SOI, long", [] { Bytes b(200000, 0); b[0] = 0xFF; b[1] = 0xD8; return b; }(), false},
        {"empty file", Bytes{}, false},
    };
    test::RecordHarness harness;
    harness.select({Column::CameraModel});
    for (const auto& c : cases)
        EXPECT_EQ(harness.line(c.photograph), c.record ? kModelLine : QString()) << c.what;
}

TEST(SegmentWalk, AFileShorterThan100BytesIsNeverWalked)
{
    // FF D8 FF E1 and an APP1 that holds the whole model TIFF, then padding up to the size.
    const Bytes tiff = ModelTiff();
    const Bytes photograph = JpegBuilder().exif(tiff).build(0);
    // The sum is start of image, marker with length, Exif identifier and TIFF. As all of it fits
    // in 99 bytes, the resize to 99 leaves the Exif data whole, and only the size limit can
    // explain the missing line.
    ASSERT_LE(2 + 4 + 6 + tiff.size(), 99u);
    test::RecordHarness harness;
    harness.select({Column::CameraModel});
    for (const std::size_t size : {99u, 100u}) {
        Bytes cut(photograph.begin(), photograph.end());
        cut.resize(size, 0);
        EXPECT_EQ(harness.line(cut), size >= 100 ? kModelLine : QString()) << size;
    }
}

TEST(SegmentWalk, NoMarkerBehindPosition65000IsRead)
{
    test::RecordHarness harness;
    harness.select({Column::CameraModel});
    for (const std::size_t markerAt : {65000u, 65001u}) {
        // APP0 segments fill the file up to markerAt, where the Exif segment begins.
        JpegBuilder builder;
        std::size_t position = 2;
        // A segment's 16-bit length counts itself, so one segment holds at most 65533 data bytes
        // and a wider gap needs several. Each filler here advances by 60000 data bytes plus 4 for
        // marker and length.
        while (markerAt - position > 65000) {
            builder.segment(0xE0, Bytes(60000, 0));
            position += 60004;
        }
        builder.segment(0xE0, Bytes(markerAt - position - 4, 0));
        const Bytes photograph = builder.exif(ModelTiff()).build();
        EXPECT_EQ(harness.line(photograph), markerAt <= 65000 ? kModelLine : QString()) << Pattern(photograph);
    }
}

TEST(SegmentWalk, LengthsBelowTwoStepBackButTheWalkStillEnds)
{
    // A segment length of 0 or 1 moves the walk back: it must still reach the end.
    for (const std::uint8_t length : {std::uint8_t{0}, std::uint8_t{1}}) {
        // The next marker is sought at marker + 2 + length: from 2 that is 4 for a length of 0 and
        // 5 for 1, still inside the length field. The zeros behind it read as further lengths of
        // 0, so the walk goes on two bytes at a time.
        Bytes photograph{0xFF, 0xD8, 0xFF, 0xE0, 0x00, length};
        photograph.resize(70000, 0x00);
        test::RecordHarness harness;
        EXPECT_EQ(harness.line(photograph), QString()) << int(length);
    }
    // Two bytes that are no marker at all are passed over like a segment.
    Bytes photograph{0xFF, 0xD8, 0x12, 0x34, 0x00, 0x04, 0xAA, 0xBB};
    const Bytes rest = JpegBuilder().exif(ModelTiff()).build();
    // The length 4 covers itself and AA BB, so the next marker is at 2 + 2 + 4 = 8, where rest is
    // joined without its own start of image.
    photograph.insert(photograph.end(), rest.begin() + 2, rest.end());
    test::RecordHarness harness;
    harness.select({Column::CameraModel});
    EXPECT_EQ(harness.line(photograph), kModelLine);
}

}  // namespace
}  // namespace velto
