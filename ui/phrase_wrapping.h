#pragma once

#include <QStringList>

class QAbstractButton;
class QFontMetrics;

namespace velto {

// Lines that break only between phrases, never inside one, as Japanese text is read:
// "フォルダ名を" / "フルパス表示". Each line takes as many whole phrases as fit the width; a
// phrase wider than the width stands alone. Spaces at the end of a line are dropped.
QStringList WrapPhrases(const QStringList& phrases, const QFontMetrics& metrics, int width);

// The phrases of one line of a message, cut where a line may break: after a space, after a
// comma, after the full-width punctuation that ends a phrase (、。！？：）」 …), and before
// a full-width opening bracket. Punctuation that follows punctuation stays with it, so no
// line begins with "。" or "）". Joined, the phrases give the line back.
QStringList PhrasesOf(const QString& line);

// Sets a check box's caption broken into lines that fit beside its box at its current width.
// The caption is given as its phrases.
void SetWrappedCaption(QAbstractButton& checkBox, const QStringList& phrases);

}  // namespace velto
