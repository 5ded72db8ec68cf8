#include "exif/exif_wanted.h"

#include "options/columns.h"

namespace velto {

NotWantedFlags NotWantedColumns(const QStringList& selectedColumns)
{
    NotWantedFlags flags;
    flags.Title = !IsColumnWanted(selectedColumns, Column::Title);
    flags.Date = !IsColumnWanted(selectedColumns, Column::ShootingDate);
    flags.Place = !IsColumnWanted(selectedColumns, Column::ShootingPlace);
    flags.Model = !IsColumnWanted(selectedColumns, Column::CameraModel);
    flags.Author = !IsColumnWanted(selectedColumns, Column::Author);
    return flags;
}

}  // namespace velto
