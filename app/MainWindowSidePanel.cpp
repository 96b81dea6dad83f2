// The main window's side panel: its pages, the snippets, favourites and projects, and the search box.
#include "app/MainWindowSidePanel.h"

#include "app/DataFiles.h"
#include "app/DocumentTab.h"
#include "app/NamedComponents.h"
#include "app/ProgramFolder.h"
#include "app/ShellCommands.h"
#include "app/XmlCollections.h"
#include "controls/CtlFilSys.h"
#include "controls/KitGradient.h"
#include "editor/SrcEdit.h"
#include "platform/core/Files.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/StdCtrls.h"
#include "platform/win/Tabs.h"
#include "toolbars/BarDock.h"
#include "toolbars/BarItem.h"
#include "toolbars/UiContainers.h"
#include "toolbars/UiExtItems.h"
#include "toolbars/UiItems.h"

#include <algorithm>
#include <tuple>

namespace {

// Builds the tool panel and answers its events, passing document work such as opening files or
// inserting tags to THost. Create comes first, because it sets the control pointers that
// LoadSidePanel and the handlers use; LoadProjects comes before LoadSidePanel, which lists the
// names held in the project collection. Choosing a project copies its file list into
// fProjectFiles, edits change that copy, and StoreProjectFiles puts it back into the collection.
// Project changes stay in memory until SaveProjects writes them.
constexpr char kFileMask[] = "*.htm;*.java;*.sql;*.php;*.php3;*.phtml;*.pl;*.pm;*.cgi;*.xml;*.css;*.txt;*.bat;*.";

// One row per page. The row's position is the index of both its tab and its notebook page, so
// moving a row also means changing kKeyManagerPage and the page numbers used in Create.
struct TSidePage {
    const char* Tab;
    const char* Name;
    const char* Caption;
};
constexpr TSidePage kSidePages[] = {
    {"FM", "fm", "File Manager ..."},    {"SM", "sm", "Snippets Manager ..."}, {"BM", "bm", "Bookmarks Manager ..."},
    {"PM", "pm", "Project Manager ..."}, {"KM", "km", "Key Manager ..."},
};
// Position of the "KM" row in kSidePages, counted from 0.
constexpr int kKeyManagerPage = 4;

using THandler = void (TMainWindowSidePanel::*)(TObject*);

// A bar of plain buttons, each bound to its handler.
struct TButtonEntry {
    const char* Name;
    // Serves as the tooltip and as the visible caption.
    const char* Hint;
    // May be null; the button then gets no click handler.
    THandler Handler;
};
// Buttons are made in the order of the entries. Handlers are members of Panel, so Panel has to
// live as long as the buttons can be clicked.
TToolBar* ButtonBar(TMainWindowSidePanel* Panel, TForm& Window, TWinControl* Parent, const char* Name,
                    std::initializer_list<TButtonEntry> Buttons) {
    auto* Bar = Placed<TToolBar>(&Window, Name, Parent, alTop);
    Bar->SetFlat(true);
    Bar->SetShowCaptions(true);
    for (const TButtonEntry& Entry : Buttons) {
        auto* Button = Named<TToolButton>(&Window, Entry.Name);
        Button->SetHint(Entry.Hint);
        Button->SetCaption(Entry.Hint);
        Button->SetParent(Bar);
        if (Entry.Handler)
            Button->OnClick = {Panel, Entry.Handler};
    }
    return Bar;
}

// Read-only because the node texts are data: a double-click takes a snippet or a file name
// straight from the node, so editing a label in place would change what it does.
TTreeView* ReadOnlyTree(TForm& Window, const char* Name, TWinControl* Parent) {
    auto* Tree = Placed<TTreeView>(&Window, Name, Parent, alClient);
    Tree->SetReadOnly(true);
    return Tree;
}

constexpr int kSidePanelWidth = 200;
// Used twice: as the splitter's own minimum and as the lower bound when SidePanelSplitterCanResize
// sets the width.
constexpr int kSidePanelMinWidth = 60;

} // namespace

// Window, Parts and Host are kept as references and must outlive this object. The project
// collection is made here, empty, so it can be used even before LoadProjects has run.
TMainWindowSidePanel::TMainWindowSidePanel(TForm& Window, TSidePanelComponents& Parts, THost& Host)
    : fWindow(Window), fParts(Parts), fHost(Host) {
    fParts.Projects = std::make_unique<TProjectCollection>();
}

TMainWindowSidePanel::~TMainWindowSidePanel() = default;

// The splitter sizes the panel, not its dock: the dock takes the width of what it holds.
void TMainWindowSidePanel::SidePanelSplitterCanResize(TObject* Sender, int& NewSize, bool& Accept) {
    // Refused on every path, so the splitter never applies the size itself; the only resize is the
    // one made on the panel below.
    Accept = false;
    auto* Splitter = static_cast<TSplitter*>(Sender);
    // The order of the tests matters: CurrentDock() is followed only once Docked() is known to be
    // true. A panel docked on another side than the splitter's is left alone.
    if (!fPanel->Visible() || !fPanel->Docked() || fPanel->CurrentDock()->Align() != Splitter->Align())
        return;
    // NewSize covers the whole panel, while the setter takes the client width, so the frame is
    // subtracted. With a panel of 210 and a client area of 200 the frame is 10: dragging to 150
    // sets 140, and dragging to 30 is first raised to 60 and sets 50.
    const int Frame = fPanel->Width() - fPanel->ClientAreaWidth();
    fPanel->SetClientAreaWidth(std::max(NewSize, kSidePanelMinWidth) - Frame);
}

// ---- Building -----------------------------------------------------------------------------------------------

void TMainWindowSidePanel::Create(TUiToolWindow* Panel) {
    fPanel = Panel;
    // Wide enough for its tabs, its captions and a file name; the splitter beside the left dock changes it.
    Panel->SetClientAreaWidth(kSidePanelWidth);
    // A panel that is not docked at this moment gets no splitter.
    if (TBarDock* Dock = Panel->CurrentDock()) {
        auto* Splitter = Named<TSplitter>(&fWindow, "SidePanelSplitter");
        Splitter->SetAlign(alLeft);
        Splitter->SetParent(&fWindow);
        // Placed at the dock's right edge, so that among the left-aligned controls the splitter
        // lines up after the dock and not before it.
        Splitter->SetLeft(Dock->Left() + Dock->Width());
        Splitter->SetMinSize(kSidePanelMinWidth);
        Splitter->OnCanResize = {this, &TMainWindowSidePanel::SidePanelSplitterCanResize};
    }
    // The search item is looked up, not made, so it must exist before Create runs. It is enabled
    // after its handler is attached.
    auto* SearchBox = As<TBarEditItem>(MenuItemOf(fWindow, "TBEditItem1"));
    SearchBox->OnAcceptText = {this, &TMainWindowSidePanel::TBEditItem1AcceptText};
    SearchBox->SetEnabled(true);

    auto* Title = Placed<TPanel>(&fWindow, "Panel3", Panel, alTop);
    Title->SetCaption("Manager Tools");
    Title->SetHeight(20);
    // Title at the top, tabs at the bottom, and the notebook takes the space left between them.
    fTabs = Placed<TTabSet>(&fWindow, "TabSet1", Panel, alBottom);
    fTabs->SetHeight(21);
    fPages = Placed<TNotebook>(&fWindow, "Notebook1", Panel, alClient);
    TStringList Names;
    // Tabs and page names are filled in one loop, which keeps tab N and page N together;
    // TabSet1Change passes the tab index on as the page index.
    for (const TSidePage& Page : kSidePages) {
        fTabs->Tabs()->Add(Page.Tab);
        Names.Add(Page.Name);
    }
    fPages->SetPages(&Names);
    // Indexes kSidePages by page number, so the notebook must not hold more pages than the table
    // has rows. The captions are named KitGradientCaption1 to KitGradientCaption5.
    for (int Index = 0; Index < fPages->PageCount(); ++Index) {
        auto* Caption = Placed<TKitGradientCaption>(&fWindow, ("KitGradientCaption" + IntToStr(Index + 1)).c_str(),
                                                    fPages->Page(Index), alTop);
        Caption->SetHeight(20);
        Caption->SetLabelCaption(kSidePages[Index].Caption);
        Caption->LabelFont()->SetColor(clWhite);
    }
    // Set before OnChange is attached, so choosing the first tab here does not run TabSet1Change.
    fTabs->SetTabIndex(0);
    fTabs->OnChange = {this, &TMainWindowSidePanel::TabSet1Change};

    TPage* FilesPage = fPages->Page(0);
    // The height of this control is kept between runs under its component name, so renaming it
    // loses the stored value.
    auto* Folders = Placed<TCtlDirectoryTree>(&fWindow, "KitDirectoryListBox1", FilesPage, alTop);
    Folders->SetHeight(160);
    fFiles = Placed<TCtlFileListBox>(&fWindow, "CtlFileListBox1", FilesPage, alClient);
    fFiles->SetMask(kFileMask);
    fFiles->OnDblClick = {this, &TMainWindowSidePanel::CtlFileListBox1DblClick};
    // Ties the list to the folder tree; CtlFileListBox1DblClick later asks the list for its
    // directory, not the tree.
    Folders->SetFileList(fFiles);

    fSnippets = ReadOnlyTree(fWindow, "TreeView1", fPages->Page(1));
    fSnippets->OnDblClick = {this, &TMainWindowSidePanel::TreeView1DblClick};

    TPage* FavouritesPage = fPages->Page(2);
    ButtonBar(this, fWindow, FavouritesPage, "FavouritesBar",
              {{"ToolButton4", "Add", nullptr},
               {"ToolButton5", "Delete", nullptr},
               {"ToolButton135", "Open", &TMainWindowSidePanel::ListBox1DblClick}});
    // A tree in spite of its name, drawn flat like a list by the settings below.
    // TMainWindowStoredState finds it by the name "ListBox1" to load and save the favourites, so
    // the name must stay the same in both places.
    fFavourites = ReadOnlyTree(fWindow, "ListBox1", FavouritesPage);
    fFavourites->SetShowButtons(false);
    fFavourites->SetShowLines(false);
    fFavourites->SetShowRoot(false);
    fFavourites->OnDblClick = {this, &TMainWindowSidePanel::ListBox1DblClick};

    TPage* ProjectsPage = fPages->Page(3);
    ButtonBar(this, fWindow, ProjectsPage, "ProjectsBar",
              {{"ToolButton15", "Add project", &TMainWindowSidePanel::ToolButton15Click},
               {"ToolButton10", "Delete project", &TMainWindowSidePanel::ToolButton10Click},
               {"ToolButton14", "Open file", &TMainWindowSidePanel::ToolButton14Click},
               {"ToolButton18", "Add to project", &TMainWindowSidePanel::ToolButton18Click},
               {"ToolButton19", "Remove file", &TMainWindowSidePanel::ToolButton19Click}});
    // Row N stands for project N of the collection; the handlers use the row index to reach the
    // project.
    fProjectNames = Placed<TListBox>(&fWindow, "ListBox3", ProjectsPage, alTop);
    fProjectNames->SetHeight(100);
    fProjectNames->OnClick = {this, &TMainWindowSidePanel::ListBox3Click};
    fProjectFileList = Placed<TListBox>(&fWindow, "ListBox4", ProjectsPage, alClient);
    // Double-clicking a file does the same as the "Open file" button.
    fProjectFileList->OnDblClick = {this, &TMainWindowSidePanel::ToolButton14Click};
    fAddToProjectMenu = Named<TUiPopupMenu>(&fWindow, "UiPopupMenu2");
    // An entry with an empty name stands for a separator.
    const std::tuple<const char*, const char*, THandler> Entries[] = {
        {"UiItem22", "Add current", &TMainWindowSidePanel::UiItem22Click},
        {"", "", nullptr},
        {"UiItem23", "Add file", &TMainWindowSidePanel::UiItem23Click}};
    for (const auto& [Name, Caption, Handler] : Entries) {
        if (!*Name) {
            fAddToProjectMenu->Items()->Add(new TUiSeparatorItem(&fWindow));
            continue;
        }
        auto* Item = Named<TUiItem>(&fWindow, Name);
        Item->SetCaption(Caption);
        Item->OnClick = {this, Handler};
        fAddToProjectMenu->Items()->Add(Item);
    }

    // No pointer is kept, as nothing else in this class uses the tree; TabSet1Change asks the host
    // to fill it whenever its page is chosen.
    ReadOnlyTree(fWindow, "TreeView2", fPages->Page(kKeyManagerPage));
}

void TMainWindowSidePanel::LoadProjects() {
    // The result decides whether SaveProjects may write the file later.
    fProjectsLoaded = LoadCollection(*fParts.Projects, "ini\\project.xml");
}

void TMainWindowSidePanel::SaveProjects() {
    // Also false until LoadProjects has run, so an early save cannot replace the file with an
    // empty collection.
    if (fProjectsLoaded)
        fParts.Projects->SaveToFile(ProgramFolder() + "ini\\project.xml");
}

// Snippets load only from a file that exists; a missing one leaves the tree empty. The favourites come and go
// with the window's stored placement.
void TMainWindowSidePanel::LoadSidePanel() {
    const AnsiString Snippets = ProgramFolder() + "snippets\\Snippets.txt";
    if (FileExists(Snippets)) {
        fSnippets->LoadFromFile(Snippets);
        // Sorts the loaded nodes by text once, then switches sorting off again so that it does not
        // stay in force.
        fSnippets->SetSortType(stText);
        fSnippets->SetSortType(stNone);
    }
    fParts.Projects->GetProject(fProjectNames->Items());
}

// ---- Pages --------------------------------------------------------------------------------------------------

void TMainWindowSidePanel::TabSet1Change(TObject*, int NewTab, bool&) {
    // An index outside the pages, such as -1 for no tab, leaves the current page showing.
    if (NewTab >= 0 && NewTab < fPages->PageCount())
        fPages->SetPageIndex(NewTab);
    // The key manager shows the menu's current captions.
    if (NewTab == kKeyManagerPage)
        fHost.FillKeyManagerTree();
}

// The list gives the chosen entry by its name; it opens from the list's folder.
void TMainWindowSidePanel::CtlFileListBox1DblClick(TObject*) {
    const AnsiString Name = fFiles->FileName();
    if (Name.empty())
        return;
    // With the directory "C:\site", the name "index.htm" opens "C:\site\index.htm"; a name that
    // already has a path is used unchanged.
    fHost.OpenFileInNewTab(ExtractFilePath(Name).empty() ? IncludeTrailingPathDelimiter(fFiles->Directory()) + Name
                                                         : Name);
}

// Any node can be inserted, one that only groups others included.
void TMainWindowSidePanel::TreeView1DblClick(TObject*) {
    if (TTreeNode* Node = fSnippets->Selected()) {
        const TSnippetTexts Snippet = SplitSnippet(Node->Text());
        fHost.InsertTag(Snippet.Opening, Snippet.Closing);
    }
}

void TMainWindowSidePanel::ListBox1DblClick(TObject*) {
    TTreeNode* Node = fFavourites->Selected();
    // The node's text is the file name. A node that names no existing file, such as a heading or a
    // file since deleted, is passed over without a message.
    if (Node && FileExists(Node->Text()))
        fHost.OpenFileInNewTab(Node->Text());
}

// ---- Projects -----------------------------------------------------------------------------------------------

void TMainWindowSidePanel::AddProject(const AnsiString& Name) {
    // Appended to the collection and to the visible list together, which keeps their indexes in
    // step. The new project is not selected.
    fParts.Projects->AddProject(Name);
    fProjectNames->Items()->Add(Name);
}

void TMainWindowSidePanel::ToolButton15Click(TObject*) {
    AnsiString Name;
    if (InputQuery("Add project", "Enter project name:", Name))
        AddProject(Name);
}

// A project and its file list go for good, so the user confirms first.
void TMainWindowSidePanel::ToolButton10Click(TObject*) {
    const int Index = fProjectNames->ItemIndex();
    if (Index < 0)
        return;
    if (MessageDlg("Delete the project \"" + fProjectNames->Items()->Get(Index) + "\"?", mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    // The same index is removed from both, so the rows below still match their projects.
    fParts.Projects->Delete(Index);
    fProjectNames->Items()->Delete(Index);
    // No project stays chosen, so the project commands wait for the next choice.
    fProjectNames->SetItemIndex(-1);
    // Both the shown list and the working copy belong to the deleted project, so both are emptied.
    fProjectFileList->Items()->Clear();
    fProjectFiles.Clear();
}

void TMainWindowSidePanel::ListBox3Click(TObject*) {
    // Cleared before the test, so nothing is shown when no project is chosen.
    fProjectFileList->Items()->Clear();
    const int Index = fProjectNames->ItemIndex();
    if (Index < 0)
        return;
    // Replacing the working copy loses nothing, because each edit is stored in its project at
    // once.
    fProjectFiles.SetText(fParts.Projects->GetItemByIndex(Index)->f_filelist);
    ShowProjectFiles();
}

// The shown list is a plain copy of fProjectFiles, so a row index is also an index into
// fProjectFiles, as ToolButton19Click relies on.
void TMainWindowSidePanel::ShowProjectFiles() {
    fProjectFileList->Items()->Assign(&fProjectFiles);
}

// The project file list's text into the selected project, and the list shown again.
void TMainWindowSidePanel::StoreProjectFiles() {
    const int Index = fProjectNames->ItemIndex();
    if (Index < 0)
        return;
    fParts.Projects->GetItemByIndex(Index)->f_filelist = fProjectFiles.Text();
    ShowProjectFiles();
}

void TMainWindowSidePanel::ToolButton18Click(TObject* Sender) {
    if (fProjectNames->ItemIndex() < 0)
        return;
    POINT Cursor{};
    ::GetCursorPos(&Cursor);
    // Called directly to bring the menu's state up to date before it opens; Create attaches no
    // popup event to the menu.
    UiPopupMenu2Popup(Sender);
    fAddToProjectMenu->Popup(Cursor.x, Cursor.y);
}

void TMainWindowSidePanel::UiPopupMenu2Popup(TObject*) {
    TMTabSheet* Document = fHost.ActiveDocument();
    // A document without a file name has nothing to add to a project, so "Add current" is greyed.
    MenuItemOf(fWindow, "UiItem22")->SetEnabled(Document && !Document->FileName.empty());
}

void TMainWindowSidePanel::UiItem22Click(TObject*) {
    TMTabSheet* Document = fHost.ActiveDocument();
    // Tests again what the menu already showed, so the handler holds even if it is called another
    // way.
    if (fProjectNames->ItemIndex() < 0 || !Document || Document->FileName.empty())
        return;
    fProjectFiles.Add(Document->FileName);
    StoreProjectFiles();
}

void TMainWindowSidePanel::UiItem23Click(TObject*) {
    if (fProjectNames->ItemIndex() < 0)
        return;
    TOpenDialog& Dialog = fHost.FileOpenDialog();
    if (Dialog.Execute()) {
        TellRefusedFiles(Dialog, "add");
        // Takes every chosen file, not just one. After a cancelled dialog the store below writes
        // back an unchanged list.
        fProjectFiles.AddStrings(Dialog.Files());
    }
    StoreProjectFiles();
}

void TMainWindowSidePanel::ToolButton19Click(TObject*) {
    if (fProjectNames->ItemIndex() < 0)
        return;
    const int Index = fProjectFileList->ItemIndex();
    // With no file selected nothing is deleted, and the store puts back the same text.
    if (Index >= 0)
        fProjectFiles.Delete(Index);
    StoreProjectFiles();
}

void TMainWindowSidePanel::ToolButton14Click(TObject*) {
    const int Index = fProjectFileList->ItemIndex();
    if (Index >= 0)
        fHost.OpenFileInNewTab(fProjectFileList->Items()->Get(Index));
}

// ---- Search box ---------------------------------------------------------------------------------------------

void TMainWindowSidePanel::TBEditItem1AcceptText(TObject*, AnsiString& NewText, bool&) {
    TMTabSheet* Document = fHost.ActiveDocument();
    // Empty text or no open document does nothing. The option set is empty, so the search asks for
    // no special behaviour.
    if (Document && !NewText.empty())
        Document->Editor->SearchReplace(NewText, "", {});
}
