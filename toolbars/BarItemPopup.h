// Submenus in windows of their own: TBarPopupWindow, the top-level window that holds one TBarPopupView,
// and the placement record that an item's CreatePopup fills and GetPopupPosition may change.
#pragma once

#include "toolbars/BarItemView.h"

// Where a popup goes; CreatePopup fills it, GetPopupPosition may change X, Y, Width and Height.
struct TBarPopupPositionInfo {
    bool PositionAsSubmenu = false;
    TPopupAlignment Alignment = paLeft;
    // The parent popup had to open to the left.
    bool OpensLeftward = false;
    TRect MonitorRect;
    // The opening viewer in screen coordinates; a point rectangle at the popup point for a context menu.
    TRect ParentItemRect;
    TPoint NCSize;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    std::uint8_t AnimationDirection = 0;
    bool PlaySound = true;
};

// The view of a popup window: the window takes its laid-out size and font.
class TBarPopupView : public TBarView {
    QUILL_CLASS(TBarPopupView, TBarView)

public:
    using TBarView::TBarView;

    void ApplyLayoutSize(int Width, int Height) override;
    TFont* ViewFont() override;
};

// A submenu, chevron menu or context menu: a top-level window that is never activated; the menu loop
// owns the mouse capture.
class TBarPopupWindow : public TCustomControl {
    QUILL_CLASS(TBarPopupWindow, TCustomControl)

public:
    // Made through an item's popup window class; the view is made by AfterConstruction.
    TBarPopupWindow(TComponent* AOwner, TBarView* ParentView, TBarCustomItem* Item, bool Customizing);
    ~TBarPopupWindow() override;
    void AfterConstruction();

    TBarView* View() const noexcept { return fView; }

    // --- Virtual operations, in the order derived classes rely on -------------------------------------------
    virtual void PaintScrollArrows();
    // The frame around the client area on each side.
    virtual TPoint GetNCSize();
    virtual TBarViewClass GetViewClass();

protected:
    void CreateParams(TCreateParams& Params) override;
    void BeforeDestruction() override;
    void DestroyWnd() override;
    void WndProc(TMessage& Message) override;
    void Paint() override;

private:
    void PaintFrame(HDC DC);

    TBarView* fParentViewAtCreation;
    TBarCustomItem* fItem;
    bool fCustomizing;
    TBarView* fView = nullptr;
};
