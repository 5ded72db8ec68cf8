#pragma once

#include "run/folder_run.h"

#include <QString>

namespace velto {

// Which program a message is for: each names its options in its own way.
enum class MessageReader { Window, Batch };

// The message that tells the user how a run ended, as both programs word it: the outcome's
// message box in the window, standard error in velto-batch. Lines are separated by CR LF.
QString OutcomeMessage(const RunOutcome& outcome, MessageReader reader = MessageReader::Window);

// What both programs say of a stopped run.
extern const QString kStoppedMessage;

// The message of a run that ended at a target file that cannot be opened, in one line: its
// path's text, the system's reason (an errno value), and the option that would have passed
// over the file, as the reader's program names it.
QString FileCannotBeOpened(const QString& path, int error, MessageReader reader = MessageReader::Window);

}  // namespace velto
