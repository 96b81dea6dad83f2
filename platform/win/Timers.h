// Timers: a component that calls OnTimer every Interval milliseconds while Enabled, driven by WM_TIMER on a
// hidden window of the thread that made the first timer.
#pragma once

#include "platform/core/Components.h"
#include "platform/core/Events.h"

class TTimer : public TComponent {
    QUILL_CLASS(TTimer, TComponent)
public:
    // Enabled, interval 1000 ms.
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const noexcept { return fEnabled; }
    void SetEnabled(bool Value);
    unsigned Interval() const noexcept { return fInterval; }
    // 0 stops the timer while keeping Enabled.
    void SetInterval(unsigned Value);

    // Called on each tick; an exception it raises goes to the application's exception handling.
    TNotifyEvent OnTimer;

    // For tests: delivers one tick now, through the same window message path as a real one, when the timer is
    // running (Enabled with a non-zero Interval). Returns whether it ticked.
    bool FireForTest();

protected:
    virtual void Timer();

private:
    friend struct TTimerDispatch;
    void UpdateTimer();

    bool fEnabled = true;
    unsigned fInterval = 1000;
    bool fRunning = false;
};
