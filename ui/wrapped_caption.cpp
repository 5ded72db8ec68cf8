#include "ui/wrapped_caption.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStyle>

namespace velto {

void SetWrappedCaption(QAbstractButton& checkBox, const QStringList& phrases)
{
    const QStyle* style = checkBox.style();
    const int textWidth = checkBox.width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &checkBox) -
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &checkBox) - 2;
    const QFontMetrics metrics(checkBox.font());

    // Each line takes as many whole phrases as fit; a phrase wider than the line stands alone.
    QStringList lines;
    for (const QString& phrase : phrases) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + phrase) <= textWidth)
            lines.last() += phrase;
        else
            lines.append(phrase);
    }
    checkBox.setText(lines.join(QLatin1Char('\n')));
}

}  // namespace velto
