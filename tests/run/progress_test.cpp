#include "output/header_line.h"
#include "run/progress.h"
#include "options/columns.h"

#include <gtest/gtest.h>

#include <vector>

namespace velto {
namespace {

// The positions a run of n files gives the bar, as (file index, position) pairs.
std::vector<std::pair<int, int>> Positions(int n)
{
    ProgressMeter meter(n);
    std::vector<std::pair<int, int>> moves;
    for (int i = 0; i < n; ++i) {
        if (const std::optional<int> position = meter.positionBefore(i))
            moves.emplace_back(i, *position);
    }
    return moves;
}

TEST(ProgressMeter, MovesOncePerFileInShortRunsAndEveryFivePointsInLongOnes)
{
    EXPECT_EQ(Positions(1), (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(Positions(2), (std::vector<std::pair<int, int>>{{0, 1}, {1, 51}}));
    EXPECT_EQ(Positions(10), (std::vector<std::pair<int, int>>{{0, 1}, {1, 11}, {2, 21}, {3, 31}, {4, 41}, {5, 51},
                                                               {6, 61}, {7, 71}, {8, 81}, {9, 91}}));
    const auto hundred = Positions(100);
    ASSERT_FALSE(hundred.empty());
    EXPECT_EQ(hundred.front(), std::make_pair(3, 4));
    EXPECT_EQ(hundred[1], std::make_pair(7, 8));
    EXPECT_LE(hundred.back().second, 100);
}

TEST(ProgressMeter, CountsPastTwoBillionFilesWithoutOverflow)
{
    ProgressMeter meter(3'000'000'000LL);
    EXPECT_EQ(meter.positionBefore(2'999'999'999LL), 100);
}

TEST(HeaderLine, QuotesTheNamesAndSplitsThePlaceWhenAsked)
{
    const QString joined = BuildHeaderLine(CatalogueNames(), false);
    EXPECT_EQ(joined, QStringLiteral("\"標題（又はコメント）\",\"撮影日時\",\"撮影地緯度経度\",\"機種モデル名\",\"作者名\","
                                     "\"フォルダ名\",\"ファイル名\",\"タイムスタンプ\""));
    const QString split = BuildHeaderLine(CatalogueNames(), true);
    EXPECT_EQ(split, QStringLiteral("\"標題（又はコメント）\",\"撮影日時\",\"撮影地緯度\",\"撮影地経度\",\"機種モデル名\","
                                    "\"作者名\",\"フォルダ名\",\"ファイル名\",\"タイムスタンプ\""));
    EXPECT_EQ(BuildHeaderLine({QStringLiteral("ファイル名"), QStringLiteral("撮影日時")}, true),
              QStringLiteral("\"ファイル名\",\"撮影日時\""));
}

}  // namespace
}  // namespace velto
