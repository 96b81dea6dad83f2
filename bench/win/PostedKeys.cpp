// Typing by posted key messages for the start-up, typing and edit-key figures.
#include "bench/win/PostedKeys.h"

#include "bench/figures/Measure.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

namespace {

constexpr int UntimedKeystrokes = 10;

void Keystroke(HWND Target, TRunQueue RunQueue, TPostedKey Key) {
    const LPARAM KeyDownData = 1 | (Key.ScanCode << 16);
    const LPARAM KeyUpData = KeyDownData | (LPARAM{1} << 30) | (LPARAM{1} << 31);
    ::PostMessageA(Target, WM_KEYDOWN, Key.VirtualKey, KeyDownData);
    RunQueue();
    ::PostMessageA(Target, WM_KEYUP, Key.VirtualKey, KeyUpData);
    RunQueue();
}

// Ctrl held down in the thread's keyboard state, which is where the program reads it: a posted key message
// does not change that state as a key typed on the keyboard does.
void HoldControl(bool Down) {
    BYTE State[256];
    ::GetKeyboardState(State);
    const BYTE Pressed = Down ? 0x80 : 0;
    State[VK_CONTROL] = State[VK_LCONTROL] = Pressed;
    ::SetKeyboardState(State);
}

// The letter typed, then taken back so that the line keeps its length: every keystroke meets the same line.
void TypeAndTakeBack(HWND Target, TRunQueue RunQueue, std::vector<double>* Letters, double* Slowest) {
    const double Letter = TimedKeystroke(Target, RunQueue, LetterKey);
    const double Backspace = TimedKeystroke(Target, RunQueue, BackspaceKey);
    if (!Letters)
        return;
    Letters->push_back(Letter);
    *Slowest = std::max({*Slowest, Letter, Backspace});
}

} // namespace

void MarkServerTrace(const char* Label) {
    const std::string Name = std::string("quill-trips:") + Label;
    if (HANDLE Event = ::OpenEventA(SYNCHRONIZE, FALSE, Name.c_str()))
        ::CloseHandle(Event);
}

double TimedKeystroke(HWND Target, TRunQueue RunQueue, TPostedKey Key) {
    if (Key.Control)
        HoldControl(true);
    const TClock::time_point Begin = TClock::now();
    Keystroke(Target, RunQueue, Key);
    const double Microseconds = MillisecondsSince(Begin) * 1000.0;
    if (Key.Control)
        HoldControl(false);
    return Microseconds;
}

TKeystrokeTimes KeystrokeMicroseconds(HWND Target, TRunQueue RunQueue, int Count, const char* TraceLabel) {
    for (int I = 0; I < UntimedKeystrokes; ++I)
        TypeAndTakeBack(Target, RunQueue, nullptr, nullptr);
    std::vector<double> Letters;
    TKeystrokeTimes Times;
    for (int I = 0; I < Count; ++I)
        TypeAndTakeBack(Target, RunQueue, &Letters, &Times.Slowest);
    Times.Median = Median(Letters);
    // One more, counted in the server trace: the letter's key-down to the queue empty after its key-up.
    MarkServerTrace("-");
    Keystroke(Target, RunQueue, LetterKey);
    MarkServerTrace(TraceLabel);
    return Times;
}

} // namespace bench
