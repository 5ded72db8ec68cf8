#pragma once

#include <QString>

class QAbstractButton;

namespace velto {

// Sets a check box's caption broken into lines that fit beside its box at its current width,
// the way a caption that wraps reads. Lines break where Unicode allows, which in Japanese
// text is between most characters.
void SetWrappedCaption(QAbstractButton& checkBox, const QString& caption);

}  // namespace velto
