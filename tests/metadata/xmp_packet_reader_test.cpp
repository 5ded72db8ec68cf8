/*
 * Feeds hand-built XMP packets to ReadXmpPacket and compares the title, description and creator it
 * returns. Small helpers assemble a well-formed packet around a property, and tests then damage,
 * pad, re-encode or extend it. Most tests are tables run through ExpectValues. A packet that is
 * refused gives the same result as one without values, so many rows hold a readable title whose
 * absence proves the refusal.
 */
#include "metadata/limits.h"
#include "metadata/xmp_packet_reader.h"
#include "tests/metadata/value_printers.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace velto {
namespace {

// Declared on the rdf:Description of each built packet, so a body can use dc: at once or bind the
// prefix anew on an inner element.
const QByteArray kDublinCore = "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";

// A packet as photo managers write it: the xpacket header, the x:xmpmeta wrapper, one
// rdf:Description holding body (with extra attributes), and the xpacket trailer.
QByteArray Packet(const QByteArray& body, const QByteArray& attributes = {})
{
    // The attributes follow the namespace declaration directly, so they must begin with a space.
    // The begin attribute holds the three UTF-8 bytes of U+FEFF.
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "  <rdf:Description rdf:about=\"\" " + kDublinCore + attributes + ">\n" + body +
           "\n  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

// The title goes in unescaped, which lets tests pass entity references or broken bytes through it.
QByteArray TitlePacket(const QByteArray& title)
{
    return Packet("<dc:title>" + title + "</dc:title>");
}

QByteArray Alt(const QByteArray& items)
{
    return "<rdf:Alt>" + items + "</rdf:Alt>";
}

QByteArray Encoded(const QByteArray& utf8, QStringConverter::Encoding encoding)
{
    // The byte-order mark has to be written, since it is what tells the reader the encoding.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(QString::fromUtf8(utf8));
}

struct PacketCase {
    const char* what;
    QByteArray packet;
    // In the order title, description, creator; empty braces mean that nothing may be found.
    XmpValues expected;
};

void ExpectValues(const std::vector<PacketCase>& cases)
{
    // A failed row does not end the loop, so one run reports every row that fails.
    for (const PacketCase& c : cases)
        EXPECT_EQ(ReadXmpPacket(c.packet), c.expected) << c.what;
}

TEST(XmpPacketReader, ReadsEachWayAPropertyIsWritten)
{
    // Whitespace is trimmed only at the ends of a value. "Main <b>aside</b>part" therefore becomes
    // "Main part", with the space that stood before the child element, while "Li<q>skip</q>text"
    // closes up to "Litext".
    ExpectValues({
        {"attributes of rdf:Description", Packet("", " dc:title=\"A title\" dc:creator=\"An author\""),
         {"A title", "", "An author"}},
        {"element text, trimmed", Packet("<dc:description>\n\t Plain text \r\n</dc:description>"), {"", "Plain text", ""}},
        {"x-default among language alternatives",
         Packet("<dc:title>" + Alt("<rdf:li xml:lang=\"de\">Titel</rdf:li><rdf:li xml:lang=\"x-default\">Title</rdf:li>") +
                "</dc:title>"),
         {"Title", "", ""}},
        {"no x-default: the first item",
         Packet("<dc:description>" + Alt("<rdf:li xml:lang=\"de\">Erste</rdf:li><rdf:li xml:lang=\"en\">First</rdf:li>") +
                "</dc:description>"),
         {"", "Erste", ""}},
        {"the first creator that is not blank",
         Packet("<dc:creator><rdf:Seq><rdf:li> \t</rdf:li><rdf:li>Second</rdf:li><rdf:li>Third</rdf:li></rdf:Seq></dc:creator>"),
         {"", "", "Second"}},
        {"creators in a bag", Packet("<dc:creator><rdf:Bag><rdf:li>Bagged</rdf:li></rdf:Bag></dc:creator>"), {"", "", "Bagged"}},
        {"another prefix for the same namespace",
         Packet("<purl:title xmlns:purl=\"http://purl.org/dc/elements/1.1/\">Prefixed</purl:title>"), {"Prefixed", "", ""}},
        {"the dc prefix bound to another namespace",
         Packet("<dc:title xmlns:dc=\"http://example.com/not-dublin-core/\">Other</dc:title>"), {}},
        {"the text of child elements left out",
         Packet("<dc:title>Main <b xmlns=\"urn:b\">aside</b>part</dc:title>"
                "<dc:creator><rdf:Seq><rdf:li>Li<q xmlns=\"urn:q\">skip</q>text</rdf:li></rdf:Seq></dc:creator>"),
         {"Main part", "", "Litext"}},
        {"entities and character references resolved",
         Packet("<dc:title>Tom &amp; Jerry &#x263A;&#169; &lt;3</dc:title>", " dc:creator=\"&quot;Q&quot; &apos;A&apos;\""),
         {"Tom & Jerry ☺© <3", "", "\"Q\" 'A'"}},
        {"character data in CDATA", Packet("<dc:title><![CDATA[<raw> & text]]></dc:title>"), {"<raw> & text", "", ""}},
        {"a value that begins with U+FEFF keeps it", Packet("<dc:title>\xEF\xBB\xBFZero width</dc:title>"),
         {QChar(0xFEFF) + QStringLiteral("Zero width"), "", ""}},
    });
}

TEST(XmpPacketReader, TakesTheFirstValueThatIsNotBlankInDocumentOrder)
{
    const QByteArray secondDescription =
        "  <rdf:Description rdf:about=\"\" " + kDublinCore + "><dc:title>Second description</dc:title></rdf:Description>\n";
    // The blank title must not settle the matter, while the creator of this same description must
    // still count: each property is looked up on its own.
    QByteArray twoDescriptions = Packet("<dc:title> </dc:title>", " dc:creator=\"Attribute\"");
    twoDescriptions.replace(" </rdf:RDF>", secondDescription + " </rdf:RDF>");
    // In the last row the blank x-default item does not fall back to the English one beside it.
    // That whole property counts as blank, and the next dc:title supplies the value.
    ExpectValues({
        {"a blank value passed over for a later description", twoDescriptions, {"Second description", "", "Attribute"}},
        {"an attribute comes before the elements",
         Packet("<dc:creator>Element</dc:creator>", " dc:creator=\"Attribute\""), {"", "", "Attribute"}},
        {"a repeated property: the first",
         Packet("<dc:title>One</dc:title><dc:title>Two</dc:title>"), {"One", "", ""}},
        {"an x-default item that is blank gives nothing",
         Packet("<dc:title>" + Alt("<rdf:li xml:lang=\"x-default\"> </rdf:li><rdf:li xml:lang=\"en\">English</rdf:li>") +
                "</dc:title><dc:title>Later</dc:title>"),
         {"Later", "", ""}},
    });
}

TEST(XmpPacketReader, CountsOnlyPropertiesOfADescriptionInsideRdf)
{
    // These packets are written out by hand because Packet always puts its body inside a proper
    // rdf:Description.
    const QByteArray rdf = "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"";
    // The nested row has a genuine rdf:Description with a title, but it sits inside another
    // property and not directly in rdf:RDF, so it gives nothing. The x:xmpmeta wrapper, by
    // contrast, may be absent.
    ExpectValues({
        {"a property directly in rdf:RDF",
         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF " + rdf + " " + kDublinCore +
             "><dc:title>Loose</dc:title></rdf:RDF></x:xmpmeta>",
         {}},
        {"a description outside rdf:RDF",
         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" " + rdf + " " + kDublinCore +
             "><rdf:Description dc:title=\"Outside\"/></x:xmpmeta>",
         {}},
        {"a title inside another property's structure",
         Packet("<ex:Struct xmlns:ex=\"urn:ex\"><rdf:Description dc:title=\"Nested\"><dc:creator>Nested</dc:creator>"
                "</rdf:Description></ex:Struct>"),
         {}},
        {"no wrapper around rdf:RDF",
         "<rdf:RDF " + rdf + "><rdf:Description " + kDublinCore + " dc:title=\"Bare\"/></rdf:RDF>", {"Bare", "", ""}},
    });
}

TEST(XmpPacketReader, EndsThePacketAtItsTrailerOrItsFirstZeroByte)
{
    const QByteArray packet = TitlePacket("Kept");
    const XmpValues kept{"Kept", "", ""};
    // Byte arrays with an embedded zero are given their length, 13 and 11, because otherwise they
    // would end at that zero. Stale bytes are harmless only behind a trailer or a zero byte;
    // without either, the extra end tag is parsed and spoils the packet. In the row with an XML
    // declaration, C3 A9 must be read as UTF-8 despite the encoding named: as ISO-8859-1 it would
    // become two characters.
    ExpectValues({
        {"stale bytes behind the trailer", packet + "\n</rdf:RDF>\xFF\xFE<broken", kept},
        {"zero bytes and stale bytes behind the trailer", packet + QByteArray(100, '\0') + "junk", kept},
        {"a zero byte ends a packet without a trailer",
         packet.first(packet.indexOf("<?xpacket end")) + QByteArray("\0</x:xmpmeta>", 13), kept},
        {"a zero byte before the trailer cuts the packet short",
         QByteArray(packet).replace("</rdf:RDF>", QByteArray("\0</rdf:RDF>", 11)), {}},
        {"stale bytes without a trailer", packet.first(packet.indexOf("<?xpacket end")) + "</x:xmpmeta>", {}},
        {"a byte-order mark of UTF-8", "\xEF\xBB\xBF" + packet, kept},
        {"an XML declaration naming another encoding",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + TitlePacket("caf\xC3\xA9"), {"café", "", ""}},
        {"bytes that are not UTF-8", TitlePacket("caf\xE9"), {}},
    });
}

TEST(XmpPacketReader, ReadsUtf16AndUtf32PacketsByTheirByteOrderMark)
{
    // The camera lies outside the Basic Multilingual Plane, so UTF-16 needs a surrogate pair for
    // it.
    const QByteArray packet = TitlePacket("日本の写真 \U0001F4F7");
    const XmpValues expected{"日本の写真 \U0001F4F7", "", ""};
    // The UTF-32LE mark, FF FE 00 00, begins with the UTF-16LE mark, FF FE, so a reader must not
    // settle on the shorter one too early.
    const QStringConverter::Encoding encodings[] = {QStringConverter::Utf16LE, QStringConverter::Utf16BE,
                                                    QStringConverter::Utf32LE, QStringConverter::Utf32BE};
    for (const QStringConverter::Encoding encoding : encodings) {
        // In these encodings nearly every markup character contains zero bytes, "<" being 3C 00 in
        // UTF-16LE. The rule that a zero byte ends the packet can therefore not be applied to
        // single bytes here.
        const QByteArray encoded = Encoded(packet, encoding);
        EXPECT_EQ(ReadXmpPacket(encoded), expected) << encoding;
        EXPECT_EQ(ReadXmpPacket(encoded + QByteArray("\0\0\0\0\xFF\xFE\xFD", 7)), expected) << encoding << " stale bytes";
        // The extra byte leaves a length that is no multiple of the code unit, and must not spoil
        // the packet before it.
        EXPECT_EQ(ReadXmpPacket(encoded + "x"), expected) << encoding << " an odd byte behind the trailer";
        // The zero character that ends the packet is a whole code unit, and cuts this one short.
        EXPECT_EQ(ReadXmpPacket(Encoded(QByteArray(packet).replace("</rdf:RDF>", QByteArray("\0</rdf:RDF>", 11)), encoding)),
                  XmpValues{})
            << encoding;
    }
}

TEST(XmpPacketReader, RefusesADocumentTypeDeclarationBeforeAnyEntityIsDeclared)
{
    // Each level refers ten times to the one below, so lol9 would expand to a thousand million
    // copies of "lol", about three thousand million characters.
    const QByteArray laughs = "<!DOCTYPE lolz [\n"
                              " <!ENTITY lol \"lol\">\n"
                              " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
                              " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
                              " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
                              " <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
                              " <!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
                              " <!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
                              " <!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
                              " <!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">\n"
                              " <!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">\n"
                              "]>\n";
    const QByteArray plainTitle = TitlePacket("Plain");
    // The row without entities shows that the declaration itself is refused, whatever it contains:
    // the title behind it is plain and would otherwise be read.
    ExpectValues({
        {"nested entities", laughs + TitlePacket("&lol9;"), {}},
        {"an entity that would expand harmlessly", "<!DOCTYPE x [<!ENTITY name \"Expanded\">]>" + TitlePacket("&name;"), {}},
        {"an external entity", "<!DOCTYPE x [<!ENTITY file SYSTEM \"file:///etc/hostname\">]>" + TitlePacket("&file;"), {}},
        {"a declaration without entities", "<!DOCTYPE x:xmpmeta>" + plainTitle, {}},
        {"a parameter entity", "<!DOCTYPE x [<!ENTITY % p \"<!ENTITY t 'T'>\"> %p;]>" + TitlePacket("&t;"), {}},
    });
}

TEST(XmpPacketReader, GivesNothingUnlessTheWholePacketIsWellFormed)
{
    // Each fault comes after the title has been read.
    const QByteArray good = "<dc:title>Good</dc:title>";
    const QByteArray packet = Packet(good);
    // A title already read must be discarded when a later fault appears, so the reader cannot
    // return as soon as it has its values. The repeated namespace row works because Packet has
    // already declared dc on the same element.
    ExpectValues({
        {"a mismatched end tag", Packet(good + "<dc:subject>Bad</dc:subjet>"), {}},
        {"cut short", packet.first(packet.indexOf("</rdf:RDF>")), {}},
        {"an unclosed element", Packet(good + "<dc:rights>"), {}},
        {"a second root", QByteArray(packet).replace("<?xpacket end", "<second/><?xpacket end"), {}},
        {"a character XML does not allow", Packet(good + "<dc:rights>Bell \x07</dc:rights>"), {}},
        {"an entity never declared", Packet(good + "<dc:rights>&undeclared;</dc:rights>"), {}},
        {"a prefix never declared", Packet(good + "<undeclared:rights/>"), {}},
        {"a name without its local part", Packet(good + "<dc:/>"), {}},
        {"a namespace declared twice", Packet(good, " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""), {}},
        {"a character that is no character", Packet(good + "<dc:rights>\xEF\xBF\xBE</dc:rights>"), {}},
        {"another version of XML", "<?xml version=\"1.1\"?>" + packet, {}},
        {"nothing at all", "", {}},
    });
    // A namespace name is compared, never parsed as an address.
    EXPECT_EQ(ReadXmpPacket(QByteArray(packet).replace("adobe:ns:meta/", "not an address")).title, "Good");
}

TEST(XmpPacketReader, ReadsAPacketAfterOneWithManyNames)
{
    // The names a thread's parser has seen are dropped once they are many.
    QByteArray manyNames;
    // The number makes each name different. At no more than 11 bytes an element they stay below
    // 66,000 bytes, far from the size limit, so only the count of names is put to the test.
    for (int name = 0; name < 6000; ++name)
        manyNames += "<name" + QByteArray::number(name) + "/>";
    EXPECT_EQ(ReadXmpPacket(Packet("<dc:title>First</dc:title><x:extra>" + manyNames + "</x:extra>")).title, "First");
    // Read on the same thread straight after the large packet, to show that the parser still works
    // for a later one.
    EXPECT_EQ(ReadXmpPacket(Packet("<dc:title>Second</dc:title>")).title, "Second");
}

TEST(XmpPacketReader, ReadsAPacketOfUpToOneMebibyte)
{
    QByteArray packet = TitlePacket("Large");
    // XMP pads a packet with whitespace before its trailer, so that it can be edited in place.
    packet.insert(packet.indexOf("<?xpacket end"), QByteArray(kMaxPacketBytes - packet.size(), ' '));
    // The padding was computed from the packet's size, so this makes sure that the next read is
    // exactly at the limit.
    ASSERT_EQ(packet.size(), kMaxPacketBytes);
    EXPECT_EQ(ReadXmpPacket(packet).title, "Large");
    // One space more puts the packet a single byte over the limit. It is then refused whole, not
    // cut to size.
    packet.insert(packet.indexOf("<?xpacket end"), ' ');
    EXPECT_EQ(ReadXmpPacket(packet), XmpValues{});
}

TEST(XmpPacketReader, KeepsAtMost1024CharactersAfterTrimming)
{
    // Six characters over the limit. Each is three bytes in UTF-8, so a limit counted in bytes
    // would show. The spaces added around them must be trimmed before counting, or two of the
    // 1,024 places would go to the leading ones.
    const QString kana = QString(1030, QChar(u'あ'));
    // Each face is two UTF-16 units. A cut after 1,024 units would keep only 512 of them.
    const QString emoji = QString::fromUtf16(u"\U0001F600").repeated(1030);
    EXPECT_EQ(ReadXmpPacket(TitlePacket("  " + kana.toUtf8() + " ")).title, kana.first(1024));
    // Code points, not UTF-16 units: 1,024 faces are 2,048 units.
    EXPECT_EQ(ReadXmpPacket(TitlePacket(emoji.toUtf8())).title, emoji.first(2048));
    // A title of exactly 1,024 characters stays whole.
    EXPECT_EQ(ReadXmpPacket(TitlePacket(kana.first(1024).toUtf8())).title, kana.first(1024));
}

}  // namespace
}  // namespace velto
