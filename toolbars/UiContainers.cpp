// The themed containers: what lies behind a control, the popup windows with their theme frames and shadows,
// the toolbar view's margins, and the popup menu. Toolbars, tool windows, floating frames and docks are in
// UiContainerBars.
#include "toolbars/UiContainers.h"

#include "platform/win/ComCtrls.h"
#include "platform/win/Forms.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/Ui.h"
#include "toolbars/UiShadows.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/UiUxThemes.h"
#include "toolbars/Win32Helpers.h"

#include <string_view>

namespace {

// The tab body of the visual style's "TAB" class.
constexpr int TabBodyPart = 10;

// Compares major then minor, so 6.0 passes a test for 5.1 on its higher major number alone, while
// 5.0 fails it on the minor. A failed version query, or a platform outside the NT line, counts as
// too old.
bool WindowsNTAtLeast(DWORD Major, DWORD Minor) {
    OSVERSIONINFOA Version{};
    Version.dwOSVersionInfoSize = sizeof(Version);
    if (!::GetVersionExA(&Version) || Version.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return false;
    return Version.dwMajorVersion > Major || (Version.dwMajorVersion == Major && Version.dwMinorVersion >= Minor);
}

// The list and edit items live in units above this one; their kinds are told by class name.
bool DescendsFromClassNamed(const TObject* Obj, std::string_view Name) {
    // The walk starts at the object's own class, so an exact match counts as well as an inherited
    // one. The comparison is by text: renaming a class that callers name in a string breaks the
    // test without a compile error.
    for (TClass C = Obj->ClassType(); C; C = C->Parent)
        if (Name == C->Name)
            return true;
    return false;
}

TRect ScreenBoundsOf(TBarItemViewer* Viewer) {
    const TRect& R = Viewer->BoundsRect();
    // Only the top-left corner goes through ClientToScreen; width and height are added to it,
    // since the move to screen coordinates doesn't change the size.
    const TPoint TopLeft = Viewer->View()->Window()->ClientToScreen({R.Left, R.Top});
    return {TopLeft.X, TopLeft.Y, TopLeft.X + R.Width(), TopLeft.Y + R.Height()};
}

} // namespace

// --- Module routines ----------------------------------------------------------------------------------------------

TColor GetEffectiveColor(TControl* Control) {
    if (!Control)
        return clBtnFace;
    TMessage Message{UIM_GETEFFECTIVECOLOR, 0, 0, 0};
    Control->Dispatch(Message);
    // Result says whether the control answered, and WParam carries the colour. They must stay
    // apart because black is colour 0 and would otherwise look like no answer.
    if (Message.Result != 0)
        return static_cast<TColor>(Message.WParam);
    if (auto* Form = dynamic_cast<TCustomForm*>(Control); Form && Form->FormStyle() == fsMDIForm)
        return clBtnFace;
    return Control->Color();
}

void DrawParentBackground(TControl* Control, HDC DC, const TRect& Rect) {
    TWinControl* Parent = Control->Parent();
    if (!Parent) {
        FillRectColorDC(DC, Rect, clBtnFace);
        return;
    }
    if (auto* Dock = dynamic_cast<TBarDock*>(Parent)) {
        // With the window origin at the control's position, the dock can paint in its own client
        // coordinates: for a control at (10, 4), the dock's point (10, 4) lands on the control's
        // (0, 0). The saved state keeps the shifted origin from reaching the caller.
        const TSavedDC Saved(DC);
        ::SetWindowOrgEx(DC, Control->Left(), Control->Top(), nullptr);
        Dock->DrawBackground(DC, Rect);
        return;
    }
    auto* Sheet = dynamic_cast<TTabSheet*>(Parent);
    if (VisualStylesActive && Sheet && !Control->ComponentState().Contains(csDesigning)) {
        if (HTHEME Theme = OpenStyle(Sheet->Handle(), L"TAB")) {
            const TSavedDC Saved(DC);
            ::IntersectClipRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
            // The body is drawn at the sheet's full size and merely clipped to Rect, so that a
            // gradient or texture continues unbroken behind the control. For a borderless control
            // at (10, 20) on the sheet, Offset is (-10, -20).
            const TRect Body = Sheet->ClientRect();
            const TPoint Offset = Control->ScreenToClient(Sheet->ClientToScreen({0, 0}));
            DrawStylePart(Theme, DC, TabBodyPart, 0,
                          {Offset.X, Offset.Y, Offset.X + Body.Width(), Offset.Y + Body.Height()});
            CloseStyle(Theme);
            return;
        }
    }
    // Reached for ordinary parents, and also for tab sheets at design time, without visual styles,
    // or when the style data cannot be opened.
    FillRectColorDC(DC, Rect, GetEffectiveColor(Parent));
}

void RefreshFrame(TWinControl* Control) {
    Control->SetClientWidth(Control->ClientWidth());
    Control->SetClientHeight(Control->ClientHeight());
    // SWP_FRAMECHANGED makes Windows recalculate the non-client area although the other flags hold
    // size, position, stacking and activation as they are. Without a handle there is no frame to
    // recalculate yet.
    if (Control->HandleAllocated())
        ::SetWindowPos(Control->Handle(), nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Control->Invalidate();
}

// Repaints the client area and the frame but, unlike RefreshFrame, does not make Windows
// recalculate the frame's size. Use it when only the look has changed.
void RedrawWithFrame(TWinControl* Control) {
    if (Control->HandleAllocated())
        ::RedrawWindow(Control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// --- Popup windows ------------------------------------------------------------------------------------------------

TUiPopupWindow::~TUiPopupWindow() {
    DestroyShadow();
}

TBarViewClass TUiPopupWindow::GetViewClass() {
    return TBarClassRef<TBarView, TComponent*, TBarView*, TBarCustomItem*, TWinControl*, bool, bool,
                        bool>::Of<TUiPopupView>();
}

TUiViewType TUiPopupWindow::ViewType() {
    return GetWinViewType(this);
}

// UiPopupNCPaintProc cuts its interior out by the same theme metric, so the border reserved here
// and the ring painted there have to stay equal.
TPoint TUiPopupWindow::GetNCSize() {
    return CurrentTheme()->GetViewFrameSize(ViewType());
}

bool TUiPopupWindow::CanDrawShadow() {
    return !HasViewBits(ViewType(), uvtListPopup);
}

void TUiPopupWindow::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // Both styles are cleared first, so whatever the base class asked for, the system shadow
    // appears only if the test below puts it back.
    Params.WindowClass.style &= ~UINT(CS_DROPSHADOW | CS_DBLCLKS);
    if (CanDrawShadow() && CurrentTheme()->GetPopupShadowKind() == upsSystem && WindowsNTAtLeast(5, 1)) {
        // The shadow is a style of the registered window class, not of the single window. The
        // suffix gives shadowed popups a class of their own; under a shared name, the class
        // registered first would decide for both.
        Params.WindowClass.style |= CS_DROPSHADOW;
        Params.WinClassName += "S";
    }
}

void TUiPopupWindow::CreateShadow() {
    const int Kind = CurrentTheme()->GetPopupShadowKind();
    if (Kind == upsStrips && !WindowsNTAtLeast(5, 0))
        return;
    TRect ParentRect;
    TBarView* Parent = View() ? View()->ParentView() : nullptr;
    // ParentRect is filled in only when the shadow should also follow the opener. A chevron popup
    // always qualifies once it has an opener; other popups need a themed opener whose view is not
    // a popup menu, so a submenu opened from a menu leaves the rectangle at its default.
    if (Kind == upsStripsAroundParentToo && Parent && Parent->OpenViewer()) {
        TBarItemViewer* Opener = Parent->OpenViewer();
        const bool OpenerInBar =
            dynamic_cast<TUiItemViewer*>(Opener) && !HasViewBits(GetViewType(Opener->View()), uvtPopupMenu);
        if (dynamic_cast<TUiChevronPopupWindow*>(this) || OpenerInBar)
            ParentRect = ScreenBoundsOf(Opener);
    }
    fShadow = std::make_unique<TShadows>(ParentRect, BoundsRect(), 4, 61, LowColorDisplay);
    fShadow->Show(Handle());
}

void TUiPopupWindow::DestroyShadow() {
    fShadow.reset();
}

void TUiPopupWindow::Dispatch(TMessage& Message) {
    if (Message.Msg != UIM_GETVIEWTYPE) {
        inherited::Dispatch(Message);
        return;
    }
    if (dynamic_cast<TUiChevronPopupWindow*>(this)) {
        Message.Result = uvtChevronPopup;
        return;
    }
    // The plain menu type is the default, kept when there is no parent item or none of the tests
    // below match. The count is checked before GetItem(0), so an empty parent is never indexed.
    Message.Result = uvtPopupMenu;
    TBarCustomItem* Parent = View() ? View()->ParentItem() : nullptr;
    if (!Parent)
        return;
    // A parent whose one child is a list item shows a list popup.
    if (Parent->Count() == 1 && DescendsFromClassNamed(Parent->GetItem(0), "TUiCustomList"))
        Message.Result = uvtListPopup;
    else if (auto* Themed = dynamic_cast<TUiCustomItem*>(Parent); Themed && Themed->ToolBoxPopup())
        Message.Result = uvtToolBoxPopup;
    else if (DescendsFromClassNamed(Parent, "TUiEditItem"))
        Message.Result = uvtToolBoxPopup;
}

void TUiPopupWindow::WMEraseBkgnd(TMessage& Message) {
    const TUiViewType Type = ViewType();
    const TColor Color = CurrentTheme()->GetViewBackColor(Type);
    TCanvas Canvas;
    Canvas.SetHandle(reinterpret_cast<HDC>(Message.WParam));
    const TRect R = ClientRect();
    CurrentTheme()->PaintBackground(&Canvas, R, R, R, Color, false, Type);
    // The device context belongs to the message's sender. The canvas only borrows it and must let
    // go before it is destroyed.
    Canvas.SetHandle(nullptr);
    Message.Result = 1;
}

void UiPopupNCPaintProc(HWND Wnd, HDC DC, TBarView* View) {
    TUiPopupInfo Info;
    Info.WindowHandle = View->Window()->Handle();
    Info.ViewType = GetViewType(View);
    TBarItemViewer* Opener = View->ParentView() ? View->ParentView()->OpenViewer() : nullptr;
    const bool Chevron = dynamic_cast<TUiChevronPopupWindow*>(View->Window()) != nullptr;
    if (Opener && (dynamic_cast<TUiItemViewer*>(Opener) || Chevron) && Opener->IsToolbarStyle()) {
        RECT Window;
        ::GetWindowRect(Wnd, &Window);
        const TRect Screen = ScreenBoundsOf(Opener);
        // A window device context has its origin at the window's corner, so the opener is moved
        // from screen to window coordinates. An opener at screen rows 200 to 222 above a popup
        // whose top is 222 becomes -22 to 0.
        Info.ParentRect = {Screen.Left - Window.left, Screen.Top - Window.top, Screen.Right - Window.left,
                           Screen.Bottom - Window.top};
    }
    RECT WR;
    ::GetWindowRect(Wnd, &WR);
    const TRect R{0, 0, WR.right - WR.left, WR.bottom - WR.top};
    // The interior is excluded from clipping so the theme can paint over the whole of R without
    // touching the client area. With a border of 3, a 100 by 60 window keeps only the ring outside
    // (3, 3) to (97, 57). The clip stays changed on return, so the caller has to restore it.
    Info.BorderSize = CurrentTheme()->GetViewFrameSize(Info.ViewType);
    ::ExcludeClipRect(DC, R.Left + Info.BorderSize.X, R.Top + Info.BorderSize.Y, R.Right - Info.BorderSize.X,
                      R.Bottom - Info.BorderSize.Y);
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    CurrentTheme()->PaintPopupFrame(&Canvas, R, Info);
    Canvas.SetHandle(nullptr);
}

void TUiPopupWindow::WMNCPaint(TMessage& Message) {
    HDC DC = ::GetWindowDC(Handle());
    if (!DC)
        throw EInvalidOperation("The popup window has no window device context");
    {
        // The inner block ends the saved state before ReleaseDC; restoring afterwards would act on
        // a context already given back.
        const TSavedDC Saved(DC);
        ClipToNCUpdateRegion(Handle(), DC, reinterpret_cast<HRGN>(Message.WParam));
        UiPopupNCPaintProc(Handle(), DC, View());
    }
    ::ReleaseDC(Handle(), DC);
    Message.Result = 0;
}

void TUiPopupWindow::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case BARM_POPUPSHOWING:
        if ((Message.WParam == 2 || Message.WParam == 3) && !ComponentState().Contains(csDestroying) &&
            CanDrawShadow()) {
            // Only the two strip kinds need shadow windows made here. The system kind was already
            // settled by the class style in CreateParams.
            const int Kind = CurrentTheme()->GetPopupShadowKind();
            if (Kind == upsStripsAroundParentToo || Kind == upsStrips)
                CreateShadow();
        }
        return;
    case WM_WINDOWPOSCHANGED: {
        inherited::WndProc(Message);
        const auto* Pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
        // The strips are built for fixed bounds, so a moved or resized popup needs new ones. The
        // inherited handler runs first so that BoundsRect is current, and testing fShadow means a
        // popup without a shadow never gains one here.
        if (!(Pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) && fShadow) {
            DestroyShadow();
            CreateShadow();
        }
        return;
    }
    case WM_ERASEBKGND:
        inherited::WndProc(Message); // ends a running animation
        WMEraseBkgnd(Message);
        return;
    case WM_NCPAINT:
        WMNCPaint(Message);
        return;
    case WM_PRINT:
        // Printing goes through the same frame painter as WM_NCPAINT, so both give the same frame.
        // The lambda captures nothing; the view travels through the data pointer.
        RenderPrintMessage(
            Handle(), Message,
            [](HWND Wnd, HDC DC, void* Data) { UiPopupNCPaintProc(Wnd, DC, static_cast<TBarView*>(Data)); }, View());
        return;
    default:
        inherited::WndProc(Message);
    }
}

// --- Popup menu and toolbar view ------------------------------------------------------------------------------

TUiPopupMenu::TUiPopupMenu(TComponent* AOwner)
    : TBarPopupMenu(AOwner, [](TComponent* Owner) -> TBarRootItem* { return new TUiRootItem(Owner); }) {}

void TUiPopupMenu::Dispatch(TMessage& Message) {
    if (Message.Msg == UIM_GETVIEWTYPE)
        Message.Result = uvtPopupMenu;
    else
        inherited::Dispatch(Message);
}

void TUiToolbarView::GetMargins(TBarViewOrientation AOrientation, TRect& Margins) {
    TUiViewType Type = GetWinViewType(Window());
    // The requested orientation overrides the window's present state, so margins can be asked for
    // a layout the toolbar is not in. Other view types keep their bits unchanged.
    if (Type & (uvtToolbarKind | uvtDockPanelKind)) {
        if (AOrientation == tbvoFloating)
            Type |= uvtFloating;
        else
            Type &= ~uvtFloating;
    }
    TUiMargins M;
    CurrentTheme()->GetViewPadding(Type, M);
    // The two types order their sides differently: the default theme's floating padding {4, 4, 2,
    // 1} is left, right, top, bottom and becomes the rectangle {4, 2, 4, 1}.
    Margins = {M.LeftWidth, M.TopHeight, M.RightWidth, M.BottomHeight};
}
