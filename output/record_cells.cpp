/*
 * Gives a field's value back from a finished record line, making each doubled quote single and
 * copying other text unchanged.
 */
#include "output/record_cells.h"

namespace velto {

QString CellText(const QString& line, CellSpan span)
{
    const QStringView view = CellView(line, span);
    if (!view.contains(QLatin1Char('"')))
        return view.toString();
    QString text = view.toString();
    text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return text;
}

}  // namespace velto
