#include "ui/result_table_page.h"

#include "ui/design_metrics.h"
#include "ui/result_table_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace velto {

namespace {

// The address of a file or folder for the desktop, from the bytes that open it.
QUrl LocalUrl(const NativePath& path)
{
    return QUrl::fromLocalFile(QFile::decodeName(path.bytes));
}

// Room above and below the text of a row, and the most a column takes before it is elided.
constexpr int kRowPadding = 6;
constexpr int kWidestColumn = 320;
// The rows whose texts set the columns' first widths.
constexpr int kMeasuredRows = 200;
// How long the typing pauses before the filter follows it.
constexpr int kTypingPauseMs = 150;
// How long the scrolling pauses before the rows on screen get their thumbnails: rows that
// only fly past are never decoded.
constexpr int kScrollPauseMs = 60;
// The box a thumbnail is fitted into (an Exif thumbnail is 160 by 120), and the room around it.
constexpr int kThumbnailWidth = 64;
constexpr int kThumbnailHeight = 48;
constexpr int kThumbnailPadding = 4;

}  // namespace

ResultTablePage::ResultTablePage(std::shared_ptr<const ResultRows> rows, QWidget* parent, ThumbnailDecoder decoder)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tablePage"));
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("tableFilter"));
    filter_->setPlaceholderText(QStringLiteral("絞り込み（どの列の文字でも）"));
    filter_->setClearButtonEnabled(true);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("tableCount"));
    thumbnailsBox_ = new QCheckBox(QStringLiteral("サムネイル"), this);
    thumbnailsBox_->setObjectName(QStringLiteral("thumbnailsBox"));
    thumbnailsBox_->setChecked(true);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("resultTable"));
    model_ = new ResultTableModel(std::move(rows), table_);
    model_->showThumbnails(new ThumbnailLoader(DesignSize(kThumbnailWidth, kThumbnailHeight), qApp->devicePixelRatio(),
                                               std::move(decoder)));
    table_->setModel(model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideMiddle);  // a path keeps its start and its file name
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSortIndicatorClearable(true);
    // In the run's order until a heading is clicked.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    scrolling_ = new QTimer(this);
    scrolling_->setSingleShot(true);
    scrolling_->setInterval(kScrollPauseMs);
    fitColumns();
    showThumbnailColumn(true);
    connect(scrolling_, &QTimer::timeout, this, &ResultTablePage::askForVisibleThumbnails);
    connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, scrolling_, qOverload<>(&QTimer::start));
    connect(model_, &ResultTableModel::arranged, scrolling_, qOverload<>(&QTimer::start));
    table_->viewport()->installEventFilter(this);
    connect(thumbnailsBox_, &QCheckBox::toggled, this, &ResultTablePage::showThumbnailColumn);

    typing_ = new QTimer(this);
    typing_->setSingleShot(true);
    typing_->setInterval(kTypingPauseMs);
    connect(filter_, &QLineEdit::textChanged, typing_, qOverload<>(&QTimer::start));
    connect(typing_, &QTimer::timeout, this, [this] { model_->setFilterText(filter_->text()); });
    connect(model_, &ResultTableModel::arranged, this, &ResultTablePage::showCount);
    // A double click, or Enter, on a row.
    connect(table_, &QTableView::activated, this, &ResultTablePage::openPhoto);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QTableView::customContextMenuRequested, this, &ResultTablePage::showRowMenu);

    auto* top = new QHBoxLayout;
    top->addWidget(filter_, 1);
    top->addWidget(count_);
    top->addWidget(thumbnailsBox_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, DesignPixels(4), 0, 0);
    column->addLayout(top);
    column->addWidget(table_);
    showCount();
}

ThumbnailLoader& ResultTablePage::thumbnails() const
{
    return *model_->thumbnails();
}

// The rows are as high as a thumbnail only while the thumbnails are shown.
void ResultTablePage::showThumbnailColumn(bool shown)
{
    const int textHeight = table_->fontMetrics().height() + DesignPixels(kRowPadding);
    const int thumbnailHeight = thumbnails().fit().height() + DesignPixels(kThumbnailPadding);
    table_->setColumnHidden(0, !shown);
    table_->verticalHeader()->setDefaultSectionSize(shown ? std::max(textHeight, thumbnailHeight) : textHeight);
    scrolling_->start();
}

bool ResultTablePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_->viewport() && event->type() == QEvent::Resize)
        scrolling_->start();
    return QWidget::eventFilter(watched, event);
}

// The thumbnails of the rows on screen, from the top; the requests for any other row that
// have not started are dropped.
void ResultTablePage::askForVisibleThumbnails()
{
    std::vector<ThumbnailLoader::Request> requests;
    const int first = table_->rowAt(0);
    if (!table_->isColumnHidden(0) && first >= 0) {
        int last = table_->rowAt(table_->viewport()->height() - 1);
        if (last < 0)
            last = model_->rowCount() - 1;
        for (int row = first; row <= last; ++row)
            requests.push_back({model_->recordAt(row), model_->photoPath(row)});
    }
    thumbnails().want(requests);
}

void ResultTablePage::openPhoto(const QModelIndex& index) const
{
    if (index.isValid())
        QDesktopServices::openUrl(LocalUrl(model_->photoPath(index.row())));
}

void ResultTablePage::showRowMenu(const QPoint& place)
{
    const QModelIndex index = table_->indexAt(place);
    if (!index.isValid())
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("写真を開く"), this, [this, index] { openPhoto(index); });
    menu.addAction(QStringLiteral("フォルダを開く"), this,
                   [this, index] { QDesktopServices::openUrl(LocalUrl(model_->folderPath(index.row()))); });
    menu.exec(table_->viewport()->mapToGlobal(place));
}

// "12 / 200,000 件": the rows shown of all, grouped as the locale groups numbers.
void ResultTablePage::showCount()
{
    const QLocale locale;
    count_->setText(
        QStringLiteral("%1 / %2 件").arg(locale.toString(model_->rowCount()), locale.toString(model_->totalRows())));
}

// Each column as wide as its heading and the first rows' values, up to a limit; the last one
// takes the rest of the width.
void ResultTablePage::fitColumns()
{
    const QFontMetrics metrics = table_->fontMetrics();
    const QFontMetrics headingMetrics = table_->horizontalHeader()->fontMetrics();
    const int padding = DesignPixels(16);
    const int rows = std::min(model_->rowCount(), kMeasuredRows);
    if (model_->firstFieldColumn() > 0)
        table_->setColumnWidth(0, thumbnails().fit().width() + DesignPixels(2 * kThumbnailPadding));
    for (int column = model_->firstFieldColumn(); column < model_->columnCount(); ++column) {
        int width = headingMetrics.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString()) +
                    DesignPixels(24);  // and the sort arrow
        for (int row = 0; row < rows; ++row)
            width = std::max(width, metrics.horizontalAdvance(model_->index(row, column).data().toString()) + padding);
        table_->setColumnWidth(column, std::min(width, DesignPixels(kWidestColumn)));
    }
}

}  // namespace velto
