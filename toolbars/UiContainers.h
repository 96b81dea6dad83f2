// The themed containers: popup windows, popup menus, toolbars, tool windows, floating frames and docks whose
// backgrounds, frames, view types, popup shadows and the colour behind their children come from the current
// theme. They answer UIM_GETVIEWTYPE and UIM_GETEFFECTIVECOLOR, and the toolbars, tool windows and docks
// refresh themselves on UIM_THEMECHANGE.
#pragma once

#include "toolbars/BarItemPopup.h"
#include "toolbars/BarToolWindow.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiItems.h"
#include "toolbars/UiShadows.h"

#include <cstdint>
#include <memory>

// --- Popups -----------------------------------------------------------------------------------------------------

class TUiPopupView : public TBarPopupView {
    QUILL_CLASS(TUiPopupView, TBarPopupView)

public:
    using TBarPopupView::TBarPopupView;
};

class TUiPopupWindow : public TBarPopupWindow {
    QUILL_CLASS(TUiPopupWindow, TBarPopupWindow)

public:
    using TBarPopupWindow::TBarPopupWindow;
    ~TUiPopupWindow() override;

    TPoint GetNCSize() override;
    TBarViewClass GetViewClass() override;

    virtual void CreateShadow();
    virtual void DestroyShadow();
    // List popups never get a shadow.
    virtual bool CanDrawShadow();

    bool HasShadow() const noexcept { return fShadow != nullptr; }
    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;

private:
    TUiViewType ViewType();
    void WMEraseBkgnd(TMessage& Message);
    void WMNCPaint(TMessage& Message);
    void CMHintShow(TMessage& Message);

    std::unique_ptr<TShadows> fShadow;
};

class TUiChevronPopupWindow : public TUiPopupWindow {
    QUILL_CLASS(TUiChevronPopupWindow, TUiPopupWindow)

public:
    using TUiPopupWindow::TUiPopupWindow;
};

class TUiPopupMenu : public TBarPopupMenu {
    QUILL_CLASS(TUiPopupMenu, TBarPopupMenu)

public:
    explicit TUiPopupMenu(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;
};

// Paints a popup window's frame into DC (never null) through the current theme.
void UiPopupNCPaintProc(HWND Wnd, HDC DC, TBarView* View);

// --- Toolbars and tool windows ----------------------------------------------------------------------------------

enum TUiItemTransparency : std::uint8_t { itAuto, itEnable, itDisable };
QUILL_ENUM(TUiItemTransparency, "itAuto", "itEnable", "itDisable");

class TUiToolbarView : public TBarToolbarView {
    QUILL_CLASS(TUiToolbarView, TBarToolbarView)

public:
    using TBarToolbarView::TBarToolbarView;

    void GetMargins(TBarViewOrientation AOrientation, TRect& Margins) override;
};

class TUiToolbar : public TBarCustomToolbar {
    QUILL_CLASS(TUiToolbar, TBarCustomToolbar)

public:
    explicit TUiToolbar(TComponent* AOwner);
    ~TUiToolbar() override;

    TUiItemTransparency ItemTransparency() const noexcept { return fItemTransparency; }
    void SetItemTransparency(TUiItemTransparency Value);
    int SnapDistance() const noexcept { return fSnapDistance; }
    void SetSnapDistance(int Value);
    // The colour behind the toolbar's items and children.
    TColor EffectiveColor() const noexcept { return fEffectiveColor; }

    TBarChevronItemClass ChevronItemClass() override;
    TBarRootItemClass RootItemClass() override;
    TBarViewClass ViewClass() override;
    void DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip) override;
    TPoint GetFloatingBorderSize() override;
    void SetParent(TWinControl* AParent) override;
    virtual void GetToolbarInfo(TUiToolbarInfo& Info);

    void Dispatch(TMessage& Message) override;
    void WndProc(TMessage& Message) override;

protected:
    TBarFloatingWindowParent* NewFloatingParent() override;

private:
    bool PlacedOnForm() const noexcept { return !Floating() && !Docked(); }
    void UpdateEffectiveColor();
    void WMEraseBkgnd(TMessage& Message);
    void WMSize();
    void ThemeChange(std::uintptr_t Phase);

    TUiItemTransparency fItemTransparency = itAuto;
    int fSnapDistance = 0;
    TColor fEffectiveColor = clBtnFace;
};

class TUiToolWindow : public TBarToolWindow {
    QUILL_CLASS(TUiToolWindow, TBarToolWindow)

public:
    explicit TUiToolWindow(TComponent* AOwner);
    ~TUiToolWindow() override;

    int SnapDistance() const noexcept { return fSnapDistance; }
    void SetSnapDistance(int Value);
    TColor EffectiveColor() const noexcept { return fEffectiveColor; }

    void DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip) override;
    TPoint GetFloatingBorderSize() override;
    void SetParent(TWinControl* AParent) override;
    virtual void GetToolbarInfo(TUiToolbarInfo& Info);

    void Dispatch(TMessage& Message) override;
    void WndProc(TMessage& Message) override;

protected:
    TBarFloatingWindowParent* NewFloatingParent() override;

private:
    void UpdateEffectiveColor();
    void WMEraseBkgnd(TMessage& Message);
    void ThemeChange(std::uintptr_t Phase);

    int fSnapDistance = 0;
    TColor fEffectiveColor = clBtnFace;
};

// The floating frame of themed toolbars and tool windows.
class TUiFloatingWindowParent : public TBarFloatingWindowParent {
    QUILL_CLASS(TUiFloatingWindowParent, TBarFloatingWindowParent)

public:
    using TBarFloatingWindowParent::TBarFloatingWindowParent;

    int SnapDistance() const noexcept { return fSnapDistance; }
    void SetSnapDistance(int Value) noexcept { fSnapDistance = Value; }
    bool CloseButtonHot() const noexcept { return fCloseButtonHot; }

    void DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip, unsigned Parts) override;
    void WndProc(TMessage& Message) override;

private:
    void SetCloseButtonHot(bool Value);
    void SnapToWorkArea(WINDOWPOS& Pos);

    int fSnapDistance = 0;
    bool fCloseButtonHot = false;
};

// --- Docks ------------------------------------------------------------------------------------------------------

class TUiDock : public TBarDock {
    QUILL_CLASS(TUiDock, TBarDock)

public:
    explicit TUiDock(TComponent* AOwner);
    ~TUiDock() override;

    bool UseParentBackground() const noexcept { return fUseParentBackground; }
    void SetUseParentBackground(bool Value);

    void DrawBackground(HDC DC, const TRect& DrawRect) override;
    bool UsingBackground() override;
    // The theme paints the dock: no background component, no colour of its own, and the theme wants it.
    virtual bool UsesThemeBackground();
    // Inside its own WM_SIZE handling.
    bool HandlingSize() const noexcept { return fInSize; }

    void Dispatch(TMessage& Message) override;
    void WndProc(TMessage& Message) override;

protected:
    void Resize() override;

private:
    void WMEraseBkgnd(TMessage& Message);

    bool fUseParentBackground = false;
    bool fInMove = false;
    bool fInSize = false;
};

// --- Module routines --------------------------------------------------------------------------------------------

// The colour behind a control's children: clBtnFace for none, the control's answer to UIM_GETEFFECTIVECOLOR,
// else clBtnFace for an MDI main form and the control's Color for anything else.
TColor GetEffectiveColor(TControl* Control);
// Paints into DC (Control's client coordinates) what lies behind Control within Rect.
void DrawParentBackground(TControl* Control, HDC DC, const TRect& Rect);
// Makes a changed frame size take effect.
void RefreshFrame(TWinControl* Control);
void RedrawWithFrame(TWinControl* Control);
