// The themed test form of the pictures and pixel probes: a menu bar and two toolbars docked at the top and a tool
// window floating over the form, all in the current theme, and the way to open the menu bar's first submenu.
#pragma once

#include "toolbars/UiContainers.h"

namespace uitest {

struct TThemedDemoForm {
    TUiDock* Top = nullptr;
    TUiToolbar* MenuBar = nullptr;
    TUiToolbar* Standard = nullptr;
    TUiToolbar* Format = nullptr;
    TUiToolWindow* Tools = nullptr;
    TUiSubmenuItem* File = nullptr;
};

// Fills Form (shown afterwards by the caller); the tool window floats at FloatAt in screen coordinates.
TThemedDemoForm BuildThemedDemoForm(TCustomForm* Form, TPoint FloatAt);

} // namespace uitest
