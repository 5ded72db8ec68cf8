#pragma once

#include "run/files_without_lines.h"
#include "run/result_table.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace velto {

// What one run left the main window: its lines (none when it gave no record), its files
// without a line, and which run it was, so that the results window can say so.
struct RunResults {
    QStringList lines;
    // Where the lines hold their values, one row per record; shared with the results window.
    std::shared_ptr<const ResultTable> table = std::make_shared<const ResultTable>();
    FilesWithoutLines withoutLines;
    QString folder;     // the folder the run was started on, as the user reads it
    QDateTime endedAt;  // invalid for lines that come from no run

    bool isEmpty() const { return lines.isEmpty() && withoutLines.isEmpty(); }
};

// The results window's title: "抽出結果" (or "行のないファイル" when the run gave no line),
// followed by the run's folder and the time it ended, when they are known.
QString ResultsTitle(const RunResults& results);

}  // namespace velto
