// The thumbnails of the results window's table page over real photographs: how many are
// decoded as a person pages down and as they fling through the rows, next to the rows on
// screen, and how long the window thread goes without answering meanwhile.
//
//   velto_thumbnail_bench [--rows N] [--runs R]
//
// The rows are the shared sample photographs over and over (each row its own thumbnail to
// decode: the cache is by row). Each run builds a fresh page (1200 by 800) and waits for the
// first page's thumbnails; then ten steps of a page down, each waited for until its
// thumbnails are drawn; then a fling: 60 steps of three rows, 16 ms apart (a wheel or a
// dragged scroll bar), and the wait for the rows it ends on. Decodes are counted where the
// decoder is called. Figures are medians over the runs (worst beside the stalls).
//
// The platform is Qt's: QT_QPA_PLATFORM=offscreen, or xcb under an X server (Xvfb).

#include "bench/stall_watch.h"
#include "output/record_line.h"
#include "ui/result_table_model.h"
#include "ui/result_table_page.h"
#include "ui/thumbnail_image.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Worst(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

// count rows over the sample photographs, in turn: the file name and the shooting date.
std::shared_ptr<velto::ResultRows> SampleRows(int count)
{
    const QString folder = QStringLiteral(VELTO_SAMPLES_DIR);
    const QStringList samples = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    if (samples.isEmpty())
        return nullptr;
    velto::ColumnOptions options;
    options.SelectedColumns = {velto::Column::FileName, velto::Column::ShootingDate};
    const velto::LineFormat format(options, velto::LocaleFormats::forLocale(QLocale(QLocale::Japanese, QLocale::Japan)));
    velto::TargetLists targets;
    std::vector<velto::NativePath> names;
    for (int i = 0; i < count; ++i)
        names.push_back(velto::NativePath::fromBytes(QFile::encodeName(samples[i % samples.size()])));
    targets.appendFolder(velto::NativePath::fromBytes(QFile::encodeName(folder)), names);
    auto rows = std::make_shared<velto::ResultRows>();
    velto::ResultTable table(velto::LineFields(options.SelectedColumns, false));
    for (int i = 0; i < count; ++i) {
        velto::ExifValues values;
        values.RecordFound = true;
        values.ShootingDate = QStringLiteral("2008:05:30 15:56:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
        velto::RecordCells cells;
        rows->lines.append(velto::BuildRecordLine(
            values, format, {folder, samples[i % samples.size()], velto::FileTime{1600000000}}, &cells));
        table.add(cells, targets, i);
    }
    rows->table = std::make_shared<const velto::ResultTable>(std::move(table));
    return rows;
}

int RowsOnScreen(const QTableView& table)
{
    const int last = table.rowAt(table.viewport()->height() - 1);
    return (last < 0 ? table.model()->rowCount() - 1 : last) - table.rowAt(0) + 1;
}

// Waits until the rows on screen have asked for their thumbnails and every one is decoded.
bool WaitForThumbnails(velto::ResultTablePage& page, const QTableView& table)
{
    return QTest::qWaitFor(
        [&] {
            if (!page.thumbnails().idle())
                return false;
            for (int row = table.rowAt(0), last = row + RowsOnScreen(table); row < last; ++row)
                if (!page.thumbnails().thumbnail(page.model().recordAt(row)))
                    return false;
            return true;
        },
        30000);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int rowCount = 5000;
    int runs = 5;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--rows"))
            rowCount = arguments[i + 1].toInt();
        else if (arguments[i] == QLatin1String("--runs"))
            runs = arguments[i + 1].toInt();
    }
    const auto rows = SampleRows(rowCount);
    if (!rows) {
        std::fprintf(stderr, "no sample photographs in %s\n", VELTO_SAMPLES_DIR);
        return 1;
    }

    std::atomic<int> decodes{0};
    const velto::ThumbnailDecoder counted = [&decodes](const velto::NativePath& path, QSize fit) {
        ++decodes;
        return velto::DecodeEmbeddedThumbnail(path, fit);
    };
    std::vector<double> firstPage, pageRatios, flingRatios, pageStalls, flingStalls, pageShown, flingRows;
    int onScreen = 0;
    for (int run = 0; run < runs; ++run) {
        velto::ResultTablePage page(rows, nullptr, counted);
        page.resize(1200, 800);
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            std::fprintf(stderr, "the page was not shown\n");
        auto& table = *page.findChild<QTableView*>(QStringLiteral("resultTable"));
        decodes = 0;
        if (!WaitForThumbnails(page, table))
            std::fprintf(stderr, "the first page's thumbnails never came\n");
        onScreen = RowsOnScreen(table);
        firstPage.push_back(double(decodes) / onScreen);

        velto::bench::StallWatch watch;
        QScrollBar& bar = *table.verticalScrollBar();
        for (int step = 0; step < 10; ++step) {
            decodes = 0;
            QElapsedTimer clock;
            watch.start();
            clock.start();
            bar.setValue(bar.value() + bar.pageStep());
            if (!WaitForThumbnails(page, table))
                std::fprintf(stderr, "a page's thumbnails never came\n");
            pageShown.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            pageStalls.push_back(watch.stopMs());
            pageRatios.push_back(double(decodes) / RowsOnScreen(table));
        }

        decodes = 0;
        const int before = bar.value();
        watch.start();
        for (int step = 0; step < 60; ++step) {
            bar.setValue(bar.value() + 3);
            QTest::qWait(16);
        }
        if (!WaitForThumbnails(page, table))
            std::fprintf(stderr, "the fling's thumbnails never came\n");
        flingStalls.push_back(watch.stopMs());
        flingRows.push_back(bar.value() - before);
        flingRatios.push_back(double(decodes) / RowsOnScreen(table));
    }

    std::printf("%d rows over the samples, %d runs, %d rows on screen\n", rowCount, runs, onScreen);
    std::printf("first page:   decodes / rows on screen %.2f\n", Median(firstPage));
    std::printf("page down:    decodes / rows on screen %.2f (worst %.2f); thumbnails drawn after %.1f ms; "
                "longest stall %.1f ms (worst %.1f)\n",
                Median(pageRatios), Worst(pageRatios), Median(pageShown), Median(pageStalls), Worst(pageStalls));
    std::printf("fling of %.0f rows: decodes / rows on screen %.2f (worst %.2f); longest stall %.1f ms (worst %.1f)\n",
                Median(flingRows), Median(flingRatios), Worst(flingRatios), Median(flingStalls), Worst(flingStalls));
    return 0;
}
