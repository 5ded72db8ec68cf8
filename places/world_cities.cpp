/*
 * Finds the place nearest a position among places grouped into rows of latitude, each row sorted
 * by longitude. The constructor slices the data into arrays and sets valid_ only if the sections
 * fit and the row bounds hold. nearest starts at the point's own row and moves north and south,
 * handing each row in reach to searchRow, which looks outwards from the point and then across the
 * 180th meridian. One Search object travels through these calls, and its shrinking best distance
 * decides which places and rows are still worth reading.
 */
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
    if (magic.size() != 4 || std::memcmp(magic.data(), "VWC2", 4) != 0)
        return;
    const std::uint32_t placeCount = cursor.number();
    const std::uint32_t countryCount = cursor.number();
    rowHeight_ = cursor.number();
    const std::uint32_t rowCount = cursor.number();
    stripWidth_ = cursor.number();
    const std::uint32_t nameBytes = cursor.number();
    // The strips divide the full circle: a width of 100000 units, one degree, gives 360. A width
    // of zero would divide by zero, so it yields no strips and the data is refused below.
    stripCount_ = stripWidth_ > 0 ? static_cast<std::uint32_t>(2 * kHalfTurn) / stripWidth_ : 0;
    countryCodes_ = cursor.bytes(std::size_t(countryCount) * 2);
    // Row r holds the places from rowStarts_[r] up to rowStarts_[r + 1], hence one entry more than
    // there are rows. nameStarts_ works the same way for names.
    rowStarts_ = cursor.array<std::uint32_t>(std::size_t(rowCount) + 1);
    // Offsets count from the start of their row, not of the whole list, and so have to stay within
    // 16 bits.
    stripStarts_ = cursor.array<std::uint16_t>(std::size_t(rowCount) * (stripCount_ + 1));
    latitudes_ = cursor.array<std::int32_t>(placeCount);
    longitudes_ = cursor.array<std::int32_t>(placeCount);
    nameStarts_ = cursor.array<std::uint32_t>(std::size_t(placeCount) + 1);
    countries_ = cursor.array<std::uint8_t>(placeCount);
    names_ = cursor.bytes(nameBytes);
    // rowsFit must come last: it reads the final row start, which exists only if the sections
    // fitted.
    valid_ = cursor.fittedExactly() && rowHeight_ > 0 && rowCount > 0 && stripCount_ > 0 && rowsFit();
}

// Starts that never decrease and end within the place count keep every row inside the place
// arrays, which the searches index without further checks.
bool WorldCities::rowsFit() const
{
    for (std::size_t row = 0; row + 1 < rowStarts_.size(); ++row) {
        if (rowStarts_[row] > rowStarts_[row + 1])
            return false;
    }
    return rowStarts_[rowStarts_.size() - 1] <= latitudes_.size();
}

QString WorldCities::name(std::uint32_t place) const
{
    const auto* start = reinterpret_cast<const char*>(names_.data()) + nameStarts_[place];
    return QString::fromUtf8(start, nameStarts_[place + 1] - nameStarts_[place]);
}

// The two letters have no terminator, and the view points into the place data itself.
QLatin1StringView WorldCities::countryCode(std::uint8_t country) const
{
    return QLatin1StringView(reinterpret_cast<const char*>(countryCodes_.data()) + 2 * country, 2);
}

// One nearest-place search: the point, and the best place so far with its squared distance.
struct WorldCities::Search {
    double lat = 0.0;
    double lng = 0.0;
    double cosLat = 0.0;
    std::optional<std::uint32_t> best;
    double bestMetres2 = 0.0;

    // Before the first find, bestMetres2 is the squared search radius, so a place exactly on the
    // radius still counts. On equal distances the lower number wins, which makes the result
    // independent of the order in which rows and sides are visited.
    void offer(std::uint32_t place, std::int32_t placeLat, std::int32_t placeLng)
    {
        const double metres2 = SquaredMetresToPlace(lat, lng, cosLat, placeLat, placeLng);
        if (metres2 < bestMetres2 || (metres2 == bestMetres2 && (!best || place < *best))) {
            best = place;
            bestMetres2 = metres2;
        }
    }

    // How far east or west, in 1e-5 degrees, a place can stand and still be as near as the
    // best so far; a hair wider than exact, so that rounding never passes over a tie.
    double reach() const
    {
        const double metresPerUnit = cosLat * kMetresPerUnit;
        // Towards a pole the cosine shrinks to zero or a rounding residue; this case and the cap
        // below then both give half a turn, the whole row.
        if (metresPerUnit <= 0.0)
            return kHalfTurn;
        return std::min(kHalfTurn, std::sqrt(bestMetres2) / metresPerUnit * (1.0 + 1e-9));
    }
};

// Gives the first place of the row at or east of lng, or the row's end if there is none. The strip
// narrows the range before the halving; if all its places lie west of lng, its end is already the
// answer.
std::uint32_t WorldCities::firstAtOrEastOf(std::uint32_t row, double lng) const
{
    const double strip = std::floor((lng + kHalfTurn) / stripWidth_);
    // Longitude 180° falls one past the last strip: with 360 strips it computes 360 and is clamped
    // to 359.
    const std::size_t column =
        strip <= 0.0 ? std::size_t{0} : std::min(std::size_t{stripCount_} - 1, static_cast<std::size_t>(strip));
    // Halving within the strip: a strip of a crowded row holds some hundreds of places.
    const std::size_t strips = row * (std::size_t{stripCount_} + 1) + column;
    const std::uint32_t rowStart = rowStarts_[row];
    const std::uint32_t rowEnd = rowStarts_[row + 1];
    std::uint32_t first = std::min(rowEnd, rowStart + stripStarts_[strips]);
    std::uint32_t end = std::min(rowEnd, rowStart + stripStarts_[strips + 1]);
    while (first < end) {
        const std::uint32_t middle = first + (end - first) / 2;
        if (longitudes_[middle] < lng)
            first = middle + 1;
        else
            end = middle;
    }
    return first;
}

void WorldCities::searchBetween(std::uint32_t row, double west, double east, Search& search) const
{
    const std::uint32_t end = rowStarts_[row + 1];
    for (std::uint32_t place = firstAtOrEastOf(row, west); place < end && longitudes_[place] <= east; ++place)
        search.offer(place, latitudes_[place], longitudes_[place]);
}

void WorldCities::searchOutwards(std::uint32_t row, Search& search) const
{
    const std::uint32_t first = rowStarts_[row];
    const std::uint32_t end = rowStarts_[row + 1];
    // The row is in the order of longitude: from the point's longitude, east and west at once,
    // always the nearer of the two next places, until both lie beyond the best's reach, which
    // narrows as nearer places are found.
    std::uint32_t east = firstAtOrEastOf(row, search.lng);
    std::uint32_t west = east;  // the next place west is west - 1
    double reach = search.reach();
    for (;;) {
        const double eastGap = east < end ? longitudes_[east] - search.lng : INFINITY;
        const double westGap = west > first ? search.lng - longitudes_[west - 1] : INFINITY;
        const bool goEast = eastGap <= westGap;
        // With both sides used up the gaps are infinite, and since the reach is at most half a
        // turn, the loop ends here too.
        if ((goEast ? eastGap : westGap) > reach)
            return;
        const std::uint32_t place = goEast ? east++ : --west;
        const double before = search.bestMetres2;
        search.offer(place, latitudes_[place], longitudes_[place]);
        if (search.bestMetres2 < before)
            reach = search.reach();
    }
}

// The outward search goes first because it usually shortens the reach, often sparing the wrapped
// part. At 179.9° east with a reach of 30000 units, the east side ends at 18020000, so the places
// from -18000000 to -17980000 are searched as well. A place offered twice does no harm.
void WorldCities::searchRow(std::uint32_t row, Search& search) const
{
    searchOutwards(row, search);
    // Across the 180th meridian.
    const double reach = search.reach();
    if (search.lng - reach < -kHalfTurn)
        searchBetween(row, search.lng - reach + 2 * kHalfTurn, kHalfTurn, search);
    if (search.lng + reach > kHalfTurn)
        searchBetween(row, -kHalfTurn, search.lng + reach - 2 * kHalfTurn, search);
}

std::optional<std::uint32_t> WorldCities::nearest(GeoPoint point, double radiusMetres) const
{
    // The comparisons are negated so that NaN coordinates are refused along with those out of
    // range.
    if (!valid_ || !(std::fabs(point.latitude) <= 90.0) || !(std::fabs(point.longitude) <= 180.0))
        return std::nullopt;
    Search search;
    search.lat = point.latitude * kUnitsPerDegree;
    search.lng = point.longitude * kUnitsPerDegree;
    search.cosLat = std::cos(point.latitude * std::numbers::pi / 180.0);
    search.bestMetres2 = radiusMetres * radiusMetres;
    const auto rowCount = static_cast<std::int64_t>(rowStarts_.size() - 1);
    // With a row height of 50000 units, latitude 48.85° gives (4885000 + 9000000) / 50000 = 277.7,
    // so row 277. The clamp keeps the north pole in the last row.
    const std::int64_t home =
        std::min(rowCount - 1, static_cast<std::int64_t>((search.lat - kSouthPole) / rowHeight_));

    // Rows outwards from the point's own, while a row can still be nearer than the best so far.
    for (std::int64_t step = 0; step < rowCount; ++step) {
        bool rowInReach = false;
        const std::int64_t rows[] = {home - step, home + step};
        // At step 0 both entries are the same row, so it is searched once.
        for (int side = 0; side < (step == 0 ? 1 : 2); ++side) {
            const std::int64_t row = rows[side];
            if (row < 0 || row >= rowCount)
                continue;
            const double south = kSouthPole + double(row) * rowHeight_;
            const double north = south + rowHeight_;
            // The distance in latitude alone, the least that any place in the row can be away;
            // zero when the point lies within the row.
            const double gap = search.lat < south ? south - search.lat : (search.lat > north ? search.lat - north : 0.0);
            if (gap * kMetresPerUnit * gap * kMetresPerUnit > search.bestMetres2)
                continue;
            rowInReach = true;
            searchRow(static_cast<std::uint32_t>(row), search);
        }
        // Rows further out are only further away, so once neither side is in reach the search is
        // over.
        if (!rowInReach)
            break;
    }
    return search.best;
}

}  // namespace velto
