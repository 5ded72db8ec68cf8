/*
 * Writes workbooks into temporary folders and reads them back through an outside reader as JSON,
 * so that what is checked is the type, value and format of the stored cells. Rows turns photo
 * values into record rows with the given columns, and its content() is what WriteWorkbook and
 * WorkbookBoundsError receive. Tests on the WorkbookFile fixture need the reader and are skipped
 * without it. The bounds and save tests use no reader: they look at the error texts, the
 * exceptions and the files left in the folder.
 */
#include "output/workbook_file.h"

#include "output/excel_number_format.h"
#include "output/header_line.h"
#include "output/record_fields.h"
#include "text/user_error.h"
#include "tests/fixtures/failing_file_systems.h"
#include "tests/fixtures/record_harness.h"
#include "tests/fixtures/workbook_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace velto {
namespace {

using test::WorkbookCell;

// A run's rows made the way the run makes them, with the given columns and options.
struct Rows {
    // Read by add() for each row, so a change to it has to come before the rows are added.
    LineFormat format;
    std::vector<RecordRow> rows;
    std::vector<NoLineEntry> withoutLines;

    // The Japanese formats are given outright instead of being taken from the machine, as the
    // tests expect date formats and sheet texts that depend on them.
    explicit Rows(std::vector<Column> columns, bool dateSlash = false) : format(Options(std::move(columns), dateSlash), test::JapaneseFormats()) {}

    static ColumnOptions Options(std::vector<Column> columns, bool dateSlash)
    {
        ColumnOptions options;
        options.SelectedColumns = std::move(columns);
        options.DateSlash = dateSlash;
        return options;
    }

    // All rows share one folder, and a row without a time passes on none. The default name is the
    // same for each row, so tests that tell files apart give their own.
    void add(const ExifValues& values, const QString& name = QStringLiteral("a.jpg"),
             std::optional<FileTime> time = std::nullopt)
    {
        rows.push_back(BuildRecordRow(values, format, {QStringLiteral("/写真"), name, time}));
    }

    // With the header row, the record at index i is read back from sheet row i + 1; without it,
    // from row i.
    WorkbookContent content(bool headerRow = true) const { return {format, headerRow, rows, withoutLines}; }
};

// RecordFound is set even when every text is empty, so a row can have a record with nothing but a
// date: Photo({}, {}, {}, date).
ExifValues Photo(const QString& title, const QString& author = {}, const QString& model = {},
                 const QString& date = {})
{
    ExifValues values;
    values.RecordFound = true;
    values.Title = title;
    values.Author = author;
    values.Model = model;
    values.ShootingDate = date;
    return values;
}

class WorkbookFile : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so a machine without the reader reports
    // the reason instead of a failure.
    void SetUp() override
    {
        const QString missing = test::WorkbookReaderMissing();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }

    QString target() const { return folder_.filePath(QStringLiteral("results.xlsx")); }

    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value; after a
    // failed write the read still runs. Each call writes the same target, so a test that loops
    // reads the workbook of its latest round.
    QJsonArray writeAndRead(const WorkbookContent& content)
    {
        EXPECT_TRUE(WriteWorkbook(target(), content));
        return test::ReadWorkbook(target());
    }

    // googletest makes a new fixture for each test, so no test sees another's workbook, and the
    // folder is removed with it.
    QTemporaryDir folder_;
};

TEST_F(WorkbookFile, EveryValueIsTheTextOfItsFieldWithoutTheGuard)
{
    // Four text columns, so that each text is tried in all of them and not just in the title.
    Rows rows({Column::Title, Column::Author, Column::CameraModel, Column::FileName});
    // Texts a spreadsheet would take for something else if they were typed in: formulas, signed
    // numbers, leading zeros, an exponent, a boolean. Others are hard to store: _x0041_ has the
    // form the xlsx format uses to escape a character, so unescaped it would come back as A, and
    // the control character U+0001 is not allowed in XML 1.0.
    const QStringList texts{QStringLiteral("=1+1"),          QStringLiteral("-5"),
                            QStringLiteral("+81 3 1234"),    QStringLiteral("@SUM(A1:A2)"),
                            QStringLiteral("\tタブ"),        QStringLiteral("\r改行"),
                            QStringLiteral("'quoted'"),      QStringLiteral("0012"),
                            QStringLiteral("1e5"),           QStringLiteral("TRUE"),
                            QStringLiteral("\"引用\", 句読"), QStringLiteral("=cmd|' /C calc'!A0"),
                            QStringLiteral("  空白  "),      QStringLiteral("😀 絵文字"),
                            QStringLiteral("_x0041_ _x00"),  QStringLiteral("\x01制御")};
    for (const QString& text : texts)
        rows.add(Photo(text, text, text), text + QStringLiteral(".jpg"));
    const QJsonArray sheets = writeAndRead(rows.content());

    // Sheet row 0 is the header, hence i + 1.
    for (int i = 0; i < texts.size(); ++i) {
        for (int column = 0; column < 4; ++column) {
            const QJsonObject cell = WorkbookCell(sheets, 0, i + 1, column);
            // Column 3 is the file name, which add() was given with .jpg behind the text.
            const QString expected = column == 3 ? texts[i] + QStringLiteral(".jpg") : texts[i];
            EXPECT_EQ(cell.value(QStringLiteral("type")).toString(), QStringLiteral("s")) << expected.toStdString();
            EXPECT_EQ(cell.value(QStringLiteral("value")).toString(), expected);
        }
    }
}

// The serial date of a local date and time, counted from 1899-12-30 as spreadsheets do.
double Serial(int year, int month, int day, int hour, int minute, int second)
{
    using namespace std::chrono;
    // Counting from 30 December makes 1 March 1900 day 61: 2 days to 1 January, 31 for January and
    // 28 for February. These are plain calendar days, so no time zone comes in.
    const auto days = sys_days(std::chrono::year(year) / month / day) - sys_days(std::chrono::year(1899) / 12 / 30);
    // The time is the fraction of the day: 13:45:06 is 49506 seconds, and 49506 / 86400 is about
    // 0.57299.
    return static_cast<double>(days.count()) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

TEST_F(WorkbookFile, ValidShootingDatesAreDatesShownAsTheLineShowsThem)
{
    // The slash option may change the number format of the cell but not its value, so both rounds
    // expect the same serials.
    for (const bool slash : {false, true}) {
        Rows rows({Column::ShootingDate}, slash);
        rows.add(Photo({}, {}, {}, QStringLiteral("2024:02:29 13:45:06")));
        rows.add(Photo({}, {}, {}, QStringLiteral("1900:03:01 00:00:00")));
        const QJsonArray sheets = writeAndRead(rows.content());

        const QJsonObject leapDay = WorkbookCell(sheets, 0, 1, 0);
        EXPECT_EQ(leapDay.value(QStringLiteral("type")).toString(), QStringLiteral("d"));
        // The fraction has no exact binary form, so a small difference is allowed; 1e-9 of a day
        // is less than a tenth of a millisecond. The midnight below is a whole number and is
        // compared exactly.
        EXPECT_NEAR(leapDay.value(QStringLiteral("value")).toDouble(), Serial(2024, 2, 29, 13, 45, 6), 1e-9);
        EXPECT_EQ(leapDay.value(QStringLiteral("format")).toString(),
                  slash ? QStringLiteral("yyyy/mm/dd hh:mm:ss") : QStringLiteral("yyyy:mm:dd hh:mm:ss"));
        // Past the spreadsheet's 29 February 1900, which never was.
        EXPECT_EQ(WorkbookCell(sheets, 0, 2, 0).value(QStringLiteral("value")).toDouble(), 61.0);
    }
}

TEST_F(WorkbookFile, ADateThatIsNoValidTimeStaysTheTextOfTheLine)
{
    // Each text breaks one thing: a 29 February outside a leap year, month 13, hour 24, zeros,
    // blanks, a missing time, a letter among the seconds, dashes for colons. 1899:12:31 is a real
    // time, but one before 1900, and has to stay text as well.
    const QStringList damaged{QStringLiteral("2023:02:29 10:00:00"), QStringLiteral("2024:13:01 10:00:00"),
                              QStringLiteral("2024:01:01 24:00:00"), QStringLiteral("0000:00:00 00:00:00"),
                              QStringLiteral("    :  :     :  :  "), QStringLiteral("2024:01:01"),
                              QStringLiteral("1899:12:31 23:59:59"), QStringLiteral("2024:01:01 10:00:0Z"),
                              QStringLiteral("2024-01-01 10:00:00")};
    for (const bool slash : {false, true}) {
        Rows rows({Column::ShootingDate}, slash);
        for (const QString& date : damaged)
            rows.add(Photo({}, {}, {}, date));
        // No header row here, so damaged[i] is read from sheet row i.
        const QJsonArray sheets = writeAndRead(rows.content(false));
        for (int i = 0; i < damaged.size(); ++i) {
            const QJsonObject cell = WorkbookCell(sheets, 0, i, 0);
            // The expected text comes from the row's own field and not from the input, so it
            // follows whatever the slash option does to the text of a damaged date.
            const QString expected = rows.rows[static_cast<std::size_t>(i)].fields().front().toString();
            EXPECT_EQ(cell.value(QStringLiteral("type")).toString(), QStringLiteral("s")) << expected.toStdString();
            EXPECT_EQ(cell.value(QStringLiteral("value")).toString(), expected);
        }
    }
}

TEST_F(WorkbookFile, TimeStampsAreDatesInTheLocalesFormat)
{
    Rows rows({Column::FileName, Column::TimeStamp});
    std::tm noon{};
    // std::tm counts years from 1900 and months from 0, so month 6 is July.
    noon.tm_year = 2023 - 1900;
    noon.tm_mon = 6;
    noon.tm_mday = 14;
    noon.tm_hour = 9;
    noon.tm_min = 5;
    noon.tm_sec = 7;  // shown as 06: the time stamp keeps even seconds
    // A negative value lets mktime find out whether daylight saving time applies, so the local
    // time holds in any time zone.
    noon.tm_isdst = -1;
    // Copied before mktime is called below, because mktime writes its normalised values back into
    // the struct it is given.
    std::tm midnight = noon;
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    rows.add(Photo(QStringLiteral("t")), QStringLiteral("a.jpg"), FileTime{std::mktime(&noon)});
    rows.add(Photo(QStringLiteral("t")), QStringLiteral("b.jpg"), FileTime{std::mktime(&midnight)});
    const QJsonArray sheets = writeAndRead(rows.content());

    const LocaleFormats& locale = rows.format.locale;
    // The value is taken without a check, so the locale's short date format must have a
    // counterpart in Excel's notation.
    const QString date = *ExcelNumberFormat(locale.shortDateFormat, locale.locale);
    const QJsonObject withTime = WorkbookCell(sheets, 0, 1, 1);
    EXPECT_EQ(withTime.value(QStringLiteral("type")).toString(), QStringLiteral("d"));
    // 9:05:07 went in and 9:05:06 is expected, the odd second being rounded down.
    EXPECT_NEAR(withTime.value(QStringLiteral("value")).toDouble(), Serial(2023, 7, 14, 9, 5, 6), 1e-9);
    EXPECT_EQ(withTime.value(QStringLiteral("format")).toString(), QStringLiteral("yyyy/mm/dd h:mm:ss"));
    const QJsonObject dateAlone = WorkbookCell(sheets, 0, 2, 1);
    // Midnight is a whole serial and can be compared exactly. Its format is the date alone, while
    // the row with a time of day gets date and time.
    EXPECT_EQ(dateAlone.value(QStringLiteral("value")).toDouble(), Serial(2023, 7, 14, 0, 0, 0));
    EXPECT_EQ(dateAlone.value(QStringLiteral("format")).toString(), date);
}

TEST_F(WorkbookFile, TheHeaderIsBoldFrozenAndFilteredAndTheSecondSheetListsTheFilesWithoutALine)
{
    Rows rows({Column::Title, Column::ShootingPlace, Column::FileName});
    // Splitting gives the shooting place two columns, so three selected columns become four, A to
    // D. It is set before add(), which builds the rows from this format.
    rows.format.splitLatitudeLongitude = true;
    rows.add(Photo(QStringLiteral("長い題名の写真です")));
    rows.add(Photo(QStringLiteral("b")));
    rows.withoutLines = {{QStringLiteral("/写真/c.jpg"), QStringLiteral("Exif 情報がありません")}};
    const QJsonArray sheets = writeAndRead(rows.content());

    ASSERT_EQ(sheets.size(), 2);
    const QJsonObject results = sheets[0].toObject();
    EXPECT_EQ(results.value(QStringLiteral("name")).toString(), kResultsSheetName);
    // A2 is the first cell that still scrolls, which means that just row 1 is frozen.
    EXPECT_EQ(results.value(QStringLiteral("frozen")).toString(), QStringLiteral("A2"));
    // The filter spans the four columns and three rows: the header and the two photos.
    EXPECT_EQ(results.value(QStringLiteral("filter")).toString(), QStringLiteral("A1:D3"));
    const QStringList names = HeaderNames(rows.format.columns, true);
    // Stops the test here if the split gave no extra column, since the loop below runs over these
    // names.
    ASSERT_EQ(names.size(), 4);
    for (int column = 0; column < names.size(); ++column) {
        const QJsonObject cell = WorkbookCell(sheets, 0, 0, column);
        EXPECT_TRUE(cell.value(QStringLiteral("bold")).toBool());
        EXPECT_EQ(cell.value(QStringLiteral("value")).toString(), names[column]);
    }
    // The first data row is not bold, so the bold style belongs to the header and not to the whole
    // sheet.
    EXPECT_FALSE(WorkbookCell(sheets, 0, 1, 0).value(QStringLiteral("bold")).toBool());
    // The title column is as wide as its widest text (wide characters counted twice), the
    // others at least the narrowest width.
    const QJsonObject widths = results.value(QStringLiteral("widths")).toObject();
    // The title has nine wide characters, which count 18, so a width above 19 also shows some room
    // beside the text.
    EXPECT_GT(widths.value(QStringLiteral("A")).toDouble(), 19.0);
    EXPECT_GE(widths.value(QStringLiteral("B")).toDouble(), 8.0);

    // The second sheet has its own frozen header in row 0; the one entry follows in row 1, path
    // first and reason second.
    const QJsonObject withoutLines = sheets[1].toObject();
    EXPECT_EQ(withoutLines.value(QStringLiteral("name")).toString(), QStringLiteral("行のないファイル"));
    EXPECT_EQ(withoutLines.value(QStringLiteral("frozen")).toString(), QStringLiteral("A2"));
    EXPECT_EQ(WorkbookCell(sheets, 1, 0, 0).value(QStringLiteral("value")).toString(), QStringLiteral("パス"));
    EXPECT_EQ(WorkbookCell(sheets, 1, 1, 0).value(QStringLiteral("value")).toString(), QStringLiteral("/写真/c.jpg"));
    EXPECT_EQ(WorkbookCell(sheets, 1, 1, 1).value(QStringLiteral("value")).toString(),
              QStringLiteral("Exif 情報がありません"));
}

TEST_F(WorkbookFile, WithoutTheHeaderRowNothingIsFrozenOrFiltered)
{
    Rows rows({Column::Title});
    rows.add(Photo(QStringLiteral("a")));
    const QJsonArray sheets = writeAndRead(rows.content(false));
    const QJsonObject results = sheets[0].toObject();
    // A key missing from a QJsonObject gives an undefined value, for which isNull() is false. The
    // reader therefore has to report null outright when nothing is frozen or filtered.
    EXPECT_TRUE(results.value(QStringLiteral("frozen")).isNull());
    EXPECT_TRUE(results.value(QStringLiteral("filter")).isNull());
    EXPECT_EQ(WorkbookCell(sheets, 0, 0, 0).value(QStringLiteral("value")).toString(), QStringLiteral("a"));
}

TEST(WorkbookBounds, ASheetHoldsAMillionRowsAndACellThirtyTwoThousandCharacters)
{
    Rows rows({Column::Title});
    // Empty rows are enough, as the count is what matters. One less than the limit leaves room for
    // the header row, so the sheet is exactly full.
    rows.rows.resize(static_cast<std::size_t>(kSheetRowLimit - 1));
    EXPECT_EQ(WorkbookBoundsError(rows.content(true)), std::nullopt);
    // Now the data rows alone fill the sheet: 1,048,576 of them fit without a header, and with one
    // the sheet would need 1,048,577, the number the message must give.
    rows.rows.emplace_back();
    EXPECT_EQ(WorkbookBoundsError(rows.content(false)), std::nullopt);
    const std::optional<QString> tooMany = WorkbookBoundsError(rows.content(true));
    // Ends the test when there is no error, because the next line reads the text inside.
    ASSERT_TRUE(tooMany);
    EXPECT_TRUE(tooMany->contains(QStringLiteral("1,048,577 行"))) << tooMany->toStdString();

    Rows cells({Column::Title});
    cells.add(Photo(QString(kCellCharacterLimit, QLatin1Char('x'))));
    // A character beyond the basic plane is one character, though two UTF-16 units.
    cells.add(Photo(QString(kCellCharacterLimit - 1, QLatin1Char('x')) + QStringLiteral("😀")));
    EXPECT_EQ(WorkbookBoundsError(cells.content()), std::nullopt);
    // One character over the limit, in the third record. The message is to say row 3, so it counts
    // the records and leaves out the header, though content() asks for one.
    cells.add(Photo(QString(kCellCharacterLimit + 1, QLatin1Char('x'))));
    const std::optional<QString> tooLong = WorkbookBoundsError(cells.content());
    ASSERT_TRUE(tooLong);
    EXPECT_TRUE(tooLong->contains(QStringLiteral("3 行目に 32,768 文字"))) << tooLong->toStdString();
}

TEST(WorkbookBounds, ContentBeyondThemIsRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("old.xlsx"));
    // Stands for a workbook from an earlier run, which a refused write must leave as it was.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    Rows rows({Column::Title});
    rows.add(Photo(QString(kCellCharacterLimit + 1, QLatin1Char('x'))));
    EXPECT_THROW(WriteWorkbook(target, rows.content()), UserError);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // Hidden files are listed too, so a temporary file left beside the target would fail the test
    // whatever its name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.xlsx")});
}

TEST(WorkbookSave, AFailedOrStoppedSaveKeepsTheOldFile)
{
    // A file system of its own can be filled to the last byte without touching the machine's disk.
    // Mounting it needs rights that not every machine gives, hence the skip.
    test::SmallFileSystem disk;
    if (!disk.available())
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString target = QDir(disk.path()).filePath(QStringLiteral("old.xlsx"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    Rows rows({Column::Title, Column::FileName});
    for (int i = 0; i < 2000; ++i)
        rows.add(Photo(QStringLiteral("題名 %1").arg(i)), QStringLiteral("IMG_%1.jpg").arg(i));
    // The callback asks for a stop each time it is called. A stopped save returns false, while a
    // failed one throws, and callers can tell the two apart by that.
    EXPECT_FALSE(WriteWorkbook(target, rows.content(), [] { return true; }));
    // Filled after the stopped save, so that the save that follows fails for want of space and for
    // no other reason.
    ASSERT_TRUE(disk.fill());
    EXPECT_THROW(WriteWorkbook(target, rows.content()), UserError);

    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    const QStringList left = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.contains(QStringLiteral("old.xlsx")));
    // Just the names containing xlsx are counted, so other files on the disk, such as any that
    // fill() made, do not matter. A leftover of either save with xlsx in its name would.
    EXPECT_EQ(left.filter(QStringLiteral("xlsx")).size(), 1) << left.join(u' ').toStdString();
}

}  // namespace
}  // namespace velto
