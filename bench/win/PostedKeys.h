// Typing by posted key messages, as the figures time it for the program and for the trivial window: a key
// pressed and released, each followed by the message loop run until nothing is left to handle or to paint.
#pragma once

#include "platform/win/WinApi.h"

namespace bench {

// Runs the message loop of the program being measured until its queue is empty (paint messages included).
using TRunQueue = void (*)();

// Marks a point in Wine's server trace for tools/server-trips: the requests of this process since its previous
// mark are counted under Label ("-" labels only start a new count). One request, which is not counted.
void MarkServerTrace(const char* Label);

// Types the letter "a" into Target Count times (after a few keystrokes that are not timed), each taken back with
// Backspace (not timed), and returns the median microseconds of one keystroke, from posting the key-down to the
// queue empty after the key-up. One more letter is typed, marked in the server trace as TraceLabel.
double MedianKeystrokeMicroseconds(HWND Target, TRunQueue RunQueue, int Count, const char* TraceLabel);

} // namespace bench
