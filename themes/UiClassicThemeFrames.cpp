// The classic themes' painting around the items: popup borders, docked toolbar borders with their drag handles
// and close buttons, floating-window frames and captions, dock-panel frames and the status bar.
#include "themes/UiClassicTheme.h"
#include "themes/UiClassicThemePaint.h"

#include "toolbars/BarCommonWin32.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/Win32Helpers.h"

#include <algorithm>

using namespace uiclassic;
using namespace uipaint;

namespace {

// Relief dots in the handle are this far apart along the strip; in a double handle successive dots
// alternate between the two rows, so the dots of one row lie 8 pixels apart.
constexpr int DotStep = 4;
// Added to the width of a non-empty caption title. The title is centred in the widened gap, so 8
// pixels stay clear on either side between text and texture.
constexpr int FloatingTitleGap = 16;
// Same use as FloatingTitleGap, but for dock panels: 6 clear pixels at either end of the title.
constexpr int PanelTitleGap = 12;
constexpr int HandleLineWeight = 96;
constexpr int CloseFrameWeight = 191;

// The darkest ring of popups and floating windows: half the shadow colour, snapped.
TColor OuterRingColor(HDC DC) {
    return static_cast<TColor>(::GetNearestColor(DC, ColorToRGB(BlendColors(clBtnShadow, 0x000000, 127))));
}

// Text in the canvas's font and text colour over what is there.
void DrawPlainText(TCanvas* Canvas, const char* Text, TRect R, UINT Format, bool Rotated) {
    // DrawTextA is called with length -1 and reads up to the terminator, so a null pointer must
    // stop here.
    if (!Text)
        return;
    HDC DC = Canvas->Handle();
    // Keeps the transparent background mode set below from outliving this call. Without that mode
    // the text would paint a solid box over the caption's texture.
    TSavedDC Saved(DC);
    ::SetBkMode(DC, TRANSPARENT);
    if (Rotated) {
        DrawRotatedText(DC, Text, R, Format);
    } else {
        // DrawTextA takes a writable RECT, so it gets a converted copy of R.
        RECT Area = barwin::ToRECT(R);
        ::DrawTextA(DC, Text, -1, &Area, Format);
    }
}

// The small close button of toolbars and dock panels: B the button shrunk by one, dithered when hot or pushed
// inside a chamfered ring, the cross one pixel further when pushed.
void PaintSmallCloseButton(TCanvas* Canvas, TRect B, std::uint32_t State, TColor PushedColor, TColor HotColor) {
    // Pushed is tested before hot throughout, so a button with both bits set looks pushed.
    const bool Pushed = State & ucbPushed;
    const bool Hot = State & ucbHot;
    if (Pushed)
        DitherRect(Canvas, B, clBtnHighlight, PushedColor);
    else if (Hot)
        DitherRect(Canvas, B, clBtnFace, HotColor);
    if (Pushed || Hot) {
        // Grows B back to the full button so that the ring surrounds the dither instead of
        // covering it. A B of {1,1,9,9} becomes {0,0,10,10}; the centre stays at 5,5, so the cross
        // does not jump when the ring appears.
        B = Shrunk(B, -1);
        const TColor Ring =
            Pushed && LowColorDisplay ? clBtnShadow : NearestBlendedColor(clBtnShadow, clBtnFace, CloseFrameWeight);
        DrawChamferedFrame(Canvas, B, 1, 1, Ring);
    }
    // Moved after the ring is drawn, so the cross shifts while the ring stays in place.
    if (Pushed)
        B = Moved(B, 1, 1);
    DrawSmallCloseGlyph(Canvas, B);
}

} // namespace

void TUiClassicTheme::PaintPopupFrame(TCanvas* Canvas, const TRect& Rect, const TUiPopupInfo& PopupInfo) {
    // FrameRectColor with true shrinks R past the ring it draws, so whichever branch follows fills
    // just the inside. The order of the tests matters: a list popup gets the window colour even
    // with flat menus on, and a toolbox popup skips the flat menu colour and goes on to the panel
    // or raised look.
    TRect R = Rect;
    FrameRectColor(Canvas, R, OuterRingColor(Canvas->Handle()), true);
    if (HasViewBits(PopupInfo.ViewType, uvtListPopup)) {
        FillRectColor(Canvas, R, clWindow);
    } else if (FlatMenuStyleOn && !HasViewBits(PopupInfo.ViewType, uvtToolBoxPopup)) {
        FillRectColor(Canvas, R, MenuBackColor);
    } else if (fStyle.PanelPopup) {
        FillRectColor(Canvas, R, fPanelColor);
    } else {
        // BF_ADJUST moves R inside the raised edge; otherwise the fill below would wipe the edge
        // out.
        DrawEdgeIn(Canvas, R, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        FillRectColor(Canvas, R, FaceColor);
    }
}

void TUiClassicTheme::PaintToolbarFrame(TCanvas* Canvas, const TRect& Rect, const TUiToolbarInfo& ToolbarInfo) {
    // The handle's texture needs the colour the caller had in the brush. It is read before any
    // painting here, so later changes to the canvas brush cannot affect it.
    const TColor Remembered = Canvas->Brush()->Color();
    const bool RememberedClear = Canvas->Brush()->Style() == bsClear;
    TRect R = Rect;
    if (ToolbarInfo.BorderStyle == 1)
        DrawEdgeIn(Canvas, R, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    // The dotted handle's texture lies over the caller's brush, so that theme fills its whole frame with it.
    if (fStyle.Handle == TClassicHandle::Dots && !R.IsEmpty())
        Canvas->FillRect(R);
    // Handle and close button keep one pixel away from the border, or from the outer rectangle
    // when there is no border.
    R = Shrunk(R, 1);
    // A toolbar that cannot be dragged gets neither handle nor close button.
    if (!ToolbarInfo.AllowDrag)
        return;
    // The handle is a strip of thickness S across the top of a vertical toolbar or down the left
    // of a horizontal one. With R {1,1,200,25} and S 8, a horizontal toolbar has its handle at
    // {1,1,9,25}.
    const int S = GetToolbarDragHandleSize(ToolbarInfo);
    TRect H = R;
    if (ToolbarInfo.IsVertical)
        H.Bottom = H.Top + S;
    else
        H.Right = H.Left + S;
    // A handle style of udhNone leaves out just the texture; the close button below can still be
    // painted.
    if (ToolbarInfo.DragHandleStyle != udhNone)
        PaintHandleTexture(Canvas, H, ToolbarInfo, S, Remembered, RememberedClear);
    if (!(ToolbarInfo.CloseButtonState & ucbShown))
        return;
    // This rectangle is computed from the toolbar info, independently of H, so the theme's
    // one-pixel nudge has to be applied to it separately: up on a vertical toolbar, left on a
    // horizontal one.
    TRect B = GetToolbarCloseButtonRect(ToolbarInfo);
    if (fStyle.CloseButtonNudged)
        B = ToolbarInfo.IsVertical ? Moved(B, 0, -1) : Moved(B, -1, 0);
    PaintSmallCloseButton(Canvas, Shrunk(B, 1), ToolbarInfo.CloseButtonState,
                          LowOr(BlendColors(clBtnHighlight, clBtnFace, 126), clBtnHighlight),
                          LowOr(BlendColors(clBtnHighlight, clBtnFace, 192), clBtnFace));
}

// Draws the handle's pattern in the strip that PaintToolbarFrame computed. When a close button is
// shown, the pattern gives up the end where the button sits: the top of a horizontal toolbar's
// handle, the right of a vertical one's.
void TUiClassicTheme::PaintHandleTexture(TCanvas* Canvas, const TRect& Handle, const TUiToolbarInfo& ToolbarInfo, int S,
                                         TColor Remembered, bool RememberedClear) {
    const bool Horizontal = !ToolbarInfo.IsVertical;
    const bool HasClose = ToolbarInfo.CloseButtonState & ucbShown;
    TRect Q = Handle;
    switch (fStyle.Handle) {
    case TClassicHandle::Dots: {
        const TColor Line = NearestBlendedColor(clBtnShadow, clBtnFace, HandleLineWeight);
        if (Horizontal) {
            // The line separates the handle from the items, and the pattern must stay on its near
            // side. For a handle {0,0,12,24} the line is at x 10, the strip then ends at 10, and
            // the dots fill {1,1,9,23}.
            DrawColoredLine(Canvas, Q.Right - 2, Q.Top, Q.Right - 2, Q.Bottom, Line);
            Q.Right -= 2;
            // Filled before the close button's end is cut off, so the ground under the button is
            // covered too.
            if (!Q.IsEmpty())
                Canvas->FillRect(Q);
            if (HasClose)
                Q.Top += S - 2;
        } else {
            DrawColoredLine(Canvas, Q.Left, Q.Bottom - 2, Q.Right, Q.Bottom - 2, Line);
            Q.Bottom -= 2;
            if (!Q.IsEmpty())
                Canvas->FillRect(Q);
            if (HasClose)
                Q.Right -= S - 2;
        }
        // A clear brush has no meaningful colour, so clNone is passed in place of the remembered
        // one.
        FillTextured(Canvas, Shrunk(Q, 1), RememberedClear ? clNone : Remembered, 1);
        return;
    }
    case TClassicHandle::Squares:
        if (Horizontal) {
            // Without a close button the strip is widened by one pixel on both sides, which the
            // shrink before the fill takes back, so the texture spans the full thickness: 0..8
            // becomes -1..9 and then 0..8 again. With a button it ends up 2 pixels in on the left
            // and 5 on the right.
            Q.Left += HasClose ? 1 : -1;
            Q.Right += HasClose ? -4 : 1;
            if (HasClose)
                Q.Top += S - 2;
        } else {
            Q.Top += HasClose ? 1 : -1;
            Q.Bottom += HasClose ? -4 : 1;
            if (HasClose)
                Q.Right -= 2 * (S - 2);
        }
        FillTextured(Canvas, Shrunk(Q, 1), Remembered, 1, false);
        return;
    // Both relief styles leave the switch and share the dot loops below.
    case TClassicHandle::ReliefSingle:
    case TClassicHandle::ReliefDouble:
        break;
    }
    // Two rows need both the theme's double style and a toolbar that asks for a double handle;
    // otherwise a single row is drawn.
    const bool Double = fStyle.Handle == TClassicHandle::ReliefDouble && ToolbarInfo.DragHandleStyle == udhDouble;
    // Offset of the first row across the strip. A handle with a close button pushes a single row
    // in to 4, while a double one starts at 2 with its second row at 5, so the pair lies around
    // the single row's place.
    int Across = 1;
    if (HasClose)
        Across = fStyle.Handle == TClassicHandle::ReliefDouble && ToolbarInfo.DragHandleStyle == udhDouble ? 2 : 4;
    // Distance from the strip's start to the first dot of a horizontal toolbar: past the close
    // button if there is one, else 4 pixels.
    const int Along = HasClose ? S - 2 : 4;
    HDC DC = Canvas->Handle();
    if (Horizontal) {
        Q.Top += Along;
        Q.Bottom -= 2;
        Q.Left += Across;
        // With Q.Top 4 and Q.Bottom 22, Y takes 4, 8, 12 and 16. A double handle puts 4 and 12 in
        // the left row and 8 and 16 in the right one, which gives a zigzag.
        for (int Y = Q.Top; Y < Q.Bottom - 3;) {
            DrawReliefDot(DC, Q.Left, Y, clBtnFace, TReliefDot::A);
            Y += DotStep;
            if (Double) {
                DrawReliefDot(DC, Q.Left + 3, Y, clBtnFace, TReliefDot::A);
                Y += DotStep;
            }
        }
    } else {
        // On a vertical toolbar the button is at the right end, so the room is taken there and the
        // dots run from 4 pixels in at the left.
        Q.Right -= HasClose ? S - 2 : 2;
        Q.Left += 4;
        Q.Top += Across;
        for (int X = Q.Left; X < Q.Right - 3;) {
            DrawReliefDot(DC, X, Q.Top, clBtnFace, TReliefDot::A);
            X += DotStep;
            if (Double) {
                DrawReliefDot(DC, X, Q.Top + 3, clBtnFace, TReliefDot::A);
                X += DotStep;
            }
        }
    }
}

// Paints border, caption and close button in that order, since the caption may fill the strip on
// which the button is drawn. RedrawPart selects border and caption; the button is redrawn whenever
// the caption is shown and the button is marked as shown.
void TUiClassicTheme::PaintFloatingFrame(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& WindowInfo) {
    const int BX = WindowInfo.FloatingBorderSize.X;
    const int BY = WindowInfo.FloatingBorderSize.Y;
    HDC DC = Canvas->Handle();
    if (WindowInfo.RedrawPart & urpFrame) {
        // F shrinks with each call: dark ring, raised edge, then two rings in the face colour, so
        // what is left starts 4 pixels inside Rect.
        TRect F = Rect;
        FrameRectColor(Canvas, F, OuterRingColor(DC), true);
        DrawEdgeIn(Canvas, F, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        FrameRectColor(Canvas, F, clBtnFace, true);
        FrameRectColor(Canvas, F, clBtnFace, true);
        // Cuts everything inside the floating border out of the clip region, so the fill below
        // colours the rest of the border without touching the caption or the client area. The
        // saved state brings the old clipping back, which the caption and button painting further
        // down depend on.
        TSavedDC Saved(DC);
        ::ExcludeClipRect(DC, Rect.Left + BX, Rect.Top + BY, Rect.Right - BX, Rect.Bottom - BY);
        if (!F.IsEmpty())
            FillRectColor(Canvas, F, GetViewBackColor(WindowInfo.ViewType));
    }
    if (!WindowInfo.ShowCaption)
        return;
    if (WindowInfo.RedrawPart & urpCaption)
        PaintFloatingCaption(Canvas, WindowInfo);
    if (!(WindowInfo.CloseButtonState & ucbShown))
        return;
    // The button takes the right end of the caption strip. With ClientWidth 100, a caption height
    // of 17 and borders of 4, the strip is {4,4,104,21} and B starts at 104 - 17 - 1 = 86.
    const int CapH = ::GetSystemMetrics(SM_CYSMCAPTION);
    TRect B = Moved(TRect{0, 0, WindowInfo.ClientWidth, CapH}, BX, BY);
    B.Left = B.Right - B.Height() - 1;
    // Covers the same rows as PaintFloatingCaption does for the theme: an untextured caption
    // starts one pixel higher and stops above the edge line.
    if (fStyle.TexturedCaption)
        FillRectColor(Canvas, B, clBtnFace);
    else
        FillRectColor(Canvas, {B.Left, B.Top - 1, B.Right, B.Bottom - 2}, clBtnFace);
    // Continues the caption's edge line under the button, on the same row PaintFloatingCaption
    // uses: its bottom less two.
    DrawColoredLine(Canvas, B.Left, B.Bottom - 2, B.Right, B.Bottom - 2, fEdgeColor);
    // Trims the strip's end to the button proper. In the example above, {86,4,104,21} becomes
    // {90,4,104,17}.
    B.Bottom -= 4;
    B.Left += 4;
    const bool Pushed = WindowInfo.CloseButtonState & ucbPushed;
    const bool Hot = WindowInfo.CloseButtonState & ucbHot;
    if (Pushed || Hot) {
        DrawChamferedFrame(Canvas, B, 1, 1, clBtnShadow);
        B = Shrunk(B, 1);
        if (Pushed)
            FillRectColor(Canvas, B, clBtnHighlight);
        else
            DitherRect(Canvas, B, clBtnFace, LowOr(BlendColors(clBtnHighlight, clBtnFace, 192), clBtnFace));
        if (Pushed)
            B = Moved(B, 1, 1);
    }
    DrawSmallCloseGlyph(Canvas, B);
}

// Paints the two closing rows, the background and then the title. Texture marks an active window
// in the themes that have a textured caption; an inactive window there, or a title too wide to
// leave room beside it, gets the plain face colour.
void TUiClassicTheme::PaintFloatingCaption(TCanvas* Canvas, const TUiWindowInfo& WindowInfo) {
    const int CapH = ::GetSystemMetrics(SM_CYSMCAPTION);
    TRect C = Moved(TRect{0, 0, WindowInfo.ClientWidth, CapH}, WindowInfo.FloatingBorderSize.X,
                    WindowInfo.FloatingBorderSize.Y);
    // The strip's last two rows are split off for lines, the face colour below and the edge colour
    // above, and C then ends above both.
    --C.Bottom;
    DrawColoredLine(Canvas, C.Left, C.Bottom, C.Right, C.Bottom, clBtnFace);
    --C.Bottom;
    DrawColoredLine(Canvas, C.Left - 1, C.Bottom, C.Right + 1, C.Bottom, fEdgeColor);
    // The button's square is left out just when the button is being redrawn too; the title is then
    // centred in the remaining width.
    if ((WindowInfo.CloseButtonState & ucbShown) && (WindowInfo.RedrawPart & urpCloseButton))
        C.Right -= CapH;
    Canvas->SetFont(SmallCaptionFont());
    Canvas->Font()->SetColor(clBtnText);
    const char* Title = WindowInfo.Caption ? WindowInfo.Caption : "";
    // Zero stands for no title below, so the gap is added to a real width alone and an empty title
    // leaves the texture unbroken.
    int W = Canvas->TextWidth(Title);
    if (W > 0)
        W += FloatingTitleGap;
    if (!fStyle.TexturedCaption) {
        FillRectColor(Canvas, {C.Left, C.Top - 1, C.Right, C.Bottom}, clBtnFace);
    } else if (WindowInfo.Active && C.Width() > W) {
        if (W == 0) {
            FillTextured(Canvas, C, clBtnFace, 2);
        } else {
            // With C from 4 to 87 and a 30-pixel title, W is 46 and the plain gap runs from 22 to
            // 68. The centred text takes 30 to 60, which leaves 8 pixels on both sides.
            const int TitleLeft = (C.Left + C.Right - W) / 2;
            const int TitleRight = (C.Left + C.Right + W) / 2;
            FillTextured(Canvas, {C.Left, C.Top, TitleLeft, C.Bottom}, clBtnFace, 2);
            FillTextured(Canvas, {TitleRight, C.Top, C.Right, C.Bottom}, clBtnFace, 2);
            FillRectColor(Canvas, {TitleLeft, C.Top, TitleRight, C.Bottom}, clBtnFace);
        }
    } else if (!C.IsEmpty()) {
        FillRectColor(Canvas, C, clBtnFace);
    }
    C = Shrunk(C, 2, 0);
    // Raising the top by 2 lifts the vertically centred text by one pixel.
    C.Top -= 2;
    // DT_VCENTER works only together with DT_SINGLELINE. DT_HIDEPREFIX still consumes an ampersand
    // prefix but draws no underline.
    UINT Format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX;
    if (fStyle.TexturedCaption)
        Format |= DT_CENTER;
    DrawPlainText(Canvas, Title, C, Format, false);
}

// IsVertical puts the caption across the top; otherwise it runs down the left side with rotated
// text. The close button is placed first, because it shortens the strip in which texture and title
// are laid out.
void TUiClassicTheme::PaintDockPanelFrame(TCanvas* Canvas, const TRect& Rect, const TUiDockPanelInfo& DockPanelInfo) {
    const int CapH = ::GetSystemMetrics(SM_CYSMCAPTION);
    const bool Upright = DockPanelInfo.IsVertical;
    TRect R = Rect;
    FrameRectColor(Canvas, R, FaceColor, true);
    // The second ring leaves R as it is, so captions sit at the same place with one ring or two.
    if (fStyle.DoublePanelRing)
        FrameRectColor(Canvas, R, FaceColor, false);
    // Q is the panel without its caption strip; its ring has the dock panel's background colour.
    TRect Q = R;
    if (DockPanelInfo.ShowCaption)
        (Upright ? Q.Top : Q.Left) += CapH;
    FrameRectColor(Canvas, Q, GetViewBackColor(uvtDockPanelKind), false);
    if (!DockPanelInfo.ShowCaption)
        return;
    TRect K = R;
    if (Upright)
        K.Bottom = K.Top + CapH;
    else
        K.Right = K.Left + CapH;
    // BF_MIDDLE fills the strip, which is the background that remains when
    // PaintPanelCaptionTexture paints nothing. BF_ADJUST then moves K inside the edge.
    DrawEdgeIn(Canvas, K, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE | BF_ADJUST);
    if (DockPanelInfo.CloseButtonState & ucbShown) {
        TRect B = K;
        if (Upright) {
            --B.Right;
            B.Left = B.Right - CapH + 1;
            // Ends the title's strip at the button, so neither texture nor text runs under it and
            // the title is centred in what is left.
            K.Right = B.Left;
        } else {
            --B.Bottom;
            B.Top = B.Bottom - CapH + 2;
            K.Bottom = B.Top;
        }
        // PaintSmallCloseButton wants the button already shrunk by one, so shrinking by two keeps
        // the ring one pixel inside B.
        PaintSmallCloseButton(Canvas, Shrunk(B, 2), DockPanelInfo.CloseButtonState,
                              LowOr(NearestBlendedColor(clBtnHighlight, clBtnFace, 126), clBtnHighlight),
                              LowOr(NearestBlendedColor(clBtnHighlight, clBtnFace, 192), clBtnFace));
    }
    Canvas->Brush()->SetColor(FaceColor);
    K = Upright ? Shrunk(K, 1, 0) : Shrunk(K, 0, 1);
    Canvas->SetFont(SmallCaptionFont());
    Canvas->Font()->SetColor(clBtnText);
    const char* Title = DockPanelInfo.Caption ? DockPanelInfo.Caption : "";
    // The width is the title's length along the caption in both directions, since the text is
    // rotated when the caption runs down the side.
    int W = Canvas->TextWidth(Title);
    if (W > 0)
        W += PanelTitleGap;
    PaintPanelCaptionTexture(Canvas, K, Upright, W);
    DrawPlainText(Canvas, Title, K, fStyle.PanelTextFormat, !Upright);
}

// W is the title's length with its gap, or zero for no title. If the strip is not longer than W,
// nothing is painted and the filled raised edge from PaintDockPanelFrame stays visible behind the
// text.
void TUiClassicTheme::PaintPanelCaptionTexture(TCanvas* Canvas, const TRect& K, bool Upright, int W) {
    if (fStyle.PanelCaption == TClassicPanelCaption::Plain) {
        if (Upright && K.Width() > W)
            FillRectColor(Canvas, {K.Left, K.Top + 1, K.Right, K.Bottom}, FaceColor);
        return;
    }
    if (Upright && K.Width() > W) {
        TRect T = K;
        ++T.Top;
        if (W == 0) {
            FillTextured(Canvas, T, clBtnFace, 1);
            return;
        }
        // With K from 3 to 180 and W 52, the plain gap runs from 65 to 117 and the texture fills
        // the strip on both sides of it.
        const int TitleLeft = (K.Left + K.Right - W) / 2;
        const int TitleRight = (K.Left + K.Right + W) / 2;
        FillTextured(Canvas, {T.Left + 1, T.Top, TitleLeft, T.Bottom}, clBtnFace, 1);
        FillTextured(Canvas, {TitleRight, T.Top, K.Right, T.Bottom}, clBtnFace, 1);
        FillRectColor(Canvas, {TitleLeft, T.Top, TitleRight, T.Bottom}, clBtnFace);
    } else if (!Upright && fStyle.PanelCaption == TClassicPanelCaption::BothWays && K.Height() > W) {
        TRect T = K;
        ++T.Left;
        if (W == 0) {
            FillTextured(Canvas, T, clBtnFace, 1);
            return;
        }
        const int TitleTop = (K.Top + K.Bottom - W) / 2;
        const int TitleBottom = (K.Top + K.Bottom + W) / 2;
        FillTextured(Canvas, {T.Left, T.Top + 1, T.Right, TitleTop}, clBtnFace, 1);
        FillTextured(Canvas, {T.Left, TitleBottom, T.Right, K.Bottom}, clBtnFace, 1);
        FillRectColor(Canvas, {T.Left, TitleTop, T.Right, TitleBottom}, clBtnFace);
    }
}

void TUiClassicTheme::PaintStatusBar(TCanvas* Canvas, const TRect& R, int Part) {
    switch (Part) {
    case usbBackground:
        FillRectColor(Canvas, R, clBtnFace);
        if (fStyle.StatusTop == TClassicStatusTop::Line) {
            DrawColoredLine(Canvas, R.Left, R.Top + 2, R.Right, R.Top + 2,
                            NearestBlendedColor(clBtnShadow, clBtnFace, 96));
        } else if (fStyle.StatusTop == TClassicStatusTop::Shade) {
            // Blend weights from the top row down, so the shade fades out within five rows. The
            // loop's count must match the number of entries.
            constexpr int Fade[] = {200, 128, 64, 32, 12};
            for (int Row = 0; Row < 5; ++Row)
                DrawColoredLine(Canvas, R.Left, R.Top + Row, R.Right, R.Top + Row,
                                NearestBlendedColor(clBtnShadow, clBtnFace, Fade[Row]));
        }
        return;
    case usbPane:
    case usbPaneBesideGrip: {
        // The divider stands 3 pixels inside an ordinary pane, but at the right edge itself for
        // the pane next to the grip.
        const int X = Part == usbPane ? R.Right - 3 : R.Right;
        DrawColoredLine(Canvas, X, R.Top + 4, X, R.Bottom - 3, fEdgeColor);
        // Shifted one pixel right and down from the dark line, which makes the divider look
        // etched.
        if (fStyle.PaneHighlight)
            DrawColoredLine(Canvas, X + 1, R.Top + 5, X + 1, R.Bottom - 2, clBtnHighlight);
        return;
    }
    case usbSizeGrip:
        break;
    default:
        return;
    }
    if (fStyle.Grip == TClassicGrip::Diagonals) {
        const int D = std::min(R.Width(), R.Height());
        // Line spacing grows with the grip's smaller side. For 10 the gap is 3, with dark lines at
        // 2, 5, 8 and light ones at 3, 6, 9; for 8 the gap is 2, with dark at 2, 4, 6 and light at
        // 3, 5, 7.
        const int Gap = D < 9 ? 2 : D <= 12 ? 3 : 4;
        const int FirstLight = D < 9 ? 3 : D <= 12 ? 3 : 4;
        const TColor LightLine = NearestBlendedColor(clBtnFace, clBtnHighlight, 64);
        const TColor DarkLine = NearestBlendedColor(clBtnFace, clBtnShadow, 64);
        // K is the line's distance from the bottom right corner. Both ends move by K + 1, so the
        // line is always at 45 degrees: K 2 goes from (Right - 4, Bottom - 2) to (Right - 1,
        // Bottom - 5).
        const auto Diagonal = [&](int K, TColor Color) {
            DrawColoredLine(Canvas, R.Right - 2 - K, R.Bottom - 2, R.Right - 1, R.Bottom - K - 3, Color);
        };
        for (int I = 0; I < 3; ++I) {
            Diagonal(2 + Gap * I, DarkLine);
            Diagonal(FirstLight + Gap * I, LightLine);
        }
        return;
    }
    // Distances back from the bottom right corner, 4 pixels apart: three marks in the lowest row,
    // two above them and one on top, forming a triangle.
    constexpr TPoint GripCorners[] = {{12, 4}, {8, 4}, {4, 4}, {8, 8}, {4, 8}, {4, 12}};
    const TColor Square = NearestBlendedColor(clBtnFace, clBtnShadow, 64);
    for (const TPoint& Corner : GripCorners) {
        const int X = R.Right - Corner.X;
        const int Y = R.Bottom - Corner.Y;
        if (fStyle.Grip == TClassicGrip::Relief)
            DrawReliefDot(Canvas->Handle(), X, Y, clBtnFace, TReliefDot::B);
        else
            FillRectColor(Canvas, {X, Y, X + 2, Y + 2}, Square);
    }
}
