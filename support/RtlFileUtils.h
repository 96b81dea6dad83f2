// Path routines of the shell support library.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

// Path with a trailing backslash when its last character is not one; an empty path gives "\".
AnsiString AddTrailingBackslash(std::string_view Path);
