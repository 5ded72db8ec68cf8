// The results window's table page on a large result: how soon a sort or a filter shows its
// rows, how long the window thread goes without answering meanwhile, and what the table costs
// in memory next to the lines it shows.
//
//   velto_table_bench [--rows N] [--runs R]
//
// The rows are record lines put together as a run does (every column, a header line first),
// with varied titles, dates, models, folders and names. Each run builds a fresh page, shows
// it, and then, as a user would: a click on the title heading, on the date heading twice, on
// the time stamp heading, a word typed into the filter box, a date part typed, the box
// cleared (the box follows the typing once it pauses for 150 ms, which the times include).
// Times are medians over the runs; memory is measured from the heap (mallinfo2).
//
// The platform is Qt's: QT_QPA_PLATFORM=offscreen, or xcb under an X server (Xvfb).

#include "bench/stall_watch.h"
#include "output/header_line.h"
#include "output/record_line.h"
#include "ui/result_table_model.h"
#include "ui/result_table_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

struct Result {
    std::shared_ptr<velto::ResultRows> rows;
    std::size_t lineBytes = 0;
};

// N record lines of every column, as a run over a photo library would give them.
Result MakeRows(int count)
{
    const QStringList titles = {QStringLiteral("夏の北海道旅行"),
                                QStringLiteral("Birthday party"),
                                QStringLiteral("運動会 \"徒競走\""),
                                QStringLiteral("Sunset over the bay, Kamakura"),
                                QString(),
                                QStringLiteral("新年会")};
    const QStringList models = {QStringLiteral("Canon EOS 40D"), QStringLiteral("NIKON D70"),
                                QStringLiteral("iPhone 12 mini"), QStringLiteral("DMC-GX7")};
    const QStringList authors = {QStringLiteral("髙橋 一郎"), QString(), QStringLiteral("Jane Doe")};
    velto::ColumnOptions options;  // every column, the header line
    const velto::LineFormat format(options, velto::LocaleFormats::forLocale(QLocale(QLocale::Japanese, QLocale::Japan)));
    std::mt19937 random(35);
    Result result;
    result.rows = std::make_shared<velto::ResultRows>();
    // The photographs' folders and names, as a run's target lists hold them: 500 to a folder.
    velto::TargetLists targets;
    for (int i = 0; i < count; ++i) {
        if (i % 500 == 0)
            targets.appendFolder(
                velto::NativePath::fromBytes(QStringLiteral("/home/user/写真/%1").arg(i / 500).toUtf8()), {});
        targets.FileList.push_back(
            {static_cast<qsizetype>(targets.FolderList.size()) - 1,
             velto::NativePath::fromBytes(QStringLiteral("IMG_%1.JPG").arg(i, 6, 10, QLatin1Char('0')).toUtf8())});
    }
    const std::size_t before = HeapInUse();
    QStringList lines;
    lines.append(velto::BuildHeaderLine(options.SelectedColumns, false));
    std::vector<velto::RecordCells> cells(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        velto::ExifValues values;
        values.RecordFound = true;
        values.Title = titles[static_cast<qsizetype>(random() % 6)];
        values.Model = models[static_cast<qsizetype>(random() % 4)];
        values.Author = authors[static_cast<qsizetype>(random() % 3)];
        values.ShootingDate = QStringLiteral("%1:%2:%3 %4:%5:%6")
                                  .arg(2000 + random() % 25)
                                  .arg(1 + random() % 12, 2, 10, QLatin1Char('0'))
                                  .arg(1 + random() % 28, 2, 10, QLatin1Char('0'))
                                  .arg(random() % 24, 2, 10, QLatin1Char('0'))
                                  .arg(random() % 60, 2, 10, QLatin1Char('0'))
                                  .arg(random() % 60, 2, 10, QLatin1Char('0'));
        values.Latitude.parts = {{velto::Rational{35, 1}, velto::Rational{static_cast<std::int32_t>(random() % 60), 1},
                                  velto::Rational{static_cast<std::int32_t>(random() % 600), 10}}};
        values.Latitude.hemisphere = velto::Hemisphere::Positive;
        const velto::TargetFile& file = targets.FileList[static_cast<std::size_t>(i)];
        const QString& folder = targets.FolderList[static_cast<std::size_t>(file.folder)].path.text;
        const QString& name = file.name.text;
        lines.append(velto::BuildRecordLine(
            values, format, {folder, name, velto::FileTime{1600000000 + static_cast<std::int64_t>(random() % 100000000)}},
            &cells[static_cast<std::size_t>(i)]));
    }
    result.lineBytes = HeapInUse() - before - cells.capacity() * sizeof(velto::RecordCells);
    velto::ResultTable table(velto::LineFields(options.SelectedColumns, false));
    for (std::size_t i = 0; i < cells.size(); ++i)
        table.add(cells[i], targets, static_cast<qsizetype>(i));
    result.rows->lines = std::move(lines);
    result.rows->firstRecord = 1;
    result.rows->table = std::make_shared<const velto::ResultTable>(std::move(table));
    return result;
}

struct Step {
    const char* what;
    std::function<void(velto::ResultTablePage&)> act;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int rowCount = 200000;
    int runs = 5;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--rows"))
            rowCount = arguments[i + 1].toInt();
        else if (arguments[i] == QLatin1String("--runs"))
            runs = arguments[i + 1].toInt();
    }

    const Result result = MakeRows(rowCount);
    const auto heading = [](int column) {
        return [column](velto::ResultTablePage& page) {
            QHeaderView* header = page.findChild<QTableView*>(QStringLiteral("resultTable"))->horizontalHeader();
            const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
        };
    };
    const auto type = [](const char* text) {
        return [text](velto::ResultTablePage& page) {
            page.findChild<QLineEdit*>(QStringLiteral("tableFilter"))->setText(QString::fromUtf8(text));
        };
    };
    // Columns: the thumbnails, then title, date, place, model, author, folder, name, time stamp.
    const std::vector<Step> steps = {
        {"sort by title", heading(1)},      {"sort by date", heading(2)},        {"date, reversed", heading(2)},
        {"sort by time stamp", heading(8)}, {"filter \"canon\"", type("canon")}, {"filter \"2019:0\"", type("2019:0")},
        {"filter cleared", type("")},
    };
    std::map<std::string, std::vector<double>> shown;
    std::map<std::string, std::vector<double>> stalls;
    std::map<std::string, std::vector<double>> busy;
    std::vector<double> tableRatios;
    std::vector<double> heapRatios;
    std::vector<double> openStalls;
    for (int run = 0; run < runs; ++run) {
        velto::bench::StallWatch watch;
        watch.start();
        const std::size_t heapBefore = HeapInUse();
        velto::ResultTablePage page(result.rows);
        page.resize(1200, 800);
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            std::fprintf(stderr, "the page was not shown\n");
        QTest::qWait(50);
        openStalls.push_back(watch.stopMs());
        for (const Step& step : steps) {
            auto& model = page.model();
            bool done = false;
            const auto connection = QObject::connect(&model, &velto::ResultTableModel::arranged,
                                                     [&done] { done = true; });
            QElapsedTimer clock;
            watch.start();
            clock.start();
            step.act(page);
            if (!QTest::qWaitFor([&done] { return done; }, 30000))
                std::fprintf(stderr, "%s: the rows never came\n", step.what);
            page.repaint();  // the rows drawn
            const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            QTest::qWait(20);
            stalls[step.what].push_back(watch.stopMs());
            busy[step.what].push_back(watch.busiestMs());
            shown[step.what].push_back(ms);
            QObject::disconnect(connection);
        }
        tableRatios.push_back(static_cast<double>(page.model().memoryBytes()) / static_cast<double>(result.lineBytes));
        // Everything the page holds at the end, the view's own bookkeeping of 200,000 rows
        // included (and whatever Qt caches on the way, which makes this an upper bound).
        heapRatios.push_back(static_cast<double>(HeapInUse() - heapBefore) / static_cast<double>(result.lineBytes));
    }

    std::printf("%d rows, %d runs; lines %.1f MB (%.0f bytes a line)\n", rowCount, runs,
                static_cast<double>(result.lineBytes) / 1e6, static_cast<double>(result.lineBytes) / rowCount);
    std::printf("page opened: longest stall %.1f ms\n", Median(openStalls));
    for (const Step& step : steps) {
        std::printf(
            "%-20s shown after %6.1f ms; longest stall %5.1f ms (worst %5.1f), of it working %5.1f ms (worst %5.1f)\n",
            step.what, Median(shown[step.what]), Median(stalls[step.what]),
            *std::max_element(stalls[step.what].begin(), stalls[step.what].end()), Median(busy[step.what]),
            *std::max_element(busy[step.what].begin(), busy[step.what].end()));
    }
    std::printf("table memory / lines: %.2f (the model's own), %.2f (the heap's growth with the page)\n",
                Median(tableRatios), Median(heapRatios));
    return 0;
}
