#pragma once

#include "run/run_host.h"

#include <QtGlobal>

#include <cstdio>

namespace velto {

// The batch program's run host: one line of a terminal showing how many folders have been
// gathered, then a bar of how many target files are done; Ctrl-C or SIGTERM stops the run.
// Without a terminal it shows nothing.
class TerminalProgress final : public RunHost {
public:
    // terminal is nullptr when nobody watches.
    explicit TerminalProgress(std::FILE* terminal) : terminal_(terminal) {}

    void foldersGathered(qsizetype count) override;
    void readingStarted(qsizetype fileCount) override;
    void readingFile(qsizetype filesDone) override;
    bool stopRequested() const override;
    // Ends the line, showing every file done when the run went through.
    void end(bool runCompleted);

private:
    void draw(qsizetype done);

    std::FILE* terminal_;
    qsizetype fileCount_ = 0;
    bool lineStarted_ = false;
    // The line is redrawn only when its count of hundreds of folders or its percentage of
    // files changes, so a long run writes about a hundred times, not once per file.
    qsizetype shownPercent_ = -1;
};

}  // namespace velto
