// The gradient fill and the gradient caption.
#include "controls/KitGradient.h"

#include "platform/core/Properties.h"

#include <algorithm>

namespace {

// Draws one band of a gradient plan, pen and brush in its colour.
void DrawBand(HDC DC, TGradStyle Style, const TGradientBand& Band) {
    const TRect& R = Band.Bounds;
    // Straight bands need no outline. FillRect leaves out the right and bottom edges, so
    // neighbouring bands that share an edge do not overlap. The brush is made and deleted for each
    // band, which leaves no GDI handle behind.
    if (Style == grHorizontal || Style == grVertical) {
        HBRUSH Brush = ::CreateSolidBrush(static_cast<COLORREF>(Band.Color));
        ::FillRect(DC, reinterpret_cast<const RECT*>(&R), Brush);
        ::DeleteObject(Brush);
        return;
    }
    TPen Pen;
    Pen.SetColor(Band.Color);
    TBrush Brush;
    Brush.SetColor(Band.Color);
    // Declared after the pen and the brush, the two selections end before the objects whose
    // handles they use are destroyed.
    TSelectedObject PenIn(DC, Pen.Handle());
    TSelectedObject BrushIn(DC, Brush.Handle());
    // These calls draw an outline with the pen, which is why the pen has the band's colour too:
    // another colour would ring each shape. The rounded corners grow with the band: one of 80 by
    // 40 gets corner ellipses of 40 by 20.
    if (Style == grEllipse)
        ::Ellipse(DC, R.Left, R.Top, R.Right, R.Bottom);
    else if (Style == grPyramid)
        ::Rectangle(DC, R.Left, R.Top, R.Right, R.Bottom);
    else
        ::RoundRect(DC, R.Left, R.Top, R.Right, R.Bottom, R.Width() / 2, R.Height() / 2);
}

} // namespace

// --- TKitGradient -------------------------------------------------------------------------------------------

TKitGradient::TKitGradient(TComponent* AOwner) : TGraphicControl(AOwner) {
    // Paint covers the whole client area with the bitmap, so nothing behind the control has to be
    // drawn first.
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    SetAlign(alClient);
}

TKitGradient::~TKitGradient() = default;

void TKitGradient::SetStyle(TGradStyle Value) {
    fStyle = Value;
    Changed();
}

void TKitGradient::SetStartColor(TColor Value) {
    fStartColor = Value;
    Changed();
}

void TKitGradient::SetEndColor(TColor Value) {
    fEndColor = Value;
    Changed();
}

void TKitGradient::SetSteps(int Value) {
    fSteps = static_cast<unsigned short>(Value);
    Changed();
}

void TKitGradient::Changed() {
    // No visible control has a width of 0, so the size test in Paint fails and Render runs. The
    // old bitmap stays allocated until Render replaces it.
    fCacheWidth = 0;
    Invalidate();
}

void TKitGradient::Render() {
    const int W = Width(), H = Height();
    // System colours are turned into plain RGB for the plan only; the fields keep the values that
    // were set.
    const TColor Start = SysColorToRGB(fStartColor), End = SysColorToRGB(fEndColor);
    const TGradientPlan Plan = PlanGradient(fStyle, W, H, fSteps, Start, End);
    // Written straight to the field, because SetSteps would call Changed and so ask for another
    // paint from within this one.
    fSteps = Plan.Steps;
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(W, H);
    HDC DC = Bitmap->Canvas()->Handle();
    if (Plan.FillWithStart) {
        Bitmap->Canvas()->Brush()->SetColor(Start);
        Bitmap->Canvas()->FillRect(Rect(0, 0, W, H));
    }
    // The order of the plan counts: where bands overlap, the later one covers the earlier.
    for (const TGradientBand& Band : Plan.Bands)
        DrawBand(DC, fStyle, Band);
    // The cache and its size are replaced only once the drawing is finished, so an exception
    // before this point leaves the old pair as it was.
    fCache = std::move(Bitmap);
    fCacheWidth = W;
    fCacheHeight = H;
}

void TKitGradient::Paint() {
    if (ComponentState().Contains(csDestroying))
        return;
    // Comparing sizes here spares the control a resize handler: a bitmap made at 285 by 30 is
    // drawn again and again at that size, and made anew at the first paint at 300 by 30.
    if (!fCache || fCacheWidth != Width() || fCacheHeight != Height())
        Render();
    Canvas()->Draw(0, 0, fCache.get());
}

QUILL_PUBLISHED(TKitGradient, Property("Style", &TKitGradient::Style, &TKitGradient::SetStyle),
                Property("StartColor", &TKitGradient::StartColor, &TKitGradient::SetStartColor, "TColor"),
                Property("EndColor", &TKitGradient::EndColor, &TKitGradient::SetEndColor, "TColor"),
                Property("Steps", &TKitGradient::Steps, &TKitGradient::SetSteps, "Word"));

// --- TKitGradientCaption ----------------------------------------------------------------------------------

TKitGradientCaption::TKitGradientCaption(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(Left(), Top(), 285, 30);
    // The gradient is made before the label so that the label lies on top of it. PlaceLabel uses
    // both pointers without a check, so it must not run until both are set.
    fGradient = new TKitGradient(this);
    fGradient->SetParent(this);
    fGradient->SetStartColor(0x000000);
    fGradient->SetEndColor(0xFFFFFF);
    fLabel = new TLabel(this);
    fLabel->SetAutoSize(false);
    fLabel->SetTransparent(true);
    fLabel->SetParent(this);
    fLabel->SetBounds(fLabelLeft, 8, fLabel->Width(), fLabel->Height());
    fLabel->Font()->SetColor(0xFFFFFF);
    // The font has room for one handler, so the one already there is kept and called from
    // LabelFontChanged.
    fPreviousLabelFontChange = fLabel->Font()->OnChange;
    fLabel->Font()->OnChange = {this, &TKitGradientCaption::LabelFontChanged};
    fLabel->SetCaption("Put your text here ...");
    PlaceLabel();
}

TKitGradientCaption::~TKitGradientCaption() {
    // The label is owned by this component and outlives this destructor's body; with the old
    // handler back, a late font change cannot call into a half-destroyed caption.
    fLabel->Font()->OnChange = fPreviousLabelFontChange;
}

void TKitGradientCaption::SetLabelCaption(const AnsiString& Value) {
    fLabel->SetCaption(Value);
    PlaceLabel();
}

void TKitGradientCaption::SetLabelLeft(int Value) {
    if (Value == fLabelLeft)
        return;
    fLabelLeft = std::max(Value, 0);
    // PlaceLabel leaves Left alone when the label exactly fills the room, so the new margin has to
    // be applied here first.
    fLabel->SetLeft(fLabelLeft);
    PlaceLabel();
}

void TKitGradientCaption::SetLabelTop(int Value) {
    fLabel->SetTop(std::max(Value, 0));
}

void TKitGradientCaption::SetLabelColor(TColor Value) {
    fLabel->SetColor(Value);
    // Any colour but clNone makes the label opaque over its whole rectangle, which PlaceLabel may
    // have widened far beyond the text.
    fLabel->SetTransparent(Value == clNone);
}

void TKitGradientCaption::SetLabelAlignment(TAlignment Value) {
    fLabel->SetAlignment(Value);
    PlaceLabel();
}

void TKitGradientCaption::SetCaptionShowHint(bool Value) {
    // The gradient and the label cover the bar, so the mouse meets them and the setting has to
    // reach both.
    fShowHint = Value;
    fLabel->SetShowHint(Value);
    fGradient->SetShowHint(Value);
}

void TKitGradientCaption::LabelFontChanged(TObject* Sender) {
    // The earlier handler goes first, so that it has dealt with the new font before the label is
    // measured.
    if (fPreviousLabelFontChange)
        fPreviousLabelFontChange(Sender);
    PlaceLabel();
}

void TKitGradientCaption::PlaceLabel() {
    const int KeptLeft = fLabel->Left();
    // Switching AutoSize on fits the label to its text; switching it off again lets the width be
    // chosen below. Left is put back because the fitting may move it.
    fLabel->SetAutoSize(true);
    fLabel->SetAutoSize(false);
    fLabel->SetLeft(KeptLeft);
    // With a bar of 285 and a margin of 10 the room is 265. A label 120 wide is widened to 265 at
    // 10, where its alignment takes effect; one 300 wide goes to (285 - 300) / 2 = -7 and is cut
    // at both ends.
    const int Room = fGradient->Width() - 2 * fLabelLeft;
    if (Room > fLabel->Width())
        fLabel->SetBounds(fLabelLeft, fLabel->Top(), Room, fLabel->Height());
    else if (Room < fLabel->Width())
        fLabel->SetLeft((Width() - fLabel->Width()) / 2);
}

void TKitGradientCaption::Dispatch(TMessage& Message) {
    // The inherited handling comes first so that the gradient has its new width when PlaceLabel
    // reads it.
    inherited::Dispatch(Message);
    if (Message.Msg == WM_SIZE)
        PlaceLabel();
}

// The label's caption and alignment are published through the bar's own setters, which place the
// label again after the change.
QUILL_PUBLISHED(
    TKitGradientCaption,
    Property("GradientStartColor", &TKitGradientCaption::GradientStartColor,
             &TKitGradientCaption::SetGradientStartColor, "TColor"),
    Property("GradientEndColor", &TKitGradientCaption::GradientEndColor, &TKitGradientCaption::SetGradientEndColor,
             "TColor"),
    Property("GradientSteps", &TKitGradientCaption::GradientSteps, &TKitGradientCaption::SetGradientSteps, "Word"),
    Property("GradientStyle", &TKitGradientCaption::GradientStyle, &TKitGradientCaption::SetGradientStyle),
    Property("GradientCursor", &TKitGradientCaption::GradientCursor, &TKitGradientCaption::SetGradientCursor,
             "TCursor"),
    Property("GradientHint", &TKitGradientCaption::GradientHint, &TKitGradientCaption::SetGradientHint),
    Property("LabelCaption", &TKitGradientCaption::LabelCaption, &TKitGradientCaption::SetLabelCaption),
    Property("LabelLeft", &TKitGradientCaption::LabelLeft, &TKitGradientCaption::SetLabelLeft),
    Property("LabelTop", &TKitGradientCaption::LabelTop, &TKitGradientCaption::SetLabelTop),
    Property("LabelColor", &TKitGradientCaption::LabelColor, &TKitGradientCaption::SetLabelColor, "TColor"),
    Property("LabelFont", &TKitGradientCaption::LabelFont, &TKitGradientCaption::SetLabelFont),
    Property("LabelAlignment", &TKitGradientCaption::LabelAlignment, &TKitGradientCaption::SetLabelAlignment),
    Property("LabelCursor", &TKitGradientCaption::LabelCursor, &TKitGradientCaption::SetLabelCursor, "TCursor"),
    Property("LabelHint", &TKitGradientCaption::LabelHint, &TKitGradientCaption::SetLabelHint),
    Property("ShowHint", &TKitGradientCaption::CaptionShowHint, &TKitGradientCaption::SetCaptionShowHint),
    Property("OnClick", &TKitGradientCaption::OnClick));
