// The "Editor Setting" dialog driven without a person: Ok, Cancel and Apply, the values it shows, and numbers
// out of range that it refuses to store.
#include "app/EditorSettingsDialog.h"
#include "app/EditorSettings.h"

#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatControls.h"
#include "platform/core/IniFiles.h"
#include "platform/win/DialogHook.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the real settings dialog modally against an ini file in a temporary folder and compares
// what it shows with what reaches the file. A dialog hook calls the test's code once the form is
// up; that code edits controls and presses buttons, and ShowModal then returns the result to
// check. One form object serves all showings within a test, while the file carries values from one
// showing to the next.
class EditorSettingDialog : public ::testing::Test {
protected:
    EditorSettingDialog() : Dialog(new TForm3(Host.Form())) { Dialog->SettingsFile = Settings; }

    // Opens the file anew on each call, so it sees what is stored at that moment. "(none)" marks a
    // key that is absent, as distinct from one stored as 0.
    AnsiString Stored(const char* Key) const { return TIniFile(Settings).ReadString("EditorSetting", Key, "(none)"); }

    // Shows the dialog modally; Drive acts on it while it is shown.
    TModalResult ShowDialog(const std::function<void(TForm3&)>& Drive) {
        // The first handler is left empty, as these runs expect no message. Drive has to finish by
        // pressing a button that closes the form, or ShowModal would not return.
        TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND, int Depth) {
                                   if (Depth == 0 && Call.Source == Dialog)
                                       Drive(*Dialog);
                               }});
        return Dialog->ShowModal();
    }

    // SendMessage returns only after the click has been handled, so the caller can check the file
    // or the form on the next line.
    static void Press(TFlatButton* Button) { ::SendMessage(Button->Handle(), BM_CLICK, 0, 0); }

    testhost::THost Host;
    testhost::TTempFolder Folder;
    AnsiString Settings = Folder / "quillverse.ini";
    TForm3* Dialog;
};

TEST_F(EditorSettingDialog, DialogShowsItsDefaultsAndOkStoresThem) {
    EXPECT_EQ(ShowDialog([](TForm3& D) {
                  EXPECT_EQ(D.NumberEdits[1]->Text(), "0");
                  EXPECT_EQ(D.NumberEdits[0]->Text(), "80");
                  EXPECT_TRUE(D.GutterBoxes[2]->Checked());
                  Press(D.Button1);
              }),
              mrOk);
    EXPECT_EQ(Stored("eLineSpacing"), "0");
    EXPECT_EQ(Stored("eRightEdge"), "80");
    EXPECT_EQ(Stored("ckGutterShowLineNumbers"), "1");
    EXPECT_EQ(Stored("ckScrollPastEOL"), "0");
    EXPECT_EQ(Stored("GuterColor"), "clBtnFace");
    EXPECT_EQ(Stored("EditorFN"), "Courier New");
    EXPECT_EQ(Stored("EditorFS"), "10");
}

TEST_F(EditorSettingDialog, OkWritesBackStoredValuesItDoesNotList) {
    TIniFile Ini(Settings);
    // None of these four values is a default, so a dialog that wrote its defaults on Ok would be
    // caught.
    Ini.WriteString("EditorSetting", "EdgeColor", "$00123456");
    Ini.WriteString("EditorSetting", "GuterColor", "clInfoBk");
    Ini.WriteString("EditorSetting", "EditorFN", "Lucida Console");
    Ini.WriteString("EditorSetting", "eTabWidth", "3");
    EXPECT_EQ(ShowDialog([](TForm3& D) { Press(D.Button1); }), mrOk);
    EXPECT_EQ(Stored("EdgeColor"), "$00123456");
    EXPECT_EQ(Stored("GuterColor"), "clInfoBk");
    EXPECT_EQ(Stored("EditorFN"), "Lucida Console");
    EXPECT_EQ(Stored("eTabWidth"), "3");
}

TEST_F(EditorSettingDialog, CancelStoresNothingAndApplyStoresWhileOpen) {
    EXPECT_EQ(ShowDialog([](TForm3& D) {
                  D.GutterBoxes[2]->SetChecked(false);
                  Press(D.Button2);
              }),
              mrCancel);
    EXPECT_EQ(Stored("ckGutterShowLineNumbers"), "(none)");

    EXPECT_EQ(ShowDialog([this](TForm3& D) {
                  EXPECT_TRUE(D.GutterBoxes[2]->Checked()); // reloaded from the file, the edit of before is gone
                  D.GutterBoxes[2]->SetChecked(false);
                  Press(D.Button3);
                  // Read while the form is still open: the value must come from Button3 alone, and
                  // the Cancel that follows ends the showing with mrCancel.
                  EXPECT_EQ(Stored("ckGutterShowLineNumbers"), "0");
                  EXPECT_TRUE(D.Visible());
                  Press(D.Button2);
              }),
              mrCancel);
}

TEST_F(EditorSettingDialog, NumbersOutOfRangeAreRefusedWithAMessage) {
    // Field indexes both NumberEdits and NumberKeys(), which share one order. "eighty" and "4.5"
    // are not whole numbers; "0" is below field 2's minimum of 1, and "-1" below field 1's minimum
    // of 0.
    struct TCase {
        int Field;
        const char* Text;
    } const Cases[] = {{0, "eighty"}, {2, "0"}, {1, "-1"}, {2, "4.5"}};
    for (const TCase& C : Cases) {
        std::vector<AnsiString> Messages;
        TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                                   // Answers every message with IDOK so that none waits for a
                                   // person, and returns nullopt for forms so that the dialog
                                   // itself is really shown.
                                   if (Call.Kind != dkForm) {
                                       Messages.push_back(Call.Text);
                                       return IDOK;
                                   }
                                   return std::nullopt;
                               },
                               [&](const TDialogCall& Call, HWND, int Depth) {
                                   if (Depth != 0 || Call.Source != Dialog)
                                       return;
                                   Dialog->NumberEdits[C.Field]->SetText(C.Text);
                                   Press(Dialog->Button1);
                                   EXPECT_TRUE(Dialog->Visible()) << C.Text;
                                   // The refused Ok leaves the form open, so Cancel is needed to
                                   // end the modal loop; hence mrCancel below.
                                   Press(Dialog->Button2);
                               }});
        EXPECT_EQ(Dialog->ShowModal(), mrCancel) << C.Text;
        // Stops the test here unless there is exactly one message, since the next line reads
        // Messages[0].
        ASSERT_EQ(Messages.size(), 1u) << C.Text;
        EXPECT_NE(Messages[0].find(NumberKeys()[C.Field].Caption), AnsiString::npos) << Messages[0];
        EXPECT_EQ(Stored(NumberKeys()[C.Field].Key), "(none)") << C.Text;
    }
}

} // namespace
