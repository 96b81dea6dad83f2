// The opening animation of popup windows: a popup slides out from its item or fades in. A short-lived
// worker measures time and only sends step messages to the window without waiting; the window's own
// thread draws each step from a bitmap in which the window printed itself. At most one runs at a time.
// The worker's clock, cursor, message sink and thread sit behind one seam, so that a test steps it.
#pragma once

#include "platform/core/Objects.h"
#include "platform/core/Types.h"
#include "platform/win/WinApi.h"

#include <atomic>
#include <cstdint>

// Where an opening popup slides from; a vertical and a horizontal direction may be combined.
using TBarAnimationDirection = std::uint8_t;
inline constexpr TBarAnimationDirection badLeftward = 1;
inline constexpr TBarAnimationDirection badRightward = 2;
inline constexpr TBarAnimationDirection badDownward = 4;
inline constexpr TBarAnimationDirection badUpward = 8;

// WParam 0, LParam the number of the animation the step belongs to.
inline constexpr UINT BARM_ANIMATIONSTEP = 0x955;
inline constexpr UINT BARM_ANIMATIONEND = 0x956;

// The worker's side of the running animation: what it reads and the few flags it shares with the
// window's thread.
class TBarAnimationWorker {
public:
    // One look at the clock and the cursor: a step is sent when one is due. Answers the milliseconds to
    // sleep before the next look (0: look again at once), or -1 when the animation has run its course.
    int Pass();
    // Passes and sleeps until stopped or done, then sends the final step whatever is pending.
    void Run();

    HWND Wnd = nullptr;
    int Time = 0;
    unsigned Counter = 0;
    // The window's client area in screen coordinates: the cursor moving into it ends the animation.
    TRect ClientRect;
    std::int64_t StartTime = 0;
    TPoint LastCursorPos;
    std::atomic<int> CurStep{0};
    std::atomic<int> StepPending{0};
    std::atomic<int> StopRequested{0};
    std::atomic<int> Done{0};

private:
    void SendStep();
};

// The animation's clock, cursor, message sink and worker thread. The real system unless a test puts its
// own in force.
class TBarAnimationSystem {
public:
    virtual ~TBarAnimationSystem() = default;

    // A steady count of milliseconds.
    virtual std::int64_t Milliseconds();
    virtual void Sleep(unsigned Milliseconds);
    virtual TPoint CursorPos();
    // Delivers a worker's message without waiting for the window's thread.
    virtual void Notify(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
    // Runs Worker.Run on a thread of its own; false when no thread could be made.
    virtual bool StartWorker(TBarAnimationWorker& Worker);
    // Waits for the worker's thread to end and lets it go.
    virtual void WaitForWorker();

private:
    HANDLE fThread = nullptr;
};

TBarAnimationSystem& BarAnimationSystem() noexcept;
// Puts System in force (null: the real one) and answers the one it replaces (null for the real one).
TBarAnimationSystem* SetBarAnimationSystem(TBarAnimationSystem* System) noexcept;

// Stops any running animation, then shows Wnd over Time milliseconds: fading (when Fade is asked and the
// system has layered windows) or sliding in Direction. The window becomes visible without painting.
void StartPopupAnimation(HWND Wnd, int Time, bool Fade, TBarAnimationDirection Direction);
// Finishes the running animation at once, the window shown whole, and sends it BARM_ANIMATIONEND.
// Wnd 0 stops any animation; an animation of another window than Wnd is left alone.
void StopPopupAnimation(HWND Wnd);
// The animated window's handler of BARM_ANIMATIONSTEP.
void ProcessAnimationStep(const TMessage& Message);

// What a running animation shows, for whoever must know (a window that asks whether it is animated).
struct TBarAnimationState {
    HWND Wnd = nullptr;
    bool Blend = false;
    int CurStep = 0;
};
// Wnd is null when no animation runs.
TBarAnimationState PopupAnimationState() noexcept;
