#include "output/header_line.h"

namespace velto {

QStringList HeaderNames(const std::vector<Column>& selectedColumns, bool splitLatitudeLongitude)
{
    QStringList names;
    for (const Column column : selectedColumns) {
        const ColumnInfo& info = CatalogueRow(column);
        names += splitLatitudeLongitude && !info.splitHeaderNames.isEmpty() ? info.splitHeaderNames
                                                                            : QStringList{info.name};
    }
    return names;
}

QString BuildHeaderLine(const std::vector<Column>& selectedColumns, bool splitLatitudeLongitude)
{
    QStringList quoted;
    for (const QString& name : HeaderNames(selectedColumns, splitLatitudeLongitude))
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    return quoted.join(QLatin1Char(','));
}

}  // namespace velto
