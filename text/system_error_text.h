#pragma once

#include <QByteArray>
#include <QString>

namespace velto {

// The system's reason for a failed call (an errno value), in the user's language: the C
// library's own translation for the user's locale when that locale is installed and has one,
// otherwise a fixed Japanese text, so that every error the program shows reads in one
// language whatever the machine has installed. Safe to call from any thread.
QString SystemErrorText(int error);

// The same for a given locale name ("ja_JP", "de_DE"); the user's is QLocale::system()'s, with
// ja_JP standing in for the C locale.
QString SystemErrorText(int error, const QByteArray& localeName);

// The fixed Japanese text.
QString JapaneseSystemErrorText(int error);

}  // namespace velto
