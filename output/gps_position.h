#pragma once

#include "exif/exif_values.h"
#include "places/geo_point.h"

#include <optional>

namespace velto {

// The photograph's position in decimal degrees, when both coordinates are whole and sound:
// each with its hemisphere, its degrees, minutes and seconds with a denominator, none
// negative, minutes and seconds under 60, and the position on the globe. A partial or
// damaged position is none (the place column still shows what it holds).
std::optional<GeoPoint> DecimalPosition(const ExifValues& values);

// The place name of the photograph's position (the 地名 column), empty without a whole and
// sound position. The place data is looked at only here, so a run without the column never
// loads it.
QString PlaceNameOf(const ExifValues& values);

}  // namespace velto
