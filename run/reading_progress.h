#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <optional>

namespace velto {

// How long the rest of a reading will take, judged from how fast it has gone so far. It
// says nothing until the reading has gone on long enough for an honest estimate: the first
// files of a run (its folders still to be opened, a cold disk warming up) say little about
// the rest.
class RemainingTime {
public:
    // The least time of reading behind an estimate.
    static constexpr std::chrono::seconds kFirstEstimate{2};

    explicit RemainingTime(qsizetype fileCount) : fileCount_(fileCount) {}

    // The time the files not yet read will take, when filesDone files took elapsed; none
    // while it is too soon to tell, and once every file is read.
    std::optional<std::chrono::seconds> after(qsizetype filesDone, std::chrono::steady_clock::duration elapsed) const;

private:
    qsizetype fileCount_;
};

// The progress of the gathering as both programs show it: how many folders have been read,
// "フォルダを確認中… 36,737", the count grouped as the locale groups numbers.
QString FoldersGatheredText(qsizetype folderCount, const QLocale& locale);

// The progress of a reading as both programs show it: "12,345 / 200,000", and once there is
// an estimate, the time left behind it ("残り 約 1 分"). The counts are grouped as the locale
// groups numbers.
QString ReadingProgressText(qsizetype filesDone, qsizetype fileCount, std::optional<std::chrono::seconds> remaining,
                            const QLocale& locale);

}  // namespace velto
