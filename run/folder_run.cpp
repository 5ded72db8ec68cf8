#include "run/folder_run.h"

#include "formats/format_table.h"
#include "platform/folder_check.h"
#include "platform/user_error.h"
#include "run/run_extraction.h"
#include "run/target_collection.h"

namespace velto {

namespace {

RunOutcome GatherAndRead(const RunRequest& request, RunHost& host)
{
    using Kind = RunOutcome::Kind;
    RunOutcome outcome;
    if (!IsExistingFolder(request.folder.bytes))
        return outcome;
    if (request.options.SelectedColumns.isEmpty()) {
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
    } catch (const UserError& error) {
        // The lines read before the file that could not be opened stay.
        outcome.kind = Kind::Failed;
        outcome.error = error.text();
        return outcome;
    }
    outcome.stopped = host.stopRequested();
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
