// The dark-bar family's views: backgrounds, popup borders and scroll buttons, docked toolbar frames with their edges,
// drag handles and close buttons, floating-window and dock-panel frames with their small captions, and the status
// bar.
#include "platform/win/Graphics.h"
#include "themes/UiEMoneyTheme.h"
#include "themes/UiFlatShapes.h"
#include "themes/UiOfficeXPThemePaint.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/UiDefaultTheme.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/Win32Helpers.h"

#include <algorithm>

using namespace uipaint;
using namespace uioffice;
using enum TUiColorKind;

namespace {

using S = TUiButtonState;
using W = TUiWindowColorKind;

// A caption stays on one line and ends in an ellipsis when it does not fit; an ampersand prefix is
// taken out without underlining the next letter.
constexpr UINT CaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX;
// Both limits belong to the normal range: a button face of luminance 64 or 250 still gets the
// coloured panel edges, while 63 or 251 gets the checkered frame.
constexpr int FirstPlainPanelLuminance = 64;
constexpr int LastPlainPanelLuminance = 250;
constexpr int CaptionTextIndent = 2;
constexpr int PanelCaptionIndent = 4;
constexpr int DashLength = 3;
constexpr int DashStep = 2;
constexpr int GripEndSpace = 3;
constexpr int DotStep = 4;
constexpr int DotSide = 3;
constexpr int SizeGripLines = 3;

// A dot: seven pixels of a 3 x 3 cell, the top-right and bottom-left corners left as they are.
struct TDotPixel {
    int DX, DY;
};
// The shade layouts pair with these pixels by index, so reordering the cells changes how every dot
// is lit. The layouts take their length from this array.
constexpr TDotPixel DotPixels[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}, {2, 2}};
using TDotShades = std::array<TUiDotShade, std::size(DotPixels)>;
// The drag handle's dots are lit from the top-left, the size grip's from the middle.
constexpr TDotShades ToolbarDot = {udsB64, udsB48, udsB32, udsB16, udsW96, udsW72, udsW128};
constexpr TDotShades StatusDot = {udsB16, udsB48, udsB32, udsB64, udsW96, udsW72, udsW128};
// The size grip's dots from the bottom-right corner: a triangle of three, two and one.
constexpr TPoint SizeGripDots[] = {{12, 4}, {8, 4}, {4, 4}, {8, 8}, {4, 8}, {4, 12}};

// Pushed is tested before hot, because a button held down under the mouse may carry both bits. A
// button that is merely shown gets the normal row.
TUiButtonState CloseButtonRow(std::uint32_t CloseButtonState) noexcept {
    if (CloseButtonState & ucbPushed)
        return S::Pushed;
    if (CloseButtonState & ucbHot)
        return S::Hot;
    return S::Normal;
}

// X and Y are the top-left of the dot's cell. The dot shades are not snapped with the colour
// cache, so each is matched to the device here.
void DrawDot(TCanvas* Canvas, int X, int Y, const TDotShades& Layout, const TUiEMoneyColors& Colors) {
    HDC DC = Canvas->Handle();
    for (std::size_t I = 0; I < Layout.size(); ++I) {
        const COLORREF Shade = static_cast<COLORREF>(Colors.DotShades[Layout[I]]);
        ::SetPixel(DC, X + DotPixels[I].DX, Y + DotPixels[I].DY, ::GetNearestColor(DC, Shade));
    }
}

// A missing caption or an empty rectangle draws nothing. Font, text colour and the clear brush are
// the caller's to set beforehand.
void DrawCaptionText(TCanvas* Canvas, const char* Caption, const TRect& R, bool Rotated) {
    if (!Caption || R.IsEmpty())
        return;
    const AnsiString Text(Caption);
    if (Rotated) {
        DrawRotatedText(Canvas->Handle(), Text, R, CaptionFormat);
        return;
    }
    RECT Bounds = barwin::ToRECT(R);
    ::DrawTextA(Canvas->Handle(), Text.data(), static_cast<int>(Text.size()), &Bounds, CaptionFormat);
}

// The ring between R and Inner in Color, as four bands, so the clip region stays the caller's.
void FillRing(TCanvas* Canvas, const TRect& R, const TRect& Inner, TColor Color) {
    // The top and bottom bands take the full width and the side bands only the height between
    // them, so no pixel is painted twice. Inner must lie within R for that to hold.
    FillIn(Canvas, {R.Left, R.Top, R.Right, Inner.Top}, Color);
    FillIn(Canvas, {R.Left, Inner.Bottom, R.Right, R.Bottom}, Color);
    FillIn(Canvas, {R.Left, Inner.Top, Inner.Left, Inner.Bottom}, Color);
    FillIn(Canvas, {Inner.Right, Inner.Top, R.Right, Inner.Bottom}, Color);
}

} // namespace

// Only the part of Rect inside ClipRect is filled. The dock rectangle, the transparency flag and
// the view type are not looked at: the caller's colour decides everything.
void TUiEMoneyFamilyTheme::PaintBackground(TCanvas* Canvas, const TRect&, const TRect& Rect, const TRect& ClipRect,
                                           TColor Color, bool, TUiViewType) {
    const TRect Area{std::max(Rect.Left, ClipRect.Left), std::max(Rect.Top, ClipRect.Top),
                     std::min(Rect.Right, ClipRect.Right), std::min(Rect.Bottom, ClipRect.Bottom)};
    FillIn(Canvas, Area, Color);
}

void TUiEMoneyFamilyTheme::PaintDockArea(TCanvas*, const TRect&, const TRect&, int) {
    // The theme leaves docks to the framework (boolean metric 5 is false).
}

void TUiEMoneyFamilyTheme::PaintPopupFrame(TCanvas* Canvas, const TRect& Rect, const TUiPopupInfo& PopupInfo) {
    // Framing shrinks this copy to the area inside the border, so the fill that follows leaves the
    // border standing.
    TRect R = Rect;
    FrameIn(Canvas, R, Color(uccPopupBorderColor), true);
    FillIn(Canvas, R, Color(uccPopupColor));
    OpenPopupBorder(Canvas, R, PopupInfo.ParentRect, Color(uccToolbarColor));
}

void TUiEMoneyFamilyTheme::PaintScrollArrow(TCanvas* Canvas, const TRect& Rect, int ButtonType, bool Hot) {
    if (Rect.IsEmpty())
        return;
    const S State = Hot ? S::Hot : S::Normal;
    // The normal row's fill is clNone, so the toolbar colour is used instead; it also wipes out
    // the hot fill once the mouse has left. The one-pixel inset leaves room for the outline.
    FillIn(Canvas, Shrunk(Rect, 1), Hot ? ButtonItemColor(S::Hot, Fill) : Color(uccToolbarColor));
    OutlineRect(Canvas, Rect, ButtonItemColor(State, Frame));
    if (const auto Arrow = ScrollArrowTriangle(Rect, ButtonType))
        FillTriangle(Canvas, *Arrow, ButtonItemColor(State, Text));
}

// C is taken by value because framing shrinks it to the area that the fill and the cross then use.
// For a window, some colours of the state's row are replaced by caption colours before anything is
// drawn.
void TUiEMoneyFamilyTheme::PaintCloseButton(TCanvas* Canvas, TRect C, TUiButtonState State, TCloseOwner Owner) {
    TColor FrameColor = ButtonItemColor(State, Frame);
    TColor GlyphColor = ButtonItemColor(State, Text);
    if (Owner == TCloseOwner::Window) {
        if (State == S::Pushed && fStyle.CaptionFramedPushedClose)
            FrameColor = fColors[FloatWindowSlot(ActiveRow, W::CaptionFill)];
        // A resting or inactive window's cross is in the active caption's text colour, on whatever caption it has.
        if (State == S::Normal || State == S::Disabled)
            GlyphColor = fColors[FloatWindowSlot(ActiveRow, W::CaptionText)];
    }
    FrameIn(Canvas, C, FrameColor, true);
    FillIn(Canvas, C, ButtonItemColor(State, Fill));
    // The cross is centred as a box of 7 pixels, with odd space left over at the right and bottom:
    // from 10 to 22 it starts at (10 + 22 - 7) / 2 = 12, leaving two pixels before it and three
    // after. A button with no room inside its frame gets no cross.
    if (!C.IsEmpty())
        DrawPatternMask(Canvas, SmallCloseCross, (C.Left + C.Right - 7) / 2, (C.Top + C.Bottom - 7) / 2, GlyphColor);
}

void TUiEMoneyFamilyTheme::PaintEdges(TCanvas* Canvas, const TRect& R, bool MenuBar) {
    const TColor Dark = EdgeColor(uceToolbarEdgeColor);
    // A menu bar gets the two dark lines whatever the style says about raised edges.
    if (MenuBar) {
        LineIn(Canvas, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1, Dark);
        LineIn(Canvas, R.Right - 1, R.Top + 1, R.Right - 1, R.Bottom - 1, Dark);
        return;
    }
    if (!fStyle.RaisedEdges) {
        LineIn(Canvas, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1, Dark);
        LineIn(Canvas, R.Right - 1, R.Top, R.Right - 1, R.Bottom - 1, Dark);
        return;
    }
    // LineIn leaves out its end point, so the top line supplies the top-left corner that the left
    // line stops short of. The dark lines start one pixel in, which keeps the bottom-left and
    // top-right corners light.
    const TColor Light = fExtra.LightEdge;
    LineIn(Canvas, R.Left, R.Bottom, R.Left, R.Top, Light);
    LineIn(Canvas, R.Left, R.Top, R.Right, R.Top, Light);
    LineIn(Canvas, R.Left + 1, R.Bottom - 1, R.Right, R.Bottom - 1, Dark);
    LineIn(Canvas, R.Right - 1, R.Top + 1, R.Right - 1, R.Bottom - 1, Dark);
}

void TUiEMoneyFamilyTheme::PaintPanelEdges(TCanvas* Canvas, const TRect& R) {
    // Drawn over the outer ring, R being the rectangle inside it.
    const TColor Dark = EdgeColor(uceToolbarEdgeColor);
    // The flat bottom line runs through both lower corners of the outer ring, so the right line
    // can stop just above it.
    if (!fStyle.RaisedEdges) {
        LineIn(Canvas, R.Left - 1, R.Bottom, R.Right + 1, R.Bottom, Dark);
        LineIn(Canvas, R.Right, R.Top - 1, R.Right, R.Bottom, Dark);
        return;
    }
    LineIn(Canvas, R.Left - 1, R.Bottom, R.Left - 1, R.Top - 1, fExtra.LightEdge);
    LineIn(Canvas, R.Left - 1, R.Top - 1, R.Right + 1, R.Top - 1, fExtra.LightEdge);
    // The two dark lines both stop before the bottom-right corner, which keeps the toolbar colour
    // of the ring beneath them.
    LineIn(Canvas, R.Left + 1, R.Bottom, R.Right, R.Bottom, Dark);
    LineIn(Canvas, R.Right, R.Top, R.Right, R.Bottom, Dark);
}

// Strip is the band at the start of the bar, Size pixels wide (tall in a vertical bar). With a
// close button the marks give up its end of the strip: the top in a horizontal bar, the right in a
// vertical one.
void TUiEMoneyFamilyTheme::PaintDragHandle(TCanvas* Canvas, const TRect& Strip, const TUiToolbarInfo& ToolbarInfo,
                                           int Size) {
    const bool Close = (ToolbarInfo.CloseButtonState & ucbShown) != 0;
    const bool Double = ToolbarInfo.DragHandleStyle == udhDouble;
    const bool Vertical = ToolbarInfo.IsVertical;
    TRect G = Strip;
    if (!fStyle.DottedGrips) {
        // A column (a row in a vertical bar) of short dashes every two pixels.
        const int Offset = Close ? 5 : Double ? 2 : 1;
        const TColor Dash = fExtra.GripDark;
        if (!Vertical) {
            G.Left += Offset;
            // The close button is Size - 1 pixels high. With a Size of 15 it covers rows 0 to 13
            // of the strip, and the first dash falls on row 13 + 3 = 16, two clear rows below.
            if (Close)
                G.Top += Size - 2;
            // A strip 20 pixels high without a close button has dashes on rows 3, 5 and so on to
            // 15, seven in all. A strip of six pixels or less has none.
            for (int Y = G.Top + GripEndSpace; Y < G.Bottom - GripEndSpace; Y += DashStep)
                LineIn(Canvas, G.Left, Y, G.Left + DashLength, Y, Dash);
        } else {
            G.Top += Offset;
            if (Close)
                G.Right -= Size - 2;
            for (int X = G.Left + GripEndSpace; X < G.Right - GripEndSpace; X += DashStep)
                LineIn(Canvas, X, G.Top, X, G.Top + DashLength, Dash);
        }
        return;
    }
    if (!Vertical) {
        G = {G.Left + 1, G.Top + 3, G.Right, G.Bottom - 1};
        if (Close)
            G = {G.Left + 4, G.Top + Size - 2, G.Right - 4, G.Bottom};
        // A dot is drawn only if its three rows fit with at least one to spare: a height of 16
        // gives dots at 0, 4, 8 and 12. A double handle adds a second column one step to the
        // right.
        for (int Y = G.Top; Y < G.Bottom - DotSide; Y += DotStep) {
            DrawDot(Canvas, G.Left, Y, ToolbarDot, fExtra);
            if (Double)
                DrawDot(Canvas, G.Left + DotStep, Y, ToolbarDot, fExtra);
        }
    } else {
        G = {G.Left + 3, G.Top + 1, G.Right - 1, G.Bottom};
        if (Close)
            G = {G.Left, G.Top + 4, G.Right - (Size - 2), G.Bottom - 4};
        for (int X = G.Left; X < G.Right - DotSide; X += DotStep) {
            DrawDot(Canvas, X, G.Top, ToolbarDot, fExtra);
            if (Double)
                DrawDot(Canvas, X, G.Top + DotStep, ToolbarDot, fExtra);
        }
    }
}

// The background goes first, since it covers the whole rectangle; the edges, the handle and the
// close button are then drawn over it.
void TUiEMoneyFamilyTheme::PaintToolbarFrame(TCanvas* Canvas, const TRect& Rect, const TUiToolbarInfo& ToolbarInfo) {
    const bool MenuBar = HasViewBits(ToolbarInfo.ViewType, uvtMenuBar);
    PaintBackground(Canvas, {}, Rect, Rect, Color(MenuBar ? uccMenuBarColor : uccToolbarColor), false,
                    ToolbarInfo.ViewType);
    const TUiViewType Kind = ToolbarInfo.ViewType;
    if (HasViewBits(Kind, uvtToolbar) || MenuBar || HasViewBits(Kind, uvtToolWindow))
        PaintEdges(Canvas, Rect, MenuBar);
    TRect R = Shrunk(Rect, 2);
    ++R.Top;
    // A bar that cannot be dragged ends here, so it shows no close button either, even if its
    // state says one is shown.
    if (!ToolbarInfo.AllowDrag || R.IsEmpty())
        return;
    const int Size = GetToolbarDragHandleSize(ToolbarInfo);
    TRect Strip = R;
    if (ToolbarInfo.IsVertical)
        Strip.Bottom = Strip.Top + Size;
    else
        Strip.Right = Strip.Left + Size;
    // Without a handle style only the marks are left out; the close button is still placed in the
    // strip.
    if (ToolbarInfo.DragHandleStyle != udhNone)
        PaintDragHandle(Canvas, Strip, ToolbarInfo, Size);
    if (!(ToolbarInfo.CloseButtonState & ucbShown))
        return;
    TRect C = Strip;
    // The button is a square of Size - 1 pixels, 14 for a Size of 15. It sits at the top of the
    // strip in a horizontal bar and at the right end in a vertical one, matching the space that
    // PaintDragHandle leaves free.
    if (ToolbarInfo.IsVertical) {
        --C.Bottom;
        C.Left = C.Right - (C.Bottom - C.Top);
    } else {
        --C.Right;
        C.Bottom = C.Top + (C.Right - C.Left);
    }
    PaintCloseButton(Canvas, C, CloseButtonRow(ToolbarInfo.CloseButtonState), TCloseOwner::Toolbar);
}

void TUiEMoneyFamilyTheme::PaintFloatingFrame(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& WindowInfo) {
    const int Row = WindowInfo.Active ? ActiveRow : InactiveRow;
    const bool Panel = (WindowInfo.ViewType & uvtDockPanelKind) != 0;
    // Read before any painting, so that the lines below the caption and the close button get the
    // colour the brush had on entry, whatever the drawing does to the brush.
    const TColor Saved = Canvas->Brush()->Color();
    const TPoint B = WindowInfo.FloatingBorderSize;
    auto WindowColor = [&](bool PanelRows, W Kind) {
        return fColors[PanelRows ? DockPanelFrameSlot(Row, Kind) : FloatWindowSlot(Row, Kind)];
    };
    if (WindowInfo.RedrawPart & urpFrame) {
        const TRect Inner = Shrunk(Rect, B.X, B.Y);
        FillRing(Canvas, Rect, Inner, WindowColor(Panel, W::Frame));
        // A dark line just inside the band; the caption and the client are not painted over.
        TRect Line = Shrunk(Inner, -1);
        FrameIn(Canvas, Line, Color(uccPopupBorderColor), false);
    }
    if (!WindowInfo.ShowCaption)
        return;
    // The frame asks whether the window is a dock panel, the caption whether it is not a toolbar.
    // For an active window both tables hold the same row, so the choice shows only on inactive
    // ones: Base behind a toolbar's caption, silver behind the others.
    const bool ToolbarRows = (WindowInfo.ViewType & uvtToolbarKind) != 0;
    const TColor CaptionFill = WindowColor(!ToolbarRows, W::CaptionFill);
    const TColor CaptionText = WindowColor(!ToolbarRows, W::CaptionText);
    const bool CloseShown = (WindowInfo.CloseButtonState & ucbShown) != 0;
    if (WindowInfo.RedrawPart & urpCaption) {
        TRect K = GetCaptionRect(WindowInfo, true, false);
        LineIn(Canvas, K.Left, K.Bottom, K.Right, K.Bottom, Saved);
        // The caption gives way to the button only when both parts are being redrawn; a small
        // caption height of 20 takes 19 pixels off the right. Otherwise the fill runs the full
        // width and the button is painted over it.
        if (CloseShown && (WindowInfo.RedrawPart & urpCloseButton))
            K.Right -= ::GetSystemMetrics(SM_CYSMCAPTION) - 1;
        FillIn(Canvas, K, CaptionFill);
        K = Shrunk(K, CaptionTextIndent, 0);
        --K.Bottom;
        Canvas->SetFont(SmallCaptionFont());
        Canvas->Font()->SetColor(CaptionText);
        Canvas->Brush()->SetStyle(bsClear);
        DrawCaptionText(Canvas, WindowInfo.Caption, K, false);
    }
    // The close button is repainted with every caption, whichever parts were asked for.
    if (!CloseShown)
        return;
    const TRect C = GetCloseButtonRect(WindowInfo, true);
    LineIn(Canvas, C.Left - 1, C.Bottom, C.Right, C.Bottom, Saved);
    // The normal button row has no fill, so the caption colour is laid down first; without it a
    // hot or pushed look would remain after the mouse has gone.
    FillIn(Canvas, C, CaptionFill);
    // An inactive window's button takes the disabled row, whatever hot or pushed bits its state
    // carries.
    PaintCloseButton(Canvas, C,
                     WindowInfo.Active ? CloseButtonRow(WindowInfo.CloseButtonState) : TUiButtonState::Disabled,
                     TCloseOwner::Window);
}

void TUiEMoneyFamilyTheme::PaintDockPanelFrame(TCanvas* Canvas, const TRect& Rect,
                                               const TUiDockPanelInfo& DockPanelInfo) {
    if (Rect.IsEmpty())
        return;
    const TColor Saved = Canvas->Brush()->Color();
    const int Luminance = GetColorLuminance(clBtnFace);
    TRect R = Rect;
    // With few colours, or a button face close to black or white, the edge colours are not used:
    // the frame becomes a checkered ring between two rings in the brush's entry colour.
    if (LowColorDisplay || Luminance < FirstPlainPanelLuminance || Luminance > LastPlainPanelLuminance) {
        FrameIn(Canvas, R, Saved, true);
        if (!R.IsEmpty()) {
            // The brush is owned by this block and freed at its end, after FrameRect has used it.
            // White is the second colour on a dark face, the button shadow on any other.
            const barwin::TGdiObject<HBRUSH> Checker =
                CheckerBrush(Saved, Luminance < FirstPlainPanelLuminance ? clWhite : clBtnShadow);
            const RECT Bounds = barwin::ToRECT(R);
            ::FrameRect(Canvas->Handle(), &Bounds, Checker);
        }
        // This third ring lies just inside the two-pixel border, so the caption painted further
        // down covers it where they meet.
        R = Shrunk(R, 1);
        FrameIn(Canvas, R, Saved, false);
    } else {
        // Both rings are laid in the toolbar colour first. R is by then the rectangle inside the
        // outer one, as PaintPanelEdges expects, and the edge lines go on last.
        FrameIn(Canvas, R, Color(uccToolbarColor), true);
        TRect Second = R;
        FrameIn(Canvas, Second, Color(uccToolbarColor), false);
        PaintPanelEdges(Canvas, R);
    }

    // The panel record carries no border size: the theme's own docked frame is the border.
    const TPoint Border = GetViewFrameSize(uvtDockPanelKind);
    const TRect Inner = Shrunk(Rect, Border.X, Border.Y);
    const int H = ::GetSystemMetrics(SM_CYSMCAPTION);
    const bool AcrossTop = DockPanelInfo.IsVertical;
    TRect K = Inner;
    // A vertical panel has its caption across the top, any other down the left side with rotated
    // text. Fill and dividing line together take H pixels: 19 and 1 for a small caption height of
    // 20.
    if (AcrossTop) {
        K.Bottom = K.Top + H - 1;
        FillIn(Canvas, K, fColors[DockPanelFrameSlot(ActiveRow, W::CaptionFill)]);
        LineIn(Canvas, K.Left, K.Bottom, K.Right, K.Bottom, Color(uccToolbarColor));
    } else {
        K.Right = K.Left + H - 1;
        FillIn(Canvas, K, fColors[DockPanelFrameSlot(ActiveRow, W::CaptionFill)]);
        LineIn(Canvas, K.Right, K.Top, K.Right, K.Bottom, EdgeColor(uceToolbarEdgeColor));
    }
    // The button is a square of H - 1 pixels at the right or bottom end of the caption. K is cut
    // back to its edge so that the text ends before it.
    if (DockPanelInfo.CloseButtonState & ucbShown) {
        TRect C = K;
        if (AcrossTop) {
            C.Left = C.Right - H + 1;
            K.Right = C.Left;
        } else {
            C.Top = C.Bottom - H + 1;
            K.Bottom = C.Top;
        }
        PaintCloseButton(Canvas, C, CloseButtonRow(DockPanelInfo.CloseButtonState), TCloseOwner::Window);
    }
    K = AcrossTop ? Shrunk(K, PanelCaptionIndent, 0) : Shrunk(K, 0, PanelCaptionIndent);
    Canvas->SetFont(SmallCaptionFont());
    // The text colour comes from the floating-window rows and the fill from the panel rows. They
    // match because EMoneyColorTable writes the same active row into both tables.
    Canvas->Font()->SetColor(fColors[FloatWindowSlot(ActiveRow, W::CaptionText)]);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->Brush()->SetStyle(bsClear);
    DrawCaptionText(Canvas, DockPanelInfo.Caption, K, !AcrossTop);
}

void TUiEMoneyFamilyTheme::PaintSizeGrip(TCanvas* Canvas, const TRect& R) {
    const int N = std::min(R.Width(), R.Height());
    // Offsets run from the bottom-right corner to the top-left of a dot's cell. A grip whose
    // smaller side is 10 keeps the four dots with offsets of 4 and 8 and loses the two at 12.
    if (fStyle.DottedGrips) {
        // Dots that would stand outside a grip this small are left out.
        for (const TPoint& Dot : SizeGripDots)
            if (Dot.X <= N && Dot.Y <= N)
                DrawDot(Canvas, R.Right - Dot.X, R.Bottom - Dot.Y, StatusDot, fExtra);
        return;
    }
    // Pairs of a light and a dark diagonal, further apart on a taller grip; line K runs K + 1 pixels from the corner.
    const int DarkAfter = N < 13 ? 1 : 2;
    // At 16 pixels the light lines run at 2, 6 and 10 and the dark ones at 4, 8 and 12; at 8
    // pixels they close up to 2, 4, 6 and 3, 5, 7.
    const int Step = N < 9 ? 2 : N < 13 ? 3 : 4;
    auto Diagonal = [&](int K, TColor Color) {
        // A diagonal longer than the grip's smaller side is dropped: at 9 pixels the last dark
        // line, at 9, would need 10.
        if (K + 1 <= N)
            LineIn(Canvas, R.Right - 1 - K, R.Bottom - 1, R.Right, R.Bottom - K - 2, Color);
    };
    int D = 2;
    for (int I = 0; I < SizeGripLines; ++I, D += Step) {
        Diagonal(D, Color(uccToolbarColor));
        Diagonal(D + DarkAfter, fExtra.GripDark);
    }
}

void TUiEMoneyFamilyTheme::PaintStatusBar(TCanvas* Canvas, const TRect& Rect, int Part) {
    TRect R = Rect;
    switch (Part) {
    case usbBackground:
        PaintBackground(Canvas, {}, R, R, Color(uccToolbarColor), false, 0);
        if (fStyle.RaisedEdges)
            LineIn(Canvas, R.Left, R.Top, R.Right, R.Top, fExtra.LightEdge);
        return;
    case usbPane:
    case usbPaneBesideGrip: {
        // A separator line at the pane's right end instead of a frame.
        if (Part == usbPane)
            R.Right -= 3;
        const int X = R.Right;
        // The separator keeps two pixels clear at the top and three at the bottom, so a pane of
        // five pixels or less gets none and one of six gets a single pixel.
        if (R.Bottom - 3 > R.Top + 2)
            LineIn(Canvas, X, R.Top + 2, X, R.Bottom - 3, Color(uccToolbarSeparatorColor));
        return;
    }
    case usbSizeGrip:
        PaintSizeGrip(Canvas, R);
        return;
    default:
        return;
    }
}
