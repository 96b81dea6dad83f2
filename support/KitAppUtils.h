// Settings routines of the form storage: ini values read and written through a possibly absent ini object
// (with the quoting that keeps quoted values intact), keys suffixed with the screen size, and the window
// placement as the settings keep it.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

class TIniFile;

// Without an ini object, reads give Default and writes do nothing.
AnsiString IniReadString(const TIniFile* Ini, std::string_view Section, std::string_view Ident,
                         std::string_view Default);
int IniReadInteger(const TIniFile* Ini, std::string_view Section, std::string_view Ident, int Default);
// A value that begins and ends with the same kind of quote, or with a blank at either end, goes inside one
// more pair of double quotes: reading takes one pair off (and trims only outside it), so it comes back as it
// was.
void IniWriteString(TIniFile* Ini, std::string_view Section, std::string_view Ident, std::string_view Value);
void IniWriteInteger(TIniFile* Ini, std::string_view Section, std::string_view Ident, int Value);

// "(1024x768)": the suffix that keeps a placement per screen size.
AnsiString ScreenSizeSuffix(int ScreenWidth, int ScreenHeight);
// The value of Ident + Suffix, or of plain Ident when that one is empty.
AnsiString ReadPlacementString(const TIniFile* Ini, std::string_view Section, std::string_view Ident,
                               std::string_view Suffix);
// Both keys, so a placement saved on one screen size is preferred there and still found on another.
void WritePlacementString(TIniFile* Ini, std::string_view Section, std::string_view Ident, std::string_view Suffix,
                          std::string_view Value);

// The fields of a window placement that the settings keep.
struct TKitWindowPlacement {
    unsigned Flags = 0;
    unsigned ShowCmd = 0;
    TPoint MinPosition;
    TPoint MaxPosition;
    TRect NormalPosition;
};

// "Flags", "ShowCmd", "PixelsPerInch", then "MinMaxPos" and "NormPos" each with and without the suffix.
void WriteStoredPlacement(TIniFile* Ini, std::string_view Section, std::string_view Suffix,
                          const TKitWindowPlacement& Placement, int PixelsPerInch);
// Reads the stored flags and positions into Placement, which holds the current ones as defaults; numbers
// missing from the normal rectangle take FormBounds'. True when a position was stored, and stored for a
// screen of PixelsPerInch.
bool ReadStoredPosition(const TIniFile* Ini, std::string_view Section, std::string_view Suffix, int PixelsPerInch,
                        const TRect& FormBounds, TKitWindowPlacement& Placement);
