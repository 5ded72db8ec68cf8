// Place names from positions: the known places, the grid's lookup held against a plain one,
// and data that does not hold what it says.

#include "places/embedded_place_data.h"
#include "places/place_names.h"
#include "tests/places/reference_municipality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace velto {
namespace {

// A point and the full text nameAt() has to give for it. An empty name means that no place may be
// named there; what appears in failure messages.
struct KnownPlace {
    const char* what;
    GeoPoint point;
    const char* name;
};

// Points are latitude, then longitude. Inside Japan the name is prefecture and municipality,
// elsewhere country and place, and the points at sea check that a name is not stretched too far.
// The grid test below runs over the same list.
const KnownPlace kKnownPlaces[] = {
    {"鎌倉", {35.3192, 139.5467}, "神奈川県鎌倉市"},
    {"渋谷", {35.6595, 139.7005}, "東京都渋谷区"},
    {"札幌", {43.0621, 141.3544}, "北海道札幌市中央区"},
    {"那覇", {26.2124, 127.6809}, "沖縄県那覇市"},
    {"清水寺", {34.9949, 135.7850}, "京都府京都市東山区"},
    {"大阪城", {34.6873, 135.5262}, "大阪府大阪市中央区"},
    {"浜松", {34.7108, 137.7261}, "静岡県浜松市中央区"},
    {"Tokyo Bay", {35.55, 139.90}, ""},
    {"Paris", {48.8584, 2.2945}, "フランス Paris 16 Passy"},
    {"the open sea", {30.0, 150.0}, ""},
    // At sea off 江の島, outside every boundary but 500 m from 藤沢市's.
    {"off 江の島", {35.2930, 139.4780}, "神奈川県藤沢市"},
    {"Times Square", {40.7570, -73.9860}, "アメリカ合衆国 Times Square"},
    // Far from any place of the world.
    {"the middle of the Atlantic", {0.0, -30.0}, ""},
};

TEST(PlaceNames, NamesTheKnownPlaces)
{
    const PlaceNames& names = EmbeddedPlaceNames();
    // Checked first because data that is not valid names nothing, and the entries with an empty
    // name would then pass without testing anything.
    ASSERT_TRUE(names.japan().valid());
    ASSERT_TRUE(names.world().valid());
    for (const KnownPlace& known : kKnownPlaces)
        EXPECT_EQ(names.nameAt(known.point), QString::fromUtf8(known.name)) << known.what;
}

TEST(PlaceNames, GridLookupEqualsThePlainOneOverJapanAndItsSeas)
{
    const JapanMunicipalities& japan = EmbeddedPlaceNames().japan();
    const test::ReferenceMunicipalities reference(japan);
    for (const KnownPlace& known : kKnownPlaces)
        EXPECT_EQ(japan.municipalityAt(known.point), reference.municipalityAt(known.point)) << known.what;

    // A fixed seed gives the same points on each run, so a reported difference can be found again.
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> latitude(20.0, 46.0);
    std::uniform_real_distribution<double> longitude(122.0, 154.0);
    int inside = 0;
    int differing = 0;
    for (int i = 0; i < 100000; ++i) {
        const GeoPoint point{latitude(random), longitude(random)};
        const std::optional<std::uint32_t> expected = reference.municipalityAt(point);
        // Counts the points that have a municipality, as true adds 1.
        inside += expected.has_value();
        // The counter rises just for a mismatch, since && stops before it otherwise. The first
        // five are printed with their position and the rest are merely counted, so a broken lookup
        // does not flood the output.
        if (japan.municipalityAt(point) != expected && ++differing <= 5)
            ADD_FAILURE() << "at " << point.latitude << ", " << point.longitude;
    }
    EXPECT_EQ(differing, 0);
    // The random points fall on land often enough for the comparison to mean something.
    EXPECT_GT(inside, 3000);
}

// The nearest place the plain way: every place of the world, by the same measure.
std::optional<std::uint32_t> PlainNearestPlace(const WorldCities& world, GeoPoint point, double radiusMetres)
{
    // The places are stored in units and not in degrees, so the point is converted once before the
    // loop.
    const double lat = point.latitude * kUnitsPerDegree;
    const double lng = point.longitude * kUnitsPerDegree;
    // A degree of longitude shrinks with the cosine of the latitude; at 60 degrees north it is
    // half as long as at the equator.
    const double cosLat = std::cos(point.latitude * std::numbers::pi / 180.0);
    std::optional<std::uint32_t> best;
    // Distances stay squared throughout, which keeps their order and saves a root for each place.
    double bestMetres2 = radiusMetres * radiusMetres;
    for (std::uint32_t place = 0; place < world.count(); ++place) {
        const double metres2 =
            SquaredMetresToPlace(lat, lng, cosLat, world.latitudeUnits(place), world.longitudeUnits(place));
        // The second condition lets in a place exactly on the radius, but just while nothing has
        // been found. With a radius of 50 m, a first place at 2500 square metres is taken and a
        // second one at 2500 is not, so the lowest index wins a tie. The lookup under test has to
        // settle ties the same way.
        if (metres2 < bestMetres2 || (!best && metres2 == bestMetres2)) {
            best = place;
            bestMetres2 = metres2;
        }
    }
    return best;
}

TEST(PlaceNames, NearestPlaceEqualsThePlainSearch)
{
    const WorldCities& world = EmbeddedPlaceNames().world();
    ASSERT_TRUE(world.valid());
    // The areas are chosen for where a search by rows and longitudes can go wrong: places on the
    // other side of the 180th meridian, and the far north, where a given distance covers many
    // degrees of longitude.
    const struct {
        const char* what;
        double south, north, west, east;
    } areas[] = {
        {"Europe", 36.0, 60.0, -10.0, 30.0},
        {"the globe", -90.0, 90.0, -180.0, 180.0},
        {"Fiji, across the 180th meridian", -20.0, -15.0, 177.0, 180.0},
        {"Fiji, the other side", -20.0, -15.0, -180.0, -178.0},
        {"near the North Pole", 75.0, 90.0, -180.0, 180.0},
    };
    // One generator serves all the areas in turn, so adding or moving an area changes the points
    // of those after it.
    std::mt19937_64 random(20261218);
    for (const auto& area : areas) {
        std::uniform_real_distribution<double> latitude(area.south, area.north);
        std::uniform_real_distribution<double> longitude(area.west, area.east);
        int found = 0;
        int differing = 0;
        for (int i = 0; i < 600; ++i) {
            const GeoPoint point{latitude(random), longitude(random)};
            // A radius beyond 50 km as well, so that the search crosses many rows.
            const double radius = i % 3 == 0 ? 500000.0 : PlaceNames::kWorldRadiusMetres;
            const std::optional<std::uint32_t> expected = PlainNearestPlace(world, point, radius);
            found += expected.has_value();
            if (world.nearest(point, radius) != expected && ++differing <= 5)
                ADD_FAILURE() << area.what << " at " << point.latitude << ", " << point.longitude;
        }
        EXPECT_EQ(differing, 0) << area.what;
        // Without this an area where both searches find nothing would count as agreement.
        EXPECT_GT(found, 0) << area.what;
    }
}

TEST(PlaceNames, APointOnASharedEdgeBelongsToOneNeighbour)
{
    const JapanMunicipalities& japan = EmbeddedPlaceNames().japan();
    const test::ReferenceMunicipalities reference(japan);
    // Midpoints and vertices of 鎌倉市's boundary, where it meets 藤沢市, 逗子市 and the rest.
    const std::uint32_t kamakura = *japan.municipalityAt({35.3192, 139.5467});
    // Just the first ring is walked; further rings of the municipality are not looked at.
    const std::uint32_t ring = japan.firstRing(kamakura);
    int shared = 0;
    // Takes each vertex with its successor and makes no edge from the last back to the first.
    for (std::uint32_t v = japan.ringStart(ring); v + 1 < japan.ringStart(ring) + japan.ringSize(ring); ++v) {
        const UnitVertex a = japan.vertex(v);
        const UnitVertex b = japan.vertex(v + 1);
        // The vertex itself and the middle of the edge, turned back from units to degrees because
        // the lookup takes degrees.
        for (const GeoPoint point : {GeoPoint{a.lat / kUnitsPerDegree, a.lng / kUnitsPerDegree},
                                     GeoPoint{(a.lat + b.lat) / 2 / kUnitsPerDegree, (a.lng + b.lng) / 2 / kUnitsPerDegree}}) {
            const std::optional<std::uint32_t> found = japan.municipalityAt(point);
            // A point on the boundary must have an owner, even on the coast, where no neighbour
            // lies across the edge.
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(found, reference.municipalityAt(point));
            // Counts the points given to another municipality. If there were none, the walk would
            // not have tested a shared edge.
            shared += *found != kamakura;
        }
    }
    // Each point has one owner, and along a land border that is sometimes the neighbour.
    EXPECT_GT(shared, 0);
}

TEST(PlaceNames, DataThatDoesNotFitItsHeaderNamesNothing)
{
    const std::span<const std::byte> japan = EmbeddedJapanMunicipalities();
    const std::span<const std::byte> world = EmbeddedWorldCities();
    // Lengths from no data at all to one byte short, so a check that looks at the beginning alone
    // would not be enough.
    for (const std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{40}, japan.size() / 2, japan.size() - 1}) {
        // The same cut may be longer than the world data, so it is held to one byte less than its
        // size. Both parts are thus incomplete in every round.
        const PlaceNames names(japan.first(cut), world.first(std::min(cut, world.size() - 1)));
        EXPECT_FALSE(names.japan().valid()) << cut;
        EXPECT_FALSE(names.world().valid()) << cut;
        // Both points have a name in the full data, so an empty text here comes from the cut.
        EXPECT_EQ(names.nameAt({35.3192, 139.5467}), QString()) << cut;
        EXPECT_EQ(names.nameAt({48.8584, 2.2945}), QString()) << cut;
    }
}

}  // namespace
}  // namespace velto
