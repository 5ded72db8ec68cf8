#include "text/code_page.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

struct DecodeCase {
    const char* bytes;
    std::size_t length;
    const char16_t* expected;
};

TEST(CodePage, DecodesShiftJisAndReplacesWhatItCannotRead)
{
    const DecodeCase cases[] = {
        {"Canon EOS 40D", 13, u"Canon EOS 40D"},
        {"\x93\xfa\x96\x7b", 4, u"日本"},
        {"\xb6\xd2\xd7", 3, u"ｶﾒﾗ"},                  // half-width katakana
        {"\x5c\x7e", 2, u"\\~"},                       // ASCII stays ASCII
        {"\x80" "A", 2, u"\uFFFD" "A"},                // a byte with no meaning
        {"A\xa0\xfd\xfe\xff", 5, u"A\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\x93\xfa\x93", 3, u"日\uFFFD"},               // a lead byte cut off at the end
        {"\x81\x20" "B", 3, u"\uFFFD B"},               // a lead byte before an invalid trail byte
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(DecodeAnsi(c.bytes, c.length), QString::fromUtf16(c.expected)) << c.bytes;
}

TEST(CodePage, EncodesWithTheCodePagesOwnMappingAndQuestionMarksForTheRest)
{
    EXPECT_EQ(EncodeAnsi(QStringLiteral("撮影日時")), QByteArray("\x8e\x42\x89\x65\x93\xfa\x8e\x9e"));
    EXPECT_EQ(EncodeAnsi(QStringLiteral("¥")), QByteArray("\x5c"));
    EXPECT_EQ(EncodeAnsi(QStringLiteral("髙")), QByteArray("\xfb\xfc"));
    EXPECT_EQ(EncodeAnsi(QStringLiteral("a€b")), QByteArray("a?b"));
    EXPECT_EQ(EncodeAnsi(QString::fromUtf16(u"x\U0001F600y")), QByteArray("x?y"));  // one "?" for a surrogate pair
    EXPECT_EQ(EncodeAnsi(QString::fromUtf16(u"x\xD800y")), QByteArray("x?y"));      // a lone surrogate
    EXPECT_EQ(EncodeAnsi(QString::fromUtf16(u"x\xD800")), QByteArray("x?"));        // one at the very end
    EXPECT_EQ(EncodeAnsi(QString::fromUtf16(u"A撮B€C\U0001F600影")), QByteArray("A\x8e\x42" "B?C?\x89\x65"));
}

TEST(CodePage, JapaneseTextSurvivesTheRoundTrip)
{
    const QString text = QStringLiteral("\"標題（又はコメント）\",\"北緯35度39分12.3秒\",ｶﾒﾗ");
    const QByteArray ansi = EncodeAnsi(text);
    EXPECT_EQ(DecodeAnsi(ansi.constData(), static_cast<std::size_t>(ansi.size())), text);
}

}  // namespace
}  // namespace velto
