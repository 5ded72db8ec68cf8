/*
 * Checks the functions that turn single values into the text of a CSV field, apart from any
 * record. Dates, quoted text and the assembled place come back with their double quotes, whereas a
 * coordinate and a folder come back bare for a later step to quote. Tables of input and expected
 * text hold the edge cases.
 */
#include "output/field_format.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

// With slashes the text is cut to 19 characters and the date's colons are replaced while the time
// keeps its own. Without slashes a time zone at the end stays. A text too short to be a date, such
// as 20:1, is still written.
TEST(FormatExifDate, WritesTheDateWithColonsOrSlashes)
{
    const struct {
        const char* text;
        bool slash;
        const char* field;
    } cases[] = {
        {"2011:12:05 10:30:00", false, "\"2011:12:05 10:30:00\""},
        {"2011:12:05 10:30:00", true, "\"2011/12/05 10:30:00\""},
        {"2011:12:05", true, "\"2011/12/05\""},
        {"2011:12:05 10:30:00+09:00", true, "\"2011/12/05 10:30:00\""},  // past the 19th character dropped
        {"2011:12:05 10:30:00+09:00", false, "\"2011:12:05 10:30:00+09:00\""},
        {"20:1", true, "\"20/1\""},
        {"2011:\"12", false, "\"2011:\"\"12\""},  // a quote inside is doubled
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatExifDate(QString::fromUtf8(c.text), c.slash), QString::fromUtf8(c.field)) << c.text;
}

// A part whose denominator is zero or negative is left out, but a part that is zero is written. A
// fraction of a minute becomes seconds rounded to a whole number: 39.2 minutes give 39 and 0.2 *
// 60 = 12, and 35.995 give 59.7, written as 60 without a carry into the minutes.
TEST(FormatCoordinate, WritesDegreesMinutesAndSeconds)
{
    const struct {
        Rational degrees, minutes, seconds;
        const char* text;
    } cases[] = {
        {{35, 1}, {39, 1}, {1234, 100}, "35度39分12.3秒"},
        {{35, 1}, {39, 1}, {1225, 100}, "35度39分12.3秒"},   // a half rounds away from zero
        {{35, 1}, {39, 1}, {1296, 100}, "35度39分13秒"},     // a zero decimal is left out
        {{139, 1}, {44, 1}, {35, 10}, "139度44分3.5秒"},
        {{35, 1}, {3920, 100}, {0, 1}, "35度39分12秒"},      // minutes with a fraction give the seconds
        {{35, 1}, {35995, 1000}, {0, 1}, "35度35分60秒"},
        {{3568, 100}, {0, 1}, {0, 1}, "36度0分0秒"},
        {{35, 1}, {0, 0}, {30, 1}, "35度30秒"},
        {{0, 0}, {0, 0}, {0, 0}, ""},
        {{35, -1}, {39, 1}, {12, -5}, "39分"},               // negative denominators leave parts out
        {{-35, 1}, {-39, 1}, {-123, 10}, "-35度-39分-12.3秒"},
        {{-1, 10}, {0, 1}, {-4, 100}, "0度0分0秒"},          // never "-0"
        {{INT32_MAX, 1}, {INT32_MIN, 1}, {0, 1}, "2147483648度-2147483648分0秒"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCoordinate(c.degrees, c.minutes, c.seconds, QStringLiteral(".")), QString::fromUtf8(c.text))
            << c.text;
}

TEST(FormatCoordinate, UsesTheLocalesDecimalSeparator)
{
    EXPECT_EQ(FormatCoordinate({35, 1}, {39, 1}, {1234, 100}, QStringLiteral(",")), QStringLiteral("35度39分12,3秒"));
}

TEST(QuoteField, DoublesQuotesAndKeepsCommasAndLineBreaks)
{
    // The line break stays inside the quotes, so one field may span two lines of the file.
    EXPECT_EQ(QuoteField(QStringLiteral("say \"hi\", ok\r\n")), QStringLiteral("\"say \"\"hi\"\", ok\r\n\""));
    // Even a null string gets its pair of quotes; a record line writes a missing value with no
    // quotes at all.
    EXPECT_EQ(QuoteField(QString()), QStringLiteral("\"\""));
}

TEST(AssemblePlaceField, JoinsOrSplitsLatitudeAndLongitude)
{
    const QString latitude = QStringLiteral("北緯35度39分12.3秒");
    const QString longitude = QStringLiteral("東経139度44分3.5秒");
    // The split form quotes each coordinate by itself, giving two CSV fields; the joined form puts
    // nothing between them.
    EXPECT_EQ(AssemblePlaceField(latitude, longitude, true),
              QStringLiteral("\"北緯35度39分12.3秒\",\"東経139度44分3.5秒\""));
    EXPECT_EQ(AssemblePlaceField(latitude, longitude, false),
              QStringLiteral("\"北緯35度39分12.3秒東経139度44分3.5秒\""));
}

// The name is what follows the last slash, so the colon in C:photos cuts nothing. The root has
// nothing after its slash and is given whole.
TEST(FolderColumnText, IsTheLastComponentOrTheWholeFolder)
{
    const struct {
        const char* folder;
        bool fullPath;
        const char* text;
    } cases[] = {
        {"/home/user/写真", false, "写真"}, {"/home/user/写真", true, "/home/user/写真"}, {"/", false, "/"},
        {"/media/C:photos", false, "C:photos"}, {"relative", false, "relative"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderColumnText(QString::fromUtf8(c.folder), c.fullPath), QString::fromUtf8(c.text)) << c.folder;
}

}  // namespace
}  // namespace velto
