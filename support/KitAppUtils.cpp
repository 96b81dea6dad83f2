// Settings routines of the form storage: ini values and the stored window placement.
#include "support/KitAppUtils.h"

#include "platform/core/Format.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Strings.h"
#include "support/KitStrUtils.h"

#include <initializer_list>

namespace {

// Keeps a window's placement in an ini section and reads it back. Every ini access goes through
// the four small wrappers, which accept a null ini object. Rectangles and points are stored as
// number lists under a key for the current screen size and again under the plain key, which serves
// as fallback. The reader applies the stored numbers over defaults and reports whether they fit
// the present resolution.
const TCharSet NumberDelims{' ', ','};

// Word N of a stored list of numbers, or Default where it is missing or no number.
int NumberAt(std::string_view S, int N, int Default) {
    return StrToIntDef(ExtractWord(N, S, NumberDelims), Default);
}

// The numbers 10, 20, 300, 200 become "10,20,300,200", which NumberAt takes apart again.
AnsiString NumberList(std::initializer_list<int> Numbers) {
    AnsiString Result;
    for (int Number : Numbers)
        Result += (Result.empty() ? "" : ",") + IntToStr(Number);
    return Result;
}

} // namespace

AnsiString IniReadString(const TIniFile* Ini, std::string_view Section, std::string_view Ident,
                         std::string_view Default) {
    return Ini ? Ini->ReadString(Section, Ident, Default) : AnsiString(Default);
}

int IniReadInteger(const TIniFile* Ini, std::string_view Section, std::string_view Ident, int Default) {
    return Ini ? Ini->ReadInteger(Section, Ident, Default) : Default;
}

void IniWriteString(TIniFile* Ini, std::string_view Section, std::string_view Ident, std::string_view Value) {
    if (Ini)
        Ini->WriteWholeString(Section, Ident, Value);
}

void IniWriteInteger(TIniFile* Ini, std::string_view Section, std::string_view Ident, int Value) {
    if (Ini)
        Ini->WriteInteger(Section, Ident, Value);
}

AnsiString ScreenSizeSuffix(int ScreenWidth, int ScreenHeight) {
    return Format("(%dx%d)", {ScreenWidth, ScreenHeight});
}

AnsiString ReadPlacementString(const TIniFile* Ini, std::string_view Section, std::string_view Ident,
                               std::string_view Suffix) {
    // An empty stored value counts as missing, so it too leads to the plain key.
    const AnsiString Value = IniReadString(Ini, Section, AnsiString(Ident) + AnsiString(Suffix), "");
    return Value.empty() ? IniReadString(Ini, Section, Ident, "") : Value;
}

void WritePlacementString(TIniFile* Ini, std::string_view Section, std::string_view Ident, std::string_view Suffix,
                          std::string_view Value) {
    IniWriteString(Ini, Section, AnsiString(Ident) + AnsiString(Suffix), Value);
    // The plain key holds the placement saved last, whatever the screen size was.
    IniWriteString(Ini, Section, Ident, Value);
}

void WriteStoredPlacement(TIniFile* Ini, std::string_view Section, std::string_view Suffix,
                          const TKitWindowPlacement& Placement, int PixelsPerInch) {
    IniWriteInteger(Ini, Section, "Flags", static_cast<int>(Placement.Flags));
    IniWriteInteger(Ini, Section, "ShowCmd", static_cast<int>(Placement.ShowCmd));
    // This key has no suffix, so one resolution stands for all the placements in the section, that
    // of the last write.
    IniWriteInteger(Ini, Section, "PixelsPerInch", PixelsPerInch);
    const TPoint Min = Placement.MinPosition, Max = Placement.MaxPosition;
    WritePlacementString(Ini, Section, "MinMaxPos", Suffix, NumberList({Min.X, Min.Y, Max.X, Max.Y}));
    const TRect& Normal = Placement.NormalPosition;
    WritePlacementString(Ini, Section, "NormPos", Suffix,
                         NumberList({Normal.Left, Normal.Top, Normal.Right, Normal.Bottom}));
}

// Placement may be changed even when the result is false, so a caller should use it only on true.
// ShowCmd is not read here and keeps its value.
bool ReadStoredPosition(const TIniFile* Ini, std::string_view Section, std::string_view Suffix, int PixelsPerInch,
                        const TRect& FormBounds, TKitWindowPlacement& Placement) {
    bool Loaded = false;
    // A missing key leaves the flags as the caller set them, because the current value is passed
    // as the default.
    Placement.Flags = static_cast<unsigned>(IniReadInteger(Ini, Section, "Flags", static_cast<int>(Placement.Flags)));
    const AnsiString MinMax = ReadPlacementString(Ini, Section, "MinMaxPos", Suffix);
    if (!MinMax.empty()) {
        Loaded = true;
        // Missing or unreadable numbers become 0 here, unlike in the normal rectangle below.
        Placement.MinPosition = {NumberAt(MinMax, 1, 0), NumberAt(MinMax, 2, 0)};
        Placement.MaxPosition = {NumberAt(MinMax, 3, 0), NumberAt(MinMax, 4, 0)};
    }
    const AnsiString Normal = ReadPlacementString(Ini, Section, "NormPos", Suffix);
    if (!Normal.empty()) {
        Loaded = true;
        // A stored "10,20" gives left 10 and top 20, with right and bottom taken from FormBounds.
        Placement.NormalPosition = {NumberAt(Normal, 1, FormBounds.Left), NumberAt(Normal, 2, FormBounds.Top),
                                    NumberAt(Normal, 3, FormBounds.Right), NumberAt(Normal, 4, FormBounds.Bottom)};
    }
    // Positions in pixels of another resolution would misplace the window.
    if (IniReadInteger(Ini, Section, "PixelsPerInch", PixelsPerInch) != PixelsPerInch)
        Loaded = false;
    return Loaded;
}
