/*
 * Clears a flag for every value some selected column needs, so an empty selection, or one of file
 * columns alone, leaves all() true and the directories unread.
 */
#include "exif/exif_wanted.h"

namespace velto {

NotWantedFlags NotWantedColumns(const std::vector<Column>& selectedColumns)
{
    NotWantedFlags flags;
    for (const Column column : selectedColumns) {
        switch (column) {
        case Column::Title: flags.Title = false; break;
        case Column::ShootingDate: flags.Date = false; break;
        // Either place column needs the coordinates, so both clear one flag.
        case Column::ShootingPlace:
        case Column::PlaceName: flags.Place = false; break;
        case Column::CameraModel: flags.Model = false; break;
        case Column::Author: flags.Author = false; break;
        // Taken from the file, not from its Exif data.
        case Column::Folder:
        case Column::FileName:
        case Column::TimeStamp: break;
        }
    }
    return flags;
}

}  // namespace velto
