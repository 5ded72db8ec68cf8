/*
 * Checks that DecodeWindows1252 turns each byte into one character, including bytes to which the
 * code page gives no meaning.
 */
#include "text/windows_1252.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(Windows1252, DecodesEveryByteAsOneCharacter)
{
    // The last entry passes its length explicitly, because the zero byte would otherwise end the
    // literal after "a".
    const struct {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"plain ASCII", QStringLiteral("plain ASCII")},
        {"caf\xE9 \xA9 \xFF", QStringLiteral(u"caf\u00E9 \u00A9 \u00FF")},  // as Latin-1
        {"\x80\x85\x8A\x93\x94\x99\x9F", QStringLiteral(u"\u20AC\u2026\u0160\u201C\u201D\u2122\u0178")},  // its own
        {"\x81\x8D\x8F\x90\x9D", QStringLiteral(u"\u0081\u008D\u008F\u0090\u009D")},  // left undefined
        {QByteArray("a\0b", 3), QString::fromUtf16(u"a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeWindows1252(c.bytes), c.expected) << c.bytes.toHex().toStdString();
}

}  // namespace
}  // namespace velto
