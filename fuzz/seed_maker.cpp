// Writes the small photographs that start the fuzz corpus, next to the real samples: every
// tag the walk knows, in both byte orders, the layouts it treats specially, a photograph
// of every other format in the layouts its reader knows, and the pieces that the readers of
// XMP and IPTC take.

#include "fuzz/option_sets.h"
#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/jpeg_builder.h"
#include "tests/fixtures/metadata_builder.h"

#include <QByteArray>
#include <QStringEncoder>

#include <cstdio>
#include <string>

using velto::test::Bytes;
using velto::test::ByteOrder;
using velto::test::Ifd;
using velto::test::JpegBuilder;
using velto::test::TiffBuilder;

namespace {

// The same title, model, date and author texts in each byte order, so both orders should read
// alike. The quotes and the comma in the title test the quoting of a record line. The three dates
// differ by one second each, which tells them apart. Latitude has fractional minutes (3912/100 =
// 39.12), longitude fractional seconds (123/10 = 12.3). Directory One repeats tag 0x0110, so a
// walk that mixed it with directory Zero would give the thumbnail's model.
Bytes EveryTag(ByteOrder order)
{
    return TiffBuilder(order)
        .text(Ifd::Zero, 0x010E, "Title \"quoted\", with comma")
        .text(Ifd::Zero, 0x0110, "Model")
        .text(Ifd::Zero, 0x0132, "2024:01:02 03:04:05")
        .text(Ifd::Zero, 0x013B, "Artist")
        .utf16(Ifd::Zero, 0x9C9B, u"タイトル")
        .utf16(Ifd::Zero, 0x9C9C, u"コメント")
        .utf16(Ifd::Zero, 0x9C9D, u"作者")
        .text(Ifd::Exif, 0x9003, "2024:01:02 03:04:06")
        .text(Ifd::Exif, 0x9004, "2024:01:02 03:04:07")
        .userComment(std::string("ASCII\0\0\0", 8), "comment")
        .text(Ifd::Gps, 0x0001, "N")
        .rationals(Ifd::Gps, 0x0002, {{35, 1}, {3912, 100}, {0, 1}})
        .text(Ifd::Gps, 0x0003, "E")
        .rationals(Ifd::Gps, 0x0004, {{139, 1}, {41, 1}, {123, 10}})
        .text(Ifd::One, 0x0110, "Thumbnail model")
        .build();
}

// Text only in the UTF-16 tags, with a title of two blanks. Once trimmed it is empty, so the
// comment in 0x9C9C is the only text left for a title.
Bytes XpOnly()
{
    return TiffBuilder()
        .utf16(Ifd::Zero, 0x9C9B, u"  ")
        .utf16(Ifd::Zero, 0x9C9C, u"コメントだけ")
        .utf16(Ifd::Zero, 0x9C9D, u"作者")
        .build();
}

// Longitude is added before latitude, and the signs contradict the usual form: negative degrees
// and minutes beside a positive second, together with a "W" that already gives the direction.
Bytes SouthWestNegative()
{
    return TiffBuilder(ByteOrder::Motorola)
        .text(Ifd::Gps, 0x0003, "W")
        .srationals(Ifd::Gps, 0x0004, {{-70, 1}, {-3012, 100}, {5, 0}})
        .text(Ifd::Gps, 0x0001, "S")
        .rationals(Ifd::Gps, 0x0002, {{33, 1}, {27, 1}, {-1234, 100}})
        .build();
}

// Both subdirectory pointers (0x8769 and 0x8825) hold offset 8, the first byte behind a TIFF
// header, where the first directory usually stands. A walk that follows each pointer without a
// limit would never end. The model behind them is an ordinary value.
Bytes PointerLoop()
{
    return TiffBuilder()
        .raw(Ifd::Zero, 0x8769, 4, 1, 8)
        .raw(Ifd::Zero, 0x8825, 4, 1, 8)
        .raw(Ifd::Zero, 0x8769, 4, 1, 8)
        .text(Ifd::Zero, 0x0110, "Loop")
        .build();
}

// Counts and offsets far beyond the data, chosen around the 32-bit limits. For 0x9C9B, 0xFFFFFFF8
// + 5000 wraps to 4992 in 32 bits, so a bounds check that adds in that width sees a small number.
// The short author at the end is well formed.
Bytes OffsetsOutside()
{
    return TiffBuilder()
        .raw(Ifd::Zero, 0x010E, 2, 2000, 0x7FFFFFF0)
        .raw(Ifd::Zero, 0x0110, 2, 0xFFFFFFFF, 0x80000000)
        .raw(Ifd::Zero, 0x9C9B, 1, 5000, 0xFFFFFFF8)
        .raw(Ifd::Zero, 0x8825, 4, 1, 0xFFFFFF00)
        .text(Ifd::Zero, 0x013B, "A")
        .build();
}

void Write(const std::string& folder, const std::string& name, const Bytes& bytes)
{
    velto::test::WriteFile(folder + "/" + name, bytes);
}

// A photograph of another format, with the two bytes that pick its reader and all eight
// columns (option set 0) behind it.
void WriteForReader(const std::string& folder, const std::string& name, const char* extension, Bytes bytes)
{
    // The extension must end one of the names in FileNameForByte, since a match is the only way
    // out of this loop. "WEBP", for example, stops at choice 8.
    for (std::uint8_t choice = 0;; ++choice) {
        if (velto::fuzz::FileNameForByte(choice).endsWith(QLatin1String(extension), Qt::CaseInsensitive)) {
            bytes.push_back(choice);
            break;
        }
    }
    // The order of the two bytes matters: ByteBeforeLast takes the reader from the first, LastByte
    // the options from this one.
    bytes.push_back(0);
    Write(folder, name, bytes);
}

void WriteOtherFormats(const std::string& folder)
{
    using namespace velto::test;
    const Bytes intel = EveryTag(ByteOrder::Intel);
    const Bytes motorola = EveryTag(ByteOrder::Motorola);
    WriteForReader(folder, "tiff.tif", "TIF", motorola);
    // The gap puts the Exif directory more than 70,000 bytes into the file, farther than the
    // 65,535 bytes that a JPEG segment can span.
    WriteForReader(folder, "tiff-distant-exif.tif", "TIF",
                   TiffBuilder().text(Ifd::Zero, 0x0110, "Raw").text(Ifd::Exif, 0x9003, "2024:01:02 03:04:05")
                       .gapBeforeSubdirectories(70'000)
                       .build());
    // These two formats replace the number 42 of a plain TIFF header. 0x4F52, stored least
    // significant byte first, makes the file begin with "IIRO".
    WriteForReader(folder, "olympus.orf", "ORF", TiffBuilder().orderMark("II").headerNumber(0x4F52).text(Ifd::Zero, 0x0110, "O").build());
    WriteForReader(folder, "panasonic.rw2", "RW2", TiffBuilder().headerNumber(0x0055).text(Ifd::Zero, 0x0110, "P").build());
    WriteForReader(folder, "heif.heic", "HEIC", HeifWithExif(intel));
    // The Exif item lies in three extents, which have to be joined before the block can be read.
    WriteForReader(folder, "heif-v0-pieces.heic", "HEIC", HeifWithExif(motorola, {.ilocVersion = 0, .extents = 3}));
    WriteForReader(folder, "heif-v2-large.heic", "HEIC",
                   HeifWithExif(intel, {.ilocVersion = 2, .offsetSize = 8, .lengthSize = 0, .baseOffsetSize = 4,
                                        .indexSize = 4, .infeVersion = 3, .ilocFirst = true, .largeBoxes = true}));
    // The blocks differ in byte order, so each must be read by its own order mark.
    WriteForReader(folder, "canon.cr3", "CR3", Cr3WithBlocks(intel, motorola, intel));
    // Here and in the PNG seed the Exif data follows the image data, so a search that stops at the
    // image misses it.
    WriteForReader(folder, "jpeg-xl.jxl", "JXL", JpegXlWithExif(intel, {.exifAfterCodestream = true}));
    WriteForReader(folder, "png.png", "PNG", PngWithExif(motorola, {.exifAfterImageData = true, .exifIdentifier = true}));
    WriteForReader(folder, "webp.webp", "WEBP", WebPWithExif(intel, true));
    WriteForReader(folder, "fujifilm.raf", "RAF", RafWithPreview(JpegBuilder().app0().exif(motorola).build()));
}

// Each value has a trap: the description is an attribute with an entity and outer blanks, the
// x-default title comes second, and the first creator is blank while the next has an element
// inside its text.
QByteArray XmpPacket()
{
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" dc:description=\" A &amp; B \">"
           "<dc:title><rdf:Alt><rdf:li xml:lang=\"en\">Title</rdf:li><rdf:li xml:lang=\"x-default\">Default</rdf:li>"
           "</rdf:Alt></dc:title><dc:creator><rdf:Seq><rdf:li> </rdf:li><rdf:li>Author<b>x</b></rdf:li></rdf:Seq>"
           "</dc:creator></rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

// These pieces get no picking bytes, because ReadMetadata hands over the whole input and extra
// bytes would become part of the piece.
void WriteMetadataPieces(const std::string& folder)
{
    using namespace velto::test;
    const QByteArray packet = XmpPacket();
    // The explicit length 7 keeps the zero bytes, at which a plain string literal would end.
    Write(folder, "xmp-packet.xmp", BytesOf(packet + QByteArray("\0\0stale", 7)));
    QStringEncoder utf16(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
    Write(folder, "xmp-packet-utf16.xmp", BytesOf(utf16(QString::fromUtf8(packet))));
    const QByteArray iptc = IptcRecord(1, 90, "\x1B%G") + IptcRecord(2, 5, "Object") + IptcRecord(2, 120, "Caption") +
                            IptcRecord(2, 80, "By-line") + IptcRecord(2, 80, "Second");
    // FirstTexts passes over this second 2:05, as "Object" already fills the slot. Its bytes mix a
    // lone 0xE9 with a valid UTF-8 character.
    Write(folder, "iptc-records.bin", BytesOf(iptc + IptcRecord(2, 5, "caf\xE9 \xE6\x97\xA5")));
    // The five data bytes of the first block are padded to six, so the search has to skip the
    // padding to reach the IPTC block 0x0404.
    Write(folder, "photoshop-resources.bin",
          BytesOf(ResourceBlock(0x040C, "odd", "thumb") + ResourceBlock(0x0404, iptc)));
    const QByteArray keyword("XML:com.adobe.xmp\0", 18);
    // The six bytes are the compression flag and method, both 0, the language "en" with its zero,
    // and the zero of an empty translated keyword.
    Write(folder, "itxt-xmp.bin", BytesOf(keyword + QByteArray("\0\0en\0\0", 6) + packet));
    // qCompress puts a four-byte length before the zlib data; a PNG chunk has none, so it is cut
    // off.
    Write(folder, "itxt-xmp-zlib.bin", BytesOf(keyword + QByteArray("\x01\0\0\0", 4) + qCompress(packet).sliced(4)));
}

// A photograph of every container with an XMP packet (and IPTC records where the container
// keeps them) and no Exif title or author, so that the reading with titles beyond Exif goes
// on to them; and a JPEG file that keeps nothing but its packet.
void WriteContainersWithMetadata(const std::string& folder)
{
    using namespace velto::test;
    const QByteArray iptc = IptcRecords("Object name", "Caption", "By-line");
    const struct {
        Container container;
        const char* name;
        const char* extension;
    } containers[] = {
        {Container::Jpeg, "xmp-iptc.jpg", "JPG"},     {Container::Tiff, "xmp-iptc.tif", "TIF"},
        {Container::Heif, "xmp.heic", "HEIC"},        {Container::Png, "xmp.png", "PNG"},
        {Container::PngZlib, "xmp-zlib.png", "PNG"},  {Container::WebP, "xmp.webp", "WEBP"},
        {Container::JpegXl, "xmp.jxl", "JXL"},        {Container::Cr3, "xmp.cr3", "CR3"},
        {Container::Raf, "xmp-iptc.raf", "RAF"},
    };
    for (const auto& c : containers) {
        TiffBuilder exif;
        exif.text(Ifd::Zero, 0x0110, "Model");
        WriteForReader(folder, c.name, c.extension, BuildPhoto(c.container, {exif, XmpPacket(), iptc}));
    }
    // 28 characters and the closing zero. Exif uses marker 0xE1 too, so this signature is what
    // tells the segments apart.
    const QByteArray signature("http://ns.adobe.com/xap/1.0/\0", 29);
    Write(folder, "xmp-only.jpg", JpegWithSegments({{0xE1, signature + XmpPacket()}}));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // The JPEG seeds written here carry no picking bytes: their own last two bytes choose the name
    // and the options. That works because a JPEG file is read by the JPEG rules under any name.
    Write(folder, "every-tag-intel.jpg", JpegBuilder().app0().exif(EveryTag(ByteOrder::Intel)).build());
    Write(folder, "every-tag-motorola.jpg", JpegBuilder().exif(EveryTag(ByteOrder::Motorola)).build());
    Write(folder, "xp-only.jpg", JpegBuilder().exif(XpOnly()).build());
    Write(folder, "south-west-negative.jpg", JpegBuilder().app0().exif(SouthWestNegative()).build());
    Write(folder, "pointer-loop.jpg", JpegBuilder().exif(PointerLoop()).build());
    Write(folder, "offsets-outside.jpg", JpegBuilder().exif(OffsetsOutside()).build());
    Write(folder, "odd-order-mark.jpg", JpegBuilder().exif(TiffBuilder().orderMark("XY").text(Ifd::Zero, 0x0110, "M").build()).build());
    Write(folder, "segments-before-exif.jpg",
          JpegBuilder().segment(0xFE, {'c'}).segment(0xE2, Bytes(300, 1)).segment(0xC2, {1}).exif(EveryTag(ByteOrder::Intel)).build());
    // The first 0xE1 segment is shorter than the six-byte Exif identifier, and the search must go
    // on to the second.
    Write(folder, "xmp-first.jpg", JpegBuilder().segment(0xE1, {'h', 't', 't', 'p'}).exif(EveryTag(ByteOrder::Intel)).build());
    // The Exif segment starts at 2 + 4 + 64980 = 64986, and its data runs past byte 65,000.
    Write(folder, "exif-near-65000.jpg", JpegBuilder().segment(0xE2, Bytes(64980, 0)).exif(EveryTag(ByteOrder::Motorola)).build());
    WriteOtherFormats(folder);
    WriteMetadataPieces(folder);
    WriteContainersWithMetadata(folder);
    return 0;
}
