// The readers on the XMP packets and IPTC records of real photographs, cut out of their files
// by the small helpers below (the files' own readers are not under test here).

#include "metadata/iptc_records.h"
#include "metadata/photoshop_resources.h"
#include "metadata/png_xmp_text.h"
#include "metadata/xmp_packet_reader.h"
#include "tests/metadata/value_printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velto {
namespace {

// An unreadable file records a failure but does not stop the test. readAll on the unopened file
// then returns no bytes, and the JPEG and PNG walks below find nothing in an empty array. The
// caller must keep the result in a variable as long as it uses views cut from it.
QByteArray Sample(const char* name)
{
    QFile file(QStringLiteral(VELTO_SAMPLES_DIR "/metadata/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << name;
    return file.readAll();
}

// The casts keep a byte of 0x80 or more from being sign-extended: 01 90 gives 400, and FF E1 gives
// 65505 instead of a negative number. Both bytes must lie inside the view, since nothing is
// checked here.
int BigEndian16(QByteArrayView bytes, qsizetype at)
{
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

// The payloads of a JPEG's APPn segments up to its first image data, in file order.
std::vector<std::pair<int, QByteArrayView>> AppSegments(QByteArrayView jpeg)
{
    std::vector<std::pair<int, QByteArrayView>> segments;
    // The walk starts behind the two-byte start-of-image marker. Four bytes must be left, for the
    // FF, the marker and the length, before any of them is read.
    for (qsizetype at = 2; at + 4 <= jpeg.size() && jpeg[at] == '\xFF';) {
        const int marker = static_cast<unsigned char>(jpeg[at + 1]);
        const int length = BigEndian16(jpeg, at + 2);
        // 0xDA starts the scan, whose compressed data is not divided into segments. A segment that
        // claims to run past the end of the file ends the walk as well.
        if (marker == 0xDA || at + 2 + length > jpeg.size())
            break;
        // The length counts its own two bytes but not the marker's: a length of 16 means 14 bytes
        // of payload and a next segment 18 bytes on. Segments of other markers are collected too,
        // so callers pick by marker number.
        segments.emplace_back(marker, jpeg.sliced(at + 4, length - 2));
        at += 2 + length;
    }
    return segments;
}

QByteArrayView JpegXmp(QByteArrayView jpeg)
{
    // The length is given because the signature ends in a zero byte that has to be compared and
    // skipped as well.
    const QByteArrayView signature("http://ns.adobe.com/xap/1.0/\0", 29);
    for (const auto& [marker, payload] : AppSegments(jpeg)) {
        if (marker == 0xE1 && payload.startsWith(signature))
            return payload.sliced(signature.size());
    }
    return {};
}

QByteArray JpegPhotoshopResources(QByteArrayView jpeg)
{
    const QByteArrayView signature("Photoshop 3.0\0", 14);
    QByteArray joined;
    for (const auto& [marker, payload] : AppSegments(jpeg)) {
        // Photoshop's resources may be spread over several APP13 segments, so the pieces are
        // joined in file order, each without its signature.
        if (marker == 0xED && payload.startsWith(signature))
            joined += payload.sliced(signature.size());
    }
    return joined;
}

IptcValues JpegIptc(QByteArrayView jpeg)
{
    // Kept in a local because the records found are a view, which needs these bytes until they
    // have been read.
    const QByteArray resources = JpegPhotoshopResources(jpeg);
    const std::optional<QByteArrayView> records = FindIptcResource(resources);
    return records ? ReadIptcRecords(*records) : IptcValues{};
}

// The data of the PNG chunk that holds an XMP packet.
QByteArrayView PngXmpChunk(QByteArrayView png)
{
    // Chunks follow the eight-byte PNG signature. Each has twelve bytes around its data: length,
    // type and checksum, four bytes apiece.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = (qsizetype(BigEndian16(png, at)) << 16) | BigEndian16(png, at + 2);
        // A chunk cut off by the end of the file is clipped to the bytes that are there.
        const QByteArrayView data = png.sliced(at + 8, std::min(length, png.size() - at - 8));
        if (png.sliced(at + 4, 4) == "iTXt" && IsXmpTextChunk(data))
            return data;
        at += 12 + length;
    }
    return {};
}

// The value of an IFD0 entry of an Intel-order TIFF file whose value lies outside the entry.
QByteArrayView TiffIfd0Value(QByteArrayView tiff, int tag)
{
    // Goes from the last byte to the first, so 0C 00 gives 12.
    const auto little = [&](qsizetype at, int n) {
        qint64 value = 0;
        for (int i = n - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(tiff[at + i]);
        return value;
    };
    const qint64 ifd = little(4, 4);
    // The directory begins with a two-byte count, followed by entries of twelve bytes: tag, type,
    // number of units, and the offset of the value.
    for (qint64 entry = ifd + 2; entry < ifd + 2 + 12 * little(ifd, 2); entry += 12) {
        if (little(entry, 2) == tag) {
            // Type 4 is a 32-bit unit, so a count of 25 means 100 bytes. Other types are taken as
            // single bytes.
            const qint64 unitBytes = little(entry + 2, 2) == 4 ? 4 : 1;
            return tiff.sliced(little(entry + 8, 4), unitBytes * little(entry + 4, 4));
        }
    }
    return {};
}

TEST(MetadataSamples, ReadsPhotoshopsXmpAndIptc)
{
    const QByteArray jpeg = Sample("Photoshop_titled.jpg");
    EXPECT_EQ(ReadXmpPacket(JpegXmp(jpeg)), (XmpValues{"Test document title string for metadata-extractor",
                                                      "Test description string for metadata-extractor",
                                                      "Test author string for metadata-extractor"}));
    // Photoshop cuts the IPTC By-line at 32 bytes.
    EXPECT_EQ(JpegIptc(jpeg), (IptcValues{"Test document title string for metadata-extractor",
                                          "Test description string for metadata-extractor",
                                          "Test author string for metadata-"}));
}

TEST(MetadataSamples, ReadsLightroomsXmpAndIptcBesideAThumbnailResource)
{
    const QByteArray jpeg = Sample("Canon_EOS-1D_Mark_III_Lightroom.jpg");
    EXPECT_EQ(ReadXmpPacket(JpegXmp(jpeg)), (XmpValues{"iptc status-title", "caption", "iptc creator-creator"}));
    EXPECT_EQ(JpegIptc(jpeg), (IptcValues{"iptc status-title", "caption", "iptc creator-creator"}));
}

TEST(MetadataSamples, ReadsANewsPhotographsIptc)
{
    const QByteArray jpeg = Sample("news_photo_iptc.jpg");
    EXPECT_TRUE(JpegXmp(jpeg).isEmpty());
    const IptcValues iptc = JpegIptc(jpeg);
    EXPECT_EQ(iptc.objectName, "9401004P  S KOREA V USA X");
    EXPECT_TRUE(iptc.caption.startsWith("19 Jan 2002:   Cobi Jones #13 of the USA")) << iptc.caption.toStdString();
    EXPECT_TRUE(iptc.caption.endsWith("Mandatory Credit:  Stephen Dunn/Getty Images")) << iptc.caption.toStdString();
    EXPECT_EQ(iptc.byline, "Stephen Dunn");
}

TEST(MetadataSamples, ReadsAPngPacketWithStaleBytesBehindItsTrailer)
{
    // The sample is a temporary that lives to the end of this statement, long enough for the view
    // that PngXmpChunk returns into it.
    const std::optional<QByteArray> packet = XmpPacketOfTextChunk(PngXmpChunk(Sample("png_xmp_itxt.png")));
    ASSERT_TRUE(packet);
    EXPECT_EQ(ReadXmpPacket(*packet), (XmpValues{"", "Here is the Caption", "Digitized By Jonathan Pfeifer"}));
}

TEST(MetadataSamples, ReadsTheXmpAndIptcTagsOfATiffFile)
{
    const QByteArray tiff = Sample("tiff_xmp_iptc.tif");
    // TiffIfd0Value reads offsets in Intel order without checking them, so the test has to stop
    // here if the file is missing or of the other byte order.
    ASSERT_TRUE(tiff.startsWith("II"));
    EXPECT_EQ(ReadXmpPacket(TiffIfd0Value(tiff, 700)), (XmpValues{"", "", "Eric Piasecki Photography LLC"}));
    // Counted in 32-bit units, so the records end in a zero byte of padding.
    EXPECT_EQ(ReadIptcRecords(TiffIfd0Value(tiff, 33723)), (IptcValues{"", "", "Eric Piasecki Photography LLC"}));
}

}  // namespace
}  // namespace velto
