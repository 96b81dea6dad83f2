// The component through which an application picks the current theme by name, switches visual styles and flat
// menus, and hears about theme switches and system changes.
#pragma once

#include "platform/core/Components.h"
#include "platform/core/Events.h"
#include "platform/core/Properties.h"

enum TFlatMenuStyle : std::uint8_t { fmsAuto, fmsEnable, fmsDisable };
QUILL_ENUM(TFlatMenuStyle, "fmsAuto", "fmsEnable", "fmsDisable");

class TUiSwitcher : public TComponent {
    QUILL_CLASS(TUiSwitcher, TComponent)

public:
    explicit TUiSwitcher(TComponent* AOwner);
    ~TUiSwitcher() override;

    // The current theme's name as registered; writing selects a registered theme (in any letter case) and
    // ignores any other name.
    AnsiString Theme() const;
    void SetTheme(const AnsiString& Value);
    bool EnableXPStyles() const;
    void SetEnableXPStyles(bool Value);
    TFlatMenuStyle FlatMenuStyle() const;
    void SetFlatMenuStyle(TFlatMenuStyle Value);

    // Every UIM_THEMECHANGE: three times per theme switch, once per system or activation change.
    TNotifyEvent OnThemeChange;

    void Dispatch(TMessage& Message) override;

    // Switchers alive.
    static int Count() noexcept;
};
