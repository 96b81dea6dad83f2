// The base of the themes that paint from a colour cache: the table held per instance, the module life that every
// such theme shares (shared objects, system-change registration) and the lookups that give an item the colours of
// its state.
#pragma once

#include "themes/UiColorCache.h"
#include "themes/UiThemeModules.h"
#include "toolbars/UiThemes.h"

class TUiColorCacheTheme : public TUiTheme {
    QUILL_CLASS(TUiColorCacheTheme, TUiTheme)

public:
    // Creates the module's shared objects for its first instance and registers for system changes. The derived
    // class's constructor computes the colours, the last step of making a theme.
    TUiColorCacheTheme(const AnsiString& Name, TUiThemeModule& Module);
    ~TUiColorCacheTheme() override;

    // The colours of an item's state from the button rows; in a toolbar with item transparency off, no fill
    // becomes the toolbar colour, no frame the button shadow, and a checked item's frame the window frame.
    TColor GetButtonColor(const TUiItemInfo& ItemInfo, TUiColorKind Kind) const;
    // From the menu rows for a menu-style item of a popup menu, else the button rows with the smaller fallback
    // (no window frame for checked items).
    TColor GetItemColor(const TUiItemInfo& ItemInfo, TUiColorKind Kind) const;

    TColor GetItemBackColor(const TUiItemInfo& ItemInfo) override;
    TColor GetItemTextColor(const TUiItemInfo& ItemInfo) override;
    TColor GetImageBackColor(const TUiItemInfo& ItemInfo) override;
    TColor GetViewBackColor(TUiViewType ViewType) override;

    // Fills the whole table from the system colours; the only place colours are computed.
    virtual void UpdateColors() = 0;
    // UIM_SYSCHANGE phase 2 recomputes the colours; every other phase is ignored.
    void Dispatch(TMessage& Message) override;

    const TUiColorTable& Colors() const noexcept { return fColors; }
    TColor Color(TUiColorCacheEntry Entry) const noexcept { return fColors[Entry]; }
    // One colour of a row of the button or menu-item colours, without fallbacks.
    TColor ButtonItemColor(TUiButtonState State, TUiColorKind Kind) const noexcept {
        return fColors[ButtonItemSlot(State, Kind)];
    }
    TColor MenuItemColor(TUiMenuState State, TUiColorKind Kind) const noexcept {
        return fColors[MenuItemSlot(State, Kind)];
    }

protected:
    // The mark of a check or radio box in State (ucr...): the text of the button row of the first state that applies
    // (disabled, pushed), the button shadow for a mixed box, then the hot or normal text.
    TColor CheckMarkColor(int State) const;
    // Each entry that is not clNone resolved and replaced by the nearest colour the screen shows.
    static void SnapToScreen(TUiColorTable& Table);
    TUiThemeModule& Module() const noexcept { return fModule; }

    TUiColorTable fColors{};

private:
    TUiThemeModule& fModule;
};
