// The gutter painter: line numbers, the two lines that end the gutter, and the mark glyphs.
#include "editor/SrcEditGutterPainter.h"

#include "editor/SrcEditLinePainter.h"
#include "editor/SrcEditMiscProcs.h"

// Numbers and background are painted opaquely, so the order matters: the two vertical lines and
// the marks come afterwards, or they would be covered.
void TSrcGutterPainter::Paint(const TSrcGutterPaintView& View, const TRect& Clip, int FirstLine, int LastLine) {
    // An empty text still shows line number 1.
    if (FirstLine == 1 && LastLine == 0)
        LastLine = 1;
    View.Canvas.Brush()->SetColor(View.Gutter.Color());
    HDC DC = View.Canvas.Handle();
    if (View.Gutter.ShowLineNumbers())
        PaintLineNumbers(View, Clip, FirstLine, LastLine);
    else
        FillOpaque(DC, Clip, View.Gutter.Color());
    // With a gutter 40 pixels wide, these are columns 38 and 39; they are skipped when the clip
    // ends left of them.
    if (View.GutterWidth - 2 <= Clip.Right) {
        DrawVerticalLine(DC, View.GutterWidth - 2, Clip.Top, Clip.Bottom, View.EditorColor);
        DrawVerticalLine(DC, View.GutterWidth - 1, Clip.Top, Clip.Bottom, View.Gutter.Color());
    }
    if (View.BookMarks.GlyphsVisible() && View.Marks.Count() > 0 && FirstLine <= LastLine)
        PaintMarks(View, FirstLine, LastLine);
}

TTextDrawer& TSrcGutterPainter::NumberDrawer(TFont* Font) {
    if (fNumberDrawer)
        fNumberDrawer->SetBaseFont(Font);
    else
        fNumberDrawer = std::make_unique<TTextDrawer>(TFontStyles{}, Font);
    return *fNumberDrawer;
}

void TSrcGutterPainter::PaintLineNumbers(const TSrcGutterPaintView& View, const TRect& Clip, int FirstLine,
                                         int LastLine) {
    const TSrcGutter& Gutter = View.Gutter;
    const bool UseGutterFont = Gutter.UseFontStyle();
    TTextDrawer& Drawer = UseGutterFont ? NumberDrawer(Gutter.Font()) : View.TextDrawer;
    HDC DC = View.Canvas.Handle();
    TTextDrawingScope Drawing(Drawer, DC);
    if (UseGutterFont) {
        Drawer.SetForeColor(Gutter.Font()->Color());
    } else {
        Drawer.SetForeColor(View.FontColor);
        // The editor's drawer is shared, so its style is set here instead of being taken as found.
        Drawer.SetStyle({});
    }
    Drawer.SetBackColor(Gutter.Color());

    const int LineHeight = View.LineHeight;
    // Bottom starts at the top of the first row, because the loop moves Top down to it before use.
    // With TopLine 10, FirstLine 12 and a line height of 16 it is 32, and the first cell spans 32
    // to 48.
    TRect LineRect{Clip.Left, Clip.Top, Max(Clip.Right, View.GutterWidth - 2), (FirstLine - View.TopLine) * LineHeight};
    for (int Line = FirstLine; Line <= LastLine; ++Line) {
        LineRect.Top = LineRect.Bottom;
        LineRect.Bottom = LineRect.Top + LineHeight;
        const AnsiString Number = Gutter.FormatLineNumber(Line);
        SIZE Extent{};
        ::GetTextExtentPoint32A(DC, Number.data(), static_cast<int>(Number.size()), &Extent);
        // The opaque output fills this whole cell along with the text, so no separate erasing is
        // needed. The number is right-aligned: width 50, offset 4 and a text 14 wide put it at 50
        // - 4 - 2 - 14 = 30.
        const RECT Cell{LineRect.Left, LineRect.Top, LineRect.Right, LineRect.Bottom};
        ::ExtTextOutA(DC, View.GutterWidth - Gutter.RightOffset() - 2 - Extent.cx,
                      LineRect.Top + (LineHeight - Extent.cy) / 2, ETO_OPAQUE, &Cell, Number.data(),
                      static_cast<UINT>(Number.size()), nullptr);
    }
    // Fills what lies below the last number by drawing an empty string with an opaque rectangle;
    // with no lines to number, that starts at the first row.
    if (LineRect.Bottom < Clip.Bottom) {
        const TRect Rest{LineRect.Left, LineRect.Bottom, LineRect.Right, Clip.Bottom};
        Drawer.ExtTextOut(0, 0, ETO_OPAQUE, &Rest, "", 0);
    }
}

void TSrcGutterPainter::PaintMarks(const TSrcGutterPaintView& View, int FirstLine, int LastLine) {
    // One running x offset per row, counted from TopLine and not FirstLine, as DrawMark indexes
    // it: TopLine 10 and LastLine 14 give 5 entries.
    std::vector<int> Offsets(static_cast<std::size_t>(LastLine - View.TopLine + 1), 0);
    const bool FirstKind = View.BookMarks.DrawBookmarksFirst();
    // Draws the visible marks in range of one kind in list order; tells whether the other kind is there.
    auto DrawKind = [&](bool Bookmarks) {
        bool OtherKindSeen = false;
        for (int I = 0; I < View.Marks.Count(); ++I) {
            const TSrcEditMark& Mark = *View.Marks.Items(I);
            if (!Mark.Visible() || Mark.Line() < FirstLine || Mark.Line() > LastLine)
                continue;
            if (Mark.IsBookmark() == Bookmarks)
                DrawMark(View, Mark, Offsets);
            else
                OtherKindSeen = true;
        }
        return OtherKindSeen;
    };
    // The second pass runs only if the first one met the other kind. Both share Offsets, so the
    // second kind finds the room the first has taken.
    if (DrawKind(FirstKind))
        DrawKind(!FirstKind);
}

void TSrcGutterPainter::DrawMark(const TSrcGutterPaintView& View, const TSrcEditMark& Mark, std::vector<int>& Offsets) {
    const TSrcBookMarkOpt& Options = View.BookMarks;
    const int L = Mark.Line() - View.TopLine;
    int& Offset = Offsets[static_cast<std::size_t>(L)];
    const int Index = Mark.ImageIndex();
    TCustomImageList* Images = Options.BookmarkImages();
    if (Images && !Mark.InternalImage()) {
        if (Index < 0 || Index >= Images->Count())
            return;
        // Marks of the kind drawn first all go to the left margin, the later over the earlier. The
        // other kind starts one step in even on a row without the first kind. With margin 2 and
        // step 12, the first kind sits at 2, the others at 14, 26 and so on.
        if (Mark.IsBookmark() == Options.DrawBookmarksFirst())
            Offset = 0;
        else if (Offset == 0)
            Offset = Options.Xoffset();
        Images->Draw(&View.Canvas, Options.LeftMargin() + Offset, L * View.LineHeight, Index, true);
        Offset += Options.Xoffset();
        return;
    }
    if (Index < 0 || Index >= TSrcInternalImage::GlyphCount)
        return;
    if (!fInternalImages)
        fInternalImages = std::make_unique<TSrcInternalImage>();
    // Only the first built-in glyph of a line is drawn; the others would cover each other.
    if (Offset == 0)
        fInternalImages->DrawGlyph(&View.Canvas, Index, Options.LeftMargin(), L * View.LineHeight, View.LineHeight);
    // Advances even when nothing was drawn, as a nonzero offset is what marks the row as taken.
    Offset += Options.Xoffset();
}
