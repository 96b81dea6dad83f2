// The themed viewers: measuring with the current theme's metrics, and painting by describing the item in a
// TUiItemInfo and calling the theme's operations in a fixed order (button or menu row, caption, shortcut text,
// image or check mark).
#include "toolbars/UiItems.h"

#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarDockSupport.h"
#include "toolbars/BarItemSystem.h"
#include "toolbars/Ui.h"
#include "toolbars/UiExtItems.h"
#include "toolbars/Win32Helpers.h"

#include <algorithm>

namespace {

constexpr int ToolboxViewBits = uvtPopupKind | 0x0004;
// The accessible role of a drop-down grid button.
constexpr int RoleDropDownGrid = 58;

int Metric(int Index) {
    return CurrentTheme()->GetIntMetric(Index);
}

TEXTMETRICA TextMetricsOf(HDC DC) {
    // Zeroed first, so a failed GetTextMetricsA yields heights of 0 and not stack garbage.
    TEXTMETRICA Metrics{};
    ::GetTextMetricsA(DC, &Metrics);
    return Metrics;
}

// Left := (Left + Right - cx) div 2 and so on: Size centred in Rect.
TRect CentredIn(const TRect& Rect, TSize Size) {
    // A 16-wide Size in a Rect from 0 to 20 runs from 2 to 18. A Size larger than Rect is not
    // clipped: 16 in 0 to 10 starts at -3 and overhangs both sides.
    const int Left = (Rect.Left + Rect.Right - Size.cx) / 2;
    const int Top = (Rect.Top + Rect.Bottom - Size.cy) / 2;
    return {Left, Top, Left + Size.cx, Top + Size.cy};
}

bool IsVerticalView(TBarItemViewer* Viewer) {
    return Viewer->View()->Orientation() == tbvoVertical;
}

bool IsToolboxView(TBarItemViewer* Viewer) {
    return HasViewBits(GetViewType(Viewer->View()), ToolboxViewBits);
}

bool IsDesigning(TBarCustomItem* Item) {
    return Item->ComponentState().Contains(csDesigning);
}

// The selected item shows hot while enabled; a disabled one reached from the keyboard shows that it is selected.
std::uint8_t HoverKindOf(TBarItemViewer* Viewer, bool IsSelected, bool Enabled) {
    if (!IsSelected)
        return uhkNone;
    if (Enabled)
        return uhkHot;
    return Viewer->View()->SelectedViaMouse() ? uhkNone : uhkDisabledSelected;
}

// The one-pixel bottom rule and external-leading shift of menu texts.
void AlignMenuText(TCanvas* Canvas, TRect& TextRect) {
    // The metrics are those of the font now on the canvas, so callers set and adjust the font
    // before coming here.
    const TEXTMETRICA Metrics = TextMetricsOf(Canvas->Handle());
    // The bottom pixel goes only on an exact match: with tmHeight 13, no external leading and a
    // padding of 4, a rectangle 17 high becomes 16, and one 21 high stays as it is.
    if (Metric(uimMenuItemPadding) == TextRect.Height() - (Metrics.tmHeight + Metrics.tmExternalLeading))
        --TextRect.Bottom;
    TextRect.Top += Metrics.tmExternalLeading;
}

} // namespace

// --- TUiItemViewer: what it answers ---------------------------------------------------------------------------

bool TUiItemViewer::IsToolbarStyle() {
    // A toolbox view is a popup whose items are measured and painted like toolbar buttons, so this
    // answer sends CalcSize and Paint down their toolbar branches.
    return TBarItemViewer::IsToolbarStyle() || IsToolboxView(this);
}

bool TUiItemViewer::IsToolbarSize() {
    return TBarItemViewer::IsToolbarSize() || IsToolboxView(this);
}

bool TUiItemViewer::IsImageShown() {
    // This looks at the index and the display mode only. Whether an image list exists shows up in
    // GetImageSize, which is why CalcSize and Paint test the size as well.
    if (Item()->ImageIndex() < 0)
        return false;
    switch (Item()->DisplayMode()) {
    case nbdmDefault:
    case nbdmImageAndText:
        return true;
    case nbdmTextOnlyInMenus:
        return IsToolbarStyle();
    case nbdmTextOnly:
        return false;
    }
    return false;
}

TSize TUiItemViewer::GetImageSize() {
    TCustomImageList* List = GetImageList();
    // Without a list the size is 0 x 0, which the measuring and painting code reads as having no
    // image.
    return List ? TSize{List->Width(), List->Height()} : TSize{0, 0};
}

UINT TUiItemViewer::GetTextFlags() {
    const TBarView* V = View();
    // Access-key underlines are hidden only when all three conditions hold. DT_HIDEPREFIX still
    // swallows the ampersand, so the text keeps its width when the underline appears.
    if (!BarSystem().KeyboardCues() && V->Style().Contains(tbvsHideAccelsUntilKeyboard) &&
        !V->State().Contains(vsAccelsVisible))
        return DT_HIDEPREFIX;
    return 0;
}

TSize TUiItemViewer::GetTextSize(TCanvas* Canvas, const AnsiString& Text, int StateFlags, bool Rotated, UINT Format) {
    if (Text.empty())
        return {0, 0};
    Canvas->SetFont(View()->ViewFont());
    // The item's own font changes are applied before measuring, so a size holds for the StateFlags
    // it was asked with; Paint measures again with the real state, where CalcSize passes 0.
    DoAdjustFont(Canvas->Font(), StateFlags);
    HDC DC = Canvas->Handle();
    if (Rotated) {
        // Selected is declared after RotatedFont and so destroyed before it; a GDI font has to
        // leave the device context before it is deleted.
        barwin::TGdiObject<HFONT> RotatedFont(CreateRotatedFont(DC));
        barwin::TSelectedObject Selected(DC, RotatedFont);
        // Turned text swaps its axes: cx is the font height and cy the length of the text, so
        // callers can add the result to a width and a height without a special case.
        return {TextMetricsOf(DC).tmHeight, MeasureTextWidth(DC, Text, true)};
    }
    // DT_CALCRECT grows this rectangle instead of drawing. As it starts at 0, 0, its right and
    // bottom edges are the size, and without DT_WORDBREAK the width of 1 does not wrap the text.
    RECT R{0, 0, 1, 0};
    ::DrawTextA(DC, Text.c_str(), static_cast<int>(Text.size()), &R, Format | DT_CALCRECT);
    return {R.right, R.bottom};
}

void TUiItemViewer::DoAdjustFont(TFont* Font, int StateFlags) {
    // The order decides who wins: bold for a default item first, then the item's font settings,
    // then OnAdjustFont, which sees and can override both. The font is changed in place, so the
    // caller sets the view font beforehand.
    if (Item()->EffectiveOptions().Contains(tboDefault))
        Font->SetStyle(Font->Style() + TFontStyles{fsBold});
    if (auto* Themed = dynamic_cast<TUiCustomItem*>(Item())) {
        Themed->FontSettings()->Apply(Font);
        if (Themed->OnAdjustFont)
            Themed->OnAdjustFont(Item(), this, Font, StateFlags);
    } else if (auto* Edit = dynamic_cast<TUiEditItem*>(Item())) {
        Edit->FontSettings()->Apply(Font);
    }
}

// Paint calls this hook before each caption or shortcut text. Doing nothing leaves its last
// argument true, and the theme then paints the text; an override that clears it takes over the
// painting.
void TUiItemViewer::DoPaintCaption(TCanvas*, const TRect&, TRect&, bool, bool&) {}

int TUiItemViewer::GetPartMarginID() {
    return IsToolbarStyle() ? upmToolbarItem : upmMenuItem;
}

int TUiItemViewer::GetAccRole() {
    auto* Themed = dynamic_cast<TUiCustomItem*>(Item());
    if (Themed && Themed->ToolBoxPopup() && Item()->StyleFlags().Contains(tbsfSubmenu))
        return RoleDropDownGrid;
    return TBarItemViewer::GetAccRole();
}

bool TUiItemViewer::IsPtInButtonPart(int X, int) {
    // Without a split the item is all one part: all button if it has no submenu, all arrow if it
    // has one.
    if (!Item()->StyleFlags().Contains(tbsfSplitButton))
        return !Item()->StyleFlags().Contains(tbsfSubmenu);
    const int ArrowWidth = IsToolbarStyle() ? Metric(uimSplitArrowWidth) : ::GetSystemMetrics(SM_CXMENUCHECK);
    // X counts from the item's left edge. In an item 40 wide with a 12-wide arrow, 0 to 27 hit the
    // button and 28 onwards the arrow.
    return X < BoundsRect().Width() - ArrowWidth;
}

void TUiItemViewer::MouseUp(int X, int Y, bool MouseWasDownOnMenu) {
    TBarItemViewer::MouseUp(X, Y, MouseWasDownOnMenu);
    // After the base class has handled the release, an enabled item runs if it has no submenu or
    // was hit in its button part. A submenu item without a split never passes this test, since
    // IsPtInButtonPart is false for it.
    if (Item()->Enabled() && (!Item()->StyleFlags().Contains(tbsfSubmenu) || IsPtInButtonPart(X, Y)) &&
        View()->SelectedViaMouse())
        ExecuteAndPromote(true);
}

TUiItemLayout TUiItemViewer::EffectiveLayout() {
    auto* Themed = dynamic_cast<TUiCustomItem*>(Item());
    const TUiItemLayout Layout = Themed ? Themed->Layout() : uilAuto;
    // A layout set on the item wins over everything. Otherwise uilAuto is resolved here to
    // glyph-top or glyph-left, so callers never get uilAuto back.
    if (Layout != uilAuto)
        return Layout;
    return Item()->EffectiveOptions().Contains(tboImageAboveCaption) || IsVerticalView(this) ? uilGlyphTop
                                                                                             : uilGlyphLeft;
}

// --- Measuring ------------------------------------------------------------------------------------------------

int GetPopupMargin(TBarItemViewer* Viewer) {
    TSize Image{0, 0};
    if (auto* Themed = dynamic_cast<TUiItemViewer*>(Viewer))
        Image = Themed->GetImageSize();
    // The size is looked for in steps: the themed viewer's answer, then the image list, then 16 x
    // 16. The last step also keeps the division at the end away from a zero image height.
    if (Image.cx == 0 || Image.cy == 0) {
        TCustomImageList* List = Viewer->GetImageList();
        Image = List ? TSize{List->Width(), List->Height()} : TSize{0, 0};
    }
    if (Image.cx == 0 || Image.cy == 0)
        Image = {16, 16};
    // There is no canvas parameter, so the view font is measured on a temporary memory device
    // context.
    HDC DC = ::CreateCompatibleDC(nullptr);
    int TextHeight = 0;
    {
        TCanvas Canvas;
        Canvas.SetHandle(DC);
        Canvas.SetFont(Viewer->View()->ViewFont());
        const TEXTMETRICA Metrics = TextMetricsOf(Canvas.Handle());
        TextHeight = Metrics.tmHeight + Metrics.tmExternalLeading;
        // The canvas lets go of the handle before DeleteDC destroys it.
        Canvas.SetHandle(nullptr);
    }
    ::DeleteDC(DC);
    const int M = Metric(uimMenuItemPadding);
    // The padded image width is scaled by row height over padded image height, keeping the column
    // in proportion when the text is taller. For a 16 x 16 image and M = 3, text 13 high gives 22
    // * 22 / 22 = 22, and text 20 high gives 22 * 26 / 22 = 26. Multiplying first keeps the
    // integer division from losing the ratio.
    return (Image.cx + 2 * M) * std::max(TextHeight + 2 * M, Image.cy + 2 * M) / (Image.cy + 2 * M);
}

void TUiItemViewer::CalcSize(TCanvas* Canvas, int& AWidth, int& AHeight) {
    const bool ToolbarStyle = IsToolbarStyle();
    TSize Image = GetImageSize();
    if (Image.cx <= 0 || Image.cy <= 0)
        Image = {0, 0};
    const TUiItemLayout Layout = EffectiveLayout();
    auto* Themed = dynamic_cast<TUiCustomItem*>(Item());
    const TBarItemOptions Options = Item()->EffectiveOptions();

    // Captions on a vertical toolbar are turned, unless the item sets its own layout or asks for
    // the image above the caption. Paint repeats this decision, and the two must agree or the text
    // will not fit its space.
    bool Rotated = IsVerticalView(this) && ToolbarStyle;
    TSize TextSize{0, 0};
    if (CaptionShown()) {
        if ((Themed && Themed->Layout() != uilAuto) || Options.Contains(tboImageAboveCaption))
            Rotated = false;
        // Turned and menu captions are one line; upright toolbar captions may contain line breaks,
        // so they are measured without DT_SINGLELINE.
        const UINT Format = Rotated || !ToolbarStyle ? DT_SINGLELINE : 0;
        TextSize = GetTextSize(Canvas, GetCaptionText(), 0, Rotated, Format);
    } else {
        Rotated = false;
    }

    if (ToolbarStyle) {
        // With a 30 x 13 caption and a 16 x 16 image, glyph-left gives a width of 6 + 30 + 4 + 17
        // = 57 and a height of max(19, 22) = 22. Glyph-top gives max(40, 23) = 40 by 6 + 13 + 16 =
        // 35. The extra 4 goes along the direction the text runs.
        AWidth = 6;
        AHeight = 6;
        if (CaptionShown()) {
            AWidth += TextSize.cx;
            AHeight += TextSize.cy;
            (Rotated ? AHeight : AWidth) += 4;
        }
        if (IsImageShown() && Image.cx > 0) {
            if (Layout == uilGlyphTop) {
                AHeight += Image.cy;
                AWidth = std::max(AWidth, Image.cx + 7);
            } else {
                AWidth += Image.cx + 1;
                AHeight = std::max(AHeight, Image.cy + 6);
            }
        }
        if (Item()->StyleFlags().Contains(tbsfSubmenu)) {
            const int M20 = Metric(uimDropDownArrowWidth);
            if (Item()->StyleFlags().Contains(tbsfSplitButton)) {
                AWidth += Metric(uimSplitArrowWidth);
            } else if (Options.Contains(tboDropdownArrow)) {
                // With the image on top the arrow stands beside the image, so it needs space only
                // if the two together are wider than the caption. An arrow of 8 and an image of 16
                // need 8 + 16 + 2 + 7 = 33, and a button already 40 wide does not grow.
                if (Layout == uilGlyphTop && Image.cx != 0 && !Rotated) {
                    if (IsVerticalView(this))
                        AHeight = std::max(AHeight, M20 + Image.cy + 2 + 7);
                    else
                        AWidth = std::max(AWidth, M20 + Image.cx + 2 + 7);
                } else {
                    (IsVerticalView(this) ? AHeight : AWidth) += M20;
                }
            }
        }
    } else {
        const TEXTMETRICA Metrics = TextMetricsOf(Canvas->Handle());
        AWidth = 2 * Metric(uimMenuItemMargin) + TextSize.cx;
        AHeight = 2 * Metric(uimMenuItemPadding) + TextSize.cy + Metrics.tmExternalLeading;
        // A row without an image is sized as if it had a 16 x 16 one, so it does not come out
        // lower than rows with images of that size.
        if (Image.cx == 0)
            Image = {16, 16};
        AHeight = std::max(AHeight, 2 * Metric(uimMenuItemPadding) + Image.cy);
        AWidth += Metric(uimMenuImageTextSpace) + GetPopupMargin(this) + Metric(uimMenuCaptionIndent) +
                  Metric(uimMenuCaptionSpace);
        const AnsiString ShortCut = Item()->GetShortCutText();
        // The gap before the shortcut text depends on the row height, so AHeight must be final by
        // now. A row 22 high adds the text width plus 16 here, and another 22 below for the strip
        // that Paint leaves free to the right of the shortcut.
        if (!ShortCut.empty())
            AWidth += MeasureTextWidth(Canvas->Handle(), ShortCut, true) + (AHeight - 6);
        AWidth += AHeight;
    }
    // The item's minimum sizes can only enlarge the result, in menus as well as on toolbars.
    if (Themed) {
        AWidth = std::max(AWidth, Themed->MinWidth());
        AHeight = std::max(AHeight, Themed->MinHeight());
    }
}

// --- Painting -------------------------------------------------------------------------------------------------

void TUiItemViewer::FillItemInfo(TUiItemInfo& Info, bool ToolbarStyle, bool Split, bool ComboOpen, bool IsSelected,
                                 bool IsPushed, TSize ImageSize) {
    TBarCustomItem* It = Item();
    TBarView* V = View();
    // The record is cleared first because the options below are added with |= and must not pile up
    // on old ones.
    Info = {};
    Info.ViewType = GetViewType(V);
    if (IsDesigning(It))
        Info.ItemOptions |= uioDesigning;
    if (ToolbarStyle)
        Info.ItemOptions |= uioToolbarStyle;
    if (Split)
        Info.ItemOptions |= uioSplitButton;
    if (It->StyleFlags().Contains(tbsfSubmenu))
        Info.ItemOptions |= uioHasSubMenu;
    if (detail::AppActive())
        Info.ItemOptions |= uioAppActive;
    // While the view is being customised, disabled items are shown as enabled; the hover kind
    // below follows this value and not the item's own.
    Info.Enabled = It->Enabled() || V->Customizing();
    Info.Pushed = IsPushed;
    Info.HoverKind = HoverKindOf(this, IsSelected, Info.Enabled);
    Info.Checked = It->Checked();
    Info.ImageShown = ImageSize.cx > 0;
    Info.ImageWidth = ImageSize.cx;
    Info.ImageHeight = ImageSize.cy;
    // A split item is never described as vertical, as its arrow part is cut from the right-hand
    // side in either orientation.
    Info.IsVertical = IsVerticalView(this) && !Split;
    const bool Opens = It->StyleFlags().Contains(tbsfSubmenu) || (V->State().Contains(vsInMenuLoop) && V->OpenViewer());
    // For a split item Paint has already cleared IsPushed when the drop-down is open, so ComboOpen
    // has to be asked instead.
    Info.IsPopupParent = ToolbarStyle && Opens && (Split ? ComboOpen : IsPushed);
    Info.PopupMargin = GetPopupMargin(this);
}

// Paints the button and its arrow, and returns through R the area left for image and caption. Info
// is an in-out parameter too: ComboPart stays set for the theme calls Paint makes afterwards.
void TUiItemViewer::PaintToolbarButton(TCanvas* Canvas, TRect& R, TUiItemInfo& Info, bool Split, bool ComboOpen,
                                       bool IsPushed, bool ArrowBelow, TSize TextSize) {
    TUiTheme* Theme = CurrentTheme();
    const bool ShowArrow =
        Item()->StyleFlags().Contains(tbsfSubmenu) && (Split || Item()->EffectiveOptions().Contains(tboDropdownArrow));
    const bool Vertical = IsVerticalView(this);
    const int M20 = Metric(uimDropDownArrowWidth);
    const int M21 = Metric(uimDropDownArrowSpace);
    TRect ArrowRect;
    if (ShowArrow) {
        Info.ComboPart = ucpDropDown;
        if (Split) {
            Info.ComboPart = ucpSplitButton;
            ArrowRect = R;
            // The item is cut in two before painting: 40 wide with a 12-wide arrow part gives a
            // button from 0 to 28 and an arrow from 28 to 40.
            ArrowRect.Left = R.Right - Metric(uimSplitArrowWidth);
            R.Right = ArrowRect.Left;
        } else if (ArrowBelow) {
            // Image and arrow are centred as a pair, and X is the arrow's right edge. With an
            // arrow of 8, an image of 16 and R from 0 to 50, X is 78 / 2 = 39 and the arrow runs
            // from 31 to 39; the shift in Paint puts the image at 14 to 30, just left of it.
            const int X = (M20 + Info.ImageWidth + 2 + R.Left + R.Right + 2) / 2;
            ArrowRect = {X - M20, R.Top + (R.Height() - Info.ImageHeight - TextSize.cy) / 2, X,
                         R.Top + Info.ImageHeight};
        } else if (!Vertical) {
            // The arrow stands M21 pixels in from the right edge: with R.Right 50, a width of 8
            // and a space of 3 it runs from 39 to 47. In a vertical view the same is done from the
            // bottom edge.
            ArrowRect = {R.Right - M20 - M21, 0, R.Right - M21, R.Bottom};
        } else {
            ArrowRect = {0, R.Bottom - M20 - M21, R.Right, R.Bottom - M21};
        }
    }
    if (!Split) {
        Theme->PaintItemButton(Canvas, R, Info);
        if (ShowArrow) {
            Theme->PaintArrowGlyph(Canvas, ArrowRect, Info);
            // The content gives up the arrow's width, or its height in a vertical view. An arrow
            // beside a top image takes nothing, because the caption below uses the full width.
            if (!ArrowBelow)
                (Vertical ? R.Bottom : R.Right) -= M20;
        }
    } else {
        Theme->PaintItemButton(Canvas, R, Info);
        // The arrow part has its own pushed state and never looks checked. Info is put back
        // afterwards because Paint goes on to use it for the caption and the image.
        Info.Pushed = ComboOpen;
        Info.Checked = false;
        Info.ComboPart = ucpSplitArrow;
        Theme->PaintItemButton(Canvas, ArrowRect, Info);
        Info.ComboPart = ucpSplitButton;
        Info.Pushed = IsPushed;
        Info.Checked = Item()->Checked();
    }
    R = {R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2};
}

void TUiItemViewer::Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool) {
    TUiTheme* Theme = CurrentTheme();
    TBarCustomItem* It = Item();
    const bool ToolbarStyle = IsToolbarStyle();
    const bool Split = It->StyleFlags().Contains(tbsfSplitButton);
    // A split item that is pushed while the view does not report Pressed counts as having its
    // drop-down open. The push then belongs to the arrow part, so IsPushed is cleared for the
    // button.
    const bool ComboOpen = Split && IsPushed && !View()->Pressed();
    if (ComboOpen)
        IsPushed = false;

    TSize ImageSize = GetImageSize();
    const bool ImageShown = IsImageShown() && ImageSize.cx > 0 && ImageSize.cy > 0;
    // Zeroing the size carries the decision into Info, whose ImageShown and ImageWidth are taken
    // from it.
    if (!ImageShown)
        ImageSize = {0, 0};

    TUiItemInfo Info;
    FillItemInfo(Info, ToolbarStyle, Split, ComboOpen, IsSelected, IsPushed, ImageSize);

    const TUiItemLayout Layout = EffectiveLayout();
    // Only menu rows get a check mark, and only without an image; a checked toolbar button is left
    // to the theme through Info.Checked.
    const bool DrawImageOrCheck = ImageShown || (!ToolbarStyle && It->Checked());

    const int StateFlags = GetStateFlags(Info);
    Canvas->SetFont(View()->ViewFont());
    // The theme's colour goes in before DoAdjustFont, so font settings or a handler can replace
    // it. The outcome is kept in TextColor and set again before each text, in case painting in
    // between changed the canvas font.
    Canvas->Font()->SetColor(Theme->GetItemTextColor(Info));
    DoAdjustFont(Canvas->Font(), StateFlags);
    const TColor TextColor = Canvas->Font()->Color();

    UINT Format = GetTextFlags();
    bool Rotated = IsVerticalView(this) && ToolbarStyle;
    AnsiString Text;
    TSize TextSize{0, 0};
    auto* Themed = dynamic_cast<TUiCustomItem*>(It);
    const bool Caption = CaptionShown();
    if (Caption) {
        Text = GetCaptionText();
        if ((Themed && Themed->Layout() != uilAuto) || It->EffectiveOptions().Contains(tboImageAboveCaption))
            Rotated = false;
        if (Rotated || !ToolbarStyle)
            Format |= DT_SINGLELINE;
        TextSize = GetTextSize(Canvas, Text, StateFlags, Rotated, Format);
    } else {
        Rotated = false;
    }

    const TUiItemLayout ItemLayout = Themed ? Themed->Layout() : uilAuto;
    // Unlike EffectiveLayout, this leaves out the vertical view as a reason, so there a plain
    // uilAuto item keeps its arrow at the bottom edge.
    const bool GlyphTopByOption =
        ItemLayout == uilGlyphTop || (ItemLayout == uilAuto && It->EffectiveOptions().Contains(tboImageAboveCaption));
    const bool ShowArrow =
        It->StyleFlags().Contains(tbsfSubmenu) && (Split || It->EffectiveOptions().Contains(tboDropdownArrow));
    const bool ArrowBelow =
        ShowArrow && !Split && ToolbarStyle && GlyphTopByOption && Info.ImageWidth > 0 && !Rotated && TextSize.cx > 0;

    // R shrinks as parts are painted, while ClientRect stays whole for the caption hook and for
    // the width of the menu image column.
    TRect R = ClientRect;
    TRect TextRect;
    const int M31 = Metric(uimMenuItemMargin);
    if (ToolbarStyle) {
        PaintToolbarButton(Canvas, R, Info, Split, ComboOpen, IsPushed, ArrowBelow, TextSize);
    } else {
        Theme->PaintMenuItem(Canvas, R, Info);
        TextRect = {R.Left + Info.PopupMargin + M31, R.Top, R.Right - M31, R.Bottom};
        R.Left += M31;
        R.Right -= M31;
    }

    bool PaintDefault = true;
    if (Caption) {
        if (ToolbarStyle) {
            TextRect = R;
            Format |= DT_CENTER | DT_VCENTER;
            if (ImageShown && Layout == uilGlyphLeft) {
                // With R from 2 to 55, a 16-wide image and a 30-wide caption, the text area starts
                // at 21 and the caption is centred from 23 to 53. The rectangle is then as wide as
                // the text, so DT_CENTER can be dropped.
                TextRect.Left += Info.ImageWidth + 3;
                TextRect = CentredIn(TextRect, TextSize);
                Format &= ~UINT(DT_CENTER);
            } else if (ImageShown) {
                TextRect.Top += Info.ImageHeight + (Rotated ? 4 : 1);
                TextRect = CentredIn(TextRect, TextSize);
                Format &= ~UINT(DT_VCENTER);
            } else {
                TextRect = CentredIn(R, TextSize);
            }
        } else {
            Format |= DT_VCENTER;
            // Measured again as upright text with the final format, since the width sets the right
            // edge of the caption's rectangle below.
            TextSize = GetTextSize(Canvas, Text, StateFlags, false, Format);
            TextRect.Left += Metric(uimMenuImageTextSpace) + Metric(uimMenuCaptionIndent);
            AlignMenuText(Canvas, TextRect);
            TextRect.Right = TextRect.Left + TextSize.cx;
        }
        Canvas->Font()->SetColor(TextColor);
        DoPaintCaption(Canvas, ClientRect, TextRect, Rotated, PaintDefault);
        if (PaintDefault)
            Theme->PaintItemCaption(Canvas, TextRect, Info, Text, Format, Rotated);
    }

    if (!ToolbarStyle) {
        const AnsiString ShortCut = It->GetShortCutText();
        if (!ShortCut.empty()) {
            TextRect = R;
            // The shortcut ends one row height short of the right edge, in the strip CalcSize
            // reserved. With R.Right 200, a height of 22 and text 40 wide, it starts at 138 and
            // ends at 178.
            TextRect.Left = R.Right - R.Height() - MeasureTextWidth(Canvas->Handle(), ShortCut, true);
            AlignMenuText(Canvas, TextRect);
            Canvas->Font()->SetColor(TextColor);
            DoPaintCaption(Canvas, ClientRect, TextRect, false, PaintDefault);
            if (PaintDefault)
                Theme->PaintItemCaption(Canvas, TextRect, Info, ShortCut, Format, false);
        }
    }

    if (!DrawImageOrCheck)
        return;
    TRect ImageRect = R;
    if (ToolbarStyle) {
        if (ArrowBelow) {
            // Moves the image left to make room for the arrow beside it. The division truncates
            // towards zero, so an arrow width of 8 gives -7 / 2 = -3.
            const int Shift = (1 - Metric(uimDropDownArrowWidth)) / 2;
            ImageRect.Left += Shift;
            ImageRect.Right += Shift;
        }
        if (Layout == uilGlyphLeft)
            ImageRect.Right = ImageRect.Left + Info.ImageWidth + 2;
        else
            ImageRect.Bottom = ImageRect.Top + Info.ImageHeight + 2;
    } else {
        // In a menu row the image or check mark sits in a square at the left, as wide as the row
        // is high.
        ImageRect.Right = ImageRect.Left + ClientRect.Height();
    }
    if (ImageShown)
        DrawItemImage(Canvas, CentredIn(ImageRect, {Info.ImageWidth, Info.ImageHeight}), Info);
    else
        Theme->PaintCheck(Canvas, ImageRect, Info);
}

void TUiItemViewer::DrawItemImage(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) {
    TCustomImageList* List = GetImageList();
    const int Index = Item()->ImageIndex();
    // An index beyond the list's end is skipped, and OnDrawImage is then not called either.
    if (!List || Index < 0 || Index >= List->Count())
        return;
    CurrentTheme()->PaintItemImage(Canvas, Rect, ItemInfo, List, Index);
    auto* Themed = dynamic_cast<TUiCustomItem*>(Item());
    // The handler runs after the theme has painted, so it draws on top; it gets the theme's image
    // shift to line up with the picture already there.
    if (Themed && Themed->OnDrawImage) {
        const TPoint Offset = CurrentTheme()->GetImageShift(Canvas, ItemInfo, List);
        Themed->OnDrawImage(Item(), this, Canvas, Rect, Offset, GetStateFlags(ItemInfo));
    }
}

// --- Separators and the chevron -------------------------------------------------------------------------------

bool TUiSeparatorItemViewer::IsToolbarStyle() {
    return TBarSeparatorItemViewer::IsToolbarStyle() || IsToolboxView(this);
}

bool TUiSeparatorItemViewer::IsToolbarSize() {
    return TBarSeparatorItemViewer::IsToolbarSize() || IsToolboxView(this);
}

void TUiSeparatorItemViewer::CalcSize(TCanvas* Canvas, int& AWidth, int& AHeight) {
    auto* Separator = dynamic_cast<TUiSeparatorItem*>(Item());
    // The size comes from the item if it is 0 or more, then from the theme's metric, and from the
    // base class if that is negative too. A size of 0 therefore counts as set, and Paint draws
    // nothing for it.
    int S = Separator ? Separator->Size() : -1;
    const bool FromItem = S >= 0;
    if (!FromItem) {
        S = Metric(IsToolbarStyle() ? uimToolbarSeparatorSize : uimPopupSeparatorSize);
        if (S < 0) {
            TBarSeparatorItemViewer::CalcSize(Canvas, AWidth, AHeight);
            return;
        }
    }
    // A menu separator with its own size fixes only the height and asks for no width.
    if (FromItem && !IsToolbarStyle()) {
        AHeight = S;
        AWidth = 0;
        return;
    }
    AWidth = S;
    AHeight = S;
}

void TUiSeparatorItemViewer::Paint(TCanvas* Canvas, const TRect& ClientRect, bool, bool IsPushed, bool) {
    auto* Separator = dynamic_cast<TUiSeparatorItem*>(Item());
    if (Separator && Separator->Size() == 0)
        return;
    const bool ToolbarStyle = IsToolbarStyle();
    TUiItemInfo Info;
    Info.ViewType = GetViewType(View());
    if (ToolbarStyle)
        Info.ItemOptions |= uioToolbarStyle;
    if (IsDesigning(Item()))
        Info.ItemOptions |= uioDesigning;
    auto* Plain = dynamic_cast<TBarSeparatorItem*>(Item());
    // A blank separator reaches the theme as a disabled one.
    Info.Enabled = !(Plain && Plain->Blank());
    Info.Pushed = IsPushed;
    Info.IsVertical = IsVerticalView(this);
    if (!ToolbarStyle)
        Info.PopupMargin = GetPopupMargin(this);
    const bool PopupKindButChevron = (Info.ViewType & uvtPopupKind) && !HasViewBits(Info.ViewType, uvtChevronPopup);
    // On a horizontal toolbar an ordinary separator is an upright line and a line separator a
    // horizontal one; a vertical toolbar swaps the two. In popups the line is horizontal in either
    // case, except that a chevron popup is not counted by its view type alone.
    const bool Horizontal = IsVerticalView(this) != LineSeparator() || View()->IsPopup() || PopupKindButChevron;
    CurrentTheme()->PaintSeparator(Canvas, ClientRect, Info, Horizontal, LineSeparator());
}

void TUiChevronItemViewer::Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool) {
    TUiItemInfo Info;
    Info.ViewType = GetViewType(View());
    Info.ItemOptions = uioToolbarStyle;
    if (IsDesigning(Item()))
        Info.ItemOptions |= uioDesigning;
    Info.Enabled = Item()->Enabled() || View()->Customizing();
    Info.Pushed = IsPushed;
    Info.HoverKind = HoverKindOf(this, IsSelected, Info.Enabled);
    // A pushed chevron is described as the parent of an open popup without looking at the item's
    // style or the view's menu loop, as FillItemInfo would.
    Info.IsPopupParent = IsPushed;
    Info.IsVertical = IsVerticalView(this);
    CurrentTheme()->PaintChevronGlyph(Canvas, ClientRect, Info);
}
