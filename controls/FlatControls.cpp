// The flat dialog controls: the frame styles and the window-border members.
#include "controls/FlatControls.h"

#include "platform/core/Properties.h"

#include <array>

// The bits above the low byte are the major number and the low byte is the minor, both in decimal
// without padding: 0x0105 would give "1.5".
AnsiString FlatControlsVersion() {
    return AnsiString(std::to_string(FlatControlsVersionNumber >> 8) + "." +
                      std::to_string(FlatControlsVersionNumber & 0xFF));
}

namespace {

// Moves each side in by one pixel, from one frame ring to the next. It does not check for a
// rectangle too small to shrink.
TRect Shrunk(const TRect& R) {
    return Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
}

// Rectangle also fills the inside with the current brush, so a caller that must keep the contents
// sets bsClear first.
void Outline(TCanvas* Canvas, TColor PenColor, const TRect& R) {
    Canvas->Pen()->SetColor(PenColor);
    Canvas->Rectangle(R);
}

// R is a copy because DrawEdge takes a writable rectangle; BF_RECT draws all four sides.
void Edge(TCanvas* Canvas, TRect R, UINT EdgeKind) {
    ::DrawEdge(Canvas->Handle(), reinterpret_cast<RECT*>(&R), EdgeKind, BF_RECT);
}

} // namespace

// Pen and brush settings are not restored, so callers must set their own afterwards. An unknown
// style draws nothing.
void DrawFlatFrame(TColor Color, TColor BorderColor, int Style, TRect R, TCanvas* Canvas) {
    switch (Style) {
    case ffLine:
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->Brush()->SetStyle(bsClear);
        Outline(Canvas, BorderColor, R);
        break;
    case ffSunken:
    case ffRaised:
        // A thin one-pixel edge plus a face-coloured ring inside it gives a frame two pixels
        // thick. The brush is left as the caller set it.
        Edge(Canvas, R, Style == ffSunken ? BDR_SUNKENOUTER : BDR_RAISEDINNER);
        Outline(Canvas, clBtnFace, Shrunk(R));
        break;
    case ffInvisible:
        Canvas->Brush()->SetStyle(bsClear);
        Outline(Canvas, Color, R);
        // The second ring covers the inner pixel of a two-pixel border; one alone would leave half
        // of it visible.
        Outline(Canvas, Color, Shrunk(R));
        break;
    case ffWindowFrame:
        Canvas->Brush()->SetStyle(bsClear);
        Outline(Canvas, clWindowFrame, R);
        break;
    case ffSunken3D:
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->Pen()->SetColor(Color);
        Canvas->Brush()->SetStyle(bsClear);
        Edge(Canvas, R, EDGE_SUNKEN);
        break;
    case ffRaised3D:
        Edge(Canvas, R, EDGE_RAISED);
        break;
    case ffDoubleLine:
        Canvas->Brush()->SetStyle(bsClear);
        Outline(Canvas, clWindowFrame, R);
        Outline(Canvas, clBtnShadow, Shrunk(R));
        break;
    // Later strokes cover earlier ones, so the order matters. For (0,0,20,20) the highlight leaves
    // the dark frame at the right and bottom, the face ring covers the highlight's own right and
    // bottom lines, and the shadow then runs along row 18 and column 18.
    case ffButton: {
        Canvas->Brush()->SetStyle(bsClear);
        Outline(Canvas, clWindowFrame, R);
        Outline(Canvas, clBtnHighlight, Rect(R.Left, R.Top, R.Right - 1, R.Bottom - 1));
        R = Shrunk(R);
        Outline(Canvas, clBtnFace, R);
        R = Shrunk(R);
        Canvas->Pen()->SetColor(clBtnShadow);
        const std::array<TPoint, 3> Shadow{Point(R.Left - 1, R.Bottom), Point(R.Right, R.Bottom),
                                           Point(R.Right, R.Top - 2)};
        Canvas->Polyline(Shadow);
        break;
    }
    default:
        break;
    }
}

// Flat is tested first, so a non-flat control is sunken 3-D whatever the other two say; ShowBorder
// counts only while the control is inactive.
int FlatBorderStyle(bool Flat, bool Active, bool ShowBorder) noexcept {
    if (!Flat)
        return ffSunken3D;
    if (Active)
        return ffSunken;
    return ShowBorder ? ffLine : ffInvisible;
}

// --- TFlatPanel ---------------------------------------------------------------------------------------------

TFlatPanel::TFlatPanel(TComponent* AOwner) : TFlatBorder(AOwner) {
    // With both bevels off the panel draws no edge of its own, and the border width of 2 keeps
    // aligned children off the two-pixel frame.
    SetBevelInner(bvNone);
    SetBevelOuter(bvNone);
    SetBorderWidth(2);
}

// Calling TPanel directly skips the TFlatBorder handling: for non-client painting and printing
// when not flat, and for WM_SIZE in either look.
void TFlatPanel::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NCPAINT:
    case WM_PRINT:
        if (!Flat()) {
            TPanel::Dispatch(Message);
            if (Message.Msg == WM_NCPAINT)
                Message.Result = 0;
            return;
        }
        break;
    case WM_SIZE:
        TPanel::Dispatch(Message);
        return;
    }
    TFlatBorder::Dispatch(Message);
}

// The frame goes on last because the panel's own painting fills the area beneath it.
void TFlatPanel::Paint() {
    TPanel::Paint();
    if (Flat())
        PaintFrameOn(Canvas()->Handle());
}

// --- Published properties ------------------------------------------------------------------------------------

QUILL_PUBLISHED(TFlatEdit, QUILL_FLAT_SHARED_PROPERTIES(TFlatEdit),
                Property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect),
                Property("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize),
                Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle),
                Property("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase),
                Property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection),
                Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength),
                Property("OEMConvert", &TCustomEdit::OEMConvert, &TCustomEdit::SetOEMConvert),
                Property("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar),
                Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly),
                Property("Text", &TControl::Text, &TControl::SetText), Property("OnChange", &TCustomEdit::OnChange));
QUILL_PUBLISHED(TFlatMemo, QUILL_FLAT_SHARED_PROPERTIES(TFlatMemo));
QUILL_PUBLISHED(TFlatRichEdit, QUILL_FLAT_SHARED_PROPERTIES(TFlatRichEdit));
QUILL_PUBLISHED(TFlatListBox, QUILL_FLAT_SHARED_PROPERTIES(TFlatListBox));
QUILL_PUBLISHED(TFlatFileListBox, QUILL_FLAT_SHARED_PROPERTIES(TFlatFileListBox));
QUILL_PUBLISHED(TFlatPanel, QUILL_FLAT_SHARED_PROPERTIES(TFlatPanel));
