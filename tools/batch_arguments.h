#pragma once

#include "output/results_file.h"
#include "options/column_options.h"
#include "folders/native_path.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velto {

// What the results are written as.
enum class BatchFormat { Csv, Workbook };

// What one batch run is asked to do.
struct BatchRequest {
    ColumnOptions options;
    bool includeSubfolders = false;
    QString outputFile;  // empty: standard output
    QString reportFile;  // where the list of files without a line goes; empty: nowhere
    ResultsEncoding encoding = ResultsEncoding::ShiftJis;
    bool encodingGiven = false;
    BatchFormat format = BatchFormat::Csv;
    NativePath folder;   // absolute and clean (no trailing separator but for the root)
};

struct BatchArguments {
    enum class Action { Run, ShowHelp, ShowVersion, UsageError };
    Action action = Action::Run;
    BatchRequest request;
    QString usageError;  // what was wrong, for UsageError
};

// Reads the command line as the program received it, program name first. The folder keeps
// its bytes, whatever they are; every other argument is read as text.
BatchArguments ParseBatchArguments(const QList<QByteArray>& arguments);

QString BatchUsage();
QString BatchVersionLine();

}  // namespace velto
