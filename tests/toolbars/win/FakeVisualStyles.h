// A fake visual-styles library for the theme tests: installed in place of uxtheme.dll, it answers as an active style
// and records every call a theme makes (which window class, part and state, which rectangle), so that styled painting
// is checked by what was asked of the system rather than by the pixels of a style Wine does not have.
#pragma once

#include "toolbars/UiUxThemes.h"

#include <set>
#include <string>
#include <vector>

namespace uitest {

struct TStyleCall {
    std::string Function;
    std::string Class;
    int Part = 0;
    int State = 0;
    TRect Rect;
};

// While it lives the manager works with the fake (and has recomputed its state with it); afterwards the real
// library is bound again and the state recomputed once more.
class TFakeVisualStyles {
public:
    // Classes listed in NullClasses open as null handles, as in a style that lacks them.
    explicit TFakeVisualStyles(std::set<std::string> NullClasses = {}, bool ThemeActive = true);
    ~TFakeVisualStyles();
    TFakeVisualStyles(const TFakeVisualStyles&) = delete;
    TFakeVisualStyles& operator=(const TFakeVisualStyles&) = delete;

    // Recomputes the manager's state with the fake's current answers, as a style change does.
    void Reload();

    // Answers of the fake.
    SIZE PartSize{0, 0};
    bool PartSizeFails = false;
    MARGINS Margins{0, 0, 0, 0};
    TRect ContentInset{0, 0, 0, 0}; // left, top, right, bottom distances of the content from the bounds
    COLORREF FillColor = 0xE0E0E0;
    COLORREF TextColor = 0;
    bool ThemeActive = true;
    // OpenThemeData throws for this class, as a misbehaving library might.
    std::string ThrowingClass;

    std::vector<TStyleCall> Calls;
    std::set<std::string> NullClasses;
    // Handles opened and not yet closed.
    int OpenHandles = 0;

    // The calls of one function, in order.
    std::vector<TStyleCall> CallsOf(const std::string& Function) const;
    void Clear() { Calls.clear(); }
};

} // namespace uitest
