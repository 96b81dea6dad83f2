// The OfficeXP theme's views: backgrounds, popup borders with their joint to the parent item, separators, docked
// toolbar frames with their drag handles and close buttons, floating-window and dock-panel frames and the status
// bar.
#include "platform/win/Graphics.h"
#include "platform/win/ImgList.h"
#include "themes/UiFlatShapes.h"
#include "themes/UiOfficeXPTheme.h"
#include "themes/UiOfficeXPThemePaint.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/UiDefaultTheme.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/Win32Helpers.h"

#include <algorithm>
#include <vector>

using namespace uipaint;
using namespace uioffice;
using enum TUiColorKind;

namespace {

// Paints the frames and fixed parts of toolbars, popups, floating windows, dock panels and the
// status bar. The canvas arrives with its brush set to the view's background colour; the frame
// painters read it as Bg and use it for lines and rounded corners, so callers must set it first.
// Work runs from the outside in: border, caption strip, caption text, close button, each covering
// part of what came before. Colours come from the theme's table, by row for active or inactive
// windows and by button state for close buttons, or straight from the system colours.
constexpr int FirstFlatFaceLuminance = 50;
constexpr int LastFlatFaceLuminance = 254;
// Narrower than the toolbar limits above. With a full-colour display, a face luminance of 60 gives
// toolbars the rounded border but dock panels the dithered one, and 252 does the same at the
// bright end.
constexpr int FirstPlainPanelLuminance = 64;
constexpr int LastPlainPanelLuminance = 250;
constexpr int GripLength = 3;
// A step of 2 leaves one free pixel between neighbouring one-pixel grip lines.
constexpr int GripStep = 2;
constexpr int GripEndSpace = 3;
constexpr int CaptionTextIndent = 2;
constexpr int PanelCaptionIndent = 4;
// DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in a
// caption as a plain character.
constexpr UINT CaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

TUiButtonState CloseButtonRow(std::uint32_t CloseButtonState) noexcept {
    // Pushed is tested first, so it wins when the hot bit is set as well.
    if (CloseButtonState & ucbPushed)
        return TUiButtonState::Pushed;
    if (CloseButtonState & ucbHot)
        return TUiButtonState::Hot;
    return TUiButtonState::Normal;
}

// The four one-pixel edges of R, corners left out, filled with a checker of the two colours.
void DitherBorder(TCanvas* Canvas, const TRect& R, TColor C1, TColor C2) {
    DitherRect(Canvas, {R.Left + 1, R.Top, R.Right - 1, R.Top + 1}, C1, C2);
    DitherRect(Canvas, {R.Left + 1, R.Bottom - 1, R.Right - 1, R.Bottom}, C1, C2);
    DitherRect(Canvas, {R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, C1, C2);
    DitherRect(Canvas, {R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1}, C1, C2);
}

// A frame of R in a checker of the two colours, through a pattern brush of its own.
void DitherFrame(TCanvas* Canvas, const TRect& R, TColor C1, TColor C2) {
    if (R.IsEmpty())
        return;
    // FrameRect takes the brush as an argument, so the canvas keeps its own brush; the wrapper has
    // to live until that call is done.
    const barwin::TGdiObject<HBRUSH> Brush = CheckerBrush(C1, C2);
    const RECT Bounds = barwin::ToRECT(R);
    ::FrameRect(Canvas->Handle(), &Bounds, Brush);
}

// The ring between R and Inner in Color, as four bands.
void FillRing(TCanvas* Canvas, const TRect& R, const TRect& Inner, TColor Color) {
    // The top and bottom bands take the full width and the side bands only Inner's height, so no
    // pixel is filled twice. For R (0, 0, 100, 60) and Inner (4, 4, 96, 56) the sides run from 4
    // to 56. Inner must lie within R.
    FillIn(Canvas, {R.Left, R.Top, R.Right, Inner.Top}, Color);
    FillIn(Canvas, {R.Left, Inner.Bottom, R.Right, R.Bottom}, Color);
    FillIn(Canvas, {R.Left, Inner.Top, Inner.Left, Inner.Bottom}, Color);
    FillIn(Canvas, {Inner.Right, Inner.Top, R.Right, Inner.Bottom}, Color);
}

void DrawCaptionText(TCanvas* Canvas, const char* Caption, const TRect& R, bool Rotated) {
    // The null test has to come before the string is built from the pointer.
    if (!Caption || R.IsEmpty())
        return;
    const AnsiString Text(Caption);
    if (Rotated) {
        DrawRotatedText(Canvas->Handle(), Text, R, CaptionFormat);
        return;
    }
    // DrawTextA uses the font and colours already set on the canvas, so callers set those first.
    RECT Bounds = barwin::ToRECT(R);
    ::DrawTextA(Canvas->Handle(), Text.data(), static_cast<int>(Text.size()), &Bounds, CaptionFormat);
}

} // namespace

void TUiOfficeXPTheme::PaintBackground(TCanvas* Canvas, const TRect&, const TRect& Rect, const TRect& ClipRect,
                                       TColor Color, bool Transparent, TUiViewType) {
    if (Transparent)
        return;
    // Only the overlap of the two rectangles is filled: a Rect from 0 to 100 with a clip from 80
    // to 120 gives 80 to 100.
    const TRect Area{std::max(Rect.Left, ClipRect.Left), std::max(Rect.Top, ClipRect.Top),
                     std::min(Rect.Right, ClipRect.Right), std::min(Rect.Bottom, ClipRect.Bottom)};
    FillIn(Canvas, Area, Color);
}

void TUiOfficeXPTheme::PaintDockArea(TCanvas*, const TRect&, const TRect&, int) {
    // The theme leaves docks to the framework (boolean metric 5 is false).
}

void TUiOfficeXPTheme::PaintPopupFrame(TCanvas* Canvas, const TRect& Rect, const TUiPopupInfo& PopupInfo) {
    TRect R = Rect;
    // The last argument makes FrameIn shrink R past the border, so the fill below does not cover
    // it and OpenPopupBorder gets the inner rectangle.
    FrameIn(Canvas, R, Color(uccPopupBorderColor), true);
    FillIn(Canvas, R, Color(uccPopupColor));
    // The parent item and the popup share one edge: the border opens along it in the toolbar colour.
    OpenPopupBorder(Canvas, R, PopupInfo.ParentRect, Color(uccToolbarColor));
}

void TUiOfficeXPTheme::PaintSeparator(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, bool Horizontal,
                                      bool) {
    // A disabled separator paints nothing at all, so the background shows as an empty gap.
    if (!ItemInfo.Enabled)
        return;
    if (!Horizontal) {
        const int X = Rect.Right / 2;
        LineIn(Canvas, X, Rect.Top, X, Rect.Bottom, Color(uccToolbarSeparatorColor));
        return;
    }
    const int Y = Rect.Bottom / 2;
    // Toolbar-style items and tool-box popups have no image column, so the line takes the full
    // width.
    if ((ItemInfo.ItemOptions & uioToolbarStyle) || HasViewBits(ItemInfo.ViewType, uvtToolBoxPopup)) {
        LineIn(Canvas, Rect.Left, Y, Rect.Right, Y, Color(uccToolbarSeparatorColor));
        return;
    }
    // In a menu, the image column is first continued in the toolbar colour and the line starts 7
    // pixels to its right. With Left 0 and PopupMargin 20 the strip ends at 22 and the line starts
    // at 29.
    FillIn(Canvas, {Rect.Left, Rect.Top, Rect.Left + ItemInfo.PopupMargin + 2, Rect.Bottom}, Color(uccToolbarColor));
    LineIn(Canvas, Rect.Left + ItemInfo.PopupMargin + 9, Y, Rect.Right, Y, Color(uccMenuSeparatorColor));
}

// Button is a copy because FrameIn shrinks it, so the fill and the cross are placed inside the
// frame. Taking 7 off the sum of the edges centres a seven-pixel cross: edges 1 and 13 put it at
// 3.
void TUiOfficeXPTheme::PaintSmallCloseButton(TCanvas* Canvas, TRect Button, TUiButtonState State) {
    FrameIn(Canvas, Button, ButtonItemColor(State, Frame), true);
    FillIn(Canvas, Button, ButtonItemColor(State, Fill));
    DrawPatternMask(Canvas, SmallCloseCross, (Button.Left + Button.Right - 7) / 2, (Button.Top + Button.Bottom - 7) / 2,
                    ButtonItemColor(State, Text));
}

void TUiOfficeXPTheme::PaintToolbarFrame(TCanvas* Canvas, const TRect& Rect, const TUiToolbarInfo& ToolbarInfo) {
    // Saved now because the rounded branch changes the brush and both bordered branches fill with
    // this colour.
    const TColor Bg = Canvas->Brush()->Color();
    const TBrushStyle BgStyle = Canvas->Brush()->Style();
    TRect R = Rect;
    if (ToolbarInfo.BorderStyle == 1) {
        const int Luminance = GetColorLuminance(clBtnFace);
        // A menu bar is rounded on every display and with every face colour; other toolbars need
        // full colour and a face within the limits.
        const bool Rounded =
            (!LowColorDisplay && Luminance >= FirstFlatFaceLuminance && Luminance <= LastFlatFaceLuminance) ||
            HasViewBits(ToolbarInfo.ViewType, uvtMenuBar);
        if (Rounded) {
            R = Shrunk(R, 1);
            // Polygon draws its outline on the vertices themselves, so Right and Bottom step back
            // to the last pixel inside. A Rect of (0, 0, 100, 26) becomes (1, 1, 98, 24).
            --R.Right;
            --R.Bottom;
            // Two points at each corner, one pixel along either edge, cut the corner pixel off.
            const TPoint Corners[] = {{R.Left + 1, R.Top},     {R.Right - 1, R.Top},    {R.Right, R.Top + 1},
                                      {R.Right, R.Bottom - 1}, {R.Right - 1, R.Bottom}, {R.Left + 1, R.Bottom},
                                      {R.Left, R.Bottom - 1},  {R.Left, R.Top + 1}};
            Canvas->Pen()->SetStyle(psSolid);
            // Pen and brush share one colour, so outline and interior merge into a single shape.
            Canvas->Pen()->SetColor(Bg);
            Canvas->Brush()->SetColor(Bg);
            Canvas->Brush()->SetStyle(BgStyle);
            Canvas->Polygon(Corners);
            Canvas->Brush()->SetStyle(bsSolid);
            ++R.Left;
            ++R.Top;
        } else {
            DitherBorder(Canvas, R, Color(uccToolbarColor), ButtonItemColor(TUiButtonState::Disabled, Text));
            R = Shrunk(R, 1);
            FillIn(Canvas, R, Bg);
        }
    } else {
        // Without a border nothing is painted here, but the inset is the same as in the dithered
        // case, so the drag handle lands in the same place.
        R = Shrunk(R, 1);
    }
    PaintDragHandle(Canvas, Shrunk(R, 1), ToolbarInfo);
}

void TUiOfficeXPTheme::PaintDragHandle(TCanvas* Canvas, const TRect& R, const TUiToolbarInfo& ToolbarInfo) {
    if (!ToolbarInfo.AllowDrag)
        return;
    const int Size = GetToolbarDragHandleSize(ToolbarInfo);
    const bool Close = (ToolbarInfo.CloseButtonState & ucbShown) != 0;
    const bool Vertical = ToolbarInfo.IsVertical;
    // The handle is a strip of Size pixels across the top of a vertical toolbar or down the left
    // side of a horizontal one.
    const TRect H =
        Vertical ? TRect{R.Left, R.Top, R.Right, R.Top + Size} : TRect{R.Left, R.Top, R.Left + Size, R.Bottom};
    if (ToolbarInfo.DragHandleStyle != udhNone) {
        // Moves the three-pixel grip in from the strip's edge; the larger value goes with the
        // wider strip that holds a close button.
        const int Offset = Close ? 5 : ToolbarInfo.DragHandleStyle == udhDouble ? 2 : 1;
        if (!Vertical) {
            const int Left = H.Left + Offset;
            // The grip starts below the close button. With Size 15, a strip from 0 to 26 and a
            // close button, Top is 13 and lines fall at 16, 18, 20 and 22; without the button they
            // would start at 3.
            const int Top = H.Top + (Close ? Size - 2 : 0);
            for (int Y = Top + GripEndSpace; Y < H.Bottom - GripEndSpace; Y += GripStep)
                PaintGripLine(Canvas, Left, Y, Left + GripLength, Y, false);
        } else {
            const int Top = H.Top + Offset;
            // On a vertical toolbar the close button sits at the right end, so the grip is cut
            // short there instead.
            const int Right = H.Right - (Close ? Size - 2 : 0);
            for (int X = H.Left + GripEndSpace; X < Right - GripEndSpace; X += GripStep)
                PaintGripLine(Canvas, X, Top, X, Top + GripLength, true);
        }
    }
    if (Close) {
        // A square one pixel smaller than the strip's thickness: Size 15 gives a side of 14.
        const TRect Button = Vertical ? TRect{H.Right - (H.Bottom - 1 - H.Top), H.Top, H.Right, H.Bottom - 1}
                                      : TRect{H.Left, H.Top, H.Right - 1, H.Top + H.Right - 1 - H.Left};
        PaintSmallCloseButton(Canvas, Button, CloseButtonRow(ToolbarInfo.CloseButtonState));
    }
}

void TUiOfficeXPTheme::PaintGripLine(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, bool) {
    LineIn(Canvas, X1, Y1, X2, Y2, Color(uccGripperColor));
}

void TUiOfficeXPTheme::PaintFloatingBorder(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& WindowInfo) {
    if (!(WindowInfo.RedrawPart & urpFrame))
        return;
    // Row numbers match the colour table: 0 active, 1 inactive.
    const int Row = WindowInfo.Active ? 0 : 1;
    const bool Panel = (WindowInfo.ViewType & uvtDockPanelKind) != 0;
    const TPoint B = WindowInfo.FloatingBorderSize;
    // Filled band by band, so the clip region stays the caller's.
    const TRect I = Shrunk(Rect, B.X, B.Y);
    FillRing(Canvas, Rect, I,
             fColors[Panel ? DockPanelFrameSlot(Row, TUiWindowColorKind::Frame)
                           : FloatWindowSlot(Row, TUiWindowColorKind::Frame)]);
    std::vector<TPoint> Rounding;
    if (Panel)
        Rounding = {{I.Left, I.Top - 1},    {I.Right - 1, I.Top - 1}, {I.Right, I.Top},   {I.Right, I.Bottom},
                    {I.Left - 1, I.Bottom}, {I.Left - 1, I.Top},      {I.Left, I.Top - 1}};
    else
        Rounding = {{I.Left, I.Top - 1},        {I.Right - 1, I.Top - 1}, {I.Right, I.Top},
                    {I.Right, I.Bottom - 1},    {I.Right - 1, I.Bottom},  {I.Left, I.Bottom},
                    {I.Left - 1, I.Bottom - 1}, {I.Left - 1, I.Top},      {I.Left, I.Top - 1}};
    // The brush colour is read after the ring is filled, so this relies on FillIn leaving the
    // canvas brush as it was.
    Canvas->Pen()->SetColor(Canvas->Brush()->Color());
    Canvas->Polyline(Rounding);
}

void TUiOfficeXPTheme::PaintFloatingFrame(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& WindowInfo) {
    const int Row = WindowInfo.Active ? 0 : 1;
    // Kept because the caption text sets the brush to the caption fill, while the line under the
    // close button still needs the background.
    const TColor Bg = Canvas->Brush()->Color();
    PaintFloatingBorder(Canvas, Rect, WindowInfo);
    if (!WindowInfo.ShowCaption)
        return;

    auto CaptionColor = [&](TUiWindowColorKind Kind) {
        return fColors[(WindowInfo.ViewType & uvtToolbarKind) ? FloatWindowSlot(Row, Kind)
                                                              : DockPanelFrameSlot(Row, Kind)];
    };
    const TColor CaptionFill = CaptionColor(TUiWindowColorKind::CaptionFill);
    const TColor CaptionText = CaptionColor(TUiWindowColorKind::CaptionText);
    const bool CloseShown = (WindowInfo.CloseButtonState & ucbShown) != 0;
    if (WindowInfo.RedrawPart & urpCaption) {
        TRect Caption = GetCaptionRect(WindowInfo, true, false);
        LineIn(Canvas, Caption.Left, Caption.Bottom, Caption.Right, Caption.Bottom, Bg);
        // The button's square is left out because it gets its own fill below. Without the
        // close-button flag the caption fills its full width and the button is then painted over
        // its end.
        if (CloseShown && (WindowInfo.RedrawPart & urpCloseButton))
            Caption.Right -= ::GetSystemMetrics(SM_CYSMCAPTION) - 1;
        FillIn(Canvas, Caption, CaptionFill);
        Canvas->SetFont(SmallCaptionFont());
        // The colour is set after SetFont, which would otherwise replace it with the new font's
        // own.
        Canvas->Font()->SetColor(CaptionText);
        Canvas->Brush()->SetColor(CaptionFill);
        DrawCaptionText(Canvas, WindowInfo.Caption, Shrunk(Caption, CaptionTextIndent, 0), false);
    }
    if (!CloseShown)
        return;
    TRect Button = GetCloseButtonRect(WindowInfo, true);
    LineIn(Canvas, Button.Left - 1, Button.Bottom, Button.Right, Button.Bottom, Bg);
    FillIn(Canvas, Button, CaptionFill);
    // An inactive window shows its button in the disabled row, whatever its hot and pushed bits
    // say.
    const TUiButtonState State =
        WindowInfo.Active ? CloseButtonRow(WindowInfo.CloseButtonState) : TUiButtonState::Disabled;
    FrameIn(Canvas, Button, ButtonItemColor(State, Frame), true);
    // The Normal and Disabled rows have clNone as fill. FillIn then reports that it painted
    // nothing, the caption fill stays visible, and the glyph takes the caption's text colour to
    // match it.
    const TColor Glyph =
        FillIn(Canvas, Button, ButtonItemColor(State, Fill)) ? ButtonItemColor(State, Text) : CaptionText;
    // Without a glyph list the button stays blank. The extra 1 rounds an odd leftover to the
    // right.
    if (TCustomImageList* Glyphs = Module().GlyphImageList())
        DrawGlyphMask(Canvas, Glyphs, ugCloseGlyph, (Button.Left + Button.Right - Glyphs->Width() + 1) / 2,
                      (Button.Top + Button.Bottom - Glyphs->Height()) / 2, Glyph);
}

void TUiOfficeXPTheme::PaintDockPanelBorder(TCanvas* Canvas, const TRect& Rect, const TUiDockPanelInfo& DockPanelInfo,
                                            TColor PlainOuterFrame) {
    const TColor Bg = Canvas->Brush()->Color();
    const int Luminance = GetColorLuminance(clBtnFace);
    TRect R = Rect;
    if (R.IsEmpty())
        return;
    // Any one of the three conditions is enough; a low-colour display dithers whatever the face.
    const bool Dithered =
        LowColorDisplay || Luminance < FirstPlainPanelLuminance || Luminance > LastPlainPanelLuminance;
    const TColor Corner = Dithered ? Bg : clBtnFace;
    if (Dithered) {
        FrameIn(Canvas, R, Bg, true);
        // A dark face gets white as the second checker colour, the others clBtnShadow.
        DitherFrame(Canvas, R, Bg, Luminance < FirstPlainPanelLuminance ? clWhite : clBtnShadow);
    } else {
        FrameIn(Canvas, R, PlainOuterFrame, true);
        FrameIn(Canvas, R, Bg, false);
    }
    // In both branches R is now the second ring. Its two corner pixels on the caption's side are
    // repainted: both top ones when IsVertical is set, otherwise both left ones.
    if (!R.IsEmpty()) {
        Canvas->SetPixels(R.Left, R.Top, ColorToRGB(Corner));
        if (DockPanelInfo.IsVertical)
            Canvas->SetPixels(R.Right - 1, R.Top, ColorToRGB(Corner));
        else
            Canvas->SetPixels(R.Left, R.Bottom - 1, ColorToRGB(Corner));
    }
    if (Dithered) {
        // This third ring lies just inside the two-pixel docked border, so the caption strip has
        // to be painted after it.
        R = Shrunk(R, 1);
        FrameIn(Canvas, R, Bg, false);
    }
}

TRect TUiOfficeXPTheme::DockPanelCaptionRect(const TRect& Rect, bool Horz) {
    // The panel record carries no border size: the theme's own docked frame is the border.
    const TPoint Border = GetViewFrameSize(uvtDockPanelKind);
    const TRect Inner = Shrunk(Rect, Border.X, Border.Y);
    // With a caption height of 19 and a Rect of (0, 0, 200, 300), the horizontal strip is (2, 2,
    // 198, 20), 18 pixels high.
    const int H = ::GetSystemMetrics(SM_CYSMCAPTION);
    return Horz ? TRect{Inner.Left, Inner.Top, Inner.Right, Inner.Top + H - 1}
                : TRect{Inner.Left, Inner.Top, Inner.Left + H - 1, Inner.Bottom};
}

TRect TUiOfficeXPTheme::DockPanelCloseRect(const TRect& Caption, bool Horz) {
    // The side equals the strip's thickness, so the button is square. The strip (2, 2, 198, 20)
    // gives (180, 2, 198, 20); a vertical strip has it at the bottom.
    const int Side = ::GetSystemMetrics(SM_CYSMCAPTION) - 1;
    return Horz ? TRect{Caption.Right - Side, Caption.Top, Caption.Right, Caption.Bottom}
                : TRect{Caption.Left, Caption.Bottom - Side, Caption.Right, Caption.Bottom};
}

void TUiOfficeXPTheme::PaintDockPanelFrame(TCanvas* Canvas, const TRect& Rect, const TUiDockPanelInfo& DockPanelInfo) {
    if (Rect.IsEmpty())
        return;
    const TColor Bg = Canvas->Brush()->Color();
    // A vertical panel carries its caption across the top, so the two directions are opposite.
    const bool Horz = DockPanelInfo.IsVertical;
    PaintDockPanelBorder(Canvas, Rect, DockPanelInfo);
    TRect Caption = DockPanelCaptionRect(Rect, Horz);
    // Bottom and Right lie one past the strip, so the line falls beside the caption and its fill
    // does not cover it.
    if (Horz)
        LineIn(Canvas, Caption.Left, Caption.Bottom, Caption.Right, Caption.Bottom, Bg);
    else
        LineIn(Canvas, Caption.Right, Caption.Top, Caption.Right, Caption.Bottom, Bg);
    FillIn(Canvas, Caption, clBtnFace);
    if (DockPanelInfo.CloseButtonState & ucbShown)
        PaintSmallCloseButton(Canvas, DockPanelCloseRect(Caption, Horz),
                              CloseButtonRow(DockPanelInfo.CloseButtonState));
    if (Horz)
        Caption = Shrunk(Caption, PanelCaptionIndent, 0);
    else
        Caption = Shrunk(Caption, 0, PanelCaptionIndent);
    Canvas->SetFont(SmallCaptionFont());
    Canvas->Font()->SetColor(clBtnText);
    Canvas->Brush()->SetColor(clBtnFace);
    DrawCaptionText(Canvas, DockPanelInfo.Caption, Caption, !Horz);
}

void TUiOfficeXPTheme::PaintStatusBar(TCanvas* Canvas, const TRect& Rect, int Part) {
    TRect R = Rect;
    switch (Part) {
    case usbBackground:
        FillIn(Canvas, R, clBtnFace);
        return;
    case usbPane:
        // Leaves a two-pixel gap before the next pane; the pane beside the grip uses its full
        // width.
        R.Right -= 2;
        FrameIn(Canvas, R, Color(uccStatusPaneFrameColor), false);
        return;
    case usbPaneBesideGrip:
        FrameIn(Canvas, R, Color(uccStatusPaneFrameColor), false);
        return;
    case usbSizeGrip:
        break;
    default:
        return;
    }
    // The smaller side picks the pattern, which repeats three times: 6 lines below 9 pixels, 9
    // lines up to 14 and 12 from 15 on. Only a grip under 6 pixels therefore ends up as the plain
    // fill.
    const int S = std::min(R.Width(), R.Height());
    std::vector<TColor> Group;
    if (S < 9)
        Group = {clBtnShadow, clBtnHighlight};
    else if (S < 12)
        Group = {clBtnFace, clBtnShadow, clBtnHighlight};
    else if (S < 15)
        Group = {clBtnShadow, clBtnShadow, clBtnHighlight};
    else
        Group = {clBtnFace, clBtnShadow, clBtnShadow, clBtnHighlight};
    constexpr int GroupCount = 3;
    const int Lines = GroupCount * static_cast<int>(Group.size());
    // Lines that would run out of a grip this small: the grip is one plain fill instead.
    if (S < Lines) {
        FillIn(Canvas, R, clBtnFace);
        return;
    }
    for (int I = 0; I < Lines; ++I)
        LineIn(Canvas, R.Right - 1 - I, R.Bottom - 1, R.Right, R.Bottom - 2 - I,
               Group[static_cast<std::size_t>(I) % Group.size()]);
}
