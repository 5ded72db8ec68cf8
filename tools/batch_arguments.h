#pragma once

#include "options/column_options.h"

#include <QString>
#include <QStringList>

namespace velto {

// What one batch run is asked to do.
struct BatchRequest {
    ColumnOptions options;
    bool includeSubfolders = false;
    QString outputFile;  // empty: standard output
    QString folder;      // absolute and clean (no trailing separator but for the root)
};

struct BatchArguments {
    enum class Action { Run, ShowHelp, ShowVersion, UsageError };
    Action action = Action::Run;
    BatchRequest request;
    QString usageError;  // what was wrong, for UsageError
};

// Reads the command line, program name first.
BatchArguments ParseBatchArguments(const QStringList& arguments);

QString BatchUsage();
QString BatchVersionLine();

}  // namespace velto
