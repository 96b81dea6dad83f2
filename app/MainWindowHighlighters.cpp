// The main window's highlighters, the Parser menu and box, and the colour files.
#include "app/MainWindowHighlighters.h"

#include "app/DocumentTab.h"
#include "app/HighlighterDialog.h"
#include "app/NamedComponents.h"
#include "app/ProgramFolder.h"
#include "editor/SrcEdit.h"
#include "highlighters/SrcHighlighterMulti.h"
#include "platform/win/Dialogs.h"
#include "toolbars/UiExtItems.h"
#include "toolbars/UiItems.h"

namespace {

// Keeps one highlighter object per language as a component of the window and lets the user choose
// which one colours the current document. CreateHighlighters has to run first: it stores each
// object in fHighlighters, indexed by language, and also names it, and HighlighterOfCaption finds
// it by that name. The menu item and the combo box lead to the same step: each yields a caption,
// whose highlighter is set on the active document's editor, and SyncParserMenu follows. The
// editor's highlighter is what records the choice; the check marks and the box text are derived
// from it.
constexpr char kPlainTextItem[] = "None1";

// The language of each highlighter the window holds, by its Parser caption.
struct TDocLanguageCaption {
    TDocLanguage Language;
    std::string_view Caption;
};
constexpr TDocLanguageCaption kDocLanguageCaptions[] = {
    {TDocLanguage::dlCpp, "C++"},   {TDocLanguage::dlCss, "CSS"},           {TDocLanguage::dlHTML, "HTML"},
    {TDocLanguage::dlJava, "Java"}, {TDocLanguage::dlJScript, "JScript"},   {TDocLanguage::dlPas, "ObjectPascal"},
    {TDocLanguage::dlPerl, "Perl"}, {TDocLanguage::dlPHP, "PHP"},           {TDocLanguage::dlPython, "Python"},
    {TDocLanguage::dlSQL, "SQL"},   {TDocLanguage::dlVBScript, "VBScript"}, {TDocLanguage::dlXML, "XML"},
};

TDocLanguage DocLanguageOfCaption(std::string_view Caption) {
    for (const TDocLanguageCaption& Entry : kDocLanguageCaptions)
        if (Entry.Caption == Caption)
            return Entry.Language;
    // A caption missing from the table lands on dlText, so a newly added language needs its entry
    // above or its highlighter is stored in the plain-text slot.
    return TDocLanguage::dlText;
}

// The Parser caption of a menu item; empty for an item of no language.
std::string_view ParserCaptionOfItem(std::string_view Item) {
    // The result views the caption's own characters and not Item, so a caller may pass a temporary
    // name.
    for (const char* Caption : ParserMenuCaptions())
        if (ParserItemOf(Caption) == Item)
            return Caption;
    return {};
}

} // namespace

std::string_view ParserItemOf(std::string_view Caption) {
    if (Caption == PlainTextCaption)
        return kPlainTextItem;
    const THighlighterLanguage* Language = FindHighlighterLanguage(Caption);
    return Language ? Language->MenuItem : "";
}

TMainWindowHighlighters::TMainWindowHighlighters(TForm& Window, THighlighterComponents& Parts, THost& Host)
    : fWindow(Window), fParts(Parts), fHost(Host) {}

// One instance per language, under the component name the colour files and the dialog go by; the
// multi-language highlighter is held but never attached.
void TMainWindowHighlighters::CreateHighlighters() {
    for (const THighlighterLanguage& Language : HighlighterLanguages()) {
        TSrcCustomHighlighter* Highlighter = Language.Create(&fWindow);
        Highlighter->SetName(Language.Component);
        // The enum value is the array index, so fHighlighters needs a slot for each TDocLanguage
        // value.
        fHighlighters[static_cast<std::size_t>(DocLanguageOfCaption(Language.Caption))] = Highlighter;
    }
    Named<TSrcMultiHighlighter>(&fWindow, "SrcWebHighlighter");
}

void TMainWindowHighlighters::CreateColoursDialog() {
    fParts.Form29 = Named<TForm29>(&fWindow, "Form29");
}

void TMainWindowHighlighters::AddParserBox(TBarCustomItem* Items) {
    auto* Label = Named<TUiLabelItem>(&fWindow, "ParserLabel");
    Label->SetCaption(" Parser:");
    Label->OnAdjustFont = {this, &TMainWindowHighlighters::ParserLabelAdjustFont};
    Items->Add(Label);
    TUiComboBoxItem* Box = Named<TUiComboBoxItem>(&fWindow, "UiComboBoxItem1");
    fParts.UiComboBoxItem1 = Box;
    Box->SetEditWidth(70);
    Box->SetDropDownList(true);
    for (const char* Caption : ParserComboCaptions())
        Box->Strings()->Add(Caption);
    Box->OnChange = {this, &TMainWindowHighlighters::UiComboBoxItem1Change};
    Items->Add(Box);
}

TSrcCustomHighlighter* TMainWindowHighlighters::LanguageHighlighter(TDocLanguage Language) const {
    return fHighlighters[static_cast<std::size_t>(Language)];
}

TSrcCustomHighlighter* TMainWindowHighlighters::HighlighterOfCaption(std::string_view Caption) const {
    const THighlighterLanguage* Language = FindHighlighterLanguage(Caption);
    // The lookup goes by component name, so renaming a highlighter component makes this return
    // null, which an editor takes as plain text.
    return Language ? As<TSrcCustomHighlighter>(fWindow.FindComponent(Language->Component)) : nullptr;
}

void TMainWindowHighlighters::ParserLabelAdjustFont(TBarCustomItem*, TBarItemViewer*, TFont* Font, int) {
    // Adds bold to whatever style the font already has instead of replacing it.
    Font->SetStyle(Font->Style() + TFontStyles{fsBold});
}

void TMainWindowHighlighters::SyncParserMenu() {
    // All items are unchecked before the early returns, so no stale mark survives when there is no
    // document or its highlighter is not one of the listed languages.
    for (const char* Caption : ParserMenuCaptions())
        if (TBarCustomItem* Item = MenuItemOf(fWindow, AnsiString(ParserItemOf(Caption))))
            Item->SetChecked(false);
    TMTabSheet* Document = fHost.ActiveDocument();
    if (!Document)
        return;
    const TSrcCustomHighlighter* Current = Document->Editor->Highlighter();
    std::string_view Caption;
    if (!Current)
        Caption = PlainTextCaption;
    // The first match in this order wins. With the PHP highlighter attached the loop stops at
    // "PHP", and that caption gives both the item to check and the text of the box.
    for (const THighlighterLanguage* Language : ParserSyncOrder())
        if (Current && HighlighterOfCaption(Language->Caption) == Current) {
            Caption = Language->Caption;
            break;
        }
    if (Caption.empty())
        return;
    if (TBarCustomItem* Item = MenuItemOf(fWindow, AnsiString(ParserItemOf(Caption))))
        Item->SetChecked(true);
    // The box is null until AddParserBox has run; the menu can be synchronised before that.
    if (fParts.UiComboBoxItem1)
        fParts.UiComboBoxItem1->SetText(AnsiString(Caption));
}

void TMainWindowHighlighters::ParserItemClick(TObject* Sender) {
    const auto* Item = As<TBarCustomItem>(Sender);
    const std::string_view Caption = Item ? ParserCaptionOfItem(Item->Name()) : std::string_view();
    TMTabSheet* Document = fHost.ActiveDocument();
    if (Document && !Caption.empty())
        Document->Editor->SetHighlighter(HighlighterOfCaption(Caption));
    // Runs even when nothing was changed, so the check marks again match the highlighter in use.
    SyncParserMenu();
}

void TMainWindowHighlighters::UiComboBoxItem1Change(TObject*, const AnsiString& Text) {
    TMTabSheet* Document = fHost.ActiveDocument();
    // HighlighterOfCaption gives null both for "Text" and for an unknown caption. Testing the menu
    // item tells them apart: "Text" has the item "None1" and goes on to clear the highlighter, an
    // unknown text has none and changes nothing.
    if (!Document || ParserItemOf(Text).empty())
        return;
    Document->Editor->SetHighlighter(HighlighterOfCaption(Text));
    SyncParserMenu();
}

void TMainWindowHighlighters::LoadHighlighterSettings() {
    fColourLoader.Load(
        ProgramFolder(),
        [this](const THighlighterLanguage& Language) { return HighlighterOfCaption(Language.Caption); },
        [](const AnsiString& Message) { MessageDlg(Message, mtWarning, {mbOK}); });
}

void TMainWindowHighlighters::EditColours() {
    fParts.Form29->ProgramFolder = ProgramFolder();
    // CreateColoursDialog must have made the form. The result of the dialog is not looked at, so
    // the colour files are read again however it was closed.
    fParts.Form29->ShowModal();
    LoadHighlighterSettings();
}
