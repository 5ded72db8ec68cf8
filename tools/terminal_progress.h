#pragma once

#include "run/reading_progress.h"
#include "run/run_host.h"

#include <QLocale>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <functional>

namespace velto {

// The batch program's run host: one line of a terminal showing how many folders have been
// gathered, then a bar of how many target files are done, with the time left once it can be
// told; Ctrl-C or SIGTERM stops the run. Without a terminal it shows nothing.
class TerminalProgress final : public RunHost {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // terminal is nullptr when nobody watches; the locale groups the counts.
    TerminalProgress(std::FILE* terminal, const QLocale& locale, Clock clock = std::chrono::steady_clock::now)
        : terminal_(terminal), locale_(locale), clock_(std::move(clock))
    {
    }

    void foldersGathered(qsizetype count) override;
    void readingStarted(qsizetype fileCount) override;
    void readingFile(qsizetype filesDone) override;
    bool stopRequested() const override;
    // Ends the line, showing every file done when the run went through.
    void end(bool runCompleted);

private:
    void draw(qsizetype done, std::optional<std::chrono::seconds> remaining);

    std::FILE* terminal_;
    QLocale locale_;
    Clock clock_;
    qsizetype fileCount_ = 0;
    RemainingTime remaining_{0};
    std::chrono::steady_clock::time_point readingSince_;
    bool lineStarted_ = false;
    // The line is redrawn only when its count of hundreds of folders or its percentage of
    // files changes, so a long run writes about a hundred times, not once per file.
    qsizetype shownPercent_ = -1;
};

}  // namespace velto
