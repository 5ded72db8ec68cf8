#include "output/gps_position.h"

#include "places/place_names.h"

namespace velto {

namespace {

std::optional<double> DecimalDegrees(const GpsCoordinate& coordinate, double limit)
{
    if (!coordinate.parts || coordinate.hemisphere == Hemisphere::Unnamed)
        return std::nullopt;
    double parts[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const Rational& part = (*coordinate.parts)[i];
        if (part.denominator <= 0 || part.numerator < 0)
            return std::nullopt;
        parts[i] = static_cast<double>(part.numerator) / static_cast<double>(part.denominator);
    }
    const auto& [degrees, minutes, seconds] = parts;
    if (minutes >= 60.0 || seconds >= 60.0)
        return std::nullopt;
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    if (value > limit)
        return std::nullopt;
    return coordinate.hemisphere == Hemisphere::Negative ? -value : value;
}

}  // namespace

std::optional<GeoPoint> DecimalPosition(const ExifValues& values)
{
    const std::optional<double> latitude = DecimalDegrees(values.Latitude, 90.0);
    const std::optional<double> longitude = DecimalDegrees(values.Longitude, 180.0);
    if (!latitude || !longitude)
        return std::nullopt;
    return GeoPoint{*latitude, *longitude};
}

QString PlaceNameOf(const ExifValues& values)
{
    const std::optional<GeoPoint> position = DecimalPosition(values);
    return position ? EmbeddedPlaceNames().nameAt(*position) : QString();
}

}  // namespace velto
