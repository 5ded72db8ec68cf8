/*
 * Checks that the Exif chunk of a WebP file comes back byte for byte, and that a damaged or
 * different file gives nothing. Files go through the block finder alone, by way of WebPBlock, and
 * mostly also through the whole record path of RecordHarness. Both start from the same TIFF data.
 */
#include "formats/webp_reader.h"

#include "tests/fixtures/block_reading.h"
#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using namespace test;

const Bytes kTiff = EveryValueTiff(ByteOrder::Intel);

std::optional<Bytes> WebPBlock(const Bytes& file)
{
    return FoundBlock(file, HasWebPSignature, FindWebPExifBlock);
}

TEST(WebPReader, FindsTheExifChunkBehindAPaddedOne)
{
    for (const bool identifier : {false, true}) {
        const Bytes webp = WebPWithExif(kTiff, identifier);
        EXPECT_EQ(WebPBlock(webp), kTiff) << identifier;

        // The same Exif data in a JPEG file under the same name must give the identical line. The
        // assertion comes first because two empty lines would also be equal.
        RecordHarness harness;
        ASSERT_FALSE(harness.jpegLine(kTiff, QStringLiteral("a.webp")).isEmpty());
        EXPECT_EQ(harness.line(webp, QStringLiteral("F"), QStringLiteral("a.webp")), harness.jpegLine(kTiff, QStringLiteral("a.webp")));
    }
    // An odd-sized Exif chunk that ends the file without its padding byte still fits.
    Bytes odd = kTiff;
    // One byte more makes the even size odd, so the byte removed below is only padding.
    odd.push_back(0);
    Bytes unpadded = WebPWithExif(odd);
    unpadded.pop_back();
    EXPECT_EQ(WebPBlock(unpadded), odd);
}

TEST(WebPReader, ADamagedOrUnusualFileGivesNoRecord)
{
    const Bytes whole = WebPWithExif(kTiff);
    // With an odd size, the cut file below would lose just its padding, which is accepted.
    ASSERT_EQ(kTiff.size() % 2, 0u) << "no padding byte behind the Exif chunk";
    Bytes tooLong = whole;
    // The chunk's little-endian size follows its four-letter type, so offset 7 is the highest byte
    // and the size becomes at least 0x7F000000.
    tooLong[TypeAt(tooLong, "VP8 ") + 7] = 0x7F;
    const Bytes cut(whole.begin(), whole.end() - 1);
    Bytes notWebP = whole;
    notWebP[8] = 'A';
    Bytes notRiff = whole;
    notRiff[0] = 'X';
    Bytes noExif = whole;
    noExif[TypeAt(noExif, "EXIF") + 1] = 'M';

    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"a chunk longer than the file", tooLong},
        {"the Exif chunk cut short", cut},
        {"RIFF but not WEBP", notWebP},
        {"not RIFF", notRiff},
        {"no Exif chunk", noExif},
    };
    RecordHarness harness;
    for (const auto& c : cases) {
        EXPECT_EQ(WebPBlock(c.file), std::nullopt) << c.name;
        EXPECT_EQ(harness.line(c.file, QStringLiteral("F"), QStringLiteral("a.webp")), QString()) << c.name;
    }
}

}  // namespace
}  // namespace velto
