// The OfficeXP theme's items: buttons, item frames, captions, checks, arrows and chevrons, edit items and their
// buttons, images, caption buttons, menu items, scroll arrows and check and radio boxes.
#include "platform/win/ImgList.h"
#include "themes/UiFlatShapes.h"
#include "themes/UiOfficeXPTheme.h"
#include "themes/UiOfficeXPThemePaint.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarItem.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/Win32Helpers.h"

#include <algorithm>
#include <optional>

using namespace uipaint;
using namespace uioffice;
using enum TUiColorKind;

namespace {

// Weight handed to NearestBlendedColor when it mixes clBtnShadow with clBtnFace for the frame that
// PaintItemButton draws in design mode.
constexpr int DesignFrameWeight = 100;
// Distance from the top of the canvas, not from Rect.Top, so the horizontal chevron relies on its
// item being painted in its own coordinates.
constexpr int ChevronTop = 4;
constexpr int IdleImageWeight = 178;
// Threshold for IsDarkColor in PaintItemImage. A background judged dark rules out the tinted idle
// image and is passed on to DrawImageListIcon.
constexpr int DarkImageBackground = 64;

constexpr std::uint8_t SmallCloseRows[] = {0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3};

// One matching bit of uvtToolbarKind is enough here, because the test is for a non-zero result and
// not for equality with the mask.
bool IsToolbarKind(TUiViewType ViewType) noexcept {
    return (ViewType & uvtToolbarKind) != 0;
}

bool IsOpaqueToolbar(TUiViewType ViewType) noexcept {
    return HasViewBits(ViewType, uvtToolbarKind | uvtItemTransparencyOff);
}

// The caption-glyph image of an MDI caption button kind; maximize has none.
std::optional<int> MdiButtonGlyph(int ButtonKind) noexcept {
    // Kinds without a glyph give nullopt, and PaintMdiCaptionButton then leaves just the button
    // background.
    switch (ButtonKind) {
    case 0:
        return ugCloseGlyph;
    case 1:
        return ugMinimizeGlyph;
    case 3:
        return ugRestoreGlyph;
    default:
        return std::nullopt;
    }
}

} // namespace

namespace uioffice {

const TGlyph SmallCloseCross{SmallCloseRows, 8, 7};

// clNone means "paint nothing", which is how a colour lookup can leave the background showing. The
// result tells whether a colour was given, not whether pixels changed: an empty rectangle with a
// real colour still returns true.
bool FillIn(TCanvas* Canvas, const TRect& Rect, TColor Color) {
    if (Color == clNone)
        return false;
    if (Rect.Left < Rect.Right && Rect.Top < Rect.Bottom)
        FillRectColor(Canvas, Rect, Color);
    return true;
}

// Rect is both input and output. With Shrink set it comes back as the inside of the frame, so
// callers can pass the same variable straight on to FillIn.
bool FrameIn(TCanvas* Canvas, TRect& Rect, TColor Color, bool Shrink) {
    if (Rect.Left < Rect.Right && Rect.Top < Rect.Bottom)
        return FrameRectColor(Canvas, Rect, Color, Shrink);
    // An empty or inverted rectangle is not drawn but is still shrunk, so the caller's later
    // geometry does not depend on whether a frame was painted.
    if (Shrink)
        Rect = Shrunk(Rect, 1);
    return Color != clNone;
}

// The bitmap is turned into a device-dependent one before the brush is made from it. The brush
// belongs to the returned object, which has to outlive every use of the raw handle. The pattern
// bitmap is not released here, since the VCL's AllocPatternBitmap hands out bitmaps from its own
// cache.
barwin::TGdiObject<HBRUSH> CheckerBrush(TColor C1, TColor C2) {
    TBitmap* Pattern = AllocPatternBitmap(C1, C2);
    Pattern->SetHandleType(bmDDB);
    return barwin::TGdiObject<HBRUSH>(::CreatePatternBrush(Pattern->Handle()));
}

void LineIn(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color) {
    if (Color != clNone)
        DrawColoredLine(Canvas, X1, Y1, X2, Y2, Color);
}

// S is three quarters of the smaller half-extent and H is half of S, so the arrow scales with the
// box and its base is twice as long as it is high. For a box 0,0,16,16 the centre is 8,8, S is 6
// and H is 3; type 1 then has its tip at 8,5 and its base from 2,11 to 14,11. Types 1 to 4 point
// up, down, left and right.
std::optional<TTriangle> ScrollArrowTriangle(const TRect& R, int ButtonType) {
    const int X = (R.Left + R.Right) / 2;
    const int Y = (R.Top + R.Bottom) / 2;
    const int S = std::min(X - R.Left, Y - R.Top) * 3 / 4;
    const int H = S / 2;
    switch (ButtonType) {
    case 1:
        return TTriangle{{{X + S, Y + H}, {X, Y + H - S}, {X - S, Y + H}}};
    case 2: {
        // The -1 moves the centre up a pixel when Top + Bottom is even. For 0 to 16 it is 7
        // instead of 8, giving a base at 4 and a tip at 10. Type 4 does the same horizontally.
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

// The -1 makes this arrow mirror the lower one. In a button from 0 to 20 the halves meet at 10:
// this tip lands on row 3, the one from SpinDownArrow on row 16, each three rows away from the
// outermost row.
TTriangle SpinUpArrow(const TRect& Upper) {
    const int X = (Upper.Left + Upper.Right) / 2;
    const int Y = (Upper.Top + Upper.Bottom - 1) / 2;
    return {{{X - 2, Y + 1}, {X + 2, Y + 1}, {X, Y - 1}}};
}

TTriangle SpinDownArrow(const TRect& Lower) {
    const int X = (Lower.Left + Lower.Right) / 2;
    const int Y = (Lower.Top + Lower.Bottom) / 2;
    return {{{X - 2, Y - 1}, {X + 2, Y - 1}, {X, Y + 1}}};
}

// True means the list has drawn the image in its state and the caller must not draw it again. A
// null list or one of another class fails the cast and gives false.
bool DrawStateImage(TCanvas* Canvas, const TRect& R, const TUiItemInfo& ItemInfo, TCustomImageList* ImageList,
                    int ImageIndex) {
    auto* StateImages = dynamic_cast<TBarCustomImageList*>(ImageList);
    if (!StateImages)
        return false;
    StateImages->DrawState(Canvas, R.Left, R.Top, ImageIndex, ItemInfo.Enabled, ItemInfo.HoverKind != uhkNone,
                           ItemInfo.Checked);
    return true;
}

// The mark has a fixed size and is only centred on R. For a box from 0 to 13, X is 5 and Y is 7,
// so the tick runs from 3,7 down to 5,9 and up to 9,5, with its upper edge two pixels higher. The
// first point is repeated to close the outline.
void FillCheckBoxMark(TCanvas* Canvas, const TRect& R, TColor Color) {
    const int X = (R.Left + R.Right) / 2 - 1;
    const int Y = (R.Top + R.Bottom) / 2 + 1;
    const TPoint Tick[] = {{X - 2, Y}, {X, Y + 2}, {X + 4, Y - 2}, {X + 4, Y - 4}, {X, Y}, {X - 2, Y - 2}, {X - 2, Y}};
    FillPolygon(Canvas, Tick, Color);
}

} // namespace uioffice

void TUiOfficeXPTheme::PaintItemButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    TRect R = Rect;
    const bool SplitArrow = ItemInfo.ComboPart == ucpSplitArrow;
    // In design mode an unchecked item gets a plain outline with no fill, so its bounds stay
    // visible. A checked item takes the normal path and keeps its checked look.
    if ((ItemInfo.ItemOptions & uioDesigning) && !ItemInfo.Checked) {
        if (SplitArrow)
            --R.Left;
        if (!R.IsEmpty()) {
            Canvas->Brush()->SetColor(NearestBlendedColor(clBtnShadow, clBtnFace, DesignFrameWeight));
            Canvas->FrameRect(R);
        }
    } else {
        FrameIn(Canvas, R, GetButtonColor(ItemInfo, Frame), true);
        // FrameIn has already shrunk R, so widening it again makes the fill cover one border
        // column. An open split button loses its right border this way, and the arrow part below
        // loses its left one, so no frame line of their own is left on that side.
        if (ItemInfo.ComboPart == ucpSplitButton && ItemInfo.IsPopupParent)
            ++R.Right;
        if (SplitArrow)
            --R.Left;
        FillIn(Canvas, R, GetButtonColor(ItemInfo, Fill));
    }
    // The arrow comes last because the fill would cover it.
    if (SplitArrow)
        PaintArrowGlyph(Canvas, R, ItemInfo);
}

void TUiOfficeXPTheme::PaintItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    TRect R = Rect;
    FrameIn(Canvas, R, GetItemColor(ItemInfo, Frame), true);
    FillIn(Canvas, R, GetItemColor(ItemInfo, Fill));
}

void TUiOfficeXPTheme::PaintItemCaption(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                        const AnsiString& Caption, UINT Format, bool Rotated) {
    Canvas->Brush()->SetStyle(bsClear);
    // clNone in the canvas font asks for the theme's text colour; another colour set by the caller
    // is kept. The chosen colour stays in the font afterwards, so a caller that wants it picked
    // afresh has to set clNone again.
    if (Canvas->Font()->Color() == clNone)
        Canvas->Font()->SetColor(GetItemColor(ItemInfo, Text));
    if (Rotated) {
        DrawRotatedText(Canvas->Handle(), Caption, Rect, Format);
    } else {
        // DrawTextA takes a writable rectangle and may change it, so it gets a copy. The length is
        // passed explicitly, so the text need not end at a null.
        RECT Bounds = barwin::ToRECT(Rect);
        ::DrawTextA(Canvas->Handle(), Caption.data(), static_cast<int>(Caption.size()), &Bounds, Format);
    }
    // The brush is left solid whatever style it had on entry.
    Canvas->Brush()->SetStyle(bsSolid);
}

void TUiOfficeXPTheme::PaintCheck(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    DrawTick(Canvas, Rect, GetButtonColor(ItemInfo, Text));
}

// Draws the outline of a two-pixel-high tick with the pen. For a rectangle from 0 to 16, X is 6
// and Y is 8: the upper edge runs 4,7 to 6,9 to 10,5 and the lower one returns a pixel below.
// Polyline does not close a figure, hence the repeated first point. The pen keeps the new colour.
void TUiOfficeXPTheme::DrawTick(TCanvas* Canvas, const TRect& Rect, TColor Color) {
    const int X = (Rect.Left + Rect.Right) / 2 - 2;
    const int Y = (Rect.Top + Rect.Bottom) / 2;
    const TPoint Tick[] = {{X - 2, Y - 1}, {X, Y + 1}, {X + 4, Y - 3}, {X + 4, Y - 2},
                           {X, Y + 2},     {X - 2, Y}, {X - 2, Y - 1}};
    Canvas->Pen()->SetColor(Color);
    Canvas->Polyline(Tick);
}

// On a vertical bar the arrow points left, otherwise down. Both have a fixed size, so only the
// centre of Rect matters.
void TUiOfficeXPTheme::PaintArrowGlyph(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const int X = (Rect.Left + Rect.Right) / 2;
    const int Y = (Rect.Top + Rect.Bottom) / 2;
    const TTriangle Left{{{X, Y + 1}, {X, Y - 3}, {X - 2, Y - 1}}};
    const TTriangle Down{{{X - 2, Y - 1}, {X + 2, Y - 1}, {X, Y + 1}}};
    FillTriangle(Canvas, ItemInfo.IsVertical ? Left : Down, GetItemColor(ItemInfo, Text));
}

void TUiOfficeXPTheme::PaintChevronGlyph(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    PaintItemButton(Canvas, Rect, ItemInfo);
    const TColor Color = GetItemColor(ItemInfo, Text);
    if (ItemInfo.IsVertical)
        DrawPatternMask(Canvas, ChevronDownGlyph, Rect.Right - 9, Rect.Top + 2, Color);
    else
        DrawPatternMask(Canvas, ChevronRightGlyph, Rect.Left + 2, ChevronTop, Color);
}

// The layers are painted from the outside in: item frame, field border, white field, then the
// button, which has to come last because the field runs beneath it.
void TUiOfficeXPTheme::PaintEditBox(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                    const TUiEditInfo& EditInfo) {
    PaintItemFrame(Canvas, Rect, ItemInfo);
    const int Inset = GetIntMetric(uimEditFrameInset);
    const bool ToolbarKind = IsToolbarKind(ItemInfo.ViewType);
    // Outside toolbars a resting edit box shows the toolbar colour around its white field.
    const bool Resting = !ToolbarKind && GetItemColor(ItemInfo, Frame) == clNone;
    TRect R = Shrunk(Rect, Inset);
    // This frame is drawn before R is narrowed for the button, so in a disabled box it encloses
    // field and button together.
    if (!ItemInfo.Enabled && !IsOpaqueToolbar(ItemInfo.ViewType))
        FrameIn(Canvas, R, ButtonItemColor(TUiButtonState::Disabled, Text), false);
    // The field ends two pixels inside the button's area. With a rectangle from 0 to 100, an inset
    // of 1 and a button 13 wide, R ends at 88 while the button starts at 86.
    if (EditInfo.RightBtnWidth > 0)
        R.Right += 2 - EditInfo.RightBtnWidth;
    if (ItemInfo.Enabled)
        FrameIn(Canvas, R, Resting ? Color(uccToolbarColor) : clWindow, false);
    // The calls above pass false for Shrink, so R has to be moved inside the border here, also
    // when no border was drawn.
    R = Shrunk(R, 1);
    if (ItemInfo.Enabled) {
        FillIn(Canvas, R, clWindow);
        if (Resting) {
            TRect Ring = Shrunk(Rect, 1);
            FrameIn(Canvas, Ring, Color(uccToolbarColor), false);
        }
    }
    if (EditInfo.RightBtnWidth > 0) {
        TRect Button = Shrunk(Rect, Inset);
        Button.Left = Button.Right - EditInfo.RightBtnWidth;
        PaintEditBoxButton(Canvas, Button, ItemInfo, EditInfo.ButtonInfo);
    }
}

void TUiOfficeXPTheme::PaintEditBoxButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                          const TUiEditButtonInfo& ButtonInfo) {
    const bool Off = IsOpaqueToolbar(ItemInfo.ViewType);
    const bool ToolbarKind = IsToolbarKind(ItemInfo.ViewType);
    const bool Disabled = (ButtonInfo.ButtonState & uebDisabled) != 0;
    const bool Hot = (ButtonInfo.ButtonState & uebHot) != 0;
    // Grown by a pixel at the top, right and bottom. With an inset of 1 in PaintEditBox this
    // reaches the outer edge of the edit box, so the button's frame lies over the box's own frame.
    const TRect R{Rect.Left, Rect.Top - 1, Rect.Right + 1, Rect.Bottom + 1};
    // A resting button part in a toolbar is the edit field's white, with a white line left of it.
    auto ButtonOrField = [&](const TRect& Part, const TUiItemInfo& Info, bool Pushed, int FieldTop, int FieldBottom) {
        // A disabled button gets no background of its own, but the callers below still draw its
        // arrow.
        if (Disabled)
            return;
        // There is one hot bit for the whole button, so both halves of a spin button light up
        // together, while each is pushed separately.
        if (Pushed || Hot || Off) {
            PaintItemButton(Canvas, Part, Info);
        } else if (ToolbarKind) {
            TRect Field{Rect.Left, FieldTop, Rect.Right, FieldBottom};
            FrameIn(Canvas, Field, clWindow, false);
            LineIn(Canvas, Rect.Left - 1, FieldTop, Rect.Left - 1, FieldBottom, clWindow);
        }
    };
    if (ButtonInfo.ButtonKind == uebDropDown) {
        ButtonOrField(R, ItemInfo, (ButtonInfo.ButtonState & uebPushed) != 0, Rect.Top, Rect.Bottom);
        PaintArrowGlyph(Canvas, R, ItemInfo);
    } else if (ButtonInfo.ButtonKind == uebSpin) {
        // Each half is painted as pushed by its own bit, on a copy of the record.
        TUiItemInfo Half = ItemInfo;
        // The upper half rounds up and the lower one down. With R from 0 to 21 they are 0 to 11
        // and 10 to 21, sharing one row so that their borders coincide; with an even sum they just
        // meet.
        const TRect Upper{R.Left, R.Top, R.Right, (R.Top + R.Bottom + 1) / 2};
        Half.Pushed = (ButtonInfo.ButtonState & uebPushed) != 0;
        ButtonOrField(Upper, Half, Half.Pushed, Rect.Top, Upper.Bottom);
        FillTriangle(Canvas, SpinUpArrow(Upper), GetItemColor(Half, Text));

        const TRect Lower{R.Left, (R.Top + R.Bottom) / 2, R.Right, R.Bottom};
        // Half is reused, so the upper half's pushed state must be overwritten before any colour
        // is looked up for the lower one.
        Half.Pushed = (ButtonInfo.ButtonState & uebLowerPushed) != 0;
        ButtonOrField(Lower, Half, Half.Pushed, Lower.Top, Rect.Bottom);
        FillTriangle(Canvas, SpinDownArrow(Lower), GetItemColor(Half, Text));
    }
}

void TUiOfficeXPTheme::PaintItemImage(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                      TCustomImageList* ImageList, int ImageIndex) {
    // A list that knows item states draws everything itself, so the shadow, tint and lift below
    // apply only to plain image lists.
    if (!ImageList || DrawStateImage(Canvas, Rect, ItemInfo, ImageList, ImageIndex))
        return;
    const bool Dark = IsDarkColor(GetImageBackColor(ItemInfo), DarkImageBackground);
    if (!ItemInfo.Enabled) {
        DrawIconFlatShadow(Canvas, Rect, ImageList, ImageIndex, ButtonItemColor(TUiButtonState::Disabled, Text));
        return;
    }
    const bool Idle = !ItemInfo.Checked && !ItemInfo.Pushed && ItemInfo.HoverKind == uhkNone;
    if (Idle) {
        // The tint towards clWindow is used only on a background that is not dark, with a face
        // colour that is not white and enough display colours. Otherwise the idle image is drawn
        // untinted.
        if (!Dark && !FaceColorIsWhite && !LowColorDisplay)
            DrawIconTinted(Canvas, Rect, ImageList, ImageIndex, clWindow, IdleImageWeight);
        else
            DrawImageListIcon(Canvas, Rect, ImageList, ImageIndex, Dark);
        return;
    }
    // A hot item, or a pushed one whose popup is open, looks lifted: the shadow goes one pixel
    // down and right and the image one up and left. The shadow must be drawn first so the image
    // lies over it. Checked items and other pushed ones stay flat in place.
    if (!ItemInfo.Checked && (!ItemInfo.Pushed || ItemInfo.IsPopupParent)) {
        DrawIconFullShadow(Canvas, Moved(Rect, 1, 1), ImageList, ImageIndex, Color(uccHotImageShadowColor));
        DrawImageListIcon(Canvas, Moved(Rect, -1, -1), ImageList, ImageIndex, Dark);
        return;
    }
    DrawImageListIcon(Canvas, Rect, ImageList, ImageIndex, Dark);
}

void TUiOfficeXPTheme::PaintMdiCaptionButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                             int ButtonKind) {
    PaintItemButton(Canvas, Rect, ItemInfo);
    TCustomImageList* Glyphs = Module().GlyphImageList();
    const std::optional<int> Glyph = MdiButtonGlyph(ButtonKind);
    // The button background is already painted, so a missing image list or glyph costs only the
    // symbol.
    if (!Glyphs || !Glyph)
        return;
    DrawGlyphMask(Canvas, Glyphs, *Glyph, (Rect.Left + Rect.Right - Glyphs->Width()) / 2,
                  (Rect.Top + Rect.Bottom - Glyphs->Height()) / 2, GetItemColor(ItemInfo, Text));
}

void TUiOfficeXPTheme::PaintMenuItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    if (HasViewBits(ItemInfo.ViewType, uvtToolBoxPopup)) {
        PaintItemFrame(Canvas, Rect, ItemInfo);
        return;
    }
    // The margin strip goes first so that a highlighted item's frame and fill cover it. When the
    // item colours are clNone the strip stays visible. With a PopupMargin of 20 it spans 22 pixels
    // from the left edge.
    FillIn(Canvas, {Rect.Left, Rect.Top, Rect.Left + ItemInfo.PopupMargin + 2, Rect.Bottom}, Color(uccToolbarColor));
    PaintItemFrame(Canvas, {Rect.Left + 1, Rect.Top, Rect.Right - 1, Rect.Bottom}, ItemInfo);
}

void TUiOfficeXPTheme::PaintMenuItem(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    PaintMenuItemFrame(Canvas, Rect, ItemInfo);
    PaintMenuItemMarks(Canvas, Rect, ItemInfo, GetItemColor(ItemInfo, Frame));
    const TRect R = Shrunk(Rect, 1);
    if (ItemInfo.Checked && ItemInfo.Enabled) {
        // Keeps the check box inside the margin strip. With Rect.Left at 0 and a PopupMargin of 20
        // the box runs from 2 to 20 in a strip from 0 to 22, leaving two pixels on each side.
        TRect Box{R.Left + 1, R.Top, R.Left + 1 + ItemInfo.PopupMargin - 2, R.Bottom};
        FrameIn(Canvas, Box, GetButtonColor(ItemInfo, Frame), true);
        FillIn(Canvas, Box, GetButtonColor(ItemInfo, Fill));
    }
}

// Draws the split line and the submenu arrow, each by its own option bit, so an item can have
// both. HotSplitLine comes from the caller; PaintMenuItem passes the item's frame colour, so the
// line matches the highlight.
void TUiOfficeXPTheme::PaintMenuItemMarks(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                          TColor HotSplitLine) {
    const int ArrowWidth = ::GetSystemMetrics(SM_CXMENUCHECK);
    const TColor TextColor = GetItemColor(ItemInfo, Text);
    if (ItemInfo.ItemOptions & uioSplitButton) {
        const int X = Rect.Right - ArrowWidth - 1;
        // Being disabled outranks being hot, so a disabled item under the mouse keeps its line in
        // the text colour.
        const TColor Line = !ItemInfo.Enabled              ? TextColor
                            : ItemInfo.HoverKind == uhkHot ? HotSplitLine
                                                           : Color(uccMenuSeparatorColor);
        LineIn(Canvas, X, Rect.Top + 1, X, Rect.Bottom - 1, Line);
    }
    if (ItemInfo.ItemOptions & uioHasSubMenu) {
        // Items are painted in their own coordinates, so half the bottom is the middle of the row.
        const int Y = Rect.Bottom / 2;
        // The arrow sits within the column right of the split line. With a check width of 15 and a
        // right edge of 200, the line is at 184 and the arrow runs from 189 to its tip at 192.
        const int X = Rect.Right - (2 * ArrowWidth) / 3 - 1;
        FillTriangle(Canvas, {{{X, Y - 3}, {X, Y + 3}, {X + 3, Y}}}, TextColor);
    }
}

void TUiOfficeXPTheme::PaintScrollArrow(TCanvas* Canvas, const TRect& Rect, int ButtonType, bool Hot) {
    const TUiButtonState State = Hot ? TUiButtonState::Hot : TUiButtonState::Normal;
    TRect R = Rect;
    // Only a hot button takes its frame and fill from the theme; at rest both are system colours,
    // while the arrow colour comes from the theme either way.
    FrameIn(Canvas, R, Hot ? ButtonItemColor(State, Frame) : clBtnShadow, true);
    // A box too small to have an inside after the frame gets neither fill nor arrow.
    if (R.IsEmpty())
        return;
    FillIn(Canvas, R, Hot ? ButtonItemColor(State, Fill) : clBtnFace);
    if (const std::optional<TTriangle> Arrow = ScrollArrowTriangle(R, ButtonType))
        FillTriangle(Canvas, *Arrow, ButtonItemColor(State, Text));
}

void TUiOfficeXPTheme::PaintCheckRadioBox(TCanvas* Canvas, const TRect& Rect, int Kind, int State) {
    using enum TUiButtonState;
    // Only the colours are chosen here; the shape is left to PaintFlatCheckRadioBox. The pushed
    // and hot pairs are both looked up in advance, whatever State is, and only the mark's colour
    // depends on it.
    PaintFlatCheckRadioBox(Canvas, Rect, Kind, State,
                           {.RestingPen = clBtnShadow,
                            .PushedFrame = ButtonItemColor(Pushed, Frame),
                            .PushedFill = ButtonItemColor(Pushed, Fill),
                            .HotFrame = ButtonItemColor(Hot, Frame),
                            .HotFill = ButtonItemColor(Hot, Fill),
                            .Mark = CheckMarkColor(State)});
}
