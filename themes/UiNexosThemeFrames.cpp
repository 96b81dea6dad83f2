// The Nexos family's frames: docked toolbars with their stripes, edge lines, grip dots and close buttons, floating
// windows and dock panels with their gradient or striped captions and close buttons, and the status bar.
#include "platform/win/Graphics.h"
#include "themes/UiClassicThemePaint.h"
#include "themes/UiNexosTheme.h"
#include "themes/UiOfficeXPThemePaint.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/UiDCState.h"
#include "toolbars/UiDefaultTheme.h"
#include "toolbars/UiUtilsWin32.h"

#include <algorithm>

using namespace uipaint;
using namespace uioffice;

namespace {

// Used with solid edges alone; with dotted edges the bottom of a menu bar gets the same dots as
// that of a toolbar.
constexpr TColor MenuBarBottomLine = 0x808080;
constexpr int EdgeDotStep = 3;
constexpr int GripDotStep = 4;
// The second dot of a double grip stands this far beside the first.
constexpr int GripDotPair = 4;
constexpr int CaptionTextIndent = 2;
constexpr int PanelCaptionIndent = 4;
constexpr UINT CaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
// The halo of a glowing caption: the text's left edge moved by -1 to 1 and its top edge over four rows.
constexpr int GlowRows = 4;
// The two tops start the four halo rows at different heights: a floating caption has its top edge
// moved by -2, -1, 0 and 1, a panel caption by -1, 0, 1 and 2.
constexpr int FloatingGlowTop = -2;
constexpr int PanelGlowTop = -1;
constexpr int PaneSeparatorInset = 3;
constexpr int PaneDotStep = 3;
constexpr int SizeGripFirstStep = 2;
constexpr int SizeGripGroups = 3;
constexpr int SizeGripToneWeight = 64;
// Where the six dots of a dotted size grip stand, from the grip's bottom-right corner.
constexpr TPoint SizeGripDots[] = {{12, 4}, {8, 4}, {4, 4}, {8, 8}, {4, 8}, {4, 12}};

// Pushed is tested before hot, so a button that is both gets the pushed look. ucbShown plays no
// part here; the callers test it before they paint a button.
TUiButtonState CloseButtonRow(std::uint32_t State) noexcept {
    if (State & ucbPushed)
        return TUiButtonState::Pushed;
    if (State & ucbHot)
        return TUiButtonState::Hot;
    return TUiButtonState::Normal;
}

} // namespace

// The choice hangs on the same option that PaintCaptionBackground reads, so a button and the strip
// behind it change together. What comes back is a reference into the style record, not a copy.
const TNexosCloseButtons& TUiNexosFamilyTheme::CloseButtons() const noexcept {
    return fOptions.GradientCaptions ? fStyle.GradientClose : fStyle.PlainClose;
}

// --- Docked toolbars --------------------------------------------------------------------------------------------

void TUiNexosFamilyTheme::PaintToolbarFrame(TCanvas* Canvas, const TRect& Rect, const TUiToolbarInfo& ToolbarInfo) {
    // Paints from the back to the front: stripes, edge lines, grip dots, close button. R is
    // narrowed step by step on the way, so a step moved up or down would also change place.
    const TUiViewType V = ToolbarInfo.ViewType;
    const bool MenuBar = HasViewBits(V, uvtMenuBar);
    TRect R = Rect;
    // The raised top stays in R for all that follows. With Rect.Top at 0 and a rise of 1, the
    // stripes and edges start at -1, and the grip, after the step down and the shrinking by 2
    // below, at 2.
    R.Top -= ToolbarInfo.IsVertical ? fStyle.ToolbarRiseVertical : fStyle.ToolbarRiseHorizontal;
    PaintStripes(Canvas, R, Color(MenuBar && fStyle.MenuBarStripesOwnColor ? uccMenuBarColor : uccToolbarColor));
    // Other kinds of view get the stripes without edge lines.
    if (HasViewBits(V, uvtToolbar) || MenuBar || HasViewBits(V, uvtToolWindow))
        PaintToolbarEdges(Canvas, R, MenuBar);
    ++R.Top;
    R = Shrunk(R, 2);
    // A toolbar that cannot be dragged has no grip strip, and as the close button stands in that
    // strip, it is left out too.
    if (!ToolbarInfo.AllowDrag)
        return;
    const int Size = GetToolbarDragHandleSize(ToolbarInfo);
    TRect Grip = R;
    // The strip is Size thick and runs along the whole inner side: across the top of a vertical
    // toolbar, down the left of a horizontal one.
    if (ToolbarInfo.IsVertical)
        Grip.Bottom = Grip.Top + Size;
    else
        Grip.Right = Grip.Left + Size;
    if (ToolbarInfo.DragHandleStyle != udhNone)
        PaintGripDots(Canvas, Grip, ToolbarInfo, Size);
    if (ToolbarInfo.CloseButtonState & ucbShown) {
        TRect B = Grip;
        if (ToolbarInfo.IsVertical) {
            // The shortened side must be set first, since the other one is derived from it to make
            // a square. A vertical toolbar with a Size of 15 gets a button 14 by 14 at the right
            // end of the strip, a horizontal one the same square at the top.
            --B.Bottom;
            B.Left = B.Right - (B.Bottom - B.Top);
        } else {
            --B.Right;
            B.Bottom = B.Top + B.Right - B.Left;
        }
        PaintSmallCloseButton(Canvas, B, CloseButtonRow(ToolbarInfo.CloseButtonState));
    }
}

// Works on the raised rectangle of PaintToolbarFrame and marks its bottom and right sides alone.
// Dotted edges treat menu bars and toolbars alike; solid ones differ in colour and in where the
// lines begin.
void TUiNexosFamilyTheme::PaintToolbarEdges(TCanvas* Canvas, const TRect& R, bool MenuBar) {
    const TColor Edge = EdgeColor(uceToolbarEdgeColor);
    if (!fOptions.SolidToolbarEdges) {
        // Resolved to a plain RGB value once, so the loops need not do it for each dot.
        const auto Dot = static_cast<TColor>(ColorToRGB(Edge));
        for (int X = R.Left; X < R.Right; X += EdgeDotStep)
            Canvas->SetPixels(X, R.Bottom - 1, Dot);
        // Stops before the bottom row, which the loop above has done. The corner pixel thus
        // depends on the width alone: from 0 to 10 the bottom dots fall on 0, 3, 6 and 9, and 9 is
        // the corner.
        for (int Y = R.Top; Y < R.Bottom - 1; Y += EdgeDotStep)
            Canvas->SetPixels(R.Right - 1, Y, Dot);
        return;
    }
    if (MenuBar) {
        LineIn(Canvas, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1, MenuBarBottomLine);
        LineIn(Canvas, R.Right - 1, R.Top + 1, R.Right - 1, R.Bottom - 1, Edge);
        return;
    }
    // The bottom line leaves out the leftmost pixel, and the style says how far below the top the
    // right line begins.
    LineIn(Canvas, R.Left + 1, R.Bottom - 1, R.Right, R.Bottom - 1, Edge);
    LineIn(Canvas, R.Right - 1, R.Top + fStyle.EdgeLineTop, R.Right - 1, R.Bottom - 1, Edge);
}

void TUiNexosFamilyTheme::PaintGripDots(TCanvas* Canvas, const TRect& Grip, const TUiToolbarInfo& ToolbarInfo,
                                        int Size) {
    HDC DC = Canvas->Handle();
    const bool Close = (ToolbarInfo.CloseButtonState & ucbShown) != 0;
    const bool Double = ToolbarInfo.DragHandleStyle == udhDouble;
    const TUiNexosColors& N = fNexos;
    // The three tones come from the unit colours that UpdateColors computed, so a changed option
    // shows in the dots after the next UpdateColors.
    auto Dot = [&](int X, int Y) {
        uiclassic::DrawReliefDot(DC, X, Y, N.GripBase, uiclassic::TReliefDot::A, N.GripDark, N.GripLight);
    };
    if (ToolbarInfo.IsVertical) {
        // Across the top; with a close button at the right end, lower and stopping before it.
        const int Y = Grip.Top + (Close ? 5 : 1);
        const int Limit = Close ? Grip.Right - Size - 3 : Grip.Right - 5;
        // With a strip from 0 to 40 and no close button the limit is 35 and dots stand at 4, 8 and
        // so on to 32. With a button and a Size of 15 the limit drops to 22 and the last dot is at
        // 20.
        for (int X = Grip.Left + 4; X < Limit; X += GripDotStep) {
            Dot(X, Y);
            if (Double)
                Dot(X, Y + GripDotPair);
        }
        return;
    }
    // Down the left side; with a close button at the top, further in and starting below it.
    const int X = Grip.Left + (Close ? 5 : 1);
    // A strip from 0 to 30 without a close button has dots at 4, 8, 12, 16, 20 and 24; with one
    // and a Size of 15 they start at 17, and 21 is the last before the limit of 25.
    for (int Y = Close ? Grip.Top + Size + 2 : Grip.Top + 4; Y < Grip.Bottom - 5; Y += GripDotStep) {
        Dot(X, Y);
        if (Double)
            Dot(X + GripDotPair, Y);
    }
}

// --- Captions ---------------------------------------------------------------------------------------------------

void TUiNexosFamilyTheme::DrawCaption(TCanvas* Canvas, const char* Caption, const TRect& R, UINT Format, TColor Color,
                                      bool Rotated, int GlowTopFrom) {
    // A caption that is null is taken as none. The canvas is left untouched in this case, its font
    // and brush included.
    if (!Caption || R.IsEmpty())
        return;
    const AnsiString Text(Caption);
    // The canvas hands its font and colour to the context when asked for it.
    auto Draw = [&](const TRect& At) {
        if (Rotated) {
            DrawRotatedText(Canvas->Handle(), Text, At, Format);
            return;
        }
        // DrawTextA wants a rectangle it may write to, so each call gets its own.
        RECT Bounds = barwin::ToRECT(At);
        ::DrawTextA(Canvas->Handle(), Text.data(), static_cast<int>(Text.size()), &Bounds, Format);
    };
    Canvas->SetFont(SmallCaptionFont());
    // Without a clear brush each piece of text would fill its own background, wiping out the
    // caption's surface and the halo drawn before it. The end of the method sets the style to
    // solid, whatever it was on entry.
    Canvas->Brush()->SetStyle(bsClear);
    // Twelve copies in the light accent, three across by four down, go under the text itself.
    // Right and Bottom stay fixed: as unrotated text is centred between top and bottom, a top
    // moved by 2 shifts it by about 1.
    if (fOptions.CaptionGlow) {
        Canvas->Font()->SetColor(fNexos.LightAccent);
        for (int DX = -1; DX <= 1; ++DX)
            for (int DY = GlowTopFrom; DY < GlowTopFrom + GlowRows; ++DY)
                Draw({R.Left + DX, R.Top + DY, R.Right, R.Bottom});
    }
    Canvas->Font()->SetColor(Color);
    Draw(R);
    Canvas->Brush()->SetStyle(bsSolid);
}

// Called for the strip and again for the close button's square, so that a window can repaint the
// two apart and they still look like one surface.
void TUiNexosFamilyTheme::PaintCaptionBackground(TCanvas* Canvas, const TRect& C, int CornerX) {
    if (C.IsEmpty())
        return;
    if (!fOptions.GradientCaptions) {
        PaintStripes(Canvas, C, Color(uccToolbarColor));
        // Drawn after the stripes, which cover the whole of C and would hide it.
        LineIn(Canvas, C.Left, C.Bottom - 1, C.Right, C.Bottom - 1, EdgeColor(uceToolbarEdgeColor));
        return;
    }
    PaintFill(Canvas, C, fStyle.AccentSurface);
    // The strip passes its left column and the button its last one, so together they whiten the
    // two bottom corners of the caption. Without a close button the left corner alone is whitened.
    if (fStyle.CaptionCornerPixels)
        Canvas->SetPixels(CornerX, C.Bottom - 1, clWhite);
}

void TUiNexosFamilyTheme::PaintCloseButton(TCanvas* Canvas, TRect B, const TNexosCloseButton& Look, TUiButtonState Row,
                                           bool Vertical) {
    if (B.IsEmpty())
        return;
    // There is no item here: a tone that depends on the button's state finds it in Row.
    const TToneContext Context{nullptr, Row};
    PaintFill(Canvas, B, Look.Under, Context, Vertical);
    // FrameIn takes B in by a pixel, which is why B is passed by value and why the fill after it
    // leaves the frame standing.
    FrameIn(Canvas, B, ToneColor(Look.Frame, Context), true);
    FillIn(Canvas, B, ToneColor(Look.Fill, Context));
    // Centres the seven-pixel cross. For a button from 0 to 14 it starts at (14 - 7) / 2 = 3;
    // taking the frame off both sides leaves the sum, and so the place, unchanged.
    DrawPatternMask(Canvas, SmallCloseCross, (B.Left + B.Right - 7) / 2, (B.Top + B.Bottom - 7) / 2,
                    ToneColor(Look.Cross, Context));
}

// --- Floating windows -------------------------------------------------------------------------------------------

void TUiNexosFamilyTheme::PaintFloatingFrame(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& WindowInfo) {
    // The border colour arrives in the canvas's brush and must be read first, because the brush is
    // given the caption's fill colour further down.
    const TColor Border = Canvas->Brush()->Color();
    PaintFloatingBorder(Canvas, Rect, WindowInfo);
    // Without a caption there is no close button either, even if its state says it is shown.
    if (!WindowInfo.ShowCaption)
        return;
    const int Row = WindowInfo.Active ? 0 : 1;
    // Toolbars take their caption colours from the floating window's slots, other views from the
    // dock panel's, in the row for an active or an inactive window.
    auto CaptionColor = [&](TUiWindowColorKind Kind) {
        return fColors[(WindowInfo.ViewType & uvtToolbarKind) ? FloatWindowSlot(Row, Kind)
                                                              : DockPanelFrameSlot(Row, Kind)];
    };
    const TColor CaptionFill = CaptionColor(TUiWindowColorKind::CaptionFill);
    const TColor CaptionText = fOptions.GradientCaptions ? CaptionColor(TUiWindowColorKind::CaptionText) : clBlack;
    const bool CloseShown = (WindowInfo.CloseButtonState & ucbShown) != 0;
    const int H = ::GetSystemMetrics(SM_CYSMCAPTION);
    if (WindowInfo.RedrawPart & urpCaption) {
        TRect C = GetCaptionRect(WindowInfo, true, false);
        // Runs under the full caption, so it must come before C gives up the button's width.
        LineIn(Canvas, C.Left, C.Bottom, C.Right, C.Bottom, Border);
        // The strip leaves out the button's place just when both parts are to be redrawn.
        // Otherwise it covers the full width and the button below is painted over it.
        if (CloseShown && (WindowInfo.RedrawPart & urpCloseButton))
            C.Right -= H - 1;
        Canvas->Brush()->SetColor(CaptionFill);
        PaintCaptionBackground(Canvas, C, C.Left);
        TRect Text = Shrunk(C, CaptionTextIndent, 0);
        --Text.Bottom;
        // The two flags treat an ampersand differently: "A&B" shows as "AB" with DT_HIDEPREFIX and
        // as "A&B" with DT_NOPREFIX.
        const UINT Prefix = fStyle.CaptionHidesPrefix ? DT_HIDEPREFIX : DT_NOPREFIX;
        DrawCaption(Canvas, WindowInfo.Caption, Text, CaptionFormat | Prefix, CaptionText, false, FloatingGlowTop);
    }
    // From here on RedrawPart is not asked: a shown button is painted whichever part was named,
    // since the strip may just have covered it.
    if (!CloseShown)
        return;
    const TRect B = GetCloseButtonRect(WindowInfo, true);
    LineIn(Canvas, B.Left - 1, B.Bottom, B.Right, B.Bottom, Border);
    Canvas->Brush()->SetColor(CaptionFill);
    PaintCaptionBackground(Canvas, B, B.Right - 1);
    // A window that is not active shows its close button at rest in the inactive row, whatever the mouse does.
    const TUiButtonState State =
        WindowInfo.Active ? CloseButtonRow(WindowInfo.CloseButtonState) : TUiButtonState::Disabled;
    // Disabled has no look of its own and falls to Resting, like Normal. The state passed along as
    // the row is what tells the two apart.
    const TNexosCloseButtons& Close = CloseButtons();
    const TNexosCloseButton& Look = State == TUiButtonState::Hot      ? Close.Hot
                                    : State == TUiButtonState::Pushed ? Close.Pushed
                                                                      : Close.Resting;
    PaintCloseButton(Canvas, B, Look, State, true);
}

// --- Dock panels ------------------------------------------------------------------------------------------------

void TUiNexosFamilyTheme::PaintDockPanelFrame(TCanvas* Canvas, const TRect& Rect,
                                              const TUiDockPanelInfo& DockPanelInfo) {
    if (Rect.IsEmpty())
        return;
    // As with floating windows, the brush brings the border colour and is changed before the
    // method ends.
    const TColor Border = Canvas->Brush()->Color();
    const bool Top = DockPanelInfo.IsVertical;
    PaintDockPanelBorder(Canvas, Rect, DockPanelInfo, fStyle.PanelOuterFrame);
    TRect C = DockPanelCaptionRect(Rect, Top);
    // The line that parts the caption from the panel, and the caption's gradient over it.
    TRect Strip = C;
    // Strip takes in the row or column of the parting line, so that the fill runs over it as well.
    // C keeps its size, because the close button and the text are placed by it.
    if (Top) {
        LineIn(Canvas, C.Left, C.Bottom, C.Right, C.Bottom, Border);
        ++Strip.Bottom;
    } else {
        LineIn(Canvas, C.Right, C.Top, C.Right, C.Bottom, Border);
        ++Strip.Right;
    }
    const bool Gradient = fOptions.GradientCaptions;
    // The fill runs across the caption's short side: downwards for a caption on top, sideways for
    // one at the side.
    PaintFill(Canvas, Strip, Gradient ? fStyle.AccentSurface : fStyle.PlainPanelCaption, {}, Top);
    if (!Strip.IsEmpty()) {
        // The corner at the far edge that differs between the two layouts: bottom left for a
        // caption on top, top right for one at the side. The bottom right corner belongs to both
        // and is set on its own below.
        const int EndX = Top ? Strip.Left : Strip.Right - 1;
        const int EndY = Top ? Strip.Bottom - 1 : Strip.Top;
        if (Gradient && fStyle.CaptionCornerPixels) {
            Canvas->SetPixels(EndX, EndY, clWhite);
            Canvas->SetPixels(Strip.Right - 1, Strip.Bottom - 1, clWhite);
        } else if (!Gradient) {
            if (Top)
                LineIn(Canvas, Strip.Left, EndY, Strip.Right, EndY, EdgeColor(uceToolbarEdgeColor));
            else
                LineIn(Canvas, EndX, Strip.Top, EndX, Strip.Bottom, EdgeColor(uceToolbarEdgeColor));
        }
    }
    if (DockPanelInfo.CloseButtonState & ucbShown) {
        const TUiButtonState State = CloseButtonRow(DockPanelInfo.CloseButtonState);
        const TNexosCloseButtons& Close = CloseButtons();
        const TNexosCloseButton& Look = State == TUiButtonState::Hot      ? Close.Hot
                                        : State == TUiButtonState::Pushed ? Close.Pushed
                                                                          : Close.Resting;
        PaintCloseButton(Canvas, DockPanelCloseRect(C, Top), Look, State, Top);
    }
    C = Top ? Shrunk(C, PanelCaptionIndent, 0) : Shrunk(C, 0, PanelCaptionIndent);
    // The brush keeps this colour after the method returns; DrawCaption changes its style, not its
    // colour.
    Canvas->Brush()->SetColor(clBtnFace);
    DrawCaption(Canvas, DockPanelInfo.Caption, C, CaptionFormat | DT_HIDEPREFIX,
                Gradient ? fNexos.CaptionText : clBlack, !Top, PanelGlowTop);
}

// --- Status bar -------------------------------------------------------------------------------------------------

void TUiNexosFamilyTheme::PaintStatusBar(TCanvas* Canvas, const TRect& Rect, int Part) {
    switch (Part) {
    case usbBackground:
        PaintStripes(Canvas, Rect, Color(uccToolbarColor));
        // An empty bar has no top row to draw the line on.
        if (!Rect.IsEmpty())
            LineIn(Canvas, Rect.Left, Rect.Top, Rect.Right, Rect.Top, fStyle.StatusBarTopLine);
        return;
    case usbPane:
    case usbPaneBesideGrip: {
        // A dotted line at the pane's right edge, or a little inside it where the next pane follows.
        const int X = Part == usbPane ? Rect.Right - PaneSeparatorInset : Rect.Right;
        const auto Dot = static_cast<TColor>(ColorToRGB(Color(uccToolbarSeparatorColor)));
        for (int Y = Rect.Top; Y < Rect.Bottom - 1; Y += PaneDotStep)
            Canvas->SetPixels(X, Y, Dot);
        return;
    }
    case usbSizeGrip:
        PaintSizeGrip(Canvas, Rect);
        return;
    default:
        return;
    }
}

void TUiNexosFamilyTheme::PaintSizeGrip(TCanvas* Canvas, const TRect& R) {
    if (R.IsEmpty())
        return;
    // The grip stays inside its rectangle, however small.
    HDC DC = Canvas->Handle();
    // Has to stand before the clipping below, so that the state it brings back at the end of the
    // method is the unclipped one.
    const TDCStateGuard Clip(DC);
    ::IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    if (fOptions.DottedSizeGrip) {
        // In a grip whose corner is at (20, 20) the dots stand at 8, 12 and 16 in row 16, at 12
        // and 16 in row 12 and at 16 in row 8: a triangle filling the corner.
        for (const TPoint& D : SizeGripDots)
            uiclassic::DrawReliefDot(DC, R.Right - D.X, R.Bottom - D.Y, clBtnFace, uiclassic::TReliefDot::B);
        return;
    }
    const int S = std::min(R.Width(), R.Height());
    const TColor Light = NearestBlendedColor(clBtnFace, clBtnHighlight, SizeGripToneWeight);
    const TColor Dark = NearestBlendedColor(clBtnFace, clBtnShadow, SizeGripToneWeight);
    int D = SizeGripFirstStep;
    auto Diagonal = [&](TColor C) {
        // Both ends move away from the corner by the same D, which keeps the line at 45 degrees:
        // with D at 2 it runs from three pixels left of the right edge, on the last row, up to the
        // right edge.
        DrawColoredLine(Canvas, R.Right - 1 - D, R.Bottom - 1, R.Right, R.Bottom - 2 - D, C);
        ++D;
    };
    for (int Group = 0; Group < SizeGripGroups; ++Group) {
        // Small grips: pairs side by side; middling ones: pairs with a gap; large ones: every other line.
        Diagonal(Dark);
        // The extra steps spread the lines as the grip grows. Below 9 pixels D takes the values 2
        // to 7 without a gap; from 9 to 12 it takes 2, 3, 5, 6, 8, 9; from 13 on it takes 2, 4, 6,
        // 8, 10, 12.
        if (S >= 13)
            ++D;
        Diagonal(Light);
        if (S >= 9)
            ++D;
    }
}
