#pragma once

#include <xlsxwriter.h>

namespace velto {

// The functions of libxlsxwriter that the workbook writer calls. The library (and the zip
// and XML libraries it pulls in) is loaded the first time a workbook is written, not when
// either program starts: most runs never write one, and loading it cost every start.
struct WorkbookLibrary {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::lxw_workbook_free) lxw_workbook_free;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes;
    decltype(&::worksheet_autofilter) worksheet_autofilter;
};

// The library, loaded on the first call and kept for the rest of the process.
// Throws UserError, naming the library, when it cannot be loaded or lacks a function.
const WorkbookLibrary& LoadedWorkbookLibrary();

}  // namespace velto
