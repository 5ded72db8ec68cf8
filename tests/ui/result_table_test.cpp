// The results window's table: rows over the run's values, sorted and filtered off the
// window's thread.

#include "output/record_line.h"
#include "tests/fixtures/record_harness.h"
#include "ui/result_rows.h"
#include "ui/result_table_model.h"
#include "ui/result_table_page.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include <QCheckBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QUrl>

namespace velto {
namespace {

// Stands in for the desktop's viewer: notes the addresses it is asked to open.
class Viewer : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

struct Photo {
    const char* title;
    const char* date;
    const char* name;
    std::int64_t lastWrite;
};

// The rows of a run over the photographs with the columns chosen, a header line first.
std::shared_ptr<const ResultRows> RowsOf(const std::vector<Photo>& photos, const std::vector<Column>& columns)
{
    ColumnOptions options;
    options.SelectedColumns = columns;
    const LineFormat format(options, test::JapaneseFormats());
    auto rows = std::make_shared<ResultRows>();
    rows->lines.append(QStringLiteral("header"));
    rows->firstRecord = 1;
    ResultTable table(LineFields(columns, false));
    TargetLists targets;
    std::vector<NativePath> names;
    for (const Photo& photo : photos)
        names.push_back(NativePath::fromBytes(photo.name));
    targets.appendFolder(NativePath::fromBytes("/photos"), names);
    for (const Photo& photo : photos) {
        ExifValues values;
        values.RecordFound = true;
        values.Title = QString::fromUtf8(photo.title);
        values.ShootingDate = QString::fromUtf8(photo.date);
        RecordCells cells;
        rows->lines.append(BuildRecordLine(
            values, format, {QStringLiteral("F"), QString::fromUtf8(photo.name), FileTime{photo.lastWrite}}, &cells));
        table.add(cells, targets, table.rowCount());
    }
    rows->table = std::make_shared<const ResultTable>(std::move(table));
    return rows;
}

QStringList ColumnTexts(const ResultTableModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

void WaitForOrder(const ResultTableModel& model)
{
    ASSERT_TRUE(QTest::qWaitFor([&model] { return !model.arranging(); }));
}

const std::vector<Photo> kPhotos = {
    {"b 夏", "2011:12:05 10:30:00", "c.jpg", 300},
    {"A \"冬\"", "", "a.jpg", 100},
    {"=c", "2009:01:02 08:00:00", "b.jpg", 200},
    {"B", "2011:12:05", "d.jpg", 400},
};

TEST(ResultTableModel, ShowsTheChosenFieldsInTheirOrderAsTheyAreSavedWithoutQuoting)
{
    ResultTableModel model(RowsOf(kPhotos, {Column::FileName, Column::Title, Column::ShootingDate}));
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("ファイル名"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("標題（又はコメント）"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("撮影日時"));
    EXPECT_EQ(ColumnTexts(model, 0), (QStringList{"c.jpg", "a.jpg", "b.jpg", "d.jpg"}));  // the run's order
    EXPECT_EQ(ColumnTexts(model, 1), (QStringList{"b 夏", "A \"冬\"", "=c", "B"}));
    EXPECT_EQ(ColumnTexts(model, 2), (QStringList{"2011:12:05 10:30:00", "", "2009:01:02 08:00:00", "2011:12:05"}));
}

// Dates and time stamps sort as times, text regardless of letter case; equal values keep the
// run's order, and a column below 0 goes back to it.
TEST(ResultTableModel, SortsByAnyColumnDatesAsTimes)
{
    ResultTableModel model(RowsOf(kPhotos, {Column::Title, Column::ShootingDate, Column::TimeStamp, Column::FileName}));
    const struct {
        int column;
        Qt::SortOrder order;
        QStringList names;
    } cases[] = {
        {1, Qt::AscendingOrder, {"a.jpg", "b.jpg", "d.jpg", "c.jpg"}},  // no date first; a day before its times
        {1, Qt::DescendingOrder, {"c.jpg", "d.jpg", "b.jpg", "a.jpg"}},
        {2, Qt::AscendingOrder, {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}},
        {0, Qt::AscendingOrder, {"b.jpg", "a.jpg", "d.jpg", "c.jpg"}},  // "=c", "A", "B", "b 夏"
        {-1, Qt::AscendingOrder, {"c.jpg", "a.jpg", "b.jpg", "d.jpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        model.sort(c.column, c.order);
        WaitForOrder(model);
        EXPECT_EQ(ColumnTexts(model, 3), c.names);
    }
}

// The filter keeps the rows that hold its text in any column, regardless of case, in the
// order of the sort; a quote is looked for as the value holds it.
TEST(ResultTableModel, FiltersByTextInAnyColumnKeepingTheSort)
{
    ResultTableModel model(RowsOf(kPhotos, {Column::Title, Column::ShootingDate, Column::FileName}));
    model.sort(1, Qt::DescendingOrder);
    model.setFilterText(QStringLiteral("2011"));
    WaitForOrder(model);
    EXPECT_EQ(ColumnTexts(model, 2), (QStringList{"c.jpg", "d.jpg"}));
    const struct {
        const char* text;
        QStringList names;
    } cases[] = {
        {"b", {"c.jpg", "d.jpg", "b.jpg"}},         {"\"冬\"", {"a.jpg"}}, {"夏", {"c.jpg"}}, {"nothing", {}},
        {"", {"c.jpg", "d.jpg", "b.jpg", "a.jpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        model.setFilterText(QString::fromUtf8(c.text));
        WaitForOrder(model);
        EXPECT_EQ(ColumnTexts(model, 2), c.names);
        EXPECT_EQ(model.totalRows(), 4);
    }
}

// A row keeps its photograph's path whatever the order, for the desktop's viewer.
TEST(ResultTableModel, KnowsEachRowsPhotograph)
{
    ResultTableModel model(RowsOf(kPhotos, {Column::ShootingDate}));
    model.sort(0, Qt::DescendingOrder);
    WaitForOrder(model);
    EXPECT_EQ(model.photoPath(0).text, QStringLiteral("/photos/c.jpg"));
    EXPECT_EQ(model.photoPath(3).text, QStringLiteral("/photos/a.jpg"));
    EXPECT_EQ(model.folderPath(3).text, QStringLiteral("/photos"));
}

// A double click on a row, or Enter, opens its photograph in the desktop's viewer.
TEST(ResultTablePage, ADoubleClickOrEnterOpensThePhotograph)
{
    Viewer viewer;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "open");
    ResultTablePage page(RowsOf(kPhotos, {Column::ShootingDate, Column::FileName}));
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto& table = *page.findChild<QTableView*>(QStringLiteral("resultTable"));
    const QModelIndex second = table.model()->index(1, 0);
    // As a double click comes: a click, and then the second press.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(second).center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(second).center());
    table.setCurrentIndex(table.model()->index(2, 1));
    QTest::keyClick(&table, Qt::Key_Return);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(viewer.opened, (QList<QUrl>{QUrl::fromLocalFile("/photos/a.jpg"), QUrl::fromLocalFile("/photos/b.jpg")}));
}

// The photographs whose thumbnails were asked for, from the worker threads.
struct DecodedPaths {
    std::mutex mutex;
    std::set<QString> paths;

    ThumbnailDecoder decoder()
    {
        return [this](const NativePath& path, QSize fit) {
            const std::lock_guard lock(mutex);
            paths.insert(path.text);
            QImage image(fit, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            return image;
        };
    }
    std::set<QString> take()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(paths, {});
    }
};

std::set<QString> PathsOnScreen(const QTableView& table, const ResultTableModel& model)
{
    std::set<QString> paths;
    const int last = table.rowAt(table.viewport()->height() - 1);
    for (int row = table.rowAt(0); row <= (last < 0 ? model.rowCount() - 1 : last); ++row)
        paths.insert(model.photoPath(row).text);
    return paths;
}

// Thumbnails are decoded for the rows on screen only: at the top, at the end, and after many
// scroll steps in a row, for the rows they end on alone. Hidden, the
// column asks for none and the rows are as high as their text.
TEST(ResultTablePage, AsksForTheThumbnailsOfTheRowsOnScreenOnly)
{
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back("p" + std::to_string(i) + ".jpg");
    std::vector<Photo> photos;
    for (const std::string& name : names)
        photos.push_back({"t", "2011:12:05 10:30:00", name.c_str(), 100});
    DecodedPaths decoded;
    ResultTablePage page(RowsOf(photos, {Column::FileName}), nullptr, decoded.decoder());
    page.resize(500, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto& table = *page.findChild<QTableView*>(QStringLiteral("resultTable"));
    const ResultTableModel& model = page.model();
    EXPECT_GE(table.verticalHeader()->defaultSectionSize(), page.thumbnails().fit().height());

    const auto waitForThumbnails = [&] {
        const std::set<QString> onScreen = PathsOnScreen(table, model);
        EXPECT_GT(onScreen.size(), 3u);
        EXPECT_LT(onScreen.size(), 30u);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (int row = table.rowAt(0); row <= table.rowAt(table.viewport()->height() - 1); ++row)
                if (!model.index(row, 0).data(Qt::DecorationRole).isValid())
                    return false;
            return true;
        }));
        QTest::qWait(100);  // and nothing more comes
        EXPECT_EQ(decoded.take(), onScreen);
    };
    waitForThumbnails();
    table.scrollToBottom();
    waitForThumbnails();
    for (int value = 0; value < table.verticalScrollBar()->maximum() / 2; value += 3)
        table.verticalScrollBar()->setValue(value);
    waitForThumbnails();

    page.findChild<QCheckBox*>(QStringLiteral("thumbnailsBox"))->click();
    EXPECT_TRUE(table.isColumnHidden(0));
    EXPECT_LT(table.verticalHeader()->defaultSectionSize(), page.thumbnails().fit().height());
    table.scrollToTop();
    QTest::qWait(200);
    EXPECT_TRUE(decoded.take().empty());
}

TEST(ShootingDateKey, OrdersDatesAsTimes)
{
    EXPECT_EQ(ShootingDateKey(u"2011:12:05 10:30:00"), 20111205103000);
    EXPECT_EQ(ShootingDateKey(u"2011/12/05 10:30:00"), 20111205103000);
    EXPECT_EQ(ShootingDateKey(u"2011:12:05"), 20111205000000);
    EXPECT_EQ(ShootingDateKey(u"    :  :     :  :  "), std::nullopt);
    EXPECT_EQ(ShootingDateKey(u""), std::nullopt);
}

}  // namespace
}  // namespace velto

#include "result_table_test.moc"
