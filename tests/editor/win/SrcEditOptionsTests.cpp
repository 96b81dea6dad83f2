// The editor's options and settings, status-change reports, the order of its events around a command,
// transient painting, bracket matching through a highlighter, and the standard edit actions.
#include "highlighters/SrcHighlighterCpp.h"
#include "platform/win/ActnList.h"
#include "tests/editor/win/SrcEditFixture.h"

#include <string>

namespace {

// Records events as short words in the order they come.
class TEventLog {
public:
    std::string Text;
    // Each word is followed by a space, so expected texts end with one too.
    void Add(const std::string& Word) { Text += Word + " "; }
    void Status(TObject*, TSrcStatusChanges Changes) { Add("status:" + std::to_string(Changes.Bits())); }
    void Change(TObject*) { Add("change"); }
    void Process(TObject*, TSrcEditorCommand&, char&, void*) { Add("process"); }
    void Processed(TObject*, TSrcEditorCommand&, char&, void*) { Add("processed"); }
    void Transient(TObject*, TCanvas*, TTransientType Type) { Add(Type == ttBefore ? "before" : "after"); }
};

// Makes the transient painting method public, so a test can call it directly and watch the lock
// count.
class TTransientEdit : public TSrcEdit {
    QUILL_CLASS(TTransientEdit, TSrcEdit)

public:
    using TSrcEdit::DoOnPaintTransientEx;
    using TSrcEdit::TSrcEdit;
};

class EditorOptionsTest : public SrcEditFixture {
protected:
    // Called after the preparation when a test wants to leave out the status reports that the
    // preparation causes.
    void LogStatus() { Edit->OnStatusChange = {&Log, &TEventLog::Status}; }
    // Returns the log and empties it, so each check sees just the events since the previous one.
    std::string Take() {
        std::string Text = Log.Text;
        Log.Text.clear();
        return Text;
    }
    // Builds the same word that the log writes for a set of changes, trailing space included, so
    // no test has to spell out bit values.
    static std::string Bits(TSrcStatusChanges Changes) { return "status:" + std::to_string(Changes.Bits()) + " "; }
    TEventLog Log;
};

TEST_F(EditorOptionsTest, TabWidthIsKeptWithinOneTo256) {
    const std::pair<int, int> Cases[] = {{0, 1}, {-5, 1}, {4, 4}, {256, 256}, {1000, 256}};
    for (const auto& [Given, Kept] : Cases) {
        Edit->SetTabWidth(Given);
        EXPECT_EQ(Edit->TabWidth(), Kept) << Given;
        // The editor hands the clamped width on to its text list, and both have to agree.
        EXPECT_EQ(Edit->Lines()->TabWidth(), Kept) << Given;
    }
}

TEST_F(EditorOptionsTest, TurningScrollPastEolOffPullsTheCaretBackToTheLineEnd) {
    SetLines({"abc"});
    Edit->SetOptionFlag(eoScrollPastEol, true);
    Edit->SetCaretXY({10, 1});
    ASSERT_EQ(Edit->CaretX(), 10);
    Edit->SetOptionFlag(eoScrollPastEol, false);
    // "abc" ends before column 4, the furthest place for the caret once the option is off.
    EXPECT_EQ(Edit->CaretX(), 4);
}

TEST_F(EditorOptionsTest, TheSpecialCharactersOptionSetsItsFlagAndTheSameOptionsAgainChangeNothing) {
    Edit->SetOptionFlag(eoShowSpecialChars, true);
    EXPECT_TRUE(Edit->ShowSpecialChars());
    LogStatus();
    Edit->SetOptions(Edit->Options());
    EXPECT_EQ(Take(), "");
    Edit->SetOptionFlag(eoShowSpecialChars, false);
    EXPECT_FALSE(Edit->ShowSpecialChars());
}

TEST_F(EditorOptionsTest, ModifiedAndReadOnlyReportOnlyRealChangesAtOnceOrAtTheOutermostUnlock) {
    LogStatus();
    Edit->SetModified(false);
    Edit->SetReadOnly(false);
    EXPECT_EQ(Take(), "") << "the values they already had";
    Edit->SetModified(true);
    EXPECT_EQ(Take(), Bits({scModified}));
    Edit->SetReadOnly(true);
    EXPECT_EQ(Take(), Bits({scReadOnly}));
    {
        // Changes made under nested locks are gathered. The end of the inner lock reports nothing,
        // and the end of the outer one sends a single report with both flags; two separate reports
        // would fail the comparison.
        const TSrcPaintLock Outer(*Edit);
        {
            const TSrcPaintLock Inner(*Edit);
            Edit->SetModified(false);
            Edit->SetReadOnly(false);
        }
        EXPECT_EQ(Take(), "") << "held while painting is locked";
    }
    EXPECT_EQ(Take(), Bits({scModified, scReadOnly}));
}

TEST_F(EditorOptionsTest, StatusChangesWithoutAHandlerWaitForTheNextReport) {
    Edit->OnStatusChange = nullptr;
    Edit->SetReadOnly(true);
    Edit->SetModified(true);
    LogStatus();
    // This call changes the read-only state alone, yet the report also carries the modified flag
    // left pending from the time without a handler. The pending set is empty afterwards.
    Edit->SetReadOnly(false);
    EXPECT_EQ(Take(), Bits({scModified, scReadOnly}));
    EXPECT_TRUE(Edit->StatusChanges().Empty());
}

TEST_F(EditorOptionsTest, ATypedCharacterRaisesItsEventsInOrder) {
    SetLines({"ab"});
    Edit->ClearUndo();
    // Starting from an unmodified text makes the typed character a real change of the modified
    // state.
    Edit->SetModified(false);
    Edit->SetCaretXY({2, 1});
    LogStatus();
    Edit->OnChange = {&Log, &TEventLog::Change};
    Edit->OnProcessCommand = {&Log, &TEventLog::Process};
    Edit->OnCommandProcessed = {&Log, &TEventLog::Processed};
    Edit->CommandProcessor(ecChar, 'x', nullptr);
    // The change is announced at once; the status, one report, waits for the command's painting lock to end.
    const std::string Events = Take();
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the log.
    EXPECT_EQ(Events.rfind("process change status:", 0), 0u) << Events;
    // Looks for a second status word behind the first; finding none proves there was one report.
    EXPECT_EQ(Events.find("status:", Events.find("status:") + 1), std::string::npos) << Events;
    // "processed " with its space is ten characters long, so the last ten have to be exactly this
    // word.
    EXPECT_EQ(Events.substr(Events.size() - 10), "processed ") << Events;
}

TEST_F(EditorOptionsTest, LockedTransientPaintingNestsAndReachesTheHandlerOnlyOutermost) {
    auto* Painting = new TTransientEdit(Host.Form());
    Painting->SetParent(Host.Form());
    Painting->SetBounds(0, 0, 200, 100);
    Painting->HandleNeeded();
    Painting->OnPaintTransient = {&Log, &TEventLog::Transient};
    // The lock goes 1, 2, 1, 0 over the four calls. The handler hears the first "before" and the
    // last "after", and the inner pair stays silent.
    Painting->DoOnPaintTransientEx(ttBefore, true);
    Painting->DoOnPaintTransientEx(ttBefore, true);
    Painting->DoOnPaintTransientEx(ttAfter, true);
    EXPECT_EQ(Painting->PaintTransientLock(), 1);
    Painting->DoOnPaintTransientEx(ttAfter, true);
    EXPECT_EQ(Painting->PaintTransientLock(), 0);
    EXPECT_EQ(Take(), "before after ");
    Painting->Lines()->Add("abc");
    Painting->SetCaretXY({3, 1});
    // Throws away the events caused by filling the text and moving the caret.
    Take();
    Painting->CommandProcessor(ecDeleteLastChar, '\0', nullptr);
    EXPECT_EQ(Painting->PaintTransientLock(), 0);
    // With the caret at column 3, the character before it, "b", is deleted. The lock being back at
    // 0 shows that the command paired its calls.
    EXPECT_EQ(Painting->Lines()->Get(0), "ac");
}

class EditorBracketTest : public SrcEditFixture {
protected:
    // The form is passed as the owner, so the fixture does not delete the highlighter itself.
    EditorBracketTest() : Highlighter(new TSrcCppHighlighter(Host.Form())) {}
    TSrcCppHighlighter* Highlighter;
};

TEST_F(EditorBracketTest, MatchingSkipsBracketsInStringsAndCommentsWhenAHighlighterKnowsThem) {
    struct TCase {
        const char* Name;
        std::initializer_list<const char*> Text;
        bool Highlighted;
        TPoint From;
        TPoint Match;
    };
    // The search counts nesting for one bracket kind. From column 1 of "(a(b)c)" the depth goes 1,
    // 2, 1, 0 and ends at column 7. In the string cases the quoted bracket is at column 4 and the
    // real partner at column 6. Positions start at 1, so {0, 0} can stand for no match.
    const TCase Cases[] = {
        {"forward over a nested pair", {"(a(b)c)"}, false, {1, 1}, {7, 1}},
        {"backward over a nested pair", {"(a(b)c)"}, false, {7, 1}, {1, 1}},
        {"other bracket kinds do not count", {"[(])"}, false, {2, 1}, {4, 1}},
        {"without a highlighter a bracket in a string counts", {"f(\")\")"}, false, {2, 1}, {4, 1}},
        {"a bracket in a string is skipped", {"f(\")\")"}, true, {2, 1}, {6, 1}},
        {"a bracket in a comment is skipped", {"f( /* ) */", ")"}, true, {2, 1}, {1, 2}},
        {"backward from a later line", {"{", "  // }", "}"}, true, {1, 3}, {1, 1}},
        {"no partner", {"(()"}, false, {1, 1}, {0, 0}},
        {"not a bracket", {"abc"}, false, {2, 1}, {0, 0}},
        {"beyond the line end", {"()"}, false, {5, 1}, {0, 0}},
    };
    for (const TCase& Case : Cases) {
        // Set anew for each case, since the editor would otherwise keep the highlighter of the
        // case before.
        Edit->SetHighlighter(Case.Highlighted ? Highlighter : nullptr);
        SetLines(Case.Text);
        EXPECT_EQ(Edit->GetMatchingBracketEx(Case.From, false), Case.Match) << Case.Name;
    }
}

TEST_F(EditorBracketTest, ATokenWithoutAnAttributeIsNotTakenForAString) {
    // A highlighter without string or comment attributes answers nil for both; its tokens without an
    // attribute must not hide brackets.
    Edit->SetHighlighter(new TStubHighlighter(Host.Form()));
    SetLines({"(a)"});
    // If a missing attribute were taken as equal to a missing string attribute, the bracket at
    // column 3 would be skipped and {0, 0} returned.
    EXPECT_EQ(Edit->GetMatchingBracketEx({1, 1}, false), (TPoint{3, 1}));
}

TEST_F(EditorBracketTest, TabsBeforeTheMatchWidenItsColumnWhenAsked) {
    Edit->SetTabWidth(4);
    SetLines({"(", "\t)"});
    EXPECT_EQ(Edit->GetMatchingBracketEx({1, 1}, false), (TPoint{2, 2}));
    // The bracket is the second character, but the tab before it fills columns 1 to 4, which puts
    // it at display column 5.
    EXPECT_EQ(Edit->GetMatchingBracketEx({1, 1}, true), (TPoint{5, 2}));
}

TEST_F(EditorBracketTest, FindingTheMatchMovesTheCaretOnlyWhenThereIsOne) {
    SetLines({"(x)", "("});
    Edit->SetCaretXY({1, 1});
    Edit->FindMatchingBracket();
    EXPECT_EQ(Edit->CaretXY(), (TPoint{3, 1}));
    // The bracket on the second line has no partner, so the caret has to stay where it is.
    Edit->SetCaretXY({1, 2});
    Edit->FindMatchingBracket();
    EXPECT_EQ(Edit->CaretXY(), (TPoint{1, 2}));
}

TEST_F(EditorBracketTest, TheTokenAtAPositionComesWithItsStartKindAndAttribute) {
    Edit->SetHighlighter(Highlighter);
    SetLines({"int x = \"s\";"});
    AnsiString Token;
    int Kind = -1;
    int Start = 0;
    TSrcHighlighterAttributes* Attri = nullptr;
    ASSERT_TRUE(Edit->TokenInfoAt({10, 1}, Token, Kind, Start, Attri));
    EXPECT_EQ(Token, "\"s\"");
    // Column 10 is inside the token; the start is that of its opening quote, column 9.
    EXPECT_EQ(Start, 9);
    EXPECT_EQ(Attri, Highlighter->GetDefaultAttribute(daString));
    // The positions lie past the line end, past the last line and before the first column. Token
    // and attribute are emptied on failure, so a caller does not see the values of the lookup
    // before.
    for (const TPoint Outside : {TPoint{20, 1}, TPoint{1, 2}, TPoint{0, 1}}) {
        EXPECT_FALSE(Edit->TokenInfoAt(Outside, Token, Kind, Start, Attri));
        EXPECT_EQ(Token, "");
        EXPECT_EQ(Attri, nullptr);
    }
    Edit->SetHighlighter(nullptr);
    EXPECT_FALSE(Edit->TokenAttributeAt({1, 1}, Token, Attri));
}

TEST_F(EditorOptionsTest, EditActionsAreAnsweredOnlyWithTheFocusAndRunTheirOperation) {
    SetLines({"abc"});
    // Selects "ab", so there is something to cut and the refusal below is not for want of a
    // selection.
    Edit->PlaceCaretAndSelection({3, 1}, {1, 1}, {3, 1});
    TEditCut Cut(nullptr);
    // Disabled beforehand, so an update that reached the action would show as a change.
    Cut.SetEnabled(false);
    Host.Form()->SetFocus();
    ::SetFocus(nullptr);
    EXPECT_FALSE(Edit->UpdateAction(&Cut));
    EXPECT_FALSE(Cut.Enabled()) << "left alone without the focus";
    TEditSelectAll SelectAll(nullptr);
    // The focus is not given back before this call: the update was declined, but executing still
    // runs the operation. The selection then ends at column 4, behind the last character.
    EXPECT_TRUE(Edit->ExecuteAction(&SelectAll));
    EXPECT_EQ(Edit->GetBlockEnd(), (TPoint{4, 1}));
    TEditDelete Delete(nullptr);
    EXPECT_TRUE(Edit->ExecuteAction(&Delete));
    // Deleting the whole selection leaves one empty line here.
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{""}));
}

} // namespace
