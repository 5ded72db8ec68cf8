#include "options/column_options.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(Columns, EveryCatalogueNameBelongsToExactlyOneColumn)
{
    for (const ColumnInfo& named : ColumnCatalogue()) {
        int matches = 0;
        for (const ColumnInfo& prefix : ColumnCatalogue())
            matches += BeginsWithKeyPrefix(named.name, prefix.keyPrefix) ? 1 : 0;
        EXPECT_EQ(matches, 1) << named.name.toStdString();
    }
}

TEST(Columns, PrefixTestComparesTheWholePrefix)
{
    EXPECT_TRUE(BeginsWithKeyPrefix(QStringLiteral("撮影日時"), QStringLiteral("撮影日")));
    EXPECT_FALSE(BeginsWithKeyPrefix(QStringLiteral("撮影地緯度経度"), QStringLiteral("撮影日")));
    EXPECT_FALSE(BeginsWithKeyPrefix(QStringLiteral("ファイル名"), QStringLiteral("フォ")));
    EXPECT_FALSE(BeginsWithKeyPrefix(QStringLiteral("撮影"), QStringLiteral("撮影日")));
    EXPECT_TRUE(BeginsWithKeyPrefix(QStringLiteral("abc"), QStringLiteral("AB")));
}

TEST(Columns, DefaultsSelectTheWholeCatalogueInOrder)
{
    const ColumnOptions options;
    EXPECT_EQ(options.SelectedColumns,
              (QStringList{QStringLiteral("標題（又はコメント）"), QStringLiteral("撮影日時"), QStringLiteral("撮影地緯度経度"),
                           QStringLiteral("機種モデル名"), QStringLiteral("作者名"), QStringLiteral("フォルダ名"),
                           QStringLiteral("ファイル名"), QStringLiteral("タイムスタンプ")}));
    EXPECT_TRUE(options.UnselectedColumns.isEmpty());
    EXPECT_EQ(options.DatePriority, 0);
    EXPECT_FALSE(options.DateSlash);
    EXPECT_TRUE(options.HeaderLine);
    EXPECT_FALSE(options.FullPathFolder);
    EXPECT_FALSE(options.cbGPS);
    EXPECT_TRUE(IsColumnWanted(options.SelectedColumns, Column::Author));
    EXPECT_FALSE(IsColumnWanted({QStringLiteral("ファイル名")}, Column::Folder));
}

}  // namespace
}  // namespace velto
