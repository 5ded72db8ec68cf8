#include "ui/results_window.h"

#include "ui/design_metrics.h"
#include "ui/screen_cursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace velto {

namespace {

constexpr int kEndButtonOffset = 46;
// Distances that the text box and the close button keep to the right and bottom edges.
constexpr int kMemoRightGap = 610 - 607;
constexpr int kMemoBottomGap = 494 - 457;
constexpr int kButtonBottomGap = 494 - 464;

}  // namespace

QString TextOfLines(const QStringList& lines)
{
    qsizetype length = 0;
    for (const QString& line : lines)
        length += line.size() + 2;
    QString text;
    text.reserve(length);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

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
    Memo1->setPlainText(TextOfLines(ResultLines));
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
