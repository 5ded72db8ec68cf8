#include "formats/jpeg_xl_reader.h"

#include "tests/fixtures/block_reading.h"
#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using namespace test;

const Bytes kTiff = EveryValueTiff(ByteOrder::Intel);

std::optional<Bytes> JpegXlBlock(const Bytes& file)
{
    return FoundBlock(file, HasJpegXlSignature, FindJpegXlExifBlock);
}

TEST(JpegXlReader, FindsTheBlockOfTheFirstExifBox)
{
    EXPECT_EQ(JpegXlBlock(JpegXlWithExif(kTiff)), kTiff);
    EXPECT_EQ(JpegXlBlock(JpegXlWithExif(kTiff, {.exifAfterCodestream = true})), kTiff);
    EXPECT_EQ(JpegXlBlock(JpegXlWithExif(kTiff, {.payloadPrefix = {0, 0, 0, 6, 'E', 'x', 'i', 'f', 0, 0}})), kTiff);
    // Only the first Exif box counts.
    const Bytes second = Box("Exif", Joined({{0, 0, 0, 0}, EveryValueTiff(ByteOrder::Motorola)}));
    EXPECT_EQ(JpegXlBlock(Joined({JpegXlWithExif(kTiff), second})), kTiff);

    RecordHarness harness;
    ASSERT_FALSE(harness.jpegLine(kTiff, QStringLiteral("a.jxl")).isEmpty());
    EXPECT_EQ(harness.line(JpegXlWithExif(kTiff, {.exifAfterCodestream = true}), QStringLiteral("F"), QStringLiteral("a.jxl")),
              harness.jpegLine(kTiff, QStringLiteral("a.jxl")));
}

TEST(JpegXlReader, ADamagedOrUnusualFileGivesNoRecord)
{
    const Bytes whole = JpegXlWithExif(kTiff);
    Bytes compressed = whole;
    const std::string brob = "brob";
    std::copy(brob.begin(), brob.end(), compressed.begin() + static_cast<std::ptrdiff_t>(TypeAt(compressed, "Exif")));
    Bytes noSignature = whole;
    noSignature[5] = 'Y';
    Bytes boxPastEnd = whole;
    PutBigEndian(boxPastEnd, TypeAt(boxPastEnd, "ftyp") - 4, 0x7FFFFFFF, 4);
    Bytes offsetPastPayload = whole;
    PutBigEndian(offsetPastPayload, TypeAt(offsetPastPayload, "Exif") + 4, kTiff.size() + 1, 4);

    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"a Brotli-compressed brob box", compressed},
        {"no signature box", noSignature},
        {"a bare codestream", Joined({{0xFF, 0x0A}, Bytes(300, 0x11)})},
        {"a box past the end of the file", boxPastEnd},
        {"a block offset past the payload", offsetPastPayload},
        {"a payload too short for its offset field", Joined({Bytes(whole.begin(), whole.begin() + 32), Box("Exif", {0, 0, 0})})},
    };
    RecordHarness harness;
    for (const auto& c : cases) {
        EXPECT_EQ(JpegXlBlock(c.file), std::nullopt) << c.name;
        EXPECT_EQ(harness.line(c.file, QStringLiteral("F"), QStringLiteral("a.jxl")), QString()) << c.name;
    }
}

}  // namespace
}  // namespace velto
