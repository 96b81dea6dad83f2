// Submenus and context menus in windows of their own: TBarPopupWindow, the top-level window that holds one
// TBarPopupView, the placement record that an item's CreatePopup fills and GetPopupPosition may change, the
// placement itself, and TBarPopupMenu, the context menu component whose entries are an item tree.
#pragma once

#include "platform/win/Menus.h"
#include "toolbars/BarAnim.h"
#include "toolbars/BarItemView.h"

#include <vector>

// Sent to a popup window as it shows: WParam 1 asks whether it may animate (an answer other than 0 shows it
// at once), 2 tells that its animation ended, 3 that it was shown without one.
inline constexpr UINT BARM_POPUPSHOWING = 0x62A;
// Milliseconds of the opening animation.
inline constexpr int BarPopupAnimationTime = 150;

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
    TBarAnimationDirection AnimationDirection = 0;
    bool PlaySound = true;
};

// What placing a popup must know of the view it opens from.
struct TBarPopupParent {
    bool Exists = false;
    bool Vertical = false;
    // The parent view's shown viewers in screen coordinates: a drop-down prefers the side where it hides fewer.
    std::vector<TRect> ViewerRects;
};

// The placement of every popup: keeps Info's rectangle inside MonitorRect and off the parent item, flipping
// up or left where it does not fit, and sets the slide direction. True when a submenu opened leftward.
bool PlacePopup(TBarPopupPositionInfo& Info, const TBarPopupParent& Parent);

// When the "MenuPopup" sound starts against the showing of its menu.
enum TPopupSoundOrder : std::uint8_t { psNone, psAfterShowing, psBeforeShowing };
// The first sound of a run waits until its menu shows, so that the menu never waits for the sound system
// to wake up; later ones start first. None when the popup plays none or the scheme has none.
TPopupSoundOrder DecidePopupSound(bool PlaySound, bool SchemeHasSound, bool FirstInRun) noexcept;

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
    // Decided by placement; where the opening animation slides from.
    TBarAnimationDirection AnimationDirection() const noexcept { return fAnimationDirection; }
    void SetAnimationDirection(TBarAnimationDirection Value) noexcept { fAnimationDirection = Value; }

    // --- Virtual operations, in the order derived classes rely on -------------------------------------------
    virtual void PaintScrollArrows();
    // The frame around the client area on each side.
    virtual TPoint GetNCSize();
    virtual TBarViewClass GetViewClass();

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void BeforeDestruction() override;
    void DestroyWnd() override;
    void WndProc(TMessage& Message) override;
    void Paint() override;
    // Shows through the opening animation when the system animates menus.
    void UpdateShowing() override;

private:
    void PaintFrame(HDC DC);
    static void PaintFrameFor(HWND Window, HDC DC, void* Data);
    bool StartsAnimated();

    TBarView* fParentViewAtCreation;
    TBarCustomItem* fItem;
    bool fCustomizing;
    TBarView* fView = nullptr;
    TBarAnimationDirection fAnimationDirection = 0;
    // The keyboard-cue state was read once from the system.
    bool fAccelStateRead = false;
};

// A context menu whose entries are the item tree of Items; the application attaches it to controls and
// opens it with Popup.
class TBarPopupMenu : public TPopupMenu, public IBarRootItemProvider {
    QUILL_CLASS(TBarPopupMenu, TPopupMenu)

public:
    explicit TBarPopupMenu(TComponent* AOwner);
    ~TBarPopupMenu() override;

    TBarRootItem* Items() const noexcept { return fItems; }
    TCustomImageList* Images() const noexcept { return fItems->SubMenuImages(); }
    void SetImages(TCustomImageList* Value) { fItems->SetSubMenuImages(Value); }
    TBarCustomItem* LinkSubitems() const noexcept { return fItems->LinkSubitems(); }
    void SetLinkSubitems(TBarCustomItem* Value) { fItems->SetLinkSubitems(Value); }
    TBarItemOptions Options() const noexcept { return fItems->Options(); }
    void SetOptions(TBarItemOptions Value) { fItems->SetOptions(Value); }

    // Runs the menu at a screen point, as the class library's menu would, through the item tree.
    void Popup(int X, int Y) override;
    bool IsShortCut(TMessage& Message) override;
    TBarCustomItem* GetRootItem() override { return fItems; }
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) { fItems->GetChildren(Proc, Root); }
    void SetChildOrder(TComponent* Child, int Order) { fItems->SetChildOrder(Child, Order); }

protected:
    // A themed menu gives its root class this way; C++ cannot ask a virtual operation while constructing.
    using TRootItemFactory = TBarRootItem* (*)(TComponent* Owner);
    TBarPopupMenu(TComponent* AOwner, TRootItemFactory MakeRoot);

private:
    void RootClicked(TObject* Sender);

    TBarRootItem* fItems;
};
