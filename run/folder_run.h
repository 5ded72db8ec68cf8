#pragma once

#include "options/column_options.h"
#include "text/locale_formats.h"
#include "folders/native_path.h"
#include "formats/photo_listing.h"
#include "run/files_without_lines.h"
#include "run/read_ahead.h"
#include "run/run_extraction.h"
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
    // What the run keeps of each record: the lines for text files, the rows for a workbook.
    RecordForms forms = RecordForms::Lines;
    // The lines' table too, for a window that shows one; only where the lines are kept.
    bool keepTable = false;
};

// How a run ended, and what it gave.
struct RunOutcome {
    // In the order the run's checks are made; a stop can come while the folders are gathered
    // or while the files are read.
    enum class Kind {
        NotAFolder,  // the chosen folder is no existing folder
        NoColumns,   // no column is chosen
        Stopped,     // a stop was asked for before the run ended
        NoTargets,   // there is no target file
        Completed,   // every target file was read
        CannotOpen,  // a target file could not be opened, and the run was not to go on past it
        Failed,      // the chosen folder could not be listed, or what nothing foresees happened
    };
    Kind kind = Kind::NotAFolder;
    bool readingBegan = false;  // the gathering was done, and the reading of the files began
    int records = 0;  // also those read before a stop or a file that could not be opened
    QString skipNote;
    // The run's lines once it has read a record (also when the run ended early after it), else
    // empty.
    QStringList ResultLines;
    // Where those lines hold their values (one row per record, the header line not counted),
    // when the request asked for it.
    ResultTable table;
    // The fields of each record, as a workbook writes them, when the request asked for rows.
    std::vector<RecordRow> ResultRows;
    // The target files read that gave no line, up to the end of the reading.
    FilesWithoutLines withoutLines;
    UnopenedFile unopened;  // CannotOpen: the file and the system's reason
    QString error;  // Failed: the error's text

    // Whether the run ended in an error, whose message is shown as one.
    bool failed() const { return kind == Kind::CannotOpen || kind == Kind::Failed; }
};

// The run of both programs, on the calling thread: checks the folder and the columns,
// gathers the target files (the chosen folder's, and with includeSubfolders those of every
// folder below it), reads them, and gives the outcome. The host hears how far it has come;
// a stop it asks for ends the gathering at the next folder and the reading at the next file.
// Only a stop that ended it early makes a run Stopped: one asked for once the last file was
// read leaves it Completed. Never throws: an error that ends the run is its outcome.
RunOutcome RunChosenFolder(const RunRequest& request, RunHost& host);

}  // namespace velto
