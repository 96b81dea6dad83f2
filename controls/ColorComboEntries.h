// The entries of the colour combo box: the sixteen standard colours, the system colours and clNone, and the
// custom entry (no colour until one is chosen for it), each with the name it shows.
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Types.h"

#include <vector>

enum TFlatColorOption : std::uint8_t { ctStandard, ctSystem, ctCustom };
using TFlatColorOptions = TSet<TFlatColorOption>;

struct TColorComboEntry {
    AnsiString Name;
    TColor Color = 0;
};

// The list in order. A colour is named by its identifier without "cl"; standard colour i takes line i of
// StandardNames instead when that line exists and is not empty.
std::vector<TColorComboEntry> ColorComboEntries(TFlatColorOptions Options, const std::vector<AnsiString>& StandardNames,
                                                const AnsiString& CustomText);
