// The main window's tag commands, editor settings and highlighter choice, in a temporary program folder: every
// fixed fragment item clicked on a real document, the Insert lists, the Parser menu and combo box following
// the active tab, the editor settings applied at each page change, and the colour files.
#include "app/EditorSettings.h"
#include "app/EditorSettingsDialog.h"
#include "app/HighlighterColourFiles.h"
#include "app/HighlighterDialog.h"
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "app/TagFragments.h"
#include "app/TagInsertion.h"
#include "app/XmlCollections.h"

#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatControls.h"
#include "controls/KitColorCombo.h"
#include "editor/SrcEdit.h"
#include "editor/SrcEditHighlighter.h"
#include "editor/SrcEditMiscClasses.h"
#include "editor/SrcEditMiscClassesWin32.h"
#include "platform/core/Charset.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/DialogHook.h"
#include "tests/editor/EditorTesting.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiExtItems.h"
#include "toolbars/UiLists.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// A lone CR of a fragment becomes a line break once inserted.
AnsiString WithLineBreaks(const AnsiString& Text) {
    AnsiString Result;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        Result += Text[I];
        // A CR that already has its LF is left alone, so "a\r\nb" stays as it is while "a\rb"
        // becomes "a\r\nb". The bounds test comes first, so a CR at the very end also gets its LF
        // and nothing past the end is read.
        if (Text[I] == '\r' && (I + 1 >= Text.size() || Text[I + 1] != '\n'))
            Result += '\n';
    }
    return Result;
}

// The caret after Text was inserted at Start.
TPoint CaretAfter(TPoint Start, const AnsiString& Text) {
    TPoint Caret = Start;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == '\r' || Text[I] == '\n') {
            if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
                ++I;
            ++Caret.Y;
            Caret.X = 1;
        } else {
            ++Caret.X;
        }
    }
    return Caret;
}

// Runs Drive while the dialog Source is shown modally by Show.
void WhileShown(TObject* Source, const std::function<void()>& Show, const std::function<void()>& Drive) {
    // The second callback is the one that receives the window and the nesting depth. Only the
    // outermost dialog whose source matches runs Drive, so a message box opened from within it
    // doesn't start Drive again. Drive runs while Show is still waiting, so it must end by closing
    // the dialog.
    TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND, int Depth) {
                               if (Depth == 0 && Call.Source == Source)
                                   Drive();
                           }});
    Show();
}

// SendMessage returns only after the button has handled the click, so a check may follow a Press
// directly.
void Press(TFlatButton* Button) {
    ::SendMessage(Button->Handle(), BM_CLICK, 0, 0);
}

// Each test gets its own host, temporary folder and main form. The form is created last, because
// Form is the last member declared, and is deleted in the destructor body, before the folder and
// host members go away.
class MainFormTags : public ::testing::Test {
protected:
    MainFormTags() : Form(new TMainForm(Application)) {}
    ~MainFormTags() override { delete Form; }

    // Looks up the current document on every call, so the result changes with the active tab. It
    // needs an open document, which is why the tests without one never call it.
    TSrcEdit* Editor() const { return Form->CurrentDocument()->Editor; }
    TBarCustomItem* Item(const char* Name) const { return Form->MenuItem(Name); }
    // Writes only to the settings file and tells the form nothing. The tag case is picked up by
    // the next click on a fragment, whereas editor settings reach an editor at the next page
    // change.
    void Store(const char* Section, const char* Key, const AnsiString& Value) {
        TIniFile(Folder / "ini\\quillverse.ini").WriteString(Section, Key, Value);
    }
    // The document holds Text alone, with nothing to undo.
    void Reset(const AnsiString& Text) {
        // ClearUndo has to come last: filling the text must not remain as an undo step, or the
        // tests couldn't tell that a single Undo takes back exactly one insertion.
        Editor()->ClearAll();
        Editor()->Lines()->SetText(Text);
        Editor()->ClearUndo();
    }
    // From is the first selected column and To the column after the last one. Select(1, 5, 9) on
    // "one Word two" picks columns 5 to 8, "Word".
    void Select(int Line, int From, int To) {
        Editor()->SetCaretXY({From, Line});
        Editor()->SetBlockBegin({From, Line});
        Editor()->SetBlockEnd({To, Line});
    }
    // Writes the file into the temporary folder before opening it, and relies on the new tab
    // becoming the current document.
    TMTabSheet* Open(const AnsiString& Name, std::string_view Contents) {
        Form->OpenFileInNewTab(Folder.Write(Name, Contents));
        return Form->CurrentDocument();
    }
    // Runs the change handler explicitly after switching the page, so the editor settings and the
    // Parser menu are refreshed without relying on SetActivePage to raise the event.
    void Activate(TMTabSheet* Document) {
        Form->PageControl->SetActivePage(Document);
        Form->PageControlChange(Form);
    }
    // The captions from the toolbar or menu bar down to the item's parent, " > " between them.
    static AnsiString SubmenuPath(TBarCustomItem* Item, const TBarCustomItem* Root) {
        // Climbs from the item to Root and puts each caption in front of the path built so far:
        // "Special Symbol" first, then "Insert > Special Symbol". An item lying directly on Root
        // gives an empty path, and a missing parent ends the climb.
        AnsiString Path;
        for (TBarCustomItem* Parent = Item->Parent(); Parent && Parent != Root; Parent = Parent->Parent())
            Path = Parent->Caption() + (Path.empty() ? "" : " > " + Path);
        return Path;
    }

    // The order of these members matters: the program folder scope needs the path of Folder, and
    // the form is built when the folder is already in place.
    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form;
};

// ---- Fragments -----------------------------------------------------------------------------------------

TEST_F(MainFormTags, EveryFixedFragmentItemWrapsOrPrecedesTheSelectionAsOneUndoStep) {
    // Fixes the locale to the same code page, 1252, that is passed to ApplyTagCase below, so the
    // expected text doesn't depend on the machine running the test.
    const TSysLocaleOverride Locale({false, {}, 1252});
    Form->FileNewItemClick(Form);
    const AnsiString Before = "one Word two";
    struct TMode {
        const char* Stored;
        TTagCase Case;
    } const Modes[] = {{"False", TTagCase::Lower}, {"True", TTagCase::Upper}};
    for (const TMode& Mode : Modes) {
        // No page change follows, so the click itself has to work with the newly stored case.
        Store("TSetting", "FlatCheckBox2_Checked", Mode.Stored);
        for (bool Selected : {false, true}) {
            for (const TTagFragment& F : TagFragments()) {
                SCOPED_TRACE(std::string(F.Item) + (Selected ? " selected " : " at caret ") + Mode.Stored);
                TBarCustomItem* Clicked = Item(F.Item);
                ASSERT_NE(Clicked, nullptr);
                ASSERT_TRUE(Clicked->Enabled());
                Reset(Before);
                // Column 5 is the start of "Word", so the text goes in at the same place with and
                // without a selection, and the expected result begins with "one " both times.
                Editor()->SetCaretXY({5, 1});
                if (Selected)
                    Select(1, 5, 9);

                Clicked->Click();

                const AnsiString Selection = Selected ? "Word" : "";
                // The selection stands between the two parts and keeps its own letters; only the
                // parts change case. A fragment with an empty closing part therefore precedes the
                // selection: "<b></b>" gives "<b></b>Word". One with a closing part wraps it, as
                // in "<!-- Word -->".
                const AnsiString Inserted = WithLineBreaks(ApplyTagCase(F.Opening, Mode.Case, 1252) + Selection +
                                                           ApplyTagCase(F.Closing, Mode.Case, 1252));
                EXPECT_EQ(DocumentText(*Editor()->Lines()), "one " + Inserted + (Selected ? " two" : "Word two"));
                // The caret ends behind the whole insertion, closing part included. For "<b></b>"
                // at column 5 that is column 12 without a selection, and column 16 when "Word" is
                // selected and follows it.
                EXPECT_EQ(Editor()->CaretXY(), CaretAfter({5, 1}, Inserted));
                EXPECT_FALSE(Editor()->SelAvail());
                // One Undo must bring back both the text and the selection. If removing the
                // selection and inserting the fragment were separate steps, the text would still
                // differ here.
                Editor()->Undo();
                EXPECT_EQ(DocumentText(*Editor()->Lines()), Before);
                EXPECT_EQ(Editor()->SelText(), Selection);
            }
        }
    }
}

TEST_F(MainFormTags, FragmentsKeepValuesAndTextAsTheyAre) {
    const TSysLocaleOverride Locale({false, {}, 1252});
    Form->FileNewItemClick(Form);
    // The expected texts are written out in full, unlike in the test before, which builds them
    // from the fragment table and so couldn't notice a wrong entry there. Spaces and line breaks
    // belonging to a fragment show up here too, such as the blank after "</h5>".
    struct TCase {
        const char* Item;
        const char* Stored;
        bool Selected;
        const char* Expected;
    } const Cases[] = {
        {"UiItem68", "False", true, "one <!-- Word --> two"},
        {"UiItem37", "True", true, "one <BASE HREF=\"\">Word two"},
        {"Boldtext1", "False", true, "one <b></b>Word two"},
        {"Levelfiveheading1", "False", false, "one <h5></h5> Word two"},
        {"Forminput1", "True", true, "one Word two"},
        {"UiItem87", "False", true, "one <style type=\"text/css\"><!--\r\nWord--></style> two"},
        // A value keeps its letters in either case: the product name is not a tag name.
        {"Generator1", "False", false, "one <meta name=\"generator\" content=\"Quillverse\">Word two"},
        {"UiItem47", "True", false, "one <INPUT TYPE=\"Text\">Word two"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Item);
        // The upper case applies to tag and attribute names, not to quoted values: the stored
        // "True" gives TYPE="Text", with the value unchanged.
        Store("TSetting", "FlatCheckBox2_Checked", C.Stored);
        Reset("one Word two");
        Editor()->SetCaretXY({5, 1});
        if (C.Selected)
            Select(1, 5, 9);
        ASSERT_NE(Item(C.Item), nullptr);
        Item(C.Item)->Click();
        EXPECT_EQ(DocumentText(*Editor()->Lines()), C.Expected);
    }
}

// With no tab open there is no editor to inspect, so the page count shows that a click neither
// fails nor opens a document of its own.
TEST_F(MainFormTags, WithoutADocumentNothingIsInserted) {
    for (const char* Name : {"UiItem61", "Boldtext1", "Start1", "UiItem87"}) {
        ASSERT_NE(Item(Name), nullptr) << Name;
        EXPECT_NO_THROW(Item(Name)->Click()) << Name;
    }
    EXPECT_EQ(Form->PageControl->PageCount(), 0);
}

TEST_F(MainFormTags, PaletteHoldsTheParserComboAndSevenSubmenusWithTheirFragments) {
    auto* Palette = As<TBarCustomToolbar>(Form->FindComponent("UiToolbar1"));
    ASSERT_NE(Palette, nullptr);
    std::vector<std::string> Top;
    for (int I = 0; I < Palette->Items()->Count(); ++I)
        Top.push_back(Palette->Items()->GetItem(I)->Caption());
    // The empty caption at index 3 belongs to the parser combo box, as the check on GetItem(3)
    // confirms.
    const std::vector<std::string> Expected = {"Indent", "Unindent", " Parser:", "",      "Insert", "Common",
                                               "Tables", "Frames",   "Lists",    "Forms", "CSS"};
    EXPECT_EQ(Top, Expected);
    ASSERT_NE(Form->UiComboBoxItem1, nullptr);
    EXPECT_EQ(Palette->Items()->GetItem(3), Form->UiComboBoxItem1);
    // The order matters as well as the names: the parser test selects entries by position, where
    // counting from 0 puts "Text" at 0 and "Python" at 9.
    EXPECT_EQ(Form->UiComboBoxItem1->Strings()->CommaText(),
              "Text,C++,CSS,HTML,Java,JScript,ObjectPascal,Perl,PHP,Python,SQL,VBScript,XML");

    for (const TTagFragment& F : TagFragments()) {
        if (F.Place != TFragmentPlace::Toolbar)
            continue;
        TBarCustomItem* Fixed = Item(F.Item);
        ASSERT_NE(Fixed, nullptr) << F.Item;
        EXPECT_EQ(SubmenuPath(Fixed, Palette->Items()), F.Submenu) << F.Item;
        EXPECT_EQ(Fixed->Caption(), F.Caption) << F.Item;
    }
    // The wizards run the Wizards menu's commands, whenever those exist.
    for (auto [Shortcut, Wizard] : {std::pair{"UiItem59", "WizardFonts1"}, std::pair{"UiItem31", "WizardTable1"},
                                    std::pair{"UiItem32", "WizardFrame1"}}) {
        // Both sides are compared with each other and not with a fixed value, so the check holds
        // whether the wizards are enabled or not.
        EXPECT_EQ(Item(Shortcut)->Enabled(), Item(Wizard)->Enabled()) << Shortcut;
        EXPECT_TRUE(Item(Shortcut)->OnClick == Item(Wizard)->OnClick) << Shortcut;
    }
    // "Strikeout" carries no command.
    EXPECT_FALSE(Item("UiItem85")->Enabled());
    EXPECT_EQ(SubmenuPath(Form->UiStringList1, Palette->Items()), "Insert > Special Symbol");
}

TEST_F(MainFormTags, TagsMenuItemsHoldTheirFragmentInTheHint) {
    for (const TTagFragment& F : TagFragments()) {
        // Toolbar fragments are covered by the palette test. An entry with an empty Submenu string
        // is skipped as well, since it names no parent caption to compare with.
        if (F.Place != TFragmentPlace::TagsMenu || !*F.Submenu)
            continue;
        TBarCustomItem* Tag = Item(F.Item);
        ASSERT_NE(Tag, nullptr) << F.Item;
        EXPECT_EQ(Tag->Hint(), F.Opening) << F.Item;
        EXPECT_EQ(Tag->Parent()->Caption(), F.Submenu) << F.Item;
    }
}

// ---- Insert lists --------------------------------------------------------------------------------------

TEST_F(MainFormTags, InsertListsNameTheirCollectionsAndInsertTheChosenText) {
    // The character references are decoded when the XML is read: "&#x26;copy;" is the text
    // "&copy;". The collection files must be written before FormShow, which fills the lists
    // checked below.
    Folder.Write("snippets\\special.xml", "<?xml version = \"1.0\"?><Special-list>"
                                          "<Special><f_name>Copyright</f_name><f_special>&#x26;copy;</f_special>"
                                          "</Special><Special><f_name>Omega</f_name><f_special>&#x26;Omega;"
                                          "</f_special></Special></Special-list>");
    Folder.Write("snippets\\smiley.xml", "<?xml version = \"1.0\"?><Smiley-list><Smiley><f_name>Smile</f_name>"
                                         "<f_smiley>:-&#x29;</f_smiley></Smiley></Smiley-list>");
    Form->Scripts->AddScript("Focus", "<script>document.getElementById('Box').focus();</script>");
    Form->FormShow(Form);
    EXPECT_EQ(Form->UiStringList1->Strings()->CommaText(), "Copyright,Omega");
    EXPECT_EQ(Form->UiStringList2->Strings()->CommaText(), "Smile");
    EXPECT_EQ(Form->UiComboBoxItem2->Strings()->CommaText(), "Focus");
    // Rebuilding the script list names each script once.
    Form->FillScriptList();
    // The list is filled twice in a row, after FormShow has already filled it, so a fill that
    // failed to empty the list first would show "Focus" several times.
    Form->FillScriptList();
    EXPECT_EQ(Form->UiComboBoxItem2->Strings()->CommaText(), "Focus");

    Store("TSetting", "FlatCheckBox2_Checked", "True");
    Form->FileNewItemClick(Form);
    // Upper case is stored for these cases, yet only the script's tags change: "&Omega;" and the
    // JavaScript between the tags keep their letters. Index -1 means no choice, and index 5 lies
    // past the end of the one-entry smiley list; neither may insert text.
    struct TCase {
        TUiStringList* List;
        int Index;
        const char* Expected;
    } const Cases[] = {
        {Form->UiStringList1, 1, "&Omega;"},
        {Form->UiStringList2, 0, ":-)"},
        {Form->UiComboBoxItem2, 0, "<SCRIPT>document.getElementById('Box').focus();</SCRIPT>"},
        {Form->UiStringList1, -1, ""},
        {Form->UiStringList2, 5, ""},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Expected);
        Reset("");
        // Setting the index only chooses the entry; the Click after it does the inserting.
        C.List->SetItemIndex(C.Index);
        C.List->Click();
        EXPECT_EQ(DocumentText(*Editor()->Lines()), C.Expected);
    }
}

// ---- Parser menu and combo box -------------------------------------------------------------------------

TEST_F(MainFormTags, ParserMenuAndComboFollowTheActiveDocument) {
    // Returns the captions of the checked Parser items in menu order. Comparing the whole list
    // with one name proves both that this item is checked and that no other one is.
    const auto Checked = [this] {
        std::vector<std::string> Names;
        for (const char* Caption : ParserMenuCaptions()) {
            const THighlighterLanguage* L = FindHighlighterLanguage(Caption);
            // "Text" has no entry among the highlighter languages, so its lookup gives null and
            // the item "None1" stands for it.
            TBarCustomItem* Parser = Item(L ? L->MenuItem : "None1");
            if (Parser && Parser->Checked())
                Names.push_back(Caption);
        }
        return Names;
    };
    using TNames = std::vector<std::string>;
    Form->UiComboBoxItem1->List()->SetItemIndex(9); // "Python" without a document
    EXPECT_TRUE(Checked().empty());

    Form->FileNewItemClick(Form);
    TMTabSheet* Page = Form->CurrentDocument();
    EXPECT_EQ(Checked(), TNames{"HTML"});
    EXPECT_EQ(Form->UiComboBoxItem1->Text(), "HTML");

    // A plain text file gets no highlighter at all, and menu and combo box both show that as
    // "Text".
    TMTabSheet* Text = Open("notes.txt", "plain");
    EXPECT_EQ(Text->Editor->Highlighter(), nullptr);
    EXPECT_EQ(Checked(), TNames{"Text"});
    EXPECT_EQ(Form->UiComboBoxItem1->Text(), "Text");

    // The language is changed through the menu here and through the combo box further down. Either
    // way the editor and both controls have to agree.
    Item("UiItem111")->Click();
    EXPECT_EQ(Text->Editor->Highlighter(), Form->LanguageHighlighter(TDocLanguage::dlPas));
    EXPECT_EQ(Checked(), TNames{"ObjectPascal"});
    EXPECT_EQ(Form->UiComboBoxItem1->Text(), "ObjectPascal");

    Form->UiComboBoxItem1->List()->SetItemIndex(9);
    EXPECT_EQ(Text->Editor->Highlighter(), Form->LanguageHighlighter(TDocLanguage::dlPython));
    EXPECT_EQ(Checked(), TNames{"Python"});

    // The highlighter belongs to the document, not to the window: going back shows HTML again
    // although Python was chosen last, on the other tab.
    Activate(Page);
    EXPECT_EQ(Checked(), TNames{"HTML"});
    EXPECT_EQ(Form->UiComboBoxItem1->Text(), "HTML");
    // Choosing no parser affects only the active page; the text document in the background keeps
    // its Python highlighter.
    Item("None1")->Click();
    EXPECT_EQ(Page->Editor->Highlighter(), nullptr);
    EXPECT_EQ(Text->Editor->Highlighter(), Form->LanguageHighlighter(TDocLanguage::dlPython));
    EXPECT_EQ(Checked(), TNames{"Text"});

    // Two documents are open, so two calls close them both, and after that no Parser item may stay
    // checked.
    Form->CloseDocument(Form);
    Form->CloseDocument(Form);
    EXPECT_TRUE(Checked().empty());
}

// ---- Editor settings -----------------------------------------------------------------------------------

TEST_F(MainFormTags, WithoutASettingsFileANewDocumentTakesTheDefaults) {
    // No settings are stored beforehand, so the values below are those the form uses when a key is
    // missing.
    Form->FileNewItemClick(Form);
    TSrcEdit* E = Editor();
    EXPECT_EQ(E->Font()->Name(), "Courier New");
    EXPECT_EQ(E->Font()->Size(), 10);
    EXPECT_EQ(E->Gutter()->Font()->Name(), "Terminal");
    EXPECT_EQ(E->Gutter()->Font()->Size(), 8);
    EXPECT_TRUE(E->Gutter()->Visible());
    EXPECT_TRUE(E->Gutter()->AutoSize());
    EXPECT_TRUE(E->Gutter()->ShowLineNumbers());
    EXPECT_EQ(E->RightEdge(), 80);
    EXPECT_EQ(E->RightEdgeColor(), clBlack);
    EXPECT_EQ(E->TabWidth(), 8);
    EXPECT_EQ(E->ExtraLineSpacing(), 1);
    EXPECT_FALSE(E->WantTabs());
    EXPECT_EQ(E->Color(), clWhite);
    EXPECT_EQ(E->Font()->Color(), clRed);
    EXPECT_EQ(E->SelectedColor()->Background(), clNavy);
    EXPECT_EQ(E->SelectedColor()->Foreground(), clWhite);
    EXPECT_TRUE(E->Options().Contains(eoAutoIndent));
    EXPECT_FALSE(E->Options().Contains(eoScrollPastEol));
}

TEST_F(MainFormTags, StoredSettingsReachEveryEditorAsItBecomesActive) {
    Form->FileNewItemClick(Form);
    TMTabSheet* First = Form->CurrentDocument();
    // These are stored after the first document was opened, so that editor still shows the
    // defaults until its tab is activated again.
    Store("EditorSetting", "EditorFN", "Courier");
    Store("EditorSetting", "EditorFS", "12");
    Store("EditorSetting", "ckGutterShowLineNumbers", "0");
    Store("EditorSetting", "GuterColor", "clYellow");
    Store("EditorSetting", "eTabWidth", "4");
    Store("EditorSetting", "ckWantTabs", "1");
    Store("EditorSetting", "ckScrollPastEOL", "1");
    Store("EditorSetting", "ckAutoIndent", "0");
    // The text and selection colours come from another section than the gutter colour. A colour
    // may be stored as a name such as "clBlack" or as a hexadecimal number: "$00123456" is read as
    // 0x00123456.
    Store("TEditForm", "Editor_Color", "clBlack");
    Store("TEditForm", "Editor_SelectedColorBackground", "$00123456");
    // A typo in one number spoils only that setting.
    Store("EditorSetting", "eRightEdge", "8o");

    // Opening a file makes its tab active, which is enough to apply the stored settings to the new
    // editor.
    TMTabSheet* Second = Open("page.html", "<p>");
    const auto Expect = [](TSrcEdit* E) {
        EXPECT_EQ(E->Font()->Name(), "Courier");
        EXPECT_EQ(E->Font()->Size(), 12);
        EXPECT_FALSE(E->Gutter()->ShowLineNumbers());
        EXPECT_EQ(E->Gutter()->Color(), clYellow);
        EXPECT_EQ(E->TabWidth(), 4);
        EXPECT_TRUE(E->WantTabs());
        EXPECT_TRUE(E->Options().Contains(eoScrollPastEol));
        EXPECT_FALSE(E->Options().Contains(eoAutoIndent));
        EXPECT_EQ(E->Color(), clBlack);
        EXPECT_EQ(E->SelectedColor()->Background(), static_cast<TColor>(0x00123456));
        // "8o" ends in a letter, so the right edge keeps its default of 80 while the other
        // settings still apply. Reading just the leading digit would give 8.
        EXPECT_EQ(E->RightEdge(), 80);
    };
    {
        SCOPED_TRACE("second");
        Expect(Second->Editor);
    }
    EXPECT_TRUE(First->Editor->Gutter()->ShowLineNumbers()); // not yet active again
    EXPECT_NO_THROW(Activate(First));
    SCOPED_TRACE("first");
    EXPECT_EQ(Form->CurrentDocument(), First);
    Expect(First->Editor);
}

// Each check box key switches its own gutter, bookmark or editing option and no other: one key set at a time,
// every other one cleared.
TEST_F(MainFormTags, EachStoredFlagSwitchesItsOwnEditorSetting) {
    struct TOptionKey {
        const char* Key;
        TSrcEditorOption Option;
    } const OptionKeys[] = {
        {"ckAutoIndent", eoAutoIndent},         {"ckDragAndDropEditing", eoDragDropEditing},
        {"ckDragAndDropFiles", eoDropFiles},    {"ckAltSetsColumnMode", eoAltSetsColumnMode},
        {"ckKeepCaretX", eoKeepCaretX},         {"ckSmartTabs", eoSmartTabs},
        {"ckSmartTabDelete", eoSmartTabDelete}, {"ckRightMouseMoves", eoRightMouseMovesCursor},
        {"ckEnhanceHomeKey", eoEnhanceHomeKey}, {"ckHideShowScrollbars", eoHideShowScrollbars},
        {"ckHalfPageScroll", eoHalfPageScroll}, {"ckScrollByOneLess", eoScrollByOneLess},
        {"ckScrollPastEOF", eoScrollPastEof},   {"ckScrollPastEOL", eoScrollPastEol},
        {"ckShowScrollHint", eoShowScrollHint}, {"ckScrollHintFollows", eoScrollHintFollows},
        {"ckTabsToSpaces", eoTabsToSpaces},     {"ckTrimTrailingSpaces", eoTrimTrailingSpaces},
        {"ckGroupUndo", eoGroupUndo},           {"ckDisableScrollArrows", eoDisableScrollArrows},
    };
    // Pairs a key with a function that reads the matching state back from an editor, so gutter,
    // bookmark and option flags can go through the same loops.
    struct TFlag {
        AnsiString Key;
        std::function<bool(TSrcEdit*)> Read;
    };
    std::vector<TFlag> Flags = {
        {"ckGutterVisible", [](TSrcEdit* E) { return E->Gutter()->Visible(); }},
        {"ckGutterAutosize", [](TSrcEdit* E) { return E->Gutter()->AutoSize(); }},
        {"ckGutterShowLineNumbers", [](TSrcEdit* E) { return E->Gutter()->ShowLineNumbers(); }},
        {"ckGutterStartAtZero", [](TSrcEdit* E) { return E->Gutter()->ZeroStart(); }},
        {"ckGutterShowLeaderZeros", [](TSrcEdit* E) { return E->Gutter()->LeadingZeros(); }},
        {"cbGutterFont", [](TSrcEdit* E) { return E->Gutter()->UseFontStyle(); }},
        {"ckBookmarkKeys", [](TSrcEdit* E) { return E->BookMarkOptions()->EnableKeys; }},
        {"ckBookmarkVisible", [](TSrcEdit* E) { return E->BookMarkOptions()->GlyphsVisible(); }},
        {"ckWantTabs", [](TSrcEdit* E) { return E->WantTabs(); }},
    };
    // The lambda keeps its own copy of the option, so each entry tests its own one after the loop
    // has moved on.
    for (const TOptionKey& O : OptionKeys)
        Flags.push_back({O.Key, [Option = O.Option](TSrcEdit* E) { return E->Options().Contains(Option); }});

    Form->FileNewItemClick(Form);
    // There are 29 flags, 9 listed with their own readers and 20 editor options, so 29 rounds make
    // 29 checks each. Two keys mixed up would fail in the rounds of both.
    for (const TFlag& Set : Flags) {
        SCOPED_TRACE(Set.Key);
        std::vector<TIniFile::TKeyValue> Stored;
        // Set and F refer to elements of the same vector, so equal addresses mean the same flag.
        // Every key is written, as "1" or "0", so no default and no value from the round before
        // can affect the result.
        for (const TFlag& F : Flags)
            Stored.push_back({F.Key, &F == &Set ? "1" : "0"});
        TIniFile(Folder / "ini\\quillverse.ini").WriteWholeStrings("EditorSetting", Stored);
        Form->PageControlChange(Form);
        for (const TFlag& F : Flags)
            EXPECT_EQ(F.Read(Editor()), &F == &Set) << F.Key;
    }
}

TEST_F(MainFormTags, EditorDialogAppliesToTheCurrentDocumentOnOkAndNotOnCancel) {
    Form->FileNewItemClick(Form);
    const auto LineNumbersBox = [this] {
        for (TFlatCheckBox* Box : Form->Form3->GutterBoxes)
            if (Box->Name() == "ckGutterShowLineNumbers")
                return Box;
        // The cast gives both returns the same type, which the deduced return type of the lambda
        // requires; a plain nullptr would not compile here.
        return static_cast<TFlatCheckBox*>(nullptr);
    };
    struct TCase {
        const char* Name;
        bool PressApply;
        int Button;
        bool LineNumbersAfter;
    } const Cases[] = {
        {"cancel", false, 2, true},
        {"apply then cancel", true, 2, false},
        {"ok", false, 1, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Puts both the file and the editor back to showing line numbers, because the cases share
        // one document and an earlier one may have switched them off.
        Store("EditorSetting", "ckGutterShowLineNumbers", "1");
        Form->PageControlChange(Form);
        WhileShown(
            Form->Form3, [this] { Form->EditorPreferences1Click(Form); },
            [&] {
                ASSERT_NE(LineNumbersBox(), nullptr);
                LineNumbersBox()->SetChecked(false);
                if (C.PressApply) {
                    Press(Form->Form3->Button3);
                    // Applied to the file, not yet to the editor.
                    EXPECT_TRUE(Editor()->Gutter()->ShowLineNumbers());
                }
                Press(C.Button == 1 ? Form->Form3->Button1 : Form->Form3->Button2);
            });
        EXPECT_EQ(Editor()->Gutter()->ShowLineNumbers(), C.LineNumbersAfter);
    }
}

// ---- Colour files --------------------------------------------------------------------------------------

TEST_F(MainFormTags, ColourFilesAreReadAtStartAndADamagedOneIsReportedOnce) {
    std::vector<AnsiString> Reported;
    // Answers each message box with OK and keeps its text, so a report neither stops the test nor
    // goes unnoticed.
    TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                               Reported.push_back(Call.Text);
                               return IDOK;
                           },
                           {}});
    for (const THighlighterLanguage& L : HighlighterLanguages()) {
        auto* H = As<TSrcCustomHighlighter>(Form->FindComponent(L.Component));
        ASSERT_NE(H, nullptr) << L.Component;
        // The section is named after the highlighter's first attribute, so each file addresses an
        // attribute its own highlighter really has.
        const AnsiString Section = H->GetAttribute(0)->Name();
        // "blue" is not a number, which makes the Perl file the one damaged file; the other files
        // hold 255.
        const AnsiString Foreground = std::string_view(L.Caption) == "Perl" ? "blue" : "255";
        Folder.Write(L.ColourFile, "[" + Section + "]\r\nForeground=" + Foreground + "\r\nStyle=1\r\n");
    }
    Form->FormShow(Form);
    // Loads the same files once more after the form was shown. The Perl file is still damaged
    // then, but the total must stay at one report.
    Form->LoadHighlighterSettings();
    // ASSERT ends the test on a wrong count, so Reported[0] below is never read from an empty
    // list.
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_NE(Reported[0].find("perl.txt"), std::string::npos) << Reported[0];
    for (const THighlighterLanguage& L : HighlighterLanguages()) {
        SCOPED_TRACE(L.Caption);
        auto* H = As<TSrcCustomHighlighter>(Form->FindComponent(L.Component));
        const bool Damaged = std::string_view(L.Caption) == "Perl";
        // Foreground=255 and Style=1 arrive as colour 255 and bold. The Perl file holds a valid
        // Style=1 too, yet it must not take effect: here one bad number spoils the whole section,
        // unlike in the editor settings.
        EXPECT_EQ(H->GetAttribute(0)->Foreground() == static_cast<TColor>(255), !Damaged);
        EXPECT_EQ(H->GetAttribute(0)->Style().Contains(fsBold), !Damaged);
    }
}

TEST_F(MainFormTags, HighlighterDialogOkWritesTheFilesAndTheMainHighlightersReadThemBack) {
    Form->FileNewItemClick(Form);
    auto* Html = As<TSrcCustomHighlighter>(Form->FindComponent("SrcHTMLHighlighter1"));
    const TColor Before = Html->GetAttribute(1)->Foreground();
    // Goes through the dialog as a user would: language first, then element, then colour. The
    // handlers are called by hand after each selection, so the dialog follows the new index before
    // the next step. Element 1 in the list is the attribute with index 1 checked below.
    const auto EditFirstHtmlElement = [this](TFlatButton* Button) {
        TForm29* D = Form->Form29;
        TSrcCustomHighlighter* Own = D->Highlighter("HTML");
        D->lbLanguage->SetItemIndex(D->lbLanguage->Items()->IndexOf(Own->GetLanguageName()));
        D->lbLanguageClick(D->lbLanguage);
        D->lbElement->SetItemIndex(1);
        D->lbElementClick(D->lbElement);
        D->KitColorButton1->SetColorValue(static_cast<TColor>(0x00654321));
        D->KitColorButton1Change(D->KitColorButton1);
        Press(Button);
    };
    // Button2 cancels: the edit stays in the dialog's own highlighter, so no file is written and
    // the main highlighter keeps its colour.
    WhileShown(
        Form->Form29, [this] { Form->HighlighterSetting1Click(Form); },
        [&] { EditFirstHtmlElement(Form->Form29->Button2); });
    EXPECT_FALSE(FileExists(Folder / "ini\\highlighter\\html.txt"));
    EXPECT_EQ(Html->GetAttribute(1)->Foreground(), Before);

    WhileShown(
        Form->Form29, [this] { Form->HighlighterSetting1Click(Form); },
        [&] { EditFirstHtmlElement(Form->Form29->Button1); });
    // OK writes a file for every language, although only an HTML colour was edited.
    for (const THighlighterLanguage& L : HighlighterLanguages())
        EXPECT_TRUE(FileExists(Folder / L.ColourFile)) << L.ColourFile;
    EXPECT_EQ(Html->GetAttribute(1)->Foreground(), static_cast<TColor>(0x00654321));
    // The editor still uses the same highlighter object; its attributes were updated in place.
    EXPECT_EQ(Editor()->Highlighter(), Html);
    // Every main highlighter reads back what the dialog's own instance wrote.
    for (const THighlighterLanguage& L : HighlighterLanguages()) {
        auto* Main = As<TSrcCustomHighlighter>(Form->FindComponent(L.Component));
        TSrcCustomHighlighter* Own = Form->Form29->Highlighter(L.Caption);
        // Attributes are compared by index, which works because both instances belong to the same
        // language.
        for (int I = 0; I < Main->GetAttribCount(); ++I) {
            SCOPED_TRACE(std::string(L.Caption) + " " + Main->GetAttribute(I)->Name());
            EXPECT_EQ(Main->GetAttribute(I)->Foreground(), Own->GetAttribute(I)->Foreground());
            EXPECT_EQ(Main->GetAttribute(I)->Background(), Own->GetAttribute(I)->Background());
            EXPECT_EQ(Main->GetAttribute(I)->Style(), Own->GetAttribute(I)->Style());
        }
    }
}

} // namespace
