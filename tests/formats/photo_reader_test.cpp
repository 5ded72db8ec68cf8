#include "formats/format_table.h"

#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/counting_source.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using namespace test;

const Bytes kTiff = EveryValueTiff(ByteOrder::Intel);

// A photograph of the format that each extension of a target names.
struct Target {
    const char* name;
    Bytes photograph;
};

std::vector<Target> EveryTargetExtension()
{
    const Bytes jpeg = JpegWithExif(kTiff);
    const Bytes heif = HeifWithExif(kTiff);
    std::vector<Target> targets = {
        {"a.jpg", jpeg},          {"a.JPEG", jpeg},
        {"a.heic", heif},         {"a.HEIF", heif},
        {"a.hif", heif},          {"a.avif", heif},
        {"a.cr3", Cr3WithBlocks(kTiff, std::nullopt, std::nullopt)},
        {"a.jxl", JpegXlWithExif(kTiff)},
        {"a.png", PngWithExif(kTiff)},
        {"a.WebP", WebPWithExif(kTiff)},
        {"a.raf", RafWithPreview(jpeg)},
        {"a.orf", TiffBuilder().orderMark("II").headerNumber(0x4F52).text(Ifd::Zero, 0x0110, "Model").build()},
        {"a.rw2", TiffBuilder().headerNumber(0x0055).text(Ifd::Zero, 0x0110, "Model").build()},
    };
    for (const char* tiffName : {"a.tif", "a.tiff", "a.dng", "a.cr2", "a.nef", "a.nrw", "a.arw", "a.srf", "a.sr2",
                                 "a.rwl", "a.raw", "a.pef", "a.srw", "a.erf", "a.3fr", "a.fff", "a.iiq", "a.mos",
                                 "a.mef", "a.dcr", "a.kdc", "a.ORF", "a.RW2"})
        targets.push_back({tiffName, kTiff});
    return targets;
}

TEST(PhotoReader, EachExtensionIsReadByTheReaderOfItsFormat)
{
    RecordHarness harness;
    harness.select({QStringLiteral("機種モデル名")});
    for (const Target& target : EveryTargetExtension()) {
        EXPECT_EQ(harness.line(target.photograph, QStringLiteral("F"), QString::fromUtf8(target.name)),
                  QStringLiteral("\"Model\""))
            << target.name;
    }
    // The extension, not the content, decides: a HEIF file under a PNG name, a TIFF file under
    // a HEIF name and a PNG file under a JPEG name give nothing.
    EXPECT_EQ(harness.line(HeifWithExif(kTiff), QStringLiteral("F"), QStringLiteral("a.png")), QString());
    EXPECT_EQ(harness.line(kTiff, QStringLiteral("F"), QStringLiteral("a.heic")), QString());
    EXPECT_EQ(harness.line(PngWithExif(kTiff), QStringLiteral("F"), QStringLiteral("a.jpg")), QString());
    // A name of no target format is read by the JPEG rules, as every file was before.
    EXPECT_EQ(harness.line(JpegWithExif(kTiff), QStringLiteral("F"), QStringLiteral("a.txt")), QStringLiteral("\"Model\""));
    EXPECT_EQ(harness.line(kTiff, QStringLiteral("F"), QStringLiteral("a.txt")), QString());
}

TEST(PhotoReader, AnyTargetThatBeginsWithStartOfImageIsReadByTheJpegRules)
{
    RecordHarness harness;
    const Bytes jpeg = JpegWithExif(kTiff);
    const QString jpegLine = harness.line(jpeg, QStringLiteral("F"), QStringLiteral("NAME"));
    ASSERT_FALSE(jpegLine.isEmpty());
    for (const Target& target : EveryTargetExtension()) {
        const QString name = QString::fromUtf8(target.name);
        EXPECT_EQ(harness.line(jpeg, QStringLiteral("F"), name), QString(jpegLine).replace(QStringLiteral("NAME"), name))
            << target.name;
    }
    // FF D8 and no more: the JPEG rules give nothing, and no other reader is tried.
    Bytes startOnly = HeifWithExif(kTiff);
    startOnly[0] = 0xFF;
    startOnly[1] = 0xD8;
    EXPECT_EQ(harness.line(startOnly, QStringLiteral("F"), QStringLiteral("a.heic")), QString());
}

TEST(PhotoReader, TheFormatOfANameIsItsExtensionInAnyCase)
{
    EXPECT_EQ(FormatOfFileName(QByteArray("写真.HEIC")), PhotoFormat::Heif);
    EXPECT_EQ(FormatOfFileName(QByteArray("IMG_0001.Cr3")), PhotoFormat::CanonCr3);
    EXPECT_EQ(FormatOfFileName(QByteArray("x.orf")), PhotoFormat::OlympusRaw);
    EXPECT_EQ(FormatOfFileName(QByteArray("x.RWL")), PhotoFormat::PanasonicRaw);
    EXPECT_EQ(FormatOfFileName(QByteArray(".png")), PhotoFormat::Png);
    // Full-width letters are no extension; nor is a name without a dot, or a dot too far back.
    EXPECT_EQ(FormatOfFileName(QByteArray("x.ｈｅｉｃ")), PhotoFormat::Jpeg);
    EXPECT_EQ(FormatOfFileName(QByteArray("heic")), PhotoFormat::Jpeg);
    EXPECT_EQ(FormatOfFileName(QByteArray("x.heics")), PhotoFormat::Jpeg);
    EXPECT_EQ(FormatOfFileName(QByteArray("x.crw")), PhotoFormat::Jpeg);
    EXPECT_EQ(FormatOfFileName(QByteArray()), PhotoFormat::Jpeg);
}

// How often a file is read, and how many bytes are asked for, to give its record line.
struct Reads {
    int calls;
    std::int64_t bytes;
};

Reads ReadsFor(const Bytes& photograph, const QString& name)
{
    CountingSource source(photograph);
    RecordHarness harness;
    PhotoRecordReader reader(harness.options, harness.locale);
    EXPECT_FALSE(reader.recordLine(source, name.toUtf8(), QStringLiteral("F"), name).isEmpty()) << qPrintable(name);
    return {source.reads, source.bytesAsked};
}

TEST(PhotoReader, OnlyTheFirstBlockAndTheRegionsNeededAreRead)
{
    // Within the first block (16 KiB, 32 KiB for HEIF): one read, as for a JPEG file.
    EXPECT_EQ(ReadsFor(HeifWithExif(kTiff), QStringLiteral("a.heic")).calls, 1);
    EXPECT_EQ(ReadsFor(HeifWithExif(kTiff, {.imageSize = 20'000}), QStringLiteral("a.heic")).calls, 1);
    EXPECT_EQ(ReadsFor(PngWithExif(kTiff), QStringLiteral("a.png")).calls, 1);
    EXPECT_EQ(ReadsFor(Cr3WithBlocks(kTiff, kTiff, kTiff), QStringLiteral("a.cr3")).calls, 1);
    EXPECT_EQ(ReadsFor(JpegBuilder().segment(0xE2, Bytes(14'000, 0)).exif(kTiff).build(), QStringLiteral("a.jpg")).calls, 1);
    EXPECT_EQ(ReadsFor(JpegBuilder().segment(0xE2, Bytes(20'000, 0)).exif(kTiff).build(), QStringLiteral("a.jpg")).calls, 2);
    // Beyond it: one more read for the block, however far away it stands.
    for (const std::size_t imageSize : {std::size_t{40'000}, std::size_t{5'000'000}}) {
        const Reads heif = ReadsFor(HeifWithExif(kTiff, {.imageSize = imageSize}), QStringLiteral("a.heic"));
        EXPECT_EQ(heif.calls, 2) << imageSize;
        EXPECT_LT(heif.bytes, 32 * 1024 + 4 * 1024 + static_cast<std::int64_t>(kTiff.size())) << imageSize;
    }
    const Reads webp = ReadsFor(Joined({WebPWithExif(kTiff), Bytes(3'000'000, 0)}), QStringLiteral("a.webp"));
    EXPECT_EQ(webp.calls, 1);
    const Reads raf = ReadsFor(RafWithPreview(JpegWithExif(kTiff), 1'000'000), QStringLiteral("a.raf"));
    EXPECT_EQ(raf.calls, 2);
    EXPECT_LT(raf.bytes, 40 * 1024);
}

}  // namespace
}  // namespace velto
