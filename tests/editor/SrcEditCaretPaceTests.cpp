// When the hidden system caret that tools follow is moved along with the editor's caret.
#include "editor/SrcEditCaretBlink.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A caret that has stood still for a whole blink interval is followed at once; a move sooner than that waits for
// the blink's next tick, unless no ticks come.
TEST(SrcSystemCaretPace, AMoveGoesAtOnceOnlyAfterTheCaretStoodForAnInterval) {
    struct TCase {
        const char* Name;
        bool MovedBefore;
        std::uint32_t MovedAt;
        std::uint32_t Now;
        std::uint32_t Interval;
        bool AtOnce;
    };
    const TCase Cases[] = {
        {"never moved", false, 0, 10, 500, true},
        {"moved just before", true, 1000, 1001, 500, false},
        {"moved less than an interval before", true, 1000, 1499, 500, false},
        {"moved an interval before", true, 1000, 1500, 500, true},
        {"no ticks come", true, 1000, 1001, 0, true},
        {"the tick counter wrapped, a short while before", true, 0xFFFFFF00u, 0x80, 500, false},
        {"the tick counter wrapped, an interval before", true, 0xFFFFFF00u, 0x100, 500, true},
    };
    for (const TCase& Case : Cases) {
        TSrcSystemCaretPace Pace;
        if (Case.MovedBefore)
            Pace.Moved(Case.MovedAt);
        EXPECT_EQ(Pace.MovesAtOnce(Case.Now, Case.Interval), Case.AtOnce) << Case.Name;
    }
}

TEST(SrcSystemCaretPace, ANewCaretIsFollowedAtOnce) {
    TSrcSystemCaretPace Pace;
    Pace.Moved(1000);
    ASSERT_FALSE(Pace.MovesAtOnce(1001, 500));
    Pace.Forget();
    EXPECT_TRUE(Pace.MovesAtOnce(1001, 500));
}

} // namespace
