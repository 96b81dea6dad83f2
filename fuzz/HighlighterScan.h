// The check every highlighter's fuzz target runs: any sequence of lines scanned from the top and again from
// the states stored on the way.
#pragma once

#include <cstddef>
#include <cstdint>

class TSrcCustomHighlighter;

// Input: three bytes choosing the line to resume from, a line and a stored state to pair with it, then the
// lines (split at line feeds and zero bytes). Tokens must cover each line in order, and the scan must keep
// moving; resuming from a line's stored state must repeat the tokens and end states of the scan from the top;
// and any line must scan cleanly from any state the highlighter produced.
void CheckHighlighterScans(TSrcCustomHighlighter& Highlighter, const std::uint8_t* Data, std::size_t Size);
