/*
 * Checks how a captured record becomes one comma-separated line, and how a file time becomes
 * display text. The line tests fill a CaptureState by hand, pair it with a LinePlan made from
 * column names, and compare the complete line, so one comma too many or too few fails. The time
 * tests build their input from local calendar fields, so the expected texts need not assume a time
 * zone.
 */
#include "exif/record_line.h"

#include "exif/time_stamp.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

#include <ctime>

namespace velto {
namespace {

QStringList Names(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list.append(QString::fromUtf8(name));
    return list;
}

CaptureState Captured()
{
    CaptureState state(NotWantedFlags{false, false, false, false, false});
    // The line tests need this flag: the state in the last of them that leaves it alone gives an
    // empty string.
    state.RecordFound = true;
    return state;
}

TEST(BuildRecordLine, PutsFieldsInTheChosenOrderWithEmptyFieldsForMissingValues)
{
    CaptureState state = Captured();
    state.TitleText = QStringLiteral("\"T\"");
    state.DateText = QStringLiteral("\"2011:12:05 10:30:00\"");
    state.ModelText = QStringLiteral("\"M\"");
    // 作者名 is planned but has no text in the state, which gives the empty field between the first
    // two commas. The state's texts already carry their quotes.
    const LinePlan plan(Names({"標題（又はコメント）", "作者名", "撮影日時", "機種モデル名"}));
    const LocaleFormats locale = test::JapaneseFormats();
    const QString folder = QStringLiteral("F");
    const QString name = QStringLiteral("N");
    EXPECT_EQ(BuildRecordLine(state, {plan, false, locale, folder, name, std::nullopt}),
              QStringLiteral("\"T\",,\"2011:12:05 10:30:00\",\"M\""));
}

TEST(BuildRecordLine, AMissingPlaceIsOneEmptyFieldOrTwoWhenSplit)
{
    const LinePlan plan(Names({"撮影日時", "撮影地緯度経度", "ファイル名"}));
    const LocaleFormats locale = test::JapaneseFormats();
    const QString folder = QStringLiteral("F");
    const QString name = QStringLiteral("N");
    for (const bool split : {true, false}) {
        CaptureState state = Captured();
        state.DateText = QStringLiteral("\"D\"");
        // With the split, the missing place takes two empty fields and so three commas between D
        // and N; without it, one field and two commas.
        EXPECT_EQ(BuildRecordLine(state, {plan, split, locale, folder, name, std::nullopt}),
                  split ? QStringLiteral("\"D\",,,\"N\"") : QStringLiteral("\"D\",,\"N\""));
    }
}

TEST(BuildRecordLine, GivesNothingWithoutARecordAndQuotesFolderAndName)
{
    const LinePlan plan(Names({"ファイル名", "フォルダ名"}));
    const LocaleFormats locale = test::JapaneseFormats();
    const QString folder = QStringLiteral("写真\"2024\"");
    const QString name = QStringLiteral("a,b.jpg");
    CaptureState nothing(NotWantedFlags{false, true, true, true, true});
    EXPECT_EQ(BuildRecordLine(nothing, {plan, false, locale, folder, name, std::nullopt}), QString());
    CaptureState state = Captured();
    // A quote inside a name is doubled, so the folder ends in three quotes: two for its own last
    // one and one that closes the field.
    EXPECT_EQ(BuildRecordLine(state, {plan, false, locale, folder, name, std::nullopt}),
              QStringLiteral("\"a,b.jpg\",\"写真\"\"2024\"\"\""));
}

std::int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST(FormatTimeStamp, WritesLocalDateAndEvenSeconds)
{
    const LocaleFormats japanese = test::JapaneseFormats();
    const LocaleFormats german = LocaleFormats::forLocale(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        std::int64_t seconds;
        const LocaleFormats& formats;
        const char* expected;
    } cases[] = {
        {LocalSeconds(2011, 12, 5, 10, 30, 7), japanese, "2011/12/05 10:30:06"},
        {LocalSeconds(2011, 12, 5, 9, 5, 8), japanese, "2011/12/05 9:05:08"},
        {LocalSeconds(2011, 12, 5, 0, 0, 0), japanese, "2011/12/05"},
        {LocalSeconds(2011, 12, 5, 0, 0, 1), japanese, "2011/12/05"},  // rounds down to midnight
        {LocalSeconds(1975, 1, 2, 3, 4, 5), japanese, "1975/01/02 3:04:04"},  // before DOS dates began
        {LocalSeconds(2011, 12, 5, 10, 30, 7), german, "05.12.11 10:30:06"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTimeStamp(FileTime{c.seconds}, c.formats).toStdString(), c.expected);
    EXPECT_EQ(FormatTimeStamp(std::nullopt, japanese), QString());
}

}  // namespace
}  // namespace velto
