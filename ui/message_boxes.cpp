#include "ui/message_boxes.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace velto {

const QString kApplicationTitle = QStringLiteral("ヴェルト");

namespace {

// The messages keep their CR LF line ends; a label breaks lines at LF alone.
QString OnScreen(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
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

}  // namespace

void MessageBoxes::showMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, OnScreen(text), QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    KeepCaptionReadable(box);
    box.exec();
}

void MessageBoxes::showError(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, OnScreen(text), QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    KeepCaptionReadable(box);
    box.exec();
}

MessageBoxes::Answer MessageBoxes::askConfirmation(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), OnScreen(text), QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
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
