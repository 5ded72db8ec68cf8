#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

namespace velto {

// Writes a workbook: told how to hear of a stop and where to tell how many rows are written,
// it returns false when a stop ended it, with the old file left as it was.
using WorkbookWriting = std::function<bool(const std::function<bool()>& stopRequested,
                                           const std::function<void(qsizetype rowsWritten)>& progress)>;

// Runs the writing on a thread of its own, so that the window goes on answering, while a
// progress dialog over owner shows how many of rowCount rows are written; its cancel button
// stops the writing. Whether the workbook was written (false: cancelled). What the writing
// throws is thrown again here, on the window's thread.
bool WriteWorkbookWithProgress(QWidget& owner, qsizetype rowCount, const WorkbookWriting& writing);

}  // namespace velto
