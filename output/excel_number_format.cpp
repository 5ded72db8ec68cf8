#include "output/excel_number_format.h"

namespace velto {

namespace {

// The spreadsheet's code for a run of one Qt format letter; empty when it has none.
QString CodeOf(QChar letter, qsizetype count)
{
    switch (letter.unicode()) {
    case 'y':
        if (count == 2)
            return QStringLiteral("yy");
        return count == 4 ? QStringLiteral("yyyy") : QString();
    case 'M':
        return count <= 2 ? QString(count, QLatin1Char('m')) : QString();
    case 'd':
        return count <= 2 ? QString(count, QLatin1Char('d')) : QString();
    // The spreadsheet counts hours from 0 to 23 unless its format holds AM/PM, as Qt does
    // for "h"; "H" is always 0 to 23 in Qt, so a format with "H" and AP is refused below.
    case 'h':
    case 'H':
        return count <= 2 ? QString(count, QLatin1Char('h')) : QString();
    case 'm':
        return count <= 2 ? QString(count, QLatin1Char('m')) : QString();
    case 's':
        return count <= 2 ? QString(count, QLatin1Char('s')) : QString();
    default:
        return {};
    }
}

// A literal as the spreadsheet shows it: the separators stand for themselves, any other
// character behind a backslash.
QString LiteralOf(const QString& text)
{
    static const QString plain = QStringLiteral(" :/.,-");
    QString code;
    for (const QChar c : text) {
        if (!plain.contains(c))
            code += QLatin1Char('\\');
        code += c;
    }
    return code;
}

}  // namespace

std::optional<QString> ExcelNumberFormat(const QString& qtFormat, const QLocale& locale)
{
    QString code;
    QString literal;
    bool hasAmPm = false;
    bool has24Hour = false;
    for (qsizetype i = 0; i < qtFormat.size();) {
        const QChar c = qtFormat[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype end = qtFormat.indexOf(QLatin1Char('\''), i + 1);
            if (end == i + 1) {
                literal += QLatin1Char('\'');
                i += 2;
                continue;
            }
            literal += qtFormat.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? qtFormat.size() : end + 1;
            continue;
        }
        if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            const bool upper = c == QLatin1Char('A');
            const qsizetype length = i + 1 < qtFormat.size() && qtFormat[i + 1].toLower() == QLatin1Char('p') ? 2 : 1;
            if (locale.amText() != QLatin1String("AM") || locale.pmText() != QLatin1String("PM"))
                return std::nullopt;
            code += LiteralOf(literal);
            literal.clear();
            code += upper ? QStringLiteral("AM/PM") : QStringLiteral("am/pm");
            hasAmPm = true;
            i += length;
            continue;
        }
        if (!c.isLetter()) {
            literal += c;
            ++i;
            continue;
        }
        qsizetype count = 1;
        while (i + count < qtFormat.size() && qtFormat[i + count] == c)
            ++count;
        const QString field = CodeOf(c, count);
        if (field.isEmpty())
            return std::nullopt;
        has24Hour = has24Hour || c == QLatin1Char('H');
        code += LiteralOf(literal);
        literal.clear();
        code += field;
        i += count;
    }
    if (hasAmPm && has24Hour)
        return std::nullopt;
    return code + LiteralOf(literal);
}

}  // namespace velto
