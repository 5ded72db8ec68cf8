#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace velto {

// The columns a line can hold, in catalogue order.
enum class Column {
    Title,
    ShootingDate,
    ShootingPlace,
    PlaceName,
    CameraModel,
    Author,
    Folder,
    FileName,
    TimeStamp
};

inline constexpr std::size_t kColumnCount = 9;

struct ColumnInfo {
    Column column;
    // Shown in the dialog, written in the header line, and the name the settings file and the
    // command line give the column by.
    QString name;
    bool exifBased;  // its value comes from the photograph's Exif data, not from the file
    // Chosen on a first start and by velto-batch without --columns; a column added later is
    // not, so that the lines people already read keep their fields.
    bool chosenByDefault;
    // What the header line writes for the column when latitude and longitude are written as
    // two fields; empty: its name, as always.
    QStringList splitHeaderNames;
};

// One row per column, in the order of the enumeration.
const std::array<ColumnInfo, kColumnCount>& ColumnCatalogue();

const ColumnInfo& CatalogueRow(Column column);

// Every column, in catalogue order.
std::vector<Column> CatalogueColumns();

// The columns chosen by default and those that are not, each in catalogue order.
std::vector<Column> DefaultColumns();
std::vector<Column> DefaultUnselectedColumns();

// The catalogue's columns that columns does not hold, in catalogue order.
std::vector<Column> ColumnsBesides(const std::vector<Column>& columns);

// The names in catalogue order.
QStringList CatalogueNames();

QStringList ColumnNames(const std::vector<Column>& columns);

// The column whose catalogue name is exactly name; a name that only begins like one, or
// differs from it in letter case, names none.
std::optional<Column> ColumnNamed(const QString& name);

// The columns of the names, in their order, or nothing when a name names no column.
std::optional<std::vector<Column>> ColumnsNamed(const QStringList& names);

}  // namespace velto
