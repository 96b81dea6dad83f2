// Small pieces of printing that need no printer: Roman page numbers, wrapping a line into printed rows at
// break characters, and the macros of header and footer texts.
#pragma once

#include "platform/core/Types.h"

#include <string_view>
#include <vector>

// The 1-based position in a line of the last character that stays on a printed row.
struct TWrapPos {
    int Index = 0;
};

// "MCMXCIX" for 1999; empty for 0 and below; 4000 and more repeat "M".
AnsiString IntToRoman(int Value);

// Appends to List where a line of more than MaxCol characters breaks into rows of at most MaxCol, each
// ending after a character of BreakChars. False, with List as it was, when some stretch of MaxCol
// characters holds no break character (or MaxCol is below 1).
bool WrapText(std::string_view Line, const TCharSet& BreakChars, int MaxCol, std::vector<TWrapPos>& List);

// What a header or footer item's text prints: $PAGENUM$, $PAGECOUNT$, $TITLE$, $DATE$, $TIME$, $DATETIME$
// and $TIMEDATE$ (in any case) replaced; anything else between dollar signs is kept. A text of blanks
// prints nothing.
struct TPrintMacroValues {
    int NumPages = 0;
    int PageNum = 0;
    bool Roman = false;
    AnsiString Title;
    AnsiString Time;
    AnsiString Date;
};
AnsiString ExpandPrintMacros(std::string_view Text, const TPrintMacroValues& Values);
