#pragma once

namespace velto {

// A position in decimal degrees, north and east positive.
struct GeoPoint {
    double latitude = 0.0;
    double longitude = 0.0;
};

}  // namespace velto
