// Text that replaces a selection at a line's end with trailing blanks trimmed: typed, pasted, written over the
// selection or put in by Search > Replace, it follows the blanks in front of the selection in normal and column
// mode, where the view stops at line ends and on lines wider than MaxLeftChar, and undo and redo take it back and
// forth; blanks ending the new text stay before what is typed next; undo gives back the blanks a deletion trimmed.
#include "platform/win/Clipbrd.h"
#include "tests/editor/win/SrcEditFixture.h"

#include <functional>

namespace {

// The lines "hello  world" and "next", the first after a run of dashes as wide as MaxLeftChar where asked, with
// "world" selected.
class EditorReplaceBlanksTest : public SrcEditFixture {
protected:
    void SelectLastWord(TSrcSelectionMode Mode, bool ScrollPastEol, bool WiderThanMaxLeftChar = false) {
        Edit->SetOptionFlag(eoScrollPastEol, ScrollPastEol);
        Lead = AnsiString(WiderThanMaxLeftChar ? static_cast<std::size_t>(Edit->MaxLeftChar()) : 0, '-');
        Edit->Lines()->SetText(Lead + "hello  world\r\nnext\r\n");
        Edit->SetSelectionMode(Mode);
        const int Word = static_cast<int>(Lead.size()) + 8;
        Edit->PlaceCaretAndSelection({Word + 5, 1}, {Word, 1}, {Word + 5, 1});
    }

    // The lines expected, the first one First after the dashes.
    std::vector<AnsiString> Expected(const char* First) const { return {Lead + First, "next"}; }

    AnsiString Lead;
};

TEST_F(EditorReplaceBlanksTest, TextReplacingASelectionAtALinesEndFollowsTheBlanksBeforeIt) {
    struct TWay {
        const char* Name;
        std::function<void(TTestSrcEdit&)> Put;
    };
    const TWay Ways[] = {
        {"typed",
         [](TTestSrcEdit& E) {
             for (const char C : AnsiString("there")) {
                 testhost::KeyDown(&E, static_cast<unsigned short>(C - 'a' + 'A'));
                 testhost::Char(&E, C);
             }
         }},
        {"pasted",
         [](TTestSrcEdit& E) {
             Clipboard().SetAsText("there");
             E.CommandProcessor(ecPaste, '\0', nullptr);
         }},
        // As the program writes a tag, a rewrite or a snippet over the selection.
        {"written over the selection", [](TTestSrcEdit& E) { E.SetSelText("there"); }},
        {"replaced by Search > Replace",
         [](TTestSrcEdit& E) {
             E.SetCaretXY({1, 1});
             ASSERT_EQ(E.SearchReplace("world", "there", {soReplace}), 1);
         }},
    };
    struct TCondition {
        const char* Name;
        bool ScrollPastEol;
        bool WiderThanMaxLeftChar;
    };
    const TCondition Conditions[] = {
        {"the editor's default options", true, false},
        {"the view stopping at line ends, as the program ships", false, false},
        {"a line wider than MaxLeftChar", true, true},
    };
    Edit->SetFocus();
    ASSERT_TRUE(Edit->Options().Contains(eoTrimTrailingSpaces));
    ASSERT_TRUE(Edit->Options().Contains(eoGroupUndo));
    for (const TCondition& Condition : Conditions) {
        for (const TSrcSelectionMode Mode : {smNormal, smColumn}) {
            for (const TWay& Way : Ways) {
                SCOPED_TRACE(::testing::Message() << Condition.Name << ", " << (Mode == smNormal ? "normal" : "column")
                                                  << " mode, " << Way.Name);
                SelectLastWord(Mode, Condition.ScrollPastEol, Condition.WiderThanMaxLeftChar);
                Way.Put(*Edit);
                EXPECT_EQ(Lines(), Expected("hello  there"));
                Edit->Undo();
                EXPECT_EQ(Lines(), Expected("hello  world"));
                Edit->Redo();
                EXPECT_EQ(Lines(), Expected("hello  there"));
            }
        }
    }
}

// Blanks that end the text put over the selection are trimmed from the line, but the caret stays after them, so that
// the next character typed follows them, as after blanks typed at a line's end. Typing keeps them also where the
// view stops at line ends; a paste there leaves the caret at the line's end, as without a selection, and a column
// block pasted leaves it below the block.
TEST_F(EditorReplaceBlanksTest, BlanksEndingTheNewTextStayBeforeWhatIsTypedNext) {
    const auto TypeBlank = [](TTestSrcEdit& E) { E.CommandProcessor(ecChar, ' ', nullptr); };
    const struct {
        const char* Name;
        bool ScrollPastEol;
        TSrcSelectionMode Mode;
        std::function<void(TTestSrcEdit&)> Put;
        const char* After;
    } Cases[] = {
        {"a blank typed in normal mode", true, smNormal, TypeBlank, "hello   x"},
        {"a blank typed in column mode", true, smColumn, TypeBlank, "hello   x"},
        {"a blank typed where the view stops at line ends", false, smNormal, TypeBlank, "hello   x"},
        {"a blank typed in column mode where the view stops at line ends", false, smColumn, TypeBlank, "hello   x"},
        {"a text pasted with a blank at its end", true, smNormal,
         [](TTestSrcEdit& E) {
             Clipboard().SetAsText("there ");
             E.CommandProcessor(ecPaste, '\0', nullptr);
         },
         "hello  there x"},
    };
    Edit->SetFocus();
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        SelectLastWord(Case.Mode, Case.ScrollPastEol);
        Case.Put(*Edit);
        Edit->CommandProcessor(ecChar, 'x', nullptr);
        EXPECT_EQ(Lines(), Expected(Case.After));
    }
}

// With nothing put in its place, the selection's line may lose its trailing blanks (a normal selection only where
// the view scrolls past line ends); undo gives them back, also beyond MaxLeftChar, where the caret cannot stand
// past the end of the shortened line.
TEST_F(EditorReplaceBlanksTest, ADeletedSelectionMayTrimItsLineAndUndoGivesTheBlanksBack) {
    const struct {
        const char* Name;
        bool ScrollPastEol;
        bool WiderThanMaxLeftChar;
        TSrcSelectionMode Mode;
        const char* Kept;
    } Cases[] = {
        {"normal mode", true, false, smNormal, "hello"},
        {"normal mode, the view stopping at line ends", false, false, smNormal, "hello  "},
        {"normal mode, a line wider than MaxLeftChar", true, true, smNormal, "hello"},
        {"column mode", true, false, smColumn, "hello"},
        {"column mode, the view stopping at line ends", false, false, smColumn, "hello"},
        {"column mode, a line wider than MaxLeftChar", true, true, smColumn, "hello"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        SelectLastWord(Case.Mode, Case.ScrollPastEol, Case.WiderThanMaxLeftChar);
        Edit->CommandProcessor(ecDeleteChar, '\0', nullptr);
        EXPECT_EQ(Lines(), Expected(Case.Kept));
        Edit->Undo();
        EXPECT_EQ(Lines(), Expected("hello  world"));
    }
}

} // namespace
