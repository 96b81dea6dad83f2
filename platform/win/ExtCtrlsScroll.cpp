// Scrolling containers: the scroll bars of a scrolling control, TScrollingWinControl and TScrollBox.
#include "platform/win/ExtCtrls.h"

#include "platform/win/ControlsDetail.h"

#include <algorithm>

// --- TControlScrollBar -------------------------------------------------------------------------------------

TControlScrollBar::TControlScrollBar(TScrollingWinControl* Control, TScrollBarKind Kind)
    : fControl(Control), fKind(Kind) {}

int TControlScrollBar::ClientExtent() const {
    // Read afresh on every call, because the extent shrinks or grows as the other bar shows or
    // hides.
    return fKind == sbHorizontal ? fControl->ClientWidth() : fControl->ClientHeight();
}

int TControlScrollBar::MaxPosition() const {
    // The furthest scroll that still fills the client area: a range of 500 in an extent of 200
    // gives 300. Content that fits gives 0.
    return std::max(fRange - ClientExtent(), 0);
}

bool TControlScrollBar::IsScrollBarVisible() const {
    // fVisible only permits the bar; it also has to be needed. Content exactly as large as the
    // client area needs none.
    return fVisible && fRange > ClientExtent();
}

// The one place that moves the content, so callers may pass values out of range and leave the
// limiting to it.
void TControlScrollBar::SetPosition(int Value) {
    Value = std::clamp(Value, 0, MaxPosition());
    if (Value == fPosition)
        return;
    // Content moves against the position: going from 10 to 30 gives -20, which shifts the children
    // up or left by 20.
    const int Delta = fPosition - Value;
    // Stored before the children move, because CalcAutoRange adds the position to their places; an
    // alignment in between would otherwise get a wrong range.
    fPosition = Value;
    if (fKind == sbHorizontal)
        fControl->ScrollBy(Delta, 0);
    else
        fControl->ScrollBy(0, Delta);
    fControl->UpdateScrollBars();
}

void TControlScrollBar::SetRange(int Value) {
    // A range set by hand ends automatic ranging, or the next alignment would overwrite it.
    // CalcAutoRange writes fRange directly and so does not come through here.
    fControl->fAutoScroll = false;
    fRange = std::max(Value, 0);
    fControl->UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool Value) {
    if (Value != fVisible) {
        fVisible = Value;
        fControl->UpdateScrollBars();
    }
}

// Brings the window's bar into line with the fields. UpdateScrollBars calls it with the window
// made and its flag set, so the SetPosition below does not start a second update.
void TControlScrollBar::Update() {
    // Content that shrank below the position scrolls back first.
    if (fPosition > MaxPosition())
        SetPosition(MaxPosition());
    const int Bar = fKind == sbHorizontal ? SB_HORZ : SB_VERT;
    HWND Window = fControl->Handle();
    // Showing or hiding a bar resizes the client area and realigns: only a change of it is asked for.
    const DWORD Style = fKind == sbHorizontal ? WS_HSCROLL : WS_VSCROLL;
    const bool Shown = (::GetWindowLongA(Window, GWL_STYLE) & Style) != 0;
    if (!IsScrollBarVisible()) {
        if (Shown)
            ::ShowScrollBar(Window, Bar, FALSE);
        return;
    }
    SCROLLINFO Info{};
    Info.cbSize = sizeof Info;
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    Info.nMin = 0;
    // The maximum is inclusive. A range of 500 gives 0 to 499, and with a page of 200 Windows lets
    // the thumb reach 499 - 200 + 1 = 300, the same as MaxPosition.
    Info.nMax = fRange - 1;
    Info.nPage = static_cast<UINT>(ClientExtent());
    Info.nPos = fPosition;
    // Every alignment of the control comes here, mostly with nothing changed; setting a shown bar draws it again,
    // which costs Wine a display-settings check per part it draws (three server requests each).
    SCROLLINFO Current{};
    Current.cbSize = sizeof Current;
    Current.fMask = Info.fMask;
    if (Shown && ::GetScrollInfo(Window, Bar, &Current) && Current.nMin == Info.nMin && Current.nMax == Info.nMax &&
        Current.nPage == Info.nPage && Current.nPos == Info.nPos)
        return;
    ::SetScrollInfo(Window, Bar, &Info, TRUE);
    // SetScrollInfo may already have brought the bar up, so the style is read again rather than
    // relying on Shown.
    if (!(::GetWindowLongA(Window, GWL_STYLE) & Style))
        ::ShowScrollBar(Window, Bar, TRUE);
}

void TControlScrollBar::ScrollMessage(std::uintptr_t WParam) {
    // The message itself carries only 16 bits of thumb position; asking the window gives the full
    // value for long ranges.
    auto TrackPosition = [this] {
        SCROLLINFO Info{};
        Info.cbSize = sizeof Info;
        Info.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(fControl->Handle(), fKind == sbHorizontal ? SB_HORZ : SB_VERT, &Info);
        return Info.nTrackPos;
    };
    // The horizontal codes for left and right have the same values as these up and down ones, so
    // one switch serves both kinds. SetPosition limits every result.
    switch (LOWORD(WParam)) {
    case SB_LINEUP:
        return SetPosition(fPosition - fIncrement);
    case SB_LINEDOWN:
        return SetPosition(fPosition + fIncrement);
    case SB_PAGEUP:
        return SetPosition(fPosition - ClientExtent());
    case SB_PAGEDOWN:
        return SetPosition(fPosition + ClientExtent());
    case SB_THUMBTRACK:
        // Without tracking the content stays still while the thumb is dragged and jumps once, on
        // SB_THUMBPOSITION.
        if (fTracking)
            SetPosition(TrackPosition());
        return;
    case SB_THUMBPOSITION:
        return SetPosition(TrackPosition());
    case SB_TOP:
        return SetPosition(0);
    case SB_BOTTOM:
        return SetPosition(MaxPosition());
    default:
        return;
    }
}

// --- TScrollingWinControl ----------------------------------------------------------------------------------

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner)
    : TWinControl(AOwner), fHorzScrollBar(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      fVertScrollBar(std::make_unique<TControlScrollBar>(this, sbVertical)) {
    fControlStyle += {csAcceptsControls};
}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool Value) {
    if (Value == fAutoScroll)
        return;
    fAutoScroll = Value;
    // The alignment works out the range again when automatic scrolling was turned on. When it was
    // turned off, the last range stays in force.
    Realign();
}

void TScrollingWinControl::ScrollBy(int DeltaX, int DeltaY) {
    if (DeltaX == 0 && DeltaY == 0)
        return;
    {
        // Held for the whole loop and released before the repaint, so the children shift as one
        // step instead of each setting off an alignment.
        TAlignLock Lock(*this);
        for (int I = 0; I < ControlCount(); ++I) {
            TControl* Child = Controls(I);
            // Aligned children take their place from the client area and do not scroll with the
            // content.
            if (Child->Align() == alNone)
                Child->SetBounds(Child->Left() + DeltaX, Child->Top() + DeltaY, Child->Width(), Child->Height());
        }
    }
    Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* AControl) {
    // A null control, this control itself, or one that is not inside it is ignored.
    if (!AControl || AControl == this || !ContainsControl(AControl))
        return;
    TRect R = AControl->BoundsRect();
    // Bounds are relative to the direct parent, so those of a deeper control are carried over to
    // this client area by way of the screen.
    if (AControl->Parent() != this) {
        const TPoint P = ScreenToClient(AControl->Parent()->ClientToScreen(R.TopLeft()));
        R = Bounds(P.X, P.Y, R.Width(), R.Height());
    }
    // Past the far edge the control comes in up to that edge, but never so far that its near edge leaves.
    auto Fit = [](TControlScrollBar* Bar, int Near, int Far, int Extent) {
        // With an extent of 200, edges at 180 and 260 scroll on by min(60, 180) = 60. A control
        // too large to fit, with edges at 10 and 300, scrolls by only 10, which puts its near edge
        // at 0.
        if (Near < 0)
            Bar->SetPosition(Bar->Position() + Near);
        else if (Far > Extent)
            Bar->SetPosition(Bar->Position() + std::min(Far - Extent, Near));
    };
    Fit(fHorzScrollBar.get(), R.Left, R.Right, ClientWidth());
    Fit(fVertScrollBar.get(), R.Top, R.Bottom, ClientHeight());
}

void TScrollingWinControl::CalcAutoRange() {
    if (!fAutoScroll)
        return;
    int Right = 0, Bottom = 0;
    for (int I = 0; I < ControlCount(); ++I) {
        TControl* Child = Controls(I);
        // Aligned children follow the client area, so counting them would make the range depend on
        // its own result.
        if (!Child->Visible() || Child->Align() != alNone)
            continue;
        Right = std::max(Right, Child->Left() + Child->Width());
        Bottom = std::max(Bottom, Child->Top() + Child->Height());
    }
    // Children sit shifted by the scroll, so the position is added back: a right edge at 400 with
    // the content scrolled by 100 means a range of 500.
    fHorzScrollBar->fRange = Right + fHorzScrollBar->fPosition;
    fVertScrollBar->fRange = Bottom + fVertScrollBar->fPosition;
}

void TScrollingWinControl::UpdateScrollBars() {
    // Without a window there are no bars to set; CreateWnd calls again once there is one.
    if (!HandleAllocated() || fUpdatingScrollBars)
        return;
    // A bar that shows or hides resizes the window, which realigns and comes back here.
    detail::TFlagScope Updating(fUpdatingScrollBars);
    // Showing one bar narrows the other direction's client extent: the first bar is looked at again.
    fHorzScrollBar->Update();
    fVertScrollBar->Update();
    // For example, content 195 wide fits a client of 200 at first, but a vertical bar 17 wide
    // leaves 183, and now the horizontal bar is needed.
    fHorzScrollBar->Update();
}

void TScrollingWinControl::AlignControls(TControl* AControl, TRect& Rect) {
    inherited::AlignControls(AControl, Rect);
    // This alignment was set off by a bar showing or hiding. The children have been placed, and
    // the outer call deals with the rest.
    if (fUpdatingScrollBars)
        return;
    const TRect Before = ClientRect();
    CalcAutoRange();
    UpdateScrollBars();
    // The bars took or gave back room: the aligned children follow the new client area.
    if (ClientRect() != Before) {
        TRect Client = ClientRect();
        // ClientRect is the raw area, so the insets for children have to be applied again before
        // the second pass.
        AdjustClientRect(Client);
        inherited::AlignControls(AControl, Client);
    }
}

void TScrollingWinControl::CreateWnd() {
    inherited::CreateWnd();
    // Ranges and positions set before the window existed, or kept while it was made anew, reach
    // its bars here.
    UpdateScrollBars();
}

void TScrollingWinControl::Dispatch(TMessage& Message) {
    // Messages of the window's own scroll bars carry no control window.
    if ((Message.Msg == WM_HSCROLL || Message.Msg == WM_VSCROLL) && Message.LParam == 0) {
        (Message.Msg == WM_HSCROLL ? fHorzScrollBar : fVertScrollBar)->ScrollMessage(Message.WParam);
        return;
    }
    inherited::Dispatch(Message);
}

// --- TScrollBox --------------------------------------------------------------------------------------------

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    fControlStyle += {csCaptureMouse, csClickEvents, csDoubleClicks};
    SetBounds(0, 0, 185, 41);
}

void TScrollBox::SetBorderStyle(TBorderStyle Value) {
    if (Value != fBorderStyle) {
        fBorderStyle = Value;
        // As with the panel, the edge is fixed when the window is made. CreateWnd then sets the
        // bars of the new window.
        RecreateWnd();
    }
}

void TScrollBox::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    if (fBorderStyle == bsSingle)
        Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// The two bars have no setter: the control owns them for its whole life, and they are changed
// through their own properties below.
QUILL_PUBLISHED(TScrollBox, Property("AutoScroll", &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll),
                Property("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle, "TBorderStyle"),
                Property("HorzScrollBar", &TScrollBox::HorzScrollBar),
                Property("VertScrollBar", &TScrollBox::VertScrollBar));

// Setting Range through this table goes through SetRange and so turns AutoScroll off on the owning
// control.
QUILL_PUBLISHED(TControlScrollBar,
                Property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement),
                Property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition),
                Property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange),
                Property("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking),
                Property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible));
