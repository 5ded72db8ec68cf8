// Titles and authors beyond Exif, read through the reader of every container: which source
// wins, what damaged or hostile sources give, and that nothing is read that is not needed.

#include "formats/photo_reader.h"

#include "metadata/limits.h"
#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/counting_source.h"
#include "tests/fixtures/metadata_builder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>

namespace velto {
namespace {

using namespace test;

// The other options keep their defaults, under which the cases below expect both the title and the
// author to be wanted. Tests that want fewer values set SelectedColumns on the returned copy.
ColumnOptions WithXmpIptc(bool on = true)
{
    ColumnOptions options;
    options.XmpIptc = on;
    return options;
}

// Model is written on each call, so with the default columns a photograph built from this gives a
// record even without title and artist. An empty argument leaves its tag out altogether instead of
// writing an empty text, so Exif() stands for a photograph whose Exif data has neither value.
TiffBuilder Exif(const std::string& title = {}, const std::string& artist = {})
{
    TiffBuilder exif;
    exif.text(Ifd::Zero, 0x0110, "Model");
    if (!title.empty())
        exif.text(Ifd::Zero, 0x010E, title);
    if (!artist.empty())
        exif.text(Ifd::Zero, 0x013B, artist);
    return exif;
}

// The photograph's values as a run reads them under the given name, with the sidecar's bytes
// when it has one.
std::optional<ExifValues> Read(const Bytes& photograph, const QByteArray& name, const ColumnOptions& options,
                               const std::optional<QByteArray>& sidecar = std::nullopt)
{
    const ExifWanted wanted(options);
    PhotoReader reader(wanted);
    MemorySource source(photograph.data(), photograph.size());
    SidecarReader readSidecar;
    // Without a sidecar the reader function stays empty; with one it hands out the bytes on
    // demand. The lambda holds a reference to the parameter, which is sound because it is called
    // only within this function's own call to read.
    if (sidecar)
        readSidecar = [&sidecar] { return sidecar; };
    DamageKind damage = DamageKind::None;
    // The row, and with it the size of the first block, comes from the name alone and not from the
    // bytes. A test must therefore pass a name that fits its container, as NameFor does. The
    // damage kind is collected because read asks for it, but the tests here look only at the
    // values.
    const FormatRow& row = FormatRowOrJpeg(name);
    return reader.read(source, row, FirstBlock(row.firstBlock), damage, readSidecar);
}

QByteArray NameFor(Container container)
{
    return QByteArray("photo.") + ContainerExtension(container);
}

// The two values that the tests compare, held in one type so that a single EXPECT_EQ checks both
// and a failure shows them together. The defaulted comparison is what EXPECT_EQ needs.
struct TitleAndAuthorOf {
    QString title;
    QString author;
    bool operator==(const TitleAndAuthorOf&) const = default;
};

// Keeps two outcomes apart that would otherwise look alike: a record whose title and author are
// empty gives {"", ""}, while no values at all, or values without RecordFound, give "(no line)"
// twice.
TitleAndAuthorOf Found(const std::optional<ExifValues>& values)
{
    if (!values || !values->RecordFound)
        return {"(no line)", "(no line)"};
    return {values->Title, values->Author};
}

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the same
// namespace as the type. Without it a failed comparison would print raw bytes instead of the two
// texts.
void PrintTo(const TitleAndAuthorOf& found, std::ostream* out)
{
    *out << '"' << found.title.toStdString() << "\", \"" << found.author.toStdString() << '"';
}

// Each case of the next test is built and read once per entry, so a container added here is
// covered by the whole table; HoldsIptc decides whether the cases marked iptcOnly apply to it.
constexpr Container kContainers[] = {Container::Jpeg, Container::Tiff,   Container::Heif,
                                     Container::Png,  Container::PngZlib, Container::WebP,
                                     Container::JpegXl, Container::Cr3,  Container::Raf};

// The Exif chain comes first; then the sidecar before the embedded packet, property by
// property (dc:title, dc:description); then IPTC Object Name and Caption/Abstract. The author:
// Exif, dc:creator (sidecar, then packet), then IPTC By-line.
TEST(TitlesBeyondExif, EachSourceWinsInItsTurnInEveryContainer)
{
    // The text of each value names its source, so a wrong order shows at once in the failure
    // message. A source given as nullopt is absent, whereas XmpPacket("", "", "") is a packet that
    // is there but has nothing to offer, and the search must go on past it.
    const struct {
        const char* what;
        TiffBuilder exif;
        std::optional<QByteArray> sidecar;
        std::optional<QByteArray> xmp;
        std::optional<QByteArray> iptc;
        TitleAndAuthorOf expected;
        // Set where the case has a point only if the container can carry IPTC records. "Exif
        // first" supplies records too but leaves this false, since Exif already gives both values
        // and the result is the same without them.
        bool iptcOnly = false;
    } cases[] = {
        {"Exif first", Exif("Exif title", "Exif artist"), XmpPacket("Sidecar title", "", "Sidecar creator"),
         XmpPacket("Packet title", "", "Packet creator"), IptcRecords("Object name", "", "By-line"),
         {"Exif title", "Exif artist"}},
        {"the sidecar before the packet", Exif(), XmpPacket("Sidecar title", "", "Sidecar creator"),
         XmpPacket("Packet title", "Packet description", "Packet creator"), std::nullopt,
         {"Sidecar title", "Sidecar creator"}},
        {"property by property", Exif(), XmpPacket("", "Sidecar description", ""),
         XmpPacket("Packet title", "", "Packet creator"), std::nullopt, {"Packet title", "Packet creator"}},
        {"the sidecar's description before the packet's", Exif(), XmpPacket("", "Sidecar description", ""),
         XmpPacket("", "Packet description", ""), std::nullopt, {"Sidecar description", ""}},
        {"an Exif title, the packet's author", Exif("Exif title"), std::nullopt, XmpPacket("Packet title", "", "Packet creator"),
         std::nullopt, {"Exif title", "Packet creator"}},
        {"XMP before IPTC", Exif(), std::nullopt, XmpPacket("", "Packet description", "Packet creator"),
         IptcRecords("Object name", "Caption", "By-line"), {"Packet description", "Packet creator"}, true},
        {"IPTC Object Name, then Caption/Abstract", Exif(), std::nullopt, std::nullopt,
         IptcRecords("Object name", "Caption", "By-line"), {"Object name", "By-line"}, true},
        {"IPTC Caption/Abstract, an Exif author", Exif("", "Exif artist"), std::nullopt, XmpPacket("", "", ""),
         IptcRecords("", "Caption", "By-line"), {"Caption", "Exif artist"}, true},
    };
    for (const Container container : kContainers) {
        for (const auto& c : cases) {
            if (c.iptcOnly && !HoldsIptc(container))
                continue;
            SCOPED_TRACE(std::string(ContainerName(container)) + ": " + c.what);
            const Bytes photograph = BuildPhoto(container, {c.exif, c.xmp, c.iptc});
            EXPECT_EQ(Found(Read(photograph, NameFor(container), WithXmpIptc(), c.sidecar)), c.expected);
            // Without the option only Exif counts.
            const std::optional<ExifValues> exifOnly = Read(photograph, NameFor(container), WithXmpIptc(false), c.sidecar);
            // Model is in the Exif data of each case, so a record must come back even with the
            // option off. The assertion has to be fatal because the next lines dereference the
            // optional.
            ASSERT_TRUE(exifOnly);
            EXPECT_EQ(exifOnly->Model, "Model");
            // Works because only the titles from Exif begin with "Exif" in this table. "Exif
            // title" is thus expected unchanged, while "Packet title" or "Object name" must turn
            // into an empty title. A new case has to keep to this naming.
            EXPECT_EQ(exifOnly->Title, c.expected.title.startsWith("Exif") ? c.expected.title : QString());
        }
    }
}

// A value found beyond Exif makes a record of a photograph that has none: no Exif data at all,
// Exif data without a wanted value, or no format the program reads (its sidecar alone).
TEST(TitlesBeyondExif, AValueBeyondExifMakesARecordOfAPhotographWithoutOne)
{
    // The length of 29 is given because the signature counts 28 characters and a closing zero
    // byte; built from the plain literal, the array would end before that zero. This JPEG file has
    // an XMP segment and no Exif segment.
    const Bytes xmpOnly = JpegWithSegments({{0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + XmpPacket("Only in XMP")}});
    ColumnOptions titleAndName = WithXmpIptc();
    titleAndName.SelectedColumns = {Column::Title, Column::FileName};
    // The Exif data here holds the model alone. Read with only the author selected, it yields no
    // wanted value, so the record can come only from the packet's creator.
    const Bytes modelOnly = BuildPhoto(Container::Jpeg, {Exif(), XmpPacket("", "", "Packet creator"), std::nullopt});
    ColumnOptions authorOnly = WithXmpIptc();
    authorOnly.SelectedColumns = {Column::Author};
    const Bytes noPhotograph = BytesOf("neither TIFF nor anything else");
    // The expected "(no line)" entries are the counterpart: an empty sidecar title must not make a
    // record, and neither must a title in the packet when only the author is selected.
    const struct {
        const char* what;
        Bytes photograph;
        QByteArray name;
        ColumnOptions options;
        std::optional<QByteArray> sidecar;
        TitleAndAuthorOf expected;
    } cases[] = {
        {"no Exif at all", xmpOnly, "a.jpg", titleAndName, std::nullopt, {"Only in XMP", ""}},
        {"no wanted Exif value", modelOnly, "a.jpg", authorOnly, std::nullopt, {"", "Packet creator"}},
        {"no format read", noPhotograph, "a.nef", WithXmpIptc(), XmpPacket("Sidecar title"), {"Sidecar title", ""}},
        {"nothing anywhere", noPhotograph, "a.nef", WithXmpIptc(), XmpPacket(""), {"(no line)", "(no line)"}},
        {"the title not wanted", xmpOnly, "a.jpg", authorOnly, std::nullopt, {"(no line)", "(no line)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Found(Read(c.photograph, c.name, c.options, c.sidecar)), c.expected);
        // The same input with the option off must give no record in any of these cases, which
        // shows that the record above came from the sidecar or the packet and not from Exif.
        ColumnOptions off = c.options;
        off.XmpIptc = false;
        EXPECT_EQ(Found(Read(c.photograph, c.name, off, c.sidecar)), (TitleAndAuthorOf{"(no line)", "(no line)"}));
    }
}

// The encoder writes a byte order mark only when asked to, so this packet starts directly with its
// first character in little-endian UTF-16. The damaged-sources test expects nothing from it, but
// expects the values of the same packet when it stands behind a mark.
QByteArray Utf16WithoutMark(const QByteArray& packet)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return encoder(QString::fromUtf8(packet));
}

QByteArray Utf16WithMark(const QByteArray& packet)
{
    QStringEncoder encoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
    return encoder(QString::fromUtf8(packet));
}

// Nested entities that would expand to gigabytes, were any entity ever declared.
QByteArray EntityBomb()
{
    QByteArray doctype = "<?xml version=\"1.0\"?><!DOCTYPE x:xmpmeta [<!ENTITY a0 \"lol\">";
    // Entity a0 has 3 characters, and each further one names its predecessor ten times: a1 would
    // give 30, a2 300, and a9, which the title refers to, 3,000,000,000. The document itself stays
    // tiny, so the size limit on packets does not stop it.
    for (int i = 1; i < 10; ++i) {
        doctype += "<!ENTITY a" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            doctype += "&a" + QByteArray::number(i - 1) + ";";
        doctype += "\">";
    }
    doctype += "]>";
    return doctype + XmpPacket("&a9;").replace("<?xpacket begin", "<?xpacket-was begin");
}

// The title is a reference to an entity that names a local file. A parser that resolved it would
// put that file's text into the title; the case below expects the IPTC values instead.
QByteArray ExternalEntity()
{
    return "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + XmpPacket("&e;");
}

// The signature's size is passed separately because the signatures used here end in a zero byte
// that belongs to them and that a plain C string would lose.
QByteArray AppSegment(const char* signature, int signatureSize, const QByteArray& payload)
{
    return QByteArray(signature, signatureSize) + payload;
}

// A JPEG file with many segments before its XMP APP1: count segments in all, the XMP one last.
Bytes JpegWithXmpAsSegment(int count, const QByteArray& packet)
{
    // With count at 256 there are 255 one-byte APP2 segments and the packet is the 256th, the last
    // place where the test expects it to be found; at 257 it comes one too late. Count must be at
    // least 1, or the cast would turn a negative number into a huge size.
    std::vector<std::pair<std::uint8_t, QByteArray>> segments(static_cast<std::size_t>(count - 1), {0xE2, "x"});
    segments.push_back({0xE1, AppSegment("http://ns.adobe.com/xap/1.0/\0", 29, packet)});
    return JpegWithSegments(segments);
}

// Puts both sources into one JPEG file, the packet in APP1 and the resources in APP13, so that a
// case can damage one and check that the other is still used.
Bytes JpegWithResources(const QByteArray& resources, const QByteArray& packet)
{
    return JpegWithSegments({{0xE1, AppSegment("http://ns.adobe.com/xap/1.0/\0", 29, packet)},
                             {0xED, AppSegment("Photoshop 3.0\0", 14, resources)}});
}

// Each damaged or hostile source gives nothing, the other sources are still read, and the
// reading ends normally (under the sanitizers too).
TEST(TitlesBeyondExif, DamagedAndHostileSourcesGiveNothingFromThemselves)
{
    const QByteArray iptc = ResourceBlock(0x0404, IptcRecords("IPTC title", "", "IPTC author"));
    const QByteArray title = XmpPacket("Packet title", "", "Packet creator");
    QByteArray overOneMebibyte = XmpPacket("Too large");
    // The spaces go in front of the root element, where XML allows them, so the packet stays
    // well-formed and its size is the only reason to turn it down.
    overOneMebibyte.insert(overOneMebibyte.indexOf("<x:xmpmeta"), QByteArray(kMaxPacketBytes, ' '));
    // An Object Name record whose size field is 0x8004: the high bit marks an extended length, and
    // the 4 says that four bytes of length follow. The case puts a normal title, "Behind", after
    // it and expects no title, so reading must end at this record.
    const QByteArray extendedLength = QByteArray("\x1C\x02\x05\x80\x04", 5) + QByteArray(4, 'x');
    // The 22 bytes are the keyword with its zero byte, the flag 1 for compressed, method 0, and an
    // empty language tag and translated keyword. The compressed text would inflate to eight times
    // the limit; sliced(4) drops the size that qCompress puts in front.
    const QByteArray zlibBomb = QByteArray("XML:com.adobe.xmp\0\x01\0\0\0", 22) +
                                qCompress(QByteArray(8 * kMaxPacketBytes, '<')).sliced(4);
    // Most cases pair one bad source with a sound one and expect exactly the sound one's values;
    // the marked UTF-16 packet and the 256th segment are the accepted counterparts of their
    // neighbours. Cutting two bytes off the resources removes at least one byte of data, since a
    // single byte could be mere padding. The last segment claims 0xFFF0, or 65,520, bytes, far
    // more than the file has.
    const struct {
        const char* what;
        Bytes photograph;
        QByteArray name;
        std::optional<QByteArray> sidecar;
        TitleAndAuthorOf expected;
    } cases[] = {
        {"nested entities", JpegWithResources(iptc, EntityBomb()), "a.jpg", std::nullopt, {"IPTC title", "IPTC author"}},
        {"an external entity", JpegWithResources(iptc, ExternalEntity()), "a.jpg", std::nullopt,
         {"IPTC title", "IPTC author"}},
        {"a malformed packet", JpegWithResources(iptc, XmpPacket("Title").replace("</rdf:RDF>", "</rdf:Bag>")), "a.jpg",
         std::nullopt, {"IPTC title", "IPTC author"}},
        {"a packet over 1 MiB in a TIFF file",
         BuildPhoto(Container::Tiff, {Exif(), overOneMebibyte, IptcRecords("IPTC title", "", "IPTC author")}), "a.tif",
         std::nullopt, {"IPTC title", "IPTC author"}},
        {"a sidecar over 1 MiB", JpegWithResources(iptc, title), "a.jpg", overOneMebibyte, {"Packet title", "Packet creator"}},
        {"a UTF-16 packet without its mark", JpegWithResources(iptc, Utf16WithoutMark(title)), "a.jpg", std::nullopt,
         {"IPTC title", "IPTC author"}},
        {"a UTF-16 packet behind its mark", JpegWithResources(iptc, Utf16WithMark(title)), "a.jpg", std::nullopt,
         {"Packet title", "Packet creator"}},
        {"a zlib bomb in a PNG text chunk",
         Joined({{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, PngChunk("iTXt", BytesOf(zlibBomb)), PngChunk("IEND", {})}),
         "a.png", XmpPacket("", "", "Sidecar creator"), {"", "Sidecar creator"}},
        {"the packet as the 256th segment", JpegWithXmpAsSegment(256, title), "a.jpg", std::nullopt,
         {"Packet title", "Packet creator"}},
        {"the packet as the 257th segment", JpegWithXmpAsSegment(257, title), "a.jpg", XmpPacket("", "", "Sidecar creator"),
         {"", "Sidecar creator"}},
        {"a block that is no 8BIM block", JpegWithResources("8BIX" + iptc.sliced(4), XmpPacket("", "", "Packet creator")),
         "a.jpg", std::nullopt, {"", "Packet creator"}},
        {"a block larger than the resources",
         JpegWithResources(iptc.first(iptc.size() - 2), XmpPacket("", "", "Packet creator")), "a.jpg", std::nullopt,
         {"", "Packet creator"}},
        {"an IPTC extended length", JpegWithResources(ResourceBlock(0x0404, extendedLength + IptcRecord(2, 5, "Behind")), ""),
         "a.jpg", XmpPacket("", "", "Sidecar creator"), {"", "Sidecar creator"}},
        {"an APP1 segment that runs past the file's end",
         Joined({{0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xF0}, BytesOf(AppSegment("http://ns.adobe.com/xap/1.0/\0", 29, title))}),
         "a.jpg", XmpPacket("", "", "Sidecar creator"), {"", "Sidecar creator"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Found(Read(c.photograph, c.name, WithXmpIptc(), c.sidecar)), c.expected);
    }
}

// A TIFF file whose XMP packet lies beyond the first block, behind 40 KiB of another tag.
Bytes TiffWithDistantPacket(const std::string& exifTitle)
{
    // With a title the file gets an artist too, so Exif then leaves nothing to look for; with an
    // empty title it has neither value.
    TiffBuilder exif = Exif(exifTitle, exifTitle.empty() ? "" : "Exif artist");
    // Type 7 has one byte per element, so the count equals the 40,960 bytes supplied. Because the
    // packet lies outside the first block, reading it takes further requests, which the next test
    // sees in the number of bytes asked for.
    exif.data(Ifd::Zero, 0x9999, 7, 40 * 1024, Bytes(40 * 1024, 0x20));
    return BuildPhoto(Container::Tiff, {exif, XmpPacket("Packet title", "", "Packet creator"), std::nullopt});
}

// The sources beyond Exif are read only while a wanted value is still empty: the sidecar when
// Exif left one, the packet when the sidecar did.
TEST(TitlesBeyondExif, ASourceIsReadOnlyWhileAWantedValueIsEmpty)
{
    ColumnOptions dateOnly = WithXmpIptc();
    dateOnly.SelectedColumns = {Column::ShootingDate, Column::FileName};
    const QByteArray both = XmpPacket("Sidecar title", "", "Sidecar creator");
    const struct {
        const char* what;
        Bytes photograph;
        ColumnOptions options;
        std::optional<QByteArray> sidecar;
        bool sidecarRead;
        bool packetRead;
    } cases[] = {
        {"Exif gave both", TiffWithDistantPacket("Exif title"), WithXmpIptc(), both, false, false},
        {"neither is wanted", TiffWithDistantPacket(""), dateOnly, both, false, false},
        {"the sidecar gave both", TiffWithDistantPacket(""), WithXmpIptc(), both, true, false},
        {"the sidecar gave the title only", TiffWithDistantPacket(""), WithXmpIptc(), XmpPacket("Sidecar title"), true, true},
        {"no sidecar", TiffWithDistantPacket(""), WithXmpIptc(), std::nullopt, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Uses a fresh source and reader for each run, so the byte counts of two runs can be
        // compared. Calls to the sidecar are counted through the reference parameter, and the
        // bytes asked of the photograph are returned.
        const auto readsOf = [&](const ColumnOptions& options, int& sidecarReads) {
            CountingSource source(c.photograph);
            const ExifWanted wanted(options);
            PhotoReader reader(wanted);
            SidecarReader sidecar;
            if (c.sidecar)
                sidecar = [&] { ++sidecarReads; return c.sidecar; };
            DamageKind damage = DamageKind::None;
            const FormatRow& tiff = FormatRowOrJpeg("a.tif");
            reader.read(source, tiff, FirstBlock(tiff.firstBlock), damage, sidecar);
            return source.bytesAsked;
        };
        int sidecarReads = 0;
        const std::int64_t on = readsOf(c.options, sidecarReads);
        // Expects exactly one call even where the sidecar supplies both title and author, so its
        // bytes must not be fetched once per value.
        EXPECT_EQ(sidecarReads, c.sidecarRead ? 1 : 0);
        ColumnOptions off = c.options;
        off.XmpIptc = false;
        int none = 0;
        // The run with the option off is the baseline for the same photograph: it must not touch
        // the sidecar, and any bytes asked for beyond its count are due to the packet. Comparing
        // the result with packetRead checks both directions, that the packet is read when needed
        // and left alone otherwise.
        const std::int64_t exifOnly = readsOf(off, none);
        EXPECT_EQ(none, 0);
        EXPECT_EQ(on > exifOnly, c.packetRead) << on << " bytes asked against " << exifOnly;
    }
}

// A missing sample is reported with ADD_FAILURE, which does not leave the function, since the
// fatal assertions cannot be used in one that returns a value. The test then goes on with empty
// bytes. VELTO_SAMPLES_DIR must be a string literal, because it is joined to the path at compile
// time.
QByteArray Sample(const char* name)
{
    QFile file(QStringLiteral(VELTO_SAMPLES_DIR "/metadata/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << name;
    return file.readAll();
}

// The photographs of real programs, read as a run reads them.
TEST(TitlesBeyondExif, RealPhotographsGiveTheirTitlesAndAuthors)
{
    // "(no line)" marks the sample that has no record from Exif alone and gains one from XMP. The
    // Lightroom sample keeps its Exif title and gains only an author, and the TIFF sample gives
    // the same result with and without the option.
    const struct {
        const char* name;
        TitleAndAuthorOf exifOnly;
        TitleAndAuthorOf beyondExif;
    } cases[] = {
        {"Photoshop_titled.jpg", {"", ""},
         {"Test document title string for metadata-extractor", "Test author string for metadata-extractor"}},
        {"Canon_EOS-1D_Mark_III_Lightroom.jpg", {"caption", ""}, {"caption", "iptc creator-creator"}},
        {"news_photo_iptc.jpg", {"", ""}, {"9401004P  S KOREA V USA X", "Stephen Dunn"}},
        {"png_xmp_itxt.png", {"(no line)", "(no line)"}, {"Here is the Caption", "Digitized By Jonathan Pfeifer"}},
        {"tiff_xmp_iptc.tif", {"", "Eric Piasecki Photography LLC"}, {"", "Eric Piasecki Photography LLC"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes photograph = BytesOf(Sample(c.name));
        EXPECT_EQ(Found(Read(photograph, c.name, WithXmpIptc(false))), c.exifOnly);
        EXPECT_EQ(Found(Read(photograph, c.name, WithXmpIptc())), c.beyondExif);
    }
}

}  // namespace
}  // namespace velto
