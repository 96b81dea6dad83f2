// Search and replace in the editor: finding forward and backward from the caret, in the whole text and in a
// selection of each mode, whole words and letter case; replacing one hit, each hit after asking, and all hits
// as one undo step; replace-all without questions against replacing hit by hit; the engine an owner supplies.
#include "tests/editor/win/SrcEditFixture.h"

#include "bench/figures/Workloads.h"
#include "highlighters/SrcHighlighterXML.h"

#include <functional>
#include <string>

namespace {

// Neither set alone fixes the start of the run: without soEntireText it begins at the caret, or
// stays inside the selection with soSelectionOnly. The cases add further options with +, which
// leaves these constants unchanged.
constexpr TSrcSearchOptions ReplaceAll{soReplace, soReplaceAll};
constexpr TSrcSearchOptions ReplaceAllEntire{soReplace, soReplaceAll, soEntireText};

// One undo record as the tests compare them: everything but the change number.
struct TRecord {
    // The change number is left out because two runs may leave the same edits grouped differently:
    // replacing after an answer makes one undo step per hit, replace-all without questions makes
    // one step in all.
    TSrcChangeReason Reason;
    TPoint Start;
    TPoint End;
    AnsiString Text;
    TSrcSelectionMode Mode;
    // The defaulted comparison goes member by member, so a field added here is compared without
    // further code, and EXPECT_EQ can take whole vectors of records.
    friend bool operator==(const TRecord&, const TRecord&) = default;
};

// GoogleTest prints a differing record through this operator. The two enumerations are cast to int
// so that they show as plain numbers.
std::ostream& operator<<(std::ostream& Out, const TRecord& R) {
    return Out << "{" << static_cast<int>(R.Reason) << " (" << R.Start.X << "," << R.Start.Y << ")-(" << R.End.X << ","
               << R.End.Y << ") '" << R.Text << "' " << static_cast<int>(R.Mode) << "}";
}

// Answers OnReplaceText from a list, the last answer repeated, and notes where it was asked.
struct TPrompter {
    // Action is passed by reference and keeps the value the editor gave it when Answers is empty.
    // The tests rely on that to see what a handler that decides nothing leads to.
    void Answer(TObject*, const AnsiString& ASearch, const AnsiString& AReplace, int Line, int Column,
                TSrcReplaceAction& Action) {
        // The event passes the line before the column, while a TPoint holds the column in X, hence
        // the swap. The push comes first so that Asked.size() is the number of this question,
        // counted from 1, when the answer is picked below.
        Asked.push_back({Column, Line});
        // Each question overwrites this, so it holds the search and replacement texts of the last
        // question only.
        Texts = ASearch + "/" + AReplace;
        // With two answers the third question takes index Min(3, 2) - 1 = 1, the last one again.
        // An empty list must be kept out, because 0 - 1 in an unsigned type would wrap to a huge
        // index.
        if (!Answers.empty())
            Action = Answers[Min(Asked.size(), Answers.size()) - 1];
    }
    std::vector<TSrcReplaceAction> Answers;
    std::vector<TPoint> Asked;
    AnsiString Texts;
};

class EditorSearchReplaceTest : public SrcEditFixture {
protected:
    // The handler is attached before a test sets its text, so the set-up raises the count too. A
    // test that compares ChangeEvents has to zero it after its set-up.
    EditorSearchReplaceTest() { Edit->OnChange = {this, &EditorSearchReplaceTest::Changed}; }

    void Changed(TObject*) { ++ChangeEvents; }

    // The caret goes to End, so Begin is the anchor. Passing a Begin to the right of or below End
    // gives a selection made backward.
    void Select(TPoint Begin, TPoint End) { Edit->PlaceCaretAndSelection(End, Begin, End); }

    std::vector<TRecord> UndoRecords() const {
        // Popping takes records off a list, so it is done on a copy; the editor's own list stays
        // whole and the test can still undo afterwards.
        TSrcEditUndoList Copy;
        Copy.Assign(Edit->UndoList());
        std::vector<TRecord> Records;
        // The loop ends when PopItem returns an empty pointer. The newest record comes off first,
        // so the result runs from the last change back to the first.
        while (const auto Item = Copy.PopItem())
            Records.push_back({Item->ChangeReason, Item->StartPos, Item->EndPos, Item->ChangeText, Item->SelMode});
        return Records;
    }

    // How many undo steps the list holds: Undo is taken until nothing is left, on a copy of the text.
    int UndoSteps() {
        // The undo steps are taken on the editor itself, so once the count is returned the text
        // stands as it did before the first recorded change. Callers check the replaced text
        // before this call and the original text after it.
        int Steps = 0;
        for (; Edit->CanUndo(); ++Steps)
            Edit->Undo();
        return Steps;
    }

    // Counts OnChange events, so that two ways of replacing can be compared by how often they
    // report a change.
    int ChangeEvents = 0;
};

// --- Finding ------------------------------------------------------------------------------------------------

TEST_F(EditorSearchReplaceTest, FindSelectsEachHitInTurnWithTheCaretAfterItOrBeforeItBackward) {
    // Begin, End and Caret are the state after one call. End is the column just past the hit; the
    // caret stands there after a forward search and at Begin after a backward one.
    struct THit {
        int Result;
        TPoint Begin;
        TPoint End;
        TPoint Caret;
    };
    struct TCase {
        const char* Name;
        std::initializer_list<const char*> Text;
        TPoint Caret;
        const char* Search;
        TSrcSearchOptions Options;
        // The calls run one after another without resetting the editor, so each starts from the
        // caret and selection the one before left.
        std::vector<THit> Calls;
    };
    // In "one two one" the hits cover columns 1 to 3 and 9 to 11, which gives the selections 1 to
    // 4 and 9 to 12. A call that finds nothing returns 0 and leaves the last hit selected, so its
    // row repeats the row above. In "bone one_ one" only column 11 qualifies: the first "one"
    // follows a letter and the second is joined to an underscore.
    const TCase Cases[] = {
        {"forward from the caret, then nothing more",
         {"one two one", "one"},
         {1, 1},
         "one",
         {},
         {{1, {1, 1}, {4, 1}, {4, 1}},
          {1, {9, 1}, {12, 1}, {12, 1}},
          {1, {1, 2}, {4, 2}, {4, 2}},
          {0, {1, 2}, {4, 2}, {4, 2}}}},
        {"forward from inside a hit skips it", {"one one"}, {2, 1}, "one", {}, {{1, {5, 1}, {8, 1}, {8, 1}}}},
        {"backward: the hit that ends at the caret first, then line by line",
         {"one two one", "one"},
         {4, 2},
         "one",
         {soBackward},
         {{1, {1, 2}, {4, 2}, {1, 2}},
          {1, {9, 1}, {12, 1}, {9, 1}},
          {1, {1, 1}, {4, 1}, {1, 1}},
          {0, {1, 1}, {4, 1}, {1, 1}}}},
        {"letter case ignored unless asked for", {"One ONE one"}, {1, 1}, "one", {}, {{1, {1, 1}, {4, 1}, {4, 1}}}},
        {"case-sensitive", {"One ONE one"}, {1, 1}, "one", {soCaseSensitive}, {{1, {9, 1}, {12, 1}, {12, 1}}}},
        {"whole words only: the underscore is a word character",
         {"bone one_ one"},
         {1, 1},
         "one",
         {soWholeWord},
         {{1, {11, 1}, {14, 1}, {14, 1}}, {0, {11, 1}, {14, 1}, {14, 1}}}},
        {"the entire text from its start, wherever the caret is",
         {"ab ab"},
         {5, 1},
         "ab",
         {soEntireText},
         {{1, {1, 1}, {3, 1}, {3, 1}}}},
        {"selection only without a selection searches from the caret",
         {"ab ab"},
         {2, 1},
         "ab",
         {soSelectionOnly},
         {{1, {4, 1}, {6, 1}, {6, 1}}}},
        {"no hit leaves everything as it was", {"abc"}, {2, 1}, "x", {}, {{0, {2, 1}, {2, 1}, {2, 1}}}},
        {"an empty search finds nothing", {"abc"}, {1, 1}, "", {}, {{0, {1, 1}, {1, 1}, {1, 1}}}},
    };
    for (const TCase& C : Cases) {
        SetLines(C.Text);
        Edit->SetCaretXY(C.Caret);
        // The cases without a hit expect both selection ends at the caret, so the selection the
        // previous case left behind has to be collapsed there first.
        Edit->SetBlockBegin(C.Caret);
        int Call = 0;
        for (const THit& Hit : C.Calls) {
            SCOPED_TRACE(std::string(C.Name) + ", call " + std::to_string(++Call));
            EXPECT_EQ(Edit->SearchReplace(C.Search, "", C.Options), Hit.Result);
            EXPECT_EQ(Edit->BlockBegin(), Hit.Begin);
            EXPECT_EQ(Edit->BlockEnd(), Hit.End);
            EXPECT_EQ(Edit->CaretXY(), Hit.Caret);
        }
        // Without soReplace the call only searches, so even after several hits the text must be
        // unchanged and the undo list must have nothing to take back.
        EXPECT_EQ(Lines(), Strings(C.Text)) << C.Name;
        EXPECT_FALSE(Edit->CanUndo()) << C.Name;
    }
}

TEST_F(EditorSearchReplaceTest, FindNextInLineModeMovesOnFromTheHitItFound) {
    // The line mode's test takes every hit of the range's lines; applied to a search from the caret it would
    // find the hit before the caret again and again.
    SetLines({"ab ab", "ab"});
    Edit->SetSelectionMode(smLine);
    Edit->SetCaretXY({1, 1});
    // The carets are the ends of the three hits: columns 1 to 2 and 4 to 5 of the first line, then
    // columns 1 to 2 of the second. A search that stuck to the first hit would give {3, 1} each
    // time.
    const TPoint Expected[] = {{3, 1}, {6, 1}, {3, 2}};
    for (const TPoint Caret : Expected) {
        EXPECT_EQ(Edit->SearchReplace("ab", "", {}), 1);
        EXPECT_EQ(Edit->CaretXY(), Caret);
    }
    EXPECT_EQ(Edit->SearchReplace("ab", "", {}), 0);
}

TEST_F(EditorSearchReplaceTest, FindReportsTheCaretLineItMovesTo) {
    struct TRecorder {
        // The changes are added up because the caret move and the new selection may be reported in
        // separate calls.
        void Changed(TObject*, TSrcStatusChanges Changes) { All += Changes; }
        TSrcStatusChanges All;
    } Recorder;
    SetLines({"a", "b", "a"});
    Edit->SetCaretXY({2, 1});
    Edit->OnStatusChange = {&Recorder, &TRecorder::Changed};
    ASSERT_EQ(Edit->SearchReplace("a", "", {}), 1);
    // The recorder is a local of this test while the editor belongs to the fixture, so the handler
    // is taken off before the recorder goes out of scope.
    Edit->OnStatusChange = {};
    EXPECT_EQ(Edit->CaretY(), 3);
    EXPECT_TRUE(Recorder.All.Contains(scCaretLine));
    EXPECT_TRUE(Recorder.All.Contains(scSelection));
}

// --- Replacing ------------------------------------------------------------------------------------------------

TEST_F(EditorSearchReplaceTest, ReplaceTakesOneHitAtATimeWithTheCaretAfterTheNewText) {
    SetLines({"ab ab"});
    Edit->SetCaretXY({1, 1});
    // The new text starts at column 1 and is three characters long, so the caret ends at 4. The
    // next search starts there, finds the hit at column 5 and leaves the caret at 5 + 3 = 8.
    EXPECT_EQ(Edit->SearchReplace("ab", "xyz", {soReplace}), 1);
    EXPECT_EQ(Lines(), Strings({"xyz ab"}));
    EXPECT_EQ(Edit->CaretXY(), (TPoint{4, 1}));
    EXPECT_EQ(Edit->SearchReplace("ab", "xyz", {soReplace}), 1);
    EXPECT_EQ(Lines(), Strings({"xyz xyz"}));
    EXPECT_EQ(Edit->CaretXY(), (TPoint{8, 1}));
    EXPECT_EQ(Edit->SearchReplace("ab", "xyz", {soReplace}), 0);
    // Each single replacement is an undo step of its own. Counting the steps also undoes them,
    // which is why the next line sees the original text.
    EXPECT_EQ(UndoSteps(), 2);
    EXPECT_EQ(Lines(), Strings({"ab ab"}));
}

TEST_F(EditorSearchReplaceTest, ReplaceAllReplacesEveryHitOfTheRangeOnceAsOneUndoStep) {
    struct TCase {
        const char* Name;
        std::initializer_list<const char*> Text;
        // Setup is a function and not a plain position because it acts on the editor and can run
        // only after the case's text has been set.
        std::function<void()> Setup;
        const char* Search;
        const char* Replace;
        TSrcSearchOptions Options;
        // The number of hits replaced, which need not be the number of lines changed.
        int Result;
        std::initializer_list<const char*> After;
    };
    // The returned closure runs long after this lambda has returned, so the position is captured
    // by value; a reference would dangle. The same holds for the mode and both ends below.
    const auto CaretAt = [this](TPoint P) { return [this, P] { Edit->SetCaretXY(P); }; };
    const auto Selecting = [this](TSrcSelectionMode Mode, TPoint Begin, TPoint End) {
        return [this, Mode, Begin, End] {
            Edit->SetSelectionMode(Mode);
            Select(Begin, End);
        };
    };
    const TCase Cases[] = {
        {"longer than the hit, several hits on a line",
         {"a.a.a", "xa"},
         CaretAt({1, 1}),
         "a",
         "bb",
         ReplaceAll,
         4,
         {"bb.bb.bb", "xbb"}},
        {"shorter", {"abcabc", "abc"}, CaretAt({1, 1}), "abc", "x", ReplaceAll, 3, {"xx", "x"}},
        {"by nothing", {"a-a"}, CaretAt({1, 1}), "a", "", ReplaceAll, 2, {"-"}},
        {"holding the search text, which is not searched again",
         {"a a"},
         CaretAt({1, 1}),
         "a",
         "aa",
         ReplaceAll,
         2,
         {"aa aa"}},
        {"from the caret to the end", {"aa aa", "aa"}, CaretAt({3, 1}), "aa", "b", ReplaceAll, 2, {"aa b", "b"}},
        {"backward from the caret to the start",
         {"aa", "aa aa"},
         CaretAt({3, 2}),
         "aa",
         "b",
         ReplaceAll + TSrcSearchOptions{soBackward},
         2,
         {"b", "b aa"}},
        {"the entire text", {"aa", "aa aa"}, CaretAt({3, 2}), "aa", "b", ReplaceAllEntire, 3, {"b", "b b"}},
        {"whole words",
         {"ab_ab ab"},
         CaretAt({1, 1}),
         "ab",
         "X",
         ReplaceAll + TSrcSearchOptions{soWholeWord},
         1,
         {"ab_ab X"}},
        {"a normal selection",
         {"ab ab", "ab ab"},
         Selecting(smNormal, {2, 1}, {3, 2}),
         "ab",
         "X",
         ReplaceAll + TSrcSearchOptions{soSelectionOnly},
         2,
         {"ab X", "X ab"}},
        {"a selection whose end moves with the replacements on its last line",
         {"aaaa"},
         Selecting(smNormal, {1, 1}, {4, 1}),
         "a",
         "bb",
         ReplaceAll + TSrcSearchOptions{soSelectionOnly},
         3,
         {"bbbbbba"}},
        {"a column selection, made from its right edge",
         {"ab ab ab", "ab ab ab", "ab ab ab"},
         Selecting(smColumn, {6, 1}, {4, 2}),
         "ab",
         "X",
         ReplaceAll + TSrcSearchOptions{soSelectionOnly},
         2,
         {"ab X ab", "ab X ab", "ab ab ab"}},
        {"the whole text in column mode, hits outside the columns included",
         {"ab ab", "ab"},
         [this] { Edit->SetSelectionMode(smColumn); },
         "ab",
         "X",
         ReplaceAllEntire,
         3,
         {"X X", "X"}},
        {"a line selection: the hits, not the lines",
         {"ab ab", "ab"},
         Selecting(smLine, {2, 1}, {3, 1}),
         "ab",
         "X",
         ReplaceAll + TSrcSearchOptions{soSelectionOnly},
         2,
         {"X X", "ab"}},
        {"with line ends in the replacement",
         {"a a", "a"},
         CaretAt({1, 1}),
         "a",
         "x\r\ny",
         ReplaceAll,
         3,
         {"x", "y x", "y", "x", "y"}},
        {"by nothing at a line's end, the blanks left trimmed",
         {"a thing", "b"},
         CaretAt({1, 1}),
         "thing",
         "",
         ReplaceAll,
         1,
         {"a", "b"}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Edit->SetOptions(SrcDefaultOptions);
        // A Setup may have switched to column or line mode, so the mode goes back to normal before
        // the next text is set. Setup comes last, because its caret and selection refer to that
        // text.
        Edit->SetSelectionMode(smNormal);
        SetLines(C.Text);
        C.Setup();
        EXPECT_EQ(Edit->SearchReplace(C.Search, C.Replace, C.Options), C.Result);
        EXPECT_EQ(Lines(), Strings(C.After));
        // Both counters must be back at zero, or the run opened a paint lock or an undo block that
        // it did not close.
        EXPECT_EQ(Edit->PaintLock(), 0);
        EXPECT_EQ(Edit->UndoList()->BlockCount(), 0);
        // A single Undo must bring back the whole text, and CanUndo must then be false; together
        // they show that the run was exactly one step. Redo must likewise restore all replacements
        // at once, including blanks trimmed or lines split by them.
        Edit->Undo();
        EXPECT_EQ(Lines(), Strings(C.Text)) << "after one undo";
        EXPECT_FALSE(Edit->CanUndo());
        Edit->Redo();
        EXPECT_EQ(Lines(), Strings(C.After)) << "after one redo";
    }
}

TEST_F(EditorSearchReplaceTest, HitsAreReplacedAlsoWhenTheEditorMakesNoSelections) {
    Edit->SetOptionFlag(eoNoSelection, true);
    // The empty set takes the path without questions, soPromptEach the one that goes through the
    // selection hit by hit. Neither may depend on the editor allowing a selection.
    for (const TSrcSearchOptions Asking : {TSrcSearchOptions{}, TSrcSearchOptions{soPromptEach}}) {
        SetLines({"ab ab"});
        EXPECT_EQ(Edit->SearchReplace("ab", "X", ReplaceAllEntire + Asking), 2);
        EXPECT_EQ(Lines(), Strings({"X X"}));
    }
}

TEST_F(EditorSearchReplaceTest, AReplaceAllLongerThanTheUndoLimitIsStillUndoneWhole) {
    // The limit is far below the number of replacements to come. If it cut into the middle of the
    // step, a single Undo could restore only part of the text.
    Edit->SetMaxUndo(10);
    Edit->SetText("x\r\n");
    Edit->SetSelText("ab ");
    // The texts inserted hold 1 + 6 * 50 = 301 times "a", which is the count expected from the
    // replacement.
    for (int I = 0; I < 6; ++I)
        Edit->SetSelText(AnsiString(50, 'a') + " ");
    // The text is taken after the insertions, which are undo steps of their own. One Undo must
    // lead back to here and no further.
    const AnsiString Before = Edit->GetText();
    EXPECT_EQ(Edit->SearchReplace("a", "bb", ReplaceAllEntire), 301);
    Edit->Undo();
    // The texts are compared inside EXPECT_TRUE so that a failure does not print both of them in
    // full.
    EXPECT_TRUE(Edit->GetText() == Before);
}

TEST_F(EditorSearchReplaceTest, AReadOnlyTextIsSearchedButNotChanged) {
    SetLines({"ab ab"});
    Edit->SetReadOnly(true);
    // The text holds two hits but the result is 1: since nothing may be replaced, the run stops at
    // the first hit and leaves it selected, as a plain search would.
    EXPECT_EQ(Edit->SearchReplace("ab", "X", ReplaceAllEntire), 1);
    EXPECT_EQ(Lines(), Strings({"ab ab"}));
    EXPECT_EQ(Edit->BlockBegin(), (TPoint{1, 1}));
    EXPECT_EQ(Edit->BlockEnd(), (TPoint{3, 1}));
    EXPECT_EQ(Edit->PaintLock(), 0);
}

// --- Asking before each replacement -------------------------------------------------------------------------

TEST_F(EditorSearchReplaceTest, EachHitIsReplacedSkippedOrTheRunEndedAsTheHandlerAnswers) {
    struct TCase {
        const char* Name;
        std::vector<TSrcReplaceAction> Answers;
        // Counts the hits the run came to, not those it replaced: a skipped hit and the one at
        // which the handler cancelled are included.
        int Result;
        std::initializer_list<const char*> After;
        std::vector<TPoint> Asked;
        // Steps left on the undo list: one for each hit replaced after raReplace, one in total for
        // everything replaced after raReplaceAll.
        int UndoSteps;
    };
    // In the second case the hit at {1, 1} is skipped, the one at {4, 1} replaced and the one at
    // {1, 2} cancelled: result 3, one replacement, one undo step. "XY" is as long as "ab", so the
    // positions asked about are the same whether or not earlier hits were replaced. After
    // raReplaceAll no further question comes, so the last case lists two positions for three hits.
    const TCase Cases[] = {
        {"a handler that sets nothing cancels at the first hit", {}, 1, {"ab ab", "ab"}, {{1, 1}}, 0},
        {"skip, replace, then cancel", {raSkip, raReplace, raCancel}, 3, {"ab XY", "ab"}, {{1, 1}, {4, 1}, {1, 2}}, 1},
        {"replace every one, each its own step", {raReplace}, 3, {"XY XY", "XY"}, {{1, 1}, {4, 1}, {1, 2}}, 3},
        {"skip, then all the rest without asking again, as one step",
         {raSkip, raReplaceAll},
         3,
         {"ab XY", "XY"},
         {{1, 1}, {4, 1}},
         1},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetLines({"ab ab", "ab"});
        Edit->SetCaretXY({1, 1});
        TPrompter Prompter{C.Answers, {}, {}};
        Edit->OnReplaceText = {&Prompter, &TPrompter::Answer};
        EXPECT_EQ(Edit->SearchReplace("ab", "XY", ReplaceAll + TSrcSearchOptions{soPromptEach}), C.Result);
        EXPECT_EQ(Lines(), Strings(C.After));
        EXPECT_EQ(Prompter.Asked, C.Asked);
        EXPECT_EQ(Prompter.Texts, "ab/XY");
        EXPECT_EQ(Edit->PaintLock(), 0);
        // The replaced text has to be checked before this line, because counting the steps undoes
        // them. The check after it shows that the steps together restore the original.
        EXPECT_EQ(UndoSteps(), C.UndoSteps);
        EXPECT_EQ(Lines(), Strings({"ab ab", "ab"}));
        // Prompter lives for one pass of the loop, so the editor must not keep a handler that
        // points to it.
        Edit->OnReplaceText = {};
    }
}

TEST_F(EditorSearchReplaceTest, WithoutAHandlerEveryHitIsReplacedDespiteThePrompt) {
    SetLines({"ab ab"});
    EXPECT_EQ(Edit->SearchReplace("ab", "X", ReplaceAllEntire + TSrcSearchOptions{soPromptEach}), 2);
    EXPECT_EQ(Lines(), Strings({"X X"}));
}

// --- Replace-all together against hit by hit ------------------------------------------------------------------

// Replace-all without questions changes each line once; replacing every hit after an answer goes through the
// selection hit by hit. Both must leave the same text, caret, selection, undo records and change events.
TEST_F(EditorSearchReplaceTest, ReplaceAllLeavesWhatReplacingHitByHitLeaves) {
    struct TCase {
        const char* Name;
        std::initializer_list<const char*> Text;
        // The mode and both ends are set before each of the two runs. Where Begin equals End there
        // is no selection and the point is just the caret.
        TSrcSelectionMode Mode;
        TPoint Begin;
        TPoint End;
        const char* Search;
        const char* Replace;
        TSrcSearchOptions Options;
    };
    // The text has two hits on one line, hits inside longer words, one in capitals and a line
    // without any. Ignoring case, replacing "thing" in all of it makes six replacements: two, one
    // and three on the first three lines.
    const std::initializer_list<const char*> Text = {"thing one thing", "nothing", "things THING thing", "x"};
    const TCase Cases[] = {
        {"whole text, longer", Text, smNormal, {1, 1}, {1, 1}, "thing", "thang!", {soEntireText}},
        {"whole text, shorter", Text, smNormal, {1, 1}, {1, 1}, "thing", "t", {soEntireText}},
        {"whole text, by nothing", Text, smNormal, {1, 1}, {1, 1}, "thing", "", {soEntireText}},
        {"from the caret, whole words, case", Text, smNormal, {5, 1}, {5, 1}, "thing", "th", {soWholeWord}},
        {"case-sensitive", Text, smNormal, {1, 1}, {1, 1}, "THING", "thing", {soCaseSensitive}},
        {"backward from the caret", Text, smNormal, {16, 3}, {16, 3}, "thing", "abcdefg", {soBackward}},
        {"a selection ending in a hit", Text, smNormal, {3, 1}, {16, 3}, "thing", "thang!", {soSelectionOnly}},
        {"a selection backward", Text, smNormal, {3, 1}, {13, 3}, "thing", "x", {soSelectionOnly, soBackward}},
        {"a column selection", Text, smColumn, {1, 1}, {10, 3}, "thing", "THANG", {soSelectionOnly}},
        {"a line selection", Text, smLine, {4, 2}, {1, 3}, "thing", "ab", {soSelectionOnly}},
        {"the view follows a hit far down",
         {"thing", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",           "",
          "",      "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "thing thing"},
         smNormal,
         {1, 1},
         {1, 1},
         "thing",
         "t",
         {soEntireText}},
    };
    // What one run leaves behind, including its return value. TopLine is included because the
    // view, too, must end at the same place.
    struct TOutcome {
        int Result;
        std::vector<AnsiString> Text;
        TPoint Caret;
        TPoint Begin;
        TPoint End;
        std::vector<TRecord> Records;
        int ChangeEvents;
        int TopLine;
    };
    // Hit by hit, a replacement that leaves blanks at a line's end has them trimmed before the next hit; the
    // records then differ in where the caret stood, not in the text.
    Edit->SetOptionFlag(eoTrimTrailingSpaces, false);
    const auto Run = [&](const TCase& C, bool Asking) {
        // Clearing first empties the undo list as well, so the records read after the second run
        // do not contain those of the first.
        Edit->ClearAll();
        SetLines(C.Text);
        Edit->SetSelectionMode(C.Mode);
        Select(C.Begin, C.End);
        // The single answer is repeated for every question. In the run that does not ask, the
        // handler is attached too, but nothing calls it.
        TPrompter Prompter{{raReplace}, {}, {}};
        Edit->OnReplaceText = {&Prompter, &TPrompter::Answer};
        // Setting the text may itself raise change events, so the count starts here, right before
        // the replacement.
        ChangeEvents = 0;
        const TSrcSearchOptions Options =
            C.Options + ReplaceAll + (Asking ? TSrcSearchOptions{soPromptEach} : TSrcSearchOptions{});
        // The order inside the braces matters. An initializer list in braces is evaluated from
        // left to right, so the replacement runs first and every later member reads the state it
        // left. Function arguments would give no such guarantee.
        TOutcome Outcome{Edit->SearchReplace(C.Search, C.Replace, Options),
                         Lines(),
                         Edit->CaretXY(),
                         Edit->BlockBegin(),
                         Edit->BlockEnd(),
                         UndoRecords(),
                         ChangeEvents,
                         Edit->TopLine()};
        Edit->OnReplaceText = {};
        return Outcome;
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TOutcome Together = Run(C, false);
        const TOutcome HitByHit = Run(C, true);
        // Two runs that found nothing would agree in every field, so this check keeps a case from
        // passing without having tested anything.
        EXPECT_GT(HitByHit.Result, 0);
        EXPECT_EQ(Together.Result, HitByHit.Result);
        EXPECT_EQ(Together.Text, HitByHit.Text);
        EXPECT_EQ(Together.Caret, HitByHit.Caret);
        EXPECT_EQ(Together.Begin, HitByHit.Begin);
        EXPECT_EQ(Together.End, HitByHit.End);
        EXPECT_EQ(Together.Records, HitByHit.Records);
        EXPECT_EQ(Together.ChangeEvents, HitByHit.ChangeEvents);
        EXPECT_EQ(Together.TopLine, HitByHit.TopLine);
    }
}

TEST_F(EditorSearchReplaceTest, ReplaceAllLeavesTheHighlighterStatesAFreshScanGives) {
    auto* Xml = new TSrcXMLHighlighter(Host.Form());
    Edit->SetHighlighter(Xml);
    // The second editor is the reference: it receives the finished text in one piece, so its line
    // states come from a scan that knows nothing of the edits made in the first.
    auto* Fresh = new TSrcEdit(Host.Form());
    Fresh->SetHighlighter(Xml);
    // ASSERT_EQ returns only from this lambda, which therefore has to return void. It keeps the
    // loop from asking the reference for lines it does not have.
    const auto ExpectFreshStates = [&](const char* When) {
        Fresh->SetText(Edit->GetText());
        ASSERT_EQ(Fresh->Lines()->GetCount(), Edit->Lines()->GetCount());
        for (int I = 0; I < Edit->Lines()->GetCount(); ++I)
            EXPECT_EQ(Edit->Lines()->GetRange(I), Fresh->Lines()->GetRange(I)) << When << ", line " << I + 1;
    };
    SetLines({"<a>", "OPEN x", "<b>", "<c>", "CLOSE", "<d>", "OPEN", "<e>", "CLOSE", "<f>"});
    // Comments opened on one line and closed lines later change the states of the lines between.
    EXPECT_EQ(Edit->SearchReplace("OPEN", "<!--", ReplaceAllEntire), 2);
    EXPECT_EQ(Edit->SearchReplace("CLOSE", "-->", ReplaceAllEntire), 2);
    ExpectFreshStates("after opening and closing comments");
    EXPECT_EQ(Edit->SearchReplace("-->", "", ReplaceAllEntire), 2);
    ExpectFreshStates("after taking the closers away");
    Edit->Undo();
    ExpectFreshStates("after an undo");
    Edit->SetHighlighter(nullptr);
    delete Fresh;
}

TEST_F(EditorSearchReplaceTest, ReplaceAllOfTheHundredThousandThingsOfTestXmlIsOneUndoStep) {
    const std::string Xml = bench::MakeTestXml();
    Edit->SetText(Xml);
    // The text is read back from the editor instead of using the generated string, so a change
    // made while loading it cannot disturb the comparison after the undo.
    const AnsiString Before = Edit->GetText();
    // The generated text may already contain the replacement, so these occurrences are counted
    // first and added to the expected number below.
    const std::int64_t Thangs = bench::CountOccurrences(Before, "thang");
    EXPECT_EQ(Edit->SearchReplace(bench::XmlThing, "thang", ReplaceAllEntire + TSrcSearchOptions{soCaseSensitive}),
              bench::XmlThingCount);
    const AnsiString After = Edit->GetText();
    EXPECT_EQ(bench::CountOccurrences(After, bench::XmlThing), 0);
    EXPECT_EQ(bench::CountOccurrences(After, "thang"), Thangs + bench::XmlThingCount);
    // The undo list must not have dropped records during the run, otherwise the following Undo
    // could not restore everything.
    EXPECT_FALSE(Edit->UndoList()->FullUndoImpossible());
    Edit->Undo();
    EXPECT_TRUE(Edit->GetText() == Before);
    EXPECT_FALSE(Edit->CanUndo());
    // Taking back the only step returns to the text as it was loaded, so the modified flag must be
    // cleared again.
    EXPECT_FALSE(Edit->Modified());
}

// --- The engine -------------------------------------------------------------------------------------------------

// An engine that takes no occurrence for a whole word, and tells when it is freed.
class TNoWordsSearch : public TSrcEditSearch {
public:
    // The engine keeps a reference and writes to it in its destructor, so the flag passed in must
    // outlive the engine.
    explicit TNoWordsSearch(bool& Freed) : fFreed(Freed) {}
    ~TNoWordsSearch() override { fFreed = true; }

protected:
    // A whole-word search with this engine finds nothing. That result is how the tests recognise
    // that the editor really used it.
    bool IsWholeWord(int, int) const override { return false; }

private:
    bool& fFreed;
};

struct TEngineSupplier {
    // The engine comes by reference, so the handler can put one in. It does so only while the
    // pointer is null; on later searches it finds its own engine there and leaves it.
    void Override(TSrcEditSearch*& Engine) {
        ++Calls;
        if (!Engine)
            Engine = new TNoWordsSearch(Freed);
    }
    int Calls = 0;
    bool Freed = false;
};

TEST_F(EditorSearchReplaceTest, TheFirstSearchMakesTheEngineEvenForAnEmptyText) {
    // No engine exists until a search needs one. The next call has neither text nor search string
    // and must create it all the same, so code after a search may use the pointer.
    EXPECT_EQ(Edit->SearchEngine(), nullptr);
    EXPECT_EQ(Edit->SearchReplace("", "", {}), 0);
    TSrcEditSearch* Engine = Edit->SearchEngine();
    ASSERT_NE(Engine, nullptr);
    SetLines({"a"});
    EXPECT_EQ(Edit->SearchReplace("a", "", {}), 1);
    // The same pointer after a second search shows that the engine is kept and not made anew each
    // time.
    EXPECT_EQ(Edit->SearchEngine(), Engine);
}

// Replacing the editor's own engine hands the old one to the handler. The new one outlives the test's body
// (the editor frees it with the form), so what it reports goes to a flag that outlives both.
bool SwappedEngineFreed = false;

struct TEngineSwapper {
    void Override(TSrcEditSearch*& Engine) {
        // The old engine is taken over before the pointer is overwritten, since afterwards nothing
        // would refer to it. Each call swaps again and frees the engine taken before, so the test
        // searches only once while this handler is attached.
        Taken.reset(Engine);
        Engine = new TNoWordsSearch(SwappedEngineFreed);
    }
    std::unique_ptr<TSrcEditSearch> Taken;
};

TEST_F(EditorSearchReplaceTest, AnEngineTheHandlerTakesOutIsTheHandlersAndTheOneItPutsIsTheEditors) {
    SetLines({"ab ab"});
    // This search runs without a handler, so the editor makes its own engine and the swapper has
    // one to take out.
    EXPECT_EQ(Edit->SearchReplace("ab", "", {}), 1);
    TSrcEditSearch* Own = Edit->SearchEngine();
    TEngineSwapper Swapper;
    Edit->OnSearchEngineOverride = {&Swapper, &TEngineSwapper::Override};
    // "ab" stands twice as a whole word, so a result of 0 can come only from the engine just put
    // in: the swap takes effect within the same search.
    EXPECT_EQ(Edit->SearchReplace("ab", "", {soWholeWord, soEntireText}), 0);
    Edit->OnSearchEngineOverride = {};
    EXPECT_EQ(Swapper.Taken.get(), Own);
    EXPECT_NE(dynamic_cast<TNoWordsSearch*>(Edit->SearchEngine()), nullptr);
}

TEST_F(EditorSearchReplaceTest, AnEngineTheOwnerSuppliesIsUsedKeptAndFreedWithTheEditor) {
    TEngineSupplier Supplier;
    // This test needs an editor it can delete itself, to see the engine go with it. The supplier
    // is declared first and outlives that editor.
    auto* Other = new TSrcEdit(Host.Form());
    Other->OnSearchEngineOverride = {&Supplier, &TEngineSupplier::Override};
    Other->Lines()->Add("ab ab");
    EXPECT_EQ(Other->SearchReplace("ab", "", {}), 1);
    // The first search does not ask for whole words and finds a hit; this one asks and gets none.
    // The supplier is called for both searches, hence two calls, but creates an engine only at the
    // first.
    EXPECT_EQ(Other->SearchReplace("ab", "", {soWholeWord, soEntireText}), 0);
    EXPECT_EQ(Supplier.Calls, 2);
    EXPECT_NE(dynamic_cast<TNoWordsSearch*>(Other->SearchEngine()), nullptr);
    // The flag is read on both sides of the delete, which ties the freeing of the engine to the
    // editor's destruction and not to an earlier search.
    EXPECT_FALSE(Supplier.Freed);
    delete Other;
    EXPECT_TRUE(Supplier.Freed);
}

} // namespace
