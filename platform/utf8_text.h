#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace velto {

// Whether every byte is below 0x80: such bytes read the same in UTF-8 and code page 932.
bool IsAscii(QByteArrayView bytes);

// The text of bytes that are strictly valid UTF-8 (shortest forms only, no surrogates,
// nothing above U+10FFFF, no sequence cut short by the end), or nothing when they are not.
// A leading byte-order mark stays in the text as a character, here and below.
std::optional<QString> DecodeUtf8Strictly(QByteArrayView bytes);
// The text of UTF-8 bytes with U+FFFD for every part that is not strictly valid.
QString DecodeUtf8(QByteArrayView bytes);

}  // namespace velto
