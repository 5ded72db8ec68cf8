#pragma once

#include "output/no_line_report.h"
#include "output/record_row.h"

#include <QString>

namespace velto {

// What reading one target file gave: its record line and the line's fields, or why it gave none.
struct RecordOutcome {
    QString line;  // empty when the file gave no line
    RecordRow row = {};  // empty when the file gave no line
    NoLineReason reason = NoLineReason::NoExif;
    int detail = 0;
};

}  // namespace velto
