// Menu key shortcuts: the shortcut file written and read back, and the key manager's tree applying, moving
// and clearing shortcuts of the items its nodes were made for.
#include "app/MainWindow.h"
#include "app/MenuItemTree.h"
#include "app/ProgramFolder.h"

#include "platform/core/Files.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/DialogHook.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiContainers.h"
#include "toolbars/UiItems.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

class MainFormShortcuts : public ::testing::Test {
protected:
    MainFormShortcuts() { ::CreateDirectoryA((Folder / "ini").c_str(), nullptr); }
    ~MainFormShortcuts() override { delete Form; }

    TBarCustomItem* Item(const char* Name) const {
        TBarCustomItem* Found = Form->MenuItem(Name);
        EXPECT_NE(Found, nullptr) << Name;
        return Found;
    }
    TShortCut KeyOf(const char* Name) const { return Item(Name)->ShortCut(); }
    AnsiString File() const {
        const AnsiString Name = Folder / "ini\\shortcuts.ini";
        return FileExists(Name) ? LoadFileBytes(Name) : AnsiString("(no file)");
    }
    // Selects the node made for Item in the key manager's tree.
    void Select(TBarCustomItem* Target) {
        // A tree tells of a selection once it has its window, as the user's tree has.
        Form->TreeView2->HandleNeeded();
        Form->FillKeyManagerTree();
        TTreeNodes* Nodes = Form->TreeView2->Items();
        for (int Index = 0; Index < Nodes->Count(); ++Index)
            if (Nodes->Item(Index)->Data() == Target) {
                Form->TreeView2->SetSelected(Nodes->Item(Index));
                return;
            }
        ADD_FAILURE() << "no node for " << Target->Name();
    }
    // Presses "Apply" with Key in the key field; the questions asked, each answered with Answer.
    std::vector<std::string> Apply(TShortCut Key, int Answer = mrNo) {
        std::vector<std::string> Asked;
        TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                                   Asked.push_back(Call.Text);
                                   return Answer;
                               },
                               {}});
        Form->HotKey1->SetHotKey(Key);
        Form->ToolButton16->Click();
        return Asked;
    }

    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form = new TMainForm(Application);
};

constexpr TShortCut CtrlShift1 = scCtrl | scShift | '1';

TEST_F(MainFormShortcuts, TheFileNamesOnlyNamedItemsInWalkOrderAndReadsBackByName) {
    Item("Setting1")->SetShortCut(scCtrl | scAlt | 'S');
    Item("Others")->SetShortCut(scCtrl | scAlt | 'O');
    // A run-time item without a name, such as a language's.
    auto* Unnamed = new TUiItem(Form);
    Unnamed->SetCaption("english.lng");
    Unnamed->SetShortCut(scCtrl | scAlt | 'E');
    Item("Language2")->Add(Unnamed);
    Item("Save1")->SetShortCut(0);
    Form->SaveShortcuts();
    const AnsiString Written = File();
    EXPECT_NE(Written.find("Setting1=Ctrl+Alt+S\r\nOthers=Ctrl+Alt+O\r\n"), AnsiString::npos) << Written;
    EXPECT_EQ(Written.find("=Ctrl+Alt+E"), AnsiString::npos) << "an unnamed item is not written";
    EXPECT_EQ(Written.find("Save1="), AnsiString::npos) << "no line for an item without a shortcut";

    // A later start: named lines come back, a line that does not parse gives no shortcut, items without a line
    // keep their design shortcut, unnamed items take nothing.
    delete Form;
    Form = nullptr;
    Folder.Write("ini\\shortcuts.ini", "others=Ctrl+Alt+O\r\nFind2=Nonsense+Q\r\n=Ctrl+Alt+E\r\n");
    Form = new TMainForm(Application);
    auto* Fresh = new TUiItem(Form);
    Item("Language2")->Add(Fresh);
    Form->LoadShortcuts();
    EXPECT_EQ(KeyOf("Others"), scCtrl | scAlt | 'O');
    EXPECT_EQ(KeyOf("Find2"), 0);
    EXPECT_EQ(KeyOf("Save1"), TextToShortCut("Ctrl+S"));
    EXPECT_EQ(Fresh->ShortCut(), 0);
}

TEST_F(MainFormShortcuts, AMissingFileKeepsTheDesignShortcuts) {
    Form->LoadShortcuts();
    EXPECT_EQ(KeyOf("Save1"), TextToShortCut("Ctrl+S"));
}

// "Bookmark 1" is the caption of an item under Set and of one under Go to: each node acts on its own item.
TEST_F(MainFormShortcuts, TheKeyManagerActsOnTheItemOfTheNodeNotOfItsCaption) {
    ASSERT_EQ(Item("Bookmark01")->Caption(), Item("GotoBookmark11")->Caption());
    Item("Bookmark01")->SetShortCut(0);
    Item("GotoBookmark11")->SetShortCut(0);
    Select(Item("Bookmark01"));
    EXPECT_TRUE(Apply(CtrlShift1).empty());
    EXPECT_EQ(KeyOf("Bookmark01"), CtrlShift1);
    EXPECT_EQ(KeyOf("GotoBookmark11"), 0);
    EXPECT_NE(File().find("Bookmark01=Shift+Ctrl+1\r\n"), AnsiString::npos) << File();

    // Selecting a node shows its item's shortcut.
    Form->HotKey1->SetHotKey(0);
    Select(Item("GotoBookmark11"));
    EXPECT_EQ(Form->HotKey1->HotKey(), 0);
    Select(Item("Bookmark01"));
    EXPECT_EQ(Form->HotKey1->HotKey(), CtrlShift1);

    Form->ToolButton20->Click();
    EXPECT_EQ(KeyOf("Bookmark01"), 0);
    EXPECT_EQ(File().find("Bookmark01="), AnsiString::npos);
}

TEST_F(MainFormShortcuts, AKeyHeldByAnotherItemMovesOnlyWhenTheUserAgrees) {
    const TShortCut Key = KeyOf("Save1");
    ASSERT_NE(Key, 0);
    Select(Item("Others"));
    EXPECT_EQ(Apply(Key, mrNo), std::vector<std::string>{"This key apply" + Item("Save1")->Caption() + "\r\nReapply?"});
    EXPECT_EQ(KeyOf("Save1"), Key);
    EXPECT_EQ(KeyOf("Others"), 0);

    EXPECT_EQ(Apply(Key, mrYes).size(), 1u);
    EXPECT_EQ(KeyOf("Save1"), 0);
    EXPECT_EQ(KeyOf("Others"), Key);
    EXPECT_NE(File().find("Others=" + ShortCutToText(Key) + "\r\n"), AnsiString::npos);

    // Applying an item's own key again asks nothing.
    EXPECT_TRUE(Apply(Key).empty());
    EXPECT_EQ(KeyOf("Others"), Key);
}

// No key at all is held by no item: it clears the selected item's shortcut without a question.
TEST_F(MainFormShortcuts, AnEmptyKeyClearsTheSelectedItem) {
    Select(Item("Save1"));
    EXPECT_TRUE(Apply(0).empty());
    EXPECT_EQ(KeyOf("Save1"), 0);
    EXPECT_EQ(Item("FileMenu")->ShortCut(), 0);
    EXPECT_EQ(File().find("Save1="), AnsiString::npos);
}

// A node made for an item that is gone since changes no item of today's menu.
TEST_F(MainFormShortcuts, ANodeOlderThanTheMenuTouchesNoItem) {
    auto* RunTime = new TUiItem(Form);
    RunTime->SetName("RunTimeItem");
    RunTime->SetCaption("Save");
    Item("Language2")->Add(RunTime);
    Select(RunTime);
    delete RunTime;
    const TShortCut Key = KeyOf("Save1");
    EXPECT_TRUE(Apply(Key, mrYes).empty());
    EXPECT_EQ(KeyOf("Save1"), Key);
    Form->ToolButton20->Click();
    EXPECT_EQ(KeyOf("Save1"), Key);
    EXPECT_NE(File(), "(no file)");
}

TEST_F(MainFormShortcuts, TheTreeHoldsEveryItemUnderItsParentInMenuOrder) {
    Form->FillKeyManagerTree();
    TTreeNode* Node = Form->TreeView2->Items()->GetFirstNode();
    ASSERT_NE(Node, nullptr);
    EXPECT_EQ(Node->Data(), Form->Menu->Items()->GetItem(0));
    EXPECT_EQ(Node->Text(), Form->Menu->Items()->GetItem(0)->Caption());
    int Items = 0;
    ForEachMenuItem(Form->Menu->Items(), [&](TBarCustomItem*) { ++Items; });
    EXPECT_EQ(Form->TreeView2->Items()->Count(), Items);
    for (int Index = 0; Index < Form->TreeView2->Items()->Count(); ++Index) {
        TTreeNode* Each = Form->TreeView2->Items()->Item(Index);
        auto* Menu = static_cast<TBarCustomItem*>(Each->Data());
        EXPECT_EQ(Each->Parent() ? Each->Parent()->Data() : static_cast<void*>(Form->Menu->Items()), Menu->Parent());
    }
}

// Closing writes the shortcuts; a file that cannot be written is told and the projects are still written.
TEST_F(MainFormShortcuts, ClosingWritesTheShortcutsAndAFailureStopsNothingElse) {
    const AnsiString Projects = Folder.Write("ini\\project.xml", "");
    Form->FormShow(Form);
    Item("Others")->SetShortCut(scCtrl | scAlt | 'O');
    TCloseAction Action = caHide;
    Form->FormClose(Form, Action);
    EXPECT_NE(File().find("Others=Ctrl+Alt+O\r\n"), AnsiString::npos) << File();
    delete Form;
    Form = nullptr;

    ::DeleteFileA((Folder / "ini\\shortcuts.ini").c_str());
    ::DeleteFileA(Projects.c_str());
    ::CreateDirectoryA((Folder / "ini\\shortcuts.ini").c_str(), nullptr); // nothing can be written there
    Form = new TMainForm(Application);
    Form->FormShow(Form);
    std::vector<std::string> Told;
    {
        TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                                   Told.push_back(Call.Text);
                                   return mrOk;
                               },
                               {}});
        Form->FormClose(Form, Action);
    }
    EXPECT_EQ(Told.size(), 1u);
    EXPECT_TRUE(FileExists(Projects));
}

TEST(MenuKeys, TheShortCutSearchStopsAtTheFirstBranchWithAMatchAndTakesItsLastOne) {
    THost Host;
    auto* Bar = NewToolbar<TUiToolbar>(Host.Form());
    const auto Add = [&](TBarCustomItem* Parent, const char* Caption, TShortCut Key) {
        auto* Item = new TUiItem(Host.Form());
        Item->SetCaption(Caption);
        Item->SetShortCut(Key);
        Parent->Add(Item);
        return Item;
    };
    TBarCustomItem* First = Add(Bar->Items(), "First", 0);
    TBarCustomItem* A = Add(First, "Same", scCtrl | 'K');
    Add(A, "Below a match", scCtrl | 'K');
    TBarCustomItem* B = Add(First, "Same", scCtrl | 'K');
    TBarCustomItem* Second = Add(Bar->Items(), "Second", 0);
    TBarCustomItem* C = Add(Second, "Same", scCtrl | 'K');
    EXPECT_EQ(FindMenuItemByShortCut(scCtrl | 'K', Bar), B);
    EXPECT_EQ(FindMenuItemByShortCut(0, Bar), nullptr);
    EXPECT_EQ(FindMenuItemByCaption("Same", Bar), C);
    EXPECT_EQ(FindMenuItemByCaption("same", Bar), nullptr);
}

} // namespace
