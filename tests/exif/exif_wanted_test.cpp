#include "exif/exif_wanted.h"

#include <gtest/gtest.h>

#include <array>

namespace velto {
namespace {

// Each column the catalogue calls Exif-based asks the walk for a value; the folder, the file
// name and the time stamp ask for none, and a choice of them alone reads no Exif data.
TEST(NotWantedColumns, EachExifBasedColumnAsksForItsOwnValue)
{
    const auto flags = [](const NotWantedFlags& f) {
        return std::array<bool, 5>{f.Title, f.Date, f.Place, f.Model, f.Author};
    };
    const struct {
        Column column;
        std::array<bool, 5> notWanted;  // title, date, place, model, author
    } cases[] = {
        {Column::Title, {false, true, true, true, true}},
        {Column::ShootingDate, {true, false, true, true, true}},
        {Column::ShootingPlace, {true, true, false, true, true}},
        {Column::CameraModel, {true, true, true, false, true}},
        {Column::Author, {true, true, true, true, false}},
        {Column::Folder, {true, true, true, true, true}},
        {Column::FileName, {true, true, true, true, true}},
        {Column::TimeStamp, {true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CatalogueRow(c.column).name.toStdString());
        const NotWantedFlags notWanted = NotWantedColumns({c.column});
        EXPECT_EQ(flags(notWanted), c.notWanted);
        EXPECT_EQ(notWanted.all(), !CatalogueRow(c.column).exifBased);
    }
    EXPECT_TRUE(NotWantedColumns({}).all());
    EXPECT_EQ(flags(NotWantedColumns(CatalogueColumns())), (std::array<bool, 5>{}));
}

}  // namespace
}  // namespace velto
