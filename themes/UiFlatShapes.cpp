// The flat themes' shared shapes.
#include "themes/UiFlatShapes.h"

#include "themes/UiOfficeXPThemePaint.h"
#include "toolbars/Win32Helpers.h"

#include <algorithm>

using namespace uipaint;

void OutlineRect(TCanvas* Canvas, const TRect& R, TColor Color) {
    if (Color == clNone || R.IsEmpty())
        return;
    const TPoint Points[] = {
        {R.Left, R.Top}, {R.Right - 1, R.Top}, {R.Right - 1, R.Bottom - 1}, {R.Left, R.Bottom - 1}, {R.Left, R.Top}};
    Canvas->Pen()->SetColor(Color);
    Canvas->Polyline(Points);
}

void OpenPopupBorder(TCanvas* Canvas, const TRect& Inner, TRect Parent, TColor Color) {
    if (Parent.IsEmpty())
        return;
    const bool Above = Parent.Bottom == Inner.Top;
    if (Above || Parent.Top == Inner.Bottom) {
        if (Inner.Left >= Parent.Left)
            Parent.Left = Inner.Left - 1;
        if (Inner.Right <= Parent.Right)
            Parent.Right = Inner.Right + 1;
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

std::optional<TTriangle> ScrollArrowTriangle(const TRect& R, int ButtonType) {
    const int X = (R.Left + R.Right) / 2;
    const int Y = (R.Top + R.Bottom) / 2;
    const int S = std::min(X - R.Left, Y - R.Top) * 3 / 4;
    const int H = S / 2;
    switch (ButtonType) {
    case 1:
        return TTriangle{{{X + S, Y + H}, {X, Y + H - S}, {X - S, Y + H}}};
    case 2: {
        const int Top = (R.Top + R.Bottom - 1) / 2 - H;
        return TTriangle{{{X + S, Top}, {X, Top + S}, {X - S, Top}}};
    }
    case 3:
        return TTriangle{{{X + H, Y + S}, {X + H - S, Y}, {X + H, Y - S}}};
    case 4: {
        const int Left = (R.Left + R.Right - 1) / 2 - H;
        return TTriangle{{{Left, Y + S}, {Left + S, Y}, {Left, Y - S}}};
    }
    default:
        return std::nullopt;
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
    const TColor Mark = Disabled ? Colors.DisabledText
                        : Pushed ? Colors.PushedText
                        : Mixed  ? clBtnShadow
                        : Hot    ? Colors.HotText
                                 : Colors.NormalText;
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
        barwin::TSelectedObject Selected(DC, Checker ? Checker.Get() : ::GetCurrentObject(DC, OBJ_BRUSH));
        if (Kind == ucrCheckBox)
            ::Rectangle(DC, R.Left, R.Top, R.Right, R.Bottom);
        else
            ::Ellipse(DC, R.Left, R.Top, R.Right, R.Bottom);
    }
    Canvas->Brush()->SetStyle(bsSolid);
    if (Kind == ucrCheckBox && (State & (ucrChecked | ucrMixed))) {
        const int X = (R.Left + R.Right) / 2 - 1;
        const int Y = (R.Top + R.Bottom) / 2 + 1;
        const TPoint Tick[] = {{X - 2, Y}, {X, Y + 2},     {X + 4, Y - 2}, {X + 4, Y - 4},
                               {X, Y},     {X - 2, Y - 2}, {X - 2, Y}};
        FillPolygon(Canvas, Tick, Mark);
    } else if (Kind == ucrRadioButton && (State & ucrChecked)) {
        const TRect Dot = Shrunk(R, 3);
        if (!Dot.IsEmpty()) {
            Canvas->Pen()->SetColor(Mark);
            Canvas->Brush()->SetColor(Mark);
            Canvas->Ellipse(Dot.Left, Dot.Top, Dot.Right, Dot.Bottom);
        }
    }
}
