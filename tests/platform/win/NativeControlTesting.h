// What the tests of the system controls' wrappers share: placing a control on a parent, asking its window, a
// table of properties checked against the window's state whether set before or after the window exists, and
// every wrapper in a typical state with that state as read from its window alone.
#pragma once

#include "platform/win/Controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nativetest {

template <class T> T* Place(TWinControl* Parent, const char* Name = nullptr) {
    auto* Control = new T(Parent);
    if (Name)
        Control->SetName(Name);
    Control->SetParent(Parent);
    return Control;
}

// A control given its window-style properties before it has a window, so it is made once.
template <class T, class F> T* PlaceWith(TWinControl* Parent, F&& Styles) {
    auto* Control = new T(Parent);
    Styles(*Control);
    Control->SetParent(Parent);
    return Control;
}

std::intptr_t Query(HWND Window, UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
std::intptr_t Query(TWinControl* Control, UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);

// A property of a control and how its window shows it.
template <class T> struct TPropertyCase {
    const char* What;
    std::function<void(T&)> Apply;
    std::function<std::intptr_t(T&)> Native;
    std::intptr_t Expected;
};

// Applies each case to a control without a window (which then gets one) and to one that has a window: the
// window must show the same.
template <class T> void CheckPropertyCases(TWinControl* Parent, const std::vector<TPropertyCase<T>>& Cases) {
    for (const auto& Case : Cases) {
        for (bool Early : {true, false}) {
            auto* Control = new T(Parent);
            if (!Early)
                Control->SetParent(Parent);
            Case.Apply(*Control);
            Control->SetParent(Parent);
            EXPECT_EQ(Case.Native(*Control), Case.Expected)
                << Case.What << (Early ? ", set before the window existed" : ", set on the window");
            delete Control;
        }
    }
}

// A control in some state, and that state as read from its window alone.
struct TStateCase {
    const char* What;
    std::function<TWinControl*(TWinControl* Parent)> Make;
    std::function<std::string(TWinControl*)> Describe;
    const char* Expected;
};

std::vector<TStateCase> StateCases();

} // namespace nativetest
