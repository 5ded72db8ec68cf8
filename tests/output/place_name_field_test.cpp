// The column 地名 in a line: the position made of the photograph's coordinates, and the
// field empty wherever that position is partial or damaged.

#include "output/gps_position.h"
#include "output/record_line.h"
#include "places/place_names.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

GpsCoordinate Coordinate(Hemisphere hemisphere, Rational degrees, Rational minutes, Rational seconds)
{
    // The parts stand in the order degrees, minutes, seconds; the tests below spoil them by index
    // 0, 1 and 2.
    return {hemisphere, std::array<Rational, 3>{degrees, minutes, seconds}};
}

// 鎌倉: 35°19'9.1" N, 139°32'48.1" E.
ExifValues Kamakura()
{
    ExifValues values;
    values.RecordFound = true;
    // Seconds are given in tenths, 91/10 for 9.1, as Exif stores rational numbers.
    values.Latitude = Coordinate(Hemisphere::Positive, {35, 1}, {19, 1}, {91, 10});
    values.Longitude = Coordinate(Hemisphere::Positive, {139, 1}, {32, 1}, {481, 10});
    return values;
}

QString Line(const ExifValues& values)
{
    ColumnOptions options;
    // The file name comes right after the place name, so an empty place name shows as two commas
    // before "N". The folder is passed but not selected, so F does not appear in the line.
    options.SelectedColumns = {Column::ShootingPlace, Column::PlaceName, Column::FileName};
    const LineFormat format(options, test::JapaneseFormats());
    const QString folder = QStringLiteral("F");
    const QString name = QStringLiteral("N");
    return BuildRecordLine(values, format, {folder, name, std::nullopt});
}

TEST(PlaceNameField, NamesTheMunicipalityOfAWholePosition)
{
    const std::optional<GeoPoint> position = DecimalPosition(Kamakura());
    ASSERT_TRUE(position.has_value());
    // 35 + 19/60 + 9.1/3600 = 35.319194, and for the longitude 139 + 32/60 + 48.1/3600 =
    // 139.546694.
    EXPECT_NEAR(position->latitude, 35.319194, 1e-6);
    EXPECT_NEAR(position->longitude, 139.546694, 1e-6);
    EXPECT_EQ(Line(Kamakura()), QStringLiteral("\"北緯35度19分9.1秒東経139度32分48.1秒\",\"神奈川県鎌倉市\",\"N\""));

    // Minutes with a fraction and no seconds, as some phones write them; south and west negative.
    ExifValues paris;
    // 51.504 minutes make 48 + 51.504/60 = 48.8584 degrees, and 17.67 minutes below make 2.2945.
    paris.Latitude = Coordinate(Hemisphere::Positive, {48, 1}, {515040, 10000}, {0, 1});
    paris.Longitude = Coordinate(Hemisphere::Positive, {2, 1}, {17670, 1000}, {0, 1});
    EXPECT_EQ(EmbeddedPlaceNames().nameAt(*DecimalPosition(paris)), QStringLiteral("フランス Paris 16 Passy"));
    ExifValues south = Kamakura();
    // The sign comes from the hemisphere; the parts themselves stay positive.
    south.Latitude.hemisphere = Hemisphere::Negative;
    south.Longitude.hemisphere = Hemisphere::Negative;
    EXPECT_NEAR(DecimalPosition(south)->latitude, -35.319194, 1e-6);
    EXPECT_NEAR(DecimalPosition(south)->longitude, -139.546694, 1e-6);
}

// The table beside the lines finds the name where the line holds it, as any other field;
// an empty name is an empty cell.
TEST(PlaceNameField, IsACellOfTheTableBesideTheLine)
{
    ColumnOptions options;
    // The place name stands first here and the place is split, so three columns give four cells
    // and the name is looked for at the start of the line.
    options.SelectedColumns = {Column::PlaceName, Column::ShootingPlace, Column::FileName};
    options.splitLatitudeLongitude = true;
    const LineFormat format(options, test::JapaneseFormats());
    // 95 degrees lie beyond the pole, so there is no position to name, but the coordinate's own
    // text is still written as the photograph has it.
    ExifValues far = Kamakura();
    (*far.Latitude.parts)[0] = {95, 1};
    const struct {
        const char* what;
        ExifValues values;
        QStringList cells;
    } cases[] = {
        {"a whole position", Kamakura(), {"神奈川県鎌倉市", "北緯35度19分9.1秒", "東経139度32分48.1秒", "N"}},
        {"a damaged position", far, {"", "北緯95度19分9.1秒", "東経139度32分48.1秒", "N"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The spans are places within the line, so they can be read only together with the line of
        // the same call. CellText gives the text without the quotes of the CSV field.
        RecordCells cells;
        const QString line = BuildRecordLine(c.values, format, {QStringLiteral("F"), QStringLiteral("N"), std::nullopt},
                                             &cells);
        QStringList texts;
        for (std::size_t i = 0; i < cells.count; ++i)
            texts.append(CellText(line, cells.spans[i]));
        EXPECT_EQ(texts, c.cells) << line.toStdString();
    }
}

// Each case starts from a whole position and damages it in one way, so a failure names the check
// that let it through. The limits are tested at their edge: 60 minutes and 60 seconds are already
// refused.
TEST(PlaceNameField, IsEmptyWhereThePositionIsPartialOrDamaged)
{
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(ExifValues&);
    } cases[] = {
        {"no GPS", [](ExifValues& v) { v.Latitude = {}; v.Longitude = {}; }},
        {"no longitude", [](ExifValues& v) { v.Longitude.parts.reset(); }},
        {"no latitude", [](ExifValues& v) { v.Latitude.parts.reset(); }},
        {"no hemisphere", [](ExifValues& v) { v.Latitude.hemisphere = Hemisphere::Unnamed; }},
        {"degrees without a denominator", [](ExifValues& v) { (*v.Longitude.parts)[0] = {139, 0}; }},
        {"seconds without a denominator", [](ExifValues& v) { (*v.Latitude.parts)[2] = {91, 0}; }},
        {"negative minutes", [](ExifValues& v) { (*v.Latitude.parts)[1] = {-19, 1}; }},
        {"60 minutes", [](ExifValues& v) { (*v.Longitude.parts)[1] = {60, 1}; }},
        {"60 seconds", [](ExifValues& v) { (*v.Latitude.parts)[2] = {600, 10}; }},
        {"beyond the pole", [](ExifValues& v) { (*v.Latitude.parts)[0] = {95, 1}; }},
        {"beyond the 180th meridian", [](ExifValues& v) { (*v.Longitude.parts)[0] = {181, 1}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that one case's damage does not reach the next.
        ExifValues values = Kamakura();
        c.spoil(values);
        EXPECT_FALSE(DecimalPosition(values).has_value());
        // Holds whether the place before it is written or empty, since it looks no further back
        // than the comma after the place.
        EXPECT_TRUE(Line(values).contains(QStringLiteral(",,\"N\"")));
    }
}

}  // namespace
}  // namespace velto
