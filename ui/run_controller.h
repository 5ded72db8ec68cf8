#pragma once

#include "run/folder_run.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace velto {

class ExtractionJob;

// The run behind the main window's run button. The run goes on a thread of its own; what it
// reports there comes to the window's thread as the signals below. A count goes over only
// once the window has taken the one before, so a run over many thousands of folders or files
// never floods the window with updates.
class RunController final : public QObject {
    Q_OBJECT

public:
    explicit RunController(QObject* parent = nullptr);
    // Stops a run in progress and waits for its thread.
    ~RunController() override;

    // Starts a run. Throws UserError when no thread can be started for it.
    void start(RunRequest request);
    // The run ends after the folder or the file it is at, keeping the lines read so far.
    void stop();
    bool running() const { return job_ != nullptr; }

signals:
    // While the folders below the chosen one are gathered: how many have been read so far.
    void foldersGathered(qsizetype count);
    // The target files are gathered, and their reading begins.
    void readingStarted(qsizetype fileCount);
    // How many of the run's fileCount files have been read.
    void filesRead(qsizetype count, qsizetype fileCount);
    // The run has ended and its thread is gone: running() is false again.
    void finished(const velto::RunOutcome& outcome);

private:
    class Host;

    void end(const RunOutcome& outcome);

    std::unique_ptr<Host> host_;
    std::unique_ptr<ExtractionJob> job_;
};

}  // namespace velto
