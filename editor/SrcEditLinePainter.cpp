// The line painter: the text part of the editor, line by line.
#include "editor/SrcEditLinePainter.h"

#include "editor/SrcEditMiscProcs.h"
#include "platform/core/ScopeGuard.h"

#include <algorithm>
#include <cstring>

namespace {

// Draws a block of editor lines through GDI, from a read-only view of the editor's state and a
// range of 1-based display columns. For each line the selection bounds and colours are settled
// first, because the drawing steps only read them from shared fields. Plain text then goes out in
// one to three pieces. Highlighted text is gathered token by token into a run, which is flushed
// whenever the look changes and once more at the line end. Both paths end in the same
// piece-drawing step, and the token rectangle's left edge carries the position from one piece of a
// highlighted line to the next.
constexpr char LineEndGlyph[] = "\xB6";
constexpr char SpaceGlyph = '\xB7';
constexpr char TabGlyph[] = "\xBB";
constexpr int MinRunCapacity = 128;
constexpr int RunGrowth = 32;
// GDI fills the rectangle with the background colour and cuts glyphs at its edges, so a caller may
// pass a character more than the piece is meant to show.
constexpr UINT OpaqueClipped = ETO_OPAQUE | ETO_CLIPPED;

// Empty text counts as blank, but a tab does not, so a token holding one is never merged as blank.
bool IsBlank(const char* Text, int Length) noexcept {
    return std::all_of(Text, Text + Length, [](char C) { return C == ' '; });
}

} // namespace

void FillOpaque(HDC DC, const TRect& R, TColor Color) {
    ::SetBkColor(DC, SysColorToRGB(Color));
    FillRectOpaque(DC, R);
}

void DrawVerticalLine(HDC DC, int X, int Top, int Bottom, TColor Color) {
    const HPEN Pen = ::CreatePen(PS_SOLID, 1, SysColorToRGB(Color));
    // Thrown before anything is selected, so DC is left as it was.
    if (!Pen)
        throw EOutOfResources("Cannot create a pen.");
    const HGDIOBJ Old = ::SelectObject(DC, Pen);
    // The old pen goes back first, because GDI must not be asked to delete a pen still selected
    // into a device context.
    const TScopeGuard Release([&] {
        ::SelectObject(DC, Old);
        ::DeleteObject(Pen);
    });
    ::MoveToEx(DC, X, Top, nullptr);
    ::LineTo(DC, X, Bottom);
}

// Paints the text part of one clip rectangle line by line: each line walked through the highlighter, merged into
// runs of tokens that look alike, and drawn run by run with the selection, the special-character glyphs and the
// right margin. The run buffer is the painter's own; the lines it reads are copies, so painting never changes the
// text.
class TSrcLinePainter {
public:
    TSrcLinePainter(const TSrcLinePaintView& View, const TRect& Clip, int FirstCol, int LastCol, int EdgeX)
        : fView(View), fDC(View.DC), fClip(Clip), fFirstCol(FirstCol), fLastCol(LastCol), fEdgeX(EdgeX) {}

    void PaintLines(int FirstLine, int LastLine);

private:
    void ComputeSelectionInfo(int FirstLine, int LastLine);
    void ComputeLineSelection(int Line);
    void ComputeLineColors(int Line);
    void PaintPlainLine();
    void PaintHighlightedLine(int Line);
    void AddTokenToRun(const char* Token, int CharsBefore, int TokenLen, TFontStyles Style, TColor Background,
                       TColor Foreground);
    void FlushTokenRun(bool FillToEnd);
    void FillLineRest();
    void FillUpTo(int Right, TColor Background);
    void PaintToken(std::string& Text, int TextLen, int CharsBefore, int First, int Last);
    void DrawTabGlyphs(std::string Copy, int CharsBefore, int First, int Last);
    void UseNormalColors();
    void UseSelectedColors();
    // Column 1 lies at TextOffset; with CharWidth 8 and TextOffset 30, column 5 starts at 4 * 8 +
    // 30 = 62. The x of a column is also the right edge of the column before it.
    int ColumnToX(int Column) const { return (Column - 1) * fView.CharWidth + fView.TextOffset; }
    // True when every token of the line ends up in the same colours, either the line's own or the
    // selection's, so a colour change need not end a run. A partly selected line does not count as
    // selected here, since its unselected parts still show token colours.
    bool ColorsIgnoredInRuns() const { return (fSpecialLine && !fView.SpecialLineDefaultFg) || fLineSelected; }

    // Held by reference, so the view must outlive the painter.
    const TSrcLinePaintView& fView;
    HDC fDC;
    TRect fClip;
    int fFirstCol;
    int fLastCol;
    int fEdgeX; // negative: no right edge in this paint

    // Whether the selection reaches the lines being painted.
    bool fAnySelection = false;

    // The current line.
    AnsiString fLineText;
    TRect fLineRect{};
    TRect fTokenRect{};
    TColor fLineFG = clNone; // the line's own colours, for tokens without an attribute
    TColor fLineBG = clNone;
    TColor fNormalFG = clNone; // the colours of the run being drawn
    TColor fNormalBG = clNone;
    TColor fSelectedFG = clNone;
    TColor fSelectedBG = clNone;
    bool fSpecialLine = false;
    // The selected columns of the line, with the end exclusive; a start of 0 means nothing is
    // selected.
    int fLineSelStart = 0;
    int fLineSelEnd = 0;
    // Set when a selection bound falls inside the visible columns, so the line may need both
    // colour pairs. It excludes fLineSelected, which means that one pair covers the whole line.
    bool fComplexLine = false;
    bool fLineSelected = false;

    // The run of tokens that look alike, drawn with one call.
    std::string fRunText;
    // The characters in use; fRunText's size is only its capacity, and what lies beyond this
    // length is left over.
    int fRunLen = 0;
    int fRunCharsBefore = 0;
    TColor fRunFG = clNone;
    TColor fRunBG = clNone;
    TFontStyles fRunStyle;
};

void TSrcLinePainter::PaintLines(int FirstLine, int LastLine) {
    ComputeSelectionInfo(FirstLine, LastLine);
    fLineRect = fClip;
    // Starts as the top of the first line, because the loop moves Bottom into Top before adding a
    // line height. With TopLine 10, FirstLine 12 and LineHeight 16, the first line spans 32 to 48.
    fLineRect.Bottom = (FirstLine - fView.TopLine) * fView.LineHeight;
    TSrcCustomHighlighter* Highlighter = fView.Highlighter;
    if (Highlighter)
        fRunText.resize(static_cast<std::size_t>(std::max(MinRunCapacity, fView.CharsInWindow)));
    for (int Line = FirstLine; Line <= LastLine; ++Line) {
        // Fetched before the selection is computed, which reads this text in column mode.
        fLineText = fView.Lines.GetExpandedString(Line - 1);
        ComputeLineSelection(Line);
        fLineRect.Top = fLineRect.Bottom;
        fLineRect.Bottom += fView.LineHeight;
        ComputeLineColors(Line);
        fLineSelected = !fComplexLine && fLineSelStart > 0;
        fTokenRect = fLineRect;
        if (Highlighter && Highlighter->Enabled())
            PaintHighlightedLine(Line);
        else
            PaintPlainLine();
        // Drawn after the text, which would otherwise cover it. LineTo leaves out its end point,
        // so Bottom + 1 takes the line through row Bottom.
        if (fEdgeX >= 0)
            DrawVerticalLine(fDC, fEdgeX, fLineRect.Top, fLineRect.Bottom + 1, fView.RightEdgeColor);
    }
}

void TSrcLinePainter::ComputeSelectionInfo(int FirstLine, int LastLine) {
    fAnySelection = fView.SelectionShown && fView.SelStart.Y <= LastLine && fView.SelEnd.Y >= FirstLine;
}

void TSrcLinePainter::ComputeLineSelection(int Line) {
    fLineSelStart = 0;
    fLineSelEnd = 0;
    fComplexLine = false;
    if (!fAnySelection || Line < fView.SelStart.Y || Line > fView.SelEnd.Y)
        return;
    fLineSelStart = fFirstCol;
    fLineSelEnd = fLastCol + 1;
    if (fView.SelectionMode == smColumn || (fView.SelectionMode == smNormal && Line == fView.SelStart.Y)) {
        if (fView.SelStart.X > fLastCol) {
            fLineSelStart = fLineSelEnd = 0;
            return;
        }
        if (fView.SelStart.X > fFirstCol) {
            fLineSelStart = fView.SelStart.X;
            fComplexLine = true;
        }
    }
    if (fView.SelectionMode == smColumn || (fView.SelectionMode == smNormal && Line == fView.SelEnd.Y)) {
        if (fView.SelEnd.X < fFirstCol) {
            fLineSelStart = fLineSelEnd = 0;
            fComplexLine = false;
            return;
        }
        if (fView.SelEnd.X < fLastCol) {
            fLineSelEnd = fView.SelEnd.X;
            fComplexLine = true;
        }
    }
    // A block has the same columns on each of its lines, whatever characters stand there, so a
    // bound can fall in the middle of a double-byte one.
    if (fView.SelectionMode == smColumn)
        StepOffTrailBytes(fLineText, fLineSelStart, fLineSelEnd);
}

void TSrcLinePainter::ComputeLineColors(int Line) {
    fLineFG = fView.FontColor;
    fLineBG = fView.Background;
    // The callback gets the editor's colours as a start and may overwrite them.
    fSpecialLine = fView.SpecialLineColors && fView.SpecialLineColors(Line, fLineFG, fLineBG);
    fNormalFG = fLineFG;
    fNormalBG = fLineBG;
    // A line with colours of its own shows its selection as the same two colours swapped, not in
    // the editor's selection colours.
    if (fSpecialLine) {
        fSelectedFG = fLineBG;
        fSelectedBG = fLineFG;
    } else {
        fSelectedFG = fView.SelectedForeground;
        fSelectedBG = fView.SelectedBackground;
    }
}

void TSrcLinePainter::UseNormalColors() {
    fView.Drawer.SetForeColor(fNormalFG);
    fView.Drawer.SetBackColor(fNormalBG);
}

void TSrcLinePainter::UseSelectedColors() {
    fView.Drawer.SetForeColor(fSelectedFG);
    fView.Drawer.SetBackColor(fSelectedBG);
}

void TSrcLinePainter::PaintPlainLine() {
    std::string Text = fLineText;
    fView.Drawer.SetStyle(fView.FontStyle);
    // Neighbouring parts share a boundary column: the rectangle ends at the x of Part.Last, so the
    // character there is passed to both parts but clipped from the earlier one.
    if (fComplexLine) {
        // The unselected parts on both sides first, then the selected middle.
        const struct {
            int First, Last;
            bool Selected;
        } Parts[] = {
            {fFirstCol, fLineSelStart, false}, {fLineSelEnd, fLastCol, false}, {fLineSelStart, fLineSelEnd, true}};
        for (const auto& Part : Parts) {
            if (Part.Selected)
                UseSelectedColors();
            else
                UseNormalColors();
            fTokenRect.Left = std::max(fLineRect.Left, ColumnToX(Part.First));
            fTokenRect.Right = std::min(fLineRect.Right, ColumnToX(Part.Last));
            PaintToken(Text, static_cast<int>(Text.size()), 0, Part.First, Part.Last);
        }
        return;
    }
    if (fLineSelected)
        UseSelectedColors();
    else
        UseNormalColors();
    if (fView.ShowSpecialChars)
        Text += LineEndGlyph;
    // The token rectangle is still the whole line here, so this one call also fills the background
    // after the text.
    PaintToken(Text, static_cast<int>(Text.size()), 0, fFirstCol, fLastCol);
}

void TSrcLinePainter::PaintHighlightedLine(int Line) {
    TSrcCustomHighlighter& Highlighter = *fView.Highlighter;
    Highlighter.SetRange(fView.Lines.GetRange(Line - 1));
    Highlighter.SetLine(fLineText, Line - 1);
    fRunLen = 0;
    TSrcHighlighterAttributes* LastAttr = nullptr;
    int Position = 0;
    int Length = 0;
    // Runs to the line end even when the rest is out of view, because the line-end mark needs the
    // position after the last token.
    while (!Highlighter.GetEol()) {
        Position = Highlighter.GetTokenPos();
        const AnsiString Token = Highlighter.GetToken();
        Length = static_cast<int>(Token.size());
        // A token covers columns Position + 1 to Position + Length. With Position 4 and Length 3
        // that is 5 to 7, so it is skipped when the first visible column is 8.
        if (Position + Length >= fFirstCol && Position <= fLastCol) {
            LastAttr = Highlighter.GetTokenAttribute();
            if (LastAttr)
                AddTokenToRun(Token.data(), Position, Length, LastAttr->Style(), LastAttr->Background(),
                              LastAttr->Foreground());
            else
                AddTokenToRun(Token.data(), Position, Length, fView.FontStyle, fLineBG, fLineFG);
        }
        Highlighter.Next();
    }
    if (fView.ShowSpecialChars) {
        // A comment running to the line end carries its colours onto the line-end mark.
        TSrcHighlighterAttributes* Comment = Highlighter.GetDefaultAttribute(daComment);
        TSrcHighlighterAttributes* MarkAttr =
            LastAttr && LastAttr == Comment ? Comment : Highlighter.GetDefaultAttribute(daWhitespace);
        if (MarkAttr)
            AddTokenToRun(LineEndGlyph, Position + Length, 1, {}, MarkAttr->Background(), MarkAttr->Foreground());
        else
            AddTokenToRun(LineEndGlyph, Position + Length, 1, {}, fLineBG, fLineFG);
    }
    // Also needed when no token was added: the run is then empty and only the line's background is
    // filled.
    FlushTokenRun(true);
}

// Appends the token to the current run if both can be drawn in one call, and otherwise flushes the
// run and starts a new one. Only the first token's position is kept, so tokens must arrive in
// order and without gaps.
void TSrcLinePainter::AddTokenToRun(const char* Token, int CharsBefore, int TokenLen, TFontStyles Style,
                                    TColor Background, TColor Foreground) {
    // Resolved before the comparison, so that an unset colour matches a token that names the same
    // colour outright.
    if (Background == clNone)
        Background = fView.Background;
    if (Foreground == clNone)
        Foreground = fView.FontColor;
    if (fRunLen > 0) {
        const bool Blank = IsBlank(Token, TokenLen);
        // Spaces look the same in bold or italic, so a blank token may join a run of another
        // style. An underline would show beneath them, so with one on either side the styles must
        // be equal.
        const bool StyleFits =
            Style == fRunStyle || (!Style.Contains(fsUnderline) && !fRunStyle.Contains(fsUnderline) && Blank);
        // A blank token's foreground does not matter, but its background does.
        const bool ColorsFit = ColorsIgnoredInRuns() || (Background == fRunBG && (Foreground == fRunFG || Blank));
        if (StyleFits && ColorsFit) {
            const int NewLen = fRunLen + TokenLen;
            // The extra room spares a reallocation for each of the next short tokens: a run
            // reaching 130 characters in a buffer of 128 grows it to 162.
            if (NewLen > static_cast<int>(fRunText.size()))
                fRunText.resize(static_cast<std::size_t>(NewLen + RunGrowth));
            std::memcpy(fRunText.data() + fRunLen, Token, static_cast<std::size_t>(TokenLen));
            fRunLen = NewLen;
            return;
        }
        FlushTokenRun(false);
    }
    if (TokenLen > static_cast<int>(fRunText.size()))
        fRunText.resize(static_cast<std::size_t>(TokenLen + RunGrowth));
    std::memcpy(fRunText.data(), Token, static_cast<std::size_t>(TokenLen));
    fRunLen = TokenLen;
    fRunCharsBefore = CharsBefore;
    fRunFG = Foreground;
    fRunBG = Background;
    fRunStyle = Style;
}

// Draws the run in up to three pieces, before, inside and after the selection, each starting where
// the last one ended. C1 is the run's first visible column and C2 the column after its last, both
// held to the visible range. A run with 4 characters before it and 3 of its own has C1 = 5 and C2
// = 8; a selection from 6 to 7 splits it into 5 to 6, 6 to 7 and 7 to 8.
void TSrcLinePainter::FlushTokenRun(bool FillToEnd) {
    const int C1 = std::max(fFirstCol, fRunCharsBefore + 1);
    const int C2 = std::min(fLastCol, fRunCharsBefore + fRunLen + 1);
    bool Before = false;
    bool Inside = fLineSelected;
    bool After = false;
    if (fComplexLine) {
        Before = C1 < fLineSelStart;
        // A run that only touches the start of the selection also counts as inside; its selected
        // piece then has an empty rectangle, and PaintToken draws nothing for it.
        Inside = C1 < fLineSelEnd && C2 >= fLineSelStart;
        After = C2 >= fLineSelEnd;
    }
    const bool Split = fComplexLine && Inside && (Before || After);
    if (fRunLen > 0) {
        // A line with its own colours keeps them from ComputeLineColors; at most the foreground is
        // taken from the token, never the background.
        if (!fSpecialLine) {
            fNormalBG = fRunBG;
            fNormalFG = fRunFG;
        } else if (fView.SpecialLineDefaultFg) {
            fNormalFG = fRunFG;
        }
        fView.Drawer.SetStyle(fRunStyle);
        if (Split) {
            if (Before) {
                UseNormalColors();
                fTokenRect.Right = ColumnToX(fLineSelStart);
                PaintToken(fRunText, fRunLen, fRunCharsBefore, C1, fLineSelStart);
            }
            UseSelectedColors();
            fTokenRect.Right = ColumnToX(std::min(fLineSelEnd, C2));
            PaintToken(fRunText, fRunLen, fRunCharsBefore, std::max(fLineSelStart, C1), std::min(fLineSelEnd, C2));
            if (After) {
                UseNormalColors();
                fTokenRect.Right = ColumnToX(C2);
                PaintToken(fRunText, fRunLen, fRunCharsBefore, fLineSelEnd, C2);
            }
        } else {
            if (Inside)
                UseSelectedColors();
            else
                UseNormalColors();
            fTokenRect.Right = ColumnToX(C2);
            PaintToken(fRunText, fRunLen, fRunCharsBefore, C1, C2);
        }
    }
    if (FillToEnd && fTokenRect.Left < fLineRect.Right)
        FillLineRest();
}

void TSrcLinePainter::FillLineRest() {
    // The last run left its own background here, which must not stretch to the window's edge.
    if (!fSpecialLine)
        fNormalBG = fView.Background;
    // Parts the text has already covered are skipped by FillUpTo. If the text ends at column 10
    // and the selection runs from 5 to 20, the first call does nothing, the second fills up to
    // column 20 in the selection colour and the third fills the rest.
    if (fComplexLine) {
        FillUpTo(ColumnToX(fLineSelStart), fNormalBG);
        FillUpTo(ColumnToX(fLineSelEnd), fSelectedBG);
        FillUpTo(fLineRect.Right, fNormalBG);
    } else {
        FillUpTo(fLineRect.Right, fLineSelected ? fSelectedBG : fNormalBG);
    }
}

void TSrcLinePainter::FillUpTo(int Right, TColor Background) {
    Right = std::min(Right, fLineRect.Right);
    if (fTokenRect.Left >= Right)
        return;
    fTokenRect.Right = Right;
    fView.Drawer.SetBackColor(Background);
    // With no characters to draw, the opaque flag makes this a plain fill of the rectangle.
    fView.Drawer.ExtTextOut(fTokenRect.Left, fTokenRect.Top, ETO_OPAQUE, &fTokenRect, "", 0);
    fTokenRect.Left = Right;
}

// Draws columns First to Last of Text into the token rectangle, whose right edge the caller has
// set. Column numbers less CharsBefore give 1-based positions in Text. Text itself is altered,
// with glyphs put in for spaces and spaces for tabs, so it must be a buffer the caller can spare.
void TSrcLinePainter::PaintToken(std::string& Text, int TextLen, int CharsBefore, int First, int Last) {
    // Taken before the tabs are replaced, because DrawTabGlyphs has to find them.
    const std::string Original(Text, 0, static_cast<std::size_t>(TextLen));
    bool HasTabs = false;
    for (int Index = std::max(First - CharsBefore, 1); Index <= std::min(Last - CharsBefore, TextLen); ++Index) {
        char& C = Text[static_cast<std::size_t>(Index - 1)];
        if (C == ' ' && fView.ShowSpecialChars) {
            C = SpaceGlyph;
        } else if (C == '\t') {
            C = ' ';
            HasTabs = HasTabs || fView.ShowSpecialChars;
        }
    }
    if (Last < First || fTokenRect.Right <= fTokenRect.Left)
        return;
    int X = ColumnToX(First);
    First -= CharsBefore;
    Last -= CharsBefore;
    // The piece lies wholly after the text, so only its background is painted.
    if (First > TextLen) {
        fView.Drawer.ExtTextOut(X, fTokenRect.Top, OpaqueClipped, &fTokenRect, "", 0);
    } else {
        // A character cut by the left edge is drawn from its lead byte and clipped.
        if (First > 1 && IsTrailByteAt(Text, First)) {
            // X moves back by one cell together with First, so the whole character keeps its place
            // and the rectangle hides its first half.
            --First;
            X -= fView.CharWidth;
        }
        // Limited by both the piece and the text: with TextLen 7, First 3 and Last 20 it is 5.
        const int Count = std::min(Last - First + 1, TextLen - First + 1);
        fView.Drawer.ExtTextOut(X, fTokenRect.Top, OpaqueClipped, &fTokenRect, Text.data() + First - 1, Count);
        if (HasTabs)
            DrawTabGlyphs(Original, CharsBefore, First, Last);
    }
    fTokenRect.Left = fTokenRect.Right;
}

// Centres one tab glyph in the cells each tab reaches across.
void TSrcLinePainter::DrawTabGlyphs(std::string Copy, int CharsBefore, int First, int Last) {
    // Tabs before the piece are blanked so that the search starts with those inside it.
    std::replace(Copy.begin(), Copy.begin() + std::min<std::ptrdiff_t>(First - 1, std::ssize(Copy)), '\t', ' ');
    // A width of 0 would make the remainder below divide by zero.
    const int TabWidth = std::max(fView.TabWidth, 1);
    const int CharWidth = fView.CharWidth;
    for (std::size_t Found = Copy.find('\t'); Found != std::string::npos; Found = Copy.find('\t')) {
        const int Index = static_cast<int>(Found) + 1;
        if (Index > Last)
            break;
        int N = 1;
        // N counts the cells from the tab up to its tab stop: with TabWidth 8 and a tab in column
        // 3, N is 6, for columns 3 to 8.
        while ((CharsBefore + Index + N - 1) % TabWidth != 0)
            ++N;
        // An even N has its middle on a cell boundary, so the glyph straddles it by half a cell:
        // six cells from column 3 put it half a cell into column 5. An odd N has a middle cell:
        // five cells from column 4 put it in column 6.
        const int X = ColumnToX(CharsBefore + Index + N / 2 - 1) + (N % 2 == 0 ? CharWidth / 2 : CharWidth);
        const TRect Cell{X, fTokenRect.Top, X + fView.Drawer.CellWidth(), fTokenRect.Bottom};
        fView.Drawer.ExtTextOut(X, fTokenRect.Top, OpaqueClipped, &Cell, TabGlyph, 1);
        // Blanking all the cells of this tab gives it one glyph and lets the next search move on;
        // the count stops at the end of the text.
        const std::size_t Covered = std::min(static_cast<std::size_t>(N), Copy.size() - Found);
        Copy.replace(Found, Covered, Covered, ' ');
    }
}

void PaintTextLines(const TSrcLinePaintView& View, const TRect& Clip, int FirstLine, int LastLine, int FirstCol,
                    int LastCol, int EdgeX) {
    // The painter lives for this one call, so no run or selection state passes from one paint to
    // the next.
    TSrcLinePainter(View, Clip, FirstCol, LastCol, EdgeX).PaintLines(FirstLine, LastLine);
}
