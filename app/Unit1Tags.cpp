// The main window's tag commands (the "Edit Palete" toolbar, the Tags menu and the Insert lists), the editor
// settings applied to each document's editor, and the highlighter choice with its colour files.
#include "app/EditorSettingsApply.h"
#include "app/EditorSettingsDialog.h"
#include "app/HighlighterDialog.h"
#include "app/MainMenuCommands.h"
#include "app/ProgramFolder.h"
#include "app/TagFragments.h"
#include "app/TagInsertionEditor.h"
#include "app/Unit1.h"
#include "app/XmlCollections.h"

#include "editor/SrcAutoCorrect.h"
#include "editor/SrcEdit.h"
#include "platform/core/IniFiles.h"
#include "toolbars/BarItem.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiContainers.h"
#include "toolbars/UiExtItems.h"
#include "toolbars/UiItems.h"
#include "toolbars/UiLists.h"

#include <optional>
#include <vector>

namespace {

// Builds the tag toolbar from a table, inserts tags and list entries into the current editor, and
// keeps the Parser menu and combo in step with the editor's highlighter. CreateTagsArea finds each
// parent and each shared command by name, so the menu items they refer to must exist first. The
// insert commands all end in TMainForm::InsertTag, which adds the settings and the active editor.
// Both Parser controls set the highlighter and then call SyncParserMenu, which reads the choice
// back from the editor.
constexpr char kPlainTextItem[] = "None1";

// The kind decides which class CreateTagsArea makes for an entry and which handler it binds.
enum class TPaletteKind { Submenu, Item, Separator, Label, Combo, List };

// One item of the "Edit Palete" toolbar; an item whose name has a fixed fragment takes its caption from it.
struct TPaletteEntry {
    // The name of the item this one is added to; empty puts it directly on the toolbar.
    const char* Parent;
    // Serves as the component name, as the key to a fixed fragment and as the name children give
    // for their parent. Separators leave it empty.
    const char* Name;
    TPaletteKind Kind;
    const char* Caption = "";
    // The menu item whose command this one runs too.
    const char* SameAs = nullptr;
};

using K = TPaletteKind;

// Parents come before their children; siblings in toolbar order, after the indent buttons the menu table puts
// first. The wizards run the Wizards menu's commands; the colour commands belong to other commands, and
// "Strikeout" carries none.
constexpr TPaletteEntry kPalette[] = {
    {"", "ParserLabel", K::Label, " Parser:"},
    {"", "UiComboBoxItem1", K::Combo},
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

// The Parser menu item of a language caption ("Text" is plain text).
std::string_view ParserItemOf(std::string_view Caption) {
    // Plain text is answered before the language lookup, because its menu item is named here and
    // not taken from a language.
    if (Caption == PlainTextCaption)
        return kPlainTextItem;
    const THighlighterLanguage* Language = FindHighlighterLanguage(Caption);
    // An empty result means an unknown caption; UiComboBoxItem1Change ignores such a text.
    return Language ? Language->MenuItem : "";
}

// The Parser caption of a menu item; empty for an item of no language.
std::string_view ParserCaptionOfItem(std::string_view Item) {
    // Goes back from item to caption by trying each caption through ParserItemOf, so the two
    // directions cannot disagree. The first match wins.
    for (const char* Caption : ParserMenuCaptions())
        if (ParserItemOf(Caption) == Item)
            return Caption;
    return {};
}

// Joins the two settings commands with one command for each Parser caption and each Tags menu
// fragment. The Parser items share a single handler, which tells them apart by the sender's name.
std::vector<TMenuCommand> BuildTagsMenuCommands() {
    std::vector<TMenuCommand> Commands = {
        {"EditorPreferences1", &TMainForm::EditorPreferences1Click},
        {"HighlighterSetting1", &TMainForm::HighlighterSetting1Click},
    };
    for (const char* Caption : ParserMenuCaptions())
        Commands.push_back({ParserItemOf(Caption), &TMainForm::ParserItemClick});
    // Fragments placed elsewhere are skipped. One with a submenu gets SpecSymvolClick, which
    // inserts the item's hint; the others get FragmentItemClick, which finds the fragment again by
    // the item's name.
    for (const TTagFragment& Fragment : TagFragments())
        if (Fragment.Place == TFragmentPlace::TagsMenu)
            Commands.push_back(
                {Fragment.Item, *Fragment.Submenu ? &TMainForm::SpecSymvolClick : &TMainForm::FragmentItemClick});
    return Commands;
}

// Row n of the list is item n of the collection, and ChosenText relies on that. Clearing first
// lets the list be filled again without doubling its names.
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
    // The list may be longer than the collection if items were removed after the last fill. With
    // five names shown and three items left, choosing row 4 gives no text instead of reading past
    // the end.
    if (Index < 0 || Index >= Collection.Count())
        return std::nullopt;
    // The member pointer names the field to read, so one template serves scripts, specials and
    // smileys although their text fields differ.
    return Collection.GetItemByIndex(Index)->*Field;
}

} // namespace

// The table is built on the first call and kept for the life of the program, so the returned span
// stays valid.
std::span<const TMenuCommand> TagsMenuCommands() {
    static const std::vector<TMenuCommand> Commands = BuildTagsMenuCommands();
    return Commands;
}

// ---- Start-up ------------------------------------------------------------------------------------------

void TMainForm::CreateTagsArea() {
    Form3 = new TForm3(this);
    Form3->SetName("Form3");
    Form29 = new TForm29(this);
    Form29->SetName("Form29");
    for (const TPaletteEntry& Entry : kPalette) {
        TBarCustomItem* Made = nullptr;
        // Looked up before the switch because it decides two things: the click handler of an item
        // and the caption set below.
        const TTagFragment* Fragment = FindTagFragment(Entry.Name);
        switch (Entry.Kind) {
        case K::Submenu:
            Made = new TUiSubmenuItem(this);
            break;
        case K::Item:
            Made = new TUiItem(this);
            // A fixed fragment comes before SameAs. Otherwise the handler is copied from the other
            // menu item as it stands now, so that item must already have its command; a later
            // change to it would not reach this copy.
            if (Fragment)
                Made->OnClick = {this, &TMainForm::FragmentItemClick};
            else if (const TBarCustomItem* Same = Entry.SameAs ? MenuItem(Entry.SameAs) : nullptr)
                Made->OnClick = Same->OnClick;
            // An item that ended up with no handler is greyed out, so the user cannot pick an
            // entry that does nothing.
            Made->SetEnabled(static_cast<bool>(Made->OnClick));
            break;
        case K::Separator:
            Made = new TUiSeparatorItem(this);
            break;
        case K::Label: {
            auto* Label = new TUiLabelItem(this);
            // The label's font is adjusted through this event, which makes it bold.
            Label->OnAdjustFont = {this, &TMainForm::ParserLabelAdjustFont};
            Made = Label;
            break;
        }
        case K::Combo:
            UiComboBoxItem1 = new TUiComboBoxItem(this);
            UiComboBoxItem1->SetEditWidth(70);
            // The user can pick a caption but not type one, so the texts come from the list filled
            // below.
            UiComboBoxItem1->SetDropDownList(true);
            for (const char* Caption : ParserComboCaptions())
                UiComboBoxItem1->Strings()->Add(Caption);
            // Bound after the captions are added, so filling the list cannot set off a highlighter
            // change.
            UiComboBoxItem1->OnChange = {this, &TMainForm::UiComboBoxItem1Change};
            Made = UiComboBoxItem1;
            break;
        case K::List:
            Made = new TUiStringList(this);
            // The three insert lists share one handler, which finds out from its sender which
            // collection to read.
            Made->OnClick = {this, &TMainForm::InsertListClick};
            break;
        }
        // Separators stay unnamed; component names must be unique within their owner, while
        // several components may have none.
        if (*Entry.Name)
            Made->SetName(Entry.Name);
        // The fragment's caption wins over the one in the table, which is why many rows leave
        // theirs out.
        Made->SetCaption(Fragment ? AnsiString(Fragment->Caption) : AnsiString(Entry.Caption));
        (*Entry.Parent ? MenuItem(Entry.Parent) : UiToolbar1->Items())->Add(Made);
    }
    // The loop holds its items under a general type, so the three lists are fetched again by name.
    // UiComboBoxItem2 is a list too, in spite of its name.
    UiComboBoxItem2 = As<TUiStringList>(FindComponent("UiComboBoxItem2"));
    UiStringList1 = As<TUiStringList>(FindComponent("UiStringList1"));
    UiStringList2 = As<TUiStringList>(FindComponent("UiStringList2"));
}

// Runs after both the lists and the collections exist. A list that was not found is skipped.
void TMainForm::FillInsertLists() {
    if (UiStringList1)
        FillNames(UiStringList1, *Specials);
    if (UiStringList2)
        FillNames(UiStringList2, *Smileys);
    FillScriptList();
}

// Kept apart from the other two lists so that the scripts can be refreshed alone.
void TMainForm::FillScriptList() {
    if (UiComboBoxItem2)
        FillNames(UiComboBoxItem2, *Scripts);
}

// ---- Tag insertion -------------------------------------------------------------------------------------

void TMainForm::InsertTag(const AnsiString& Opening, const AnsiString& Closing) {
    // The settings are opened anew for each insertion, so a changed setting counts from the next
    // tag on.
    const TIniFile Settings(SettingsFile());
    // With no open document the editor passed on is null. The leading :: below picks the free
    // function of the same name instead of this method.
    TMTabSheet* Document = ActiveDocument();
    ::InsertTag(Document ? Document->Editor : nullptr, Opening, Closing, Settings);
}

void TMainForm::FragmentItemClick(TObject* Sender) {
    const auto* Item = As<TBarCustomItem>(Sender);
    // The fragment is found by the name of the clicked item, so a renamed item would insert
    // nothing. A sender that is no bar item is ignored as well.
    if (const TTagFragment* Fragment = Item ? FindTagFragment(Item->Name()) : nullptr)
        InsertTag(Fragment->Opening, Fragment->Closing);
}

// The text to insert is the item's hint, so changing such a hint changes what the command inserts.
// There is no closing part.
void TMainForm::SpecSymvolClick(TObject* Sender) {
    if (const auto* Item = As<TBarCustomItem>(Sender))
        InsertTag(Item->Hint(), "");
}

void TMainForm::InsertListClick(TObject* Sender) {
    // Stays empty when no entry is chosen or the sender is none of the three lists. That differs
    // from a chosen entry whose text happens to be empty, which is still passed on.
    std::optional<AnsiString> Text;
    // The sender is compared by address, and each list is paired with its own collection and text
    // field.
    if (Sender == UiComboBoxItem2)
        Text = ChosenText(UiComboBoxItem2, *Scripts, &TScriptCollectionItem::f_line);
    else if (Sender == UiStringList1)
        Text = ChosenText(UiStringList1, *Specials, &TSpecialCollectionItem::f_special);
    else if (Sender == UiStringList2)
        Text = ChosenText(UiStringList2, *Smileys, &TSmileyCollectionItem::f_smiley);
    if (Text)
        InsertTag(*Text, "");
}

// ---- Editor settings -----------------------------------------------------------------------------------

void TMainForm::ApplyEditorSettings(TSrcEdit* Editor) {
    ::ApplyEditorSettings(Editor, TIniFile(SettingsFile()));
    // Auto-correction is pointed at the same editor, so it moves along with the settings.
    AutoCorrect1->SetEditor(Editor);
}

void TMainForm::EditorPreferences1Click(TObject* Sender) {
    // Set before ShowModal, which returns only once the dialog is closed.
    Form3->SettingsFile = SettingsFile();
    Form3->ShowModal();
    // The page change handler is run by hand, whatever way the dialog was closed, because its
    // result is not looked at.
    PageControlChange(Sender);
}

// ---- Highlighters --------------------------------------------------------------------------------------

TSrcCustomHighlighter* TMainForm::HighlighterOfCaption(std::string_view Caption) const {
    // Null comes back for a caption of no language and for a component the form does not have. Set
    // on an editor, null is what SyncParserMenu reads as plain text.
    const THighlighterLanguage* Language = FindHighlighterLanguage(Caption);
    return Language ? As<TSrcCustomHighlighter>(FindComponent(Language->Component)) : nullptr;
}

void TMainForm::ParserLabelAdjustFont(TBarCustomItem*, TBarItemViewer*, TFont* Font, int) {
    // Adds bold to the style the font already has, so other styles are kept.
    Font->SetStyle(Font->Style() + TFontStyles{fsBold});
}

// Takes the editor's highlighter as the truth and makes the menu and the combo show it, whoever
// set it.
void TMainForm::SyncParserMenu() {
    // All marks are removed before one is set, so at most one item is checked. Without a document
    // none stays checked.
    for (const char* Caption : ParserMenuCaptions())
        if (TBarCustomItem* Item = MenuItem(AnsiString(ParserItemOf(Caption))))
            Item->SetChecked(false);
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    const TSrcCustomHighlighter* Current = Document->Editor->Highlighter();
    std::string_view Caption;
    if (!Current)
        Caption = PlainTextCaption;
    // The first language whose component is the editor's highlighter gives the caption. Should two
    // languages use the same component, this order decides which one is shown.
    for (const THighlighterLanguage* Language : ParserSyncOrder())
        if (Current && HighlighterOfCaption(Language->Caption) == Current) {
            Caption = Language->Caption;
            break;
        }
    // A highlighter that belongs to no listed language leaves the menu without a mark and the
    // combo's text as it was.
    if (Caption.empty())
        return;
    if (TBarCustomItem* Item = MenuItem(AnsiString(ParserItemOf(Caption))))
        Item->SetChecked(true);
    // The combo is set here too, so a choice made in the menu shows up on the toolbar.
    if (UiComboBoxItem1)
        UiComboBoxItem1->SetText(AnsiString(Caption));
}

void TMainForm::ParserItemClick(TObject* Sender) {
    const auto* Item = As<TBarCustomItem>(Sender);
    const std::string_view Caption = Item ? ParserCaptionOfItem(Item->Name()) : std::string_view();
    TMTabSheet* Document = ActiveDocument();
    // Changes the highlighter only with an open document and a sender that belongs to a Parser
    // caption.
    if (Document && !Caption.empty())
        Document->Editor->SetHighlighter(HighlighterOfCaption(Caption));
    // Runs even if nothing was set, so the marks again match the editor after the click.
    SyncParserMenu();
}

void TMainForm::UiComboBoxItem1Change(TObject*, const AnsiString& Text) {
    TMTabSheet* Document = ActiveDocument();
    // A text that matches no Parser item is ignored and the present highlighter stays.
    if (!Document || ParserItemOf(Text).empty())
        return;
    // For the plain text caption the lookup is expected to give null, which removes highlighting.
    Document->Editor->SetHighlighter(HighlighterOfCaption(Text));
    SyncParserMenu();
}

void TMainForm::LoadHighlighterSettings() {
    // The loader gets its surroundings as functions: one finds the form's highlighter for a
    // language, the other shows a message as a warning box. It therefore needs no knowledge of the
    // form.
    fColourLoader.Load(
        ProgramFolder(),
        [this](const THighlighterLanguage& Language) { return HighlighterOfCaption(Language.Caption); },
        [](const AnsiString& Message) { MessageDlg(Message, mtWarning, {mbOK}); });
}

void TMainForm::HighlighterSetting1Click(TObject*) {
    // The dialog gets the same folder that LoadHighlighterSettings loads from, and gets it before
    // it opens.
    Form29->ProgramFolder = ProgramFolder();
    Form29->ShowModal();
    // The colours are loaded again after every closing, cancelled or not, so the highlighters
    // match what the files now hold.
    LoadHighlighterSettings();
}
