/*
 * Finds the municipality that holds a position or lies nearest to it, reading packed arrays in
 * place. The constructor slices the data into sections and sets valid_ last; until then
 * municipalityAt answers nothing. A query scales degrees to 1e-5 degree units and looks up one
 * grid cell, which either settles the answer or points to a list of candidates. These are tested
 * in turn with holds, and if none holds the point, the distances to their edges decide. Both tests
 * read edges through forEdgesInBands, which skips the parts of an outline at other latitudes.
 */
#include "places/japan_municipalities.h"

#include <cmath>
#include <numbers>

namespace velto {

namespace {

constexpr std::uint32_t kNothingNear = 0xFFFFFFFF;
// With this bit set, a cell's other bits are the municipality's number; without it, the cell is an
// index into candidates_, where a count stands before that many numbers. kNothingNear has the bit
// set too, so it must be tested first.
constexpr std::uint32_t kWhollyInside = 0x80000000;
// A band's edges are filed as runs of consecutive edges: the first edge's vertex in the low
// bits, the run's length above them.
constexpr int kRunStartBits = 20;
// For example, 0x00300005 unpacks to start 5 and length 3: the edges 5–6, 6–7 and 7–8.
constexpr std::uint32_t kRunStartMask = (1u << kRunStartBits) - 1;

// The fields of a municipality's row.
enum FeatureField {
    // The order is that of the columns in the data. The header reads the code, first ring and ring
    // count by the plain indices 0, 3 and 4, so these must change together.
    kCode,
    kNameStart,
    kNameLength,
    kFirstRing,
    kRingCount,
    kSouth,
    kWest,
    kNorth,
    kEast,
    kFirstBand,
    kBandStartsAt,
    kBandCount
};

std::int32_t Signed(std::uint32_t value)
{
    return static_cast<std::int32_t>(value);
}

}  // namespace

JapanMunicipalities::JapanMunicipalities(std::span<const std::byte> data)
{
    // Sections are taken in the order they are stored, the counts first because they size the
    // arrays. A section that does not fit comes back empty, and the cursor remembers it for the
    // check at the end.
    DataCursor cursor(data);
    const std::span<const std::byte> magic = cursor.bytes(4);
    if (magic.size() != 4 || std::memcmp(magic.data(), "VJP1", 4) != 0)
        return;
    const std::uint32_t featureCount = cursor.number();
    const std::uint32_t ringCount = cursor.number();
    const std::uint32_t vertexCount = cursor.number();
    const std::uint32_t bandStartCount = cursor.number();
    const std::uint32_t bandRunCount = cursor.number();
    const std::uint32_t candidateCount = cursor.number();
    const std::uint32_t nameBytes = cursor.number();
    gridLat0_ = Signed(cursor.number());
    gridLng0_ = Signed(cursor.number());
    gridRows_ = cursor.number();
    gridCols_ = cursor.number();
    cellSize_ = cursor.number();
    bandSize_ = cursor.number();
    margin_ = cursor.number();
    features_ = cursor.array<std::uint32_t>(std::size_t(featureCount) * kFeatureFields);
    rings_ = cursor.array<std::uint32_t>(std::size_t(ringCount) * 2);
    vertices_ = cursor.array<std::int32_t>(std::size_t(vertexCount) * 2);
    bandStarts_ = cursor.array<std::uint32_t>(bandStartCount);
    bandRuns_ = cursor.array<std::uint32_t>(bandRunCount);
    cells_ = cursor.array<std::uint32_t>(std::size_t(gridRows_) * gridCols_);
    candidates_ = cursor.array<std::uint32_t>(candidateCount);
    names_ = cursor.bytes(nameBytes);
    valid_ = cursor.fittedExactly() && cellSize_ > 0 && bandSize_ > 0;
}

QString JapanMunicipalities::displayName(std::uint32_t municipality) const
{
    const auto* start = reinterpret_cast<const char*>(names_.data()) + field(municipality, kNameStart);
    return QString::fromUtf8(start, field(municipality, kNameLength));
}

bool JapanMunicipalities::boxHolds(std::uint32_t municipality, UnitPoint point, double margin) const
{
    return point.lat >= Signed(field(municipality, kSouth)) - margin
        && point.lat <= Signed(field(municipality, kNorth)) + margin
        && point.lng >= Signed(field(municipality, kWest)) - margin
        && point.lng <= Signed(field(municipality, kEast)) + margin;
}

// Visits the edges filed under the bands from southLat to northLat, clamped to those the
// municipality has. With gridLat0_ 2000000, bandSize_ 1000 and a first band of 1498, latitude
// 3500500 is in grid band 1500, the municipality's band 2. Its runs go from bandStarts_[startsAt +
// 2] up to bandStarts_[startsAt + 3], so a municipality needs one more start than it has bands.
template <typename EdgeVisitor>
void JapanMunicipalities::forEdgesInBands(std::uint32_t municipality, double southLat, double northLat,
                                          EdgeVisitor visit) const
{
    const double firstBand = std::floor((southLat - gridLat0_) / bandSize_) - Signed(field(municipality, kFirstBand));
    const double lastBand = std::floor((northLat - gridLat0_) / bandSize_) - Signed(field(municipality, kFirstBand));
    const double bands = field(municipality, kBandCount);
    if (bands <= 0 || lastBand < 0 || firstBand >= bands)
        return;
    const auto first = static_cast<std::uint32_t>(std::max(firstBand, 0.0));
    const auto last = static_cast<std::uint32_t>(std::min(lastBand, bands - 1));
    const std::uint32_t startsAt = field(municipality, kBandStartsAt);
    for (std::uint32_t run = bandStarts_[startsAt + first]; run < bandStarts_[startsAt + last + 1]; ++run) {
        const std::uint32_t packed = bandRuns_[run];
        const std::uint32_t start = packed & kRunStartMask;
        const std::uint32_t end = start + (packed >> kRunStartBits);
        UnitVertex a = vertex(start);
        for (std::uint32_t v = start; v < end; ++v) {
            const UnitVertex b = vertex(v + 1);
            visit(a, b);
            a = b;
        }
    }
}

// The ray runs due east, so the point's own band is enough. An edge must be filed exactly once in
// each band it can be crossed in: a missing or repeated one would flip the answer.
bool JapanMunicipalities::holds(std::uint32_t municipality, UnitPoint point) const
{
    if (!boxHolds(municipality, point, 0.0))
        return false;
    bool inside = false;
    forEdgesInBands(municipality, point.lat, point.lat, [&](UnitVertex a, UnitVertex b) {
        if (RayCrossesEdge(point, a, b))
            inside = !inside;
    });
    return inside;
}

// An edge filed in several bands may be visited more than once, which does not change a minimum.
// With no edge in the bands the result is infinite.
double JapanMunicipalities::squaredMetresToNearestEdge(std::uint32_t municipality, UnitPoint point,
                                                       double cosLat) const
{
    double nearest = INFINITY;
    forEdgesInBands(municipality, point.lat - margin_, point.lat + margin_, [&](UnitVertex a, UnitVertex b) {
        nearest = std::min(nearest, SquaredMetresToEdge(point, cosLat, a, b));
    });
    return nearest;
}

std::optional<std::uint32_t> JapanMunicipalities::municipalityAt(GeoPoint geo) const
{
    if (!valid_)
        return std::nullopt;
    const UnitPoint point{geo.latitude * kUnitsPerDegree, geo.longitude * kUnitsPerDegree};
    const double row = std::floor((point.lat - gridLat0_) / cellSize_);
    const double col = std::floor((point.lng - gridLng0_) / cellSize_);
    // Written as a negated test so that a NaN position is turned away as well.
    if (!(row >= 0 && row < gridRows_ && col >= 0 && col < gridCols_))
        return std::nullopt;
    const std::uint32_t cell = cells_[static_cast<std::size_t>(row) * gridCols_ + static_cast<std::size_t>(col)];
    if (cell == kNothingNear)
        return std::nullopt;
    if (cell & kWhollyInside)
        return cell & ~kWhollyInside;

    // The cell's candidates are in the order of their codes, so the first that holds the
    // point is the lower code of an overlap.
    const std::uint32_t candidateCount = candidates_[cell];
    for (std::uint32_t i = 1; i <= candidateCount; ++i) {
        if (holds(candidates_[cell + i], point))
            return candidates_[cell + i];
    }

    // No candidate holds the point, so the nearest edge decides. margin_ must cover kNearbyMetres
    // in longitude as well as latitude: 1000 m is about 899 units of latitude, but about 1272 of
    // longitude at 45° north.
    const double cosLat = std::cos(geo.latitude * std::numbers::pi / 180.0);
    std::optional<std::uint32_t> nearest;
    double nearestMetres2 = kNearbyMetres * kNearbyMetres;
    for (std::uint32_t i = 1; i <= candidateCount; ++i) {
        const std::uint32_t municipality = candidates_[cell + i];
        if (!boxHolds(municipality, point, margin_))
            continue;
        const double metres2 = squaredMetresToNearestEdge(municipality, point, cosLat);
        // The strict comparison keeps the earlier, lower code on a tie; the second half admits a
        // first find at exactly kNearbyMetres.
        if (metres2 < nearestMetres2 || (!nearest && metres2 == nearestMetres2)) {
            nearest = municipality;
            nearestMetres2 = metres2;
        }
    }
    return nearest;
}

}  // namespace velto
