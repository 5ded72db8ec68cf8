#include "output/header_line.h"

#include "options/columns.h"

namespace velto {

QString BuildHeaderLine(const QStringList& selectedColumns, bool splitLatitudeLongitude)
{
    QStringList quoted;
    for (const QString& name : selectedColumns) {
        if (splitLatitudeLongitude && name == kPlaceColumnName) {
            quoted.append(QLatin1Char('"') + kLatitudeColumnName + QLatin1Char('"'));
            quoted.append(QLatin1Char('"') + kLongitudeColumnName + QLatin1Char('"'));
        } else {
            quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
        }
    }
    return quoted.join(QLatin1Char(','));
}

}  // namespace velto
