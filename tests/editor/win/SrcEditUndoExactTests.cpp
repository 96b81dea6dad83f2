// Undo gives back exactly the bytes before an edit and redo exactly the bytes after it: every way text replaces or
// removes a selection, and typing where it collapsed, in every selection mode, with trailing blanks trimmed or kept
// and the view stopping at line ends or not, over lines whose ends are wider than the lines below them and a line that
// ends in blanks; and undo selects again what the edit replaced.
#include "editor/SrcAutoCorrect.h"
#include "platform/win/Clipbrd.h"
#include "tests/editor/win/SrcEditFixture.h"

#include <cctype>
#include <functional>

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
