// The editor's data model: defaults of a new editor, the shared font record, status changes collected
// under the painting lock, reading the selection, pixel positions, and guards that survive exceptions.
#include "tests/editor/win/SrcEditFixture.h"

#include "platform/win/ExceptionSink.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using EditorDataModelTest = SrcEditFixture;

// Stores the change set of each call as its own entry, so a test can check both how many reports
// came and what each one held. Handlers are assigned as an object and method pair, which is why
// the signature matches the event's.
struct TStatusRecorder {
    void Changed(TObject*, TSrcStatusChanges Changes) { Calls.push_back(Changes); }
    std::vector<TSrcStatusChanges> Calls;
};

// The form passed to the constructor owns the editor, so the test doesn't delete it. The parent is
// set before HandleNeeded because a child window is created inside its parent's window.
TEST(EditorDefaultsTest, ANewEditorOnAFormHasEveryDefault) {
    testhost::THost Host;
    auto* Edit = new TSrcEdit(Host.Form());
    Edit->SetParent(Host.Form());
    Edit->HandleNeeded();

    // Integers, flags, colours and enumerators are all widened to long long, so one table can hold
    // them. Name is printed with a mismatch, as the numbers alone wouldn't say which property
    // failed.
    struct TCase {
        const char* Name;
        long long Actual;
        long long Expected;
    };
    // The cast in the ScrollHintColor row matters: 0x80000018 is too large for a signed int, so it
    // becomes -2147483624 before widening, while uncast it would be the positive 2147483672.
    // Pointers are reduced to a null test. Sizes that depend on the font or the gutter are
    // compared with their source, so TextOffset must be the gutter width plus 2, whatever that
    // width is.
    const TCase Cases[] = {
        {"CaretX", Edit->CaretX(), 1},
        {"CaretY", Edit->CaretY(), 1},
        {"LastCaretX", Edit->LastCaretX(), 1},
        {"BlockBegin.X", Edit->BlockBegin().X, 1},
        {"BlockBegin.Y", Edit->BlockBegin().Y, 1},
        {"BlockEnd.X", Edit->BlockEnd().X, 1},
        {"BlockEnd.Y", Edit->BlockEnd().Y, 1},
        {"Width", Edit->Width(), 200},
        {"Height", Edit->Height(), 150},
        {"Cursor", Edit->Cursor(), crIBeam},
        {"Color", Edit->Color(), clWindow},
        {"ParentFont", Edit->ParentFont(), false},
        {"ParentColor", Edit->ParentColor(), false},
        {"TabStop", Edit->TabStop(), true},
        {"InsertMode", Edit->InsertMode(), true},
        {"ReadOnly", Edit->ReadOnly(), false},
        {"Modified", Edit->Modified(), false},
        {"LeftChar", Edit->LeftChar(), 1},
        {"TopLine", Edit->TopLine(), 1},
        {"MaxLeftChar", Edit->MaxLeftChar(), 1024},
        {"MaxUndo", Edit->MaxUndo(), 1024},
        {"RightEdge", Edit->RightEdge(), 80},
        {"RightEdgeColor", Edit->RightEdgeColor(), 0xC0C0C0},
        {"ScrollHintColor", Edit->ScrollHintColor(), static_cast<int>(0x80000018)},
        {"ScrollHintFormat", Edit->ScrollHintFormat(), shfTopLineOnly},
        {"ScrollBars", Edit->ScrollBars(), ssBoth},
        {"BorderStyle", Edit->BorderStyle(), bsSingle},
        {"HideSelection", Edit->HideSelection(), false},
        {"InsertCaret", Edit->InsertCaret(), ctVerticalLine},
        {"OverwriteCaret", Edit->OverwriteCaret(), ctBlock},
        {"ExtraLineSpacing", Edit->ExtraLineSpacing(), 0},
        {"SelectionMode", Edit->SelectionMode(), smNormal},
        {"WantTabs", Edit->WantTabs(), false},
        {"TabWidth", Edit->TabWidth(), 8},
        {"Lines.TabWidth", Edit->Lines()->TabWidth(), 8},
        {"Options", static_cast<long long>(Edit->Options().Bits()), 0x03360092},
        {"ShowSpecialChars", Edit->ShowSpecialChars(), false},
        {"KeepCaretOnFocusLoss", Edit->KeepCaretOnFocusLoss(), false},
        {"Pasting", Edit->Pasting(), false},
        {"PaintLock", Edit->PaintLock(), 0},
        {"Highlighter", Edit->Highlighter() != nullptr, false},
        {"Lines", Edit->Lines()->GetCount(), 0},
        {"Marks", Edit->Marks()->Count(), 0},
        {"Bookmarks[0]", Edit->Bookmarks(0) != nullptr, false},
        {"Bookmarks[9]", Edit->Bookmarks(9) != nullptr, false},
        {"FocusControls", Edit->FocusControls()->Count(), 0},
        {"Keystrokes", Edit->Keystrokes()->Count(), 82},
        {"ScrollTimer.Enabled", Edit->ScrollTimer()->Enabled(), false},
        {"ScrollTimer.Interval", Edit->ScrollTimer()->Interval(), 100},
        {"GutterWidth", Edit->GutterWidth(), Edit->Gutter()->Width()},
        {"TextOffset", Edit->TextOffset(), Edit->GutterWidth() + 2},
        {"DefaultFont.Size", Edit->DefaultFont()->Size(), 10},
        {"DefaultFont.Charset", Edit->DefaultFont()->Charset(), DEFAULT_CHARSET},
        {"Font.Size", Edit->Font()->Size(), 10},
        {"CharWidth", Edit->CharWidth(), Edit->TextDrawer()->CellWidth()},
        {"LineHeight", Edit->LineHeight(), Edit->TextDrawer()->CellHeight()},
        {"UndoList", Edit->UndoList()->ItemCount(), 0},
        {"RedoList", Edit->RedoList()->ItemCount(), 0},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists all the
    // defaults that differ.
    for (const TCase& Case : Cases)
        EXPECT_EQ(Case.Actual, Case.Expected) << Case.Name;
    EXPECT_EQ(Edit->DefaultFont()->Name(), "Courier New");
    EXPECT_EQ(Edit->Font()->Name(), "Courier New");
    EXPECT_EQ(Edit->SelectedColor()->Background(), clHighlight);
    EXPECT_TRUE(Edit->BookMarkOptions()->GlyphsVisible());
    // The measured sizes depend on the installed font, the display and the borders, so the test
    // asks only that they are positive.
    EXPECT_GT(Edit->CharWidth(), 0);
    EXPECT_GT(Edit->LinesInWindow(), 0);
    EXPECT_GT(Edit->CharsInWindow(), 0);
}

// Compares record addresses, not font attributes: equal pointers show that the second editor took
// up the existing record instead of building an equal one.
TEST(EditorDefaultsTest, TwoEditorsWithTheSameFontShareOneFontRecord) {
    testhost::THost Host;
    auto* First = new TSrcEdit(Host.Form());
    auto* Second = new TSrcEdit(Host.Form());
    TFontsInfoRec* Shared = First->TextDrawer()->FontStock().FontsInfo();
    EXPECT_EQ(Second->TextDrawer()->FontStock().FontsInfo(), Shared);
    // At least 2, one for each editor. The exact number is left open, as the record may have
    // further holders, and the later check therefore works with a difference.
    EXPECT_GE(Shared->RefCount, 2);
    const int SharedRefs = Shared->RefCount;

    // Copies the first editor's font and changes nothing but the size, so the size alone must be
    // enough to call for a different record.
    TFont Larger;
    Larger.Assign(First->Font());
    Larger.SetSize(14);
    Second->SetFont(&Larger);
    EXPECT_NE(Second->TextDrawer()->FontStock().FontsInfo(), Shared);
    // Changing the font gives back exactly one reference: a count of 2 would drop to 1. The first
    // editor still holds the record, which keeps the pointer valid for this read.
    EXPECT_EQ(Shared->RefCount, SharedRefs - 1);
    EXPECT_GT(Second->LineHeight(), First->LineHeight());
}

// The locks nest, and the braces fix the order in which they end. Read-only changes under both
// locks and insert mode under the outer one alone, so the single report has to merge changes made
// at different depths.
TEST_F(EditorDataModelTest, StatusChangesUnderTheLockArriveOnceAsTheirUnionAtTheOutermostUnlock) {
    TStatusRecorder Recorder;
    Edit->OnStatusChange = {&Recorder, &TStatusRecorder::Changed};
    {
        TSrcPaintLock Outer(*Edit);
        {
            TSrcPaintLock Inner(*Edit);
            Edit->SetReadOnly(true);
        }
        // Runs after the inner lock has ended. If that unlock had already reported, the recorder
        // would hold a call by the next line.
        Edit->SetInsertMode(false);
        EXPECT_TRUE(Recorder.Calls.empty()) << "an inner unlock reports nothing";
    }
    ASSERT_EQ(Recorder.Calls.size(), 1u);
    EXPECT_EQ(Recorder.Calls[0], (TSrcStatusChanges{scReadOnly, scInsertMode}));

    // The report must hold scReadOnly alone. A leftover scInsertMode would mean that the pending
    // set wasn't emptied when the outermost unlock delivered it.
    Edit->SetReadOnly(false);
    ASSERT_EQ(Recorder.Calls.size(), 2u) << "unlocked, a change is reported at once";
    EXPECT_EQ(Recorder.Calls[1], TSrcStatusChanges{scReadOnly});
}

// The recorder and the highlighter are declared outside the inner block, so both outlive the
// editor and can still be reached while its destructor runs.
TEST(EditorLifecycleTest, AnEditorGoingAwayReportsNoStatusChanges) {
    testhost::THost Host;
    TStatusRecorder Recorder;
    std::unique_ptr<TFailingHighlighter> Highlighter = std::make_unique<TFailingHighlighter>(nullptr);
    {
        TSrcEdit Edit(nullptr); // not deleted: its base classes mark it as going away only after its own end
        Edit.SetParent(Host.Form());
        Edit.HandleNeeded();
        Edit.Lines()->Add("one two");
        Edit.Lines()->Add("three");
        Edit.SetHighlighter(Highlighter.get());
        Edit.SetBlockBegin({1, 1});
        Edit.SetBlockEnd({4, 2});
        Edit.OnStatusChange = {&Recorder, &TStatusRecorder::Changed};
        Edit.SetReadOnly(true);
        // Shows that the handler is connected and working. Without this, a silent destruction
        // would prove nothing, because a handler that was never called would pass as well.
        ASSERT_EQ(Recorder.Calls.size(), 1u);
    }
    EXPECT_EQ(Recorder.Calls.size(), 1u) << "no status change reported while the editor is destroyed";
}

TEST(EditorLifecycleTest, FreeingTheFormsLetsGoOfEveryFontRecord) {
    // What the program does at its end, so that no editor holds a font when the shared records go.
    const int RecordsBefore = GetFontsInfoManager().RecordCount();
    // The test creates this form itself instead of using THost, because it has to delete the form,
    // and with it the editors it owns, before the final count.
    auto* Form = new testhost::THostForm(Application);
    Form->Show();
    for (int I = 0; I < 2; ++I) {
        auto* Edit = new TSrcEdit(Form);
        Edit->SetParent(Form);
        Edit->Gutter()->SetShowLineNumbers(true);
        testhost::PaintControl(Edit); // the numbers' drawer takes the gutter font
    }
    // Makes sure that painting really added records. Otherwise the count after the deletion would
    // match even if nothing had been taken or released. Both checks are relative, since other
    // records may exist before the test starts.
    EXPECT_GT(GetFontsInfoManager().RecordCount(), RecordsBefore);
    delete Form;
    EXPECT_EQ(GetFontsInfoManager().RecordCount(), RecordsBefore);
}

// A status handler that fails, and the exceptions handed to the application meanwhile.
struct TFailingStatus {
    void Changed(TObject*, TSrcStatusChanges) { throw Exception("status handler failed"); }
    // Rethrows the exception being handled in order to learn its type and message, so it may be
    // called only from within a catch block: a bare throw with no current exception ends the
    // program. Since the function is noexcept, an exception not derived from Exception would end
    // it too.
    static void Sink(TObject*) noexcept {
        try {
            throw;
        } catch (const Exception& E) {
            Handed.push_back(E.Message());
        }
    }
    // Static because Sink is a plain function without an object. The list therefore outlives a
    // single test, and a test that reads it has to clear it first.
    static inline std::vector<AnsiString> Handed;
};

// Covers three ways for the handler's error to surface: from an unlock in normal flow, from an
// unlock while another exception is already passing, and from a change of highlighter. In each
// case the paint lock must be back at 0 afterwards.
TEST_F(EditorDataModelTest, AFailingStatusHandlerNeitherEndsTheProgramNorKeepsTheLock) {
    TFailingStatus Failing;
    Edit->OnStatusChange = {&Failing, &TFailingStatus::Changed};
    TFailingStatus::Handed.clear();
    SetExceptionSink(&TFailingStatus::Sink);
    // Resets the process-wide sink in a destructor, so it is also reset when an exception leaves
    // the test early. Later tests then don't report into this one's list.
    struct TSinkRestore {
        ~TSinkRestore() { SetExceptionSink(nullptr); }
    } SinkRestore;

    // No other exception is under way when the lock goes out of scope, so its destructor can let
    // the handler's error out to the caller. The sink must stay unused here, as the error would
    // otherwise be reported twice.
    EXPECT_THROW(
        {
            TSrcPaintLock Lock(*Edit);
            Edit->SetReadOnly(true);
        },
        Exception)
        << "the unlock passes the handler's error on";
    EXPECT_EQ(Edit->PaintLock(), 0);
    EXPECT_TRUE(TFailingStatus::Handed.empty());

    AnsiString Arrived;
    try {
        TSrcPaintLock Lock(*Edit);
        Edit->SetReadOnly(false);
        // The lock is now destroyed during unwinding, with the read-only change still to report. A
        // second exception leaving that destructor would terminate the program, so the handler's
        // error has to go to the sink while this one travels on.
        throw Exception("first failure");
    } catch (const Exception& E) {
        Arrived = E.Message();
    }
    EXPECT_EQ(Arrived, "first failure") << "the error that was on its way arrives";
    EXPECT_EQ(Edit->PaintLock(), 0);
    EXPECT_EQ(TFailingStatus::Handed, std::vector<AnsiString>{"status handler failed"})
        << "the handler's error went to the application";

    // A new highlighter ends an update of the lines, which collapses the selection.
    SetLines({"one two"});
    // The handler is taken off while the selection is set up, since otherwise these calls could
    // throw before the step under test. It is put back once columns 1 to 3 of the line are
    // selected.
    Edit->OnStatusChange = nullptr;
    Edit->SetBlockBegin({1, 1});
    Edit->SetBlockEnd({4, 1});
    Edit->OnStatusChange = {&Failing, &TFailingStatus::Changed};
    // The text gives this highlighter nothing to fail on, so the exception expected here is the
    // status handler's. The form owns the highlighter, so it is freed with the form even though
    // the call throws.
    EXPECT_THROW(Edit->SetHighlighter(new TFailingHighlighter(Host.Form())), Exception);
    EXPECT_EQ(Edit->PaintLock(), 0);
}

// Without a handler, changes stay pending even when no lock is held. Assigning a handler reports
// nothing by itself; the next change does, and it brings the two earlier ones along. One call with
// three flags is expected, where an immediate report on assignment would make two calls.
TEST_F(EditorDataModelTest, ChangesWithoutAHandlerAccumulateUntilOneIsAssigned) {
    Edit->SetReadOnly(true);
    Edit->SetModified(true);
    TStatusRecorder Recorder;
    Edit->OnStatusChange = {&Recorder, &TStatusRecorder::Changed};
    Edit->SetInsertMode(false);
    ASSERT_EQ(Recorder.Calls.size(), 1u);
    EXPECT_EQ(Recorder.Calls[0], (TSrcStatusChanges{scReadOnly, scModified, scInsertMode}));
}

// Positions are column and line, both counted from 1, and the end column is exclusive: columns 3
// to 7 of "0123456789" give "2345". Line mode ignores the columns and takes whole lines, with a
// closing line break only if another line follows. Column mode cuts the same columns from each
// line and pads short ones, so "xyz" gives "yz " for columns 2 to 5.
TEST_F(EditorDataModelTest, SelTextReadsTheSelectionInEachMode) {
    struct TCase {
        TSrcSelectionMode Mode;
        // Begin and End are passed to the setters as written and may be in reverse order, as in a
        // selection made from right to left. The text must come out in document order all the
        // same.
        TPoint Begin;
        TPoint End;
        TSrcEditorOptions Extra;
        const char* Expected;
    };
    const TCase Cases[] = {
        {smNormal, {7, 2}, {3, 2}, {}, "2345"}, // made right to left
        {smNormal, {3, 1}, {10, 2}, {}, "cdef\r\n012345678"},
        {smNormal, {3, 1}, {3, 3}, {}, "cdef\r\n0123456789\r\nxy"},
        {smLine, {2, 2}, {1, 3}, {}, "0123456789\r\nxyz"},
        {smLine, {1, 1}, {1, 2}, {}, "abcdef\r\n0123456789\r\n"},
        {smColumn, {2, 1}, {5, 3}, {}, "bcd\r\n123\r\nyz "},
        {smColumn, {5, 1}, {2, 3}, {eoTrimTrailingSpaces}, "bcd\r\n123\r\nyz"},
        {smColumn, {5, 1}, {5, 3}, {}, ""}, // zero width: no selection
    };
    SetLines({"abcdef", "0123456789", "xyz"});
    for (const TCase& Case : Cases) {
        // Takes the trimming option out of the defaults before adding the row's own options, so it
        // is on only in the row that names it. That row expects "yz" where the untrimmed one
        // expects the padded "yz ".
        Edit->SetOptions(SrcDefaultOptions - TSrcEditorOptions{eoTrimTrailingSpaces} + Case.Extra);
        Edit->SetSelectionMode(Case.Mode);
        Edit->SetBlockBegin(Case.Begin);
        Edit->SetBlockEnd(Case.End);
        EXPECT_EQ(Edit->SelText(), Case.Expected) << Case.Begin.X << "," << Case.Begin.Y;
    }
}

// The x coordinate is rounded to the nearest cell boundary and then translated into a character
// column, so a tab counts as one character however wide it is drawn. The y coordinate counts from
// the top line, and a negative one reaches the lines scrolled out above.
TEST_F(EditorDataModelTest, PixelsMapToTheNearestCellBoundary) {
    SetLines({"\tabc", "x"});
    Edit->SetTabWidth(4);
    // The text begins 2 pixels to the right of the gutter, so this is the x of column 1 while the
    // view isn't scrolled sideways.
    const int Left = Edit->GutterWidth() + 2;
    const int W = Edit->CharWidth();
    struct TCase {
        int X;
        int Y;
        TPoint Expected;
    };
    const TCase Cases[] = {
        {Left + W * 3 / 2, 0, {3, 2}},               // line 2: halves go to the next column
        {Left + W * 14 / 10, 0, {2, 2}},             // below half: the column before
        {Left, 0, {1, 2}},                           // the text area's left edge
        {Left + W * 2, -Edit->LineHeight(), {1, 1}}, // inside the tab of line 1
        {Left + W * 4, -Edit->LineHeight(), {2, 1}}, // the first character after the tab
    };
    Edit->SetTopLine(2);
    Edit->Lines()->Add("y"); // room to scroll
    for (int I = 0; I < Edit->LinesInWindow(); ++I)
        Edit->Lines()->Add("filler");
    Edit->SetTopLine(2);
    ASSERT_EQ(Edit->TopLine(), 2);
    for (const TCase& Case : Cases)
        EXPECT_EQ(Edit->PixelToTextPos(Case.X, Case.Y), Case.Expected) << Case.X << "," << Case.Y;
    const int Below = Edit->LinesInWindow() * Edit->LineHeight() + 50;
    EXPECT_EQ(Edit->PixelToTextPos(Left, Below).Y, Edit->TopLine() + Edit->LinesInWindow() - 1)
        << "a point below the last whole line counts as that line";
}

TEST_F(EditorDataModelTest, LinesChangedInAnUpdateAreInvalidatedTogetherAtItsEnd) {
    SetLines({"1", "2", "3", "4", "5", "6"});
    // Handles the waiting messages, after which ValidateRect empties the update region. What
    // GetUpdateRect finds later then comes from the two changed lines and not from earlier steps.
    testhost::Pump();
    HWND Window = Edit->Handle();
    ::ValidateRect(Window, nullptr);
    RECT R{};
    Edit->Lines()->BeginUpdate();
    Edit->Lines()->Put(2, "three");
    Edit->Lines()->Put(4, "five");
    EXPECT_FALSE(::GetUpdateRect(Window, &R, FALSE)) << "nothing is invalidated while the update lasts";
    Edit->Lines()->EndUpdate();
    ASSERT_TRUE(::GetUpdateRect(Window, &R, FALSE));
    const int H = Edit->LineHeight();
    EXPECT_EQ(R.left, Edit->GutterWidth());
    EXPECT_EQ(R.top, 2 * H);
    EXPECT_EQ(R.bottom, 5 * H) << "the union of lines 3 and 5";
}

// Only the face is replaced: size, style and colour of the requested font must survive. Each route
// reaches the font by a different way in, so a check placed in just one setter wouldn't satisfy
// all of them.
TEST_F(EditorDataModelTest, AProportionalFontIsReplacedByTheFixedDefaultWhicheverWayItIsSet) {
    TFont Proportional;
    Proportional.SetName("Arial");
    Proportional.SetSize(14);
    Proportional.SetStyle({fsBold});
    Proportional.SetColor(clRed);
    struct TCase {
        const char* Route;
        std::function<void()> Set;
    };
    const TCase Cases[] = {
        {"the editor's SetFont", [&] { Edit->SetFont(&Proportional); }},
        {"a control pointer", [&] { static_cast<TControl*>(Edit)->SetFont(&Proportional); }},
        {"assigning to the font", [&] { Edit->Font()->Assign(&Proportional); }},
        {"the published property", [&] { SetObjectProp(Edit, FindPropInfo(Edit, "Font"), &Proportional); }},
        {"the face name alone",
         [&] {
             // After this the font is already the fixed one with size 14, bold and red. Setting
             // just the name then has to trigger the replacement again, and without losing those
             // attributes.
             Edit->Font()->Assign(&Proportional);
             Edit->Font()->SetName("Arial");
         }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Route);
        // Starts each route from the default font rather than from what the previous route left
        // behind.
        Edit->SetFont(Edit->DefaultFont());
        Edit->DefaultFont()->SetSize(10);
        Case.Set();
        EXPECT_EQ(Edit->Font()->Name(), "Courier New");
        EXPECT_EQ(Edit->Font()->Size(), 14);
        EXPECT_EQ(Edit->Font()->Style(), TFontStyles{fsBold});
        EXPECT_EQ(Edit->Font()->Color(), clRed);
        EXPECT_EQ(Edit->Font()->Pitch(), fpFixed);
        // Looks at the record behind the drawer as well, since the editor's font could have the
        // right name while the cell sizes still came from another face.
        EXPECT_EQ(Edit->TextDrawer()->FontStock().FontsInfo()->BaseFont->Name(), "Courier New")
            << "the drawer never measured the proportional font";
        // The editor's row height has to follow the drawer's new cell height, as a stale value
        // would place rows wrongly after a font change.
        EXPECT_EQ(Edit->LineHeight(), Edit->TextDrawer()->CellHeight());
    }
}

TEST_F(EditorDataModelTest, PublishesItsOwnAndTheInheritedProperties) {
    const char* const Properties[] = {"Align",
                                      "Anchors",
                                      "Color",
                                      "Enabled",
                                      "Font",
                                      "Height",
                                      "Name",
                                      "ParentColor",
                                      "ParentFont",
                                      "ParentShowHint",
                                      "PopupMenu",
                                      "ShowHint",
                                      "TabOrder",
                                      "TabStop",
                                      "Tag",
                                      "Visible",
                                      "Width",
                                      "BookMarkOptions",
                                      "ExtraLineSpacing",
                                      "Gutter",
                                      "HideSelection",
                                      "Highlighter",
                                      "InsertCaret",
                                      "InsertMode",
                                      "Keystrokes",
                                      "Lines",
                                      "MaxLeftChar",
                                      "MaxUndo",
                                      "Options",
                                      "OverwriteCaret",
                                      "ReadOnly",
                                      "RightEdge",
                                      "RightEdgeColor",
                                      "ScrollBars",
                                      "ScrollHintColor",
                                      "ScrollHintFormat",
                                      "SelectedColor",
                                      "SelectionMode",
                                      "TabWidth",
                                      "WantTabs"};
    const char* const Events[] = {"OnClick",
                                  "OnDblClick",
                                  "OnDragDrop",
                                  "OnDragOver",
                                  "OnEndDrag",
                                  "OnEnter",
                                  "OnExit",
                                  "OnKeyDown",
                                  "OnKeyPress",
                                  "OnKeyUp",
                                  "OnMouseDown",
                                  "OnMouseMove",
                                  "OnMouseUp",
                                  "OnStartDrag",
                                  "OnChange",
                                  "OnClearBookmark",
                                  "OnCommandProcessed",
                                  "OnContextHelp",
                                  "OnDropFiles",
                                  "OnGutterClick",
                                  "OnPaint",
                                  "OnPaintTransient",
                                  "OnPlaceBookmark",
                                  "OnProcessCommand",
                                  "OnProcessUserCommand",
                                  "OnReplaceText",
                                  "OnSearchEngineOverride",
                                  "OnSpecialLineColors",
                                  "OnStatusChange"};
    for (const char* Name : Properties) {
        const TPropInfo* Prop = GetPropInfo(Edit, Name);
        // Must be an ASSERT, because the next line dereferences the pointer. The kind then
        // separates the two lists: events are method properties, and the other properties must not
        // be.
        ASSERT_NE(Prop, nullptr) << Name;
        EXPECT_NE(Prop->Kind(), tkMethod) << Name;
    }
    for (const char* Name : Events) {
        const TPropInfo* Prop = GetPropInfo(Edit, Name);
        ASSERT_NE(Prop, nullptr) << Name;
        EXPECT_EQ(Prop->Kind(), tkMethod) << Name;
    }

    // Written as text, through the control's own writers.
    struct TCase {
        const char* Name;
        const char* Text;
    };
    // The order counts. Each value is read back right after it is written, so Width is still 321
    // in its own pass; Align comes last because it then takes over the width, which ends up as the
    // form's client width.
    const TCase Writes[] = {{"Width", "321"},     {"Anchors", "[akLeft,akRight]"},
                            {"TabStop", "False"}, {"ParentShowHint", "False"},
                            {"ShowHint", "True"}, {"Align", "alBottom"}};
    for (const TCase& Write : Writes) {
        SetPropText(Edit, Write.Name, Write.Text);
        EXPECT_EQ(GetPropText(Edit, Write.Name), Write.Text) << Write.Name;
    }
    EXPECT_EQ(Edit->Anchors(), (TAnchors{akLeft, akRight}));
    EXPECT_FALSE(Edit->TabStop());
    EXPECT_EQ(Edit->Align(), alBottom);
    EXPECT_EQ(Edit->Width(), Host->ClientWidth()) << "aligned to the bottom of the form";
}

// A companion's key handlers and the application's events, logging what reaches them.
struct TKeyLog {
    // Logs the key before clearing it, so Escape still shows up as 27. Key is a reference, and
    // setting it to 0 tells the caller that the key has been used up.
    void CompanionKeyDown(TObject*, unsigned short& Key, TShiftState) {
        Calls.push_back("companion " + std::to_string(Key));
        if (Key == VK_ESCAPE)
            Key = 0;
    }
    void CompanionKeyPress(TObject*, char& Key) { Calls.push_back(std::string("companion ") + Key); }
    void AppKeyDown(TObject*, unsigned short& Key, TShiftState) { Calls.push_back("app " + std::to_string(Key)); }
    void AppKeyPress(TObject*, char& Key) { Calls.push_back(std::string("app ") + Key); }
    std::vector<std::string> Calls;
};

TEST_F(EditorDataModelTest, KeysPassTheCompanionsHandlersBeforeTheApplicationsEvents) {
    TKeyLog Log;
    // Handlers are added and removed by address, so these objects are named variables and the same
    // one is passed to the removal below.
    TKeyDownProc Down{{&Log, &TKeyLog::CompanionKeyDown}};
    TKeyPressProc Press{{&Log, &TKeyLog::CompanionKeyPress}};
    Edit->AddKeyDownHandler(&Down);
    Edit->AddKeyPressHandler(&Press);
    // However the application reaches the events, its handlers run after the companions'.
    TWinControl* AsControl = Edit;
    AsControl->OnKeyDown = {&Log, &TKeyLog::AppKeyDown};
    AsControl->OnKeyPress = {&Log, &TKeyLog::AppKeyPress};

    testhost::KeyDown(Edit, 'Q');
    testhost::Char(Edit, 'q');
    testhost::KeyDown(Edit, VK_ESCAPE);
    // 81 is the key code of Q and 27 that of Escape. The log ends with the companion's entry for
    // Escape: there is no "app 27", because the cleared key isn't passed on.
    EXPECT_EQ(Log.Calls, (std::vector<std::string>{"companion 81", "app 81", "companion q", "app q", "companion 27"}))
        << "a companion that clears the key keeps it from the application";

    Edit->RemoveKeyDownHandler(&Down);
    Log.Calls.clear();
    // With the companion gone nothing clears Escape, so the application now receives it. This also
    // shows that the missing entry before was the companion's doing.
    testhost::KeyDown(Edit, VK_ESCAPE);
    EXPECT_EQ(Log.Calls, std::vector<std::string>{"app 27"});
}

// Tab width is held to 1 to 256 and the largest left column to 1 to 32767, with values outside
// moved to the nearer end. The undo limit differs: -5 isn't raised to 0 but leaves 1024, the value
// of a new editor. Tab width must also reach the lines, and the undo limit the redo list.
TEST_F(EditorDataModelTest, SettersClampTheirValues) {
    Edit->SetTabWidth(0);
    EXPECT_EQ(Edit->TabWidth(), 1);
    Edit->SetTabWidth(1000);
    EXPECT_EQ(Edit->TabWidth(), 256);
    EXPECT_EQ(Edit->Lines()->TabWidth(), 256);
    Edit->SetMaxLeftChar(0);
    EXPECT_EQ(Edit->MaxLeftChar(), 1);
    Edit->SetMaxLeftChar(40000);
    EXPECT_EQ(Edit->MaxLeftChar(), 32767);
    Edit->SetMaxUndo(-5);
    EXPECT_EQ(Edit->MaxUndo(), 1024);
    Edit->SetMaxUndo(7);
    EXPECT_EQ(Edit->RedoList()->MaxUndoActions(), 7);
}

// The highlighter accepts "one" and "two" but throws on the inserted "fail", in the middle of the
// replacement. Both the paint lock and the lines-changing flag must be undone on the way out, or
// the editor would stay locked for later changes.
TEST_F(EditorDataModelTest, AFailingChangeLeavesNeitherThePaintingLockNorTheLineUpdateOpen) {
    SetLines({"one", "two"});
    auto* Failing = new TFailingHighlighter(Host.Form());
    Edit->SetHighlighter(Failing);
    Edit->SetCaretXY({1, 1});
    EXPECT_THROW(Edit->ReplaceSelection(smNormal, "fail"), Exception);
    EXPECT_EQ(Edit->PaintLock(), 0);
    EXPECT_FALSE(Edit->StateFlags().Contains(sfLinesChanging));

    // Deleted while the editor still refers to it. The editor has to drop its pointer, or the next
    // change of the text would call into a freed object.
    delete Failing;
    EXPECT_EQ(Edit->Highlighter(), nullptr) << "a freed highlighter is detached";
    // The same word that failed above must now go in without an exception, which would otherwise
    // leave the test and fail it.
    Edit->Lines()->Add("fail, but nobody scans it");
}

} // namespace
