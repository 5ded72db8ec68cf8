#pragma once

#include <QString>
#include <QStringList>

namespace velto {

// The selected names, each between double quotes, joined by commas; with latitude and
// longitude split, the place column's name stands as its two names.
QString BuildHeaderLine(const QStringList& selectedColumns, bool splitLatitudeLongitude);

}  // namespace velto
