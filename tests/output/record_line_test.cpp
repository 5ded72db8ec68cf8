/*
 * Checks the CSV line of a photograph and the time stamp text that goes into it. The helpers make
 * values with a record found and build a line from chosen columns; each test then fills in the few
 * values it is about. Fields follow the order of the chosen columns, a missing value keeps its
 * place as an empty field, and quoting and the guard against formulas apply to whatever was found.
 */
#include "output/record_line.h"

#include "output/time_stamp.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

#include <ctime>

namespace velto {
namespace {

// Without RecordFound the builder gives an empty line whatever else is set, so the tests that
// expect fields start from here.
ExifValues Captured()
{
    ExifValues values;
    values.RecordFound = true;
    return values;
}

// The line of the values with the given columns, without a time stamp.
QString Line(const ExifValues& values, const std::vector<Column>& columns, bool split, const QString& folder,
             const QString& name)
{
    ColumnOptions options;
    options.SelectedColumns = columns;
    options.splitLatitudeLongitude = split;
    const LineFormat format(options, test::JapaneseFormats());
    return BuildRecordLine(values, format, {folder, name, std::nullopt});
}

TEST(BuildRecordLine, PutsFieldsInTheChosenOrderWithEmptyFieldsForMissingValues)
{
    ExifValues values = Captured();
    values.Title = QStringLiteral("T");
    values.ShootingDate = QStringLiteral("2011:12:05 10:30:00");
    values.Model = QStringLiteral("M");
    const std::vector<Column> columns{Column::Title, Column::Author, Column::ShootingDate, Column::CameraModel};
    // The missing author leaves two commas in a row, so the later fields keep their position under
    // the header.
    EXPECT_EQ(Line(values, columns, false, QStringLiteral("F"), QStringLiteral("N")),
              QStringLiteral("\"T\",,\"2011:12:05 10:30:00\",\"M\""));
}

// The number of fields has to match the header line: joined, one empty field stands between two
// commas; split, two stand between three.
TEST(BuildRecordLine, AMissingPlaceIsOneEmptyFieldOrTwoWhenSplit)
{
    const std::vector<Column> columns{Column::ShootingDate, Column::ShootingPlace, Column::FileName};
    for (const bool split : {true, false}) {
        ExifValues values = Captured();
        values.ShootingDate = QStringLiteral("D");
        EXPECT_EQ(Line(values, columns, split, QStringLiteral("F"), QStringLiteral("N")),
                  split ? QStringLiteral("\"D\",,,\"N\"") : QStringLiteral("\"D\",,\"N\""));
    }
}

TEST(BuildRecordLine, GivesNothingWithoutARecordAndQuotesFolderAndName)
{
    const std::vector<Column> columns{Column::FileName, Column::Folder};
    const QString folder = QStringLiteral("写真\"2024\"");
    const QString name = QStringLiteral("a,b.jpg");
    EXPECT_EQ(Line(ExifValues{}, columns, false, folder, name), QString());
    // The quote that ends the folder's name is doubled and the field's own follows, hence three at
    // the end.
    EXPECT_EQ(Line(Captured(), columns, false, folder, name), QStringLiteral("\"a,b.jpg\",\"写真\"\"2024\"\"\""));
}

// A value that a spreadsheet would run as a formula gets a single quote in front, inside its
// double quotes, in whichever column it stands; any other value is written as it is.
TEST(BuildRecordLine, NoFieldBeginsLikeAFormula)
{
    // The first character decides. An equals sign further in, a full-width plus and a value that
    // begins with a double quote are left alone, and a value that already begins with a single
    // quote gets no second one.
    const struct {
        QString value;
        QString field;
    } cases[] = {
        {"=1+1", "\"'=1+1\""},
        {"=HYPERLINK(\"http://x.invalid\",\"click\")", "\"'=HYPERLINK(\"\"http://x.invalid\"\",\"\"click\"\")\""},
        {"+81 3", "\"'+81 3\""},
        {"-2", "\"'-2\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\t=1", "\"'\t=1\""},
        {"\r=1", "\"'\r=1\""},
        {"'quoted", "\"'quoted\""},
        {"a=1", "\"a=1\""},
        {"１＋１", "\"１＋１\""},
        {"\"=1\"", "\"\"\"=1\"\"\""},
    };
    const std::vector<Column> columns{Column::Title, Column::Author, Column::CameraModel, Column::FileName};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const QString other = QStringLiteral("x");
        // The value moves through the four columns in turn while the others hold x, so a column
        // that skips the guard is named in the failure.
        for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
            ExifValues values = Captured();
            values.Title = column == 0 ? c.value : other;
            values.Author = column == 1 ? c.value : other;
            values.Model = column == 2 ? c.value : other;
            // Starts with every field as a quoted x; the one under test is then replaced.
            QStringList fields(static_cast<qsizetype>(columns.size()), QStringLiteral("\"x\""));
            fields[column] = c.field;
            EXPECT_EQ(Line(values, columns, false, QStringLiteral("F"), column == 3 ? c.value : other), fields.join(','))
                << CatalogueRow(columns[static_cast<std::size_t>(column)]).name.toStdString();
        }
    }
    // The place and the folder too: a coordinate without its reference letter is negative.
    ExifValues values = Captured();
    // No hemisphere is set, so the text has no word in front and begins with the minus sign of the
    // degrees.
    values.Latitude.parts = {{Rational{-35, 1}, Rational{0, 1}, Rational{0, 1}}};
    // The missing longitude is a quoted empty field here because the latitude beside it is
    // present; with both missing the two fields are bare.
    EXPECT_EQ(Line(values, {Column::ShootingPlace, Column::Folder}, true, QStringLiteral("-1"), QStringLiteral("N")),
              QStringLiteral("\"'-35度0分0秒\",\"\",\"'-1\""));
}

// Each quote becomes two and the field adds one at either end: the title's two leading quotes come
// out as 2 * 2 + 1 = 5, and a model that is a single quote as four.
TEST(BuildRecordLine, DoublesEveryQuoteOfTheFoundValues)
{
    ExifValues values = Captured();
    values.Title = QStringLiteral("\"\"a\"");
    values.Model = QStringLiteral("\"");
    values.Author = QStringLiteral("x\"\"y");
    const std::vector<Column> columns{Column::Title, Column::CameraModel, Column::Author};
    EXPECT_EQ(Line(values, columns, false, QStringLiteral("F"), QStringLiteral("N")),
              QStringLiteral("\"\"\"\"\"a\"\"\",\"\"\"\",\"x\"\"\"\"y\""));
}

// Goes through the machine's own time zone, as the formatter writes local time, so the expected
// texts hold wherever the test runs.
std::int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    // std::tm counts years from 1900 and months from 0.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime find out whether summer time applies on that date; a fixed 0
    // could shift the result by an hour.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Seconds are rounded down to an even number, 7 to 6, and a time that comes to midnight is left
// out, so one second past midnight shows the date alone. The order, the separators and the leading
// zero of the hour come from the locale's formats.
TEST(FormatTimeStamp, WritesLocalDateAndEvenSeconds)
{
    const LocaleFormats japanese = test::JapaneseFormats();
    const LocaleFormats german = LocaleFormats::forLocale(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        std::int64_t seconds;
        // A reference, so both sets of formats are named variables that outlive the table.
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
    // A file without a known time gives an empty text, not the date of second zero.
    EXPECT_EQ(FormatTimeStamp(std::nullopt, japanese), QString());
}

}  // namespace
}  // namespace velto
