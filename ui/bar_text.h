#pragma once

#include <QFont>
#include <QString>

class QProgressBar;

namespace velto {

// The font a text is shown in on the progress bar: the window's, or a smaller size of it where
// the window's would not fit the text whole in the bar's room, down to a size still legible.
QFont FontFittingBar(const QString& text, const QProgressBar& bar, QFont windowFont);

// The width the bar's text may take: the bar's inside less some room at its ends.
int BarTextRoom(const QProgressBar& bar);

}  // namespace velto
