#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace velto {

// A Qt date or time format ("yyyy/MM/dd", "h:mm:ss AP") as the number format of a spreadsheet
// date cell that shows the same text, or nothing when the format holds a field that such a
// number format cannot show as Qt does (month or day names, time zones, an AM/PM text of the
// locale other than "AM" and "PM").
std::optional<QString> ExcelNumberFormat(const QString& qtFormat, const QLocale& locale);

}  // namespace velto
