/*
 * Turns a file's last-write time into local date and time text in the given formats; a missing
 * time, or one localtime_r cannot convert, gives empty text.
 */
#include "exif/time_stamp.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <ctime>

namespace velto {

QString FormatTimeStamp(std::optional<FileTime> lastWrite, const LocaleFormats& formats)
{
    if (!lastWrite)
        return {};
    const std::time_t seconds = static_cast<std::time_t>(lastWrite->secondsSinceEpoch);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return {};
    const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // DOS precision: seconds in steps of two (a leap second 60 comes out as 58).
    const int evenSeconds = std::min(local.tm_sec, 59) & ~1;
    const QTime time(local.tm_hour, local.tm_min, evenSeconds);
    QString text = formats.locale.toString(date, formats.shortDateFormat);
    // Midnight shows the date alone, and since the seconds are already rounded down, 00:00:01
    // counts as midnight too.
    if (time != QTime(0, 0, 0))
        text += QLatin1Char(' ') + formats.locale.toString(time, formats.longTimeFormat);
    return text;
}

}  // namespace velto
