#pragma once

#include "run/run_host.h"
#include "options/column_options.h"
#include "platform/locale_formats.h"
#include "platform/native_path.h"
#include "platform/photo_listing.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace velto {

// What one press of the run button asks for.
struct RunRequest {
    NativePath folder;  // the chosen folder; empty when no folder is chosen
    // The chosen folder's listing as the window has it, or nothing when the window has no
    // finished listing of that folder: the run then lists it itself.
    std::optional<PhotoListing> folderListing;
    bool includeSubfolders = false;
    ColumnOptions options;  // read once, when the request is made
    LocaleFormats locale;
};

// How a run ended, in the order its checks are made.
struct RunOutcome {
    enum class Kind {
        NotAFolder,        // the chosen folder is no existing folder
        NoColumns,         // no column is chosen
        StoppedGathering,  // stopped while the folders below were gathered
        NoTargets,         // there is no target file
        Read,              // the target files were read, all of them or up to a stop
        Failed,            // the chosen folder could not be listed, or a target file opened
    };
    Kind kind = Kind::NotAFolder;
    bool stopped = false;  // Read: a stop was asked for before the run ended
    int records = 0;
    QString skipNote;
    // The run's lines once it has read a record (also when it failed later), else empty.
    QStringList ResultLines;
    QString error;  // Failed: the error's text
};

// Told how a job goes, on the job's own thread.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void foldersGathered(qsizetype count) = 0;
    // The target files have been gathered, and their reading begins.
    virtual void readingStarted() = 0;
    virtual void progressMoved(int position) = 0;
    // The last call of a job.
    virtual void finished(RunOutcome outcome) = 0;
};

// One run of the main window on a thread of its own, so that the window answers throughout:
// the checks, the gathering of the target files and their reading.
class ExtractionJob {
public:
    // Starts the thread. Throws std::system_error when no thread can be started.
    ExtractionJob(RunRequest request, RunObserver& observer);
    // Asks the run to stop and waits for its thread.
    ~ExtractionJob();
    ExtractionJob(const ExtractionJob&) = delete;
    ExtractionJob& operator=(const ExtractionJob&) = delete;

    // From any thread: the run ends after the folder or the file it is at, keeping the lines
    // read so far.
    void requestStop() { stop_ = true; }

private:
    class Host;
    void run();
    RunOutcome gatherAndRead(RunHost& host);

    RunRequest request_;
    RunObserver& observer_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace velto
