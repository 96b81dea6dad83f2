// The flat check box, radio button, label and group box.
#include "controls/FlatCheckControls.h"

#include "platform/core/Properties.h"

// --- TFlatLabel -----------------------------------------------------------------------------------------------

void TFlatLabel::DrawCaption(TRect R, UINT Flags) {
    TCanvas* C = Canvas();
    const AnsiString Caption = this->Caption();
    const bool Blank = Caption.empty() || (ShowAccelChar() && Caption == "&");
    // An empty caption, or a lone "&" that would only be an accelerator mark, is drawn as one
    // space, so DrawTextA gets some text in either case.
    const AnsiString Text = Blank ? AnsiString(" ") : Caption;
    // Without accelerators an ampersand is an ordinary character and has to be drawn as such.
    if (!ShowAccelChar())
        Flags |= DT_NOPREFIX;
    C->SetFont(Font());
    // Set after SetFont, which would replace the colour. Disabled grey wins over the hover colour.
    C->Font()->SetColor(!Enabled() ? clGrayText : fMouseInControl ? fFocusedColor : Font()->Color());
    C->Brush()->SetStyle(bsClear);
    HDC DC = C->Handle();
    ::DrawTextA(DC, Text.c_str(), static_cast<int>(Text.size()), reinterpret_cast<RECT*>(&R), Flags);
}

void TFlatLabel::Paint() {
    TCanvas* C = Canvas();
    const TRect Client = ClientRect();
    if (!Transparent()) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Color());
        C->Pen()->SetColor(Color());
        C->FillRect(Client);
    }
    // Indexed by Alignment(), so the order must follow the values of TAlignment: left, right,
    // centre.
    static constexpr UINT AlignFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    // Under the mouse the caption is wrapped over the whole client area and DrawTextA does the
    // aligning. Otherwise it is a single line whose position is worked out below.
    if (fMouseInControl && Enabled()) {
        DrawCaption(Client, DT_EXPANDTABS | DT_WORDBREAK | AlignFlags[Alignment()]);
        return;
    }
    if (Caption().empty())
        return;
    C->SetFont(Font());
    const int TextWidth = C->TextWidth(Caption());
    // With a width of 100 and a text of 40, X is 0, 60 or 30 for left, right and centre. A text
    // wider than the label makes X negative for the last two, so its start is cut off.
    const int X = Alignment() == taLeftJustify    ? 0
                  : Alignment() == taRightJustify ? Width() - TextWidth
                                                  : (Width() - TextWidth) / 2;
    DrawCaption(Rect(X, 0, X + TextWidth, Client.Height()), DT_SINGLELINE | DT_LEFT);
}

void TFlatLabel::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        inherited::Dispatch(Message);
        // Changed before Repaint, because Paint and DrawCaption read it to choose the layout and
        // the colour.
        fMouseInControl = Message.Msg == CM_MOUSEENTER;
        Repaint();
        return;
    }
    inherited::Dispatch(Message);
}

// --- TFlatGroupBox --------------------------------------------------------------------------------------------

TFlatGroupBox::TFlatGroupBox(TComponent* AOwner) : TFlatLook(AOwner) {
    SetControlStyle(
        TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable});
    SetBounds(0, 0, 185, 105);
}

void TFlatGroupBox::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // Stops Windows from redrawing the whole box on each change of size through the class style;
    // the WM_SIZE case in Dispatch invalidates it instead.
    Params.WindowClass.style &= ~UINT(CS_HREDRAW | CS_VREDRAW);
}

// Measures on the canvas only if that already has a handle; otherwise the height comes from the
// font alone.
int TFlatGroupBox::CaptionHeight() {
    TCanvas* C = Canvas();
    if (!C->HandleAllocated())
        return detail::FontLineHeight(Font());
    C->SetFont(Font());
    return C->TextHeight("0");
}

void TFlatGroupBox::AdjustClientRect(TRect& Rect) {
    inherited::AdjustClientRect(Rect);
    // Keeps child controls below the caption line. With a line height of 13, (0, 0, 185, 105)
    // becomes (2, 15, 183, 103) after the inset. The parameter hides the function Rect, hence the
    // ::Rect in the next statement.
    Rect.Top += detail::FontLineHeight(Font());
    // The inset of the 3-D look, which new-style controls always have.
    Rect = ::Rect(Rect.Left + 2, Rect.Top + 2, Rect.Right - 2, Rect.Bottom - 2);
}

void TFlatGroupBox::Paint() {
    TCanvas* C = Canvas();
    C->SetFont(Font());
    const int H = C->TextHeight("0");
    // The top edge runs through the middle of the caption line: a text height of 13 puts it at 5.
    TRect Frame = Rect(0, H / 2 - 1, Width(), Height());
    C->Brush()->SetStyle(bsClear);
    // Two frames one pixel apart give the etched look. The shadow is drawn second, so it wins
    // where the two cross. A flat box gets this look only with fActivate set and the mouse inside.
    if (!Flat() || (fActivate && fMouseInControl)) {
        C->Brush()->SetColor(clBtnHighlight);
        C->FrameRect(Rect(Frame.Left + 1, Frame.Top + 1, Frame.Right, Frame.Bottom));
        C->Brush()->SetColor(clBtnShadow);
        C->FrameRect(Rect(Frame.Left, Frame.Top, Frame.Right - 1, Frame.Bottom - 1));
    } else {
        C->Brush()->SetColor(BorderColor());
        C->FrameRect(Frame);
    }
    const AnsiString Text = Caption();
    if (Text.empty())
        return;
    // DT_CALCRECT draws nothing; it widens the empty R to the size of the text, starting 8 pixels
    // from the left edge.
    TRect R = Rect(8, 0, 8, H);
    ::DrawTextA(C->Handle(), Text.c_str(), static_cast<int>(Text.size()), reinterpret_cast<RECT*>(&R),
                DT_SINGLELINE | DT_CALCRECT);
    // The solid brush gives the text an opaque background in the box's colour, which breaks the
    // frame line behind the caption. The caption must therefore be drawn after the frame.
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    ::DrawTextA(C->Handle(), Text.c_str(), static_cast<int>(Text.size()), reinterpret_cast<RECT*>(&R), DT_SINGLELINE);
}

void TFlatGroupBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
        inherited::Dispatch(Message);
        // Paint uses the etched frame whenever the box is not flat, so the mouse makes no
        // difference there.
        if (!Flat())
            return;
        POINT Cursor;
        ::GetCursorPos(&Cursor);
        // The messages alone do not decide: a leave that comes while the cursor is still inside,
        // as when it moves onto a child control, keeps the box hot. The edges count as inside on
        // entering but as outside on leaving, so with a width of 185 an X of 185 sets the flag on
        // entry and clears it on leaving.
        const TPoint P = ScreenToClient(Point(Cursor.x, Cursor.y));
        if (Message.Msg == CM_MOUSEENTER)
            fMouseInControl = P.X >= 0 && P.X <= Width() && P.Y >= 0 && P.Y <= Height();
        else if (!(P.X > 0 && P.X < Width() && P.Y > 0 && P.Y < Height()))
            fMouseInControl = false;
        if (fActivate)
            Invalidate();
        return;
    }
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        inherited::Dispatch(Message);
        Invalidate();
        // The font sets how much AdjustClientRect reserves for the caption, so the child controls
        // have to be laid out again.
        Realign();
        return;
    case WM_SIZE:
        inherited::Dispatch(Message);
        Invalidate();
        return;
    }
    inherited::Dispatch(Message);
}

// The properties that the check box and the radio button publish alike. It is a macro because the
// member pointers need the class name, and it ends without a comma so that a list can close with
// it or go on.
#define QUILL_FLAT_CHECK_PROPERTIES(Class)                                                                             \
    Property("Flat", &Class::Flat, &Class::SetFlat),                                                                   \
        Property("ButtonStyle", &Class::ButtonStyle, &Class::SetButtonStyle),                                          \
        Property("ButtonAlignment", &Class::ButtonAlignment, &Class::SetButtonAlignment),                              \
        Property("Alignment", &Class::Alignment, &Class::SetAlignment),                                                \
        Property("Version", &Class::Version, &Class::SetVersion)

// The check box's caption and state are published as a plain check box's are, so form storage and translation
// reach them by name.
QUILL_PUBLISHED(TFlatCheckBox, QUILL_FLAT_CHECK_PROPERTIES(TFlatCheckBox),
                Property("Caption", &TControl::Caption, &TControl::SetCaption),
                Property("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked),
                Property("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState));
QUILL_PUBLISHED(TFlatRadioButton, QUILL_FLAT_CHECK_PROPERTIES(TFlatRadioButton));
QUILL_PUBLISHED(TFlatLabel, Property("FocusedColor", &TFlatLabel::FocusedColor, &TFlatLabel::SetFocusedColor, "TColor"),
                Property("Version", &TFlatLabel::Version, &TFlatLabel::SetVersion));
// Activate lets the mouse bring up the etched frame on a flat box.
QUILL_PUBLISHED(TFlatGroupBox, QUILL_FLAT_SHARED_PROPERTIES(TFlatGroupBox),
                Property("Activate", &TFlatGroupBox::Activate, &TFlatGroupBox::SetActivate));
