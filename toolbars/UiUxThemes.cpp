// The visual-styles library bound at run time, and the null-tolerant calls over it.
#include "toolbars/UiUxThemes.h"

#include "toolbars/Win32Helpers.h"

using namespace barwin;

namespace {

// Loaded is kept apart from Library because a binding to test functions is loaded with no library
// handle at all.
struct TBinding {
    HMODULE Library = nullptr;
    bool Loaded = false;
    TUxThemeFunctions Functions;
    const TUxThemeFunctions* TestFunctions = nullptr;
};

// Built on the first call, so it is ready even when another unit's static initialiser asks for it.
TBinding& Binding() noexcept {
    static TBinding Instance;
    return Instance;
}

TUxThemeFunctions BindLibrary(HMODULE Library) noexcept {
    TUxThemeFunctions F;
    // Each pointer takes its type from the field it fills, and a name the library does not export
    // leaves that field null for the callers to check.
    F.OpenThemeData = ProcAddress<decltype(F.OpenThemeData)>(Library, "OpenThemeData");
    F.CloseThemeData = ProcAddress<decltype(F.CloseThemeData)>(Library, "CloseThemeData");
    F.DrawThemeBackground = ProcAddress<decltype(F.DrawThemeBackground)>(Library, "DrawThemeBackground");
    F.GetThemeBackgroundContentRect =
        ProcAddress<decltype(F.GetThemeBackgroundContentRect)>(Library, "GetThemeBackgroundContentRect");
    F.GetThemePartSize = ProcAddress<decltype(F.GetThemePartSize)>(Library, "GetThemePartSize");
    F.GetThemeBackgroundRegion = ProcAddress<decltype(F.GetThemeBackgroundRegion)>(Library, "GetThemeBackgroundRegion");
    F.DrawThemeEdge = ProcAddress<decltype(F.DrawThemeEdge)>(Library, "DrawThemeEdge");
    F.GetThemeMargins = ProcAddress<decltype(F.GetThemeMargins)>(Library, "GetThemeMargins");
    F.GetThemeColor = ProcAddress<decltype(F.GetThemeColor)>(Library, "GetThemeColor");
    F.IsAppThemed = ProcAddress<decltype(F.IsAppThemed)>(Library, "IsAppThemed");
    F.IsThemeActive = ProcAddress<decltype(F.IsThemeActive)>(Library, "IsThemeActive");
    return F;
}

} // namespace

// The reference is to the live table: one kept by a caller sees its entries filled by LoadUxTheme
// and nulled by FreeUxTheme.
const TUxThemeFunctions& UxTheme() noexcept {
    return Binding().Functions;
}

bool LoadUxTheme() {
    TBinding& B = Binding();
    // Loads are not counted, so a single FreeUxTheme undoes any number of calls.
    if (B.Loaded)
        return true;
    if (B.TestFunctions) {
        // The table is copied, so later changes to the caller's own table are not seen until the
        // next load.
        B.Functions = *B.TestFunctions;
    } else {
        B.Library = ::LoadLibraryA("uxtheme.dll");
        // Loaded stays false here, so the next call tries again.
        if (!B.Library)
            return false;
        B.Functions = BindLibrary(B.Library);
    }
    B.Loaded = true;
    return true;
}

void FreeUxTheme() {
    TBinding& B = Binding();
    if (!B.Loaded)
        return;
    // Null when test functions were bound, and then there is nothing to free.
    if (B.Library)
        ::FreeLibrary(B.Library);
    B.Library = nullptr;
    // Clearing the table makes the null checks in the calls below stop anything from jumping into
    // the unloaded library. Theme handles should be closed before this, since CloseStyle does
    // nothing afterwards. TestFunctions is kept and serves the next load too.
    B.Functions = {};
    B.Loaded = false;
}

bool UseThemes() {
    const TUxThemeFunctions& F = UxTheme();
    // The order matters: both pointers are tested before either is called, so a table lacking one
    // of them answers false.
    return Binding().Loaded && F.IsAppThemed && F.IsThemeActive && F.IsAppThemed() && F.IsThemeActive();
}

void SetUxThemeFunctionsForTest(const TUxThemeFunctions* Functions) noexcept {
    Binding().TestFunctions = Functions;
}

HTHEME OpenStyle(HWND Window, const wchar_t* ClassName) {
    const TUxThemeFunctions& F = UxTheme();
    return F.OpenThemeData ? F.OpenThemeData(Window, ClassName) : nullptr;
}

void CloseStyle(HTHEME Theme) {
    const TUxThemeFunctions& F = UxTheme();
    if (Theme && F.CloseThemeData)
        F.CloseThemeData(Theme);
}

bool DrawStylePart(HTHEME Theme, HDC DC, int Part, int State, const TRect& Rect) {
    const TUxThemeFunctions& F = UxTheme();
    if (!Theme || !F.DrawThemeBackground)
        return false;
    const RECT R = ToRECT(Rect);
    // The null clip rectangle leaves drawing limited only by the device context's own clipping.
    return SUCCEEDED(F.DrawThemeBackground(Theme, DC, Part, State, &R, nullptr));
}

bool DrawStyleEdge(HTHEME Theme, HDC DC, int Part, int State, const TRect& Rect, UINT Edge, UINT Flags) {
    const TUxThemeFunctions& F = UxTheme();
    if (!Theme || !F.DrawThemeEdge)
        return false;
    const RECT R = ToRECT(Rect);
    return SUCCEEDED(F.DrawThemeEdge(Theme, DC, Part, State, &R, Edge, Flags, nullptr));
}

bool GetStyleContentRect(HTHEME Theme, HDC DC, int Part, int State, const TRect& Bounds, TRect& Content) {
    const TUxThemeFunctions& F = UxTheme();
    if (!Theme || !F.GetThemeBackgroundContentRect)
        return false;
    const RECT B = ToRECT(Bounds);
    // The result goes into a local first, so Content keeps its old value when the call fails.
    RECT C{};
    if (FAILED(F.GetThemeBackgroundContentRect(Theme, DC, Part, State, &B, &C)))
        return false;
    Content = FromRECT(C);
    return true;
}

bool GetStylePartSize(HTHEME Theme, HDC DC, int Part, int State, THEMESIZE Kind, SIZE& Size) {
    const TUxThemeFunctions& F = UxTheme();
    // The chain stops at a null handle or a missing entry, leaving Size as the caller set it.
    return Theme && F.GetThemePartSize && SUCCEEDED(F.GetThemePartSize(Theme, DC, Part, State, nullptr, Kind, &Size));
}

HRGN GetStyleBackgroundRegion(HTHEME Theme, HDC DC, int Part, int State, const TRect& Rect) {
    const TUxThemeFunctions& F = UxTheme();
    if (!Theme || !F.GetThemeBackgroundRegion)
        return nullptr;
    const RECT R = ToRECT(Rect);
    // Handed to the caller only on success, and ownership goes with it.
    HRGN Region = nullptr;
    if (FAILED(F.GetThemeBackgroundRegion(Theme, DC, Part, State, &R, &Region)))
        return nullptr;
    return Region;
}

bool GetStyleMargins(HTHEME Theme, HDC DC, int Part, int State, int Property, MARGINS& Margins) {
    const TUxThemeFunctions& F = UxTheme();
    return Theme && F.GetThemeMargins &&
           SUCCEEDED(F.GetThemeMargins(Theme, DC, Part, State, Property, nullptr, &Margins));
}

void GetStyleColor(HTHEME Theme, int Part, int State, int Property, int& Color) {
    const TUxThemeFunctions& F = UxTheme();
    // With no result to report failure, the caller puts its fallback in Color beforehand; it
    // survives unless the style supplies a value. Black is 0 too, so success is judged by the
    // call's result and not by Value.
    COLORREF Value = 0;
    if (Theme && F.GetThemeColor && SUCCEEDED(F.GetThemeColor(Theme, Part, State, Property, &Value)))
        Color = static_cast<int>(Value);
}
