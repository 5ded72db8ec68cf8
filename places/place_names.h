#pragma once

#include "places/geo_point.h"
#include "places/japan_municipalities.h"
#include "places/world_cities.h"

#include <QString>

#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace velto {

// The place name of a GPS position, from data kept with the program, never a network service.
// In Japan the municipality ("神奈川県鎌倉市", "北海道札幌市中央区"); elsewhere the country in
// Japanese, a space and the nearest place within kWorldRadiusMetres ("フランス Paris 16 Passy");
// empty where neither finds anything or the nearest place is in Japan (the sea off its coast).
// Safe to ask from several threads at once.
class PlaceNames {
public:
    static constexpr double kWorldRadiusMetres = 50000.0;

    PlaceNames(std::span<const std::byte> japan, std::span<const std::byte> world);

    QString nameAt(GeoPoint point) const;

    const JapanMunicipalities& japan() const { return japan_; }
    const WorldCities& world() const { return world_; }

private:
    const QString& countryName(std::uint8_t country) const;

    JapanMunicipalities japan_;
    WorldCities world_;
    // Each country's name is asked of ICU once, when a place of it is first named.
    std::unique_ptr<std::once_flag[]> countryNamed_;
    mutable std::vector<QString> countryNames_;
};

// The place names of the data embedded in the program, made on first use.
const PlaceNames& EmbeddedPlaceNames();

}  // namespace velto
