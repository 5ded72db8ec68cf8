#include "places/world_cities.h"

#include "places/polygon_edges.h"

#include <cmath>
#include <numbers>

namespace velto {

namespace {

constexpr double kHalfTurn = 180.0 * kUnitsPerDegree;
constexpr double kSouthPole = -90.0 * kUnitsPerDegree;

}  // namespace

WorldCities::WorldCities(std::span<const std::byte> data)
{
    DataCursor cursor(data);
    const std::span<const std::byte> magic = cursor.bytes(4);
    if (magic.size() != 4 || std::memcmp(magic.data(), "VWC1", 4) != 0)
        return;
    const std::uint32_t placeCount = cursor.number();
    const std::uint32_t countryCount = cursor.number();
    rowHeight_ = cursor.number();
    const std::uint32_t rowCount = cursor.number();
    const std::uint32_t nameBytes = cursor.number();
    countryCodes_ = cursor.bytes(std::size_t(countryCount) * 2);
    rowStarts_ = cursor.array<std::uint32_t>(std::size_t(rowCount) + 1);
    latitudes_ = cursor.array<std::int32_t>(placeCount);
    longitudes_ = cursor.array<std::int32_t>(placeCount);
    nameStarts_ = cursor.array<std::uint32_t>(std::size_t(placeCount) + 1);
    countries_ = cursor.array<std::uint8_t>(placeCount);
    names_ = cursor.bytes(nameBytes);
    valid_ = cursor.fittedExactly() && rowHeight_ > 0 && rowCount > 0;
}

QString WorldCities::name(std::uint32_t place) const
{
    const auto* start = reinterpret_cast<const char*>(names_.data()) + nameStarts_[place];
    return QString::fromUtf8(start, nameStarts_[place + 1] - nameStarts_[place]);
}

QLatin1StringView WorldCities::countryCode(std::uint8_t country) const
{
    return QLatin1StringView(reinterpret_cast<const char*>(countryCodes_.data()) + 2 * country, 2);
}

void WorldCities::nearestBetween(std::uint32_t first, std::uint32_t end, double west, double east, double lat,
                                 double lng, double cosLat, std::optional<std::uint32_t>& best,
                                 double& bestMetres2) const
{
    // The row is in the order of longitude: find the first place at or east of west.
    std::uint32_t low = first;
    std::uint32_t high = end;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (longitudes_[middle] < west)
            low = middle + 1;
        else
            high = middle;
    }
    for (std::uint32_t place = low; place < end && longitudes_[place] <= east; ++place) {
        double dLng = std::fabs(longitudes_[place] - lng);
        if (dLng > kHalfTurn)
            dLng = 2 * kHalfTurn - dLng;
        const double x = dLng * cosLat * kMetresPerUnit;
        const double y = (latitudes_[place] - lat) * kMetresPerUnit;
        const double metres2 = x * x + y * y;
        if (metres2 < bestMetres2 || (!best && metres2 == bestMetres2)) {
            best = place;
            bestMetres2 = metres2;
        }
    }
}

void WorldCities::nearestInRow(std::uint32_t row, double lat, double lng, double cosLat,
                               std::optional<std::uint32_t>& best, double& bestMetres2) const
{
    const double reach = cosLat * kMetresPerUnit > 0 ? std::sqrt(bestMetres2) / (cosLat * kMetresPerUnit) : kHalfTurn;
    const double west = lng - std::min(reach, kHalfTurn);
    const double east = lng + std::min(reach, kHalfTurn);
    const std::uint32_t first = rowStarts_[row];
    const std::uint32_t end = rowStarts_[row + 1];
    nearestBetween(first, end, west, east, lat, lng, cosLat, best, bestMetres2);
    // Across the 180th meridian.
    if (west < -kHalfTurn)
        nearestBetween(first, end, west + 2 * kHalfTurn, kHalfTurn, lat, lng, cosLat, best, bestMetres2);
    if (east > kHalfTurn)
        nearestBetween(first, end, -kHalfTurn, east - 2 * kHalfTurn, lat, lng, cosLat, best, bestMetres2);
}

std::optional<std::uint32_t> WorldCities::nearest(GeoPoint point, double radiusMetres) const
{
    if (!valid_ || !(std::fabs(point.latitude) <= 90.0) || !(std::fabs(point.longitude) <= 180.0))
        return std::nullopt;
    const double lat = point.latitude * kUnitsPerDegree;
    const double lng = point.longitude * kUnitsPerDegree;
    const double cosLat = std::cos(point.latitude * std::numbers::pi / 180.0);
    const auto rowCount = static_cast<std::int64_t>(rowStarts_.size() - 1);
    const std::int64_t home = std::min(rowCount - 1, static_cast<std::int64_t>((lat - kSouthPole) / rowHeight_));

    std::optional<std::uint32_t> best;
    double bestMetres2 = radiusMetres * radiusMetres;
    // Rows outwards from the point's own, while a row can still be nearer than the best so far.
    for (std::int64_t step = 0; step < rowCount; ++step) {
        bool rowInReach = false;
        const std::int64_t rows[] = {home - step, home + step};
        for (int side = 0; side < (step == 0 ? 1 : 2); ++side) {
            const std::int64_t row = rows[side];
            if (row < 0 || row >= rowCount)
                continue;
            const double south = kSouthPole + double(row) * rowHeight_;
            const double north = south + rowHeight_;
            const double gap = lat < south ? south - lat : (lat > north ? lat - north : 0.0);
            if (gap * kMetresPerUnit * gap * kMetresPerUnit > bestMetres2)
                continue;
            rowInReach = true;
            nearestInRow(static_cast<std::uint32_t>(row), lat, lng, cosLat, best, bestMetres2);
        }
        if (!rowInReach)
            break;
    }
    return best;
}

}  // namespace velto
