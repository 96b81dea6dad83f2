// Free routines the editor control and its companions share: integer and position comparisons, tab
// expansion for display, scans over a line that keep double-byte characters whole, the trail-byte test, and
// the line-end scan.
#pragma once

#include "editor/SrcEditTypes.h"

#include <string_view>

constexpr int Max(int X, int Y) noexcept {
    return X > Y ? X : Y;
}
constexpr int Min(int X, int Y) noexcept {
    return X < Y ? X : Y;
}
// Mi when X < Mi, else Ma when X > Ma, else X; Mi is tested first, so it wins when Mi > Ma.
constexpr int MinMax(int X, int Mi, int Ma) noexcept {
    return X < Mi ? Mi : (X > Ma ? Ma : X);
}
constexpr void SwapInt(int& L, int& R) noexcept {
    const int T = L;
    L = R;
    R = T;
}
// The later of two text positions; the first one when they are equal.
constexpr TPoint MaxPoint(TPoint P1, TPoint P2) noexcept {
    return PositionBefore(P1, P2) ? P2 : P1;
}
// The earlier of two text positions; the first one when they are equal.
constexpr TPoint MinPoint(TPoint P1, TPoint P2) noexcept {
    return PositionBefore(P2, P1) ? P2 : P1;
}

// Tab expansion for display. The expanded length is the number of display cells of the line. For widths of
// 2 and more the filler of a tab is the tab byte itself, repeated up to the next tab stop (the painter shows
// those cells blank); below 2 each tab becomes one blank. The line reads as zero-terminated: a zero byte
// after a tab ends the expansion. The result is always a new string; the stored line is never touched.
using TExpandTabsProc = AnsiString (*)(const AnsiString& Line, int TabWidth);
// The same, also reporting whether the line held a tab before its end.
using TExpandTabsExProc = AnsiString (*)(const AnsiString& Line, int TabWidth, bool& HasTabs);

AnsiString ExpandTabsToBlanks(const AnsiString& Line, int TabWidth);
AnsiString ExpandTabsToBlanksEx(const AnsiString& Line, int TabWidth, bool& HasTabs);
// TabWidth must be a power of two from 2 to 65536.
AnsiString ExpandTabsPow2(const AnsiString& Line, int TabWidth);
AnsiString ExpandTabsPow2Ex(const AnsiString& Line, int TabWidth, bool& HasTabs);
// TabWidth must be positive.
AnsiString ExpandTabsAny(const AnsiString& Line, int TabWidth);
AnsiString ExpandTabsAnyEx(const AnsiString& Line, int TabWidth, bool& HasTabs);

// True for 2, 4, 8, ... 65536.
bool IsPowerOfTwo(int Value) noexcept;
// The expansion routine for a width: blanks below 2, the power-of-two form, else the general form.
TExpandTabsProc ChooseExpandTabsProc(int TabWidth) noexcept;
TExpandTabsExProc ChooseExpandTabsProcEx(int TabWidth) noexcept;

// On a zero-terminated text: whether it holds a tab, and how many characters come before the first one.
// A null text gives false and 0.
bool ScanForTab(const char* P, int& CharsBefore) noexcept;
// On a zero-terminated text: the first byte that is 0, LF or CR; null for null.
const char* FindLineEnd(const char* P) noexcept;

// Scans over a line with positions counted from 1; 0 means "not found" and is also the answer for a Start
// outside 1..Length. A double-byte character (lead byte and the byte after it) is one character that never
// matches a set; a Start on a trail byte begins one byte later.
int ScanForCharInSet(std::string_view Line, int Start, const TCharSet& Chars) noexcept;
int ScanBackForCharInSet(std::string_view Line, int Start, const TCharSet& Chars) noexcept;
// Only on a system with a double-byte code page, else 0.
int ScanForLeadByte(std::string_view Line, int Start) noexcept;
int ScanBackForLeadByte(std::string_view Line, int Start) noexcept;

// Whether the character at Column (from 1) of Line is the second byte of a double-byte character.
bool IsTrailByteAt(std::string_view Line, int Column) noexcept;
// Each of X1, X2 (columns from 1) that falls on a trail byte of Line moves one column right.
void StepOffTrailBytes(std::string_view Line, int& X1, int& X2) noexcept;

#ifdef _WIN32
struct HDC__; // a device context handle, as the Win32 headers declare it

// Fills Rect with the device context's background colour; false when the system refused.
bool FillRectOpaque(HDC__* DC, const TRect& Rect);
#endif
