#pragma once

#include "options/column_options.h"
#include "platform/locale_formats.h"
#include "platform/native_path.h"
#include "platform/photo_listing.h"
#include "run/files_without_lines.h"
#include "run/read_ahead.h"
#include "run/run_host.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velto {

// What one run is asked to do: one press of the run button, or one call of velto-batch.
struct RunRequest {
    NativePath folder;  // the chosen folder; empty when no folder is chosen
    // The chosen folder's listing as the window has it, or nothing when there is no finished
    // listing of that folder: the run then lists it itself.
    std::optional<PhotoListing> folderListing;
    bool includeSubfolders = false;
    ColumnOptions options;  // read once, when the request is made
    LocaleFormats locale;
    ReadAheadLimits readAhead = {};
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
    int records = 0;  // also those read before a failure
    QString skipNote;
    // The run's lines once it has read a record (also when it failed later), else empty.
    QStringList ResultLines;
    // The fields of those lines but the header, as a workbook writes them.
    std::vector<RecordRow> ResultRows;
    // The target files read that gave no line, up to the end, the stop or the failure.
    FilesWithoutLines withoutLines;
    QString error;  // Failed: the error's text
};

// The run of both programs, on the calling thread: checks the folder and the columns,
// gathers the target files (the chosen folder's, and with includeSubfolders those of every
// folder below it), reads them, and gives the outcome. The host hears how far it has come;
// a stop it asks for ends the gathering at the next folder and the reading at the next file.
// Never throws: an error that ends the run is its outcome.
RunOutcome RunChosenFolder(const RunRequest& request, RunHost& host);

}  // namespace velto
