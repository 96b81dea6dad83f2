// The "Others setting" dialog driven without a person: what it shows and stores, shortcuts made in folders of
// the test's own, and file types registered and removed under a registry key of the test's own.
#include "app/OthersSettingsDialog.h"
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"

#include "controls/FlatCheckControls.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/Buttons.h"
#include "platform/win/DialogHook.h"
#include "platform/win/Registry.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testhost;

namespace {

// The path is relative to HKEY_CURRENT_USER: the helpers below set that root and put a backslash
// before it, while the dialog gets it through ClassesKey. It must stay below
// Software\QuillverseTests, the key that ClearTestClasses deletes, or the tests leave keys behind.
constexpr const char* kTestClasses = "Software\\QuillverseTests\\Classes";

// The default value of a key below the test's classes; "(no key)" or "(no value)" when missing.
std::string DefaultValue(const AnsiString& Key) {
    TRegistry Registry;
    Registry.SetRootKey(HKEY_CURRENT_USER);
    // The key is opened for reading only, so asking about a missing key does not create it and
    // spoil a later "(no key)" check.
    if (!Registry.OpenKeyReadOnly(AnsiString("\\") + kTestClasses + "\\" + Key))
        return "(no key)";
    return Registry.ValueExists("") ? Registry.ReadString("") : "(no value)";
}

// Each test gets its own dialog, temporary program folder and empty classes key. ShowDialog drives
// the dialog modally for the stored values, while the shortcut and file type tests click its
// buttons without showing it. Results are read back from the ini file, the link files and the
// registry rather than from the dialog alone.
class SettingDialog : public ::testing::Test {
protected:
    SettingDialog() {
        ::CreateDirectoryA((Folder / "ini").c_str(), nullptr);
        // Clearing here as well as in the destructor covers keys left by a run that was broken
        // off.
        ClearTestClasses();
        Dialog = new TSetting(Host.Form());
        // This must be set before a file type button is clicked, so that registrations land below
        // the test's key and not among the user's real file types.
        Dialog->FileTypes.ClassesKey = kTestClasses;
    }
    ~SettingDialog() override { ClearTestClasses(); }

    static void ClearTestClasses() {
        TRegistry Registry;
        Registry.SetRootKey(HKEY_CURRENT_USER);
        // The parent of Classes goes with everything below it. The outcome is not checked, since a
        // test that registers nothing has no key to delete.
        Registry.DeleteKey("\\Software\\QuillverseTests");
    }
    static void SetDefaultValue(const AnsiString& Key, const AnsiString& Value) {
        TRegistry Registry;
        Registry.SetRootKey(HKEY_CURRENT_USER);
        // A failed ASSERT returns from this helper only, so the calling test runs on without the
        // value.
        ASSERT_TRUE(Registry.OpenKey(AnsiString("\\") + kTestClasses + "\\" + Key, true));
        Registry.WriteString("", Value);
    }

    AnsiString Stored(const char* Key) const {
        // The ini file is opened anew for each question. The default "(none)" tells a key that was
        // never written from one stored as "False".
        return TIniFile(Folder / "ini\\quillverse.ini").ReadString("TSetting", Key, "(none)");
    }

    // ShowModal returns only once the dialog is closed, so Drive has to end by pressing a button
    // that closes it. The hook holds references to Drive and lives just for this call.
    TModalResult ShowDialog(const std::function<void(TSetting&)>& Drive) {
        TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND, int Depth) {
                                   if (Depth == 0 && Call.Source == Dialog)
                                       Drive(*Dialog);
                               }});
        return Dialog->ShowModal();
    }
    // SendMessage comes back after the button has handled the click, so the lines after Press can
    // rely on its effect.
    static void Press(TButton* Button) { ::SendMessage(Button->Handle(), BM_CLICK, 0, 0); }

    // Types Extension and presses "Add"; the text of the error shown, empty when none was.
    std::string AddFileType(const AnsiString& Extension) {
        std::string Shown;
        TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                                   // A later message overwrites an earlier one, so with several
                                   // the last text is returned.
                                   Shown = Call.Text;
                                   return mrOk;
                               },
                               {}});
        Dialog->Edit2->SetText(Extension);
        Dialog->SpeedButton10->Click();
        return Shown;
    }
    void DeleteFileType(const AnsiString& Extension) {
        // An extension that is not listed gives index -1, which selects nothing. The click then
        // deletes nothing, and a misspelt name shows up only in the caller's checks.
        Dialog->ListBox3->SetItemIndex(Dialog->ListBox3->Items()->IndexOf(Extension));
        Dialog->SpeedButton11->Click();
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> Result;
        for (int Index = 0; Index < Dialog->ListBox3->Items()->Count(); ++Index)
            Result.push_back(Dialog->ListBox3->Items()->Strings(Index));
        return Result;
    }

    // The order of these members matters: ProgramFolderInPlace is built from Folder's path and so
    // comes after it, and they are destroyed in reverse.
    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    // Host's form owns the dialog, so the fixture does not delete it.
    TSetting* Dialog = nullptr;
};

TEST_F(SettingDialog, OkStoresTheValuesAndCancelKeepsTheStoredOnes) {
    EXPECT_EQ(ShowDialog([](TSetting& D) {
                  // The folder is new and has no ini file yet, so these are the dialog's starting
                  // values.
                  EXPECT_FALSE(D.FlatCheckBox1->Checked());
                  EXPECT_FALSE(D.CheckBox5->Checked());
                  EXPECT_EQ(D.SP->Text(), "File");
                  EXPECT_EQ(D.EP->Text(), ":");
                  D.FlatCheckBox1->SetChecked(true);
                  D.CheckBox6->SetChecked(true);
                  D.SP->SetText("<!--");
                  Press(D.Button1);
              }),
              mrOk);
    // OK writes the untouched settings too, and check marks are stored as the words "True" and
    // "False".
    const std::pair<const char*, const char*> AfterOk[] = {{"FlatCheckBox1_Checked", "True"},
                                                           {"FlatCheckBox2_Checked", "False"},
                                                           {"CheckBox5_Checked", "False"},
                                                           {"CheckBox6_Checked", "True"},
                                                           {"CheckBox7_Checked", "False"},
                                                           {"CheckBox8_Checked", "False"},
                                                           {"SP_Text", "<!--"},
                                                           {"EP_Text", ":"}};
    for (const auto& [Key, Value] : AfterOk)
        EXPECT_EQ(Stored(Key), Value) << Key;

    // Ticking off "Confirm Exit" and cancelling keeps the program asking before exit.
    EXPECT_EQ(ShowDialog([](TSetting& D) {
                  EXPECT_TRUE(D.FlatCheckBox1->Checked());
                  EXPECT_EQ(D.SP->Text(), "<!--");
                  D.FlatCheckBox1->SetChecked(false);
                  D.SP->SetText("changed");
                  Press(D.Button2);
              }),
              mrCancel);
    EXPECT_EQ(Stored("FlatCheckBox1_Checked"), "True");
    EXPECT_EQ(Stored("SP_Text"), "<!--");

    // The next showing shows what is stored, not what was cancelled.
    ShowDialog([](TSetting& D) {
        EXPECT_TRUE(D.FlatCheckBox1->Checked());
        EXPECT_EQ(D.SP->Text(), "<!--");
        Press(D.Button2);
    });
}

TEST_F(SettingDialog, NothingIsStoredBeforeTheFirstOk) {
    ShowDialog([](TSetting& D) {
        D.CheckBox5->SetChecked(true);
        Press(D.Button2);
    });
    EXPECT_EQ(Stored("CheckBox5_Checked"), "(none)");
}

// The program's shell link: the program itself, its folder as working folder for the desktop's and none for
// the Programs menu's, shown normally, with the program's first icon. COM is not started by the test.
TEST_F(SettingDialog, ShortcutsAreMadeInTheirFolders) {
    // This is the running test executable, so the links are expected to point at it.
    const AnsiString Program = Application->ExeName();
    struct Case {
        // Pointers to members let one loop serve both buttons: each row names the folder field to
        // redirect and the button that uses it.
        AnsiString TSetting::*Folder;
        TSpeedButton* TSetting::*Button;
        std::string WorkingFolder;
    } Cases[] = {
        {&TSetting::DesktopFolder, &TSetting::SpeedButton2, ExtractFilePath(Program)},
        {&TSetting::ProgramsFolder, &TSetting::SpeedButton1, ""},
    };
    for (const Case& C : Cases) {
        TTempFolder Place;
        Dialog->*C.Folder = Place.Path();
        const AnsiString Shortcut = Place / "Quillverse.lnk";
        (Dialog->*C.Button)->Click();
        ASSERT_TRUE(FileExists(Shortcut)) << C.WorkingFolder;
        const TShellLinkRead Read = ReadShellLink(Shortcut);
        EXPECT_TRUE(SameText(Read.Target, Program)) << Read.Target;
        EXPECT_EQ(Read.Directory, C.WorkingFolder);
        EXPECT_EQ(Read.Description, "Quillverse 1.0");
        EXPECT_TRUE(SameText(Read.Icon, Program)) << Read.Icon;
        EXPECT_EQ(Read.IconIndex, 0);
        EXPECT_EQ(Read.ShowCmd, SW_SHOWNORMAL);

        (Dialog->*C.Button)->Click(); // an existing shortcut is replaced without a word
        EXPECT_TRUE(FileExists(Shortcut));
        // Place ends with this round, so the dialog must not keep its path.
        Dialog->*C.Folder = "";
    }
}

TEST_F(SettingDialog, AFileTypeIsRegisteredForTheUserAndItsPreviousClassComesBack) {
    const AnsiString Program = Application->ExeName();
    SetDefaultValue(".php", "phpfile");

    EXPECT_EQ(AddFileType("php"), "");
    EXPECT_EQ(Listed(), std::vector<std::string>{"php"});
    EXPECT_EQ(DefaultValue(".php"), "Quillverse.php");
    // The quotes around %1 keep a path with spaces together as one argument.
    EXPECT_EQ(DefaultValue("Quillverse.php\\shell\\open\\command"), "\"" + Program + "\" \"%1\"");
    EXPECT_EQ(DefaultValue("Quillverse.php\\DefaultIcon"), Program + ",0");
    // Only ".php" was written above, with "phpfile" as its value, so a phpfile key could come only
    // from the registration.
    EXPECT_EQ(DefaultValue("phpfile"), "(no key)") << "another program's class is not touched";

    // A second registration does not take the program's own class for the one before.
    EXPECT_EQ(AddFileType("php"), "");
    EXPECT_EQ(Listed(), std::vector<std::string>{"php"});

    DeleteFileType("php");
    EXPECT_TRUE(Listed().empty());
    // The value went from "phpfile" to "Quillverse.php" and back. Had the second registration
    // saved the current class as the previous one, "Quillverse.php" would return here.
    EXPECT_EQ(DefaultValue(".php"), "phpfile");
    EXPECT_EQ(DefaultValue("Quillverse.php"), "(no key)");
}

TEST_F(SettingDialog, RemovingARegistrationLeavesNoKeyItMadeAndNothingOfOthers) {
    // Nothing was registered for this extension before, so there is no class to restore and the
    // extension's key itself has to go.
    EXPECT_EQ(AddFileType("qvx"), "");
    EXPECT_EQ(DefaultValue(".qvx"), "Quillverse.qvx");
    DeleteFileType("qvx");
    EXPECT_EQ(DefaultValue(".qvx"), "(no key)");

    // Another program took the extension in the meantime: it keeps it.
    EXPECT_EQ(AddFileType("qvy"), "");
    // This writes straight to the registry, so the dialog is not told that the extension changed
    // hands.
    SetDefaultValue(".qvy", "Other.Editor");
    DeleteFileType("qvy");
    EXPECT_EQ(DefaultValue(".qvy"), "Other.Editor");
    EXPECT_EQ(DefaultValue("Quillverse.qvy"), "(no key)");

    // Without a selected entry "Delete" removes nothing.
    EXPECT_EQ(AddFileType("txt"), "");
    Dialog->ListBox3->SetItemIndex(-1);
    Dialog->SpeedButton11->Click();
    EXPECT_EQ(Listed(), std::vector<std::string>{"txt"});
    EXPECT_EQ(DefaultValue(".txt"), "Quillverse.txt");
}

TEST_F(SettingDialog, ExtensionsThatMayNotBeRegisteredAreRefused) {
    // The list mixes kinds that Windows runs or opens as programs, scripts and settings, with
    // "EXE" checking that case does not matter, and malformed names. A backslash, for one, would
    // split the name into a key and a subkey.
    const char* Refused[] = {"exe", "EXE", "com", "bat",  "cmd", "lnk",   "reg",  "scr", "pif",
                             "vbs", "msi", "",    ".php", "a b", "ph\"p", "x\\y", "p%1", "html\\shell"};
    for (const char* Extension : Refused) {
        EXPECT_NE(AddFileType(Extension), "") << Extension;
        EXPECT_EQ(DefaultValue("." + AnsiString(Extension)), "(no key)") << Extension;
    }
    EXPECT_TRUE(Listed().empty());
    // The rule is asked directly here, so these accepted names leave nothing in the registry or
    // the list.
    for (const char* Extension : {"c++", "tpl_1", "x-y", "HTM"})
        EXPECT_TRUE(IsRegistrableExtension(Extension)) << Extension;
}

} // namespace
