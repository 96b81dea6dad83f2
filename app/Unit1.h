// The main window: document tabs with their editors and file names, the file and editing commands, and the
// window's creation, showing and closing steps.
#pragma once

#include "app/DocumentFiles.h"
#include "controls/DocPageControl.h"
#include "platform/win/Dialogs.h"
#include "platform/win/Forms.h"

#include <array>
#include <memory>

class TSrcEdit;
class TSrcCustomHighlighter;
class TSrcMultiHighlighter;
class TKitFormStorage;
class TBarDock;
class TBarCustomToolbar;
class TBarCustomItem;
class TUiToolbar;
class TUiToolWindow;
class TUiPopupMenu;
class TqenSpeller;
class TSrcAutoCorrect;
class TXMLCollection;
class TSmileyCollection;
class TSpecialCollection;
class TProgrammCollection;
class TProjectCollection;
class TScriptCollection;
class TLanguage;
enum class TIndentDirection;

// A document tab: its editor fills it and dies with it; FileName is empty until the document is first saved.
class TMTabSheet : public TDocTabSheet {
    QUILL_CLASS(TMTabSheet, TDocTabSheet)

public:
    explicit TMTabSheet(TComponent* AOwner);

    TSrcEdit* Editor = nullptr;
    AnsiString FileName;
};

using TFileNameEvent = TEvent<void(TObject* Sender, const AnsiString& FileName)>;

// The folder the data folders live in (with its trailing backslash): the program file's folder unless a test
// put its own in place for a scope.
AnsiString ProgramFolder();
class TProgramFolderScope {
public:
    explicit TProgramFolderScope(const AnsiString& Folder);
    ~TProgramFolderScope();
    TProgramFolderScope(const TProgramFolderScope&) = delete;
    TProgramFolderScope& operator=(const TProgramFolderScope&) = delete;

private:
    AnsiString fPrevious;
};

class TMainForm : public TForm {
    QUILL_CLASS(TMainForm, TForm)

public:
    explicit TMainForm(TComponent* AOwner);
    ~TMainForm() override;

    // The documents.
    TDocPageControl* PageControl = nullptr;
    TMTabSheet* CurrentDocument() const noexcept { return fCurrentDocument; }
    TSrcCustomHighlighter* LanguageHighlighter(TDocLanguage Language) const;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog = nullptr;
    TKitFormStorage* FormStorage1 = nullptr;
    TBarDock* TopDock = nullptr;
    TBarCustomToolbar* Menu = nullptr;
    // The menu item of that component name; null when there is none.
    TBarCustomItem* MenuItem(const AnsiString& Name) const;

    // ---- Toolbars, tool windows and popup menus
    TBarDock* LeftDock = nullptr;
    TBarDock* RightDock = nullptr;
    TBarDock* BottomDock = nullptr;
    TUiToolbar* TBToolbar1 = nullptr;       // "Browser"
    TUiToolbar* TBToolbar2 = nullptr;       // "Standart"
    TUiToolbar* TBToolbar4 = nullptr;       // "Edit"
    TUiToolbar* TBToolbar6 = nullptr;       // "Search"
    TUiToolbar* UiToolbar1 = nullptr;       // "Edit Palete"
    TUiToolWindow* TBToolWindow1 = nullptr; // "Color Palete"
    TUiToolWindow* TBToolWindow2 = nullptr; // "Manager Tools"
    // The document tabs' popup menu and the documents' editing popup menu.
    TUiPopupMenu* UiPopupMenu1 = nullptr;
    TUiPopupMenu* UiPopupMenu3 = nullptr;
    TqenSpeller* qenSpeller1 = nullptr;
    TSrcAutoCorrect* AutoCorrect1 = nullptr;
    std::unique_ptr<TSmileyCollection> Smileys;
    std::unique_ptr<TSpecialCollection> Specials;
    std::unique_ptr<TProgrammCollection> Programms;
    std::unique_ptr<TProjectCollection> Projects;
    std::unique_ptr<TScriptCollection> Scripts;

    void PageControlChange(TObject* Sender);
    void FileNewItemClick(TObject* Sender);
    void OpenFileInNewTab(const AnsiString& FileName);
    void OpenFile(const AnsiString& FileName) { OpenFileInNewTab(FileName); }
    void Open1Click(TObject* Sender);
    void MRUListClick(TObject* Sender, const AnsiString& FileName);
    void SaveDocument(TObject* Sender);
    void SaveDocumentAs(TObject* Sender);
    void CloseDocument(TObject* Sender);
    void Closeall1Click(TObject* Sender);
    void Saveall1Click(TObject* Sender);
    void Reload1Click(TObject* Sender);
    void OpenFileDir1Click(TObject* Sender);
    void SendActiveDocumentAsMail(TObject* Sender);
    void FileExitItemClick(TObject* Sender);

    void Undo1Click(TObject* Sender);
    void Redo1Click(TObject* Sender);
    void Cut1Click(TObject* Sender);
    void Copy1Click(TObject* Sender);
    void Paste1Click(TObject* Sender);
    void Delete1Click(TObject* Sender);
    void SelectAll1Click(TObject* Sender);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);

    // ---- Translation, text transformations, code pages, search and bookmarks
    TLanguage* Language1 = nullptr;
    TFindDialog* FindDialog1 = nullptr;
    TReplaceDialog* ReplaceDialog1 = nullptr;
    // Makes the file of that name in the language folder the current language and stores its full path.
    void SelectLanguage(const AnsiString& FileName);
    void LanguaClick(TObject* Sender);
    // Case, sorting, the String submenu, anti-spam and transliteration: the sender's name picks the rewrite.
    void TextTransformClick(TObject* Sender);
    void EncloseLinesClick(TObject* Sender);
    void DateTimeClick(TObject* Sender);
    void IndentClick(TObject* Sender);
    void UnindentClick(TObject* Sender);
    void PreviousTagClick(TObject* Sender);
    void NextTagClick(TObject* Sender);
    // The sender's name picks the source and target code pages.
    void CodePageClick(TObject* Sender);
    void FindClick(TObject* Sender);
    void ReplaceClick(TObject* Sender);
    void FindDialog1Find(TObject* Sender);
    void ReplaceDialog1Replace(TObject* Sender);
    void FindNextMatch(TObject* Sender);
    void GotoLine(TObject* Sender);
    void SetBookmarkClick(TObject* Sender);
    void GotoBookmarkClick(TObject* Sender);
    void ClearBookmarksClick(TObject* Sender);

private:
    void CreateLanguageAndSearch();
    void FillLanguageMenu();
    void ApplyStoredLanguage();
    // Indents or unindents the selected lines, or the caret line without a selection.
    void ShiftSelectedLines(TIndentDirection Direction);

public:

    // A file chosen in the open dialog, for the recent-files list.
    TFileNameEvent OnFileChosen;
    // The library the mail command sends through; a test puts a fake of its own in place.
    AnsiString MailLibrary = "MAPI32.DLL";

private:
    // The active tab made the current document; null without one.
    TMTabSheet* ActiveDocument();
    // Asks about a modified document until it is saved or let go; false when the user cancelled.
    bool SettleModifiedDocument(TMTabSheet* Document);
    void FreeDocument(TMTabSheet* Document);
    void SaveEditorLines(TMTabSheet* Document, const AnsiString& FileName);
    void WarnAboutLoadNotices(TMTabSheet* Document);
    void CreateDataFolders();
    void BuildDocks();
    void BuildBars();
    void BuildMenu();
    // Loads a collection from its file under the program folder; a file that fails is reported once and
    // the start-up goes on with what loaded. False on failure.
    bool LoadCollection(TXMLCollection& Collection, const char* RelativePath);

    TMTabSheet* fCurrentDocument = nullptr;
    int fNewDocumentCounter = 1;
    std::array<TSrcCustomHighlighter*, 13> fHighlighters{};
    TSrcMultiHighlighter* fWebHighlighter = nullptr;
    // Set once the exit question has settled every modified document, so closing them asks no more.
    bool fDocumentsSettled = false;
    // A project file that failed to load is not written back over at exit.
    bool fProjectsLoaded = false;
};

// Names the program as the browser's view-source editor; without the rights to write the key nothing happens.
void RegisterViewSourceEditor(const AnsiString& Path);

extern TMainForm* MainForm;
