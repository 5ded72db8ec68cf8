#pragma once

#include <QRect>
#include <QSize>

namespace velto {

// Where the results window opens, as frame rectangles in screen coordinates. It never hides
// the main window:
//  1. beside it, on the right or else on the left, or below or else above it, on the first of
//     these sides where it fits whole;
//  2. else made smaller, on the side where most of it fits, when that leaves it at least its
//     smallest size;
//  3. else over the main window but above or below its buttons, so that they stay in sight;
//  4. else, on a screen too small for all of that, at the top left of the screen.
// On its side it lines up with the main window's top edge (beside it) or left edge (above or
// below it) as far as the screen allows.
QRect PlaceResultsWindow(const QRect& available, const QRect& mainWindow, const QRect& mainButtons, QSize wanted,
                         QSize smallest);

}  // namespace velto
