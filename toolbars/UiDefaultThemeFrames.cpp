// The default theme's frames and bars: popup, toolbar, floating and dock-panel frames, dock areas, separators, the
// status bar, and the caption buttons, scroll arrows and check and radio boxes of the theme contract.
#include "toolbars/UiDefaultTheme.h"

#include "toolbars/BarCommonWin32.h"
#include "toolbars/UiDCState.h"
#include "toolbars/UiDefaultThemePaint.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/UiUxThemes.h"
#include "toolbars/Win32Helpers.h"

#include <algorithm>

using namespace uipaint;

namespace {

// The grip bars' distance from the handle's edge by style (double, none, single), without and with a close button.
constexpr int GripOffsets[2][3] = {{2, 0, 2}, {3, 0, 5}};
// Also the step between the two bars of a double grip, so the second bar touches the first.
constexpr int GripWidth = 3;
// Extent of the style's grip across the middle of the handle. PaintDragHandle centres it instead
// of using GripOffsets.
constexpr int StyledGripLength = 6;

// Window parts of the MDI caption buttons by kind: close, minimize, maximize (drawn as part 0), restore.
constexpr int MdiButtonParts[] = {WP_MDICLOSEBUTTON, WP_MDIMINBUTTON, 0, WP_MDIRESTOREBUTTON};

// Separators.
constexpr int PopupSeparatorInset = 12;
// Used for a line separator in a floating view. PaintSeparator replaces either line inset with
// PopupSeparatorInset for a horizontal separator without the toolbar style.
constexpr int FloatingLineSeparatorInset = 1;
constexpr int DockedLineSeparatorInset = 4;

// Scroll arrow directions, 1 to 4.
constexpr UINT ScrollArrowStates[] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT};

// DT_NOPREFIX shows an ampersand in a panel caption as it is, while the styled floating caption
// uses DT_HIDEPREFIX and swallows it.
constexpr UINT DockPanelCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

// pushed 3, hot 2, else 1, for the close buttons of the styles.
int CloseButtonStyleState(std::uint32_t CloseButtonState) noexcept {
    // The first argument is the disabled flag. Close buttons have no such state here, so it stays
    // false.
    return ButtonStyleState(false, CloseButtonState & ucbPushed, CloseButtonState & ucbHot);
}

// A classic close button's frame: sunken and the contents moved down-right when pushed, raised when hot.
void PaintClassicCloseButton(TCanvas* Canvas, TRect& Button, std::uint32_t CloseButtonState) {
    // Pushed is tested first, so a button that is both hot and pushed looks sunken. Only the
    // pushed case moves Button, and callers place their glyph from the moved rectangle.
    if (CloseButtonState & ucbPushed) {
        DrawEdgeIn(Canvas, Button, BDR_SUNKENOUTER, BF_RECT);
        Button = Moved(Button, 1, 1);
    } else if (CloseButtonState & ucbHot) {
        DrawEdgeIn(Canvas, Button, BDR_RAISEDINNER, BF_RECT);
    }
}

// A close button in the toolbar's style or classically; Button comes back where its glyph belongs.
void PaintCloseButton(TCanvas* Canvas, TRect& Button, std::uint32_t CloseButtonState) {
    // The part is drawn before Button moves, so the frame stays in place and only the glyph drawn
    // later by the caller shifts by one pixel.
    if (VisualStylesActive) {
        DrawStylePart(ToolbarTheme, Canvas->Handle(), TP_BUTTON, CloseButtonStyleState(CloseButtonState), Button);
        if (CloseButtonState & ucbPushed)
            Button = Moved(Button, 1, 1);
    } else {
        PaintClassicCloseButton(Canvas, Button, CloseButtonState);
    }
}

// One classic grip bar of a drag handle.
void PaintGripBar(TCanvas* Canvas, TRect Bar) {
    // The lower left corner pixel is set after the edge, because the later call decides which
    // colour stays there.
    DrawEdgeIn(Canvas, Bar, BDR_RAISEDINNER, BF_RECT);
    Canvas->SetPixels(Bar.Left, Bar.Bottom - 1, clBtnHighlight);
}

// Draws the grip inside the handle strip, which lies across the top of a vertical toolbar and down
// the left side of a horizontal one. HandleSize is the strip's thickness and also the length given
// up to the close button, at the right end of a vertical toolbar's handle and at the top of a
// horizontal one's.
void PaintDragHandle(TCanvas* Canvas, const TRect& Handle, const TUiToolbarInfo& Info, int HandleSize) {
    const bool CloseShown = Info.CloseButtonState & ucbShown;
    const bool Vertical = Info.IsVertical;
    TRect G = Handle;
    if (VisualStylesActive) {
        // With a close button the grip keeps to the part of the handle beside it.
        if (Vertical) {
            if (CloseShown)
                G.Right -= HandleSize - 1;
            // Centres the grip across the strip: a strip from 0 to 14 gives (0 + 14 - 6) / 2 = 4,
            // so the grip runs from 4 to 10.
            G.Top = (G.Top + G.Bottom - StyledGripLength) / 2;
            G.Bottom = G.Top + StyledGripLength;
            --G.Right;
        } else {
            if (CloseShown)
                G.Top += HandleSize - 1;
            G.Left = (G.Left + G.Right - StyledGripLength) / 2;
            G.Right = G.Left + StyledGripLength;
            --G.Bottom;
        }
        // The style names its parts by the toolbar's direction, so a vertical toolbar takes
        // RP_GRIPPERVERT although its grip lies crosswise.
        DrawStylePart(RebarTheme, Canvas->Handle(), Vertical ? RP_GRIPPERVERT : RP_GRIPPER, 0, G);
        return;
    }
    // CloseShown picks the row as 0 or 1, and std::min keeps a style above udhSingle in the last
    // column instead of reading past the table. A single grip starts 2 pixels in without a close
    // button and 5 with one.
    const int Offset = GripOffsets[CloseShown][std::min(Info.DragHandleStyle, udhSingle)];
    if (Vertical) {
        G.Top += Offset;
        if (CloseShown)
            G.Right -= HandleSize - 2;
        // Shrinking by one lengthwise keeps the bar clear of the strip's ends. With Offset 2 and a
        // strip from 0 to 60 the bar covers 1 to 59 across and 2 to 5 down.
        G = Shrunk({G.Left, G.Top, G.Right, G.Top + GripWidth}, 1, 0);
    } else {
        G.Left += Offset;
        if (CloseShown)
            G.Top += HandleSize - 2;
        G = Shrunk({G.Left, G.Top, G.Left + GripWidth, G.Bottom}, 0, 1);
    }
    PaintGripBar(Canvas, G);
    // A double grip repeats the bar one GripWidth further on: with Offset 2 the bars cover 2 to 5
    // and 5 to 8.
    if (Info.DragHandleStyle == udhDouble)
        PaintGripBar(Canvas, Vertical ? Moved(G, 0, GripWidth) : Moved(G, GripWidth, 0));
}

// Draws Text with the small-caption font in Color over a clear brush, the brush solid again afterwards.
void DrawSmallCaption(TCanvas* Canvas, const char* Text, const TRect& Rect, TColor Color, UINT Format, bool Rotated) {
    // The font is assigned before the colour is set, so that the assigned font's own colour cannot
    // replace Color.
    Canvas->Font()->Assign(SmallCaptionFont());
    Canvas->Font()->SetColor(Color);
    Canvas->Brush()->SetStyle(bsClear);
    // A null Text is drawn as an empty caption, so callers may pass Info.Caption without testing
    // it.
    const AnsiString Caption = Text ? Text : "";
    if (Rotated) {
        DrawRotatedText(Canvas->Handle(), Caption, Rect, Format);
    } else {
        // DrawTextA wants a RECT it may write to, hence the local copy.
        RECT R = barwin::ToRECT(Rect);
        ::DrawTextA(Canvas->Handle(), Caption.data(), static_cast<int>(Caption.size()), &R, Format);
    }
    Canvas->Brush()->SetStyle(bsSolid);
}

// Clipping stays changed on the DC until its state is restored, so each caller here opens a
// TDCStateGuard first in the same scope.
void ExcludeClip(HDC DC, const TRect& R) {
    ::ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
}

// Paints just the parts named in RedrawPart, so that a change of the close button need not repaint
// the frame or the caption. Neighbouring parts are clipped out of each other, which keeps them
// from flickering or overwriting what is not being redrawn.
void PaintClassicFloatingFrame(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& Info) {
    HDC DC = Canvas->Handle();
    const TPoint B = Info.FloatingBorderSize;
    const bool CloseShown = Info.CloseButtonState & ucbShown;
    if (Info.RedrawPart & urpFrame) {
        TDCStateGuard Clip(DC);
        // BF_MIDDLE below fills the whole rectangle. Excluding the interior limits that fill to
        // the border ring, which leaves the caption and the client area untouched.
        ExcludeClip(DC, Shrunk(Rect, B.X, B.Y));
        TRect R = Rect;
        DrawEdgeIn(Canvas, R, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    if (!Info.ShowCaption)
        return;
    // If the system cannot answer, the caption is drawn without a gradient. The value is needed
    // twice, for DrawCaption and for the colour around the close button.
    BOOL Gradient = FALSE;
    if (!::SystemParametersInfoA(SPI_GETGRADIENTCAPTIONS, 0, &Gradient, 0))
        Gradient = FALSE;
    const TRect CloseRect = GetCloseButtonRect(Info, true);
    if (Info.RedrawPart & urpCaption) {
        {
            // The inner scope ends the exclusion before the line under the caption is drawn, which
            // has to run below the close button too.
            TDCStateGuard Clip(DC);
            if (CloseShown)
                ExcludeClip(DC, CloseRect);
            const RECT Caption = barwin::ToRECT(GetCaptionRect(Info, true, CloseShown));
            ::DrawCaption(Info.ParentHandle, DC, &Caption,
                          DC_TEXT | DC_SMALLCAP | (Info.Active ? DC_ACTIVE : 0) | (Gradient ? DC_GRADIENT : 0));
        }
        // The line under the caption spans the full width, so the rectangle is asked for again
        // with false in place of CloseShown.
        const TRect Whole = GetCaptionRect(Info, true, false);
        FillRectColorDC(DC, {Whole.Left, Whole.Bottom, Whole.Right, Whole.Bottom + 1}, clBtnFace);
    }
    if (!CloseShown)
        return;
    // The button sits 2 pixels inside its area. The ring left around it belongs to the caption and
    // is filled in the urpCaption step, not with the button.
    const TRect Button = Shrunk(CloseRect, 2);
    if (Info.RedrawPart & urpCaption) {
        TDCStateGuard Clip(DC);
        ExcludeClip(DC, Button);
        // A gradient caption ends at its right side in the gradient colour, so the ring around the
        // button takes that colour to join on without a visible step.
        const int CaptionColor = Gradient ? (Info.Active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION)
                                          : (Info.Active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        FillRectColorDC(DC, CloseRect, SystemColor(CaptionColor));
    }
    // Only the pushed state changes this button. A hot one looks the same as a resting one in the
    // classic frame.
    if (Info.RedrawPart & urpCloseButton) {
        RECT K = barwin::ToRECT(Button);
        ::DrawFrameControl(DC, &K, DFC_CAPTION,
                           DFCS_CAPTIONCLOSE | ((Info.CloseButtonState & ucbPushed) ? DFCS_PUSHED : 0));
    }
}

// Builds the window from the style's small-frame parts. The caption part doubles as the top
// border, so it is drawn with urpFrame even when ShowCaption is false, while the text and the
// close button are laid over it afterwards.
void PaintStyledFloatingFrame(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& Info) {
    HDC DC = Canvas->Handle();
    const TPoint B = Info.FloatingBorderSize;
    // The small-frame parts and the small caption number their states alike: 1 for active, 2 for
    // inactive.
    const int State = Info.Active ? 1 : 2;
    const int CaptionHeight = ::GetSystemMetrics(SM_CYSMCAPTION);
    if (Info.RedrawPart & urpFrame) {
        // The side parts fill the gap between the caption and the bottom border. For a window from
        // 0 to 100 with a border of 4 and a caption of 17 they run from 21 to 96.
        const int TopBottom = Rect.Top + B.Y + CaptionHeight;
        const int BottomTop = Rect.Bottom - B.Y;
        DrawStylePart(WindowTheme, DC, WP_SMALLFRAMEBOTTOM, State, {Rect.Left, BottomTop, Rect.Right, Rect.Bottom});
        DrawStylePart(WindowTheme, DC, WP_SMALLCAPTION, State, {Rect.Left, Rect.Top, Rect.Right, TopBottom});
        DrawStylePart(WindowTheme, DC, WP_SMALLFRAMELEFT, State, {Rect.Left, TopBottom, Rect.Left + B.X, BottomTop});
        DrawStylePart(WindowTheme, DC, WP_SMALLFRAMERIGHT, State, {Rect.Right - B.X, TopBottom, Rect.Right, BottomTop});
    }
    if (!Info.ShowCaption)
        return;
    // What remains after taking off the borders and the client height is the caption row: a height
    // of 100, borders of 4 and a client height of 74 leave 4 to 22.
    TRect Band = Shrunk(Rect, B.X, B.Y);
    Band.Bottom -= Info.ClientHeight;
    const bool CloseShown = Info.CloseButtonState & ucbShown;
    if (Info.RedrawPart & urpCaption) {
        TRect Text = Band;
        if (CloseShown && (Info.RedrawPart & urpCloseButton))
            Text.Right -= CaptionHeight;
        DrawSmallCaption(Canvas, Info.Caption, Text, Info.Active ? clCaptionText : clInactiveCaptionText,
                         DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_HIDEPREFIX, false);
    }
    if (CloseShown && (Info.RedrawPart & urpCloseButton)) {
        // The button is a square at the band's right end. A band from 4 to 22 ending at x 196
        // gives a height of 17, so Left is 179, and after shrinking the part covers 181 to 194 by
        // 6 to 19.
        TRect Button{Band.Left, Band.Top, Band.Right, Band.Bottom - 1};
        Button.Left = Button.Right - Button.Height();
        DrawStylePart(WindowTheme, DC, WP_SMALLCLOSEBUTTON, CloseButtonStyleState(Info.CloseButtonState),
                      Shrunk(Button, 2));
    }
}

} // namespace

// Each branch builds a border of three nested rings, and R moves inward as they are drawn: a
// raised edge counts for two of them. A change to one branch should keep this total, or the border
// would no longer match that of the other popups.
void TUiDefaultTheme::PaintPopupFrame(TCanvas* Canvas, const TRect& Rect, const TUiPopupInfo& PopupInfo) {
    TRect R = Rect;
    // Tool boxes keep the raised edge even in the flat menu style, and their inner ring takes the
    // face colour instead of the menu colour.
    const bool ToolBox = HasViewBits(PopupInfo.ViewType, uvtToolBoxPopup);
    if (HasViewBits(PopupInfo.ViewType, uvtListPopup)) {
        FrameRectColor(Canvas, R, clWindowFrame, true);
        FrameRectColor(Canvas, R, clWindow, true);
        FrameRectColor(Canvas, R, clWindow, false);
    } else if (FlatMenuStyleOn && !ToolBox) {
        FrameRectColor(Canvas, R, clBtnShadow, true);
        FrameRectColor(Canvas, R, MenuBackColor, true);
        FrameRectColor(Canvas, R, MenuBackColor, false);
    } else {
        DrawEdgeIn(Canvas, R, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FrameRectColor(Canvas, R, ToolBox ? FaceColor : MenuBackColor, false);
    }
}

// Works from the outside in: background, border, drag handle, close button. R shrinks past the
// border first, because the handle strip is measured from what is left.
void TUiDefaultTheme::PaintToolbarFrame(TCanvas* Canvas, const TRect& Rect, const TUiToolbarInfo& ToolbarInfo) {
    TRect R = Rect;
    // Uses whatever brush the canvas holds at the call, so the caller must have set the background
    // colour.
    Canvas->FillRect(R);
    if (ToolbarInfo.BorderStyle == 1) {
        if (VisualStylesActive) {
            // The style's own edge is asked of its split-button part.
            DrawStyleEdge(ToolbarTheme, Canvas->Handle(), TP_SPLITBUTTON, 0, R, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
            // Takes off the one pixel of the border by hand, matching what BF_ADJUST does in the
            // classic branch.
            R = Shrunk(R, 1);
        } else {
            DrawEdgeIn(Canvas, R, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        }
    }
    // The close button lives in the drag handle, so a toolbar that cannot be dragged shows
    // neither.
    if (!ToolbarInfo.AllowDrag)
        return;
    const int HandleSize = GetToolbarDragHandleSize(ToolbarInfo);
    const TRect Handle = ToolbarInfo.IsVertical ? TRect{R.Left, R.Top, R.Right, R.Top + HandleSize}
                                                : TRect{R.Left, R.Top, R.Left + HandleSize, R.Bottom};
    // A handle of style udhNone still has its strip, and the close button below is drawn in it.
    if (ToolbarInfo.DragHandleStyle != udhNone)
        PaintDragHandle(Canvas, Handle, ToolbarInfo, HandleSize);
    if (!(ToolbarInfo.CloseButtonState & ucbShown))
        return;
    TRect Button = GetToolbarCloseButtonRect(ToolbarInfo);
    // The button gives up this much at the bottom and on one side. PaintDragHandle uses the same 1
    // and 2 when it reserves the button's length, so the two must change together.
    const int Cut = VisualStylesActive ? 1 : 2;
    Button.Bottom -= Cut;
    if (ToolbarInfo.IsVertical)
        Button.Left += Cut;
    else
        Button.Right -= Cut;
    PaintCloseButton(Canvas, Button, ToolbarInfo.CloseButtonState);
    // The 6 and 7 centre the glyph: a button from 0 to 14 across puts it at (0 + 14 - 6) / 2 = 4.
    // Button has already moved if it is pushed, so the glyph follows.
    DrawGlyph(Canvas, ToolbarCloseGlyph, (Button.Left + Button.Right - 6) / 2, (Button.Top + Button.Bottom - 7) / 2,
              COLOR_BTNTEXT);
}

void TUiDefaultTheme::PaintFloatingFrame(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& WindowInfo) {
    // A style without the window class (Wine's) would paint no frame and no caption at all: the classic frame
    // keeps the window recognisable and its close button reachable.
    if (VisualStylesActive && WindowTheme)
        PaintStyledFloatingFrame(Canvas, Rect, WindowInfo);
    else
        PaintClassicFloatingFrame(Canvas, Rect, WindowInfo);
}

// Paints only with visual styles. Otherwise the area keeps the background it has, and the first
// rectangle and the last argument have no effect.
void TUiDefaultTheme::PaintDockArea(TCanvas* Canvas, const TRect&, const TRect& Rect, int) {
    if (VisualStylesActive)
        DrawStylePart(RebarTheme, Canvas->Handle(), 0, 0, Rect);
}

void TUiDefaultTheme::PaintSeparator(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, bool Horizontal,
                                     bool LineSeparator) {
    // A disabled separator draws nothing and just leaves its space empty.
    if (!ItemInfo.Enabled)
        return;
    if (VisualStylesActive && !HasViewBits(ItemInfo.ViewType, uvtPopupMenu)) {
        // The style names the part by toolbar direction: TP_SEPARATORVERT belongs to vertical
        // toolbars, whose separators are horizontal lines.
        DrawStylePart(ToolbarTheme, Canvas->Handle(), Horizontal ? TP_SEPARATORVERT : TP_SEPARATOR, 1, Rect);
        return;
    }
    int Inset = 0;
    if (LineSeparator)
        Inset = (ItemInfo.ViewType & uvtFloating) ? FloatingLineSeparatorInset : DockedLineSeparatorInset;
    TRect Line;
    if (Horizontal) {
        // Without the toolbar style this inset replaces the one chosen above, so a separator from
        // 0 to 150 is drawn from 12 to 138.
        if (!(ItemInfo.ItemOptions & uioToolbarStyle))
            Inset = PopupSeparatorInset;
        // The middle is taken from Bottom alone, so Rect has to start at Top 0. A Bottom of 6 puts
        // the two rows of the etched line at 2 and 3.
        Line = {Rect.Left + Inset, Rect.Bottom / 2 - 1, Rect.Right - Inset, Rect.Bottom};
        DrawEdgeIn(Canvas, Line, EDGE_ETCHED, BF_TOP);
    } else {
        // As above, turned round: the middle comes from Right alone, so Rect has to start at Left
        // 0.
        Line = {Rect.Right / 2 - 1, Rect.Top + Inset, Rect.Right, Rect.Bottom - Inset};
        DrawEdgeIn(Canvas, Line, EDGE_ETCHED, BF_LEFT);
    }
}

void TUiDefaultTheme::PaintStatusBar(TCanvas* Canvas, const TRect& Rect, int Part) {
    if (Part < usbBackground || Part > usbSizeGrip)
        return;
    if (VisualStylesActive) {
        // The style's status parts are numbered as the bar's: background, pane, pane beside the grip, grip.
        DrawStylePart(StatusTheme, Canvas->Handle(), Part, 0, Rect);
        return;
    }
    TRect R = Rect;
    switch (Part) {
    case usbBackground:
        FillRectColor(Canvas, Rect, clBtnFace);
        break;
    case usbPane:
        // Leaves a gap of two pixels before the next pane. The pane beside the grip has no such
        // gap.
        R.Right -= 2;
        DrawFrame3D(Canvas, R, clBtnShadow, clBtnHighlight);
        break;
    case usbPaneBesideGrip:
        DrawFrame3D(Canvas, R, clBtnShadow, clBtnHighlight);
        break;
    case usbSizeGrip: {
        // The smaller side decides how many diagonals fit in each of the three groups: four from
        // 15 pixels, three from 9, otherwise two. That makes 12, 9 or 6 lines in all.
        const int Side = std::min(Rect.Width(), Rect.Height());
        int Lines = 0;
        // Draws one diagonal and counts it. Each is one pixel further from the corner than the
        // last: the first starts at Right - 2, the second at Right - 3, so the order of the calls
        // is the order of the colours outward.
        auto Line = [&](TColor Color) {
            DrawColoredLine(Canvas, Rect.Right - 2 - Lines, Rect.Bottom - 2, Rect.Right - 1, Rect.Bottom - 3 - Lines,
                            Color);
            ++Lines;
        };
        for (int Group = 0; Group < 3; ++Group) {
            if (Side >= 15)
                Line(clBtnFace);
            // Between 9 and 11 pixels this line is only a gap in the face colour. From 12 on it
            // thickens the shadow to two lines.
            if (Side >= 9)
                Line(Side < 12 ? clBtnFace : clBtnShadow);
            Line(clBtnShadow);
            Line(clBtnHighlight);
        }
        Canvas->Pen()->SetColor(clBtnFace);
        // Covers the bottom row and the right column beside the diagonals in the face colour. It
        // depends on the final count in Lines, so it has to follow the loop.
        const TPoint Corner[] = {{Rect.Right - Lines - 1, Rect.Bottom - 1},
                                 {Rect.Right - 1, Rect.Bottom - 1},
                                 {Rect.Right - 1, Rect.Bottom - Lines - 2}};
        Canvas->Polyline(Corner);
        break;
    }
    }
}

// Divides the panel into a caption band and a body, frames each, then splits the close button off
// the band's end before the remaining band is filled and given its text.
void TUiDefaultTheme::PaintDockPanelFrame(TCanvas* Canvas, const TRect& Rect, const TUiDockPanelInfo& DockPanelInfo) {
    const int CaptionSize = ::GetSystemMetrics(SM_CYSMCAPTION);
    const bool Vertical = DockPanelInfo.IsVertical;
    TRect R = Rect;
    FrameRectColor(Canvas, R, FaceColor, true);
    // A vertical panel's caption runs across its top, any other's down its left side.
    TRect Body = R;
    TRect Caption = R;
    if (Vertical) {
        Body.Top += CaptionSize;
        Caption.Bottom = Caption.Top + CaptionSize;
    } else {
        Body.Left += CaptionSize;
        Caption.Right = Caption.Left + CaptionSize;
    }
    FrameRectColor(Canvas, DockPanelInfo.ShowCaption ? Body : R, clWindow, false);
    if (!DockPanelInfo.ShowCaption)
        return;

    // BF_ADJUST moves Caption inside its raised edge, so the button and the fills below leave that
    // edge visible.
    DrawEdgeIn(Canvas, Caption, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    if (DockPanelInfo.CloseButtonState & ucbShown) {
        TRect Button = Caption;
        if (Vertical) {
            Button.Left = Button.Right - CaptionSize;
            // Ending the caption where the button begins keeps the later fill and text from
            // painting over the button.
            Caption.Right = Button.Left;
        } else {
            Button.Top = Button.Bottom - CaptionSize;
            Caption.Bottom = Button.Top;
        }
        // Filled at full size before shrinking, so the margin around the button has the face
        // colour as well.
        FillRectColor(Canvas, Button, FaceColor);
        Button = Shrunk(Button, 1);
        if (Vertical)
            ++Button.Left;
        else
            --Button.Bottom;
        PaintCloseButton(Canvas, Button, DockPanelInfo.CloseButtonState);
        Button = Shrunk(Button, 2);
        DrawGlyph(Canvas, SmallCloseGlyph, (Button.Left + Button.Right - 7) / 2, (Button.Top + Button.Bottom - 6) / 2,
                  COLOR_BTNTEXT);
    }
    FillRectColor(Canvas, Caption, FaceColor);
    // Leaves two pixels free at both ends of the text, along the direction in which it runs.
    Caption = Vertical ? Shrunk(Caption, 2, 0) : Shrunk(Caption, 0, 2);
    DrawSmallCaption(Canvas, DockPanelInfo.Caption, Caption, clBtnText, DockPanelCaptionFormat, !Vertical);
}

void TUiDefaultTheme::PaintMdiCaptionButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                            int ButtonKind) {
    // Keeps the index inside MdiButtonParts, which has four entries.
    if (ButtonKind < 0 || ButtonKind > 3)
        return;
    if (VisualStylesActive) {
        const int State = ItemInfo.Pushed ? 3 : ItemInfo.HoverKind != uhkNone ? 2 : 1;
        DrawStylePart(WindowTheme, Canvas->Handle(), MdiButtonParts[ButtonKind], State, Rect);
        return;
    }
    // ButtonKind serves directly as the DFCS_CAPTION value, since Windows numbers close, minimize,
    // maximize and restore 0 to 3 in the same order.
    RECT R = barwin::ToRECT(Rect);
    ::DrawFrameControl(Canvas->Handle(), &R, DFC_CAPTION,
                       static_cast<UINT>(ButtonKind) | (ItemInfo.Pushed ? DFCS_PUSHED : 0));
}

void TUiDefaultTheme::PaintScrollArrow(TCanvas* Canvas, const TRect& Rect, int ButtonType, bool Hot) {
    if (ButtonType < 1 || ButtonType > 4)
        return;
    if (!VisualStylesActive) {
        RECT R = barwin::ToRECT(Rect);
        ::DrawFrameControl(Canvas->Handle(), &R, DFC_SCROLL, ScrollArrowStates[ButtonType - 1] | (Hot ? DFCS_FLAT : 0));
        return;
    }
    // State 3 is the style's pressed look and 2 its hot look, so even an arrow that is not hot
    // shows a button frame.
    DrawStylePart(ToolbarTheme, Canvas->Handle(), TP_BUTTON, Hot ? 3 : 2, Rect);
    const int Cx = (Rect.Left + Rect.Right) / 2;
    const int Cy = (Rect.Top + Rect.Bottom) / 2;
    // Three quarters of the smaller half-extent: a box of 16 by 12 has halves 8 and 6, so S is 3 *
    // 6 / 4 = 4.
    const int S = 3 * std::min(Cx - Rect.Left, Cy - Rect.Top) / 4;
    TTriangle Arrow;
    switch (ButtonType) {
    case 1: {
        // Half of S below the centre puts the triangle in the middle: with S 4 in a height of 12
        // the base is at 8 and the tip at 4.
        const int Y0 = Cy + S / 2;
        Arrow = {{{Cx + S, Y0}, {Cx, Y0 - S}, {Cx - S, Y0}}};
        break;
    }
    case 2: {
        // The - 1 makes this the mirror image of the up arrow in an even height: in 12 rows the
        // base is at 3 and the tip at 7, against 8 and 4.
        const int Y0 = (Rect.Top + Rect.Bottom - 1) / 2 - S / 2;
        Arrow = {{{Cx + S, Y0}, {Cx, Y0 + S}, {Cx - S, Y0}}};
        break;
    }
    case 3: {
        const int X0 = Cx + S / 2;
        Arrow = {{{X0, Cy + S}, {X0 - S, Cy}, {X0, Cy - S}}};
        break;
    }
    default: {
        const int X0 = (Rect.Left + Rect.Right - 1) / 2 - S / 2;
        Arrow = {{{X0, Cy + S}, {X0 + S, Cy}, {X0, Cy - S}}};
        break;
    }
    }
    // An arrow that is not hot takes the pen colour the caller left on the canvas, so nothing
    // before this line may change the pen.
    FillTriangle(Canvas, Arrow, Hot ? clBtnText : Canvas->Pen()->Color());
}

void TUiDefaultTheme::PaintCheckRadioBox(TCanvas* Canvas, const TRect& Rect, int Kind, int State) {
    const bool Checked = State & ucrChecked;
    const bool Mixed = State & ucrMixed;
    const bool Disabled = State & ucrDisabled;
    const bool Pushed = State & ucrPushed;
    const bool Hot = State & ucrHot;
    const bool CheckBox = Kind == ucrCheckBox;
    if (VisualStylesActive) {
        // The style numbers its states in blocks of four: 1 unchecked, 5 checked, 9 mixed. Adding
        // 0 to 3 selects normal, hot, pushed or disabled, so a checked, disabled box is 5 + 3 = 8.
        // Checked wins over mixed, and a radio button ignores mixed.
        const int Base = Checked ? 5 : (CheckBox && Mixed) ? 9 : 1;
        const int Add = Disabled ? 3 : Pushed ? 2 : Hot ? 1 : 0;
        DrawStylePart(ButtonTheme, Canvas->Handle(), CheckBox ? BP_CHECKBOX : BP_RADIOBUTTON, Base + Add, Rect);
        return;
    }
    // Only a hot or pushed box that is enabled gets the system's sunken control. In other cases
    // the flat box below is drawn by hand.
    if ((Hot || Pushed) && !Disabled) {
        UINT Flags = CheckBox ? (Mixed && !Checked ? DFCS_BUTTON3STATE : DFCS_BUTTONCHECK) : DFCS_BUTTONRADIO;
        if (Checked || (CheckBox && Mixed))
            Flags |= DFCS_CHECKED;
        if (Pushed)
            Flags |= DFCS_PUSHED;
        RECT R = barwin::ToRECT(Rect);
        ::DrawFrameControl(Canvas->Handle(), &R, DFC_BUTTON, Flags);
        return;
    }
    TRect R = Shrunk(Rect, 1);
    if (CheckBox) {
        FrameRectColor(Canvas, R, clBtnShadow, true);
        // Disabled is tested before mixed, so a disabled mixed box is plain and shows its state
        // only by the grey mark.
        if (Disabled)
            FillRectColor(Canvas, R, clBtnFace);
        else if (Mixed)
            DitherRect(Canvas, R, clWindow, clBtnFace);
        else
            FillRectColor(Canvas, R, clWindow);
        if (!Checked && !Mixed)
            return;
        // Anchor of the mark: a box of 13 pixels gives X 5 and Y 7, and the mark then spans 3 to 9
        // both ways.
        const int X = (R.Left + R.Right) / 2 - 1;
        const int Y = (R.Top + R.Bottom) / 2 + 1;
        const TPoint Mark[] = {{X - 2, Y}, {X, Y + 2},     {X + 4, Y - 2}, {X + 4, Y - 4},
                               {X, Y},     {X - 2, Y - 2}, {X - 2, Y}};
        FillPolygon(Canvas, Mark, Disabled ? clGrayText : Mixed ? clBtnShadow : clBtnText);
        return;
    }
    // RoundRect outlines with the pen and fills with the brush, so both are set first. They keep
    // their new colours after the return.
    Canvas->Pen()->SetColor(clBtnShadow);
    Canvas->Brush()->SetColor(Disabled ? clBtnFace : clWindow);
    ++R.Left;
    --R.Bottom;
    ::RoundRect(Canvas->Handle(), R.Left, R.Top, R.Right, R.Bottom, R.Width() - 2, R.Height() - 2);
    if (!Checked)
        return;
    // With corners as large as the rectangle the dot comes out round. A 13 pixel box has become 2
    // to 12 by 1 to 11 here, so the dot covers 5 to 9 by 4 to 8.
    R = Shrunk(R, 3);
    Canvas->Pen()->SetColor(clBtnText);
    Canvas->Brush()->SetColor(clBtnText);
    ::RoundRect(Canvas->Handle(), R.Left, R.Top, R.Right, R.Bottom, R.Width(), R.Height());
}
