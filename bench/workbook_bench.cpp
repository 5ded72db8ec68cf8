// The workbook writer against libxlsxwriter alone writing the same cells: the rows of a large
// run (200,000 by default) saved as a workbook, each side timed five times, medians printed,
// with the process's peak memory. Run with a row count to see how memory grows with rows. It
// also tells what a run's record costs kept as its line (the text files' form) and as its row
// (the workbook's form), which is what a run that keeps one form rather than both saves.

#include "output/record_fields.h"
#include "output/record_line.h"
#include "output/workbook_file.h"
#include "text/locale_formats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace velto;

const std::vector<Column> kColumns{Column::Title,  Column::ShootingDate, Column::ShootingPlace, Column::CameraModel,
                                   Column::Author, Column::Folder,       Column::FileName,      Column::TimeStamp};

ExifValues Values(int i)
{
    ExifValues values;
    values.RecordFound = true;
    values.Title = QStringLiteral("旅行の写真 %1").arg(i);
    values.ShootingDate = QStringLiteral("2023:%1:%2 10:%3:00")
                              .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                              .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                              .arg(i % 60, 2, 10, QLatin1Char('0'));
    values.Latitude.hemisphere = Hemisphere::Positive;
    values.Latitude.parts = std::array<Rational, 3>{Rational{35, 1}, Rational{i % 60, 1}, Rational{123, 10}};
    values.Longitude.hemisphere = Hemisphere::Positive;
    values.Longitude.parts = std::array<Rational, 3>{Rational{139, 1}, Rational{45, 1}, Rational{67, 10}};
    values.Model = QStringLiteral("Camera Model X%1").arg(i % 7);
    values.Author = QStringLiteral("撮影者");
    return values;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The same cells written by the library alone, from texts already in UTF-8 and dates already
// taken apart.
struct LibraryRow {
    std::vector<QByteArray> texts;  // empty where a date cell goes
    lxw_datetime shot;
    lxw_datetime stamp;
};

void WriteWithLibraryAlone(const QString& path, std::vector<LibraryRow>& rows)
{
    const QTemporaryDir folder;
    const QByteArray tmp = folder.path().toUtf8();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(tmp.constData());
    lxw_workbook* workbook = workbook_new_opt(path.toUtf8().constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "抽出結果");
    lxw_format* shot = workbook_add_format(workbook);
    format_set_num_format(shot, "yyyy:mm:dd hh:mm:ss");
    lxw_format* stamp = workbook_add_format(workbook);
    format_set_num_format(stamp, "yyyy/mm/dd h:mm:ss");
    lxw_row_t row = 0;
    for (LibraryRow& cells : rows) {
        for (lxw_col_t column = 0; column < cells.texts.size(); ++column) {
            if (column == 1)
                worksheet_write_datetime(sheet, row, column, &cells.shot, shot);
            else if (column == 8)
                worksheet_write_datetime(sheet, row, column, &cells.stamp, stamp);
            else
                worksheet_write_string(sheet, row, column, cells.texts[column].constData(), nullptr);
        }
        ++row;
    }
    workbook_add_worksheet(workbook, "行のないファイル");
    workbook_close(workbook);
}

// The heap in use: what a form of the records costs is how much it grows.
double HeapBytesInUse()
{
    return static_cast<double>(mallinfo2().uordblks);
}

long PeakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int rowCount = argc > 1 ? std::atoi(argv[1]) : 200'000;
    ColumnOptions options;
    options.SelectedColumns = kColumns;
    options.splitLatitudeLongitude = true;
    const LineFormat format(options, LocaleFormats::forLocale(QLocale(QLocale::Japanese, QLocale::Japan)));

    const QString folder = QStringLiteral("/home/user/写真/2023");
    const auto name = [](int i) { return QStringLiteral("IMG_%1.JPG").arg(i, 6, 10, QLatin1Char('0')); };
    const auto time = [](int i) { return FileTime{1'700'000'000 + i * 60}; };
    const double heapBeforeRows = HeapBytesInUse();
    std::vector<RecordRow> rows;
    for (int i = 0; i < rowCount; ++i)
        rows.push_back(BuildRecordRow(Values(i), format, {folder, name(i), time(i)}));
    const double heapBeforeLines = HeapBytesInUse();
    QStringList lines;
    for (int i = 0; i < rowCount; ++i)
        lines.append(BuildRecordLine(Values(i), format, {folder, name(i), time(i)}));
    const double lineBytes = (HeapBytesInUse() - heapBeforeLines) / rowCount;
    const double rowBytes = (heapBeforeLines - heapBeforeRows) / rowCount;
    std::printf("memory per record: %.0f bytes as its line, %.0f bytes as its row, %.0f bytes as both\n", lineBytes,
                rowBytes, lineBytes + rowBytes);
    lines.clear();
    lines.squeeze();

    std::vector<LibraryRow> libraryRows;
    for (int i = 0; i < rowCount; ++i) {
        LibraryRow library;
        for (const QStringView field : rows[static_cast<std::size_t>(i)].fields())
            library.texts.push_back(field.toUtf8());
        library.shot = {2023, i % 12 + 1, i % 28 + 1, 10, i % 60, 0};
        library.stamp = {2023, 11, 15, 7, 13, static_cast<double>((i * 60) % 60)};
        libraryRows.push_back(std::move(library));
    }
    const long beforeKiB = PeakMemoryKiB();

    const QTemporaryDir out;
    const std::vector<NoLineEntry> none;
    std::vector<double> ours;
    std::vector<double> library;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        WriteWorkbook(out.filePath(QStringLiteral("ours.xlsx")), {format, true, rows, none});
        ours.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        timer.restart();
        WriteWithLibraryAlone(out.filePath(QStringLiteral("library.xlsx")), libraryRows);
        library.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    const double oursMedian = Median(ours);
    const double libraryMedian = Median(library);
    std::printf("%d rows: ours %.3f s, library alone %.3f s (medians of 5), ours adds %.1f %%\n", rowCount, oursMedian,
                libraryMedian, (oursMedian / libraryMedian - 1.0) * 100.0);
    std::printf("peak memory: %ld KiB with the rows made, %ld KiB after the writes\n", beforeKiB, PeakMemoryKiB());
    return 0;
}
