// Painting of the editor: the gutter through the gutter painter and the text lines through the line
// painter, each handed a view of what it needs; the rest of the text area, the right margin below the text,
// and the paint events. Painting only reads the editor's state.
#include "editor/SrcEdit.h"

#include "editor/SrcEditLinePainter.h"

TColor TCustomSrcEdit::EditorBackground() const {
    if (fHighlighter) {
        const TSrcHighlighterAttributes* Whitespace = fHighlighter->GetDefaultAttribute(daWhitespace);
        if (Whitespace && Whitespace->Background() != clNone)
            return Whitespace->Background();
    }
    return Color();
}

void TCustomSrcEdit::Paint() {
    if (fCharWidth <= 0 || fLineHeight <= 0)
        return; // no font measured yet: there are no cells to paint
    const TRect Clip = Canvas()->ClipRect();
    const int TextLeft = fGutterWidth + TextMargin;
    int FirstCol = fLeftChar;
    if (Clip.Left > TextLeft)
        FirstCol += (Clip.Left - TextLeft) / fCharWidth;
    const int LastCol = FirstCol + (Clip.Right - TextLeft + fCharWidth - 1) / fCharWidth;
    const int FirstLine = Max(fTopLine + Clip.Top / fLineHeight, fTopLine);
    const int LastLine = Min(fTopLine + (Clip.Bottom + fLineHeight - 1) / fLineHeight, LineCount());

    // The window's own paint, whose pixels reach the screen, ends with the caret (a paint into a context it was
    // handed, for a picture of the window, leaves it out). The caret follows the view first, in case something
    // moved it unnoticed; what that asks to be painted again comes in a paint of its own.
    const bool DrawsCaret = fStateFlags.Contains(sfWindowPaint);
    if (DrawsCaret) {
        if (fStateFlags.Contains(sfCaretPending))
            UpdateCaret();
        else if (fPaintLock == 0 && HasFocusOrKeepsCaret())
            CaretFollowsView();
    }

    if (Clip.Left < fGutterWidth)
        PaintGutter({Clip.Left, Clip.Top, fGutterWidth, Clip.Bottom}, FirstLine, LastLine);
    if (fGutterWidth < Clip.Right)
        PaintTextLines({Max(Clip.Left, fGutterWidth), Clip.Top, Clip.Right, Clip.Bottom}, FirstLine, LastLine, FirstCol,
                       LastCol);
    DoOnPaint();
    DoOnPaintTransient(ttAfter);
    if (DrawsCaret)
        DrawCaret(Canvas()->Handle());
}

void TCustomSrcEdit::PaintGutter(const TRect& AClip, int FirstLine, int LastLine) {
    const TSrcGutterPaintView View{.Canvas = *Canvas(),
                                   .Gutter = *fGutter,
                                   .BookMarks = *fBookMarkOptions,
                                   .Marks = *fMarks,
                                   .TextDrawer = *fTextDrawer,
                                   .FontColor = Font()->Color(),
                                   .EditorColor = Color(),
                                   .GutterWidth = fGutterWidth,
                                   .TopLine = fTopLine,
                                   .LineHeight = fLineHeight};
    fGutterPainter.Paint(View, AClip, FirstLine, LastLine);
}

void TCustomSrcEdit::PaintTextLines(TRect AClip, int FirstLine, int LastLine, int FirstCol, int LastCol) {
    const int EdgeX = fTextOffset + fRightEdge * fCharWidth;
    const bool EdgeShown = fRightEdge > 0 && AClip.Left <= EdgeX && EdgeX <= AClip.Right;
    HDC DC = Canvas()->Handle();
    const TColor Background = EditorBackground();
    if (AClip.Left < fGutterWidth + TextMargin) {
        FillOpaque(DC, {Max(AClip.Left, fGutterWidth), AClip.Top, fGutterWidth + TextMargin, AClip.Bottom}, Background);
        AClip.Left = fGutterWidth + TextMargin;
    }
    if (LastLine >= FirstLine) {
        fTextDrawer->SetStyle(Font()->Style());
        TTextDrawingScope Drawing(*fTextDrawer, DC);
        // The selection as it shows: in display positions, its start first (in a column selection also its left
        // column), and none while hidden.
        TPoint SelStart = BlockBegin();
        TPoint SelEnd = BlockEnd();
        if (PositionBefore(SelEnd, SelStart))
            std::swap(SelStart, SelEnd);
        if (SelectionMode() == smColumn && SelStart.X > SelEnd.X)
            std::swap(SelStart.X, SelEnd.X);
        const bool SelectionShown = SelStart != SelEnd && !(fHideSelection && !Focused());
        const TSrcLinePaintView View{.DC = DC,
                                     .Drawer = *fTextDrawer,
                                     .Lines = *fLines,
                                     .Highlighter = fHighlighter,
                                     .FontColor = Font()->Color(),
                                     .FontStyle = Font()->Style(),
                                     .Background = Background,
                                     .SelectedForeground = fSelectedColor->Foreground(),
                                     .SelectedBackground = fSelectedColor->Background(),
                                     .RightEdgeColor = fRightEdgeColor,
                                     .ShowSpecialChars = fShowSpecialChars,
                                     .SpecialLineDefaultFg = fOptions.Contains(eoSpecialLineDefaultFg),
                                     .SelectionMode = SelectionMode(),
                                     .SelectionShown = SelectionShown,
                                     .SelStart = LogicalToDisplayPos(SelStart),
                                     .SelEnd = LogicalToDisplayPos(SelEnd),
                                     .TopLine = fTopLine,
                                     .LineHeight = fLineHeight,
                                     .CharWidth = fCharWidth,
                                     .TextOffset = fTextOffset,
                                     .CharsInWindow = fCharsInWindow,
                                     .TabWidth = fTabWidth,
                                     .SpecialLineColors = [this](int Line, TColor& Foreground, TColor& Background) {
                                         return DoOnSpecialLineColors(Line, Foreground, Background);
                                     }};
        ::PaintTextLines(View, AClip, FirstLine, LastLine, FirstCol, LastCol, EdgeShown ? EdgeX : -1);
    }
    TRect Below = AClip;
    Below.Top = (LastLine - fTopLine + 1) * fLineHeight;
    if (Below.Top < Below.Bottom) {
        FillOpaque(DC, Below, Background);
        if (EdgeShown)
            DrawVerticalLine(DC, EdgeX, Below.Top, Below.Bottom + 1, fRightEdgeColor);
    }
}

void TCustomSrcEdit::DoOnPaint() {
    if (!OnPaint)
        return;
    Canvas()->SetFont(Font());
    Canvas()->Brush()->SetColor(Color());
    OnPaint(this, Canvas());
}

bool TCustomSrcEdit::DoOnSpecialLineColors(int Line, TColor& Foreground, TColor& Background) {
    bool Special = false;
    if (OnSpecialLineColors)
        OnSpecialLineColors(this, Line, Special, Foreground, Background);
    return Special;
}
