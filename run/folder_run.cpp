#include "run/folder_run.h"

#include "formats/format_table.h"
#include "platform/folder_check.h"
#include "platform/user_error.h"
#include "run/run_extraction.h"
#include "run/target_collection.h"

namespace velto {

namespace {

// How many of a run's lines are records.
int RecordsAmong(const QStringList& ResultLines, bool headerLine)
{
    return ResultLines.isEmpty() ? 0 : static_cast<int>(ResultLines.size()) - (headerLine ? 1 : 0);
}

RunOutcome GatherAndRead(const RunRequest& request, RunHost& host)
{
    using Kind = RunOutcome::Kind;
    RunOutcome outcome;
    if (!IsExistingFolder(request.folder.bytes))
        return outcome;
    if (request.options.SelectedColumns.empty()) {
        outcome.kind = Kind::NoColumns;
        return outcome;
    }

    const TargetKinds kinds = request.options.targetKinds();
    const PhotoListing folderListing =
        request.folderListing ? *request.folderListing : ListTargetFiles(request.folder.bytes, kinds);
    TargetLists targets;
    outcome.skipNote = CollectTargets(request.folder, folderListing, request.includeSubfolders, kinds, targets, host);
    if (host.stopRequested()) {
        outcome.kind = Kind::StoppedGathering;
        return outcome;
    }
    if (targets.FileList.empty()) {
        outcome.kind = Kind::NoTargets;
        return outcome;
    }

    outcome.kind = Kind::Read;
    RunContext context{targets, request.options, request.locale, host, outcome.ResultLines, request.readAhead};
    try {
        outcome.records = RunExtraction(context);
        outcome.stopped = host.stopRequested();
    } catch (const UserError& error) {
        // The lines read before the file that could not be opened stay, as after a stop.
        outcome.kind = Kind::Failed;
        outcome.error = error.text();
        outcome.records = RecordsAmong(outcome.ResultLines, request.options.HeaderLine);
    }
    outcome.withoutLines = std::move(context.withoutLines);
    outcome.ResultRows = std::move(context.ResultRows);
    return outcome;
}

}  // namespace

RunOutcome RunChosenFolder(const RunRequest& request, RunHost& host)
{
    try {
        return GatherAndRead(request, host);
    } catch (const UserError& error) {
        RunOutcome outcome;
        outcome.kind = RunOutcome::Kind::Failed;
        outcome.error = error.text();
        return outcome;
    } catch (const std::exception& error) {
        RunOutcome outcome;
        outcome.kind = RunOutcome::Kind::Failed;
        outcome.error = QString::fromLocal8Bit(error.what());
        return outcome;
    }
}

}  // namespace velto
