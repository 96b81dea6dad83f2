// The completion pop-up, the completion proposal and auto-complete templates on real editors: narrowing and
// moving in the list, opening it by the shortcut under the caret, putting the choice in as one undo step,
// parameter hints, attaching and detaching editors, and templates typed through the editor's commands.
#include "editor/SrcCompletionProposal.h"
#include "tests/editor/win/SrcEditFixture.h"

#include "platform/win/WinApi.h"

using namespace testhost;

namespace {

// The tests send keys, characters and mouse messages to real controls and then check the
// selection, the text, the caret and undo. The list tests share a proposal with three entries;
// some open it directly with Execute, while those that go through an editor attach it with
// SetEditor or AddEditor first. Formatted item text is judged by scanning the pixels of a bitmap
// it was drawn on. Templates have a fixture of their own, which logs the events around an
// expansion.
std::vector<AnsiString> Items(const TStrings* List) {
    std::vector<AnsiString> Result;
    for (int I = 0; I < List->Count(); ++I)
        Result.push_back(List->Get(I));
    return Result;
}

class CompletionTest : public SrcEditFixture {
protected:
    // Each entry has a text to show and a text to insert, "Add" and "Add()", so a test can tell
    // from the result which of the two was put in.
    CompletionTest() : Proposal(new TSrcCompletionProposal(Host.Form())), Form(Proposal->Form()) {
        for (const char* Item : {"Add", "Append", "Bold"})
            Proposal->AddItem(Item, AnsiString(Item) + "()");
        Proposal->ResetAssignedList();
        // Set by hand so that tests calling Execute have an editor behind the pop-up without
        // attaching one to the proposal.
        Form->CurrentEditor = Edit;
    }
    // Screen outlives the test, so the override is taken back here, which also happens when a
    // failed assertion ends the test early.
    ~CompletionTest() override { Screen->SetWorkAreaOverride(std::nullopt); }

    void TypeInList(const char* Text) {
        for (; *Text; ++Text)
            Char(Form, *Text);
    }

    // Must stay declared before Form: members are initialised in declaration order, and Form is
    // fetched through this pointer.
    TSrcCompletionProposal* Proposal;
    TSrcBaseCompletionProposalForm* Form;
};

TEST_F(CompletionTest, TheListNarrowsAsTheUserTypesAndWidensOnBackspace) {
    Proposal->Execute("", 10, 10, ctCode);
    ASSERT_TRUE(Form->Visible());
    TypeInList("a");
    EXPECT_EQ(Items(Form->ItemList()), (std::vector<AnsiString>{"Add", "Append"}));
    // The typed "ap" is matched without regard to case, leaving only Append; Backspace then has to
    // bring Add back.
    TypeInList("p");
    EXPECT_EQ(Items(Form->ItemList()), (std::vector<AnsiString>{"Append"}));
    KeyDown(Form, VK_BACK);
    EXPECT_EQ(Form->CurrentString(), "a");
    EXPECT_EQ(Items(Form->ItemList()), (std::vector<AnsiString>{"Add", "Append"}));
}

TEST_F(CompletionTest, WithoutNarrowingTheTypedTextSelects) {
    Proposal->SetOptions({scoEndCharCompletion});
    Proposal->Execute("b", 10, 10, ctCode);
    // Positions count from 0, so "b" selects Bold at 2 while all three entries stay listed. Text
    // that matches nothing, such as "x", goes back to 0.
    EXPECT_EQ(Form->Position(), 2);
    EXPECT_EQ(Form->ItemList()->Count(), 3);
    Form->SetCurrentString("x");
    EXPECT_EQ(Form->Position(), 0);
    Form->SetCurrentString("ADD");
    EXPECT_EQ(Form->Position(), 0);
}

// Moves stop at the ends instead of wrapping round. With three entries a page down already reaches
// the last one, Ctrl+Down jumps there from the first, and a position of 5 still leaves 2.
TEST_F(CompletionTest, KeysMoveTheSelectionWithinTheList) {
    Proposal->SetOptions({});
    Proposal->Execute("", 10, 10, ctCode);
    KeyDown(Form, VK_UP);
    EXPECT_EQ(Form->Position(), 0);
    KeyDown(Form, VK_NEXT);
    EXPECT_EQ(Form->Position(), 2);
    KeyDown(Form, VK_DOWN);
    EXPECT_EQ(Form->Position(), 2);
    KeyDown(Form, VK_HOME);
    EXPECT_EQ(Form->Position(), 0);
    KeyDown(Form, VK_DOWN, {ssCtrl});
    EXPECT_EQ(Form->Position(), 2);
    Form->SetPosition(5);
    EXPECT_EQ(Form->Position(), 2);
}

TEST_F(CompletionTest, WheelRemaindersAddUpToWholeNotches) {
    Proposal->SetOptions({});
    Proposal->Execute("", 10, 10, ctCode);
    Form->SetPosition(2);
    // A full wheel notch is 120. Nine turns of 12 make 108 and must not move the selection; the
    // tenth completes the notch.
    for (int I = 0; I < 9; ++I)
        ::SendMessageA(Form->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 12), 0);
    EXPECT_EQ(Form->Position(), 2);
    ::SendMessageA(Form->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 12), 0);
    EXPECT_EQ(Form->Position(), 0);
}

TEST_F(CompletionTest, APressAboveTheFirstRowSelectsNothing) {
    Proposal->SetOptions({});
    Proposal->SetTitle("Title");
    Proposal->Execute("", 10, 10, ctCode);
    Form->SetPosition(1);
    // Two pixels from the top is still inside the title, so the selection stays at 1.
    MouseDown(Form, mbLeft, 5, 2);
    EXPECT_EQ(Form->Position(), 1);
    // Skips the title and two whole rows; the extra pixels land inside the third row, position 2.
    MouseDown(Form, mbLeft, 5, Form->TitleHeight() + 1 + 2 * Form->ItemHeight() + 1);
    EXPECT_EQ(Form->Position(), 2);
}

TEST_F(CompletionTest, ANationalLetterCancelsTheList) {
    int Cancelled = 0;
    struct TCount {
        int* Count;
        void Cancel(TObject*) { ++*Count; }
    } Counter{&Cancelled};
    Proposal->OnCancelled = {&Counter, &TCount::Cancel};
    Proposal->Execute("", 10, 10, ctCode);
    // A byte above 127, which is negative where char is signed. It must cancel exactly once rather
    // than narrow the list.
    Char(Form, '\xE9');
    EXPECT_EQ(Cancelled, 1);
    EXPECT_FALSE(Form->Visible());
}

TEST_F(CompletionTest, TheShortcutOpensTheListUnderTheCaretForTheWordBeforeIt) {
    Proposal->SetEditor(Edit);
    SetLines({"obj.ba"});
    // Columns count from 1, so 7 is just behind the last letter. The word before the caret reaches
    // back only to the dot, hence "ba".
    Edit->SetCaretXY({7, 1});
    KeyDown(Edit, ' ', {ssCtrl});
    ASSERT_TRUE(Form->Visible());
    EXPECT_EQ(Form->CurrentString(), "ba");
    const TPoint Below = Edit->ClientToScreen({Edit->CaretPixelX(), Edit->CaretPixelY() + Edit->LineHeight()});
    EXPECT_EQ(Form->Left(), Below.X);
    EXPECT_EQ(Form->Top(), Below.Y);
    Proposal->CancelCompletion();

    // Near the bottom of the work area the list opens above the caret's line.
    Screen->SetWorkAreaOverride(TRect{0, 0, 2000, Below.Y + 10});
    KeyDown(Edit, ' ', {ssCtrl});
    // With only 10 pixels left below, the list's bottom edge meets the top of the caret's line, so
    // the line being typed stays in view.
    EXPECT_EQ(Form->Top(), Below.Y - Form->Height() - Edit->LineHeight());
    Proposal->CancelCompletion();
}

TEST_F(CompletionTest, ATriggerCharacterOpensTheListWhenTheTimerTicks) {
    // The options come first because the timer checked below belongs to scoUseBuiltInTimer.
    Proposal->SetOptions({scoLimitToMatchedText, scoEndCharCompletion, scoUseBuiltInTimer});
    Proposal->SetEditor(Edit);
    SetLines({"obj"});
    Edit->SetCaretXY({4, 1});
    ASSERT_NE(Proposal->Timer(), nullptr);
    Char(Edit, 'x'); // no trigger: the timer stays off
    EXPECT_FALSE(Proposal->Timer()->FireForTest());
    Char(Edit, '.');
    if (!Application->Active())
        GTEST_SKIP() << "the list opens only for the active application";
    ASSERT_TRUE(Proposal->Timer()->FireForTest());
    EXPECT_TRUE(Form->Visible());
    EXPECT_EQ(Form->CurrentString(), Proposal->GetPreviousToken(Edit));
    // One tick opens the list and switches the timer off, so it doesn't keep opening the list
    // again.
    EXPECT_FALSE(Proposal->Timer()->Enabled());
    Proposal->CancelCompletion();
}

TEST_F(CompletionTest, ReadOnlyEditorsAndRefusedExecutionsKeepTheListClosed) {
    Proposal->SetEditor(Edit);
    Edit->SetReadOnly(true);
    KeyDown(Edit, ' ', {ssCtrl});
    EXPECT_FALSE(Form->Visible());
    // Made writable again so that the second refusal can come only from the handler and not from
    // the read-only state.
    Edit->SetReadOnly(false);

    struct TRefuse {
        void Execute(SrcCompletionType, TObject*, AnsiString&, int&, int&, bool& CanExecute) { CanExecute = false; }
    } Refuse;
    Proposal->OnExecute = {&Refuse, &TRefuse::Execute};
    KeyDown(Edit, ' ', {ssCtrl});
    EXPECT_FALSE(Form->Visible());
}

TEST_F(CompletionTest, TheChoiceReplacesTheWordAsOneUndoStep) {
    Proposal->SetOptions({scoLimitToMatchedText, scoUseInsertList, scoEndCharCompletion});
    Proposal->SetEditor(Edit);
    SetLines({"x a"});
    Edit->SetCaretXY({4, 1});
    // The word "a" filters the list to Add and Append, with Add selected, so one step down reaches
    // Append.
    Proposal->ExecuteEx(Edit);
    KeyDown(Form, VK_DOWN); // the second of the filtered entries: Append
    KeyDown(Form, VK_RETURN);
    EXPECT_EQ(Lines(), std::vector<AnsiString>{"x Append()"});
    EXPECT_FALSE(Form->Visible());
    // A single undo brings back "x a", so removing the typed word and inserting the choice must
    // form one step.
    Edit->Undo();
    EXPECT_EQ(Lines(), std::vector<AnsiString>{"x a"});
}

TEST_F(CompletionTest, AnEndOfTokenCharacterInsertsTheChoiceAndThenItself) {
    Proposal->SetEditor(Edit);
    SetLines({"ad"});
    Edit->SetCaretXY({3, 1});
    Proposal->ExecuteEx(Edit);
    // The shown text goes in, since the insert list isn't in use here; otherwise the line would
    // read "Add()(".
    Char(Form, '(');
    EXPECT_EQ(Lines(), std::vector<AnsiString>{"Add("});

    // Without scoEndCharCompletion the same character reaches the editor, but the typed word is
    // left as it was.
    Proposal->SetOptions({scoLimitToMatchedText});
    SetLines({"ad"});
    Edit->SetCaretXY({3, 1});
    Proposal->ExecuteEx(Edit);
    Char(Form, '(');
    EXPECT_EQ(Lines(), std::vector<AnsiString>{"ad("});
}

TEST_F(CompletionTest, AParameterHintClosesWhenTheEditorLosesTheFocusOrOnEscape) {
    Proposal->SetEditor(Edit);
    Proposal->ClearList();
    Proposal->AddItem("a, b, c", "");
    // Makes ExecuteEx, which takes no type, open a parameter hint instead of a code list.
    Proposal->SetDefaultType(ctParams);
    Proposal->ExecuteEx(Edit);
    ASSERT_TRUE(Form->Visible());
    Edit->CommandProcessor(701, '\0', nullptr);
    EXPECT_FALSE(Form->Visible());
    Proposal->ExecuteEx(Edit);
    ASSERT_TRUE(Form->Visible());
    // Escape is given to the editor as a typed character, not to the pop-up, so the hint has to
    // close by following the editor's commands. It was opened again above because the first
    // command had closed it.
    Edit->CommandProcessor(ecChar, '\x1b', nullptr);
    EXPECT_FALSE(Form->Visible());
}

TEST_F(CompletionTest, DetachingKeepsTheCurrentEditorWhereItStandsAndNeverLeavesAGoneOne) {
    auto* Second = new TTestSrcEdit(Host.Form());
    Second->SetParent(Host.Form());
    Proposal->AddEditor(Edit);
    Proposal->AddEditor(Second);
    EXPECT_EQ(Proposal->Editor(), Second);
    // The proposal's editor is the one added last, but the pop-up still points to Edit from the
    // fixture's constructor. The two pointers are therefore checked apart.
    Proposal->RemoveEditor(Edit);
    EXPECT_EQ(Proposal->Editor(), Second);
    EXPECT_EQ(Form->CurrentEditor, nullptr); // the pop-up served the detached editor
    Proposal->RemoveEditor(Second);
    EXPECT_EQ(Proposal->Editor(), nullptr);

    Proposal->AddEditor(Second);
    Proposal->ExecuteEx(Second);
    EXPECT_EQ(Form->CurrentEditor, Second);
    // Deleted while its list is open and without a RemoveEditor call: the proposal must drop the
    // editor by itself, clear the pop-up's pointer and hide the list.
    delete Second;
    EXPECT_EQ(Proposal->EditorsCount(), 0);
    EXPECT_EQ(Form->CurrentEditor, nullptr);
    EXPECT_FALSE(Form->Visible());
}

// --- Formatted item text --------------------------------------------------------------------------------

// Where an item drawn by PrettyTextOut on white puts ink along its row, and whether any of it is pure red.
struct TRowInk {
    // Pixel columns from the left edge; -1 means that nothing was drawn.
    int First = -1;
    int Last = -1;
    bool Red = false;
};

// Draws on a white bitmap and scans it column by column from the left, so First is set once and
// Last ends as the rightmost column with ink.
TRowInk InkOf(const AnsiString& Text, bool Aligned, const AnsiString& Biggest, bool Selected) {
    TBitmap Bitmap;
    Bitmap.SetSize(400, 20);
    TCanvas* C = Bitmap.Canvas();
    C->Brush()->SetColor(clWhite);
    C->FillRect({0, 0, 400, 20});
    C->Font()->SetColor(clBlack);
    PrettyTextOut(C, 0, 0, Text, Aligned, Biggest, Selected);
    TRowInk Ink;
    for (int X = 0; X < 400; ++X)
        for (int Y = 0; Y < 20; ++Y) {
            const TColor Pixel = C->Pixels(X, Y);
            if (Pixel == clWhite)
                continue;
            // A TColor keeps red in its lowest byte. Only an exact match counts, so edge pixels
            // blended with the white don't set the flag.
            Ink.Red = Ink.Red || Pixel == static_cast<TColor>(0x0000FF);
            if (Ink.First < 0)
                Ink.First = X;
            Ink.Last = X;
        }
    return Ink;
}

TEST(CompletionPrettyText, CodesColourStyleAndAlignTheDrawnText) {
    // The code byte 1 is followed by three colour bytes, red first. The zeros are appended as
    // characters because a literal converted to a string would end at the first zero.
    const AnsiString Red = AnsiString("\1\xFF") + '\0' + '\0';
    EXPECT_TRUE(InkOf(Red + "abc", false, "", false).Red);
    EXPECT_FALSE(InkOf(Red + "abc", false, "", true).Red) << "a selected line keeps the selection's colour";
    EXPECT_FALSE(InkOf("abc", false, "", false).Red);

    // Bold drawn wider than plain; a style code of another letter changes nothing.
    EXPECT_GT(InkOf("\3BWWWW", false, "", false).Last, InkOf("WWWW", false, "", false).Last);
    // Equal widths also show that the code and its letter aren't drawn themselves.
    EXPECT_EQ(InkOf("\3xWWWW", false, "", false).Last, InkOf("WWWW", false, "", false).Last);

    // Aligned, the text after the tab starts past the biggest word, wherever the first column ended.
    TBitmap Measure;
    Measure.Canvas()->Font()->SetColor(clBlack);
    // The width is measured on a separate bitmap whose font is set up as in InkOf, so it can be
    // compared with the pixel columns found there.
    const int Column = Measure.Canvas()->TextWidth("WWWWWWWW");
    const TRowInk Short = InkOf("ab\tcd", true, "WWWWWWWW", false);
    const TRowInk Cells = InkOf("ab", true, "WWWWWWWW", false);
    EXPECT_GT(Short.Last, Column);
    EXPECT_LT(Cells.Last, Column);
    EXPECT_EQ(InkOf("ab\tcd", false, "WWWWWWWW", false).Last < Column, true) << "without alignment no column";
}

// --- Templates ------------------------------------------------------------------------------------------

class AutoCompleteTest : public SrcEditFixture {
protected:
    // A line without "=" names a template and the "=" lines after it are its body, with "|"
    // marking the caret. "empty" is followed at once by another name, so it has no body.
    AutoCompleteTest() : Complete(new TSrcAutoComplete(Host.Form())) {
        for (const char* Line : {"begin", "=begin", "=\t|", "=end;", "two", "=a|b|c", "empty", "plain"})
            Complete->AutoCompleteList()->Add(Line);
        Complete->SetEditor(Edit);
        Complete->OnBeforeExecute = {this, &AutoCompleteTest::Before};
        Complete->OnAfterExecute = {this, &AutoCompleteTest::After};
    }
    void Before(TObject*) { Events += "before "; }
    void After(TObject*) { Events += "after"; }
    // Sends Shift+Space as the system does, key first and character second. The expansion has to
    // swallow that character, or a blank would show up in the expected lines.
    void Expand(const char* Line) {
        SetLines({Line});
        Edit->SetCaretXY({static_cast<int>(std::strlen(Line)) + 1, 1});
        KeyDown(Edit, ' ', {ssShift});
        Char(Edit, ' ', {ssShift});
    }

    TSrcAutoComplete* Complete;
    std::string Events;
};

TEST_F(AutoCompleteTest, AWordThatIsNoTemplateStaysAndTheSpaceIsDropped) {
    Expand("nothing");
    EXPECT_EQ(Lines(), std::vector<AnsiString>{"nothing"});
    // Both events are raised even when no template matches.
    EXPECT_EQ(Events, "before after");
}

TEST_F(AutoCompleteTest, ATemplateReplacesItsNameIndentedToItsColumn) {
    Edit->SetTabWidth(4);
    // Plain tabs, so that each tab of the template and of the indent is one character.
    TSrcEditorOptions Options = Edit->Options() + TSrcEditorOptions{eoAutoIndent, eoTrimTrailingSpaces};
    Options.Exclude(eoTabsToSpaces);
    Options.Exclude(eoSmartTabs);
    Edit->SetOptions(Options);
    const TSrcEditorOptions Before = Edit->Options();
    // The name is found without regard to case and starts behind four characters, one tab at width
    // 4. Each body line after the first gets that tab in front, so the line with its own tab ends
    // up with two and the caret stands behind them in column 3.
    Expand("obj.BEGIN");
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"obj.begin", "\t\t", "\tend;"}));
    EXPECT_EQ(Edit->CaretXY(), (TPoint{3, 2}));
    // Auto-indent and trimming are on here, yet the line of two tabs comes out whole, and the
    // user's options must be the same afterwards.
    EXPECT_EQ(Edit->Options(), Before);
    Edit->Undo();
    EXPECT_EQ(Lines(), std::vector<AnsiString>{"obj.BEGIN"});
}

TEST_F(AutoCompleteTest, TheLastMarkTakesTheCaretAndEarlierOnesStay) {
    Expand("two");
    // Of "a|b|c" only the last mark is removed. The first stays as text in column 2, which puts
    // the caret before c in column 4.
    EXPECT_EQ(Lines(), std::vector<AnsiString>{"a|bc"});
    EXPECT_EQ(Edit->CaretXY(), (TPoint{4, 1}));
}

TEST_F(AutoCompleteTest, ATemplateWithoutBodyDeletesItsName) {
    Expand("x empty");
    // Only the name goes; the blank in front of it stays.
    EXPECT_EQ(Lines(), std::vector<AnsiString>{"x "});
}

TEST_F(AutoCompleteTest, OtherEditorsAreLeftAlone) {
    auto* Other = new TTestSrcEdit(Host.Form());
    Other->SetParent(Host.Form());
    Other->Lines()->Add("begin");
    Other->SetCaretXY({6, 1});
    // Sent directly because Expand works on the attached editor. The empty log shows that not even
    // the before event was raised.
    KeyDown(Other, ' ', {ssShift});
    EXPECT_EQ(Other->Lines()->Get(0), "begin");
    EXPECT_EQ(Events, "");
}

} // namespace
