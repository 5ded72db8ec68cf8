/*
 * Names a position by asking the Japanese boundaries first and the world's places only when those
 * give nothing. Country names are filled in on demand behind one flag per country.
 */
#include "places/place_names.h"

#include "places/country_names.h"
#include "places/embedded_place_data.h"

namespace velto {

PlaceNames::PlaceNames(std::span<const std::byte> japan, std::span<const std::byte> world)
    : japan_(japan), world_(world), countryNamed_(new std::once_flag[world_.countryCount()]),
      countryNames_(world_.countryCount())
{
}

// The vector has its full size from the start and is never resized, so returned references stay
// valid while other threads fill other entries. call_once makes later callers wait until the name
// is stored.
const QString& PlaceNames::countryName(std::uint8_t country) const
{
    std::call_once(countryNamed_[country],
                   [&] { countryNames_[country] = CountryNameInJapanese(world_.countryCode(country)); });
    return countryNames_[country];
}

QString PlaceNames::nameAt(GeoPoint point) const
{
    if (const std::optional<std::uint32_t> municipality = japan_.municipalityAt(point))
        return japan_.displayName(*municipality);
    const std::optional<std::uint32_t> place = world_.nearest(point, kWorldRadiusMetres);
    if (!place)
        return {};
    const std::uint8_t country = world_.country(*place);
    if (world_.countryCode(country) == QLatin1StringView("JP"))
        return {};
    return countryName(country) + QLatin1Char(' ') + world_.name(*place);
}

const PlaceNames& EmbeddedPlaceNames()
{
    static const PlaceNames names(EmbeddedJapanMunicipalities(), EmbeddedWorldCities());
    return names;
}

}  // namespace velto
