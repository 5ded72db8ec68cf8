/*
 * Gathers the date, time and number conventions of one locale. forUser() chooses the locale and
 * forLocale() fills the structure from QLocale, adding seconds to the short time format before
 * parsing it.
 */
#include "text/locale_formats.h"

namespace velto {

QString AddSecondsToTimeFormat(const QString& shortTimeFormat)
{
    if (shortTimeFormat.contains(QLatin1Char('s')))
        return shortTimeFormat;
    const qsizetype minutes = shortTimeFormat.indexOf(QLatin1Char('m'));
    // Without a minute letter there is no place for the seconds.
    if (minutes < 0)
        return shortTimeFormat;
    qsizetype minutesEnd = minutes;
    while (minutesEnd < shortTimeFormat.size() && shortTimeFormat[minutesEnd] == QLatin1Char('m'))
        ++minutesEnd;
    // The separator is what stands between the hour letters and the minute letters.
    qsizetype separatorStart = minutes;
    while (separatorStart > 0 && !shortTimeFormat[separatorStart - 1].isLetter())
        --separatorStart;
    QString separator = shortTimeFormat.mid(separatorStart, minutes - separatorStart);
    // "Hmm" has nothing between hours and minutes and becomes "Hmm:ss".
    if (separator.isEmpty())
        separator = QStringLiteral(":");
    QString result = shortTimeFormat;
    // Inserted behind the last "m" rather than at the end, so "h:mm AP" becomes "h:mm:ss AP".
    result.insert(minutesEnd, separator + QStringLiteral("ss"));
    return result;
}

LocaleFormats LocaleFormats::forLocale(const QLocale& locale)
{
    LocaleFormats formats;
    formats.locale = locale;
    formats.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    formats.longTimeFormat = AddSecondsToTimeFormat(locale.timeFormat(QLocale::ShortFormat));
    formats.decimalSeparator = locale.decimalPoint();
    // The default member initializers built both patterns from empty format strings, so they are
    // replaced once the strings are set.
    formats.shortDate = DateTimePattern(formats.shortDateFormat, locale);
    formats.longTime = DateTimePattern(formats.longTimeFormat, locale);
    return formats;
}

LocaleFormats LocaleFormats::forUser()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return forLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    return forLocale(system);
}

}  // namespace velto
