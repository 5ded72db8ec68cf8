/*
 * Checks the column catalogue and the default column options against fixed values. Two tests walk
 * the catalogue row by row for its order, its names and its split header names. The third compares
 * a default-constructed ColumnOptions with the names and flags a user starts from.
 */
#include "options/column_options.h"

#include <gtest/gtest.h>

#include <set>

namespace velto {
namespace {

// The catalogue is indexed by the enumeration, so row i must be the row of column i.
TEST(Columns, TheCatalogueHasOneRowPerColumnInTheOrderOfTheEnumeration)
{
    std::set<QString> names;
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        const ColumnInfo& row = ColumnCatalogue()[i];
        EXPECT_EQ(static_cast<std::size_t>(row.column), i);
        EXPECT_FALSE(row.name.isEmpty()) << i;
        // insert reports false for a name already in the set, so of two rows sharing a name the
        // later one fails.
        EXPECT_TRUE(names.insert(row.name).second) << row.name.toStdString();
    }
}

TEST(Columns, OnlyThePlaceHasTwoNamesInTheHeaderWhenSplit)
{
    for (const ColumnInfo& row : ColumnCatalogue()) {
        if (row.column == Column::ShootingPlace)
            EXPECT_EQ(row.splitHeaderNames, (QStringList{QStringLiteral("撮影地緯度"), QStringLiteral("撮影地経度")}));
        else
            EXPECT_TRUE(row.splitHeaderNames.isEmpty()) << row.name.toStdString();
    }
}

TEST(Columns, DefaultsSelectEveryColumnButThePlaceNameInOrder)
{
    const ColumnOptions options;
    // Compared through the catalogue's names, so a renamed column fails here as well as a
    // reordered default.
    EXPECT_EQ(ColumnNames(options.SelectedColumns),
              (QStringList{QStringLiteral("標題（又はコメント）"), QStringLiteral("撮影日時"), QStringLiteral("撮影地緯度経度"),
                           QStringLiteral("機種モデル名"), QStringLiteral("作者名"), QStringLiteral("フォルダ名"),
                           QStringLiteral("ファイル名"), QStringLiteral("タイムスタンプ")}));
    // The eight columns above and this one account for the whole catalogue; a column added to
    // either default list has to be added here too.
    EXPECT_EQ(options.UnselectedColumns, std::vector<Column>{Column::PlaceName});
    EXPECT_EQ(options.DatePriority, DatePriority::PreferOriginal);
    EXPECT_FALSE(options.DateSlash);
    EXPECT_TRUE(options.HeaderLine);
    EXPECT_FALSE(options.FullPathFolder);
    EXPECT_FALSE(options.splitLatitudeLongitude);
}

}  // namespace
}  // namespace velto
