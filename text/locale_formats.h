#pragma once

#include "text/date_time_pattern.h"

#include <QLocale>
#include <QString>

namespace velto {

// The user's date and number conventions that the output lines follow.
struct LocaleFormats {
    QLocale locale;
    QString shortDateFormat;   // ja_JP: yyyy/MM/dd
    QString longTimeFormat;    // the short time format with seconds: ja_JP H:mm:ss, en_US h:mm:ss AP
    QString decimalSeparator;  // ja_JP ".", de_DE ","
    DateTimePattern shortDate{shortDateFormat, locale};  // the two formats, parsed once
    DateTimePattern longTime{longTimeFormat, locale};

    static LocaleFormats forLocale(const QLocale& locale);
    // The system's locale; the C/POSIX locale (no locale set) stands for ja_JP.
    static LocaleFormats forUser();
};

// A short time format with the seconds added behind the minutes, separated from them as
// the minutes are separated from the hours ("H:mm" gives "H:mm:ss").
QString AddSecondsToTimeFormat(const QString& shortTimeFormat);

}  // namespace velto
