// Where the results window opens next to the main window.

#include "ui/results_placement.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

// Frames in screen pixels. The windows' sizes are those of the program at 120 and 192 dpi
// under a window manager: the main window 481 × 380 and 768 × 604, its buttons in the lowest
// fifth; the results window 612 × 525 and 978 × 823, at least 302 × 225 and 482 × 356 (its
// smallest size before it was narrowed) or, as it is now, 182 × 225 and 290 × 356.
TEST(ResultsPlacement, BesideBelowOrAboveTheMainWindowOrElseClearOfItsButtons)
{
    const struct {
        const char* what;
        QRect available;
        QRect main;
        QRect buttons;
        QSize wanted;
        QSize smallest;
        QRect placed;
    } cases[] = {
        {"120 dpi: whole on the right",
         {0, 0, 1600, 1000},
         {0, 0, 481, 380},
         {0, 300, 481, 80},
         {612, 525},
         {302, 225},
         {481, 0, 612, 525}},
        {"the main window at the right edge: on the left",
         {0, 0, 1600, 1000},
         {1000, 100, 481, 380},
         {1000, 400, 481, 80},
         {612, 525},
         {302, 225},
         {388, 100, 612, 525}},
        {"low on the screen: as high as it must be",
         {0, 0, 1600, 1000},
         {0, 600, 481, 380},
         {0, 900, 481, 80},
         {612, 525},
         {302, 225},
         {481, 475, 612, 525}},
        {"a narrow screen: below",
         {0, 0, 800, 1200},
         {0, 0, 768, 604},
         {0, 460, 768, 144},
         {700, 500},
         {482, 356},
         {0, 604, 700, 500}},
        {"a narrow screen, the main window at the bottom: above",
         {0, 0, 800, 1200},
         {50, 596, 768, 604},
         {50, 1056, 768, 144},
         {700, 500},
         {482, 356},
         {50, 96, 700, 500}},
        {"192 dpi on 1600 × 1000: narrower, on the right",
         {0, 0, 1600, 1000},
         {0, 0, 768, 604},
         {0, 460, 768, 144},
         {978, 823},
         {482, 356},
         {768, 0, 832, 823}},
        {"192 dpi on 1366 × 768: narrower and lower, on the right",
         {0, 0, 1366, 768},
         {0, 0, 768, 604},
         {0, 460, 768, 144},
         {978, 823},
         {482, 356},
         {768, 0, 598, 768}},
        // The main window moved to the right on a small screen at 192 dpi: narrower, beside it,
        // on the side with the more room, never over it.
        {"192 dpi on 1366 × 768, the main window at (150, 0): on the right",
         {0, 0, 1366, 768},
         {150, 0, 768, 604},
         {150, 460, 768, 144},
         {978, 823},
         {290, 356},
         {918, 0, 448, 768}},
        {"192 dpi on 1366 × 768, the main window at (300, 0): on the left",
         {0, 0, 1366, 768},
         {300, 0, 768, 604},
         {300, 460, 768, 144},
         {978, 823},
         {290, 356},
         {0, 0, 300, 768}},
        {"192 dpi on 1366 × 768, the main window at (300, 100): on the left",
         {0, 0, 1366, 768},
         {300, 100, 768, 604},
         {300, 560, 768, 144},
         {978, 823},
         {290, 356},
         {0, 0, 300, 768}},
        {"a panel above, a second screen: where that screen has room",
         {1920, 32, 1366, 736},
         {2620, 100, 481, 380},
         {2620, 400, 481, 80},
         {612, 525},
         {302, 225},
         {2008, 100, 612, 525}},
        {"no room beside: over the main window, above its buttons",
         {0, 0, 800, 600},
         {0, 0, 768, 600},
         {0, 456, 768, 144},
         {978, 823},
         {482, 356},
         {0, 0, 800, 456}},
        {"the buttons at the top: over the main window, below them",
         {0, 0, 800, 600},
         {0, 0, 768, 600},
         {0, 0, 768, 144},
         {978, 823},
         {482, 356},
         {0, 144, 800, 456}},
        {"too small a screen for any of it: at its top left",
         {0, 0, 640, 480},
         {0, 0, 630, 470},
         {0, 100, 630, 370},
         {700, 500},
         {482, 356},
         {0, 0, 640, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = PlaceResultsWindow(c.available, c.main, c.buttons, c.wanted, c.smallest);
        EXPECT_EQ(placed, c.placed);
        EXPECT_TRUE(c.available.contains(placed));
    }
}

}  // namespace
}  // namespace velto
