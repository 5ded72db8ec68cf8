#pragma once

#include <QString>
#include <QStringView>

namespace velto {

// The text without the characters below 33 (control characters and the blank) at either end:
// how a title or an author is trimmed, whatever source it comes from.
QString TrimmedText(QStringView text);

}  // namespace velto
