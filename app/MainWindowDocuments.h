// The main window's documents and files: the document tabs and the current document, New, Open and the recent
// files, Save, Save As, Save all, Reload, Close and Close all, the editing commands, sending a document as mail and
// new documents from the New Document wizard.
#pragma once

#include "app/DocumentFiles.h"
#include "platform/core/Colors.h"
#include "platform/core/Types.h"

#include <functional>

class TComponent;
class TDocPageControl;
class TForm;
class TMTabSheet;
class TNDoc;
class TObject;
class TOpenDialog;
class TSaveDialog;
class TSrcCustomHighlighter;
class TSrcEdit;
class TStrings;
class TUiMRUList;
class TUiPopupMenu;

// The window's caption; the current document's path follows it in brackets.
constexpr char MainWindowCaption[] = "Quillverse 2";
// The colour behind the documents and the docks.
constexpr TColor DocumentsColor = 0x00CCBDBD;

// The documents' components, fields of the main window.
struct TDocumentComponents {
    TDocPageControl* PageControl = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog = nullptr;
    TUiMRUList* MRUList = nullptr;
    // The document tabs' popup menu and the documents' editing popup menu.
    TUiPopupMenu* UiPopupMenu1 = nullptr;
    TUiPopupMenu* UiPopupMenu3 = nullptr;
    // The New Document wizard, made on first use.
    TNDoc* NDoc = nullptr;
    // The first command-line parameter, opened when the window shows; a test puts its own in place.
    AnsiString CommandLineFile;
    // Whether the code page holds every letter of that name.
    bool CommandLineFileHeld = true;
    // The library the mail command sends through; a test puts a fake of its own in place.
    AnsiString MailLibrary = "MAPI32.DLL";
};

class TMainWindowDocuments {
public:
    // What the documents ask of the window's other areas.
    class THost {
    public:
        // The editor settings applied to the editor of the document that became the current one.
        virtual void ApplyEditorSettings(TSrcEdit* Editor) = 0;
        // The Parser menu and box set after the current document's highlighter.
        virtual void SyncParserMenu() = 0;
        virtual TSrcCustomHighlighter* LanguageHighlighter(TDocLanguage Language) const = 0;

    protected:
        ~THost() = default;
    };

    TMainWindowDocuments(TForm& Window, TDocumentComponents& Parts, THost& Host);
    TMainWindowDocuments(const TMainWindowDocuments&) = delete;
    TMainWindowDocuments& operator=(const TMainWindowDocuments&) = delete;

    // The tab control and the file dialogs, made with the window.
    void CreateTabsAndDialogs();
    // The tabs' and the editors' popup menus, filled from the menu table once the menu is built.
    void CreatePopupMenus();
    // The recent-files list and its entries in the File menu's Reopen submenu and the Open button's drop-down.
    void CreateRecentFiles();

    TMTabSheet* CurrentDocument() const noexcept { return fCurrentDocument; }
    // The active tab made the current document; null without one.
    TMTabSheet* ActiveDocument();
    // The page-change routine: the active tab becomes the current document, named in the caption, focused and
    // given the editor settings.
    void PageControlChange(TObject* Sender);
    // A new tab with the HTML skeleton, made the current document.
    void NewDocument();
    // The file in a new tab made the current document; a file already open in a tab, under any spelling of its
    // name, makes that tab the current document instead.
    void OpenFileInNewTab(const AnsiString& FileName);
    // Text that exists nowhere else (a checker's result, a converted page) in a new tab with the highlighter of a
    // new document, made the current document. It counts as unsaved until it is saved, so closing asks first,
    // and no undo makes it count as saved.
    void OpenUnsavedDocument(const AnsiString& Text);
    // The same for the text of a work file (a converted page), read into the new tab's lines as a file is, never
    // held whole beside them; a file that cannot be read opens no tab and raises.
    void OpenUnsavedDocumentFile(const AnsiString& FileName);
    // The file named on the command line, when it exists.
    void OpenCommandLineFile();
    void OpenChosenFiles();
    void MRUListClick(TObject* Sender, const AnsiString& FileName);
    // Opening the File menu: Reopen is enabled when the list holds a file.
    void UpdateFileMenu();
    void Save();
    void SaveAs();
    void SaveAll();
    void Reload();
    void OpenFileFolder();
    void SendAsMail();
    void CloseCurrent();
    void CloseAll();
    // Asks about every modified document until each is saved or let go; false when the user cancelled. Closing
    // asks no more afterwards.
    bool SettleAll();
    // A new tab from the kind or the template chosen in the New Document wizard.
    void NewFromWizard();

    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void Delete();
    void SelectAll();

private:
    // A tab with an empty editor, made the current document; ShowDocument then makes it the active tab.
    TMTabSheet* AddDocumentTab();
    // The tab other than Except whose file FileName leads to; null when there is none.
    TMTabSheet* DocumentOfFile(const AnsiString& FileName, const TMTabSheet* Except = nullptr) const;
    void ShowDocument(TMTabSheet* Document);
    bool SettleModifiedDocument(TMTabSheet* Document);
    void FreeDocument(TMTabSheet* Document);
    void SaveEditorLines(TMTabSheet* Document, const AnsiString& FileName);
    void WarnAboutLoadNotices(TMTabSheet* Document);
    // A new unsaved tab whose lines Fill gives; when Fill raises, the tab goes again.
    void OpenUnsavedLines(const std::function<void(TStrings& Lines)>& Fill);

    TForm& fWindow;
    TDocumentComponents& fParts;
    THost& fHost;
    TMTabSheet* fCurrentDocument = nullptr;
    int fNewDocumentCounter = 1;
    // Set once the exit question has settled every modified document, so closing them asks no more.
    bool fDocumentsSettled = false;
};
