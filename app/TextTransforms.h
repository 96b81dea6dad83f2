// The text rewriting commands as routines over single-byte text in code page 1251: letter case, sorting,
// blanks, reversal, empty lines, indenting, enclosing lines, the anti-spam entity encoding, the inserted
// date and time, and the caret jumps to the previous or next tag. The main window applies their results.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/StringLists.h"
#include "platform/core/Types.h"

#include <optional>
#include <string_view>
#include <vector>

// Case in code page 1251: ASCII letters, the Cyrillic letters 192..255, and Ё (168) with ё (184). Every
// other byte stays; the result has the length of the input.
AnsiString UpperCaseCyr(std::string_view S);
AnsiString LowerCaseCyr(std::string_view S);
char InvertCaseChar(char C) noexcept;
AnsiString InvertCase(std::string_view S);

// The lines of Text split at CR LF, CR or LF, every other byte kept (zero bytes too); a final line end
// makes no empty last line.
std::vector<std::string_view> SplitLines(std::string_view Text);

// Every run of blanks (code 32 only) becomes one blank; nothing is trimmed.
AnsiString CompressSpaces(std::string_view Text);
// The bytes in reverse order, line breaks included (CR LF becomes LF CR).
AnsiString ReverseString(std::string_view Text);
// Deletes every line that is empty after trimming characters of code 32 and below, in one update.
void DeleteEmptyLines(TStrings& Lines);

// The lines of Text (split at CR LF, CR or LF, every byte kept) ordered by AnsiCompareText, lines that
// compare equal in their first order; every line followed by CR LF. Duplicates stay.
AnsiString SortLines(std::string_view Text);
// Every line of Text as Before + line + After, each followed by CR LF.
AnsiString EncloseLines(std::string_view Text, std::string_view Before, std::string_view After);
// Every byte as a decimal character reference "&#N;", so that addresses are not read by harvesters.
AnsiString AntiSpamText(std::string_view Text);

// The indent the editing palette puts in front of lines.
inline constexpr int IndentWidth = 2;
inline constexpr std::string_view IndentText = "  ";
enum class TIndentDirection { Indent, Unindent };
// Indents (or unindents, only lines that begin with the indent text) the lines FirstIndex..LastIndex
// (0-based) and returns by how many characters the end of a selection over them moves (negative when
// unindenting). A single line with the caret moves its caret column by the same amount.
int ShiftLines(TStrings& Lines, int FirstIndex, int LastIndex, TIndentDirection Direction);

enum class TDateTimeKind { Date, Time, DateAndTime };
// The text "Insert" > "Date && Time" inserts: short date, long time, or both.
AnsiString DateTimeInsertText(TDateTimeKind Kind, TDateTime When);

// Caret jumps over the whole buffer. SelStart is the 1-based position of the character just after the
// caret; the answer is the new SelStart, or nothing when there is no tag to go to. Previous skips the
// character left of the caret and stops just after the nearest ">" before it; next skips the character
// right of the caret and stops just before the nearest "<" after it.
std::optional<int> PreviousTagSelStart(std::string_view Buffer, int SelStart) noexcept;
std::optional<int> NextTagSelStart(std::string_view Buffer, int SelStart) noexcept;
