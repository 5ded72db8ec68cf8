/*
 * Runs one extraction on a thread of its own and reports to a RunObserver on that thread. The
 * constructor starts run(), which wraps gatherAndRead and hands the outcome to finished(), also
 * when a UserError or std::exception ended the work. A stop reaches the worker through the atomic
 * flag, which Host shows to the gathering and reading code.
 */
#include "run/extraction_job.h"

#include "run/run_extraction.h"
#include "run/target_collection.h"
#include "platform/folder_check.h"
#include "formats/format_table.h"
#include "platform/user_error.h"

namespace velto {

// The run's host on the job's thread: what the run reports goes to the observer.
class ExtractionJob::Host final : public RunHost {
public:
    Host(RunObserver& observer, const std::atomic<bool>& stop) : observer_(observer), stop_(stop) {}
    void foldersGathered(qsizetype count) override { observer_.foldersGathered(count); }
    void setProgressPosition(int position) override { observer_.progressMoved(position); }
    void startingFile() override {}
    bool stopRequested() const override { return stop_; }

private:
    RunObserver& observer_;
    const std::atomic<bool>& stop_;
};

// thread_ is the last member, so the request, the observer and stop_ are initialised before run()
// uses them.
ExtractionJob::ExtractionJob(RunRequest request, RunObserver& observer)
    : request_(std::move(request)), observer_(observer), thread_([this] { run(); })
{
}

// The worker uses the members and the observer until finished() returns, so the observer must
// outlive the job, and the job must not be destroyed from an observer call, where the thread would
// join itself.
ExtractionJob::~ExtractionJob()
{
    requestStop();
    thread_.join();
}

void ExtractionJob::run()
{
    Host host(observer_, stop_);
    RunOutcome outcome;
    try {
        outcome = gatherAndRead(host);
    } catch (const UserError& error) {
        outcome.kind = RunOutcome::Kind::Failed;
        outcome.error = error.text();
    } catch (const std::exception& error) {
        outcome.kind = RunOutcome::Kind::Failed;
        outcome.error = QString::fromLocal8Bit(error.what());
    }
    observer_.finished(std::move(outcome));
}

RunOutcome ExtractionJob::gatherAndRead(RunHost& host)
{
    using Kind = RunOutcome::Kind;
    RunOutcome outcome;
    if (!IsExistingFolder(request_.folder.bytes))
        return outcome;
    if (request_.options.SelectedColumns.isEmpty()) {
        outcome.kind = Kind::NoColumns;
        return outcome;
    }

    const TargetKinds kinds = request_.options.targetKinds();
    const PhotoListing folderListing =
        request_.folderListing ? *request_.folderListing : ListTargetFiles(request_.folder.bytes, kinds);
    TargetLists targets;
    outcome.skipNote = CollectTargets(request_.folder, folderListing, request_.includeSubfolders, kinds, targets, &host);
    // Tested before the empty list, so that a stop which left no targets is not reported as
    // NoTargets.
    if (host.stopRequested()) {
        outcome.kind = Kind::StoppedGathering;
        return outcome;
    }
    if (targets.FileList.empty()) {
        outcome.kind = Kind::NoTargets;
        return outcome;
    }

    outcome.kind = Kind::Read;
    observer_.readingStarted();
    RunContext context{targets, request_.options, request_.locale, host, outcome.ResultLines};
    // Caught here, a UserError keeps the skip note and the lines; another exception goes on to
    // run(), whose own outcome holds neither.
    try {
        outcome.records = RunExtraction(context);
    } catch (const UserError& error) {
        // The lines read before the file that could not be opened stay.
        outcome.kind = Kind::Failed;
        outcome.error = error.text();
        return outcome;
    }
    outcome.stopped = host.stopRequested();
    return outcome;
}

}  // namespace velto
