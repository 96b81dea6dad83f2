// Text routines behind the Tab and Shift+Tab keys, block unindent and the case commands, kept apart from the
// control so they read and test without a window.
#pragma once

#include "platform/core/Strings.h"

#include <string_view>

// Each character in the other case: upper where the upper-case form differs from it, otherwise lower.
AnsiString ToggleCaseText(std::string_view S);

// The first character upper case, the rest lower case.
AnsiString TitleCaseText(std::string_view S);

// How many leading characters one unindent takes from a line: a leading tab alone, otherwise the leading
// tabs and spaces up to TabWidth characters, ending after the first tab met.
int UnindentWidth(std::string_view Line, int TabWidth) noexcept;

// The tabs and spaces that fill the display columns from CaretColumn up to TargetColumn (both counted
// from 1) with tab stops every TabWidth columns: a tab to the next stop when the gap reaches it, whole tabs
// while they fit, then spaces. Empty when the target is not right of the caret.
AnsiString TabFillText(int CaretColumn, int TargetColumn, int TabWidth);

// Smart tabs: the distance from Column (from 1) of Line to the start of the next word of that line, that is
// the characters up to the first tab or space and the tabs and spaces after them; 0 when the line is
// shorter than Column.
int DistanceToNextWord(std::string_view Line, int Column) noexcept;

// Smart Shift+Tab: the column of the start of the word of Line that covers or precedes Column, found by
// stepping left over spaces, then over other characters; never below 1. Column itself when the line is
// shorter than Column.
int StartOfWordBefore(std::string_view Line, int Column) noexcept;
