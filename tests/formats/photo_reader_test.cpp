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
    harness.select({Column::CameraModel});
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
    EXPECT_EQ(FormatRowOrJpeg(QByteArray("写真.HEIC")).format, PhotoFormat::Heif);
    EXPECT_EQ(FormatRowOrJpeg(QByteArray("IMG_0001.Cr3")).format, PhotoFormat::CanonCr3);
    EXPECT_EQ(FormatRowOrJpeg(QByteArray("x.orf")).format, PhotoFormat::OlympusRaw);
    EXPECT_EQ(FormatRowOrJpeg(QByteArray("x.RWL")).format, PhotoFormat::PanasonicRaw);
    EXPECT_EQ(FormatRowOrJpeg(QByteArray(".png")).format, PhotoFormat::Png);
    // Full-width letters are no extension; nor is a name without a dot, or a dot too far back.
    EXPECT_EQ(FormatRowOrJpeg(QByteArray("x.ｈｅｉｃ")).format, PhotoFormat::Jpeg);
    EXPECT_EQ(FormatRowOrJpeg(QByteArray("heic")).format, PhotoFormat::Jpeg);
    EXPECT_EQ(FormatRowOrJpeg(QByteArray("x.heics")).format, PhotoFormat::Jpeg);
    EXPECT_EQ(FormatRowOrJpeg(QByteArray("x.crw")).format, PhotoFormat::Jpeg);
    EXPECT_EQ(FormatRowOrJpeg(QByteArray()).format, PhotoFormat::Jpeg);
}

Bytes WithTypeRenamed(Bytes file, const std::string& type, const std::string& renamed)
{
    std::copy(renamed.begin(), renamed.end(), file.begin() + static_cast<std::ptrdiff_t>(TypeAt(file, type)));
    return file;
}

Bytes CutAt(const Bytes& file, std::size_t size)
{
    return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
}

// Where a reader gives up, it tells a file that simply holds no Exif data, or none of the
// values chosen, from a damaged one, and says how it is damaged: the file is empty, is not
// of its extension's format, ends inside a segment, box, chunk or block (cut short), holds a
// box or a field that does not fit where it stands, or an Exif block whose header leads
// nowhere inside it.
TEST(PhotoReader, AFileWithoutALineSaysWhetherItIsDamagedAndHow)
{
    const Bytes model = TiffBuilder().text(Ifd::Zero, 0x0110, "Model").build();
    const Bytes artistOnly = TiffBuilder().text(Ifd::Zero, 0x013B, "Artist").build();
    const Bytes jpeg = JpegWithExif(model);
    const Bytes farExif = JpegBuilder().segment(0xE2, Bytes(200, 0)).exif(model).build();
    Bytes tiffPointingPastItsEnd = model;
    tiffPointingPastItsEnd[4] = 0xF0;  // the first directory's offset, Intel order
    using Reason = NoLineReason;
    using Damage = DamageKind;
    const struct {
        const char* what;
        const char* name;
        Bytes photograph;
        Reason reason;
        Damage damage;
    } cases[] = {
        {"JPEG without Exif", "a.jpg", JpegBuilder().app0().build(), Reason::NoExif, Damage::None},
        {"JPEG whose first APP1 is XMP", "a.jpg",
         JpegBuilder().segment(0xE1, {'h', 't', 't', 'p'}).exif(model).build(), Reason::NoExif, Damage::None},
        {"JPEG without the chosen value", "a.jpg", JpegWithExif(artistOnly), Reason::NoChosenValue, Damage::None},
        {"empty JPEG", "a.jpg", {}, Reason::Damaged, Damage::EmptyFile},
        {"PNG under a JPEG name", "a.jpg", PngWithExif(model), Reason::Damaged, Damage::NotItsFormat},
        {"JPEG under 100 bytes", "a.jpg", CutAt(jpeg, 60), Reason::Damaged, Damage::CutShort},
        {"JPEG ending in a segment", "a.jpg", CutAt(JpegBuilder().segment(0xE2, Bytes(3000, 0)).exif(model).build(), 1000),
         Reason::Damaged, Damage::CutShort},
        {"JPEG ending in its Exif block", "a.jpg", CutAt(farExif, TypeAt(farExif, "Exif") + 6 + 9), Reason::Damaged,
         Damage::CutShort},
        {"JPEG whose Exif header is no TIFF header", "a.jpg", JpegWithExif(TiffBuilder().orderMark("XX").text(Ifd::Zero, 0x0110, "M").build()),
         Reason::Damaged, Damage::BrokenExifHeader},
        {"HEIF without meta", "a.heic", WithTypeRenamed(HeifWithExif(model), "meta", "mety"), Reason::NoExif, Damage::None},
        {"HEIF without an Exif item", "a.heic", WithTypeRenamed(HeifWithExif(model), "Exif", "Exiv"), Reason::NoExif,
         Damage::None},
        {"HEIF cut in half", "a.heic", CutAt(HeifWithExif(model), HeifWithExif(model).size() / 2), Reason::Damaged,
         Damage::CutShort},
        {"HEIF with a box past its parent", "a.heic", HeifWithInfoPastMeta(model), Reason::Damaged, Damage::BrokenStructure},
        {"CR3 without Canon's box", "a.cr3", WithTypeRenamed(Cr3WithBlocks(model, std::nullopt, std::nullopt), "uuid", "uuie"),
         Reason::NoExif, Damage::None},
        {"CR3 cut short", "a.cr3", CutAt(Cr3WithBlocks(model, std::nullopt, std::nullopt), 200), Reason::Damaged,
         Damage::CutShort},
        {"JPEG XL whose payload points past its end", "a.jxl", JpegXlWithExif(model, {.payloadPrefix = {0, 0, 0x10, 0}}),
         Reason::Damaged, Damage::BrokenExifHeader},
        {"PNG without eXIf", "a.png", WithTypeRenamed(PngWithExif(model), "eXIf", "tEXt"), Reason::NoExif, Damage::None},
        {"PNG cut short", "a.png", CutAt(PngWithExif(model, {.exifAfterImageData = true}), 500), Reason::Damaged,
         Damage::CutShort},
        {"WebP without EXIF", "a.webp", WithTypeRenamed(WebPWithExif(model), "EXIF", "ICCP"), Reason::NoExif, Damage::None},
        {"WebP cut short", "a.webp", CutAt(WebPWithExif(model), 300), Reason::Damaged, Damage::CutShort},
        {"RAF whose preview lies past its end", "a.raf", CutAt(RafWithPreview(jpeg), 0x200 + 50), Reason::Damaged,
         Damage::CutShort},
        {"RAF whose preview is no JPEG", "a.raf", RafWithPreview(PngWithExif(model)), Reason::Damaged,
         Damage::BrokenStructure},
        {"TIFF whose directory lies past its end", "a.nef", tiffPointingPastItsEnd, Reason::Damaged,
         Damage::BrokenExifHeader},
        {"TIFF without the chosen value", "a.nef", artistOnly, Reason::NoChosenValue, Damage::None},
    };
    RecordHarness harness;
    harness.select({Column::CameraModel});
    for (const auto& c : cases) {
        const RecordOutcome outcome = harness.outcome(c.photograph, QString::fromUtf8(c.name));
        EXPECT_EQ(outcome.line, QString()) << c.what;
        EXPECT_EQ(outcome.reason, c.reason) << c.what;
        EXPECT_EQ(outcome.detail, c.reason == Reason::Damaged ? static_cast<int>(c.damage) : 0) << c.what;
    }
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
    const FormatRow& row = FormatRowOrJpeg(name.toUtf8());
    EXPECT_FALSE(reader.read(source, row, FirstBlock(row.firstBlock), QStringLiteral("F"), name).line.isEmpty())
        << qPrintable(name);
    return {source.reads, source.bytesAsked};
}

TEST(PhotoReader, OnlyTheFirstBlockAndTheRegionsNeededAreRead)
{
    // Within the first block (4 KiB for JPEG, 32 KiB for HEIF, else 16 KiB): one read.
    EXPECT_EQ(ReadsFor(HeifWithExif(kTiff), QStringLiteral("a.heic")).calls, 1);
    EXPECT_EQ(ReadsFor(HeifWithExif(kTiff, {.imageSize = 20'000}), QStringLiteral("a.heic")).calls, 1);
    EXPECT_EQ(ReadsFor(PngWithExif(kTiff), QStringLiteral("a.png")).calls, 1);
    EXPECT_EQ(ReadsFor(Cr3WithBlocks(kTiff, kTiff, kTiff), QStringLiteral("a.cr3")).calls, 1);
    EXPECT_EQ(ReadsFor(JpegBuilder().segment(0xE2, Bytes(3'000, 0)).exif(kTiff).build(), QStringLiteral("a.jpg")).calls, 1);
    EXPECT_EQ(ReadsFor(JpegBuilder().segment(0xE2, Bytes(14'000, 0)).exif(kTiff).build(), QStringLiteral("a.jpg")).calls, 2);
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
