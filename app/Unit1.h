// The main window: document tabs with their editors and file names, the file and editing commands, and the
// window's creation, showing and closing steps.
#pragma once

#include "app/DocumentFiles.h"
#include "app/HighlighterColourFiles.h"
#include "controls/DocPageControl.h"
#include "platform/core/DateTime.h"
#include "platform/win/Dialogs.h"
#include "platform/win/Forms.h"

#include <array>
#include <functional>
#include <memory>

class TSrcEdit;
class TSrcCustomHighlighter;
class TSrcMultiHighlighter;
class TKitFormStorage;
class TBarDock;
class TBarCustomToolbar;
class TBarCustomItem;
class TBarItemViewer;
class TUiToolbar;
class TUiToolWindow;
class TUiPopupMenu;
class TUiMRUList;
class TKitTipOfDay;
class TCustomTreeView;
class TqenSpeller;
class TSrcAutoCorrect;
class TXMLCollection;
class TSmileyCollection;
class TSpecialCollection;
class TProgrammCollection;
class TProjectCollection;
class TScriptCollection;
class TForm3;
class TForm29;
class TUiComboBoxItem;
class TUiStringList;
class TLanguage;
enum class TIndentDirection;
class TSetting;
class TKeyState;
class THotKey;
class TToolButton;
class TTreeNode;
class TSrcEditPrint;
class TForm25;
class TNDoc;
// Wizards, pictures, view and status bar
class TKitGammaPanel;
class TFlatButton;
class TFlatCheckBox;
class TUiStatusBar;
class TUiSwitcher;
class TTimer;
class TTagWizardForm;

// A document tab: its editor fills it and dies with it; FileName is empty until the document is first saved.
class TMTabSheet : public TDocTabSheet {
    QUILL_CLASS(TMTabSheet, TDocTabSheet)

public:
    explicit TMTabSheet(TComponent* AOwner);

    TSrcEdit* Editor = nullptr;
    AnsiString FileName;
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

    // ---- Stored state: recent files, favourites, placement and properties
    TUiMRUList* MRUList = nullptr;
    TKitTipOfDay* KitTipOfDay1 = nullptr;
    void FileMenuClick(TObject* Sender);
    void FormStorage1RestorePlacement(TObject* Sender);
    void FormStorage1SavePlacement(TObject* Sender);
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

    // The first command-line parameter, opened when the window shows; a test puts its own in place.
    AnsiString CommandLineFile;
    // The library the mail command sends through; a test puts a fake of its own in place.
    AnsiString MailLibrary = "MAPI32.DLL";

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
    void BuildRecentFiles();
    void BindStoredProperties();
    void LoadTips();
    // The side panel's favourites tree; null while the window has none.
    TCustomTreeView* FavouritesTree() const;
    // Tells the user once that a data file could not be read; the program goes on with what loaded.
    void ReportDataFileFailure(const AnsiString& FileName, const Exception& Error);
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
    // A favourites file that failed to load is kept as it is at exit.
    bool fFavouritesLoaded = false;

    // ---- Tags, editor settings and highlighters
public:
    // Wraps the current document's selection in the two texts, the tag-case setting applied to their markup.
    void InsertTag(const AnsiString& Opening, const AnsiString& Closing);
    void ApplyEditorSettings(TSrcEdit* Editor);
    // Checks the Parser item and sets the combo text of the current document's highlighter.
    void SyncParserMenu();
    void LoadHighlighterSettings();
    void FillScriptList();
    void EditorPreferences1Click(TObject* Sender);
    void HighlighterSetting1Click(TObject* Sender);
    // Every Parser menu item: the item's language becomes the current document's highlighter.
    void ParserItemClick(TObject* Sender);
    void UiComboBoxItem1Change(TObject* Sender, const AnsiString& Text);
    // A fixed fragment of the "Edit Palete" toolbar or the start and end tags of the Tags menu.
    void FragmentItemClick(TObject* Sender);
    // A Tags-menu item: its hint is the fragment, inserted in front of the selection.
    void SpecSymvolClick(TObject* Sender);
    // An entry of the script, special-symbol or smiley list.
    void InsertListClick(TObject* Sender);

    TForm3* Form3 = nullptr;
    TForm29* Form29 = nullptr;
    TUiComboBoxItem* UiComboBoxItem1 = nullptr;
    TUiStringList* UiComboBoxItem2 = nullptr;
    TUiStringList* UiStringList1 = nullptr;
    TUiStringList* UiStringList2 = nullptr;

private:
    // The two settings dialogs and the "Edit Palete" toolbar's contents, once the bars are built.
    void CreateTagsArea();
    // The special-symbol and smiley lists from their collections, and the script list.
    void FillInsertLists();
    // The main window's highlighter of a Parser caption; null for "Text".
    TSrcCustomHighlighter* HighlighterOfCaption(std::string_view Caption) const;
    void ParserLabelAdjustFont(TBarCustomItem* Item, TBarItemViewer* Viewer, TFont* Font, int StateFlags);

    THighlighterColourLoader fColourLoader;

    // ---- Side panel, external programs and browsers
public:
    // The side panel's pages in the tool window, the browser toolbar's items, the search box and the run box.
    void BuildSidePanelAndRunBox();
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

    // Starts Program with Argument, both quoted, in the program's folder (none when it has no folder); false
    // when it could not start.
    bool RunProgram(const AnsiString& Program, const AnsiString& Argument);
    // The shell's default action on File; the shell's instance value (above 32 on success).
    std::intptr_t ExecuteFile(const AnsiString& File, const AnsiString& Parameters, const AnsiString& Folder,
                              int ShowCommand);
    void PreviewInBrowser(const AnsiString& Browser);
    void NamedBrowserClick(TObject* Sender);
    void DefaultBrowser1Click(TObject* Sender);
    void LoadProgramms();
    void AddProgrammItem(const AnsiString& Caption, const AnsiString& Command);
    void ProgrammClick(TObject* Sender);
    void Tool1Popup(TObject* Sender);
    void CtlComboBox1KeyPress(TObject* Sender, char& Key);
    void ToolButton9Click(TObject* Sender);
    void Tidy1Click(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    void UiItem122Click(TObject* Sender);
    void HelpFileClick(TObject* Sender);
    void Bugslist1Click(TObject* Sender);
    void WebSearchClick(TObject* Sender);
    void GototoURL1Click(TObject* Sender);
    void Feedback1Click(TObject* Sender);
    void WebPageClick(TObject* Sender);

private:
    struct TSidePanelState;
    struct TCheckerRun;
    void BuildRunBox();
    void BuildCheckerTimer();
    // The document's text written where a browser can open it without touching the document's file.
    AnsiString WritePreviewCopy(TMTabSheet* Document, const AnsiString& UntitledName);
    void ShowProjectFiles();
    void StoreProjectFiles();
    void FinishChecker();
    // Shared pointers, as their types are complete only in their own files.
    std::shared_ptr<TSidePanelState> fSidePanel;
    std::shared_ptr<TCheckerRun> fChecker;

    // ---- Settings, spelling, locks and shortcuts
public:
    TSetting* Setting = nullptr;
    TKeyState* KeyState = nullptr;
    // The key manager's page: the menu tree, the key field and the apply and clear buttons.
    TCustomTreeView* TreeView2 = nullptr;
    THotKey* HotKey1 = nullptr;
    TToolButton* ToolButton16 = nullptr;
    TToolButton* ToolButton20 = nullptr;

    void OthersClick(TObject* Sender);
    void SpellCheck1Click(TObject* Sender);
    // Checks the current document; changes its text as one undoable edit, only when a word was changed.
    void SpellCheckDocument();
    void KeyStateCapsLock(TObject* Sender);
    void KeyStateScrollLock(TObject* Sender);
    void KeyStateNumLock(TObject* Sender);
    void KeyStateInsert(TObject* Sender);
    // Switches Caps Lock, Scroll Lock, Num Lock and Insert as the settings ask for at start.
    void ApplyStartLockStates();
    void SaveShortcuts();
    void LoadShortcuts();
    // The key manager's tree from the menu bar's current items.
    void FillKeyManagerTree();
    void ToolButton16Click(TObject* Sender);
    void ToolButton20Click(TObject* Sender);
    void TreeView2Click(TObject* Sender);
    void TreeView2SelectionChange(TObject* Sender, TTreeNode* Node);

private:
    // The settings dialog, the lock keys' watch and the key manager's controls.
    void CreateSettingsArea();
    // The menu item of the key manager's selected node; null without one.
    TBarCustomItem* SelectedKeyItem() const;

    // ---- Plug-ins, printing and new documents
public:
    // Every library of the plugins folder in the order the file system lists them, each through LoadPlugin.
    void LoadPlugins();
    // Adds the library's item to the Plugins submenu.
    void LoadPlugin(const AnsiString& Path);
    void PluginClick(TObject* Sender);
    // Print: the setting dialog, then the system's print dialog, then the pages.
    void PrintDocument(TObject* Sender);
    void PrintSetup1Click(TObject* Sender);
    void WizardNewDocument1Click(TObject* Sender);

    TSrcEditPrint* SrcEditPrint1 = nullptr;
    TPrintDialog* PrintDialog1 = nullptr;
    TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;
    // Made on first use.
    TForm25* Form25 = nullptr;
    TNDoc* NDoc = nullptr;

private:
    void CreatePrintAndNewDocuments();
    void EnsurePrintAndNewDocumentDialogs();
    // ---- Wizards, pictures, view and status bar
public:
    // The text wizards: each builds its text in its dialog and inserts it in front of the selection.
    void WizardBodyStyle1Click(TObject* Sender);
    void WizardFonts1Click(TObject* Sender);
    void WizardMail1Click(TObject* Sender);
    void WizardScript1Click(TObject* Sender);
    void WizardURLLink1Click(TObject* Sender);
    void WizardTable1Click(TObject* Sender);
    void WizardFrame1Click(TObject* Sender);
    void CSS2Click(TObject* Sender);
    void HTABuilder1Click(TObject* Sender);
    // The site's pages written into its folder and opened in tabs.
    void Site1Click(TObject* Sender);
    // A chosen file's link around the selection.
    void WizardLocalLink1Click(TObject* Sender);
    // A chosen picture as an image tag with its measured size.
    void Image3Click(TObject* Sender);
    void Color2Click(TObject* Sender);
    // Each chosen file's path between the stored start and end texts.
    void InsertFileNames1Click(TObject* Sender);
    // The colour palette: a picked colour goes in at once; "FC" and "BC" insert the foreground and background.
    void KitGammaPanel1ChangeColor(TObject* Sender, TColor Foreground, TColor Background);
    void FlatButton1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    // Files dropped on the window: pictures become image tags, other files open in tabs.
    bool WMDropFiles(TMessage& Message);

    TOpenDialog* OpenDialog2 = nullptr;
    TOpenDialog* OpenDialog4 = nullptr;
    TOpenPictureDialog* OpenPictureDialog1 = nullptr;
    TColorDialog* ColorDialog1 = nullptr;
    TKitGammaPanel* KitGammaPanel1 = nullptr;
    TFlatButton* FlatButton1 = nullptr; // "BC"
    TFlatButton* FlatButton2 = nullptr; // "FC"
    TFlatCheckBox* FlatCheckBox1 = nullptr;

    // Each View item's check mark set to whether its toolbar, tool window, run box or status bar shows.
    void SyncViewMenu();
    void ViewItemClick(TObject* Sender);
    void ViewBarVisibleChanged(TObject* Sender);
    // Makes the registered theme of that name the current one; another name changes nothing.
    void SetTheme(const AnsiString& Name);
    void ThemeItemClick(TObject* Sender);
    // The application's hint handler: the current hint into the status bar.
    void ShowHint(TObject* Sender);
    using TForm::ShowHint;
    void Timer1Timer(TObject* Sender);
    // When the window shows: the hint handler installed, the View marks set after the stored state, and dropped
    // files accepted.
    void ShowViewArea();

    TUiStatusBar* UiStatusBar1 = nullptr;
    TTimer* Timer1 = nullptr;
    TUiSwitcher* UiSwitcher1 = nullptr;
    // What the clock panel shows; a test puts its own in place.
    std::function<TDateTime()> StatusClock;

private:
    struct TViewState;
    // The wizard dialogs, the picture, colour and file dialogs, the colour palette and dropped files.
    void CreateWizardsArea();
    // The status bar, its clock, the theme menu and the View items' hooks.
    void CreateViewArea();
    // Runs a text wizard on the current document and inserts what it built.
    void RunTextWizard(TTagWizardForm* Wizard, bool (*Run)());
    std::shared_ptr<TViewState> fViewState;
};

// Names the program as the browser's view-source editor; without the rights to write the key nothing happens.
void RegisterViewSourceEditor(const AnsiString& Path);

extern TMainForm* MainForm;
