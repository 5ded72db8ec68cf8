#include "ui/results_window.h"

#include "ui/design_metrics.h"
#include "ui/files_without_lines_model.h"
#include "ui/result_table_page.h"
#include "ui/results_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace velto {

namespace {

// The close button's left edge lies this far left of the middle of the window's outer width.
constexpr int kCloseButtonOffset = 46;
// Distances that the pages and the close button keep to the right and bottom edges.
constexpr int kTextRightGap = 610 - 607;
constexpr int kTextBottomGap = 494 - 457;
constexpr int kButtonBottomGap = 494 - 464;
// Room above and below the text of a row in the list of files without a line.
constexpr int kRowPadding = 6;

}  // namespace

ResultsWindow::ResultsWindow(QWidget* owner, const QStringList& lines, const FilesWithoutLines& withoutLines)
    : ResultsWindow(owner, RunResults{lines, std::make_shared<const ResultTable>(), withoutLines, {}, {}})
{}

ResultsWindow::ResultsWindow(QWidget* owner, const RunResults& results)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint),
      open_(true), lines_(results.lines)
{
    const FilesWithoutLines& withoutLines = results.withoutLines;
    setObjectName(QStringLiteral("resultsWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ResultsTitle(results));
    resize(DesignSize(610, 494));
    // Narrow enough to stand beside the main window on a small screen rather than over it.
    setMinimumSize(DesignSize(180, 200));
    move(0, 0);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("resultsPages"));
    pages_->setFont(DesignFont(DesignFace::ProportionalGothic, 15));
    resultsText_ = new QPlainTextEdit;
    resultsText_->setObjectName(QStringLiteral("resultsText"));
    resultsText_->setReadOnly(true);
    // A caret for the keys of a text box: Ctrl+Home and Ctrl+End to the first and the last
    // line, Shift with the arrows to select; Ctrl+A and Ctrl+C select and copy.
    resultsText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    resultsText_->setUndoRedoEnabled(false);
    resultsText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    resultsText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultsText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    resultsText_->setFont(DesignFont(DesignFace::ProportionalGothic, 17));
    pages_->addTab(resultsText_, QStringLiteral("抽出結果"));
    auto rows = std::make_shared<ResultRows>();
    rows->lines = results.lines;
    rows->table = results.table;
    rows->firstRecord = std::max<qsizetype>(0, results.lines.size() - results.table->rowCount());
    tablePage_ = new ResultTablePage(std::move(rows));
    pages_->addTab(tablePage_, QStringLiteral("一覧"));
    pages_->setTabVisible(1, results.table->rowCount() > 0);
    const int listPage = pages_->addTab(makeListPage(withoutLines),
                                        QStringLiteral("行のないファイル (%1)").arg(withoutLines.size()));
    pages_->setTabEnabled(listPage, !withoutLines.isEmpty());
    if (results.lines.isEmpty()) {
        pages_->setTabVisible(0, false);
        pages_->setTabVisible(1, false);
        pages_->setCurrentIndex(listPage);
    }

    closeButton_ = new QPushButton(QStringLiteral("閉じる"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setFont(DesignFont(DesignFace::Gothic, 17));
    closeButton_->resize(DesignSize(89, 25));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    // The text goes in once the window is up, a slice at a time, so that neither the run's end
    // nor a large result keeps the program from answering.
    auto* filler = new QTimer(this);
    connect(filler, &QTimer::timeout, this, [this, filler] {
        appendSomeLines();
        if (textComplete())
            filler->deleteLater();
    });
    filler->start(0);
}

QWidget* ResultsWindow::makeListPage(const FilesWithoutLines& withoutLines)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("filesWithoutLinesPage"));
    auto* table = new QTableView(page);
    table->setObjectName(QStringLiteral("filesWithoutLines"));
    table->setModel(new FilesWithoutLinesModel(withoutLines, table));
    table->setFont(DesignFont(DesignFace::ProportionalGothic, 15));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideMiddle);  // a long path keeps its file name in sight
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + DesignPixels(kRowPadding));
    // The path takes what the reason leaves, following the window's width; see fitListColumns.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    listTable_ = table;
    table->viewport()->installEventFilter(this);

    auto* save = new QPushButton(QStringLiteral("一覧を保存…"), page);
    save->setObjectName(QStringLiteral("saveListButton"));
    save->setEnabled(!withoutLines.isEmpty());
    connect(save, &QPushButton::clicked, this, [this, table] {
        emit saveListRequested(static_cast<const FilesWithoutLinesModel*>(table->model())->files());
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(table);
    column->addLayout(buttons);
    return page;
}

ResultsWindow::~ResultsWindow()
{
    // A window destroyed with its owner never takes the focus back on its way out.
    open_ = false;
}

// Appends lines to the text box for a few milliseconds at most: a text box takes some
// microseconds per line, so 200,000 lines at once would keep the program from answering for
// seconds.
void ResultsWindow::appendSomeLines()
{
    constexpr qint64 kSliceNanoseconds = 10'000'000;
    constexpr qsizetype kLinesPerStep = 256;
    QElapsedTimer slice;
    slice.start();
    const bool first = nextLine_ == 0;
    QTextCursor end(resultsText_->document());
    end.movePosition(QTextCursor::End);
    do {
        const qsizetype stop = std::min(nextLine_ + kLinesPerStep, lines_.size());
        QString text;
        for (; nextLine_ < stop; ++nextLine_) {
            text += lines_[nextLine_];
            text += QLatin1Char('\n');
        }
        end.insertText(text);
    } while (!textComplete() && slice.nsecsElapsed() < kSliceNanoseconds);
    // The caret, carried along by the first lines, goes back to the top; later lines go in
    // behind it.
    if (first)
        resultsText_->moveCursor(QTextCursor::Start);
    if (textComplete())
        lines_.clear();
}

void ResultsWindow::placeBeside(const QWidget& mainWindow, const QRect& mainButtons)
{
    const QScreen* screen = mainWindow.screen();
    if (!screen)
        return;
    // This window's frame is not there before it is shown; the main window's stands in for it.
    const QRect outer = mainWindow.frameGeometry();
    const QRect inner = mainWindow.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QRect place = PlaceResultsWindow(screen->availableGeometry(), outer, mainButtons, size().grownBy(frame),
                                           minimumSize().grownBy(frame));
    resize(place.size().shrunkBy(frame));
    move(place.topLeft());
}

void ResultsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The pages follow all four edges, the button the bottom edge.
    pages_->setGeometry(0, 0, width() - DesignPixels(kTextRightGap), height() - DesignPixels(kTextBottomGap));
    placeCloseButton();
    // The hourglass over this window until it has drawn itself at its new size.
    setCursor(Qt::WaitCursor);
}

// The reason as wide as the reasons in view, but never more than two fifths of the list, so that
// the path keeps the most of any width and a long path still shows its start and its name.
void ResultsWindow::fitListColumns()
{
    constexpr int kReasonShare = 40;  // per cent
    QHeaderView& header = *listTable_->horizontalHeader();
    const int room = listTable_->viewport()->width();
    if (room <= 0)
        return;
    const QAbstractItemView& view = *listTable_;  // where the hint is public
    const int wanted = std::max(view.sizeHintForColumn(1), header.sectionSizeHint(1));
    header.resizeSection(1, std::min(wanted, room * kReasonShare / 100));
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && listTable_ && watched == listTable_->viewport())
        fitListColumns();
    return QWidget::eventFilter(watched, event);
}

void ResultsWindow::placeCloseButton()
{
    const int left = frameGeometry().width() / 2 - DesignPixels(kCloseButtonOffset);
    closeButton_->move(left, height() - DesignPixels(kButtonBottomGap));
}

void ResultsWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    unsetCursor();
}

void ResultsWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        takeFocusBack();
}

void ResultsWindow::takeFocusBack()
{
    if (!open_)
        return;
    // Only when another window of the program took the activation, and never from a box
    // that waits for an answer: that box must keep the focus until it is answered.
    QTimer::singleShot(0, this, [this] {
        const QWidget* active = QApplication::activeWindow();
        if (!open_ || !active || active == this || QApplication::activeModalWidget())
            return;
        raise();
        activateWindow();
    });
}

void ResultsWindow::closeEvent(QCloseEvent* event)
{
    open_ = false;
    event->accept();  // the window is destroyed once the close has finished
}

}  // namespace velto
