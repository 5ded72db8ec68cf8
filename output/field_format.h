#pragma once

#include "exif/exif_values.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <cstdint>
#include <optional>

namespace velto {

// The characters of a line or a field while it is put together: on the stack for lines of
// the usual length, made a QString once at the end.
using LineCharacters = QVarLengthArray<QChar, 512>;

// A value between double quotes, each double quote inside it doubled as CSV readers expect.
// A value that begins with "=", "+", "-", "@", a tab or a carriage return gets a single quote
// "'" in front of it, inside the double quotes, so that no spreadsheet runs it as a formula.
// Every field of a record line is quoted here.
QString QuoteField(const QString& value);
// Whether a value gets that apostrophe.
bool StartsLikeAFormula(QStringView value);
// The same appended to a line being put together.
void AppendQuoted(LineCharacters& line, QStringView value);

// The date field's text, without quotes. With dateSlash the date part (the first 10
// characters) has "/" for ":", the time part (at most the next 9 characters) is kept, the
// rest dropped; without it the text is kept as it is.
QString ExifDateText(const QString& text, bool dateSlash);
// The same as a field, quotes included.
QString FormatExifDate(const QString& text, bool dateSlash);

// One GPS coordinate as "35度39分12.3秒": whole degrees, whole minutes, and seconds with at
// most one decimal, each quotient first stored as a 32-bit float. A part whose denominator is
// 0 or negative is left out. When the minutes carry a fraction (denominator above 1), the
// seconds come from that fraction and the seconds rational is not used.
QString FormatCoordinate(Rational degrees, Rational minutes, Rational seconds, const QString& decimalSeparator);

// The place field from the hemisphere-and-coordinate texts: one quoted field, or two quoted
// fields separated by a comma when latitude and longitude are split.
QString AssemblePlaceField(const QString& latitudeText, const QString& longitudeText, bool splitLatitudeLongitude);

// The folder column's text: the whole folder, or its last component (the text behind its
// last "/"), or the whole folder when that is empty (the root).
QString FolderColumnText(const QString& folder, bool fullPathFolder);

// The place field of a photograph's coordinates: each the word of its hemisphere ("北緯" or
// "南緯", "東経" or "西経", none without a reference) and the coordinate when it was read, put
// together as AssemblePlaceField does. Without any coordinate it is empty (two empty fields
// when split), whatever the references said.
QString PlaceField(const ExifValues& values, bool splitLatitudeLongitude, const QString& decimalSeparator);

// The two texts of that field, latitude and longitude, without quotes; nothing without any
// coordinate.
struct PlaceTexts {
    QString latitude;
    QString longitude;
};
std::optional<PlaceTexts> PlaceTextsOf(const ExifValues& values, const QString& decimalSeparator);
// The same, both texts empty without any coordinate.
PlaceTexts PlaceFieldTexts(const ExifValues& values, const QString& decimalSeparator);

}  // namespace velto
