// The opening and closing texts that colour and file-name commands hand to the main window's tag insertion.
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Strings.h"

#include <utility>

using TTagPair = std::pair<AnsiString, AnsiString>;

// The colour palette's "FC" and "BC": the colour text alone, or, with "<font ..." ticked, a font tag opened
// with it so that the selection lands inside the tag.
TTagPair PaletteColorTags(TColor Color, bool AsFontTag);

// One chosen file between the stored start and end texts, on a line of its own.
TTagPair FileNameTags(const AnsiString& StartText, const AnsiString& EndText, const AnsiString& Path);
// What is used when the settings hold no start or end text.
inline constexpr char DefaultFileNameStart[] = "StartFile";
inline constexpr char DefaultFileNameEnd[] = "EndFile";
