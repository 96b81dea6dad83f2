// The main window's menu commands: for each group of commands, the items whose click runs a handler of the
// window, and the menu bar, toolbars and popup menus built from the menu table with those handlers. An item that
// no table names stays disabled.
#include "app/MainWindow.h"

#include "app/MainMenuTable.h"
#include "app/TagFragments.h"
#include "platform/core/ShortCuts.h"
#include "toolbars/BarItemPopup.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiExtItems.h"
#include "toolbars/UiItems.h"

#include <span>
#include <string_view>
#include <vector>

namespace {

// Each menu entry is turned into a live component and tied to its handler by name alone: the
// tables pair item names with member functions of the window, and nothing else links the two
// sides. BuildMenu makes one pass over the entries, has NewMenuItem choose the component class,
// hangs the item under the parent that ParentItems resolves, then searches the command tables for
// the entry's name. Most tables are compile-time constants, while the one behind TagsMenuCommands
// is assembled on first use from the parser captions and tag fragments. Since parents are looked
// up among components that already exist, an entry has to come after its parent in the menu table.
struct TMenuCommand {
    // Compared exactly, case included, with the entry's name in the menu table. The view does not
    // own its characters, so the text behind it must outlive the table; string literals do.
    std::string_view Name;
    // Not bound to a window until BuildMenu pairs it with one. Rows may share a handler, as the
    // TextTransformClick rows do, and the row carries no value to tell them apart, so such a
    // handler has only its TObject* argument to go by.
    void (TMainForm::*Handler)(TObject*);
};

// The File menu, the Standart toolbar and the document tabs' popup menu.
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

// The Edit menu, the Edit toolbar and the documents' editing popup menu.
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

// The text tools.
constexpr TMenuCommand kTextMenuCommands[] = {
    {"ConvertCase2", &TMainForm::TextTransformClick},
    {"LowCase1", &TMainForm::TextTransformClick},
    {"UpperCase1", &TMainForm::TextTransformClick},
    {"UiItem119", &TMainForm::TextTransformClick},
    {"UiItem120", &TMainForm::TextTransformClick},
    {"UiItem121", &TMainForm::TextTransformClick},
    {"SelectLine1", &TMainForm::TextTransformClick},
    {"AllText1", &TMainForm::TextTransformClick},
    {"AntiSpam1", &TMainForm::TextTransformClick},
    {"Translit1", &TMainForm::TextTransformClick},
    {"DeTranslit1", &TMainForm::TextTransformClick},
    {"UiItem113", &TMainForm::EncloseLinesClick},
    {"Date1", &TMainForm::DateTimeClick},
    {"Time1", &TMainForm::DateTimeClick},
    {"DateTime2", &TMainForm::DateTimeClick},
    {"UiItem82", &TMainForm::IndentClick},
    {"UiItem104", &TMainForm::UnindentClick},
    {"UiItem25", &TMainForm::PreviousTagClick},
    {"UiItem26", &TMainForm::NextTagClick},
    {"ISO88593", &TMainForm::CodePageClick},
    {"DOSKOI8R1", &TMainForm::CodePageClick},
    {"Koi8U2", &TMainForm::CodePageClick},
    {"DOSWIN1", &TMainForm::CodePageClick},
    {"DOS2", &TMainForm::CodePageClick},
    {"Koi8R2", &TMainForm::CodePageClick},
    {"Koi8U4", &TMainForm::CodePageClick},
    {"WIN2", &TMainForm::CodePageClick},
    {"KOI8RDOS1", &TMainForm::CodePageClick},
    {"ISO88592", &TMainForm::CodePageClick},
    {"Koi8U3", &TMainForm::CodePageClick},
    {"KOI8RWIN1", &TMainForm::CodePageClick},
    {"N39", &TMainForm::CodePageClick},
    {"DOS1", &TMainForm::CodePageClick},
    {"Koi8R1", &TMainForm::CodePageClick},
    {"Win1", &TMainForm::CodePageClick},
    {"WINDOS1", &TMainForm::CodePageClick},
    {"ISO88591", &TMainForm::CodePageClick},
    {"WINKOI8R1", &TMainForm::CodePageClick},
    {"Koi8U1", &TMainForm::CodePageClick},
};

// Search, go to line and the bookmarks.
constexpr TMenuCommand kSearchMenuCommands[] = {
    {"Find2", &TMainForm::FindClick},
    {"Find3", &TMainForm::FindClick},
    {"FindNext1", &TMainForm::FindNextMatch},
    {"FindNext2", &TMainForm::FindNextMatch},
    {"Replace1", &TMainForm::ReplaceClick},
    {"Replace2", &TMainForm::ReplaceClick},
    {"Goto1", &TMainForm::GotoLine},
    {"Goto2", &TMainForm::GotoLine},
    {"Bookmark01", &TMainForm::SetBookmarkClick},
    {"Bookmark11", &TMainForm::SetBookmarkClick},
    {"Bookmark21", &TMainForm::SetBookmarkClick},
    {"Bookmark31", &TMainForm::SetBookmarkClick},
    {"Bookmark41", &TMainForm::SetBookmarkClick},
    {"Bookmark51", &TMainForm::SetBookmarkClick},
    {"Bookmark61", &TMainForm::SetBookmarkClick},
    {"Bookmark71", &TMainForm::SetBookmarkClick},
    {"Bookmark81", &TMainForm::SetBookmarkClick},
    {"Bookmark91", &TMainForm::SetBookmarkClick},
    {"UiItem107", &TMainForm::ClearBookmarksClick},
    {"GotoBookmark11", &TMainForm::GotoBookmarkClick},
    {"MenuItem1", &TMainForm::GotoBookmarkClick},
    {"MenuItem2", &TMainForm::GotoBookmarkClick},
    {"MenuItem3", &TMainForm::GotoBookmarkClick},
    {"MenuItem4", &TMainForm::GotoBookmarkClick},
    {"MenuItem5", &TMainForm::GotoBookmarkClick},
    {"MenuItem6", &TMainForm::GotoBookmarkClick},
    {"MenuItem7", &TMainForm::GotoBookmarkClick},
    {"MenuItem8", &TMainForm::GotoBookmarkClick},
    {"MenuItem9", &TMainForm::GotoBookmarkClick},
};

// Browsers, the HTML checker, tools, help and the web.
constexpr TMenuCommand kExternalProgramsMenuCommands[] = {
    {"DefaultBrowser1", &TMainForm::DefaultBrowser1Click},
    {"TBItem11", &TMainForm::DefaultBrowser1Click},
    {"TBItem10", &TMainForm::NamedBrowserClick},
    {"TBItem8", &TMainForm::NamedBrowserClick},
    {"TBItem9", &TMainForm::NamedBrowserClick},
    {"TBItem7", &TMainForm::NamedBrowserClick},
    {"InternetExplorer1", &TMainForm::NamedBrowserClick},
    {"Opera1", &TMainForm::NamedBrowserClick},
    {"Mozilla1", &TMainForm::NamedBrowserClick},
    {"UserBrowser1", &TMainForm::NamedBrowserClick},
    {"Tidy1", &TMainForm::Tidy1Click},
    {"UiItem122", &TMainForm::UiItem122Click},
    {"HelpContents", &TMainForm::HelpFileClick},
    {"CSSReference1", &TMainForm::HelpFileClick},
    {"HTMLReference1", &TMainForm::HelpFileClick},
    {"ReleaseInfo1", &TMainForm::HelpFileClick},
    {"Bugslist1", &TMainForm::Bugslist1Click},
    {"Feedback1", &TMainForm::Feedback1Click},
    {"Google1", &TMainForm::WebSearchClick},
    {"Yahoo1", &TMainForm::WebSearchClick},
    {"Yandex1", &TMainForm::WebSearchClick},
    {"GototoURL1", &TMainForm::GototoURL1Click},
    {"GototoURL2", &TMainForm::GototoURL1Click},
    {"QuillverseWebSite1", &TMainForm::WebPageClick},
    {"DownloadPage1", &TMainForm::WebPageClick},
    {"ProjectsPage1", &TMainForm::WebPageClick},
    {"UiItem114", &TMainForm::WebPageClick},
    {"UiItem115", &TMainForm::WebPageClick},
    {"UiItem116", &TMainForm::WebPageClick},
    {"UiItem117", &TMainForm::WebPageClick},
    {"UiItem118", &TMainForm::WebPageClick},
    {"UiItem130", &TMainForm::WebPageClick},
    {"UiItem131", &TMainForm::WebPageClick},
    {"UiItem132", &TMainForm::WebPageClick},
    {"UiItem133", &TMainForm::WebPageClick},
};

// Settings.
constexpr TMenuCommand kSettingsMenuCommands[] = {
    {"Others", &TMainForm::OthersClick},
    {"ColorSheme1", &TMainForm::ColorSheme1Click},
    {"AutoCorrectPreferences1", &TMainForm::AutoCorrectPreferences1Click},
    {"UiItem1", &TMainForm::ProgrammSettingClick},
    {"UiItem105", &TMainForm::ScriptManagerClick},
};

// The About box and the tips.
constexpr TMenuCommand kHelpMenuCommands[] = {
    {"About1", &TMainForm::About1Click},
    {"UiItem17", &TMainForm::TipsAndTricksClick},
};

// Spelling.
constexpr TMenuCommand kSpellMenuCommands[] = {
    {"SpellCheck1", &TMainForm::SpellCheck1Click},
};

// Printing.
constexpr TMenuCommand kPrintCommands[] = {
    {"Print1", &TMainForm::PrintDocument},
    {"PrintSetup1", &TMainForm::PrintSetup1Click},
    // The same command in the document tabs' popup menu and on the Standart toolbar.
    {"UiItem19", &TMainForm::PrintDocument},
    {"TBItemPrint", &TMainForm::PrintDocument},
};

// The New Document wizard.
constexpr TMenuCommand kNewDocumentCommands[] = {
    {"WizardNewDocument1", &TMainForm::WizardNewDocument1Click},
    {"TBItemNewDocumentWizard", &TMainForm::WizardNewDocument1Click},
};

// Wizards, pictures, colours and file names.
constexpr TMenuCommand kWizardsMenuCommands[] = {
    {"WizardBodyStyle1", &TMainForm::WizardBodyStyle1Click},
    {"WizardFonts1", &TMainForm::WizardFonts1Click},
    {"WizardLocalLink1", &TMainForm::WizardLocalLink1Click},
    {"WizardMail1", &TMainForm::WizardMail1Click},
    {"WizardScript1", &TMainForm::WizardScript1Click},
    {"WizardURLLink1", &TMainForm::WizardURLLink1Click},
    {"WizardTable1", &TMainForm::WizardTable1Click},
    {"WizardFrame1", &TMainForm::WizardFrame1Click},
    {"CSS2", &TMainForm::CSS2Click},
    {"HTABuilder1", &TMainForm::HTABuilder1Click},
    {"Site1", &TMainForm::Site1Click},
    {"Image3", &TMainForm::Image3Click},
    {"Color2", &TMainForm::Color2Click},
    {"InsertFileNames1", &TMainForm::InsertFileNames1Click},
};

// The picture tools and RTF transfer.
constexpr TMenuCommand kPicturesMenuCommands[] = {
    {"ImageView1", &TMainForm::ImageView1Click},
    {"PhotoAlbum1", &TMainForm::PhotoAlbum1Click},
    {"WebSafeColor1", &TMainForm::WebSafeColor1Click},
    {"ExporttoRTF1", &TMainForm::ExportToRtf},
    {"RTP1", &TMainForm::RTP1Click},
};

// The View items and the themes.
constexpr TMenuCommand kViewMenuCommands[] = {
    {"User1", &TMainForm::ViewItemClick},     {"ColorPalete1", &TMainForm::ViewItemClick},
    {"Edit2", &TMainForm::ViewItemClick},     {"UiItem86", &TMainForm::ViewItemClick},
    {"Search1", &TMainForm::ViewItemClick},   {"ManagerTools1", &TMainForm::ViewItemClick},
    {"UiItem14", &TMainForm::ViewItemClick},  {"Standart1", &TMainForm::ViewItemClick},
    {"Status1", &TMainForm::ViewItemClick},   {"UiItem3", &TMainForm::ThemeItemClick},
    {"UiItem16", &TMainForm::ThemeItemClick}, {"UiItem15", &TMainForm::ThemeItemClick},
    {"UiItem13", &TMainForm::ThemeItemClick}, {"UiItem12", &TMainForm::ThemeItemClick},
    {"UiItem11", &TMainForm::ThemeItemClick}, {"UiItem10", &TMainForm::ThemeItemClick},
    {"UiItem9", &TMainForm::ThemeItemClick},  {"UiItem4", &TMainForm::ThemeItemClick},
    {"UiItem8", &TMainForm::ThemeItemClick},  {"UiItem2", &TMainForm::ThemeItemClick},
    {"UiItem7", &TMainForm::ThemeItemClick},  {"UiItem6", &TMainForm::ThemeItemClick},
};

// The Parser items and the Tags menu's fragments, from their tables.
std::vector<TMenuCommand> BuildTagsMenuCommands() {
    // These two items have fixed names; the rows appended below are derived from other tables,
    // which is why this group is a vector built at run time and not a constant array like the
    // others.
    std::vector<TMenuCommand> Commands = {
        {"EditorPreferences1", &TMainForm::EditorPreferences1Click},
        {"HighlighterSetting1", &TMainForm::HighlighterSetting1Click},
    };
    // The item name is computed from the caption, so it must come out equal to the name in the
    // menu table. A row whose name matches no entry is simply never picked up, with no error.
    for (const char* Caption : ParserMenuCaptions())
        Commands.push_back({ParserItemOf(Caption), &TMainForm::ParserItemClick});
    // Fragments placed elsewhere get no row here. The handler is chosen by the first character of
    // Submenu: an empty string leads to FragmentItemClick, any other text to SpecSymvolClick.
    // Submenu is dereferenced for this, so it must not be null.
    for (const TTagFragment& Fragment : TagFragments())
        if (Fragment.Place == TFragmentPlace::TagsMenu)
            Commands.push_back(
                {Fragment.Item, *Fragment.Submenu ? &TMainForm::SpecSymvolClick : &TMainForm::FragmentItemClick});
    return Commands;
}

// Gives the generated rows the same span type as the constant arrays, so that BuildMenu can hold
// both in one list of tables.
std::span<const TMenuCommand> TagsMenuCommands() {
    // Built once, at the first call, and kept until the program ends. The returned span points
    // into this vector, so a plain local would leave the caller with a dangling view; being const,
    // the vector also cannot reallocate under it.
    static const std::vector<TMenuCommand> Commands = BuildTagsMenuCommands();
    return Commands;
}

// Scans the whole menu table for an entry that names this one as its parent, wherever in the table
// it stands, so the answer does not depend on which items have been built so far. An empty Name
// would match the top-level entries, whose Parent is empty; both callers deal with separators
// before asking.
bool HasChildren(std::string_view Name) {
    for (const TMenuEntry& Entry : MainMenuEntries())
        if (Entry.Parent == Name)
            return true;
    return false;
}

// Picks the component class for an entry; name, texts, parent and handler are left to BuildMenu.
// The explicit kinds are tested before the search for children, so a split button or an edit box
// keeps its class even when other entries name it as their parent.
TBarCustomItem* NewMenuItem(TComponent* Owner, const TMenuEntry& Entry) {
    if (Entry.Kind == mekSeparator)
        return new TUiSeparatorItem(Owner);
    if (Entry.Kind == mekSplitButton) {
        auto* Button = new TUiSubmenuItem(Owner);
        // This flag is the only difference from the plain submenu item made further down, so a
        // split button that fell through to that test would lose it.
        Button->SetDropdownCombo(true);
        return Button;
    }
    if (Entry.Kind == mekEdit)
        return new TUiEditItem(Owner);
    // Either condition is enough. The kind covers a submenu whose list is filled at run time and
    // which no entry names as parent; the search covers an entry of another kind that other
    // entries are placed under.
    if (Entry.Kind == mekSubmenu || HasChildren(Entry.Name))
        return new TUiSubmenuItem(Owner);
    // The fallback for whatever is left: a kind added to the menu table without a test above ends
    // up here as a plain item.
    return new TUiItem(Owner);
}

// The item list an entry's parent names: a menu item, or the items of a toolbar or popup menu.
TBarCustomItem* ParentItems(TComponent* Parent) {
    // A toolbar is a container and not itself an item, so its item list has to be fetched before
    // anything can be added; the same goes for the popup menu below.
    if (auto* Toolbar = As<TBarCustomToolbar>(Parent))
        return Toolbar->Items();
    if (auto* Popup = As<TBarPopupMenu>(Parent))
        return Popup->Items();
    // A menu item takes children directly. A component of none of the three types gives null, and
    // BuildMenu calls Add on the result at once, so each non-empty Parent in the menu table must
    // name a toolbar, a popup menu or an item.
    return As<TBarCustomItem>(Parent);
}

} // namespace

// Needs Menu and every toolbar and popup menu named as a parent to exist beforehand, since it
// creates only the items. For an entry named "Save1", the search finds the row in
// kFileMenuCommands, sets OnClick to SaveDocument on this window and enables the item.
void TMainForm::BuildMenu() {
    // A new command table must be listed here as well, or its items get no handler. The spans only
    // refer to the tables and copy no rows. Order matters only if two rows share a name.
    const std::span<const TMenuCommand> CommandTables[] = {
        kFileMenuCommands,     kEditMenuCommands,    TagsMenuCommands(),
        kTextMenuCommands,     kSearchMenuCommands,  kExternalProgramsMenuCommands,
        kSettingsMenuCommands, kSpellMenuCommands,   kPrintCommands,
        kNewDocumentCommands,  kWizardsMenuCommands, kViewMenuCommands,
        kPicturesMenuCommands, kHelpMenuCommands,
    };
    // One pass in table order, which also fixes the order of the items within each parent.
    for (const TMenuEntry& Entry : MainMenuEntries()) {
        // The window is passed as owner, which is what lets FindComponent on the window find the
        // item again by name.
        TBarCustomItem* Item = NewMenuItem(this, Entry);
        // The name has to be set before the entries that follow are handled, because a child
        // reaches this item only through it.
        Item->SetName(AnsiString(Entry.Name));
        Item->SetCaption(AnsiString(Entry.Caption));
        Item->SetHint(AnsiString(Entry.Hint));
        // The table stores the shortcut as text, so it is converted here. Separators go through
        // these setters too: they are skipped only after being added to their parent, as an
        // earlier skip would leave them out of the menu.
        Item->SetShortCut(TextToShortCut(Entry.ShortCut));
        {
            // Added as a stored tree is read, in order: a toolbar too short for its items hides its last ones
            // first, where an item added later would count as the most recently used and be hidden last.
            TLoadingScope InOrder(Item);
            (Entry.Parent.empty() ? Menu->Items() : ParentItems(FindComponent(AnsiString(Entry.Parent))))->Add(Item);
        }
        if (Entry.Kind == mekSeparator)
            continue;
        // A submenu filled at run time stays disabled until its list holds something.
        bool Enabled = HasChildren(Entry.Name);
        // The search does not stop at a match, so with two rows of the same name the later one
        // replaces the handler set by the earlier.
        for (std::span<const TMenuCommand> Commands : CommandTables)
            for (const TMenuCommand& Command : Commands)
                if (Command.Name == Entry.Name) {
                    // Joins the window and the member function into one callable event; the row
                    // alone does not say which window to run on.
                    Item->OnClick = {this, Command.Handler};
                    Enabled = true;
                }
        // Enabled is true when the entry has children in the table or a row in a command table.
        // "Reopen1", for instance, has no row in the constant tables;
        // TMainWindowDocuments::UpdateFileMenu sets its state from the number of recent files.
        Item->SetEnabled(Enabled);
    }
}
