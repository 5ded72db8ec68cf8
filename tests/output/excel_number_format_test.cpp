/*
 * Checks the translation of a Qt date or time format into an Excel number format. One table pairs
 * a Qt format and a locale with the expected result, where an empty optional means that the format
 * is refused instead of being shown wrongly.
 */
#include "output/excel_number_format.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(ExcelNumberFormat, ShowsTheLocalesDateAndTimeOrRefusesWhatItCannotShow)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    struct Case {
        QString qt;
        QLocale locale;
        std::optional<QString> excel;
    };
    // Quoted text loses its quotes and gets a backslash before each character, so 'Uhr' becomes
    // \U\h\r, while slashes, colons, dots and spaces pass as they are. Qt tells months from
    // minutes by case, MM and mm; Excel writes both as mm and tells them apart by the hours or
    // seconds beside them.
    const Case cases[] = {
        {QStringLiteral("yyyy/MM/dd"), japanese, QStringLiteral("yyyy/mm/dd")},
        {QStringLiteral("H:mm:ss"), japanese, QStringLiteral("h:mm:ss")},
        {QStringLiteral("M/d/yy"), english, QStringLiteral("m/d/yy")},
        {QStringLiteral("h:mm:ss AP"), english, QStringLiteral("h:mm:ss AM/PM")},
        {QStringLiteral("hh:mm:ss ap"), english, QStringLiteral("hh:mm:ss am/pm")},
        {QStringLiteral("dd.MM.yyyy"), english, QStringLiteral("dd.mm.yyyy")},
        {QStringLiteral("yyyy'年'M'月'd'日'"), japanese, QStringLiteral("yyyy\\年m\\月d\\日")},
        {QStringLiteral("H 'Uhr'"), english, QStringLiteral("h \\U\\h\\r")},
        // Month names, AM/PM texts of the locale's own and a 24-hour clock beside AM/PM have
        // no number format that shows them as the line does.
        {QStringLiteral("dd MMM yyyy"), english, std::nullopt},
        {QStringLiteral("ddd yyyy/MM/dd"), english, std::nullopt},
        {QStringLiteral("AP h:mm:ss"), japanese, std::nullopt},
        {QStringLiteral("H:mm:ss AP"), english, std::nullopt},
        {QStringLiteral("yyy"), english, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExcelNumberFormat(c.qt, c.locale), c.excel) << c.qt.toStdString();
}

}  // namespace
}  // namespace velto
