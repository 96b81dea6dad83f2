// The icon list's stream format, read and written without the system: the count (32 bits), then for each entry
// its size (32 bits, 0 for an empty entry) and that many bytes of an icon file.
#pragma once

#include "platform/core/Streams.h"

#include <vector>

// The entries' icon files in order, empty for an empty entry. Counts and sizes must fit in what the stream still
// holds; anything else raises EReadError "Stream read error" before any entry is read.
std::vector<AnsiString> ReadIconListEntries(TStream& Stream);
void WriteIconListEntries(TStream& Stream, const std::vector<AnsiString>& Entries);
