/*
 * Pins down what a run shows of its progress: the bar positions, the count with the time left, and
 * the folder count. The bar tests ask a fresh meter before each file index and compare the moves
 * it reports. The text test passes a RemainingTime estimate straight into ReadingProgressText, so
 * its rows check arithmetic, rounding and wording together.
 */
#include "run/progress.h"
#include "run/reading_progress.h"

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
        // No value means that the bar stays where it is, so only real moves are collected.
        if (const std::optional<int> position = meter.positionBefore(i))
            moves.emplace_back(i, *position);
    }
    return moves;
}

TEST(ProgressMeter, MovesOncePerFileInShortRunsAndEveryFivePointsInLongOnes)
{
    EXPECT_EQ(Positions(1), (std::vector<std::pair<int, int>>{{0, 1}}));
    // The expected positions equal index * 100 / n + 1: file 1 of 2 gives 50 + 1 = 51.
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
    // Index times 100 is about 300 billion here, far past 32 bits, and must still give 99 + 1.
    ProgressMeter meter(3'000'000'000LL);
    EXPECT_EQ(meter.positionBefore(2'999'999'999LL), 100);
}

TEST(ReadingProgressText, CountsAndTheTimeLeftOnceItCanBeTold)
{
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    // A fixed locale keeps the digit grouping independent of the machine's settings.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const struct {
        qsizetype done;
        qsizetype count;
        milliseconds elapsed;
        const char* text;
    } cases[] = {
        {0, 200000, milliseconds(0), "0 / 200,000"},
        {12345, 200000, milliseconds(1999), "12,345 / 200,000"},  // too soon for an estimate
        {12345, 200000, seconds(2), "12,345 / 200,000  残り 約 30 秒"},
        {1000, 200000, seconds(3), "1,000 / 200,000  残り 約 10 分"},
        {100, 200000, seconds(10), "100 / 200,000  残り 約 5 時間 33 分"},
        {190000, 200000, seconds(57), "190,000 / 200,000  残り 約 5 秒"},
        {199990, 200000, seconds(60), "199,990 / 200,000  残り 約 5 秒"},   // never less than five seconds
        {100, 200, seconds(59), "100 / 200  残り 約 1 分"},
        {0, 200, seconds(30), "0 / 200"},  // nothing read yet: nothing to judge by
        {200, 200, seconds(30), "200 / 200"},                // nothing left
    };
    for (const auto& c : cases) {
        // Time left follows elapsed * (count - done) / done: 3 s * 199,000 / 1,000 is 597 s, shown
        // as 10 minutes. A new estimator per row carries nothing over.
        const std::optional<seconds> remaining = RemainingTime(c.count).after(c.done, c.elapsed);
        EXPECT_EQ(ReadingProgressText(c.done, c.count, remaining, japanese), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(FoldersGatheredText, CountsTheFoldersGroupedAsTheLocaleGroupsNumbers)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    EXPECT_EQ(FoldersGatheredText(100, japanese), QStringLiteral("フォルダを確認中… 100"));
    EXPECT_EQ(FoldersGatheredText(36737, japanese), QStringLiteral("フォルダを確認中… 36,737"));
}

}  // namespace
}  // namespace velto
