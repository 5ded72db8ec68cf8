#include "output/time_stamp.h"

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
    const int year = local.tm_year + 1900;
    const int month = local.tm_mon + 1;
    // DOS precision: seconds in steps of two (a leap second 60 comes out as 58).
    const int evenSeconds = std::min(local.tm_sec, 59) & ~1;
    const QString date = formats.shortDate.format(year, month, local.tm_mday, 0, 0, 0);
    if (local.tm_hour == 0 && local.tm_min == 0 && evenSeconds == 0)
        return date;
    const QString time = formats.longTime.format(year, month, local.tm_mday, local.tm_hour, local.tm_min, evenSeconds);
    return date + QLatin1Char(' ') + time;
}

}  // namespace velto
