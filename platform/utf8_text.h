#pragma once

#include <QByteArrayView>
#include <QString>

namespace velto {

// Whether every byte is below 0x80: such bytes read the same in UTF-8 and code page 932.
bool IsAscii(QByteArrayView bytes);

// The text of UTF-8 bytes, and in valid whether they are strictly valid UTF-8: shortest forms
// only, no surrogates, nothing above U+10FFFF, no sequence cut short by the end. Every part
// that is not becomes U+FFFD. A leading byte-order mark stays in the text as a character.
QString DecodeUtf8(QByteArrayView bytes, bool& valid);

}  // namespace velto
