// What a built text becomes once the main window has inserted it into a document.
#pragma once

#include "app/TagInsertion.h"

// A lone CR of a built text becomes a line break once inserted; the default tag case is lower.
inline AnsiString AsInserted(const AnsiString& Text) {
    const AnsiString Cased = ApplyTagCase(Text, TTagCase::Lower, 1252);
    AnsiString Result;
    for (char C : Cased) {
        Result += C;
        if (C == '\r')
            Result += '\n';
    }
    return Result;
}
