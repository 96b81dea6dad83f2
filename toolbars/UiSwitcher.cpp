// The theme switcher component.
#include "toolbars/UiSwitcher.h"

#include "toolbars/Ui.h"

namespace {

// Lets an application reach the process-wide theme settings through a component. The switcher
// keeps no copy of them: its accessors read and write the current theme and the theme manager's
// options, so every instance shows the same values. Theme notifications arrive through Dispatch,
// which raises the event.
int gSwitcherCount = 0;

// The flat-menu option of each style.
constexpr int FlatMenuOptions[] = {umoFlatMenusAuto, umoFlatMenusOn, umoFlatMenusOff};

} // namespace

QUILL_PUBLISHED(TUiSwitcher, Property("EnableXPStyles", &TUiSwitcher::EnableXPStyles, &TUiSwitcher::SetEnableXPStyles),
                Property("FlatMenuStyle", &TUiSwitcher::FlatMenuStyle, &TUiSwitcher::SetFlatMenuStyle),
                Property("Theme", &TUiSwitcher::Theme, &TUiSwitcher::SetTheme),
                Property("OnThemeChange", &TUiSwitcher::OnThemeChange));

TUiSwitcher::TUiSwitcher(TComponent* AOwner) : TComponent(AOwner) {
    AddThemeChangeNotification(this);
    ++gSwitcherCount;
}

TUiSwitcher::~TUiSwitcher() {
    --gSwitcherCount;
    // Must come before SelectTheme, whose phase messages would otherwise reach an object being
    // destroyed.
    RemoveThemeChangeNotification(this);
    // A form being designed goes back to the default look when its last switcher goes.
    if (ComponentState().Contains(csDesigning) && gSwitcherCount == 0)
        SelectTheme("Default");
}

int TUiSwitcher::Count() noexcept {
    return gSwitcherCount;
}

AnsiString TUiSwitcher::Theme() const {
    return CurrentThemeName();
}

void TUiSwitcher::SetTheme(const AnsiString& Value) {
    SelectTheme(Value);
}

bool TUiSwitcher::EnableXPStyles() const {
    // Tells the option, not whether visual styles are in effect; 0 uses them only when available.
    return GetThemeManagerOption(umoVisualStyles) == 0;
}

void TUiSwitcher::SetEnableXPStyles(bool Value) {
    SetThemeManagerOption(umoVisualStyles, Value ? 0 : umoVisualStylesOff);
}

TFlatMenuStyle TUiSwitcher::FlatMenuStyle() const {
    switch (GetThemeManagerOption(umoFlatMenus)) {
    case umoFlatMenusOn:
        return fmsEnable;
    case umoFlatMenusOff:
        return fmsDisable;
    default:
        return fmsAuto;
    }
}

void TUiSwitcher::SetFlatMenuStyle(TFlatMenuStyle Value) {
    // The two numberings differ: fmsEnable is 1 but maps to umoFlatMenusOn, 2, so the table must
    // follow the enum's order.
    SetThemeManagerOption(umoFlatMenus, FlatMenuOptions[Value]);
}

void TUiSwitcher::Dispatch(TMessage& Message) {
    // The handler gets no phase.
    if (Message.Msg == UIM_THEMECHANGE && OnThemeChange)
        OnThemeChange(this);
    inherited::Dispatch(Message);
}
