#include "output/field_format.h"

#include <cmath>

namespace velto {

namespace {

// The 32-bit float quotient that every coordinate part starts from.
float Quotient(Rational r)
{
    return static_cast<float>(static_cast<double>(r.numerator) / static_cast<double>(r.denominator));
}

// The value rounded to the given number of decimals, halves away from zero, written with
// digits only; a value that rounds to zero is "0", never "-0". Works from the float itself,
// so a part too large for 32 bits is still written correctly.
QString FormatRounded(float value, int decimals, const QString& decimalSeparator)
{
    const double scale = decimals == 0 ? 1.0 : 10.0;
    const double scaled = std::round(static_cast<double>(value) * scale);
    if (scaled == 0.0)
        return QStringLiteral("0");
    const auto units = static_cast<long long>(std::fabs(scaled));
    QString text = scaled < 0 ? QStringLiteral("-") : QString();
    if (decimals == 0)
        return text + QString::number(units);
    text += QString::number(units / 10);
    if (units % 10 != 0)
        text += decimalSeparator + QString::number(units % 10);
    return text;
}

}  // namespace

// Whether a spreadsheet would take a cell that begins so for a formula: "=", "+", "-", "@",
// and a tab or a carriage return, which some programs pass over before one.
bool StartsLikeAFormula(QStringView value)
{
    if (value.isEmpty())
        return false;
    switch (value.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

QString QuoteField(const QString& value)
{
    LineCharacters field;
    AppendQuoted(field, value);
    return QString(field.constData(), field.size());
}

void AppendQuoted(LineCharacters& line, QStringView value)
{
    line.append(QLatin1Char('"'));
    if (StartsLikeAFormula(value))
        line.append(QLatin1Char('\''));
    for (const QChar c : value) {
        line.append(c);
        if (c == QLatin1Char('"'))
            line.append(c);
    }
    line.append(QLatin1Char('"'));
}

QString ExifDateText(const QString& text, bool dateSlash)
{
    if (!dateSlash)
        return text;
    QString date = text.left(10);
    date.replace(QLatin1Char(':'), QLatin1Char('/'));
    return date + text.mid(10, 9);
}

QString FormatExifDate(const QString& text, bool dateSlash)
{
    return QuoteField(ExifDateText(text, dateSlash));
}

QString FormatCoordinate(Rational degrees, Rational minutes, Rational seconds, const QString& decimalSeparator)
{
    QString text;
    if (degrees.denominator > 0)
        text += FormatRounded(Quotient(degrees), 0, decimalSeparator) + QStringLiteral("度");

    float wholeMinutes = 0.0f;
    float minutesValue = 0.0f;
    if (minutes.denominator > 0) {
        minutesValue = Quotient(minutes);
        wholeMinutes = std::trunc(minutesValue);
        text += FormatRounded(wholeMinutes, 0, decimalSeparator) + QStringLiteral("分");
    }

    if (minutes.denominator > 1) {
        const float fraction = minutesValue - wholeMinutes;
        const float secondsValue = fraction * 60.0f;
        text += FormatRounded(secondsValue, 0, decimalSeparator) + QStringLiteral("秒");
    } else if (seconds.denominator > 0) {
        text += FormatRounded(Quotient(seconds), 1, decimalSeparator) + QStringLiteral("秒");
    }
    return text;
}

QString AssemblePlaceField(const QString& latitudeText, const QString& longitudeText, bool splitLatitudeLongitude)
{
    if (splitLatitudeLongitude)
        return QuoteField(latitudeText) + QLatin1Char(',') + QuoteField(longitudeText);
    return QuoteField(latitudeText + longitudeText);
}

QString FolderColumnText(const QString& folder, bool fullPathFolder)
{
    if (fullPathFolder)
        return folder;
    const QString last = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
    return last.isEmpty() ? folder : last;
}

QString PlaceField(const ExifValues& values, bool splitLatitudeLongitude, const QString& decimalSeparator)
{
    const std::optional<PlaceTexts> place = PlaceTextsOf(values, decimalSeparator);
    if (!place)
        return splitLatitudeLongitude ? QStringLiteral(",") : QString();
    return AssemblePlaceField(place->latitude, place->longitude, splitLatitudeLongitude);
}

PlaceTexts PlaceFieldTexts(const ExifValues& values, const QString& decimalSeparator)
{
    return PlaceTextsOf(values, decimalSeparator).value_or(PlaceTexts{});
}

std::optional<PlaceTexts> PlaceTextsOf(const ExifValues& values, const QString& decimalSeparator)
{
    if (!values.hasPlace())
        return std::nullopt;
    const auto text = [&](const GpsCoordinate& coordinate, const QString& positiveWord, const QString& negativeWord) {
        QString word;
        if (coordinate.hemisphere == Hemisphere::Positive)
            word = positiveWord;
        else if (coordinate.hemisphere == Hemisphere::Negative)
            word = negativeWord;
        if (!coordinate.parts)
            return word;
        const auto& [degrees, minutes, seconds] = *coordinate.parts;
        return word + FormatCoordinate(degrees, minutes, seconds, decimalSeparator);
    };
    return PlaceTexts{text(values.Latitude, QStringLiteral("北緯"), QStringLiteral("南緯")),
                      text(values.Longitude, QStringLiteral("東経"), QStringLiteral("西経"))};
}

}  // namespace velto
