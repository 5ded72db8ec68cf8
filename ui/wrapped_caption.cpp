#include "ui/wrapped_caption.h"

#include <QAbstractButton>
#include <QStringList>
#include <QStyle>
#include <QTextLayout>

namespace velto {

void SetWrappedCaption(QAbstractButton& checkBox, const QString& caption)
{
    const QStyle* style = checkBox.style();
    const int textWidth = checkBox.width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &checkBox) -
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &checkBox) - 2;

    QTextLayout layout(caption, checkBox.font());
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(textWidth);
        lines.append(caption.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    checkBox.setText(lines.join(QLatin1Char('\n')));
}

}  // namespace velto
