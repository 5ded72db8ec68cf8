#pragma once

#include "output/no_line_report.h"
#include "output/record_cells.h"
#include "output/record_row.h"

#include <QString>

#include <cstdint>

namespace velto {

// Which forms of its records a run keeps: the record lines, which the text files are made of,
// the rows of their fields, which a workbook is written from, or both. Each form costs about
// as much memory as the other, so a run keeps only what it will write.
enum class RecordForms : std::uint8_t { Lines, Rows, LinesAndRows };
inline bool KeepsLines(RecordForms forms)
{
    return forms != RecordForms::Rows;
}
inline bool KeepsRows(RecordForms forms)
{
    return forms != RecordForms::Lines;
}

// What reading one target file gave: its record in the forms asked for, or why it gave none.
struct RecordOutcome {
    QString line;  // empty when the file gave no line
    RecordRow row = {};  // empty when the file gave no line
    NoLineReason reason = NoLineReason::NoExif;
    int detail = 0;
    RecordCells cells = {};  // where the line holds its values

    bool gaveRecord() const { return !line.isEmpty() || !row.isEmpty(); }
};

}  // namespace velto
