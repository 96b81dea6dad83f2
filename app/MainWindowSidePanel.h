// The main window's side panel ("Manager Tools"): the file manager, the snippets, the favourites, the projects
// with their files and the key manager's page, and the search box of the Search toolbar.
#pragma once

#include "platform/core/StringLists.h"
#include "platform/core/Types.h"

#include <memory>

class TCtlDirectoryTree;
class TCtlFileListBox;
class TForm;
class TListBox;
class TMTabSheet;
class TNotebook;
class TObject;
class TOpenDialog;
class TProjectCollection;
class TTabSet;
class TTreeView;
class TUiPopupMenu;
class TUiToolWindow;

// The side panel's project list, a field of the main window.
struct TSidePanelComponents {
    std::unique_ptr<TProjectCollection> Projects;
};

class TMainWindowSidePanel {
public:
    // What the side panel asks of the window.
    class THost {
    public:
        virtual TMTabSheet* ActiveDocument() = 0;
        virtual void OpenFileInNewTab(const AnsiString& FileName) = 0;
        virtual void InsertTag(const AnsiString& Opening, const AnsiString& Closing) = 0;
        virtual void FillKeyManagerTree() = 0;
        // The dialog that chooses files to open.
        virtual TOpenDialog& FileOpenDialog() = 0;

    protected:
        ~THost() = default;
    };

    TMainWindowSidePanel(TForm& Window, TSidePanelComponents& Parts, THost& Host);
    ~TMainWindowSidePanel();
    TMainWindowSidePanel(const TMainWindowSidePanel&) = delete;
    TMainWindowSidePanel& operator=(const TMainWindowSidePanel&) = delete;

    // The panel's pages in Panel, and the search box's handler.
    void Create(TUiToolWindow* Panel);
    // The projects from "ini\project.xml"; a file that fails is reported and not written back at exit.
    void LoadProjects();
    void SaveProjects();
    // Snippets and project names from their files.
    void LoadSidePanel();

    void TabSet1Change(TObject* Sender, int NewTab, bool& AllowChange);
    void CtlFileListBox1DblClick(TObject* Sender);
    void TreeView1DblClick(TObject* Sender);
    void ListBox1DblClick(TObject* Sender);
    void AddProject(const AnsiString& Name);
    void ToolButton15Click(TObject* Sender);
    void ToolButton10Click(TObject* Sender);
    void ListBox3Click(TObject* Sender);
    void ToolButton18Click(TObject* Sender);
    void UiPopupMenu2Popup(TObject* Sender);
    void UiItem22Click(TObject* Sender);
    void UiItem23Click(TObject* Sender);
    void ToolButton19Click(TObject* Sender);
    void ToolButton14Click(TObject* Sender);
    void TBEditItem1AcceptText(TObject* Sender, AnsiString& NewText, bool& Accept);

private:
    void ShowProjectFiles();
    void StoreProjectFiles();

    TForm& fWindow;
    TSidePanelComponents& fParts;
    THost& fHost;
    TTabSet* fTabs = nullptr;
    TNotebook* fPages = nullptr;
    TCtlFileListBox* fFiles = nullptr;
    TTreeView* fSnippets = nullptr;
    TTreeView* fFavourites = nullptr;
    TListBox* fProjectNames = nullptr;
    TListBox* fProjectFileList = nullptr;
    TUiPopupMenu* fAddToProjectMenu = nullptr;
    // The file list of the project last chosen.
    TStringList fProjectFiles;
    // A project file that failed to load is not written back over at exit.
    bool fProjectsLoaded = false;
};
