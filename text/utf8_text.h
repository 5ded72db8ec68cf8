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

// How many of a text's bytes a length cap keeps: all of them when they are no more than cap,
// else cap, or fewer when the cap cuts a UTF-8 character in two (a whole, valid sequence that
// begins before the cap and ends behind it), which is then left out.
qsizetype Utf8CappedLength(QByteArrayView text, qsizetype cap);

// Decodes the bytes of a text whose code page is not known.
using TextDecoder = QString (*)(QByteArrayView bytes);

// The text of at most cap of the bytes: UTF-8 when they hold bytes beyond ASCII that are
// strictly valid UTF-8 once a character cut by the cap is left out (Utf8CappedLength), else
// the first cap bytes as otherEncoding reads them. A character cut by the cap counts as UTF-8
// evidence too, so a long UTF-8 text stays UTF-8 however the cap falls.
QString DecodeCappedText(QByteArrayView text, qsizetype cap, TextDecoder otherEncoding);

}  // namespace velto
