// The default theme's items: buttons, captions, check marks, arrows, chevrons, images, menu items and edit boxes.
#include "toolbars/UiDefaultTheme.h"

#include "platform/win/ImgList.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarItem.h"
#include "toolbars/UiDefaultThemePaint.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/UiUxThemes.h"
#include "toolbars/Win32Helpers.h"

using namespace uipaint;

namespace {

// By ComboPart: a plain button, a drop-down button, the two parts of a split button.
constexpr int ToolbarButtonParts[] = {TP_BUTTON, TP_DROPDOWNBUTTON, TP_SPLITBUTTON, TP_SPLITBUTTONDROPDOWN};

constexpr int ImageTintAmount = 178;
// Limit given to IsDarkColor when PaintItemImage judges the colour behind a toolbar image.
constexpr int DarkImageBackground = 100;
constexpr int DisabledImageShadowKind = 0;

// The order of the tests sets the priority: disabled, then pushed, then checked, then hovered. A
// pushed item that is also checked therefore looks pressed, and a disabled one looks hot when it
// is the selected item.
int ToolbarButtonState(const TUiItemInfo& Info) noexcept {
    const bool Hovered = Info.HoverKind != uhkNone;
    if (!Info.Enabled)
        return Info.HoverKind == uhkDisabledSelected ? TS_HOT : TS_DISABLED;
    if (Info.Pushed)
        return TS_PRESSED;
    if (Info.Checked)
        return Hovered ? TS_HOTCHECKED : TS_CHECKED;
    return Hovered ? TS_HOT : TS_NORMAL;
}

// The outline of a button in a view whose items are not transparent, or of a button being designed.
void OutlineStyledButton(TCanvas* Canvas, TRect Rect, int Part, const TUiItemInfo& Info, bool Opaque, TColor Face) {
    // Starts the arrow part's outline one pixel further left, so that it shares its line with the
    // button part.
    if (Info.ComboPart == ucpSplitArrow)
        --Rect.Left;
    HDC DC = Canvas->Handle();
    // The region is asked for in the hot state whatever the item's own state, so the outline keeps
    // one shape. TGdiObject releases it on every way out.
    barwin::TGdiObject<HRGN> Region(GetStyleBackgroundRegion(ToolbarTheme, DC, Part, TS_HOT, Rect));
    if (!Region)
        return;
    if (Opaque) {
        // This brush is created here and has to be released. The one from GetSysColorBrush below
        // belongs to the system and must not be deleted, so it has no owner object.
        barwin::TGdiObject<HBRUSH> FaceBrush(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Face))));
        ::FillRgn(DC, Region, FaceBrush);
    }
    ::FrameRgn(DC, Region, ::GetSysColorBrush(COLOR_BTNSHADOW), 1, 1);
}

// A classic button frame: sunken when pushed, raised when hot, else a window-coloured line where the view shows
// through (resting and not opaque). The rectangle comes back inside the frame.
void PaintClassicButtonFrame(TCanvas* Canvas, TRect& Rect, bool Pushed, bool Hot, bool Opaque) {
    // A resting button in an opaque view matches no branch: nothing is drawn and Rect stays as it
    // was, so contents placed in it sit one pixel further out.
    if (Pushed)
        DrawEdgeIn(Canvas, Rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    else if (Hot)
        DrawEdgeIn(Canvas, Rect, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    else if (!Opaque)
        FrameRectColor(Canvas, Rect, clWindow, true);
}

// The line between an edit box and its button.
void PaintButtonSeparator(TCanvas* Canvas, const TRect& Button, bool PushedOrHot, bool Opaque, TColor Face) {
    // The line lies just outside Button, so the caller must have left room to its left, as
    // PaintEditBoxButton does with R.Left += 2.
    const int X = Button.Left - 1;
    if (PushedOrHot)
        DrawColoredLine(Canvas, X, Button.Top - 1, X, Button.Bottom + 1, Face);
    else
        DrawColoredLine(Canvas, X, Button.Top, X, Button.Bottom, Opaque ? clBtnShadow : clWindow);
}

} // namespace

// Takes one of three ways: the style's toolbar part, a plain highlight for a flat menu bar, or
// classic edges. Chevrons and the image column of menu items are framed through here as well, so a
// change shows in those too.
void TUiDefaultTheme::PaintItemButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const TItemTerms Terms(ItemInfo);
    // Being down lights only an enabled item, while Hot counts by itself.
    const bool Lit = (Terms.Down && ItemInfo.Enabled) || Terms.Hot;
    if (VisualStylesActive && !Terms.MenuBar) {
        // The mask keeps the index within the four entries of ToolbarButtonParts.
        const int Part = ToolbarButtonParts[ItemInfo.ComboPart & 3];
        // The outline comes first because it may fill the whole region with the face colour, which
        // would cover the style's part if drawn later.
        if (Terms.Opaque || Terms.Designing)
            OutlineStyledButton(Canvas, Rect, Part, ItemInfo, Terms.Opaque, FaceColor);
        DrawStylePart(ToolbarTheme, Canvas->Handle(), Part, ToolbarButtonState(ItemInfo), Rect);
        return;
    }
    if (Terms.MenuBar && FlatMenuStyleOn) {
        // Flat menu bar items have no edges: a resting one draws nothing and leaves the bar's
        // background.
        if (Lit)
            FillRectColor(Canvas, Rect, clHighlight);
        return;
    }
    TRect R = Rect;
    if (ItemInfo.ComboPart == ucpSplitArrow && !Terms.MenuBar && !VisualStylesActive)
        R.Right -= 2;
    if (FlatMenuStyleOn && Lit)
        FillRectColor(Canvas, R, FaceColor);
    const bool CheckedResting = ItemInfo.Checked && ItemInfo.Enabled && ItemInfo.HoverKind == uhkNone;
    if (Terms.Opaque) {
        UINT Flags = BF_RECT | BF_ADJUST | BF_MIDDLE;
        // Only an enabled, hot item that is not down gets the raised edge. Others in an opaque
        // view are flat.
        if (!(Terms.Hot && !Terms.Down && ItemInfo.Enabled))
            Flags |= BF_FLAT;
        // The button part of a resting split button reaches under its arrow part.
        const bool Widened = ItemInfo.ComboPart == ucpSplitButton && !Terms.Hot && !ItemInfo.Pushed;
        // The bool counts as one pixel. It is taken back after the edge is drawn, so the dither
        // below stays inside the button's own width.
        R.Right += Widened;
        DrawEdgeIn(Canvas, R, EDGE_RAISED, Flags);
        R.Right -= Widened;
        if (CheckedResting)
            DitherRect(Canvas, R, FaceColor, clBtnHighlight);
    } else if (Terms.Down && ItemInfo.Enabled) {
        DrawEdgeIn(Canvas, R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        // The dither marks a checked item at rest. While it is pushed or hovered the sunken edge
        // alone shows its state.
        if (!ItemInfo.Pushed && ItemInfo.HoverKind == uhkNone)
            DitherRect(Canvas, R, FaceColor, clBtnHighlight);
    } else if ((Terms.Hot && !Terms.Down) || Terms.Designing) {
        DrawEdgeIn(Canvas, R, BDR_RAISEDINNER, BF_RECT);
    }
    // The style's drop-down part has its own arrow and that path returned earlier, so only the
    // classic button needs the glyph.
    if (ItemInfo.ComboPart == ucpSplitArrow)
        PaintArrowGlyph(Canvas, R, ItemInfo);
}

void TUiDefaultTheme::PaintItemCaption(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                       const AnsiString& Caption, UINT Format, bool Rotated) {
    const TItemTerms Terms(ItemInfo);
    // A font colour other than clNone overrides the item's own colour. Drawing leaves the last
    // colour used in the font, so a caller who wants the item's colour for the next caption has to
    // set clNone again.
    TColor Color = Canvas->Font()->Color();
    if (Color == clNone)
        Color = GetItemTextColor(ItemInfo);
    Canvas->Brush()->SetStyle(bsClear);
    // Sets the colour on each call, since an embossed caption is drawn twice in different colours.
    auto Draw = [&](TColor TextColor, const TRect& R) {
        Canvas->Font()->SetColor(TextColor);
        if (Rotated) {
            DrawRotatedText(Canvas->Handle(), Caption, R, Format);
        } else {
            RECT Bounds = barwin::ToRECT(R);
            ::DrawTextA(Canvas->Handle(), Caption.data(), static_cast<int>(Caption.size()), &Bounds, Format);
        }
    };
    // A disabled menu item that is selected gets one plain pass, without the embossed look of
    // other disabled captions.
    if (!Terms.ToolbarStyle && !ItemInfo.Enabled && ItemInfo.HoverKind == uhkDisabledSelected) {
        Draw(Color, Rect);
    } else if (ItemInfo.Enabled) {
        // Text of a pressed toolbar item shifts by one pixel to follow its sunken edge. Flat menu
        // bar items have no such edge, so theirs stays.
        const bool Sinks = Terms.ToolbarStyle && Terms.Down && !(Terms.MenuBar && FlatMenuStyleOn);
        Draw(Color, Sinks ? Moved(Rect, 1, 1) : Rect);
    } else if (VisualStylesActive) {
        Draw(Color, Rect);
    } else {
        // The light copy must come first: the shadow copy then covers it except for the rim at the
        // lower right, which gives the embossed look.
        Draw(clBtnHighlight, Moved(Rect, 1, 1));
        Draw(clBtnShadow, Rect);
    }
    Canvas->Brush()->SetStyle(bsSolid);
}

void TUiDefaultTheme::PaintCheck(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    // Anchor at the tick's lowest bend: a box from 0 to 16 gives X 7 and Y 10, so the tick spans 5
    // to 11 across and 6 to 11 down.
    const int X = (Rect.Left + Rect.Right) / 2 - 1;
    const int Y = (Rect.Top + Rect.Bottom) / 2 + 2;
    Canvas->Pen()->SetColor(ItemInfo.Enabled ? clBtnText : clGrayText);
    const TPoint Tick[] = {{X - 2, Y - 2}, {X, Y},         {X + 4, Y - 4}, {X + 4, Y - 3},
                           {X, Y + 1},     {X - 2, Y - 1}, {X - 2, Y - 2}};
    Canvas->Polyline(Tick);
    if (!ItemInfo.Enabled)
        return;
    Canvas->Pen()->SetColor(clBtnHighlight);
    // Follows the tick one pixel outside its left, lower and right edges. Disabled items returned
    // above and have no such rim.
    const TPoint Light[] = {{X - 3, Y - 2}, {X - 3, Y - 1}, {X, Y + 2}, {X + 5, Y - 3}, {X + 5, Y - 5}};
    Canvas->Polyline(Light);
}

void TUiDefaultTheme::PaintArrowGlyph(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const TItemTerms Terms(ItemInfo);
    // One pixel when the item is down, otherwise 0. The arrow of a split button does not shift.
    const int Sink = Terms.Down && ItemInfo.ComboPart != ucpSplitArrow;
    const int X = (Rect.Left + Rect.Right) / 2 + Sink;
    const int Y = (Rect.Top + Rect.Bottom) / 2 - 1 + Sink;
    // Points left in a vertical view and down in any other. In a box of 12 by 20 the down arrow
    // has its base from 4 to 8 at y 9 and its tip at y 11.
    const TTriangle Arrow = ItemInfo.IsVertical ? TTriangle{{{X, Y + 2}, {X, Y - 2}, {X - 2, Y}}}
                                                : TTriangle{{{X - 2, Y}, {X + 2, Y}, {X, Y + 2}}};
    if (!ItemInfo.Enabled)
        FillEmbossedTriangle(Canvas, Arrow);
    else
        FillTriangle(Canvas, Arrow, Terms.ToolbarStyle ? MenuTextColor : clBtnText);
}

void TUiDefaultTheme::PaintChevronGlyph(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    PaintItemButton(Canvas, Rect, ItemInfo);
    const TGlyph& Glyph = ItemInfo.IsVertical ? ChevronDownGlyph : ChevronRightGlyph;
    // A horizontal view's chevron sits at a fixed height from the view's top.
    TPoint At = ItemInfo.IsVertical ? TPoint{Rect.Right - 9, Rect.Top + 2} : TPoint{Rect.Left + 2, 4};
    // Follows the push of the frame that PaintItemButton has just drawn.
    if (ItemInfo.Pushed)
        At = {At.X + 1, At.Y + 1};
    if (ItemInfo.Enabled) {
        DrawGlyph(Canvas, Glyph, At.X, At.Y, COLOR_BTNTEXT);
    } else {
        // Light copy first, one pixel lower, so that the shadow copy on top leaves only a light
        // lower rim.
        DrawGlyph(Canvas, Glyph, At.X, At.Y + 1, COLOR_BTNHIGHLIGHT);
        DrawGlyph(Canvas, Glyph, At.X, At.Y, COLOR_BTNSHADOW);
    }
}

// Tries the ways of drawing in order: a list that paints its own states, a plain draw by the list,
// then the theme's shadowed, tinted or full icon. The first that applies ends the method.
void TUiDefaultTheme::PaintItemImage(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                     TCustomImageList* ImageList, int ImageIndex) {
    const TItemTerms Terms(ItemInfo);
    const TRect R = Terms.Down ? Moved(Rect, 1, 1) : Rect;
    // Such a list receives enabled, hovered and checked itself, so none of the theme's effects
    // below are added.
    if (auto* StateImages = As<TBarCustomImageList>(ImageList)) {
        StateImages->DrawState(Canvas, R.Left, R.Top, ImageIndex, ItemInfo.Enabled, ItemInfo.HoverKind != uhkNone,
                               ItemInfo.Checked);
        return;
    }
    // The icon effects go with the flat menu style for menu items and with visual styles for other
    // items. Without them the list draws the image itself.
    if ((Terms.MenuItem && !FlatMenuStyleOn) || (!Terms.MenuItem && !VisualStylesActive)) {
        ImageList->Draw(Canvas, R.Left, R.Top, ImageIndex, ItemInfo.Enabled);
        return;
    }
    // Menu items are not tested for a dark background, so for them Dark is false and does not
    // prevent the tint.
    const bool Dark = !Terms.MenuItem && IsDarkColor(GetImageBackColor(ItemInfo), DarkImageBackground);
    const bool Resting = !ItemInfo.Checked && !ItemInfo.Pushed && ItemInfo.HoverKind == uhkNone;
    // The tint is for enabled images at rest, so that a hovered, pushed or checked one stands out
    // in full colour. It is also left out on a dark background, on a white face colour and on
    // displays with few colours.
    if (!ItemInfo.Enabled)
        DrawIconShadow(Canvas, R, ImageList, ImageIndex, DisabledImageShadowKind);
    else if (Resting && !Dark && !FaceColorIsWhite && !LowColorDisplay)
        DrawIconTinted(Canvas, R, ImageList, ImageIndex, clWindow, ImageTintAmount);
    else
        DrawImageListIcon(Canvas, R, ImageList, ImageIndex, Dark);
}

void TUiDefaultTheme::PaintMenuItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    if (TItemTerms(ItemInfo).Hot)
        FillRectColor(Canvas, Rect, clHighlight);
}

// Draws the layers under the caption in order: highlight, split line, submenu arrow, then the
// frame of the image column. R is reused for each, but its Top and Bottom remain those of Rect.
void TUiDefaultTheme::PaintMenuItem(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const TItemTerms Terms(ItemInfo);
    const int CheckWidth = ::GetSystemMetrics(SM_CXMENUCHECK);
    // A checked item needs the column even without an image, because its check is framed there.
    const bool ImageColumn = ItemInfo.ImageWidth >= 1 || ItemInfo.Checked;
    const bool Split = (ItemInfo.ItemOptions & uioSplitButton) != 0;
    const bool Hovered = ItemInfo.HoverKind != uhkNone;
    TRect R = Rect;
    // The highlight starts to the right of the image column: a margin of 22 and a metric of 1 move
    // it by 23.
    if (ImageColumn)
        R.Left += GetIntMetric(uimMenuImageTextSpace) + ItemInfo.PopupMargin;
    // An enabled split item's highlight stops before the arrow part, which gets its own edge. A
    // disabled one spans the full width.
    if (Split && ItemInfo.Enabled)
        R.Right -= CheckWidth;
    PaintMenuItemFrame(Canvas, R, ItemInfo);

    if (Split) {
        R = {Rect.Right - CheckWidth, R.Top, Rect.Right, R.Bottom};
        if (ItemInfo.Enabled && Hovered) {
            DrawEdgeIn(Canvas, R, BDR_SUNKENOUTER, BF_RECT);
        } else {
            // One pixel to the left, where the item's main part ends. Only the left edge is drawn,
            // as a dividing line.
            --R.Left;
            DrawEdgeIn(Canvas, R, Terms.Hot ? BDR_SUNKENOUTER : EDGE_ETCHED, BF_LEFT);
        }
    }

    if (ItemInfo.ItemOptions & uioHasSubMenu) {
        // The middle is taken from Bottom alone, so Rect has to start at Top 0.
        const int Y = Rect.Bottom / 2;
        // With a check width of 15 and a right edge of 150 the arrow's base is at 150 - 10 - 2 =
        // 138 and its tip at 141.
        const int X = Rect.Right - (2 * CheckWidth) / 3 - 2;
        const TTriangle Arrow{{{X, Y - 3}, {X, Y + 3}, {X + 3, Y}}};
        // On a hovered item the arrow lies on the highlight and takes the highlight's text colour.
        // A split item's highlight ends before the arrow, so that arrow keeps the menu colour.
        if (!ItemInfo.Enabled)
            FillEmbossedTriangle(Canvas, Arrow, ItemInfo.HoverKind != uhkDisabledSelected);
        else
            FillTriangle(Canvas, Arrow, Hovered && !Split ? clHighlightText : MenuTextColor);
    }

    // Drawn after the highlight, which begins beyond this column, so the two do not overlap.
    if (ItemInfo.Enabled && ImageColumn && (Hovered || ItemInfo.Checked)) {
        R = {Rect.Left, R.Top, Rect.Left + ItemInfo.PopupMargin, R.Bottom};
        if (FlatMenuStyleOn)
            FillRectColor(Canvas, R, FaceColor);
        PaintItemButton(Canvas, R, ItemInfo);
    }
}

// Draws the nested rings around an edit box. An item that is down or hot gets the stronger outer
// edge, and the innermost ring has the window colour so that it merges with the field.
void TUiDefaultTheme::PaintItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const TItemTerms Terms(ItemInfo);
    const bool Active = Terms.Down || Terms.Hot;
    TRect Outer = Rect;
    TRect Inner = Shrunk(Rect, 1);
    if (VisualStylesActive) {
        FrameRectColor(Canvas, Inner, Terms.Opaque ? clBtnShadow : FaceColor, false);
        // The style's part covers all of Rect and so replaces the plain ring just drawn. The
        // window-coloured ring has to come after it.
        if (Active || Terms.Designing)
            DrawStylePart(ComboBoxTheme, Canvas->Handle(), 0, 0, Rect);
        Inner = Shrunk(Rect, 2);
        FrameRectColor(Canvas, Inner, clWindow, false);
    } else if (Terms.Opaque) {
        // Active draws a double edge on the outer rectangle. At rest a flat line one pixel further
        // in takes its place.
        if (Active)
            DrawEdgeIn(Canvas, Outer, EDGE_SUNKEN, BF_RECT);
        else
            DrawEdgeIn(Canvas, Inner, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
    } else {
        if (Active || Terms.Designing)
            DrawEdgeIn(Canvas, Outer, BDR_SUNKENOUTER, BF_RECT);
        FrameRectColor(Canvas, Inner, FaceColor, true);
        FrameRectColor(Canvas, Inner, clWindow, false);
    }
}

void TUiDefaultTheme::PaintEditBox(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                   const TUiEditInfo& EditInfo) {
    PaintItemFrame(Canvas, Rect, ItemInfo);
    const int Inset = GetIntMetric(uimEditFrameInset);
    TRect R = Shrunk(Rect, Inset);
    // The field ends where a classic button begins: with Rect from 0 to 100, an inset of 2 and a
    // button width of 13 the field ends at 87, and the button starts at 85 and moves in by 2
    // itself.
    if (EditInfo.RightBtnWidth > 0)
        R.Right -= EditInfo.RightBtnWidth - 2;
    // A disabled box is not filled, so the background shows through inside its frame.
    if (ItemInfo.Enabled)
        FillRectColor(Canvas, R, clWindow);
    if (EditInfo.RightBtnWidth > 0) {
        R = Shrunk(Rect, Inset);
        R.Left = R.Right - EditInfo.RightBtnWidth;
        PaintEditBoxButton(Canvas, R, ItemInfo, EditInfo.ButtonInfo);
    }
}

// Paints the drop-down button or the pair of spin buttons. Any other kind draws nothing. The two
// spin halves share the hot and disabled flags but each has its own pushed flag.
void TUiDefaultTheme::PaintEditBoxButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                         const TUiEditButtonInfo& ButtonInfo) {
    const std::uint32_t State = ButtonInfo.ButtonState;
    const bool Disabled = State & uebDisabled;
    const bool Hot = State & uebHot;
    const bool UpperPushed = State & uebPushed;
    const bool LowerPushed = State & uebLowerPushed;
    const bool Opaque = TItemTerms(ItemInfo).Opaque;
    HDC DC = Canvas->Handle();
    TRect R = Rect;

    if (ButtonInfo.ButtonKind == uebDropDown) {
        if (VisualStylesActive) {
            // A hot button grows by one pixel on each side to cover the surrounding frame.
            DrawStylePart(ComboBoxTheme, DC, CP_DROPDOWNBUTTON, ButtonStyleState(Disabled, UpperPushed, Hot),
                          Hot ? Shrunk(R, -1) : R);
            return;
        }
        // Makes room for the separating line, which PaintButtonSeparator draws one pixel left of
        // R.
        R.Left += 2;
        if (!Disabled) {
            PaintButtonSeparator(Canvas, R, UpperPushed || Hot, Opaque, FaceColor);
            PaintClassicButtonFrame(Canvas, R, UpperPushed, Hot, Opaque);
        }
        // The frame has moved R inward by equal amounts on its sides, so the arrow stays centred
        // in the button.
        PaintArrowGlyph(Canvas, R, ItemInfo);
        return;
    }
    if (ButtonInfo.ButtonKind != uebSpin)
        return;

    if (VisualStylesActive) {
        if (Hot)
            R = Shrunk(R, -1);
        // The halves never overlap: a height of 20 gives 0 to 9 and 10 to 20, a height of 21 gives
        // 0 to 10 and 10 to 21.
        const TRect Upper{R.Left, R.Top, R.Right, (R.Top + R.Bottom - 1) / 2};
        const TRect Lower{R.Left, (R.Top + R.Bottom) / 2, R.Right, R.Bottom};
        DrawStylePart(SpinTheme, DC, SPNP_UP, ButtonStyleState(Disabled, UpperPushed, Hot), Upper);
        DrawStylePart(SpinTheme, DC, SPNP_DOWN, ButtonStyleState(Disabled, LowerPushed, Hot), Lower);
        return;
    }
    R.Left += 2;
    // Either half held down counts as the button being pushed for the separating line.
    if (!Disabled)
        PaintButtonSeparator(Canvas, R, UpperPushed || LowerPushed || Hot, Opaque, FaceColor);
    // At rest the halves meet, or overlap by one row in an odd height, and so share a line: 21
    // gives 0 to 11 and 10 to 21. When hot or pushed each half draws back by one pixel, so that
    // their edges stand apart: 0 to 10 and 11 to 21.
    TRect Upper{R.Left, R.Top, R.Right, (R.Top + R.Bottom + 1) / 2 - (Hot || UpperPushed)};
    TRect Lower{R.Left, (R.Top + R.Bottom) / 2 + (Hot || LowerPushed), R.Right, R.Bottom};
    if (!Disabled) {
        PaintClassicButtonFrame(Canvas, Upper, UpperPushed, Hot, Opaque);
        PaintClassicButtonFrame(Canvas, Lower, LowerPushed, Hot, Opaque);
    }
    const int X = (R.Left + R.Right) / 2;
    // Sets the arrows about a quarter in from either end, mirrored: a height of 20 puts the bases
    // at 5 and 14 and the tips at 3 and 16.
    const int UpY = (3 * R.Top + R.Bottom + 3) / 4;
    const int DownY = (R.Top + 3 * R.Bottom - 4) / 4;
    // The pushed flags serve as offsets of 0 or 1, so only the arrow of the half held down moves.
    const TTriangle Up = Moved(TTriangle{{{X - 2, UpY}, {X + 2, UpY}, {X, UpY - 2}}}, UpperPushed, UpperPushed);
    const TTriangle Down = Moved(TTriangle{{{X - 2, DownY}, {X + 2, DownY}, {X, DownY + 2}}}, LowerPushed, LowerPushed);
    const TColor ArrowColor = (ItemInfo.ItemOptions & uioToolbarStyle) ? MenuTextColor : clBtnText;
    for (const TTriangle& Arrow : {Up, Down}) {
        if (Disabled)
            FillEmbossedTriangle(Canvas, Arrow);
        else
            FillTriangle(Canvas, Arrow, ArrowColor);
    }
}
