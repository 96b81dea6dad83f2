// The component library's small routines that need no window: rectangle sizes, splitting a command line into
// its program and parameters, the pass-through for resource texts, and memory comparison and copying.
#pragma once

#include "platform/core/Types.h"

#include <cstddef>
#include <string_view>

constexpr int RectWidth(const TRect& R) noexcept {
    return R.Right - R.Left;
}
constexpr int RectHeight(const TRect& R) noexcept {
    return R.Bottom - R.Top;
}

// Splits a command line into items separated by blanks and control characters; a double quote starts a
// stretch copied without its quotes up to the closing one, so quoted items may hold blanks. The first item
// is ProgramName; the others go to Params, joined by one blank, each in double quotes when it holds a blank.
// The line ends at its first zero character.
void SplitCommandLine(std::string_view CommandLine, AnsiString& ProgramName, AnsiString& Params);

// A message text loaded from the program's resources, before an exception is raised with it.
AnsiString ResourceText(std::string_view S);

bool SameBytes(const void* P1, const void* P2, std::size_t Count) noexcept;
void* OffsetPointer(void* P, std::ptrdiff_t Offset) noexcept;
// The ranges may overlap.
void CopyBytes(void* Dest, const void* Source, std::size_t Count) noexcept;
