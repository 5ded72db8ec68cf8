/*
 * Checks the search for the IPTC block, id 0x0404, in a run of Photoshop resource blocks. Block
 * builds well-formed input, which the tests join, cut or overwrite before handing it to
 * FindIptcResource through Found. The search steps from block to block by their sizes, so one
 * wrong size or missed padding byte would hide what follows.
 */
#include "metadata/photoshop_resources.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace velto {
namespace {

QByteArray BigEndian32(quint32 value)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
    return bytes;
}

// One resource block with the padding its layout asks for.
QByteArray Block(quint16 id, const QByteArray& name, const QByteArray& data, const QByteArray& signature = "8BIM")
{
    QByteArray block = signature;
    block.append(char(id >> 8)).append(char(id & 0xFF));
    block.append(char(name.size())).append(name);
    // The length byte and the name together take an even number of bytes: "ab" makes 3 and gets
    // one more, "abc" makes 4 and gets none.
    if ((1 + name.size()) % 2 != 0)
        block.append('\0');
    // The size counts the data without its padding byte.
    block.append(BigEndian32(static_cast<quint32>(data.size()))).append(data);
    if (data.size() % 2 != 0)
        block.append('\0');
    return block;
}

// Copies the bytes out of the returned view so that they can be compared and printed as a plain
// array.
std::optional<QByteArray> Found(const QByteArray& resources)
{
    const std::optional<QByteArrayView> data = FindIptcResource(resources);
    if (!data)
        return std::nullopt;
    return data->toByteArray();
}

TEST(PhotoshopResources, FindsTheFirstIptcBlockPastOthers)
{
    const QByteArray iptc = "\x1C\x02\x05\x00\x02Ti";  // odd, so padded
    const struct {
        const char* what;
        QByteArray resources;
    } cases[] = {
        {"the only block", Block(0x0404, "", iptc)},
        {"past a block with an even name and odd data", Block(0x03ED, "ab", "odd") + Block(0x0404, "", iptc)},
        {"past a block with an odd name and even data", Block(0x040C, "abc", "even") + Block(0x0404, "", iptc)},
        {"a named IPTC block", Block(0x0404, "IPTC", iptc)},
        {"the first of two", Block(0x0404, "", iptc) + Block(0x0404, "", "second")},
        {"a last block without its padding byte", Block(0x0404, "", iptc).chopped(1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(c.resources), iptc) << c.what;
}

TEST(PhotoshopResources, FindsABlockThatWritersSplitOverTwoSegments)
{
    // The first segment ends inside the thumbnail block; once joined, the blocks run on.
    const QByteArray thumbnail = Block(0x040C, "", QByteArray(70'000, 'j'));
    const QByteArray joined = thumbnail.first(65'000) + thumbnail.sliced(65'000) + Block(0x0404, "", "records");
    EXPECT_EQ(Found(joined), "records");
    // Without its second part the thumbnail still announces 70,000 bytes, while only about 65,000
    // follow even with the next block counted in, so it does not fit and the search ends.
    EXPECT_EQ(Found(thumbnail.first(65'000) + Block(0x0404, "", "records")), std::nullopt);
}

TEST(PhotoshopResources, EndsTheSearchAtABadBlock)
{
    const QByteArray iptc = Block(0x0404, "", "records");
    // Offset 8 is the size field of a block with an empty name: 4 bytes of signature, 2 of id and
    // 2 for the padded name. Two bytes are chopped off "records" because the first is only
    // padding.
    const struct {
        const char* what;
        QByteArray resources;
    } cases[] = {
        {"another signature first", Block(0x03ED, "", "x", "MeSa") + iptc},
        {"zero padding first", QByteArray(4, '\0') + iptc},
        {"data that does not fit", Block(0x0404, "", "records").chopped(2)},
        {"a size beyond any data", Block(0x03ED, "", "").replace(8, 4, BigEndian32(0xFFFFFFFF)) + iptc},
        {"a name that does not fit", QByteArray("8BIM\x04\x04\xFF", 7) + "short"},
        {"a header cut short", QByteArray("8BIM\x04\x04", 6)},
        {"no IPTC block", Block(0x03ED, "", "x")},
        {"nothing at all", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(c.resources), std::nullopt) << c.what;
}

}  // namespace
}  // namespace velto
