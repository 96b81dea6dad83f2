// The system's wide text in the ANSI code page of the program's narrow text and file names, with word of whether
// the code page could hold all of it, and back.
#pragma once

#include "platform/core/Types.h"
#include "platform/core/UnicodeClipboardText.h"

#include <string>
#include <string_view>

struct TNarrowText {
    AnsiString Text;  // a character the code page lacks is '?' or a look-alike
    bool Held = true; // Text holds every character as itself
};

// Wide in SysLocale.CodePage, the code page every narrow file name is read in.
TNarrowText NarrowText(std::wstring_view Wide);
// Narrow text of SysLocale.CodePage as the wide calls of the system take it.
std::wstring WideText(std::string_view Narrow);
// Narrow text of SysLocale.CodePage converted straight into Wide, which has room for as many units as Narrow has
// bytes (no code page makes more); the number of units written. Raises EOutOfResources for text beyond the
// system's conversion (2 GB).
std::size_t WideTextInto(std::string_view Narrow, wchar_t* Wide);

// The bytes of one character in SysLocale.CodePage; empty when the code page lacks it (no look-alike).
std::string CodePageCharBytes(char32_t Code);
// The text of a Unicode text block's whole units (see UnicodeTextOfUnits) in SysLocale.CodePage without
// look-alikes: each character the code page lacks is '?' and listed. A block the code page holds whole is read in
// one pass, in place.
TCodePageText CodePageTextOfUnicodeBlock(std::u16string_view Units);

// What the program says when a file name the system gave (Name, as the code page renders it) cannot be used
// because the code page lacks some of its letters; Action is what could not be done ("open", "save").
AnsiString NameOutsideCodePageMessage(std::string_view Action, const AnsiString& Name);
// Why such a name cannot be used, as the end of a sentence; Whose says whose name it is ("its name").
AnsiString OutsideCodePageReason(std::string_view Whose);
