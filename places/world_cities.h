#pragma once

#include "places/geo_point.h"
#include "places/packed_data.h"
#include "places/polygon_edges.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

namespace velto {

// The squared distance in metres between a point and a place (both in 1e-5 degrees), on a
// plane that scales longitude by cosLat, the cosine of the point's latitude, the short way
// round the 180th meridian. Within the 50 km the search reaches, true to well under a per
// cent; every search, and the tests' plain one, measures with this.
inline double SquaredMetresToPlace(double lat, double lng, double cosLat, std::int32_t placeLat, std::int32_t placeLng)
{
    constexpr double kHalfTurn = 180.0 * kUnitsPerDegree;
    double dLng = std::fabs(placeLng - lng);
    if (dLng > kHalfTurn)
        dLng = 2 * kHalfTurn - dLng;
    const double x = dLng * cosLat * kMetresPerUnit;
    const double y = (placeLat - lat) * kMetresPerUnit;
    return x * x + y * y;
}

// The places of the world as points with their country, read in place from the data that
// tools/places/convert_places.py makes: rows of latitude, each in the order of longitude and
// cut into strips of longitude.
class WorldCities {
public:
    // Data that does not hold what its header says holds no place.
    explicit WorldCities(std::span<const std::byte> data);

    bool valid() const { return valid_; }

    // The place nearest to the point within radiusMetres (on a tie, the lower number), or none.
    std::optional<std::uint32_t> nearest(GeoPoint point, double radiusMetres) const;

    std::size_t count() const { return valid_ ? latitudes_.size() : 0; }
    // The place's position in 1e-5 degrees.
    std::int32_t latitudeUnits(std::uint32_t place) const { return latitudes_[place]; }
    std::int32_t longitudeUnits(std::uint32_t place) const { return longitudes_[place]; }
    // The place as the data names it: "Paris 16 Passy".
    QString name(std::uint32_t place) const;
    // The place's country: its number among countryCount() and its ISO 3166 code ("FR").
    std::uint8_t country(std::uint32_t place) const { return countries_[place]; }
    std::size_t countryCount() const { return countryCodes_.size() / 2; }
    QLatin1StringView countryCode(std::uint8_t country) const;

private:
    struct Search;

    bool rowsFit() const;
    // The first place of the row at or east of lng (1e-5 degrees).
    std::uint32_t firstAtOrEastOf(std::uint32_t row, double lng) const;
    void searchRow(std::uint32_t row, Search& search) const;
    void searchOutwards(std::uint32_t row, Search& search) const;
    void searchBetween(std::uint32_t row, double west, double east, Search& search) const;

    bool valid_ = false;
    std::uint32_t rowHeight_ = 0;
    std::span<const std::byte> countryCodes_;
    PackedArray<std::uint32_t> rowStarts_;
    PackedArray<std::int32_t> latitudes_;
    PackedArray<std::int32_t> longitudes_;
    PackedArray<std::uint32_t> nameStarts_;
    PackedArray<std::uint8_t> countries_;
    std::span<const std::byte> names_;
    // For each row, where its places reach each strip of stripWidth_ of longitude from -180
    // (the first place at or east of the strip's west edge, counted from the row's first),
    // and the row's length.
    std::uint32_t stripWidth_ = 0;
    std::uint32_t stripCount_ = 0;
    PackedArray<std::uint16_t> stripStarts_;
};

}  // namespace velto
