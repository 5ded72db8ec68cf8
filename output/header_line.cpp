#include "output/header_line.h"

namespace velto {

QString BuildHeaderLine(const std::vector<Column>& selectedColumns, bool splitLatitudeLongitude)
{
    QStringList quoted;
    for (const Column column : selectedColumns) {
        const ColumnInfo& info = CatalogueRow(column);
        const QStringList names =
            splitLatitudeLongitude && !info.splitHeaderNames.isEmpty() ? info.splitHeaderNames : QStringList{info.name};
        for (const QString& name : names)
            quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    }
    return quoted.join(QLatin1Char(','));
}

}  // namespace velto
