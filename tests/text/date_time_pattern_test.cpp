/*
 * Formats every combination of the locales, formats and times below with DateTimePattern and takes
 * QLocale::toString as the reference, so no expected text is written down here.
 */
#include "text/date_time_pattern.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace velto {
namespace {

// The parsed pattern must write exactly what QLocale writes for the same format.
TEST(DateTimePattern, WritesWhatQLocaleWrites)
{
    // The locales differ in their month names and their morning and afternoon texts, which the MMM
    // and AP formats bring out.
    const QLocale locales[] = {QLocale(QLocale::Japanese, QLocale::Japan), QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Korean, QLocale::SouthKorea)};
    const char* formats[] = {"yyyy/MM/dd", "d.M.yy", "H:mm:ss", "hh:mm:ss AP", "h:m:s ap", "HH 'h' mm''", "dd MMM yyyy"};
    // Midnight and the hour 12 are the edges of the twelve-hour clock, where the hour is not
    // simply reduced by 12. The year 805 has fewer digits than yyyy asks for.
    const QDateTime times[] = {QDateTime(QDate(2011, 12, 5), QTime(0, 0, 0)), QDateTime(QDate(1999, 1, 9), QTime(12, 5, 8)),
                               QDateTime(QDate(2107, 7, 31), QTime(23, 59, 58)), QDateTime(QDate(805, 3, 4), QTime(9, 0, 2))};
    for (const QLocale& locale : locales) {
        for (const char* format : formats) {
            const DateTimePattern pattern(QString::fromLatin1(format), locale);
            for (const QDateTime& t : times) {
                const QDate d = t.date();
                const QTime h = t.time();
                EXPECT_EQ(pattern.format(d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second()),
                          locale.toString(t, QString::fromLatin1(format)))
                    << qPrintable(locale.name()) << " " << format << " " << qPrintable(t.toString(Qt::ISODate));
            }
        }
    }
}

}  // namespace
}  // namespace velto
