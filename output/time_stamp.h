#pragma once

#include "files/byte_source.h"
#include "text/locale_formats.h"

#include <QString>

#include <optional>

namespace velto {

// The time stamp field's text (without quotes): the last-write time in local time with its
// seconds rounded down to an even number (DOS precision), in the locale's short date format,
// followed by a blank and the long time format unless the time is exactly 00:00:00.
// Empty when the time could not be read.
QString FormatTimeStamp(std::optional<FileTime> lastWrite, const LocaleFormats& formats);

}  // namespace velto
