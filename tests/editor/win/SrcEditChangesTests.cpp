// The editor's text changes: the replace primitive in normal, line and column mode with marks following
// their lines, replacing the selection as one undoable edit, and highlighter states rescanned only as far
// as they changed.
#include "tests/editor/win/SrcEditFixture.h"

#include "highlighters/SrcHighlighterHtml.h"
#include "platform/core/Streams.h"

#include <functional>

namespace {

using EditorChangesTest = SrcEditFixture;

// Runs each table row through one shared editor: load the lines, add marks, select, call
// ReplaceSelection, then compare text, caret and mark lines. Positions are column first, then
// line, both from 1, so {3, 1} in "xyz" stands before the "z".
TEST_F(EditorChangesTest, ReplaceSelectionInEachModeMovesMarksWithTheirLines) {
    struct TCase {
        const char* Name;
        std::initializer_list<const char*> Before;
        TSrcSelectionMode SelectionMode;
        TPoint Begin;
        TPoint End;
        // Independent of SelectionMode, which decides what is taken out; this one decides how Text
        // goes in. With smLine whole lines go in before the caret line, with smColumn each piece
        // goes to the same column of the next line.
        TSrcSelectionMode PasteMode;
        const char* Text;
        std::initializer_list<const char*> After;
        TPoint Caret;
        std::vector<int> MarksBefore;
        std::vector<int> MarksAfter;
    };
    // Text inserted past a line's end is preceded by blanks up to the caret column: at column 5 of
    // "ab" two blanks fill columns 3 and 4, giving "ab  q" with the caret at 6. Column pieces pad
    // each line by itself, so at column 4 "ab" gets one blank and "abcdef" none.
    const TCase Cases[] = {
        {"normal insert with a line break",
         {"xyz", "next"},
         smNormal,
         {3, 1},
         {3, 1},
         smNormal,
         "a\r\nb",
         {"xya", "bz", "next"},
         {2, 2},
         {1, 2},
         {2, 3}},
        {"normal insert beyond the line end pads",
         {"ab"},
         smNormal,
         {5, 1},
         {5, 1},
         smNormal,
         "q",
         {"ab  q"},
         {6, 1},
         {1},
         {1}},
        {"normal deletion over lines",
         {"l1", "abcd", "efgh", "ijkl", "l5", "l6"},
         smNormal,
         {3, 2},
         {2, 4},
         smNormal,
         "",
         {"l1", "abjkl", "l5", "l6"},
         {3, 2},
         {1, 2, 3, 4, 5, 6},
         {1, 2, 2, 2, 3, 4}},
        {"normal replacement made right to left",
         {"hello world"},
         smNormal,
         {12, 1},
         {7, 1},
         smNormal,
         "there",
         {"hello there"},
         {12, 1},
         {},
         {}},
        {"line paste before the caret line",
         {"a", "b", "c"},
         smNormal,
         {1, 2},
         {1, 2},
         smLine,
         "p\r\nq\r\n",
         {"a", "p", "q", "b", "c"},
         {1, 4},
         {1, 2, 3},
         {1, 4, 5}},
        {"line deletion",
         {"a", "b", "c", "d"},
         smLine,
         {1, 2},
         {1, 3},
         smNormal,
         "",
         {"a", "d"},
         {1, 2},
         {1, 2, 3, 4},
         {1, 2, 2, 2}},
        {"line deletion to the last line keeps one line",
         {"a", "b", "c"},
         smLine,
         {1, 2},
         {1, 3},
         smNormal,
         "",
         {"a", ""},
         {1, 2},
         {3},
         {2}},
        {"column insert, a lone LF ends a piece",
         {"ab", "abcdef"},
         smNormal,
         {4, 1},
         {4, 1},
         smColumn,
         "p\nq",
         {"ab p", "abcqdef"},
         {5, 2},
         {1, 2},
         {1, 2}},
        {"column insert below the last line",
         {"abc"},
         smNormal,
         {2, 1},
         {2, 1},
         smColumn,
         "X\r\nY",
         {"aXbc", " Y"},
         {3, 2},
         {},
         {}},
        {"column deletion made right to left",
         {"abcdef", "abcdef", "ab"},
         smColumn,
         {4, 1},
         {2, 3},
         smNormal,
         "",
         {"adef", "adef", "a"},
         {2, 1},
         {1, 3},
         {1, 3}}, // the caret goes to the block's left edge on its first line
        {"column replacement made right to left",
         {"abcdef", "abcdef", "abcdef"},
         smColumn,
         {4, 1},
         {2, 3},
         smColumn,
         "XY\r\nXY\r\nXY",
         {"aXYdef", "aXYdef", "aXYdef"},
         {4, 3},
         {},
         {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The mode left by the previous row is put back before loading, so a row does not start in
        // the line or column mode of the one before it.
        Edit->SetSelectionMode(smNormal);
        SetLines(Case.Before);
        for (int Line : Case.MarksBefore) {
            auto* Mark = new TSrcEditMark(Edit);
            Mark->SetLine(Line);
            Edit->Marks()->Add(Mark);
        }
        Edit->SetSelectionMode(Case.SelectionMode);
        // The caret stands at End, the side a user would have dragged to. In the right-to-left
        // rows that is the left edge, yet the expected caret follows from the replacement and not
        // from this start.
        Edit->SetCaretXY(Case.End);
        Edit->SetBlockBegin(Case.Begin);
        Edit->SetBlockEnd(Case.End);

        Edit->ReplaceSelection(Case.PasteMode, Case.Text);

        EXPECT_EQ(Lines(), Strings(Case.After));
        EXPECT_EQ(Edit->CaretXY(), Case.Caret);
        EXPECT_EQ(Edit->BlockBegin(), Edit->CaretXY()) << "the selection collapses at the caret";
        EXPECT_EQ(Edit->BlockEnd(), Edit->CaretXY());
        std::vector<int> MarkLines;
        for (int I = 0; I < Edit->Marks()->Count(); ++I)
            MarkLines.push_back(Edit->Marks()->Items(I)->Line());
        EXPECT_EQ(MarkLines, Case.MarksAfter);
        // Remove shortens the list, so index 0 names a new mark each time and the loop ends at
        // zero. The mark is deleted after it has left the list, and the next row starts with no
        // marks that would upset its index comparison.
        while (Edit->Marks()->Count() > 0) {
            TSrcEditMark* Mark = Edit->Marks()->Items(0);
            Edit->Marks()->Remove(Mark);
            delete Mark;
        }
    }
}

// The selection runs from column 5 of "ab  cd" to the end of "ef", so joining leaves "ab  " with
// two blanks at its end. Trimming them would put the caret's column 5 beyond the end of "ab", a
// place that needs eoScrollPastEol.
TEST_F(EditorChangesTest, TrailingSpacesOfAJoinedLineGoOnlyWithScrollPastEol) {
    for (bool PastEol : {false, true}) {
        SetLines({"ab  cd", "ef"});
        // The true pass adds trimming to the defaults and nothing else, so it relies on
        // SrcDefaultOptions already holding eoScrollPastEol.
        TSrcEditorOptions Options = SrcDefaultOptions + TSrcEditorOptions{eoTrimTrailingSpaces};
        if (!PastEol)
            Options.Exclude(eoScrollPastEol);
        Edit->SetOptions(Options);
        Edit->SetBlockBegin({5, 1});
        Edit->SetBlockEnd({3, 2});
        Edit->ReplaceSelection(smNormal, "");
        EXPECT_EQ(Edit->Lines()->Get(0), PastEol ? "ab" : "ab  ") << PastEol;
    }
}

TEST(EditorChangesWithoutWindowTest, ReplacingTheSelectionCollapsesItAndRecordsTheInsertedRange) {
    // No parent and no window: the selection still collapses at the caret, so the undo record of the
    // insertion spans exactly the inserted text.
    TSrcEdit Edit(nullptr);
    Edit.Lines()->Add("one two");
    Edit.SetBlockBegin({5, 1});
    Edit.SetBlockEnd({8, 1});
    // Columns 5 up to but not including 8 hold "two". After the deletion the single character goes
    // in at 5 and the caret ends at 6, which is the range the undo record must carry.
    Edit.SetSelText("2");
    EXPECT_EQ(Edit.Lines()->Get(0), "one 2");
    EXPECT_EQ(Edit.BlockBegin(), (TPoint{6, 1}));
    EXPECT_EQ(Edit.BlockEnd(), (TPoint{6, 1}));
    // Peeking leaves the item on the list, so the count below still sees both. The deletion is
    // recorded first, which makes the insertion the newest item.
    TSrcEditUndoItem* Insert = Edit.UndoList()->PeekItem();
    ASSERT_NE(Insert, nullptr);
    EXPECT_EQ(Insert->ChangeReason, crInsert);
    EXPECT_EQ(Insert->StartPos, (TPoint{5, 1}));
    EXPECT_EQ(Insert->EndPos, (TPoint{6, 1}));
    // Exactly two items also means that filling the text through Lines()->Add recorded nothing to
    // undo.
    EXPECT_EQ(Edit.UndoList()->ItemCount(), 2) << "the deletion and the insertion";
    EXPECT_TRUE(Edit.Modified());
}

// Receiver for OnChange, which is set from an object and one of its member functions; the counter
// therefore has to exist while the editor may still raise the event.
struct TChangeCounter {
    void Changed(TObject*) { ++Count; }
    int Count = 0;
};

TEST_F(EditorChangesTest, ANewChangeEndsTheRedoHistoryAndRaisesOnChange) {
    SetLines({"abc"});
    // The redo item is put on the list directly, so the test has something to lose without first
    // making and undoing an edit, which could itself set Modified.
    Edit->RedoList()->AddChange(crInsert, {1, 1}, {2, 1}, "x", smNormal);
    EXPECT_FALSE(Edit->Modified()) << "the redo list alone does not modify the text";
    TChangeCounter Counter;
    Edit->OnChange = {&Counter, &TChangeCounter::Changed};
    Edit->SetSelText("z");
    EXPECT_EQ(Edit->RedoList()->ItemCount(), 0);
    // How often one edit raises the event is left open; the test asks for at least one call.
    EXPECT_GT(Counter.Count, 0);
    EXPECT_TRUE(Edit->Modified());
}

// Checks first that a refused edit leaves neither text nor undo item, then that SetText drops what
// an accepted edit left behind.
TEST_F(EditorChangesTest, ReadOnlyRefusesSelTextAndSetTextResetsTheEditor) {
    SetLines({"keep"});
    Edit->SetReadOnly(true);
    Edit->SetSelText("x");
    EXPECT_EQ(Lines(), Strings({"keep"}));
    EXPECT_EQ(Edit->UndoList()->ItemCount(), 0);

    Edit->SetReadOnly(false);
    // Leaves an undo item, and the next line moves the caret off {1, 1}; without these two steps
    // the reset checks below could pass with nothing having been reset.
    Edit->SetSelText("x");
    Edit->SetCaretXY({3, 1});
    // The final line break ends line "b" and does not start an empty third line.
    Edit->SetText("a\r\nb\r\n");
    EXPECT_EQ(Lines(), Strings({"a", "b"}));
    EXPECT_EQ(Edit->CaretXY(), (TPoint{1, 1}));
    EXPECT_EQ(Edit->UndoList()->ItemCount(), 0);
    EXPECT_EQ(Edit->RedoList()->ItemCount(), 0);
}

// The HTML scanner, counting the lines it is handed.
class TCountingHtmlHighlighter : public TSrcHTMLHighlighter {
    QUILL_CLASS(TCountingHtmlHighlighter, TSrcHTMLHighlighter)

public:
    using TSrcHTMLHighlighter::TSrcHTMLHighlighter;
    // Notes the 0-based line number before passing the line on, so Scanned shows the order of
    // scanning and any line scanned twice.
    void SetLine(const AnsiString& NewValue, int LineNumber) override {
        Scanned.push_back(LineNumber);
        TSrcHTMLHighlighter::SetLine(NewValue, LineNumber);
    }
    std::vector<int> Scanned;
};

// Both ends are included: LineRange(0, 4) gives five numbers, 0 to 4. A Last below First gives an
// empty list.
std::vector<int> LineRange(int First, int Last) {
    std::vector<int> Result;
    for (int I = First; I <= Last; ++I)
        Result.push_back(I);
    return Result;
}

TEST_F(EditorChangesTest, RangeRescanningStopsAtTheFirstLineWhoseStateAgrees) {
    constexpr int LineCount = 500;
    constexpr int CommentEnd = 10; // 0-based line that closes a comment opened on line 0
    std::vector<const char*> Text(LineCount, "<p class=\"a\">text</p>");
    // With no comment open this line is ordinary text, so the states taken into Plain are those of
    // an uncommented document.
    Text[CommentEnd] = "end -->";
    Edit->Lines()->BeginUpdate();
    for (const char* Line : Text)
        Edit->Lines()->Add(Line);
    Edit->Lines()->EndUpdate();
    auto* Html = new TCountingHtmlHighlighter(Host.Form());
    Edit->SetHighlighter(Html);
    std::vector<std::int32_t> Plain;
    for (int I = 0; I < LineCount; ++I)
        Plain.push_back(Edit->Lines()->GetRange(I));

    Html->Scanned.clear();
    Edit->Lines()->Put(0, "<!-- open");
    EXPECT_EQ(Html->Scanned, LineRange(0, CommentEnd)) << "the comment reaches to its end and no further";
    EXPECT_NE(Edit->Lines()->GetRange(1), Plain[1]);
    EXPECT_EQ(Edit->Lines()->GetRange(CommentEnd + 1), Plain[CommentEnd + 1]);

    Html->Scanned.clear();
    Edit->Lines()->Put(0, "<p class=\"a\">text</p>");
    EXPECT_EQ(Html->Scanned, LineRange(0, CommentEnd)) << "closing it rescans the same lines back";
    for (int I = 0; I < LineCount; ++I)
        ASSERT_EQ(Edit->Lines()->GetRange(I), Plain[I]) << "line " << I;

    Html->Scanned.clear();
    Edit->Lines()->Put(5, "<b>plain change</b>");
    EXPECT_EQ(Html->Scanned, LineRange(5, 5)) << "a change that keeps the state scans its own line";
    // The editor lets go of the highlighter before it is deleted, so it does not keep a pointer to
    // a freed object.
    Edit->SetHighlighter(nullptr);
    delete Html;
}

// A load, or a text set whole, reaches the editor as one range: every line is scanned once, in order, and ends
// up with the state a scan of the whole text gives it.
TEST_F(EditorChangesTest, ALoadIsRescannedOnceAsOneRange) {
    auto* Html = new TCountingHtmlHighlighter(Host.Form());
    Edit->SetHighlighter(Html);
    const AnsiString Text = "<p>one</p>\r\n<!-- open\r\nstill open\r\n-->\r\n<b>five</b>\r\n";
    // The second load runs over the text of the first, so it also shows that replacing existing
    // lines gives a single scan.
    const struct {
        const char* How;
        std::function<void()> Load;
    } Loads[] = {
        {"stream",
         [&] {
             TStringStream Stream(Text);
             Edit->Lines()->LoadFromStream(Stream);
         }},
        {"text", [&] { Edit->SetText(Text); }},
    };
    for (const auto& L : Loads) {
        Html->Scanned.clear();
        L.Load();
        EXPECT_EQ(Html->Scanned, LineRange(0, 4)) << L.How;
        // A second highlighter, unattached to the editor, goes through the text from a reset state
        // and supplies the expected states.
        TCountingHtmlHighlighter Whole(nullptr);
        Whole.ResetRange();
        for (int I = 0; I < Edit->Lines()->GetCount(); ++I) {
            EXPECT_EQ(Edit->Lines()->GetRange(I), Whole.GetRange()) << L.How << ", line " << I;
            const AnsiString Line = Edit->Lines()->Get(I);
            Whole.SetLine(Line, I);
            // Runs through the remaining tokens; the state reached at the line's end is what the
            // next turn compares with the next line.
            Whole.NextToEol();
        }
    }
    Edit->SetHighlighter(nullptr);
    delete Html;
}

} // namespace
