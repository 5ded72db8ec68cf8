/*
 * Checks the two steps that bring an XMP packet out of a PNG iTXt chunk: inflating zlib data under
 * a size limit, and taking the chunk's fields apart to reach the text. Zlib and TextChunk build
 * the input. Failure is nullopt throughout, which is distinct from an empty result, and the limit
 * holds for plain and compressed packets alike.
 */
#include "metadata/limits.h"
#include "metadata/png_xmp_text.h"
#include "metadata/zlib_inflate.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

// zlib data: qCompress writes the size in four bytes in front of it.
QByteArray Zlib(const QByteArray& bytes)
{
    return qCompress(bytes).sliced(4);
}

TEST(ZlibInflate, InflatesWholeDataOfUpToOneMebibyte)
{
    const QByteArray text = QByteArray("<x:xmpmeta/>").repeated(100);
    EXPECT_EQ(InflateZlib(Zlib(text)), text);
    // Bytes behind the end of the zlib stream are ignored and do not count as damage.
    EXPECT_EQ(InflateZlib(Zlib(text) + "stale"), text);
    EXPECT_EQ(InflateZlib(QByteArray("\x78\x9C\x03\x00\x00\x00\x00\x01", 8)), QByteArray());  // nothing, compressed
    // Exactly the limit is still accepted; the next test adds one byte and expects nothing.
    const QByteArray largest(kMaxPacketBytes, ' ');
    EXPECT_EQ(InflateZlib(Zlib(largest)), largest);
}

TEST(ZlibInflate, GivesNothingForDamagedDataOrMoreThanOneMebibyte)
{
    const QByteArray data = Zlib(QByteArray("some packet text, long enough to matter ").repeated(20));
    QByteArray damaged = data;
    // XOR with a nonzero value is certain to change the byte, whatever the compressor wrote there.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
    QByteArray wrongChecksum = data;
    // The last byte belongs to the checksum that ends zlib data. The data still inflates in full,
    // so only a comparison of the checksum can reject it.
    wrongChecksum[wrongChecksum.size() - 1] = char(wrongChecksum[wrongChecksum.size() - 1] ^ 1);
    // Chopping 5 bytes removes the four-byte checksum and one byte of compressed data, and
    // sliced(2) removes the two-byte header.
    const struct {
        const char* what;
        QByteArray compressed;
    } cases[] = {
        {"damaged in the middle", damaged},
        {"a wrong checksum", wrongChecksum},
        {"cut short", data.chopped(5)},
        {"no zlib header", data.sliced(2)},
        {"nothing at all", ""},
        {"one byte too many", Zlib(QByteArray(kMaxPacketBytes + 1, ' '))},
        {"a zip bomb", Zlib(QByteArray(16 * kMaxPacketBytes, '\0'))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InflateZlib(c.compressed), std::nullopt) << c.what;
}

// iTXt chunk data: keyword, flag, method, language tag, translated keyword, text.
QByteArray TextChunk(char flag, char method, const QByteArray& text, const QByteArray& keyword = "XML:com.adobe.xmp")
{
    // The language tag "en" and the translated keyword "XMP" are not empty and each ends in a zero
    // byte, so a reader that assumed a fixed offset for the text would miss it.
    return keyword + '\0' + flag + method + QByteArray("en\0XMP\0", 7) + text;
}

TEST(PngXmpText, GivesThePacketPlainOrInflated)
{
    const QByteArray packet = "<?xpacket begin=\"\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/><?xpacket end=\"w\"?>";
    EXPECT_EQ(XmpPacketOfTextChunk(TextChunk(0, 0, packet)), packet);
    EXPECT_EQ(XmpPacketOfTextChunk(TextChunk(1, 0, Zlib(packet))), packet);
    // Here both of those fields are empty, which leaves just their zero bytes: 17 for the keyword
    // and 5 more make 22.
    EXPECT_EQ(XmpPacketOfTextChunk(QByteArray("XML:com.adobe.xmp\0\0\0\0\0", 22) + packet), packet);
    EXPECT_TRUE(IsXmpTextChunk(TextChunk(0, 0, packet)));
}

TEST(PngXmpText, GivesNothingForAnotherKeywordOrABrokenLayout)
{
    const QByteArray packet = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";
    // The keyword with a 2 behind it shows that a matching beginning is not enough; the zero byte
    // must follow directly. The cases with a missing end stop inside a field, so a search for its
    // zero byte runs out of data.
    const struct {
        const char* what;
        QByteArray chunkData;
    } cases[] = {
        {"another keyword", TextChunk(0, 0, packet, "Description")},
        {"the keyword with more behind it", TextChunk(0, 0, packet, "XML:com.adobe.xmp2")},
        {"an unknown compression method", TextChunk(1, 1, Zlib(packet))},
        {"an unknown flag", TextChunk(2, 0, packet)},
        {"flagged as compressed but plain", TextChunk(1, 0, packet)},
        {"no end to the translated keyword", QByteArray("XML:com.adobe.xmp\0\0\0en\0XMP", 26)},
        {"no end to the language tag", QByteArray("XML:com.adobe.xmp\0\0\0en", 22)},
        {"no flag", QByteArray("XML:com.adobe.xmp\0", 18)},
        {"a plain packet over one mebibyte", TextChunk(0, 0, QByteArray(kMaxPacketBytes + 1, ' '))},
        {"a compressed one", TextChunk(1, 0, Zlib(QByteArray(kMaxPacketBytes + 1, ' ')))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmpPacketOfTextChunk(c.chunkData), std::nullopt) << c.what;
    EXPECT_FALSE(IsXmpTextChunk(TextChunk(0, 0, packet, "Description")));
    EXPECT_FALSE(IsXmpTextChunk(TextChunk(0, 0, packet, "XML:com.adobe.xmp2")));
}

}  // namespace
}  // namespace velto
