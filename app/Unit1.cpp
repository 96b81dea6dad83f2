// The main window: documents in tabs, the file and editing commands, and the window's lifecycle.
#include "app/Unit1.h"

#include "app/MainMenuCommands.h"
#include "app/MainMenuTable.h"
#include "app/NamedComponents.h"
#include "app/ProgramFolder.h"
#include "app/SpellChecker.h"
#include "app/XmlCollections.h"
#include "controls/KitTipOfDay.h"
#include "editor/SrcAutoCorrect.h"

#include "editor/SrcEdit.h"
#include "editor/SrcEditKeyCmds.h"
#include "highlighters/SrcHighlighterCpp.h"
#include "highlighters/SrcHighlighterCss.h"
#include "highlighters/SrcHighlighterHtml.h"
#include "highlighters/SrcHighlighterJScript.h"
#include "highlighters/SrcHighlighterJava.h"
#include "highlighters/SrcHighlighterMulti.h"
#include "highlighters/SrcHighlighterPHP.h"
#include "highlighters/SrcHighlighterPas.h"
#include "highlighters/SrcHighlighterPerl.h"
#include "highlighters/SrcHighlighterPython.h"
#include "highlighters/SrcHighlighterSQL.h"
#include "highlighters/SrcHighlighterVBScript.h"
#include "highlighters/SrcHighlighterXML.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/ShortCuts.h"
#include "platform/win/Registry.h"
#include "support/KitPlacemnt.h"
#include "toolbars/BarDock.h"
#include "toolbars/BarItem.h"
#include "toolbars/BarItemPopup.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiContainers.h"
#include "toolbars/UiExtItems.h"
#include "toolbars/UiItems.h"

#include <mapi.h>
#include <shellapi.h>

// Builds the main window and carries out its file, editing and closing commands. The constructor
// makes the components and attaches the event handlers; FormCreate adds bars, menu and
// collections, and FormShow loads most of the stored data and a file from the command line.
// Commands reach their document through ActiveDocument, which also refreshes fCurrentDocument, and
// PageControlChange brings caption, focus and settings in line after a switch. Closing goes
// through FormCloseQuery, which settles modified documents, and then FormClose, which frees them
// and writes shortcuts and projects.
TMainForm* MainForm = nullptr;

namespace {

constexpr char kMainCaption[] = "Quillverse 2";
constexpr TColor kDocumentsColor = 0x00CCBDBD;
constexpr int kDocumentImage = 26;
// Descriptions and patterns alternate, separated by '|', and a ';' parts the patterns of one
// entry. A new file type therefore needs both halves.
constexpr char kOpenFilter[] =
    "HTML Document (*.htm,*.html)|*.htm;*.html|Java Files (*.java)|*.java|SQL Files (*.sql)|*.sql|PHP Files "
    "(*.php,*.php3,*.phtml)|*.php;*.php3;*.phtml|Perl Files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi|XML Document "
    "(*.xml)|*.xml|Cascading Stylesheets (*.css)|*.css|All file type(*.*)|*.*";
// The data folders, in the order they are made; "temp" holds the work files of the preview commands.
constexpr const char* kDataFolders[] = {
    "dic", "help", "ini", "ini\\highlighter", "language", "plugins", "snippets", "template", "utils", "temp"};

// An empty name would match the top-level entries, whose Parent is empty. Both callers deal with
// separators before they ask.
bool HasChildren(std::string_view Name) {
    for (const TMenuEntry& Entry : MainMenuEntries())
        if (Entry.Parent == Name)
            return true;
    return false;
}

// The kinds are tested before the children: a split button that has children must still become a
// combo, not a plain submenu. The new item belongs to Owner.
TBarCustomItem* NewMenuItem(TComponent* Owner, const TMenuEntry& Entry) {
    if (Entry.Kind == mekSeparator)
        return new TUiSeparatorItem(Owner);
    if (Entry.Kind == mekSplitButton) {
        auto* Button = new TUiSubmenuItem(Owner);
        Button->SetDropdownCombo(true);
        return Button;
    }
    if (Entry.Kind == mekEdit)
        return new TUiEditItem(Owner);
    if (Entry.Kind == mekSubmenu || HasChildren(Entry.Name))
        return new TUiSubmenuItem(Owner);
    return new TUiItem(Owner);
}

// The item list an entry's parent names: a menu item, or the items of a toolbar or popup menu.
TBarCustomItem* ParentItems(TComponent* Parent) {
    // Toolbars and popup menus are not items themselves but hold a list of them, so they are tried
    // before the component is taken as an item.
    if (auto* Toolbar = As<TBarCustomToolbar>(Parent))
        return Toolbar->Items();
    if (auto* Popup = As<TBarPopupMenu>(Parent))
        return Popup->Items();
    return As<TBarCustomItem>(Parent);
}

// BuildMenu ties these handlers to items by exact name. A name that matches no menu entry is
// simply not used, so an item renamed in the menu table has to be renamed here too.
constexpr TMenuCommand kFileMenuCommands[] = {
    {"New1", &TMainForm::FileNewItemClick},
    {"Open1", &TMainForm::Open1Click},
    {"Save1", &TMainForm::SaveDocument},
    {"SaveAs1", &TMainForm::SaveDocumentAs},
    {"Saveall1", &TMainForm::Saveall1Click},
    {"Reload1", &TMainForm::Reload1Click},
    {"OpenFileDir1", &TMainForm::OpenFileDir1Click},
    {"SendtoMail1", &TMainForm::SendActiveDocumentAsMail},
    {"Close1", &TMainForm::CloseDocument},
    {"Closeall1", &TMainForm::Closeall1Click},
    {"Exit1", &TMainForm::FileExitItemClick},
    // Opening the File menu.
    {"FileMenu", &TMainForm::FileMenuClick},
    // The same commands on the Standart toolbar and in the document tabs' popup menu.
    {"TBItem17", &TMainForm::FileNewItemClick},
    {"UiSubmenuItem2", &TMainForm::Open1Click},
    {"TBItem15", &TMainForm::SaveDocument},
    {"TBItem13", &TMainForm::SendActiveDocumentAsMail},
    {"UiItem24", &TMainForm::SaveDocument},
    {"UiItem18", &TMainForm::Saveall1Click},
    {"UiItem20", &TMainForm::CloseDocument},
    {"UiItem21", &TMainForm::Closeall1Click},
};

constexpr TMenuCommand kEditMenuCommands[] = {
    {"Undo1", &TMainForm::Undo1Click},
    {"Redo1", &TMainForm::Redo1Click},
    {"Cut1", &TMainForm::Cut1Click},
    {"Copy1", &TMainForm::Copy1Click},
    {"Paste1", &TMainForm::Paste1Click},
    {"Delete1", &TMainForm::Delete1Click},
    {"SelectAll1", &TMainForm::SelectAll1Click},
    // The same commands on the Edit toolbar and in the documents' editing popup menu.
    {"TBItem3", &TMainForm::Cut1Click},
    {"TBItem2", &TMainForm::Copy1Click},
    {"TBItem1", &TMainForm::Paste1Click},
    {"UiItem123", &TMainForm::Undo1Click},
    {"UiItem124", &TMainForm::Redo1Click},
    {"UiItem125", &TMainForm::Cut1Click},
    {"UiItem126", &TMainForm::Copy1Click},
    {"UiItem127", &TMainForm::Paste1Click},
    {"UiItem128", &TMainForm::Delete1Click},
    {"UiItem129", &TMainForm::SelectAll1Click},
};

} // namespace

// The span points at a constant array with static storage, so it stays valid for the whole run of
// the program.
std::span<const TMenuCommand> FileMenuCommands() {
    return kFileMenuCommands;
}

std::span<const TMenuCommand> EditMenuCommands() {
    return kEditMenuCommands;
}

// ---- TMTabSheet ----------------------------------------------------------------------------------------

TMTabSheet::TMTabSheet(TComponent* AOwner) : TDocTabSheet(AOwner) {
    // The form owns the editor while the tab sheet is its parent, so the editor's name lives among
    // the form's component names. FileNewItemClick replaces the temporary name, which leaves it
    // free for the next tab.
    Editor = new TSrcEdit(AOwner);
    Editor->SetName("SrcEditTmp");
    Editor->SetParent(this);
    Editor->SetAlign(alClient);
    // Tab is typed into the document instead of moving the focus to another control.
    Editor->SetWantTabs(true);
    // No setting names it, so it holds whatever the settings give: Tab over several lines indents them.
    Editor->SetOptionFlag(eoTabIndent, true);
    Editor->Gutter()->SetShowLineNumbers(true);
    Editor->SetVisible(true);
    SetImageIndex(kDocumentImage);
}

// ---- TMainForm: construction ---------------------------------------------------------------------------

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
    TLoadingScope Loading(this);
    SetName("MainForm");
    SetCaption(kMainCaption);
    SetColor(clAppWorkSpace);
    // The form gets key presses before the focused control does.
    SetKeyPreview(true);
    SetBounds(40, 30, 900, 640);
    SetWindowState(wsMaximized);

    // Made before the bars, because BuildBars attaches a popup menu to it and the document
    // commands ask it for the active page.
    PageControl = Named<TDocPageControl>(this, "PageControl");
    PageControl->SetParent(this);
    PageControl->SetAlign(alClient);
    PageControl->SetHotTrack(true);
    PageControl->SetTabStyle(TDocPageControl::tsDotNet);
    PageControl->SetTabHeight(20);
    PageControl->TabMargin()->SetLeftMargin(4);
    PageControl->TabMargin()->SetTopMargin(2);
    PageControl->SetTabOverlap(0);
    PageControl->SetActiveColor(0x00F0C9A6);
    PageControl->SetActiveColorTo(0x00F0C9A6);
    PageControl->SetTabHoverColor(0x00E1FFFF);
    PageControl->SetTabHoverColorTo(clWhite);
    PageControl->SetTabBorderColor(clBlack);
    PageControl->SetTabBackGroundColor(kDocumentsColor);
    PageControl->OnChange = {this, &TMainForm::PageControlChange};

    // The slot is the numeric value of the language, and LanguageHighlighter reads it back by the
    // same value without a range check. A language added to TDocLanguage needs its slot filled
    // here. Documents of one language share the one highlighter.
    fHighlighters[static_cast<int>(TDocLanguage::dlCpp)] = Named<TSrcCppHighlighter>(this, "SrcCppHighlighter1");
    fHighlighters[static_cast<int>(TDocLanguage::dlCss)] = Named<TSrcCssHighlighter>(this, "SrcCssHighlighter1");
    fHighlighters[static_cast<int>(TDocLanguage::dlHTML)] = Named<TSrcHTMLHighlighter>(this, "SrcHTMLHighlighter1");
    fHighlighters[static_cast<int>(TDocLanguage::dlJava)] = Named<TSrcJavaHighlighter>(this, "SrcJavaHighlighter1");
    fHighlighters[static_cast<int>(TDocLanguage::dlJScript)] =
        Named<TSrcJScriptHighlighter>(this, "SrcJScriptHighlighter1");
    fHighlighters[static_cast<int>(TDocLanguage::dlPas)] = Named<TSrcPasHighlighter>(this, "SrcPasHighlighter1");
    fHighlighters[static_cast<int>(TDocLanguage::dlPerl)] = Named<TSrcPerlHighlighter>(this, "SrcPerlHighlighter1");
    fHighlighters[static_cast<int>(TDocLanguage::dlPHP)] = Named<TSrcPHPHighlighter>(this, "SrcPHPHighlighter1");
    fHighlighters[static_cast<int>(TDocLanguage::dlPython)] =
        Named<TSrcPythonHighlighter>(this, "SrcPythonHighlighter1");
    fHighlighters[static_cast<int>(TDocLanguage::dlSQL)] = Named<TSrcSQLHighlighter>(this, "SrcSQLHighlighter1");
    fHighlighters[static_cast<int>(TDocLanguage::dlVBScript)] =
        Named<TSrcVBScriptHighlighter>(this, "SrcVBScriptHighlighter1");
    fHighlighters[static_cast<int>(TDocLanguage::dlXML)] = Named<TSrcXMLHighlighter>(this, "SrcXMLHighlighter1");
    // Kept outside the language table, so LanguageHighlighter does not return it.
    fWebHighlighter = Named<TSrcMultiHighlighter>(this, "SrcWebHighlighter");

    OpenDialog1 = Named<TOpenDialog>(this, "OpenDialog1");
    OpenDialog1->SetFilter(kOpenFilter);
    // Several files may be chosen at once, which is why Open1Click walks through the dialog's list
    // instead of taking a single name.
    OpenDialog1->SetOptions({ofHideReadOnly, ofAllowMultiSelect, ofFileMustExist, ofEnableSizing});
    // The save dialog keeps its question before replacing a file: a silent replace loses the old file.
    SaveDialog = Named<TSaveDialog>(this, "SaveDialog");

    // The tips show when the window first shows, and only once the user has asked for them at start (the
    // stored options); the tips are loaded by then.
    KitTipOfDay1 = Named<TKitTipOfDay>(this, "KitTipOfDay1");
    KitTipOfDay1->SetOptions({toShowWhenFormShown});
    qenSpeller1 = Named<TqenSpeller>(this, "qenSpeller1");
    AutoCorrect1 = Named<TSrcAutoCorrect>(this, "AutoCorrect1");
    FormStorage1 = Named<TKitFormStorage>(this, "FormStorage1");
    // Only the first argument is kept. The file itself is opened in FormShow, when the menus and
    // bars that a document relies on have been built.
    if (__argc > 1)
        CommandLineFile = __argv[1];
    OnCreate = {this, &TMainForm::FormCreate};
    OnShow = {this, &TMainForm::FormShow};
    OnCloseQuery = {this, &TMainForm::FormCloseQuery};
    OnClose = {this, &TMainForm::FormClose};
}

TMainForm::~TMainForm() {
    // The global is cleared only if it points to this window, so destroying another instance
    // leaves it alone.
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::BuildDocks() {
    // The docks come first in FormCreate, because the toolbars and tool windows are placed into
    // them as they are made.
    TopDock = Named<TUiDock>(this, "TopDock");
    TopDock->SetPosition(dpTop);
    LeftDock = Named<TUiDock>(this, "LeftDock");
    LeftDock->SetPosition(dpLeft);
    RightDock = Named<TUiDock>(this, "RightDock");
    RightDock->SetPosition(dpRight);
    BottomDock = Named<TUiDock>(this, "BottomDock");
    BottomDock->SetPosition(dpBottom);
    for (TBarDock* Dock : {TopDock, LeftDock, RightDock, BottomDock}) {
        Dock->SetColor(kDocumentsColor);
        Dock->SetParent(this);
    }
}

// The toolbars and tool windows stand empty in their default places; each group of commands fills its own,
// and the form storage moves them where the user left them.
void TMainForm::BuildBars() {
    // Row is the dock row within TopDock: the menu stands in row 0, the four command bars share
    // row 1 and the editing palette has row 2.
    const auto NewBar = [this](const char* Name, const char* Caption, int Row) {
        auto* Bar = NewToolbar<TUiToolbar>(this);
        Bar->SetName(Name);
        Bar->SetCaption(Caption);
        Bar->SetDockRow(Row);
        Bar->SetCurrentDock(TopDock);
        return Bar;
    };
    Menu = NewBar("Menu", "Menu", 0);
    // Entries of the menu table without a parent land in this bar, see BuildMenu.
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
    // This window may move between the left and right docks only, where it takes the full length.
    TBToolWindow2->SetDockableTo({dpLeft, dpRight});
    TBToolWindow2->SetFullSize(true);
    TBToolWindow2->SetCloseButtonWhenDocked(true);

    UiPopupMenu1 = Named<TUiPopupMenu>(this, "UiPopupMenu1");
    UiPopupMenu3 = Named<TUiPopupMenu>(this, "UiPopupMenu3");
    // The tabs get this menu once; UiPopupMenu3 is given to a document in PageControlChange.
    PageControl->SetPopupMenu(UiPopupMenu1);
}

void TMainForm::BuildMenu() {
    // Every group's commands; a group built later adds its table here.
    const std::span<const TMenuCommand> CommandTables[] = {
        FileMenuCommands(),        EditMenuCommands(),    TagsMenuCommands(),
        TextMenuCommands(),        SearchMenuCommands(),  ExternalProgramsMenuCommands(),
        SettingsMenuCommands(),    SpellMenuCommands(),   PrintMenuCommands(),
        NewDocumentMenuCommands(), WizardsMenuCommands(), ViewMenuCommands(),
        PicturesMenuCommands(),
    };
    // Items are made in table order and a parent is looked up by name, so a parent has to stand
    // before its children. Toolbars and popup menus count as parents too, which is why BuildBars
    // runs first.
    for (const TMenuEntry& Entry : MainMenuEntries()) {
        TBarCustomItem* Item = NewMenuItem(this, Entry);
        Item->SetName(AnsiString(Entry.Name));
        Item->SetCaption(AnsiString(Entry.Caption));
        Item->SetHint(AnsiString(Entry.Hint));
        Item->SetShortCut(TextToShortCut(Entry.ShortCut));
        (Entry.Parent.empty() ? Menu->Items() : ParentItems(FindComponent(AnsiString(Entry.Parent))))->Add(Item);
        // A separator has neither a handler nor an enabled state to set.
        if (Entry.Kind == mekSeparator)
            continue;
        // A submenu filled at run time stays disabled until its list holds something.
        bool Enabled = HasChildren(Entry.Name);
        // The search does not stop at a match: if two tables name the same item, the later handler
        // replaces the earlier one. Save1, for instance, gets SaveDocument and is enabled, while
        // an item with neither a command nor children ends up disabled.
        for (std::span<const TMenuCommand> Commands : CommandTables)
            for (const TMenuCommand& Command : Commands)
                if (Command.Name == Entry.Name) {
                    Item->OnClick = {this, Command.Handler};
                    Enabled = true;
                }
        Item->SetEnabled(Enabled);
    }
}

// The lookup goes by component name, not by caption, and the result is usable only when that
// component is a bar item.
TBarCustomItem* TMainForm::MenuItem(const AnsiString& Name) const {
    return As<TBarCustomItem>(FindComponent(Name));
}

// Language must be one of the enum's values, as it indexes the array directly.
TSrcCustomHighlighter* TMainForm::LanguageHighlighter(TDocLanguage Language) const {
    return fHighlighters[static_cast<int>(Language)];
}

// ---- Lifecycle -----------------------------------------------------------------------------------------

void TMainForm::FormCreate(TObject*) {
    // The bars dock once the window's stored description has been read.
    BuildDocks();
    // The bars need the docks, and the menu entries need the bars and popup menus as parents, so
    // these three calls keep their order.
    BuildBars();
    BuildMenu();
    BuildRecentFiles();
    qenSpeller1->LoadDictionary(ProgramFolder() + "dic\\quillverse.dic");
    qenSpeller1->LoadUserDictionary(ProgramFolder() + "dic\\user.dic");
    // The first new document becomes Untitled1.
    fNewDocumentCounter = 1;
    LoadTips();
    CreateLanguageAndSearch();
    // These four collections start empty here and are loaded when the window shows; the scripts,
    // by contrast, are loaded within this method.
    Smileys = std::make_unique<TSmileyCollection>();
    Specials = std::make_unique<TSpecialCollection>();
    Programms = std::make_unique<TProgrammCollection>();
    Projects = std::make_unique<TProjectCollection>();
    CreateDataFolders();
    FormStorage1->SetIniFileName(SettingsFile());
    Scripts = std::make_unique<TScriptCollection>();
    LoadCollection(*Scripts, "ini\\script.xml");
    CreateTagsArea();
    BuildSidePanelAndRunBox();
    CreateWizardsArea();
    CreatePicturesArea();
    CreateViewArea();
    BindStoredProperties();
    CreateSettingsArea();
    // The print component and its dialogs are made on first use.
    LoadPlugins();
}

// Path is relative to the program's folder. A failure is told to the user and returned as false
// instead of thrown, so one damaged file does not stop the start. FormShow keeps the answer for
// the projects.
bool TMainForm::LoadCollection(TXMLCollection& Collection, const char* RelativePath) {
    const AnsiString FileName = ProgramFolder() + RelativePath;
    try {
        Collection.LoadFromFile(FileName);
        return true;
    } catch (const Exception& E) {
        ReportDataFileFailure(FileName, E);
        return false;
    }
}

void TMainForm::ReportDataFileFailure(const AnsiString& FileName, const Exception& Error) {
    MessageDlg(FileName + ": " + Error.Message() + "\nThe program goes on with what could be read; the file is kept.",
               mtWarning, {mbOK});
}

// Runs each time FormShow does, so the entry follows the program when its folder has moved. The
// true passed to OpenKey creates a missing key, and a registry error raised as an Exception is
// swallowed so that the start goes on.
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

void TMainForm::CreateDataFolders() {
    // CreateDirectoryA makes a single level, so "ini" has to come before "ini\highlighter" in the
    // list. Folders that exist are left untouched.
    for (const char* Folder : kDataFolders) {
        const AnsiString Path = ProgramFolder() + Folder;
        if (!DirectoryExists(Path))
            ::CreateDirectoryA(Path.c_str(), nullptr);
    }
}

void TMainForm::FormShow(TObject*) {
    AutoCorrect1->LoadFromIni(ProgramFolder() + "ini\\replace.ini", "Replace");
    RegisterViewSourceEditor(Application->ExeName());
    // Both collections are read before FillInsertLists, which comes right after them.
    LoadCollection(*Specials, "snippets\\special.xml");
    LoadCollection(*Smileys, "snippets\\smiley.xml");
    FillInsertLists();
    // The answer decides whether FormClose may write project.xml: after a failed load the file is
    // kept instead of being replaced by an incomplete list.
    fProjectsLoaded = LoadCollection(*Projects, "ini\\project.xml");
    // A first argument that names no existing file is passed over without a message.
    if (!CommandLineFile.empty() && FileExists(CommandLineFile))
        OpenFile(CommandLineFile);
    LoadHighlighterSettings();
    ApplyStoredLanguage();
    LoadSidePanel();
    LoadProgramms();
    ApplyStartLockStates();
    LoadShortcuts();
    FillKeyManagerTree();
    ShowViewArea();
}

// Every modified document is settled before anything closes, so a Cancel keeps the program and all its
// documents as they were.
void TMainForm::FormCloseQuery(TObject*, bool& CanClose) {
    const TIniFile Settings(SettingsFile());
    // Only the exact text "True" brings up the question; a missing setting reads as "False" and
    // goes straight on to the documents.
    if (Settings.ReadString("TSetting", "FlatCheckBox1_Checked", "False") == "True" &&
        MessageDlg("Exit the Quillverse?", mtConfirmation, {mbYes, mbNo}) != mrYes) {
        CanClose = false;
        return;
    }
    for (int Index = 0; Index < PageControl->PageCount(); ++Index) {
        auto* Document = static_cast<TMTabSheet*>(PageControl->Pages(Index));
        // Documents are settled in tab order. A Cancel at the third one stops the closing, but
        // what was saved for the first two stays saved.
        if (!SettleModifiedDocument(Document)) {
            CanClose = false;
            return;
        }
    }
    // A document answered with No is still marked as modified. This flag keeps CloseDocument from
    // asking about it a second time while FormClose closes the tabs.
    fDocumentsSettled = true;
}

// Runs after FormCloseQuery has agreed, so Closeall1Click frees the tabs without further
// questions. Shortcuts and projects are written afterwards.
void TMainForm::FormClose(TObject* Sender, TCloseAction& Action) {
    Closeall1Click(Sender);
    // Shortcuts that cannot be written are told; the projects are still written after them.
    try {
        SaveShortcuts();
    } catch (const Exception& E) {
        MessageDlg(E.Message(), mtWarning, {mbOK});
    }
    if (fProjectsLoaded)
        Projects->SaveToFile(ProgramFolder() + "ini\\project.xml");
    // The window frees itself once it has closed, and its destructor then clears MainForm.
    Action = caFree;
}

// ---- Documents -----------------------------------------------------------------------------------------

TMTabSheet* TMainForm::ActiveDocument() {
    // Has a side effect: with an active page, fCurrentDocument is set to it. The cast relies on
    // the pages being TMTabSheet objects, as FileNewItemClick makes them, so another kind of tab
    // must not be added to this control.
    if (auto* Page = static_cast<TMTabSheet*>(PageControl->ActivePage()))
        fCurrentDocument = Page;
    else
        return nullptr;
    return fCurrentDocument;
}

// Serves as the tab control's change event and is also called directly after a document is made,
// loaded, freed or saved with the others. It has to cope with there being no page at all.
void TMainForm::PageControlChange(TObject*) {
    PageControl->SetVisible(true);
    // The bare title is set first and stays if no document is active.
    SetCaption(kMainCaption);
    if (PageControl->CanFocus())
        PageControl->SetFocus();
    if (TMTabSheet* Document = ActiveDocument()) {
        Document->SetPopupMenu(UiPopupMenu3);
        SetCaption(AnsiString(kMainCaption) + " - [" + Document->FileName + "]");
        // Keys go to the document, not to the tab strip: after a tab is opened, switched to or closed the user
        // types on without a click.
        if (!Showing() || Document->Editor->CanFocus())
            SetActiveControl(Document->Editor);
        // Applied at each switch, so a tab opened earlier takes on changed settings when the user
        // returns to it.
        ApplyEditorSettings(Document->Editor);
    } else {
        fCurrentDocument = nullptr;
    }
    SyncParserMenu();
}

// Makes a tab with a page skeleton and leaves it in fCurrentDocument, where OpenFileInNewTab picks
// it up. The counter only goes up, so after Untitled1 is closed the next one is Untitled2, and the
// component names TabSheetN and SrcEditN are not used twice.
void TMainForm::FileNewItemClick(TObject* Sender) {
    const AnsiString Number = IntToStr(fNewDocumentCounter);
    SetColor(kDocumentsColor);
    PageControl->SetVisible(true);
    auto* Document = new TMTabSheet(this);
    fCurrentDocument = Document;
    Document->SetName("TabSheet" + Number);
    Document->SetCaption("Untitled" + Number);
    Document->SetPageControl(PageControl);
    Document->Editor->SetName("SrcEdit" + Number);
    Document->SetVisible(true);
    Document->Editor->Lines()->SetText(NewDocumentSkeleton(DateTimeToStr(Now())));
    Document->Editor->SetHighlighter(LanguageHighlighter(TDocLanguage::dlHTML));
    if (Showing() && Document->Editor->CanFocus())
        SetActiveControl(Document->Editor);
    // The page is made active before PageControlChange is called, because that method works on the
    // active page.
    PageControl->SetActivePage(Document);
    ++fNewDocumentCounter;
    PageControlChange(Sender);
}

// A file that cannot be read closes the tab made for it again: a skeleton left under the file's name could
// be saved over the file.
void TMainForm::OpenFileInNewTab(const AnsiString& FileName) {
    FileNewItemClick(this);
    // The pointer is kept locally, since fCurrentDocument can change with the active page.
    TMTabSheet* Document = fCurrentDocument;
    try {
        Document->SetCaption(ExtractFileName(FileName));
        Document->Editor->Lines()->LoadFromFile(FileName);
    } catch (...) {
        FreeDocument(Document);
        throw;
    }
    // Loading must not leave the document marked as modified, or closing it would ask about a file
    // nobody has edited.
    Document->Editor->SetModified(false);
    // The name is set only after the load has succeeded, so the skeleton text is not tied to the
    // file while loading can still fail. The caption and the warning below both read it.
    Document->FileName = FileName;
    // The new tab already has the HTML highlighter. Taking it off first makes the next call a real
    // change for an HTML file as well.
    Document->Editor->SetHighlighter(nullptr);
    Document->Editor->SetHighlighter(LanguageHighlighter(DocLanguageOfFile(FileName)));
    PageControlChange(this);
    WarnAboutLoadNotices(Document);
}

// What the lines no longer show is told before the document can be saved over its file.
void TMainForm::WarnAboutLoadNotices(TMTabSheet* Document) {
    // Both notices can apply to one file; their sentences are then joined in a single message.
    // With none, nothing is shown.
    const TSrcLoadNotices Notices = Document->Editor->Lines()->LoadNotices();
    AnsiString Message;
    if (Notices.Contains(lnZeroBytes))
        Message += "The file holds zero bytes; each one was taken as a line end. ";
    if (Notices.Contains(lnUtf16ByteOrderMark))
        Message += "The file is UTF-16 text, not single-byte text. ";
    if (!Message.empty())
        MessageDlg(Document->FileName + ": " + Message + "Saving writes the lines as they are shown.", mtWarning,
                   {mbOK});
}

void TMainForm::Open1Click(TObject*) {
    if (!OpenDialog1->Execute())
        return;
    TStrings* Files = OpenDialog1->Files();
    // Each chosen file gets its own tab and a place in the recent list, and the last one opened
    // stays active.
    for (int Index = 0; Index < Files->Count(); ++Index) {
        const AnsiString FileName = Files->Get(Index);
        MRUList->Add(FileName);
        OpenFileInNewTab(FileName);
    }
}

void TMainForm::MRUListClick(TObject*, const AnsiString& FileName) {
    OpenFileInNewTab(FileName);
}

void TMainForm::SaveEditorLines(TMTabSheet* Document, const AnsiString& FileName) {
    // The modified mark goes only after the write has returned. If SaveToFile throws, the document
    // still counts as unsaved and closing it asks again.
    Document->Editor->Lines()->SaveToFile(FileName);
    Document->Editor->SetModified(false);
}

void TMainForm::SaveDocument(TObject* Sender) {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    // A document without a file name has not been saved or loaded yet, so it is sent to the dialog
    // for one.
    if (Document->FileName.empty())
        SaveDocumentAs(Sender);
    else
        SaveEditorLines(Document, Document->FileName);
}

void TMainForm::SaveDocumentAs(TObject*) {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    // An unnamed document offers its tab caption, for instance Untitled3, as the file name.
    SaveDialog->SetFileName(Document->FileName.empty() ? Document->Caption() : Document->FileName);
    // Cancelling leaves the name and the modified mark alone, which is how SettleModifiedDocument
    // notices that nothing was saved.
    if (!SaveDialog->Execute())
        return;
    Document->FileName = SaveDialog->FileName();
    SaveEditorLines(Document, Document->FileName);
    Document->SetCaption(ExtractFileName(Document->FileName));
}

bool TMainForm::SettleModifiedDocument(TMTabSheet* Document) {
    // This is a loop because Yes need not end in a save: if the save dialog is cancelled, the
    // document is still modified and the question returns. A finished save ends the loop, No
    // returns true with the changes unsaved, and Cancel or closing the box returns false.
    while (Document->Editor->Modified()) {
        // SaveDocument works on the active page, so this document has to be active before the
        // question can be answered with Yes.
        PageControl->SetActivePage(Document);
        fCurrentDocument = Document;
        switch (MessageDlg(Document->Caption() + " has been modified. Would you like to save it first?", mtWarning,
                           {mbYes, mbNo, mbCancel})) {
        case mrYes:
            SaveDocument(this);
            break;
        case mrNo:
            return true;
        default:
            return false;
        }
    }
    return true;
}

void TMainForm::FreeDocument(TMTabSheet* Document) {
    // The pointer is dropped before the delete, so that nothing reached from PageControlChange
    // finds a freed document in it.
    if (fCurrentDocument == Document)
        fCurrentDocument = nullptr;
    delete Document;
    PageControlChange(this);
    // Has to follow PageControlChange, which makes the tab control visible again. With the last
    // tab gone, the empty control is hidden and the window's own colour shows.
    if (PageControl->PageCount() == 0) {
        SetColor(clBtnShadow);
        PageControl->SetVisible(false);
    }
}

void TMainForm::CloseDocument(TObject* Sender) {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    // Once FormCloseQuery has settled the documents, the question is skipped. After a Cancel the
    // tab stays, and the refresh updates the window for it.
    if (fDocumentsSettled || SettleModifiedDocument(Document))
        FreeDocument(Document);
    else
        PageControlChange(Sender);
}

void TMainForm::Closeall1Click(TObject* Sender) {
    TDocTabSheet* Before = nullptr;
    // Ends when no page is left or when CloseDocument has left the same page active, which means
    // the user cancelled. Without the second test a Cancel would bring the question up endlessly.
    // Before is only compared, not followed, because its tab may be gone.
    while (PageControl->ActivePage() && PageControl->ActivePage() != Before) {
        Before = PageControl->ActivePage();
        CloseDocument(Sender);
    }
}

// Only what changed is written: an unchanged document keeps its file as it is, and an unchanged new one is
// not asked for a name.
void TMainForm::Saveall1Click(TObject* Sender) {
    // Saving acts on the active page, so the loop has to switch tabs; the page the user was on is
    // kept here and made active again at the end.
    TMTabSheet* Remembered = ActiveDocument();
    if (!Remembered)
        return;
    for (int Index = 0; Index < PageControl->PageCount(); ++Index) {
        auto* Document = static_cast<TMTabSheet*>(PageControl->Pages(Index));
        // A new document that was changed but has no name goes through the save dialog; cancelling
        // there just moves on to the next tab.
        if (!Document->Editor->Modified())
            continue;
        PageControl->SetActivePage(Document);
        SaveDocument(Sender);
    }
    PageControl->SetActivePage(Remembered);
    PageControlChange(Sender);
}

void TMainForm::Reload1Click(TObject*) {
    TMTabSheet* Document = ActiveDocument();
    // A document without a file has nothing to reload from.
    if (!Document || Document->FileName.empty())
        return;
    // Reloading replaces the text in the editor, so it happens only after a clear Yes.
    if (MessageDlg("Reload file" + Document->FileName + "! Continue?", mtConfirmation, {mbYes, mbCancel}) == mrYes)
        Document->Editor->Lines()->LoadFromFile(Document->FileName);
}

void TMainForm::OpenFileDir1Click(TObject*) {
    TMTabSheet* Document = ActiveDocument();
    if (!Document || Document->FileName.empty())
        return;
    const AnsiString Folder = ExtractFilePath(Document->FileName);
    // The folder may have been removed since the file was opened, so it is checked before the
    // shell is asked to show it.
    if (DirectoryExists(Folder))
        ::ShellExecuteA(Handle(), "open", Folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TMainForm::SendActiveDocumentAsMail(TObject*) {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    // Starting from failure covers a library that cannot be loaded and one without MAPISendMail;
    // both end in the error message below.
    ULONG Result = MAPI_E_FAILURE;
    if (HMODULE Library = ::LoadLibraryA(MailLibrary.c_str())) {
        // GetProcAddress hands every entry point out under one generic type.
        if (auto Send =
                reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(::GetProcAddress(Library, "MAPISendMail")))) {
            // MAPI takes a pointer to writable text, so the text is copied into a local string
            // that lives until the call returns.
            AnsiString Body = Document->Editor->Lines()->Text();
            MapiMessage Message{};
            Message.lpszNoteText = Body.data();
            // MAPI_DIALOG lets the user see and address the message before it goes out. Only the
            // body is filled in; subject and recipients are left to that window. The library is
            // released after the call, since the function's code lies in it.
            Result = Send(0, reinterpret_cast<ULONG_PTR>(Handle()), &Message,
                          MAPI_LOGON_UI | MAPI_NEW_SESSION | MAPI_DIALOG, 0);
        }
        ::FreeLibrary(Library);
    }
    if (Result != SUCCESS_SUCCESS)
        MessageDlg("Error", mtError, {mbOK});
}

void TMainForm::FileExitItemClick(TObject*) {
    // Close leads through FormCloseQuery, so leaving by the menu asks the same questions as the
    // window's close button.
    Close();
}

// ---- Editing commands ----------------------------------------------------------------------------------

void TMainForm::Undo1Click(TObject*) {
    // The editing commands share this pattern: with no document open they do nothing, so their
    // menu items need not be disabled.
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->Undo();
}

void TMainForm::Redo1Click(TObject*) {
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->Redo();
}

void TMainForm::Cut1Click(TObject*) {
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->CutToClipboard();
}

void TMainForm::Copy1Click(TObject*) {
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->CopyToClipboard();
}

void TMainForm::Paste1Click(TObject*) {
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->PasteFromClipboard();
}

// Deletes as the Delete key does (the selection, else the character at the caret), as an edit that can be
// undone, rather than clearing the document behind its undo list.
void TMainForm::Delete1Click(TObject*) {
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->CommandProcessor(ecDeleteChar, 0, nullptr);
}

void TMainForm::SelectAll1Click(TObject*) {
    if (TMTabSheet* Document = ActiveDocument())
        Document->Editor->SelectAll();
}
