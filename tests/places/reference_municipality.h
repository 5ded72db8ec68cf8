#pragma once

#include "places/japan_municipalities.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velto::test {

// The municipality at a point the plain way, for the grid's lookup to be held against: every
// ring of every municipality, by the same crossing rule and distance, with no grid and no
// bands; only rings whose bounding box cannot matter are passed over.
class ReferenceMunicipalities {
public:
    explicit ReferenceMunicipalities(const JapanMunicipalities& municipalities);

    std::optional<std::uint32_t> municipalityAt(GeoPoint point) const;

private:
    struct Box {
        double south, west, north, east;
    };

    bool holds(std::uint32_t municipality, UnitPoint point) const;
    double squaredMetresToBoundary(std::uint32_t municipality, UnitPoint point, double cosLat) const;

    const JapanMunicipalities& municipalities_;
    std::vector<Box> ringBoxes_;
};

}  // namespace velto::test
