#pragma once

#include <QByteArrayView>
#include <QString>

namespace velto {

// The text of Windows-1252 bytes, the code page of Western news and stock software. Every
// byte is one character; the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same number, as web browsers read them.
QString DecodeWindows1252(QByteArrayView bytes);

}  // namespace velto
