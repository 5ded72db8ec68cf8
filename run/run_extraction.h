#pragma once

#include "folders/native_path.h"
#include "options/column_options.h"
#include "run/files_without_lines.h"
#include "run/read_ahead.h"
#include "run/result_table.h"
#include "run/run_host.h"
#include "run/target_lists.h"
#include "text/locale_formats.h"

#include <QStringList>

#include <vector>

namespace velto {

// What a run reads and writes. The caller keeps the options, the target lists and
// ResultLines unchanged while the run is in progress; the options are read at its start.
struct RunContext {
    const TargetLists& targets;
    const ColumnOptions& options;
    const LocaleFormats& locale;
    RunHost& host;
    QStringList& ResultLines;
    ReadAheadLimits readAhead = {};
    // What the run keeps of each record: ResultLines, ResultRows or both.
    RecordForms forms = RecordForms::Lines;
    // The targets read that gave no line, with their reasons, as far as the run came.
    FilesWithoutLines withoutLines = {};
    // Where the record lines hold their values, one row per record, when a table is to show
    // them; replaced together with ResultLines.
    ResultTable* table = nullptr;
    // The fields of every record but the header, in the run's order, as a workbook writes
    // them; kept only when forms asks for them.
    std::vector<RecordRow> ResultRows = {};
};

// A target file that could not be opened: its path, and the system's reason (an errno value).
struct UnopenedFile {
    NativePath path;
    int error = 0;
};

// How a reading of the target files ended, and how many of them gave a record line.
struct Extraction {
    enum class End {
        Completed,   // every target file was read
        Stopped,     // the host asked for a stop before a file
        CannotOpen,  // a target file could not be opened, and the run was not to go on past it
    };
    End end = End::Completed;
    int records = 0;
    UnopenedFile unopened;  // CannotOpen: the file that ended the reading
};

// Reads every target file in list order and says how the reading ended. Files
// ahead of the current one may already be read on worker threads (as many as the read-ahead
// limits allow); everything the host sees happens on the calling thread: readingStarted
// once, then readingFile once per file, in order.
// From one file's readingFile to the next the calling thread reads at most one file itself,
// beside waiting for the file it takes next when a worker is reading that one, so a stop
// waits for little more than the file the run is at.
// ResultLines is replaced at the first record of the run (header line first when the header
// option is set) and left exactly as it was by a run without records; a run that keeps rows
// alone leaves it as it was.
// A host that asks to stop ends the run before the next file, with the lines so far.
// Every file read that gives no line goes to withoutLines with its reason. A file that
// vanished after the listing is passed over like that; one that cannot be opened for any other
// reason too when options.KeepGoing is set, and otherwise it ends the run (CannotOpen), the
// lines already added staying in ResultLines. Only what nothing foresees (no memory left) is
// thrown.
Extraction RunExtraction(RunContext& context);

}  // namespace velto
