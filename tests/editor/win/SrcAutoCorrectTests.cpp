// Auto-correction on a real editor: a typed word corrected as one undoable edit before its key runs, the
// letter case kept, a read-only editor and a cancelled correction left alone, the line of the last key
// corrected on a click, the editor's own handlers given back, and the list through an ini file.
#include "editor/SrcAutoCorrect.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "tests/editor/win/SrcEditFixture.h"

#include "platform/win/WinApi.h"
#include <cctype>
#include <cstring>
#include <functional>

namespace {

class SrcAutoCorrectTest : public SrcEditFixture {
protected:
    SrcAutoCorrectTest() : Correct(new TSrcAutoCorrect(Host.Form())) {
        Correct->SetBeepOnAutoCorrect(false);
        Correct->Add("teh", "the");
        Correct->SetEditor(Edit);
    }

    // The editor's key-down event as the editor raises it, with the caret at the end of line 1.
    void TypeThenPress(const char* Line, unsigned short Key, TShiftState Shift = {}) {
        SetLines({Line});
        Edit->SetCaretXY({static_cast<int>(std::strlen(Line)) + 1, 1});
        Edit->OnKeyDown(Edit, Key, Shift);
    }

    // Letters, blanks and commas typed as the system sends them: each key goes down (where a correction is made)
    // and its character follows.
    void Type(const char* Text) {
        for (const char* P = Text; *P != '\0'; ++P) {
            const unsigned short Key = *P == ' '   ? VK_SPACE
                                       : *P == ',' ? VK_OEM_COMMA
                                                   : static_cast<unsigned short>(std::toupper(*P));
            testhost::KeyDown(Edit, Key);
            testhost::Char(Edit, *P);
        }
    }

    void Press(unsigned short Key, TShiftState Shift) {
        testhost::KeyDown(Edit, Key, Shift);
        testhost::KeyUp(Edit, Key, Shift);
    }

    TSrcAutoCorrect* Correct;
};

TEST_F(SrcAutoCorrectTest, AnEndedWordIsCorrectedAsOneUndoableEdit) {
    TypeThenPress("say teh", VK_SPACE);
    EXPECT_EQ(Lines(), std::vector<AnsiString>{"say the"});
    EXPECT_EQ(Edit->CaretXY(), (TPoint{8, 1}));
    Edit->Undo();
    EXPECT_EQ(Lines(), std::vector<AnsiString>{"say teh"});
}

// With eoGroupUndo a run of typed characters is one undo step; the correction between the word and the key that
// ended it is a step of its own, so the user can take back the key and keep the correction, or have the word back.
TEST_F(SrcAutoCorrectTest, UndoTakesBackTheKeyThenTheCorrectionThenTheTyping) {
    const struct {
        const char* Ending;
        unsigned short Key;
        char Ch;
        const char* Typed;
    } Cases[] = {
        {"a blank", VK_SPACE, ' ', "say the "},
        {"a comma", VK_OEM_COMMA, ',', "say the,"},
        {"a line break", VK_RETURN, '\r', "say the\r\n"},
    };
    const char* const AfterEachUndo[] = {"say the", "say teh", ""};
    ASSERT_TRUE(Edit->Options().Contains(eoGroupUndo));
    // The blank typed last stays, so that the text shows each step.
    Edit->SetOptionFlag(eoTrimTrailingSpaces, false);
    Edit->SetFocus();
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Ending);
        SetLines({""});
        Edit->ClearUndo();
        Type("say teh");
        testhost::KeyDown(Edit, Case.Key);
        testhost::Char(Edit, Case.Ch);
        ASSERT_EQ(DocumentText(*Edit->Lines()), Case.Typed);
        for (const char* Expected : AfterEachUndo) {
            Press('Z', {ssCtrl});
            EXPECT_EQ(DocumentText(*Edit->Lines()), Expected);
        }
        // Redo walks the same steps forward.
        for (const char* Expected : {"say teh", "say the", Case.Typed}) {
            Press('Z', {ssShift, ssCtrl});
            EXPECT_EQ(DocumentText(*Edit->Lines()), Expected);
        }
    }
}

// A word at the line's end is corrected after the blanks in front of it with trailing blanks trimmed, and as the
// word alone, in any selection mode the user works in; undo steps back as in normal mode.
TEST_F(SrcAutoCorrectTest, ACorrectionKeepsTheBlanksBeforeTheWordInEverySelectionMode) {
    struct TWay {
        const char* Name;
        std::function<void()> Correct;
        std::vector<const char*> AfterEachUndo;
    };
    const TWay Ways[] = {
        {"ended by a key", [this] { Type("one two  teh x"); }, {"one two  the x", "one two  the", "one two  teh"}},
        {"on a click",
         [this] {
             Type("one two  teh");
             testhost::Click(Edit, CellPoint({2, 1}).X, CellPoint({2, 1}).Y);
         },
         {"one two  the", "one two  teh"}},
    };
    Correct->SetAutoCorrectOnMouseDown(true);
    ASSERT_TRUE(Edit->Options().Contains(eoTrimTrailingSpaces));
    Edit->SetFocus();
    for (const bool ScrollPastEol : {true, false}) {
        Edit->SetOptionFlag(eoScrollPastEol, ScrollPastEol);
        for (const TSrcSelectionMode Mode : {smNormal, smColumn, smLine}) {
            for (const TWay& Way : Ways) {
                SCOPED_TRACE(::testing::Message()
                             << Way.Name << ", "
                             << (Mode == smNormal   ? "normal"
                                 : Mode == smColumn ? "column"
                                                    : "line")
                             << " mode" << (ScrollPastEol ? "" : ", the view stopping at line ends"));
                SetLines({"", "next"});
                Edit->SetCaretXY({1, 1});
                Edit->ClearUndo();
                Edit->SetSelectionMode(Mode);
                Way.Correct();
                EXPECT_EQ(Edit->SelectionMode(), Mode);
                for (const char* Expected : Way.AfterEachUndo) {
                    EXPECT_EQ(Lines(), Strings({Expected, "next"}));
                    Press('Z', {ssCtrl});
                }
            }
        }
    }
}

TEST_F(SrcAutoCorrectTest, AClickCorrectionIsAnUndoStepOfItsOwn) {
    Correct->SetAutoCorrectOnMouseDown(true);
    Edit->SetFocus();
    SetLines({""});
    Edit->ClearUndo();
    Type("teh");
    testhost::Click(Edit, CellPoint({2, 1}).X, CellPoint({2, 1}).Y);
    EXPECT_EQ(Edit->Lines()->Get(0), "the");
    Press('Z', {ssCtrl});
    EXPECT_EQ(Edit->Lines()->Get(0), "teh");
    Press('Z', {ssCtrl});
    EXPECT_EQ(Edit->Lines()->Get(0), "");
}

TEST_F(SrcAutoCorrectTest, TheCaseTypedAndTheKeysDecide) {
    const struct {
        const char* Typed;
        unsigned short Key;
        TShiftState Shift;
        bool IgnoreCase;
        const char* Result;
    } Cases[] = {
        {"TEH", VK_SPACE, {}, true, "THE"},     {"Teh", VK_RETURN, {}, true, "The"},
        {"tEh", VK_OEM_COMMA, {}, true, "the"}, {"Teh", VK_SPACE, {}, false, "Teh"},
        {"teh", '1', {}, true, "teh"},          {"teh", '1', {ssShift}, true, "the"},
        {"teh", VK_NUMPAD1, {}, true, "teh"},   {"(teh", VK_SPACE, {}, true, "(teh"},
        {"teh", 'A', {}, true, "teh"},
    };
    for (const auto& Case : Cases) {
        Correct->SetIgnoreCase(Case.IgnoreCase);
        TypeThenPress(Case.Typed, Case.Key, Case.Shift);
        EXPECT_EQ(Edit->Lines()->Get(0), Case.Result) << Case.Typed << " " << Case.Key;
    }
}

TEST_F(SrcAutoCorrectTest, ReadOnlyEditorsAndCancelledCorrectionsStayAsTyped) {
    Edit->SetReadOnly(true);
    TypeThenPress("teh", VK_SPACE);
    EXPECT_EQ(Edit->Lines()->Get(0), "teh");
    Edit->SetReadOnly(false);

    struct TCancel {
        AnsiString Asked;
        void Ask(TObject*, const AnsiString& Search, const AnsiString& Replace, int, int, TSrcReplaceAction& Action) {
            Asked = Search + ">" + Replace;
            Action = raCancel;
        }
    } Cancel;
    Correct->OnReplaceText = {&Cancel, &TCancel::Ask};
    TypeThenPress("teh", VK_SPACE);
    EXPECT_EQ(Edit->Lines()->Get(0), "teh");
    EXPECT_EQ(Cancel.Asked, "teh>the");
}

TEST_F(SrcAutoCorrectTest, AClickCorrectsTheLineLastTypedOnInThatEditorOnly) {
    Correct->Add("u", "you");
    Correct->SetAutoCorrectOnMouseDown(true);
    TypeThenPress("u and u", 'X'); // any key marks the line
    Edit->OnMouseDown(Edit, mbLeft, {}, 0, 0);
    EXPECT_EQ(Edit->Lines()->Get(0), "you and you");
    Edit->Undo();
    EXPECT_EQ(Edit->Lines()->Get(0), "u and u");

    // Moved to another editor, a click there does not correct a line of the first one's number.
    auto* Other = new TTestSrcEdit(Host.Form());
    Other->SetParent(Host.Form());
    Other->Lines()->Add("u too");
    Correct->SetEditor(Other);
    Other->OnMouseDown(Other, mbLeft, {}, 0, 0);
    EXPECT_EQ(Other->Lines()->Get(0), "u too");
}

TEST_F(SrcAutoCorrectTest, TheEditorGetsItsOwnHandlersBack) {
    struct TOwn {
        int Keys = 0;
        void KeyDown(TObject*, unsigned short&, TShiftState) { ++Keys; }
    } Own;
    Correct->SetEditor(nullptr);
    Edit->OnKeyDown = {&Own, &TOwn::KeyDown};
    Correct->SetEditor(Edit);
    EXPECT_FALSE(Edit->OnKeyDown == TKeyEvent(&Own, &TOwn::KeyDown));
    Correct->SetEditor(nullptr);
    EXPECT_TRUE(Edit->OnKeyDown == TKeyEvent(&Own, &TOwn::KeyDown));

    Correct->SetEditor(Edit);
    delete Correct;
    EXPECT_TRUE(Edit->OnKeyDown == TKeyEvent(&Own, &TOwn::KeyDown));
    EXPECT_TRUE(Edit->OnMouseDown == nullptr);
}

TEST_F(SrcAutoCorrectTest, ADestroyedEditorIsForgotten) {
    delete Edit;
    Edit = nullptr;
    EXPECT_EQ(Correct->Editor(), nullptr);
}

TEST_F(SrcAutoCorrectTest, TheListSurvivesTheIniFileWhole) {
    const testhost::TTempFolder Folder;
    const AnsiString File = Folder / "autocorrect.ini";
    Correct->ReplaceItems()->Clear();
    const AnsiString Long(10000, 'w');
    Correct->Add(" teh", "the ");
    Correct->Add(Long, "long");
    Correct->Add("\"q", "q\"");
    Correct->SaveToIni(File, "Replace");
    auto* Loaded = new TSrcAutoCorrect(nullptr);
    Loaded->LoadFromIni(File, "Replace");
    EXPECT_EQ(Loaded->ReplaceItems()->Text(), Correct->ReplaceItems()->Text());
    delete Loaded;

    EXPECT_THROW(Correct->Add("a;b", "c"), EConvertError);
    EXPECT_THROW(Correct->Edit(0, "a", "b;c"), EConvertError);
    Correct->ReplaceItems()->Add("x;y");
    const AnsiString Before = LoadFileBytes(File);
    EXPECT_THROW(Correct->SaveToIni(File, "Replace"), EConvertError);
    EXPECT_EQ(LoadFileBytes(File), Before);
}

} // namespace
