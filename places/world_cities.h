#pragma once

#include "places/geo_point.h"
#include "places/packed_data.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace velto {

// The places of the world as points with their country, read in place from the data that
// tools/places/convert_places.py makes: rows of latitude, each in the order of longitude.
class WorldCities {
public:
    // Data that does not hold what its header says holds no place.
    explicit WorldCities(std::span<const std::byte> data);

    bool valid() const { return valid_; }

    // The place nearest to the point within radiusMetres, or none.
    std::optional<std::uint32_t> nearest(GeoPoint point, double radiusMetres) const;

    std::size_t count() const { return valid_ ? latitudes_.size() : 0; }
    // The place as the data names it: "Paris 16 Passy".
    QString name(std::uint32_t place) const;
    // The place's country: its number among countryCount() and its ISO 3166 code ("FR").
    std::uint8_t country(std::uint32_t place) const { return countries_[place]; }
    std::size_t countryCount() const { return countryCodes_.size() / 2; }
    QLatin1StringView countryCode(std::uint8_t country) const;

private:
    void nearestInRow(std::uint32_t row, double lat, double lng, double cosLat, std::optional<std::uint32_t>& best,
                      double& bestMetres2) const;
    void nearestBetween(std::uint32_t first, std::uint32_t end, double west, double east, double lat, double lng,
                        double cosLat, std::optional<std::uint32_t>& best, double& bestMetres2) const;

    bool valid_ = false;
    std::uint32_t rowHeight_ = 0;
    std::span<const std::byte> countryCodes_;
    PackedArray<std::uint32_t> rowStarts_;
    PackedArray<std::int32_t> latitudes_;
    PackedArray<std::int32_t> longitudes_;
    PackedArray<std::uint32_t> nameStarts_;
    PackedArray<std::uint8_t> countries_;
    std::span<const std::byte> names_;
};

}  // namespace velto
