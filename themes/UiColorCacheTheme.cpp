// The colour-cache themes' life and colour lookups.
#include "themes/UiColorCacheTheme.h"

namespace {

// Answers colour queries from a table indexed by item state and fills gaps where an entry is
// clNone. GetButtonColor and GetItemColor pick the entry, and the background getters fall back to
// the view's colour when it is still clNone. The table is refreshed through UpdateColors when a
// system change message arrives in its middle phase.
TUiItemState StateOf(const TUiItemInfo& Info) noexcept {
    return {Info.Enabled, Info.Pushed, Info.HoverKind, Info.Checked, Info.IsPopupParent};
}

bool IsOpaqueToolbar(TUiViewType ViewType) noexcept {
    return HasViewBits(ViewType, uvtToolbarKind | uvtItemTransparencyOff);
}

} // namespace

TUiColorCacheTheme::TUiColorCacheTheme(const AnsiString& Name, TUiThemeModule& Module)
    : TUiTheme(Name), fModule(Module) {
    // The instance is counted before it registers for notifications, and the destructor undoes the
    // two in reverse.
    fModule.AddInstance();
    try {
        AddSysChangeNotification(this);
    } catch (...) {
        // No destructor runs for a constructor that fails: the count is given back here.
        fModule.RemoveInstance();
        throw;
    }
}

TUiColorCacheTheme::~TUiColorCacheTheme() {
    RemoveSysChangeNotification(this);
    fModule.RemoveInstance();
}

TColor TUiColorCacheTheme::GetButtonColor(const TUiItemInfo& ItemInfo, TUiColorKind Kind) const {
    const TColor C = fColors[ButtonItemSlot(ButtonStateOf(StateOf(ItemInfo)), Kind)];
    if (!IsOpaqueToolbar(ItemInfo.ViewType))
        return C;
    if (Kind == TUiColorKind::Fill && C == clNone)
        return fColors[uccToolbarColor];
    if (Kind == TUiColorKind::Frame) {
        // On an opaque toolbar a checked item's frame ignores the table, even where the entry
        // holds a colour. GetItemColor has no such rule.
        if (ItemInfo.Checked)
            return clWindowFrame;
        if (C == clNone)
            return clBtnShadow;
    }
    return C;
}

TColor TUiColorCacheTheme::GetItemColor(const TUiItemInfo& ItemInfo, TUiColorKind Kind) const {
    // Popup menu items use the menu rows unless they carry the toolbar style, and a clNone found
    // there is returned as it is.
    if (HasViewBits(ItemInfo.ViewType, uvtPopupMenu) && !(ItemInfo.ItemOptions & uioToolbarStyle))
        return fColors[MenuItemSlot(MenuStateOf(StateOf(ItemInfo)), Kind)];
    const TColor C = fColors[ButtonItemSlot(ButtonStateOf(StateOf(ItemInfo)), Kind)];
    if (C != clNone || !IsOpaqueToolbar(ItemInfo.ViewType))
        return C;
    if (Kind == TUiColorKind::Fill)
        return fColors[uccToolbarColor];
    if (Kind == TUiColorKind::Frame)
        return clBtnShadow;
    return C;
}

TColor TUiColorCacheTheme::GetItemBackColor(const TUiItemInfo& ItemInfo) {
    const TColor C = GetItemColor(ItemInfo, TUiColorKind::Fill);
    return C == clNone ? GetViewBackColor(ItemInfo.ViewType) : C;
}

TColor TUiColorCacheTheme::GetItemTextColor(const TUiItemInfo& ItemInfo) {
    return GetItemColor(ItemInfo, TUiColorKind::Text);
}

TColor TUiColorCacheTheme::GetImageBackColor(const TUiItemInfo& ItemInfo) {
    // Reads the button rows even for an item in a popup menu, so the colour behind an image can
    // differ from GetItemBackColor.
    const TColor C = GetButtonColor(ItemInfo, TUiColorKind::Fill);
    return C == clNone ? GetViewBackColor(ItemInfo.ViewType) : C;
}

TColor TUiColorCacheTheme::GetViewBackColor(TUiViewType ViewType) {
    if (ViewType & uvtToolbarKind)
        return HasViewBits(ViewType, uvtMenuBar) ? fColors[uccMenuBarColor] : fColors[uccToolbarColor];
    if (ViewType & uvtPopupKind)
        return HasViewBits(ViewType, uvtListPopup) ? clWindow : fColors[uccPopupColor];
    if (ViewType & uvtDockPanelKind)
        return fColors[uccDockPanelColor];
    return clBtnFace;
}

TColor TUiColorCacheTheme::CheckMarkColor(int State) const {
    // The order sets the priority when several flags are present: disabled and pushed both win
    // over mixed, and hot counts only without them.
    if (State & ucrDisabled)
        return ButtonItemColor(TUiButtonState::Disabled, TUiColorKind::Text);
    if (State & ucrPushed)
        return ButtonItemColor(TUiButtonState::Pushed, TUiColorKind::Text);
    if (State & ucrMixed)
        return clBtnShadow;
    if (State & ucrHot)
        return ButtonItemColor(TUiButtonState::Hot, TUiColorKind::Text);
    return ButtonItemColor(TUiButtonState::Normal, TUiColorKind::Text);
}

void TUiColorCacheTheme::Dispatch(TMessage& Message) {
    // The colours are renewed before the inherited handling, which still receives every message,
    // this one included.
    if (Message.Msg == UIM_SYSCHANGE && Message.WParam == uiPhaseDuring)
        UpdateColors();
    inherited::Dispatch(Message);
}

void TUiColorCacheTheme::SnapToScreen(TUiColorTable& Table) {
    HDC Screen = ::GetDC(nullptr);
    for (TColor& C : Table)
        if (C != clNone)
            C = static_cast<TColor>(::GetNearestColor(Screen, static_cast<COLORREF>(ColorToRGB(C))));
    ::ReleaseDC(nullptr, Screen);
}
