// The check every highlighter's fuzz target runs: any sequence of lines scanned from the top and again from
// the states stored on the way, scans abandoned part-way through a line, and ranges from outside.
#pragma once

#include <cstddef>
#include <cstdint>

class TSrcCustomHighlighter;

// Input: a header of nine bytes, then the lines (split at line feeds and zero bytes). The header chooses the
// line to resume from; a line and a stored state to pair with it; a line whose scan is abandoned and after
// how many tokens; and any 32-bit range value (four bytes, least significant first).
// Tokens must cover each line in order, and the scan must keep moving. Resuming from a line's stored state
// must repeat the tokens and end states of the scan from the top; the state scan to a line's end (NextToEol), from
// its start or after some tokens, must end where pulling every token does; any line must scan cleanly from any state
// the highlighter produced and from any range value at all; and a scan abandoned part-way through a line
// must leave nothing behind that changes the next one.
void CheckHighlighterScans(TSrcCustomHighlighter& Highlighter, const std::uint8_t* Data, std::size_t Size);
