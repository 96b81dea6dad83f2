// The main window's side panel ("Manager Tools": files, snippets, favourites, projects and keys), the browser
// toolbar's buttons, the search box and the run box.
#include "app/NamedComponents.h"
#include "app/ProgramFolder.h"
#include "app/ShellCommands.h"
#include "app/TagInsertionEditor.h"
#include "app/Unit1.h"
#include "app/XmlCollections.h"

#include "controls/CtlFilSys.h"
#include "controls/KitGradient.h"
#include "editor/SrcEdit.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/StdCtrls.h"
#include "platform/win/Tabs.h"
#include "platform/win/Timers.h"
#include "toolbars/BarItem.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiContainers.h"
#include "toolbars/UiExtItems.h"
#include "toolbars/UiItems.h"

namespace {

// Builds the side panel's five pages, handles the clicks on their lists and passes the search
// box's text to the current editor. BuildSidePanelAndRunBox has to run first, since the other
// methods reach the controls through fSidePanel. A project's position in ListBox3 is also its
// index in Projects, so adding and deleting must change both. Choosing a project copies its file
// list into ProjectFiles; the commands edit that copy, and StoreProjectFiles writes it back and
// refreshes ListBox4.
constexpr char kFileMask[] = "*.htm;*.java;*.sql;*.php;*.php3;*.phtml;*.pl;*.pm;*.cgi;*.xml;*.css;*.txt;*.bat;*.";

// One row describes a page three ways: the text on its tab, its name in the notebook and the
// caption shown at its top.
struct TSidePage {
    const char* Tab;
    const char* Name;
    const char* Caption;
};
// The row order is fixed by other code: the pages are filled by index 0 to 4, and TabSet1Change
// treats 4 as the key manager. Moving a row would move its tab and caption but not the controls on
// the page.
constexpr TSidePage kSidePages[] = {
    {"FM", "fm", "File Manager ..."},    {"SM", "sm", "Snippets Manager ..."}, {"BM", "bm", "Bookmarks Manager ..."},
    {"PM", "pm", "Project Manager ..."}, {"KM", "km", "Key Manager ..."},
};

// A bar of plain buttons, each bound to its handler.
struct TButtonEntry {
    const char* Name;
    const char* Hint;
    void (TMainForm::*Handler)(TObject*);
};
// Makes a toolbar at the top of the parent and adds the buttons in list order. The hint doubles as
// the visible caption.
TToolBar* ButtonBar(TMainForm* Form, TWinControl* Parent, const char* Name,
                    std::initializer_list<TButtonEntry> Buttons) {
    auto* Bar = Placed<TToolBar>(Form, Name, Parent, alTop);
    Bar->SetFlat(true);
    Bar->SetShowCaptions(true);
    for (const TButtonEntry& Entry : Buttons) {
        auto* Button = new TToolButton(Form);
        Button->SetName(Entry.Name);
        Button->SetHint(Entry.Hint);
        Button->SetCaption(Entry.Hint);
        Button->SetParent(Bar);
        // An entry with a null handler still gets its button, with OnClick left as it was created.
        if (Entry.Handler)
            Button->OnClick = {Form, Entry.Handler};
    }
    return Bar;
}

// Read-only keeps the user from editing node texts in place. That matters because the handlers use
// those texts as data: a snippet to insert or a file to open.
TTreeView* ReadOnlyTree(TMainForm* Form, const char* Name, TWinControl* Parent) {
    auto* Tree = Placed<TTreeView>(Form, Name, Parent, alClient);
    Tree->SetReadOnly(true);
    return Tree;
}

} // namespace

// The panel's controls and the project file list of the project last chosen.
struct TMainForm::TSidePanelState {
    // These pointers stay null until BuildSidePanelAndRunBox fills them, and this struct does not
    // delete the controls.
    TTabSet* TabSet1 = nullptr;
    TNotebook* Notebook1 = nullptr;
    TCtlDirectoryTree* KitDirectoryListBox1 = nullptr;
    TCtlFileListBox* CtlFileListBox1 = nullptr;
    TTreeView* TreeView1 = nullptr;
    // A tree in spite of its name; the text of a node is used as the file name to open.
    TTreeView* ListBox1 = nullptr;
    TListBox* ListBox3 = nullptr;
    TListBox* ListBox4 = nullptr;
    TUiPopupMenu* UiPopupMenu2 = nullptr;
    // The working copy of the chosen project's list. ListBox4 shows the same lines in the same
    // order, so an index from one is valid in the other.
    TStringList ProjectFiles;
};

// ---- Building -----------------------------------------------------------------------------------------------

void TMainForm::BuildSidePanelAndRunBox() {
    // Made before any control, because an event handler that ran earlier would go through a null
    // pointer.
    fSidePanel = std::make_shared<TSidePanelState>();
    TSidePanelState& Panel = *fSidePanel;
    BuildRunBox();
    BuildCheckerTimer();

    // The search box.
    auto* SearchBox = As<TBarEditItem>(MenuItem("TBEditItem1"));
    // TBEditItem1 is fetched by name and used at once, so the toolbars must already hold it.
    SearchBox->OnAcceptText = {this, &TMainForm::TBEditItem1AcceptText};
    SearchBox->SetEnabled(true);

    TUiToolWindow* Window = TBToolWindow2;
    auto* Title = Placed<TPanel>(this, "Panel3", Window, alTop);
    Title->SetCaption("Manager Tools");
    Title->SetHeight(20);
    Panel.TabSet1 = Placed<TTabSet>(this, "TabSet1", Window, alBottom);
    Panel.TabSet1->SetHeight(21);
    // Takes the space left between the title above and the tabs below.
    Panel.Notebook1 = Placed<TNotebook>(this, "Notebook1", Window, alClient);
    TStringList Names;
    for (const TSidePage& Page : kSidePages) {
        Panel.TabSet1->Tabs()->Add(Page.Tab);
        Names.Add(Page.Name);
    }
    // The pages have to exist before the next loop, which asks the notebook for their count and
    // parents a caption on each.
    Panel.Notebook1->SetPages(&Names);
    for (int Index = 0; Index < Panel.Notebook1->PageCount(); ++Index) {
        // Control names count from 1 while pages count from 0: page 0 gets KitGradientCaption1 and
        // page 4 gets KitGradientCaption5.
        auto* Caption = Placed<TKitGradientCaption>(this, ("KitGradientCaption" + IntToStr(Index + 1)).c_str(),
                                                    Panel.Notebook1->Page(Index), alTop);
        Caption->SetHeight(20);
        Caption->SetLabelCaption(kSidePages[Index].Caption);
        Caption->LabelFont()->SetColor(clWhite);
    }
    // The first tab is chosen before OnChange is bound, so TabSet1Change does not run while the
    // pages are still empty.
    Panel.TabSet1->SetTabIndex(0);
    Panel.TabSet1->OnChange = {this, &TMainForm::TabSet1Change};

    TPage* Files = Panel.Notebook1->Page(0);
    Panel.KitDirectoryListBox1 = Placed<TCtlDirectoryTree>(this, "KitDirectoryListBox1", Files, alTop);
    Panel.KitDirectoryListBox1->SetHeight(160);
    Panel.CtlFileListBox1 = Placed<TCtlFileListBox>(this, "CtlFileListBox1", Files, alClient);
    Panel.CtlFileListBox1->SetMask(kFileMask);
    Panel.CtlFileListBox1->OnDblClick = {this, &TMainForm::CtlFileListBox1DblClick};
    // The file list is created first so that the directory tree can be given it here.
    Panel.KitDirectoryListBox1->SetFileList(Panel.CtlFileListBox1);

    Panel.TreeView1 = ReadOnlyTree(this, "TreeView1", Panel.Notebook1->Page(1));
    Panel.TreeView1->OnDblClick = {this, &TMainForm::TreeView1DblClick};

    TPage* Favourites = Panel.Notebook1->Page(2);
    // The Open button shares its handler with a double click on the list. The handler ignores its
    // sender and works on the selected node.
    ButtonBar(this, Favourites, "FavouritesBar",
              {{"ToolButton4", "Add", nullptr},
               {"ToolButton5", "Delete", nullptr},
               {"ToolButton135", "Open", &TMainForm::ListBox1DblClick}});
    Panel.ListBox1 = ReadOnlyTree(this, "ListBox1", Favourites);
    // Without buttons, lines and root marks the tree looks like a plain list.
    Panel.ListBox1->SetShowButtons(false);
    Panel.ListBox1->SetShowLines(false);
    Panel.ListBox1->SetShowRoot(false);
    Panel.ListBox1->OnDblClick = {this, &TMainForm::ListBox1DblClick};

    TPage* ProjectsPage = Panel.Notebook1->Page(3);
    ButtonBar(this, ProjectsPage, "ProjectsBar",
              {{"ToolButton15", "Add project", &TMainForm::ToolButton15Click},
               {"ToolButton10", "Delete project", &TMainForm::ToolButton10Click},
               {"ToolButton14", "Open file", &TMainForm::ToolButton14Click},
               {"ToolButton18", "Add to project", &TMainForm::ToolButton18Click},
               {"ToolButton19", "Remove file", &TMainForm::ToolButton19Click}});
    Panel.ListBox3 = Placed<TListBox>(this, "ListBox3", ProjectsPage, alTop);
    Panel.ListBox3->SetHeight(100);
    Panel.ListBox3->OnClick = {this, &TMainForm::ListBox3Click};
    Panel.ListBox4 = Placed<TListBox>(this, "ListBox4", ProjectsPage, alClient);
    // A double click on a file does the same as the "Open file" button, since both act on the
    // selected row.
    Panel.ListBox4->OnDblClick = {this, &TMainForm::ToolButton14Click};
    Panel.UiPopupMenu2 = new TUiPopupMenu(this);
    Panel.UiPopupMenu2->SetName("UiPopupMenu2");
    const std::tuple<const char*, const char*, void (TMainForm::*)(TObject*)> Entries[] = {
        {"UiItem22", "Add current", &TMainForm::UiItem22Click},
        {"", "", nullptr},
        {"UiItem23", "Add file", &TMainForm::UiItem23Click}};
    for (const auto& [Name, Caption, Handler] : Entries) {
        // An empty name marks a separator, which needs neither caption nor handler.
        if (!*Name) {
            Panel.UiPopupMenu2->Items()->Add(new TUiSeparatorItem(this));
            continue;
        }
        auto* Item = new TUiItem(this);
        Item->SetName(Name);
        Item->SetCaption(Caption);
        Item->OnClick = {this, Handler};
        Panel.UiPopupMenu2->Items()->Add(Item);
    }

    // The pointer is not kept here: CreateSettingsArea looks the tree up as "TreeView2" and adds
    // the key controls to its page. Renaming it would leave the key manager without its buttons.
    ReadOnlyTree(this, "TreeView2", Panel.Notebook1->Page(4));
}

// Snippets load only from a file that exists; a missing one leaves the tree empty. The favourites come and go
// with the window's stored placement.
void TMainForm::LoadSidePanel() {
    TSidePanelState& Panel = *fSidePanel;
    const AnsiString Snippets = ProgramFolder() + "snippets\\Snippets.txt";
    if (FileExists(Snippets)) {
        Panel.TreeView1->LoadFromFile(Snippets);
        // Setting stText sorts the nodes once; going back to stNone keeps that order but stops
        // further automatic sorting.
        Panel.TreeView1->SetSortType(stText);
        Panel.TreeView1->SetSortType(stNone);
    }
    // The rows must come in the collection's own order, because later clicks use the row number as
    // the project index.
    Projects->GetProject(Panel.ListBox3->Items());
}

// ---- Pages --------------------------------------------------------------------------------------------------

void TMainForm::TabSet1Change(TObject*, int NewTab, bool&) {
    // A tab number outside the notebook's pages, such as -1 for no tab, leaves the current page
    // showing.
    if (NewTab >= 0 && NewTab < fSidePanel->Notebook1->PageCount())
        fSidePanel->Notebook1->SetPageIndex(NewTab);
    // The key manager shows the menu's current captions.
    if (NewTab == 4)
        FillKeyManagerTree();
}

// The list gives the chosen entry by its name; it opens from the list's folder.
void TMainForm::CtlFileListBox1DblClick(TObject*) {
    TCtlFileListBox* Files = fSidePanel->CtlFileListBox1;
    const AnsiString Name = Files->FileName();
    if (Name.empty())
        return;
    // A bare name is completed from the list's folder: "index.htm" in "C:\site" becomes
    // "C:\site\index.htm". A name that already has a path is opened unchanged.
    OpenFileInNewTab(ExtractFilePath(Name).empty() ? IncludeTrailingPathDelimiter(Files->Directory()) + Name : Name);
}

// Any node can be inserted, one that only groups others included.
void TMainForm::TreeView1DblClick(TObject*) {
    if (TTreeNode* Node = fSidePanel->TreeView1->Selected()) {
        const TSnippetTexts Snippet = SplitSnippet(Node->Text());
        InsertTag(Snippet.Opening, Snippet.Closing);
    }
}

void TMainForm::ListBox1DblClick(TObject*) {
    TTreeNode* Node = fSidePanel->ListBox1->Selected();
    // A favourite whose file no longer exists is passed over without a message.
    if (Node && FileExists(Node->Text()))
        OpenFileInNewTab(Node->Text());
}

// ---- Projects -----------------------------------------------------------------------------------------------

void TMainForm::AddProject(const AnsiString& Name) {
    // Both additions go together. One without the other would shift the rows against the project
    // indexes.
    Projects->AddProject(Name);
    fSidePanel->ListBox3->Items()->Add(Name);
}

void TMainForm::ToolButton15Click(TObject*) {
    AnsiString Name;
    // Cancelling the prompt adds nothing.
    if (InputQuery("Add project", "Enter project name:", Name))
        AddProject(Name);
}

// A project and its file list go for good, so the user confirms first.
void TMainForm::ToolButton10Click(TObject*) {
    TListBox* List = fSidePanel->ListBox3;
    const int Index = List->ItemIndex();
    if (Index < 0)
        return;
    if (MessageDlg("Delete the project \"" + List->Items()->Get(Index) + "\"?", mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // The same index is removed from both sides. With projects A, B and C, deleting index 1 leaves
    // A and C in each, so index 1 now means C in both.
    Projects->Delete(Index);
    List->Items()->Delete(Index);
    // No project stays chosen, so the project commands wait for the next choice.
    List->SetItemIndex(-1);
    fSidePanel->ListBox4->Items()->Clear();
    fSidePanel->ProjectFiles.Clear();
}

void TMainForm::ListBox3Click(TObject*) {
    // Cleared before the check, so the last project's files do not stay on show when no project is
    // chosen.
    fSidePanel->ListBox4->Items()->Clear();
    const int Index = fSidePanel->ListBox3->ItemIndex();
    if (Index < 0)
        return;
    // The project keeps its files as one text; SetText splits it into lines, and StoreProjectFiles
    // joins them again.
    fSidePanel->ProjectFiles.SetText(Projects->GetItemByIndex(Index)->f_filelist);
    ShowProjectFiles();
}

void TMainForm::ShowProjectFiles() {
    fSidePanel->ListBox4->Items()->Assign(&fSidePanel->ProjectFiles);
}

// The project file list's text into the selected project, and the list shown again.
void TMainForm::StoreProjectFiles() {
    const int Index = fSidePanel->ListBox3->ItemIndex();
    if (Index < 0)
        return;
    Projects->GetItemByIndex(Index)->f_filelist = fSidePanel->ProjectFiles.Text();
    ShowProjectFiles();
}

void TMainForm::ToolButton18Click(TObject*) {
    if (fSidePanel->ListBox3->ItemIndex() < 0)
        return;
    // The position is taken in screen coordinates before anything else happens, so the menu opens
    // where the button was clicked.
    POINT Cursor{};
    ::GetCursorPos(&Cursor);
    // Called directly so that "Add current" is enabled or disabled before the menu appears.
    UiPopupMenu2Popup(this);
    fSidePanel->UiPopupMenu2->Popup(Cursor.x, Cursor.y);
}

void TMainForm::UiPopupMenu2Popup(TObject*) {
    TMTabSheet* Document = ActiveDocument();
    // A document without a file name has nothing that a project could list.
    MenuItem("UiItem22")->SetEnabled(Document && !Document->FileName.empty());
}

void TMainForm::UiItem22Click(TObject*) {
    TMTabSheet* Document = ActiveDocument();
    // Repeats the menu's test, so the command does not depend on the item having been disabled in
    // time.
    if (fSidePanel->ListBox3->ItemIndex() < 0 || !Document || Document->FileName.empty())
        return;
    fSidePanel->ProjectFiles.Add(Document->FileName);
    StoreProjectFiles();
}

void TMainForm::UiItem23Click(TObject*) {
    if (fSidePanel->ListBox3->ItemIndex() < 0)
        return;
    // Cancelling the dialog adds no files; the store below then writes the list back unchanged.
    if (OpenDialog1->Execute())
        fSidePanel->ProjectFiles.AddStrings(OpenDialog1->Files());
    StoreProjectFiles();
}

void TMainForm::ToolButton19Click(TObject*) {
    if (fSidePanel->ListBox3->ItemIndex() < 0)
        return;
    // The row in ListBox4 serves as the index into ProjectFiles, and -1 means that no file is
    // selected.
    const int Index = fSidePanel->ListBox4->ItemIndex();
    if (Index >= 0)
        fSidePanel->ProjectFiles.Delete(Index);
    StoreProjectFiles();
}

void TMainForm::ToolButton14Click(TObject*) {
    const int Index = fSidePanel->ListBox4->ItemIndex();
    if (Index >= 0)
        OpenFileInNewTab(fSidePanel->ListBox4->Items()->Get(Index));
}

// ---- Search box ---------------------------------------------------------------------------------------------

void TMainForm::TBEditItem1AcceptText(TObject*, AnsiString& NewText, bool&) {
    TMTabSheet* Document = ActiveDocument();
    // Without an open document or with an empty text there is nothing to search, so the box does
    // nothing.
    if (Document && !NewText.empty())
        Document->Editor->SearchReplace(NewText, "", {});
}
