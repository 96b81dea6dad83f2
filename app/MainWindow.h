// The main window, class TMainForm: a facade over one object per area of the window (documents and files,
// highlighters, tags, wizards, text tools, search and bookmarks, side panel, programs and browsers, run box, view and
// status bar, settings, keys, language, plug-ins, printing, spelling, stored state). It builds the frame (docks, menu
// bar, toolbars, tool windows) and runs the creation, showing and closing steps; each handler the menu tables bind is
// a one-line forward to its area. The areas' components are its fields through each area's group of components; the
// areas reach one another only through the host interfaces they declare.
#pragma once

#include "app/DocumentTab.h"
#include "app/MainWindowDocuments.h"
#include "app/MainWindowHighlighters.h"
#include "app/MainWindowKeys.h"
#include "app/MainWindowLanguage.h"
#include "app/MainWindowPlugins.h"
#include "app/MainWindowPrinting.h"
#include "app/MainWindowPrograms.h"
#include "app/MainWindowRunBox.h"
#include "app/MainWindowSearch.h"
#include "app/MainWindowSettings.h"
#include "app/MainWindowSidePanel.h"
#include "app/MainWindowSpelling.h"
#include "app/MainWindowStoredState.h"
#include "app/MainWindowTags.h"
#include "app/MainWindowText.h"
#include "app/MainWindowView.h"
#include "app/MainWindowWizards.h"
#include "platform/win/Dialogs.h"
#include "platform/win/Forms.h"

#include <memory>

// Routes the main window's events to the objects that do the work. A menu command or component
// event arrives at a handler here and goes on to its area; when that area needs another, the
// request passes through TAreaLinks, which reads the form's area pointers at the moment of the
// call. The steps have a fixed order: the constructor makes the areas, FormCreate the bars, menu
// and components, FormShow loads stored lists and settings, FormCloseQuery may refuse the closing,
// and FormClose saves before the form is freed.
class TBarCustomItem;
class TBarCustomToolbar;
class TBarDock;
class TTreeNode;
class TUiToolWindow;
class TUiToolbar;

// The component groups are base classes, so their fields are constructed before the area objects
// below and outlive them. Their fields all become members of the form, so two groups must not use
// the same component name, or the plain name becomes ambiguous.
class TMainForm : public TForm,
                  public TDocumentComponents,
                  public THighlighterComponents,
                  public TTagComponents,
                  public TWizardComponents,
                  public TSearchComponents,
                  public TLanguageComponents,
                  public TSidePanelComponents,
                  public TProgramComponents,
                  public TViewComponents,
                  public TSettingsComponents,
                  public TKeyComponents,
                  public TPrintComponents,
                  public TSpellComponents,
                  public TStoredStateComponents {
    QUILL_CLASS(TMainForm, TForm)

public:
    // Once the areas exist, takes the command line's file name before anything can change the
    // current folder, since a relative name counts from the folder the program was started in. It
    // then makes the tabs, dialogs, highlighters and speller and binds the form's events. Docks,
    // bars and menu are left to FormCreate, so nothing called here may rely on them.
    explicit TMainForm(TComponent* AOwner);
    // Destroys the components while the areas still exist, because components call handlers on
    // their way out and those forward to the areas. Left to the base class, this would happen
    // after the area pointers were gone. The body must stay in the source file: TAreaLinks is
    // incomplete here, and unique_ptr needs the full type to delete it.
    ~TMainForm() override;

    // ---- The frame: the docks, the menu bar, the toolbars and the tool windows the areas fill
    TBarDock* TopDock = nullptr;
    // TBToolWindow2 starts here and may dock only left or right.
    TBarDock* LeftDock = nullptr;
    TBarDock* RightDock = nullptr;
    // Gets no bar from BuildBars, so it starts empty.
    TBarDock* BottomDock = nullptr;
    // Stands alone in row 0 of TopDock. It is the one bar left out of the list given to
    // fView->Create, which takes the other five toolbars and windows on the docks along with both
    // tool windows' siblings in rows 1 and 2.
    TBarCustomToolbar* Menu = nullptr;
    // Shares row 1 of TopDock with TBToolbar2, TBToolbar4 and TBToolbar6, and is made after them.
    TUiToolbar* TBToolbar1 = nullptr;       // "Browser"
    TUiToolbar* TBToolbar2 = nullptr;       // "Standart"
    TUiToolbar* TBToolbar4 = nullptr;       // "Edit"
    TUiToolbar* TBToolbar6 = nullptr;       // "Search"
    // Sits in row 2 of TopDock. FormCreate hands its items to the highlighters for the parser box
    // first, then to the tags for the palette.
    TUiToolbar* UiToolbar1 = nullptr;       // "Edit Palete"
    // Starts in RightDock and is filled by the wizards area.
    TUiToolWindow* TBToolWindow1 = nullptr; // "Color Palete"
    TUiToolWindow* TBToolWindow2 = nullptr; // "Manager Tools"
    // The menu item of that component name; null when there is none.
    TBarCustomItem* MenuItem(const AnsiString& Name) const;

    // ---- Creation, showing and closing
    void FormCreate(TObject* Sender);
    // The stored language is applied before the bars are measured, because the length of the
    // captions decides how many rows they need. Shortcuts are loaded before the key manager's tree
    // is filled. The rows are wrapped at the first start only, so a later start keeps the user's
    // own layout.
    void FormShow(TObject* Sender);
    // Only ever sets CanClose to false, so a refusal made earlier stands. The exit question comes
    // first: when it is declined, SettleAll is not called and the documents are left alone.
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    // A failure to write the shortcuts is caught and shown, so that the projects are still saved
    // after it. caFree then has the form destroyed rather than just hidden.
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormStorage1RestorePlacement(TObject* Sender) { fStoredState->RestorePlacement(Sender); }
    void FormStorage1SavePlacement(TObject* Sender) { fStoredState->SavePlacement(Sender); }

    // ---- Documents and files
    TMTabSheet* CurrentDocument() const noexcept { return fDocuments->CurrentDocument(); }
    // Sender is not always the page control: when an area asks for a refresh, TAreaLinks calls the
    // same area method with the form as sender.
    void PageControlChange(TObject* Sender) { fDocuments->PageControlChange(Sender); }
    void FileMenuClick(TObject*) { fDocuments->UpdateFileMenu(); }
    // The unused parameter has to stay, here and in the handlers like it: TMenuCommand holds a
    // pointer to a member taking exactly one TObject*, so a handler without it could not be put in
    // a command table.
    void FileNewItemClick(TObject*) { fDocuments->NewDocument(); }
    void OpenFileInNewTab(const AnsiString& FileName) { fDocuments->OpenFileInNewTab(FileName); }
    // Ends in the same call as OpenFileInNewTab, so this name opens a new tab as well.
    void OpenFile(const AnsiString& FileName) { fDocuments->OpenFileInNewTab(FileName); }
    void Open1Click(TObject*) { fDocuments->OpenChosenFiles(); }
    void MRUListClick(TObject* Sender, const AnsiString& FileName) { fDocuments->MRUListClick(Sender, FileName); }
    void SaveDocument(TObject*) { fDocuments->Save(); }
    void SaveDocumentAs(TObject*) { fDocuments->SaveAs(); }
    void Saveall1Click(TObject*) { fDocuments->SaveAll(); }
    void Reload1Click(TObject*) { fDocuments->Reload(); }
    void OpenFileDir1Click(TObject*) { fDocuments->OpenFileFolder(); }
    void SendActiveDocumentAsMail(TObject*) { fDocuments->SendAsMail(); }
    void CloseDocument(TObject*) { fDocuments->CloseCurrent(); }
    // FormClose makes the same call, but there FormCloseQuery has already settled the modified
    // documents.
    void Closeall1Click(TObject*) { fDocuments->CloseAll(); }
    // Goes through the form's own Close rather than ending the program directly, so that
    // FormCloseQuery can still refuse and FormClose can save.
    void FileExitItemClick(TObject*) { Close(); }
    void WizardNewDocument1Click(TObject*) { fDocuments->NewFromWizard(); }
    void Undo1Click(TObject*) { fDocuments->Undo(); }
    void Redo1Click(TObject*) { fDocuments->Redo(); }
    void Cut1Click(TObject*) { fDocuments->Cut(); }
    void Copy1Click(TObject*) { fDocuments->Copy(); }
    void Paste1Click(TObject*) { fDocuments->Paste(); }
    void Delete1Click(TObject*) { fDocuments->Delete(); }
    void SelectAll1Click(TObject*) { fDocuments->SelectAll(); }

    // ---- Highlighters
    TSrcCustomHighlighter* LanguageHighlighter(TDocLanguage Language) const {
        return fHighlighters->LanguageHighlighter(Language);
    }
    void SyncParserMenu() { fHighlighters->SyncParserMenu(); }
    void LoadHighlighterSettings() { fHighlighters->LoadHighlighterSettings(); }
    void HighlighterSetting1Click(TObject*) { fHighlighters->EditColours(); }
    void ParserItemClick(TObject* Sender) { fHighlighters->ParserItemClick(Sender); }
    void UiComboBoxItem1Change(TObject* Sender, const AnsiString& Text) {
        fHighlighters->UiComboBoxItem1Change(Sender, Text);
    }

    // ---- Tags
    void InsertTag(const AnsiString& Opening, const AnsiString& Closing) { fTags->InsertTag(Opening, Closing); }
    void FillScriptList() { fTags->FillScriptList(); }
    void FragmentItemClick(TObject* Sender) { fTags->FragmentItemClick(Sender); }
    void SpecSymvolClick(TObject* Sender) { fTags->SpecSymvolClick(Sender); }

    // ---- Wizards, pictures, colours and dropped files
    void WizardBodyStyle1Click(TObject*) { fWizards->RunBodyStyleWizard(); }
    void WizardFonts1Click(TObject*) { fWizards->RunFontWizard(); }
    void WizardMail1Click(TObject*) { fWizards->RunMailLinkWizard(); }
    void WizardScript1Click(TObject*) { fWizards->RunScriptWizard(); }
    void WizardURLLink1Click(TObject*) { fWizards->RunUrlLinkWizard(); }
    void WizardLocalLink1Click(TObject*) { fWizards->InsertLocalLink(); }
    void Image3Click(TObject*) { fWizards->InsertPicture(); }
    void Color2Click(TObject*) { fWizards->InsertColour(); }
    void InsertFileNames1Click(TObject*) { fWizards->InsertFileNames(); }
    void KitGammaPanel1ChangeColor(TObject* Sender, TColor Foreground, TColor Background) {
        fWizards->KitGammaPanel1ChangeColor(Sender, Foreground, Background);
    }
    bool WMDropFiles(TMessage& Message) { return fWizards->WMDropFiles(Message); }

    // ---- Text tools
    void TextTransformClick(TObject* Sender) { fText->TextTransformClick(Sender); }
    void CodePageClick(TObject* Sender) { fText->CodePageClick(Sender); }
    void EncloseLinesClick(TObject*) { fText->EncloseLines(); }
    void DateTimeClick(TObject* Sender) { fText->DateTimeClick(Sender); }
    void IndentClick(TObject*) { fText->Indent(); }
    void UnindentClick(TObject*) { fText->Unindent(); }
    void PreviousTagClick(TObject*) { fText->PreviousTag(); }
    void NextTagClick(TObject*) { fText->NextTag(); }

    // ---- Search and bookmarks
    void FindClick(TObject*) { fSearch->ShowFind(); }
    void ReplaceClick(TObject*) { fSearch->ShowReplace(); }
    void FindDialog1Find(TObject* Sender) { fSearch->FindDialog1Find(Sender); }
    void ReplaceDialog1Replace(TObject* Sender) { fSearch->ReplaceDialog1Replace(Sender); }
    void FindNextMatch(TObject*) { fSearch->FindNextMatch(); }
    void GotoLine(TObject*) { fSearch->GotoLine(); }
    void SetBookmarkClick(TObject* Sender) { fSearch->SetBookmarkClick(Sender); }
    void GotoBookmarkClick(TObject* Sender) { fSearch->GotoBookmarkClick(Sender); }
    void ClearBookmarksClick(TObject*) { fSearch->ClearBookmarks(); }

    // ---- Side panel
    void LoadSidePanel() { fSidePanel->LoadSidePanel(); }
    void AddProject(const AnsiString& Name) { fSidePanel->AddProject(Name); }
    void CtlFileListBox1DblClick(TObject* Sender) { fSidePanel->CtlFileListBox1DblClick(Sender); }
    void TreeView1DblClick(TObject* Sender) { fSidePanel->TreeView1DblClick(Sender); }
    void ListBox1DblClick(TObject* Sender) { fSidePanel->ListBox1DblClick(Sender); }
    void ListBox3Click(TObject* Sender) { fSidePanel->ListBox3Click(Sender); }
    void ToolButton10Click(TObject* Sender) { fSidePanel->ToolButton10Click(Sender); }
    void ToolButton14Click(TObject* Sender) { fSidePanel->ToolButton14Click(Sender); }
    void ToolButton15Click(TObject* Sender) { fSidePanel->ToolButton15Click(Sender); }
    void ToolButton19Click(TObject* Sender) { fSidePanel->ToolButton19Click(Sender); }
    void UiItem22Click(TObject* Sender) { fSidePanel->UiItem22Click(Sender); }
    void UiItem23Click(TObject* Sender) { fSidePanel->UiItem23Click(Sender); }
    // NewText and Accept are passed on by reference, so whatever the area writes to them reaches
    // the edit item that raised the event.
    void TBEditItem1AcceptText(TObject* Sender, AnsiString& NewText, bool& Accept) {
        fSidePanel->TBEditItem1AcceptText(Sender, NewText, Accept);
    }

    // ---- Programs and browsers
    void PreviewInBrowser(const AnsiString& Browser) { fPrograms->PreviewInBrowser(Browser); }
    void NamedBrowserClick(TObject* Sender) { fPrograms->NamedBrowserClick(Sender); }
    void DefaultBrowser1Click(TObject*) { fPrograms->PreviewInDefaultBrowser(); }
    void LoadProgramms() { fPrograms->LoadProgramms(); }
    void AddProgrammItem(const AnsiString& Caption, const AnsiString& Command) {
        fPrograms->AddProgrammItem(Caption, Command);
    }
    void ProgrammClick(TObject* Sender) { fPrograms->ProgrammClick(Sender); }
    void Tidy1Click(TObject*) { fPrograms->RunChecker(); }
    void UiItem122Click(TObject*) { fPrograms->RunColourPicker(); }
    void HelpFileClick(TObject* Sender) { fPrograms->HelpFileClick(Sender); }
    void Bugslist1Click(TObject*) { fPrograms->OpenBugsList(); }
    void WebSearchClick(TObject* Sender) { fPrograms->WebSearchClick(Sender); }
    void GototoURL1Click(TObject*) { fPrograms->GoToUrl(); }
    void Feedback1Click(TObject*) { fPrograms->SendFeedback(); }
    void WebPageClick(TObject* Sender) { fPrograms->WebPageClick(Sender); }

    // ---- Run box
    void CtlComboBox1KeyPress(TObject* Sender, char& Key) { fRunBox->CtlComboBox1KeyPress(Sender, Key); }
    void ToolButton9Click(TObject* Sender) { fRunBox->ToolButton9Click(Sender); }

    // ---- View and status bar
    void ShowViewArea() { fView->Show(); }
    void SyncViewMenu() { fView->SyncViewMenu(); }
    void ViewItemClick(TObject* Sender) { fView->ViewItemClick(Sender); }
    void SetTheme(const AnsiString& Name) { fView->SetTheme(Name); }
    void ThemeItemClick(TObject* Sender) { fView->ThemeItemClick(Sender); }
    // Declaring this name hides every ShowHint of TForm, so the using declaration below is needed
    // to keep the inherited one reachable through the main form.
    void ShowHint(TObject* Sender) { fView->ShowHint(Sender); }
    using TForm::ShowHint;

    // ---- Settings
    void ApplyEditorSettings(TSrcEdit* Editor) { fSettings->ApplyEditorSettings(Editor); }
    void EditorPreferences1Click(TObject*) { fSettings->EditEditorSettings(); }
    void OthersClick(TObject*) { fSettings->EditOthers(); }

    // ---- Keys
    void KeyStateCapsLock(TObject* Sender) { fKeys->KeyStateCapsLock(Sender); }
    void KeyStateScrollLock(TObject* Sender) { fKeys->KeyStateScrollLock(Sender); }
    void KeyStateNumLock(TObject* Sender) { fKeys->KeyStateNumLock(Sender); }
    void KeyStateInsert(TObject* Sender) { fKeys->KeyStateInsert(Sender); }
    void ApplyStartLockStates() { fKeys->ApplyStartLockStates(); }
    // Can throw when the shortcuts cannot be written; FormClose catches that, and any other caller
    // has to deal with it too.
    void SaveShortcuts() { fKeys->SaveShortcuts(); }
    void LoadShortcuts() { fKeys->LoadShortcuts(); }
    // Other areas reach the same method through TAreaLinks, so the tree can be filled again after
    // the start.
    void FillKeyManagerTree() { fKeys->FillKeyManagerTree(); }
    void ToolButton16Click(TObject* Sender) { fKeys->ToolButton16Click(Sender); }
    void ToolButton20Click(TObject* Sender) { fKeys->ToolButton20Click(Sender); }
    void TreeView2Click(TObject* Sender) { fKeys->TreeView2Click(Sender); }
    void TreeView2SelectionChange(TObject* Sender, TTreeNode* Node) { fKeys->TreeView2SelectionChange(Sender, Node); }

    // ---- Language
    void SelectLanguage(const AnsiString& FileName) { fLanguage->SelectLanguage(FileName); }
    void LanguaClick(TObject* Sender) { fLanguage->LanguaClick(Sender); }

    // ---- Plug-ins, printing and spelling
    void LoadPlugin(const AnsiString& Path) { fPlugins->LoadPlugin(Path); }
    void PluginClick(TObject* Sender) { fPlugins->PluginClick(Sender); }
    // The print component and its dialogs are made on first use, not in FormCreate, so code
    // outside the printing area must not count on them being there.
    void PrintDocument(TObject*) { fPrinting->PrintDocument(); }
    void PrintSetup1Click(TObject*) { fPrinting->ChoosePrinter(); }
    void SpellCheck1Click(TObject*) { fSpelling->SpellCheckDocument(); }
    // Ends in the same call as SpellCheck1Click, for callers that have no Sender to give.
    void SpellCheckDocument() { fSpelling->SpellCheckDocument(); }

private:
    // What the areas ask of one another, through the host interfaces they declare.
    class TAreaLinks;

    // Must run before BuildBars, which hands these docks to the bars and tool windows it makes.
    void BuildDocks();
    // Makes the bars empty and in their default places. The areas fill them later in FormCreate,
    // so this has to come before BuildMenu and before each Create that is given a bar.
    void BuildBars();
    // The menu bar, the toolbars' items and the popup menus from the menu table, each item with its command.
    void BuildMenu();

    // Declared ahead of the areas because members are made in this order and destroyed in reverse:
    // the areas are given a reference to it, so it must exist before the first and outlive the
    // last. While the areas are being made, the later pointers are still null, so an area's
    // constructor must not ask its host for one of them.
    std::unique_ptr<TAreaLinks> fLinks;
    // Made first among the areas and destroyed last, and the one the links turn to for the active
    // document and for opening files or unsaved text.
    std::unique_ptr<TMainWindowDocuments> fDocuments;
    std::unique_ptr<TMainWindowHighlighters> fHighlighters;
    std::unique_ptr<TMainWindowTags> fTags;
    std::unique_ptr<TMainWindowWizards> fWizards;
    std::unique_ptr<TMainWindowText> fText;
    std::unique_ptr<TMainWindowSearch> fSearch;
    std::unique_ptr<TMainWindowSidePanel> fSidePanel;
    std::unique_ptr<TMainWindowPrograms> fPrograms;
    // Takes the form but no links, so it has no host through which to ask other areas for
    // anything.
    std::unique_ptr<TMainWindowRunBox> fRunBox;
    std::unique_ptr<TMainWindowView> fView;
    std::unique_ptr<TMainWindowSettings> fSettings;
    // Is given no links either, yet other areas can call on it: TAreaLinks passes
    // FillKeyManagerTree and NotifyLockKeys to it.
    std::unique_ptr<TMainWindowKeys> fKeys;
    // The translator and the language menu are made in FormCreate, but the stored language is
    // applied only in FormShow, once the menus, bars and dialogs made in FormCreate exist to be
    // translated.
    std::unique_ptr<TMainWindowLanguage> fLanguage;
    // LoadPlugins is the last step of FormCreate, so plug-ins are loaded when the bars, the menu
    // and the other areas have been set up.
    std::unique_ptr<TMainWindowPlugins> fPlugins;
    std::unique_ptr<TMainWindowPrinting> fPrinting;
    std::unique_ptr<TMainWindowSpelling> fSpelling;
    // Declared last, so it is the first area destroyed. FormCreate calls its UseSettingsFile only
    // after CreateDataFolders, which makes the ini folder.
    std::unique_ptr<TMainWindowStoredState> fStoredState;
};

// Null until a form is assigned to it. The destructor resets it only when it points to the form
// being destroyed, so destroying another instance leaves it alone.
extern TMainForm* MainForm;
