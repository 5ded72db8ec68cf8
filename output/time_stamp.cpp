/*
 * Turns a file's last-write time into local calendar fields and into the time stamp field's text.
 * The text is made from the fields after rounding, so it agrees with whatever else uses
 * TimeStampLocalTime.
 */
#include "output/time_stamp.h"

#include <algorithm>
#include <ctime>

namespace velto {

std::optional<LocalDateTime> TimeStampLocalTime(std::optional<FileTime> lastWrite)
{
    if (!lastWrite)
        return std::nullopt;
    const std::time_t seconds = static_cast<std::time_t>(lastWrite->secondsSinceEpoch);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return std::nullopt;
    // DOS precision: seconds in steps of two (a leap second 60 comes out as 58).
    const int evenSeconds = std::min(local.tm_sec, 59) & ~1;
    // std::tm counts years from 1900 and months from 0: 124 and 0 mean January 2024.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, evenSeconds};
}

QString FormatTimeStamp(std::optional<FileTime> lastWrite, const LocaleFormats& formats)
{
    const std::optional<LocalDateTime> local = TimeStampLocalTime(lastWrite);
    if (!local)
        return {};
    const auto& [year, month, day, hour, minute, second] = *local;
    const QString date = formats.shortDate.format(year, month, day, 0, 0, 0);
    // Tested after rounding, so 00:00:01 shows the date alone too.
    if (hour == 0 && minute == 0 && second == 0)
        return date;
    return date + QLatin1Char(' ') + formats.longTime.format(year, month, day, hour, minute, second);
}

}  // namespace velto
