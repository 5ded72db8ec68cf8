#pragma once

#include "options/columns.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velto {

// The names of the selected columns, each between double quotes, joined by commas; with
// latitude and longitude split, a column stands as the names the catalogue gives it then.
QString BuildHeaderLine(const std::vector<Column>& selectedColumns, bool splitLatitudeLongitude);
// The same names without quotes, one for each field of a record line.
QStringList HeaderNames(const std::vector<Column>& selectedColumns, bool splitLatitudeLongitude);

// The fields of a line, as the header line names them, and the column each comes from.
struct LineField {
    Column column;
    QString name;
};
std::vector<LineField> LineFields(const std::vector<Column>& selectedColumns, bool splitLatitudeLongitude);

}  // namespace velto
