#pragma once

#include "places/geo_point.h"
#include "places/packed_data.h"
#include "places/polygon_edges.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace velto {

// The municipalities and designated-city wards of Japan as polygons, with a grid that sends
// a point to the few worth testing; read in place from the data that
// tools/places/convert_places.py makes. Municipalities are numbered in the order of their
// codes.
class JapanMunicipalities {
public:
    // Within this distance of a municipality, a point outside every one is given to the
    // nearest (a pier, a beach, a boat in a harbour, the drift of a GPS position).
    static constexpr double kNearbyMetres = 1000.0;

    // Data that does not hold what its header says holds no municipality.
    explicit JapanMunicipalities(std::span<const std::byte> data);

    bool valid() const { return valid_; }

    // The municipality whose boundary holds the point (where two overlap, the lower code),
    // else the nearest within kNearbyMetres (on a tie, the lower code), else none.
    std::optional<std::uint32_t> municipalityAt(GeoPoint point) const;

    std::size_t count() const { return valid_ ? features_.size() / kFeatureFields : 0; }
    std::uint32_t code(std::uint32_t municipality) const { return field(municipality, 0); }
    // Prefecture, designated city and municipality or ward: "北海道札幌市中央区".
    QString displayName(std::uint32_t municipality) const;

    // The rings of a municipality (outer rings and holes alike) and their vertices, each ring
    // closed (its last vertex is its first).
    std::uint32_t firstRing(std::uint32_t municipality) const { return field(municipality, 3); }
    std::uint32_t ringCount(std::uint32_t municipality) const { return field(municipality, 4); }
    std::uint32_t ringStart(std::uint32_t ring) const { return rings_[2 * ring]; }
    std::uint32_t ringSize(std::uint32_t ring) const { return rings_[2 * ring + 1]; }
    UnitVertex vertex(std::uint32_t index) const { return {vertices_[2 * index], vertices_[2 * index + 1]}; }

private:
    static constexpr std::size_t kFeatureFields = 12;

    std::uint32_t field(std::uint32_t municipality, std::size_t index) const
    {
        return features_[municipality * kFeatureFields + index];
    }
    bool boxHolds(std::uint32_t municipality, UnitPoint point, double margin) const;
    bool holds(std::uint32_t municipality, UnitPoint point) const;
    double squaredMetresToNearestEdge(std::uint32_t municipality, UnitPoint point, double cosLat) const;
    template <typename EdgeVisitor>
    void forEdgesInBands(std::uint32_t municipality, double southLat, double northLat, EdgeVisitor visit) const;

    bool valid_ = false;
    std::int32_t gridLat0_ = 0;
    std::int32_t gridLng0_ = 0;
    std::uint32_t gridRows_ = 0;
    std::uint32_t gridCols_ = 0;
    std::uint32_t cellSize_ = 0;
    std::uint32_t bandSize_ = 0;
    std::uint32_t margin_ = 0;
    PackedArray<std::uint32_t> features_;
    PackedArray<std::uint32_t> rings_;
    PackedArray<std::int32_t> vertices_;
    PackedArray<std::uint32_t> bandStarts_;
    PackedArray<std::uint32_t> bandRuns_;
    PackedArray<std::uint32_t> cells_;
    PackedArray<std::uint32_t> candidates_;
    std::span<const std::byte> names_;
};

}  // namespace velto
