// The system's wide text in the ANSI code page of the program's narrow text and file names, with word of whether
// the code page could hold all of it.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

struct TNarrowText {
    AnsiString Text;  // a character the code page lacks is '?' or a look-alike
    bool Held = true; // Text holds every character as itself
};

// Wide in SysLocale.CodePage, the code page every narrow file name is read in.
TNarrowText NarrowText(std::wstring_view Wide);
