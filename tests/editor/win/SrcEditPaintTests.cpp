// Painting of the editor, read back from a DIB: which colours land in which cells of the gutter and the
// text. Text pixels are only classified by tint, never compared with exact anti-aliased values.
#include "tests/editor/win/SrcEditFixture.h"

#include <algorithm>
#include <functional>

namespace {

// A TColor holds red in its low byte, then green, then blue, so PureBlue is 0x00FF0000. The greys,
// SelectionBack and EdgeColor pass none of the tint tests below, nor Dark, so a background in one
// of them never counts as ink.
constexpr TColor White = 0x00FFFFFF;
constexpr TColor Black = 0x00000000;
constexpr TColor PureRed = 0x000000FF;
constexpr TColor PureGreen = 0x0000FF00;
constexpr TColor PureBlue = 0x00FF0000;
constexpr TColor GutterGrey = 0x00D0D0D0;
constexpr TColor SelectionBack = 0x00800080;
constexpr TColor EdgeColor = 0x0000C0C0;
constexpr TColor CommentBack = 0x00E0E0E0;

int Red(TColor C) {
    return static_cast<int>(C & 0xFF);
}
int Green(TColor C) {
    return static_cast<int>((C >> 8) & 0xFF);
}
int Blue(TColor C) {
    return static_cast<int>((C >> 16) & 0xFF);
}

// The winning channel must lead both others by more than 60, so at most one of the three tints
// fits a pixel. Red text blended into white still counts at (255, 194, 194), but paler edge pixels
// at (255, 195, 195) do not.
bool Reddish(TColor C) {
    return Red(C) > Green(C) + 60 && Red(C) > Blue(C) + 60;
}
bool Greenish(TColor C) {
    return Green(C) > Red(C) + 60 && Green(C) > Blue(C) + 60;
}
bool Bluish(TColor C) {
    return Blue(C) > Red(C) + 60 && Blue(C) > Green(C) + 60;
}
// Ink of black text on a light ground, anti-aliased or not.
bool Dark(TColor C) {
    // All three channels must be below 128, so saturated token colours never count: pure red has
    // 255 in one channel. Black at just over half coverage on white, about 127 in each channel,
    // does count.
    return Red(C) < 128 && Green(C) < 128 && Blue(C) < 128;
}

// Words are tokens: "key..." a bold red keyword, "//..." a comment to the line end, "?..." a token the
// highlighter has no attribute for, anything else a green identifier; runs of blanks are whitespace.
// Without default attributes it stands for a language that defines none.
class TWordHighlighter : public TSrcCustomHighlighter {
    QUILL_CLASS(TWordHighlighter, TSrcCustomHighlighter)

public:
    TWordHighlighter(TComponent* AOwner, bool WithDefaults)
        : TSrcCustomHighlighter(AOwner), fWithDefaults(WithDefaults) {
        // The four attributes are declared further down, but their member initialisers have
        // already run when this body starts, so the pointers are valid here.
        for (auto* Attr : {Key, Ident, Comment, Space})
            AddAttribute(Attr);
        Key->SetForeground(PureRed);
        Key->SetStyle({fsBold});
        Ident->SetForeground(PureGreen);
        Comment->SetForeground(PureBlue);
        Comment->SetBackground(CommentBack);
    }

    TSrcHighlighterAttributes* GetDefaultAttribute(int Index) const override {
        // A null result here makes the editor paint the line end and the area after it without
        // help from the highlighter. With defaults on, only the comment and whitespace indexes
        // have an attribute; other indexes still give null.
        if (!fWithDefaults)
            return nullptr;
        return Index == daComment ? Comment : Index == daWhitespace ? Space : nullptr;
    }
    // The line is finished when the current token would start at its end. An empty line is
    // therefore finished directly after SetLine.
    bool GetEol() const override { return fStart >= static_cast<int>(fLine.size()); }
    AnsiString GetToken() const override { return fLine.substr(fStart, fEnd - fStart); }
    TSrcHighlighterAttributes* GetTokenAttribute() const override {
        const AnsiString Token = GetToken();
        // One character decides, because FindEnd never mixes blanks and other characters outside a
        // comment, and a comment starts with a slash. Needs a current token, so callers check
        // GetEol first.
        if (IsBlank(Token[0]))
            return Space;
        if (Token.rfind("key", 0) == 0)
            return Key;
        if (Token.rfind("//", 0) == 0)
            return Comment;
        return Token[0] == '?' ? nullptr : Ident;
    }
    int GetTokenKind() const override { return 0; }
    int GetTokenPos() const override { return fStart; }
    void Next() override {
        // Tokens follow each other without gaps. At the line end the start equals the size and
        // FindEnd leaves the end there too, so a further call changes nothing.
        fStart = fEnd;
        FindEnd();
    }
    // Makes the first token current at once, with no Next needed. The line number is ignored
    // because no state passes from one line to the next.
    void SetLine(const AnsiString& NewValue, int) override {
        fLine = NewValue;
        fStart = 0;
        FindEnd();
    }

    TSrcHighlighterAttributes* Key = new TSrcHighlighterAttributes("Key");
    TSrcHighlighterAttributes* Ident = new TSrcHighlighterAttributes("Ident");
    TSrcHighlighterAttributes* Comment = new TSrcHighlighterAttributes("Comment");
    TSrcHighlighterAttributes* Space = new TSrcHighlighterAttributes("Space");

private:
    static bool IsBlank(char C) { return C == ' ' || C == '\t'; }
    // Sets fEnd for the token at fStart. "key //c" splits into offsets 0 to 3, 3 to 4 and 4 to 7,
    // ends excluded. The slashes count only at a token's start: "a//b" stays a single identifier.
    void FindEnd() {
        const auto Size = static_cast<int>(fLine.size());
        fEnd = fStart;
        if (fStart >= Size)
            return;
        // The comment test comes before the blank scan, since a comment runs over its inner blanks
        // to the end of the line. With a single character left, compare looks at that one only and
        // does not match.
        if (fLine.compare(static_cast<std::size_t>(fStart), 2, "//") == 0) {
            fEnd = Size;
            return;
        }
        const bool Blank = IsBlank(fLine[static_cast<std::size_t>(fStart)]);
        while (fEnd < Size && IsBlank(fLine[static_cast<std::size_t>(fEnd)]) == Blank)
            ++fEnd;
    }

    bool fWithDefaults;
    AnsiString fLine;
    // The current token covers offsets fStart up to but not including fEnd, counted from 0, while
    // the columns used in the tests count from 1.
    int fStart = 0;
    int fEnd = 0;
};

class EditorPaintTest : public SrcEditFixture {
protected:
    EditorPaintTest() {
        // Without border and scroll bars, the pixel positions computed from the gutter width, text
        // offset and line height can be used directly on the painted surface.
        Edit->SetBorderStyle(bsNone);
        Edit->SetScrollBars(ssNone);
        Edit->SetColor(White);
        Edit->Font()->SetColor(Black);
        // Blank rows under the characters show each cell's background alone.
        Edit->SetExtraLineSpacing(3);
        Edit->Gutter()->SetColor(GutterGrey);
        Edit->Gutter()->Font()->SetColor(PureRed);
        Edit->SelectedColor()->SetBackground(SelectionBack);
        Edit->SelectedColor()->SetForeground(White);
        // At 0 no edge line shows, so the edge colour set next appears only in tests that choose a
        // column themselves.
        Edit->SetRightEdge(0);
        Edit->SetRightEdgeColor(EdgeColor);
        Edit->OnSpecialLineColors = {this, &EditorPaintTest::SpecialLineColors};
    }

    // Line SpecialLine is painted white on blue.
    void SpecialLineColors(TObject*, int Line, bool& Special, TColor& FG, TColor& BG) {
        // Leaves the out parameters untouched for other lines, so those keep their normal colours.
        if (Line != SpecialLine)
            return;
        Special = true;
        FG = White;
        BG = PureBlue;
    }

    TWordHighlighter* UseHighlighter(bool WithDefaults = true) {
        // The form is passed as the owner, and the returned pointer is only for changing
        // attributes later in the test.
        auto* Highlighter = new TWordHighlighter(Host.Form(), WithDefaults);
        Edit->SetHighlighter(Highlighter);
        return Highlighter;
    }

    // Every call paints onto a surface of its own, so an earlier picture stays as it was when the
    // editor is changed and painted again.
    std::unique_ptr<testhost::TDibSurface> Paint() { return testhost::PaintControl(Edit); }

    // Counted from 1 and read during painting, so it must be set before Paint. The initial 0
    // matches no line.
    int SpecialLine = 0;

    // The cells of columns First..Last of a line (both from 1).
    TRect Cells(int Line, int First, int Last) const {
        // Right and bottom are exclusive, as in Count. With cells 8 pixels wide, columns 9 to 13
        // run from 64 up to but not including 104 pixels after the text offset.
        const int Top = (Line - Edit->TopLine()) * Edit->LineHeight();
        return {Edit->TextOffset() + (First - 1) * Edit->CharWidth(), Top,
                Edit->TextOffset() + Last * Edit->CharWidth(), Top + Edit->LineHeight()};
    }
    // The background of a cell, from its blank bottom row.
    TColor CellBackground(const testhost::TDibSurface& S, int Line, int Column) const {
        const TRect R = Cells(Line, Column, Column);
        // Reads a single pixel, so it relies on the extra line spacing set in the constructor:
        // without those rows a descender could reach the sampled pixel and hide the background.
        return S.Pixel((R.Left + R.Right) / 2, R.Bottom - 1);
    }

    static int Count(const testhost::TDibSurface& S, const TRect& R, const std::function<bool(TColor)>& Test) {
        int Result = 0;
        // Clips the rectangle to the surface so that Pixel is never asked for a point outside. A
        // rectangle wholly outside gives 0, so an expected count of 0 says something only where
        // the cells are really on the surface.
        for (int Y = std::max(R.Top, 0); Y < std::min(R.Bottom, S.Height()); ++Y)
            for (int X = std::max(R.Left, 0); X < std::min(R.Right, S.Width()); ++X)
                Result += Test(S.Pixel(X, Y)) ? 1 : 0;
        return Result;
    }
};

// --- Gutter -------------------------------------------------------------------------------------------

TEST_F(EditorPaintTest, GutterShowsRightAlignedNumbersOfTheShownLinesInItsOwnWidth) {
    SetLines({"one", "two", "three"});
    Edit->Gutter()->SetShowLineNumbers(true);
    const int Width = Edit->GutterWidth();
    EXPECT_EQ(Width, Edit->Gutter()->GetRealWidth(Edit->CharWidth()));
    const auto S = Paint();
    const int LineHeight = Edit->LineHeight();
    // The 2 stands for the gutter's last two pixel columns, a white one and a grey one, which are
    // checked separately after the loop. A one-digit number must fit into the single character
    // width left of this position.
    const int NumbersRight = Width - Edit->Gutter()->RightOffset() - 2;
    for (int Line = 1; Line <= 3; ++Line) {
        const TRect Strip{0, (Line - 1) * LineHeight, Width - 2, Line * LineHeight};
        SCOPED_TRACE(Line);
        EXPECT_GT(Count(*S, {NumbersRight - Edit->CharWidth(), Strip.Top, NumbersRight, Strip.Bottom}, Reddish), 0)
            << "the last digit stands just left of the right offset";
        EXPECT_EQ(Count(*S, {NumbersRight, Strip.Top, Width, Strip.Bottom}, Reddish), 0);
        EXPECT_EQ(Count(*S, {0, Strip.Top, NumbersRight - Edit->CharWidth(), Strip.Bottom}, Reddish), 0)
            << "a one-digit number has no other digits";
    }
    EXPECT_TRUE(S->AllColor({0, 3 * LineHeight, Width - 2, S->Height()}, GutterGrey)) << "no number below the text";
    EXPECT_TRUE(S->AllColor({Width - 2, 0, Width - 1, S->Height()}, White)) << "edge in the editor's colour";
    EXPECT_TRUE(S->AllColor({Width - 1, 0, Width, S->Height()}, GutterGrey));
    EXPECT_TRUE(S->AllColor({Width, 0, Width + 2, S->Height()}, White)) << "gap before the text";
}

TEST_F(EditorPaintTest, EmptyTextShowsLineNumberOne) {
    Edit->Gutter()->SetShowLineNumbers(true);
    const auto S = Paint();
    const int LineHeight = Edit->LineHeight();
    EXPECT_GT(Count(*S, {0, 0, Edit->GutterWidth(), LineHeight}, Reddish), 0);
    EXPECT_EQ(Count(*S, {0, LineHeight, Edit->GutterWidth(), S->Height()}, Reddish), 0);
    EXPECT_TRUE(S->AllColor({Edit->GutterWidth(), 0, S->Width(), S->Height()}, White));
}

TEST_F(EditorPaintTest, GutterWithoutNumbersIsPlain) {
    SetLines({"one", "two"});
    const auto S = Paint();
    EXPECT_EQ(Edit->GutterWidth(), 30);
    // Stops at 28 of the 30 pixels because the last two columns hold the edge.
    EXPECT_TRUE(S->AllColor({0, 0, 28, S->Height()}, GutterGrey));
}

TEST_F(EditorPaintTest, NumbersInTheGutterFontLeaveTheEditorsFontRecordAlone) {
    SetLines({"one", "two"});
    Edit->Gutter()->SetShowLineNumbers(true);
    ASSERT_TRUE(Edit->Gutter()->UseFontStyle());
    Paint(); // the first paint makes what painting keeps
    const TFontStock& Stock = Edit->TextDrawer()->FontStock();
    TFontsInfoRec* Record = Stock.FontsInfo();
    ASSERT_EQ(Record->RefCount, 1) << "no other editor shares the font, so releasing it would free it";
    const HFONT Handle = Stock.FontHandle();
    // Counted after the first paint, so that objects painting keeps for later are in both numbers.
    // The 20 repeats below let even one lost object per paint add up.
    const int Brushes = testhost::CreatableBrushCount();

    for (int I = 0; I < 20; ++I)
        Paint();
    EXPECT_EQ(Stock.FontsInfo(), Record);
    EXPECT_EQ(Record->RefCount, 1);
    EXPECT_EQ(Stock.FontHandle(), Handle) << "the editor's font handle is neither deleted nor made again";
    EXPECT_EQ(testhost::CreatableBrushCount(), Brushes) << "painting leaks no GDI objects";
}

// --- Tokens -------------------------------------------------------------------------------------------

TEST_F(EditorPaintTest, TokensAreDrawnInTheirAttributesColoursAndBackgrounds) {
    UseHighlighter();
    // Columns: keyword 1 to 7, ident 9 to 13, ?what 15 to 19 and the comment 21 to 27, with a
    // blank in each of 8, 14 and 20.
    SetLines({"keyword ident ?what // note"});
    const auto S = Paint();
    struct Case {
        const char* Name;
        int First, Last;
        bool (*Tint)(TColor);
    } const Cases[] = {{"keyword", 1, 7, Reddish}, {"ident", 9, 13, Greenish}, {"comment", 21, 27, Bluish}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TRect R = Cells(1, C.First, C.Last);
        EXPECT_GT(Count(*S, R, C.Tint), 0);
        for (auto* Other : {Reddish, Greenish, Bluish}) {
            // The tint functions are compared by address, so each token is checked for its own
            // colour and for the absence of the two others.
            if (Other == C.Tint)
                continue;
            EXPECT_EQ(Count(*S, R, Other), 0);
        }
    }
    EXPECT_GT(Count(*S, Cells(1, 15, 19), Dark), 0) << "a token without attribute takes the editor's font colour";
    EXPECT_EQ(CellBackground(*S, 1, 21), CommentBack);
    EXPECT_EQ(CellBackground(*S, 1, 27), CommentBack);
    EXPECT_EQ(CellBackground(*S, 1, 28), White) << "the rest of the line has the editor's background";
    EXPECT_EQ(CellBackground(*S, 1, 8), White);
}

TEST_F(EditorPaintTest, AttributeStyleChangesTheGlyphsButNotTheCells) {
    TWordHighlighter* Highlighter = UseHighlighter();
    SetLines({"keyword ident"});
    const TRect Keyword = Cells(1, 1, 7);
    // The temporary surface lives until the end of this statement, long enough to be counted. The
    // same rectangle serves both paints, because a style must not move the cells.
    const int BoldInk = Count(*Paint(), Keyword, Reddish);
    Highlighter->Key->SetStyle({});
    const auto Plain = Paint();
    EXPECT_GT(BoldInk, Count(*Plain, Keyword, Reddish)) << "bold strokes are wider";
    EXPECT_GT(Count(*Plain, Cells(1, 9, 13), Greenish), 0) << "the next token stays in its cells";
}

TEST_F(EditorPaintTest, SpecialLineColoursOverrideTheTokens) {
    UseHighlighter();
    SetLines({"keyword ident", "keyword ident"});
    SpecialLine = 2;
    const auto S = Paint();
    EXPECT_EQ(CellBackground(*S, 2, 3), PureBlue);
    // The text ends at column 13, so column 30 tests the fill behind it.
    EXPECT_EQ(CellBackground(*S, 2, 30), PureBlue) << "also after the text";
    EXPECT_EQ(Count(*S, Cells(2, 1, 13), Reddish), 0);
    EXPECT_GT(Count(*S, Cells(1, 1, 7), Reddish), 0) << "other lines keep their tokens' colours";
}

// --- Selection ----------------------------------------------------------------------------------------

struct SelectionCase {
    const char* Name;
    TSrcSelectionMode Mode;
    TPoint Begin, End;
    // Per line 1..4: the selected columns [First, Last] among columns 1..20; First 0 for none.
    int Selected[4][2];
};

class EditorSelectionPaintTest : public EditorPaintTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(EditorSelectionPaintTest, SelectedCellsHaveTheSelectionBackground) {
    const SelectionCase& C = GetParam();
    UseHighlighter();
    SetLines({"key one two", "key one two", "key one two", "key one two"});
    // The lines have 11 characters, but one case puts its block between columns 10 and 16, so
    // columns past the line end have to be allowed before the block is set.
    Edit->SetOptionFlag(eoScrollPastEol, true);
    Edit->SetSelectionMode(C.Mode);
    Edit->SetBlockBegin(C.Begin);
    Edit->SetBlockEnd(C.End);
    const auto S = Paint();
    for (int Line = 1; Line <= 4; ++Line)
        for (int Column = 1; Column <= 20; ++Column) {
            const auto& Range = C.Selected[Line - 1];
            const bool Expected = Range[0] > 0 && Column >= Range[0] && Column <= Range[1];
            // Comparing two truth values checks both directions: a selected cell without the
            // colour fails, and so does an unselected cell that has it.
            EXPECT_EQ(CellBackground(*S, Line, Column) == SelectionBack, Expected)
                << "line " << Line << " column " << Column;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EditorSelectionPaintTest,
    ::testing::Values(SelectionCase{"Normal", smNormal, {3, 1}, {5, 3}, {{3, 20}, {1, 20}, {1, 4}, {0, 0}}},
                      SelectionCase{"NormalBackwards", smNormal, {5, 3}, {3, 1}, {{3, 20}, {1, 20}, {1, 4}, {0, 0}}},
                      SelectionCase{"OneLine", smNormal, {2, 2}, {6, 2}, {{0, 0}, {2, 5}, {0, 0}, {0, 0}}},
                      SelectionCase{"Column", smColumn, {6, 1}, {3, 3}, {{3, 5}, {3, 5}, {3, 5}, {0, 0}}},
                      SelectionCase{
                          "ColumnBeyondTheText", smColumn, {10, 2}, {16, 3}, {{0, 0}, {10, 15}, {10, 15}, {0, 0}}},
                      SelectionCase{"Line", smLine, {5, 2}, {2, 3}, {{0, 0}, {1, 20}, {1, 20}, {0, 0}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(EditorPaintTest, SelectedTextIsDrawnInTheSelectionForeground) {
    UseHighlighter();
    SetLines({"keyword"});
    Edit->SetBlockBegin({1, 1});
    // The block covers columns 1 to 3 and so ends inside the token, which has to be drawn in two
    // colours.
    Edit->SetBlockEnd({4, 1});
    const auto S = Paint();
    EXPECT_EQ(Count(*S, Cells(1, 1, 3), Reddish), 0);
    EXPECT_GT(Count(*S, Cells(1, 4, 7), Reddish), 0) << "the unselected rest of the token keeps its colour";
}

TEST_F(EditorPaintTest, HiddenSelectionIsNotShownWithoutFocus) {
    SetLines({"one two"});
    Edit->SetBlockBegin({1, 1});
    Edit->SetBlockEnd({4, 1});
    Edit->SetHideSelection(true);
    // Hiding depends on the focus, so the test would prove nothing with a focused editor.
    ASSERT_FALSE(Edit->Focused());
    EXPECT_EQ(Count(*Paint(), Cells(1, 1, 3), [](TColor C) { return C == SelectionBack; }), 0);
    // The block is still set and shows up again, so the count of 0 above came from hiding and not
    // from a lost selection.
    Edit->SetHideSelection(false);
    EXPECT_EQ(CellBackground(*Paint(), 1, 2), SelectionBack);
}

// --- Special characters -------------------------------------------------------------------------------

TEST_F(EditorPaintTest, SpecialCharactersShowBlanksTabsAndLineEnds) {
    struct Case {
        const char* Name;
        bool Highlighter;
    } const Cases[] = {{"plain", false}, {"highlighted", true}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Edit->SetHighlighter(C.Highlighter ? UseHighlighter() : nullptr);
        Edit->SetTabWidth(4);
        SetLines({"?a ?b", "\t?x"});
        // The cells are shown to be free of ink first, so ink found after switching the option on
        // must come from the marks.
        const auto Before = Paint();
        EXPECT_EQ(Count(*Before, Cells(1, 3, 3), Dark), 0);
        EXPECT_EQ(Count(*Before, Cells(1, 6, 6), Dark), 0);
        EXPECT_EQ(Count(*Before, Cells(2, 1, 4), Dark), 0);
        Edit->SetOptionFlag(eoShowSpecialChars, true);
        const auto After = Paint();
        EXPECT_GT(Count(*After, Cells(1, 3, 3), Dark), 0) << "a blank shows a dot";
        EXPECT_GT(Count(*After, Cells(1, 6, 6), Dark), 0) << "the line end shows a mark";
        EXPECT_EQ(Count(*After, Cells(1, 7, 10), Dark), 0);
        // The tab's glyph sits in the middle of its four cells, not in the outer halves of the outer cells.
        const TRect Tab = Cells(2, 1, 4);
        const int Half = Edit->CharWidth() / 2;
        EXPECT_GT(Count(*After, Tab, Dark), 0) << "a tab shows its glyph";
        EXPECT_EQ(Count(*After, {Tab.Left, Tab.Top, Tab.Left + Half, Tab.Bottom}, Dark), 0);
        EXPECT_EQ(Count(*After, {Tab.Right - Half, Tab.Top, Tab.Right, Tab.Bottom}, Dark), 0);
        EXPECT_EQ(Edit->Lines()->Get(0), "?a ?b") << "painting never changes the text";
        EXPECT_EQ(Edit->Lines()->Get(1), "\t?x");
        // The editor is shared by both rounds, and the next one starts by expecting no marks.
        Edit->SetOptionFlag(eoShowSpecialChars, false);
    }
}

TEST_F(EditorPaintTest, LineEndMarkTakesTheCommentColoursInsideAComment) {
    UseHighlighter();
    Edit->SetOptionFlag(eoShowSpecialChars, true);
    // The mark stands in the cell after the last character: column 8 behind the comment, column 4
    // behind the plain keyword.
    SetLines({"key //c", "key"});
    const auto S = Paint();
    EXPECT_GT(Count(*S, Cells(1, 8, 8), Bluish), 0);
    EXPECT_EQ(CellBackground(*S, 1, 8), CommentBack);
    EXPECT_EQ(Count(*S, Cells(2, 4, 4), Bluish), 0);
    EXPECT_EQ(CellBackground(*S, 2, 4), White);
}

TEST_F(EditorPaintTest, HighlighterWithoutDefaultAttributesPaintsTheLineEndInTheLineColours) {
    UseHighlighter(false);
    Edit->SetOptionFlag(eoShowSpecialChars, true);
    SpecialLine = 2;
    // These tokens have no attribute either, so nothing on the two lines takes a colour from the
    // highlighter. The line end is column 3.
    SetLines({"?a", "?a"});
    const auto S = Paint();
    EXPECT_GT(Count(*S, Cells(1, 3, 3), Dark), 0);
    EXPECT_EQ(CellBackground(*S, 1, 3), White);
    EXPECT_EQ(CellBackground(*S, 2, 3), PureBlue);
}

// --- Right edge and the area below the text -----------------------------------------------------------

TEST_F(EditorPaintTest, RightEdgeCrossesLinesAndTheAreaBelow) {
    UseHighlighter();
    SetLines({"key one two three four five six seven", "key"});
    const auto Without = Paint();
    EXPECT_EQ(Without->CountColor({0, 0, Without->Width(), Without->Height()}, EdgeColor), 0);
    Edit->SetRightEdge(10);
    const auto S = Paint();
    // The edge is one pixel wide and lies on the first pixel of column 11. The long first line has
    // text there, so the full-height check also shows that the text does not cover the edge.
    const int X = Edit->TextOffset() + 10 * Edit->CharWidth();
    EXPECT_TRUE(S->AllColor({X, 0, X + 1, S->Height()}, EdgeColor));
    EXPECT_EQ(S->CountColor({0, 0, X, S->Height()}, EdgeColor), 0);
    EXPECT_EQ(S->CountColor({X + 1, 0, S->Width(), S->Height()}, EdgeColor), 0);
}

TEST_F(EditorPaintTest, AreaBelowTheTextHasTheEditorBackground) {
    TWordHighlighter* Highlighter = UseHighlighter();
    SetLines({"key", "key"});
    // Starts at the gutter's right side, so the gap before the text is included, and below the two
    // lines of text.
    const TRect Below{Edit->GutterWidth(), 2 * Edit->LineHeight(), Edit->Width(), Edit->Height()};
    EXPECT_TRUE(Paint()->AllColor(Below, White));
    Highlighter->Space->SetBackground(PureGreen);
    const auto S = Paint();
    EXPECT_TRUE(S->AllColor(Below, PureGreen)) << "the whitespace attribute's background wins";
    EXPECT_EQ(CellBackground(*S, 1, 10), PureGreen);
}

// --- Bookmark glyphs ----------------------------------------------------------------------------------

TEST_F(EditorPaintTest, BookmarkGlyphsStandOnTheirLines) {
    SetLines({"a", "b", "c", "d", "e"});
    Edit->SetBookMark(1, 1, 2);
    Edit->SetBookMark(7, 1, 4);
    // Counts paper-coloured pixels in the gutter strip of one line. Only whether the result is
    // above 0 matters to the callers.
    auto GlyphRows = [&](const testhost::TDibSurface& S, int Line) {
        return Count(S, {0, (Line - 1) * Edit->LineHeight(), Edit->GutterWidth(), Line * Edit->LineHeight()},
                     [](TColor C) { return C == BookmarkGlyphPaper; });
    };
    const auto S = Paint();
    for (int Line = 1; Line <= 5; ++Line)
        EXPECT_EQ(GlyphRows(*S, Line) > 0, Line == 2 || Line == 4) << "line " << Line;
    const int Margin = Edit->BookMarkOptions()->LeftMargin();
    const int Middle = Edit->LineHeight() + Edit->LineHeight() / 2;
    EXPECT_EQ(S->Pixel(Margin, Middle), BookmarkGlyphFrame) << "the glyph starts at the left margin";
    EXPECT_EQ(S->Pixel(Margin - 1, Middle), GutterGrey);
    // Different numbers show different digits.
    const TRect First{Margin, Edit->LineHeight(), Margin + 11, 2 * Edit->LineHeight()};
    const TRect Second{Margin, 3 * Edit->LineHeight(), Margin + 11, 4 * Edit->LineHeight()};
    auto Ink = [](TColor C) { return C == BookmarkGlyphInk; };
    EXPECT_GT(Count(*S, First, Ink), 0);
    EXPECT_NE(Count(*S, First, Ink), Count(*S, Second, Ink));

    // Only the display is switched off; the bookmarks set above are not removed.
    Edit->BookMarkOptions()->SetGlyphsVisible(false);
    const auto Hidden = Paint();
    EXPECT_EQ(GlyphRows(*Hidden, 2) + GlyphRows(*Hidden, 4), 0);
}

// The rows, top down, where column X of Bitmap is no longer Sentinel.
std::vector<int> TouchedRows(TBitmap& Bitmap, int X, TColor Sentinel) {
    std::vector<int> Rows;
    // Works only if the drawing never uses the sentinel colour itself, since such a pixel would
    // look untouched.
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        if (Bitmap.Canvas()->Pixels(X, Y) != Sentinel)
            Rows.push_back(Y);
    return Rows;
}

// Both ends are included; a last row before the first gives an empty list.
std::vector<int> RowRange(int First, int Last) {
    std::vector<int> Rows;
    for (int Y = First; Y <= Last; ++Y)
        Rows.push_back(Y);
    return Rows;
}

TEST(BookmarkGlyphStripTest, AGlyphIsCentredInItsLineOrLosesRowsEvenlyAtBothEnds) {
    constexpr TColor Sentinel = 0x00123456;
    // A position away from the corner leaves untouched pixels above and to the left, where drawing
    // too far out would show.
    constexpr int X = 4;
    constexpr int Y = 6;
    TSrcInternalImage Glyphs;
    ASSERT_EQ(Glyphs.Width(), 11);
    ASSERT_EQ(Glyphs.Height(), 14);
    struct TCase {
        const char* Name;
        int LineHeight;
        std::vector<int> Rows;
    };
    // With 14 glyph rows, a line of 20 leaves 6 rows, 3 of them above, so rows 9 to 22 are drawn.
    // A line of 10 drops 2 glyph rows at each end and fills rows 6 to 15.
    const TCase Cases[] = {
        {"taller line: 3 rows free above", 20, RowRange(Y + 3, Y + 16)},
        {"as tall as the glyph", 14, RowRange(Y, Y + 13)},
        {"shorter line: the middle 10 rows", 10, RowRange(Y, Y + 9)},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TBitmap Bitmap;
        Bitmap.SetSize(X + 20, Y + 30);
        Bitmap.Canvas()->Brush()->SetColor(Sentinel);
        Bitmap.Canvas()->FillRect({0, 0, Bitmap.Width(), Bitmap.Height()});
        Glyphs.DrawGlyph(Bitmap.Canvas(), 0, X, Y, Case.LineHeight);
        EXPECT_EQ(TouchedRows(Bitmap, X, Sentinel), Case.Rows);
        EXPECT_EQ(TouchedRows(Bitmap, X - 1, Sentinel), std::vector<int>{});
        EXPECT_EQ(TouchedRows(Bitmap, X + 11, Sentinel), std::vector<int>{}) << "11 pixels wide";
        // The frame's top row shows only when the whole glyph fits.
        const TColor FirstRowInside = Bitmap.Canvas()->Pixels(X + 1, Case.Rows.front());
        EXPECT_EQ(FirstRowInside, Case.LineHeight >= 14 ? BookmarkGlyphFrame : BookmarkGlyphPaper);
    }
}

TEST(BookmarkGlyphStripTest, EachNumberHasItsOwnDigitAndNumbersOutsideTheStripDrawNothing) {
    constexpr TColor Sentinel = 0x00123456;
    TSrcInternalImage Glyphs;
    std::vector<std::vector<bool>> Inks;
    // Runs one step past both ends of the valid range 0 to 9.
    for (int Number = -1; Number <= 10; ++Number) {
        SCOPED_TRACE(Number);
        TBitmap Bitmap;
        Bitmap.SetSize(11, 14);
        Bitmap.Canvas()->Brush()->SetColor(Sentinel);
        Bitmap.Canvas()->FillRect({0, 0, 11, 14});
        Glyphs.DrawGlyph(Bitmap.Canvas(), Number, 0, 0, 14);
        std::vector<bool> Ink;
        int Untouched = 0;
        for (int PY = 0; PY < 14; ++PY)
            for (int PX = 0; PX < 11; ++PX) {
                const TColor C = Bitmap.Canvas()->Pixels(PX, PY);
                // Records the digit's shape as one flag per pixel, row by row, 154 in all, so two
                // digits with equally many ink pixels still differ.
                Ink.push_back(C == BookmarkGlyphInk);
                Untouched += C == Sentinel ? 1 : 0;
            }
        if (Number < 0 || Number > 9) {
            EXPECT_EQ(Untouched, 11 * 14);
            continue;
        }
        // A valid glyph covers its whole 11 by 14 box, leaving no background visible.
        EXPECT_EQ(Untouched, 0);
        EXPECT_NE(std::count(Ink.begin(), Ink.end(), true), 0);
        // Each digit is compared with all earlier ones, which makes 45 pairs for the ten numbers.
        for (const std::vector<bool>& Other : Inks)
            EXPECT_NE(Ink, Other) << "two numbers share a digit";
        Inks.push_back(Ink);
    }
}

TEST_F(EditorPaintTest, OnlyTheFirstBuiltInGlyphOfALineIsDrawn) {
    SetLines({"a", "b"});
    Edit->SetBookMark(1, 1, 1);
    const auto One = Paint();
    Edit->SetBookMark(8, 1, 1);
    const auto Two = Paint();
    for (int Y = 0; Y < Edit->LineHeight(); ++Y)
        for (int X = 0; X < Edit->GutterWidth(); ++X)
            ASSERT_EQ(Two->Pixel(X, Y), One->Pixel(X, Y)) << "at " << X << "," << Y;
}

TEST_F(EditorPaintTest, ImageListMarksFollowTheBookmarksOfTheirLine) {
    SetLines({"a", "b"});
    auto* Images = new TImageList(Host.Form());
    Images->SetWidth(8);
    Images->SetHeight(8);
    Images->SetMasked(false);
    // The order of adding gives the image indexes: red is 0, green 1 and blue 2. The plain marks
    // use 1 and 2, bookmark 0 uses the red image.
    for (TColor Color : {PureRed, PureGreen, PureBlue}) {
        TBitmap Image;
        Image.SetSize(8, 8);
        Image.Canvas()->Brush()->SetColor(Color);
        Image.Canvas()->FillRect({0, 0, 8, 8});
        Images->Add(&Image, nullptr);
    }
    Edit->BookMarkOptions()->SetBookmarkImages(Images);
    // One more than the image width, so the three images start at 0, 9 and 18 pixels from the
    // margin with a free pixel column between them.
    Edit->BookMarkOptions()->SetXoffset(9);
    // Plain marks come first in the list; the bookmark is still drawn first, at the margin.
    for (int Index : {1, 2}) {
        auto* Mark = new TSrcEditMark(Edit);
        Mark->SetLine(1);
        Mark->SetImageIndex(Index);
        Mark->SetVisible(true);
        Edit->Marks()->Add(Mark);
    }
    Edit->SetBookMark(0, 1, 1);
    const auto S = Paint();
    const int Margin = Edit->BookMarkOptions()->LeftMargin();
    const struct {
        int X;
        TColor Color;
    } Expected[] = {{Margin, PureRed}, {Margin + 9, PureGreen}, {Margin + 18, PureBlue}};
    for (const auto& E : Expected)
        EXPECT_TRUE(S->AllColor({E.X, 0, E.X + 8, 8}, E.Color)) << "at " << E.X;
    EXPECT_EQ(S->CountColor({0, Edit->LineHeight(), Edit->GutterWidth(), S->Height()}, PureRed), 0);
}

// --- Partial repaint ----------------------------------------------------------------------------------

TEST_F(EditorPaintTest, PartialRepaintDrawsOnlyAndExactlyTheCellsOfItsClip) {
    UseHighlighter();
    Edit->SetRightEdge(12);
    SetLines({"keyword ident ?what // note", "ident keyword", "key one two three"});
    Edit->SetBlockBegin({4, 1});
    Edit->SetBlockEnd({9, 2});
    const auto Full = Paint();
    const int CW = Edit->CharWidth();
    const int LH = Edit->LineHeight();
    // From the middle of a cell and of a line into the area below the text.
    const TRect Clip{Edit->TextOffset() + 5 * CW + CW / 2, LH / 2, Edit->TextOffset() + 17 * CW + 1, 4 * LH + 2};
    constexpr TColor Sentinel = 0x00123456;
    testhost::TDibSurface Part(Edit->Width(), Edit->Height(), Sentinel);
    ::IntersectClipRect(Part.DC(), Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
    // Painted at the origin, so a pixel has the same coordinates here as in the full picture.
    Edit->PaintTo(Part.DC(), 0, 0);
    for (int Y = 0; Y < Part.Height(); ++Y)
        for (int X = 0; X < Part.Width(); ++X) {
            // Right and bottom are excluded, as in a GDI clip rectangle. Inside, the pixels must
            // equal the full paint; outside, the sentinel must survive.
            const bool Inside = X >= Clip.Left && X < Clip.Right && Y >= Clip.Top && Y < Clip.Bottom;
            const TColor Expected = Inside ? Full->Pixel(X, Y) : Sentinel;
            ASSERT_EQ(Part.Pixel(X, Y), Expected) << "at " << X << "," << Y;
        }
}

} // namespace
