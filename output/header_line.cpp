#include "output/header_line.h"

namespace velto {

QStringList HeaderNames(const std::vector<Column>& selectedColumns, bool splitLatitudeLongitude)
{
    QStringList names;
    for (const LineField& field : LineFields(selectedColumns, splitLatitudeLongitude))
        names.append(field.name);
    return names;
}

QString BuildHeaderLine(const std::vector<Column>& selectedColumns, bool splitLatitudeLongitude)
{
    QStringList quoted;
    for (const QString& name : HeaderNames(selectedColumns, splitLatitudeLongitude))
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    return quoted.join(QLatin1Char(','));
}

std::vector<LineField> LineFields(const std::vector<Column>& selectedColumns, bool splitLatitudeLongitude)
{
    std::vector<LineField> fields;
    for (const Column column : selectedColumns) {
        const ColumnInfo& info = CatalogueRow(column);
        const QStringList names =
            splitLatitudeLongitude && !info.splitHeaderNames.isEmpty() ? info.splitHeaderNames : QStringList{info.name};
        for (const QString& name : names)
            fields.push_back({column, name});
    }
    return fields;
}

}  // namespace velto
