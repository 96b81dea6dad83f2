// Painting of the document tab row: one pass over the pages per paint, no state kept between paints.
#include "controls/DocTabPainter.h"

#include "controls/DocPageControl.h"
#include "controls/DocTabGeometry.h"
#include "support/KitUiUtilsWin32.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr TColor Gray = 0x808080;
constexpr TColor Silver = 0xC0C0C0;
constexpr int GradientSteps = 16;

// The platform's line drawing leaves out the end point, so the end coordinates used in this
// painter lie one past the last pixel: a line from 0 to Width colours 0 through Width - 1. The
// last point of a polyline is left out in the same way.
void Line(TCanvas& Canvas, int X1, int Y1, int X2, int Y2) {
    Canvas.MoveTo(X1, Y1);
    Canvas.LineTo(X2, Y2);
}

void Polyline(TCanvas& Canvas, std::initializer_list<TPoint> Points) {
    Canvas.Polyline(std::span<const TPoint>(Points.begin(), Points.size()));
}

void SolidPen(TCanvas& Canvas, TColor Color) {
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(Color);
}

void FillWith(TCanvas& Canvas, TColor Color, const TRect& R) {
    // With clNone whatever was painted before stays visible, so an unset tab colour shows the row
    // background.
    if (Color == clNone)
        return;
    Canvas.Brush()->SetColor(Color);
    Canvas.FillRect(R);
}

bool Sideways(TTabPosition Position) {
    return Position == tpLeft || Position == tpRight;
}

// The caption font turned to run along a tab at the left (upwards) or right (downwards).
void RotateFont(TCanvas& Canvas, TTabPosition Position) {
    LOGFONTA Log{};
    ::GetObjectA(Canvas.Font()->Handle(), sizeof Log, &Log);
    // Escapement counts tenths of a degree counterclockwise: -2700 is the same as a quarter turn
    // counterclockwise, which reads upwards, and -900 is a quarter turn clockwise, which reads
    // downwards.
    Log.lfEscapement = Position == tpLeft ? -2700 : -900;
    Log.lfOrientation = 30;
    const HFONT Rotated = ::CreateFontIndirectA(&Log);
    if (!Rotated)
        throw EOutOfResources("Out of system resources");
    // A logical font carries no colour, so the colour is read before the handle is replaced and
    // set again afterwards.
    const TColor Color = Canvas.Font()->Color();
    Canvas.Font()->SetHandle(Rotated);
    Canvas.Font()->SetColor(Color);
}

// One paint of the tab row.
class TTabRowPainter {
public:
    // Position, sizes, overlap and the two skin flags are read once and stay fixed for the whole
    // paint, so that each step works from the same values. The other settings are read from the
    // control where they are needed.
    TTabRowPainter(TDocPageControl& Control, TCanvas& Canvas)
        : C(Control), Canvas(Canvas), Position(Control.TabPosition()), Width(Control.ClientWidth()),
          Height(Control.ClientHeight()), Overlap(Control.TabOverlap()), Skin(!Control.TabBackGround()->Empty()),
          ActiveSkin(!Control.TabBackGroundActive()->Empty()) {}

    void Paint();

private:
    // To decides the kind of fill: clNone means a plain fill with From, anything else a gradient
    // between the two.
    struct TTabColors {
        TColor From;
        TColor To;
        TGradientDirection Direction;
    };
    // The active tab waits here when it has a skin of its own, so that it can be drawn over its
    // neighbours once they are done. X and Y are the content start that DrawTab worked out,
    // margins included. A null Page means nothing was deferred.
    struct TDeferredTab {
        TDocTabSheet* Page = nullptr;
        TRect Rect;
        int X = 0;
        int Y = 0;
    };

    std::optional<TRect> ShownTab(int PageIndex) const;
    void EraseAroundTabs();
    void DrawScrollArrowLine();
    void FillRowBackground();
    void DrawPageFrame();
    void DrawRoundEdges();
    void DrawSplitLine();
    void DrawTab(int PageIndex, TDocTabSheet* Page, TRect R);
    void DrawDeferredTab();
    void DrawHoverOutline();
    TTabColors ColorsOf(int PageIndex, TDocTabSheet* Page, bool Active) const;
    void FillTab(const TTabColors& Colors, const TRect& Plain, const TRect& Gradient);
    void DrawOutline(TDocTabSheet* Page, TRect R, bool Active);
    void DrawSeparator(TDocTabSheet* Page, const TRect& R);
    void DrawContent(TDocTabSheet* Page, int X, int Y, int CaptionRaise);
    void DrawFocus(const TRect& R, int Shrink);

    TDocPageControl& C;
    TCanvas& Canvas;
    const TTabPosition Position;
    const int Width;
    const int Height;
    const int Overlap;
    const bool Skin;
    const bool ActiveSkin;
    // The outer edges of the shown tabs, in client coordinates. EraseAroundTabs fills them in, and
    // the background, frame and outline steps place their lines by them. With no tab shown they
    // are 0, except MinLeft, which is then Width.
    int MaxBottom = 0;
    int MinTop = 0;
    int MinLeft = 0;
    int MaxRight = 0;
    // It is 1 while inactive classic tabs must reach one pixel further towards the page, to redraw
    // the piece of border that DrawSplitLine removed, and 0 otherwise. DrawOutline clears it for
    // tabs in a row away from the page.
    int SplitExtension = 0;
    TBitmap Scratch;
    TDeferredTab Deferred;
};

// The order of the passes matters. EraseAroundTabs comes first because it measures the edges the
// later passes use, and the backgrounds and frame lines must lie below the tabs. Tabs go from the
// last page to the first, so a skin that reaches over its next neighbour covers it. The deferred
// active tab lies above them all, and the hover outline goes on top.
void TTabRowPainter::Paint() {
    C.SetDoubleBuffered(true);
    TWinControl* Parent = C.Parent();
    // EraseAroundTabs fills with this brush, so the surroundings of the tabs take the parent's
    // colour, and keep it when TabBackGroundColor is clNone.
    Canvas.Brush()->SetColor(Parent ? Parent->Brush()->Color() : clBtnFace);
    Canvas.SetFont(C.Font());
    Canvas.Pen()->SetStyle(psSolid);
    EraseAroundTabs();
    // The platform shows scroll arrows only for a single row of tabs.
    if (!C.MultiLine())
        DrawScrollArrowLine();
    FillRowBackground();
    if (!C.TabSheet3D()) {
        DrawPageFrame();
        if (C.RoundEdges())
            DrawRoundEdges();
        // With TabSplitLine set, the border DrawPageFrame drew between the row and the page stays
        // whole, also below the active tab.
        if (!C.TabSplitLine())
            DrawSplitLine();
    }
    // The font is turned only now because the captions drawn from here on are the only text of the
    // paint.
    if (Sideways(Position))
        RotateFont(Canvas, Position);
    for (int I = C.PageCount() - 1; I >= 0; --I)
        if (const std::optional<TRect> R = ShownTab(I))
            DrawTab(I, C.Pages(I), *R);
    DrawDeferredTab();
    DrawHoverOutline();
}

// A page without a tab, or whose tab the row has scrolled out of sight, has no rectangle: drawn at its empty
// one, its caption would land on the first shown tab.
std::optional<TRect> TTabRowPainter::ShownTab(int PageIndex) const {
    if (C.Pages(PageIndex)->TabIndex() < 0)
        return std::nullopt;
    const TRect R = C.PageTabRect(PageIndex);
    if (R.IsEmpty())
        return std::nullopt;
    return R;
}

void TTabRowPainter::EraseAroundTabs() {
    // MinLeft starts at the far edge so that the first tab lowers it. MinTop starts at 0, which no
    // tab inside the client area could lower, so the first tab found sets it outright.
    MinLeft = Width;
    bool First = true;
    for (int I = C.PageCount() - 1; I >= 0; --I) {
        const std::optional<TRect> Shown = ShownTab(I);
        if (!Shown)
            continue;
        TRect R = *Shown;
        MaxBottom = std::max(MaxBottom, R.Bottom);
        MinTop = First ? R.Top : std::min(MinTop, R.Top);
        MinLeft = std::min(MinLeft, R.Left);
        MaxRight = std::max(MaxRight, R.Right);
        First = false;
        // The platform draws its selected tab slightly larger than the tab's rectangle, so the
        // erased area grows by 2 pixels on each side except the one facing the page. A top tab at
        // {10, 2, 60, 20} is erased as {8, 0, 62, 20}. The edges above were taken before this
        // growth.
        switch (Position) {
        case tpTop:
            R = {R.Left - 2, R.Top - 2, R.Right + 2, R.Bottom};
            break;
        case tpBottom:
            R = {R.Left - 2, R.Top, R.Right + 2, R.Bottom + 2};
            break;
        case tpLeft:
            R = {R.Left - 2, R.Top - 2, R.Right, R.Bottom + 2};
            break;
        case tpRight:
            R = {R.Left, R.Top - 2, R.Right + 2, R.Bottom + 2};
            break;
        }
        Canvas.FillRect(R);
    }
}

void TTabRowPainter::DrawScrollArrowLine() {
    // The line covers the last 35 pixels of the control, or less when the tabs reach into them:
    // with Width 200 it starts at 165 for MaxRight 120, and at 180 for MaxRight 180. DrawPageFrame
    // later draws over it, so it stays visible only with TabSheet3D.
    const int Start = std::max(Width - 35, MaxRight);
    if (Position == tpTop) {
        SolidPen(Canvas, White);
        Line(Canvas, Start, MaxBottom, Width, MaxBottom);
    } else if (Position == tpBottom) {
        SolidPen(Canvas, cl3DDkShadow);
        Line(Canvas, Start, MinTop - 1, Width, MinTop - 1);
    }
}

void TTabRowPainter::FillRowBackground() {
    // Position is the index, so the entries must stand in the order of the enumeration's values:
    // top, bottom, left, right. Each strip runs from the control's outer edge to the innermost
    // edge of the tabs.
    const TRect Row[] = {{0, 0, Width, MaxBottom},
                         {0, MinTop, Width, Height},
                         {0, 0, MaxRight, Height - 1},
                         {MinLeft, 0, Width, Height - 1}};
    FillWith(Canvas, C.TabBackGroundColor(), Row[Position]);
}

// This must follow the row fill, and DrawRoundEdges and DrawSplitLine must follow it, since both
// work by painting over parts of these lines. The border goes on first, then lines in the
// control's own colour cover what the platform painted along some of its edges. For tabs at the
// top, 200 by 100, the border takes x 0, x 199, y 99 and y MaxBottom, and the second colour takes
// y 98 and x 198.
void TTabRowPainter::DrawPageFrame() {
    const int W = Width;
    const int H = Height;
    SolidPen(Canvas, C.TabSheetBorderColor());
    switch (Position) {
    case tpTop:
        Line(Canvas, 0, MaxBottom, 0, H);
        Line(Canvas, 0, H - 1, W, H - 1);
        Line(Canvas, W - 1, H - 2, W - 1, MaxBottom);
        Line(Canvas, 0, MaxBottom, W, MaxBottom);
        SolidPen(Canvas, C.Color());
        Line(Canvas, 1, H - 2, W - 1, H - 2);
        Line(Canvas, W - 2, H - 2, W - 2, MaxBottom);
        break;
    case tpBottom:
        Line(Canvas, 0, 0, 0, MinTop);
        Line(Canvas, 0, MinTop - 1, W, MinTop - 1);
        Line(Canvas, W - 1, MinTop - 1, W - 1, 0);
        Line(Canvas, 0, 0, W, 0);
        SolidPen(Canvas, C.Color());
        Line(Canvas, 1, MinTop - 2, W - 1, MinTop - 2);
        Line(Canvas, W - 2, MinTop - 2, W - 2, 0);
        break;
    case tpLeft:
        Line(Canvas, MaxRight, 0, MaxRight, H);
        Line(Canvas, W, H, W, 0);
        Line(Canvas, W - 1, 0, MaxRight, 0);
        SolidPen(Canvas, C.Color());
        Line(Canvas, MaxRight, H - 1, W - 1, H - 1);
        Line(Canvas, W - 1, H - 1, W - 1, -1);
        break;
    case tpRight:
        Line(Canvas, 0, 0, 0, H);
        Line(Canvas, 0, H, MinLeft, H);
        Line(Canvas, MinLeft - 1, H, MinLeft - 1, 0);
        Line(Canvas, MinLeft - 1, 0, 0, 0);
        SolidPen(Canvas, C.Color());
        Line(Canvas, 0, H - 1, MinLeft, H - 1);
        Line(Canvas, MinLeft - 2, H - 3, MinLeft - 2, 0);
        break;
    }
}

// Only the two corners opposite the tab row are rounded. At each, the corner of the frame is wiped
// out with the control's colour and short strokes in the border colour are then set further in. At
// the top with H 100, the lower left corner loses x 0 from y 96 and y 99 up to x 3, and gets x 1
// at y 96 to 97 and y 98 at x 2 to 3.
void TTabRowPainter::DrawRoundEdges() {
    const int W = Width;
    const int H = Height;
    SolidPen(Canvas, C.Color());
    switch (Position) {
    case tpTop:
        Polyline(Canvas, {{0, H - 4}, {0, H - 1}, {4, H - 1}});
        Polyline(Canvas, {{W - 4, H - 1}, {W - 1, H - 1}, {W - 1, H - 5}});
        SolidPen(Canvas, C.TabSheetBorderColor());
        Line(Canvas, 1, H - 4, 1, H - 2);
        Line(Canvas, 2, H - 2, 4, H - 2);
        Line(Canvas, W - 4, H - 2, W - 2, H - 2);
        Line(Canvas, W - 2, H - 3, W - 2, H - 5);
        break;
    case tpBottom:
        Polyline(Canvas, {{0, 3}, {0, 0}, {5, 0}});
        Polyline(Canvas, {{W - 1, 3}, {W - 1, 0}, {W - 5, 0}});
        SolidPen(Canvas, C.TabSheetBorderColor());
        Line(Canvas, 1, 3, 1, 1);
        Line(Canvas, 2, 1, 5, 0);
        Line(Canvas, W - 2, 3, W - 2, 1);
        Line(Canvas, W - 3, 1, W - 5, 1);
        break;
    case tpLeft:
        Polyline(Canvas, {{W - 5, H - 2}, {W - 2, H - 2}, {W - 2, H - 6}});
        Polyline(Canvas, {{W - 2, 3}, {W - 2, 0}, {W - 6, 0}});
        SolidPen(Canvas, C.TabSheetBorderColor());
        Line(Canvas, W - 5, H - 3, W - 3, H - 3);
        Line(Canvas, W - 3, H - 4, W - 3, H - 6);
        Line(Canvas, W - 3, 3, W - 3, 1);
        Line(Canvas, W - 4, 1, W - 6, 1);
        break;
    case tpRight:
        Polyline(Canvas, {{0, 3}, {0, 0}, {5, 0}});
        Polyline(Canvas, {{0, H - 5}, {0, H - 2}, {4, H - 2}});
        SolidPen(Canvas, C.TabSheetBorderColor());
        Line(Canvas, 1, 3, 1, 1);
        Line(Canvas, 2, 1, 5, 0);
        Line(Canvas, 1, H - 5, 1, H - 3);
        Line(Canvas, 2, H - 3, 4, H - 3);
        break;
    }
}

// The border between row and page is painted over along the whole run of tabs, Overlap included.
// Inactive tabs then draw their own piece again in DrawOutline, and only the active tab stays open
// to its page. With a skin DrawOutline does not run, so the line is left to the skin bitmaps.
void TTabRowPainter::DrawSplitLine() {
    SplitExtension = 1;
    SolidPen(Canvas, C.Color());
    switch (Position) {
    case tpTop:
        Line(Canvas, 2, MaxBottom, MaxRight + Overlap, MaxBottom);
        break;
    case tpBottom:
        Line(Canvas, 2, MinTop - 1, MaxRight + Overlap, MinTop - 1);
        break;
    case tpLeft: {
        const int Extra = C.TabStyle() == TDocPageControl::tsClassic && Skin ? 2 : 0;
        Line(Canvas, MaxRight, 2, MaxRight, MaxBottom + Overlap + Extra);
        break;
    }
    case tpRight:
        Line(Canvas, MinLeft - 1, MaxBottom - 1 + Overlap, MinLeft - 1, 2);
        break;
    }
}

TTabRowPainter::TTabColors TTabRowPainter::ColorsOf(int PageIndex, TDocTabSheet* Page, bool Active) const {
    // The active tab is tested first, so hovering over it does not recolour it. Its colours come
    // from the control but its direction from the page. A single hover colour is enough to replace
    // both of the page's own.
    if (Active)
        return {C.ActiveColor(), C.ActiveColorTo(), Page->TabGradientDirection()};
    if (PageIndex == C.HoverPage() && (C.TabHoverColor() != clNone || C.TabHoverColorTo() != clNone))
        return {C.TabHoverColor(), C.TabHoverColorTo(), Page->HoverGradientDirection()};
    return {Page->TabColor(), Page->TabColorTo(), Page->TabGradientDirection()};
}

// The two rectangles differ because the last gradient band ends one pixel past the rectangle it is
// given. A plain fill 20 high is matched by a gradient 19 high: its last band starts at 18 and is
// 2 high, so it ends at 20. When both colours are clNone nothing is painted.
void TTabRowPainter::FillTab(const TTabColors& Colors, const TRect& Plain, const TRect& Gradient) {
    if (Colors.To == clNone)
        FillWith(Canvas, Colors.From, Plain);
    else
        DrawGradient(&Canvas, Colors.From, Colors.To, Colors.Direction == gdHorizontal, Gradient, GradientSteps);
}

void TTabRowPainter::DrawTab(int PageIndex, TDocTabSheet* Page, TRect R) {
    // R is moved below to suit fill and outline, while the close glyph is measured from the
    // platform's rectangle, so that is kept here.
    const TRect Unadjusted = R;
    const bool Active = Page == C.ActivePage();
    const bool Classic = C.TabStyle() == TDocPageControl::tsClassic;
    // Deferring needs both skins: with no skin for the inactive tabs, the active tab is filled and
    // outlined like the others.
    const bool Defer = Skin && Active && ActiveSkin;
    const TTabColors Colors = ColorsOf(PageIndex, Page, Active);
    const bool Horizontal = Colors.Direction == gdHorizontal;
    // The skin is longer than the tab, so it runs over the next one. A tab 50 wide with Overlap 5
    // gets 57 pixels, drawn from R.Left - 1, and so ends 6 pixels past R.Right.
    const int SkinLength = Sideways(Position) ? R.Height() + 3 + Overlap : R.Width() + 2 + Overlap;
    if (Skin)
        Scratch.Assign(C.TabBackGround());
    int X = 0;
    int Y = 0;
    switch (Position) {
    case tpTop:
        // The close box ends 14 pixels in from the tab's left edge, so the content moves from 4 to
        // 18 to clear it. The active tab's content sits 2 pixels lower than the others', the same
        // shift its glyph gets.
        X = R.Left + 4 + (Page->ShowClose() ? 14 : 0);
        Y = Active ? R.Top + 3 : R.Top + 1;
        if (Skin) {
            if (!Defer)
                DrawTabBitmapHorizontal(&Scratch, &Canvas, R.Left - 1, TTabBitmapSide::Top, SkinLength, R.Top - 2);
        } else {
            R.Top -= 1;
            FillTab(Colors, R, {R.Left, R.Top, Horizontal ? R.Right - 1 : R.Right, R.Bottom - 1});
        }
        break;
    case tpBottom:
        R.Bottom += 1;
        X = R.Left + 4 + (Page->ShowClose() ? 14 : 0);
        Y = Active ? R.Top + 3 : R.Top;
        if (Skin) {
            Y += 3;
            if (!Defer)
                DrawTabBitmapHorizontal(&Scratch, &Canvas, R.Left - 2, TTabBitmapSide::Bottom, SkinLength, R.Top - 1);
        } else {
            FillTab(Colors, R,
                    Horizontal ? TRect{R.Left, R.Top, R.Right - 1, R.Bottom}
                               : TRect{R.Left, R.Top, R.Right, R.Bottom - 1});
            if (Classic && !Active)
                Y += 2;
        }
        break;
    case tpLeft:
        X = Active ? R.Left + 3 : R.Left + 1;
        // Text on left tabs runs upwards, so the content starts near the bottom and room for the
        // glyph is subtracted.
        Y = R.Bottom - 4 - (Page->ShowClose() ? 13 : 0);
        if (Skin) {
            X -= 2;
            Y -= 3;
            if (!Defer)
                DrawTabBitmapVertical(&Scratch, &Canvas, R.Left, SkinLength, R.Top);
        } else {
            R.Left -= 1;
            FillTab(Colors, R, {R.Left, R.Top, R.Right - 1, Horizontal ? R.Bottom : R.Bottom - 1});
        }
        break;
    case tpRight:
        // Text turned downwards has its upper side at the right, so X is measured back from the
        // right edge.
        X = Active ? R.Right - 3 : R.Right - 1;
        Y = R.Top + 4 + (Page->ShowClose() ? 13 : 0);
        if (Skin) {
            X -= C.TabHeight() / 3;
            Y -= 3;
            if (!Defer)
                DrawTabBitmapVertical(&Scratch, &Canvas, R.Left - 1, SkinLength, R.Top - 2);
        } else {
            FillTab(Colors, R, {R.Left, R.Top, R.Right, !Active && !Horizontal ? R.Bottom - 1 : R.Bottom});
            R.Right += 1;
        }
        break;
    }
    if (!Skin)
        DrawOutline(Page, R, Active);
    const TTabMargin& Margin = *C.TabMargin();
    // Left tabs read upwards, so the top margin is subtracted there. The skins run 3 + Overlap
    // pixels past R.Bottom, and the content start moves down by that much when there is an active
    // skin.
    if (Position == tpLeft) {
        X += Margin.LeftMargin();
        Y -= Margin.TopMargin();
        if (ActiveSkin)
            Y += Overlap + 3;
    } else {
        X += Margin.LeftMargin();
        Y += Margin.TopMargin();
    }
    // DrawDeferredTab draws the glyph, the content and the focus of this tab later, because the
    // tabs still to come would otherwise paint over them.
    if (Defer) {
        Deferred = {Page, R, X, Y};
        return;
    }
    if (Page->ShowClose())
        DrawCloseGlyph(C, Canvas, Unadjusted, Active, TCloseGlyphLook::Normal);
    DrawContent(Page, X, Y, 0);
    if (Active)
        DrawFocus(R, 0);
}

// An active tab is left open on the side facing the page and an inactive classic tab is a closed
// box. An inactive tsDotNet tab gets only the line along the page, plus a separator. R is the
// rectangle as DrawTab adjusted it.
void TTabRowPainter::DrawOutline(TDocTabSheet* Page, TRect R, bool Active) {
    // With a solid brush the rectangles below would fill the tab and hide the colours FillTab just
    // painted.
    Canvas.Brush()->SetStyle(bsClear);
    SolidPen(Canvas, C.TabBorderColor());
    const bool DotNet = C.TabStyle() == TDocPageControl::tsDotNet;
    const int E = SplitExtension;
    switch (Position) {
    case tpTop:
        if (DotNet && Active)
            Polyline(Canvas, {{R.Left, R.Bottom}, {R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}});
        else if (DotNet)
            Line(Canvas, R.Left, R.Bottom, R.Right, R.Bottom);
        else if (Active)
            Polyline(Canvas, {{R.Left, R.Bottom - 1}, {R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}});
        else {
            // In a row away from the page there is no border to restore. With MaxBottom 40, a tab
            // ending at 20 gets no extension, while one ending at 40 is drawn to 41, which puts
            // its lower edge on y 40, the line DrawSplitLine removed. The other three positions do
            // the same on their own side.
            if (E > 0 && R.Bottom < MaxBottom)
                SplitExtension = 0;
            // The right edge normally falls on x R.Right, but one pixel earlier close to the
            // control's edge: with Width 200 a tab ending at 195 and one ending at 196 both have
            // it at 195. Tabs at the sides treat their lower edge this way.
            Canvas.Rectangle(R.Left, R.Top, R.Right <= Width - 5 ? R.Right + 1 : R.Right, R.Bottom + SplitExtension);
        }
        break;
    case tpBottom:
        if (DotNet && Active)
            Polyline(Canvas, {{R.Left, R.Top - 1}, {R.Left, R.Bottom}, {R.Right, R.Bottom}, {R.Right, R.Top - 1}});
        else if (DotNet)
            Line(Canvas, R.Left, R.Top - 1, R.Right, R.Top - 1);
        else if (Active)
            Polyline(Canvas, {{R.Left, R.Top}, {R.Left, R.Bottom}, {R.Right, R.Bottom}, {R.Right, R.Top - 1}});
        else {
            if (E > 0 && R.Top > MinTop)
                SplitExtension = 0;
            Canvas.Rectangle(R.Left, R.Top - SplitExtension, R.Right <= Width - 5 ? R.Right + 1 : R.Right, R.Bottom);
        }
        break;
    case tpLeft:
        if (DotNet && Active)
            Polyline(Canvas, {{R.Right, R.Top}, {R.Left, R.Top}, {R.Left, R.Bottom}, {R.Right, R.Bottom}});
        else if (DotNet)
            Line(Canvas, R.Right, R.Top, R.Right, R.Bottom);
        else if (Active)
            Polyline(Canvas, {{R.Right - 1, R.Top}, {R.Left, R.Top}, {R.Left, R.Bottom}, {R.Right, R.Bottom}});
        else {
            if (E > 0 && R.Right < MaxRight)
                SplitExtension = 0;
            Canvas.Rectangle(R.Left, R.Top, R.Right + SplitExtension, R.Bottom <= Height - 5 ? R.Bottom + 1 : R.Bottom);
        }
        break;
    case tpRight:
        if (DotNet && Active)
            Polyline(Canvas,
                     {{R.Left - 1, R.Top}, {R.Right - 1, R.Top}, {R.Right - 1, R.Bottom}, {R.Left - 1, R.Bottom}});
        else if (DotNet)
            Line(Canvas, R.Left - 1, R.Top, R.Left - 1, R.Bottom);
        else if (Active)
            Polyline(Canvas, {{R.Left, R.Top}, {R.Right - 1, R.Top}, {R.Right - 1, R.Bottom}, {R.Left - 1, R.Bottom}});
        else {
            if (E > 0 && R.Left > MinLeft)
                SplitExtension = 0;
            Canvas.Rectangle(R.Left - SplitExtension, R.Top, R.Right, R.Bottom <= Height - 5 ? R.Bottom + 1 : R.Bottom);
        }
        break;
    }
    if (DotNet && !Active)
        DrawSeparator(Page, R);
    // A tab in an outer row may have cleared the extension, so it is set again for the next tab,
    // under the same settings that let DrawSplitLine run.
    if (!DotNet && !Active && !C.TabSheet3D() && !C.TabSplitLine())
        SplitExtension = 1;
}

void TTabRowPainter::DrawSeparator(TDocTabSheet* Page, const TRect& R) {
    // FindNextPage wraps, so for the last tab it returns the first one. Without this test the last
    // tab would lose its separator whenever the first tab is active. Elsewhere a tab just before
    // the active one needs none, as the active outline already divides them.
    const bool Last = Sideways(Position) ? MaxBottom - 3 < R.Bottom : MaxRight - 3 < R.Right;
    if (C.FindNextPage(Page, true, true) == C.ActivePage() && !Last)
        return;
    SolidPen(Canvas, C.ActiveColor());
    if (Sideways(Position)) {
        Line(Canvas, R.Left + 2, R.Bottom - 2, R.Right - 2, R.Bottom - 2);
        Line(Canvas, R.Left + 2, R.Bottom - 3, R.Right - 2, R.Bottom - 3);
    } else {
        Line(Canvas, R.Right - 2, R.Bottom - 3, R.Right - 2, R.Top + 2);
        Line(Canvas, R.Right - 3, R.Bottom - 3, R.Right - 3, R.Top + 2);
    }
}

void TTabRowPainter::DrawContent(TDocTabSheet* Page, int X, int Y, int CaptionRaise) {
    // The image takes the start of the content and the caption moves on by the image's size in the
    // reading direction: up at the left, down at the right, otherwise to the right. Only the font
    // is turned, not the image.
    if (TCustomImageList* Images = C.Images()) {
        switch (Position) {
        case tpLeft:
            Images->Draw(&Canvas, X, Y - 14, Page->ImageIndex(), true);
            Y -= Images->Height();
            break;
        case tpRight:
            Images->Draw(&Canvas, X - 14, Y, Page->ImageIndex(), true);
            Y += Images->Height();
            break;
        default:
            Images->Draw(&Canvas, X - 2, Y, Page->ImageIndex(), true);
            X += Images->Width();
            break;
        }
    }
    // Captions are file names: drawn as they stand, with no '&' taken for an accelerator prefix.
    Canvas.Font()->SetColor(Page->TextColor());
    // A clear brush keeps the text from painting a box over the fill or skin behind it.
    // DrawCloseGlyph leaves a solid brush, so this has to be set for each tab.
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.TextOut(X, Y - CaptionRaise, Page->Caption());
}

// Shrink shortens the dotted frame at the far end of the tab. The deferred tab passes Overlap, the
// others 0.
void TTabRowPainter::DrawFocus(const TRect& R, int Shrink) {
    if (C.ComponentState().Contains(csDesigning) || !C.ShowFocus() || !C.Focused())
        return;
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Pen()->SetColor(Black);
    Canvas.Pen()->SetStyle(psDot);
    if (Sideways(Position))
        Canvas.Rectangle(R.Left + 5, R.Top + 3, R.Right - 5, R.Bottom - 3 - Shrink);
    else
        Canvas.Rectangle(R.Left + 5, R.Top + 3, R.Right - 5 - Shrink, R.Bottom - 3);
    Canvas.Pen()->SetStyle(psSolid);
}

void TTabRowPainter::DrawDeferredTab() {
    if (!Deferred.Page)
        return;
    // The inactive skin is no longer needed once all other tabs are drawn, so its bitmap is reused
    // for the active one.
    Scratch.Assign(C.TabBackGroundActive());
    const TRect& R = Deferred.Rect;
    const int HorizontalLength = R.Width() + 2 + Overlap;
    const int VerticalLength = R.Height() + 3 + Overlap;
    switch (Position) {
    case tpTop:
        DrawTabBitmapHorizontal(&Scratch, &Canvas, R.Left - 1, TTabBitmapSide::Top, HorizontalLength, R.Top - 1);
        break;
    case tpBottom:
        // The active skin sits at R.Top - 3, 2 pixels higher than the inactive one in DrawTab, and
        // the caption below is raised by the same 2 pixels.
        DrawTabBitmapHorizontal(&Scratch, &Canvas, R.Left - 2, TTabBitmapSide::Bottom, HorizontalLength, R.Top - 3);
        break;
    case tpLeft:
        DrawTabBitmapVertical(&Scratch, &Canvas, R.Left + 1, VerticalLength, R.Top);
        break;
    case tpRight:
        DrawTabBitmapVertical(&Scratch, &Canvas, R.Left - 3, VerticalLength, R.Top - 2);
        break;
    }
    if (Deferred.Page->ShowClose())
        DrawCloseGlyph(C, Canvas, R, true, TCloseGlyphLook::Normal);
    DrawContent(Deferred.Page, Deferred.X, Deferred.Y, Position == tpBottom ? 2 : 0);
    DrawFocus(R, Overlap);
}

void TTabRowPainter::DrawHoverOutline() {
    const int Hover = C.HoverPage();
    // The hover index is checked against the current page count before it is used, because Pages
    // raises an error for an index outside the pages.
    if (Hover < 0 || Hover >= C.PageCount() || C.TabHoverBorder() == clNone || C.Pages(Hover) == C.ActivePage())
        return;
    const std::optional<TRect> Shown = ShownTab(Hover);
    if (!Shown)
        return;
    TRect R = *Shown;
    SolidPen(Canvas, C.TabHoverBorder());
    switch (Position) {
    case tpTop:
        R.Top -= 1;
        // This mirrors the edge rule in DrawOutline, so the hover line falls on the tab's own
        // border: with Width 200, tabs ending at 195 and at 196 both get it at 195.
        if (R.Right > Width - 5)
            R.Right -= 1;
        Polyline(Canvas, {{R.Left, R.Bottom - 2}, {R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom - 1}});
        break;
    case tpBottom:
        if (R.Right > Width - 5)
            R.Right -= 1;
        Polyline(Canvas, {{R.Left, R.Top + 1}, {R.Left, R.Bottom}, {R.Right, R.Bottom}, {R.Right, R.Top}});
        break;
    case tpLeft:
        R.Left -= 1;
        R.Top -= 2;
        if (R.Bottom > Height - 5)
            R.Bottom -= 1;
        Polyline(Canvas, {{R.Right - 1, R.Top + 2}, {R.Left, R.Top + 2}, {R.Left, R.Bottom}, {R.Right, R.Bottom}});
        break;
    case tpRight:
        R.Left += 1;
        if (R.Bottom > Height - 5)
            R.Bottom -= 1;
        Polyline(Canvas, {{R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left - 1, R.Bottom}});
        break;
    }
}

// The corner from which the close glyph of a tab is measured; Shift is 2 on the active tab.
TPoint CloseGlyphCorner(TDocPageControl& Control, const TRect& R, int Shift) {
    const TTabMargin& Margin = *Control.TabMargin();
    switch (Control.TabPosition()) {
    // On left tabs the corner is the lower one. An active skin lengthens the tab downwards, so the
    // corner moves down by Overlap with it.
    case tpLeft:
        return {R.Left + Margin.LeftMargin() + Shift,
                R.Bottom - Margin.TopMargin() + (Control.TabBackGroundActive()->Empty() ? 0 : Control.TabOverlap())};
    case tpRight:
        return {R.Left + Margin.LeftMargin() + 2 - Shift, R.Top + Margin.TopMargin()};
    default:
        return {R.Left + Margin.LeftMargin(), R.Top + Margin.TopMargin() + Shift};
    }
}

// Draws one piece of a skin bitmap transparently; a piece with no room is left out.
void DrawSkinPiece(TCanvas* Canvas, TBitmap* Bitmap, TColor Key, int DstX, int DstY, int DstW, int DstH, int SrcX,
                   int SrcY, int SrcW, int SrcH) {
    // A tab no longer than its skin has no middle piece: a bitmap 40 wide with Length 36 gives -4.
    // It is skipped here and the two halves overlap by 4 pixels instead.
    if (DstW < 1 || DstH < 1 || SrcW < 1 || SrcH < 1)
        return;
    DrawBitmapRectTransparent(Canvas, Bitmap, Key, DstX, DstY, DstW, DstH, SrcX, SrcY, SrcW, SrcH);
}

} // namespace

void PaintDocTabs(TDocPageControl& Control, TCanvas& Canvas) {
    TTabRowPainter(Control, Canvas).Paint();
}

void DrawGradient(TCanvas* Canvas, TColor From, TColor To, bool Horizontal, const TRect& R, int Steps) {
    // The band arithmetic takes colours apart by channel, so system colours must be turned into
    // RGB first. Bands are filled in order, each covering the pixel by which the one before
    // reaches into it.
    for (const TTabGradientBand& Band : GradientBands(SysColorToRGB(From), SysColorToRGB(To), Horizontal, R, Steps)) {
        Canvas->Pen()->SetColor(Band.Color);
        Canvas->Brush()->SetColor(Band.Color);
        Canvas->FillRect(Band.Rect);
    }
}

void DrawTabBitmapHorizontal(TBitmap* Bitmap, TCanvas* Canvas, int X, TTabBitmapSide Side, int Length, int Y) {
    const int W = Bitmap->Width();
    const int H = Bitmap->Height();
    if (W < 1 || H < 1)
        return;
    // The two halves keep their size and a strip of two columns around the middle is stretched
    // between them, so the ends are not distorted. With W 20 and Length 57, Half is 10 and Middle
    // 37: the pieces start at X, X + 10 and X + 47, and the strip is source columns 9 and 10.
    const int Half = W / 2;
    const int Middle = Length - W;
    // The transparent colour is read from a corner of the skin, upper right for top tabs and lower
    // left for bottom tabs, so that pixel must have the background colour.
    const TColor Key =
        Side == TTabBitmapSide::Top ? Bitmap->Canvas()->Pixels(W - 1, 0) : Bitmap->Canvas()->Pixels(0, H - 1);
    DrawSkinPiece(Canvas, Bitmap, Key, X, Y, Half, H, 0, 0, Half, H);
    DrawSkinPiece(Canvas, Bitmap, Key, X + Half, Y, Middle, H, std::max(Half - 1, 0), 0, std::min(2, W), H);
    DrawSkinPiece(Canvas, Bitmap, Key, X + Half + Middle, Y, Half, H, Half, 0, Half, H);
}

void DrawTabBitmapVertical(TBitmap* Bitmap, TCanvas* Canvas, int X, int Length, int Y) {
    const int W = Bitmap->Width();
    const int H = Bitmap->Height();
    if (W < 1 || H < 1)
        return;
    // The same division as in the horizontal case, turned to run down the tab. The limits on the
    // strip keep it inside a bitmap only one pixel high, where Half is 0.
    const int Half = H / 2;
    const int Middle = Length - H;
    const TColor Key = Bitmap->Canvas()->Pixels(0, H - 1);
    DrawSkinPiece(Canvas, Bitmap, Key, X, Y, W, Half, 0, 0, W, Half);
    DrawSkinPiece(Canvas, Bitmap, Key, X, Y + Half, W, Middle, 0, std::max(Half - 1, 0), W, std::min(2, H));
    DrawSkinPiece(Canvas, Bitmap, Key, X, Y + Half + Middle, W, Half, 0, Half, W, Half);
}

void DrawCloseGlyph(TDocPageControl& Control, TCanvas& Canvas, const TRect& TabRect, bool Active,
                    TCloseGlyphLook Look) {
    struct TLook {
        TColor Box;
        TColor Frame;
        TColor Cross;
    };
    static constexpr TLook Looks[] = {{White, Gray, Black}, {White, Black, Gray}, {Silver, Black, Black}};
    // The look is the index into the table, so its values must be 0 to 2 in the table's order.
    const TLook& Colors = Looks[static_cast<int>(Look)];
    // Looks other than Normal count as active whatever Active says, so a glyph redrawn in one of
    // them lands exactly on the active tab's glyph.
    const int Shift = Active || Look != TCloseGlyphLook::Normal ? 2 : 0;
    const auto [X, Y] = CloseGlyphCorner(Control, TabRect, Shift);
    // The glyph hangs below its corner, or above it on tabs at the left, where everything is turned upwards.
    const int Up = Control.TabPosition() == tpLeft ? -1 : 1;
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Colors.Box);
    SolidPen(Canvas, Colors.Frame);
    if (Up > 0)
        Canvas.Rectangle(X + 2, Y + 2, X + 14, Y + 13);
    else
        Canvas.Rectangle(X + 2, Y - 13, X + 14, Y - 2);
    SolidPen(Canvas, Colors.Cross);
    // Upwards, a distance d below the corner becomes -1 - d, so 5 turns into -6 and 10 into -11,
    // which mirrors the glyph exactly. Each diagonal is drawn as two lines one pixel apart to make
    // it thicker.
    const int Near = Up > 0 ? 5 : -6;
    const int Far = Up > 0 ? 9 : -10;
    const int CrossTop = Up > 0 ? 4 : -5;
    const int CrossBottom = Up > 0 ? 10 : -11;
    Line(Canvas, X + 5, Y + Far, X + 11, Y + CrossTop);
    Line(Canvas, X + 6, Y + Far, X + 10, Y + CrossTop);
    Line(Canvas, X + 5, Y + Near, X + 11, Y + CrossBottom);
    Line(Canvas, X + 6, Y + Near, X + 10, Y + CrossBottom);
}

// TabRect must be the platform's rectangle, as the margins are added here. With zero margins a top
// tab at left 10 and top 2 answers in {12, 4, 24, 15}. A left tab with bottom 100, left 0 and no
// active skin answers in {2, 87, 14, 98}.
TRect CloseGlyphHitRect(TDocPageControl& Control, const TRect& TabRect) {
    const TTabMargin& Margin = *Control.TabMargin();
    const bool ActiveSkin = !Control.TabBackGroundActive()->Empty();
    if (Control.TabPosition() == tpLeft) {
        const int X = TabRect.Left + Margin.LeftMargin() + (ActiveSkin ? 2 : 0);
        const int Y = TabRect.Bottom - Margin.TopMargin() + (ActiveSkin ? Control.TabOverlap() : 0);
        return {X + 2, Y - 13, X + 14, Y - 2};
    }
    const int X = TabRect.Left + Margin.LeftMargin();
    const int Y = TabRect.Top + Margin.TopMargin();
    return {X + 2, Y + 2, X + 14, Y + 13};
}
