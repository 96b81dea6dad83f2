// Translation of the main window and a dialog from language files written here (English and Russian): the
// Language menu lists the files and switches among them, the choice is stored and applied at the next show,
// and a damaged or moved file never stops the window.
#include "app/ChosenLanguage.h"
#include "app/EncloseLinesDialog.h"
#include "app/Language.h"
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "controls/FlatButtons.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/ExtCtrls.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace testhost;
using namespace std::string_literals;

namespace {

// Runs a main window over a temporary program folder whose language files are written before the
// window is created. Translations reach it by two routes: a click on an item of the Language menu,
// or a path put in the ini file and then FormShow. The results are read back as captions of menu
// items found by name, and of Form2, the dialog. Form2 is a global owned by Application, not by
// the fixture's window, so the tests that translate it put their changed texts back at the end.
constexpr char kEnglish[] = "[Translations]\r\n"
                            "MainForm.FileMenu.Caption=&File\r\n"
                            "MainForm.Find2.Caption=Search...\r\n"
                            "MainForm.Language2.Caption=Language\r\n"
                            "Form2.Caption=Enclose each line with...\r\n"
                            "Form2.Label1.Caption=Before:\r\n";
// Russian lacks the search item: it keeps what the language before gave it.
constexpr char kRussian[] = "[Translations]\r\n"
                            "mainform.filemenu.caption=&\xD4\xE0\xE9\xEB\r\n"
                            "MainForm.Language2.Caption=\xDF\xE7\xFB\xEA\r\n"
                            "MainForm.Find3.Caption=\xCD\xE0\xE9\xF2\xE8\r\n"
                            "Form2.Caption=\xCE\xE1\xF0\xE0\xEC\xE8\xF2\xFC \xF1\xF2\xF0\xEE\xEA\xE8\r\n"
                            "Form2.Label1.Caption=\xC4\xEE:\r\n"
                            "Form2.FlatButton2.Caption=\xCE\xF2\xEC\xE5\xED\xE0\r\n";

class MainFormLanguage : public ::testing::Test {
protected:
    // The files have to exist before Create, because the first test finds the menu filled without
    // ever calling FormShow.
    MainFormLanguage() {
        ForceDirectories(Folder / "language");
        ForceDirectories(Folder / "ini");
        Folder.Write("language\\English.lng", kEnglish);
        Folder.Write("language\\Russian.lng", kRussian);
        // Holds a valid section and key under another extension: if it were listed, the menu would
        // have three items instead of the two expected.
        Folder.Write("language\\notes.txt", "[Translations]\r\nMainForm.FileMenu.Caption=no\r\n");
    }
    ~MainFormLanguage() override { delete Form; }

    void Create() { Form = new TMainForm(Application); }
    AnsiString Caption(const char* Item) const { return Form->MenuItem(Item)->Caption(); }
    std::vector<std::string> LanguageItems() const {
        std::vector<std::string> Captions;
        TBarCustomItem* Menu = Form->MenuItem("Language2");
        for (int Index = 0; Index < Menu->Count(); ++Index)
            Captions.push_back(Menu->GetItem(Index)->Caption());
        // Sorted so that the comparison does not depend on the order in which the folder's files
        // are found.
        std::sort(Captions.begin(), Captions.end());
        return Captions;
    }
    // Finds the item by its exact caption, which is the bare file name, and leaves right after the
    // click without touching the menu again. A name that is not found fails the test but does not
    // end it.
    void ChooseLanguage(const char* FileName) {
        TBarCustomItem* Menu = Form->MenuItem("Language2");
        for (int Index = 0; Index < Menu->Count(); ++Index)
            if (Menu->GetItem(Index)->Caption() == FileName)
                return Menu->GetItem(Index)->Click();
        ADD_FAILURE() << "no item " << FileName;
    }
    // Opens the ini file anew on each call, so it gives what the window has written rather than
    // what the form holds; a missing key gives an empty text.
    AnsiString StoredLanguage() const {
        return TIniFile(Folder / "ini\\quillverse.ini").ReadString("Language", "langfile", "");
    }

    THost Host;
    TTempFolder Folder;
    // Takes its path from Folder, so it must be declared after it; members are destroyed in
    // reverse, which ends the scope before the folder goes.
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    // Null until Create. A test that deletes the window itself must set this back to null, or the
    // destructor would delete it twice.
    TMainForm* Form = nullptr;
};

TEST_F(MainFormLanguage, TheLanguageMenuListsTheFilesAndSwitchesAmongThem) {
    Create();
    EXPECT_EQ(LanguageItems(), (std::vector<std::string>{"English.lng", "Russian.lng"}));
    EXPECT_TRUE(Form->MenuItem("Language2")->Enabled());
    EXPECT_EQ(Caption("Find2"), "Search");

    ChooseLanguage("English.lng");
    EXPECT_EQ(Caption("Find2"), "Search...");
    EXPECT_EQ(StoredLanguage(), Folder / "language\\English.lng");

    ChooseLanguage("Russian.lng");
    // The Russian file spells this key in lower case, so the caption changes only if keys are
    // matched without regard to case.
    EXPECT_EQ(Caption("FileMenu"), "&\xD4\xE0\xE9\xEB");
    EXPECT_EQ(Caption("Language2"), "\xDF\xE7\xFB\xEA");
    EXPECT_EQ(Caption("Find2"), "Search...");
    EXPECT_EQ(StoredLanguage(), Folder / "language\\Russian.lng");

    ChooseLanguage("English.lng");
    EXPECT_EQ(Caption("FileMenu"), "&File");
    EXPECT_EQ(Caption("Language2"), "Language");
}

// The stored choice translates the window when it is shown; a stored file that is gone leaves the design texts.
TEST_F(MainFormLanguage, TheStoredLanguageIsAppliedWhenTheWindowIsShown) {
    struct TCase {
        const char* Name;
        AnsiString Stored;
        const char* FileMenu;
    };
    // In the "moved" row a Russian.lng does exist in the current language folder, yet the stored
    // path counts as it stands and no file of the same name is taken instead.
    const TCase Cases[] = {
        {"stored", Folder / "language\\Russian.lng", "&\xD4\xE0\xE9\xEB"},
        {"moved", Folder / "old\\language\\Russian.lng", "&File"},
        {"none", "", "&File"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TIniFile(Folder / "ini\\quillverse.ini").WriteString("Language", "langfile", Case.Stored);
        Create();
        Form->FormShow(Form);
        EXPECT_EQ(Caption("FileMenu"), Case.FileMenu);
        // Each row needs a new window: the Russian caption from "stored" would otherwise still be
        // there when "moved" expects &File.
        delete Form;
        Form = nullptr;
    }
}

// A file of any bytes is read as far as it goes: what it holds of keys applies, and the window comes up.
TEST_F(MainFormLanguage, ADamagedLanguageFileDoesNotStopTheWindow) {
    // The s suffix keeps the zero bytes; as a plain C string the text would end after its first
    // two bytes. One sound line, for Language2, stands between the broken ones.
    const std::string Damaged = "\xFF\xFE\0\x01[Translations\r\n=\r\n[Translations]\r\nMainForm..Caption=x\r\n"s
                                "MainForm.Language2.Caption=Lang\r\nMainForm.FileMenu\r\n\x1A\0garbage"s;
    const AnsiString Path = Folder.Write("language\\Damaged.lng", Damaged);
    TIniFile(Folder / "ini\\quillverse.ini").WriteString("Language", "langfile", Path);
    Create();
    EXPECT_NO_THROW(Form->FormShow(Form));
    EXPECT_EQ(Caption("Language2"), "Lang");
    // The file names this key without an equals sign, which must leave the caption alone rather
    // than empty it.
    EXPECT_EQ(Caption("FileMenu"), "&File");
}

// A value that does not fit its property is told once in a run, however often the window is translated.
TEST_F(MainFormLanguage, AValueThatDoesNotFitIsToldOnce) {
    Create();
    const AnsiString Path =
        Folder.Write("language\\Wide.lng", "[Translations]\r\nForm2.FlatButton1.ModalResult=wide\r\n"
                                           "Form2.Caption=Still translated\r\n");
    if (!Form2)
        Form2 = new TForm2(Application);
    TLanguage Language(Form2);
    // The value that does not fit comes first, both here and in the file, so the caption shows
    // that translation goes on after it.
    Language.Properties()->Add("Form2.FlatButton1.ModalResult");
    Language.Properties()->Add("Form2.Caption");
    Language.SetLanguageFile(Path);
    int Told = 0;
    // Answers the message in the user's place and counts it; the text must name both the property
    // and the refused value.
    TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                               EXPECT_NE(Call.Text.find("Form2.FlatButton1.ModalResult = wide"), std::string::npos)
                                   << Call.Text;
                               ++Told;
                               return IDOK;
                           },
                           {}});
    TranslateAndTell(&Language);
    TranslateAndTell(&Language);
    EXPECT_EQ(Told, 1);
    EXPECT_EQ(Form2->Caption(), "Still translated");
    // The refused value leaves the property as it was.
    EXPECT_EQ(Form2->FlatButton1->ModalResult(), mrOk);
    Form2->SetCaption("Enclose each line with...");
}

// The dialog translates itself from the chosen language each time it is shown.
TEST_F(MainFormLanguage, TheEncloseDialogFollowsTheChosenLanguageWhenShown) {
    Create();
    Form->FileNewItemClick(Form);
    if (!Form2)
        Form2 = new TForm2(Application);
    std::vector<std::string> Seen;
    // Runs while the dialog is up: it records the three texts as one entry, then presses the
    // dialog's own button to end it, since no user is there to do so.
    TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND, int) {
                               EXPECT_EQ(Call.Source, Form2);
                               Seen.push_back(Form2->Caption() + "|" +
                                              As<TLabel>(Form2->FindComponent("Label1"))->Caption() + "|" +
                                              Form2->FlatButton2->Caption());
                               ::SendMessageA(Form2->FlatButton2->Handle(), BM_CLICK, 0, 0);
                           }});
    ChooseLanguage("Russian.lng");
    Form->MenuItem("UiItem113")->Click();
    ChooseLanguage("English.lng");
    Form->MenuItem("UiItem113")->Click();
    // English.lng has no key for FlatButton2, so the second entry pairs the English caption and
    // label with the button text left from Russian.
    EXPECT_EQ(Seen, (std::vector<std::string>{"\xCE\xE1\xF0\xE0\xEC\xE8\xF2\xFC \xF1\xF2\xF0\xEE\xEA\xE8|\xC4\xEE:|"
                                              "\xCE\xF2\xEC\xE5\xED\xE0",
                                              "Enclose each line with...|Before:|\xCE\xF2\xEC\xE5\xED\xE0"}));
    // Only the button needs restoring, as the English file has already set the caption and the
    // label.
    Form2->FlatButton2->SetCaption("Cancel");
}

} // namespace
