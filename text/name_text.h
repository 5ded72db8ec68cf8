#pragma once

#include <QByteArrayView>
#include <QString>

namespace velto {

// On this system a file or folder name is bytes, not text. The text shown for it is the
// name read as UTF-8 when it is valid UTF-8; else read as code page 932 when it is valid
// code page 932 throughout (names from older Japanese systems: archives, memory cards,
// backups); else read as UTF-8 with U+FFFD for every part that cannot be read.
QString NameText(QByteArrayView name);

// The text of a path, made name by name: each name between "/" separators is read on its
// own, so a folder named in code page 932 below folders named in UTF-8 reads right.
QString PathText(QByteArrayView path);

}  // namespace velto
