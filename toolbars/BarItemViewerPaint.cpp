// The classic look of items: toolbar buttons with raised and sunken faces, split and drop-down arrows,
// menu rows with highlight, image column, check mark, shortcut text and submenu arrow, embossed disabled
// captions, and separators.
#include "toolbars/BarItemView.h"

#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarItemSystem.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/Win32Helpers.h"

#include <array>

namespace {

// A drop-down arrow ends this far before the button's edge.
constexpr int DropdownArrowInset = 3;
// The raster operation that paints the brush where a monochrome source is white and keeps the
// destination elsewhere.
constexpr DWORD RopBrushThroughMask = 0x00E20746;
// Menu separators are inset so; a separator that breaks a toolbar row is inset less.
constexpr int MenuSeparatorInset = 12;
constexpr int LineSeparatorInset = 4;

// The rectangle is copied into a local RECT because DrawEdge takes a pointer it may write through;
// the caller's rectangle stays as it was.
void Edge(HDC DC, TRect R, UINT Kind, UINT Flags) {
    RECT Rect = barwin::ToRECT(R);
    ::DrawEdge(DC, &Rect, Kind, Flags);
}

// A filled polygon in one colour.
void FillPolygon(TCanvas* Canvas, std::span<const TPoint> Points, TColor Color) {
    // The pen gets the fill colour too, so the outline belongs to the shape. Without it these tiny
    // triangles would show a border in the previous pen's colour.
    Canvas->Pen()->SetColor(Color);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color);
    Canvas->Polygon(Points);
}

// The drop-down triangle around (CX, CY): pointing down, or left beside a button of a vertical toolbar.
void DrawTriangle(TCanvas* Canvas, int CX, int CY, bool PointLeft, TColor Color) {
    // Around (10, 10) the downward triangle has corners (8, 9), (12, 9) and (10, 11), which makes
    // rows of 5, 3 and 1 pixels. The left one has corners (9, 12), (9, 8) and (7, 10).
    const std::array<TPoint, 3> Down{{{CX - 2, CY - 1}, {CX + 2, CY - 1}, {CX, CY + 1}}};
    const std::array<TPoint, 3> Left{{{CX - 1, CY + 2}, {CX - 1, CY - 2}, {CX - 3, CY}}};
    FillPolygon(Canvas, PointLeft ? std::span<const TPoint>(Left) : std::span<const TPoint>(Down), Color);
}

// Runs Draw in the highlight colour one pixel down-right, then in the shadow colour in place; or once in
// the font colour.
template <class F> void DrawMaybeEmbossed(bool Embossed, TColor FontColor, F&& Draw) {
    if (!Embossed) {
        Draw(0, FontColor);
        return;
    }
    // The highlight goes first so that the shadow pass covers it where they overlap, leaving only
    // a light rim at the lower right.
    Draw(1, clBtnHighlight);
    Draw(0, clBtnShadow);
}

// The system's menu arrow glyph painted in Color at (X, Y) through a monochrome mask.
void DrawMenuArrow(HDC DC, int X, int Y, TColor Color) {
    const int Width = ::GetSystemMetrics(SM_CXMENUCHECK);
    const int Height = ::GetSystemMetrics(SM_CYMENUCHECK);
    HDC MaskDC = ::CreateCompatibleDC(DC);
    if (!MaskDC)
        return;
    // One bit per pixel: the glyph's shape is all that is needed, and its colour comes from the
    // brush.
    barwin::TGdiObject<HBITMAP> Mask(::CreateBitmap(Width, Height, 1, 1, nullptr));
    barwin::TGdiObject<HBRUSH> Brush(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color))));
    if (Mask && Brush) {
        // This inner scope ends before DeleteDC, so the mask is deselected while its DC still
        // exists.
        barwin::TSelectedObject SelectedMask(MaskDC, Mask);
        RECT R{0, 0, Width, Height};
        ::DrawFrameControl(MaskDC, &R, DFC_MENU, DFCS_MENUARROW);
        // Undoes the text colour, background colour and brush set below. The caller's colours
        // survive, and the temporary brush is out of the DC before it is deleted.
        barwin::TSavedDC Saved(DC);
        // The glyph is black in the mask: mapped to white so that the brush paints it.
        ::SetTextColor(DC, RGB(255, 255, 255));
        ::SetBkColor(DC, RGB(0, 0, 0));
        ::SelectObject(DC, Brush);
        ::BitBlt(DC, X, Y, Width, Height, MaskDC, 0, 0, RopBrushThroughMask);
    }
    ::DeleteDC(MaskDC);
}

void DrawCheckMark(TCanvas* Canvas, int CX, int CY) {
    auto Line = [&](std::span<const TPoint> Offsets, TColor Color) {
        // Sized for the longest outline below, the seven points of Mark. A longer outline needs a
        // larger array, as the loop does not check the bound.
        std::array<TPoint, 7> Points{};
        for (std::size_t I = 0; I < Offsets.size(); ++I)
            Points[I] = {CX + Offsets[I].X, CY + Offsets[I].Y};
        Canvas->Pen()->SetColor(Color);
        Canvas->Polyline(std::span<const TPoint>(Points.data(), Offsets.size()));
    };
    // Mark returns to its first point, so the tick is a closed outline two pixels thick. Light is
    // an open line along its left, lower and right sides.
    static constexpr std::array<TPoint, 7> Mark{{{-2, -2}, {0, 0}, {4, -4}, {4, -3}, {0, 1}, {-2, -1}, {-2, -2}}};
    static constexpr std::array<TPoint, 5> Light{{{-3, -2}, {-3, -1}, {0, 2}, {5, -3}, {5, -5}}};
    Line(Mark, clBtnText);
    Line(Light, clBtnHighlight);
}

} // namespace

// Draws upright or rotated text in the DC's current font. Plain text takes the current text
// colour, while embossed text sets its own two colours and then puts the old one back.
void TBarItemViewer::DrawItemCaption(TCanvas* Canvas, const TRect& Rect, const AnsiString& Text, bool Embossed,
                                     UINT Format) {
    HDC DC = Canvas->Handle();
    ::SetBkMode(DC, TRANSPARENT);
    const bool Rotated = IsRotated();
    auto Draw = [&](int Shift) {
        // Each pass shifts a fresh copy, so the highlight's offset does not carry over into the
        // shadow pass.
        TRect R = Rect;
        R.Offset(Shift, Shift);
        if (Rotated) {
            DrawRotatedText(DC, Text, R, Format);
            return;
        }
        RECT Box = barwin::ToRECT(R);
        ::DrawTextA(DC, Text.c_str(), static_cast<int>(Text.size()), &Box, Format);
    };
    if (!Embossed) {
        Draw(0);
        return;
    }
    const COLORREF Saved = ::GetTextColor(DC);
    // The font colour is not used when embossing, hence clNone.
    DrawMaybeEmbossed(true, clNone, [&](int Shift, TColor Color) {
        ::SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(Color)));
        Draw(Shift);
    });
    ::SetTextColor(DC, Saved);
}

// Scales the image's width, with a margin of 3, to the row height. A 16x16 list in a row 19 high
// gives 19 * 19 / 19 = 19, and a list 24 wide gives 27. Without a list the column is square.
// CalcSize and the painting methods share this value, which keeps captions, highlight and images
// aligned.
int TBarItemViewer::MenuImageColumn(int Height) {
    TCustomImageList* ImageList = GetImageList();
    return ImageList ? ::MulDiv(ImageList->Width() + 3, Height, ImageList->Height() + 3) : Height;
}

void TBarItemViewer::Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool Embossed) {
    const bool ToolbarStyle = IsToolbarStyle();
    // While the view is being customized, disabled items take the enabled look, apart from the
    // embossing, which the caller decides.
    const bool ShowEnabled = fItem->Enabled() || fView->Customizing();
    // Combines the image test with the presence of a list. Code guarded by HasImage can therefore
    // use the list without a null check.
    const bool HasImage = ImageShown() && GetImageList();
    // PaintToolbarFace draws the edges and shrinks this rectangle to the area left for content, so
    // it has to run before the captions and the image. Menu rows ignore it and work from
    // ClientRect.
    TRect Face = ClientRect;
    if (ToolbarStyle)
        PaintToolbarFace(Canvas, Face, IsSelected, IsPushed, Embossed, ShowEnabled);
    else if (IsSelected)
        PaintMenuHighlight(Canvas, ClientRect, ShowEnabled, HasImage);
    PaintCaptions(Canvas, ClientRect, Face, Embossed, HasImage);
    if (!ToolbarStyle && fItem->StyleFlags().Contains(tbsfSubmenu))
        PaintSubmenuArrow(Canvas, ClientRect, IsSelected, IsPushed, Embossed, ShowEnabled);
    // A toolbar item without an image skips this step even when checked, since its face already
    // shows the state. A checked menu item without an image gets the check mark.
    if (HasImage || (!ToolbarStyle && fItem->Checked()))
        PaintImageOrCheck(Canvas, ToolbarStyle ? Face : ClientRect, IsSelected, ShowEnabled, HasImage);
}

void TBarItemViewer::PaintToolbarFace(TCanvas* Canvas, TRect& Face, bool IsSelected, bool IsPushed, bool Embossed,
                                      bool ShowEnabled) {
    HDC DC = Canvas->Handle();
    // Keeps the full bounds, since Face is a reference that is rewritten below.
    const TRect Client = Face;
    const TBarItemStyleFlags Flags = fItem->StyleFlags();
    const bool Split = Flags.Contains(tbsfSplitButton);
    const bool HasArrow =
        Flags.Contains(tbsfSubmenu) && (Split || fItem->EffectiveOptions().Contains(tboDropdownArrow));
    const bool Vertical = fView->Orientation() == tbvoVertical;
    const bool Checked = fItem->Checked();
    const bool Designing = fItem->ComponentState().Contains(csDesigning);
    const bool PressOnButton = PressedOnButtonPart();
    const bool Hot = IsSelected && ShowEnabled;

    TRect Arrow;
    TRect Button = Client;
    // A split button is cut into two parts with their own edges. A plain drop-down arrow only
    // marks a place inside the one button: at the bottom in a vertical toolbar, at the right
    // otherwise.
    if (Split) {
        Arrow = {Client.Right - BarSplitArrowWidth, Client.Top, Client.Right - 2, Client.Bottom};
        Button.Right = Client.Right - BarSplitArrowWidth;
    } else if (HasArrow && Vertical) {
        Arrow = {Client.Left, Client.Bottom - DropdownArrowInset - BarDropdownArrowWidth, Client.Right,
                 Client.Bottom - DropdownArrowInset};
    } else if (HasArrow) {
        Arrow = {Client.Right - DropdownArrowInset - BarDropdownArrowWidth, Client.Top,
                 Client.Right - DropdownArrowInset, Client.Bottom};
    }

    // Buttons are flat by default: an edge appears only when the item is hot, checked or being
    // designed.
    if (Hot || Checked || Designing) {
        if (!Split) {
            Edge(DC, Client, IsPushed || Checked ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        } else {
            // The halves sink separately. While the button part is held, it is sunken and the
            // arrow raised; while the arrow's menu is open, the reverse holds. An item that is
            // merely checked gets no edge around its arrow.
            Edge(DC, Button, (IsPushed && PressOnButton) || Checked ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
            if (Hot || Designing)
                Edge(DC, Arrow, IsPushed && !PressOnButton ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        }
    }
    if (HasArrow) {
        TRect Part = Arrow;
        // The arrow of an undivided button moves with the pushed face. A split arrow stays where
        // it is.
        if (IsPushed && !Split)
            Part.Offset(1, 1);
        const int CX = (Part.Left + Part.Right) / 2;
        const int CY = (Part.Top + Part.Bottom) / 2;
        DrawMaybeEmbossed(Embossed, Canvas->Font()->Color(), [&](int Shift, TColor Color) {
            DrawTriangle(Canvas, CX + Shift, CY + Shift, !Split && Vertical, Color);
        });
    }

    // The face within the edges; a checked button that is not hot shows the dithered pushed look.
    Face = Split ? Button : Client;
    // First inset clears the edge line, and the dither fills exactly that area. The second inset
    // below leaves a margin around the content: a face 23 by 22 becomes 21 by 20, then 19 by 18.
    Face = {Face.Left + 1, Face.Top + 1, Face.Right - 1, Face.Bottom - 1};
    if (Checked && !Hot)
        DitherRect(Canvas, Face, clBtnFace, clBtnHighlight);
    Face = {Face.Left + 1, Face.Top + 1, Face.Right - 1, Face.Bottom - 1};
    // Content moves one pixel down and right to look pushed in. On a split button that is not
    // checked, this happens only when the button part is held, not when the arrow is.
    if (Checked || (IsSelected && IsPushed && (!Split || PressOnButton)))
        Face.Offset(1, 1);
    // Takes the arrow's room off the face, so the caption is centred in what remains and does not
    // run under the arrow.
    if (HasArrow && !Split)
        (Vertical ? Face.Bottom : Face.Right) -= BarDropdownArrowWidth;
}

void TBarItemViewer::PaintMenuHighlight(TCanvas* Canvas, const TRect& ClientRect, bool ShowEnabled, bool HasImage) {
    TRect Row = ClientRect;
    // With an image or check mark the highlight starts one pixel right of that column, whose box
    // PaintImageOrCheck draws itself. Otherwise it covers the row from its left edge.
    if (HasImage || fItem->Checked())
        Row.Left = MenuImageColumn(ClientRect.Height()) + 1;
    if (ShowEnabled && fItem->StyleFlags().Contains(tbsfSplitButton))
        Row.Right -= ::GetSystemMetrics(SM_CXMENUCHECK);
    // Fills with the brush already set in the canvas; the highlight colour has to be chosen before
    // Paint is called.
    Canvas->FillRect(Row);
}

void TBarItemViewer::PaintCaptions(TCanvas* Canvas, const TRect& ClientRect, const TRect& Face, bool Embossed,
                                   bool HasImage) {
    const bool ToolbarStyle = IsToolbarStyle();
    // Bold is set before the metrics are read and the shortcut is measured, so both match the font
    // that is drawn. It is not undone here, so the arrow is painted with the canvas still in this
    // state.
    if (fItem->EffectiveOptions().Contains(tboDefault))
        Canvas->Font()->SetStyle(Canvas->Font()->Style() + TFontStyles{fsBold});
    HDC DC = Canvas->Handle();
    const TEXTMETRICA Metrics = [DC] {
        TEXTMETRICA M{};
        ::GetTextMetricsA(DC, &M);
        return M;
    }();
    // Menu text sits level with the row's centre, below the font's external leading.
    auto MenuTextRect = [&](TRect R) {
        // A row exactly 4 higher than its text is the height CalcSize gives when no image needs
        // more. With text 13 high and no leading, a row of 17 loses its last pixel, which moves
        // the centred text up.
        if (R.Height() - (Metrics.tmHeight + Metrics.tmExternalLeading) == 4)
            --R.Bottom;
        R.Top += Metrics.tmExternalLeading;
        return R;
    };
    const TBarViewStyle Style = fView->Style();
    // Underlines are hidden only when the view asks for it, no keyboard cues are in force and the
    // view is not already showing accelerators.
    const bool HidePrefix = Style.Contains(tbvsHideAccelsUntilKeyboard) && !BarSystem().KeyboardCues() &&
                            !fView->State().Contains(vsAccelsVisible);
    if (CaptionShown()) {
        TRect R;
        UINT Format;
        if (ToolbarStyle) {
            R = Face;
            TCustomImageList* ImageList = GetImageList();
            if (HasImage) {
                // The same choice as in CalcSize and PaintImageOrCheck: the image takes room at
                // the left, or at the top for rotated text and images above captions. All three
                // must agree, or the text lands on the image.
                if (!IsRotated() && !fItem->EffectiveOptions().Contains(tboImageAboveCaption))
                    R.Left += ImageList->Width() + 1;
                else
                    R.Top += ImageList->Height() + 1;
            }
            Format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        } else {
            R = ClientRect;
            // The 3 pixels after the image column are part of the 6 that CalcSize adds to the row.
            R.Left = MenuImageColumn(ClientRect.Height()) + 3;
            R = MenuTextRect(R);
            Format = DT_VCENTER | DT_SINGLELINE;
        }
        if (HidePrefix)
            Format |= DT_HIDEPREFIX;
        DrawItemCaption(Canvas, R, GetCaptionText(), Embossed, Format);
    }
    if (ToolbarStyle)
        return;
    const AnsiString ShortCut = fItem->GetShortCutText();
    if (ShortCut.empty())
        return;
    TRect R = ClientRect;
    // Shortcuts end where the submenu arrow's column begins, and that column is as wide as the row
    // is high. In a row 127 by 19 a shortcut 30 wide starts at 127 - 19 - 30 = 78.
    R.Left = ClientRect.Right - ClientRect.Height() - MeasureTextWidth(DC, ShortCut, false);
    // DT_NOPREFIX keeps an ampersand in the shortcut as a plain character.
    DrawItemCaption(Canvas, MenuTextRect(R), ShortCut, Embossed, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TBarItemViewer::PaintSubmenuArrow(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed,
                                       bool Embossed, bool ShowEnabled) {
    HDC DC = Canvas->Handle();
    const int CheckWidth = ::GetSystemMetrics(SM_CXMENUCHECK);
    const bool Split = fItem->StyleFlags().Contains(tbsfSplitButton);
    if (Split) {
        const TRect Column{ClientRect.Right - CheckWidth, ClientRect.Top, ClientRect.Right, ClientRect.Bottom};
        // A selected, enabled split item shows its arrow in a filled box of its own, matching the
        // column PaintMenuHighlight leaves out. In other states a single vertical line at the left
        // divides the arrow from the row.
        if (IsSelected && ShowEnabled)
            Edge(DC, Column, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE);
        else
            Edge(DC, {Column.Left - 1, Column.Top, Column.Right, Column.Bottom},
                 IsSelected ? BDR_SUNKENOUTER : EDGE_ETCHED, BF_LEFT);
    }
    const int X = ClientRect.Right - CheckWidth;
    // Centres the glyph in the row: height 19 and a glyph of 15 give an offset of 2.
    const int Y = ClientRect.Top + (ClientRect.Height() - ::GetSystemMetrics(SM_CYMENUCHECK)) / 2;
    if (Split && IsSelected && IsPushed && !Embossed) {
        DrawMenuArrow(DC, X + 1, Y + 1, clBtnText);
        return;
    }
    DrawMaybeEmbossed(Embossed, Canvas->Font()->Color(),
                      [&](int Shift, TColor Color) { DrawMenuArrow(DC, X + Shift, Y + Shift, Color); });
}

void TBarItemViewer::PaintImageOrCheck(TCanvas* Canvas, const TRect& Area, bool IsSelected, bool ShowEnabled,
                                       bool HasImage) {
    TCustomImageList* ImageList = GetImageList();
    const bool Checked = fItem->Checked();
    TRect R = Area;
    // For a toolbar item Paint comes here only with an image, so the list is not null in this
    // branch. The cell is the image plus 2, which leaves one pixel on each side once centred.
    if (IsToolbarStyle()) {
        if (!IsRotated() && !fItem->EffectiveOptions().Contains(tboImageAboveCaption))
            R.Right = R.Left + ImageList->Width() + 2;
        else
            R.Bottom = R.Top + ImageList->Height() + 2;
    } else {
        R.Right = R.Left + MenuImageColumn(Area.Height());
        // Checked wins over selected: the box is sunken when checked and raised when the item is
        // only hot. BF_MIDDLE fills it, so the dither must come after.
        if (Checked || (IsSelected && ShowEnabled))
            Edge(Canvas->Handle(), R, Checked ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
        // Dithers inside the edge, and only while the item is not selected; a selected checked
        // item keeps the plain fill.
        if (Checked && !IsSelected)
            DitherRect(Canvas, {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}, clBtnFace, clBtnHighlight);
        if (Checked)
            R.Offset(1, 1);
    }
    if (HasImage) {
        const int X = R.Left + (R.Width() - ImageList->Width()) / 2;
        const int Y = R.Top + (R.Height() - ImageList->Height()) / 2;
        // Lists of this class also receive the selected and checked states and can draw them
        // differently. Other lists know only enabled and disabled.
        if (auto* StateImages = As<TBarCustomImageList>(ImageList))
            StateImages->DrawState(Canvas, X, Y, fItem->ImageIndex(), ShowEnabled, IsSelected, Checked);
        else
            ImageList->Draw(Canvas, X, Y, fItem->ImageIndex(), ShowEnabled);
        return;
    }
    // Reached only by checked menu items without an image, through the condition in Paint. The
    // offsets balance the mark, which extends further right and up than left and down.
    DrawCheckMark(Canvas, (R.Left + R.Right) / 2 - 2, (R.Top + R.Bottom) / 2 + 1);
}

// --- Separator ------------------------------------------------------------------------------------------------------

void TBarSeparatorItemViewer::Paint(TCanvas* Canvas, const TRect& ClientRect, bool, bool, bool) {
    // The cast relies on TBarSeparatorItem::GetItemViewerClass, which pairs this viewer with
    // separator items. A blank separator keeps its space but draws nothing.
    if (static_cast<TBarSeparatorItem*>(Item())->Blank())
        return;
    const bool ToolbarStyle = IsToolbarStyle();
    // The line runs across the flow of items: horizontal in menus and vertical toolbars, upright
    // in horizontal ones. A line separator lies between rows of items instead of within one, so
    // its direction flips.
    bool Horizontal = !ToolbarStyle || View()->Orientation() == tbvoVertical;
    if (LineSeparator())
        Horizontal = !Horizontal;
    TRect R = ClientRect;
    if (Horizontal) {
        R.Top = ClientRect.Height() / 2 - 1;
        int Inset = ToolbarStyle ? 0 : MenuSeparatorInset;
        // This replaces the inset chosen above, so a line separator uses neither the toolbar's 0
        // nor the menu's 12.
        if (LineSeparator())
            Inset = View()->Orientation() == tbvoFloating ? 1 : LineSeparatorInset;
        R.Left += Inset;
        R.Right -= Inset;
        // Only the top side of the rectangle is drawn, so the etched edge appears as one grooved
        // line; the upright case does the same with the left side.
        Edge(Canvas->Handle(), R, EDGE_ETCHED, BF_TOP);
        return;
    }
    R.Left = ClientRect.Width() / 2 - 1;
    if (LineSeparator()) {
        R.Top += LineSeparatorInset;
        R.Bottom -= LineSeparatorInset;
    }
    Edge(Canvas->Handle(), R, EDGE_ETCHED, BF_LEFT);
}
