// Drawn controls: the 3-D frame routine, labels, pictures, shapes and bevels.
#include "platform/win/ExtCtrls.h"

#include "platform/win/ControlsDetail.h"

#include <algorithm>
#include <array>

// Works from the outside in, one single-pixel ring per pass, so Rect ends up as the area inside
// the frame. A Width of 0 or less leaves Rect alone but still sets the pen's width and style. The
// canvas pen is not restored: after at least one ring it keeps BottomColor.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetStyle(psSolid);
    for (int I = 0; I < Width; ++I) {
        // The last pixel of a polyline is not drawn: the bottom colour takes both far corners.
        const int L = Rect.Left, T = Rect.Top, R = Rect.Right - 1, B = Rect.Bottom - 1;
        Canvas->Pen()->SetColor(TopColor);
        const std::array<TPoint, 3> TopLeft{{{L, B}, {L, T}, {R, T}}};
        Canvas->Polyline(TopLeft);
        Canvas->Pen()->SetColor(BottomColor);
        // The line runs on to L - 1 because its end point stays unpainted; stopping at L would
        // leave the bottom left corner in the top colour. For a Rect of (0, 0, 10, 10) it covers
        // column 9 and row 9 from x = 9 down to 0, and the next ring starts from (1, 1, 9, 9).
        const std::array<TPoint, 3> BottomRight{{{R, T}, {R, B}, {L - 1, B}}};
        Canvas->Polyline(BottomRight);
        Rect = ::Rect(Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1);
    }
}

// --- TCustomLabel ------------------------------------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // fTransparent starts as false, and Paint then fills the whole client area, which is what
    // csOpaque declares.
    fControlStyle += {csOpaque, csReplicatable};
    SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
    detail::ChangeAndInvalidate(*this, fAlignment, Value);
}

void TCustomLabel::SetLayout(TTextLayout Value) {
    detail::ChangeAndInvalidate(*this, fLayout, Value);
}

void TCustomLabel::SetAutoSize(bool Value) {
    if (Value != fAutoSize) {
        // Switching it off keeps the current bounds, since AdjustBounds returns at once without
        // AutoSize.
        fAutoSize = Value;
        AdjustBounds();
    }
}

void TCustomLabel::SetWordWrap(bool Value) {
    // Wrapping decides both the width that is kept and the height of the text, so a real change
    // needs a new measurement as well as a repaint.
    if (detail::ChangeAndInvalidate(*this, fWordWrap, Value))
        AdjustBounds();
}

void TCustomLabel::SetTransparent(bool Value) {
    if (Value == fTransparent)
        return;
    fTransparent = Value;
    detail::ApplyTransparency(*this, Value);
}

void TCustomLabel::SetShowAccelChar(bool Value) {
    // An "&" takes up room when it is shown literally and none when it is a prefix, so the
    // measured size can change.
    if (detail::ChangeAndInvalidate(*this, fShowAccelChar, Value))
        AdjustBounds();
}

void TCustomLabel::Dispatch(TMessage& Message) {
    inherited::Dispatch(Message);
    if (Message.Msg == CM_TEXTCHANGED || Message.Msg == CM_FONTCHANGED)
        AdjustBounds();
}

void TCustomLabel::Loaded() {
    inherited::Loaded();
    // AdjustBounds does nothing while csLoading is set, so the measurements skipped during loading
    // are made up for here, after the inherited step.
    AdjustBounds();
}

UINT TCustomLabel::DrawTextFlags() const noexcept {
    // Indexed by fAlignment, so the entries must stay in the order of TAlignment's values.
    static constexpr UINT Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    return DT_EXPANDTABS | (fWordWrap ? DT_WORDBREAK : 0) | Alignments[fAlignment];
}

// Both measuring and painting come through here, so they use the same font and prefix handling and
// a measured size fits what is drawn later.
void TCustomLabel::DoDrawText(TRect& Rect, UINT Flags) {
    const AnsiString Shown = Caption();
    // A lone "&" with accelerators on draws no character, so it counts as empty. The blank stands
    // in only while measuring; painting uses the real caption.
    const bool MeasureBlank = (Flags & DT_CALCRECT) && (Shown.empty() || (fShowAccelChar && Shown == "&"));
    const AnsiString Text = MeasureBlank ? AnsiString(1, ' ') : Shown;
    if (!fShowAccelChar)
        Flags |= DT_NOPREFIX;
    TCanvas* C = Canvas();
    C->SetFont(Font());
    // Has to follow SetFont, which would otherwise put the control's own text colour back.
    if (!Enabled())
        C->Font()->SetColor(clGrayText);
    C->Brush()->SetStyle(bsClear);
    RECT R{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
    ::DrawTextA(C->Handle(), Text.data(), static_cast<int>(Text.size()), &R, Flags);
    Rect = ::Rect(R.left, R.top, R.right, R.bottom);
}

void TCustomLabel::Paint() {
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    if (!fTransparent) {
        C->Brush()->SetColor(Color());
        C->FillRect(R);
    }
    const UINT Flags = DrawTextFlags();
    if (fLayout != tlTop) {
        // Measures on a copy, because DT_CALCRECT shrinks the rectangle and R must keep the full
        // client width for right and centre alignment.
        TRect Text = R;
        DoDrawText(Text, Flags | DT_CALCRECT);
        // With a client height of 40 and text 13 high, Free is 27: bottom layout starts at 27,
        // centre at 13. Text taller than the client makes Free negative, so the start moves above
        // the top edge and bottom layout still shows the last line.
        const int Free = R.Height() - Text.Height();
        R.Top += fLayout == tlBottom ? Free : Free / 2;
    }
    DoDrawText(R, Flags);
}

void TCustomLabel::AdjustBounds() {
    if (!fAutoSize || ComponentState().Contains(csLoading))
        return;
    TRect R = ClientRect();
    {
        // Lives only for this block, so the binding is gone before SetBounds runs.
        detail::TMeasuringBinding Measuring(*Canvas());
        DoDrawText(R, DrawTextFlags() | DT_CALCRECT);
    }
    // A wrapping label keeps its width: the words wrap at it.
    const int NewWidth = fWordWrap ? Width() : R.Width();
    // Keeps the edge named by Alignment in place. Going from Left 100 and width 65 to width 40, a
    // right-aligned label moves to 125 (right edge still 165) and a centred one to 112. A wrapping
    // label has no difference in width and stays put.
    int X = Left();
    if (fAlignment == taRightJustify)
        X += Width() - NewWidth;
    else if (fAlignment == taCenter)
        X += (Width() - NewWidth) / 2;
    SetBounds(X, Top(), NewWidth, R.Height());
}

QUILL_PUBLISHED(TLabel, Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment),
                Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize),
                Property("Caption", &TLabel::Caption, &TLabel::SetCaption),
                Property("Layout", &TLabel::Layout, &TLabel::SetLayout),
                Property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar),
                Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent),
                Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap));

// --- TImage ------------------------------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), fPicture(std::make_unique<TPicture>()) {
    fControlStyle += {csReplicatable};
    fPicture->OnChange = {this, &TImage::PictureChanged};
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

void TImage::SetPicture(TPicture* Value) {
    // fPicture itself is never replaced, so its OnChange link to this control stays in place and
    // the caller keeps its own Value.
    fPicture->Assign(Value);
}

// Shared by picture changes, SetAutoSize and SetTransparent: it brings the graphic's transparency
// and the control's size into line, then repaints.
void TImage::PictureChanged(TObject*) {
    TGraphic* Graphic = fPicture->Graphic();
    // The comparison also ends the recursion should SetTransparent report a change of its own and
    // lead back here.
    if (Graphic && Graphic->Transparent() != fTransparent)
        Graphic->SetTransparent(fTransparent);
    // An empty picture has no size to take, so the control keeps its bounds.
    if (fAutoSize && fPicture->Width() > 0 && fPicture->Height() > 0)
        SetBounds(Left(), Top(), fPicture->Width(), fPicture->Height());
    Invalidate();
}

void TImage::SetAutoSize(bool Value) {
    if (Value == fAutoSize)
        return;
    fAutoSize = Value;
    PictureChanged(this);
}

void TImage::SetCenter(bool Value) {
    detail::ChangeAndInvalidate(*this, fCenter, Value);
}

void TImage::SetStretch(bool Value) {
    detail::ChangeAndInvalidate(*this, fStretch, Value);
}

void TImage::SetProportional(bool Value) {
    detail::ChangeAndInvalidate(*this, fProportional, Value);
}

void TImage::SetTransparent(bool Value) {
    if (Value == fTransparent)
        return;
    fTransparent = Value;
    PictureChanged(this);
}

TRect TImage::DestRect() {
    int W = fPicture->Width(), H = fPicture->Height();
    const int ClientW = ClientWidth(), ClientH = ClientHeight();
    if (fStretch || (fProportional && (W > ClientW || H > ClientH))) {
        // The checks for zero protect the divisions below; a picture without a size takes the
        // plain stretch branch.
        if (fProportional && W > 0 && H > 0) {
            // The side that reaches the client edge first decides the scale.
            if (static_cast<Int64>(W) * ClientH > static_cast<Int64>(H) * ClientW) {
                // A 200 x 100 picture in a 105 x 105 client gives 21000 > 10500, so the width
                // decides: H = 100 * 105 / 200 = 52 and W = 105. The products are taken in 64 bits
                // because two large int sizes could overflow.
                H = static_cast<int>(static_cast<Int64>(H) * ClientW / W);
                W = ClientW;
            } else {
                W = static_cast<int>(static_cast<Int64>(W) * ClientH / H);
                H = ClientH;
            }
        } else {
            W = ClientW;
            H = ClientH;
        }
    }
    if (!fCenter)
        return Bounds(0, 0, W, H);
    // A picture larger than the client gets negative offsets, so it is cropped about equally on
    // opposite sides.
    return Bounds((ClientW - W) / 2, (ClientH - H) / 2, W, H);
}

void TImage::Paint() {
    if (TGraphic* Graphic = fPicture->Graphic())
        Canvas()->StretchDraw(DestRect(), Graphic);
}

QUILL_PUBLISHED(TImage, Property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize),
                Property("Center", &TImage::Center, &TImage::SetCenter),
                Property("Picture", &TImage::Picture, &TImage::SetPicture),
                Property("Proportional", &TImage::Proportional, &TImage::SetProportional),
                Property("Stretch", &TImage::Stretch, &TImage::SetStretch),
                Property("Transparent", &TImage::Transparent, &TImage::SetTransparent));

// --- TShape ------------------------------------------------------------------------------------------------

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner), fPen(std::make_unique<TPen>()), fBrush(std::make_unique<TBrush>()) {
    fControlStyle += {csReplicatable};
    // Changes made directly to the Pen or Brush object repaint the shape too, not just those made
    // through the setters.
    fPen->OnChange = {this, &TShape::StyleChanged};
    fBrush->OnChange = {this, &TShape::StyleChanged};
    SetBounds(0, 0, 65, 65);
}

TShape::~TShape() = default;

void TShape::StyleChanged(TObject*) {
    Invalidate();
}

void TShape::SetShape(TShapeType Value) {
    detail::ChangeAndInvalidate(*this, fShape, Value);
}

void TShape::Paint() {
    TCanvas* C = Canvas();
    C->SetPen(fPen.get());
    C->SetBrush(fBrush.get());
    // The pen is centred on the outline: the outline moves in by half its width so all of it shows.
    const int PenWidth = fPen->Width();
    int X = PenWidth / 2, Y = X;
    // The + 1 makes up for GDI leaving out the right and bottom edges of the box. With a width of
    // 65 and a pen of 3, X is 1 and W is 63: the outline's right side is centred on pixel 63 and
    // covers 62 to 64, the last one.
    int W = Width() - PenWidth + 1, H = Height() - PenWidth + 1;
    const int S = std::min(W, H);
    const bool Square = fShape == stSquare || fShape == stRoundSquare || fShape == stCircle;
    if (Square) {
        // In a 65 x 41 control with a pen of 1, S is 41 and X becomes 12, while Y stays 0.
        X += (W - S) / 2;
        Y += (H - S) / 2;
        W = H = S;
    }
    switch (fShape) {
    case stRectangle:
    case stSquare:
        C->Rectangle(X, Y, X + W, Y + H);
        break;
    // The corner ellipse is a quarter of the shorter side in both directions, so corners stay
    // circular in an oblong shape: a shorter side of 65 gives 16.
    case stRoundRect:
    case stRoundSquare:
        ::RoundRect(C->Handle(), X, Y, X + W, Y + H, S / 4, S / 4);
        break;
    case stEllipse:
    case stCircle:
        C->Ellipse(X, Y, X + W, Y + H);
        break;
    }
}

QUILL_PUBLISHED(TShape, Property("Brush", &TShape::Brush, &TShape::SetBrush),
                Property("Pen", &TShape::Pen, &TShape::SetPen), Property("Shape", &TShape::Shape, &TShape::SetShape));

// --- TBevel ------------------------------------------------------------------------------------------------

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    fControlStyle += {csReplicatable};
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
    detail::ChangeAndInvalidate(*this, fShape, Value);
}

void TBevel::SetStyle(TBevelStyle Value) {
    detail::ChangeAndInvalidate(*this, fStyle, Value);
}

void TBevel::Paint() {
    TCanvas* C = Canvas();
    // A lowered bevel has its shadow first (top, left), a raised one its highlight.
    const TColor First = fStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor Second = fStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    const int W = Width(), H = Height();
    TRect R = ClientRect();
    // LineTo leaves out its end point, so callers pass W or H as the end to reach the last pixel
    // at W - 1 or H - 1.
    auto Line = [C](TColor Color, int X1, int Y1, int X2, int Y2) {
        C->Pen()->SetColor(Color);
        C->MoveTo(X1, Y1);
        C->LineTo(X2, Y2);
    };
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    switch (fShape) {
    case bsBox:
        Frame3D(C, R, First, Second, 1);
        break;
    case bsFrame: {
        // An etched frame: the first colour's frame, and the second's one pixel in and down from it.
        TRect Outer = Rect(0, 0, W - 1, H - 1);
        // For a 50 x 50 bevel the outer frame covers pixels 0 to 48 and this one 1 to 49. It must
        // be painted second, as the second colour wins where the two cross.
        TRect Inner = Rect(1, 1, W, H);
        Frame3D(C, Outer, First, First, 1);
        Frame3D(C, Inner, Second, Second, 1);
        break;
    }
    case bsTopLine:
        Line(First, 0, 0, W, 0);
        Line(Second, 0, 1, W, 1);
        break;
    case bsBottomLine:
        // The pair of lines fills the last two rows, H - 2 and H - 1, so nothing falls outside the
        // control.
        Line(First, 0, H - 2, W, H - 2);
        Line(Second, 0, H - 1, W, H - 1);
        break;
    case bsLeftLine:
        Line(First, 0, 0, 0, H);
        Line(Second, 1, 0, 1, H);
        break;
    case bsRightLine:
        Line(First, W - 2, 0, W - 2, H);
        Line(Second, W - 1, 0, W - 1, H);
        break;
    // Paints nothing; the control only takes up its space.
    case bsSpacer:
        break;
    }
}

QUILL_PUBLISHED(TBevel, Property("Shape", &TBevel::Shape, &TBevel::SetShape),
                Property("Style", &TBevel::Style, &TBevel::SetStyle));
