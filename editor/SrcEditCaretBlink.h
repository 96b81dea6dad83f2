// The blink of the caret the editor draws itself: on and off by turns at the ticks of one timer that runs while
// the caret may show, and on after every move until a tick comes at least half an interval later.
#pragma once

#include <cstdint>

// Times are tick counts in milliseconds, compared by their difference so that the counter may wrap. A caret that
// keeps moving (typing) stays solid without its timer being set again at each move: setting a timer is a round
// trip to the window server under Wine. The ticks come a whole interval apart, so a caret shows for half an
// interval to one and a half after its last move, an interval on average.
class TSrcCaretBlink {
public:
    // An interval of 0 is a caret that does not blink.
    explicit TSrcCaretBlink(std::uint32_t Interval = 0) noexcept : fInterval(Interval) {}

    std::uint32_t Interval() const noexcept { return fInterval; }
    void SetInterval(std::uint32_t Value) noexcept { fInterval = Value; }
    bool On() const noexcept { return fOn; }
    // The timer stopped: the caret shows when it shows next.
    void Rest() noexcept { fOn = true; }

    // The caret moved at Now: it shows.
    void Moved(std::uint32_t Now) noexcept {
        fOn = true;
        fMovedAt = Now;
    }

    // A tick of the timer at Now; whether the caret changed between shown and hidden.
    bool Tick(std::uint32_t Now) noexcept {
        if (fInterval == 0 || (fOn && Now - fMovedAt < fInterval / 2))
            return false;
        fOn = !fOn;
        return true;
    }

private:
    std::uint32_t fInterval;
    std::uint32_t fMovedAt = 0;
    bool fOn = true;
};
