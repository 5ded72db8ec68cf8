#pragma once

#include "files/byte_source.h"
#include "text/locale_formats.h"

#include <QString>

#include <optional>

namespace velto {

// A local date and time, as the time stamp shows it.
struct LocalDateTime {
    int year, month, day, hour, minute, second;
};

// The last-write time in local time with its seconds rounded down to an even number (DOS
// precision); nothing when the time could not be read or converted.
std::optional<LocalDateTime> TimeStampLocalTime(std::optional<FileTime> lastWrite);

// The time stamp field's text (without quotes): the last-write time in local time with its
// seconds rounded down to an even number (DOS precision), in the locale's short date format,
// followed by a blank and the long time format unless the time is exactly 00:00:00.
// Empty when the time could not be read.
QString FormatTimeStamp(std::optional<FileTime> lastWrite, const LocaleFormats& formats);

}  // namespace velto
