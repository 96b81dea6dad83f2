// The Xito family's items: buttons with chamfered outlines by state, hovered menu rows and edit items, captions,
// images, edit fields with their drop-down and spin buttons, menu items with their check boxes, scroll arrows and
// check and radio boxes.
#include "platform/win/ImgList.h"
#include "themes/UiClassicThemePaint.h"
#include "themes/UiGradientRamps.h"
#include "themes/UiGreys.h"
#include "themes/UiOfficeXPThemePaint.h"
#include "themes/UiXitoTheme.h"
#include "toolbars/UiUtils.h"
#include "toolbars/UiUtilsWin32.h"

#include <array>
#include <vector>

using namespace uipaint;
using namespace uioffice;
using enum TUiColorKind;

namespace {

constexpr int ToolbarItemCut = 2;
constexpr int FullImageWeight = 255;

// Both themes press spin buttons and rest scroll arrows alike.
constexpr TXitoStep SpinPushed[] = {FillStep(LinearFill(clWhite, GreyC0), 0)};
// The fill comes first so that the outline stays on top.
constexpr TXitoStep ScrollArrowAtRest[] = {FillStep(FlatFill(clWhite)), OutlineStep(FixedTone(GreyD0))};

// A radio button: a disc of eleven rows inside a 13-pixel cell, each row inset by these pixels from the cell's
// inner columns, and its outline through 24 points.
constexpr int RadioCell = 13;
// In a cell starting at 0 the first row covers columns 4 to 8, the middle rows 1 to 11. The table
// must stay in step with RadioOutline, which is drawn around it.
constexpr int RadioDiscInsets[] = {3, 1, 1, 0, 0, 0, 0, 0, 1, 1, 3};
constexpr TPoint RadioOutline[] = {{4, 0},   {8, 0},   {9, 1},  {10, 1}, {11, 2}, {11, 3}, {12, 4}, {12, 8}, {11, 9},
                                   {11, 10}, {10, 11}, {9, 11}, {8, 12}, {4, 12}, {3, 11}, {2, 11}, {1, 10}, {1, 9},
                                   {0, 8},   {0, 4},   {1, 3},  {1, 2},  {2, 1},  {3, 1},  {4, 0}};
// Leaves a dot of 5 by 5 pixels in the middle of the 13-pixel cell.
constexpr int RadioDotInset = 4;

// Gives the index into the style's CheckBox and RadioDisc arrays, so their order must match the
// enumeration.
TXitoBoxState BoxState(int State) noexcept {
    // A mixed box shares the looks of a checked one.
    const bool Marked = State & (ucrChecked | ucrMixed);
    // Pushed counts only while the box is hot, and then hides whether it is checked. A box pushed
    // without being hot looks as it does at rest.
    if (State & ucrHot)
        return (State & ucrPushed) ? TXitoBoxState::HotPushed : Marked ? TXitoBoxState::HotChecked : TXitoBoxState::Hot;
    return Marked ? TXitoBoxState::Checked : TXitoBoxState::Plain;
}

// The tone of a look's outline, for shapes the look's steps cannot draw.
TXitoTone OutlineTone(TXitoLook Look) noexcept {
    // If a look has several outlines, the last one wins, as it is the one painted on top.
    TXitoTone Tone{};
    for (const TXitoStep& Step : Look)
        if (Step.Kind == TXitoStepKind::Outline)
            Tone = Step.Tone;
    return Tone;
}

// Length row colours of a fill; a two-phase run is spread over the rows as its stretched scanline would be.
std::vector<TColor> RowColors(const TXitoFill& Fill, int Length, TColor Flat) {
    switch (Fill.Kind) {
    case TXitoFillKind::Flat:
        // The flat tone arrives already resolved by the caller, since this function has no access
        // to the theme's colour table.
        return std::vector<TColor>(static_cast<std::size_t>(Length), Flat);
    case TXitoFillKind::Linear:
        return LinearGradientRamp(Fill.C1, Fill.C2, Length);
    case TXitoFillKind::Stops:
        return StopGradientRamp(Fill.Stops, Length);
    case TXitoFillKind::TwoPhase: {
        // The run need not have Length entries, hence the sampling below: for 11 rows and a run of
        // 22, row 5 takes entry 10 and row 10 takes entry 20. An empty run gives no rows.
        const std::vector<TColor> Run = TwoPhaseGradientRamp(Fill.C1, Fill.C2, Length, true);
        std::vector<TColor> Rows;
        for (int R = 0; R < Length && !Run.empty(); ++R)
            Rows.push_back(Run[static_cast<std::size_t>(R) * Run.size() / static_cast<std::size_t>(Length)]);
        return Rows;
    }
    case TXitoFillKind::None:
        break;
    }
    // No colours means no rows: PaintRadioDisc then leaves the background as it is.
    return {};
}

} // namespace

void TUiXitoFamilyTheme::PaintItemButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    const TItemTerms Terms(ItemInfo);
    TRect R = Rect;
    TLookContext Context{&ItemInfo, ToolbarItemCut, ToolbarItemCut};
    // Split items are painted in two calls, one per part, and the cuts on the side where the parts
    // meet differ from the outer ones.
    if (ItemInfo.ComboPart == ucpSplitArrow) {
        // The arrow part overlaps the button part by a pixel.
        --R.Left;
        Context.LeftCut = 1;
    } else if (ItemInfo.ComboPart == ucpSplitButton) {
        Context.RightCut = fStyle.SplitButtonRightCut;
    }
    // Comes after the split cases on purpose: outside toolbar style it overrides them, and both
    // sides get a cut of 1.
    if (!Terms.ToolbarStyle)
        Context.LeftCut = Context.RightCut = 1;

    // Items at rest in an opaque toolbar get a faint outline. It is painted before the state
    // looks, so a checked or pushed look goes over it.
    if (Terms.Opaque && !Terms.Hot && !R.IsEmpty()) {
        // A disabled item gets the outline only and keeps the background inside it.
        if (ItemInfo.Enabled)
            FillIn(Canvas, Shrunk(R, 1), Color(uccToolbarColor));
        uiclassic::DrawChamferedFrame(Canvas, R, Context.LeftCut, Context.RightCut,
                                      ItemInfo.Enabled ? fOpaqueFrame : fOpaqueDisabledFrame);
    }
    // A disabled item is not shown as pressed or checked, whatever its flags say.
    const bool Down = (ItemInfo.Pushed || ItemInfo.Checked) && ItemInfo.Enabled;
    // Menu bar items have just two looks, and this branch ends the method: a checked item that is
    // not pushed is painted as active.
    if (Terms.MenuBar) {
        if (Down || Terms.Hot)
            PaintLook(Canvas, R, ItemInfo.Pushed ? fStyle.MenuBarPushed : fStyle.MenuBarActive, Context);
        return;
    }
    const bool Hover = ItemInfo.HoverKind != uhkNone;
    // Pushed wins over checked, and checked over merely hot. While designing, an item that is not
    // down is painted as hot so that it can be seen.
    if (Down)
        PaintLook(Canvas, R,
                  ItemInfo.Pushed ? fStyle.ButtonPushed
                  : Hover         ? fStyle.ButtonCheckedHot
                                  : fStyle.ButtonChecked,
                  Context);
    else if (Terms.Hot || Terms.Designing)
        PaintLook(Canvas, R, fStyle.ButtonHot, Context);
    // Last, so that the look does not cover the arrow. It uses the widened rectangle, as the look
    // does.
    if (ItemInfo.ComboPart == ucpSplitArrow)
        PaintArrowGlyph(Canvas, R, ItemInfo);
}

void TUiXitoFamilyTheme::PaintItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    // A disabled item that is selected, as from the keyboard, still gets a hover look. An enabled
    // item at rest gets no frame here.
    if (ItemInfo.Enabled || ItemInfo.HoverKind == uhkDisabledSelected) {
        if (ItemInfo.HoverKind != uhkNone || (ItemInfo.ItemOptions & uioDesigning))
            PaintLook(Canvas, Rect, ItemInfo.Pushed ? fStyle.MenuRowPushed : fStyle.MenuRowHot, {&ItemInfo});
        return;
    }
    // Other disabled items get a frame in the toolbar colour, one pixel inside the rectangle.
    TRect R = Shrunk(Rect, 1);
    FrameIn(Canvas, R, Color(uccToolbarColor), false);
}

void TUiXitoFamilyTheme::PaintItemCaption(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                          const AnsiString& Caption, UINT Format, bool Rotated) {
    // The colour has to be on the font before the base class draws the text with it.
    if (fStyle.CaptionInItemColor)
        Canvas->Font()->SetColor(GetItemColor(ItemInfo, Text));
    inherited::PaintItemCaption(Canvas, Rect, ItemInfo, Caption, Format, Rotated);
}

void TUiXitoFamilyTheme::PaintItemImage(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                        TCustomImageList* ImageList, int ImageIndex) {
    // DrawStateImage returning true ends the work here: the image needs no further painting.
    if (!ImageList || DrawStateImage(Canvas, Rect, ItemInfo, ImageList, ImageIndex))
        return;
    // The colour behind the image decides between the variants below, so it is asked for the
    // item's current state.
    const bool Dark = IsDarkImageBackground(GetImageBackColor(ItemInfo));
    if (!ItemInfo.Enabled) {
        if (Dark)
            DrawIconFlatShadow(Canvas, Rect, ImageList, ImageIndex, clBtnShadow);
        else
            DrawIconShadow(Canvas, Rect, ImageList, ImageIndex, 0);
        return;
    }
    // No shadow under a hot image: it is drawn where it is, as every other.
    const bool Idle = !ItemInfo.Checked && !ItemInfo.Pushed && ItemInfo.HoverKind == uhkNone;
    // Images at rest are drawn tinted. Checked, pushed and hovered ones are drawn plainly, as are
    // images on a dark or white face or a low-colour display.
    if (Idle && !Dark && !FaceColorIsWhite && !LowColorDisplay)
        DrawIconTinted(Canvas, Rect, ImageList, ImageIndex, clWindow, FullImageWeight);
    else
        DrawImageListIcon(Canvas, Rect, ImageList, ImageIndex, Dark);
}

void TUiXitoFamilyTheme::PaintEditBox(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                      const TUiEditInfo& EditInfo) {
    PaintItemFrame(Canvas, Rect, ItemInfo);
    const int Inset = GetIntMetric(uimEditFrameInset);
    TRect R = Shrunk(Rect, Inset);
    // The field and its button share one column. With a button 13 wide and a right edge at 100,
    // the field ends at 89, its last column being 88; the button part starts at 87 plus 1, the
    // same column.
    if (EditInfo.RightBtnWidth > 0)
        R.Right += 2 - EditInfo.RightBtnWidth;
    // Hovering is tested first, so a hovered field has a white frame even when it is disabled.
    const TColor Frame = ItemInfo.HoverKind != uhkNone ? clWhite
                         : ItemInfo.Enabled            ? fStyle.EditFrame
                                                       : ButtonItemColor(TUiButtonState::Disabled, TUiColorKind::Frame);
    // With true as the last argument the rectangle comes back reduced to the inside of the frame,
    // which the fill below relies on.
    FrameIn(Canvas, R, Frame, true);
    if (ItemInfo.Enabled)
        FillIn(Canvas, R, clWhite);
    // Painted after the field so that the button's edge wins in the shared column.
    if (EditInfo.RightBtnWidth > 0) {
        TRect Button = Shrunk(Rect, Inset);
        Button.Left = Button.Right - EditInfo.RightBtnWidth;
        PaintEditBoxButton(Canvas, Button, ItemInfo, EditInfo.ButtonInfo);
    }
}

void TUiXitoFamilyTheme::PaintEditPartFrame(TCanvas* Canvas, const TRect& Part, const TUiItemInfo& ItemInfo,
                                            bool Pushed) {
    // A pushed part or a hovered item has a look of its own, and the resting frame would spoil it.
    if (Pushed || ItemInfo.HoverKind != uhkNone)
        return;
    // The chevron view is compared as a whole value, not by bits: a view type with further bits
    // set does not match.
    const bool Opaque =
        TItemTerms(ItemInfo).Opaque || (fStyle.ChevronEditOpaque && ItemInfo.ViewType == uvtChevronPopup);
    PaintLook(Canvas, Part, Opaque ? fStyle.EditPartIdleOpaque : fStyle.EditPartIdle, {&ItemInfo});
}

void TUiXitoFamilyTheme::PaintEditBoxButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                            const TUiEditButtonInfo& ButtonInfo) {
    const std::uint32_t State = ButtonInfo.ButtonState;
    const bool Disabled = (State & uebDisabled) != 0;
    const bool Hot = (State & uebHot) != 0;
    // Starts one pixel in, on the column that PaintEditBox lets the field overlap.
    const TRect R{Rect.Left + 1, Rect.Top, Rect.Right, Rect.Bottom};
    if (ButtonInfo.ButtonKind == uebDropDown) {
        const bool Pushed = (State & uebPushed) != 0;
        // A disabled drop-down has neither look nor resting frame, just the disabled outline; the
        // arrow below is drawn in every state.
        if (Disabled) {
            TRect Framed = R;
            FrameIn(Canvas, Framed, ButtonItemColor(TUiButtonState::Disabled, TUiColorKind::Frame), false);
        } else {
            PaintLook(Canvas, R,
                      Pushed ? fStyle.DropDownPushed
                      : Hot  ? fStyle.DropDownHot
                             : fStyle.DropDownIdle,
                      {&ItemInfo});
            // Goes over the idle look; when the part is pushed or the item hovered it does
            // nothing.
            PaintEditPartFrame(Canvas, R, ItemInfo, Pushed);
        }
        PaintArrowGlyph(Canvas, R, ItemInfo);
        return;
    }
    if (ButtonInfo.ButtonKind != uebSpin)
        return;
    // Each half is painted as pushed by its own bit, on a copy of the record.
    TUiItemInfo Half = ItemInfo;
    // The rounding makes the halves share a row when the height is odd: from 0 to 19 they are 0 to
    // 10 and 9 to 19. From 0 to 20 they meet at 10 without overlap.
    const TRect Upper{R.Left, R.Top, R.Right, (R.Top + R.Bottom + 1) / 2};
    const TRect Lower{R.Left, (R.Top + R.Bottom) / 2, R.Right, R.Bottom};
    auto PaintHalf = [&](const TRect& Part, std::uint32_t PushedBit, const TTriangle& Arrow) {
        // Set anew for each half, because the arrow's colour is taken from this record and one
        // half may be pushed without the other.
        Half.Pushed = (State & PushedBit) != 0;
        if (!Disabled) {
            if (Half.Pushed)
                PaintLook(Canvas, Part, SpinPushed);
            else if (Hot)
                PaintLook(Canvas, Part, fStyle.SpinHot);
            // Takes the original item, as only the hover state and the view matter there; the
            // half's own state is passed separately.
            PaintEditPartFrame(Canvas, Part, ItemInfo, Half.Pushed);
        }
        FillTriangle(Canvas, Arrow, GetItemColor(Half, Text));
    };
    // The order matters for an odd height: the lower half is painted last and owns the shared row.
    PaintHalf(Upper, uebPushed, SpinUpArrow(Upper));
    PaintHalf(Lower, uebLowerPushed, SpinDownArrow(Lower));
}

void TUiXitoFamilyTheme::PaintMenuItem(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    // The row's frame goes first, then the marks, then the check look, each over the one before.
    PaintMenuItemFrame(Canvas, Rect, ItemInfo);
    PaintMenuItemMarks(Canvas, Rect, ItemInfo, clWhite);
    if (!ItemInfo.Checked || !ItemInfo.Enabled)
        return;
    const TRect R = Shrunk(Rect, 1);
    // The box spans the image column inside the row's one-pixel border: a row of 150 by 22 with a
    // margin of 22 gives columns 1 to 22 and rows 1 to 20.
    const TRect Box{R.Left, R.Top, R.Left + ItemInfo.PopupMargin, R.Bottom};
    const bool Idle = !ItemInfo.Pushed && ItemInfo.HoverKind == uhkNone;
    // Painted over the marks, so a fill in either check look would cover any mark lying in the
    // box.
    PaintLook(Canvas, Box, Idle ? fStyle.MenuCheckIdle : fStyle.MenuCheckActive, {&ItemInfo});
}

void TUiXitoFamilyTheme::PaintScrollArrow(TCanvas* Canvas, const TRect& Rect, int ButtonType, bool Hot) {
    if (Rect.IsEmpty())
        return;
    PaintLook(Canvas, Rect, Hot ? fStyle.ScrollArrowHot : TXitoLook(ScrollArrowAtRest));
    // The system colour is resolved to plain RGB first, because it is written as single pixels.
    const auto Face = static_cast<TColor>(ColorToRGB(clBtnFace));
    // Must follow the look: the four corner pixels are put back to the face colour to round the
    // button.
    for (const TPoint& Corner : {TPoint{Rect.Left, Rect.Top}, TPoint{Rect.Right - 1, Rect.Top},
                                 TPoint{Rect.Left, Rect.Bottom - 1}, TPoint{Rect.Right - 1, Rect.Bottom - 1}})
        Canvas->SetPixels(Corner.X, Corner.Y, Face);
    const TRect Inner = Shrunk(Rect, 1);
    // A button type without a triangle leaves the optional empty, and the button stays without an
    // arrow.
    if (const std::optional<TTriangle> Arrow = ScrollArrowTriangle(Inner, ButtonType); Arrow && !Inner.IsEmpty())
        FillTriangle(Canvas, *Arrow, clBtnText);
}

void TUiXitoFamilyTheme::PaintRadioDisc(TCanvas* Canvas, const TRect& Cell, const TXitoFill& Fill) {
    constexpr int Rows = static_cast<int>(std::size(RadioDiscInsets));
    // No item exists here, so a fill tone that depends on one resolves to clNone.
    const std::vector<TColor> Colors = RowColors(Fill, Rows, ToneColor(Fill.Tone, nullptr));
    HDC DC = Canvas->Handle();
    // Runs over the colours received, not over the table: a fill without colours paints nothing,
    // and otherwise there is one colour for each of the eleven rows.
    for (std::size_t Row = 0; Row < Colors.size(); ++Row) {
        const int Inset = RadioDiscInsets[Row];
        const int Y = Cell.Top + 1 + static_cast<int>(Row);
        // One-pixel strips build the disc. In a cell from 0 to 13 the first is row 1 from column 4
        // up to 9, the right end excluded; the widest run from 1 up to 12.
        FillRectColorDC(DC, {Cell.Left + 1 + Inset, Y, Cell.Right - 1 - Inset, Y + 1}, Colors[Row]);
    }
}

void TUiXitoFamilyTheme::PaintCheckRadioBox(TCanvas* Canvas, const TRect& Rect, int Kind, int State) {
    const TXitoBoxState Box = BoxState(State);
    const auto At = static_cast<std::size_t>(Box);
    const TColor Mark = CheckMarkColor(State);
    if (Kind == ucrCheckBox) {
        PaintLook(Canvas, Rect, fStyle.CheckBox[At]);
        const TRect Inside = Shrunk(Rect, 1);
        // A mixed check box gets a mark too, with the colour chosen by CheckMarkColor. The mark
        // stays within the one-pixel outline.
        if ((State & (ucrChecked | ucrMixed)) && !Inside.IsEmpty())
            FillCheckBoxMark(Canvas, Inside, Mark);
        return;
    }
    // A radio button has a fixed size and is not scaled: in a smaller rectangle nothing is drawn.
    if (Kind != ucrRadioButton || Rect.Width() < RadioCell || Rect.Height() < RadioCell)
        return;
    // Centres the cell; in a rectangle from 0 to 16 it starts at 1, leaving the odd pixel on the
    // right.
    const int Left = (Rect.Left + Rect.Right - RadioCell) / 2;
    const int Top = (Rect.Top + Rect.Bottom - RadioCell) / 2;
    const TRect Cell{Left, Top, Left + RadioCell, Top + RadioCell};
    PaintRadioDisc(Canvas, Cell, fStyle.RadioDisc[At]);
    // Looks can only outline rectangles, so the tone is taken from the check box look of the same
    // state and drawn along the round path. This keeps both kinds of box in the same colours.
    const TColor Outline = ToneColor(OutlineTone(fStyle.CheckBox[At]), nullptr);
    if (Outline != clNone) {
        // RadioOutline is relative to the cell, so each point is moved to the cell's corner. Its
        // last point repeats the first, which closes the polyline.
        std::array<TPoint, std::size(RadioOutline)> Points{};
        for (std::size_t I = 0; I < Points.size(); ++I)
            Points[I] = {Left + RadioOutline[I].X, Top + RadioOutline[I].Y};
        Canvas->Pen()->SetColor(Outline);
        Canvas->Polyline(Points);
    }
    // Unlike the check box, a mixed radio button gets no mark, although its disc is that of a
    // checked one.
    if (State & ucrChecked) {
        const TRect Dot = Shrunk(Cell, RadioDotInset);
        // Pen and brush take the same colour so that the dot has no visible rim.
        Canvas->Pen()->SetColor(Mark);
        Canvas->Brush()->SetColor(Mark);
        Canvas->Ellipse(Dot.Left, Dot.Top, Dot.Right, Dot.Bottom);
    }
}
