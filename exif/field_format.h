#pragma once

#include <QString>

#include <cstdint>

namespace velto {

// A value between double quotes, each double quote inside it doubled as CSV readers expect.
QString QuoteField(const QString& value);

// The date field, quotes included. With dateSlash the date part (the first 10 characters)
// has "/" for ":", the time part (at most the next 9 characters) is kept, the rest dropped.
QString FormatExifDate(const QString& text, bool dateSlash);

// A RATIONAL (two unsigned 32-bit numbers) or an SRATIONAL (two signed ones); 64 bits hold
// either kind's values as they are.
struct Rational {
    std::int64_t numerator = 0;
    std::int64_t denominator = 0;
};

// One GPS coordinate as "35度39分12.3秒": whole degrees, whole minutes, and seconds with at
// most one decimal, each quotient first stored as a 32-bit float. A part whose denominator is
// 0 or negative is left out. When the minutes carry a fraction (denominator above 1), the
// seconds come from that fraction and the seconds rational is not used.
QString FormatCoordinate(Rational degrees, Rational minutes, Rational seconds, const QString& decimalSeparator);

// The place field from the hemisphere-and-coordinate texts: one quoted field, or two quoted
// fields separated by a comma when latitude and longitude are split.
QString AssemblePlaceField(const QString& latitudeText, const QString& longitudeText, bool splitLatitudeLongitude);

}  // namespace velto
