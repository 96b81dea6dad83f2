// The classic themes' painting of single items: buttons, captions, images, arrows, popup-menu items, edit items
// with their buttons, separators, MDI caption buttons, scroll buttons and check and radio boxes.
#include "themes/UiClassicTheme.h"
#include "themes/UiClassicThemePaint.h"

#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarItem.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/Win32Helpers.h"

#include <algorithm>

using namespace uiclassic;
using namespace uipaint;
using barwin::TGdiObject;

namespace {

// Used for enabled images that are neither hovered nor down, and then just on a light background.
constexpr int IdleImageOpacity = 200;
// Extra indent of an etched separator in a popup menu, on top of the item's popup margin.
constexpr int EtchedSeparatorIndent = 9;

TColor PushedDitherColor() {
    return LowOr(BlendColors(clBtnHighlight, clBtnFace, 126), clBtnHighlight);
}
TColor HotDitherColor() {
    return LowOr(BlendColors(clBtnHighlight, clBtnFace, 192), clBtnFace);
}

// Glyph of the caption-glyph list for an MDI button kind; -1 for a kind without one.
int MdiGlyph(int ButtonKind) noexcept {
    switch (ButtonKind) {
    case 0:
        return ugCloseGlyph;
    case 1:
        return ugMinimizeGlyph;
    case 3:
        return ugRestoreGlyph;
    default:
        return -1;
    }
}

// A pattern brush of the class library's checker of the two colours, for one shape.
TGdiObject<HBRUSH> CheckerBrush(TColor C1, TColor C2) {
    TBitmap* Pattern = AllocPatternBitmap(C1, C2);
    Pattern->SetHandleType(bmDDB);
    // The brush goes back in an owning wrapper, so it lives as long as the caller keeps the
    // result. The pattern bitmap is not freed here.
    return TGdiObject<HBRUSH>(::CreatePatternBrush(Pattern->Handle()));
}

} // namespace

// Paints from the back forwards: the resting look of an opaque item, then the down or hot look
// over it, then the arrow of a split item. PaintMenuItem uses it for the check mark's button and
// PaintMdiCaptionButton for its background.
void TUiClassicTheme::PaintItemButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const TItemTerms Terms(ItemInfo);
    TRect R = Rect;
    // Corner cuts of the frame on the left and right. The two halves of a split button use the
    // smaller cut on the side where they meet.
    int LeftCut = 2;
    int RightCut = 2;
    if (ItemInfo.ComboPart == ucpSplitArrow) {
        // Starts the arrow half one pixel further left, so its frame overlaps the main half's
        // right edge instead of doubling it.
        --R.Left;
        LeftCut = 1;
    } else if (ItemInfo.ComboPart == ucpSplitButton) {
        RightCut = 1;
    }
    if (!Terms.ToolbarStyle)
        LeftCut = RightCut = 1;
    // A hot item skips this, as its own fill and frame follow below. The frame call here is given
    // no colour, so the pen colour set in either branch is what it draws with.
    if (Terms.Opaque && !Terms.Hot) {
        if (ItemInfo.Enabled) {
            FillRectColor(Canvas, Shrunk(R, 1), NearestBlendedColor(clWindow, clBtnFace, 16));
            Canvas->Pen()->SetColor(NearestBlendedColor(clWindow, clBtnShadow, 64));
        } else {
            Canvas->Pen()->SetColor(clBtnFace);
        }
        DrawChamferedFrame(Canvas, R, LeftCut, RightCut);
    }
    // Menu bar items get a flat highlight or nothing at all, and return before the framed looks
    // and the arrow.
    if (Terms.MenuBar) {
        if ((Terms.Down && ItemInfo.Enabled) || Terms.Hot)
            FillRectColor(Canvas, R, clHighlight);
        return;
    }
    // A disabled item never looks pressed, even when it is checked; it can still reach the hot or
    // designing look below.
    if (Terms.Down && ItemInfo.Enabled) {
        const TRect Inner = Shrunk(R, 1);
        // Checked but neither pushed nor hovered. Such an item gets the paler dither, so that
        // hovering or pressing it still shows a change.
        const bool Calm = ItemInfo.Checked && !ItemInfo.Pushed && ItemInfo.HoverKind == uhkNone;
        if (fStyle.DownFill == TClassicDownFill::Gradient) {
            if (Calm)
                DitherRect(Canvas, Inner, clWindow, clBtnHighlight);
            else
                FillOvershootGradient(Canvas, Inner, MixColors(clHighlight, clWindow, 40), 0xFFFFFF, true);
            DrawChamferedFrame(Canvas, R, LeftCut, RightCut, clHighlight);
        } else {
            if (Calm)
                DitherRect(Canvas, Inner, clWindow, clBtnHighlight);
            else
                DitherRect(Canvas, Inner, LowOr(BlendColors(clBtnHighlight, clBtnFace, 128), clBtnHighlight),
                           clBtnHighlight);
            if (fStyle.DownFill == TClassicDownFill::Dither) {
                // An inner line up the left side and along the top, which makes the button look
                // sunken. It lies within Inner, so the frame drawn next does not cover it.
                Canvas->Pen()->SetColor(clBtnFace);
                Canvas->MoveTo(Inner.Left, Inner.Bottom - 2);
                Canvas->LineTo(Inner.Left, Inner.Top);
                Canvas->LineTo(Inner.Right - 1, Inner.Top);
            }
            DrawChamferedFrame(Canvas, R, LeftCut, RightCut, clBtnShadow);
        }
    } else if (Terms.Hot || Terms.Designing) {
        // An item that is here just because it is being designed gets the ring without the fill.
        if (ItemInfo.HoverKind != uhkNone)
            DitherRect(Canvas, Shrunk(R, 1), clBtnFace, HotDitherColor());
        DrawChamferedFrame(Canvas, R, LeftCut, RightCut, LowOr(BlendColors(clBtnShadow, clBtnFace, 192), clBtnShadow));
    }
    if (ItemInfo.ComboPart == ucpSplitArrow)
        PaintArrowGlyph(Canvas, R, ItemInfo);
}

// Picks the text colour by the item's state, then draws with a clear brush so that the background
// painted earlier shows through.
void TUiClassicTheme::PaintItemCaption(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                       const AnsiString& Caption, UINT Format, bool Rotated) {
    const TItemTerms Terms(ItemInfo);
    TRect R = Rect;
    // The caption moves with a pressed button; menu bar items have no pressed look and keep theirs
    // in place.
    if (Terms.Down && !Terms.MenuBar)
        R = Moved(R, 1, 1);
    TColor Color;
    // In themes without their own caption colours, the colour the caller set in the font wins, and
    // clNone there asks for the item's default.
    if (!fStyle.OwnCaptionColors) {
        Color = Canvas->Font()->Color();
        if (Color == clNone)
            Color = GetItemTextColor(ItemInfo);
    } else if (!Terms.ToolbarStyle && !ItemInfo.Enabled && ItemInfo.HoverKind == uhkDisabledSelected) {
        Color = clBtnShadow;
    } else if (!ItemInfo.Enabled) {
        Color = fEdgeColor;
    } else if (Terms.MenuBar || !Terms.ToolbarStyle) {
        Color = ItemInfo.HoverKind != uhkNone ? clHighlightText : clMenuText;
    } else {
        Color = clBtnText;
    }
    // Set back to solid after the text, whatever the style was before the call, so later fills on
    // this canvas do paint.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Font()->SetColor(Color);
    if (Rotated) {
        DrawRotatedText(Canvas->Handle(), Caption, R, Format);
    } else {
        RECT Area = barwin::ToRECT(R);
        ::DrawTextA(Canvas->Handle(), Caption.c_str(), static_cast<int>(Caption.size()), &Area, Format);
    }
    Canvas->Brush()->SetStyle(bsSolid);
}

// An enabled or disabled-but-selected item gets a chamfered frame if some state calls for one, and
// nothing at rest. Other disabled items get a plain square ring one pixel further in.
void TUiClassicTheme::PaintItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const TItemTerms Terms(ItemInfo);
    if (ItemInfo.Enabled || ItemInfo.HoverKind == uhkDisabledSelected) {
        if (ItemInfo.Pushed || ItemInfo.Checked || Terms.Opaque || ItemInfo.HoverKind != uhkNone || Terms.Designing)
            DrawChamferedFrame(Canvas, Rect, 1, 1, fEdgeColor);
        return;
    }
    TRect R = Shrunk(Rect, 1);
    FrameRectColor(Canvas, R, fEdgeColor, false);
}

// A small triangle pointing down, or left on a vertical toolbar, shifted one pixel when the item
// is down. For a Rect of {0,0,12,22} the tip is at 6,12 and the base runs from 4,10 to 8,10; the
// one taken off Y centres its three rows.
void TUiClassicTheme::PaintArrowGlyph(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const int Shift = TItemTerms(ItemInfo).Down ? 1 : 0;
    const int X = (Rect.Left + Rect.Right) / 2 + Shift;
    const int Y = (Rect.Top + Rect.Bottom) / 2 - 1 + Shift;
    TColor Color = fEdgeColor;
    if (ItemInfo.Enabled)
        Color = (ItemInfo.ItemOptions & uioToolbarStyle) ? clBtnText : clMenuText;
    if (ItemInfo.IsVertical)
        FillTriangle(Canvas, {{{X, Y + 2}, {X, Y - 2}, {X - 2, Y}}}, Color);
    else
        FillTriangle(Canvas, {{{X - 2, Y}, {X + 2, Y}, {X, Y + 2}}}, Color);
}

void TUiClassicTheme::PaintItemImage(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                     TCustomImageList* ImageList, int ImageIndex) {
    if (!ImageList)
        return;
    const bool Down = TItemTerms(ItemInfo).Down;
    // A list that draws its own states gets the state flags and does all the rest, so the shadows
    // and blending below are for ordinary image lists.
    if (auto* StateImages = dynamic_cast<TBarCustomImageList*>(ImageList)) {
        const TRect R = Down ? Moved(Rect, 1, 1) : Rect;
        StateImages->DrawState(Canvas, R.Left, R.Top, ImageIndex, ItemInfo.Enabled, ItemInfo.HoverKind != uhkNone,
                               ItemInfo.Checked);
        return;
    }
    // Darkness of the item's background decides how a disabled image is shaded and whether an idle
    // one is blended.
    const bool Dark = IsDarkImageBackground(GetImageBackColor(ItemInfo));
    if (!ItemInfo.Enabled) {
        if (Dark)
            DrawIconFlatShadow(Canvas, Rect, ImageList, ImageIndex, clBtnShadow);
        else
            DrawIconShadow(Canvas, Rect, ImageList, ImageIndex, 0);
        return;
    }
    TRect R = Rect;
    // An idle image is softened on a light background. On a dark one, or when the face colour is
    // white, it goes on to the full-strength drawing at the end.
    if (!Down && ItemInfo.HoverKind == uhkNone) {
        if (!Dark && !FaceColorIsWhite) {
            DrawIconBlended(Canvas, R, ImageList, ImageIndex, IdleImageOpacity);
            return;
        }
    } else if (!Down) {
        // A hovered image stays where it is, with two shadows drawn behind it at offsets 1 and 2.
        // They must come before the image so that it covers them.
        DrawIconShadow(Canvas, Moved(R, 1, 1), ImageList, ImageIndex, 1);
        DrawIconShadow(Canvas, Moved(R, 2, 2), ImageList, ImageIndex, 1);
    } else {
        // A down image moves along with its button and casts no shadow.
        R = Moved(R, 1, 1);
    }
    DrawImageListIcon(Canvas, R, ImageList, ImageIndex, Dark);
}

void TUiClassicTheme::PaintMenuItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    if (TItemTerms(ItemInfo).Hot)
        PaintBackground(Canvas, {}, Rect, Rect, clHighlight, false, 0);
}

// Lays the row out from left to right: the image column, the highlighted text part and, for a
// split item, an arrow cell at the right end. P is first the text part and is then reused for that
// cell.
void TUiClassicTheme::PaintMenuItem(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const int W = ::GetSystemMetrics(SM_CXMENUCHECK);
    // A checked item needs the column even without an image, since its check button is painted
    // there.
    const bool ImageColumn = ItemInfo.ImageWidth > 0 || ItemInfo.Checked;
    const bool Split = (ItemInfo.ItemOptions & uioSplitButton) != 0;
    TRect P = Rect;
    if (ImageColumn)
        P.Left += GetIntMetric(uimMenuImageTextSpace) + ItemInfo.PopupMargin;
    // Leaves the arrow cell and one pixel for the divider. With a right edge of 200 and W 15 the
    // text part ends at 184, the divider is at 184 and the cell starts at 185. A disabled item
    // keeps its full width here.
    if (Split && ItemInfo.Enabled)
        P.Right -= W + 1;
    PaintMenuItemFrame(Canvas, P, ItemInfo);
    if (Split) {
        P = {Rect.Right - W, P.Top, Rect.Right, P.Bottom};
        // A hovered arrow cell gets its own highlight, and the untouched pixel column separates it
        // from the text part; at rest the divider line is drawn in that column.
        if (ItemInfo.Enabled && ItemInfo.HoverKind != uhkNone)
            PaintBackground(Canvas, {}, P, P, clHighlight, false, uvtPopupMenu);
        else
            DrawColoredLine(Canvas, P.Left - 1, P.Top, P.Left - 1, P.Bottom, fEdgeColor);
    }
    if (ItemInfo.ItemOptions & uioHasSubMenu) {
        // Half of Bottom is the middle as long as the item's rectangle starts at top 0.
        const int Y = Rect.Bottom / 2;
        const int X = Rect.Right - (W * 2) / 3;
        TColor Color = fEdgeColor;
        if (ItemInfo.Enabled)
            Color = ItemInfo.HoverKind != uhkNone ? clHighlightText : clMenuText;
        else if (ItemInfo.HoverKind == uhkDisabledSelected)
            Color = clBtnShadow;
        FillTriangle(Canvas, {{{X, Y - 3}, {X, Y + 3}, {X + 3, Y}}}, Color);
    }
    // Drawn after the highlight, in the margin to the left of it, for a checked or hovered item
    // that has the column.
    if (ImageColumn && (ItemInfo.HoverKind != uhkNone || ItemInfo.Checked))
        PaintItemButton(Canvas, {Rect.Left, P.Top, Rect.Left + ItemInfo.PopupMargin, P.Bottom}, ItemInfo);
}

// Frame first, then the field, then the button, which covers the field's right edge.
void TUiClassicTheme::PaintEditBox(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                   const TUiEditInfo& EditInfo) {
    PaintItemFrame(Canvas, Rect, ItemInfo);
    const int M = GetIntMetric(uimEditFrameInset);
    TRect P = Shrunk(Rect, M);
    // The field runs 2 pixels into the button's strip. With an inner right edge of 100 and a
    // button 13 wide, the field ends at 89 and the strip starts at 87: column 87 takes the
    // divider, and the button painted from 88 hides the field's right ring.
    if (EditInfo.RightBtnWidth > 0)
        P.Right -= EditInfo.RightBtnWidth - 2;
    // A disabled box gets no field ring or window fill, just the item frame.
    if (ItemInfo.Enabled) {
        TRect Ring = P;
        FrameRectColor(Canvas, Ring, ItemInfo.HoverKind != uhkNone ? clWindow : fEdgeColor, false);
        FillRectColor(Canvas, Shrunk(P, 1), clWindow);
    }
    if (EditInfo.RightBtnWidth > 0) {
        TRect Q = Shrunk(Rect, M);
        Q.Left = Q.Right - EditInfo.RightBtnWidth;
        PaintEditBoxButton(Canvas, Q, ItemInfo, EditInfo.ButtonInfo);
    }
}

// Face of one edit button, or of one half of a spin button. Pushed wins over hot; at rest it is a
// ring, filled first if the item is opaque.
void TUiClassicTheme::PaintEditButtonPart(TCanvas* Canvas, const TRect& P, bool Pushed, bool Hot, bool Opaque) {
    TRect Frame = P;
    if (Pushed) {
        const TColor C = PushedDitherColor();
        DitherRect(Canvas, P, C, clBtnHighlight);
        Canvas->Pen()->SetColor(NearestBlendedColor(fEdgeColor, C, 48));
        // A darker line up the left side and along the top gives the pressed, sunken look.
        Canvas->MoveTo(P.Left, P.Bottom - 1);
        Canvas->LineTo(P.Left, P.Top);
        Canvas->LineTo(P.Right, P.Top);
    } else if (Hot) {
        DitherRect(Canvas, P, clBtnFace, LowOr(NearestBlendedColor(clBtnHighlight, clBtnFace, 192), clBtnFace));
    } else {
        if (Opaque)
            FillRectColor(Canvas, P, clBtnFace);
        FrameRectColor(Canvas, Frame, fEdgeColor, false);
    }
}

void TUiClassicTheme::PaintEditBoxButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                         const TUiEditButtonInfo& ButtonInfo) {
    TRect R = Rect;
    // The strip's first column is kept for the divider, which is drawn at R.Left - 1 from here on.
    ++R.Left;
    const std::uint32_t State = ButtonInfo.ButtonState;
    const bool Disabled = State & uebDisabled;
    const bool Hot = State & uebHot;
    const bool UpperPushed = State & uebPushed;
    const bool LowerPushed = State & uebLowerPushed;
    const bool Opaque = TItemTerms(ItemInfo).Opaque;
    if (ButtonInfo.ButtonKind == uebDropDown) {
        if (!Disabled) {
            // An active button has a full-height divider in the edge colour; at rest the divider
            // has the window colour and stops one pixel short at both ends.
            if (Hot || UpperPushed)
                DrawColoredLine(Canvas, R.Left - 1, R.Top, R.Left - 1, R.Bottom, fEdgeColor);
            else
                DrawColoredLine(Canvas, R.Left - 1, R.Top + 1, R.Left - 1, R.Bottom - 1, clWindow);
            PaintEditButtonPart(Canvas, R, UpperPushed, Hot, Opaque);
        }
        // Drawn for a disabled button too. Its colour and shift follow the item's state, not the
        // button's.
        PaintArrowGlyph(Canvas, R, ItemInfo);
        return;
    }
    if (ButtonInfo.ButtonKind != uebSpin)
        return;
    if (!Disabled) {
        // Rounding makes the halves share the middle row when the height is odd: 0 to 21 gives
        // 0..11 and 10..21. An even 0 to 20 gives 0..10 and 10..20, with no shared row.
        PaintEditButtonPart(Canvas, {R.Left, R.Top, R.Right, (R.Top + R.Bottom + 1) / 2}, UpperPushed, Hot, Opaque);
        PaintEditButtonPart(Canvas, {R.Left, (R.Top + R.Bottom) / 2, R.Right, R.Bottom}, LowerPushed, Hot, Opaque);
        if (UpperPushed || LowerPushed || Hot) {
            DrawColoredLine(Canvas, R.Left - 1, R.Top, R.Left - 1, R.Bottom, fEdgeColor);
            // The last row of the upper half and the first of the lower one. For 0 to 21 both are
            // row 10; for 0 to 20 they are 9 and 10.
            const int Y1 = (R.Top + R.Bottom - 1) / 2;
            const int Y2 = (R.Top + R.Bottom) / 2;
            DrawColoredLine(Canvas, R.Left, Y1, R.Right, Y1, fEdgeColor);
            DrawColoredLine(Canvas, R.Left, Y2, R.Right, Y2, fEdgeColor);
        } else {
            DrawColoredLine(Canvas, R.Left - 1, R.Top + 1, R.Left - 1, R.Bottom - 1, clWindow);
        }
    }
    TColor Color = fEdgeColor;
    if (!Disabled)
        Color = (ItemInfo.ItemOptions & uioToolbarStyle) ? clBtnText : clMenuText;
    // The arrows shift separately, so just the pressed half's arrow moves.
    const int Up = UpperPushed ? 1 : 0;
    const int Low = LowerPushed ? 1 : 0;
    int X = (R.Left + R.Right) / 2 + Up;
    // The arrows sit at a quarter and three quarters of the height: rows 5 and 15 for a button
    // from 0 to 20.
    int Y = (3 * R.Top + R.Bottom) / 4 + Up;
    FillTriangle(Canvas, {{{X - 2, Y + 1}, {X + 2, Y + 1}, {X, Y - 1}}}, Color);
    X = (R.Left + R.Right) / 2 + Low;
    Y = (3 * R.Bottom + R.Top) / 4 + Low;
    FillTriangle(Canvas, {{{X - 2, Y - 1}, {X + 2, Y - 1}, {X, Y + 1}}}, Color);
}

void TUiClassicTheme::PaintSeparator(TCanvas* Canvas, const TRect& R, const TUiItemInfo& ItemInfo, bool Horizontal,
                                     bool) {
    if (fStyle.Separator == TClassicSeparator::EnabledOnly && !ItemInfo.Enabled)
        return;
    // Half of Bottom and Right gives the middle as long as R starts at the origin.
    const int Y = R.Bottom / 2;
    const int X = R.Right / 2;
    if (fStyle.Separator != TClassicSeparator::Etched) {
        if (Horizontal)
            DrawColoredLine(Canvas, R.Left + 1, Y, R.Right - 1, Y, fEdgeColor);
        else
            DrawColoredLine(Canvas, X, R.Top + 1, X, R.Bottom - 1, fEdgeColor);
        return;
    }
    if (Horizontal) {
        int L = R.Left;
        // In a popup menu the line starts after the image column; toolbars and toolbox popups have
        // it run from the left edge.
        if (!(ItemInfo.ItemOptions & uioToolbarStyle) && !HasViewBits(ItemInfo.ViewType, uvtToolBoxPopup))
            L += ItemInfo.PopupMargin + EtchedSeparatorIndent;
        // The light line lies one pixel below and to the right of the dark one, which gives the
        // etched look.
        DrawColoredLine(Canvas, L + 4, Y, R.Right - 2, Y, clBtnHighlight);
        DrawColoredLine(Canvas, L + 3, Y - 1, R.Right - 3, Y - 1, clBtnShadow);
    } else {
        DrawColoredLine(Canvas, X, R.Top + 4, X, R.Bottom - 2, clBtnHighlight);
        DrawColoredLine(Canvas, X - 1, R.Top + 3, X - 1, R.Bottom - 3, clBtnShadow);
    }
}

void TUiClassicTheme::PaintMdiCaptionButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                            int ButtonKind) {
    // The button is painted before the glyph check, so a kind without a glyph still shows an empty
    // button.
    PaintItemButton(Canvas, Rect, ItemInfo);
    const int Glyph = MdiGlyph(ButtonKind);
    TCustomImageList* Glyphs = fModule.Glyphs.GlyphImageList();
    if (Glyph < 0 || !Glyphs)
        return;
    const int Shift = ItemInfo.Pushed ? 1 : 0;
    // Centred, with one more taken off the height, so a glyph 10 high in a row from 0 to 18 starts
    // at 3 rather than 4.
    DrawGlyphMask(Canvas, Glyphs, Glyph, (Rect.Left + Rect.Right - Glyphs->Width()) / 2 + Shift,
                  (Rect.Top + Rect.Bottom - Glyphs->Height() - 1) / 2 + Shift, clBtnText);
}

void TUiClassicTheme::PaintScrollArrow(TCanvas* Canvas, const TRect& R, int ButtonType, bool Hot) {
    if (Hot)
        DitherRect(Canvas, Shrunk(R, 1), clBtnFace, clBtnHighlight);
    else
        FillRectColor(Canvas, Shrunk(R, 1), clBtnFace);
    DrawChamferedFrame(Canvas, R, 1, 1, NearestBlendedColor(clWindow, clBtnShadow, 64));
    const int Xc = (R.Left + R.Right) / 2;
    const int Yc = (R.Top + R.Bottom) / 2;
    // Three quarters of the smaller half-extent, so the arrow fits in either direction. A 16 by 16
    // button gives 6; type 1 then has its base on row 11 and its tip on row 5.
    const int S = (3 * std::min(Xc - R.Left, Yc - R.Top)) / 4;
    TTriangle Arrow;
    switch (ButtonType) {
    // Types 1 to 4 point up, down, left and right. Another type leaves the box without an arrow.
    case 1: {
        const int Y = Yc + S / 2;
        Arrow = {{{Xc + S, Y}, {Xc, Y - S}, {Xc - S, Y}}};
        break;
    }
    case 2: {
        const int Y = (R.Top + R.Bottom - 1) / 2 - S / 2;
        Arrow = {{{Xc + S, Y}, {Xc, Y + S}, {Xc - S, Y}}};
        break;
    }
    case 3: {
        const int X = Xc + S / 2;
        Arrow = {{{X, Yc + S}, {X - S, Yc}, {X, Yc - S}}};
        break;
    }
    case 4: {
        const int X = (R.Left + R.Right - 1) / 2 - S / 2;
        Arrow = {{{X, Yc + S}, {X + S, Yc}, {X, Yc - S}}};
        break;
    }
    default:
        return;
    }
    FillTriangle(Canvas, Arrow, clBtnText);
}

// Handles check boxes and radio buttons and leaves other kinds to the base theme. The box is drawn
// first with a fill for its state, then the mark on top.
void TUiClassicTheme::PaintCheckRadioBox(TCanvas* Canvas, const TRect& Rect, int Kind, int State) {
    if (Kind != ucrCheckBox && Kind != ucrRadioButton) {
        TUiDefaultTheme::PaintCheckRadioBox(Canvas, Rect, Kind, State);
        return;
    }
    const bool Disabled = State & ucrDisabled;
    const bool Pushed = State & ucrPushed;
    const bool Hot = State & ucrHot;
    const bool Mixed = State & ucrMixed;
    const bool Checked = State & ucrChecked;
    Canvas->Pen()->SetColor(!Disabled && (Pushed || Hot) ? clBtnText : clBtnShadow);
    // Stays empty for a disabled or resting box; the null brush is then selected and the interior
    // keeps what was there. Pushed comes before hot, and hot before mixed.
    TGdiObject<HBRUSH> Fill;
    if (!Disabled && Pushed)
        Fill = CheckerBrush(PushedDitherColor(), clBtnHighlight);
    else if (!Disabled && Hot)
        Fill = CheckerBrush(clBtnFace, HotDitherColor());
    else if (!Disabled && Mixed)
        Fill = CheckerBrush(clWindow, clBtnFace);
    TRect R = Shrunk(Rect, 1);
    {
        // The canvas selects its pen on the move; the checker brush is only this shape's.
        Canvas->MoveTo(R.Left, R.Top);
        HDC DC = Canvas->Handle();
        // The inner scope ends the selection before Fill goes away, since a brush must not be
        // deleted while it is selected in a device context.
        TSelectedObject Brush(DC, Fill ? static_cast<HGDIOBJ>(Fill.Get()) : ::GetStockObject(NULL_BRUSH));
        if (Kind == ucrCheckBox)
            ::Rectangle(DC, R.Left, R.Top, R.Right, R.Bottom);
        else
            ::Ellipse(DC, R.Left, R.Top, R.Right, R.Bottom);
    }
    const TColor Mark = Disabled ? clBtnFace : Mixed ? clBtnShadow : clBtnText;
    if (Kind == ucrCheckBox) {
        // A mixed check box shows the tick as well, in the shadow colour; a mixed radio button
        // gets a dot only if it is also checked.
        if (!Checked && !Mixed)
            return;
        // For an R of {1,1,14,14} the centre values are 6 and 7, and the tick spans 4 to 10 both
        // ways. The last point repeats the first and closes the outline.
        const int Xc = (R.Left + R.Right) / 2 - 1;
        const int Yc = (R.Top + R.Bottom) / 2;
        const TPoint Tick[] = {{Xc - 2, Yc + 1}, {Xc, Yc + 3},     {Xc + 4, Yc - 1}, {Xc + 4, Yc - 3},
                               {Xc, Yc + 1},     {Xc - 2, Yc - 1}, {Xc - 2, Yc + 1}};
        FillPolygon(Canvas, Tick, Mark);
    } else if (Checked) {
        // The dot leaves 3 pixels between itself and the circle's bounds; pen and brush share the
        // mark's colour, so it has no visible outline.
        R = Shrunk(R, 3);
        Canvas->Pen()->SetColor(Mark);
        Canvas->Brush()->SetColor(Mark);
        Canvas->Ellipse(R);
    }
}
