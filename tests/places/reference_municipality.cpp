/*
 * Finds the municipality at a point by going through the municipalities in order, as a slow answer
 * to compare the grid's lookup with. The constructor stores a bounding box for each ring.
 * municipalityAt() first asks holds() whether the point lies inside and, when none holds it, takes
 * the nearest boundary within the allowed distance. Both steps use the boxes to pass over rings
 * that cannot change the result. The municipalities are kept by reference and must outlive this
 * object.
 */
#include "tests/places/reference_municipality.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto::test {

namespace {

// More than 1 km in 1e-5 degrees, in latitude and in longitude anywhere in Japan.
constexpr double kKilometreMargin = 1400.0;

}  // namespace

ReferenceMunicipalities::ReferenceMunicipalities(const JapanMunicipalities& municipalities)
    : municipalities_(municipalities)
{
    // The boxes are later looked up by ring number, so this order must equal the numbering: the
    // rings of municipality 0 first, then those of 1, without gaps.
    for (std::uint32_t m = 0; m < municipalities.count(); ++m) {
        for (std::uint32_t r = municipalities.firstRing(m); r < municipalities.firstRing(m) + municipalities.ringCount(m); ++r) {
            // Starts inside out, so the first vertex sets all four sides. A ring without vertices
            // keeps this box, and both later checks then pass over it.
            Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
            for (std::uint32_t v = municipalities.ringStart(r); v < municipalities.ringStart(r) + municipalities.ringSize(r); ++v) {
                const UnitVertex vertex = municipalities.vertex(v);
                box = {std::min<double>(box.south, vertex.lat), std::min<double>(box.west, vertex.lng),
                       std::max<double>(box.north, vertex.lat), std::max<double>(box.east, vertex.lng)};
            }
            ringBoxes_.push_back(box);
        }
    }
}

// Counts crossings over all the rings together, so holes need no special case: a point in a hole
// crosses the outer ring and the hole's ring an odd number of times each, which flips the answer
// twice and leaves it outside.
bool ReferenceMunicipalities::holds(std::uint32_t municipality, UnitPoint point) const
{
    bool inside = false;
    const std::uint32_t firstRing = municipalities_.firstRing(municipality);
    for (std::uint32_t r = firstRing; r < firstRing + municipalities_.ringCount(municipality); ++r) {
        // A point outside a ring's box crosses the ring an even number of times.
        const Box& box = ringBoxes_[r];
        // The comparisons are strict, so a point exactly on the side of the box still goes through
        // the crossing test.
        if (point.lat < box.south || point.lat > box.north || point.lng < box.west || point.lng > box.east)
            continue;
        const std::uint32_t start = municipalities_.ringStart(r);
        // Written as v + 1 < end because the numbers are unsigned; with size - 1 an empty ring
        // would wrap round to a huge count.
        for (std::uint32_t v = start; v + 1 < start + municipalities_.ringSize(r); ++v) {
            if (RayCrossesEdge(point, municipalities_.vertex(v), municipalities_.vertex(v + 1)))
                inside = !inside;
        }
    }
    return inside;
}

// Gives infinity when each ring is too far off to matter, which the caller's limit then turns
// down.
double ReferenceMunicipalities::squaredMetresToBoundary(std::uint32_t municipality, UnitPoint point,
                                                        double cosLat) const
{
    double nearest = INFINITY;
    const std::uint32_t firstRing = municipalities_.firstRing(municipality);
    for (std::uint32_t r = firstRing; r < firstRing + municipalities_.ringCount(municipality); ++r) {
        const Box& box = ringBoxes_[r];
        // The box is widened by the margin, so a ring passed over is farther away than the margin.
        // This holds as long as the margin covers kNearbyMetres; a larger limit needs a larger
        // margin, or near boundaries would be missed.
        if (point.lat < box.south - kKilometreMargin || point.lat > box.north + kKilometreMargin
            || point.lng < box.west - kKilometreMargin || point.lng > box.east + kKilometreMargin)
            continue;
        const std::uint32_t start = municipalities_.ringStart(r);
        for (std::uint32_t v = start; v + 1 < start + municipalities_.ringSize(r); ++v) {
            nearest = std::min(nearest,
                               SquaredMetresToEdge(point, cosLat, municipalities_.vertex(v), municipalities_.vertex(v + 1)));
        }
    }
    return nearest;
}

std::optional<std::uint32_t> ReferenceMunicipalities::municipalityAt(GeoPoint geo) const
{
    const UnitPoint point{geo.latitude * kUnitsPerDegree, geo.longitude * kUnitsPerDegree};
    // The first municipality that holds the point is the answer, so the lowest number wins if two
    // should hold it.
    for (std::uint32_t m = 0; m < municipalities_.count(); ++m) {
        if (holds(m, point))
            return m;
    }
    const double cosLat = std::cos(geo.latitude * std::numbers::pi / 180.0);
    // Squared like the distances it is compared with: a boundary 500 m away counts as 250,000.
    const double limit = JapanMunicipalities::kNearbyMetres * JapanMunicipalities::kNearbyMetres;
    std::optional<std::uint32_t> nearest;
    double nearestMetres2 = INFINITY;
    for (std::uint32_t m = 0; m < municipalities_.count(); ++m) {
        const double metres2 = squaredMetresToBoundary(m, point, cosLat);
        // A boundary exactly at the limit still counts. Between equal distances the strict
        // comparison keeps the lower number.
        if (metres2 <= limit && metres2 < nearestMetres2) {
            nearest = m;
            nearestMetres2 = metres2;
        }
    }
    return nearest;
}

}  // namespace velto::test
