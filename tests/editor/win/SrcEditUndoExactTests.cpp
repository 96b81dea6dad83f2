// Undo gives back exactly the bytes before an edit and redo exactly the bytes after it: every way text replaces or
// removes a selection, and typing where it collapsed, in every selection mode, with trailing blanks trimmed or kept
// and the view stopping at line ends or not, over lines whose ends are wider than the lines below them and a line that
// ends in blanks; and undo selects again what the edit replaced.
#include "editor/SrcAutoCorrect.h"
#include "platform/win/Clipbrd.h"
#include "tests/editor/win/SrcEditFixture.h"

#include <cctype>
#include <functional>
#include <optional>

namespace {

// The first line is wider than the second, so that a selection's end column lies beyond the line below it; the last
// ends in blanks, as a loaded file may.
constexpr const char* Fixture = "alpha  beta\r\nend\r\nomega\r\nlast  \r\n";

class EditorUndoExactTest : public SrcEditFixture {
protected:
    EditorUndoExactTest() : Correct(new TSrcAutoCorrect(Host.Form())) {
        Correct->SetBeepOnAutoCorrect(false);
        Correct->Add("teh", "the");
        Correct->SetEditor(Edit);
        Edit->SetFocus();
    }

    // Each character as the system sends it: its key goes down (where a correction is made), then the character.
    void Type(const char* Text) {
        for (const char* P = Text; *P != '\0'; ++P) {
            testhost::KeyDown(Edit, *P == ' ' ? VK_SPACE : static_cast<unsigned short>(std::toupper(*P)));
            testhost::Char(Edit, *P);
        }
    }

    // The bytes a save writes.
    AnsiString Saved() const { return Edit->Lines()->Text(); }

    TSrcAutoCorrect* Correct;
};

TEST_F(EditorUndoExactTest, UndoGivesBackTheBytesBeforeAnEditAndRedoTheBytesAfterIt) {
    struct TSelection {
        const char* Name;
        TPoint Anchor;
        TPoint Caret;
        // Where the selection is dragged to, outside it.
        TPoint Drop;
    };
    const TSelection Selections[] = {
        {"a line's end, selected backwards", {12, 1}, {8, 1}, {3, 3}},
        {"from a line's end into the shorter line below", {12, 1}, {2, 2}, {3, 4}},
        {"in the last line, which ends in blanks", {5, 4}, {2, 4}, {3, 1}},
    };
    struct TEdit {
        const char* Name;
        // What comes before the edit: the text then is the one undo must give back.
        std::function<void(const TSelection&)> Prepare;
        std::function<void(const TSelection&)> Make;
    };
    const auto Nothing = [](const TSelection&) {};
    const TEdit Edits[] = {
        {"typing", Nothing, [this](const TSelection&) { Type("gamma"); }},
        {"typing where the selection collapsed",
         [this](const TSelection& Selection) {
             Edit->PlaceCaretAndSelection(Selection.Caret, Selection.Caret, Selection.Caret);
         },
         [this](const TSelection&) { Type("gamma"); }},
        {"pasting", Nothing,
         [this](const TSelection&) {
             Clipboard().SetAsText("gamma\r\nzeta");
             Edit->CommandProcessor(ecPaste, '\0', nullptr);
         }},
        {"dropping", Nothing,
         [this](const TSelection& Selection) {
             const TPoint At = CellPoint(Selection.Drop);
             Edit->DragDrop(Edit, At.X, At.Y);
         }},
        {"auto-correction",
         [this](const TSelection&) {
             testhost::KeyDown(Edit, VK_END);
             Type("  teh");
         },
         [this](const TSelection&) { testhost::KeyDown(Edit, VK_SPACE); }},
        {"Search > Replace", Nothing,
         [this](const TSelection&) {
             Edit->SearchReplace("a", "A  ", {soReplace, soReplaceAll, soEntireText});
         }},
        {"deleting the selection", Nothing, [this](const TSelection&) { testhost::KeyDown(Edit, VK_DELETE); }},
    };
    const struct {
        TSrcSelectionMode Mode;
        const char* Name;
    } Modes[] = {{smNormal, "normal"}, {smColumn, "column"}, {smLine, "line"}};

    for (const bool Trim : {true, false}) {
        for (const bool ScrollPastEol : {true, false}) {
            Edit->SetOptionFlag(eoTrimTrailingSpaces, Trim);
            Edit->SetOptionFlag(eoScrollPastEol, ScrollPastEol);
            for (const auto& Mode : Modes) {
                for (const TSelection& Selection : Selections) {
                    for (const TEdit& Change : Edits) {
                        SCOPED_TRACE(::testing::Message()
                                     << Change.Name << "; the selection " << Selection.Name << ", in " << Mode.Name
                                     << " mode; trailing blanks " << (Trim ? "trimmed" : "kept") << "; the view "
                                     << (ScrollPastEol ? "scrolling past" : "stopping at") << " line ends");
                        Edit->Lines()->SetText(Fixture);
                        Edit->ClearUndo();
                        Edit->SetSelectionMode(Mode.Mode);
                        Edit->PlaceCaretAndSelection(Selection.Caret, Selection.Anchor, Selection.Caret);
                        Change.Prepare(Selection);
                        const AnsiString Before = Saved();
                        Change.Make(Selection);
                        const AnsiString After = Saved();
                        if (After == Before) {
                            ADD_FAILURE() << "the edit changed nothing";
                            continue;
                        }
                        Edit->Undo();
                        EXPECT_EQ(Saved(), Before) << "after undo";
                        Edit->Redo();
                        EXPECT_EQ(Saved(), After) << "after redo";
                        Edit->Undo();
                        EXPECT_EQ(Saved(), Before) << "after undoing the redo";
                    }
                }
            }
        }
    }
}

// Edits a key makes at the caret, or on the selected lines, recorded by the key's own command: each key once and a run
// of it, undone in one step where the run is one step (a block indentation is one step per key), over lines that end
// in blanks, one indented, one longer than the line below it.
TEST_F(EditorUndoExactTest, UndoGivesBackTheBytesBeforeAKeyEditAndRedoTheBytesAfterIt) {
    constexpr const char* KeyFixture = "alpha  beta  \r\n    end  \r\nomega\r\nlast  \r\n";
    const TShiftState Ctrl{ssCtrl};
    const TShiftState ShiftCtrl{ssShift, ssCtrl};
    struct TKeyEdit {
        const char* Name;
        TPoint Caret;
        std::function<void()> Press;
        // Where the selection starts; nothing is selected without it.
        std::optional<TPoint> Anchor = std::nullopt;
        bool Overwrite = false;
        // A block indentation is one undo step per key; a run of any other key is one step.
        bool StepPerKey = false;
        // Undo selects whole lines again, or puts the caret where a deletion kept from its start began.
        bool CaretElsewhere = false;
    };
    const auto Key = [this](unsigned short Code, TShiftState Shift = {}) {
        return [this, Code, Shift] { testhost::KeyDown(Edit, Code, Shift); };
    };
    const auto TypeX = [this] { Type("x"); };
    const TKeyEdit Edits[] = {
        {.Name = "typing in overwrite mode", .Caret = {2, 4}, .Press = TypeX, .Overwrite = true},
        {.Name = "typing in overwrite mode over a line's last character and on past its end",
         .Caret = {4, 4},
         .Press = TypeX,
         .Overwrite = true},
        {.Name = "typing in overwrite mode beyond a line's end", .Caret = {8, 4}, .Press = TypeX, .Overwrite = true},
        {.Name = "Backspace", .Caret = {4, 4}, .Press = Key(VK_BACK)},
        {.Name = "Backspace at column 1, joining the line to the one above", .Caret = {1, 2}, .Press = Key(VK_BACK)},
        {.Name = "Backspace over an indentation", .Caret = {5, 2}, .Press = Key(VK_BACK)},
        {.Name = "Delete", .Caret = {2, 4}, .Press = Key(VK_DELETE)},
        {.Name = "Delete at a line's end, joining the line below", .Caret = {14, 1}, .Press = Key(VK_DELETE)},
        {.Name = "Delete beyond a line's end", .Caret = {16, 1}, .Press = Key(VK_DELETE)},
        {.Name = "Ctrl+Backspace", .Caret = {5, 4}, .Press = Key(VK_BACK, Ctrl)},
        {.Name = "Ctrl+T", .Caret = {2, 4}, .Press = Key('T', Ctrl)},
        {.Name = "Ctrl+Y", .Caret = {3, 2}, .Press = Key('Y', Ctrl), .CaretElsewhere = true},
        {.Name = "Ctrl+Shift+Y", .Caret = {7, 1}, .Press = Key('Y', ShiftCtrl)},
        {.Name = "Enter between blanks", .Caret = {7, 1}, .Press = Key(VK_RETURN)},
        {.Name = "Enter before a line's trailing blanks", .Caret = {5, 4}, .Press = Key(VK_RETURN)},
        {.Name = "Ctrl+N between blanks", .Caret = {7, 1}, .Press = Key('N', Ctrl)},
        {.Name = "Tab", .Caret = {2, 4}, .Press = Key(VK_TAB)},
        {.Name = "Shift+Tab over an indentation",
         .Caret = {5, 2},
         .Press = Key(VK_TAB, {ssShift}),
         .CaretElsewhere = true},
        {.Name = "Tab over selected lines",
         .Caret = {3, 2},
         .Press = Key(VK_TAB),
         .Anchor = TPoint{1, 1},
         .StepPerKey = true,
         .CaretElsewhere = true},
        {.Name = "Shift+Tab over selected lines",
         .Caret = {3, 4},
         .Press = Key(VK_TAB, {ssShift}),
         .Anchor = TPoint{1, 2},
         .StepPerKey = true,
         .CaretElsewhere = true},
        {.Name = "Ctrl+Shift+I",
         .Caret = {3, 2},
         .Press = Key('I', ShiftCtrl),
         .Anchor = TPoint{1, 1},
         .StepPerKey = true,
         .CaretElsewhere = true},
        {.Name = "Ctrl+Shift+U",
         .Caret = {3, 4},
         .Press = Key('U', ShiftCtrl),
         .Anchor = TPoint{1, 2},
         .StepPerKey = true,
         .CaretElsewhere = true},
    };
    const auto UndoRun = [this](int Steps) {
        for (int Step = 0; Step < Steps; ++Step)
            Edit->Undo();
    };
    const auto RedoRun = [this](int Steps) {
        for (int Step = 0; Step < Steps; ++Step)
            Edit->Redo();
    };

    for (const bool Trim : {true, false}) {
        for (const bool ScrollPastEol : {true, false}) {
            for (const TKeyEdit& Change : Edits) {
                for (const int Count : {1, 3}) {
                    SCOPED_TRACE(::testing::Message()
                                 << Change.Name << " pressed " << Count << " times; trailing blanks "
                                 << (Trim ? "trimmed" : "kept") << "; the view "
                                 << (ScrollPastEol ? "scrolling past" : "stopping at") << " line ends");
                    Edit->Lines()->SetText(KeyFixture);
                    Edit->ClearUndo();
                    Edit->SetOptionFlag(eoTrimTrailingSpaces, Trim);
                    Edit->SetOptionFlag(eoScrollPastEol, ScrollPastEol);
                    Edit->SetOptionFlag(eoTabIndent, true);
                    Edit->SetWantTabs(true);
                    Edit->SetInsertMode(!Change.Overwrite);
                    Edit->PlaceCaretAndSelection(Change.Caret, Change.Anchor.value_or(Change.Caret), Change.Caret);
                    const AnsiString Before = Saved();
                    // Where the view stops at line ends, the caret stands at most at the line's end.
                    const TPoint Pressed = Edit->CaretXY();
                    for (int Press = 0; Press < Count; ++Press)
                        Change.Press();
                    const AnsiString After = Saved();
                    if (After == Before) {
                        ADD_FAILURE() << "the edit changed nothing";
                        continue;
                    }
                    const int Steps = Change.StepPerKey ? Count : 1;
                    UndoRun(Steps);
                    EXPECT_EQ(Saved(), Before) << "after undo";
                    if (!Change.CaretElsewhere) {
                        EXPECT_EQ(Edit->CaretXY(), Pressed) << "the caret after undo";
                    }
                    RedoRun(Steps);
                    EXPECT_EQ(Saved(), After) << "after redo";
                    UndoRun(Steps);
                    EXPECT_EQ(Saved(), Before) << "after undoing the redo";
                }
            }
        }
    }
    Edit->SetInsertMode(true);
}

// What was selected is selected again, so that what is typed next replaces it and nothing more: whole lines in line
// mode, not the line the typed text went into.
TEST_F(EditorUndoExactTest, UndoSelectsAgainWhatTheEditReplaced) {
    const struct {
        TSrcSelectionMode Mode;
        const char* Selected;
    } Cases[] = {{smNormal, "beta"}, {smLine, "alpha  beta\r\n"}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Selected);
        Edit->Lines()->SetText(Fixture);
        Edit->SetSelectionMode(Case.Mode);
        Edit->PlaceCaretAndSelection({8, 1}, {12, 1}, {8, 1});
        Type("gamma");
        Edit->Undo();
        EXPECT_EQ(Edit->SelectionMode(), Case.Mode);
        EXPECT_EQ(Edit->SelText(), Case.Selected);
    }
}

} // namespace
