// The main window: its areas and the links among them, its frame, and its creation, showing and closing steps.
#include "app/MainWindow.h"

#include "app/NamedComponents.h"
#include "app/ProgramFolder.h"
#include "app/XmlCollections.h" // the collections the component groups own go with the window here
#include "platform/core/Files.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ProgramParameters.h"
#include "platform/win/Registry.h"
#include "toolbars/BarDock.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiContainers.h"

#include <algorithm>

TMainForm* MainForm = nullptr;

namespace {

// The data folders, in the order they are made; "temp" holds the work files of the preview commands.
constexpr const char* kDataFolders[] = {
    "dic", "help", "ini", "ini\\highlighter", "language", "plugins", "snippets", "template", "utils", "temp"};

void CreateDataFolders() {
    for (const char* Folder : kDataFolders) {
        const AnsiString Path = ProgramFolder() + Folder;
        if (!DirectoryExists(Path))
            ::CreateDirectoryA(Path.c_str(), nullptr);
    }
}

// Names the program as the browser's view-source editor; without the rights to write the key nothing happens.
void RegisterViewSourceEditor(const AnsiString& Path) {
    TRegistry Registry;
    Registry.SetRootKey(HKEY_LOCAL_MACHINE);
    try {
        if (Registry.OpenKey("SOFTWARE\\Microsoft\\Internet Explorer\\View Source Editor\\Editor Name", true))
            Registry.WriteString("", Path);
    } catch (const Exception&) {
        // Without the rights to the key the program is simply not registered.
    }
}

// A large share of the work area, centred; on a work area smaller than the window's minimum size, all of it.
TRect FirstStartBounds(const TRect& WorkArea) {
    constexpr int kMinimumWidth = 640;
    constexpr int kMinimumHeight = 460;
    const auto Share = [](int Length, int Minimum) { return std::min(Length, std::max(Length * 9 / 10, Minimum)); };
    const int Width = Share(WorkArea.Width(), kMinimumWidth);
    const int Height = Share(WorkArea.Height(), kMinimumHeight);
    return Bounds(WorkArea.Left + (WorkArea.Width() - Width) / 2, WorkArea.Top + (WorkArea.Height() - Height) / 2,
                  Width, Height);
}

} // namespace

// Each area's requests, answered by the area that carries them.
class TMainForm::TAreaLinks final : public TMainWindowDocuments::THost,
                                    public TMainWindowHighlighters::THost,
                                    public TMainWindowTags::THost,
                                    public TMainWindowWizards::THost,
                                    public TPictureTools::THost,
                                    public TRtfTransfer::THost,
                                    public TMainWindowText::THost,
                                    public TMainWindowSearch::THost,
                                    public TMainWindowSidePanel::THost,
                                    public TMainWindowPrograms::THost,
                                    public TMainWindowView::THost,
                                    public TMainWindowSettings::THost,
                                    public TMainWindowLanguage::THost,
                                    public TMainWindowPrinting::THost,
                                    public TMainWindowSpelling::THost {
public:
    explicit TAreaLinks(TMainForm& Form) : fForm(Form) {}

    TMTabSheet* ActiveDocument() override { return fForm.fDocuments->ActiveDocument(); }
    void OpenFileInNewTab(const AnsiString& FileName) override { fForm.fDocuments->OpenFileInNewTab(FileName); }
    void OpenUnsavedDocument(const AnsiString& Text) override { fForm.fDocuments->OpenUnsavedDocument(Text); }
    void OpenUnsavedDocumentFile(const AnsiString& FileName) override {
        fForm.fDocuments->OpenUnsavedDocumentFile(FileName);
    }
    void RefreshCurrentDocument() override { fForm.fDocuments->PageControlChange(&fForm); }
    TOpenDialog& FileOpenDialog() override { return *fForm.OpenDialog1; }
    void InsertTag(const AnsiString& Opening, const AnsiString& Closing) override {
        fForm.fTags->InsertTag(Opening, Closing);
    }
    void ApplyEditorSettings(TSrcEdit* Editor) override { fForm.fSettings->ApplyEditorSettings(Editor); }
    void SyncParserMenu() override { fForm.fHighlighters->SyncParserMenu(); }
    TSrcCustomHighlighter* LanguageHighlighter(TDocLanguage Language) const override {
        return fForm.fHighlighters->LanguageHighlighter(Language);
    }
    void FillKeyManagerTree() override { fForm.fKeys->FillKeyManagerTree(); }
    void NotifyLockKeys() override { fForm.fKeys->NotifyLockKeys(); }

private:
    TMainForm& fForm;
};

// ---- Construction --------------------------------------------------------------------------------------

TMainForm::TMainForm(TComponent* AOwner)
    : TForm(AOwner), fLinks(std::make_unique<TAreaLinks>(*this)),
      fDocuments(std::make_unique<TMainWindowDocuments>(*this, *this, *fLinks)),
      fHighlighters(std::make_unique<TMainWindowHighlighters>(*this, *this, *fLinks)),
      fTags(std::make_unique<TMainWindowTags>(*this, *this, *fLinks)),
      fWizards(std::make_unique<TMainWindowWizards>(*this, *this, *fLinks)),
      fPictures(std::make_unique<TPictureTools>(*this, *fLinks)), fRtf(std::make_unique<TRtfTransfer>(*this, *fLinks)),
      fText(std::make_unique<TMainWindowText>(*fLinks)),
      fSearch(std::make_unique<TMainWindowSearch>(*this, *this, *fLinks)),
      fSidePanel(std::make_unique<TMainWindowSidePanel>(*this, *this, *fLinks)),
      fPrograms(std::make_unique<TMainWindowPrograms>(*this, *this, *fLinks)),
      fRunBox(std::make_unique<TMainWindowRunBox>(*this)),
      fView(std::make_unique<TMainWindowView>(*this, *this, *fLinks)),
      fSettings(std::make_unique<TMainWindowSettings>(*this, *this, *fLinks)),
      fKeys(std::make_unique<TMainWindowKeys>(*this, *this)),
      fLanguage(std::make_unique<TMainWindowLanguage>(*this, *this, *fLinks)),
      fPlugins(std::make_unique<TMainWindowPlugins>(*this)),
      fPrinting(std::make_unique<TMainWindowPrinting>(*this, *this, *fLinks)),
      fSpelling(std::make_unique<TMainWindowSpelling>(*this, *this, *fLinks)),
      fStoredState(std::make_unique<TMainWindowStoredState>(*this, *this)) {
    // Read before anything changes the current folder (the file browser follows its folder), so that a relative
    // name means a file relative to where the program was started; read as the system holds it, so that a name
    // the code page cannot hold is told as such rather than looked up with '?' in its place.
    if (const std::vector<TNarrowText> Parameters = ProgramParameters();
        !Parameters.empty() && !Parameters[0].Text.empty()) {
        CommandLineFile = ExpandFileName(Parameters[0].Text);
        CommandLineFileHeld = Parameters[0].Held;
    }
    TLoadingScope Loading(this);
    SetName("MainForm");
    SetCaption(MainWindowCaption);
    SetColor(clAppWorkSpace);
    SetKeyPreview(true);
    // Until a placement is restored, the window stands where its first start puts it.
    SetBoundsRect(FirstStartBounds(Screen->WorkAreaRect()));

    fDocuments->CreateTabsAndDialogs();
    fHighlighters->CreateHighlighters();
    fStoredState->CreateTipsAndStorage();
    fSpelling->CreateSpeller();
    fSettings->CreateAutoCorrect();
    OnCreate = {this, &TMainForm::FormCreate};
    OnShow = {this, &TMainForm::FormShow};
    OnCloseQuery = {this, &TMainForm::FormCloseQuery};
    OnClose = {this, &TMainForm::FormClose};
}

// The components go first, while the areas whose handlers they call on their way out are still there.
TMainForm::~TMainForm() {
    if (MainForm == this)
        MainForm = nullptr;
    Destroying();
    DestroyComponents();
}

TBarCustomItem* TMainForm::MenuItem(const AnsiString& Name) const {
    return MenuItemOf(*this, Name);
}

// ---- The frame -----------------------------------------------------------------------------------------

void TMainForm::BuildDocks() {
    TopDock = Named<TUiDock>(this, "TopDock");
    TopDock->SetPosition(dpTop);
    LeftDock = Named<TUiDock>(this, "LeftDock");
    LeftDock->SetPosition(dpLeft);
    RightDock = Named<TUiDock>(this, "RightDock");
    RightDock->SetPosition(dpRight);
    BottomDock = Named<TUiDock>(this, "BottomDock");
    BottomDock->SetPosition(dpBottom);
    for (TBarDock* Dock : {TopDock, LeftDock, RightDock, BottomDock}) {
        Dock->SetColor(DocumentsColor);
        Dock->SetParent(this);
    }
}

// The toolbars and tool windows stand empty in their default places; each area fills its own, and the form
// storage moves them where the user left them.
void TMainForm::BuildBars() {
    const auto NewBar = [this](const char* Name, const char* Caption, int Row) {
        auto* Bar = NewToolbar<TUiToolbar>(this);
        Bar->SetName(Name);
        Bar->SetCaption(Caption);
        Bar->SetDockRow(Row);
        Bar->SetCurrentDock(TopDock);
        return Bar;
    };
    Menu = NewBar("Menu", "Menu", 0);
    Menu->SetMenuBar(true);
    TBToolbar2 = NewBar("TBToolbar2", "Standart", 1);
    TBToolbar4 = NewBar("TBToolbar4", "Edit", 1);
    TBToolbar6 = NewBar("TBToolbar6", "Search", 1);
    TBToolbar1 = NewBar("TBToolbar1", "Browser", 1);
    UiToolbar1 = NewBar("UiToolbar1", "Edit Palete", 2);

    const auto NewToolWindow = [this](const char* Name, const char* Caption, TBarDock* Dock) {
        auto* Window = Named<TUiToolWindow>(this, Name);
        Window->SetCaption(Caption);
        Window->SetCurrentDock(Dock);
        return Window;
    };
    TBToolWindow1 = NewToolWindow("TBToolWindow1", "Color Palete", RightDock);
    TBToolWindow2 = NewToolWindow("TBToolWindow2", "Manager Tools", LeftDock);
    TBToolWindow2->SetDockableTo({dpLeft, dpRight});
    TBToolWindow2->SetFullSize(true);
    TBToolWindow2->SetCloseButtonWhenDocked(true);
}

// ---- Creation, showing and closing ---------------------------------------------------------------------

void TMainForm::FormCreate(TObject*) {
    // The bars dock once the window's stored description has been read.
    BuildDocks();
    BuildBars();
    fDocuments->CreatePopupMenus();
    BuildMenu();
    fDocuments->CreateRecentFiles();
    fSpelling->LoadWordLists();
    fStoredState->LoadTips();
    fLanguage->CreateTranslator();
    fSearch->Create();
    fLanguage->FillLanguageMenu();
    CreateDataFolders();
    fStoredState->UseSettingsFile();
    fTags->LoadScripts();
    fSettings->CreateEditorDialog();
    fSettings->CreateAutoCorrectEditor();
    fTags->CreateScriptManager();
    fHighlighters->CreateColoursDialog();
    fHighlighters->AddParserBox(UiToolbar1->Items());
    fTags->AddPalette(UiToolbar1->Items());
    fRunBox->Create();
    fPrograms->CreateCheckerTimer();
    fSidePanel->Create(TBToolWindow2);
    fWizards->Create(TBToolWindow1);
    fPictures->Create();
    fRtf->Create();
    fView->Create({TBToolbar1, TBToolbar2, TBToolbar4, TBToolbar6, UiToolbar1, TBToolWindow1, TBToolWindow2});
    fStoredState->BindStoredProperties(MRUList);
    fSettings->CreateOthersDialog();
    fKeys->Create();
    // The print component and its dialogs are made on first use.
    fPlugins->LoadPlugins();
}

void TMainForm::FormShow(TObject*) {
    fSettings->LoadAutoCorrections();
    RegisterViewSourceEditor(Application->ExeName());
    fTags->LoadInsertLists();
    fSidePanel->LoadProjects();
    fDocuments->OpenCommandLineFile();
    fHighlighters->LoadHighlighterSettings();
    fLanguage->ApplyStoredLanguage();
    fSidePanel->LoadSidePanel();
    fPrograms->LoadProgramms();
    fKeys->ApplyStartLockStates();
    fKeys->LoadShortcuts();
    fKeys->FillKeyManagerTree();
    // The default rows hold more bars than a window's width takes whole; at the first start each bar gets the rows
    // it needs at its full length (the captions in the chosen language), so that no item starts behind a chevron.
    if (fStoredState->FirstStart())
        TopDock->WrapRowsAtFullLength();
    fView->Show();
}

// Every modified document is settled before anything closes, so a Cancel keeps the program and all its
// documents as they were.
void TMainForm::FormCloseQuery(TObject*, bool& CanClose) {
    if (!fSettings->ExitConfirmed() || !fDocuments->SettleAll())
        CanClose = false;
}

void TMainForm::FormClose(TObject*, TCloseAction& Action) {
    fDocuments->CloseAll();
    // Shortcuts that cannot be written are told; the projects are still written after them.
    try {
        fKeys->SaveShortcuts();
    } catch (const Exception& E) {
        MessageDlg(E.Message(), mtWarning, {mbOK});
    }
    fSidePanel->SaveProjects();
    Action = caFree;
}
