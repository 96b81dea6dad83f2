// Arithmetic and buffer handling behind the editor's mouse and input-method handlers, kept apart from the
// window so they read and test without one.
#pragma once

#include "platform/core/Strings.h"

#include <functional>

// How many cells the drag-scroll timer moves per tick for a pointer Offset pixels from the start of a text
// area Extent pixels long made of Cell-pixel cells: positive by the started cells beyond the end, negative by
// the started cells before the start (counting one more), 0 inside. 0 while there are no cells.
int DragScrollDelta(int Offset, int Extent, int Cell) noexcept;

// The result string of an input-method composition whose size the system reported as Length bytes; Read
// fills a buffer of the given size and answers the bytes it wrote. A size or an answer below 1 (the system's
// error codes are negative) is no text; the text never runs past what Read answered.
AnsiString ComposedResultText(long Length, const std::function<long(char* Buffer, long Size)>& Read);
