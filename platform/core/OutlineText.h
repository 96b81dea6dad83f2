// Outline text, as tree views load and save it: a line per entry, depth first, its level given by the tabs that
// lead it.
#pragma once

#include "platform/core/Exceptions.h"

#include <vector>

class TStrings;

QUILL_EXCEPTION(EOutlineError, Exception);

struct TOutlineLine {
    int Level = 0;
    AnsiString Text;

    friend bool operator==(const TOutlineLine&, const TOutlineLine&) = default;
};

// The entries of Lines. The first is at level 0 whatever leads it; every other may be at most one level deeper
// than the one before, else EOutlineError "Invalid level (%d) for item "%s"" is raised. Only tabs count: a text
// that begins with blanks keeps them.
std::vector<TOutlineLine> ReadOutline(const TStrings& Lines);
// Appends a line per entry to Lines.
void WriteOutline(const std::vector<TOutlineLine>& Entries, TStrings& Lines);
