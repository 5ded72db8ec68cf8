/*
 * Checks the formats taken from three locales and, separately, the step that adds seconds to a
 * short time format.
 */
#include "text/locale_formats.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(LocaleFormats, FollowTheLocaleWithSecondsInTheLongTime)
{
    const LocaleFormats japanese = LocaleFormats::forLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(japanese.shortDateFormat, QStringLiteral("yyyy/MM/dd"));
    EXPECT_EQ(japanese.longTimeFormat, QStringLiteral("H:mm:ss"));
    EXPECT_EQ(japanese.decimalSeparator, QStringLiteral("."));

    const LocaleFormats german = LocaleFormats::forLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.decimalSeparator, QStringLiteral(","));
    EXPECT_EQ(german.longTimeFormat, QStringLiteral("HH:mm:ss"));

    const LocaleFormats american = LocaleFormats::forLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Compares just the first seven characters and, below, the ending, so whichever space
    // character stands between them does not matter.
    EXPECT_EQ(american.longTimeFormat.left(7), QStringLiteral("h:mm:ss"));
    // "AP" from older locale data, "Ap" from newer (Debian 13's Qt).
    EXPECT_TRUE(american.longTimeFormat.endsWith(QStringLiteral("AP"), Qt::CaseInsensitive));
}

TEST(LocaleFormats, SecondsGoBehindTheMinutesWithTheirSeparator)
{
    // The separator between hours and minutes is used again: "HH.mm" becomes "HH.mm.ss". "Hmm" has
    // none to copy and gets a colon, and a format that already has seconds stays unchanged.
    const struct {
        const char* shortTime;
        const char* expected;
    } cases[] = {
        {"H:mm", "H:mm:ss"}, {"h:mm AP", "h:mm:ss AP"}, {"HH.mm", "HH.mm.ss"},
        {"H:mm:ss", "H:mm:ss"}, {"Hmm", "Hmm:ss"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddSecondsToTimeFormat(QString::fromUtf8(c.shortTime)), QString::fromUtf8(c.expected)) << c.shortTime;
}

}  // namespace
}  // namespace velto
