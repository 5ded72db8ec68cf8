/*
 * Checks the reading of files that are themselves TIFF data, with no container around them. One
 * test pairs header marks and numbers with extensions, since the extension decides which numbers
 * are accepted; one holds the line against that of a JPEG carrying the same bytes; the last counts
 * the reads on a file with a 20 MB gap. A refused header shows up as an empty line.
 */
#include "formats/tiff_file_reader.h"

#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/counting_source.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using namespace test;

TEST(TiffFileReader, TheSignatureThatEachExtensionAccepts)
{
    // 42 is accepted under each name tried with it when the mark is II or MM. 0x4F52 passes for
    // orf but not for tif or rw2, and 0x0055 for rw2, rwl and raw but not for dng or orf.
    const struct {
        const char* name;
        const char* mark;
        std::uint16_t number;
        bool read;
    } cases[] = {
        {"a.tif", "II", 42, true},          {"a.TIFF", "MM", 42, true},         {"a.dng", "II", 42, true},
        {"a.NEF", "MM", 42, true},          {"a.cr2", "II", 42, true},          {"a.arw", "II", 42, true},
        {"a.orf", "II", 42, true},          {"a.ORF", "II", 0x4F52, true},      {"a.orf", "MM", 0x4F52, true},
        {"a.orf", "II", 0x5352, true},      {"a.rw2", "II", 0x0055, true},      {"a.RWL", "II", 0x0055, true},
        {"a.raw", "II", 0x0055, true},      {"a.rw2", "MM", 42, true},          {"a.tif", "II", 0x4F52, false},
        {"a.dng", "II", 0x0055, false},     {"a.orf", "II", 0x0055, false},     {"a.rw2", "II", 0x4F52, false},
        {"a.tif", "II", 43, false},         {"a.nef", "MM", 43, false},         {"a.tif", "IM", 42, false},
        {"a.tif", "XX", 42, false},
    };
    RecordHarness harness;
    // The model stands in the first directory and the date in the Exif directory, so a full line
    // also proves that the second directory was reached.
    harness.select({Column::CameraModel, Column::ShootingDate});
    for (const auto& c : cases) {
        // Only the second letter picks the order, so the IM file holds 42 in big-endian bytes and
        // its mark is the only thing wrong with it.
        const ByteOrder order = c.mark[1] == 'M' ? ByteOrder::Motorola : ByteOrder::Intel;
        const Bytes tiff = TiffBuilder(order)
                               .orderMark(c.mark)
                               .headerNumber(c.number)
                               .text(Ifd::Zero, 0x0110, "Camera")
                               .text(Ifd::Exif, 0x9003, "2024:01:02 03:04:05")
                               .build();
        EXPECT_EQ(harness.line(tiff, QStringLiteral("F"), QString::fromUtf8(c.name)),
                  c.read ? QStringLiteral("\"Camera\",\"2024:01:02 03:04:05\"") : QString())
            << c.name << " " << c.mark << " " << c.number;
    }
}

TEST(TiffFileReader, ARecordLineIsThatOfAJpegHoldingTheWholeFile)
{
    RecordHarness harness;
    for (const ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
        const Bytes tiff = EveryValueTiff(order);
        // Without this check two empty lines would compare equal and the test would pass with
        // nothing read.
        ASSERT_FALSE(harness.jpegLine(tiff, QStringLiteral("a.dng")).isEmpty());
        EXPECT_EQ(harness.line(tiff, QStringLiteral("F"), QStringLiteral("a.dng")), harness.jpegLine(tiff, QStringLiteral("a.dng")));
    }
}

TEST(TiffFileReader, ARawFileIsReadWhereItsDirectoriesStandNeverWhole)
{
    // The Exif and GPS directories 20 MB behind the header, as raw files keep them beyond
    // their image data: the JPEG's 64 KiB limit does not apply, and only the first block and
    // the regions the walk needs are read.
    const Bytes raw = TiffBuilder()
                          .text(Ifd::Zero, 0x0110, "NIKON Z 8")
                          .text(Ifd::Exif, 0x9003, "2024:01:02 03:04:05")
                          .text(Ifd::Gps, 0x0001, "N")
                          .rationals(Ifd::Gps, 0x0002, {{35, 1}, {0, 1}, {0, 1}})
                          .text(Ifd::Gps, 0x0003, "E")
                          .rationals(Ifd::Gps, 0x0004, {{139, 1}, {0, 1}, {0, 1}})
                          .gapBeforeSubdirectories(20'000'000)
                          .build();
    CountingSource source(raw);
    RecordHarness harness;
    PhotoRecordReader reader(harness.options, harness.locale);
    const FormatRow& tiff = FormatRowOrJpeg("DSC_0001.NEF");
    EXPECT_EQ(reader.read(source, tiff, FirstBlock(tiff.firstBlock), QStringLiteral("F"), QStringLiteral("DSC_0001.NEF"))
                  .line,
              QStringLiteral(",\"2024:01:02 03:04:05\",\"北緯35度0分0秒東経139度0分0秒\",\"NIKON Z 8\",,\"F\",\"DSC_0001.NEF\","));
    EXPECT_LE(source.reads, 3);
    // 64 KiB is far below the 20 MB gap, so reading through the gap to reach the subdirectories
    // would fail here even if it took few calls.
    EXPECT_LT(source.bytesAsked, 64 * 1024);
}

}  // namespace
}  // namespace velto
