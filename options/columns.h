#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace velto {

// The eight columns a line can hold, in catalogue order.
enum class Column { Title, ShootingDate, ShootingPlace, CameraModel, Author, Folder, FileName, TimeStamp };

struct ColumnInfo {
    Column column;
    QString name;       // shown in the dialog and in the header line
    QString keyPrefix;  // a name belongs to the column when it begins with this
    bool exifBased;
};

const std::array<ColumnInfo, 8>& ColumnCatalogue();

// The eight names in catalogue order.
QStringList CatalogueNames();

// The name of the shooting-place column, and the two names that stand for it in the
// header line when latitude and longitude are written as two fields.
extern const QString kPlaceColumnName;
extern const QString kLatitudeColumnName;
extern const QString kLongitudeColumnName;

// Whether name begins with keyPrefix: exactly as many characters as the prefix has,
// compared ignoring letter case; a shorter name never matches.
bool BeginsWithKeyPrefix(const QString& name, const QString& keyPrefix);

// Whether some name of the selection belongs to the column.
bool IsColumnWanted(const QStringList& selectedColumns, Column column);

}  // namespace velto
