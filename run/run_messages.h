#pragma once

#include "run/folder_run.h"

#include <QString>

namespace velto {

// The message that tells the user how a run ended, as both programs word it: the outcome's
// message box in the window, standard error in velto-batch. Lines are separated by CR LF.
QString OutcomeMessage(const RunOutcome& outcome);

// What both programs say of a stopped run.
extern const QString kStoppedMessage;

// The message of a run that ended at a target file that cannot be opened: its path's text
// and the system's reason (an errno value).
QString FileCannotBeOpened(const QString& path, int error);

}  // namespace velto
