/*
 * Checks the header line built from a list of columns: quoted names joined by commas in the list's
 * order, with two names for the place when it is split.
 */
#include "output/header_line.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(HeaderLine, QuotesTheNamesAndSplitsThePlaceWhenAsked)
{
    const QString joined = BuildHeaderLine(CatalogueColumns(), false);
    EXPECT_EQ(joined, QStringLiteral("\"標題（又はコメント）\",\"撮影日時\",\"撮影地緯度経度\",\"地名\",\"機種モデル名\",\"作者名\","
                                     "\"フォルダ名\",\"ファイル名\",\"タイムスタンプ\""));
    const QString split = BuildHeaderLine(CatalogueColumns(), true);
    EXPECT_EQ(split, QStringLiteral("\"標題（又はコメント）\",\"撮影日時\",\"撮影地緯度\",\"撮影地経度\",\"地名\",\"機種モデル名\","
                                    "\"作者名\",\"フォルダ名\",\"ファイル名\",\"タイムスタンプ\""));
    // The split flag changes nothing when the place is not among the columns, and the order is the
    // caller's, not the catalogue's.
    EXPECT_EQ(BuildHeaderLine({Column::FileName, Column::ShootingDate}, true), QStringLiteral("\"ファイル名\",\"撮影日時\""));
    EXPECT_EQ(BuildHeaderLine({Column::ShootingPlace, Column::Author}, true),
              QStringLiteral("\"撮影地緯度\",\"撮影地経度\",\"作者名\""));
    // With no columns there is no text at all, not even a pair of quotes.
    EXPECT_EQ(BuildHeaderLine({}, true), QString());
}

}  // namespace
}  // namespace velto
