// Version numbers of files and a path shortened to a pixel width.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

class TCanvas;

// The upper half of the file version of FileName's version resource: major in the high 16 bits, minor in
// the low 16 (0x50001 is 5.1); 0 when the file has no version resource.
unsigned GetFileVersionNumber(std::string_view FileName);
// GetFileVersionNumber of shell32.dll, read once and remembered (read again while it is 0).
unsigned GetShellVersion();
// Path with folders replaced by "..." until it fits MaxWidth pixels in Canvas's font, as DrawText shortens
// paths; the path unchanged when the system cannot shorten it.
AnsiString ShortenPathToWidth(std::string_view Path, TCanvas* Canvas, int MaxWidth);
