/*
 * Turns a reading's counts and elapsed time into the progress texts. RemainingTime extrapolates
 * from the average time per file, and ReadingProgressText appends that estimate in words when it
 * is given one.
 */
#include "run/reading_progress.h"

namespace velto {

namespace {

// The time left in words: seconds to the nearest five under a minute, whole minutes under an
// hour, hours and minutes beyond.
QString RemainingText(std::chrono::seconds remaining)
{
    const long long seconds = remaining.count();
    // From 58 on, rounding to fives would give 60 seconds, so 57 still reads 55 and 58 already
    // reads 1 minute.
    if (seconds < 58)
        return QStringLiteral("残り 約 %1 秒").arg(std::max(5LL, (seconds + 2) / 5 * 5));
    const long long minutes = (seconds + 30) / 60;
    // Tested after rounding: 3569 seconds give 59 minutes, while 3570 give 60 and so read 1 hour 0
    // minutes.
    if (minutes < 60)
        return QStringLiteral("残り 約 %1 分").arg(minutes);
    return QStringLiteral("残り 約 %1 時間 %2 分").arg(minutes / 60).arg(minutes % 60);
}

}  // namespace

std::optional<std::chrono::seconds> RemainingTime::after(qsizetype filesDone,
                                                         std::chrono::steady_clock::duration elapsed) const
{
    // A filesDone of zero must stop here, as it is the divisor below.
    if (elapsed < kFirstEstimate || filesDone <= 0 || filesDone >= fileCount_)
        return std::nullopt;
    const double secondsPerFile = std::chrono::duration<double>(elapsed).count() / static_cast<double>(filesDone);
    const double left = secondsPerFile * static_cast<double>(fileCount_ - filesDone);
    // The cast truncates, so the added half rounds to the nearest second: 100 of 400 files in 10
    // seconds leave 30.
    return std::chrono::seconds(static_cast<long long>(left + 0.5));
}

QString FoldersGatheredText(qsizetype folderCount, const QLocale& locale)
{
    return QStringLiteral("フォルダを確認中… ") + locale.toString(folderCount);
}

QString ReadingProgressText(qsizetype filesDone, qsizetype fileCount, std::optional<std::chrono::seconds> remaining,
                            const QLocale& locale)
{
    QString text = locale.toString(filesDone) + QStringLiteral(" / ") + locale.toString(fileCount);
    if (remaining)
        text += QStringLiteral("  ") + RemainingText(*remaining);
    return text;
}

}  // namespace velto
