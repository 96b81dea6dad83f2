// File routines of the shell support library that ask the system: a module's file name and the fixed
// version record of a file.
#pragma once

#include "platform/core/Types.h"
#include "platform/win/WinApi.h"

#include <string_view>

// The full path of Module's file (0: the program), however long it is.
AnsiString ModuleFileName(HMODULE Module);
// The fixed version record of the file's version resource; false when the file has none or it is not of
// the record's size.
bool GetFixedFileInfo(std::string_view FileName, VS_FIXEDFILEINFO& Info);
