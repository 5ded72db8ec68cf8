#pragma once

#include <cstdint>

namespace velto {

// The place data keeps coordinates as whole 1e-5 degrees.
inline constexpr double kUnitsPerDegree = 100000.0;
// Metres per 1e-5 degree of latitude (the mean Earth radius).
inline constexpr double kMetresPerUnit = 6371008.8 * 3.14159265358979323846 / 180.0 / kUnitsPerDegree;

// A point in 1e-5 degrees.
struct UnitPoint {
    double lat = 0.0;
    double lng = 0.0;
};

struct UnitVertex {
    std::int32_t lat = 0;
    std::int32_t lng = 0;
};

// Whether the ray from p towards the east crosses the edge a–b: the even-odd count of a
// point-in-polygon test. The edge is taken from its southern end whichever way the ring runs
// it, so the edge that two neighbours share gives both the same answer: a point on it
// belongs to the neighbour east of it (north of it, on an east-west edge), never to both.
inline bool RayCrossesEdge(UnitPoint p, UnitVertex a, UnitVertex b)
{
    const UnitVertex& low = a.lat < b.lat ? a : b;
    const UnitVertex& high = a.lat < b.lat ? b : a;
    if (!(low.lat <= p.lat && p.lat < high.lat))
        return false;
    const double crossing = low.lng + double(high.lng - low.lng) * (p.lat - low.lat) / double(high.lat - low.lat);
    return p.lng < crossing;
}

// The squared distance in metres from p to the edge a–b, on a plane that scales longitude by
// cosLat, the cosine of p's latitude (true to well under a metre over a few kilometres).
inline double SquaredMetresToEdge(UnitPoint p, double cosLat, UnitVertex a, UnitVertex b)
{
    const double ax = (a.lng - p.lng) * cosLat * kMetresPerUnit;
    const double ay = (a.lat - p.lat) * kMetresPerUnit;
    const double bx = (b.lng - p.lng) * cosLat * kMetresPerUnit;
    const double by = (b.lat - p.lat) * kMetresPerUnit;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? -(ax * dx + ay * dy) / length2 : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    const double x = ax + t * dx;
    const double y = ay + t * dy;
    return x * x + y * y;
}

}  // namespace velto
