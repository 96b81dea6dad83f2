// File-name routines of the component library that ask the file system for a file's long and short names.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

// The name part of the first file matching FileName: its long name (its short 8.3 name when it has no long
// one), or for ShortFileName the other way round; empty when nothing matches.
AnsiString LongFileName(std::string_view FileName);
AnsiString ShortFileName(std::string_view FileName);
