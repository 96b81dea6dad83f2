// The Xito family's views: gradient backgrounds of bars, toolbar frames with shaded rounded edges and etched grips,
// floating-window and dock-panel captions with their close buttons, separators and the status bar.
#include "platform/win/Graphics.h"
#include "themes/UiOfficeXPThemePaint.h"
#include "themes/UiXitoTheme.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/UiDCState.h"
#include "toolbars/UiDefaultTheme.h"
#include "toolbars/UiUtilsWin32.h"

#include <algorithm>
#include <cstdlib>

using namespace uipaint;
using namespace uioffice;

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr TColor CornerTouch = 0xE0E0E0;
constexpr TColor GripDark = 0xA0A0A0;
constexpr TColor GripDarkVertical = 0x808080;
constexpr int CaptionTextIndent = 2;
constexpr int PanelCaptionIndent = 4;
// DT_VCENTER works only together with DT_SINGLELINE. DT_HIDEPREFIX drops the ampersand of a
// mnemonic without underlining the letter after it.
constexpr UINT CaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX;
// Popup separators: dots every third pixel, this far in from either end.
constexpr int SeparatorDotMargin = 14;
constexpr int SeparatorDotStep = 3;
constexpr int MenuSeparatorIndent = 9;
constexpr int GripFirstStep = 2;
constexpr int GripGroups = 3;

// A toolbar loses its gradient when uvtItemTransparencyOff is set; tool windows and menu bars keep
// theirs with or without that bit. Other views are filled with the flat colour passed to
// PaintBackground.
bool IsGradientBar(TUiViewType ViewType) noexcept {
    return (HasViewBits(ViewType, uvtToolbar) && !(ViewType & uvtItemTransparencyOff)) ||
           HasViewBits(ViewType, uvtToolWindow) || HasViewBits(ViewType, uvtMenuBar);
}

void DrawCaptionText(TCanvas* Canvas, const char* Caption, const TRect& R, TColor Color, bool Rotated) {
    // The null test must precede the AnsiString built from the pointer below.
    if (!Caption || R.IsEmpty())
        return;
    Canvas->SetFont(SmallCaptionFont());
    Canvas->Font()->SetColor(Color);
    // A clear brush lets the gradient show between the letters. The style is set to solid again at
    // the end, whatever it was before the call.
    Canvas->Brush()->SetStyle(bsClear);
    const AnsiString Text(Caption);
    if (Rotated) {
        DrawRotatedText(Canvas->Handle(), Text, R, CaptionFormat);
    } else {
        // DrawTextA takes a RECT it may write to, so it gets a converted copy.
        RECT Bounds = barwin::ToRECT(R);
        ::DrawTextA(Canvas->Handle(), Text.data(), static_cast<int>(Text.size()), &Bounds, CaptionFormat);
    }
    Canvas->Brush()->SetStyle(bsSolid);
}

// Draws connected segments and needs at least one point. As LineTo leaves out its end point, the
// last pixel of the path is not painted, and callers place the last point one step further on.
void Line(TCanvas* Canvas, std::initializer_list<TPoint> Points, TColor Color) {
    Canvas->Pen()->SetColor(Color);
    auto P = Points.begin();
    Canvas->MoveTo(P->X, P->Y);
    for (++P; P != Points.end(); ++P)
        Canvas->LineTo(P->X, P->Y);
}

} // namespace

void TUiXitoFamilyTheme::PaintBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& Rect,
                                         const TRect& ClipRect, TColor Color, bool Transparent, TUiViewType ViewType) {
    // A transparent view paints nothing, so what is beneath shows through.
    if (Transparent)
        return;
    // The part of the view inside the clip rectangle. If the two do not meet, its sides come out
    // reversed, which is why the extents below are compared as absolute values.
    const TRect X{std::max(Rect.Left, ClipRect.Left), std::max(Rect.Top, ClipRect.Top),
                  std::min(Rect.Right, ClipRect.Right), std::min(Rect.Bottom, ClipRect.Bottom)};
    if (!IsGradientBar(ViewType)) {
        FillIn(Canvas, X, Color);
        return;
    }
    // A wide bar runs from top to bottom, a tall one from left to right.
    const bool Docked = DockRect.Left || DockRect.Top || DockRect.Right || DockRect.Bottom;
    // A docked bar is judged by the visible part: 300 by 26 gives true, a gradient from top to
    // bottom. An undocked one compares Right with Bottom, which equal width and height for a
    // rectangle starting at the origin.
    const bool Horz = Docked ? std::abs(X.Right - X.Left) > std::abs(X.Bottom - X.Top) : Rect.Right > Rect.Bottom;
    PaintBar(Canvas, X, Horz);
}

void TUiXitoFamilyTheme::PaintToolbarFrame(TCanvas* Canvas, const TRect& Rect, const TUiToolbarInfo& ToolbarInfo) {
    const TUiViewType V = ToolbarInfo.ViewType;
    if (HasViewBits(V, uvtToolbar) || HasViewBits(V, uvtToolWindow) || HasViewBits(V, uvtMenuBar)) {
        if (Rect.Bottom < Rect.Right) {
            // The wide bar is painted twice: the second gradient starts afresh two rows in, so
            // only the two outer rows at the top and bottom keep the ends of the first.
            PaintBar(Canvas, Rect, true);
            PaintBar(Canvas, {Rect.Left, Rect.Top + 2, Rect.Right, Rect.Bottom - 2}, true);
        } else {
            PaintBar(Canvas, Rect, false);
        }
        const int L = Rect.Left;
        const int T = Rect.Top;
        const int R = Rect.Right;
        const int B = Rect.Bottom;
        // The shaded edge runs along the bottom, cuts the corner and climbs the right side. With a
        // frame of 100 by 26 at the origin it goes from 2, 25 to 97, 25, then 99, 23, and stops at
        // 99, 1.
        Line(Canvas, {{L + 2, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T}}, fFrameShadow);
        Line(Canvas, {{L + 1, B - 2}, {L, B - 3}, {L, T + 2}, {L + 2, T}, {R - 3, T}, {R - 1, T + 2}}, White);
        // Each of the four touches paints three pixels around a corner: here 0, 0 and 0, 1 and 1,
        // 0 for a frame at the origin. They come after the edges because the top right one
        // replaces the last pixel of the shaded line.
        Line(Canvas, {{L, T}, {L, T + 1}, {L + 2, T - 1}}, CornerTouch);
        Line(Canvas, {{R - 1, T}, {R - 2, T}, {R, T + 2}}, CornerTouch);
        Line(Canvas, {{L, B - 1}, {L, B - 2}, {L + 2, B}}, CornerTouch);
        Line(Canvas, {{R - 1, B - 2}, {R - 2, B - 1}, {R, B - 1}}, CornerTouch);
    }
    // Outside the test above, so views without the gradient frame get their handle too. Shrinking
    // by two keeps it off the edges.
    PaintDragHandle(Canvas, Shrunk(Rect, 2), ToolbarInfo);
}

void TUiXitoFamilyTheme::PaintGripLine(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, bool Vertical) {
    // An etched groove: the dark line, and a white one beside it.
    const int DX = Vertical ? 1 : 0;
    // The white line lies one pixel to the right of a vertical groove and one pixel below a
    // horizontal one.
    const int DY = Vertical ? 0 : 1;
    LineIn(Canvas, X1, Y1, X2, Y2, Vertical ? GripDarkVertical : GripDark);
    LineIn(Canvas, X1 + DX, Y1 + DY, X2 + DX, Y2 + DY, White);
}

void TUiXitoFamilyTheme::PaintFloatingFrame(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& WindowInfo) {
    // Read before anything is painted, since the border painting may leave another colour in the
    // brush. It colours the rows under the caption and the button.
    const TColor Bg = Canvas->Brush()->Color();
    PaintFloatingBorder(Canvas, Rect, WindowInfo);
    if (!WindowInfo.ShowCaption)
        return;
    // Row 0 of the colour table's window slots is for active windows, row 1 for inactive ones.
    const int Row = WindowInfo.Active ? 0 : 1;
    const TColor CaptionText =
        fColors[(WindowInfo.ViewType & uvtToolbarKind) ? FloatWindowSlot(Row, TUiWindowColorKind::CaptionText)
                                                       : DockPanelFrameSlot(Row, TUiWindowColorKind::CaptionText)];
    const bool CloseShown = (WindowInfo.CloseButtonState & ucbShown) != 0;
    if (WindowInfo.RedrawPart & urpCaption) {
        TRect Caption = GetCaptionRect(WindowInfo, true, false);
        // Drawn before the caption is narrowed, so the row runs below the button's place as well.
        LineIn(Canvas, Caption.Left, Caption.Bottom, Caption.Right, Caption.Bottom, Bg);
        // When the button is to be redrawn too, the caption and its text stop short of it: a small
        // caption height of 17 takes 16 pixels off the right end.
        if (CloseShown && (WindowInfo.RedrawPart & urpCloseButton))
            Caption.Right -= ::GetSystemMetrics(SM_CYSMCAPTION) - 1;
        PaintBar(Canvas, Caption, true);
        DrawCaptionText(Canvas, WindowInfo.Caption, Shrunk(Caption, CaptionTextIndent, 0), CaptionText, false);
    }
    // From here only the shown state counts, not RedrawPart: a caption painted at full width has
    // covered the button, which must then be drawn again.
    if (!CloseShown)
        return;
    const TRect Button = GetCloseButtonRect(WindowInfo, true);
    LineIn(Canvas, Button.Left - 1, Button.Bottom, Button.Right, Button.Bottom, Bg);
    // The gradient goes under the button first, because the look of its state is painted over it
    // and need not fill the square.
    PaintBar(Canvas, Button, true);
    const TXitoCloseButtons& Close = fStyle.FloatClose;
    const std::uint32_t State = WindowInfo.CloseButtonState;
    // An inactive window wins over the pointer: its button keeps the inactive look even when
    // pushed or hot. Pushed in turn wins over hot.
    PaintCloseButton(Canvas, Button,
                     !WindowInfo.Active    ? Close.Inactive
                     : (State & ucbPushed) ? Close.Pushed
                     : (State & ucbHot)    ? Close.Hot
                                           : Close.Normal);
}

void TUiXitoFamilyTheme::PaintDockPanelFrame(TCanvas* Canvas, const TRect& Rect,
                                             const TUiDockPanelInfo& DockPanelInfo) {
    if (Rect.IsEmpty())
        return;
    // With IsVertical set the caption lies across the top with level text; otherwise it stands at
    // the left and its text is turned.
    const bool Horz = DockPanelInfo.IsVertical;
    PaintDockPanelBorder(Canvas, Rect, DockPanelInfo);
    TRect Caption = DockPanelCaptionRect(Rect, Horz);
    // The strip and the row of the line that divides it from the panel take the gradient.
    const TRect Strip = Horz ? TRect{Caption.Left, Caption.Top, Caption.Right, Caption.Bottom + 1}
                             : TRect{Caption.Left, Caption.Top, Caption.Right + 1, Caption.Bottom};
    PaintBar(Canvas, Strip, Horz);
    // Must follow the gradient, which covers the row or column this line is drawn on.
    if (Horz)
        LineIn(Canvas, Caption.Left, Caption.Bottom, Caption.Right, Caption.Bottom, fStyle.PanelCaptionLine);
    else
        LineIn(Canvas, Caption.Right, Caption.Top, Caption.Right, Caption.Bottom, fStyle.PanelCaptionLine);
    if (DockPanelInfo.CloseButtonState & ucbShown) {
        const TXitoCloseButtons& Close = fStyle.PanelClose;
        const std::uint32_t State = DockPanelInfo.CloseButtonState;
        // The look depends on the button alone; the Inactive look of the record is not used for
        // panels.
        PaintCloseButton(Canvas, DockPanelCloseRect(Caption, Horz),
                         (State & ucbPushed) ? Close.Pushed
                         : (State & ucbHot)  ? Close.Hot
                                             : Close.Normal);
    }
    // The indent applies along the text, at both ends, so it is taken from the height when the
    // caption stands upright.
    Caption = Horz ? Shrunk(Caption, PanelCaptionIndent, 0) : Shrunk(Caption, 0, PanelCaptionIndent);
    DrawCaptionText(Canvas, DockPanelInfo.Caption, Caption, Black, !Horz);
}

void TUiXitoFamilyTheme::PaintSeparator(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                        bool Horizontal, bool) {
    if (!Horizontal) {
        if (!ItemInfo.Enabled)
            return;
        // For a rectangle from 0 to 5 the white line is at column 2 and the shade at column 1, the
        // white one a pixel lower at both ends, which gives the etched look.
        const int X = Rect.Right / 2;
        LineIn(Canvas, X, Rect.Top + 4, X, Rect.Bottom - 2, White);
        LineIn(Canvas, X - 1, Rect.Top + 3, X - 1, Rect.Bottom - 3, fSeparatorShade);
        return;
    }
    const bool MenuSeparator =
        !(ItemInfo.ItemOptions & uioToolbarStyle) && !HasViewBits(ItemInfo.ViewType, uvtToolBoxPopup);
    // Menu separators start past the image column: a margin of 22 moves the start to 31 from the
    // left edge.
    const int X0 = MenuSeparator ? Rect.Left + ItemInfo.PopupMargin + MenuSeparatorIndent : Rect.Left;
    const TColor Pen = Color(MenuSeparator ? uccMenuSeparatorColor : uccToolbarSeparatorColor);
    if (!(ItemInfo.ViewType & uvtToolbarKind)) {
        const int Y = Rect.Bottom / 2;
        // clNone in the style means a plain line in place of the dots.
        if (fStyle.MenuSeparatorDots == clNone) {
            LineIn(Canvas, X0, Y, Rect.Right, Y, Pen);
            return;
        }
        // Items are painted in their own coordinates: the dots start at a fixed place, whatever the text column.
        const auto Dot = static_cast<TColor>(ColorToRGB(fStyle.MenuSeparatorDots));
        // With a right edge of 100 the dots stand at 14, 17 and so on to 83. An item 28 pixels
        // wide or less gets none.
        for (int X = SeparatorDotMargin; X < Rect.Right - SeparatorDotMargin; X += SeparatorDotStep)
            Canvas->SetPixels(X, Y, Dot);
        return;
    }
    // Horizontal separators in toolbar views are etched as the vertical ones are; the style may
    // move the pair down from the middle.
    const int Y = Rect.Bottom / 2 + fStyle.ToolbarSeparatorDrop;
    LineIn(Canvas, X0 + 4, Y, Rect.Right - 2, Y, White);
    LineIn(Canvas, X0 + 3, Y - 1, Rect.Right - 3, Y - 1, fSeparatorShade);
}

void TUiXitoFamilyTheme::PaintStatusBar(TCanvas* Canvas, const TRect& Rect, int Part) {
    TRect R = Rect;
    switch (Part) {
    case usbBackground:
        PaintBar(Canvas, R, true);
        return;
    case usbPane:
        // Makes room for the two lines inside the pane: one ending at 100 has them at 97 and 98.
        // The pane beside the grip skips this, so its lines fall on 100 and 101, just past its
        // edge.
        R.Right -= 3;
        [[fallthrough]];
    case usbPaneBesideGrip:
        // No frame: an etched line at the pane's right edge.
        LineIn(Canvas, R.Right, R.Top + 4, R.Right, R.Bottom - 3, clBtnShadow);
        LineIn(Canvas, R.Right + 1, R.Top + 5, R.Right + 1, R.Bottom - 2, clBtnHighlight);
        return;
    case usbSizeGrip:
        break;
    default:
        return;
    }
    if (R.IsEmpty())
        return;
    // The shorter side chooses how densely the grip is drawn.
    const int S = std::min(R.Width(), R.Height());
    // Light and dark lines with skipped steps between, three groups; the grip stays inside its rectangle.
    const TDCStateGuard Clip(Canvas->Handle());
    ::IntersectClipRect(Canvas->Handle(), R.Left, R.Top, R.Right, R.Bottom);
    int I = GripFirstStep;
    auto Step = [&](TColor Color) {
        LineIn(Canvas, R.Right - 1 - I, R.Bottom - 1, R.Right, R.Bottom - 2 - I, Color);
        ++I;
    };
    for (int Group = 0; Group < GripGroups; ++Group) {
        // Steps per group are 2, 3 or 4. At 13 pixels or more the dark lines fall on steps 4, 8
        // and 12, and the last spans 13 pixels, so it just fits the smallest grip of that class.
        if (S < 9) {
            Step(fGripLight);
            Step(fGripDark);
        } else if (S <= 12) {
            Step(fGripLight);
            Step(fGripDark);
            Step(clNone);
        } else {
            Step(fGripLight);
            Step(clNone);
            Step(fGripDark);
            Step(clNone);
        }
    }
}
