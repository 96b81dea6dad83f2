// The library's windowless push button with drop-down menu, auto-repeat and greyed flat look.
#include "controls/KitExCtrls.h"

#include "controls/KitComponentLink.h"
#include "platform/win/Forms.h"
#include "support/KitUiUtilsWin32.h"

#include <algorithm>
#include <cctype>

namespace {

// Draws and runs a windowless push button whose picture comes from a strip of state images. Mouse
// messages change the button's state, a repaint turns that state into a frame, a glyph image, a
// caption and a drop-down mark, and a release inside the button ends in a click. The glyph object
// cuts or derives one image per painting state, keeps it until something invalidates it, and
// reports its changes so that the button repaints. A press may open a menu, which finishes the
// press itself, or start a timer that repeats the click while the button is held. The dragging and
// menu-tracking flags tie these paths together, so they must be set and cleared in the order used
// here.
constexpr int MarkWidth = 9;
constexpr int MarkGlyphGap = 6;
// DrawText flags of the caption by Alignment.
constexpr UINT AlignmentFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};

TRect Inset(const TRect& R, int By) noexcept {
    return {R.Left + By, R.Top + By, R.Right - By, R.Bottom - By};
}

TRect Offset(const TRect& R, int DX, int DY) noexcept {
    return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

// Whether Caption marks Key as its accelerator ("&x", either letter case).
bool IsAccel(unsigned Key, const AnsiString& Caption) noexcept {
    // The bound stops one short of the end, so a lone "&" as the last character marks nothing and
    // Caption[I + 1] stays in range.
    for (std::size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != '&')
            continue;
        // A doubled "&&" is a literal ampersand, so both characters are skipped. In "A&&B&C" the
        // search passes the pair and compares Key with "C".
        if (Caption[I + 1] == '&') {
            ++I;
            continue;
        }
        return std::toupper(static_cast<unsigned char>(Caption[I + 1])) == std::toupper(static_cast<int>(Key & 0xFF));
    }
    return false;
}

bool IsNewStyleSystem() noexcept {
    // The low byte of the version's low word is the major number of Windows, so 4 and above count
    // as new style.
    return LOBYTE(LOWORD(::GetVersion())) >= 4;
}

// Weighted brightness in integers. The weights 77, 150 and 29 add up to 256, so white stays 255
// and no channel can overflow its byte; pure red gives 255 * 77 / 256 = 76 in all three channels.
TColor GreyOf(TColor Color) noexcept {
    const int R = Color & 0xFF;
    const int G = (Color >> 8) & 0xFF;
    const int B = (Color >> 16) & 0xFF;
    const int Y = (R * 77 + G * 150 + B * 29) / 256;
    return static_cast<TColor>(Y | (Y << 8) | (Y << 16));
}

// Copies slice Index out of the strip into a bitmap of its own. With slices of 16 by 16, index 2
// is read from X = 32.
std::unique_ptr<TBitmap> SliceOf(TBitmap* Source, int Index, TSize Size) {
    auto Slice = std::make_unique<TBitmap>();
    Slice->SetSize(Size.cx, Size.cy);
    Slice->Canvas()->CopyRect(Rect(0, 0, Size.cx, Size.cy), Source->Canvas(),
                              Bounds(Index * Size.cx, 0, Size.cx, Size.cy));
    return Slice;
}

// LineTo leaves out the end pixel, so X2, Y2 is one step past the last pixel drawn. The frame and
// triangle code count on this.
void DrawLine(TCanvas* Canvas, TColor Color, int X1, int Y1, int X2, int Y2) {
    Canvas->Pen()->SetColor(Color);
    Canvas->MoveTo(X1, Y1);
    Canvas->LineTo(X2, Y2);
}

// One pixel of TopLeft along the left and top edges, BottomRight along the right and bottom; then shrinks.
void Frame3D(TCanvas* Canvas, TRect& R, TColor TopLeft, TColor BottomRight) {
    DrawLine(Canvas, TopLeft, R.Left, R.Bottom - 1, R.Left, R.Top);
    DrawLine(Canvas, TopLeft, R.Left, R.Top, R.Right - 1, R.Top);
    DrawLine(Canvas, BottomRight, R.Right - 1, R.Top, R.Right - 1, R.Bottom - 1);
    // Drawn last and down to Left - 1, so it includes the bottom-left pixel and overwrites the one
    // the first line put there. The bottom-left and top-right corners thus both have the
    // BottomRight colour.
    DrawLine(Canvas, BottomRight, R.Right - 1, R.Bottom - 1, R.Left - 1, R.Bottom - 1);
    R = Inset(R, 1);
}

// The downward triangle of the drop-down mark: 7, 5, 3 and 1 pixels, its top row one above Top.
void DrawMarkTriangle(TCanvas* Canvas, int Left, int Top, TColor Color) {
    for (int Row = 0; Row < 4; ++Row)
        DrawLine(Canvas, Color, Left + Row, Top - 1 + Row, Left + 7 - Row, Top - 1 + Row);
}

} // namespace

// --- TKitButtonGlyph ----------------------------------------------------------------------------------------

TKitButtonGlyph::TKitButtonGlyph() : fGlyph(std::make_unique<TBitmap>()) {
    // The bitmap object is created once and never replaced, only its content changes, so this
    // handler stays attached for the glyph's whole life.
    fGlyph->OnChange = {this, &TKitButtonGlyph::GlyphChanged};
}

TKitButtonGlyph::~TKitButtonGlyph() = default;

void TKitButtonGlyph::SetGlyph(TBitmap* Value) {
    if (Value)
        fGlyph->Assign(Value);
    else
        fGlyph->SetSize(0, 0);
}

// Runs on each change of the bitmap: drops the cached images, takes the new transparent colour and
// guesses the slice count from square slices. A strip of 64 by 16 gives 4; 96 by 16 would give 6,
// more than there are states, so it counts as one picture; 40 by 16 is no multiple and keeps the
// former count. Because of this guess, a count set by hand must be set after the picture.
void TKitButtonGlyph::GlyphChanged(TObject*) {
    Invalidate();
    if (!fGlyph->Empty()) {
        fTransparentColor = fGlyph->TransparentColor();
        const int W = fGlyph->Width();
        const int H = fGlyph->Height();
        // A glyph without height has no slices to count.
        if (H > 0 && W % H == 0) {
            const int Count = W / H;
            fNumGlyphs = Count > KitGlyphStates ? 1 : Count;
        }
    }
    if (OnChange)
        OnChange(this);
}

void TKitButtonGlyph::SetNumGlyphs(int Value) {
    // Clamped before the comparison, so asking for 9 when the count is already 5 changes nothing
    // and raises no event.
    Value = std::clamp(Value, 1, KitGlyphStates);
    if (Value == fNumGlyphs)
        return;
    fNumGlyphs = Value;
    Invalidate();
    if (OnChange)
        OnChange(this);
}

void TKitButtonGlyph::SetGrayNewStyle(bool Value) {
    if (Value == fGrayNewStyle)
        return;
    fGrayNewStyle = Value;
    Invalidate();
    if (OnChange)
        OnChange(this);
}

TSize TKitButtonGlyph::ImageSize() const noexcept {
    if (fGlyph->Empty())
        return {0, 0};
    // Integer division: a strip 50 wide with 3 slices gives slices of 16, and the last 2 columns
    // are not used. A strip narrower than its count gives width 0, which StateImage answers with
    // null.
    return {fGlyph->Width() / fNumGlyphs, fGlyph->Height()};
}

void TKitButtonGlyph::Invalidate() noexcept {
    for (auto& Image : fImages)
        Image.reset();
}

// The result belongs to the cache and is valid only until the next Invalidate, so callers should
// use it at once and not keep it.
TBitmap* TKitButtonGlyph::StateImage(int State) {
    const TSize Size = ImageSize();
    if (Size.cx <= 0 || Size.cy <= 0 || State < 0 || State >= KitGlyphStates)
        return nullptr;
    // Without a third slice the pressed button shows the up image. Mapping the state before the
    // lookup makes both share one cache entry.
    if (State == bsDown && fNumGlyphs < 3)
        State = bsUp;
    if (!fImages[State])
        fImages[State] = MakeImage(State);
    return fImages[State].get();
}

// A state with its own slice is simply cut out. Otherwise the up slice is the raw material: greyed
// out for disabled, turned to grey tones for inactive, and returned unchanged for the rest, such
// as exclusive. StateImage has already checked that the size is not empty.
std::unique_ptr<TBitmap> TKitButtonGlyph::MakeImage(int State) {
    const TSize Size = ImageSize();
    if (State < fNumGlyphs)
        return SliceOf(fGlyph.get(), State, Size);
    auto Up = SliceOf(fGlyph.get(), 0, Size);
    if (State == bsDisabled)
        return fGrayNewStyle ? CreateTransparentDisabledBitmap(Up.get(), fTransparentColor)
                             : CreateDisabledBitmap(Up.get(), clBtnFace);
    if (State == KitButtonStateInactive) {
        // System colours are symbolic values, so the face colour must be resolved to RGB before it
        // can be compared with pixels.
        const TColor Face = ColorToRGB(clBtnFace);
        TCanvas* Canvas = Up->Canvas();
        for (int Y = 0; Y < Size.cy; ++Y)
            for (int X = 0; X < Size.cx; ++X) {
                const TColor Pixel = Canvas->Pixels(X, Y);
                // Transparent pixels must keep their exact colour, or they would no longer match
                // the transparent colour when the image is drawn. Face-coloured pixels stay as
                // they are so that they still blend with the button.
                if (Pixel != fTransparentColor && Pixel != Face)
                    Canvas->SetPixels(X, Y, GreyOf(Pixel));
            }
    }
    return Up;
}

// --- TKitExSpeedButton --------------------------------------------------------------------------------------

TKitExSpeedButton::TKitExSpeedButton(TComponent* AOwner)
    : TGroupedButton(AOwner), fGlyph(std::make_unique<TKitButtonGlyph>()), fOffscreen(std::make_unique<TBitmap>()) {
    SetBounds(0, 0, 25, 25);
    // Mouse capture lets a drag be followed outside the button, the opaque style fits a Paint that
    // fills the whole area, and double clicks are needed for the WM_LBUTTONDBLCLK branch of
    // WndProc.
    SetControlStyle({csCaptureMouse, csOpaque, csDoubleClicks});
    SetParentFont(true);
    SetParentShowHint(false);
    SetShowHint(true);
    fGlyph->OnChange = {this, &TKitExSpeedButton::GlyphChanged};
}

TKitExSpeedButton::~TKitExSpeedButton() {
    StopTimer();
    // Takes back the free notification asked of the menu, which may outlive the button and would
    // otherwise keep a pointer to it.
    SetDropDownMenu(nullptr);
}

bool TKitExSpeedButton::IsNewStyle() const noexcept {
    return fStyle == bsNew || (fStyle == bsAutoDetect && IsNewStyleSystem());
}

void TKitExSpeedButton::GlyphChanged(TObject*) {
    Invalidate();
}

namespace {
// Shared body of the look setters: an unchanged value costs no repaint. Field and Value must have
// the same type, since T is deduced from both.
template <class T> void StoreAndRepaint(TKitExSpeedButton* Button, T& Field, T Value) {
    if (Field == Value)
        return;
    Field = Value;
    Button->Invalidate();
}
} // namespace

void TKitExSpeedButton::SetFlat(bool Value) {
    StoreAndRepaint(this, fFlat, Value);
}
void TKitExSpeedButton::SetFlatStandard(bool Value) {
    StoreAndRepaint(this, fFlatStandard, Value);
}
void TKitExSpeedButton::SetStyle(TButtonStyle Value) {
    StoreAndRepaint(this, fStyle, Value);
}
void TKitExSpeedButton::SetLayout(TButtonLayout Value) {
    StoreAndRepaint(this, fLayout, Value);
}
void TKitExSpeedButton::SetMargin(int Value) {
    // -1 is the lowest value let through and also the default; anything lower leaves the margin as
    // it was.
    if (Value >= -1)
        StoreAndRepaint(this, fMargin, Value);
}
void TKitExSpeedButton::SetSpacing(int Value) {
    StoreAndRepaint(this, fSpacing, Value);
}
void TKitExSpeedButton::SetTransparent(bool Value) {
    StoreAndRepaint(this, fTransparent, Value);
}
void TKitExSpeedButton::SetMarkDropDown(bool Value) {
    StoreAndRepaint(this, fMarkDropDown, Value);
}
void TKitExSpeedButton::SetGrayedInactive(bool Value) {
    StoreAndRepaint(this, fGrayedInactive, Value);
}
void TKitExSpeedButton::SetWordWrap(bool Value) {
    StoreAndRepaint(this, fWordWrap, Value);
}
void TKitExSpeedButton::SetAlignment(TAlignment Value) {
    StoreAndRepaint(this, fAlignment, Value);
}

void TKitExSpeedButton::SetDropDownMenu(TPopupMenu* Value) {
    // The link is made first, whatever the mark setting. The repaint is needed only when the mark
    // is shown, because the mark appears only while a menu is attached.
    if (LinkComponent(this, fDropDownMenu, Value) && fMarkDropDown)
        Invalidate();
}

// The menu is not owned, so when it is destroyed elsewhere the pointer must be cleared here,
// before the next press or paint reads it.
void TKitExSpeedButton::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fDropDownMenu) {
        fDropDownMenu = nullptr;
        if (fMarkDropDown)
            Invalidate();
    }
}

// Switching off destroys the timer at once, even during a press. Switching on only sets the flag;
// the timer is made by the next press.
void TKitExSpeedButton::SetAllowTimer(bool Value) {
    fAllowTimer = Value;
    if (!Value)
        fRepeatTimer.reset();
}

void TKitExSpeedButton::StopTimer() noexcept {
    if (fRepeatTimer)
        fRepeatTimer->SetEnabled(false);
}

void TKitExSpeedButton::TimerTick(TObject*) {
    // The first tick comes after the initial pause, and from here on the shorter interval applies.
    // With the defaults, a held button clicks after about 500 ms and then about every 100 ms,
    // until the next press sets the pause again.
    fRepeatTimer->SetInterval(fRepeatInterval);
    // While the mouse is dragged off the button the state is up, so ticks pass without a click,
    // but the timer runs on and clicking resumes when the mouse comes back.
    if (fState == bsDown && MouseCapture()) {
        try {
            Click();
        } catch (...) {
            // Without this, a failing click handler would be called again at each tick and fail
            // each time. The flag stays off until someone sets it again.
            SetAllowTimer(false);
            throw;
        }
    }
}

void TKitExSpeedButton::Click() {
    // Set before the inherited click, so that an event handler run by it can still replace the
    // form's result.
    if (TCustomForm* Form = GetParentForm(this))
        Form->SetModalResult(fModalResult);
    inherited::Click();
}

bool TKitExSpeedButton::Inside(int X, int Y) {
    const TRect Client = ClientRect();
    return X >= 0 && X < Client.Width() && Y >= 0 && Y <= Client.Height();
}

// The point is chosen to suit the menu's own alignment: below the button, a left-aligned menu
// starts one pixel left of it and a right-aligned one ends one pixel past its right edge. A button
// 25 wide and 25 high gives (-1, 25) and (26, 25).
TPoint TKitExSpeedButton::DropDownPoint() const {
    const TPopupAlignment Align = fDropDownMenu ? fDropDownMenu->Alignment() : paLeft;
    if (fMenuPosition == dmpBottom) {
        switch (Align) {
        case paLeft:
            return {-1, Height()};
        case paRight:
            return {Width() + 1, Height()};
        default:
            return {Width() / 2, Height()};
        }
    }
    switch (Align) {
    case paLeft:
        return {Width(), -1};
    case paRight:
        return {-1, -1};
    default:
        return {Width() / 2, Height()};
    }
}

// Called only from MouseDown with a menu attached and fMenuTracking set. Popup returns after the
// menu has closed, and the MouseUp call then resets the state and fDragging. As fMenuTracking is
// still set, that release raises no Click, and with fDragging cleared MouseDown starts no repeat
// timer.
void TKitExSpeedButton::OpenDropDownMenu() {
    if (TCustomForm* Form = GetParentForm(this))
        Form->Perform(CM_CANCELMODE);
    fDropDownMenu->SetPopupComponent(this);
    const TPoint P = const_cast<TKitExSpeedButton*>(this)->ClientToScreen(DropDownPoint());
    fDropDownMenu->Popup(P.X, P.Y);
    // The menu took the release of the mouse button: finish the press now.
    TPoint Cursor{};
    ::GetCursorPos(reinterpret_cast<POINT*>(&Cursor));
    const TPoint Client = ScreenToClient(Cursor);
    MouseUp(mbLeft, {}, Client.X, Client.Y);
    RemoveQueuedClicks();
}

// A click that closed the menu must not open it again.
void TKitExSpeedButton::RemoveQueuedClicks() {
    // A windowless control gets its mouse messages through the parent's window, so without that
    // window there is no queue to look at.
    if (!Parent() || !Parent()->HandleAllocated())
        return;
    MSG Msg{};
    const TRect Bounds = BoundsRect();
    while (::PeekMessageA(&Msg, Parent()->Handle(), WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_NOREMOVE)) {
        // The coordinates are signed 16-bit values relative to the parent's client area, the same
        // system as BoundsRect. The casts to short keep positions left of or above the parent
        // negative.
        const TPoint P{static_cast<short>(LOWORD(Msg.lParam)), static_cast<short>(HIWORD(Msg.lParam))};
        // A release, or a press outside the button, ends the search and stays queued for its
        // proper receiver. Messages are first peeked without removal for this reason.
        if (Msg.message == WM_LBUTTONUP || !Bounds.Contains(P))
            break;
        ::PeekMessageA(&Msg, Parent()->Handle(), Msg.message, Msg.message, PM_REMOVE);
    }
}

void TKitExSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A press that arrives while the menu is open would start a second press inside the first.
    if (fMenuTracking)
        return;
    inherited::MouseDown(Button, Shift, X, Y);
    if (Enabled() && !fMouseInControl)
        SetMouseInControl(true);
    if (Button != mbLeft || !Enabled())
        return;
    // A group button that is already down keeps its exclusive look. Otherwise the pressed look is
    // painted at once, because the menu opened below would hold up an ordinary repaint.
    if (!fDown) {
        fState = bsDown;
        Repaint();
    }
    fDragging = true;
    fMenuTracking = true;
    if (fDropDownMenu && fDropDownMenu->AutoPopup() && !ComponentState().Contains(csDesigning))
        OpenDropDownMenu();
    fMenuTracking = false;
    // fDragging is false again if the menu finished the press, so only a press still being held
    // starts the repeat.
    if (fAllowTimer && fDragging) {
        if (!fRepeatTimer) {
            fRepeatTimer = std::make_unique<TTimer>(nullptr);
            fRepeatTimer->OnTimer = {this, &TKitExSpeedButton::TimerTick};
        }
        fRepeatTimer->SetInterval(fInitPause);
        fRepeatTimer->SetEnabled(true);
    }
}

void TKitExSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    inherited::MouseMove(Shift, X, Y);
    if (!fDragging)
        return;
    // Dragging off the button lifts it and dragging back presses it again, while a group button
    // that is down does not change until the release.
    const TButtonState NewState = fDown ? bsExclusive : (Inside(X, Y) ? bsDown : bsUp);
    if (NewState != fState) {
        fState = NewState;
        Repaint();
    }
}

void TKitExSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Comes before all checks, so the release of any button ends the repeat, even when the rest of
    // the handling is skipped.
    StopTimer();
    inherited::MouseUp(Button, Shift, X, Y);
    if (!fDragging || Button != mbLeft)
        return;
    fDragging = false;
    const bool In = Inside(X, Y);
    if (GroupIndex() == 0) {
        fState = bsUp;
        fMouseInControl = false;
        Invalidate();
    } else if (In) {
        // Only a release inside toggles a grouped button. A release outside leaves its down value
        // alone and merely puts the exclusive look back.
        SetDown(!fDown);
        Invalidate();
    } else {
        if (fDown)
            fState = bsExclusive;
        Invalidate();
    }
    // Comes after the state changes, so a click handler sees the button already released or
    // toggled. A held button that repeated its click gets one more here on release.
    if (In && !fMenuTracking)
        Click();
}

void TKitExSpeedButton::SetMouseInControl(bool Value) {
    if (ComponentState().Contains(csDesigning) || (Value && !Enabled()))
        return;
    // Leaving is ignored during a drag, so a flat button does not lose its raised look while the
    // mouse is still held.
    if (!Value && fDragging)
        return;
    if (Value == fMouseInControl)
        return;
    // Stored before the event, so that a handler reading MouseInControl gets the new value.
    fMouseInControl = Value;
    if (fFlat)
        Invalidate();
    const TNotifyEvent& Event = Value ? OnMouseEnter : OnMouseLeave;
    if (Event)
        Event(this);
}

void TKitExSpeedButton::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_BUTTONPRESSED:
        FollowPressedButton(Message);
        return;
    case CM_MOUSEENTER:
        SetMouseInControl(true);
        return;
    case CM_MOUSELEAVE:
        SetMouseInControl(false);
        return;
    case CM_DIALOGCHAR:
        if (Enabled() && Visible() && IsAccel(static_cast<unsigned>(Message.WParam), Caption())) {
            Click();
            // A result of 1 tells the sender that the key was used, which ends its search for a
            // matching accelerator.
            Message.Result = 1;
            return;
        }
        break;
    case CM_ENABLEDCHANGED:
    case WM_SYSCOLORCHANGE:
        // The derived images contain system colours, so they must be made again when those change.
        fGlyph->Invalidate();
        Invalidate();
        break;
    case WM_LBUTTONDBLCLK:
        inherited::WndProc(Message);
        if (fDown && OnDblClick)
            OnDblClick(this);
        return;
    default:
        break;
    }
    inherited::WndProc(Message);
}

// A flat button away from the mouse is inactive even when it is disabled or exclusive. Paint
// therefore looks at fState again for those two.
int TKitExSpeedButton::PaintState() const noexcept {
    if (fFlat && !fMouseInControl && !ComponentState().Contains(csDesigning) && fState != bsDown)
        return KitButtonStateInactive;
    return fState;
}

// Draws the border and shrinks R to what is left for the content. A raised new-style button of 25
// by 25 loses two pixels on each side, leaving 21 by 21; a flat one loses one, leaving 23 by 23.
void TKitExSpeedButton::DrawFrame(TCanvas* Canvas, TRect& R, bool Pressed) const {
    if (IsNewStyle()) {
        if (!Pressed) {
            if (fFlat) {
                Frame3D(Canvas, R, clBtnHighlight, clBtnShadow);
            } else {
                Frame3D(Canvas, R, clBtnHighlight, clWindowFrame);
                Frame3D(Canvas, R, clBtnFace, clBtnShadow);
            }
        } else if (fFlat) {
            Frame3D(Canvas, R, clBtnShadow, clBtnHighlight);
        } else {
            Frame3D(Canvas, R, clWindowFrame, clBtnHighlight);
            Frame3D(Canvas, R, clBtnShadow, clBtnFace);
        }
        return;
    }
    if (fFlat) {
        if (Pressed)
            Frame3D(Canvas, R, clWindowFrame, clBtnHighlight);
        else
            Frame3D(Canvas, R, clBtnHighlight, clWindowFrame);
        return;
    }
    Frame3D(Canvas, R, clWindowFrame, clWindowFrame);
    if (Pressed) {
        // Only the left and top edges get a shadow here and R is not shrunk, so the pressed
        // content area is one pixel larger on each side than the raised one.
        DrawLine(Canvas, clBtnShadow, R.Left, R.Bottom - 1, R.Left, R.Top);
        DrawLine(Canvas, clBtnShadow, R.Left, R.Top, R.Right, R.Top);
    } else {
        Frame3D(Canvas, R, clBtnHighlight, clBtnShadow);
    }
}

void TKitExSpeedButton::Paint() {
    FollowEnabled();
    const int Painting = PaintState();
    // Everything is drawn into this bitmap and copied to the screen in one step, so the background
    // is never seen without its content.
    fOffscreen->SetSize(Width(), Height());
    TCanvas* Canvas = fOffscreen->Canvas();
    TRect R = Rect(0, 0, Width(), Height());
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->FillRect(R);
    if (fTransparent)
        CopyParentImage(this, Canvas);
    const bool Pressed = fState == bsDown || fState == bsExclusive;
    if (Painting != KitButtonStateInactive || fState == bsExclusive)
        DrawFrame(Canvas, R, Pressed);
    else
        R = Inset(R, 2);
    if (fState == bsExclusive && !fTransparent && (!fFlat || Painting == KitButtonStateInactive)) {
        Canvas->Brush()->SetBitmap(AllocPatternBitmap(clBtnFace, clBtnHighlight));
        Canvas->FillRect(R);
        // The pattern bitmap is not owned by the brush, so it is detached as soon as the area is
        // filled.
        Canvas->Brush()->SetBitmap(nullptr);
    }
    // Moves glyph, caption and mark one pixel right and down, which makes the button look pushed
    // in.
    if (Pressed)
        R = Offset(R, 1, 1);
    // Disabled wins over inactive, so a disabled flat button shows its disabled image. With
    // GrayedInactive off the real state is used, and the inactive image is never chosen.
    int GlyphState = (fState == bsDisabled || !fGrayedInactive) ? static_cast<int>(fState) : Painting;
    // The exclusive slice stands in for the grey one; where the strip has none, that is a copy of
    // the up slice, so the glyph keeps its colours.
    if (fFlatStandard && GlyphState == KitButtonStateInactive)
        GlyphState = bsExclusive;
    PaintGlyph(Canvas, R, fMarkDropDown && fDropDownMenu, GlyphState);
    TCanvas* Target = this->Canvas();
    Target->CopyRect(Rect(0, 0, Width(), Height()), Canvas, Rect(0, 0, Width(), Height()));
}

void TKitExSpeedButton::PaintGlyph(TCanvas* Canvas, const TRect& Client, bool DrawMark, int GlyphState) {
    TBitmap* Image = fGlyph->StateImage(GlyphState);
    TSize GlyphSize = Image ? fGlyph->ImageSize() : TSize{0, 0};
    AnsiString Text = Caption();
    Canvas->Font()->Assign(Font());
    const bool Sideways = fLayout == blGlyphLeft || fLayout == blGlyphRight;
    // Width left for the caption beside the glyph, with 4 pixels kept free. A client width of 71
    // with a 16-pixel glyph and spacing 1 leaves 71 - 17 - 4 = 50, or 41 with the mark. A negative
    // spacing counts as 0.
    int TextRoom = Client.Width() - (Sideways ? GlyphSize.cx + std::max(fSpacing, 0) : 0) - 4;
    if (DrawMark && Sideways)
        TextRoom -= MarkWidth;
    if (!fWordWrap && !Text.empty())
        Text = ShortenTextToWidth(Text, Canvas, std::max(TextRoom, 0));
    TRect TextBounds = Rect(0, 0, std::max(TextRoom, 0), 0);
    // DT_CALCRECT draws nothing and only writes the needed size into TextBounds. For wrapped text,
    // the width passed in decides where lines break.
    if (!Text.empty())
        ::DrawTextA(Canvas->Handle(), Text.c_str(), -1, reinterpret_cast<RECT*>(&TextBounds),
                    DT_CALCRECT | (fWordWrap ? DT_WORDBREAK : DT_SINGLELINE));
    TSize TextSize{Text.empty() ? 0 : TextBounds.Width(), Text.empty() ? 0 : TextBounds.Height()};
    // The mark's room is added to the caption or to the glyph before placing, so that the pair is
    // positioned together with its mark.
    const bool MarkAfterText = GlyphSize.cx == 0 || fLayout == blGlyphLeft;
    if (DrawMark) {
        if (MarkAfterText)
            TextSize.cx += MarkWidth;
        else
            GlyphSize.cx += MarkGlyphGap;
    }

    // Glyph and text go where a speed button puts them.
    const TGlyphTextPlacement Place = PlaceGlyphAndText(Client, GlyphSize, TextSize, fLayout, fMargin, fSpacing, false);
    const TPoint GlyphPos = Place.Glyph, TextPos = Place.Text;

    if (Image)
        DrawBitmapTransparent(Canvas, GlyphPos.X, GlyphPos.Y, Image, fGlyph->TransparentColor());
    // Takes the mark's room off again, so the caption is drawn only in its own measured width.
    const int TextWidth = TextSize.cx - (DrawMark && MarkAfterText ? MarkWidth : 0);
    if (!Text.empty()) {
        TRect TextRect = Bounds(TextPos.X, TextPos.Y, TextWidth, TextSize.cy);
        // A single line fills its measured rectangle exactly, so the alignment shows only between
        // the lines of a wrapped caption.
        const UINT Flags = AlignmentFlags[fAlignment] | (fWordWrap ? DT_WORDBREAK : DT_SINGLELINE);
        // A solid brush would fill the background behind the letters and cover the pattern or the
        // parent's image.
        Canvas->Brush()->SetStyle(bsClear);
        auto DrawCaption = [&](TRect Where, TColor Color) {
            ::SetTextColor(Canvas->Handle(), ColorToRGB(Color));
            ::DrawTextA(Canvas->Handle(), Text.c_str(), -1, reinterpret_cast<RECT*>(&Where), Flags);
        };
        if (fState == bsDisabled) {
            // The light copy, one pixel lower and to the right, goes first so that the dark text
            // lies on top and looks engraved.
            DrawCaption(Offset(TextRect, 1, 1), clBtnHighlight);
            DrawCaption(TextRect, clBtnShadow);
        } else {
            DrawCaption(TextRect, Font()->Color());
        }
    }
    if (!DrawMark)
        return;
    TPoint Mark;
    if (!MarkAfterText) {
        // GlyphSize.cx already includes the gap, so it is taken off again. A 16-pixel glyph at X =
        // 10 gives 10 + 22 - 6 + 1 = 27, one free column after the glyph's last one at 25.
        Mark = {GlyphPos.X + GlyphSize.cx - MarkGlyphGap + 1, GlyphPos.Y + GlyphSize.cy / 2};
    } else if (Text.empty()) {
        Mark = {Client.Left + (Client.Width() - 7) / 2, Client.Top + Client.Height() / 2};
    } else {
        Mark = {TextPos.X + TextWidth + 3, TextPos.Y + TextSize.cy / 2};
    }
    if (fState == bsDisabled) {
        DrawMarkTriangle(Canvas, Mark.X + 1, Mark.Y + 1, clBtnHighlight);
        DrawMarkTriangle(Canvas, Mark.X, Mark.Y, clBtnShadow);
    } else {
        DrawMarkTriangle(Canvas, Mark.X, Mark.Y, clBtnText);
    }
}

// Each entry names its setter, so a value set by property name passes the same checks as a direct
// call; a Margin below -1, for example, is refused here too.
QUILL_PUBLISHED(TKitExSpeedButton,
                Property("AllowAllUp", &TKitExSpeedButton::AllowAllUp, &TKitExSpeedButton::SetAllowAllUp),
                Property("GroupIndex", &TKitExSpeedButton::GroupIndex, &TKitExSpeedButton::SetGroupIndex),
                Property("Down", &TKitExSpeedButton::Down, &TKitExSpeedButton::SetDown),
                Property("Flat", &TKitExSpeedButton::Flat, &TKitExSpeedButton::SetFlat),
                Property("FlatStandard", &TKitExSpeedButton::FlatStandard, &TKitExSpeedButton::SetFlatStandard),
                Property("Style", &TKitExSpeedButton::Style, &TKitExSpeedButton::SetStyle),
                Property("Layout", &TKitExSpeedButton::Layout, &TKitExSpeedButton::SetLayout),
                Property("Margin", &TKitExSpeedButton::Margin, &TKitExSpeedButton::SetMargin),
                Property("Spacing", &TKitExSpeedButton::Spacing, &TKitExSpeedButton::SetSpacing),
                Property("Transparent", &TKitExSpeedButton::Transparent, &TKitExSpeedButton::SetTransparent),
                Property("MarkDropDown", &TKitExSpeedButton::MarkDropDown, &TKitExSpeedButton::SetMarkDropDown),
                Property("GrayedInactive", &TKitExSpeedButton::GrayedInactive, &TKitExSpeedButton::SetGrayedInactive),
                Property("AllowTimer", &TKitExSpeedButton::AllowTimer, &TKitExSpeedButton::SetAllowTimer),
                Property("NumGlyphs", &TKitExSpeedButton::NumGlyphs, &TKitExSpeedButton::SetNumGlyphs),
                Property("GrayNewStyle", &TKitExSpeedButton::GrayNewStyle, &TKitExSpeedButton::SetGrayNewStyle),
                Property("WordWrap", &TKitExSpeedButton::WordWrap, &TKitExSpeedButton::SetWordWrap));
