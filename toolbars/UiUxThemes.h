// The visual-styles library bound at run time: the entry points the framework and its themes call, looked up by
// name when the library loads and all null while it is not loaded, and null-tolerant calls over them, because a
// style may lack a window class and then its handle is null.
#pragma once

#include "platform/core/Types.h"
#include "platform/win/WinApi.h"

#include <uxtheme.h>

struct TUxThemeFunctions {
    decltype(&::OpenThemeData) OpenThemeData = nullptr;
    decltype(&::CloseThemeData) CloseThemeData = nullptr;
    decltype(&::DrawThemeBackground) DrawThemeBackground = nullptr;
    decltype(&::GetThemeBackgroundContentRect) GetThemeBackgroundContentRect = nullptr;
    decltype(&::GetThemePartSize) GetThemePartSize = nullptr;
    decltype(&::GetThemeBackgroundRegion) GetThemeBackgroundRegion = nullptr;
    decltype(&::DrawThemeEdge) DrawThemeEdge = nullptr;
    decltype(&::GetThemeMargins) GetThemeMargins = nullptr;
    decltype(&::GetThemeColor) GetThemeColor = nullptr;
    decltype(&::IsAppThemed) IsAppThemed = nullptr;
    decltype(&::IsThemeActive) IsThemeActive = nullptr;
};

// The bound entry points; every one is null while the library is not loaded, and one the library lacks stays null.
const TUxThemeFunctions& UxTheme() noexcept;
// Loads "uxtheme.dll" and binds its entry points when not yet loaded; answers whether it is loaded.
bool LoadUxTheme();
// Frees the library and clears every entry point; nothing when not loaded.
void FreeUxTheme();
// The library is loaded and both the application and the system use visual styles.
bool UseThemes();

// For tests: LoadUxTheme binds Functions (kept alive by the caller) instead of the library; null binds the
// library again. Takes effect at the next load.
void SetUxThemeFunctionsForTest(const TUxThemeFunctions* Functions) noexcept;

// The calls themes make, each doing nothing (and answering false) for a null handle or a missing entry point.
HTHEME OpenStyle(HWND Window, const wchar_t* ClassName);
void CloseStyle(HTHEME Theme);
bool DrawStylePart(HTHEME Theme, HDC DC, int Part, int State, const TRect& Rect);
bool DrawStyleEdge(HTHEME Theme, HDC DC, int Part, int State, const TRect& Rect, UINT Edge, UINT Flags);
bool GetStyleContentRect(HTHEME Theme, HDC DC, int Part, int State, const TRect& Bounds, TRect& Content);
bool GetStylePartSize(HTHEME Theme, HDC DC, int Part, int State, THEMESIZE Kind, SIZE& Size);
// A new region the caller deletes, or null.
HRGN GetStyleBackgroundRegion(HTHEME Theme, HDC DC, int Part, int State, const TRect& Rect);
bool GetStyleMargins(HTHEME Theme, HDC DC, int Part, int State, int Property, MARGINS& Margins);
// Writes Color only when the style answers.
void GetStyleColor(HTHEME Theme, int Part, int State, int Property, int& Color);
