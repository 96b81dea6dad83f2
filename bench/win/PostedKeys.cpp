// Typing by posted key messages for the start-up and typing figures.
#include "bench/win/PostedKeys.h"

#include "bench/figures/Measure.h"

#include <string>
#include <vector>

namespace bench {

namespace {

struct TKey {
    WPARAM VirtualKey;
    LPARAM ScanCode;
};
constexpr TKey LetterA{'A', 0x1E};
constexpr TKey Backspace{VK_BACK, 0x0E};
constexpr int UntimedKeystrokes = 10;

void Keystroke(HWND Target, TRunQueue RunQueue, TKey Key) {
    const LPARAM KeyDownData = 1 | (Key.ScanCode << 16);
    const LPARAM KeyUpData = KeyDownData | (LPARAM{1} << 30) | (LPARAM{1} << 31);
    ::PostMessageA(Target, WM_KEYDOWN, Key.VirtualKey, KeyDownData);
    RunQueue();
    ::PostMessageA(Target, WM_KEYUP, Key.VirtualKey, KeyUpData);
    RunQueue();
}

// The letter typed, then taken back so that the line keeps its length: every keystroke meets the same line.
void TypeAndTakeBack(HWND Target, TRunQueue RunQueue, std::vector<double>* Times) {
    const TClock::time_point Begin = TClock::now();
    Keystroke(Target, RunQueue, LetterA);
    if (Times)
        Times->push_back(MillisecondsSince(Begin) * 1000.0);
    Keystroke(Target, RunQueue, Backspace);
}

} // namespace

void MarkServerTrace(const char* Label) {
    const std::string Name = std::string("quill-trips:") + Label;
    if (HANDLE Event = ::OpenEventA(SYNCHRONIZE, FALSE, Name.c_str()))
        ::CloseHandle(Event);
}

double MedianKeystrokeMicroseconds(HWND Target, TRunQueue RunQueue, int Count, const char* TraceLabel) {
    for (int I = 0; I < UntimedKeystrokes; ++I)
        TypeAndTakeBack(Target, RunQueue, nullptr);
    std::vector<double> Times;
    for (int I = 0; I < Count; ++I)
        TypeAndTakeBack(Target, RunQueue, &Times);
    // One more, counted in the server trace: the letter's key-down to the queue empty after its key-up.
    MarkServerTrace("-");
    Keystroke(Target, RunQueue, LetterA);
    MarkServerTrace(TraceLabel);
    return Median(Times);
}

} // namespace bench
