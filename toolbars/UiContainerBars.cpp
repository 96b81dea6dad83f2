// The themed toolbar, tool window, floating frame and dock: their view types and effective colours, theme
// backgrounds and frames, snapping floating frames, and the refresh after a theme or system change.
#include "toolbars/UiContainers.h"

#include "platform/win/Forms.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarDockLayout.h"
#include "toolbars/Ui.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/Win32Helpers.h"

#include <cstdlib>

namespace {

// Windows sends this once the mouse has left the non-client area, after a request with TME_LEAVE
// and TME_NONCLIENT. The floating frame's WndProc makes that request on every non-client mouse
// move.
constexpr UINT WM_NCMOUSELEAVE_ = 0x2A2;

// The dock's client rectangle in Window's client coordinates.
TRect DockClientIn(TBarDock* Dock, TWinControl* Window) {
    // The way through screen coordinates takes in the window's own borders. A bar at (30, 2) in
    // the dock with a border of 2 has its client origin at (32, 4) there, so the dock's origin
    // comes out as (-32, -4).
    const TPoint Origin = Window->ScreenToClient(Dock->ClientToScreen({0, 0}));
    return {Origin.X, Origin.Y, Origin.X + Dock->ClientWidth(), Origin.Y + Dock->ClientHeight()};
}

// WParam 1 says that LParam already carries the colour to use. The toolbar's own
// CM_PARENTCOLORCHANGED case fills in a colour where it finds 0 there.
void TellChildrenEffectiveColor(TWinControl* Window, TColor Color) {
    TMessage Message{CM_PARENTCOLORCHANGED, 1, static_cast<std::intptr_t>(Color), 0};
    Window->Broadcast(Message);
}

// A themed bar's own colour changed: its background, its docked frame and its children follow the colour it
// now paints.
void ShowEffectiveColor(TBarCustomDockableWindow* Bar, TColor Effective) {
    Bar->Brush()->SetColor(Effective);
    // The docked frame lies in the non-client area, which the Invalidate at the end does not
    // reach, hence RDW_FRAME here. A floating bar has no frame of its own to redraw.
    if (Bar->Docked() && Bar->HandleAllocated())
        ::RedrawWindow(Bar->Handle(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    TellChildrenEffectiveColor(Bar, Effective);
    Bar->Invalidate();
}

// A control joining a themed bar without a colour of its own takes the colour the bar paints behind it.
void HandColorToNewChild(TBarCustomDockableWindow* Bar, const TMessage& ControlListChange, TColor Effective) {
    // A zero LParam reports a control that is leaving, which needs no colour.
    if (ControlListChange.LParam != 0 && Bar->Color() == clNone)
        reinterpret_cast<TControl*>(ControlListChange.WParam)
            ->Perform(CM_PARENTCOLORCHANGED, 1, static_cast<std::intptr_t>(Effective));
}

// What a docked toolbar or tool window tells the theme about itself. A tool window's close button shows hot even
// while pushed; a toolbar's does not.
void FillToolbarInfo(TBarCustomDockableWindow* Window, HWND Handle, bool HotWhilePushed, TUiToolbarInfo& Info) {
    // Cleared first because the close button state is set only under a condition below and would
    // otherwise keep what the caller's structure held.
    Info = {};
    Info.WindowHandle = Handle;
    Info.ViewType = GetWinViewType(Window);
    // May be null for a bar that is not docked. Both dock flags are then false, and with AllowDrag
    // false no close button is reported either.
    TBarDock* Dock = Window->CurrentDock();
    Info.IsVertical = Dock && Dock->IsVertical();
    Info.AllowDrag = Dock && Dock->AllowDrag();
    Info.DragHandleStyle = Window->DragHandleStyle();
    Info.ClientWidth = Window->ClientWidth();
    Info.ClientHeight = Window->ClientHeight();
    if (Info.AllowDrag && Window->CloseButtonWhenDocked()) {
        Info.CloseButtonState = ucbShown;
        if (Window->CloseButtonPushed())
            Info.CloseButtonState |= ucbPushed;
        if (Window->CloseButtonHot() && (HotWhilePushed || !Window->CloseButtonPushed()))
            Info.CloseButtonState |= ucbHot;
    }
    Info.BorderStyle = Window->BorderStyle() == bsSingle ? 1 : 0;
    // Needs ViewType from above, since the theme picks the frame size by it.
    Info.BorderSize = CurrentTheme()->GetViewFrameSize(Info.ViewType);
}

// The docked frame of either kind through the theme, the dock's picture or colour behind it.
void DrawThemedNCArea(TBarCustomDockableWindow* Window, const TUiToolbarInfo& Info, TColor EffectiveColor,
                      bool DrawToDC, HDC DC, HRGN Clip) {
    const HWND Handle = Window->Handle();
    HDC Target = DrawToDC ? DC : ::GetWindowDC(Handle);
    if (!Target)
        return;
    // Declared before Saved, so it runs after it: the DC gets its old state back first and is
    // released second. A DC handed in by the caller is left for the caller to release.
    const TScopeGuard Release([&] {
        if (!DrawToDC)
            ::ReleaseDC(Handle, Target);
    });
    const TSavedDC Saved(Target);
    RECT WR{};
    ::GetWindowRect(Handle, &WR);
    // A window DC has its origin at the window's top left corner, so the screen rectangle is
    // shifted to start at (0, 0).
    const TRect R{0, 0, WR.right - WR.left, WR.bottom - WR.top};
    // Clipping applies to the window's own DC. A DC passed in receives the whole rectangle, the
    // client part included.
    if (!DrawToDC) {
        ClipToNCUpdateRegion(Handle, Target, Clip);
        // The client area stays untouched.
        const TPoint Client = Window->ClientToScreen({0, 0});
        ::ExcludeClipRect(Target, Client.X - WR.left, Client.Y - WR.top, Client.X - WR.left + Window->ClientWidth(),
                          Client.Y - WR.top + Window->ClientHeight());
    }
    // Used below without a null check: both DrawNCArea methods that call this return early unless
    // the bar is docked.
    TBarDock* Dock = Window->CurrentDock();
    TCanvas Canvas;
    Canvas.SetHandle(Target);
    Canvas.Brush()->SetColor(EffectiveColor);
    if (Dock->UsingBackground()) {
        // The dock's client area as seen from the bar's corner, so that the picture runs on
        // without a seam. For a bar at Left 30, Top 0 in a dock of 400 by 26 this is (-30, 0, 370,
        // 26).
        const TRect DockRect{-Window->Left(), -Window->Top(), Dock->ClientWidth() - Window->Left(),
                             Dock->ClientHeight() - Window->Top()};
        {
            // Saved separately, so that whatever the dock selects or clips while drawing is undone
            // before the theme paints the frame.
            const TSavedDC Background(Target);
            Dock->DrawBackground(Target, DockRect);
        }
        // With a clear brush the frame leaves the dock's picture visible. A bar with its own
        // colour, or a dock that keeps its picture off the toolbars, stays with the solid brush
        // set above.
        if (Window->Color() == clNone && Dock->BackgroundOnToolbars())
            Canvas.Brush()->SetStyle(bsClear);
    } else {
        FillRectColorDC(
            Target, R, CurrentTheme()->GetBoolMetric(ubmFrameTakesOwnColor) ? EffectiveColor : GetEffectiveColor(Dock));
        Canvas.Brush()->SetStyle(bsSolid);
    }
    CurrentTheme()->PaintToolbarFrame(&Canvas, R, Info);
    // The canvas only borrows the DC, so it lets go before the guards above restore and release
    // it.
    Canvas.SetHandle(nullptr);
}

// True when the dock's background should run on through the bar itself. Both erase handlers use
// this to decide whether the dock paints first.
bool DockPaintsToolbars(TBarCustomDockableWindow* Window) {
    TBarDock* Dock = Window->Docked() ? Window->CurrentDock() : nullptr;
    return Dock && Dock->UsingBackground() && Dock->BackgroundOnToolbars();
}

void PaintThemedBackground(TBarCustomDockableWindow* Window, HDC DC, TColor EffectiveColor, bool Transparent) {
    const TRect R = Window->ClientRect();
    // Undocked bars pass an empty dock rectangle to the theme. Transparent tells the theme that
    // the caller has already painted a background into the DC.
    const TRect DockRect = Window->Docked() ? DockClientIn(Window->CurrentDock(), Window) : TRect{};
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    CurrentTheme()->PaintBackground(&Canvas, DockRect, R, R, EffectiveColor, Transparent, GetWinViewType(Window));
    Canvas.SetHandle(nullptr);
}

// Repaints background and frame behind a toolbar's items without painting the items twice.
void RepaintBehindViewers(TUiToolbar* Bar, bool WithFrame) {
    // Works in three steps: the visible items are invalidated and painted at once by Update, then
    // the whole bar is marked for redrawing, and finally the items' rectangles are validated
    // again. What remains to be painted is the space around them.
    TBarView* View = Bar->View();
    std::vector<TRect> Painted;
    for (int I = 0; I < View->ViewerCount(); ++I) {
        TBarItemViewer* Viewer = View->Viewers(I);
        // Items that host a control are left out of the list, so the area behind them is not
        // validated at the end and gets its new background.
        if (Viewer->Show() && !Viewer->BoundsRect().IsEmpty() && !dynamic_cast<TBarControlItem*>(Viewer->Item())) {
            View->InvalidateViewer(Viewer);
            Painted.push_back(Viewer->BoundsRect());
        }
    }
    Bar->Update();
    if (WithFrame)
        RedrawWithFrame(Bar);
    else
        ::RedrawWindow(Bar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    for (const TRect& R : Painted) {
        const RECT Rect = barwin::ToRECT(R);
        ::ValidateRect(Bar->Handle(), &Rect);
    }
}

// Any other parent, such as a dock, a form or none, is passed over. The bar keeps the distance
// itself and hands it on when SetParent later puts it into a floating frame.
void PassSnapDistance(TWinControl* Parent, int Distance) {
    if (auto* Frame = dynamic_cast<TUiFloatingWindowParent*>(Parent))
        Frame->SetSnapDistance(Distance);
}

} // namespace

// --- Toolbar ------------------------------------------------------------------------------------------------------

TUiToolbar::TUiToolbar(TComponent* AOwner) : TBarCustomToolbar(AOwner) {
    AddThemeChangeNotification(this);
    SetDblClickUndock(false);
    // Taken before the colour is cleared on the next line. From then on clNone means that the bar
    // has no colour of its own and UpdateEffectiveColor finds one.
    fEffectiveColor = Color();
    SetColor(clNone);
    // Without csOpaque the bar no longer claims to cover its whole area, which fits the cases
    // where a dock's or form's background shows through.
    SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
}

TUiToolbar::~TUiToolbar() {
    // The nexus holds plain pointers and broadcasts to them, so a destroyed bar must not stay in
    // its list.
    RemoveThemeChangeNotification(this);
}

// This and the next two overrides make the base toolbar build its chevron, root item and view from
// the themed classes.
TBarChevronItemClass TUiToolbar::ChevronItemClass() {
    return TBarClassRef<TBarChevronItem, TComponent*>::Of<TUiChevronItem>();
}

TBarRootItemClass TUiToolbar::RootItemClass() {
    return TBarClassRef<TBarRootItem, TComponent*>::Of<TUiRootItem>();
}

TBarViewClass TUiToolbar::ViewClass() {
    return TBarClassRef<TBarView, TComponent*, TBarView*, TBarCustomItem*, TWinControl*, bool, bool,
                        bool>::Of<TUiToolbarView>();
}

// It must be the themed frame: PassSnapDistance recognises that type and ignores others.
TBarFloatingWindowParent* TUiToolbar::NewFloatingParent() {
    return new TUiFloatingWindowParent(nullptr);
}

void TUiToolbar::SetItemTransparency(TUiItemTransparency Value) {
    // The value is read when UIM_GETVIEWTYPE is answered, so a repaint is enough to make it show.
    fItemTransparency = Value;
    Invalidate();
}

void TUiToolbar::SetSnapDistance(int Value) {
    // A negative distance becomes 0, which switches snapping off because the frame tests for more
    // than 0.
    fSnapDistance = std::max(Value, 0);
    PassSnapDistance(Parent(), fSnapDistance);
}

void TUiToolbar::SetParent(TWinControl* AParent) {
    // The base goes first, so that Parent() already gives the new parent when the colour is worked
    // out below.
    TBarCustomToolbar::SetParent(AParent);
    PassSnapDistance(AParent, fSnapDistance);
    // Docked, floating or on a form, a toolbar without a colour of its own shows a different colour behind it.
    if (Color() == clNone)
        UpdateEffectiveColor();
}

void TUiToolbar::UpdateEffectiveColor() {
    // Judged by the parent: while a toolbar moves into a dock or a floating frame its flags follow only later.
    const bool OnForm =
        Parent() && !dynamic_cast<TBarDock*>(Parent()) && !dynamic_cast<TBarFloatingWindowParent*>(Parent());
    // The bar's own colour wins, then the form's effective colour, then the theme's colour for
    // this view type. A bar without a parent falls through to the theme.
    if (Color() != clNone)
        fEffectiveColor = Color();
    else if (OnForm)
        fEffectiveColor = GetEffectiveColor(Parent());
    else
        fEffectiveColor = CurrentTheme()->GetViewBackColor(GetWinViewType(this));
}

void TUiToolbar::GetToolbarInfo(TUiToolbarInfo& Info) {
    FillToolbarInfo(this, Handle(), false, Info);
}

TPoint TUiToolbar::GetFloatingBorderSize() {
    // The floating flag is added whatever the current state, so a docked bar too answers with the
    // border it would have when floating.
    return CurrentTheme()->GetViewFrameSize(GetWinViewType(this) | uvtFloating);
}

void TUiToolbar::DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip) {
    // A floating bar is framed by TUiFloatingWindowParent::DrawNCArea instead.
    if (!Docked() || !HandleAllocated())
        return;
    TUiToolbarInfo Info;
    GetToolbarInfo(Info);
    DrawThemedNCArea(this, Info, fEffectiveColor, DrawToDC, DC, Clip);
}

void TUiToolbar::WMEraseBkgnd(TMessage& Message) {
    const HDC DC = reinterpret_cast<HDC>(Message.WParam);
    bool Transparent = false;
    // A bar without its own colour first takes over what lies behind it: the dock's picture, or
    // the form's background. If neither applies, Transparent stays false and the theme paints with
    // the effective colour.
    if (Color() == clNone) {
        if (DockPaintsToolbars(this)) {
            CurrentDock()->DrawBackground(DC, DockClientIn(CurrentDock(), this));
            Transparent = true;
        } else if (PlacedOnForm()) {
            DrawParentBackground(this, DC, ClientRect());
            Transparent = true;
        }
    }
    PaintThemedBackground(this, DC, fEffectiveColor, Transparent);
    // Reports the background as erased, so that Windows does not count it as still to be done.
    Message.Result = 1;
}

void TUiToolbar::WMSize() {
    auto* Dock = dynamic_cast<TUiDock*>(Docked() ? CurrentDock() : nullptr);
    // While the dock is handling its own size change the bar holds back, since TUiDock::Resize
    // repaints its toolbars together with their frames.
    if (Dock && Dock->UsingBackground() && Dock->BackgroundOnToolbars() && !Dock->HandlingSize() && HandleAllocated())
        RepaintBehindViewers(this, false);
}

void TUiToolbar::ThemeChange(std::uintptr_t Phase) {
    switch (Phase) {
    case uiPhaseBefore:
        // Opens an update that uiPhaseAfter closes, so the two phases must come in pairs.
        // SelectTheme in the nexus sends them around the uiPhaseDuring phase.
        View()->BeginUpdate();
        break;
    case uiPhaseAfter:
        View()->EndUpdate();
        // The colour must be fetched from the new theme before the refreshes below, because the
        // frame and background painting use the stored value.
        UpdateEffectiveColor();
        // While the bar floats, its visible frame belongs to the parent window, so that one is
        // refreshed.
        if (Floating() && FloatingParent())
            RefreshFrame(FloatingParent());
        else
            RefreshFrame(this);
        Invalidate();
        // The new theme may give items other sizes, so the layout is done again.
        Arrange();
        TellChildrenEffectiveColor(this, fEffectiveColor);
        break;
    case uiPhaseAppActivated:
    case uiPhaseAppDeactivated:
        // Activation of the application matters to a menu bar alone; other toolbars look the same
        // either way.
        if (MenuBar())
            Invalidate();
        break;
    default:
        break;
    }
}

void TUiToolbar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case UIM_GETVIEWTYPE: {
        // The answer is a base type with flags added. A floating, resizable toolbar with item
        // transparency on gives uvtToolbar, uvtFloating and uvtResizable together.
        TUiViewType Type = MenuBar() ? uvtMenuBar : uvtToolbar;
        if (Floating())
            Type |= uvtFloating;
        if (Resizable())
            Type |= uvtResizable;
        // With itAuto the items lose their transparency when the bar stands on a form, and keep it
        // in a dock or floating frame.
        if (fItemTransparency == itDisable || (fItemTransparency == itAuto && PlacedOnForm()))
            Type |= uvtItemTransparencyOff;
        Message.Result = static_cast<std::intptr_t>(Type);
        return;
    }
    case UIM_GETEFFECTIVECOLOR:
        // The colour travels back in WParam, and Result 1 marks the question as answered.
        Message.WParam = static_cast<std::uintptr_t>(fEffectiveColor);
        Message.Result = 1;
        return;
    case UIM_THEMECHANGE:
        ThemeChange(Message.WParam);
        return;
    default:
        inherited::Dispatch(Message);
    }
}

void TUiToolbar::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_COLORCHANGED:
        // The stored colour is renewed first, as ShowEffectiveColor repaints at once and the paint
        // code reads it. The base class does not see this message.
        UpdateEffectiveColor();
        ShowEffectiveColor(this, fEffectiveColor);
        return;
    case CM_PARENTCOLORCHANGED:
        if (PlacedOnForm() && Color() == clNone) {
            UpdateEffectiveColor();
            // Zero means that the sender gave no colour. The bar puts in its own effective one, so
            // that the inherited handling already works with it.
            if (Message.WParam == 0) {
                Message.WParam = 1;
                Message.LParam = static_cast<std::intptr_t>(fEffectiveColor);
            }
        }
        inherited::WndProc(Message);
        TellChildrenEffectiveColor(this, fEffectiveColor);
        Invalidate();
        return;
    case CM_CONTROLLISTCHANGE:
        inherited::WndProc(Message);
        HandColorToNewChild(this, Message, fEffectiveColor);
        return;
    case WM_ERASEBKGND:
        WMEraseBkgnd(Message);
        return;
    case WM_SIZE:
        inherited::WndProc(Message);
        WMSize();
        return;
    default:
        inherited::WndProc(Message);
    }
}

// --- Tool window --------------------------------------------------------------------------------------------------

TUiToolWindow::TUiToolWindow(TComponent* AOwner) : TBarToolWindow(AOwner) {
    AddThemeChangeNotification(this);
    SetDblClickUndock(false);
    fEffectiveColor = Color();
    // As in the toolbar, the inherited colour is kept as the first effective colour before clNone
    // hands the choice to the theme.
    SetColor(clNone);
}

TUiToolWindow::~TUiToolWindow() {
    RemoveThemeChangeNotification(this);
}

TBarFloatingWindowParent* TUiToolWindow::NewFloatingParent() {
    return new TUiFloatingWindowParent(nullptr);
}

void TUiToolWindow::SetSnapDistance(int Value) {
    fSnapDistance = std::max(Value, 0);
    PassSnapDistance(Parent(), fSnapDistance);
}

void TUiToolWindow::SetParent(TWinControl* AParent) {
    TBarToolWindow::SetParent(AParent);
    PassSnapDistance(AParent, fSnapDistance);
    if (Color() == clNone)
        UpdateEffectiveColor();
}

void TUiToolWindow::UpdateEffectiveColor() {
    // Unlike the toolbar, a tool window has no special case for a form: without its own colour it
    // takes the theme's colour there too.
    fEffectiveColor = Color() != clNone ? Color() : CurrentTheme()->GetViewBackColor(GetWinViewType(this));
}

void TUiToolWindow::GetToolbarInfo(TUiToolbarInfo& Info) {
    // Passes null when there is no window yet, so that asking for the information does not depend
    // on a handle.
    FillToolbarInfo(this, HandleAllocated() ? Handle() : nullptr, true, Info);
}

TPoint TUiToolWindow::GetFloatingBorderSize() {
    return CurrentTheme()->GetViewFrameSize(GetWinViewType(this) | uvtFloating);
}

void TUiToolWindow::DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip) {
    if (!Docked() || !HandleAllocated())
        return;
    TUiToolbarInfo Info;
    GetToolbarInfo(Info);
    DrawThemedNCArea(this, Info, fEffectiveColor, DrawToDC, DC, Clip);
}

void TUiToolWindow::WMEraseBkgnd(TMessage& Message) {
    const HDC DC = reinterpret_cast<HDC>(Message.WParam);
    bool Transparent = false;
    if (Color() == clNone && DockPaintsToolbars(this)) {
        const TRect DockRect = DockClientIn(CurrentDock(), this);
        // The clipping to the dock's area must end with this block, because the theme paints the
        // whole client area afterwards.
        const TSavedDC Saved(DC);
        ::IntersectClipRect(DC, DockRect.Left, DockRect.Top, DockRect.Right, DockRect.Bottom);
        CurrentDock()->DrawBackground(DC, DockRect);
        Transparent = true;
    }
    PaintThemedBackground(this, DC, fEffectiveColor, Transparent);
    Message.Result = 1;
}

void TUiToolWindow::ThemeChange(std::uintptr_t Phase) {
    if (Phase == uiPhaseBefore) {
        BeginUpdate();
        return;
    }
    // Application activation and the middle phase change nothing for a tool window.
    if (Phase != uiPhaseAfter)
        return;
    // Closes the update opened in uiPhaseBefore, and does so ahead of the handle test so that the
    // pair stays balanced for a window without a handle.
    EndUpdate();
    UpdateEffectiveColor();
    if (HandleAllocated() && !ComponentState().Contains(csDestroying)) {
        if (Floating() && FloatingParent())
            RefreshFrame(FloatingParent());
        else
            RefreshFrame(this);
    }
    TellChildrenEffectiveColor(this, fEffectiveColor);
    // The children too: the frame refresh above leaves them unpainted, and they would stay blank until the
    // window is resized.
    if (HandleAllocated())
        ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TUiToolWindow::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case UIM_GETVIEWTYPE: {
        // There is no menu bar or item transparency variant here; only the floating and resizable
        // flags are added.
        TUiViewType Type = uvtToolWindow;
        if (Floating())
            Type |= uvtFloating;
        if (Resizable())
            Type |= uvtResizable;
        Message.Result = static_cast<std::intptr_t>(Type);
        return;
    }
    case UIM_GETEFFECTIVECOLOR:
        Message.WParam = static_cast<std::uintptr_t>(fEffectiveColor);
        Message.Result = 1;
        return;
    case UIM_THEMECHANGE:
        ThemeChange(Message.WParam);
        return;
    default:
        inherited::Dispatch(Message);
    }
}

void TUiToolWindow::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_COLORCHANGED:
        UpdateEffectiveColor();
        ShowEffectiveColor(this, fEffectiveColor);
        return;
    case CM_CONTROLLISTCHANGE:
        inherited::WndProc(Message);
        HandColorToNewChild(this, Message, fEffectiveColor);
        return;
    case WM_ERASEBKGND:
        WMEraseBkgnd(Message);
        return;
    default:
        inherited::WndProc(Message);
    }
}

// --- Floating frame -----------------------------------------------------------------------------------------------

void TUiFloatingWindowParent::DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip, unsigned Parts) {
    if (!HandleAllocated() || !DockableWindow())
        return;
    const HWND Handle = this->Handle();
    HDC Target = DrawToDC ? DC : ::GetWindowDC(Handle);
    if (!Target)
        return;
    // As with the docked frame, the saved state is restored before this releases the DC, and a DC
    // passed in is not released.
    const TScopeGuard Release([&] {
        if (!DrawToDC)
            ::ReleaseDC(Handle, Target);
    });
    const TSavedDC Saved(Target);
    if (!DrawToDC)
        ClipToNCUpdateRegion(Handle, Target, Clip);
    RECT WR{};
    ::GetWindowRect(Handle, &WR);
    const TRect R{0, 0, WR.right - WR.left, WR.bottom - WR.top};
    ::IntersectClipRect(Target, R.Left, R.Top, R.Right, R.Bottom);

    TBarCustomDockableWindow* Window = DockableWindow();
    // Held in a local because Info.Caption points into it until the theme has painted.
    const AnsiString Text = Caption();
    TUiWindowInfo Info;
    Info.ParentHandle = Handle;
    Info.WindowHandle = Window->HandleAllocated() ? Window->Handle() : nullptr;
    Info.ViewType = GetWinViewType(Window);
    Info.ClientWidth = ClientWidth();
    Info.ClientHeight = ClientHeight();
    Info.ShowCaption = Window->ShowCaption();
    Info.FloatingBorderSize = Window->GetFloatingBorderSize();
    // The button sits in the caption, so without a caption none is reported. Pushed takes
    // precedence over hot here, and the two are not combined.
    if (Window->CloseButton() && Window->ShowCaption()) {
        Info.CloseButtonState = ucbShown;
        if (CloseButtonPushed())
            Info.CloseButtonState |= ucbPushed;
        else if (fCloseButtonHot)
            Info.CloseButtonState |= ucbHot;
    }
    // Lets a caller ask for part of the frame: SetCloseButtonHot passes urpCloseButton to redraw
    // just the button.
    Info.RedrawPart = Parts;
    Info.Caption = Text.c_str();
    Info.Active = !Window->InactiveCaption();
    TCanvas Canvas;
    Canvas.SetHandle(Target);
    Canvas.Brush()->SetColor(GetEffectiveColor(Window));
    CurrentTheme()->PaintFloatingFrame(&Canvas, R, Info);
    Canvas.SetHandle(nullptr);
}

void TUiFloatingWindowParent::SetCloseButtonHot(bool Value) {
    // Mouse moves arrive in quick succession, so the frame is redrawn only when the state really
    // changes.
    if (fCloseButtonHot == Value)
        return;
    fCloseButtonHot = Value;
    if (HandleAllocated() && ::IsWindowVisible(Handle()))
        DrawNCArea(false, nullptr, nullptr, urpCloseButton);
}

void TUiFloatingWindowParent::SnapToWorkArea(WINDOWPOS& Pos) {
    // A different size means the frame is being resized, and moving its position then would shift
    // the edge opposite the one dragged.
    if (Pos.cx != Width() || Pos.cy != Height())
        return;
    const TRect Work = MonitorRectFromRect({Pos.x, Pos.y, Pos.x + Pos.cx, Pos.y + Pos.cy}, true);
    const int D = fSnapDistance;
    // With the area's right edge at 1920, a width of 200 and a distance of 10, x = 1715 puts the
    // right side at 1915, which is 5 away, so x becomes 1720. At exactly 10 away nothing snaps.
    if (std::abs(Pos.x + Pos.cx - Work.Right) < D)
        Pos.x = Work.Right - Pos.cx;
    if (std::abs(Pos.y + Pos.cy - Work.Bottom) < D)
        Pos.y = Work.Bottom - Pos.cy;
    // Left and top are tested last and so win when both sides are near. With an area from 0 to
    // 1920, a width of 1915 and a distance of 10, x = 3 first becomes 5 and then 0.
    if (std::abs(Pos.x - Work.Left) < D)
        Pos.x = Work.Left;
    if (std::abs(Pos.y - Work.Top) < D)
        Pos.y = Work.Top;
}

void TUiFloatingWindowParent::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        Message.Result = 1;
        return;
    case WM_NCMOUSEMOVE:
        inherited::WndProc(Message);
        // A leave request is used up once it has been reported, so it is renewed with each move.
        TrackMouse(Handle(), TME_LEAVE | TME_NONCLIENT);
        // For this message WParam holds the hit-test code of the spot under the mouse.
        SetCloseButtonHot(Message.WParam == HitCloseButton);
        return;
    case WM_NCMOUSELEAVE_:
        // While a window of this thread has the mouse captured, as during a press on the button,
        // leaving the frame does not clear the hot state.
        if (!::GetCapture())
            SetCloseButtonHot(false);
        inherited::WndProc(Message);
        return;
    case CM_MOUSELEAVE:
        inherited::WndProc(Message);
        SetCloseButtonHot(false);
        return;
    case WM_WINDOWPOSCHANGING:
        // LParam points to the proposed position, which may still be altered here. Snapping comes
        // before the inherited handling so that it sees the final place; with SWP_NOMOVE the
        // coordinates carry no meaning and are left alone.
        if (fSnapDistance > 0 && !(reinterpret_cast<WINDOWPOS*>(Message.LParam)->flags & SWP_NOMOVE))
            SnapToWorkArea(*reinterpret_cast<WINDOWPOS*>(Message.LParam));
        inherited::WndProc(Message);
        return;
    default:
        inherited::WndProc(Message);
    }
}

// --- Dock ---------------------------------------------------------------------------------------------------------

TUiDock::TUiDock(TComponent* AOwner) : TBarDock(AOwner) {
    // Without a colour of its own the dock is open to the theme's background, which
    // UsesThemeBackground rules out for any other colour.
    SetColor(clNone);
    AddThemeChangeNotification(this);
}

TUiDock::~TUiDock() {
    RemoveThemeChangeNotification(this);
}

bool TUiDock::UsesThemeBackground() {
    // A picture or colour set on the dock itself takes precedence over the theme.
    if (Background() || Color() != clNone)
        return false;
    return CurrentTheme()->GetBoolMetric(ubmThemePaintsDocks);
}

bool TUiDock::UsingBackground() {
    if (fUseParentBackground)
        return true;
    // During WM_MOVE the theme's background does not count and the base class decides. The
    // parent's background, tested above, counts even then.
    if (UsesThemeBackground() && !fInMove)
        return true;
    return TBarDock::UsingBackground();
}

void TUiDock::DrawBackground(HDC DC, const TRect& DrawRect) {
    // The sources are tried in the same order as in UsingBackground: the parent, then the theme,
    // then the dock's own picture.
    if (fUseParentBackground) {
        DrawParentBackground(this, DC, ClientRect());
        return;
    }
    if (!UsesThemeBackground()) {
        TBarDock::DrawBackground(DC, DrawRect);
        return;
    }
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    // The theme receives the position one higher than the enum value, so 0 goes over as 1.
    CurrentTheme()->PaintDockArea(&Canvas, ClientRect(), DrawRect, static_cast<int>(Position()) + 1);
    Canvas.SetHandle(nullptr);
}

void TUiDock::SetUseParentBackground(bool Value) {
    if (fUseParentBackground == Value)
        return;
    fUseParentBackground = Value;
    // Children and frames are included because docked bars can show the dock's background in their
    // own client area and border.
    if (HandleAllocated())
        ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void TUiDock::WMEraseBkgnd(TMessage& Message) {
    const HDC DC = reinterpret_cast<HDC>(Message.WParam);
    const TRect R = ClientRect();
    // With no background to draw, the dock is filled with its own colour or, lacking one, with its
    // parent's effective colour.
    if (!UsingBackground())
        FillRectColorDC(DC, R, Color() != clNone ? Color() : GetEffectiveColor(Parent()));
    else
        DrawBackground(DC, R);
    Message.Result = 1;
}

void TUiDock::Resize() {
    TBarDock::Resize();
    if (!UsingBackground() || !HandleAllocated())
        return;
    // Walks a copy of the list, since the repaints below run paint handlers at once and the loop
    // should not depend on the list staying unchanged.
    for (TBarCustomDockableWindow* Window : std::vector(DockList()))
        if (auto* Bar = dynamic_cast<TUiToolbar*>(Window); Bar && Bar->HandleAllocated()) {
            Invalidate();
            RepaintBehindViewers(Bar, true);
        }
}

void TUiDock::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case UIM_GETEFFECTIVECOLOR: {
        // The dock's own colour comes first, then the parent's effective colour; a dock without a
        // parent answers clBtnFace.
        TColor Effective = Color();
        if (Effective == clNone)
            Effective = Parent() ? GetEffectiveColor(Parent()) : clBtnFace;
        Message.WParam = static_cast<std::uintptr_t>(Effective);
        Message.Result = 1;
        return;
    }
    case UIM_THEMECHANGE:
        // The dock repaints itself and leaves its bars alone, as the themed ones are registered
        // with the nexus and get the same message.
        if (Message.WParam == uiPhaseAfter)
            Invalidate();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

void TUiDock::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        WMEraseBkgnd(Message);
        return;
    case WM_MOVE: {
        fInMove = true;
        // Clears the flag on every way out, an exception included; otherwise UsingBackground would
        // go on ignoring the theme after the move.
        const TScopeGuard Done([this] { fInMove = false; });
        inherited::WndProc(Message);
        return;
    }
    case WM_SIZE: {
        // Held for the whole of the inherited handling, so that bars resized along with the dock
        // can tell the cause.
        fInSize = true;
        const TScopeGuard Done([this] { fInSize = false; });
        inherited::WndProc(Message);
        return;
    }
    case CM_COLORCHANGED:
        inherited::WndProc(Message);
        // Docked bars can paint the dock's colour in their frames, so each windowed child is
        // redrawn with its frame once the base class has dealt with the new colour.
        for (int I = 0; I < ControlCount(); ++I)
            if (auto* Child = dynamic_cast<TWinControl*>(Controls(I)))
                RedrawWithFrame(Child);
        return;
    default:
        inherited::WndProc(Message);
    }
}
