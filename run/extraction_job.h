#pragma once

#include "run/folder_run.h"

#include <functional>
#include <thread>

namespace velto {

// One run on a thread of its own, so that a window answers throughout: RunChosenFolder with
// the given host, whose calls come from that thread, and then the outcome handed to
// finished, the thread's last call.
class ExtractionJob {
public:
    using Finished = std::function<void(RunOutcome)>;

    // Starts the thread. Throws std::system_error when no thread can be started.
    ExtractionJob(RunRequest request, RunHost& host, Finished finished);
    // Waits for the thread. Whoever gives a job up before its end has its host ask the run to
    // stop first, so the wait lasts no longer than the folder or the file the run is at.
    ~ExtractionJob();
    ExtractionJob(const ExtractionJob&) = delete;
    ExtractionJob& operator=(const ExtractionJob&) = delete;

private:
    std::thread thread_;
};

}  // namespace velto
