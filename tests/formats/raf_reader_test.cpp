/*
 * Checks that a RAF file is treated as a wrapper whose preview is read as a JPEG beginning at its
 * own byte 0. The first test compares lines from wrapped previews with the line of the bare
 * preview, and moves the preview and its markers to the edges of the JPEG limits. The second
 * damages one good file and asks both the preview search and the full reading path for the result.
 */
#include "formats/raf_reader.h"

#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using namespace test;

const QString kName = QStringLiteral("DSCF0001.RAF");

TEST(RafReader, ThePreviewIsReadByTheJpegRulesAsAFileOfItsOwn)
{
    RecordHarness harness;
    const Bytes tiff = EveryValueTiff(ByteOrder::Motorola);
    const Bytes preview = JpegWithExif(tiff);
    const QString previewLine = harness.line(preview, QStringLiteral("F"), kName);
    ASSERT_FALSE(previewLine.isEmpty());
    EXPECT_EQ(harness.line(RafWithPreview(preview), QStringLiteral("F"), kName), previewLine);
    EXPECT_EQ(harness.line(RafWithPreview(preview, 100'000), QStringLiteral("F"), kName), previewLine);

    // The JPEG limits count from the preview's first byte: a marker at 65000 in the preview is
    // read, one at 65001 is not, wherever the preview stands in the file.
    for (const std::size_t offset : {std::size_t{0x200}, std::size_t{70'000}}) {
        // Start of image takes 2 bytes and the segment's marker and length 4, so the Exif marker
        // lands at 2 + 4 + 64994 = 65000; one filler byte more puts it at 65001.
        const Bytes reached = JpegBuilder().segment(0xE2, Bytes(64994, 0)).exif(tiff).build();
        const Bytes missed = JpegBuilder().segment(0xE2, Bytes(64995, 0)).exif(tiff).build();
        EXPECT_EQ(harness.line(RafWithPreview(reached, offset), QStringLiteral("F"), kName), previewLine) << offset;
        EXPECT_EQ(harness.line(RafWithPreview(missed, offset), QStringLiteral("F"), kName), QString()) << offset;
    }

    // The 100-byte minimum too: a preview of 99 bytes is not walked, one of 100 is.
    const Bytes tiffM = TiffBuilder().text(Ifd::Zero, 0x0110, "M").build();
    const Bytes small = Joined({{0xFF, 0xD8, 0xFF, 0xE1}, BigEndian(8 + tiffM.size(), 2), Ascii("Exif"), {0, 0}, tiffM});
    // The resizes below must only add zeros: cutting into the Exif data would also give an empty
    // line, and that would no longer prove the minimum.
    ASSERT_LT(small.size(), 99u);
    Bytes preview99 = small;
    preview99.resize(99, 0);
    Bytes preview100 = small;
    preview100.resize(100, 0);
    harness.select({Column::CameraModel});
    EXPECT_EQ(harness.line(RafWithPreview(preview99), QStringLiteral("F"), kName), QString());
    EXPECT_EQ(harness.line(RafWithPreview(preview100), QStringLiteral("F"), kName), QStringLiteral("\"M\""));
}

TEST(RafReader, ADamagedOrUnusualFileGivesNoRecord)
{
    const Bytes whole = RafWithPreview(JpegWithExif(EveryValueTiff(ByteOrder::Intel)));
    // The header keeps the preview's offset at byte 84 and its length at byte 88, big-endian. A
    // length equal to the file size overruns, as the offset is not 0, while offset 0 gives a range
    // that fits but starts with the RAF signature.
    const auto withField = [&](std::size_t at, std::uint32_t value) {
        Bytes file = whole;
        PutBigEndian(file, at, value, 4);
        return file;
    };
    Bytes noSignature = whole;
    noSignature[3] = 'X';
    const struct {
        const char* name;
        Bytes file;
        bool previewFound;
    } cases[] = {
        {"no signature", noSignature, false},
        {"a preview past the end of the file", withField(88, static_cast<std::uint32_t>(whole.size())), false},
        {"a preview beginning past the end", withField(84, 0xFFFFFFF0), false},
        {"a header cut short", Bytes(whole.begin(), whole.begin() + 86), false},
        {"a file that ends before the preview's offset", Bytes(whole.begin(), whole.begin() + 50), false},
        {"a preview that is no JPEG", withField(84, 0), true},
    };
    RecordHarness harness;
    for (const auto& c : cases) {
        MemorySource source(c.file.data(), c.file.size());
        ReadOnlyStream stream;
        stream.attach(source);
        DamageKind damage = DamageKind::None;
        EXPECT_EQ(HasRafSignature(stream) && FindRafPreview(stream, damage).has_value(), c.previewFound) << c.name;
        EXPECT_EQ(harness.line(c.file, QStringLiteral("F"), kName), QString()) << c.name;
    }
    // The unchanged file still gives a line, so the empty ones above come from the damage.
    EXPECT_FALSE(harness.line(whole, QStringLiteral("F"), kName).isEmpty());
}

}  // namespace
}  // namespace velto
