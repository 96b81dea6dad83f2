// Every wrapper of a system control in a typical state, with that state as read from its window alone: the
// cases that the re-creation and handle tests go through.
#pragma once

#include "platform/win/Controls.h"

#include <functional>
#include <string>
#include <vector>

namespace nativecases {

struct TStateCase {
    const char* What;
    std::function<TWinControl*(TWinControl* Parent)> Make;
    std::function<std::string(TWinControl*)> Describe;
    const char* Expected;
};

std::vector<TStateCase> StateCases();

std::intptr_t Query(HWND Window, UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);

template <class T> T* Make(TWinControl* Parent) {
    auto* Control = new T(Parent);
    Control->SetParent(Parent);
    return Control;
}

// A control given its window-style properties before it has a window, so it is made once.
template <class T, class F> T* Make(TWinControl* Parent, F&& Styles) {
    auto* Control = new T(Parent);
    Styles(*Control);
    Control->SetParent(Parent);
    return Control;
}

} // namespace nativecases
