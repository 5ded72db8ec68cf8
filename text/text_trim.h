#pragma once

#include <QString>

namespace velto {

// The text without the characters below 33 (control characters and the blank) at either end:
// how a title, an author or any other text read from a photograph is trimmed, whatever
// source it comes from. A text with nothing to trim is given back as it is, without a copy.
QString TrimmedText(const QString& text);

}  // namespace velto
