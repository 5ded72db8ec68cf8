/*
 * Carries out a whole run on the calling thread and turns its end into a RunOutcome.
 * RunChosenFolder wraps GatherAndRead, which checks the request, gathers the targets, settles the
 * read-ahead limits and calls RunExtraction. Ends that the run foresees come back as a kind, with
 * what was read so far; a UserError or std::exception becomes Failed.
 */
#include "run/folder_run.h"

#include "files/file_system_kind.h"
#include "files/reading_policy.h"
#include "folders/folder_check.h"
#include "formats/format_table.h"
#include "run/target_collection.h"
#include "text/user_error.h"

namespace velto {

namespace {

RunOutcome::Kind KindOf(Extraction::End end)
{
    switch (end) {
    case Extraction::End::Completed: return RunOutcome::Kind::Completed;
    case Extraction::End::Stopped: return RunOutcome::Kind::Stopped;
    case Extraction::End::CannotOpen: break;
    }
    return RunOutcome::Kind::CannotOpen;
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
    const PhotoListing folderListing = request.folderListing ? *request.folderListing
                                                             : ListTargetFiles(request.folder.bytes, kinds);
    TargetLists targets;
    const Gathering gathering = CollectTargets(request.folder, folderListing, request.includeSubfolders, kinds, targets,
                                               host);
    outcome.skipNote = gathering.skipNote;
    // Tested before the empty list, so that a stop which left no targets reads as Stopped, not
    // NoTargets. readingBegan is still false here, which tells this stop from one during the
    // reading.
    if (gathering.stopped) {
        outcome.kind = Kind::Stopped;
        return outcome;
    }
    if (targets.FileList.empty()) {
        outcome.kind = Kind::NoTargets;
        return outcome;
    }

    outcome.readingBegan = true;
    RunContext context{targets, request.options, request.locale, host, outcome.ResultLines, request.readAhead};
    // The chosen folder's file system decides for the whole run, subfolders mounted from
    // elsewhere included.
    const RunReading reading = RunReadingOn(FileSystemKindOf(request.folder.bytes),
                                            {request.readAhead.ioUring, request.readAhead.readers});
    // context.readAhead is a copy of the request's limits: these two fields are replaced before
    // RunExtraction reads them, and the window stays as asked.
    context.readAhead.ioUring = reading.ioUring;
    context.readAhead.readers = reading.mostReaders;
    context.forms = request.forms;
    if (request.keepTable)
        context.table = &outcome.table;
    const Extraction extraction = RunExtraction(context);
    outcome.kind = KindOf(extraction.end);
    outcome.records = extraction.records;
    outcome.unopened = extraction.unopened;
    // The files without lines and the rows gather in the context, so they are moved out for each
    // kind of end, a stop or an unopened file included.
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
        // A new outcome: the skip note, lines and rows of GatherAndRead are gone with its own, and
        // readingBegan is false even if the exception came during the reading.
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
