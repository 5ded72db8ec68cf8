/*
 * Writes the records and the files without a line as a workbook of two sheets, through a table of
 * library functions. WriteWorkbook has the bounds checked before anything is made, then sets up
 * the cell formats, fills the results sheet and after it the sheet of files without a line, closes
 * the workbook into a temporary folder and hands its bytes to WriteResultsFile. Rows are written
 * from the top down, as the library's low-memory mode needs. A failure leaves as a UserError,
 * while false means that a stop came first.
 */
#include "output/workbook_file.h"

#include "output/excel_number_format.h"
#include "output/header_line.h"
#include "output/record_fields.h"
#include "output/results_file.h"
#include "output/time_stamp.h"
#include "output/workbook_library.h"
#include "text/user_error.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace velto {

// Spreadsheets allow a sheet name at most 31 characters.
const QString kResultsSheetName = QStringLiteral("抽出結果");
const QString kWithoutLinesSheetName = QStringLiteral("行のないファイル");

namespace {

const WorkbookLibrary& Library()
{
    return LoadedWorkbookLibrary();
}

// A column's width in the spreadsheet's units (about one narrow character each).
constexpr int kNarrowestColumn = 8;
constexpr int kWidestColumn = 80;

// Counts a surrogate pair as one character by leaving out its low half. A text whose UTF-16 size
// is within the limit returns that size at once, since the count cannot be larger; the result is
// therefore meant for comparing with the limit only.
qsizetype CharacterCount(QStringView text)
{
    qsizetype characters = text.size();
    if (characters <= kCellCharacterLimit)
        return characters;
    for (const QChar c : text) {
        if (c.isLowSurrogate())
            --characters;
    }
    return characters;
}

// The range up to U+FF60 stops just before the half-width katakana, which count once.
bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x1F300;
}

// How wide a text shows, counting a wide character twice; counted only up to the widest column.
int DisplayWidth(QStringView text)
{
    int width = 0;
    for (qsizetype i = 0; i < text.size() && width < kWidestColumn; ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // A wide character met at width 79 gives 81, one past the bound; ColumnWidths::apply
        // clamps it.
        width += IsWide(c) ? 2 : 1;
    }
    return width;
}

// The widths of a sheet's columns, following the widest text in each.
class ColumnWidths {
public:
    explicit ColumnWidths(std::size_t columns) : widths_(columns, 0) {}
    void fit(std::size_t column, int width) { widths_[column] = std::max(widths_[column], width); }
    void apply(lxw_worksheet* sheet) const
    {
        for (std::size_t column = 0; column < widths_.size(); ++column) {
            // Two units of margin are added before clamping: a widest text of 3 gives 5 and so 8,
            // one of 20 gives 22, one of 79 gives 81 and so 80.
            const int width = std::clamp(widths_[column] + 2, kNarrowestColumn, kWidestColumn);
            const auto at = static_cast<lxw_col_t>(column);
            Library().worksheet_set_column(sheet, at, at, width, nullptr);
        }
    }

private:
    std::vector<int> widths_;
};

// Gives -1 at the first character that is not an ASCII digit. That is below every lower bound
// ShootingDateOf tests, so a bad digit fails there like a value out of range. The caller must make
// sure the text reaches to at + count.
int Digits(QStringView text, qsizetype at, qsizetype count)
{
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return -1;
        value = value * 10 + (text[i].unicode() - '0');
    }
    return value;
}

// The date of a shooting date field when it is a valid time of the form "yyyy:mm:dd hh:mm:ss"
// ("yyyy/mm/dd hh:mm:ss" with dateSlash) that a spreadsheet can hold (from the year 1900).
std::optional<lxw_datetime> ShootingDateOf(QStringView text, bool dateSlash)
{
    const QChar dateSeparator = dateSlash ? QLatin1Char('/') : QLatin1Char(':');
    // The size is tested first, because the fixed positions read here and by Digits exist only in
    // a text that long.
    if (text.size() != 19 || text[4] != dateSeparator || text[7] != dateSeparator || text[10] != QLatin1Char(' ') ||
        text[13] != QLatin1Char(':') || text[16] != QLatin1Char(':'))
        return std::nullopt;
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    // The month must be held to 1 to 12 before it indexes kDays. The year needs no upper bound, as
    // four digits end at 9999.
    if (year < 1900 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024:02:29 passes with 28 + 1 days, while 1900:02:29 fails, as 1900 divides by 100 but not
    // by 400. A refused date is not lost: WriteDateField writes its text.
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return std::nullopt;
    return lxw_datetime{year, month, day, hour, minute, static_cast<double>(second)};
}

// Goes through TimeStampLocalTime, as FormatTimeStamp does, so the cell and the text show the same
// even second. A year outside 1900 to 9999 gives nothing, and the field is then written as text.
std::optional<lxw_datetime> TimeStampOf(std::optional<FileTime> lastWrite)
{
    const std::optional<LocalDateTime> local = TimeStampLocalTime(lastWrite);
    if (!local || local->year < 1900 || local->year > 9999)
        return std::nullopt;
    return lxw_datetime{local->year, local->month, local->day, local->hour, local->minute,
                        static_cast<double>(local->second)};
}

// Frees a workbook that a stop or an exception leaves unfinished, without writing it out.
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { Library().lxw_workbook_free(workbook); }
};

// The formats of a workbook's cells.
struct CellFormats {
    lxw_format* header = nullptr;
    lxw_format* shootingDate = nullptr;
    lxw_format* timeStamp = nullptr;      // date and time; null when the locale's formats have none
    lxw_format* timeStampDate = nullptr;  // the date alone, for a time of exactly 00:00:00
};

lxw_format* NumberFormat(lxw_workbook* workbook, const QString& code)
{
    lxw_format* format = Library().workbook_add_format(workbook);
    Library().format_set_num_format(format, code.toUtf8().constData());
    return format;
}

CellFormats FormatsFor(lxw_workbook* workbook, const LineFormat& line)
{
    CellFormats formats;
    formats.header = Library().workbook_add_format(workbook);
    Library().format_set_bold(formats.header);
    formats.shootingDate = NumberFormat(
        workbook, line.dateSlash ? QStringLiteral("yyyy/mm/dd hh:mm:ss") : QStringLiteral("yyyy:mm:dd hh:mm:ss"));
    const std::optional<QString> date = ExcelNumberFormat(line.locale.shortDateFormat, line.locale.locale);
    const std::optional<QString> time = ExcelNumberFormat(line.locale.longTimeFormat, line.locale.locale);
    // Both formats or neither: when one part of the locale's format has no spreadsheet form, both
    // pointers stay null and WriteDateField writes the time stamp as text.
    if (date && time) {
        formats.timeStamp = NumberFormat(workbook, *date + QLatin1Char(' ') + *time);
        formats.timeStampDate = NumberFormat(workbook, *date);
    }
    return formats;
}

void Check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw UserError(kWriteError);
}

// A text as a cell holds it. The library writes a control character as the escape "_xHHHH_"
// and a spreadsheet reads every such escape back, so a text that holds one literally ("_x0041_")
// would come back changed: its underscore is written as the escape of an underscore.
QByteArray CellText(QStringView text)
{
    if (!text.contains(QLatin1String("_x")))
        return text.toUtf8();
    // The lookahead leaves the closing underscore unread, so that it can open the next escape:
    // "_x0041_" becomes "_x005F_x0041_", and in "_x0041_x0042_" the middle underscore is replaced
    // as well.
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    return text.toString().replace(escapeLike, QStringLiteral("_x005F_")).toUtf8();
}

void WriteText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, QStringView text, lxw_format* format = nullptr)
{
    if (text.isEmpty())
        return;
    Check(Library().worksheet_write_string(sheet, row, column, CellText(text).constData(), format));
}

// A bold header row, frozen, with a filter over the columns and the rows below it.
void WriteHeaderRow(lxw_worksheet* sheet, const QStringList& names, lxw_row_t lastRow, lxw_format* bold,
                    ColumnWidths& widths)
{
    for (qsizetype column = 0; column < names.size(); ++column) {
        WriteText(sheet, 0, static_cast<lxw_col_t>(column), names[column], bold);
        widths.fit(static_cast<std::size_t>(column), DisplayWidth(names[column]));
    }
    Library().worksheet_freeze_panes(sheet, 1, 0);
    // The header is row 0, so the last row's index equals the number of rows below it: 3 records
    // stand in rows 1 to 3. names must not be empty, as the last column is its size less one.
    Check(Library().worksheet_autofilter(sheet, 0, 0, lastRow, static_cast<lxw_col_t>(names.size() - 1)));
}

// Writes a field of a date column: a date cell when it holds a valid time, else its text.
void WriteDateField(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, QStringView text,
                    std::optional<lxw_datetime> date, lxw_format* format)
{
    if (text.isEmpty())
        return;
    // Without a number format a date cell would show a bare serial number, so a missing format
    // leads to text just as a missing date does.
    if (date && format) {
        Check(Library().worksheet_write_datetime(sheet, row, column, &*date, format));
        return;
    }
    WriteText(sheet, row, column, text);
}

// Writes the results sheet; false when a stop came first.
bool WriteResultsSheet(lxw_workbook* workbook, const WorkbookContent& content, const CellFormats& formats,
                       const std::function<bool()>& stopRequested, const std::function<void(qsizetype)>& progress)
{
    lxw_worksheet* sheet = Library().workbook_add_worksheet(workbook, kResultsSheetName.toUtf8().constData());
    const LineFormat& format = content.format;
    // The kinds match the fields by position, so content.rows must have been built with these same
    // columns and the same split setting.
    const std::vector<FieldKind> kinds = RowFieldKinds(format.columns, format.splitLatitudeLongitude);
    ColumnWidths widths(kinds.size());
    lxw_row_t row = 0;
    if (content.headerRow) {
        WriteHeaderRow(sheet, HeaderNames(format.columns, format.splitLatitudeLongitude),
                       static_cast<lxw_row_t>(content.rows.size()), formats.header, widths);
        ++row;
    }
    constexpr qsizetype kRowsBetweenChecks = 256;
    for (qsizetype i = 0; i < static_cast<qsizetype>(content.rows.size()); ++i, ++row) {
        // Record 0 is among the checked ones, so a stop asked for beforehand is seen before any
        // record is written.
        if (i % kRowsBetweenChecks == 0) {
            if (stopRequested && stopRequested())
                return false;
            if (progress)
                progress(i);
        }
        const RecordRow& record = content.rows[static_cast<std::size_t>(i)];
        const std::vector<QStringView> fields = record.fields();
        // The bound by kinds also protects widths, which was made with as many entries.
        for (std::size_t column = 0; column < fields.size() && column < kinds.size(); ++column) {
            const QStringView text = fields[column];
            const auto cellColumn = static_cast<lxw_col_t>(column);
            widths.fit(column, DisplayWidth(text));
            switch (kinds[column]) {
            case FieldKind::Text: WriteText(sheet, row, cellColumn, text); break;
            case FieldKind::ShootingDate:
                WriteDateField(sheet, row, cellColumn, text, ShootingDateOf(text, format.dateSlash),
                               formats.shootingDate);
                break;
            case FieldKind::TimeStamp: {
                const std::optional<lxw_datetime> time = TimeStampOf(record.lastWriteTime());
                // Mirrors FormatTimeStamp, so that the cell drops the time exactly where the text
                // does.
                const bool dateAlone = time && time->hour == 0 && time->min == 0 && time->sec == 0;
                WriteDateField(sheet, row, cellColumn, text, time,
                               dateAlone ? formats.timeStampDate : formats.timeStamp);
                break;
            }
            }
        }
    }
    widths.apply(sheet);
    if (progress)
        progress(static_cast<qsizetype>(content.rows.size()));
    return true;
}

void WriteWithoutLinesSheet(lxw_workbook* workbook, const std::vector<NoLineEntry>& entries, lxw_format* bold)
{
    lxw_worksheet* sheet = Library().workbook_add_worksheet(workbook, kWithoutLinesSheetName.toUtf8().constData());
    ColumnWidths widths(2);
    // The sheet is made even when there are no entries; the filter then covers the header row
    // alone.
    WriteHeaderRow(sheet, {QStringLiteral("パス"), QStringLiteral("理由")}, static_cast<lxw_row_t>(entries.size()),
                   bold, widths);
    lxw_row_t row = 1;
    for (const NoLineEntry& entry : entries) {
        WriteText(sheet, row, 0, entry.path);
        WriteText(sheet, row, 1, entry.reason);
        widths.fit(0, DisplayWidth(entry.path));
        widths.fit(1, DisplayWidth(entry.reason));
        ++row;
    }
    widths.apply(sheet);
}

// A count with its thousands grouped by commas, as the bounds are written.
QString Grouped(qsizetype count)
{
    // The locale is fixed, so the message reads the same whatever the user's settings: 1234567
    // gives 1,234,567.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(count);
}

QString TooManyRows(const QString& sheet, qsizetype rows)
{
    return QStringLiteral("ブックのシート \"%1\" に %2 行は入りません。シートは %3 行までです。CSV で保存して下さい。")
        .arg(sheet, Grouped(rows), Grouped(kSheetRowLimit));
}

}  // namespace

// Gives the message for the first bound that is broken, or nothing. The row counts come first, as
// they need no look at the texts; then each text of the results and each path and reason is
// measured.
std::optional<QString> WorkbookBoundsError(const WorkbookContent& content)
{
    const qsizetype resultRows = static_cast<qsizetype>(content.rows.size()) + (content.headerRow ? 1 : 0);
    if (resultRows > kSheetRowLimit)
        return TooManyRows(kResultsSheetName, resultRows);
    // This sheet always has its header row, hence the fixed 1.
    const qsizetype withoutLineRows = static_cast<qsizetype>(content.withoutLines.size()) + 1;
    if (withoutLineRows > kSheetRowLimit)
        return TooManyRows(kWithoutLinesSheetName, withoutLineRows);

    const auto tooLong = [](QStringView text, qsizetype row) -> std::optional<QString> {
        const qsizetype characters = CharacterCount(text);
        if (characters <= kCellCharacterLimit)
            return std::nullopt;
        return QStringLiteral("ブックのセルは %1 文字までですが、%2 行目に %3 文字の値があります。CSV で保存して下さい。")
            .arg(Grouped(kCellCharacterLimit), Grouped(row),
                 Grouped(characters));
    };
    for (std::size_t i = 0; i < content.rows.size(); ++i) {
        for (const QStringView field : content.rows[i].fields()) {
            if (auto error = tooLong(field, static_cast<qsizetype>(i) + 1))
                return error;
        }
    }
    for (std::size_t i = 0; i < content.withoutLines.size(); ++i) {
        for (const QString& text : {content.withoutLines[i].path, content.withoutLines[i].reason}) {
            if (auto error = tooLong(text, static_cast<qsizetype>(i) + 1))
                return error;
        }
    }
    return std::nullopt;
}

bool WriteWorkbook(const QString& path, const WorkbookContent& content, const std::function<bool()>& stopRequested,
                   const std::function<void(qsizetype)>& progress)
{
    if (const std::optional<QString> error = WorkbookBoundsError(content))
        throw UserError(*error);
    LoadedWorkbookLibrary();  // a library that cannot be loaded is said before anything is made

    // The library writes a whole file by its name: a private folder holds it until it is
    // complete, and its bytes then take path's place as every results file does.
    const QTemporaryDir folder;
    // The folder is declared before the workbook, so on every way out the workbook is freed first
    // and the folder is then removed with its contents.
    if (!folder.isValid())
        throw UserError(kWriteError);
    const QByteArray folderPath = QFile::encodeName(folder.path());
    const QByteArray workbookPath = QFile::encodeName(folder.filePath(QStringLiteral("results.xlsx")));
    lxw_workbook_options options{};
    // The library keeps only the current row in memory and puts earlier ones in a temporary file,
    // so a row that has been left cannot be written to again.
    options.constant_memory = LXW_TRUE;
    // tmpdir only points at these bytes, so folderPath has to be a variable that outlives the
    // workbook.
    options.tmpdir = const_cast<char*>(folderPath.constData());
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(Library().workbook_new_opt(workbookPath.constData(), &options));
    if (!workbook)
        throw UserError(kWriteError);

    const CellFormats formats = FormatsFor(workbook.get(), content.format);
    if (!WriteResultsSheet(workbook.get(), content, formats, stopRequested, progress))
        return false;
    WriteWithoutLinesSheet(workbook.get(), content.withoutLines, formats.header);
    // workbook_close frees the workbook even when it fails, so ownership is released first;
    // otherwise WorkbookCloser would free it a second time.
    const lxw_error closed = Library().workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR)
        throw UserError(kWriteError);

    QFile written(folder.filePath(QStringLiteral("results.xlsx")));
    if (!written.open(QIODevice::ReadOnly))
        throw UserError(kWriteError);
    // The stop is asked about once more in here, so false can still come after the workbook is
    // complete.
    return WriteResultsFile(path, written.readAll(), stopRequested);
}

}  // namespace velto
