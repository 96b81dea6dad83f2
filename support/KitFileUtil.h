// File-name tests of the component library that need no system call beyond the class library's.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

// True for an existing folder.
bool DirExists(std::string_view Name);
// True when FileName is not empty and holds none of the characters < > " [ ] |.
bool ValidFileName(std::string_view FileName);
