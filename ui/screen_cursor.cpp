/*
 * Keeps the waiting cursor as a single entry on Qt's stack of override cursors.
 */
#include "ui/screen_cursor.h"

#include <QApplication>
#include <QCursor>

namespace velto {

void ShowHourglass()
{
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void ShowDefaultCursor()
{
    // Empties the whole stack, including overrides set elsewhere.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

bool HourglassShown()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

}  // namespace velto
