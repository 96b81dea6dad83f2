// The main window's translation and its Language menu.
#include "app/MainWindowLanguage.h"

#include "app/ChosenLanguage.h"
#include "app/Language.h"
#include "app/NamedComponents.h"
#include "app/ProgramFolder.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/Forms.h"

namespace {

// The components of the main window whose captions a language file may change, in list order; a name the
// window lacks is passed over.
constexpr const char* kCaptionComponents[] = {"Find3",
                                              "FindNext2",
                                              "Replace2",
                                              "Goto2",
                                              "GototoURL2",
                                              "WindowArrange1",
                                              "WindowCascade1",
                                              "WindowTileHorizontal1",
                                              "WindowTileVertical1",
                                              "FileMenu",
                                              "WizardNewDocument1",
                                              "New1",
                                              "Open1",
                                              "Insert1",
                                              "DateTime1",
                                              "Date1",
                                              "Time1",
                                              "DateTime2",
                                              "SpecialSymbol1",
                                              "Smiley1",
                                              "Color2",
                                              "Image3",
                                              "InsertFileNames1",
                                              "WebSafeColor1",
                                              "Tool1",
                                              "ConvertCase1",
                                              "ConvertCase2",
                                              "LowCase1",
                                              "UpperCase1",
                                              "ConverdCodePage1",
                                              "Preview1",
                                              "DefaultBrowser1",
                                              "InternetExplorer1",
                                              "Opera1",
                                              "Mozilla1",
                                              "UserBrowser1",
                                              "Parser1",
                                              "None1",
                                              "CSS1",
                                              "HTML1",
                                              "Java1",
                                              "Perl1",
                                              "PHP1",
                                              "SQL1",
                                              "XML1",
                                              "Sordet1",
                                              "SelectLine1",
                                              "AllText1",
                                              "ToolBar2",
                                              "User1",
                                              "ColorPalete1",
                                              "Edit2",
                                              "Search1",
                                              "ManagerTools1",
                                              "Standart1",
                                              "Status1",
                                              "SpecialCharacters2",
                                              "Utils1",
                                              "ImageView1",
                                              "Programm1",
                                              "SpellCheck1",
                                              "Tidy1",
                                              "ProjectManeger1",
                                              "Wizard1",
                                              "WizardBodyStyle1",
                                              "WizardFonts1",
                                              "WizardFrame1",
                                              "HTABuilder1",
                                              "WizardLocalLink1",
                                              "PhotoAlbum1",
                                              "WizardMail1",
                                              "Site1",
                                              "WizardScript1",
                                              "WizardTable1",
                                              "WizardURLLink1",
                                              "Window1",
                                              "NextWindow1",
                                              "PreviousWindow1",
                                              "HelpMenu",
                                              "HelpContents",
                                              "CSSReference1",
                                              "HTMLReference1",
                                              "Bugslist1",
                                              "Link1",
                                              "QuillverseWebSite1",
                                              "DownloadPage1",
                                              "ProjectsPage1",
                                              "ReleaseInfo1",
                                              "Feedback1",
                                              "About1",
                                              "Reopen1",
                                              "Save1",
                                              "SaveAs1",
                                              "Saveall1",
                                              "OpenFileDir1",
                                              "Reload1",
                                              "Import1",
                                              "RTP1",
                                              "Export1",
                                              "ExporttoRTF1",
                                              "SendtoMail1",
                                              "Print1",
                                              "PrintSetup1",
                                              "s1",
                                              "Setting1",
                                              "AutoCorrectPreferences1",
                                              "EditorPreferences1",
                                              "HighlighterSetting1",
                                              "HotKeys1",
                                              "Close1",
                                              "Closeall1",
                                              "Exit1",
                                              "Edit1",
                                              "Undo1",
                                              "Redo1",
                                              "Cut1",
                                              "Copy1",
                                              "Paste1",
                                              "Delete1",
                                              "SelectAll1",
                                              "Find1",
                                              "Find2",
                                              "FindNext1",
                                              "Replace1",
                                              "Goto3",
                                              "Goto1",
                                              "GototoURL1",
                                              "FindtoInternet1",
                                              "Google1",
                                              "Yahoo1",
                                              "Yandex1",
                                              "Panel3",
                                              "AntiSpam1",
                                              "Language2",
                                              "Translit1",
                                              "DeTranslit1",
                                              "ColorSheme1",
                                              "UiSubmenuItem1",
                                              "UiItem1",
                                              "UiSubmenuItem3",
                                              "Others",
                                              "UiItem113",
                                              "UiItem105",
                                              "UiItem14",
                                              "UiItem86",
                                              "UiLabelItem1",
                                              "UiSubmenuItem4",
                                              "UiSubmenuItem6",
                                              "UiSubmenuItem7",
                                              "UiSubmenuItem8",
                                              "UiSubmenuItem9",
                                              "UiSubmenuItem10",
                                              "UiItem123",
                                              "UiItem124",
                                              "UiItem125",
                                              "UiItem126",
                                              "UiItem127",
                                              "UiItem128",
                                              "UiItem129",
                                              "UiSubmenuItem11",
                                              "UiSubmenuItem14",
                                              "Bookmark01",
                                              "Bookmark11",
                                              "Bookmark21",
                                              "Bookmark31",
                                              "Bookmark41",
                                              "Bookmark51",
                                              "Bookmark61",
                                              "Bookmark71",
                                              "Bookmark81",
                                              "Bookmark91",
                                              "UiItem107",
                                              "GotoBookmark11",
                                              "MenuItem1",
                                              "MenuItem2",
                                              "MenuItem3",
                                              "MenuItem4",
                                              "MenuItem5",
                                              "MenuItem6",
                                              "MenuItem7",
                                              "MenuItem8",
                                              "MenuItem9",
                                              "UiItem17",
                                              "UiItem25",
                                              "UiItem26",
                                              "UiItem24",
                                              "UiItem18",
                                              "UiItem19",
                                              "UiItem20",
                                              "UiItem21",
                                              "UiItem121",
                                              "UiItem119",
                                              "UiItem120",
                                              "UiSubmenuItem20",
                                              "UiItem134"};
// These components show their text through LabelCaption instead of Caption, so they need a list of
// their own: CreateTranslator appends the property name per list, not per component. A name placed
// in the wrong list would be registered under a path that ends in the wrong property.
constexpr const char* kLabelCaptionComponents[] = {"KitGradientCaption1", "KitGradientCaption2", "KitGradientCaption3",
                                                   "KitGradientCaption5", "KitGradientCaption4"};

} // namespace

// Only the references are kept here. Language1 stays as the caller left it until CreateTranslator
// runs, and both SelectLanguage and ApplyStoredLanguage use that pointer without a null check, so
// CreateTranslator has to come before either of them. The window, the parts and the host must
// outlive this object.
TMainWindowLanguage::TMainWindowLanguage(TForm& Window, TLanguageComponents& Parts, THost& Host)
    : fWindow(Window), fParts(Parts), fHost(Host) {}

// Registers one path per listed component, in list order, as plain text; no component is looked up
// here. Nothing empties the path list beforehand, so the method is written for a single call at
// start.
void TMainWindowLanguage::CreateTranslator() {
    // The pointer goes into the shared parts structure first, because both loops below and the
    // later language calls reach the translator through it.
    fParts.Language1 = Named<TLanguage>(&fWindow, "Language1");
    // A path is the fixed prefix, the component's name and the property: "Find3" gives
    // "MainForm.Find3.Caption". The prefix is literal text and is not read from the window, so it
    // has to change by hand if the window's name in the language files does. Wrapping it in
    // AnsiString makes the + signs join text; two plain char pointers cannot be added.
    for (const char* Component : kCaptionComponents)
        fParts.Language1->Properties()->Add(AnsiString("MainForm.") + Component + ".Caption");
    // The same build with the other property: "KitGradientCaption1" gives
    // "MainForm.KitGradientCaption1.LabelCaption".
    for (const char* Component : kLabelCaptionComponents)
        fParts.Language1->Properties()->Add(AnsiString("MainForm.") + Component + ".LabelCaption");
}

// Appends to whatever the menu already holds and removes nothing, so a second call would list the
// same files again. The items stand in the order the search returns them, as no sorting is done.
void TMainWindowLanguage::FillLanguageMenu() {
    // "Language2" is also in kCaptionComponents, so the submenu's own caption can be translated.
    // The file items added below get no path in that list and keep their file names, which
    // LanguaClick depends on.
    TBarCustomItem* LanguageMenu = MenuItemOf(fWindow, "Language2");
    // Leaving before FindFirst means there is no open search to close on this path.
    if (!LanguageMenu)
        return;
    TSearchRec Found;
    // A status of 0 means that Found holds a match, and any other value ends the loop. With no
    // matching file, FindFirst itself returns non-zero and the body never runs. FindNext sits in
    // the loop header so that the continue below still moves on to the next entry.
    for (int Status = FindFirst(ProgramFolder() + "language\\*.lng", faAnyFile, Found); Status == 0;
         Status = FindNext(Found)) {
        // The faAnyFile mask lets folders through as well, so a folder called "old.lng" would
        // match the pattern and must be dropped here.
        if (Found.Attr & faDirectory)
            continue;
        auto* Item = new TBarCustomItem(&fWindow);
        // The caption is more than display text: LanguaClick hands it back to SelectLanguage as
        // the file name. Found.Name is the bare name with its extension, for example "German.lng".
        // Showing a friendlier text, or cutting off the extension, would break the choice unless
        // the file name were kept somewhere else on the item.
        Item->SetCaption(Found.Name);
        // One handler serves all the file items and tells them apart by Sender. It is bound to
        // this object, which therefore has to live as long as the items can be clicked.
        Item->OnClick = {this, &TMainWindowLanguage::LanguaClick};
        LanguageMenu->Add(Item);
    }
    // The loop has no return inside it, so this line is reached whichever status ended the search.
    FindClose(Found);
    // The test is on the menu's item count, not on the number of files found, so items that were
    // there before the call also keep the menu enabled. A menu that is still empty is disabled.
    LanguageMenu->SetEnabled(LanguageMenu->Count() > 0);
}

// A sender that is not a bar item is ignored. Otherwise the caption set in FillLanguageMenu
// travels on unchanged as the file name.
void TMainWindowLanguage::LanguaClick(TObject* Sender) {
    if (auto* Item = As<TBarCustomItem>(Sender))
        SelectLanguage(Item->Caption());
}

// The order of the four steps matters: name the file, translate, store the choice, then refresh
// what was copied from the captions.
void TMainWindowLanguage::SelectLanguage(const AnsiString& FileName) {
    // FileName must be a bare name, since the folder is put in front here: "German.lng" becomes
    // the program folder followed by "language\German.lng". A full path passed in would get the
    // folder twice.
    fParts.Language1->SetLanguageFile(ProgramFolder() + "language\\" + FileName);
    TranslateAndTell(fParts.Language1);
    // The value is read back from the translator rather than taken from FileName, so the stored
    // text includes the folder. ApplyStoredLanguage relies on this, because it adds no folder of
    // its own. The TIniFile is a temporary that lives only for this statement.
    TIniFile(SettingsFile()).WriteString("Language", "langfile", fParts.Language1->LanguageFile());
    // The key manager's tree is filled from the menu items' captions, so it has to be refilled
    // after the translation; done earlier, it would still show the previous language.
    fHost.FillKeyManagerTree();
}

// Unlike SelectLanguage, this neither writes the setting nor asks the host to refill the key
// manager's tree. A tree filled before this call keeps the untranslated captions, so the filling
// belongs after it.
void TMainWindowLanguage::ApplyStoredLanguage() {
    // The empty default makes a missing key and a blank value look the same, and both end at the
    // test below.
    const AnsiString Stored = TIniFile(SettingsFile()).ReadString("Language", "langfile", "");
    // With no choice stored, the translator is left untouched and the window keeps the captions it
    // already has.
    if (Stored.empty())
        return;
    // The stored text is used as it stands, being the full path that SelectLanguage wrote; a bare
    // name written into the settings by hand would not be completed with the language folder.
    fParts.Language1->SetLanguageFile(Stored);
    TranslateAndTell(fParts.Language1);
}
