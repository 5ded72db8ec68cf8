/*
 * Builds small PNG files in memory and checks two layers against them: the chunk search alone,
 * through PngBlock, and the whole record path, through RecordHarness. An intact file must give
 * back the exact TIFF bytes put into it and the same line as a JPEG holding them. A damaged file
 * must give neither a block nor a line.
 */
#include "formats/png_reader.h"

#include "tests/fixtures/block_reading.h"
#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using namespace test;

const Bytes kTiff = EveryValueTiff(ByteOrder::Motorola);

std::optional<Bytes> PngBlock(const Bytes& file)
{
    return FoundBlock(file, HasPngSignature, FindPngExifBlock);
}

TEST(PngReader, FindsTheFirstExifChunkBeforeOrAfterTheImageData)
{
    for (const bool after : {false, true}) {
        for (const bool identifier : {false, true}) {
            const Bytes png = PngWithExif(kTiff, {.exifAfterImageData = after, .exifIdentifier = identifier});
            EXPECT_EQ(PngBlock(png), kTiff) << after << identifier;

            RecordHarness harness;
            ASSERT_FALSE(harness.jpegLine(kTiff, QStringLiteral("a.png")).isEmpty());
            EXPECT_EQ(harness.line(png, QStringLiteral("F"), QStringLiteral("a.png")), harness.jpegLine(kTiff, QStringLiteral("a.png")));
        }
    }
}

TEST(PngReader, ADamagedOrUnusualFileGivesNoRecord)
{
    const Bytes whole = PngWithExif(kTiff, {.exifAfterImageData = true});
    // TypeAt gives the position of a chunk's type, and the four-byte length stands before it, so
    // taking off 4 gives the chunk's first byte.
    const auto iend = static_cast<std::ptrdiff_t>(TypeAt(whole, "IEND") - 4);
    const auto exif = static_cast<std::ptrdiff_t>(TypeAt(whole, "eXIf") - 4);
    const Bytes endFirst = Joined({Bytes(whole.begin(), whole.begin() + exif), Bytes(whole.begin() + iend, whole.end()),
                                   Bytes(whole.begin() + exif, whole.begin() + iend)});
    Bytes tooLong = whole;
    PutBigEndian(tooLong, TypeAt(tooLong, "IDAT") - 4, 0xFFFFFFF0, 4);
    Bytes crcCut = whole;
    // The Exif chunk stands right before IEND here, so ending the file at iend - 1 takes just the
    // last of its four CRC bytes; its data is still whole.
    crcCut.resize(static_cast<std::size_t>(iend - 1));
    Bytes noSignature = whole;
    noSignature[1] = 'B';
    // 33 is 8 signature bytes plus the IHDR chunk: 4 length, 4 type, 13 data and 4 CRC.
    const Bytes header(whole.begin(), whole.begin() + 33);  // signature and IHDR
    const Bytes textOnly = Joined({header, PngChunk("zTXt", Ascii("Raw profile type exif")), PngChunk("IEND", {})});

    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"IEND before the Exif chunk", endFirst},
        {"a chunk longer than the file", tooLong},
        {"the Exif chunk's CRC cut off", crcCut},
        {"no signature", noSignature},
        {"Exif only in a text chunk", textOnly},
        {"the file ends inside a chunk header", Joined({header, {0, 0}})},
        {"no IEND and no Exif chunk", header},
    };
    RecordHarness harness;
    for (const auto& c : cases) {
        EXPECT_EQ(PngBlock(c.file), std::nullopt) << c.name;
        EXPECT_EQ(harness.line(c.file, QStringLiteral("F"), QStringLiteral("a.png")), QString()) << c.name;
    }
}

}  // namespace
}  // namespace velto
