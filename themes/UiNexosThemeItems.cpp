// The Nexos family's items: buttons by state with their chamfered outlines, menu-bar items in accent stripes, item
// and edit frames, captions, ticks, arrows, images, menu items with their check areas, dotted separators, edit fields
// with their drop-down and spin buttons, scroll buttons and check and radio boxes.
#include "platform/win/ImgList.h"
#include "themes/UiClassicThemePaint.h"
#include "themes/UiGradientRamps.h"
#include "themes/UiNexosTheme.h"
#include "themes/UiOfficeXPThemePaint.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"

#include <array>
#include <utility>
#include <vector>

using namespace uipaint;
using namespace uioffice;
using enum TUiColorKind;

namespace {

constexpr TColor PressedDither = 0xFFF0F0;
constexpr int ToolbarItemCut = 2;
constexpr int OpaqueFrameWeight = 20;
constexpr int OpaqueDisabledFrameWeight = 15;
constexpr int DarkImageLuminance = 80;
constexpr int FullImageWeight = 255;
constexpr int SeparatorDotStep = 3;
constexpr int MenuCheckCut = 2;

// Fixed here rather than in the style record, so pressed edit buttons look alike in each theme of
// the family.
constexpr TNexosFill PressedEditFill = NexosOvershoot(NexosFixed(clWhite), NexosSilver);

// A radio button: a disc of eleven rows one pixel inside a 13-pixel cell, each row inset by these pixels from the
// disc's columns, and its outline through 24 points.
constexpr int RadioCell = 13;
// The first row, inset by 3, covers columns 4 to 8 of the cell, and the middle rows cover 1 to 11.
// The table and RadioOutline describe one shape and have to be changed together.
constexpr int RadioDiscInsets[] = {3, 1, 1, 0, 0, 0, 0, 0, 1, 1, 3};
constexpr int RadioDiscRows = static_cast<int>(std::size(RadioDiscInsets));
// The first point is repeated at the end to close the outline, as a polyline does not join its
// ends by itself.
constexpr TPoint RadioOutline[] = {{0, 8},  {0, 4},  {1, 3},  {1, 2},  {2, 1},  {3, 1},  {4, 0},   {8, 0},   {9, 1},
                                   {10, 1}, {11, 2}, {11, 3}, {12, 4}, {12, 8}, {11, 9}, {11, 10}, {10, 11}, {9, 11},
                                   {8, 12}, {4, 12}, {3, 11}, {2, 11}, {1, 10}, {1, 9},  {0, 8}};
constexpr int RadioDotInset = 4;

// A pushed box looks pushed only while it is also hot: with the mouse dragged off it falls back to
// Marked or Plain. Mixed counts as marked here, so the two share a face and differ in the mark
// alone.
TNexosBoxState BoxStateOf(int State) noexcept {
    const bool Marked = (State & (ucrChecked | ucrMixed)) != 0;
    if (State & ucrHot) {
        if (State & ucrPushed)
            return Marked ? TNexosBoxState::HotPushedMarked : TNexosBoxState::HotPushed;
        return Marked ? TNexosBoxState::HotMarked : TNexosBoxState::Hot;
    }
    return Marked ? TNexosBoxState::Marked : TNexosBoxState::Plain;
}

} // namespace

// --- Buttons ----------------------------------------------------------------------------------------------------

void TUiNexosFamilyTheme::PaintItemButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    // Builds the button in layers: the resting surface of an opaque item, then the face of its
    // state, then the arrow of a split item. The cuts say how far the corners are chamfered on
    // each side; where two halves of a split button meet, the cut is 1 instead of 2.
    const TItemTerms Terms(ItemInfo);
    TRect R = Rect;
    int LeftCut = ToolbarItemCut;
    int RightCut = ToolbarItemCut;
    if (ItemInfo.ComboPart == ucpSplitArrow) {
        // The arrow part starts a pixel left, where the button part's frame ends, so the two share a column.
        --R.Left;
        LeftCut = 1;
    } else if (ItemInfo.ComboPart == ucpSplitButton) {
        RightCut = 1;
    }
    // Comes after the split parts, so that outside a toolbar both sides end up with a cut of 1
    // whatever the part.
    if (!Terms.ToolbarStyle)
        LeftCut = RightCut = 1;
    const TToneContext Context{&ItemInfo};

    // An opaque item that is not hot gets a surface of its own. A disabled one has just the
    // outline, in a weaker mix. A checked item passes through here too and has its face painted on
    // top.
    if (Terms.Opaque && !Terms.Hot) {
        if (ItemInfo.Enabled)
            FillIn(Canvas, Shrunk(R, 1), Color(uccToolbarColor));
        const TColor Frame =
            MixColors(clHighlight, clWindow, ItemInfo.Enabled ? OpaqueFrameWeight : OpaqueDisabledFrameWeight);
        // The empty fill makes PaintFace draw the outline alone and keeps the surface filled
        // above.
        PaintFace(Canvas, R, {{}, NexosFixed(Frame)}, Context, LeftCut, RightCut);
    }
    const bool Down = (ItemInfo.Pushed || ItemInfo.Checked) && ItemInfo.Enabled;
    // Menu-bar items in this mode have a single look for hot, pushed and checked. They use Rect
    // rather than the shifted R, and the return also skips the faces and the arrow below.
    if (Terms.MenuBar && !fOptions.MenuBarItemsAsButtons) {
        if (Terms.Hot || Down)
            PaintStripes(Canvas, Rect, MenuItemColor(TUiMenuState::Hot, Fill));
        return;
    }
    if (Down) {
        // Pushed decides before checked, and the mouse matters just for an item that is checked
        // and not pushed. A pushed item that is not checked thus gets ButtonPushed, hot or not.
        const TNexosFace& Face = ItemInfo.Pushed ? (ItemInfo.Checked ? fStyle.ButtonPushedChecked : fStyle.ButtonPushed)
                                 : ItemInfo.HoverKind != uhkNone ? fStyle.ButtonCheckedHot
                                                                 : fStyle.ButtonChecked;
        PaintFace(Canvas, R, Face, Context, LeftCut, RightCut);
    } else if (Terms.Hot || Terms.Designing) {
        PaintFace(Canvas, R, fStyle.ButtonHot, Context, LeftCut, RightCut);
    }
    // Painted last, on top of the face, and centred in R with its extra column, not in Rect.
    if (ItemInfo.ComboPart == ucpSplitArrow)
        PaintArrowGlyph(Canvas, R, ItemInfo);
}

void TUiNexosFamilyTheme::PaintItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    // A disabled item gets a ring in the toolbar's colour one pixel inside Rect and no outline.
    // One selected while disabled goes on to the test below and is framed like an active item.
    if (!ItemInfo.Enabled && ItemInfo.HoverKind != uhkDisabledSelected) {
        TRect R = Shrunk(Rect, 1);
        FrameIn(Canvas, R, Color(uccToolbarColor), false);
        return;
    }
    const bool Active =
        ItemInfo.Pushed || ItemInfo.Checked || ItemInfo.HoverKind != uhkNone || (ItemInfo.ItemOptions & uioDesigning);
    if (!Active)
        return;
    // These are tones, not colours: ToneColor works them out when PaintFace runs. The item's own
    // frame colour depends on the item, so it has to be passed in the context.
    const TNexosTone Pen = ItemInfo.Pushed ? NexosButtonRow(TUiButtonState::Checked, Frame) : NexosItemColor(Frame);
    PaintFace(Canvas, Rect, {fStyle.EditHot, Pen}, {&ItemInfo});
}

void TUiNexosFamilyTheme::PaintItemCaption(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                           const AnsiString& Caption, UINT Format, bool Rotated) {
    TFont* Font = Canvas->Font();
    // Tests the same option as PaintItemButton, which puts accent stripes behind the item in this
    // mode; the white text goes with those stripes. The order matters: the first case that fits
    // sets the colour and the later ones are skipped.
    if (TItemTerms(ItemInfo).MenuBar && ItemInfo.HoverKind != uhkNone && !fOptions.MenuBarItemsAsButtons)
        Font->SetColor(clWhite);
    else if (ItemInfo.ComboPart == ucpSplitButton && ItemInfo.IsPopupParent)
        Font->SetColor(clBlack);
    else if (!fStyle.CaptionKeepsCallerColor)
        Font->SetColor(GetItemColor(ItemInfo, Text));
    // A colour set above, or by the caller, stays; a caption without one takes the item's text colour.
    inherited::PaintItemCaption(Canvas, Rect, ItemInfo, Caption, Format, Rotated);
}

void TUiNexosFamilyTheme::PaintCheck(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    // Disabled is asked first, so a disabled item keeps its grey row even while the mouse is on
    // it.
    const TColor Pen = !ItemInfo.Enabled               ? MenuItemColor(TUiMenuState::Disabled, Text)
                       : ItemInfo.HoverKind != uhkNone ? fStyle.HotTick
                                                       : clBlack;
    DrawTick(Canvas, Rect, Pen);
}

// Also draws the arrow of an edit item's drop-down button. The part recorded in ItemInfo, not the
// caller, decides between the single arrow and the pair.
void TUiNexosFamilyTheme::PaintArrowGlyph(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const int X = (Rect.Left + Rect.Right) / 2;
    const int Y = (Rect.Top + Rect.Bottom) / 2;
    const TColor C = GetItemColor(ItemInfo, Text);
    if (ItemInfo.ComboPart == ucpSplitButton || ItemInfo.ComboPart == ucpSplitArrow) {
        // With the centre at (5, 10) the base runs from 3 to 7 in row 9 and the tip is at (5, 11).
        // In a vertical bar the arrow points left instead, its tip two pixels from the base.
        const int T = Y - 1;
        FillTriangle(Canvas,
                     ItemInfo.IsVertical ? TTriangle{{{X, T + 2}, {X, T - 2}, {X - 2, T}}}
                                         : TTriangle{{{X - 2, T}, {X + 2, T}, {X, T + 2}}},
                     C);
        return;
    }
    // A drop-down that is not split shows both ways it can go.
    if (ItemInfo.IsVertical) {
        FillTriangle(Canvas, {{{X - 1, Y + 2}, {X - 1, Y - 2}, {X - 3, Y}}}, C);
        FillTriangle(Canvas, {{{X + 2, Y + 2}, {X + 2, Y - 2}, {X + 4, Y}}}, C);
    } else {
        // With Y at 10 the lower arrow goes from row 11 down to its tip in row 13, the upper one
        // from row 8 up to row 6, which leaves rows 9 and 10 free between them.
        FillTriangle(Canvas, {{{X - 2, Y + 1}, {X + 2, Y + 1}, {X, Y + 3}}}, C);
        FillTriangle(Canvas, {{{X - 2, Y - 2}, {X + 2, Y - 2}, {X, Y - 4}}}, C);
    }
}

void TUiNexosFamilyTheme::PaintItemImage(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                         TCustomImageList* ImageList, int ImageIndex) {
    // A true result from DrawStateImage means the image is already painted, so nothing may be
    // drawn over it.
    if (!ImageList || DrawStateImage(Canvas, Rect, ItemInfo, ImageList, ImageIndex))
        return;
    // Judged by the background the image will stand on, not by the image, and handed on to the
    // drawing calls that take it.
    const bool Dark = GetColorLuminance(GetImageBackColor(ItemInfo)) < DarkImageLuminance;
    if (!ItemInfo.Enabled) {
        DrawIconShadow(Canvas, Rect, ImageList, ImageIndex, 0);
        return;
    }
    if (ItemInfo.Checked || ItemInfo.Pushed || ItemInfo.HoverKind != uhkNone) {
        TRect R = Rect;
        // A checked item lies flat, and so does a pushed one, unless it is pushed because its
        // popup is open: that one stays raised like a hot item.
        if (!ItemInfo.Checked && (!ItemInfo.Pushed || ItemInfo.IsPopupParent)) {
            // Hot, not pressed: raised over a soft shadow.
            DrawIconShadow(Canvas, Rect, ImageList, ImageIndex, 1);
            DrawIconShadow(Canvas, Moved(Rect, 1, 1), ImageList, ImageIndex, 1);
            // The image goes one pixel up and left while the second shadow lies one down and
            // right, so two pixels part them. The shadows must be drawn first or they would cover
            // the image.
            R = Moved(Rect, -1, -1);
        }
        DrawImageListIcon(Canvas, R, ImageList, ImageIndex, Dark);
        return;
    }
    // At rest the image is drawn as it is where the background is dark, the face is white or the
    // display has few colours; the tinted drawing is left for the other cases.
    if (Dark || FaceColorIsWhite || LowColorDisplay)
        DrawImageListIcon(Canvas, Rect, ImageList, ImageIndex, Dark);
    else
        DrawIconTinted(Canvas, Rect, ImageList, ImageIndex, clWindow, FullImageWeight);
}

// --- Menu items and separators ----------------------------------------------------------------------------------

void TUiNexosFamilyTheme::PaintMenuItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    // An item at rest gets nothing, and what is behind it stays visible. The stripes have the same
    // colour as those of a hot menu-bar item.
    if (TItemTerms(ItemInfo).Hot)
        PaintStripes(Canvas, Rect, MenuItemColor(TUiMenuState::Hot, Fill));
}

void TUiNexosFamilyTheme::PaintMenuItem(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    // The stripes cover the whole row, so they have to come before the marks and the check box.
    PaintMenuItemFrame(Canvas, Rect, ItemInfo);
    PaintMenuItemMarks(Canvas, Rect, ItemInfo, clWhite);
    // A checked item that is disabled gets no box.
    if (!ItemInfo.Checked || !ItemInfo.Enabled)
        return;
    // The image box of a checked item, at rest as a checked button; the framework draws the tick into it.
    const TRect Box{Rect.Left + 2, Rect.Top + 1, Rect.Left + ItemInfo.PopupMargin, Rect.Bottom - 1};
    const bool Active = ItemInfo.Pushed || ItemInfo.HoverKind != uhkNone;
    // Hot or pushed changes the outline to the accent colour; the fill stays that of a resting
    // checked button.
    PaintFace(Canvas, Box, {fStyle.ButtonChecked.Fill, Active ? NexosAccent : fStyle.ButtonChecked.Pen}, {&ItemInfo},
              MenuCheckCut, MenuCheckCut);
}

void TUiNexosFamilyTheme::PaintSeparator(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                         bool Horizontal, bool) {
    // Items are painted in their own coordinates: half the bottom (right) is the middle.
    if (Horizontal) {
        // The row is half of Bottom, so it is the middle just while Rect.Top is 0. The last
        // parameter has no name because both kinds of separator look the same here.
        for (int X = Rect.Left; X < Rect.Right; X += SeparatorDotStep)
            Canvas->SetPixels(X, Rect.Bottom / 2, clBlack);
    } else if (ItemInfo.Enabled) {
        for (int Y = Rect.Top; Y < Rect.Bottom; Y += SeparatorDotStep)
            Canvas->SetPixels(Rect.Right / 2, Y, clBlack);
    }
}

// --- Edit items -------------------------------------------------------------------------------------------------

void TUiNexosFamilyTheme::PaintEditBox(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                       const TUiEditInfo& EditInfo) {
    // Goes from the outside in: the frame and hot fill of the item, the field's own frame, its
    // white inside, then the button, which has to follow because it overlaps the field's right
    // side.
    PaintItemFrame(Canvas, Rect, ItemInfo);
    const int Inset = GetIntMetric(uimEditFrameInset);
    TRect R = Shrunk(Rect, Inset);
    // The 2 makes the field and the button share a column. With Rect from 0 to 100, an inset of 3
    // and a button 13 wide, the field ends with column 85; the button is given 84 to 97, but
    // PaintEditBoxButton starts one further in, at 85.
    if (EditInfo.RightBtnWidth > 0)
        R.Right -= EditInfo.RightBtnWidth - 2;
    const TColor FrameColor = ItemInfo.HoverKind != uhkNone ? clWhite
                              : ItemInfo.Enabled            ? EdgeColor(uceEditFrameColor)
                                                            : ButtonItemColor(TUiButtonState::Disabled, Frame);
    // Takes R in by a pixel, so the white fill stays inside the frame. A disabled field is framed
    // but not filled.
    FrameIn(Canvas, R, FrameColor, true);
    if (ItemInfo.Enabled)
        FillIn(Canvas, R, clWhite);
    if (EditInfo.RightBtnWidth > 0) {
        // Starts from Rect again, since R has by now lost the button's width and its own frame.
        TRect Button = Shrunk(Rect, Inset);
        Button.Left = Button.Right - EditInfo.RightBtnWidth;
        PaintEditBoxButton(Canvas, Button, ItemInfo, EditInfo.ButtonInfo);
    }
}

void TUiNexosFamilyTheme::PaintIdleEditButtonPart(TCanvas* Canvas, const TRect& R, const TUiItemInfo& ItemInfo,
                                                  std::uint32_t State, bool Pressed) {
    // While pressed or hot, another look is already in place, and filling or framing here would
    // paint over it.
    if (Pressed || (State & uebHot))
        return;
    if (TItemTerms(ItemInfo).Opaque)
        FillIn(Canvas, R, Color(uccToolbarColor));
    TRect Framed = R;
    FrameIn(Canvas, Framed, EdgeColor(uceEditFrameColor), false);
}

// Two looks: a dither of two pale tones, when the caller follows the option and the option is 0,
// and the gradient otherwise. A value other than 0 stands for the gradient, whatever it is.
void TUiNexosFamilyTheme::PaintPressedEditButtonPart(TCanvas* Canvas, const TRect& R, bool FollowsOption) {
    if (FollowsOption && fOptions.GradientEditButtons == 0) {
        // PaintFill skips an empty rectangle by itself, so the test is needed for the dither
        // alone.
        if (!R.IsEmpty())
            DitherRect(Canvas, R, clWindow, PressedDither);
        return;
    }
    PaintFill(Canvas, R, PressedEditFill);
}

void TUiNexosFamilyTheme::PaintEditBoxButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                             const TUiEditButtonInfo& ButtonInfo) {
    const std::uint32_t State = ButtonInfo.ButtonState;
    const TRect R{Rect.Left + 1, Rect.Top, Rect.Right, Rect.Bottom};
    if (ButtonInfo.ButtonKind == uebSpin) {
        PaintSpinButton(Canvas, R, ItemInfo, State);
        return;
    }
    if (ButtonInfo.ButtonKind != uebDropDown)
        return;
    // Disabled is tested first, so a button that is also marked as pushed stays disabled. A hot
    // button that is not pushed reaches the last branch, which paints nothing for it, and shows
    // its arrow on the surface behind it.
    if (State & uebDisabled) {
        TRect Framed = R;
        FrameIn(Canvas, Framed, ButtonItemColor(TUiButtonState::Disabled, Frame), false);
    } else if (State & uebPushed) {
        PaintPressedEditButtonPart(Canvas, R, true);
    } else {
        PaintIdleEditButtonPart(Canvas, R, ItemInfo, State, false);
    }
    PaintArrowGlyph(Canvas, R, ItemInfo);
}

// Paints the halves apart because each has its own pressed flag, while hot and disabled hold for
// both. The order is pressed or hot fills, then the frames of resting halves, then the disabled
// frame, then the arrows.
void TUiNexosFamilyTheme::PaintSpinButton(TCanvas* Canvas, const TRect& R, const TUiItemInfo& ItemInfo,
                                          std::uint32_t State) {
    const bool Disabled = (State & uebDisabled) != 0;
    const bool Hot = (State & uebHot) != 0;
    // The halves share a row when the height is odd.
    const TRect Upper{R.Left, R.Top, R.Right, (R.Top + R.Bottom + 1) / 2};
    // With a height of 15 the upper half takes rows 0 to 7 and the lower one 7 to 14; with 16 they
    // part between rows 7 and 8.
    const TRect Lower{R.Left, (R.Top + R.Bottom) / 2, R.Right, R.Bottom};
    const bool UpPressed = (State & uebPushed) != 0;
    const bool DownPressed = (State & uebLowerPushed) != 0;
    if (!Disabled) {
        for (const auto& [Half, Pressed] : {std::pair{Upper, UpPressed}, std::pair{Lower, DownPressed}}) {
            // A pressed half gets its own look and the other one the hot fill, so pressing one
            // arrow leaves the other lit. Here the style, not a fixed choice, says whether the
            // pressed look heeds the option.
            if (Pressed)
                PaintPressedEditButtonPart(Canvas, Half, fStyle.SpinPressedFollowsOption);
            else if (Hot)
                PaintFill(Canvas, Half, fStyle.SpinHot, {&ItemInfo});
        }
    }
    if (!Disabled || fStyle.FramedDisabledSpin) {
        // Called for both halves without a test, as the method itself returns for a half that is
        // pressed and for a hot button.
        PaintIdleEditButtonPart(Canvas, Upper, ItemInfo, State, UpPressed);
        PaintIdleEditButtonPart(Canvas, Lower, ItemInfo, State, DownPressed);
    }
    if (Disabled && fStyle.FramedDisabledSpin) {
        // Drawn after the frames of the halves, so the outer edge ends up in the disabled colour.
        TRect Framed = R;
        FrameIn(Canvas, Framed, ButtonItemColor(TUiButtonState::Disabled, Frame), false);
    }
    if (fStyle.SpinArrows == TNexosSpinArrows::Halves) {
        // Each half's arrow in the text colour of the item pressed as that half is, on a copy of the record.
        TUiItemInfo Half = ItemInfo;
        // Pushed is set afresh for each half, since GetItemColor reads it from the record; the
        // caller's ItemInfo stays as it was.
        Half.Pushed = UpPressed;
        FillTriangle(Canvas, SpinUpArrow(Upper), GetItemColor(Half, Text));
        Half.Pushed = DownPressed;
        FillTriangle(Canvas, SpinDownArrow(Lower), GetItemColor(Half, Text));
        return;
    }
    // A quarter of the way in from either end, a pixel down and right while pressed; a button that is disabled and
    // neither hot nor pressed shows its arrows in the item's text colour.
    auto ArrowColor = [&](bool Pressed) {
        return !Disabled || Hot || Pressed ? clBlack : GetItemColor(ItemInfo, Text);
    };
    const int X = (R.Left + R.Right) / 2;
    const int P = UpPressed ? 1 : 0;
    const int Q = DownPressed ? 1 : 0;
    // From 0 to 16 the arrows centre on rows 4 and 12, and on 5 and 13 while pressed. The upper
    // one then has its base in row 5 and its tip in row 3 at rest, and the lower one is its mirror
    // image.
    const int UpY = (3 * R.Top + R.Bottom) / 4 + P;
    const int DownY = (R.Top + 3 * R.Bottom) / 4 + Q;
    FillTriangle(Canvas, {{{X + P - 2, UpY + 1}, {X + P + 2, UpY + 1}, {X + P, UpY - 1}}}, ArrowColor(UpPressed));
    FillTriangle(Canvas, {{{X + Q - 2, DownY - 1}, {X + Q + 2, DownY - 1}, {X + Q, DownY + 1}}},
                 ArrowColor(DownPressed));
}

// --- Scroll buttons, check and radio boxes ----------------------------------------------------------------------

void TUiNexosFamilyTheme::PaintScrollArrow(TCanvas* Canvas, const TRect& Rect, int ButtonType, bool Hot) {
    if (Rect.IsEmpty())
        return;
    if (Hot) {
        // Fill and outline both come from the accent here, and the arrow below turns white to
        // stand out from them.
        PaintFace(Canvas, Rect, {fStyle.AccentSurface, NexosAccent}, {});
    } else {
        FillIn(Canvas, Shrunk(Rect, 1), Color(uccToolbarColor));
        // Outlines the surface filled just above; the empty fill keeps PaintFace from painting
        // over it.
        PaintFace(Canvas, Rect, {{}, NexosFixed(NearestBlendedColor(clWhite, 0x808080, 64))}, {});
    }
    // A button type without an arrow yields no triangle, and the button stays blank.
    if (const std::optional<TTriangle> Arrow = ScrollArrowTriangle(Rect, ButtonType))
        FillTriangle(Canvas, *Arrow, Hot ? clWhite : clBlack);
}

// Check boxes and radio buttons share their faces: the state picks one, and the kind decides
// whether it is painted as a square or as a disc.
void TUiNexosFamilyTheme::PaintCheckRadioBox(TCanvas* Canvas, const TRect& Rect, int Kind, int State) {
    if (Kind != ucrCheckBox && Kind != ucrRadioButton)
        return;
    const TNexosBoxState Box = BoxStateOf(State);
    // The option changes the hot marked box alone. The others are looked up by the value of the
    // state, so the order of TNexosBoxState and that of the style's CheckBox table must agree.
    const TNexosFace& Face = Box == TNexosBoxState::HotMarked && !fOptions.GradientCheckedBoxes
                                 ? fStyle.HotMarkedPlainBox
                                 : fStyle.CheckBox[static_cast<std::size_t>(Box)];
    if (Kind == ucrRadioButton) {
        PaintRadioButton(Canvas, Rect, Face, State);
        return;
    }
    PaintFace(Canvas, Rect, Face, {});
    const TRect Inside = Shrunk(Rect, 1);
    // A mixed check box gets a mark as well, in a colour that depends on the state. A radio button
    // draws its dot for ucrChecked alone.
    if ((State & (ucrChecked | ucrMixed)) && !Inside.IsEmpty())
        FillCheckBoxMark(Canvas, Inside, CheckMarkColor(State));
}

void TUiNexosFamilyTheme::PaintRadioButton(TCanvas* Canvas, const TRect& Rect, const TNexosFace& Face, int State) {
    // The disc and its outline have one size: a smaller rectangle would not hold them.
    if (Rect.Width() < RadioCell || Rect.Height() < RadioCell)
        return;
    // The cell hangs from the top left corner: in a larger rectangle the disc is not centred.
    const int L = Rect.Left;
    const int T = Rect.Top;
    // A disc's rows run as the three-stop gradient or the overshoot run of the box's colours.
    const TNexosFill& Fill = Face.Fill;
    // One colour for each row of the disc, from the top down. Row also indexes RadioDiscInsets, so
    // there must not be more than eleven; with a fill of None the list stays empty and no disc is
    // painted.
    std::vector<TColor> Rows;
    switch (Fill.Kind) {
    case TNexosFillKind::Flat:
        Rows.assign(RadioDiscRows, ToneColor(Fill.C1));
        break;
    case TNexosFillKind::ThreeStop:
        // The stops come from the options, not from the tones of the fill.
        Rows = StopGradientRamp(NexosThreeStops(fOptions), RadioDiscRows);
        break;
    case TNexosFillKind::Overshoot:
    case TNexosFillKind::Linear: {
        const TColor C1 = ToneColor(Fill.C1);
        Rows = TwoPhaseGradientRamp(C1, ToneColor(Fill.C2), RadioDiscRows, /*BackToC1=*/true);
        // Row by row, the run ends in C1 itself.
        Rows.push_back(ColorToRGB(C1));
        break;
    }
    case TNexosFillKind::None:
        break;
    }
    HDC DC = Canvas->Handle();
    for (std::size_t Row = 0; Row < Rows.size(); ++Row) {
        const int Inset = RadioDiscInsets[Row];
        const int Y = T + 1 + static_cast<int>(Row);
        FillRectColorDC(DC, {L + 1 + Inset, Y, L + RadioCell - 1 - Inset, Y + 1}, Rows[Row]);
    }
    const TColor Pen = ToneColor(Face.Pen);
    // A pen of clNone means a disc without an outline.
    if (Pen != clNone) {
        std::array<TPoint, std::size(RadioOutline)> Points{};
        for (std::size_t I = 0; I < Points.size(); ++I)
            Points[I] = {L + RadioOutline[I].X, T + RadioOutline[I].Y};
        Canvas->Pen()->SetColor(Pen);
        Canvas->Polyline(Points);
    }
    if (State & ucrChecked) {
        const TColor Mark = CheckMarkColor(State);
        // Leaves a square from 4 to 9 in the cell of 13, so the dot is five pixels wide with four
        // free on each side.
        const TRect Dot = Shrunk(TRect{L, T, L + RadioCell, T + RadioCell}, RadioDotInset);
        // Pen and brush get the same colour, or the ellipse would show a rim in the colour of the
        // outline.
        Canvas->Pen()->SetColor(Mark);
        Canvas->Brush()->SetColor(Mark);
        Canvas->Ellipse(Dot.Left, Dot.Top, Dot.Right, Dot.Bottom);
    }
}
