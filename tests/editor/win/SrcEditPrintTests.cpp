// Printing laid out on recorded pages: pagination, page ranges, copies, aborting, wrapping, line numbers,
// highlighting, header and footer rows, macros and frames, the selection, and jobs that cannot go on.
#include "editor/SrcEditPrint.h"
#include "tests/editor/win/SrcEditFixture.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

// An A4 page at 300 dots per inch with the usual unprintable borders.
constexpr TPrinterDeviceCaps A4{2481, 3507, 2358, 3407, 65, 50, 300, 300};

// The lowest byte holds red and the third byte blue, the reverse of web notation, so 0x0000FF is
// red and 0xFF0000 is blue.
constexpr TColor Red = 0x0000FF;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Blue = 0xFF0000;

// Words and runs of blanks are tokens; a word in capitals is a keyword, "$" has no attribute, anything else
// is plain text.
class TWordHighlighter : public TStubHighlighter {
public:
    // The order of the names fixes the indexes used below: 0 is Keyword, 1 is Text. Text gets a
    // foreground but neither a style nor a background, so the highlighting test checks an
    // attribute's background on keywords only.
    TWordHighlighter() : TStubHighlighter(nullptr, {"Keyword", "Text"}) {
        Keyword()->SetStyle({fsBold});
        Keyword()->SetForeground(Red);
        Keyword()->SetBackground(Yellow);
        GetAttribute(1)->SetForeground(Blue);
    }
    TSrcHighlighterAttributes* Keyword() const { return GetAttribute(0); }
    // After the last token fEnd equals the line's length, so the next call of Next moves fPos
    // there and ends the scan. An empty line is at its end at once.
    bool GetEol() const override { return fPos >= fLine.size(); }
    AnsiString GetToken() const override { return fLine.substr(fPos, fEnd - fPos); }
    int GetTokenPos() const override { return static_cast<int>(fPos); }
    // A run of blanks fails the capitals test and so counts as Text. An empty token would pass it,
    // because all_of is true for an empty range, so ask only while GetEol is false.
    TSrcHighlighterAttributes* GetTokenAttribute() const override {
        const AnsiString Token = GetToken();
        if (Token == "$")
            return nullptr;
        const bool Capitals = std::all_of(Token.begin(), Token.end(), [](char C) { return C >= 'A' && C <= 'Z'; });
        return GetAttribute(Capitals ? 0 : 1);
    }
    void Next() override {
        fPos = fEnd;
        FindEnd();
    }
    // The line index is ignored and nothing carries over from the line before, so lines can be
    // scanned in any order. The first token is ready on return, without a call of Next.
    void SetLine(const AnsiString& NewValue, int) override {
        fLine = NewValue;
        fPos = 0;
        FindEnd();
    }

private:
    // Sets fEnd just behind the token that starts at fPos. The first character decides whether
    // blanks or other characters are collected, and "$" always stands alone, even inside a word.
    // "KEY word $" gives "KEY" at 0 to 3, a blank, "word" at 4 to 8, a blank and "$" at 9 to 10.
    // At the line's end fEnd stays equal to fPos.
    void FindEnd() {
        fEnd = fPos;
        if (fPos < fLine.size() && fLine[fPos] == '$') {
            ++fEnd;
            return;
        }
        const bool Blank = fPos < fLine.size() && fLine[fPos] == ' ';
        while (fEnd < fLine.size() && (fLine[fEnd] == ' ') == Blank && fLine[fEnd] != '$')
            ++fEnd;
    }
    AnsiString fLine;
    // The current token is the half-open range from fPos to fEnd, both zero-based offsets into
    // fLine.
    std::size_t fPos = 0;
    std::size_t fEnd = 0;
};

AnsiString NumberedLine(int I) {
    return "line " + std::to_string(I);
}

// Prints to a target that records its pages, so a test sets up Print, runs a job and then reads
// texts, positions and shapes back from Target. Pages are numbered from 0 when read back, but from
// 1 in ranges, events and headers.
class SrcEditPrintTest : public ::testing::Test {
protected:
    SrcEditPrintTest() : Target(A4) {
        Print.SetTarget(&Target);
        // A fixed-pitch font lets the tests work out a horizontal position as a count of
        // characters times CharWidth. The explicit black is what the tests expect wherever no
        // highlighter colour applies.
        Print.Font()->SetName("Courier New");
        Print.Font()->SetSize(10);
        Print.Font()->SetColor(RGBToColor(0, 0, 0));
    }

    // List is destroyed when this returns and the tests print later, so they depend on Print not
    // holding on to the pointer.
    void SetLines(const std::vector<AnsiString>& Text) {
        TStringList List;
        for (const AnsiString& Line : Text)
            List.Add(Line);
        Print.SetLines(&List);
    }
    // The lines count from 1, so without wrapping the page with index P begins with "line " and P
    // * PerPage + 1. The tests recognise page breaks by that.
    void SetNumberedLines(int Count) {
        std::vector<AnsiString> Text;
        for (int I = 1; I <= Count; ++I)
            Text.push_back(NumberedLine(I));
        SetLines(Text);
    }
    // How many lines one page holds with the current settings.
    int LinesPerPage() {
        // The pixel margins, LineHeight and MaxCol are read only after UpdatePages has laid the
        // document out for this canvas. Some tests call this method just for that step and drop
        // the result. The division discards a partial row: a height of 3000 with rows of 47 gives
        // 63 lines.
        Print.UpdatePages(Target.Canvas());
        return (Print.Margins()->PixBottom - Print.Margins()->PixTop) / Print.LineHeight();
    }

    // The texts drawn in the text area of a recorded page, top to bottom.
    std::vector<TRecordedText> Body(int Page) {
        std::vector<TRecordedText> Result;
        // Texts come in the order in which they were drawn. The Baseline flag separates the two
        // kinds: body text is placed by its top edge, header and footer text by its baseline.
        for (const TRecordedText& Text : Target.ReadPage(Page).Texts)
            if (!Text.Baseline)
                Result.push_back(Text);
        return Result;
    }
    std::vector<AnsiString> BodyTexts(int Page) {
        std::vector<AnsiString> Result;
        for (const TRecordedText& Text : Body(Page))
            Result.push_back(Text.Text);
        return Result;
    }
    // Header and footer texts, drawn on their baselines.
    std::vector<AnsiString> FrameTexts(int Page) {
        std::vector<AnsiString> Result;
        for (const TRecordedText& Text : Target.ReadPage(Page).Texts)
            if (Text.Baseline)
                Result.push_back(Text.Text);
        return Result;
    }

    // Target is declared before Print, so it is built first and destroyed last, and the pointer
    // Print received in the constructor stays valid for Print's whole life.
    TMetafilePrintTarget Target;
    TSrcEditPrint Print{nullptr};
};

TEST_F(SrcEditPrintTest, PaginatesLinesDownTheTextArea) {
    const int PerPage = LinesPerPage();
    ASSERT_GT(PerPage, 10);
    // Two full pages and five more lines give three pages, the last one only partly filled.
    SetNumberedLines(2 * PerPage + 5);
    Print.Print();

    ASSERT_EQ(Target.PageCount(), 3);
    EXPECT_EQ(Print.PageCount(), 3);
    const std::vector<TRecordedText> First = Body(0);
    // The size has to be asserted before the loop, which indexes First up to PerPage - 1.
    ASSERT_EQ(static_cast<int>(First.size()), PerPage);
    for (int I = 0; I < PerPage; ++I) {
        EXPECT_EQ(First[static_cast<std::size_t>(I)].Text, NumberedLine(I + 1));
        EXPECT_EQ(First[static_cast<std::size_t>(I)].Origin,
                  TPoint(Print.Margins()->PixLeft, Print.Margins()->PixTop + I * Print.LineHeight()));
    }
    EXPECT_EQ(Body(1).front().Text, NumberedLine(PerPage + 1));
    EXPECT_EQ(Body(2).front().Text, NumberedLine(2 * PerPage + 1));
    EXPECT_EQ(Body(2).back().Text, NumberedLine(2 * PerPage + 5));
}

// A wrapped line takes its rows on the page where it begins; the lines after it move down.
TEST_F(SrcEditPrintTest, WrappedRowsCountInThePagination) {
    const int PerPage = LinesPerPage();
    SetNumberedLines(PerPage);
    Print.Lines()->Put(0, AnsiString(static_cast<std::size_t>(Print.MaxCol() + 1), 'w'));
    Print.Print();
    ASSERT_EQ(Target.PageCount(), 2);
    EXPECT_EQ(Body(0).back().Text, NumberedLine(PerPage - 1));
    EXPECT_EQ(BodyTexts(1), std::vector<AnsiString>{NumberedLine(PerPage)});
}

TEST_F(SrcEditPrintTest, PrintsThePagesOfARangeThatExist) {
    const int PerPage = LinesPerPage();
    SetNumberedLines(2 * PerPage + 5);
    Print.Header()->Add("Page $PAGENUM$ of $PAGECOUNT$", nullptr, taLeftJustify, 1);
    // The offset changes only the number printed by $PAGENUM$: page 2 shows as 12. $PAGECOUNT$
    // stays at 3, and PrintRange still takes page numbers without the offset.
    Print.PageOffset = 10;
    struct TCase {
        int Start;
        int End;
        std::vector<AnsiString> Headers; // of the printed pages
    };
    // The document has three pages. An end of 99 stops at page 3, a start of -4 begins at page 1,
    // an end of -1 means up to the last page, and a range wholly behind the document prints
    // nothing.
    const TCase Cases[] = {
        {2, 2, {"Page 12 of 3"}},
        {2, 99, {"Page 12 of 3", "Page 13 of 3"}},
        {-4, 1, {"Page 11 of 3"}},
        {1, -1, {"Page 11 of 3", "Page 12 of 3", "Page 13 of 3"}},
        {7, 9, {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Start) + " to " + std::to_string(Case.End));
        Print.PrintRange(Case.Start, Case.End);
        // Each printed page carries exactly one header text, so this list also shows which pages
        // were printed and in what order. It must hold the pages of the current job alone,
        // although all cases share one target.
        std::vector<AnsiString> Headers;
        for (int Page = 0; Page < Target.PageCount(); ++Page)
            for (const AnsiString& Text : FrameTexts(Page))
                Headers.push_back(Text);
        EXPECT_EQ(Headers, Case.Headers);
        EXPECT_FALSE(Print.Printing());
    }
}

TEST_F(SrcEditPrintTest, CopiesRepeatThePageSequence) {
    const int PerPage = LinesPerPage();
    // One line more than a page holds gives two pages, so two copies record four.
    SetNumberedLines(PerPage + 1);
    Print.Copies = 2;
    Print.Print();
    ASSERT_EQ(Target.PageCount(), 4);
    for (int Page = 0; Page < 4; ++Page)
        EXPECT_EQ(Body(Page).front().Text, NumberedLine(Page % 2 == 0 ? 1 : PerPage + 1)) << Page;
}

TEST_F(SrcEditPrintTest, StatusEventsReportTheJobAndCanAbortIt) {
    const int PerPage = LinesPerPage();
    SetNumberedLines(4 * PerPage + 1);
    struct TLog {
        std::vector<std::string> Events;
        int AbortOnPage = 0;
        int PerPage = 0;
        void Status(TObject*, TSrcPrintStatus Status, int Page, bool& Abort) {
            Events.push_back(std::string(Status == psDocBegin    ? "begin "
                                         : Status == psPageBegin ? "page "
                                                                 : "end ") +
                             std::to_string(Page));
            // Abort is written on every event, and is true only when the chosen page begins. The
            // default AbortOnPage of 0 matches no page, since pages count from 1, so the first job
            // runs to its end.
            Abort = Status == psPageBegin && Page == AbortOnPage;
        }
        void Line(TObject*, int Line, int Page) {
            if (Line % PerPage == 1)
                Events.push_back("line " + std::to_string(Line) + " on " + std::to_string(Page));
        }
    } Log;
    // Must be set before printing, because Line divides by it and it starts as 0.
    Log.PerPage = PerPage;
    Print.OnPrintStatus = {&Log, &TLog::Status};
    Print.OnPrintLine = {&Log, &TLog::Line};
    // Two of the five pages are printed. The begin event names the first page printed and the end
    // event the last, while line numbers still count from the start of the document.
    Print.PrintRange(2, 3);
    const std::string Second = std::to_string(PerPage + 1);
    const std::string Third = std::to_string(2 * PerPage + 1);
    EXPECT_EQ(Log.Events, (std::vector<std::string>{"begin 2", "page 2", "line " + Second + " on 2", "page 3",
                                                    "line " + Third + " on 3", "end 3"}));
    EXPECT_EQ(Target.PageCount(), 2);

    // The same handlers serve the second job, so the old events have to go first. Page 1 is
    // printed in full before the abort at page 2, and yet the target must end up without any page.
    Log.Events.clear();
    Log.AbortOnPage = 2;
    Print.Print();
    EXPECT_EQ(std::count(Log.Events.begin(), Log.Events.end(), "page 2"), 1);
    EXPECT_EQ(Log.Events.back(), "page 2") << "nothing of page 2 is printed and the end is not reported";
    EXPECT_EQ(Target.PageCount(), 0) << "an aborted job reaches no paper";
    EXPECT_FALSE(Target.Printing());
    EXPECT_FALSE(Print.Printing());
}

// The job is aborted, not left open, whatever interrupts it; margins without room for a line are refused.
TEST_F(SrcEditPrintTest, AJobThatCannotGoOnIsAborted) {
    SetNumberedLines(30);
    struct TFailing {
        void Line(TObject*, int Line, int) {
            // Throws in the middle of the first page, when the job and a page are already open.
            // The exception has to reach the caller, and both objects must have left their
            // printing state by then.
            if (Line == 5)
                throw Exception("handler failure");
        }
    } Failing;
    Print.OnPrintLine = {&Failing, &TFailing::Line};
    EXPECT_THROW(Print.Print(), Exception);
    EXPECT_FALSE(Target.Printing());
    EXPECT_FALSE(Print.Printing());
    // Without this the handler could throw in the cases below too, and hide whether the margins
    // were the cause.
    Print.OnPrintLine = nullptr;

    // Taken as millimetres, the paper is 2481 / 300 * 25.4 = 210 wide, which margins of 150 and 60
    // use up. It is 3507 / 300 * 25.4 = 297 high, so 150 and 146 leave about 1, or some 11 dots,
    // while 10 point type alone needs about 42.
    const struct {
        const char* Name;
        std::function<void(TSrcEditPrintMargins&)> Set;
    } Cases[] = {
        {"no width",
         [](TSrcEditPrintMargins& M) {
             M.Set(TSrcEditPrintMargins::mLeft, 150);
             M.Set(TSrcEditPrintMargins::mRight, 60);
         }},
        {"no height",
         [](TSrcEditPrintMargins& M) {
             M.Set(TSrcEditPrintMargins::mTop, 150);
             M.Set(TSrcEditPrintMargins::mBottom, 146);
         }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The margins belong to the shared Print object, so they are saved and put back. Otherwise
        // the second case would still have no width and would not test the height.
        TSrcEditPrintMargins Saved;
        Saved.Assign(Print.Margins());
        Case.Set(*Print.Margins());
        // Caught by hand rather than with EXPECT_THROW, so that the message can be compared too.
        try {
            Print.Print();
            ADD_FAILURE() << "printed without room";
        } catch (const ESrcPrintError& E) {
            EXPECT_EQ(E.Message(), SNoRoomToPrint);
        }
        EXPECT_FALSE(Target.Printing());
        EXPECT_EQ(Target.PageCount(), 0);
        Print.Margins()->Assign(&Saved);
    }
}

// ---- Wrapping ------------------------------------------------------------------------------------------------

TEST_F(SrcEditPrintTest, LongLinesWrapAtBreakCharactersOrEveryMaxCol) {
    TWordHighlighter Highlighter;
    // Called for its layout alone; MaxCol is read from the result.
    LinesPerPage();
    const int MaxCol = Print.MaxCol();
    ASSERT_GT(MaxCol, 20);
    // Words of 7 letters and a blank: the last blank that fits ends the first row.
    AnsiString Words;
    while (static_cast<int>(Words.size()) < MaxCol + 10)
        Words += "abcdefg ";
    // Each word takes 8 columns with its blank, so the first row ends at the last multiple of 8
    // within MaxCol. With a MaxCol of 90 that is 88, and Words, grown to 104 characters, leaves 16
    // for the second row.
    const int FirstRow = (MaxCol / 8) * 8;
    const AnsiString Solid(static_cast<std::size_t>(2 * MaxCol + 3), 'x');

    struct TCase {
        const char* Name;
        bool Highlighted;
        AnsiString Line;
        // Offsets into Line at which the rows begin. A row ends where the next one starts, and the
        // last runs to the end of the line.
        std::vector<int> RowStarts;
    };
    // Only a highlighted line breaks at blanks. Without blanks it is cut at every MaxCol, here
    // into two full rows and one of 3 characters, and a plain line is cut at MaxCol even inside a
    // word.
    const TCase Cases[] = {
        {"highlighted words", true, Words, {0, FirstRow}},
        {"highlighted without break characters", true, Solid, {0, MaxCol, 2 * MaxCol}},
        {"plain words", false, Words, {0, MaxCol}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Print.SetHighlighter(Case.Highlighted ? &Highlighter : nullptr);
        SetLines({Case.Line, "next"});
        Print.Print();
        const std::vector<TRecordedText> Texts = Body(0);
        // Each row's pieces joined, by row.
        std::vector<AnsiString> Rows(Case.RowStarts.size() + 1);
        const int Top = Print.Margins()->PixTop;
        for (const TRecordedText& Text : Texts) {
            // The row follows from the vertical position, since a highlighted row arrives as
            // several pieces, one or more per row. The assertion below must come before Rows is
            // indexed.
            const int Row = (Text.Origin.Y - Top) / Print.LineHeight();
            ASSERT_LT(Row, static_cast<int>(Rows.size()));
            // A highlighted piece starts behind the characters already joined in its row, so this
            // check has to run before the piece is appended. A plain row is expected as a single
            // piece at the left edge.
            EXPECT_EQ(Text.Origin.X,
                      Print.Margins()->PixLeft +
                          (Case.Highlighted
                               ? static_cast<int>(Rows[static_cast<std::size_t>(Row)].size()) * Print.CharWidth()
                               : 0));
            Rows[static_cast<std::size_t>(Row)] += Text.Text;
        }
        for (std::size_t Row = 0; Row < Case.RowStarts.size(); ++Row) {
            const std::size_t Start = static_cast<std::size_t>(Case.RowStarts[Row]);
            const std::size_t End =
                Row + 1 < Case.RowStarts.size() ? static_cast<std::size_t>(Case.RowStarts[Row + 1]) : Case.Line.size();
            EXPECT_EQ(Rows[Row], Case.Line.substr(Start, End - Start)) << "row " << Row;
        }
        EXPECT_EQ(Rows.back(), "next") << "the next line follows the last row";
    }
}

// ---- Line numbers and highlighting -----------------------------------------------------------------------------

TEST_F(SrcEditPrintTest, LineNumbersTakeRoomFromTheTextAreaOrSitInTheMargin) {
    // A hundred lines make the widest number three digits long, so the room taken is that of "100:
    // ".
    SetNumberedLines(100);
    Print.LineNumbers = true;
    Print.LineOffset = 0;
    // The layout has to be redone after each change of the settings, because PixLeft is read from
    // it.
    LinesPerPage();
    const int Wide = Print.Margins()->PixLeft;
    Print.LineNumbersInMargin = true;
    LinesPerPage();
    const int InMargin = Print.Margins()->PixLeft;
    EXPECT_EQ(Wide - InMargin, Target.Canvas()->TextWidth("100: "));

    for (const bool Margin : {false, true}) {
        SCOPED_TRACE(Margin ? "in the margin" : "in the text area");
        Print.LineNumbersInMargin = Margin;
        Print.PrintRange(1, 1);
        const std::vector<TRecordedText> Texts = Body(0);
        ASSERT_GE(Texts.size(), 4u);
        EXPECT_EQ(Texts[0].Text, "1: ");
        // Numbers are aligned to the right: the text "1: " ends exactly where the line's own text
        // begins, in both settings.
        EXPECT_EQ(Texts[0].Origin.X + Target.Canvas()->TextWidth("1: "), Print.Margins()->PixLeft);
        EXPECT_EQ(Texts[1].Text, NumberedLine(1));
        EXPECT_EQ(Texts[1].Origin.X, Print.Margins()->PixLeft);
        EXPECT_EQ(Texts[2].Text, "2: ");
    }
}

TEST_F(SrcEditPrintTest, HighlightingPrintsStylesAndColoursOnlyWhenAsked) {
    TWordHighlighter Highlighter;
    Print.SetHighlighter(&Highlighter);
    Print.Color = clWhite;
    SetLines({"KEY word $"});
    struct TCase {
        bool Colors;
        TColor Key, Word, Dollar;
    };
    const TColor Black = RGBToColor(0, 0, 0);
    // Without colours all three tokens print black, but the keyword stays bold, as the check on
    // Key.Bold runs in both cases.
    for (const TCase& Case : {TCase{false, Black, Black, Black}, TCase{true, Red, Blue, Black}}) {
        SCOPED_TRACE(Case.Colors ? "colours" : "no colours");
        Print.Colors = Case.Colors;
        Print.Print();
        const std::vector<TRecordedText> Texts = Body(0);
        // A missing token is reported as a failure and replaced by an empty record, so the end
        // iterator is never dereferenced and the remaining checks still run.
        auto Find = [&](const char* Token) {
            const auto It =
                std::find_if(Texts.begin(), Texts.end(), [&](const TRecordedText& T) { return T.Text == Token; });
            EXPECT_NE(It, Texts.end()) << Token;
            return It == Texts.end() ? TRecordedText{} : *It;
        };
        const TRecordedText Key = Find("KEY");
        EXPECT_TRUE(Key.Bold);
        EXPECT_EQ(Key.Color, Case.Key);
        EXPECT_EQ(Key.Origin.X, Print.Margins()->PixLeft);
        const TRecordedText Word = Find("word");
        EXPECT_FALSE(Word.Bold);
        EXPECT_EQ(Word.Color, Case.Word);
        // "KEY" and the blank behind it take four columns.
        EXPECT_EQ(Word.Origin.X, Print.Margins()->PixLeft + 4 * Print.CharWidth());
        // A token without an attribute prints in the document's colours.
        const TRecordedText Dollar = Find("$");
        EXPECT_EQ(Dollar.Color, Case.Dollar);
        if (Case.Colors) {
            EXPECT_EQ(Key.Background, Yellow);
        }
        EXPECT_EQ(Dollar.Background, clWhite);
    }
}

// The page-setup dialog and form storage reach the settings by name.
TEST_F(SrcEditPrintTest, SettingsAreReadAndWrittenByName) {
    const struct {
        TObject* Object;
        const char* Name;
        const char* Text;
    } Cases[] = {
        {&Print, "Copies", "3"},
        {&Print, "Title", "a.txt"},
        {&Print, "LineNumbersInMargin", "True"},
        {Print.Header(), "FrameTypes", "[ftBox,ftShaded]"},
        {Print.Footer(), "RomanNumbers", "True"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The text must come back exactly as written, including the set notation. The checks after
        // the loop then make sure that the values have also reached the typed members and are not
        // just echoed.
        SetPropText(Case.Object, Case.Name, Case.Text);
        EXPECT_EQ(GetPropText(Case.Object, Case.Name), Case.Text);
    }
    EXPECT_EQ(Print.Copies, 3);
    EXPECT_EQ(Print.Header()->FrameTypes(), (TFrameTypes{ftBox, ftShaded}));
    EXPECT_TRUE(Print.Footer()->RomanNumbers());
}

// ---- Header and footer ---------------------------------------------------------------------------------------

TEST_F(SrcEditPrintTest, AssignCopiesItemsAndSettings) {
    TFont Bold;
    Bold.Assign(Print.Header()->DefaultFont());
    Bold.SetStyle({fsBold});
    THeader& Source = *Print.Header();
    Source.Add("$TITLE$", &Bold, taCenter, 3);
    Source.Add("plain", nullptr, taRightJustify, 1);
    Source.SetFrameTypes({ftBox});
    Source.SetLineColor(clNavy);
    Source.SetRomanNumbers(true);
    Source.SetMirrorPosition(true);
    TFooter Copy;
    // An item already in the target must disappear: Assign replaces the list, so the count below
    // is 2 and not 3.
    Copy.Add("dropped", nullptr, taLeftJustify, 1);
    Copy.Assign(&Source);
    ASSERT_EQ(Copy.Count(), 2);
    EXPECT_EQ(Copy.Get(0)->Text, "$TITLE$");
    EXPECT_EQ(Copy.Get(0)->Alignment, taCenter);
    // The row number is copied as it is. The gaps in the numbering are not closed by Assign.
    EXPECT_EQ(Copy.Get(0)->LineNumber, 3);
    EXPECT_EQ(Copy.Get(0)->Font->Style(), TFontStyles{fsBold});
    // Each item needs a font object of its own, or a change to one list's font would show in the
    // other.
    EXPECT_NE(Copy.Get(0)->Font.get(), Source.Get(0)->Font.get());
    EXPECT_EQ(Copy.Get(1)->Index, 1);
    EXPECT_EQ(Copy.FrameTypes(), TFrameTypes{ftBox});
    EXPECT_EQ(Copy.LineColor(), clNavy);
    EXPECT_TRUE(Copy.RomanNumbers());
    EXPECT_TRUE(Copy.MirrorPosition());
}

TEST_F(SrcEditPrintTest, HeaderAndFooterRowsSitInTheirFrames) {
    SetNumberedLines(3);
    Print.Title = "notes.txt";
    THeader& Header = *Print.Header();
    // The items are added out of row order on purpose. Row 2 is drawn first, with its items in the
    // order added, then row 5, which gives "Page 1", "centre" and "notes.txt". The lower-case
    // macro in the next item is expanded as well.
    Header.Add("$TITLE$", nullptr, taLeftJustify, 5);
    Header.Add("Page $pagenum$", nullptr, taRightJustify, 2);
    Header.Add("centre", nullptr, taCenter, 2);
    Print.Footer()->Add("$PAGENUM$/$PAGECOUNT$", nullptr, taCenter, 1);
    Print.Print();

    ASSERT_EQ(Header.LineCount(), 2) << "rows 2 and 5 become rows 1 and 2";
    const TSrcEditPrintMargins& M = *Print.Margins();
    const TRecordedPage Page = Target.ReadPage(0);
    std::vector<TRecordedText> Framed;
    for (const TRecordedText& Text : Page.Texts)
        if (Text.Baseline)
            Framed.push_back(Text);
    ASSERT_EQ(Framed.size(), 4u);
    TCanvas& Canvas = *Target.Canvas();
    // The row height is measured with the header's font at the printer's 300 dots per inch; at
    // another resolution the expected positions would not match those printed.
    Canvas.SetFont(Header.DefaultFont());
    Canvas.Font()->SetPixelsPerInch(300);
    const int RowHeight = Canvas.TextHeight("W");
    // The header's frame grows upwards from PixHeader and the footer's downwards from PixFooter.
    // The first row begins one internal margin below the top of the frame.
    const int Top = M.PixHeader - Header.FrameHeight() + M.PixHFInternalMargin;
    EXPECT_EQ(Header.FrameHeight(), 2 * RowHeight + 2 * M.PixHFInternalMargin);
    EXPECT_EQ(Framed[0].Text, "Page 1");
    EXPECT_EQ(Framed[0].Origin.X, M.PixRightHFTextIndent - Canvas.TextWidth("Page 1"));
    EXPECT_EQ(Framed[1].Text, "centre");
    EXPECT_EQ(Framed[1].Origin.X, (M.PixLeftHFTextIndent + M.PixRightHFTextIndent - Canvas.TextWidth("centre")) / 2);
    EXPECT_EQ(Framed[1].Origin.Y, Framed[0].Origin.Y);
    // The recorded position is the baseline, so it lies inside the row and not at its top edge.
    // Only the bounds are checked, while the distance between rows is checked exactly.
    EXPECT_GT(Framed[0].Origin.Y, Top);
    EXPECT_LT(Framed[0].Origin.Y, Top + RowHeight);
    EXPECT_EQ(Framed[2].Text, "notes.txt");
    EXPECT_EQ(Framed[2].Origin, TPoint(M.PixLeftHFTextIndent, Framed[0].Origin.Y + RowHeight));
    EXPECT_EQ(Framed[3].Text, "1/1");
    EXPECT_GT(Framed[3].Origin.Y, M.PixFooter);
    EXPECT_LT(Framed[3].Origin.Y, M.PixFooter + Print.Footer()->FrameHeight());
}

TEST_F(SrcEditPrintTest, FramesFollowTheFrameTypes) {
    SetNumberedLines(1);
    Print.Header()->Add("head", nullptr, taLeftJustify, 1);
    using TShapes = std::vector<TRecordedShape::TKind>;
    struct TCase {
        const char* Name;
        TFrameTypes Types;
        TShapes Shapes;
    };
    const TCase Cases[] = {
        {"none", {}, {}},
        {"line", {ftLine}, {TRecordedShape::rsLine}},
        {"box", {ftBox}, {TRecordedShape::rsRectangle}},
        {"shaded box and line", {ftBox, ftShaded, ftLine}, {TRecordedShape::rsRectangle, TRecordedShape::rsLine}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Print.Header()->SetFrameTypes(Case.Types);
        Print.Footer()->SetFrameTypes({ftBox}); // a footer without items draws nothing
        Print.Print();
        const TSrcEditPrintMargins& M = *Print.Margins();
        TShapes Shapes;
        for (const TRecordedShape& Shape : Target.ReadPage(0).Shapes) {
            // Fills are left out, so the shaded case is compared by its outline and line alone.
            if (Shape.Kind == TRecordedShape::rsFill)
                continue;
            Shapes.push_back(Shape.Kind);
            // The line lies on PixHeader and has no height. The box has its bottom edge there and
            // reaches up by the height of the frame.
            const TRect Expected =
                Shape.Kind == TRecordedShape::rsLine
                    ? TRect{M.PixLeft, M.PixHeader, M.PixRight, M.PixHeader}
                    : TRect{M.PixLeft, M.PixHeader - Print.Header()->FrameHeight(), M.PixRight, M.PixHeader};
            EXPECT_EQ(Shape.Bounds, Expected);
        }
        EXPECT_EQ(Shapes, Case.Shapes);
    }
}

TEST_F(SrcEditPrintTest, MirroredPagesSwapGutterAndHeaderSides) {
    const int PerPage = LinesPerPage();
    // The extra line brings a second page, since mirroring shows only when an odd page is compared
    // with an even one.
    SetNumberedLines(PerPage + 1);
    Print.Margins()->SetMirrorMargins(true);
    Print.Margins()->Set(TSrcEditPrintMargins::mGutter, 10);
    Print.Header()->SetMirrorPosition(true);
    Print.Header()->Add("left", nullptr, taLeftJustify, 1);
    Print.Print();
    ASSERT_EQ(Target.PageCount(), 2);
    const int OddLeft = Body(0).front().Origin.X;
    const int EvenLeft = Body(1).front().Origin.X;
    EXPECT_GT(OddLeft, EvenLeft) << "the gutter is on the left of odd pages";
    // The pixel margins depend on whether the page is odd or even, so they are set up for page 2
    // before its header position is worked out.
    Print.Margins()->PreparePage(2, Print.PrinterInfo(), 0);
    const std::vector<TRecordedText> EvenHeader = [&] {
        std::vector<TRecordedText> R;
        for (const TRecordedText& T : Target.ReadPage(1).Texts)
            if (T.Baseline)
                R.push_back(T);
        return R;
    }();
    ASSERT_EQ(EvenHeader.size(), 1u);
    TCanvas& Canvas = *Target.Canvas();
    Canvas.SetFont(Print.Header()->Get(0)->Font.get());
    // On the even page the item aligned to the left ends at the right-hand indent.
    EXPECT_EQ(EvenHeader[0].Origin.X, Print.Margins()->PixRightHFTextIndent - Canvas.TextWidth("left"));
}

// ---- The selection -------------------------------------------------------------------------------------------

class SrcEditPrintSelectionTest : public SrcEditFixture {
protected:
    SrcEditPrintSelectionTest() : Target(A4) { Print.SetTarget(&Target); }

    // Collects the texts of all pages without looking at Baseline. That works because these tests
    // add no header or footer items.
    std::vector<AnsiString> Printed() {
        std::vector<AnsiString> Result;
        for (int Page = 0; Page < Target.PageCount(); ++Page)
            for (const TRecordedText& Text : Target.ReadPage(Page).Texts)
                Result.push_back(Text.Text);
        return Result;
    }

    TMetafilePrintTarget Target;
    TSrcEditPrint Print{nullptr};
};

TEST_F(SrcEditPrintSelectionTest, PrintsWhatTheSelectionHolds) {
    std::vector<AnsiString> Text;
    for (int I = 1; I <= 200; ++I)
        Text.push_back("row" + std::to_string(I) + " text");
    Edit->Lines()->Clear();
    for (const AnsiString& Line : Text)
        Edit->Lines()->Add(Line);
    // Put counts from 0 and the selection from 1, so this is row 151 in the cases below.
    Edit->Lines()->Put(150, "\tTabbed text");
    struct TCase {
        const char* Name;
        TSrcSelectionMode Mode;
        TPoint Begin, End;
        std::vector<AnsiString> Printed;
    };
    // Points are column and row, and the end column is excluded: columns 3 up to 4 of rows 100 to
    // 102 give "w100 text", all of row 101 and "row". An end in column 1 adds no empty row, line
    // mode ignores the columns, and a tab counts as one character, so columns 2 to 4 of row 151
    // are "Tab".
    const TCase Cases[] = {
        {"normal", smNormal, {3, 100}, {4, 102}, {"w100 text", "row101 text", "row"}},
        {"normal on one line", smNormal, {2, 5}, {5, 5}, {"ow5"}},
        {"normal to a line start", smNormal, {1, 7}, {1, 8}, {"row7 text"}},
        {"lines", smLine, {3, 10}, {2, 11}, {"row10 text", "row11 text"}},
        {"columns", smColumn, {2, 20}, {4, 21}, {"ow", "ow"}},
        {"after a tab", smNormal, {2, 151}, {5, 151}, {"Tab"}},
    };
    Print.SelectedOnly = true;
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Edit->SetSelectionMode(Case.Mode);
        Edit->SetBlockBegin(Case.Begin);
        Edit->SetBlockEnd(Case.End);
        Print.SetSrcEdit(Edit);
        Print.Print();
        EXPECT_EQ(Printed(), Case.Printed);
        EXPECT_EQ(Print.PageCount(), 1) << "only the printed lines are paginated";
    }
}

TEST_F(SrcEditPrintSelectionTest, SelectedOnlyWithoutASelectionPrintsNothing) {
    Edit->Lines()->Add("text");
    Print.SetSrcEdit(Edit);
    Print.SelectedOnly = true;
    bool Began = false;
    // A local struct cannot use the test's local variables, so it is given a pointer to the flag.
    // Any status event sets it, which shows that the job does not even begin.
    struct TWatch {
        bool* Began;
        void Status(TObject*, TSrcPrintStatus, int, bool&) { *Began = true; }
    } Watch{&Began};
    Print.OnPrintStatus = {&Watch, &TWatch::Status};
    Print.Print();
    EXPECT_FALSE(Began);
    EXPECT_EQ(Target.PageCount(), 0);
}

} // namespace
