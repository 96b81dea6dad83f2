// The fake visual-styles library of the theme tests.
#include "tests/toolbars/win/FakeVisualStyles.h"

#include "toolbars/UiThemes.h"

#include <stdexcept>

namespace uitest {

namespace {

// Answers the visual-styles calls with free functions that share one TFakeVisualStyles through
// gFake. The constructor sets gFake, hands over the function table and then has the manager
// recompute its state, so the calls of that first recomputation are already recorded. Apart from
// the two activity queries, the functions log their name, class, part, state and rectangle in
// Calls, and they take their variable answers from the object's fields. Handles are made from
// positions in ClassNames, which lets a record name the class behind a handle.
TFakeVisualStyles* gFake = nullptr;

// A class missing from this list opens as a null handle even when NullClasses does not name it.
const char* const ClassNames[] = {"BUTTON",   "SCROLLBAR",   "REBAR",  "TOOLBAR", "WINDOW",
                                  "COMBOBOX", "EXPLORERBAR", "STATUS", "SPIN"};

// Cuts each wide character to one char, which keeps ASCII class names intact; a null pointer gives
// an empty string.
std::string Narrow(const wchar_t* Text) {
    std::string Result;
    for (; Text && *Text; ++Text)
        Result += static_cast<char>(*Text);
    return Result;
}

// A handle is its class's position in ClassNames plus one.
HTHEME HandleOf(int Index) {
    // The plus one keeps BUTTON, at index 0, from getting a null handle.
    return reinterpret_cast<HTHEME>(static_cast<INT_PTR>(Index + 1));
}
std::string ClassOf(HTHEME Theme) {
    // A null handle gives -1 here, so its calls are logged under the class "?".
    const auto Index = reinterpret_cast<INT_PTR>(Theme) - 1;
    return Index >= 0 && Index < static_cast<INT_PTR>(std::size(ClassNames)) ? ClassNames[Index] : "?";
}

TRect RectOf(const RECT* R) {
    return R ? TRect{R->left, R->top, R->right, R->bottom} : TRect{};
}

void Record(const char* Function, HTHEME Theme, int Part, int State, const RECT* R) {
    gFake->Calls.push_back({Function, ClassOf(Theme), Part, State, RectOf(R)});
}

HTHEME WINAPI FakeOpen(HWND, LPCWSTR ClassList) {
    const std::string Class = Narrow(ClassList);
    // Throwing before the record and the count leaves no trace of a failed open in either.
    if (Class == gFake->ThrowingClass)
        throw std::runtime_error("style library failed");
    // Logged before the null check, so classes the style lacks show up as asked for too.
    gFake->Calls.push_back({"OpenThemeData", Class, 0, 0, {}});
    if (gFake->NullClasses.contains(Class))
        return nullptr;
    for (int I = 0; I < static_cast<int>(std::size(ClassNames)); ++I)
        if (Class == ClassNames[I]) {
            ++gFake->OpenHandles;
            return HandleOf(I);
        }
    return nullptr;
}

HRESULT WINAPI FakeClose(HTHEME Theme) {
    Record("CloseThemeData", Theme, 0, 0, nullptr);
    --gFake->OpenHandles;
    return S_OK;
}

HRESULT WINAPI FakeDrawBackground(HTHEME Theme, HDC, int Part, int State, const RECT* R, const RECT*) {
    Record("DrawThemeBackground", Theme, Part, State, R);
    return S_OK;
}

HRESULT WINAPI FakeContentRect(HTHEME Theme, HDC, int Part, int State, const RECT* Bounds, RECT* Content) {
    Record("GetThemeBackgroundContentRect", Theme, Part, State, Bounds);
    // These are distances, not a rectangle: 2 on every side turns bounds (0, 0, 20, 20) into
    // content (2, 2, 18, 18).
    const TRect& In = gFake->ContentInset;
    *Content = {Bounds->left + In.Left, Bounds->top + In.Top, Bounds->right - In.Right, Bounds->bottom - In.Bottom};
    return S_OK;
}

HRESULT WINAPI FakePartSize(HTHEME Theme, HDC, int Part, int State, RECT* R, THEMESIZE, SIZE* Size) {
    Record("GetThemePartSize", Theme, Part, State, R);
    if (gFake->PartSizeFails)
        return E_FAIL;
    *Size = gFake->PartSize;
    return S_OK;
}

HRESULT WINAPI FakeRegion(HTHEME Theme, HDC, int Part, int State, const RECT* R, HRGN* Region) {
    // The region created next is a new GDI object that passes to the caller, who has to delete it.
    Record("GetThemeBackgroundRegion", Theme, Part, State, R);
    *Region = ::CreateRectRgnIndirect(R);
    return S_OK;
}

HRESULT WINAPI FakeEdge(HTHEME Theme, HDC, int Part, int State, const RECT* R, UINT, UINT, RECT*) {
    Record("DrawThemeEdge", Theme, Part, State, R);
    return S_OK;
}

HRESULT WINAPI FakeMargins(HTHEME Theme, HDC, int Part, int State, int Property, RECT*, MARGINS* Margins) {
    Record("GetThemeMargins", Theme, Part, State, nullptr);
    // This query has no rectangle to log, so Left carries the property number.
    gFake->Calls.back().Rect.Left = Property;
    *Margins = gFake->Margins;
    return S_OK;
}

HRESULT WINAPI FakeColor(HTHEME Theme, int Part, int State, int Property, COLORREF* Color) {
    Record("GetThemeColor", Theme, Part, State, nullptr);
    gFake->Calls.back().Rect.Left = Property;
    *Color = Property == 3802 ? gFake->FillColor : gFake->TextColor;
    return S_OK;
}

BOOL WINAPI FakeAppThemed() {
    return TRUE;
}

BOOL WINAPI FakeThemeActive() {
    return gFake->ThemeActive;
}

const TUxThemeFunctions FakeFunctions{&FakeOpen,     &FakeClose,     &FakeDrawBackground, &FakeContentRect,
                                      &FakePartSize, &FakeRegion,    &FakeEdge,           &FakeMargins,
                                      &FakeColor,    &FakeAppThemed, &FakeThemeActive};

} // namespace

TFakeVisualStyles::TFakeVisualStyles(std::set<std::string> Null, bool Active)
    : ThemeActive(Active), NullClasses(std::move(Null)) {
    // Must come before the table is handed over, since the fake functions use gFake without a null
    // check.
    gFake = this;
    SetUxThemeFunctionsForTest(&FakeFunctions);
    Reload();
}

TFakeVisualStyles::~TFakeVisualStyles() {
    SetUxThemeFunctionsForTest(nullptr);
    Reload();
    // Cleared last, so that a fake function called during the changeover still finds its object.
    gFake = nullptr;
}

void TFakeVisualStyles::Reload() {
    ::SendMessageA(ThemeManager().Handle(), WM_THEMECHANGED, 0, 0);
}

std::vector<TStyleCall> TFakeVisualStyles::CallsOf(const std::string& Function) const {
    std::vector<TStyleCall> Result;
    for (const TStyleCall& Call : Calls)
        if (Call.Function == Function)
            Result.push_back(Call);
    return Result;
}

} // namespace uitest
