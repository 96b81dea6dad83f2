// The shipped data files that only the windows read, each through the program's own reader: the language files
// against the translators of the program's windows, the snippet tree, the tips and the templates of the New
// Document wizard.
#include "app/EncloseLinesDialog.h"
#include "app/Language.h"
#include "app/MainWindow.h"
#include "app/NewDocumentDialog.h"
#include "app/OthersSettingsDialog.h"
#include "app/PrintSettingDialog.h"
#include "app/ProgramFolder.h"
#include "app/SpellCheckerDialog.h"
#include "controls/CtlFilSys.h"
#include "controls/KitTipOfDay.h"
#include "editor/SrcEdit.h"
#include "editor/SrcEditKeyCmds.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Properties.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/DialogHook.h"
#include "platform/win/StdCtrls.h"
#include "tests/app/BuildFolders.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// The project's data folder as Wine shows it.
AnsiString Shipped(std::string_view Relative) {
    // Only the data folder's slashes are turned round, so Relative has to come with backslashes
    // already. A data folder of "/src/data" and "ini\\tips.ini" give "Z:\src\data\ini\tips.ini";
    // an empty Relative gives the folder with a closing backslash, which the template test uses as
    // its program folder.
    AnsiString Path = "Z:";
    for (const char C : std::string_view(buildfolders::ShippedData()))
        Path += C == '/' ? '\\' : C;
    return Path + "\\" + AnsiString(Relative);
}

// The component a translator path names, reached from the application as the translator reaches it, and its
// property; none when the window lacks the component.
struct TPathTarget {
    TComponent* Component = nullptr;
    const TPropInfo* Property = nullptr;
};

// Every part of the path before the last dot is a component name, looked up in the component found
// before it, starting at Application; what remains is the property name. "Form.Item.Caption" finds
// Form in Application, then Item in Form, and asks Item for Caption.
TPathTarget Target(const AnsiString& Path) {
    TComponent* Component = Application;
    AnsiString Rest = Path;
    // Component is tested before the next dot is looked for, so a name that is not found ends the
    // walk instead of being searched further. Dot still holds the position just used when the loop
    // step cuts that name off Rest.
    for (std::size_t Dot; Component && (Dot = Rest.find('.')) != AnsiString::npos; Rest = Rest.substr(Dot + 1))
        Component = Component->FindComponent(Rest.substr(0, Dot));
    if (!Component)
        return {};
    // Property can be null although the component was found, so a caller has to test Property and
    // not only Component.
    return {Component, GetPropInfo(Component, Rest)};
}

// Every window that translates itself, made as the program makes it, in a program folder of their own; the
// design texts of their translators' paths are read before any translation.
class ShippedLanguages : public ::testing::Test {
protected:
    ShippedLanguages() {
        // The main window and the dialogs are owned by Application because Target starts its
        // search there; with another owner their paths would not be found by name.
        Main = new TMainForm(Application);
        // The enclose dialog is one for the whole program, made on first use as the main window makes it.
        if (!Form2)
            Form2 = new TForm2(Application);
        // The casts below pick the dialogs by index and are unchecked, so this order and the types
        // in the casts must change together.
        Dialogs = {new TSetting(Application), new TNDoc(Application), new TForm25(Application)};
        Translators = {Main->Language1, Form2->Language1};
        Translators.push_back(static_cast<TSetting*>(Dialogs[0])->Language1);
        Translators.push_back(static_cast<TNDoc*>(Dialogs[1])->Language1);
        Translators.push_back(static_cast<TForm25*>(Dialogs[2])->Language1);
        for (TLanguage* Translator : Translators)
            for (int Index = 0; Index < Translator->Properties()->Count(); ++Index) {
                const AnsiString Path = Trim(Translator->Properties()->Get(Index));
                // A path goes into Listed even when no component answers to it, so a language file
                // may carry its key without failing ExpectCovers. DesignTexts gets just the paths
                // that lead to a string property, which is why the tests can later read those
                // through Target without checking for null.
                Listed.insert(AnsiUpperCase(Path));
                const TPathTarget Reached = Target(Path);
                if (Reached.Property && Reached.Property->Kind() == tkString)
                    DesignTexts[AnsiUpperCase(Path)] = {Path, GetStrProp(Reached.Component, Reached.Property)};
            }
    }
    // Form2 is left alive here, as it belongs to the whole program and not to one fixture; the
    // constructor's null test lets the next fixture use the same one.
    ~ShippedLanguages() override {
        for (TForm* Dialog : Dialogs)
            delete Dialog;
        delete Main;
    }

    // The [Translations] pairs as the translator reads them, by upper-case key.
    static std::map<AnsiString, AnsiString> Translations(const AnsiString& FileName) {
        // Pairs come as "Key=Text" lines and are split at the first equal sign, so a text may hold
        // more of them: "A.Caption=x=y" gives the key "A.CAPTION" and the text "x=y". Keys that
        // differ only in case count as the same key; emplace then keeps the first text and the
        // expectation reports the second.
        TStringList Pairs;
        TIniFile(FileName).ReadSectionValues("Translations", &Pairs);
        std::map<AnsiString, AnsiString> Values;
        for (int Index = 0; Index < Pairs.Count(); ++Index) {
            const AnsiString Pair = Pairs[Index];
            const std::size_t Equal = Pair.find('=');
            EXPECT_TRUE(Values.emplace(AnsiUpperCase(Pair.substr(0, Equal)), Pair.substr(Equal + 1)).second)
                << "twice: " << Pair.substr(0, Equal);
        }
        return Values;
    }

    // Every key names a listed path and has a text, and every listed path the windows show a text for has a key.
    void ExpectCovers(const AnsiString& FileName, const std::map<AnsiString, AnsiString>& Values) const {
        SCOPED_TRACE(FileName);
        // The two loops check opposite directions: this one finds misspelt or outdated keys and
        // blank texts in the file, the next finds paths the file forgot. A path whose design text
        // is empty needs no key.
        for (const auto& [Key, Value] : Values) {
            EXPECT_TRUE(Listed.contains(Key)) << "no translator lists " << Key;
            EXPECT_FALSE(Trim(Value).empty()) << Key;
        }
        for (const auto& [Key, Design] : DesignTexts)
            if (!Design.second.empty()) {
                EXPECT_TRUE(Values.contains(Key)) << "no text for " << Design.first << " (" << Design.second << ")";
            }
    }

    void Translate(const AnsiString& FileName) {
        // Each translator has its own list of paths and its own file name, so all of them must be
        // given the file before they translate; one left out would keep its window in the former
        // language.
        for (TLanguage* Translator : Translators) {
            Translator->SetLanguageFile(FileName);
            EXPECT_NO_THROW(Translator->Translate()) << FileName;
        }
    }
    AnsiString Caption(const char* Item) const { return Main->MenuItem(Item)->Caption(); }

    // The order of these members matters. The program folder scope takes its path from Folder, so
    // Folder comes first, and the windows are made in the constructor's body, when all three are
    // in place. The destructor's body deletes the windows before these members go, in reverse
    // order.
    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Main = nullptr;
    std::vector<TForm*> Dialogs;
    std::vector<TLanguage*> Translators;
    // Filled in the constructor with upper-case paths, to match the upper-case keys that
    // Translations returns.
    std::set<AnsiString> Listed;
    // By upper-case path: the path as listed and its text before any translation.
    std::map<AnsiString, std::pair<AnsiString, AnsiString>> DesignTexts;
};

TEST_F(ShippedLanguages, EnglishHoldsTheDesignTextOfEveryListedPath) {
    const AnsiString English = Shipped("language\\English.lng");
    const std::map<AnsiString, AnsiString> Values = Translations(English);
    ExpectCovers(English, Values);
    // Keys outside DesignTexts have no design text to compare with; ExpectCovers has already
    // checked that a translator lists them.
    for (const auto& [Key, Value] : Values)
        if (DesignTexts.contains(Key)) {
            EXPECT_EQ(Value, DesignTexts.at(Key).second) << DesignTexts.at(Key).first;
        }
}

TEST_F(ShippedLanguages, RussianTranslatesEveryListedPathAndEnglishBringsTheDesignBack) {
    const AnsiString Russian = Shipped("language\\Russian.lng");
    const std::map<AnsiString, AnsiString> Values = Translations(Russian);
    ExpectCovers(Russian, Values);

    Translate(Russian);
    // The expected texts are windows-1251 bytes, one for each letter, written as escapes so that
    // they do not depend on the encoding of the source.
    EXPECT_EQ(Caption("FileMenu"), "&\xD4\xE0\xE9\xEB"); // "&Файл"
    EXPECT_EQ(Caption("SpellCheck1"), "\xCF\xF0\xEE\xE2\xE5\xF0\xEA\xE0 \xEE\xF0\xF4\xEE\xE3\xF0\xE0\xF4\xE8\xE8");
    EXPECT_EQ(Form2->Caption(),
              "\xCE\xE1\xF0\xE0\xEC\xE8\xF2\xFC \xEA\xE0\xE6\xE4\xF3\xFE \xF1\xF2\xF0\xEE\xEA\xF3...");
    // Paths whose Russian text equals the design text are passed over, since they would match even
    // if nothing had been translated.
    for (const auto& [Key, Design] : DesignTexts)
        if (Values.contains(Key) && Design.second != Values.at(Key)) {
            const TPathTarget Reached = Target(Design.first);
            EXPECT_EQ(GetStrProp(Reached.Component, Reached.Property), Values.at(Key)) << Design.first;
        }

    Translate(Shipped("language\\English.lng"));
    // Every design text is compared here, the empty ones too: a path that Russian fills and
    // English does not reset would show up as a Russian remnant.
    for (const auto& [Key, Design] : DesignTexts) {
        const TPathTarget Reached = Target(Design.first);
        EXPECT_EQ(GetStrProp(Reached.Component, Reached.Property), Design.second) << Design.first;
    }
}

// The main window makes its "Others" dialog itself, so the dialog is no window of the application's own; its
// translator still reaches it by its name.
TEST(ShippedLanguage, RussianReachesTheDialogsTheMainWindowMakes) {
    THost Host;
    TTempFolder Folder;
    const TProgramFolderScope ProgramFolderInPlace(Folder.Path());
    auto* Main = new TMainForm(Application);
    TSetting* Others = Main->Setting;
    ASSERT_NE(Others, nullptr);
    EXPECT_EQ(Others->Owner(), Main);
    // This translator alone is run, so the caption checked below can only have been changed by the
    // dialog's own path list.
    Others->Language1->SetLanguageFile(Shipped("language\\Russian.lng"));
    Others->Language1->Translate();
    EXPECT_EQ(Others->Caption(), "\xCF\xF0\xEE\xF7\xE8\xE5 \xED\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8"); // "Прочие настройки"
    delete Main;
}

TEST(ShippedSnippets, LoadIntoTheSnippetTreeAsGroupsOfSnippets) {
    THost Host;
    auto* Tree = new TTreeView(Host.Form());
    Tree->SetParent(Host.Form());
    Tree->LoadFromFile(Shipped("snippets\\Snippets.txt"));
    ASSERT_EQ(Tree->Items()->Count(), 44);
    std::vector<std::string> Groups;
    // Walking the siblings of the first node visits the top level alone, so Groups holds the group
    // names without their snippets.
    for (TTreeNode* Node = Tree->Items()->GetFirstNode(); Node; Node = Node->GetNextSibling())
        Groups.push_back(Node->Text());
    EXPECT_EQ(Groups, (std::vector<std::string>{"CSS", "Head", "HTML", "JavaScript", "PHP"}));
    for (int Index = 0; Index < Tree->Items()->Count(); ++Index) {
        const TTreeNode* Node = Tree->Items()->Item(Index);
        if (Node->Level() == 0)
            continue;
        // A snippet is one text, or an opening and a closing text: an "@" elsewhere would cut the opening short.
        const AnsiString& Text = Node->Text();
        // Without "@@@" Separator is npos, and the next check then demands that the text has no
        // "@" at all. With it, the first "@" must be the one that starts the separator: in
        // "a@b@@@c" the first is at 1 but the separator at 3, which fails.
        const std::size_t Separator = Text.find("@@@");
        EXPECT_EQ(Text.find('@'), Separator) << Text;
        if (Separator != AnsiString::npos) {
            // The search resumes just behind the three signs. In "a@@@@b" the separator is at 1,
            // and the search from 4 finds a fourth "@", which fails.
            EXPECT_EQ(Text.find('@', Separator + 3), AnsiString::npos) << Text;
        }
    }
    // Items are numbered in tree order, so item 0 is the group "CSS" and item 1 its first snippet.
    EXPECT_EQ(Tree->Items()->Item(1)->Text(), "<style type=\"text/css\">@@@</style>");
}

TEST(ShippedTips, LoadOneTipALine) {
    TKitTipOfDay Tips(nullptr);
    Tips.LoadFromFile(Shipped("ini\\tips.ini"));
    ASSERT_EQ(Tips.Tips()->Count(), 22);
    EXPECT_EQ(Tips.Tips()->Get(0).substr(0, 11), "Tab indents");
    for (int Index = 0; Index < Tips.Tips()->Count(); ++Index)
        EXPECT_FALSE(Trim(Tips.Tips()->Get(Index)).empty()) << Index;
}

TEST(ShippedTemplates, TheWizardListsOnePerKindAndPreviewsEach) {
    THost Host;
    // The shipped data stands in as the program folder before the dialog is made, so the dialog
    // lists the shipped templates and not those of a temporary folder.
    const TProgramFolderScope ShippedFolder(Shipped(""));
    const std::map<std::string, std::string> FirstLines = {
        {"CSS style sheet.css", "/* Style sheet */"},
        {"HTML page.html", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                           "\"http://www.w3.org/TR/html4/loose.dtd\">"},
        {"Java program.java", "/*"},
        {"PHP page.php", "<html>"},
        {"Perl script.pl", "#!/usr/bin/perl"},
        {"Text document.txt", "Title"},
        {"WML deck.wml", "<?xml version=\"1.0\"?>"},
        {"XHTML page.html", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"},
        {"XML document.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"},
    };
    auto* Dialog = new TNDoc(Application);
    // Comparing whole maps makes the order of the list irrelevant, while a missing, extra or
    // renamed template still fails the test.
    std::map<std::string, std::string> Previewed;
    {
        // No handler answers in place of the dialog, so it is really shown, and this one works on
        // it while ExecuteNewDocument waits.
        const TDialogHookScope Hook({nullptr, [&](const TDialogCall&, HWND, int) {
                                         TCtlFileListBox* List = Dialog->FileListBox1;
                                         for (int Index = 0; Index < List->Items()->Count(); ++Index) {
                                             List->SetItemIndex(Index);
                                             // The click handler is called directly after the row
                                             // is selected, so the preview belongs to that row
                                             // before its first line is read. An empty preview is
                                             // stored as an empty text, which matches none of the
                                             // expected lines.
                                             Dialog->FileListBox1Click(List);
                                             Previewed[List->Items()->Get(Index)] =
                                                 Dialog->PreMemo->Lines()->Count() > 0
                                                     ? std::string(Dialog->PreMemo->Lines()->Get(0))
                                                     : std::string();
                                         }
                                         // Without a modal result the dialog would stay open and
                                         // the test would never return; mrCancel is also what
                                         // makes ExecuteNewDocument return false.
                                         Dialog->SetModalResult(mrCancel);
                                     }});
        EXPECT_FALSE(ExecuteNewDocument(Dialog));
    }
    delete Dialog;
    EXPECT_EQ(Previewed, FirstLines);
}

TEST(ShippedSettings, ANewDocumentShowsBlackTextAndIndentsSelectedLinesOnTab) {
    THost Host;
    TTempFolder Folder;
    const TProgramFolderScope ProgramFolderInPlace(Folder.Path());
    // CopyFileA does not create folders, so "ini" must exist first, and the settings must be in
    // place before the main window is made.
    ForceDirectories(Folder / "ini");
    ASSERT_TRUE(::CopyFileA(Shipped("ini\\quillverse.ini").c_str(), (Folder / "ini\\quillverse.ini").c_str(), FALSE));
    auto* Main = new TMainForm(Application);
    Main->FileNewItemClick(Main);
    TSrcEdit* Editor = Main->CurrentDocument()->Editor;
    EXPECT_EQ(Editor->Font()->Color(), clBlack);
    EXPECT_TRUE(Editor->WantTabs());
    Editor->Lines()->SetText("one\r\ntwo\r\nthree");
    Editor->SetBlockBegin({1, 1});
    Editor->SetBlockEnd({3, 3});
    Editor->CommandProcessor(ecTab, '\0', nullptr);
    // Had Tab replaced the selection, the three lines would have become one, with "ree" left of
    // the last word.
    ASSERT_EQ(Editor->Lines()->Count(), 3);
    for (const auto& [Index, Word] : {std::pair{0, "one"}, {1, "two"}, {2, "three"}}) {
        // The two checks together say that white space was added in front and nothing else
        // changed, whatever the width of the indent.
        EXPECT_NE(Editor->Lines()->Get(Index), Word) << "not indented";
        EXPECT_EQ(TrimLeft(Editor->Lines()->Get(Index)), Word);
    }
    delete Main;
}

TEST(ShippedWordList, SpellCheckStopsAtTheMisspeltWordOfAnEnglishPageAndChangesItInPlace) {
    THost Host;
    TTempFolder Folder;
    const TProgramFolderScope ProgramFolderInPlace(Folder.Path());
    ForceDirectories(Folder / "dic");
    AnsiString WordList = "Z:";
    for (const char C : std::string(buildfolders::LaidOutData()) + "/dic/quillverse.dic")
        WordList += C == '/' ? '\\' : C;
    ASSERT_TRUE(::CopyFileA(WordList.c_str(), (Folder / "dic\\quillverse.dic").c_str(), FALSE));
    auto* Main = new TMainForm(Application);
    Main->FileNewItemClick(Main);
    TSrcEdit* Editor = Main->CurrentDocument()->Editor;
    Editor->SetText("<p>The quick brown fox jumpd over the lazy dog.</p>\r\n");
    Editor->SetCaretXY({1, 2});
    std::vector<std::string> Offered;
    std::vector<std::string> Messages;
    {
        const TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                                         // Forms are let through so that the spelling dialog opens
                                         // and the second handler can work it; message boxes are
                                         // recorded and answered with OK without being shown.
                                         if (Call.Kind == dkForm)
                                             return std::nullopt;
                                         Messages.push_back(Call.Text);
                                         return IDOK;
                                     },
                                     [&](const TDialogCall& Call, HWND, int Depth) {
                                         // The second handler is called for any dialog shown, so
                                         // it acts on the spelling dialog alone, and only at the
                                         // outermost level.
                                         auto* Dialog = As<TqenSpellerF>(Call.Source);
                                         if (!Dialog || Depth != 0)
                                             return;
                                         Offered.push_back(Dialog->txtspell->Text());
                                         // Only a letter is added: nothing of the page is selected to replace.
                                         Dialog->txtspell->SetText("jumped");
                                         Dialog->btnchange->Click();
                                         // If the change leaves the dialog open, it is cancelled
                                         // here, so that a failing check ends with wrong lists
                                         // below instead of a test that hangs.
                                         if (Dialog->ModalResult() == mrNone)
                                             Dialog->SetModalResult(mrCancel);
                                     }});
        Main->SpellCheck1Click(Main);
    }
    // A single entry shows that the tags and the other words were passed over and that the
    // corrected word was not offered again.
    EXPECT_EQ(Offered, std::vector<std::string>{"jumpd"});
    EXPECT_EQ(Messages, std::vector<std::string>{"Spell Check Complete"});
    EXPECT_EQ(Editor->GetText(), "<p>The quick brown fox jumped over the lazy dog.</p>\r\n");
    delete Main;
}

} // namespace
