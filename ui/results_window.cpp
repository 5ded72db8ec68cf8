#include "ui/results_window.h"

#include "ui/design_metrics.h"
#include "ui/screen_cursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

namespace velto {

namespace {

constexpr int kEndButtonOffset = 46;
// Distances that the text box and the close button keep to the right and bottom edges.
constexpr int kMemoRightGap = 610 - 607;
constexpr int kMemoBottomGap = 494 - 457;
constexpr int kButtonBottomGap = 494 - 464;

}  // namespace

TfrmRlt::TfrmRlt(QWidget* owner, const QStringList& ResultLines)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("抽出結果"));
    resize(DesignSize(610, 494));
    move(0, 0);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setUndoRedoEnabled(false);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(DesignFont(DesignFace::ProportionalGothic, 17));

    btEnd = new QPushButton(QStringLiteral("閉じる"), this);
    btEnd->setFont(DesignFont(DesignFace::Gothic, 17));
    btEnd->resize(DesignSize(89, 25));
    connect(btEnd, &QPushButton::clicked, this, &TfrmRlt::btEndClick);

    FormCreate(ResultLines);
}

TfrmRlt::~TfrmRlt()
{
    // A window destroyed with its owner never takes the focus back on its way out.
    open_ = false;
}

void TfrmRlt::FormCreate(const QStringList& ResultLines)
{
    open_ = true;
    lines_ = ResultLines;
    appendSomeLines();
    if (textComplete())
        return;
    auto* filler = new QTimer(this);
    connect(filler, &QTimer::timeout, this, [this, filler] {
        appendSomeLines();
        if (textComplete())
            filler->deleteLater();
    });
    filler->start(0);
}

// Appends lines to the text box for a few milliseconds at most: a text box takes some
// microseconds per line, so 200,000 lines at once would keep the program from answering for
// seconds.
void TfrmRlt::appendSomeLines()
{
    constexpr qint64 kSliceNanoseconds = 10'000'000;
    constexpr qsizetype kLinesPerStep = 256;
    QElapsedTimer slice;
    slice.start();
    QTextCursor end(Memo1->document());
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
    if (textComplete())
        lines_.clear();
}

int TfrmRlt::EndButtonLeft(int outerWidth, int offset)
{
    return outerWidth / 2 - offset;
}

void TfrmRlt::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The text box follows all four edges, the button the bottom edge.
    Memo1->setGeometry(0, 0, width() - DesignPixels(kMemoRightGap), height() - DesignPixels(kMemoBottomGap));
    btEnd->move(btEnd->x(), height() - DesignPixels(kButtonBottomGap));
    FormResize();
}

void TfrmRlt::FormResize()
{
    ShowHourglass();
    btEnd->move(EndButtonLeft(frameGeometry().width(), DesignPixels(kEndButtonOffset)), btEnd->y());
}

void TfrmRlt::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    ShowDefaultCursor();
}

void TfrmRlt::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        FormDeactivate();
}

void TfrmRlt::FormDeactivate()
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

void TfrmRlt::btEndClick()
{
    close();
}

void TfrmRlt::closeEvent(QCloseEvent* event)
{
    open_ = false;
    event->accept();  // the window is destroyed once the close has finished
}

}  // namespace velto
