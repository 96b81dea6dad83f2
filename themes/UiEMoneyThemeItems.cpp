// The dark-bar family's items: buttons, captions, checks, arrows and chevrons, edit items and their buttons, item
// frames, images, caption buttons, menu items, separators and check and radio boxes.
#include "platform/win/ImgList.h"
#include "themes/UiEMoneyTheme.h"
#include "themes/UiFlatShapes.h"
#include "themes/UiOfficeXPThemePaint.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarItem.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/Win32Helpers.h"

#include <optional>

using namespace uipaint;
using namespace uioffice;
using enum TUiColorKind;

namespace {

using S = TUiButtonState;

// Measured from the top of the canvas, not from Rect.Top: PaintChevronGlyph passes it unchanged as
// the y of the right-pointing chevron.
constexpr int ChevronTop = 4;
// The split line of a hovered split menu item, the same gold in both themes.
constexpr TColor HotSplitLine = 0x68CAE6;
// The fixed left end of a separator in a popup, whatever the image column.
constexpr int MenuSeparatorInset = 14;
// Added to the item's PopupMargin for the left end of a menu-style separator; with a margin of 20
// and Rect.Left 0, PaintSeparator gets 29.
constexpr int MenuSeparatorIndent = 9;
constexpr int TintNone = 255;

// A line in Color unless it would run backwards or stand still.
void ForwardLine(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color) {
    // One coordinate may stay equal, so horizontal and vertical lines pass; both equal, or either
    // one decreasing, draws nothing. Separators and split lines rely on this when their insets use
    // up a small rectangle.
    if (X2 >= X1 && Y2 >= Y1 && (X2 > X1 || Y2 > Y1))
        LineIn(Canvas, X1, Y1, X2, Y2, Color);
}

// The caption-glyph image of an MDI caption button kind; maximize has none.
std::optional<int> MdiButtonGlyph(int ButtonKind) noexcept {
    // Kinds without an entry yield nullopt, and PaintMdiCaptionButton then leaves the bare button
    // face.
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

// Paints in layers: the toolbar colour under an opaque resting item, then the state's fill, then
// the arrow of a split arrow part. Down is tested before hot, so a pressed item under the mouse
// takes the down colours and gets no outline here. PaintChevronGlyph and PaintMdiCaptionButton
// call this first and put their glyphs on top.
void TUiEMoneyFamilyTheme::PaintItemButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const TItemTerms Terms(ItemInfo);
    TRect R = Rect;
    // The arrow part reaches one pixel to the left of its rectangle, over the edge of its
    // neighbour. The arrow is centred in the widened R too: for 20 to 32 its centre is (19 + 32) /
    // 2 = 25, not 26.
    if (ItemInfo.ComboPart == ucpSplitArrow)
        --R.Left;
    // Only the inside is filled, so the outermost pixel keeps what was already on the canvas.
    if (Terms.Opaque && !Terms.Hot && ItemInfo.Enabled)
        FillIn(Canvas, Shrunk(R, 1), Color(uccToolbarColor));
    const bool Down = ItemInfo.Enabled && Terms.Down;
    // Menu bar items end here: hot and down look the same, with no outline and no arrow.
    if (Terms.MenuBar) {
        if (Down || Terms.Hot)
            PaintBackground(Canvas, {}, R, R, MenuItemColor(TUiMenuState::Hot, Fill), false, ItemInfo.ViewType);
        return;
    }
    if (Down) {
        const bool Hovered = ItemInfo.HoverKind != uhkNone;
        if (ItemInfo.Checked && !ItemInfo.Pushed && !Hovered) {
            // A resting checked button keeps a one-pixel margin of the background.
            FillIn(Canvas, Shrunk(R, 1), ButtonItemColor(S::Checked, Fill));
        } else {
            FillIn(Canvas, R, ButtonItemColor(S::Pushed, Fill));
            // This covers the same rectangle as the pushed fill, so it must come second. It is
            // reached only by a checked item under the mouse that is not being pushed.
            if (ItemInfo.Checked && !ItemInfo.Pushed)
                FillIn(Canvas, R, ButtonItemColor(S::CheckedHot, Fill));
        }
    } else if (Terms.Hot || Terms.Designing) {
        // An item being designed is painted even when the mouse is elsewhere, in whatever colours
        // GetButtonColor gives for its state.
        FillIn(Canvas, R, GetButtonColor(ItemInfo, Fill));
        OutlineRect(Canvas, R, GetButtonColor(ItemInfo, Frame));
    }
    if (ItemInfo.ComboPart == ucpSplitArrow)
        PaintArrowGlyph(Canvas, R, ItemInfo);
}

// The text colour is settled in order: the accent for a hovered menu bar item or an open split
// button, then a colour the caller has already set in the canvas font, and only for clNone the
// item's own text colour. The chosen colour stays in the font afterwards.
void TUiEMoneyFamilyTheme::PaintItemCaption(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                            const AnsiString& Caption, UINT Format, bool Rotated) {
    // A clear brush keeps the text from painting a background box over the item's face; the solid
    // style is put back at the end for the fills that follow.
    Canvas->Brush()->SetStyle(bsClear);
    const bool HotOnMenuBar = HasViewBits(ItemInfo.ViewType, uvtMenuBar) && ItemInfo.HoverKind != uhkNone;
    const bool OpenSplitButton = ItemInfo.ComboPart == ucpSplitButton && ItemInfo.IsPopupParent;
    if (HotOnMenuBar || OpenSplitButton)
        Canvas->Font()->SetColor(fStyle.Palette.Accent);
    else if (Canvas->Font()->Color() == clNone)
        Canvas->Font()->SetColor(GetItemColor(ItemInfo, Text));
    if (Rotated) {
        DrawRotatedText(Canvas->Handle(), Caption, Rect, Format);
    } else {
        // DrawText takes a writable RECT and can change it under some formats, so it works on a
        // copy. The length is passed explicitly, so the text need not end in a null.
        RECT Bounds = barwin::ToRECT(Rect);
        ::DrawTextA(Canvas->Handle(), Caption.data(), static_cast<int>(Caption.size()), &Bounds, Format);
    }
    Canvas->Brush()->SetStyle(bsSolid);
}

void TUiEMoneyFamilyTheme::PaintCheck(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    // The tick is placed from the middle of the rectangle. For 0, 0, 16, 16 this gives X = 6 and Y
    // = 9, so the stroke runs from (4, 7) down to (6, 9) and up to (10, 5).
    const int X = (Rect.Left + Rect.Right) / 2 - 2;
    const int Y = (Rect.Top + Rect.Bottom) / 2 + 1;
    // The outline goes along the tick and comes back one pixel lower, which makes the stroke two
    // pixels high. It ends at its first point because a polyline leaves out its last pixel.
    const TPoint Tick[] = {{X - 2, Y - 2}, {X, Y},         {X + 4, Y - 4}, {X + 4, Y - 3},
                           {X, Y + 1},     {X - 2, Y - 1}, {X - 2, Y - 2}};
    const TColor Pen = !ItemInfo.Enabled               ? MenuItemColor(TUiMenuState::Disabled, Text)
                       : ItemInfo.HoverKind != uhkNone ? clWhite
                                                       : clBlack;
    Canvas->Pen()->SetColor(Pen);
    Canvas->Polyline(Tick);
}

void TUiEMoneyFamilyTheme::PaintChevronGlyph(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    PaintItemButton(Canvas, Rect, ItemInfo);
    const TColor Glyph = GetItemColor(ItemInfo, Text);
    // The downward chevron hangs from the right edge, the other from the left edge, so only the
    // first moves with the width of the rectangle.
    if (ItemInfo.IsVertical)
        DrawPatternMask(Canvas, ChevronDownGlyph, Rect.Right - 9, Rect.Top + 2, Glyph);
    else
        DrawPatternMask(Canvas, ChevronRightGlyph, Rect.Left + 2, ChevronTop, Glyph);
}

// Works from the outside in: the item's frame, the field's frame, the white field, and last the
// button at the right, which PaintEditBoxButton draws over the field's edge. A RightBtnWidth of
// zero means there is no button and the field takes the whole inset width.
void TUiEMoneyFamilyTheme::PaintEditBox(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                        const TUiEditInfo& EditInfo) {
    PaintItemFrame(Canvas, Rect, ItemInfo);
    const int Inset = GetIntMetric(uimEditFrameInset);
    TRect R = Shrunk(Rect, Inset);
    // The field and the button share one column. With the inset rectangle ending at 97 and a
    // button 14 wide, the field ends at 85, so its last column is 84; the button starts at 83, and
    // PaintEditBoxButton moves that to 84.
    if (EditInfo.RightBtnWidth > 0)
        R.Right -= EditInfo.RightBtnWidth - 2;
    const bool Idle = ItemInfo.HoverKind == uhkNone;
    // Hovering is tested before Enabled, so a disabled item that is selected also gets the white
    // frame.
    const TColor FieldFrame = !Idle              ? clWhite
                              : ItemInfo.Enabled ? EdgeColor(uceEditFrameColor)
                                                 : ButtonItemColor(S::Disabled, Frame);
    FrameIn(Canvas, R, FieldFrame, true);
    // A disabled edit item keeps the background inside its frame.
    if (ItemInfo.Enabled)
        FillIn(Canvas, R, clWhite);
    if (EditInfo.RightBtnWidth > 0) {
        TRect Button = Shrunk(Rect, Inset);
        Button.Left = Button.Right - EditInfo.RightBtnWidth;
        PaintEditBoxButton(Canvas, Button, ItemInfo, EditInfo.ButtonInfo);
    }
}

void TUiEMoneyFamilyTheme::PaintEditButtonFace(TCanvas* Canvas, const TRect& Part, bool Opaque) {
    if (Opaque)
        FillIn(Canvas, Part, Color(uccToolbarColor));
    TRect Box = Part;
    FrameIn(Canvas, Box, EdgeColor(uceEditFrameColor), false);
}

// A drop-down button is one face with the arrow of PaintArrowGlyph; a spin button is two halves,
// each with its own pushed state and triangle. Other kinds draw nothing. ItemInfo supplies the
// opacity and the drop-down arrow's shape and colour, while the button's state comes from
// ButtonInfo.
void TUiEMoneyFamilyTheme::PaintEditBoxButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                              const TUiEditButtonInfo& ButtonInfo) {
    TRect R = Rect;
    // Skips the first column, so that the button begins on the field's right frame line;
    // PaintEditBox counts on this in its widths.
    ++R.Left;
    const bool Disabled = (ButtonInfo.ButtonState & uebDisabled) != 0;
    const bool Hot = (ButtonInfo.ButtonState & uebHot) != 0;
    const bool Opaque = TItemTerms(ItemInfo).Opaque;
    const TColor PushedFill = ButtonItemColor(S::Pushed, Fill);
    // The idle face shows on a part that is neither pushed nor under the mouse.
    auto IdleFace = [&](const TRect& Part, bool Pushed) {
        // Hot belongs to the whole button, so hovering one half of a spin button takes the idle
        // face off both. A hot drop-down that is not pushed gets neither fill nor frame, only its
        // arrow.
        if (!Pushed && !Hot)
            PaintEditButtonFace(Canvas, Part, Opaque);
    };
    auto DisabledFrame = [&] {
        TRect Box = R;
        FrameIn(Canvas, Box, ButtonItemColor(S::Disabled, Frame), false);
    };
    if (ButtonInfo.ButtonKind == uebDropDown) {
        const bool Pushed = (ButtonInfo.ButtonState & uebPushed) != 0;
        if (Disabled)
            DisabledFrame();
        else if (Pushed)
            FillIn(Canvas, R, PushedFill);
        else
            IdleFace(R, false);
        PaintArrowGlyph(Canvas, R, ItemInfo);
        return;
    }
    if (ButtonInfo.ButtonKind != uebSpin)
        return;
    // The halves share the middle row when the height is odd, so their frames meet in one line.
    // From 0 to 15 the upper half ends at 8 and the lower starts at 7; from 0 to 16 both meet at 8
    // without overlap.
    const TRect Up{R.Left, R.Top, R.Right, (R.Top + R.Bottom + 1) / 2};
    const TRect Down{R.Left, (R.Top + R.Bottom) / 2, R.Right, R.Bottom};
    const bool UpPushed = (ButtonInfo.ButtonState & uebPushed) != 0;
    const bool DownPushed = (ButtonInfo.ButtonState & uebLowerPushed) != 0;
    if (!Disabled) {
        // If both pushed bits are set only the upper half is filled, though both arrows are still
        // drawn as pushed.
        if (UpPushed)
            FillIn(Canvas, Up, PushedFill);
        else if (DownPushed)
            FillIn(Canvas, Down, PushedFill);
    }
    IdleFace(Up, UpPushed);
    IdleFace(Down, DownPushed);
    // Drawn after the idle faces, so that the disabled colour replaces their outer edge; the line
    // between the halves stays in the edit frame colour.
    if (Disabled)
        DisabledFrame();
    // A disabled spin arrow that is neither hot nor pushed takes the disabled text, as a disabled drop-down arrow.
    auto ArrowColor = [&](bool Pushed) {
        return Pushed ? clBlack
               : Hot  ? ButtonItemColor(S::Hot, Text)
                      : ButtonItemColor(Disabled ? S::Disabled : S::Normal, Text);
    };
    const int Middle = (R.Left + R.Right) / 2;
    int X = Middle + (UpPushed ? 1 : 0);
    // Each arrow sits a quarter of the height in from its end: from 0 to 16 the centres are at 4
    // and 12. A pushed arrow moves one pixel right and down.
    int Y = (3 * R.Top + R.Bottom) / 4 + (UpPushed ? 1 : 0);
    FillTriangle(Canvas, {{{X - 2, Y + 1}, {X + 2, Y + 1}, {X, Y - 1}}}, ArrowColor(UpPushed));
    X = Middle + (DownPushed ? 1 : 0);
    Y = (3 * R.Bottom + R.Top) / 4 + (DownPushed ? 1 : 0);
    FillTriangle(Canvas, {{{X - 2, Y - 1}, {X + 2, Y - 1}, {X, Y + 1}}}, ArrowColor(DownPushed));
}

// Split parts get a single arrow and other items a pair. The coordinates are offsets from the
// centre of Rect, so callers shift the arrow by changing the rectangle they pass.
void TUiEMoneyFamilyTheme::PaintArrowGlyph(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const TColor Glyph = GetItemColor(ItemInfo, Text);
    const int X = (Rect.Left + Rect.Right) / 2;
    const int Y = (Rect.Top + Rect.Bottom) / 2;
    if (ItemInfo.ComboPart == ucpSplitButton || ItemInfo.ComboPart == ucpSplitArrow) {
        // The two-pixel-deep arrow starts one row above the middle to look centred: for 0 to 20 it
        // covers rows 9 to 11.
        const int Top = Y - 1;
        const TTriangle Left{{{X, Top + 2}, {X, Top - 2}, {X - 2, Top}}};
        const TTriangle Down{{{X - 2, Top}, {X + 2, Top}, {X, Top + 2}}};
        FillTriangle(Canvas, ItemInfo.IsVertical ? Left : Down, Glyph);
        return;
    }
    // A drop-down item shows a pair of arrows: down and up, or side by side in a vertical bar.
    if (ItemInfo.IsVertical) {
        FillTriangle(Canvas, {{{X - 1, Y + 2}, {X - 1, Y - 2}, {X - 3, Y}}}, Glyph);
        FillTriangle(Canvas, {{{X + 2, Y + 2}, {X + 2, Y - 2}, {X + 4, Y}}}, Glyph);
    } else {
        // The pair is balanced about the middle of an even height: for 0 to 20 it covers rows 6 to
        // 13, leaving six rows free on either side.
        FillTriangle(Canvas, {{{X - 2, Y + 1}, {X + 2, Y + 1}, {X, Y + 3}}}, Glyph);
        FillTriangle(Canvas, {{{X - 2, Y - 2}, {X + 2, Y - 2}, {X, Y - 4}}}, Glyph);
    }
}

void TUiEMoneyFamilyTheme::PaintItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    // A disabled item gets its frame one pixel further in and in the toolbar colour. One that is
    // selected while disabled goes on to the normal outline, since its hover kind is not uhkNone.
    if (!ItemInfo.Enabled && ItemInfo.HoverKind != uhkDisabledSelected) {
        TRect Inner = Shrunk(Rect, 1);
        FrameIn(Canvas, Inner, Color(uccToolbarColor), false);
        return;
    }
    // An item at rest has no outline. A pushed one takes the checked frame colour whatever
    // GetItemColor would give.
    if (ItemInfo.Pushed || ItemInfo.Checked || ItemInfo.HoverKind != uhkNone || (ItemInfo.ItemOptions & uioDesigning))
        OutlineRect(Canvas, Rect, ItemInfo.Pushed ? ButtonItemColor(S::Checked, Frame) : GetItemColor(ItemInfo, Frame));
}

void TUiEMoneyFamilyTheme::PaintItemImage(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                          TCustomImageList* ImageList, int ImageIndex) {
    if (!ImageList)
        return;
    // Such a list draws every state itself, from the top left corner of Rect, so it must be tried
    // before the disabled and resting effects below.
    if (auto* StateImages = dynamic_cast<TBarCustomImageList*>(ImageList)) {
        StateImages->DrawState(Canvas, Rect.Left, Rect.Top, ImageIndex, ItemInfo.Enabled, ItemInfo.HoverKind != uhkNone,
                               ItemInfo.Checked);
        return;
    }
    if (!ItemInfo.Enabled) {
        DrawIconShadow(Canvas, Rect, ImageList, ImageIndex, 0);
        return;
    }
    const bool Active = ItemInfo.Checked || ItemInfo.Pushed || ItemInfo.HoverKind != uhkNone;
    // Only a resting image is tinted, and only when neither display flag is set; otherwise the
    // icon is drawn without the tint.
    if (Active || LowColorDisplay || FaceColorIsWhite)
        DrawImageListIcon(Canvas, Rect, ImageList, ImageIndex, false);
    else
        DrawIconTinted(Canvas, Rect, ImageList, ImageIndex, clWindow, TintNone);
}

void TUiEMoneyFamilyTheme::PaintMdiCaptionButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                                 int ButtonKind) {
    PaintItemButton(Canvas, Rect, ItemInfo);
    TCustomImageList* Glyphs = Module().GlyphImageList();
    const std::optional<int> Glyph = MdiButtonGlyph(ButtonKind);
    // The face is already painted, so without a glyph list or a glyph for this kind the button
    // simply stays blank.
    if (!Glyphs || !Glyph)
        return;
    // Centres the glyph by the size of the list's images: one 9 wide in 0 to 20 starts at 5.
    DrawGlyphMask(Canvas, Glyphs, *Glyph, (Rect.Left + Rect.Right - Glyphs->Width()) / 2,
                  (Rect.Top + Rect.Bottom - Glyphs->Height()) / 2, GetItemColor(ItemInfo, Text));
}

void TUiEMoneyFamilyTheme::PaintMenuItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    if (TItemTerms(ItemInfo).Hot)
        PaintBackground(Canvas, {}, Rect, Rect, MenuItemColor(TUiMenuState::Hot, Fill), false, ItemInfo.ViewType);
}

// The hot background goes down first and the split line, submenu arrow and check box are painted
// over it. Caption and image are not drawn here. The menu check width of the system sets the room
// at the right end, so the split line and arrow move with that setting.
void TUiEMoneyFamilyTheme::PaintMenuItem(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const int CheckWidth = ::GetSystemMetrics(SM_CXMENUCHECK);
    PaintMenuItemFrame(Canvas, Rect, ItemInfo);
    const TColor TextColor = GetItemColor(ItemInfo, Text);
    if (ItemInfo.ItemOptions & uioSplitButton) {
        // With a check width of 15 and a right edge of 200 the split line is at 184, while a
        // submenu arrow starts at 189 and has its tip at 192.
        const int X = Rect.Right - CheckWidth - 1;
        const TColor Line = !ItemInfo.Enabled              ? TextColor
                            : ItemInfo.HoverKind == uhkHot ? HotSplitLine
                                                           : Color(uccMenuSeparatorColor);
        ForwardLine(Canvas, X, Rect.Top + 1, X, Rect.Bottom - 1, Line);
    }
    if (ItemInfo.ItemOptions & uioHasSubMenu) {
        // Items are painted in their own coordinates, so half the bottom is the middle of the row.
        const int Y = Rect.Bottom / 2;
        const int X = Rect.Right - (2 * CheckWidth) / 3 - 1;
        FillTriangle(Canvas, {{{X, Y - 3}, {X, Y + 3}, {X + 3, Y}}}, TextColor);
    }
    if (!ItemInfo.Checked || !ItemInfo.Enabled)
        return;
    // The box behind the check mark, which the viewer draws through PaintCheck.
    const int Left = Rect.Left + 1;
    // The box is PopupMargin wide and the fill ends up two pixels inside it. With Left 1, a margin
    // of 22 and a height of 22, the box is 1 to 23 across and the fill 3 to 21 across and 2 to 20
    // down.
    TRect Box{Left, Rect.Top, Left + ItemInfo.PopupMargin, Rect.Bottom};
    if (ItemInfo.ComboPart == ucpSplitArrow)
        --Box.Left;
    Box = Shrunk(Box, 1);
    FillIn(Canvas, Shrunk(Box, 1), ButtonItemColor(S::Checked, Fill));
    // The arrow goes on last because the checked fill would cover it.
    if (ItemInfo.ComboPart == ucpSplitArrow)
        PaintArrowGlyph(Canvas, Box, ItemInfo);
}

void TUiEMoneyFamilyTheme::PaintSeparator(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                          bool Horizontal, bool) {
    const TColor ToolbarLine = Color(uccToolbarSeparatorColor);
    if (!Horizontal) {
        if (!ItemInfo.Enabled)
            return;
        // Half of Rect.Right is the middle only for a rectangle that starts at 0, as in
        // PaintMenuItem; the same holds for Y below.
        const int X = Rect.Right / 2;
        ForwardLine(Canvas, X, Rect.Top + 2, X, Rect.Bottom - 3, ToolbarLine);
        return;
    }
    const bool MenuStyle =
        !(ItemInfo.ItemOptions & uioToolbarStyle) && !HasViewBits(ItemInfo.ViewType, uvtToolBoxPopup);
    const int Left = MenuStyle ? Rect.Left + ItemInfo.PopupMargin + MenuSeparatorIndent : Rect.Left;
    const int Y = Rect.Bottom / 2;
    // Left, with the popup margin in it, counts only for toolbar view types. Elsewhere the line
    // runs from 14 to 14 short of the right edge, so a popup 28 wide or less shows none.
    if (ItemInfo.ViewType & uvtToolbarKind)
        ForwardLine(Canvas, Left + 4, Y, Rect.Right - 2, Y, ToolbarLine);
    else
        ForwardLine(Canvas, MenuSeparatorInset, Y, Rect.Right - MenuSeparatorInset, Y,
                    MenuStyle ? Color(uccMenuSeparatorColor) : ToolbarLine);
}

// The resting pen equals the hot frame, so in this family only the fill tells a hot box from a
// resting one.
void TUiEMoneyFamilyTheme::PaintCheckRadioBox(TCanvas* Canvas, const TRect& Rect, int Kind, int State) {
    // A box in no particular state is framed as a hot one.
    PaintFlatCheckRadioBox(Canvas, Rect, Kind, State,
                           {.RestingPen = ButtonItemColor(S::Hot, Frame),
                            .PushedFrame = ButtonItemColor(S::Pushed, Frame),
                            .PushedFill = ButtonItemColor(S::Pushed, Fill),
                            .HotFrame = ButtonItemColor(S::Hot, Frame),
                            .HotFill = ButtonItemColor(S::Hot, Fill),
                            .Mark = CheckMarkColor(State)});
}
