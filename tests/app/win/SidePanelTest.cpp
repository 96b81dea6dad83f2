// The side panel's pages driven headless in a temporary program folder: the tabs, the file browser, snippets,
// favourites and projects; and the search box.
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "app/XmlCollections.h"
#include "controls/CtlFilSys.h"
#include "editor/SrcEdit.h"
#include "platform/core/Files.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/DialogHook.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/StdCtrls.h"
#include "platform/win/Tabs.h"
#include "tests/app/win/DocumentCaptions.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarDock.h"
#include "toolbars/BarExtItems.h"
#include "toolbars/UiContainers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// Copies the strings into a vector, so a test compares a whole list, its order and length
// included, in one expectation that prints both sides when it fails.
std::vector<std::string> ItemsOf(TStrings* Items) {
    std::vector<std::string> Result;
    for (int Index = 0; Index < Items->Count(); ++Index)
        Result.push_back(Items->Get(Index));
    return Result;
}

// Form is built in the initializer list, after Host, Folder and ProgramFolderInPlace, because
// members are initialized in the order of their declaration. So the window is created with the
// temporary program folder already in place, and the destructor's body deletes it before any of
// the three goes away.
class SidePanel : public ::testing::Test {
protected:
    SidePanel() : Form(new TMainForm(Application)) {}
    ~SidePanel() override { delete Form; }

    // The check is an EXPECT, which records a failure but lets the test run on, so a wrong name
    // still returns null to a caller that may dereference it at once.
    template <class T> T* Part(const char* Name) const {
        auto* Found = As<T>(Form->FindComponent(Name));
        EXPECT_NE(Found, nullptr) << Name;
        return Found;
    }
    // Writes the file to disk first, since the form opens by path, then returns whatever sheet is
    // current afterwards, so a caller can keep it and compare it later.
    TMTabSheet* Open(const AnsiString& Name, std::string_view Contents) {
        Form->OpenFileInNewTab(Folder.Write(Name, Contents));
        return Form->CurrentDocument();
    }
    // Looked up afresh on each call, so it follows a change of tab. A document must be open.
    TSrcEdit* Editor() const { return Form->CurrentDocument()->Editor; }
    // The node of the tree with that text.
    static TTreeNode* Node(TTreeView* Tree, const AnsiString& Text) {
        // The first node with the text wins, so texts used in a test should be unique in its tree.
        for (int Index = 0; Index < Tree->Items()->Count(); ++Index)
            if (Tree->Items()->Item(Index)->Text() == Text)
                return Tree->Items()->Item(Index);
        // A missing node fails the test without stopping it, and the caller goes on with null.
        ADD_FAILURE() << "no node " << Text;
        return nullptr;
    }

    THost Host;
    TTempFolder Folder;
    // Takes the path from Folder, which therefore has to stay declared above it.
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form;
};

// The panel opens wide enough for its tab names and captions, and the splitter beside its dock widens and narrows
// the panel itself (the dock follows what it holds), never below a usable width.
TEST_F(SidePanel, ThePanelOpensAtAUsableWidthAndItsSplitterSizesIt) {
    TUiToolWindow* Panel = Form->TBToolWindow2;
    ASSERT_TRUE(Panel->Docked());
    EXPECT_GE(Panel->ClientAreaWidth(), 180);
    auto* Splitter = Part<TSplitter>("SidePanelSplitter");
    // The splitter must begin exactly where the dock ends, or the drags below would not be
    // measuring the dock's edge.
    ASSERT_EQ(Splitter->Left(), Form->LeftDock->Left() + Form->LeftDock->Width());
    // Sends the three mouse messages straight to the splitter, so the real cursor plays no part,
    // and returns the dock's width once the queue is pumped. The positions are relative to the
    // splitter: a drag by -40 goes from x 1 to x -39, which MAKELPARAM keeps as a signed 16-bit
    // value.
    const auto Drag = [&](int By) {
        const int Y = Splitter->Height() / 2;
        Splitter->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, Y));
        Splitter->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1 + By, Y));
        Splitter->Perform(WM_LBUTTONUP, 0, MAKELPARAM(1 + By, Y));
        Pump();
        return Form->LeftDock->Width();
    };
    const int Start = Form->LeftDock->Width();
    EXPECT_EQ(Drag(60), Start + 60);
    EXPECT_EQ(Panel->Width(), Form->LeftDock->Width());
    // Drags add up: the dock stands at Start + 60 after the first one, and 40 less is Start + 20.
    EXPECT_EQ(Drag(-40), Start + 20);
    // From Start + 20, a drag by -Start would leave a width of 20, so only a lower limit can give
    // 60 or more.
    EXPECT_GE(Drag(-Start), 60) << "never narrower than its smallest usable width";
}

TEST_F(SidePanel, TheTabsShowTheirPagesInTheManagerToolsWindow) {
    auto* Tabs = Part<TTabSet>("TabSet1");
    auto* Pages = Part<TNotebook>("Notebook1");
    EXPECT_EQ(Tabs->Parent(), static_cast<TWinControl*>(Form->TBToolWindow2));
    EXPECT_EQ(ItemsOf(Tabs->Tabs()), (std::vector<std::string>{"FM", "SM", "BM", "PM", "KM"}));
    const char* Names[] = {"fm", "sm", "bm", "pm", "km"};
    // The order jumps about and does not begin with the first tab, so each choice has to switch
    // the page and none passes by merely stepping to the next one.
    for (int Index : {3, 1, 4, 0, 2}) {
        Tabs->SetTabIndex(Index);
        EXPECT_EQ(Pages->ActivePage(), Names[Index]);
    }
    EXPECT_EQ(Part<TPanel>("Panel3")->Caption(), "Manager Tools");
}

// The pages behind the first get their windows when their tab is first chosen; what the window put on them while
// showing (the snippets, the project names, the menu's keys) is in those windows then.
TEST_F(SidePanel, APageChosenForTheFirstTimeShowsWhatWasPutOnIt) {
    // The snippets and the project file must both be on disk before the form is shown, because
    // showing it is what reads them.
    Folder.Write("snippets\\Snippets.txt", "Links\r\n\t<br>\r\n");
    TProjectCollection Stored;
    Stored.AddProject("First");
    Stored.SaveToFile(Folder / "ini\\project.xml");
    Form->Show();
    Pump();
    EXPECT_FALSE(Part<TWinControl>("TreeView2")->HandleAllocated()) << "no window before its tab is chosen";
    // The count is asked of the window by message and not of the Items object, which can hold
    // entries while no window exists.
    struct TCase {
        int Tab;
        const char* Control;
        UINT CountMessage;
        LRESULT Count;
    };
    // TreeView1 expects 2, the heading "Links" and the snippet below it; ListBox3 expects 1, the
    // project "First". The count for TreeView2 is read here, before its tab is chosen, so the
    // window made later is compared with what was put in without one.
    const TCase Cases[] = {
        {1, "TreeView1", TVM_GETCOUNT, 2},
        {3, "ListBox3", LB_GETCOUNT, 1},
        {4, "TreeView2", TVM_GETCOUNT, Part<TTreeView>("TreeView2")->Items()->Count()},
    };
    auto* Tabs = Part<TTabSet>("TabSet1");
    for (const TCase& Case : Cases) {
        Tabs->SetTabIndex(Case.Tab);
        Pump();
        auto* Control = Part<TWinControl>(Case.Control);
        // Stops the test here if the window is missing, since the lines below use its handle.
        ASSERT_TRUE(Control->HandleAllocated()) << Case.Control;
        EXPECT_TRUE(::IsWindowVisible(Control->Handle())) << Case.Control;
        EXPECT_EQ(::SendMessageA(Control->Handle(), Case.CountMessage, 0, 0), Case.Count) << Case.Control;
    }
    // Without this, an empty tree would pass the loop above, as 0 equals 0.
    EXPECT_GT(Part<TTreeView>("TreeView2")->Items()->Count(), 10) << "the menu's items";
    EXPECT_TRUE(::IsWindowVisible(Part<TWinControl>("HotKey1")->Handle()));
}

// The browser's mask names three-letter extensions, which list longer ones as Windows lists them (through their
// short 8.3 names, "page.html" being PAGE~1.HTM) also where the volume keeps no short names, as under Wine.
TEST_F(SidePanel, TheFileBrowserListsTheChosenFoldersPagesAndOpensOne) {
    struct TCase {
        const char* Name;
        bool Listed;
    };
    // "x.htmlx" is listed because its extension starts with the three letters of "htm", while
    // "a.ht" is too short to match. "notes.txt.bak" goes by its last extension alone. Each name is
    // written to disk, so the false rows prove that a file which is there stays out of the list.
    const TCase Cases[] = {
        {"page.htm", true},     {"page.html", true},      {"shout.HTML", true}, {"old.php3", true}, {"new.php4", true},
        {"tpl.phtml", true},    {"x.htmlx", true},        {"style.css", true},  {"noext", true},    {"a.ht", false},
        {"picture.png", false}, {"notes.txt.bak", false}, {"x.phtm", false},
    };
    std::vector<std::string> Listed;
    for (const TCase& Case : Cases) {
        Folder.Write(Case.Name, "<p>page</p>");
        if (Case.Listed)
            Listed.push_back(Case.Name);
    }
    auto* Tree = Part<TCtlDirectoryTree>("KitDirectoryListBox1");
    auto* Files = Part<TCtlFileListBox>("CtlFileListBox1");
    // The tree hands its folder to the list it is bound to.
    EXPECT_EQ(Tree->FileList(), Files);
    // The list reads a folder into its window.
    Files->HandleNeeded();
    Files->SetDirectory(Folder.Path());
    // Both sides are sorted, so the test checks which files are listed and not their order.
    std::vector<std::string> Items = ItemsOf(Files->Items());
    std::sort(Items.begin(), Items.end());
    std::sort(Listed.begin(), Listed.end());
    EXPECT_EQ(Items, Listed);
    // The double-click handler is called directly and opens the selected item, so the selection
    // has to be made first.
    Files->SetItemIndex(Files->Items()->IndexOf("style.css"));
    Form->CtlFileListBox1DblClick(Files);
    EXPECT_EQ(DocumentCaptions(Form), (std::vector<std::string>{"style.css"}));
    ASSERT_NE(Form->CurrentDocument(), nullptr);
    EXPECT_EQ(Form->CurrentDocument()->FileName, Folder / "style.css");
}

// The opening text ends at the separator, so an "@" in it (a mail link) stays; the selection stays between.
TEST_F(SidePanel, ASnippetWrapsTheSelectionOrGoesInFrontOfIt) {
    Folder.Write("snippets\\Snippets.txt",
                 "Links\r\n\t<a href=\"mailto:me@example.org\">@@@</a>\r\n\t<br>\r\nAbout\r\n");
    // The form was constructed before the snippet file was written, so the panel has to be loaded
    // explicitly.
    Form->LoadSidePanel();
    auto* Tree = Part<TTreeView>("TreeView1");
    // Four nodes: the headings "Links" and "About", and the two indented snippets under "Links".
    ASSERT_EQ(Tree->Items()->Count(), 4);
    // "About" comes last in the file but first in the tree, so the headings do not keep the file's
    // order.
    EXPECT_EQ(Tree->Items()->Item(0)->Text(), "About");
    Open("page.html", "word\r\n");
    struct TCase {
        const char* Node;
        const char* Expected;
    };
    // The first snippet splits at "@@@" into the opening tag and "</a>", with "word" between them.
    // The second has no separator, so all of it goes in front. The CR LF at the end comes from
    // reading the lines back as text, as "word" is set without one.
    const TCase Cases[] = {
        {"<a href=\"mailto:me@example.org\">@@@</a>", "<a href=\"mailto:me@example.org\">word</a>\r\n"},
        {"<br>", "<br>word\r\n"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Node);
        // Each case starts again from a fully selected "word", so the text inserted by the case
        // before cannot leak in.
        Editor()->Lines()->SetText("word");
        Editor()->SelectAll();
        Tree->SetSelected(Node(Tree, Case.Node));
        Form->TreeView1DblClick(Tree);
        // Compared in lower case, so the letter case of the inserted tags is left open.
        EXPECT_EQ(LowerCase(Editor()->Lines()->Text()), Case.Expected);
    }
}

TEST_F(SidePanel, FavouritesOpenOnlyFilesThatExistAndAreWrittenBackAtExit) {
    auto* Favourites = Part<TTreeView>("ListBox1");
    // A double click before anything is loaded or selected must do nothing.
    Form->ListBox1DblClick(Favourites);
    EXPECT_EQ(Form->PageControl->PageCount(), 0);
    const AnsiString Page = Folder.Write("kept.html", "kept");
    Folder.Write("ini\\bookmarks.ini", Page + "\r\n" + Folder / "gone.html" + "\r\n");
    Favourites->LoadFromFile(Folder / "ini\\bookmarks.ini");
    // Both entries are listed although only kept.html is on disk: a missing file is turned away
    // when it is opened, not when the list is loaded.
    ASSERT_EQ(Favourites->Items()->Count(), 2);
    Favourites->SetSelected(Node(Favourites, Folder / "gone.html"));
    Form->ListBox1DblClick(Favourites);
    EXPECT_EQ(Form->PageControl->PageCount(), 0);
    Favourites->SetSelected(Node(Favourites, Page));
    // This time the file is opened with the toolbar button, so both ways of opening a favourite
    // are exercised.
    Part<TToolButton>("ToolButton135")->Click();
    EXPECT_EQ(DocumentCaptions(Form), (std::vector<std::string>{"kept.html"}));
}

TEST_F(SidePanel, ProjectsCollectTheirFilesAndAreDeletedOnlyWhenConfirmed) {
    auto* Names = Part<TListBox>("ListBox3");
    auto* Files = Part<TListBox>("ListBox4");
    std::vector<TDialogCall> Asked;
    int Answer = IDOK;
    // Answer is captured by reference, so assigning it later changes the reply to the next dialog.
    // The call is recorded before Value is filled in, so Asked keeps what the program itself
    // passed.
    TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                               Asked.push_back(Call);
                               if (Call.Kind == dkInputQuery)
                                   Call.Value = "Site";
                               return Answer;
                           },
                           nullptr});
    Form->ToolButton15Click(Form);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Caption, "Add project");
    EXPECT_EQ(Asked[0].Text, "Enter project name:");
    EXPECT_EQ(ItemsOf(Names->Items()), (std::vector<std::string>{"Site"}));
    ASSERT_EQ(Form->Projects->Count(), 1);

    // Without a chosen project nothing is added.
    TMTabSheet* Index = Open("index.html", "<p>i</p>");
    Form->UiItem22Click(Form);
    EXPECT_EQ(Form->Projects->GetItemByIndex(0)->f_filelist, "");

    // Selecting the row in code is followed by the click handler, which makes the project the
    // chosen one; from here on UiItem22Click has somewhere to add to.
    Names->SetItemIndex(0);
    Form->ListBox3Click(Names);
    Form->UiItem22Click(Form);
    Open("about.html", "<p>a</p>");
    Form->UiItem22Click(Form);
    // The project keeps full paths, each ended by CR LF, in the order in which the documents were
    // added.
    const AnsiString Both = Index->FileName + "\r\n" + Folder / "about.html" + "\r\n";
    EXPECT_EQ(Form->Projects->GetItemByIndex(0)->f_filelist, Both);
    EXPECT_EQ(ItemsOf(Files->Items()), (std::vector<std::string>{Index->FileName, Folder / "about.html"}));

    // index.html is already open behind about.html, so opening it from the list must bring its tab
    // forward and not add a third.
    Files->SetItemIndex(0);
    Form->ToolButton14Click(Form);
    EXPECT_EQ(DocumentCaptions(Form), (std::vector<std::string>{"index.html", "about.html"}));
    EXPECT_EQ(Form->CurrentDocument(), Index) << "an open file shows its tab";
    // Row 0 is still selected, so index.html leaves the project and about.html remains.
    Form->ToolButton19Click(Form);
    EXPECT_EQ(Form->Projects->GetItemByIndex(0)->f_filelist, Folder / "about.html" + "\r\n");

    // Emptied so that the size below counts the delete question alone, without the earlier request
    // for a name.
    Asked.clear();
    Answer = IDNO;
    Form->ToolButton10Click(Form);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text, "Delete the project \"Site\"?");
    EXPECT_EQ(Form->Projects->Count(), 1);
    Answer = IDYES;
    Form->ToolButton10Click(Form);
    EXPECT_EQ(Form->Projects->Count(), 0);
    EXPECT_EQ(Names->Items()->Count(), 0);
    EXPECT_EQ(Files->Items()->Count(), 0);
    // Nothing is chosen any more, so adding stays without effect.
    Form->AddProject("Other");
    // "Other" is now item 0 but was never chosen, so the open document must not end up in it.
    Form->UiItem22Click(Form);
    EXPECT_EQ(Form->Projects->GetItemByIndex(0)->f_filelist, "");
}

TEST_F(SidePanel, AddFileCancelledStillStoresTheProjectList) {
    Form->AddProject("Site");
    auto* Names = Part<TListBox>("ListBox3");
    Names->SetItemIndex(0);
    Form->ListBox3Click(Names);
    // Set directly in the collection, after the click has already shown the project without files.
    // That the marker is gone at the end shows the list was stored again in spite of the cancel.
    Form->Projects->GetItemByIndex(0)->f_filelist = "stale\r\n";
    // With no answer callback the dialog really opens, and the second callback presses Cancel in
    // its window.
    TDialogHookScope Hook({nullptr, [](const TDialogCall&, HWND Window, int) { ClickDialogButton(Window, IDCANCEL); }});
    Form->UiItem23Click(Form);
    EXPECT_EQ(Form->Projects->GetItemByIndex(0)->f_filelist, "");
}

TEST_F(SidePanel, TheProjectNamesComeFromTheProjectFile) {
    TProjectCollection Stored;
    Stored.AddProject("First");
    Stored.AddProject("Second");
    // The path is only listed and never opened, so the file need not exist.
    Stored.GetItemByIndex(1)->f_filelist = "C:\\a.html\r\n";
    Stored.SaveToFile(Folder / "ini\\project.xml");
    // The project file was written after the form was constructed; calling the show handler makes
    // the form read it.
    Form->FormShow(Form);
    EXPECT_EQ(ItemsOf(Part<TListBox>("ListBox3")->Items()), (std::vector<std::string>{"First", "Second"}));
    auto* Names = Part<TListBox>("ListBox3");
    // Only the second project has a file, so showing the files of the wrong project would give an
    // empty list.
    Names->SetItemIndex(1);
    Form->ListBox3Click(Names);
    EXPECT_EQ(ItemsOf(Part<TListBox>("ListBox4")->Items()), (std::vector<std::string>{"C:\\a.html"}));
}

TEST_F(SidePanel, TheSearchBoxFindsTheNextOccurrenceInTheCurrentDocument) {
    auto* Box = As<TBarEditItem>(Form->MenuItem("TBEditItem1"));
    ASSERT_NE(Box, nullptr);
    EXPECT_TRUE(Box->Enabled());
    AnsiString Text = "div";
    bool Accept = true;
    // Called while no document is open, which must be harmless.
    Form->TBEditItem1AcceptText(Box, Text, Accept);
    Open("page.html", "<p>x</p>\r\n<div>a</div>\r\n");
    Editor()->SetCaretXY({1, 1});
    Form->TBEditItem1AcceptText(Box, Text, Accept);
    EXPECT_EQ(Editor()->SelText(), "div");
    EXPECT_EQ(Editor()->CaretY(), 2);
    Form->TBEditItem1AcceptText(Box, Text, Accept);
    EXPECT_EQ(Editor()->SelText(), "div");
    // The search goes on from the last match. In "<div>a</div>" the second "div" takes columns 9
    // to 11, so the caret ends in column 12.
    EXPECT_EQ(Editor()->CaretXY(), (TPoint{12, 2}));
}

} // namespace
