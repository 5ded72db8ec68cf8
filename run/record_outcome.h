#pragma once

#include "output/no_line_report.h"

#include <QString>

namespace velto {

// What reading one target file gave: its record line, or why it gave none.
struct RecordOutcome {
    QString line;  // empty when the file gave no line
    NoLineReason reason = NoLineReason::NoExif;
    int detail = 0;
};

}  // namespace velto
