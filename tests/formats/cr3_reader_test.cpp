/*
 * Builds small CR3 files in memory and checks both the metadata blocks found in them and the
 * record line made from those blocks. The reference is a JPEG holding the same entries in one
 * joined TIFF block: both forms must give the same line. Damage is made by overwriting single
 * fields of a good file, which must then yield neither blocks nor a record. Each directory is
 * filled by one shared function, so the two forms cannot drift apart.
 */
#include "formats/cr3_reader.h"
#include "formats/iso_boxes.h"

#include "formats/iso_boxes.h"

#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using namespace test;

// The main, Exif and GPS directories of one photograph, each a block of its own as CR3 keeps
// them, and the same entries as one TIFF block whose IFD0 points to the other two.
struct Directories {
    Bytes cmt1;
    Bytes cmt2;
    Bytes cmt4;
    Bytes joined;
};

Directories SplitDirectories(ByteOrder order)
{
    const auto main = [](TiffBuilder& b, Ifd ifd) {
        // The date here is nine seconds later than the original date in the Exif directory, so the
        // line shows which one a date priority picked.
        b.text(ifd, 0x0110, "Canon EOS R5").text(ifd, 0x0132, "2024:05:06 07:08:09").text(ifd, 0x013B, "作者");
    };
    const auto exif = [](TiffBuilder& b, Ifd ifd) { b.text(ifd, 0x9003, "2024:05:06 07:08:00"); };
    const auto gps = [](TiffBuilder& b, Ifd ifd) {
        // Degrees, minutes and seconds as fractions: 1234/100 is 12.34 seconds, which the record
        // line shows as 12.3.
        b.text(ifd, 0x0001, "N").rationals(ifd, 0x0002, {{35, 1}, {40, 1}, {1234, 100}});
        b.text(ifd, 0x0003, "E").rationals(ifd, 0x0004, {{139, 1}, {45, 1}, {0, 1}});
    };
    Directories d;
    TiffBuilder cmt1(order), cmt2(order), cmt4(order), joined(order);
    // In a split block the entries stand in that block's own IFD0, whatever directory they belong
    // to; only the joined form uses the Exif and GPS directories.
    main(cmt1, Ifd::Zero);
    exif(cmt2, Ifd::Zero);
    gps(cmt4, Ifd::Zero);
    main(joined, Ifd::Zero);
    exif(joined, Ifd::Exif);
    gps(joined, Ifd::Gps);
    d.cmt1 = cmt1.build();
    d.cmt2 = cmt2.build();
    d.cmt4 = cmt4.build();
    d.joined = joined.build();
    return d;
}

// Gives copies of the found blocks in the order found. The damage kind is not passed on, so an
// empty result stands for a wrong beginning, a damaged file and one without blocks alike.
std::vector<Bytes> FoundBlocks(const Bytes& file)
{
    MemorySource source(file.data(), file.size());
    ReadOnlyStream stream;
    stream.attach(source);
    std::vector<Bytes> blocks;
    if (!StartsWithFileTypeBox(stream))
        return blocks;
    DamageKind damage = DamageKind::None;
    for (const FileExtent& block : FindCr3Blocks(stream, damage)) {
        // Relies on each extent lying within the file; the iterators are not checked here.
        blocks.emplace_back(file.begin() + block.offset, file.begin() + block.offset + block.length);
    }
    return blocks;
}

QString Line(const Bytes& photograph, const QString& name, const std::vector<Column>& columns = CatalogueColumns())
{
    RecordHarness harness;
    harness.select(columns);
    return harness.line(photograph, QStringLiteral("F"), name);
}

TEST(Cr3Reader, FindsTheBlocksOfTheMainExifAndGpsDirectoriesInThatOrder)
{
    const Directories d = SplitDirectories(ByteOrder::Intel);
    EXPECT_EQ(FoundBlocks(Cr3WithBlocks(d.cmt1, d.cmt2, d.cmt4)), (std::vector<Bytes>{d.cmt1, d.cmt2, d.cmt4}));
    // A missing block is left out and leaves no empty place, so the GPS block comes second here.
    EXPECT_EQ(FoundBlocks(Cr3WithBlocks(d.cmt1, std::nullopt, d.cmt4)), (std::vector<Bytes>{d.cmt1, d.cmt4}));
    EXPECT_EQ(FoundBlocks(Cr3WithBlocks(std::nullopt, d.cmt2, std::nullopt)), std::vector<Bytes>{d.cmt2});
    EXPECT_TRUE(FoundBlocks(Cr3WithBlocks(std::nullopt, std::nullopt, std::nullopt)).empty());
}

TEST(Cr3Reader, ARecordLineIsThatOfAJpegWhoseMainDirectoryPointsToTheOthers)
{
    for (const ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
        const Directories d = SplitDirectories(order);
        const Bytes cr3 = Cr3WithBlocks(d.cmt1, d.cmt2, d.cmt4);
        for (const DatePriority priority :
             {DatePriority::PreferOriginal, DatePriority::PreferDigitized, DatePriority::PreferModified}) {
            RecordHarness harness;
            harness.options.DatePriority = priority;
            // The JPEG gets the same .cr3 name, so that a file name in the line cannot make the
            // two differ.
            const QString jpegLine = harness.line(JpegWithExif(d.joined), QStringLiteral("F"), QStringLiteral("a.cr3"));
            // Without this, two empty lines would compare equal and the test would pass with
            // nothing read.
            ASSERT_FALSE(jpegLine.isEmpty());
            EXPECT_EQ(harness.line(cr3, QStringLiteral("F"), QStringLiteral("a.cr3")), jpegLine) << static_cast<int>(priority);
        }
    }
}

TEST(Cr3Reader, PointerTagsAreNotFollowedAndEachDirectoryMustEndWithinItsBlock)
{
    const Directories d = SplitDirectories(ByteOrder::Intel);
    const std::vector<Column> placeAndModel = {Column::ShootingPlace, Column::CameraModel};

    // A main directory that points to an Exif directory of its own: the pointer is passed
    // over, and the GPS block is still read.
    const Bytes pointing = TiffBuilder().text(Ifd::Zero, 0x0110, "Main").text(Ifd::Exif, 0x9003, "1999:01:01 00:00:00").build();
    // The 1999 date is the only shooting date in this file, so an empty column proves that the
    // pointer to it was not followed.
    EXPECT_EQ(Line(Cr3WithBlocks(pointing, std::nullopt, d.cmt4), QStringLiteral("a.cr3"), {Column::ShootingDate}),
              QString());
    EXPECT_EQ(Line(Cr3WithBlocks(pointing, std::nullopt, d.cmt4), QStringLiteral("a.cr3"), placeAndModel),
              QStringLiteral("\"北緯35度40分12.3秒東経139度45分0秒\",\"Main\""));

    // A main directory whose entries run past its block: the next blocks are not read.
    Bytes overrunning = d.cmt1;
    // Byte 8 follows the TIFF header and is the low byte of the count in Intel order. 200 entries
    // of 12 bytes need 2,400, far more than the block has. The model, the first entry, is still
    // read, but the place is lost with the GPS block.
    overrunning[8] = 200;  // the entry count
    EXPECT_EQ(Line(Cr3WithBlocks(overrunning, d.cmt2, d.cmt4), QStringLiteral("a.cr3"), placeAndModel),
              QStringLiteral(",\"Canon EOS R5\""));
}

TEST(Cr3Reader, ADamagedOrUnusualFileGivesNoRecord)
{
    const Directories d = SplitDirectories(ByteOrder::Intel);
    const Bytes whole = Cr3WithBlocks(d.cmt1, d.cmt2, d.cmt4);
    // The unchanged file must give a record, so that each empty line below is due to its one
    // change.
    ASSERT_FALSE(Line(whole, QStringLiteral("a.cr3")).isEmpty());
    // The offset counts from the box's four type characters: -4 is the size field before them, 0
    // the type itself and 4 the first byte of the content. It is added as a signed number because
    // it can be negative.
    const auto changed = [&](const std::string& type, std::ptrdiff_t offset, std::uint64_t value, int size) {
        Bytes file = whole;
        PutBigEndian(file, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(TypeAt(file, type)) + offset), value, size);
        return file;
    };
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"not beginning with ftyp", changed("ftyp", 0, FourCc("free"), 4)},
        {"no moov box", changed("moov", 0, FourCc("free"), 4)},
        {"another uuid", changed("uuid", 4, 0x86, 1)},
        {"no CMT box", Cr3WithBlocks(std::nullopt, std::nullopt, std::nullopt)},
        {"moov past the end of the file", changed("moov", -4, 0xFFFFFF00, 4)},
        {"the uuid box past moov", changed("uuid", -4, 0x00FFFF00, 4)},
        {"CMT2 past its parent", changed("CMT2", -4, 0x00FFFF00, 4)},
        {"CMT4 smaller than its header", changed("CMT4", -4, 3, 4)},
    };
    for (const auto& c : cases) {
        // One bad box discards everything: with a damaged CMT4, the intact CMT1 and CMT2 before it
        // are not returned either.
        EXPECT_TRUE(FoundBlocks(c.file).empty()) << c.name;
        EXPECT_EQ(Line(c.file, QStringLiteral("a.cr3")), QString()) << c.name;
        // Not even the columns that need no Exif value: no block, no record.
        EXPECT_EQ(Line(c.file, QStringLiteral("a.cr3"), {Column::FileName}), QString()) << c.name;
    }
}

}  // namespace
}  // namespace velto
