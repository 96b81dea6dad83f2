// The main window with its collection dialogs, auto-correction editor, About box, tips and keyboard macros: each
// menu command opens its dialog, and what the dialog wrote reaches the Program menu, the script list, the open
// editor's colours and the corrections made while typing.
#include "app/AboutBox.h"
#include "app/AutoCorrectEditor.h"
#include "app/ColorSchemeDialog.h"
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "app/ProgramsDialog.h"
#include "app/ScriptsDialog.h"
#include "controls/FlatButtons.h"
#include "controls/FlatControls.h"
#include "controls/KitColorCombo.h"
#include "controls/KitTipOfDay.h"
#include "controls/KitToolEdit.h"
#include "editor/SrcEdit.h"
#include "editor/SrcMacroRecorder.h"
#include "platform/core/ShortCuts.h"
#include "platform/win/DialogHook.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"
#include "toolbars/UiLists.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

using namespace testhost;

namespace {

// The members' order matters: the host, the temporary folder and the program folder scope are
// declared before Form, so they exist when the constructor body makes the window, and they go only
// after the destructor body has deleted it. Inputs and Nested outlive the window in the same way.
class MainFormCollections : public ::testing::Test {
protected:
    // The temporary folder starts without an "ini" folder, so that is made before the window is
    // constructed.
    MainFormCollections() {
        ::CreateDirectoryA((Folder / "ini").c_str(), nullptr);
        Form = new TMainForm(Application);
    }
    ~MainFormCollections() override { delete Form; }

    // Looked up anew at each call, so after another FileNewItemClick it gives the new document's
    // editor; a test that still needs the earlier one keeps its pointer. A document must be open,
    // as the result of CurrentDocument() is used unchecked.
    TSrcEdit* Editor() const { return Form->CurrentDocument()->Editor; }
    // Clicks the menu item Name with Drive run on the dialog of class T it opens; other forms it opens in turn
    // go to Nested; input boxes take the next of Inputs.
    template <class T> void Run(const char* Name, const std::function<void(T&)>& Drive) {
        TBarCustomItem* Item = Form->MenuItem(Name);
        // A failed ASSERT leaves Run only; the calling test goes on with its next line.
        ASSERT_NE(Item, nullptr);
        ASSERT_TRUE(Item->Enabled()) << Name;
        bool Shown = false;
        // The first callback answers input boxes while Inputs has texts left and returns nullopt
        // for everything else; the second gets the window of a dialog that opens. Both use locals
        // of Run by reference, which holds because the hook ends with this call.
        TDialogHookScope Hook({[this](TDialogCall& Call) -> std::optional<int> {
                                   if (Call.Kind != dkInputQuery || Inputs.empty())
                                       return std::nullopt;
                                   Call.Value = Inputs.front();
                                   Inputs.pop_front();
                                   return mrOk;
                               },
                               [&](const TDialogCall& Call, HWND, int) {
                                   // The type of the form decides: a T goes to Drive even if
                                   // another T opened it, and any other form goes to Nested, if
                                   // set.
                                   if (auto* Dialog = As<T>(Call.Source)) {
                                       Shown = true;
                                       Drive(*Dialog);
                                   } else if (Nested) {
                                       Nested(Call);
                                   }
                               }});
        Item->Click();
        // Without this check a command that opened nothing, or a form of another type, would skip
        // Drive and all its expectations unnoticed.
        EXPECT_TRUE(Shown) << Name;
    }
    // SendMessage returns only once the button has handled the click, so the next line already
    // sees its effect.
    static void Press(TButton* Button) { ::SendMessage(Button->Handle(), BM_CLICK, 0, 0); }

    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form = nullptr;
    std::deque<AnsiString> Inputs;
    // Stays set after Run until a test replaces it, so whatever it captures must live as long.
    std::function<void(const TDialogCall&)> Nested;
};

TEST_F(MainFormCollections, TheProgramMenuIsBuiltAnewAfterOkOnly) {
    // Adds the same entry each time and leaves the dialog by the given button. Button2 must leave
    // the menu with 0 entries and Button1 with 1; a count of 2 would mean that the entry of the
    // first round had been kept.
    const auto AddEditor = [&](TForm32& Dialog, TButton* Closing) {
        // Set before ToolButton1Click, which opens the TForm16; the entry is filled in and
        // confirmed there before Closing is pressed.
        Nested = [](const TDialogCall& Call) {
            auto* Add = As<TForm16>(Call.Source);
            ASSERT_NE(Add, nullptr);
            Add->Edit1->SetText("Editor");
            // Typed with quotes around it; the hint checked below must hold the path without them.
            Add->FilenameEdit1->SetText("\"C:\\Program Files\\Ed\\ed.exe\"");
            Press(Add->Button1);
        };
        Dialog.ToolButton1Click(&Dialog);
        Press(Closing);
    };
    TBarCustomItem* Programs = Form->MenuItem("Programm1");
    Run<TForm32>("UiItem1", [&](TForm32& Dialog) { AddEditor(Dialog, Dialog.Button2); });
    EXPECT_EQ(Programs->Count(), 0);
    EXPECT_FALSE(Programs->Enabled());
    Run<TForm32>("UiItem1", [&](TForm32& Dialog) { AddEditor(Dialog, Dialog.Button1); });
    ASSERT_EQ(Programs->Count(), 1);
    EXPECT_TRUE(Programs->Enabled());
    EXPECT_EQ(Programs->GetItem(0)->Caption(), "Editor");
    EXPECT_EQ(Programs->GetItem(0)->Hint(), "C:\\Program Files\\Ed\\ed.exe") << "the whole path, blanks and all";
}

TEST_F(MainFormCollections, TheScriptListFollowsTheScriptManager) {
    Run<TForm19>("UiItem105", [](TForm19& Dialog) {
        Dialog.Edit1->SetText("Hello");
        Dialog.memo->SetText("alert('hello');");
        Dialog.ToolButton1Click(&Dialog);
        Press(Dialog.FlatButton1);
    });
    TUiStringList* Scripts = Form->UiComboBoxItem2;
    ASSERT_NE(Scripts, nullptr);
    ASSERT_EQ(Scripts->Strings()->Count(), 1);
    EXPECT_EQ(Scripts->Strings()->Get(0), "Hello");
}

TEST_F(MainFormCollections, AColourSchemeIsAppliedToTheOpenEditor) {
    // The document is opened before the scheme is chosen, so the colours have to reach an editor
    // that already exists. The four colours differ, so two swapped ones would show.
    Form->FileNewItemClick(Form);
    Run<TForm31>("ColorSheme1", [](TForm31& Dialog) {
        Dialog.KitColorComboBox1->SetColorValue(clNavy);
        Dialog.KitColorComboBox2->SetColorValue(clYellow);
        Dialog.KitColorComboBox3->SetColorValue(clWhite);
        Dialog.KitColorComboBox4->SetColorValue(clBlack);
        Press(Dialog.Button1);
    });
    EXPECT_EQ(Editor()->Color(), clNavy);
    EXPECT_EQ(Editor()->Font()->Color(), clYellow);
    EXPECT_EQ(Editor()->SelectedColor()->Background(), clWhite);
    EXPECT_EQ(Editor()->SelectedColor()->Foreground(), clBlack);
}

TEST_F(MainFormCollections, PairsEditedInTheAutoCorrectionEditorAreCorrectedWhileTyping) {
    Form->FileNewItemClick(Form);
    // Taken from the front, one for each input box: "teh" answers the first box, "the" the second.
    Inputs = {"teh", "the"};
    Run<TfrmAutoCorrectEditor>("AutoCorrectPreferences1", [](TfrmAutoCorrectEditor& Dialog) {
        Dialog.btnAddClick(&Dialog);
        Dialog.btnExitClick(&Dialog);
    });
    Editor()->SetText("say teh");
    // "say teh" has seven characters, so column 8 is just behind the last one, where the caret
    // stands after typing the word.
    Editor()->SetCaretXY({8, 1});
    unsigned short Key = VK_SPACE;
    // Only the key-down handler is called, no character is typed: the expected line is "say the"
    // without a blank at its end.
    Editor()->OnKeyDown(Editor(), Key, {});
    EXPECT_EQ(Editor()->LineText(), "say the");
}

TEST_F(MainFormCollections, TheMacroRecorderFollowsTheCurrentDocument) {
    TSrcMacroRecorder* Recorder = Form->SrcMacroRecorder1;
    ASSERT_NE(Recorder, nullptr);
    EXPECT_EQ(Recorder->RecordShortCut(), TextToShortCut("Ctrl+Shift+R"));
    EXPECT_EQ(Recorder->PlaybackShortCut(), TextToShortCut("Ctrl+Shift+P"));
    Form->FileNewItemClick(Form);
    // Kept because Editor() gives another editor once the second document is open.
    TSrcEdit* First = Editor();
    EXPECT_EQ(Recorder->Editor(), First);
    Recorder->RecordMacro(First);
    for (char C : std::string("ab"))
        First->CommandProcessor(ecChar, C, nullptr);
    Recorder->Stop();
    Form->FileNewItemClick(Form);
    EXPECT_EQ(Recorder->Editor(), Editor()) << "bound to the new current document";
    // Still one after two documents: the recorder lets go of the first editor when it is bound to
    // the second.
    EXPECT_EQ(Recorder->EditorCount(), 1);
    // Emptied first, so the "ab" found below can only come from the playback.
    Editor()->SetText("");
    Recorder->PlaybackMacro(Editor());
    EXPECT_EQ(Editor()->LineText(), "ab");
}

TEST_F(MainFormCollections, HelpOpensTheAboutBoxAndTheTips) {
    Run<TAbout>("About1", [](TAbout& About) { Press(About.FlatButton1); });
    bool TipsShown = false;
    {
        // With no first callback no dialog is answered in advance. The close message is posted,
        // not sent, so the window handles it only after this callback has returned.
        TDialogHookScope Hook({{}, [&](const TDialogCall&, HWND Window, int) {
                                   TipsShown = true;
                                   ::PostMessage(Window, WM_CLOSE, 0, 0);
                               }});
        Form->MenuItem("UiItem17")->Click();
    }
    EXPECT_TRUE(TipsShown);
    EXPECT_EQ(Form->MenuItem("GototoURL2")->ShortCut(), TextToShortCut("Ctrl+U"));
}

} // namespace
