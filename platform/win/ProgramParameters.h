// The program's command-line parameters as the system holds them (wide), each in the ANSI code page with word of
// whether the code page could hold it: a file name with letters outside the code page is then told as such, not
// looked up with '?' in their place and reported missing.
#pragma once

#include "platform/win/WideText.h"

#include <optional>
#include <string>
#include <vector>

// The parameters after the program's name, read as the C runtime reads them.
std::vector<TNarrowText> ProgramParameters();

// Test hook: the command line ProgramParameters reads instead of the system's (none: the system's). Returns the
// one it replaces.
std::optional<std::wstring> SetProgramCommandLine(std::optional<std::wstring> CommandLine);
