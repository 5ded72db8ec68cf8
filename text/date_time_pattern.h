#pragma once

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace velto {

// A date or time format of the locale ("yyyy/MM/dd", "h:mm:ss AP", …) parsed once, so that
// writing a time stamp per photograph costs a few appends instead of a format parse. Formats
// with fields it does not know (month names, time zones, …) are left to QLocale as they are.
class DateTimePattern {
public:
    DateTimePattern(const QString& format, const QLocale& locale);

    QString format(int year, int month, int day, int hour, int minute, int second) const;

private:
    enum class Field { Literal, Day, Day2, Month, Month2, Year2, Year4, Hour24, Hour24_2, Hour12, Hour12_2,
                       Minute, Minute2, Second, Second2, AmPmUpper, AmPmLower };
    static std::optional<Field> NumberField(const QString& letters);

    struct Token {
        Field field;
        QString literal;
    };

    QString format_;
    QLocale locale_;
    std::vector<Token> tokens_;
    bool parsed_ = false;
    QString am_;
    QString pm_;
};

}  // namespace velto
