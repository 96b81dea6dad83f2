// Timers share one hidden message-only window; each running timer is a system timer of that window whose
// identifier is the timer object's address, checked against the live timers before it is used.
#include "platform/win/Timers.h"

#include "platform/core/Exceptions.h"
#include "platform/win/ExceptionSink.h"
#include "platform/win/MessageWindow.h"
#include "platform/win/WinApi.h"

#include <set>

struct TTimerDispatch {
    static HWND Window();
    static std::set<TTimer*>& LiveTimers() {
        // Never destroyed: timers with static lifetime may go away during exit.
        static auto* Timers = new std::set<TTimer*>;
        return *Timers;
    }
    static LRESULT CALLBACK WindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
        if (Msg != WM_TIMER)
            return ::DefWindowProcA(Wnd, Msg, WParam, LParam);
        auto* Timer = reinterpret_cast<TTimer*>(WParam);
        // A tick of a timer that was stopped or freed may still be queued.
        if (LiveTimers().contains(Timer) && Timer->fRunning)
            GuardCallback(Timer, [&] { Timer->Timer(); });
        return 0;
    }
};

HWND TTimerDispatch::Window() {
    static HWND Handle = [] {
        HWND Result = CreateMessageWindow("QuillTimerWindow", &TTimerDispatch::WindowProc);
        if (!Result)
            throw EOutOfResources("Out of system resources");
        return Result;
    }();
    return Handle;
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    TTimerDispatch::LiveTimers().insert(this);
    UpdateTimer();
}

TTimer::~TTimer() {
    fEnabled = false;
    UpdateTimer();
    TTimerDispatch::LiveTimers().erase(this);
}

void TTimer::UpdateTimer() {
    HWND Window = TTimerDispatch::Window();
    auto Id = reinterpret_cast<UINT_PTR>(this);
    if (fRunning) {
        ::KillTimer(Window, Id);
        fRunning = false;
    }
    if (fEnabled && fInterval > 0) {
        if (!::SetTimer(Window, Id, fInterval, nullptr))
            throw EOutOfResources("Not enough timers available");
        fRunning = true;
    }
}

void TTimer::SetEnabled(bool Value) {
    if (Value != fEnabled) {
        fEnabled = Value;
        UpdateTimer();
    }
}

void TTimer::SetInterval(unsigned Value) {
    if (Value != fInterval) {
        fInterval = Value;
        UpdateTimer();
    }
}

void TTimer::Timer() {
    if (OnTimer)
        OnTimer(this);
}

bool TTimer::FireForTest() {
    if (!fRunning)
        return false;
    ::SendMessageA(TTimerDispatch::Window(), WM_TIMER, reinterpret_cast<WPARAM>(this), 0);
    return true;
}
