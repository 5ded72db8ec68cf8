/*
 * Measures the text against the bar's inside and shrinks a copy of the font until it fits.
 */
#include "ui/bar_text.h"

#include <QFontMetrics>
#include <QProgressBar>

namespace velto {

int BarTextRoom(const QProgressBar& bar)
{
    return bar.contentsRect().width() - bar.fontMetrics().averageCharWidth();
}

QFont FontFittingBar(const QString& text, const QProgressBar& bar, QFont windowFont)
{
    constexpr double kSmallestPoints = 6.0;
    const int room = BarTextRoom(bar);
    // Goes down by half a point at a time; at 6 points or below it stops, even if the text is
    // still too wide.
    while (QFontMetrics(windowFont).horizontalAdvance(text) > room && windowFont.pointSizeF() > kSmallestPoints)
        windowFont.setPointSizeF(windowFont.pointSizeF() - 0.5);
    return windowFont;
}

}  // namespace velto
