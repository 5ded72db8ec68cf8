#pragma once

#include <QStringList>

class QAbstractButton;

namespace velto {

// Sets a check box's caption broken into lines that fit beside its box at its current width.
// The caption is given as its phrases, and a line breaks only between two phrases, never
// inside one, as a Japanese caption is read: "フォルダ名を" / "フルパス表示".
void SetWrappedCaption(QAbstractButton& checkBox, const QStringList& phrases);

}  // namespace velto
