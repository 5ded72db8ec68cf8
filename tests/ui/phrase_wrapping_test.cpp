// Lines of the program's texts that break between phrases.

#include "ui/phrase_wrapping.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

namespace velto {
namespace {

// Checks the two steps that break a message between phrases. PhrasesOf cuts the text and leaves
// trailing spaces on the phrase before them; WrapPhrases then fills lines with whole phrases up to
// a pixel width.
TEST(PhraseWrapping, AMessageLineIsCutAfterSpacesCommasAndClosingPunctuationOnly)
{
    const struct {
        const char* line;
        QStringList phrases;
    } cases[] = {
        {"Shift_JIS で保存すると、3 行の 16 文字が \"?\" になります。",
         {"Shift_JIS ", "で保存すると、", "3 ", "行の ", "16 ", "文字が ", "\"?\" ", "になります。"}},
        {"（いいえ：Shift_JIS で保存します）", {"（いいえ：", "Shift_JIS ", "で保存します）"}},
        {"フォルダ（ディレクトリ）の指定が不適切です！", {"フォルダ", "（ディレクトリ）", "の指定が不適切です！"}},
        {"閉じます。）「次」", {"閉じます。）", "「次」"}},
        {"\"夏\",,,\"Canon EOS 40D\",\"2026/12/17 10:56:22\"",
         {"\"夏\",,,", "\"Canon ", "EOS ", "40D\",", "\"2026/12/17 ", "10:56:22\""}},
        {"抽出可能な画像がありません。", {"抽出可能な画像がありません。"}},
        {"", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(PhrasesOf(QString::fromUtf8(c.line)), c.phrases);
    }
}

TEST(PhraseWrapping, EachLineTakesTheWholePhrasesThatFitAndALongPhraseStandsAlone)
{
    const QFontMetrics metrics(QApplication::font());
    const QStringList phrases = PhrasesOf(QStringLiteral("Shift_JIS で保存すると、3 行の 16 文字が \"?\" になります。"));
    // Measured without the space that ends the phrase "行の ", so the first line fits exactly when a
    // trailing space is not counted. The expected lines have lost that space too.
    const int width = metrics.horizontalAdvance(QStringLiteral("Shift_JIS で保存すると、3 行の"));
    EXPECT_EQ(WrapPhrases(phrases, metrics, width),
              (QStringList{"Shift_JIS で保存すると、3 行の", "16 文字が \"?\" になります。"}));
    // Nothing fits in one pixel, so the phrases come back one to a line, uncut and without their
    // trailing spaces.
    EXPECT_EQ(WrapPhrases(phrases, metrics, 1),
              (QStringList{"Shift_JIS", "で保存すると、", "3", "行の", "16", "文字が", "\"?\"", "になります。"}));
}

}  // namespace
}  // namespace velto
