#include "ui/results_placement.h"

#include <algorithm>
#include <vector>
#include <optional>

namespace velto {

namespace {

enum class Side { Right, Left, Below, Above };

// The part of the screen on one side of a rectangle, as wide or as high as the screen.
QRect RoomOn(Side side, const QRect& available, const QRect& next)
{
    switch (side) {
    case Side::Right:
        return QRect(QPoint(next.right() + 1, available.top()), available.bottomRight());
    case Side::Left:
        return QRect(available.topLeft(), QPoint(next.left() - 1, available.bottom()));
    case Side::Below:
        return QRect(QPoint(available.left(), next.bottom() + 1), available.bottomRight());
    case Side::Above:
        return QRect(available.topLeft(), QPoint(available.right(), next.top() - 1));
    }
    return {};
}

// The window in the room, touching the rectangle it stands next to, made smaller where the room
// is smaller than it.
QRect PlaceIn(Side side, const QRect& room, const QRect& next, QSize wanted)
{
    if (room.isEmpty())
        return {};
    const QSize size = wanted.boundedTo(room.size());
    const auto clamped = [](int wish, int low, int high) { return std::clamp(wish, low, std::max(low, high)); };
    const int besideTop = clamped(next.top(), room.top(), room.bottom() + 1 - size.height());
    const int stackedLeft = clamped(next.left(), room.left(), room.right() + 1 - size.width());
    switch (side) {
    case Side::Right:
        return {QPoint(room.left(), besideTop), size};
    case Side::Left:
        return {QPoint(room.right() + 1 - size.width(), besideTop), size};
    case Side::Below:
        return {QPoint(stackedLeft, room.top()), size};
    case Side::Above:
        return {QPoint(stackedLeft, room.bottom() + 1 - size.height()), size};
    }
    return {};
}

qint64 Area(const QRect& rect)
{
    return rect.isEmpty() ? 0 : qint64{rect.width()} * rect.height();
}

// The first place where the window fits whole, else the largest that is no smaller than
// smallest.
std::optional<QRect> BestOf(const std::vector<QRect>& places, QSize wanted, QSize smallest)
{
    for (const QRect& place : places) {
        if (place.size() == wanted)
            return place;
    }
    std::optional<QRect> best;
    for (const QRect& place : places) {
        const bool bigEnough = place.width() >= smallest.width() && place.height() >= smallest.height();
        if (bigEnough && (!best || Area(place) > Area(*best)))
            best = place;
    }
    return best;
}

}  // namespace

QRect PlaceResultsWindow(const QRect& available, const QRect& mainWindow, const QRect& mainButtons, QSize wanted,
                         QSize smallest)
{
    std::vector<QRect> beside;
    for (const Side side : {Side::Right, Side::Left, Side::Below, Side::Above})
        beside.push_back(PlaceIn(side, RoomOn(side, available, mainWindow), mainWindow, wanted));
    if (const std::optional<QRect> place = BestOf(beside, wanted, smallest))
        return *place;

    std::vector<QRect> clearOfButtons;
    for (const Side side : {Side::Above, Side::Below})
        clearOfButtons.push_back(PlaceIn(side, RoomOn(side, available, mainButtons), mainButtons, wanted));
    if (const std::optional<QRect> place = BestOf(clearOfButtons, wanted, smallest))
        return *place;

    return {available.topLeft(), wanted.boundedTo(available.size())};
}

}  // namespace velto
