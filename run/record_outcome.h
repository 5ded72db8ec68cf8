#pragma once

#include "output/no_line_report.h"
#include "output/record_cells.h"

#include <QString>

namespace velto {

// What reading one target file gave: its record line, or why it gave none.
struct RecordOutcome {
    QString line;  // empty when the file gave no line
    NoLineReason reason = NoLineReason::NoExif;
    int detail = 0;
    RecordCells cells = {};  // where the line holds its values
};

}  // namespace velto
