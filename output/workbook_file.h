#pragma once

#include "output/no_line_entry.h"
#include "output/record_line.h"
#include "output/record_row.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velto {

// What a workbook holds: the run's rows, made with the line format, under a header row
// when asked for, and the files without a line.
struct WorkbookContent {
    const LineFormat& format;
    bool headerRow;
    const std::vector<RecordRow>& rows;
    const std::vector<NoLineEntry>& withoutLines;
};

// What a sheet and a cell can hold.
inline constexpr qsizetype kSheetRowLimit = 1'048'576;
inline constexpr qsizetype kCellCharacterLimit = 32'767;

// Why the content does not fit a workbook: a sheet with more rows than kSheetRowLimit (the
// header row counted), or a text cell with more characters than kCellCharacterLimit.
// Nothing when it fits.
std::optional<QString> WorkbookBoundsError(const WorkbookContent& content);

// The names of the two sheets.
extern const QString kResultsSheetName;
extern const QString kWithoutLinesSheetName;

// Writes the content as an Excel workbook (.xlsx) to path, in its place only once the whole
// workbook is written, as WriteResultsFile does. The results sheet holds every field as a
// text cell (never a formula), but for valid shooting dates and time stamps, which are date
// cells shown as the line shows them; the header row is bold, frozen and filtered. The
// second sheet lists the files without a line and their reasons. progress hears how many
// rows have been written; a stop that stopRequested reports leaves path as it was and
// returns false.
// Throws UserError: the bounds' error before anything is written, kWriteError when the
// workbook cannot be made, and WriteResultsFile's errors.
bool WriteWorkbook(const QString& path, const WorkbookContent& content,
                   const std::function<bool()>& stopRequested = {},
                   const std::function<void(qsizetype rowsWritten)>& progress = {});

}  // namespace velto
