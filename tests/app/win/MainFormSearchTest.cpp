// The main window's search on a document: the find and replace dialogs driven as a user would, find next,
// go to line through the input box, and the ten bookmarks.
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "editor/SrcEdit.h"
#include "platform/core/Exceptions.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"

#include <dlgs.h>

#include <gtest/gtest.h>

using namespace testhost;

namespace {

class MainFormSearch : public ::testing::Test {
protected:
    MainFormSearch() { Form->FileNewItemClick(Form); }
    ~MainFormSearch() override {
        Form->FindDialog1->CloseDialog();
        Form->ReplaceDialog1->CloseDialog();
        delete Form;
    }

    TSrcEdit* Editor() const { return Form->CurrentDocument()->Editor; }
    void Load(const AnsiString& Text, TPoint Caret = {1, 1}) {
        Editor()->SetText(Text);
        Editor()->ClearUndo();
        Editor()->SetModified(false);
        Editor()->SetCaretXY(Caret);
    }
    void Click(const char* Name) {
        TBarCustomItem* Item = Form->MenuItem(Name);
        ASSERT_NE(Item, nullptr) << Name;
        ASSERT_TRUE(Item->Enabled()) << Name;
        Item->Click();
    }
    // Shows a dialog through its menu item and lets Drive fill it and press its buttons.
    void RunDialog(const char* Item, std::function<void(HWND)> Drive) {
        TDialogHookScope Hook({{}, [&](const TDialogCall&, HWND Window, int) { Drive(Window); }});
        Click(Item);
        Pump();
    }
    // The selection as its text and its start.
    std::pair<std::string, TPoint> Hit() const { return {Editor()->SelText(), Editor()->GetBlockBegin()}; }

    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form = new TMainForm(Application);
};

using THit = std::pair<std::string, TPoint>;

// Match case off finds any letter case, whole word skips the word inside a longer one; F3 goes on downward.
TEST_F(MainFormSearch, FindSelectsHitsAndFindNextGoesOnDown) {
    Load("cats Cat\r\ncat CAT\r\n");
    RunDialog("Find2", [](HWND Dialog) {
        SetDialogItemText(Dialog, edt1, "cat");
        CheckDialogButton(Dialog, chx1, true); // whole word
        ClickDialogButton(Dialog, IDOK);
    });
    EXPECT_EQ(Hit(), THit("Cat", {6, 1}));
    Click("FindNext1");
    EXPECT_EQ(Hit(), THit("cat", {1, 2}));
    {
        // F3 reaches the menu bar's items through the main window.
        TCustomForm* Before = Application->MainForm();
        TApplicationTestAccess::SetMainForm(Form);
        KeyDown(Editor(), VK_F3);
        TApplicationTestAccess::SetMainForm(Before);
    }
    EXPECT_EQ(Hit(), THit("CAT", {5, 2}));
    Click("FindNext1"); // no more hits: the selection stays
    EXPECT_EQ(Hit(), THit("CAT", {5, 2}));

    ClickDialogButton(Form->FindDialog1->Handle(), IDCANCEL);
    Load("cats Cat\r\ncat CAT\r\n", {1, 2});
    RunDialog("Find2", [](HWND Dialog) {
        CheckDialogButton(Dialog, chx1, false);
        CheckDialogButton(Dialog, chx2, true); // match case
        ClickDialogButton(Dialog, IDOK);
    });
    EXPECT_EQ(Hit(), THit("cat", {1, 2}));
}

// Find next after an upward search searches downward and leaves the dialog set to down.
TEST_F(MainFormSearch, FindNextAfterAnUpwardSearchGoesDown) {
    Load("x\r\nx\r\nx\r\n", {1, 2});
    Form->FindDialog1->SetFindText("x");
    Form->FindDialog1->SetOptions({});
    Form->FindDialog1Find(Form->FindDialog1);
    EXPECT_EQ(Hit(), THit("x", {1, 1}));
    Editor()->SetCaretXY({2, 2});
    Click("FindNext1");
    EXPECT_EQ(Hit(), THit("x", {1, 3}));
    EXPECT_TRUE(Form->FindDialog1->Options().Contains(frDown));
}

// Replace All replaces from the caret to the end only, as one undo step.
TEST_F(MainFormSearch, ReplaceRunsForwardFromTheCaret) {
    Load("cat cat\r\ncat\r\n", {4, 1});
    RunDialog("Replace1", [](HWND Dialog) {
        SetDialogItemText(Dialog, edt1, "cat");
        SetDialogItemText(Dialog, edt2, "dog");
        ClickDialogButton(Dialog, psh2); // replace all
    });
    EXPECT_EQ(Editor()->GetText(), "cat dog\r\ndog\r\n");
    EXPECT_TRUE(Editor()->Modified());
    Editor()->Undo();
    EXPECT_EQ(Editor()->GetText(), "cat cat\r\ncat\r\n");

    // One replacement at a time, even with the dialog set to search upward.
    ClickDialogButton(Form->ReplaceDialog1->Handle(), IDCANCEL);
    Load("a b a b\r\n", {3, 1});
    RunDialog("Replace1", [](HWND Dialog) {
        SetDialogItemText(Dialog, edt1, "a");
        SetDialogItemText(Dialog, edt2, "c");
        ::CheckRadioButton(Dialog, rad1, rad2, rad1);
        ClickDialogButton(Dialog, psh1); // replace
    });
    EXPECT_EQ(Editor()->GetText(), "a b c b\r\n");
}

TEST_F(MainFormSearch, GotoLineMovesTheCaretKeepingItsColumn) {
    struct TCase {
        const char* Typed;
        int Answer;
        TPoint Expected;
    };
    const TCase Cases[] = {
        {"3", IDOK, {2, 3}}, {"003", IDOK, {2, 3}}, {"0", IDOK, {2, 1}}, {"-2", IDOK, {2, 1}}, {"3", IDCANCEL, {2, 1}}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Typed);
        Load("ab\r\ncd\r\nef\r\n", {2, 1});
        TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                                   EXPECT_EQ(Call.Kind, dkInputQuery);
                                   EXPECT_EQ(Call.Caption, "Goto...");
                                   EXPECT_EQ(Call.Text, "Enter line number:");
                                   Call.Value = Case.Typed;
                                   return Case.Answer;
                               },
                               {}});
        Click("Goto1");
        EXPECT_EQ(Editor()->CaretXY(), Case.Expected);
    }
    // A text that is no number (none at all, a sign alone, digits beyond 32 bits) is told as the conversion error
    // it is, and the caret stays.
    for (const char* Typed : {"x", "", "   ", "-", "+", "4294967299", "99999999999999999999"}) {
        SCOPED_TRACE(Typed);
        Load("ab\r\ncd\r\nef\r\n", {2, 1});
        TDialogHookScope Hook({[Typed](TDialogCall& Call) -> std::optional<int> {
                                   Call.Value = Typed;
                                   return IDOK;
                               },
                               {}});
        EXPECT_THROW(Form->GotoLine(Form), EConvertError);
        EXPECT_EQ(Editor()->CaretXY(), (TPoint{2, 1}));
    }
}

TEST_F(MainFormSearch, TheTenBookmarksAreSetVisitedAndCleared) {
    const char* SetItems[] = {"Bookmark01", "Bookmark11", "Bookmark21", "Bookmark31", "Bookmark41",
                              "Bookmark51", "Bookmark61", "Bookmark71", "Bookmark81", "Bookmark91"};
    const char* GotoItems[] = {"GotoBookmark11", "MenuItem1", "MenuItem2", "MenuItem3", "MenuItem4",
                               "MenuItem5",      "MenuItem6", "MenuItem7", "MenuItem8", "MenuItem9"};
    AnsiString Text;
    for (int Line = 1; Line <= 12; ++Line)
        Text += "line " + std::to_string(Line) + "\r\n";
    Load(Text);
    for (int K = 0; K < 10; ++K) {
        Editor()->SetCaretXY({K % 4 + 1, K + 2});
        Click(SetItems[K]);
    }
    // Setting a bookmark again moves it.
    Editor()->SetCaretXY({3, 12});
    Click("Bookmark21");
    for (int K = 0; K < 10; ++K) {
        SCOPED_TRACE(K);
        Editor()->SetCaretXY({1, 1});
        Click(GotoItems[K]);
        const TPoint Expected = K == 2 ? TPoint{3, 12} : TPoint{K % 4 + 1, K + 2};
        EXPECT_EQ(Editor()->CaretXY(), Expected);
    }

    // Clearing reaches the current document only.
    TSrcEdit* First = Editor();
    Form->FileNewItemClick(Form);
    Load(Text);
    Editor()->SetCaretXY({2, 5});
    Click("Bookmark41");
    Form->PageControl->SetActivePage(Form->PageControl->Pages(0));
    Form->PageControlChange(Form);
    ASSERT_EQ(Editor(), First);
    Click("UiItem107");
    for (const char* Item : GotoItems) {
        Editor()->SetCaretXY({1, 1});
        Click(Item);
        EXPECT_EQ(Editor()->CaretXY(), (TPoint{1, 1})) << Item;
    }
    Form->PageControl->SetActivePage(Form->PageControl->Pages(1));
    Form->PageControlChange(Form);
    Editor()->SetCaretXY({1, 1});
    Click("MenuItem4");
    EXPECT_EQ(Editor()->CaretXY(), (TPoint{2, 5}));
}

TEST_F(MainFormSearch, WithoutADocumentNothingHappens) {
    Form->CloseDocument(Form);
    TDialogHookScope Hook({[](TDialogCall&) -> std::optional<int> {
                               ADD_FAILURE() << "asked";
                               return IDCANCEL;
                           },
                           [](const TDialogCall&, HWND, int) { ADD_FAILURE() << "shown"; }});
    for (const char* Item : {"Find2", "FindNext1", "Replace1", "Goto1", "Find3", "FindNext2", "Replace2", "Goto2",
                             "Bookmark01", "GotoBookmark11", "UiItem107"})
        Click(Item);
    Pump();
    EXPECT_EQ(Form->FindDialog1->Handle(), nullptr);
}

} // namespace
