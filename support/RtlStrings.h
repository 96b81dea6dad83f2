// Text routines of the shell support library.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

// S up to its first zero character: the text a system call wrote into a buffer sized beforehand.
AnsiString CutAtZero(std::string_view S);
