#pragma once

#include "text/user_error.h"
#include "ui/message_boxes.h"

#include <exception>

namespace velto {

// Runs an event handler of a window. An error that escapes it is shown in the error report
// and the window carries on: no error may cross Qt's event loop.
template <typename Handler>
void WithErrorReport(MessageBoxes& messages, QWidget* window, Handler&& handler)
{
    try {
        handler();
    } catch (const UserError& error) {
        messages.showError(window, error.text());
    } catch (const std::exception& error) {
        messages.showError(window, QString::fromLocal8Bit(error.what()));
    }
}

}  // namespace velto
