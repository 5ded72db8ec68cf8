#include "exif/tiff_values.h"

#include "tests/fixtures/jpeg_builder.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using test::Bytes;

// A little-endian TIFF fragment: an entry's value field at offset 0 holding 16 (or the inline
// value), and the value itself from offset 16 on.
struct ValueFixture {
    Bytes bytes;
    MemorySource source;
    ReadOnlyStream stream;
    FileOrderReader file;

    ValueFixture(const Bytes& valueField, const Bytes& value)
        : bytes(Build(valueField, value)), source(bytes.data(), bytes.size()), file(stream)
    {
        stream.attach(source);
        file.LittleEndianFile = true;
    }

    static Bytes Build(const Bytes& valueField, const Bytes& value)
    {
        Bytes out = valueField;
        out.resize(16, 0);
        out.insert(out.end(), value.begin(), value.end());
        return out;
    }
};

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

const Bytes kOffset16{16, 0, 0, 0};

TEST(ReadAsciiValue, TakesTheUserCommentBehindItsCharacterCode)
{
    const std::string letters(3000, 'x');
    const struct {
        std::uint32_t count;
        Bytes valueField;
        Bytes value;
        std::string expected;
    } cases[] = {
        {0, {'A', 'B', 0, 0}, {}, ""},
        {3, {'A', 'B', 0, 0}, {}, "AB"},
        {8, kOffset16, Text(std::string("ASCII\0\0\0", 8)), "ASCII"},
        {13, kOffset16, Text(std::string("ASCII\0\0\0Hello", 13)), "Hello"},
        {3000, kOffset16, Text("ASCII\0\0\0" + letters), std::string(1023, 'x')},
        {13, kOffset16, Text(std::string("UNICODE\0H\0i\0", 13)), "H"},
        // 夏 in UTF-8 as the last of the 1023 bytes taken, then cut by that cap: the cap ends
        // the text before the character it cuts.
        {3000, kOffset16, Text(std::string("ASCII\0\0\0", 8) + std::string(1020, 'x') + "\xE5\xA4\x8F"), std::string(1020, 'x') + "夏"},
        {3000, kOffset16, Text(std::string("ASCII\0\0\0", 8) + std::string(1021, 'x') + "\xE5\xA4\x8F"), std::string(1021, 'x')},
    };
    for (const auto& c : cases) {
        ValueFixture fixture(c.valueField, c.value);
        EXPECT_EQ(ReadAsciiValue(fixture.file, c.count, 0).toStdString(), c.expected) << "count " << c.count;
    }
}

TEST(ReadSingleByteText, KeepsTheLastCharacterWhenTheCountLeavesOutTheZero)
{
    // type 2, then count, then the value field
    const auto entry = [](std::uint32_t count, const Bytes& valueField) {
        Bytes out{2, 0, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8), 0, 0};
        out.insert(out.end(), valueField.begin(), valueField.end());
        return out;
    };
    const struct {
        Bytes entryBytes;
        Bytes value;
        std::string expected;
    } cases[] = {
        {entry(10, kOffset16), Text(std::string("Canon 40D\0", 10)), "Canon 40D"},
        {entry(9, kOffset16), Text("Canon 40DX"), "Canon 40D"},  // no terminating zero counted
        {entry(2000, kOffset16), Text(std::string(2000, 'y')), std::string(1024, 'y')},
        {entry(0, {'A', 'B', 0, 0}), {}, ""},
        {entry(1, {0, 'B', 0, 0}), {}, ""},
        {entry(4, {' ', 'A', '\t', 0}), {}, "A"},  // trimmed
        {entry(20, kOffset16), Text(std::string("\x93\xfa\x96\x7b\x81\x40\0", 7)), "日本\u3000"},  // ideographic space stays
    };
    for (const auto& c : cases) {
        Bytes bytes = c.entryBytes;
        bytes.resize(16, 0);
        bytes.insert(bytes.end(), c.value.begin(), c.value.end());
        MemorySource source(bytes.data(), bytes.size());
        ReadOnlyStream stream;
        stream.attach(source);
        FileOrderReader file(stream);
        file.LittleEndianFile = true;
        EXPECT_EQ(ReadSingleByteText(file, 0), QString::fromStdString(c.expected)) << c.expected;
    }
}

// The 1,024-byte cap never cuts a character in two: a long UTF-8 title stays UTF-8, however
// the cap falls, and a code page 932 title cut by it reads as before.
TEST(ReadSingleByteText, TheCapEndsAUtf8TextAtItsLastWholeCharacter)
{
    const auto repeated = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const std::string sha = "\xE5\x86\x99";  // 写
    const struct {
        std::string value;
        std::string expected;
    } cases[] = {
        {repeated(sha, 341), repeated("写", 341)},
        {repeated(sha, 342), repeated("写", 341)},                       // 1,026 bytes: the 342nd is cut
        {repeated(sha, 341) + "y" + sha, repeated("写", 341) + "y"},     // 1,024 whole bytes
        {std::string(1021, 'y') + "\xE5\xA4\x8F", std::string(1021, 'y') + "夏"},  // ends on the cap
        {std::string(1022, 'y') + "\xE5\xA4\x8F", std::string(1022, 'y')},          // a cut character alone
        {std::string(1022, 'y') + "\xF0\x9F\x98\x80", std::string(1022, 'y')},     // a cut emoji
        // Code page 932 cut by the cap (日, 0x93 0xFA): its half stays, read as code page 932.
        {std::string(1023, 'y') + "\x93\xFA", std::string(1023, 'y') + "\uFFFD"},
        {"\x93\xFA" + std::string(1021, 'y') + "\xE5\xA4\x8F", "日" + std::string(1021, 'y') + "\uFFFD"},
    };
    for (const auto& c : cases) {
        Bytes bytes{2, 0, 0, 0, 0, 0, 16, 0, 0, 0};  // type 2, the count, offset 16
        const auto count = static_cast<std::uint32_t>(c.value.size() + 1);
        bytes[2] = static_cast<std::uint8_t>(count);
        bytes[3] = static_cast<std::uint8_t>(count >> 8);
        bytes.resize(16, 0);
        bytes.insert(bytes.end(), c.value.begin(), c.value.end());
        bytes.push_back(0);
        MemorySource source(bytes.data(), bytes.size());
        ReadOnlyStream stream;
        stream.attach(source);
        FileOrderReader file(stream);
        file.LittleEndianFile = true;
        EXPECT_EQ(ReadSingleByteText(file, 0), QString::fromStdString(c.expected)) << c.value.size() << " bytes";
    }
}

TEST(ReadUtf16Text, ReadsLeastSignificantByteFirstInEitherFileOrder)
{
    for (const bool littleEndian : {true, false}) {
        // type, count 10, offset 16 — in the file's order
        Bytes bytes = littleEndian ? Bytes{1, 0, 10, 0, 0, 0, 16, 0, 0, 0} : Bytes{0, 1, 0, 0, 0, 10, 0, 0, 0, 16};
        bytes.resize(16, 0);
        for (const char16_t unit : std::u16string(u" 夏A\0B", 5))
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8)});
        MemorySource source(bytes.data(), bytes.size());
        ReadOnlyStream stream;
        stream.attach(source);
        FileOrderReader file(stream);
        file.LittleEndianFile = littleEndian;
        EXPECT_EQ(ReadUtf16Text(file, 0), QStringLiteral("夏A")) << littleEndian;
    }
}

// The cap takes 512 UTF-16 units; a surrogate pair that it cuts is left out whole.
TEST(ReadUtf16Text, TheCapNeverKeepsHalfASurrogatePair)
{
    const struct {
        std::u16string text;
        std::u16string expected;
    } cases[] = {
        {std::u16string(510, u'a') + u"😀" + u"b", std::u16string(510, u'a') + u"😀"},
        {std::u16string(511, u'a') + u"😀", std::u16string(511, u'a')},
        {std::u16string(511, u'a') + u"😀" + std::u16string(50, u'b'), std::u16string(511, u'a')},
    };
    for (const auto& c : cases) {
        const auto count = static_cast<std::uint32_t>(2 * c.text.size() + 2);
        Bytes bytes{1, 0, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8), 0, 0, 16, 0, 0, 0};
        bytes.resize(16, 0);
        for (const char16_t unit : c.text)
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8)});
        bytes.insert(bytes.end(), {0, 0});
        MemorySource source(bytes.data(), bytes.size());
        ReadOnlyStream stream;
        stream.attach(source);
        FileOrderReader file(stream);
        file.LittleEndianFile = true;
        EXPECT_EQ(ReadUtf16Text(file, 0), QString::fromStdU16String(c.expected)) << c.text.size() << " units";
    }
}

}  // namespace
}  // namespace velto
