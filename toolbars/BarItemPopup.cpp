// The popup window of a submenu and its view, and how an item makes, places and shows it.
#include "toolbars/BarItemPopup.h"

#include "platform/win/Forms.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarItemSystem.h"
#include "toolbars/Win32Helpers.h"

#include <array>

namespace {

constexpr TPoint PopupFrame{3, 3};

// The first "MenuPopup" sound of a run starts only once its menu shows, so that the menu does not wait
// for the sound system to wake up; later ones start first.
bool gPopupSoundPlayed = false;

void ShowWithSound(TBarPopupWindow* Window, bool PlaySound) {
    if (!PlaySound || !BarSystem().EventHasSound("MenuPopup")) {
        Window->Show();
        return;
    }
    if (!gPopupSoundPlayed) {
        gPopupSoundPlayed = true;
        Window->Show();
        Window->Update();
        BarSystem().PlayEventSound("MenuPopup");
        return;
    }
    BarSystem().PlayEventSound("MenuPopup");
    Window->Show();
}

TRect ScreenRectOf(TBarItemViewer* Viewer) {
    const TRect& R = Viewer->BoundsRect();
    const TPoint TopLeft = Viewer->View()->Window()->ClientToScreen(R.TopLeft());
    return Bounds(TopLeft.X, TopLeft.Y, R.Width(), R.Height());
}

} // namespace

// --- The view --------------------------------------------------------------------------------------------------------

void TBarPopupView::ApplyLayoutSize(int Width, int Height) {
    auto* PopupWindow = static_cast<TBarPopupWindow*>(Window());
    const TPoint Frame = PopupWindow->GetNCSize();
    PopupWindow->SetBounds(PopupWindow->Left(), PopupWindow->Top(), Width + 2 * Frame.X, Height + 2 * Frame.Y);
}

TFont* TBarPopupView::ViewFont() {
    return Window()->Font();
}

// --- The window ----------------------------------------------------------------------------------------------------

TBarPopupWindow::TBarPopupWindow(TComponent* AOwner, TBarView* ParentView, TBarCustomItem* Item, bool Customizing)
    : TCustomControl(AOwner), fParentViewAtCreation(ParentView), fItem(Item), fCustomizing(Customizing) {
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    SetControlStyle(ControlStyle() - TControlStyle{csCaptureMouse});
    SetShowHint(true);
    SetColor(clMenu);
    SetParentFont(false);
}

void TBarPopupWindow::AfterConstruction() {
    TBarView* Parent = fParentViewAtCreation;
    fView = GetViewClass()->Create(this, Parent, fItem, this, false, fCustomizing, false);
    fView->SetState(fView->State() + TBarViewState{vsInMenuLoop});
    Font()->Assign(Parent ? Parent->ViewFont() : DefaultToolbarFont());
    // A context menu hides accelerators until the keyboard is used; a submenu does as its parent does.
    if (!Parent || Parent->Style().Contains(tbvsHideAccelsUntilKeyboard))
        fView->SetStyle(fView->Style() + TBarViewStyle{tbvsHideAccelsUntilKeyboard});
    if (Parent && Parent->State().Contains(vsAccelsVisible))
        fView->SetState(fView->State() + TBarViewState{vsAccelsVisible});
    const HWND Owner = Application->Handle();
    SetParentWindow(Owner ? Owner : ::GetDesktopWindow());
}

TBarPopupWindow::~TBarPopupWindow() {
    DestroyHandle();
    delete fView;
}

void TBarPopupWindow::BeforeDestruction() {
    if (fView)
        fView->CloseChildPopup();
    inherited::BeforeDestruction();
}

void TBarPopupWindow::DestroyWnd() {
    if (fView) {
        fView->StopAllTimers();
        detail::RaiseWinEvent(EVENT_SYSTEM_MENUPOPUPEND, Handle(), OBJID_CLIENT, CHILDID_SELF);
    }
    inherited::DestroyWnd();
}

TPoint TBarPopupWindow::GetNCSize() {
    return PopupFrame;
}

TBarViewClass TBarPopupWindow::GetViewClass() {
    return TBarClassRef<TBarView, TComponent*, TBarView*, TBarCustomItem*, TWinControl*, bool, bool,
                        bool>::Of<TBarPopupView>();
}

void TBarPopupWindow::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    Params.Style = (Params.Style & ~(WS_CHILD | WS_GROUP | WS_TABSTOP)) | WS_POPUP;
    Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    Params.WindowClass.style |= CS_SAVEBITS;
    if (IsXPOrLater())
        Params.WindowClass.style |= CS_DROPSHADOW;
}

void TBarPopupWindow::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CLOSE:
        return;
    case WM_NCCALCSIZE: {
        // For both forms of the message the first rectangle is the one to shrink.
        auto* R = reinterpret_cast<RECT*>(Message.LParam);
        const TPoint Frame = GetNCSize();
        ::InflateRect(R, -Frame.X, -Frame.Y);
        Message.Result = 0;
        return;
    }
    case WM_NCPAINT: {
        HDC DC = ::GetWindowDC(Handle());
        if (!DC)
            return;
        ClipToNCUpdateRegion(Handle(), DC, reinterpret_cast<HRGN>(Message.WParam));
        PaintFrame(DC);
        ::ReleaseDC(Handle(), DC);
        Message.Result = 0;
        return;
    }
    default:
        inherited::WndProc(Message);
    }
}

void TBarPopupWindow::PaintFrame(HDC DC) {
    RECT Window;
    ::GetWindowRect(Handle(), &Window);
    RECT R{0, 0, Window.right - Window.left, Window.bottom - Window.top};
    auto Frame = [&](TColor Color) {
        barwin::TGdiObject<HBRUSH> Brush(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color))));
        ::FrameRect(DC, &R, Brush);
        ::InflateRect(&R, -1, -1);
    };
    if (BarSystem().FlatMenus()) {
        Frame(clBtnShadow);
        Frame(Color());
        Frame(Color());
        return;
    }
    ::DrawEdge(DC, &R, EDGE_RAISED, BF_RECT | BF_ADJUST);
    Frame(clBtnFace);
}

void TBarPopupWindow::Paint() {
    fView->DrawSubitems(Canvas());
    PaintScrollArrows();
}

void TBarPopupWindow::PaintScrollArrows() {
    const TRect Client = ClientRect();
    auto Arrow = [&](int ZoneTop, bool Up) {
        const int CX = (Client.Left + Client.Right) / 2;
        const int CY = (ZoneTop + ZoneTop + BarScrollArrowZone) / 2 - 1;
        const std::array<TPoint, 3> UpPoints{{{CX - 3, CY + 3}, {CX + 3, CY + 3}, {CX, CY}}};
        const std::array<TPoint, 3> DownPoints{{{CX - 3, CY}, {CX + 3, CY}, {CX, CY + 3}}};
        Canvas()->Pen()->SetColor(clMenuText);
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->Brush()->SetColor(clMenuText);
        Canvas()->Polygon(Up ? UpPoints : DownPoints);
    };
    if (fView->ShowUpArrow())
        Arrow(Client.Top, true);
    if (fView->ShowDownArrow())
        Arrow(Client.Bottom - BarScrollArrowZone, false);
}

// --- Making a popup ------------------------------------------------------------------------------------------------

TBarPopupWindowClass TBarCustomItem::GetPopupWindowClass() {
    return TBarClassRef<TBarPopupWindow, TComponent*, TBarView*, TBarCustomItem*, bool>::Of<TBarPopupWindow>();
}

void TBarCustomItem::GetPopupPosition(TBarView*, TBarPopupWindow*, TBarPopupPositionInfo&) {}

TBarPopupWindow* TBarCustomItem::CreatePopup(TBarView* ParentView, TBarItemViewer* ParentViewer, bool PositionAsSubmenu,
                                             bool SelectFirstItem, bool Customizing, TPoint PopupPoint,
                                             TPopupAlignment Alignment) {
    if (GetSubitemsSource() != this)
        GetSubitemsSource()->DoPopup(this, true);
    DoPopup(this, false);
    TBarView* ChevronView = GetChevronSourceView();
    TBarCustomItem* Shown = ChevronView ? ChevronView->ParentItem() : this;
    const bool ParentOpensLeftward = ParentView && ParentView->State().Contains(vsOpenedLeftward);

    std::unique_ptr<TBarPopupWindow> Window(GetPopupWindowClass()->Create(nullptr, ParentView, Shown, Customizing));
    TBarView* View = Window->View();
    if (ChevronView) {
        View->SetChevronParentView(ChevronView);
        View->SetIsToolbar(true);
        if (ChevronView->Style().Contains(tbvsShowHints))
            View->SetStyle(View->Style() + TBarViewStyle{tbvsShowHints});
        Window->SetColor(clBtnFace);
    }

    TBarPopupPositionInfo Info;
    Info.PositionAsSubmenu = PositionAsSubmenu;
    Info.Alignment = Alignment;
    Info.OpensLeftward = ParentOpensLeftward;
    if (ParentView) {
        ParentView->ValidatePositions();
        Info.ParentItemRect = ScreenRectOf(ParentViewer);
        Info.MonitorRect = ParentView->MonitorRect().IsEmpty() ? MonitorRectFromRect(Info.ParentItemRect, true)
                                                               : ParentView->MonitorRect();
    } else {
        Info.ParentItemRect = {PopupPoint.X, PopupPoint.Y, PopupPoint.X, PopupPoint.Y};
        Info.MonitorRect = MonitorRectFromPoint(PopupPoint, true);
    }
    View->SetMonitorRect(Info.MonitorRect);
    Info.NCSize = Window->GetNCSize();
    if (ChevronView)
        View->SetWrapOffset(Info.MonitorRect.Width() - 2 * Info.NCSize.X);
    else
        View->SetMaxHeight(Info.MonitorRect.Height() - 2 * Info.NCSize.Y);
    if (SelectFirstItem)
        View->Select(View->FirstSelectable(), false);
    TPoint Size{};
    View->UpdatePositions(Size);

    Info.Width = Window->Width();
    Info.Height = Window->Height();
    const TRect& P = Info.ParentItemRect;
    if (!ParentView) {
        Info.X = PopupPoint.X - (Alignment == paRight ? Info.Width : Alignment == paCenter ? Info.Width / 2 : 0);
        Info.Y = PopupPoint.Y;
    } else if (PositionAsSubmenu) {
        // The frame overlaps the parent; the first item is level with the opening one.
        Info.X = P.Right - Info.NCSize.X;
        Info.Y = P.Top - Info.NCSize.Y;
    } else if (ParentView->Orientation() == tbvoVertical) {
        Info.X = P.Left - Info.Width;
        Info.Y = P.Top;
    } else if (ChevronView) {
        Info.X = P.Right - Info.Width;
        Info.Y = P.Bottom;
    } else {
        Info.X = BarSystem().MenuDropRightAligned() ? P.Right - Info.Width : P.Left;
        Info.Y = P.Bottom;
    }
    GetPopupPosition(ParentView, Window.get(), Info);
    Window->SetBounds(Info.X, Info.Y, Info.Width, Info.Height);

    if (ParentView) {
        ParentView->SetOpenViewer(ParentViewer, Window.get());
        if (ParentView->IsToolbar()) {
            // The item shows pushed before its menu shows.
            ParentView->SetState(ParentView->State() + TBarViewState{vsDropDownMode});
            ParentViewer->Invalidate();
            ParentView->Window()->Update();
        }
    }
    View->SetState(View->State() + TBarViewState{vsPaintInOrder});
    ShowWithSound(Window.get(), Info.PlaySound);
    detail::RaiseWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, Window->Handle(), OBJID_CLIENT, CHILDID_SELF);
    if (View->Selected())
        View->NotifyFocusEvent();
    return Window.release();
}
