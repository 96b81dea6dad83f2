// Rectangles kept within an area: a floating frame moved back onto its monitor, and a window's stored place
// moved and, where larger than the work area, shrunk into it.
#include "platform/core/Types.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(RectWithinArea, MovesAsLittleAsItTakesAndShrinksOnlyWhatIsLarger) {
    constexpr TRect Work{0, 0, 1000, 700};
    const struct {
        const char* What;
        TRect R;
        TPoint Placed;
        TRect Fitted;
    } Cases[] = {
        {"inside stays", Bounds(100, 100, 200, 500), {100, 100}, Bounds(100, 100, 200, 500)},
        {"over the bottom edge moves up", Bounds(100, 600, 200, 500), {100, 200}, Bounds(100, 200, 200, 500)},
        {"over the right edge moves left", Bounds(900, 50, 200, 100), {800, 50}, Bounds(800, 50, 200, 100)},
        {"above and left of the area moves in", Bounds(-50, -20, 200, 100), {0, 0}, Bounds(0, 0, 200, 100)},
        {"wholly off the bottom-right comes back", Bounds(1500, 900, 200, 100), {800, 600}, Bounds(800, 600, 200, 100)},
        {"taller than the area keeps its top in it", Bounds(100, 300, 200, 900), {100, 0}, Bounds(100, 0, 200, 700)},
        {"larger both ways fills the area", Bounds(300, 200, 1600, 1000), {0, 0}, Work},
        {"exactly the area's size moves onto it", Bounds(20, 30, 1000, 700), {0, 0}, Work},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        const TPoint Placed = PlaceWithin(Case.R, Work);
        EXPECT_EQ(Placed.X, Case.Placed.X);
        EXPECT_EQ(Placed.Y, Case.Placed.Y);
        const TRect Fitted = FitWithin(Case.R, Work);
        EXPECT_EQ(Fitted, Case.Fitted) << Fitted.Left << "," << Fitted.Top << "," << Fitted.Right << ","
                                       << Fitted.Bottom;
    }
}

// A work area that does not start at the screen's corner (a task bar at the left or the top).
TEST(RectWithinArea, AnAreaAwayFromTheOriginKeepsItsOwnEdges) {
    constexpr TRect Work{60, 30, 1024, 768};
    EXPECT_EQ(FitWithin(Bounds(0, 0, 500, 400), Work), Bounds(60, 30, 500, 400));
    EXPECT_EQ(FitWithin(Bounds(0, 0, 1600, 1000), Work), Work);
}

} // namespace
