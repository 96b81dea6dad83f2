// The flat themes' shared shapes.
#include "themes/UiFlatShapes.h"

#include "themes/UiOfficeXPThemePaint.h"
#include "toolbars/Win32Helpers.h"

#include <optional>

using namespace uipaint;

void OutlineRect(TCanvas* Canvas, const TRect& R, TColor Color) {
    if (Color == clNone || R.IsEmpty())
        return;
    // Right and bottom lie outside the rectangle, hence the minus one: 0, 0, 10, 5 has its far
    // corner at (9, 4). The first point is repeated to close the outline.
    const TPoint Points[] = {
        {R.Left, R.Top}, {R.Right - 1, R.Top}, {R.Right - 1, R.Bottom - 1}, {R.Left, R.Bottom - 1}, {R.Left, R.Top}};
    Canvas->Pen()->SetColor(Color);
    Canvas->Polyline(Points);
}

// Parent is taken by value because it is cut down here to the stretch of border to paint over. The
// edges must match exactly; a parent even one pixel away from Inner leaves the border closed.
void OpenPopupBorder(TCanvas* Canvas, const TRect& Inner, TRect Parent, TColor Color) {
    if (Parent.IsEmpty())
        return;
    const bool Above = Parent.Bottom == Inner.Top;
    if (Above || Parent.Top == Inner.Bottom) {
        // With Inner from 10 to 110 and Parent from 10 to 60, the left becomes 9 and the right
        // stays 60, so the line goes from 10 to 59 and the popup's corner is kept.
        if (Inner.Left >= Parent.Left)
            Parent.Left = Inner.Left - 1;
        if (Inner.Right <= Parent.Right)
            Parent.Right = Inner.Right + 1;
        // The border lies just outside Inner: the row before its top, or the row at its bottom,
        // which equals Parent.Top here.
        const int Y = Above ? Inner.Top - 1 : Parent.Top;
        uioffice::LineIn(Canvas, Parent.Left + 1, Y, Parent.Right - 1, Y, Color);
    }
    const bool LeftOfPopup = Parent.Right == Inner.Left;
    if (LeftOfPopup || Parent.Left == Inner.Right) {
        if (Inner.Top >= Parent.Top)
            Parent.Top = Inner.Top - 1;
        if (Inner.Bottom <= Parent.Bottom)
            Parent.Bottom = Inner.Bottom + 1;
        const int X = LeftOfPopup ? Inner.Left - 1 : Parent.Left;
        uioffice::LineIn(Canvas, X, Parent.Top + 1, X, Parent.Bottom - 1, Color);
    }
}

void PaintFlatCheckRadioBox(TCanvas* Canvas, const TRect& Rect, int Kind, int State, const TUiCheckBoxColors& Colors) {
    if (Kind != ucrCheckBox && Kind != ucrRadioButton)
        return;
    const bool Disabled = State & ucrDisabled;
    const bool Pushed = State & ucrPushed;
    const bool Hot = State & ucrHot;
    const bool Mixed = State & ucrMixed;
    const TColor Pen = Disabled ? clBtnShadow : Pushed ? Colors.PushedFrame : Hot ? Colors.HotFrame : Colors.RestingPen;
    // No value means the inside is left as it is, through a clear brush, and not painted in some
    // default colour.
    const std::optional<TColor> Fill = Disabled ? std::nullopt
                                       : Pushed ? std::optional(Colors.PushedFill)
                                       : Hot    ? std::optional(Colors.HotFill)
                                                : std::nullopt;
    const TRect R = Shrunk(Rect, 1);
    if (R.IsEmpty())
        return;
    Canvas->Pen()->SetColor(Pen);
    if (Fill)
        Canvas->Brush()->SetColor(*Fill);
    else
        Canvas->Brush()->SetStyle(bsClear);
    // A mixed box is filled with a checker through a brush of its own, so the canvas's brush and its bitmap stay
    // as they are.
    barwin::TGdiObject<HBRUSH> Checker;
    if (Mixed && !Fill && !Disabled)
        Checker = uioffice::CheckerBrush(clWindow, clBtnFace);
    HDC DC = Canvas->Handle();
    {
        // Without a checker the current brush is selected again, which changes nothing. The block
        // ends the selection before the mark is drawn, and Checker, declared outside it, outlives
        // the selection as a GDI brush must.
        barwin::TSelectedObject Selected(DC, Checker ? Checker.Get() : ::GetCurrentObject(DC, OBJ_BRUSH));
        if (Kind == ucrCheckBox)
            ::Rectangle(DC, R.Left, R.Top, R.Right, R.Bottom);
        else
            ::Ellipse(DC, R.Left, R.Top, R.Right, R.Bottom);
    }
    Canvas->Brush()->SetStyle(bsSolid);
    // A mixed check box gets the mark as well as a checked one, but a mixed radio button gets no
    // dot.
    if (Kind == ucrCheckBox && (State & (ucrChecked | ucrMixed))) {
        uioffice::FillCheckBoxMark(Canvas, R, Colors.Mark);
    } else if (Kind == ucrRadioButton && (State & ucrChecked)) {
        // A Rect 13 pixels wide leaves a box of 11 and a dot of 5; a box of 6 or less has no room
        // for a dot.
        const TRect Dot = Shrunk(R, 3);
        if (!Dot.IsEmpty()) {
            Canvas->Pen()->SetColor(Colors.Mark);
            Canvas->Brush()->SetColor(Colors.Mark);
            Canvas->Ellipse(Dot.Left, Dot.Top, Dot.Right, Dot.Bottom);
        }
    }
}
