// Typing by posted key messages, as the figures time it for the program and for the trivial window: a key
// pressed and released, each followed by the message loop run until nothing is left to handle or to paint.
#pragma once

#include "platform/win/WinApi.h"

namespace bench {

// Runs the message loop of the program being measured until its queue is empty (paint messages included).
using TRunQueue = void (*)();

// A key as posted: its virtual key, its scan code (0x100 set for the keys of the extended block), and whether
// Ctrl is held down with it.
struct TPostedKey {
    WPARAM VirtualKey = 0;
    LPARAM ScanCode = 0;
    bool Control = false;
};
inline constexpr TPostedKey LetterKey{'A', 0x1E};
inline constexpr TPostedKey BackspaceKey{VK_BACK, 0x0E};
inline constexpr TPostedKey DeleteKey{VK_DELETE, 0x153};
inline constexpr TPostedKey EnterKey{VK_RETURN, 0x1C};
inline constexpr TPostedKey UndoKey{'Z', 0x2C, true};

// Marks a point in Wine's server trace for tools/server-trips: the requests of this process since its previous
// mark are counted under Label ("-" labels only start a new count). One request, which is not counted.
void MarkServerTrace(const char* Label);

// Microseconds from posting Key's key-down to the queue empty after its key-up. Ctrl is put into the thread's
// keyboard state before the clock starts and taken out after it stops.
double TimedKeystroke(HWND Target, TRunQueue RunQueue, TPostedKey Key);

struct TKeystrokeTimes {
    // The letters' median microseconds.
    double Median = 0;
    // The slowest key of all that were timed, letters and Backspaces.
    double Slowest = 0;
};

// Types the letter "a" into Target Count times (after a few keystrokes that are not timed), each taken back with
// Backspace, timing each key. One more letter is typed, marked in the server trace as TraceLabel.
TKeystrokeTimes KeystrokeMicroseconds(HWND Target, TRunQueue RunQueue, int Count, const char* TraceLabel);

} // namespace bench
