#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

namespace velto {

// The ANSI code page of a Japanese-language system: code page 932 (Shift_JIS / Windows-31J).
//
// Decoding turns every byte the code page cannot read (an invalid or incomplete sequence)
// into U+FFFD and goes on with the next byte. Encoding writes "?" for every character the
// code page cannot hold. Nothing is dropped silently.
QString DecodeAnsi(const char* bytes, std::size_t length);
// The text of bytes that are code page 932 throughout, or nothing when any byte cannot be read.
std::optional<QString> DecodeAnsiStrictly(const char* bytes, std::size_t length);
QByteArray EncodeAnsi(const QString& text);
// Appends the text's code page 932 bytes to out, and returns how many characters were
// written as "?" (a surrogate pair, or a lone half of one, counts as one character).
qsizetype AppendAnsi(QStringView text, QByteArray& out);

}  // namespace velto
