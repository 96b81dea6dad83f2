// The main window's tag insertion, the palette toolbar's contents, the Tags menu and the insert lists.
#include "app/MainWindowTags.h"

#include "app/DataFiles.h"
#include "app/DocumentTab.h"
#include "app/NamedComponents.h"
#include "app/ProgramFolder.h"
#include "app/TagFragments.h"
#include "app/TagInsertionEditor.h"
#include "app/XmlCollections.h"
#include "editor/SrcEdit.h"
#include "platform/core/IniFiles.h"
#include "toolbars/UiItems.h"
#include "toolbars/UiLists.h"

#include <optional>

namespace {

// Builds the palette's menu tree from a constant table, fills three insert lists from XML
// collections, and turns clicks into insertions in the active document. AddPalette makes one item
// per row and then finds the three lists again by name; until it has run, the fill functions have
// no list to write to. Clicks on fragments, hint items and lists all end in InsertTag, while an
// item that borrows a menu command runs that command's handler instead. A list and its collection
// are tied only by position: the chosen row number is the index into the collection.
enum class TPaletteKind { Submenu, Item, Separator, List };

// One item of the "Edit Palete" toolbar; an item whose name has a fixed fragment takes its caption from it.
struct TPaletteEntry {
    // Name of a submenu made by an earlier row, or "" for the top level, meaning the Items passed
    // to AddPalette.
    const char* Parent;
    // Both the component name and the key for finding a fixed fragment, so renaming a row can
    // change its caption and its handler. Separators leave it empty.
    const char* Name;
    TPaletteKind Kind;
    const char* Caption = "";
    // The menu item whose command this one runs too.
    const char* SameAs = nullptr;
};

using K = TPaletteKind;

// Parents come before their children; siblings in toolbar order, after the indent buttons the menu table puts
// first and the Parser box. The wizards run the Wizards menu's commands; the colour commands belong to other commands,
// and "Strikeout" carries none.
constexpr TPaletteEntry kPalette[] = {
    {"", "PaletteInsert", K::Submenu, "Insert"},
    {"PaletteInsert", "PaletteScripts", K::Submenu, "Scripts"},
    {"PaletteScripts", "UiComboBoxItem2", K::List},
    {"PaletteInsert", "PaletteSpecials", K::Submenu, "Special Symbol"},
    {"PaletteSpecials", "UiStringList1", K::List},
    {"PaletteInsert", "PaletteSmileys", K::Submenu, "Smiley"},
    {"PaletteSmileys", "UiStringList2", K::List},
    {"", "PaletteCommon", K::Submenu, "Common"},
    {"PaletteCommon", "UiItem59", K::Item, "Font Wizard", "WizardFonts1"},
    {"PaletteCommon", "", K::Separator},
    {"PaletteCommon", "PaletteHeadingStyle", K::Submenu, "Heading Style"},
    {"PaletteHeadingStyle", "UiItem70", K::Item},
    {"PaletteHeadingStyle", "UiItem71", K::Item},
    {"PaletteHeadingStyle", "UiItem72", K::Item},
    {"PaletteHeadingStyle", "UiItem73", K::Item},
    {"PaletteHeadingStyle", "UiItem74", K::Item},
    {"PaletteHeadingStyle", "UiItem75", K::Item},
    {"PaletteCommon", "", K::Separator},
    {"PaletteCommon", "UiItem61", K::Item},
    {"PaletteCommon", "UiItem62", K::Item},
    {"PaletteCommon", "UiItem63", K::Item},
    {"PaletteCommon", "UiItem85", K::Item, "Strikeout"},
    {"PaletteCommon", "", K::Separator},
    {"PaletteCommon", "UiItem64", K::Item},
    {"PaletteCommon", "UiItem65", K::Item},
    {"PaletteCommon", "UiItem66", K::Item},
    {"PaletteCommon", "UiItem67", K::Item},
    {"PaletteCommon", "", K::Separator},
    {"PaletteCommon", "UiItem83", K::Item},
    {"PaletteCommon", "UiItem84", K::Item},
    {"PaletteCommon", "", K::Separator},
    {"PaletteCommon", "PaletteParagraph", K::Submenu, "Paragraph"},
    {"PaletteParagraph", "UiItem76", K::Item},
    {"PaletteParagraph", "UiItem77", K::Item},
    {"PaletteParagraph", "UiItem78", K::Item},
    {"PaletteParagraph", "UiItem79", K::Item},
    {"PaletteCommon", "UiItem81", K::Item},
    {"PaletteCommon", "", K::Separator},
    {"PaletteCommon", "UiItem68", K::Item},
    {"PaletteCommon", "UiItem69", K::Item, "Font Color"},
    {"", "PaletteTables", K::Submenu, "Tables"},
    {"PaletteTables", "UiItem31", K::Item, "Table Wizard", "WizardTable1"},
    {"PaletteTables", "", K::Separator},
    {"PaletteTables", "UiItem80", K::Item},
    {"PaletteTables", "UiItem28", K::Item},
    {"PaletteTables", "UiItem29", K::Item},
    {"PaletteTables", "UiItem30", K::Item},
    {"", "PaletteFrames", K::Submenu, "Frames"},
    {"PaletteFrames", "UiItem32", K::Item, "Frame Wizard", "WizardFrame1"},
    {"PaletteFrames", "", K::Separator},
    {"PaletteFrames", "UiItem33", K::Item},
    {"PaletteFrames", "UiItem34", K::Item},
    {"PaletteFrames", "UiItem35", K::Item},
    {"PaletteFrames", "UiItem36", K::Item},
    {"PaletteFrames", "", K::Separator},
    {"PaletteFrames", "UiItem37", K::Item},
    {"", "PaletteLists", K::Submenu, "Lists"},
    {"PaletteLists", "UiItem39", K::Item},
    {"PaletteLists", "UiItem40", K::Item},
    {"PaletteLists", "UiItem41", K::Item},
    {"PaletteLists", "", K::Separator},
    {"PaletteLists", "UiItem42", K::Item},
    {"PaletteLists", "UiItem43", K::Item},
    {"PaletteLists", "", K::Separator},
    {"PaletteLists", "UiItem44", K::Item},
    {"PaletteLists", "UiItem45", K::Item},
    {"PaletteLists", "UiItem46", K::Item},
    {"", "PaletteForms", K::Submenu, "Forms"},
    {"PaletteForms", "UiItem38", K::Item},
    {"PaletteForms", "", K::Separator},
    {"PaletteForms", "UiItem47", K::Item},
    {"PaletteForms", "UiItem48", K::Item},
    {"PaletteForms", "UiItem49", K::Item},
    {"PaletteForms", "UiItem50", K::Item},
    {"PaletteForms", "UiItem51", K::Item},
    {"PaletteForms", "", K::Separator},
    {"PaletteForms", "UiItem52", K::Item},
    {"PaletteForms", "UiItem53", K::Item},
    {"PaletteForms", "", K::Separator},
    {"PaletteForms", "UiItem54", K::Item},
    {"PaletteForms", "UiItem55", K::Item},
    {"PaletteForms", "UiItem56", K::Item},
    {"PaletteForms", "", K::Separator},
    {"PaletteForms", "UiItem60", K::Item},
    {"PaletteForms", "UiItem57", K::Item},
    {"PaletteForms", "UiItem58", K::Item},
    {"", "PaletteCss", K::Submenu, "CSS"},
    {"PaletteCss", "UiItem87", K::Item},
    {"PaletteCss", "", K::Separator},
    {"PaletteCss", "UiItem88", K::Item, "Foreground color"},
    {"PaletteCss", "UiItem89", K::Item, "Background color"},
    {"PaletteCss", "", K::Separator},
    {"PaletteCss", "UiItem90", K::Item},
    {"PaletteCss", "UiItem91", K::Item},
    {"PaletteCss", "UiItem92", K::Item},
    {"PaletteCss", "UiItem93", K::Item},
    {"PaletteCss", "", K::Separator},
    {"PaletteCss", "UiItem94", K::Item},
    {"PaletteCss", "UiItem95", K::Item},
    {"PaletteCss", "UiItem96", K::Item},
    {"PaletteCss", "", K::Separator},
    {"PaletteCss", "PaletteBorder", K::Submenu, "Border"},
    {"PaletteBorder", "UiItem101", K::Item},
    {"PaletteBorder", "UiItem102", K::Item},
    {"PaletteCss", "", K::Separator},
    {"PaletteCss", "UiItem97", K::Item},
    {"PaletteCss", "UiItem98", K::Item},
    {"PaletteCss", "UiItem99", K::Item},
    {"PaletteCss", "UiItem100", K::Item},
};

// Names go in unsorted and unfiltered, so row N of the list is item N of the collection.
// ChosenText relies on that; any reordering here would insert the wrong text. Clearing first lets
// a list be refilled without doubling its names.
template <class TItem> void FillNames(TUiStringList* List, const TTypedXMLCollection<TItem>& Collection) {
    TStrings* Names = List->Strings();
    Names->Clear();
    for (int Index = 0; Index < Collection.Count(); ++Index)
        Names->Add(Collection.GetItemByIndex(Index)->f_name);
}

// The text of the list's chosen entry; none without a choice or when the list names more than the collection
// holds.
template <class TItem>
std::optional<AnsiString> ChosenText(const TUiStringList* List, const TTypedXMLCollection<TItem>& Collection,
                                     AnsiString TItem::*Field) {
    const int Index = List->ItemIndex();
    // The collection may have been reloaded since the list was filled. With 5 names listed and 3
    // items now held, row 4 gives no text instead of an index past the end.
    if (Index < 0 || Index >= Collection.Count())
        return std::nullopt;
    // The field comes in as a member pointer, so one template serves the three item types, whose
    // text sits in differently named fields.
    return Collection.GetItemByIndex(Index)->*Field;
}

} // namespace

// Only references are kept, so the window, the parts and the host must outlive this object.
TMainWindowTags::TMainWindowTags(TForm& Window, TTagComponents& Parts, THost& Host)
    : fWindow(Window), fParts(Parts), fHost(Host) {
    // The collections exist, empty, from here on, which is why the loaders and fillers dereference
    // them without a check.
    fParts.Scripts = std::make_unique<TScriptCollection>();
    fParts.Specials = std::make_unique<TSpecialCollection>();
    fParts.Smileys = std::make_unique<TSmileyCollection>();
}

// ---- Start-up ------------------------------------------------------------------------------------------

void TMainWindowTags::AddPalette(TBarCustomItem* Items) {
    // Each row hangs itself under a parent looked up by name at that moment. The "PaletteInsert"
    // row makes and names a submenu, and the next row finds it to attach "PaletteScripts". A child
    // placed above its parent's row would have nothing to attach to.
    for (const TPaletteEntry& Entry : kPalette) {
        TBarCustomItem* Made = nullptr;
        const TTagFragment* Fragment = FindTagFragment(Entry.Name);
        switch (Entry.Kind) {
        case K::Submenu:
            Made = new TUiSubmenuItem(&fWindow);
            break;
        case K::Item:
            Made = new TUiItem(&fWindow);
            // A fragment takes precedence over SameAs. The menu item's handler is copied as it
            // stands now, so the menu must have its handlers before the palette is added.
            if (Fragment)
                Made->OnClick = {this, &TMainWindowTags::FragmentItemClick};
            else if (const TBarCustomItem* Same = Entry.SameAs ? MenuItemOf(fWindow, Entry.SameAs) : nullptr)
                Made->OnClick = Same->OnClick;
            // An item with neither a fragment nor a borrowed handler starts disabled, so whoever
            // gives it a command later must enable it too.
            Made->SetEnabled(static_cast<bool>(Made->OnClick));
            break;
        case K::Separator:
            Made = new TUiSeparatorItem(&fWindow);
            break;
        case K::List:
            Made = new TUiStringList(&fWindow);
            // The three lists share one handler, which tells them apart by comparing the sender
            // with the pointers stored at the end of this method.
            Made->OnClick = {this, &TMainWindowTags::InsertListClick};
            break;
        }
        // Separators stay unnamed; the others need their names for the parent lookup, the fragment
        // lookup on a click and the list lookups below.
        if (*Entry.Name)
            Made->SetName(Entry.Name);
        // The fragment's caption wins even where the row has one of its own.
        Made->SetCaption(Fragment ? AnsiString(Fragment->Caption) : AnsiString(Entry.Caption));
        (*Entry.Parent ? MenuItemOf(fWindow, Entry.Parent) : Items)->Add(Made);
    }
    fParts.UiComboBoxItem2 = As<TUiStringList>(fWindow.FindComponent("UiComboBoxItem2"));
    fParts.UiStringList1 = As<TUiStringList>(fWindow.FindComponent("UiStringList1"));
    fParts.UiStringList2 = As<TUiStringList>(fWindow.FindComponent("UiStringList2"));
}

// Loads the collection only; the visible list keeps its old names until FillScriptList runs.
void TMainWindowTags::LoadScripts() {
    LoadCollection(*fParts.Scripts, "ini\\script.xml");
}

// Scripts are listed here but not loaded, so LoadScripts has to come first for their names to
// appear.
void TMainWindowTags::LoadInsertLists() {
    LoadCollection(*fParts.Specials, "snippets\\special.xml");
    LoadCollection(*fParts.Smileys, "snippets\\smiley.xml");
    // The list pointers are null until AddPalette has run; the collections are loaded either way.
    if (fParts.UiStringList1)
        FillNames(fParts.UiStringList1, *fParts.Specials);
    if (fParts.UiStringList2)
        FillNames(fParts.UiStringList2, *fParts.Smileys);
    FillScriptList();
}

// Call this after any change to the script collection; until then the rows may no longer match the
// items a click picks by position.
void TMainWindowTags::FillScriptList() {
    if (fParts.UiComboBoxItem2)
        FillNames(fParts.UiComboBoxItem2, *fParts.Scripts);
}

// ---- Tag insertion -------------------------------------------------------------------------------------

// The setting is read on every call, so a change in the settings dialog counts from the next insertion.
void TMainWindowTags::InsertTag(const AnsiString& Opening, const AnsiString& Closing) {
    const TIniFile Settings(SettingsFile());
    // Without an open document the call still goes through, with a null editor. The leading :: is
    // needed because the member of the same name hides the free function.
    TMTabSheet* Document = fHost.ActiveDocument();
    ::InsertTag(Document ? Document->Editor : nullptr, Opening, Closing, Settings);
}

// The fragment is looked up by the sender's name on each click, so one handler serves every item
// named after a fragment. A sender that is no bar item, or whose name has no fragment, inserts
// nothing.
void TMainWindowTags::FragmentItemClick(TObject* Sender) {
    const auto* Item = As<TBarCustomItem>(Sender);
    if (const TTagFragment* Fragment = Item ? FindTagFragment(Item->Name()) : nullptr)
        InsertTag(Fragment->Opening, Fragment->Closing);
}

// Changing an item's hint changes what it inserts, since no other copy of the text is kept here.
void TMainWindowTags::SpecSymvolClick(TObject* Sender) {
    if (const auto* Item = As<TBarCustomItem>(Sender))
        InsertTag(Item->Hint(), "");
}

void TMainWindowTags::InsertListClick(TObject* Sender) {
    // Being optional, it keeps "nothing chosen" apart from a chosen entry whose text is empty;
    // only the first skips InsertTag.
    std::optional<AnsiString> Text;
    if (Sender == fParts.UiComboBoxItem2)
        Text = ChosenText(fParts.UiComboBoxItem2, *fParts.Scripts, &TScriptCollectionItem::f_line);
    else if (Sender == fParts.UiStringList1)
        Text = ChosenText(fParts.UiStringList1, *fParts.Specials, &TSpecialCollectionItem::f_special);
    else if (Sender == fParts.UiStringList2)
        Text = ChosenText(fParts.UiStringList2, *fParts.Smileys, &TSmileyCollectionItem::f_smiley);
    if (Text)
        InsertTag(*Text, "");
}
