/*
 * Splits a date or time format into tokens once, then writes any number of time stamps from them.
 * The constructor walks the format string and stores the tokens only when it could read the string
 * to its end; otherwise parsed_ stays false and format() passes the original string to QLocale.
 * With tokens, format() appends numbers, literals and AM/PM texts to a stack buffer and makes one
 * QString of it at the end.
 */
#include "text/date_time_pattern.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVarLengthArray>

#include <algorithm>

#include <optional>

namespace velto {

namespace {

// The text is put together in memory on the stack and made a QString once at the end.
using Characters = QVarLengthArray<char16_t, 64>;

void Append(Characters& out, const QString& text)
{
    out.append(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

// The value's decimal digits behind a zero for each power of ten up to the width that it
// stays below.
void AppendNumber(Characters& out, int value, int width)
{
    // With width 1 no zero is added: 7 gives "7", but "07" with width 2.
    if (width == 2 && value < 10)
        out.append(u'0');
    if (width == 4) {
        // 987 is below 1000 only and gives "0987"; 5 is below 1000, 100 and 10 and gives "0005".
        for (int limit = 1000; limit > 1 && value < limit; limit /= 10)
            out.append(u'0');
    }
    // Room for the ten digits and the sign of a 32-bit int. The digits are written from the back,
    // as the division yields the last one first.
    char16_t digits[12];
    char16_t* const end = digits + sizeof digits / sizeof *digits;
    char16_t* first = end;
    // Widened before the sign is turned, because the smallest int has no positive counterpart in
    // int.
    long long rest = value < 0 ? -static_cast<long long>(value) : value;
    // The body runs at least once, so that 0 gives the digit "0".
    do {
        *--first = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *--first = u'-';
    out.append(first, end - first);
}

}  // namespace

// Compares the whole run of letters, case included: "M" is the month and "m" the minute, while
// "MMM" or "yyy" matches nothing.
std::optional<DateTimePattern::Field> DateTimePattern::NumberField(const QString& letters)
{
    static const std::pair<const char*, Field> kFields[] = {
        {"d", Field::Day},         {"dd", Field::Day2},         {"M", Field::Month},    {"MM", Field::Month2},
        {"yy", Field::Year2},      {"yyyy", Field::Year4},      {"H", Field::Hour24},   {"HH", Field::Hour24_2},
        {"h", Field::Hour12},      {"hh", Field::Hour12_2},     {"m", Field::Minute},   {"mm", Field::Minute2},
        {"s", Field::Second},      {"ss", Field::Second2},
    };
    for (const auto& [text, field] : kFields) {
        if (letters == QLatin1String(text))
            return field;
    }
    return std::nullopt;
}

DateTimePattern::DateTimePattern(const QString& format, const QLocale& locale)
    : format_(format), locale_(locale), am_(locale.amText()), pm_(locale.pmText())
{
    // Collected in a local list, so that a return halfway leaves tokens_ empty and parsed_ false.
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            // Quoted text; two quotes in a row stand for one.
            const qsizetype close = format.indexOf(QLatin1Char('\''), i + 1);
            if (close == i + 1) {
                tokens.push_back({Field::Literal, QStringLiteral("'")});
                i += 2;
                continue;
            }
            // A quote that is never closed: the whole format is left to QLocale.
            if (close < 0)
                return;
            tokens.push_back({Field::Literal, format.mid(i + 1, close - i - 1)});
            i = close + 1;
            continue;
        }
        // Letters outside ASCII count as letters too: an unquoted 年 gets past this test, matches
        // no field and sends the format to QLocale.
        if (!c.isLetter()) {
            tokens.push_back({Field::Literal, QString(c)});
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        const QString letters = format.mid(i, run);
        const std::optional<Field> field = NumberField(letters);
        // "AP" is two different letters, so the run found above holds only the "A" and the "P" is
        // looked up here. Both are consumed together.
        if (!field && (c == QLatin1Char('A') || c == QLatin1Char('a')) && i + 1 < format.size() &&
            format[i + 1].toLower() == QLatin1Char('p')) {
            tokens.push_back({c == QLatin1Char('A') ? Field::AmPmUpper : Field::AmPmLower, {}});
            i += 2;
            continue;
        }
        if (!field)
            return;  // a field this pattern does not know: QLocale formats it
        tokens.push_back({*field, {}});
        i += run;
    }
    tokens_ = std::move(tokens);
    parsed_ = true;
}

QString DateTimePattern::format(int year, int month, int day, int hour, int minute, int second) const
{
    if (!parsed_)
        return locale_.toString(QDateTime(QDate(year, month, day), QTime(hour, minute, second)), format_);
    // The hour letters "h" and "hh" depend on the rest of the format: at 15 o'clock "h:mm" writes
    // 15, but "h:mm AP" writes 3. All tokens are searched beforehand because the AM/PM text may
    // stand behind the hour.
    const bool has12Hour = std::any_of(tokens_.begin(), tokens_.end(), [](const Token& t) {
        return t.field == Field::AmPmUpper || t.field == Field::AmPmLower;
    });
    // Midnight and noon both read 12: 0 and 12 give 12, 15 gives 3.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    Characters out;
    for (const Token& token : tokens_) {
        switch (token.field) {
        case Field::Literal: Append(out, token.literal); break;
        case Field::Day: AppendNumber(out, day, 1); break;
        case Field::Day2: AppendNumber(out, day, 2); break;
        case Field::Month: AppendNumber(out, month, 1); break;
        case Field::Month2: AppendNumber(out, month, 2); break;
        // The remainder of a negative year is negative; adding 100 brings it into 0..99, so -5
        // gives 95 and 2024 still gives 24.
        case Field::Year2: AppendNumber(out, ((year % 100) + 100) % 100, 2); break;
        case Field::Year4: AppendNumber(out, year, 4); break;
        case Field::Hour24: AppendNumber(out, hour, 1); break;
        case Field::Hour24_2: AppendNumber(out, hour, 2); break;
        case Field::Hour12: AppendNumber(out, has12Hour ? hour12 : hour, 1); break;
        case Field::Hour12_2: AppendNumber(out, has12Hour ? hour12 : hour, 2); break;
        case Field::Minute: AppendNumber(out, minute, 1); break;
        case Field::Minute2: AppendNumber(out, minute, 2); break;
        case Field::Second: AppendNumber(out, second, 1); break;
        case Field::Second2: AppendNumber(out, second, 2); break;
        case Field::AmPmUpper: Append(out, (hour < 12 ? am_ : pm_).toUpper()); break;
        case Field::AmPmLower: Append(out, (hour < 12 ? am_ : pm_).toLower()); break;
        }
    }
    return QString(reinterpret_cast<const QChar*>(out.constData()), out.size());
}

}  // namespace velto
