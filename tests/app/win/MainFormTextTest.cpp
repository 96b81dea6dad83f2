// The main window's text commands on a document: each rewrite is one undoable edit that marks the document
// modified, a rewrite that changes nothing leaves the document alone, and the selection decides what changes.
#include "app/CyrillicCodePages.h"
#include "app/EncloseLinesDialog.h"
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "controls/FlatComboBoxes.h"
#include "editor/SrcEdit.h"
#include "platform/core/DateTime.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

class MainFormText : public ::testing::Test {
protected:
    MainFormText() { Form->FileNewItemClick(Form); }
    ~MainFormText() override { delete Form; }

    TSrcEdit* Editor() const { return Form->CurrentDocument()->Editor; }
    // The document holds Text as if just opened: unmodified, with nothing to undo.
    void Load(const AnsiString& Text) {
        Editor()->SetText(Text);
        Editor()->ClearUndo();
        Editor()->SetModified(false);
        Editor()->SetCaretXY({1, 1});
    }
    void Select(TPoint Begin, TPoint End) { Editor()->PlaceCaretAndSelection(End, Begin, End); }
    void Click(const char* Name) {
        TBarCustomItem* Item = Form->MenuItem(Name);
        ASSERT_NE(Item, nullptr) << Name;
        ASSERT_TRUE(Item->Enabled()) << Name;
        Item->Click();
    }
    // The command changed the text to After as one edit: modified, and one undo gives Before back.
    void ExpectOneUndoableEdit(const AnsiString& Before, const AnsiString& After) {
        EXPECT_EQ(Editor()->GetText(), After);
        EXPECT_TRUE(Editor()->Modified());
        Editor()->Undo();
        EXPECT_EQ(Editor()->GetText(), Before);
        EXPECT_FALSE(Editor()->CanUndo());
    }

    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form = new TMainForm(Application);
};

struct TRewriteCase {
    const char* Item;
    const char* Before;
    const char* After;
};

// Without a selection these work on the whole text.
TEST_F(MainFormText, WholeTextCommandsAreOneUndoableEdit) {
    const TRewriteCase Cases[] = {
        {"UiItem119", "  a   b \tc\r\nd  e   \r\n", " a b \tc\r\nd e \r\n"},
        {"UiItem120", "ab\r\nc\r\n", "\r\n\r\nc\r\n\r\nba\r\n"},
        {"UiItem121", "a\r\n \t \r\n\r\nb\r\n  \r\n", "a\r\nb\r\n"},
        {"AllText1", "b\r\nA\r\nc\r\na\r\n", "A\r\na\r\nb\r\nc\r\n"},
        {"Translit1", "\xD9\xE8!<b>\xC4\xE0\r\n", "\xD9i!<b>Da\r\n"},
        {"DeTranslit1", "Uzel \xD3\r\n", "\xD3\xE7\xE5\xEB \xD3\r\n"},
        {"WINKOI8R1", "\xCC\xE8\xF0 1\r\n", "\xED\xC9\xD2 1\r\n"},
        {"DOSWIN1", "\x84\xA0\r\n", "\xC4\xE0\r\n"},
    };
    for (const TRewriteCase& Case : Cases) {
        SCOPED_TRACE(Case.Item);
        Load(Case.Before);
        Click(Case.Item);
        ExpectOneUndoableEdit(Case.Before, Case.After);
    }
}

// A rewrite whose result is the text leaves no edit: nothing to undo, and closing does not ask.
TEST_F(MainFormText, ARewriteThatChangesNothingLeavesTheDocumentAlone) {
    const TRewriteCase Cases[] = {
        {"UiItem119", "a b\r\nc\r\n", nullptr},    {"UiItem121", "a\r\nb\r\n", nullptr},
        {"AllText1", "a\r\nB\r\nc\r\n", nullptr},  {"Koi8U3", "\xED\xC9\xD2\r\n", nullptr},
        {"Translit1", "plain latin\r\n", nullptr},
    };
    for (const TRewriteCase& Case : Cases) {
        SCOPED_TRACE(Case.Item);
        Load(Case.Before);
        Click(Case.Item);
        EXPECT_EQ(Editor()->GetText(), Case.Before);
        EXPECT_FALSE(Editor()->Modified());
        EXPECT_FALSE(Editor()->CanUndo());
    }
}

// With a selection only the selection changes; the commands that need one do nothing without it.
TEST_F(MainFormText, SelectionCommandsChangeOnlyTheSelection) {
    struct TCase {
        const char* Item;
        const char* Before;
        TPoint Begin, End; // an empty selection when equal
        const char* After;
    };
    const TCase Cases[] = {
        {"ConvertCase2", "xAbc\xA8\xB8x\r\n", {2, 1}, {7, 1}, "xaBC\xB8\xA8x\r\n"},
        {"UpperCase1", "\xB8\xE0z1-\r\n", {1, 1}, {6, 1}, "\xA8\xC0Z1-\r\n"},
        {"LowCase1", "AB\xC0\r\n", {2, 1}, {4, 1}, "Ab\xE0\r\n"},
        {"SelectLine1", "b\r\nA\r\nc\r\nz\r\n", {1, 1}, {2, 3}, "A\r\nb\r\nc\r\n\r\nz\r\n"},
        {"AntiSpam1", "<ab\xFF>\r\n", {2, 1}, {5, 1}, "<&#97;&#98;&#255;>\r\n"},
        {"UiItem119", "a  b  c\r\n", {1, 1}, {5, 1}, "a b  c\r\n"},
        {"WINKOI8R1", "\xCC\xE8\xF0\xCC\r\n", {2, 1}, {4, 1}, "\xCC\xC9\xD2\xCC\r\n"},
        {"ConvertCase2", "Abc\r\n", {2, 1}, {2, 1}, nullptr},
        {"SelectLine1", "b\r\na\r\n", {1, 1}, {1, 1}, nullptr},
        {"AntiSpam1", "ab\r\n", {1, 1}, {1, 1}, nullptr},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Item + std::string(" ") + Case.Before);
        Load(Case.Before);
        Select(Case.Begin, Case.End);
        Click(Case.Item);
        if (Case.After) {
            ExpectOneUndoableEdit(Case.Before, Case.After);
        } else {
            EXPECT_EQ(Editor()->GetText(), Case.Before);
            EXPECT_FALSE(Editor()->Modified());
        }
    }
}

// "Delete empty lines" works on the whole document even with a selection.
TEST_F(MainFormText, DeleteEmptyLinesIgnoresTheSelection) {
    Load("a\r\n\r\nb\r\n\r\n");
    Select({1, 1}, {2, 1});
    Click("UiItem121");
    ExpectOneUndoableEdit("a\r\n\r\nb\r\n\r\n", "a\r\nb\r\n");
}

TEST_F(MainFormText, IndentAndUnindentShiftLinesAndKeepTheSelectionOverThem) {
    struct TCase {
        bool Indent;
        const char* Before;
        TPoint Begin, End, Caret; // Begin == End: no selection, the caret at Caret
        const char* After;
        TPoint CaretAfter;
        const char* SelectedAfter;
    };
    const TCase Cases[] = {
        {true, "x\r\n", {1, 1}, {1, 1}, {1, 1}, "  x\r\n", {3, 1}, ""},
        {false, "    x\r\n", {1, 1}, {1, 1}, {5, 1}, "  x\r\n", {3, 1}, ""},
        {false, " x\r\n", {1, 1}, {1, 1}, {2, 1}, nullptr, {2, 1}, ""},
        {true, "a\r\nb\r\nc\r\n", {1, 1}, {2, 2}, {2, 2}, "  a\r\n  b\r\nc\r\n", {}, "  a\r\n  b"},
        {false, "  a\r\n b\r\n   c\r\nd\r\n", {1, 1}, {5, 3}, {5, 3}, "a\r\n b\r\n c\r\nd\r\n", {}, "a\r\n b\r\n c"},
        {false, " a\r\nb\r\n", {1, 1}, {2, 2}, {2, 2}, nullptr, {2, 2}, " a\r\nb"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Before);
        Load(Case.Before);
        if (Case.Begin == Case.End)
            Editor()->SetCaretXY(Case.Caret);
        else
            Select(Case.Begin, Case.End);
        Click(Case.Indent ? "UiItem82" : "UiItem104");
        if (Case.After) {
            EXPECT_EQ(Editor()->GetText(), Case.After);
            EXPECT_TRUE(Editor()->Modified());
        } else {
            EXPECT_EQ(Editor()->GetText(), Case.Before);
            EXPECT_FALSE(Editor()->Modified());
        }
        if (Case.Begin == Case.End) {
            EXPECT_EQ(Editor()->CaretXY(), Case.CaretAfter);
        }
        EXPECT_EQ(Editor()->SelText(), Case.SelectedAfter);
        if (Case.After) {
            Editor()->Undo();
            EXPECT_EQ(Editor()->GetText(), Case.Before);
            EXPECT_FALSE(Editor()->CanUndo());
        }
    }
}

TEST_F(MainFormText, TagJumpsMoveTheCaretBetweenTags) {
    struct TCase {
        const char* Item;
        TPoint Caret;
        TPoint Expected;
    };
    const TCase Cases[] = {
        {"UiItem25", {9, 2}, {4, 2}}, // after "</b>": just after the ">" of "<b>"
        {"UiItem25", {1, 1}, {1, 1}}, // nothing before
        {"UiItem25", {1, 2}, {4, 1}}, // back over the line break: just after the ">" of "<p>"
        {"UiItem26", {1, 2}, {5, 2}}, // just before "<b>": skips it, stops before "</b>"
        {"UiItem26", {5, 2}, {5, 2}}, // before "</b>": no further "<"
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Item + std::string(" from ") + std::to_string(Case.Caret.X));
        Load("<p>x\r\n<b>x</b>\r\n");
        Editor()->SetCaretXY(Case.Caret);
        Click(Case.Item);
        EXPECT_EQ(Editor()->CaretXY(), Case.Expected);
        EXPECT_FALSE(Editor()->Modified());
    }
}

TEST_F(MainFormText, EncloseEachLineTakesTheDialogsTextsAndCancelChangesNothing) {
    auto Answer = [](int Result, const char* Before, const char* After) {
        return TDialogTestHook{[=](TDialogCall& Call) -> std::optional<int> {
                                   EXPECT_EQ(Call.Source, Form2);
                                   Form2->FlatComboBox1->SetText(Before);
                                   Form2->FlatComboBox2->SetText(After);
                                   return Result;
                               },
                               {}};
    };
    Load("one\r\ntwo\r\nthree\r\n");
    Select({1, 1}, {4, 2});
    {
        TDialogHookScope Hook(Answer(mrOk, "<li>", "</li>"));
        Click("UiItem113");
    }
    ExpectOneUndoableEdit("one\r\ntwo\r\nthree\r\n", "<li>one</li>\r\n<li>two</li>\r\n\r\nthree\r\n");

    Load("a\r\n");
    {
        TDialogHookScope Hook(Answer(mrCancel, "[", "]"));
        Click("UiItem113");
    }
    EXPECT_EQ(Editor()->GetText(), "a\r\n");
    {
        TDialogHookScope Hook(Answer(mrOk, "[", "]"));
        Click("UiItem113");
    }
    ExpectOneUndoableEdit("a\r\n", "[a]\r\n");
}

TEST_F(MainFormText, DateGoesInAtTheCaret) {
    Load("ab\r\n");
    Editor()->SetCaretXY({2, 1});
    Click("Date1");
    EXPECT_EQ(Editor()->GetText(), "a" + DateToStr(Now()) + "b\r\n");
    EXPECT_TRUE(Editor()->Modified());
}

// Every code-page item turns each letter of its source page into the same letter of its target page, as the
// system's own conversions see them; other bytes stay.
TEST_F(MainFormText, CodePageItemsMatchTheSystemConversions) {
    struct TItem {
        const char* Name;
        UINT Source, Target;
    };
    const TItem Items[] = {
        {"ISO88593", 866, 28595},  {"DOSKOI8R1", 866, 20866},  {"Koi8U2", 866, 21866},     {"DOSWIN1", 866, 1251},
        {"DOS2", 28595, 866},      {"Koi8R2", 28595, 20866},   {"Koi8U4", 28595, 21866},   {"WIN2", 28595, 1251},
        {"KOI8RDOS1", 20866, 866}, {"ISO88592", 20866, 28595}, {"Koi8U3", 20866, 21866},   {"KOI8RWIN1", 20866, 1251},
        {"N39", 21866, 28595},     {"DOS1", 21866, 866},       {"Koi8R1", 21866, 20866},   {"Win1", 21866, 1251},
        {"WINDOS1", 1251, 866},    {"ISO88591", 1251, 28595},  {"WINKOI8R1", 1251, 20866}, {"Koi8U1", 1251, 21866}};
    // Every byte but the line ends and zero, on one line.
    AnsiString AllBytes;
    for (int Byte = 1; Byte < 256; ++Byte)
        if (Byte != '\r' && Byte != '\n')
            AllBytes += static_cast<char>(Byte);
    for (const TItem& Item : Items) {
        SCOPED_TRACE(Item.Name);
        AnsiString Expected;
        for (char Byte : AllBytes) {
            wchar_t Wide = 0;
            ::MultiByteToWideChar(Item.Source, 0, &Byte, 1, &Wide, 1);
            const bool RussianLetter = Wide >= 0x0410 && Wide <= 0x044F;
            char Converted = Byte;
            if (RussianLetter)
                ::WideCharToMultiByte(Item.Target, 0, &Wide, 1, &Converted, 1, nullptr, nullptr);
            Expected += Converted;
        }
        Load(AllBytes + "\r\n");
        Click(Item.Name);
        EXPECT_EQ(Editor()->GetText(), Expected + "\r\n");
    }
}

// Without a document every text command does nothing, and says nothing.
TEST_F(MainFormText, WithoutADocumentNothingHappens) {
    Form->CloseDocument(Form);
    ASSERT_EQ(Form->PageControl->PageCount(), 0);
    for (const char* Item : {"UiItem119", "UiItem121", "AllText1", "ConvertCase2", "WINKOI8R1", "Translit1",
                             "UiItem113", "Date1", "UiItem25", "UiItem26"})
        EXPECT_NO_THROW(Click(Item)) << Item;
    Form->IndentClick(Form);
    Form->UnindentClick(Form);
}

} // namespace
