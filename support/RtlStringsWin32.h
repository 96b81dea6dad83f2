// The character tables of the user's locale and code page: the character type of every byte value and its
// lower-case, upper-case and case-swapped value.
#pragma once

#include "platform/win/WinApi.h"

struct TRtlCharTables {
    WORD Types[256];          // CT_CTYPE1 bits (C1_UPPER, C1_LOWER, C1_DIGIT, C1_SPACE, C1_ALPHA ...)
    unsigned char Lower[256]; // the byte itself where it has no lower-case form
    unsigned char Upper[256];
    unsigned char Swapped[256]; // upper for lower case, lower for upper case, else the byte itself
};

// Built on first use for the user's default locale.
const TRtlCharTables& RtlCharTables();
