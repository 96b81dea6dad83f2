// The text rules of auto-correction, apart from the editor: replace items ("wrong,right"), the word search,
// the keys that end a word, the word before the caret, letter case carried over, and the one-value form
// the item list takes in an ini file.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

class TStrings;

// The wrong word (AFirst) or the correction of an item, split at its last comma; an item without a comma is
// a wrong word with an empty correction.
AnsiString ReplaceItemHalf(std::string_view AItem, bool AFirst);

// The 0-based place of P in S from Start on, -1 when none. Whole words are runs of codes above 32; the
// case rule is the code page's.
int FindWord(std::string_view S, std::string_view P, int Start, bool CaseSensitive, bool WholeWords);

// Keys that end a typed word: blanks, Enter, Tab, arrows, punctuation and the like; digits only with Shift.
bool IsWordEndKey(unsigned short Key, TShiftState Shift) noexcept;

// The run of codes above 32 that ends just before column CaretX (from 1) of Line; empty beyond the line end.
AnsiString PrevToken(std::string_view Line, int CaretX);

// The correction in the letter case of the text it replaces: all upper, all lower, capitalised, or as stored.
AnsiString KeepCase(std::string_view Found, std::string_view Correction);

// Every occurrence of the whole word W in Line replaced by C, left to right; false when none.
bool ReplaceWordsInLine(AnsiString& Line, std::string_view W, std::string_view C, bool IgnoreCase, bool MaintainCase);

// The items joined by ";" and the list rebuilt from such a value (empty pieces inside kept, a last empty
// piece dropped). An item holding ";" cannot be joined: ItemFitsList tells it beforehand.
AnsiString ReplaceItemsToText(const TStrings& Items);
void ReplaceItemsFromText(std::string_view Text, TStrings& Items);
bool ItemFitsList(std::string_view Item) noexcept;
