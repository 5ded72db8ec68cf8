#include "ui/message_boxes.h"

#include "ui/design_metrics.h"
#include "ui/phrase_wrapping.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace velto {

const QString kApplicationTitle = QStringLiteral("ヴェルト");

namespace {

// The messages keep their CR LF line ends; a label breaks lines at LF alone.
QString OnScreen(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// About as wide as the longest line of the program's messages.
constexpr int kDesignLineWidth = 560;
// What a box needs above and below its text: the window's title bar and frame, its margins
// and its row of buttons, with room to spare.
constexpr int kDesignBesideTextHeight = 160;

// The widest a line of the box's text may be: kDesignLineWidth, but never so wide that the box
// would pass the width Qt allows a message box on this screen (beyond it, Qt breaks the text
// between any two characters).
int LineWidth(QMessageBox& box, QLabel& label)
{
    const int screenWidth = box.screen()->availableGeometry().width();
    const int widestBox = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    // What the box needs beside its text: its margins, the icon and the space after it.
    label.setMinimumWidth(widestBox);
    box.layout()->activate();
    const int besideText = box.layout()->totalMinimumSize().width() - widestBox;
    label.setMinimumWidth(0);
    return std::max(1, std::min(DesignPixels(kDesignLineWidth), widestBox - besideText));
}

// Qt breaks Japanese text between any two characters ("…になりま" / "す。"); the box's lines
// are broken between phrases instead, and the label keeps the width of its longest line, so
// that Qt, which turns word wrap on for a text wider than half the screen, breaks none of
// them again.
void WrapBetweenPhrases(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !box.layout())
        return;
    const int width = LineWidth(box, *label);
    const QFontMetrics metrics(label->font());
    QStringList lines;
    int widest = 0;
    for (const QString& line : box.text().split(QLatin1Char('\n'))) {
        for (const QString& wrapped : WrapPhrases(PhrasesOf(line), metrics, width)) {
            lines.append(wrapped);
            widest = std::max(widest, metrics.horizontalAdvance(wrapped));
        }
    }
    box.setText(lines.join(QLatin1Char('\n')));
    label->setMinimumWidth(std::min(widest, width));
}

// A box as narrow as a short message ("中止しました。") leaves its caption no room beside the
// window manager's buttons: it is kept wide enough for the caption to be read whole.
void KeepCaptionReadable(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int buttonsAndIcon = box.fontMetrics().height() * 7;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + buttonsAndIcon;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// A text taller than the screen leaves (a skip note of many folders) is put in a box of its own
// that scrolls, as tall as the screen allows, so that the message box and its buttons stay on
// the screen.
void FitScreen(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid || !box.screen())
        return;
    const int lineCount = static_cast<int>(box.text().count(QLatin1Char('\n'))) + 1;
    const int textHeight = lineCount * QFontMetrics(label->font()).lineSpacing();
    const int room = box.screen()->availableGeometry().height() - DesignPixels(kDesignBesideTextHeight);
    if (textHeight <= room)
        return;
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("messageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidgetResizable(true);
    scroll->setWidget(label);
    scroll->viewport()->setBackgroundRole(QPalette::Window);
    scroll->setFixedSize(label->minimumWidth() + scroll->verticalScrollBar()->sizeHint().width(), std::max(room, 1));
    grid->addWidget(scroll, row, column, rowSpan, columnSpan);
}

// The text is shown as written: a title read from a photograph that looks like markup is not
// taken for it.
void Prepare(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
    WrapBetweenPhrases(box);
    KeepCaptionReadable(box);
    FitScreen(box);
}

}  // namespace

void MessageBoxes::showMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, OnScreen(text), QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    Prepare(box);
    box.exec();
}

void MessageBoxes::showError(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, OnScreen(text), QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    Prepare(box);
    box.exec();
}

bool MessageBoxes::showMessageOfferingList(QWidget* parent, const QString& text, bool error)
{
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::NoIcon, kApplicationTitle, OnScreen(text),
                    QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* list = box.addButton(QStringLiteral("行のないファイルを表示"), QMessageBox::ActionRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    Prepare(box);
    box.exec();
    return box.clickedButton() == list;
}

MessageBoxes::Answer MessageBoxes::askConfirmation(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), OnScreen(text), QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    Prepare(box);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

MessageBoxes& MessageBoxes::onScreen()
{
    static MessageBoxes boxes;
    return boxes;
}

}  // namespace velto
