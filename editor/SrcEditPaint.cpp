// Painting of the editor: the gutter with line numbers and mark glyphs, and the text lines, each walked
// through the highlighter, merged into runs of equal look and drawn run by run with the selection, the
// special-character glyphs and the right margin. Painting only reads the editor's state.
#include "editor/SrcEdit.h"
#include "editor/SrcEditMiscProcs.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char LineEndGlyph[] = "\xB6";
constexpr char SpaceGlyph = '\xB7';
constexpr char TabGlyph[] = "\xBB";
constexpr int MinRunCapacity = 128;
constexpr int RunGrowth = 32;
constexpr UINT OpaqueClipped = ETO_OPAQUE | ETO_CLIPPED;

void FillOpaque(HDC DC, const TRect& R, TColor Color) {
    ::SetBkColor(DC, SysColorToRGB(Color));
    FillRectOpaque(DC, R);
}

// A one-pixel pen of one colour selected for a scope.
class TSolidPen {
public:
    TSolidPen(HDC DC, TColor Color) : fDC(DC), fPen(::CreatePen(PS_SOLID, 1, SysColorToRGB(Color))) {
        if (!fPen)
            throw EOutOfResources("Cannot create a pen.");
        fOld = ::SelectObject(fDC, fPen);
    }
    ~TSolidPen() {
        ::SelectObject(fDC, fOld);
        ::DeleteObject(fPen);
    }
    TSolidPen(const TSolidPen&) = delete;
    TSolidPen& operator=(const TSolidPen&) = delete;

private:
    HDC fDC;
    HPEN fPen;
    HGDIOBJ fOld = nullptr;
};

// A vertical line at X from Top down to, not including, Bottom.
void DrawVerticalLine(HDC DC, int X, int Top, int Bottom, TColor Color) {
    TSolidPen Pen(DC, Color);
    ::MoveToEx(DC, X, Top, nullptr);
    ::LineTo(DC, X, Bottom);
}

bool IsBlank(const char* Text, int Length) noexcept {
    return std::all_of(Text, Text + Length, [](char C) { return C == ' '; });
}

} // namespace

// Paints the text part of one clip rectangle line by line. The run buffer is the painter's own; the
// lines it reads are copies, so painting never changes the text.
class TSrcLinePainter {
public:
    TSrcLinePainter(TCustomSrcEdit& Edit, HDC DC, const TRect& Clip, int FirstCol, int LastCol, int EdgeX)
        : fEdit(Edit), fDC(DC), fDrawer(*Edit.TextDrawer()), fClip(Clip), fFirstCol(FirstCol), fLastCol(LastCol),
          fEdgeX(EdgeX), fEditorBackground(Edit.EditorBackground()), fShowSpecialChars(Edit.ShowSpecialChars()),
          fMode(Edit.SelectionMode()) {}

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
    int ColumnToX(int Column) const { return (Column - 1) * fEdit.CharWidth() + fEdit.TextOffset(); }
    bool ColorsIgnoredInRuns() const {
        return (fSpecialLine && !fEdit.Options().Contains(eoSpecialLineDefaultFg)) || fLineSelected;
    }

    TCustomSrcEdit& fEdit;
    HDC fDC;
    TTextDrawer& fDrawer;
    TRect fClip;
    int fFirstCol;
    int fLastCol;
    int fEdgeX; // negative: no right edge in this paint
    TColor fEditorBackground;
    bool fShowSpecialChars;
    TSrcSelectionMode fMode;

    // The selection in display positions, start before end.
    bool fAnySelection = false;
    TPoint fSelStart{};
    TPoint fSelEnd{};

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
    int fLineSelStart = 0;
    int fLineSelEnd = 0;
    bool fComplexLine = false;
    bool fLineSelected = false;

    // The run of tokens that look alike, drawn with one call.
    std::string fRunText;
    int fRunLen = 0;
    int fRunCharsBefore = 0;
    TColor fRunFG = clNone;
    TColor fRunBG = clNone;
    TFontStyles fRunStyle;
};

void TSrcLinePainter::PaintLines(int FirstLine, int LastLine) {
    ComputeSelectionInfo(FirstLine, LastLine);
    fLineRect = fClip;
    fLineRect.Bottom = (FirstLine - fEdit.TopLine()) * fEdit.LineHeight();
    TSrcCustomHighlighter* Highlighter = fEdit.Highlighter();
    if (Highlighter)
        fRunText.resize(static_cast<std::size_t>(std::max(MinRunCapacity, fEdit.CharsInWindow())));
    for (int Line = FirstLine; Line <= LastLine; ++Line) {
        fLineText = fEdit.Lines()->GetExpandedString(Line - 1);
        ComputeLineSelection(Line);
        fLineRect.Top = fLineRect.Bottom;
        fLineRect.Bottom += fEdit.LineHeight();
        ComputeLineColors(Line);
        fLineSelected = !fComplexLine && fLineSelStart > 0;
        fTokenRect = fLineRect;
        if (Highlighter && Highlighter->Enabled())
            PaintHighlightedLine(Line);
        else
            PaintPlainLine();
        if (fEdgeX >= 0)
            DrawVerticalLine(fDC, fEdgeX, fLineRect.Top, fLineRect.Bottom + 1, fEdit.RightEdgeColor());
    }
}

void TSrcLinePainter::ComputeSelectionInfo(int FirstLine, int LastLine) {
    if (fEdit.HideSelection() && !fEdit.Focused())
        return;
    TPoint Start = fEdit.BlockBegin();
    TPoint End = fEdit.BlockEnd();
    if (Start.Y > End.Y || (Start.Y == End.Y && Start.X > End.X))
        std::swap(Start, End);
    if (Start == End || End.Y < FirstLine || Start.Y > LastLine)
        return;
    if (fMode == smColumn && Start.X > End.X)
        std::swap(Start.X, End.X);
    fAnySelection = true;
    fSelStart = fEdit.LogicalToDisplayPos(Start);
    fSelEnd = fEdit.LogicalToDisplayPos(End);
}

void TSrcLinePainter::ComputeLineSelection(int Line) {
    fLineSelStart = 0;
    fLineSelEnd = 0;
    fComplexLine = false;
    if (!fAnySelection || Line < fSelStart.Y || Line > fSelEnd.Y)
        return;
    fLineSelStart = fFirstCol;
    fLineSelEnd = fLastCol + 1;
    if (fMode == smColumn || (fMode == smNormal && Line == fSelStart.Y)) {
        if (fSelStart.X > fLastCol) {
            fLineSelStart = fLineSelEnd = 0;
            return;
        }
        if (fSelStart.X > fFirstCol) {
            fLineSelStart = fSelStart.X;
            fComplexLine = true;
        }
    }
    if (fMode == smColumn || (fMode == smNormal && Line == fSelEnd.Y)) {
        if (fSelEnd.X < fFirstCol) {
            fLineSelStart = fLineSelEnd = 0;
            fComplexLine = false;
            return;
        }
        if (fSelEnd.X < fLastCol) {
            fLineSelEnd = fSelEnd.X;
            fComplexLine = true;
        }
    }
    if (fMode == smColumn)
        TCustomSrcEdit::StepOffTrailBytes(fLineText, fLineSelStart, fLineSelEnd);
}

void TSrcLinePainter::ComputeLineColors(int Line) {
    fLineFG = fEdit.Font()->Color();
    fLineBG = fEditorBackground;
    fSpecialLine = fEdit.DoOnSpecialLineColors(Line, fLineFG, fLineBG);
    fNormalFG = fLineFG;
    fNormalBG = fLineBG;
    if (fSpecialLine) {
        fSelectedFG = fLineBG;
        fSelectedBG = fLineFG;
    } else {
        fSelectedFG = fEdit.SelectedColor()->Foreground();
        fSelectedBG = fEdit.SelectedColor()->Background();
    }
}

void TSrcLinePainter::UseNormalColors() {
    fDrawer.SetForeColor(fNormalFG);
    fDrawer.SetBackColor(fNormalBG);
}

void TSrcLinePainter::UseSelectedColors() {
    fDrawer.SetForeColor(fSelectedFG);
    fDrawer.SetBackColor(fSelectedBG);
}

void TSrcLinePainter::PaintPlainLine() {
    std::string Text = fLineText;
    fDrawer.SetStyle(fEdit.Font()->Style());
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
    if (fShowSpecialChars)
        Text += LineEndGlyph;
    PaintToken(Text, static_cast<int>(Text.size()), 0, fFirstCol, fLastCol);
}

void TSrcLinePainter::PaintHighlightedLine(int Line) {
    TSrcCustomHighlighter& Highlighter = *fEdit.Highlighter();
    Highlighter.SetRange(fEdit.Lines()->GetRange(Line - 1));
    Highlighter.SetLine(fLineText, Line - 1);
    fRunLen = 0;
    TSrcHighlighterAttributes* LastAttr = nullptr;
    int Position = 0;
    int Length = 0;
    while (!Highlighter.GetEol()) {
        Position = Highlighter.GetTokenPos();
        const AnsiString Token = Highlighter.GetToken();
        Length = static_cast<int>(Token.size());
        if (Position + Length >= fFirstCol && Position <= fLastCol) {
            LastAttr = Highlighter.GetTokenAttribute();
            if (LastAttr)
                AddTokenToRun(Token.data(), Position, Length, LastAttr->Style(), LastAttr->Background(),
                              LastAttr->Foreground());
            else
                AddTokenToRun(Token.data(), Position, Length, fEdit.Font()->Style(), fLineBG, fLineFG);
        }
        Highlighter.Next();
    }
    if (fShowSpecialChars) {
        // A comment running to the line end carries its colours onto the line-end mark.
        TSrcHighlighterAttributes* Comment = Highlighter.GetDefaultAttribute(daComment);
        TSrcHighlighterAttributes* MarkAttr =
            LastAttr && LastAttr == Comment ? Comment : Highlighter.GetDefaultAttribute(daWhitespace);
        if (MarkAttr)
            AddTokenToRun(LineEndGlyph, Position + Length, 1, {}, MarkAttr->Background(), MarkAttr->Foreground());
        else
            AddTokenToRun(LineEndGlyph, Position + Length, 1, {}, fLineBG, fLineFG);
    }
    FlushTokenRun(true);
}

void TSrcLinePainter::AddTokenToRun(const char* Token, int CharsBefore, int TokenLen, TFontStyles Style,
                                    TColor Background, TColor Foreground) {
    if (Background == clNone)
        Background = fEditorBackground;
    if (Foreground == clNone)
        Foreground = fEdit.Font()->Color();
    if (fRunLen > 0) {
        const bool Blank = IsBlank(Token, TokenLen);
        const bool StyleFits =
            Style == fRunStyle || (!Style.Contains(fsUnderline) && !fRunStyle.Contains(fsUnderline) && Blank);
        const bool ColorsFit = ColorsIgnoredInRuns() || (Background == fRunBG && (Foreground == fRunFG || Blank));
        if (StyleFits && ColorsFit) {
            const int NewLen = fRunLen + TokenLen;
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

void TSrcLinePainter::FlushTokenRun(bool FillToEnd) {
    const int C1 = std::max(fFirstCol, fRunCharsBefore + 1);
    const int C2 = std::min(fLastCol, fRunCharsBefore + fRunLen + 1);
    bool Before = false;
    bool Inside = fLineSelected;
    bool After = false;
    if (fComplexLine) {
        Before = C1 < fLineSelStart;
        Inside = C1 < fLineSelEnd && C2 >= fLineSelStart;
        After = C2 >= fLineSelEnd;
    }
    const bool Split = fComplexLine && Inside && (Before || After);
    if (fRunLen > 0) {
        if (!fSpecialLine) {
            fNormalBG = fRunBG;
            fNormalFG = fRunFG;
        } else if (fEdit.Options().Contains(eoSpecialLineDefaultFg)) {
            fNormalFG = fRunFG;
        }
        fDrawer.SetStyle(fRunStyle);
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
    if (!fSpecialLine)
        fNormalBG = fEditorBackground;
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
    fDrawer.SetBackColor(Background);
    fDrawer.ExtTextOut(fTokenRect.Left, fTokenRect.Top, ETO_OPAQUE, &fTokenRect, "", 0);
    fTokenRect.Left = Right;
}

void TSrcLinePainter::PaintToken(std::string& Text, int TextLen, int CharsBefore, int First, int Last) {
    const std::string Original(Text, 0, static_cast<std::size_t>(TextLen));
    bool HasTabs = false;
    for (int Index = std::max(First - CharsBefore, 1); Index <= std::min(Last - CharsBefore, TextLen); ++Index) {
        char& C = Text[static_cast<std::size_t>(Index - 1)];
        if (C == ' ' && fShowSpecialChars) {
            C = SpaceGlyph;
        } else if (C == '\t') {
            C = ' ';
            HasTabs = HasTabs || fShowSpecialChars;
        }
    }
    if (Last < First || fTokenRect.Right <= fTokenRect.Left)
        return;
    int X = ColumnToX(First);
    First -= CharsBefore;
    Last -= CharsBefore;
    if (First > TextLen) {
        fDrawer.ExtTextOut(X, fTokenRect.Top, OpaqueClipped, &fTokenRect, "", 0);
    } else {
        // A character cut by the left edge is drawn from its lead byte and clipped.
        if (First > 1 && TCustomSrcEdit::IsTrailByte(Text, First)) {
            --First;
            X -= fEdit.CharWidth();
        }
        const int Count = std::min(Last - First + 1, TextLen - First + 1);
        fDrawer.ExtTextOut(X, fTokenRect.Top, OpaqueClipped, &fTokenRect, Text.data() + First - 1, Count);
        if (HasTabs)
            DrawTabGlyphs(Original, CharsBefore, First, Last);
    }
    fTokenRect.Left = fTokenRect.Right;
}

// Centres one tab glyph in the cells each tab reaches across.
void TSrcLinePainter::DrawTabGlyphs(std::string Copy, int CharsBefore, int First, int Last) {
    std::replace(Copy.begin(), Copy.begin() + std::min<std::ptrdiff_t>(First - 1, std::ssize(Copy)), '\t', ' ');
    const int TabWidth = std::max(fEdit.TabWidth(), 1);
    const int CharWidth = fEdit.CharWidth();
    for (std::size_t Found = Copy.find('\t'); Found != std::string::npos; Found = Copy.find('\t')) {
        const int Index = static_cast<int>(Found) + 1;
        if (Index > Last)
            break;
        int N = 1;
        while ((CharsBefore + Index + N - 1) % TabWidth != 0)
            ++N;
        const int X = ColumnToX(CharsBefore + Index + N / 2 - 1) + (N % 2 == 0 ? CharWidth / 2 : CharWidth);
        const TRect Cell{X, fTokenRect.Top, X + fDrawer.CellWidth(), fTokenRect.Bottom};
        fDrawer.ExtTextOut(X, fTokenRect.Top, OpaqueClipped, &Cell, TabGlyph, 1);
        const std::size_t Covered = std::min(static_cast<std::size_t>(N), Copy.size() - Found);
        Copy.replace(Found, Covered, Covered, ' ');
    }
}

// --- The editor's painting entry points -------------------------------------------------------------------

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
    const int TextLeft = fGutterWidth + 2;
    int FirstCol = fLeftChar;
    if (Clip.Left > TextLeft)
        FirstCol += (Clip.Left - TextLeft) / fCharWidth;
    const int LastCol = FirstCol + (Clip.Right - TextLeft + fCharWidth - 1) / fCharWidth;
    const int FirstLine = Max(fTopLine + Clip.Top / fLineHeight, fTopLine);
    const int LastLine = Min(fTopLine + (Clip.Bottom + fLineHeight - 1) / fLineHeight, LineCount());

    HideCaretIfShown();
    // The caret comes back however painting ends.
    struct TCaretRestore {
        TCustomSrcEdit& Edit;
        ~TCaretRestore() { Edit.UpdateCaret(); }
    } CaretRestore{*this};

    if (Clip.Left < fGutterWidth)
        PaintGutter({Clip.Left, Clip.Top, fGutterWidth, Clip.Bottom}, FirstLine, LastLine);
    if (fGutterWidth < Clip.Right)
        PaintTextLines({Max(Clip.Left, fGutterWidth), Clip.Top, Clip.Right, Clip.Bottom}, FirstLine, LastLine, FirstCol,
                       LastCol);
    DoOnPaint();
    DoOnPaintTransient(ttAfter);
}

void TCustomSrcEdit::PaintGutter(const TRect& AClip, int FirstLine, int LastLine) {
    // An empty text still shows line number 1.
    if (FirstLine == 1 && LastLine == 0)
        LastLine = 1;
    Canvas()->Brush()->SetColor(fGutter->Color());
    HDC DC = Canvas()->Handle();
    if (fGutter->ShowLineNumbers())
        PaintLineNumbers(DC, AClip, FirstLine, LastLine);
    else
        FillOpaque(DC, AClip, fGutter->Color());
    if (fGutterWidth - 2 <= AClip.Right) {
        DrawVerticalLine(DC, fGutterWidth - 2, AClip.Top, AClip.Bottom, Color());
        DrawVerticalLine(DC, fGutterWidth - 1, AClip.Top, AClip.Bottom, fGutter->Color());
    }
    if (fBookMarkOptions->GlyphsVisible() && fMarks->Count() > 0 && FirstLine <= LastLine)
        PaintMarks(FirstLine, LastLine);
}

TTextDrawer& TCustomSrcEdit::GutterDrawer() {
    if (fGutterDrawer)
        fGutterDrawer->SetBaseFont(fGutter->Font());
    else
        fGutterDrawer = std::make_unique<TTextDrawer>(TFontStyles{}, fGutter->Font());
    return *fGutterDrawer;
}

void TCustomSrcEdit::PaintLineNumbers(HDC DC, const TRect& AClip, int FirstLine, int LastLine) {
    const bool UseGutterFont = fGutter->UseFontStyle();
    TTextDrawer& Drawer = UseGutterFont ? GutterDrawer() : *fTextDrawer;
    TTextDrawingScope Drawing(Drawer, DC);
    if (UseGutterFont) {
        Drawer.SetForeColor(fGutter->Font()->Color());
    } else {
        Drawer.SetForeColor(Font()->Color());
        Drawer.SetStyle({});
    }
    Drawer.SetBackColor(fGutter->Color());

    TRect LineRect{AClip.Left, AClip.Top, Max(AClip.Right, fGutterWidth - 2), (FirstLine - fTopLine) * fLineHeight};
    for (int Line = FirstLine; Line <= LastLine; ++Line) {
        LineRect.Top = LineRect.Bottom;
        LineRect.Bottom = LineRect.Top + fLineHeight;
        const AnsiString Number = fGutter->FormatLineNumber(Line);
        SIZE Extent{};
        ::GetTextExtentPoint32A(DC, Number.data(), static_cast<int>(Number.size()), &Extent);
        const RECT Cell{LineRect.Left, LineRect.Top, LineRect.Right, LineRect.Bottom};
        ::ExtTextOutA(DC, fGutterWidth - fGutter->RightOffset() - 2 - Extent.cx,
                      LineRect.Top + (fLineHeight - Extent.cy) / 2, ETO_OPAQUE, &Cell, Number.data(),
                      static_cast<UINT>(Number.size()), nullptr);
    }
    if (LineRect.Bottom < AClip.Bottom) {
        const TRect Rest{LineRect.Left, LineRect.Bottom, LineRect.Right, AClip.Bottom};
        Drawer.ExtTextOut(0, 0, ETO_OPAQUE, &Rest, "", 0);
    }
}

void TCustomSrcEdit::PaintMarks(int FirstLine, int LastLine) {
    std::vector<int> Offsets(static_cast<std::size_t>(LastLine - fTopLine + 1), 0);
    const bool FirstKind = fBookMarkOptions->DrawBookmarksFirst();
    // Draws the visible marks in range of one kind in list order; tells whether the other kind is there.
    auto DrawKind = [&](bool Bookmarks) {
        bool OtherKindSeen = false;
        for (int I = 0; I < fMarks->Count(); ++I) {
            TSrcEditMark* Mark = fMarks->Items(I);
            if (!Mark->Visible() || Mark->Line() < FirstLine || Mark->Line() > LastLine)
                continue;
            if (Mark->IsBookmark() == Bookmarks)
                DrawMark(Mark, Offsets);
            else
                OtherKindSeen = true;
        }
        return OtherKindSeen;
    };
    if (DrawKind(FirstKind))
        DrawKind(!FirstKind);
}

void TCustomSrcEdit::DrawMark(TSrcEditMark* Mark, std::vector<int>& Offsets) {
    const int L = Mark->Line() - fTopLine;
    int& Offset = Offsets[static_cast<std::size_t>(L)];
    const int Index = Mark->ImageIndex();
    TCustomImageList* Images = fBookMarkOptions->BookmarkImages();
    if (Images && !Mark->InternalImage()) {
        if (Index < 0 || Index >= Images->Count())
            return;
        if (Mark->IsBookmark() == fBookMarkOptions->DrawBookmarksFirst())
            Offset = 0;
        else if (Offset == 0)
            Offset = fBookMarkOptions->Xoffset();
        Images->Draw(Canvas(), fBookMarkOptions->LeftMargin() + Offset, L * fLineHeight, Index, true);
        Offset += fBookMarkOptions->Xoffset();
        return;
    }
    if (Index < 0 || Index >= TSrcInternalImage::GlyphCount)
        return;
    if (!fInternalImages)
        fInternalImages = std::make_unique<TSrcInternalImage>();
    // Only the first built-in glyph of a line is drawn; the others would cover each other.
    if (Offset == 0)
        fInternalImages->DrawGlyph(Canvas(), Index, fBookMarkOptions->LeftMargin(), L * fLineHeight, fLineHeight);
    Offset += fBookMarkOptions->Xoffset();
}

void TCustomSrcEdit::PaintTextLines(TRect AClip, int FirstLine, int LastLine, int FirstCol, int LastCol) {
    const int EdgeX = fTextOffset + fRightEdge * fCharWidth;
    const bool EdgeShown = fRightEdge > 0 && AClip.Left <= EdgeX && EdgeX <= AClip.Right;
    HDC DC = Canvas()->Handle();
    const TColor Background = EditorBackground();
    if (AClip.Left < fGutterWidth + 2) {
        FillOpaque(DC, {Max(AClip.Left, fGutterWidth), AClip.Top, fGutterWidth + 2, AClip.Bottom}, Background);
        AClip.Left = fGutterWidth + 2;
    }
    if (LastLine >= FirstLine) {
        fTextDrawer->SetStyle(Font()->Style());
        TTextDrawingScope Drawing(*fTextDrawer, DC);
        TSrcLinePainter(*this, DC, AClip, FirstCol, LastCol, EdgeShown ? EdgeX : -1).PaintLines(FirstLine, LastLine);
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
