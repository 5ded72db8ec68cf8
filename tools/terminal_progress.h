#pragma once

#include "run/run_host.h"

#include <QtGlobal>

#include <cstdio>

namespace velto {

// The batch program's run host: a bar on one line of a terminal showing how many target
// files of the run are done. Without a terminal it shows nothing.
class TerminalProgress final : public RunHost {
public:
    // terminal is nullptr when nobody watches.
    TerminalProgress(std::FILE* terminal, qsizetype fileCount) : terminal_(terminal), fileCount_(fileCount) {}

    // The bar counts files rather than following the run's coarse positions.
    void setProgressPosition(int) override {}
    // Called before each file: the files before it are done.
    void startingFile() override;
    // Ctrl-C or SIGTERM stops the run after the file it is at.
    bool stopRequested() const override;
    // Ends the bar's line, showing every file done when the run went through.
    void end(bool runCompleted);

private:
    void draw(qsizetype done);

    std::FILE* terminal_;
    qsizetype fileCount_;
    qsizetype started_ = 0;
    // The bar is redrawn only when its percentage changes, so a long run writes about a
    // hundred times, not once per file.
    qsizetype shownPercent_ = -1;
};

}  // namespace velto
