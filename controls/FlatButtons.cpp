// The flat buttons.
#include "controls/FlatButtons.h"

#include "platform/core/Properties.h"

namespace {

// Moves each side of R inwards by By, so width and height shrink by twice By: (0, 0, 75, 25) with
// By 2 gives (2, 2, 73, 23). The size is not checked, so a rectangle smaller than that comes back
// with its sides crossed.
TRect Inset(const TRect& R, int By) {
    return Rect(R.Left + By, R.Top + By, R.Right - By, R.Bottom - By);
}

// Outlines R in clWindowFrame and gives back R less that line.
TRect WindowFrameOutline(TCanvas* Canvas, const TRect& R) {
    // The clear brush keeps Rectangle from filling the inside. It is still set on return, so a
    // caller that fills afterwards has to set bsSolid first.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetColor(clWindowFrame);
    Canvas->Rectangle(R);
    return Inset(R, 1);
}

// The face behind a pressed exclusive button: clBtnFace and clBtnHighlight in alternate pixels.
void FillDithered(TCanvas* Canvas, const TRect& R) {
    TBitmap Pattern;
    Pattern.SetSize(8, 8);
    // Even X + Y gives clBtnFace and odd gives clBtnHighlight: (0, 0) is face, (1, 0) and (0, 1)
    // are highlight. An even tile size lets the checkerboard run on without a seam from tile to
    // tile.
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            Pattern.Canvas()->SetPixels(X, Y, (X + Y) % 2 ? clBtnHighlight : clBtnFace);
    Canvas->Brush()->SetBitmap(&Pattern);
    Canvas->FillRect(R);
    // Pattern is a local, so the brush must let go of it before it is destroyed at the end of this
    // function.
    Canvas->Brush()->SetBitmap(nullptr);
}

} // namespace

// --- TFlatButton --------------------------------------------------------------------------------------------

TFlatButton::TFlatButton(TComponent* AOwner) : TFlatLook(AOwner), fGlyph(std::make_unique<TButtonGlyph>()) {
    // A change made to the glyph itself, not through SetGlyph, reaches the button by this event
    // and repaints it.
    fGlyph->OnChange = {this, &TFlatButton::GlyphChanged};
}

TFlatButton::~TFlatButton() = default;

void TFlatButton::SetGlyph(TBitmap* Value) {
    fGlyph->SetGlyph(Value);
    Invalidate();
}

void TFlatButton::SetNumGlyphs(TNumGlyphs Value) {
    if (Value == fGlyph->NumGlyphs())
        return;
    fGlyph->SetNumGlyphs(Value);
    Invalidate();
}

void TFlatButton::SetBorderKind(TFlatButtonBorderKind Value) {
    if (Value == fBorderKind)
        return;
    fBorderKind = Value;
    LookChanged();
}

void TFlatButton::SetLayout(TButtonLayout Value) {
    if (Value == fLayout)
        return;
    fLayout = Value;
    Invalidate();
}

void TFlatButton::SetMargin(int Value) {
    if (Value == fMargin || Value < -1)
        return;
    fMargin = Value;
    Invalidate();
}

void TFlatButton::SetSpacing(int Value) {
    if (Value == fSpacing)
        return;
    fSpacing = Value;
    Invalidate();
}

void TFlatButton::GlyphChanged(TObject*) {
    Invalidate();
}

// Repaints through the window, frame included; the null rectangle and region mean all of it.
// Without a window there is nothing to repaint, and the check keeps this call from asking for a
// handle too early.
void TFlatButton::LookChanged() {
    if (HandleAllocated())
        ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void TFlatButton::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // The type bits of a button style hold one value, so the old type is cleared before
    // BS_OWNERDRAW goes in. BS_DEFPUSHBUTTON lives in the same bits, which is why the default
    // state is kept in fDefaultLook instead.
    Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

void TFlatButton::SetButtonStyle(bool ADefault) {
    if (ADefault == fDefaultLook)
        return;
    fDefaultLook = ADefault;
    LookChanged();
}

// Paints the whole button for CN_DRAWITEM in a fixed order: background, frame, inner face, glyph
// with caption, focus rectangle. R narrows on the way, so each step relies on the one before.
void TFlatButton::DrawItem(const DRAWITEMSTRUCT& Item) {
    const bool Pressed = Item.itemState & ODS_SELECTED;
    const bool HasFocus = Item.itemState & ODS_FOCUS;
    TCanvas Canvas;
    Canvas.SetHandle(Item.hDC);
    TRect R = Rect(0, 0, Width(), Height());
    Canvas.Brush()->SetColor(clBtnFace);
    Canvas.FillRect(R);
    if (Flat()) {
        // Pressed decides first. Otherwise a default, focused or bbStandard button gets the window
        // frame line, and the remaining ones show a plain line or nothing until the mouse is over
        // them.
        if (Pressed)
            DrawFlatFrame(Color(), BorderColor(), ffDoubleLine, R, &Canvas);
        else if (fDefaultLook || HasFocus || fBorderKind == bbStandard) {
            R = WindowFrameOutline(&Canvas, R);
            DrawFlatFrame(Color(), BorderColor(), fMouseInControl ? ffRaised3D : ffRaised, R, &Canvas);
        } else
            DrawFlatFrame(Color(), BorderColor(), fMouseInControl ? ffRaised3D : (ShowBorder() ? ffLine : ffNone), R,
                          &Canvas);
    } else if (Pressed)
        DrawFlatFrame(Color(), BorderColor(), ffWindowFrame, R, &Canvas);
    else {
        R = WindowFrameOutline(&Canvas, R);
        DrawFlatFrame(Color(), BorderColor(), ffRaised, R, &Canvas);
    }
    // With the outline R has already lost one pixel a side, so a 75 by 25 button ends at (3, 3,
    // 72, 22); without it at (2, 2, 73, 23).
    R = Inset(R, 2);
    // WindowFrameOutline may have left the brush clear.
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clBtnFace);
    Canvas.FillRect(R);
    Canvas.SetFont(Font());
    // Shifted only after the face is filled, so the glyph and caption move while the background
    // stays put.
    if (Pressed)
        R = Rect(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
    // Disabled outranks pressed when the glyph's look is chosen.
    const TButtonState State = !Enabled() ? bsDisabled : Pressed ? bsDown : bsUp;
    fGlyph->Draw(&Canvas, R, Point(0, 0), Caption(), fLayout, fMargin, fSpacing, State);
    // Measured from the full button and not from R, so the rectangle does not move with the
    // pressed shift.
    if (fDefaultLook && HasFocus) {
        const TRect Focus = Inset(Rect(0, 0, Width(), Height()), 4);
        ::DrawFocusRect(Item.hDC, reinterpret_cast<const RECT*>(&Focus));
    }
    // The device context belongs to the sender of the message; Canvas gives it up before it is
    // destroyed.
    Canvas.SetHandle(nullptr);
}

void TFlatButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    // The parent's owner-draw requests come back to the button as CN_ messages. Result 1 reports
    // them as handled, and the inherited handler is not called.
    case CN_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam));
        Message.Result = 1;
        return;
    case CN_MEASUREITEM: {
        auto* Measure = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
        Measure->itemWidth = Width();
        Measure->itemHeight = Height();
        Message.Result = 1;
        return;
    }
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        inherited::Dispatch(Message);
        fMouseInControl = Message.Msg == CM_MOUSEENTER;
        // Only the flat frames depend on fMouseInControl, so the other look needs no repaint here.
        if (Flat())
            LookChanged();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        inherited::Dispatch(Message);
        // Focus alters both the choice of frame and the focus rectangle in DrawItem.
        LookChanged();
        return;
    case WM_LBUTTONDBLCLK:
        // The second click of a quick pair is passed on as an ordinary press, so fast clicking
        // pushes the button each time.
        Message.Msg = WM_LBUTTONDOWN;
        break;
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(Message);
        Invalidate();
        return;
    }
    inherited::Dispatch(Message);
}

// --- TFlatSpeedButton ---------------------------------------------------------------------------------------

TFlatSpeedButton::TFlatSpeedButton(TComponent* AOwner) : TFlatLook(AOwner) {
    // The speed button's own flat mode tracks the mouse for the hot frame.
    TSpeedButton::SetFlat(true);
}

void TFlatSpeedButton::SetBorderStyle(TFlatButtonBorderKind Value) {
    if (Value == fBorderStyle)
        return;
    fBorderStyle = Value;
    Invalidate();
}

void TFlatSpeedButton::Paint() {
    // Brings fState into line with Enabled before anything is drawn. On being enabled again, a
    // grouped button that is down returns to bsExclusive and any other to bsUp.
    if (!Enabled())
        fState = bsDisabled;
    else if (fState == bsDisabled)
        fState = Down() && GroupIndex() != 0 ? bsExclusive : bsUp;
    TCanvas* Canvas = this->Canvas();
    Canvas->SetFont(Font());
    TRect R = Rect(0, 0, Width(), Height());
    if (!Transparent()) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(Color());
        Canvas->FillRect(R);
    }
    // This is the speed button's own mouse tracking, which the constructor turns on through
    // TSpeedButton::SetFlat.
    const bool Hot = TSpeedButton::MouseInControl();
    const bool Pressed = fState == bsDown || fState == bsExclusive;
    // Each flat branch takes one pixel off every side and the shared inset two more, so the
    // contents keep their place when the frame changes: 24 by 24 always leaves (3, 3, 21, 21). The
    // look that is not flat leaves (1, 1, 23, 23).
    if (Flat()) {
        if (!Pressed && !Hot) {
            if (fBorderStyle == bbStandard) {
                WindowFrameOutline(Canvas, R);
                DrawFlatFrame(Color(), BorderColor(), ffButton, R, Canvas);
            } else
                DrawFlatFrame(Color(), BorderColor(), ShowBorder() ? ffLine : ffNone, R, Canvas);
            R = Inset(R, 1);
        } else if (!Pressed) {
            R = WindowFrameOutline(Canvas, R);
            DrawFlatFrame(Color(), BorderColor(), ffRaised3D, R, Canvas);
        } else {
            DrawFlatFrame(Color(), BorderColor(), Hot ? ffSunken3D : ffRaised, R, Canvas);
            R = Inset(R, 1);
        }
        R = Inset(R, 2);
    } else {
        DrawFlatFrame(Color(), BorderColor(), Pressed ? ffSunken3D : ffButton, R, Canvas);
        R = Inset(R, 1);
    }
    TPoint Offset = Point(0, 0);
    // The dither marks a button that stays down, but gives way to the plain background while the
    // mouse is over a flat one. Contents shift by a pixel for both pressed states.
    if (Pressed) {
        if (fState == bsExclusive && (!Hot || !Flat()))
            FillDithered(Canvas, R);
        Offset = Point(1, 1);
    }
    ButtonGlyph()->Draw(Canvas, R, Offset, Caption(), Layout(), Margin(), Spacing(), fState);
}

QUILL_PUBLISHED(TFlatButton, QUILL_FLAT_SHARED_PROPERTIES(TFlatButton),
                Property("Glyph", &TFlatButton::Glyph, &TFlatButton::SetGlyph),
                Property("NumGlyphs", &TFlatButton::NumGlyphs, &TFlatButton::SetNumGlyphs, "TNumGlyphs"),
                Property("BorderKind", &TFlatButton::BorderKind, &TFlatButton::SetBorderKind),
                Property("Layout", &TFlatButton::Layout, &TFlatButton::SetLayout),
                Property("Margin", &TFlatButton::Margin, &TFlatButton::SetMargin),
                Property("Spacing", &TFlatButton::Spacing, &TFlatButton::SetSpacing));
QUILL_PUBLISHED(TFlatSpeedButton, QUILL_FLAT_SHARED_PROPERTIES(TFlatSpeedButton),
                Property("BorderStyle", &TFlatSpeedButton::BorderStyle, &TFlatSpeedButton::SetBorderStyle));
