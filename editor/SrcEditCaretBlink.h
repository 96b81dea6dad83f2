// The blink of the caret the editor draws itself: on and off by turns at the ticks of one timer that runs while
// the caret may show, and on after every move until a tick comes at least half an interval later; and the pace at
// which the hidden system caret follows it.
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

// When the hidden system caret, which screen readers and magnifiers follow, is moved to the caret's place: at once
// when it has stood for a whole blink interval, else at the blink's next tick. Moving it is a round trip to the
// window server under Wine; a caret moved by every keystroke moves it once an interval instead of once a key, and
// the tools see the caret at most an interval late while it keeps moving and where it stopped within an interval.
class TSrcSystemCaretPace {
public:
    // Whether a move at Now goes at once, with ticks every Interval (0: no ticks come, so every move goes at once).
    bool MovesAtOnce(std::uint32_t Now, std::uint32_t Interval) const noexcept {
        return !fMoved || Interval == 0 || Now - fMovedAt >= Interval;
    }
    void Moved(std::uint32_t Now) noexcept {
        fMoved = true;
        fMovedAt = Now;
    }
    // A caret just made, or one the system carried elsewhere: its next move goes at once.
    void Forget() noexcept { fMoved = false; }

private:
    bool fMoved = false;
    std::uint32_t fMovedAt = 0;
};
