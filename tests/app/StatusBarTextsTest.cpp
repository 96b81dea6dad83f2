// The status bar's clock and hint panels, written through a recording writer with a clock the test sets.
#include "app/StatusBarTexts.h"

#include "platform/core/ScopeGuard.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Drives the status bar texts with a recording writer and a settable clock, checking which panel
// gets which text, then checks the clock panel's width against several time formats.
TEST(StatusBarTexts, ClockTicksAndHintsGoToTheirPanels) {
    const TScopeGuard RestoreFormat([Saved = LongTimeFormat] { LongTimeFormat = Saved; });
    LongTimeFormat = "hh:nn:ss";
    std::vector<std::pair<int, AnsiString>> Written;
    // The 900 milliseconds are cut off, not rounded: adding a second shows 23:59:59 instead of
    // passing midnight.
    TDateTime Clock = EncodeTime(23, 59, 58, 900);
    const TStatusBarTexts Texts([&](int Panel, const AnsiString& Text) { Written.emplace_back(Panel, Text); },
                                [&] { return Clock; });
    Texts.Tick();
    Clock += EncodeTime(0, 0, 1, 0);
    Texts.Tick();
    Texts.ShowHint("Open a file");
    Texts.ShowHint("");
    const std::vector<std::pair<int, AnsiString>> Expected{
        {0, "23:59:58"}, {0, "23:59:59"}, {5, "Open a file"}, {5, ""}};
    EXPECT_EQ(Written, Expected);
}

TEST(StatusBarTexts, TheClockPanelHoldsTheLongestTimeOfTheFormat) {
    const TScopeGuard RestoreFormat([Saved = LongTimeFormat] { LongTimeFormat = Saved; });
    // Every character six pixels wide: the design text "23:59:59" is 48.
    const auto TextWidth = [](const AnsiString& Text) { return 6 * static_cast<int>(Text.size()); };
    // The size is the wider of the design text and the format's text, plus 7: 48 + 7 = 55, which
    // "h:nn" keeps. A day-half marker adds a blank and two letters, 3 * 6 = 18.
    const struct {
        const char* Format;
        int Size;
    } Cases[] = {{"hh:nn:ss", 55}, {"h:nn", 55}, {"h:nn:ss AMPM", 55 + 18}, {"hh:nn:ss am/pm", 55 + 18}};
    for (const auto& Case : Cases) {
        LongTimeFormat = Case.Format;
        EXPECT_EQ(ClockPanelSize(TextWidth), Case.Size) << Case.Format;
    }
}

} // namespace
