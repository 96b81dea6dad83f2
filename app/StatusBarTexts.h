// The status bar's own texts: its six panels as laid out, the clock written on each tick of the window's
// timer and the application's current hint. The panels are reached through a writer, so the texts are
// tested without a window and with a clock of the test's choosing.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Strings.h"

#include <array>
#include <functional>

struct TStatusPanelLayout {
    bool Centred = true;
    int Size = 0; // 0 with Stretches: the panel takes what the others leave
    bool Stretches = false;
    const char* DesignText = "";
};

constexpr int StatusClockPanel = 0;
constexpr int StatusHintPanel = 5;
// The clock, Caps Lock, Scroll Lock, Num Lock, insert state and the hint.
constexpr std::array<TStatusPanelLayout, 6> StatusPanels{{
    {true, 55, false, "23:59:59"},
    {true, 35, false, "CAP"},
    {true, 35, false, "SRC"},
    {true, 35, false, "NUM"},
    {true, 35, false, "INS"},
    {false, 0, true, ""},
}};

// The clock panel's size: its design size, grown by as much as the longest time of the long time format is
// wider than the design text, so that a twelve-hour clock's "11:59:59 PM" is not cut at both ends.
int ClockPanelSize(const std::function<int(const AnsiString&)>& TextWidth);

class TStatusBarTexts {
public:
    using TPanelWriter = std::function<void(int Panel, const AnsiString& Text)>;
    using TClock = std::function<TDateTime()>;

    explicit TStatusBarTexts(TPanelWriter Writer, TClock Clock = Now)
        : fWriter(std::move(Writer)), fClock(std::move(Clock)) {}

    // The local time in the long time format, into the clock panel.
    void Tick() const;
    // The hint as it is, an empty one included, so a hint that ends leaves no stale text.
    void ShowHint(const AnsiString& Hint) const;

private:
    TPanelWriter fWriter;
    TClock fClock;
};
