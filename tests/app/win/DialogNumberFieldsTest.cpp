// Every dialog with number fields, confirmed every way a person confirms it while a field holds a number outside
// its range: a click on the confirming button (which takes the focus from the field first), Enter in the field,
// Enter in another control (the default button), Space on the focused button. The dialog stays open, says which
// field takes which numbers, puts the focus in that field (its page brought forward) with the typed text still
// there, and builds or writes nothing.
#include "app/CssWizard.h"
#include "app/EditorSettingsDialog.h"
#include "app/FrameWizard.h"
#include "app/PrintSettingDialog.h"
#include "app/TableWizard.h"
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "editor/SrcEditPrint.h"
#include "platform/core/Files.h"
#include "platform/win/DialogHook.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

enum class TConfirm { Click, EnterInField, EnterElsewhere, SpaceOnButton };

const char* NameOf(TConfirm Way) {
    static constexpr const char* Names[] = {"a click on the button", "Enter in the field", "Enter elsewhere",
                                            "Space on the button"};
    return Names[static_cast<int>(Way)];
}

// One dialog as the test drives it.
struct TDialogUnderTest {
    TCustomForm* Form = nullptr;
    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;
    // A control away from the fields (on another page where the dialog has pages); Enter there presses the default
    // button.
    TWinControl* Elsewhere = nullptr;
    // Shows the dialog modally; true when it closed confirmed.
    std::function<bool()> Run;
    // What the dialog has built or written so far. The print settings' caller stores them only when the dialog
    // closes confirmed, which Run tells.
    std::function<AnsiString()> Written;
};

enum class TDialog { Table, Frame, Css, EditorSetting, PrintSetting };

class DialogNumberFields : public ::testing::Test {
protected:
    TDialogUnderTest Make(TDialog Dialog) {
        switch (Dialog) {
        case TDialog::Table:
            return Wizard(new TForm13(Host.Form()), "Edit1");
        case TDialog::Frame:
            return Wizard(new TForm14(Host.Form()), "Edit1");
        case TDialog::Css:
            return Wizard(new TForm21(Host.Form()), "FlatCheckBox1");
        case TDialog::EditorSetting: {
            auto* Form = new TForm3(Host.Form());
            Form->SettingsFile = Folder / "quillverse.ini";
            return {Form,
                    Form->Button1,
                    Form->Button2,
                    Form->OptionBoxes[0],
                    [Form] { return Form->ShowModal() == mrOk; },
                    [File = Form->SettingsFile] { return FileExists(File) ? AnsiString("written") : ""; }};
        }
        case TDialog::PrintSetting: {
            auto* Form = new TForm25(Host.Form());
            Form->PageSizeOverride = TPageSizeMm{210, 297};
            Print = std::make_unique<TSrcEditPrint>(nullptr);
            Form->LoadFromSrcEditPrint(Print.get());
            return {Form,
                    Form->Button1,
                    Form->Button2,
                    Form->CBHeaderLine,
                    [Form] { return ExecutePrintSetting(Form); },
                    [] { return AnsiString(); }};
        }
        }
        return {};
    }

    static TDialogUnderTest Wizard(TTagWizardForm* Form, const char* Elsewhere) {
        Form->ResultText = "kept";
        return {Form,
                Form->Button1,
                Form->Button2,
                As<TWinControl>(Form->FindComponent(Elsewhere)),
                [Form] { return Form->Execute(); },
                [Form] { return Form->ResultText; }};
    }

    static void Confirm(const TDialogUnderTest& Dialog, TCustomEdit* Field, TConfirm Way) {
        switch (Way) {
        case TConfirm::Click:
            testhost::Click(Dialog.Ok, 5, 5);
            break;
        case TConfirm::EnterInField:
            testhost::KeyDown(Field, VK_RETURN);
            break;
        case TConfirm::EnterElsewhere:
            Dialog.Elsewhere->Show();
            Dialog.Elsewhere->SetFocus();
            testhost::KeyDown(Dialog.Elsewhere, VK_RETURN);
            break;
        case TConfirm::SpaceOnButton:
            Dialog.Ok->SetFocus();
            testhost::KeyDown(Dialog.Ok, VK_SPACE);
            testhost::KeyUp(Dialog.Ok, VK_SPACE);
            break;
        }
    }

    testhost::THost Host;
    testhost::TTempFolder Folder;
    std::unique_ptr<TSrcEditPrint> Print;
};

TEST_F(DialogNumberFields, ANumberOutsideItsFieldIsRefusedHoweverTheDialogIsConfirmed) {
    struct TCase {
        TDialog Dialog;
        const char* Field;
        const char* Typed;
        TConfirm Way;
        const char* Refusal;
        // The row's box that enables the field, if any.
        const char* Enabler = nullptr;
    } const Cases[] = {
        {TDialog::Table, "SpinEdit1", "99999", TConfirm::Click, "\"Row:\" takes a whole number from 1 to 1000."},
        {TDialog::Table, "SpinEdit1", "99999", TConfirm::EnterInField, "\"Row:\" takes a whole number from 1 to 1000."},
        {TDialog::Table, "SpinEdit2", "0", TConfirm::SpaceOnButton, "\"Col:\" takes a whole number from 1 to 100."},
        {TDialog::Table, "SpinEdit4", "-1", TConfirm::EnterElsewhere,
         "\"Border:\" takes a whole number from 0 to 1000000."},
        {TDialog::Frame, "SpinEdit1", "0", TConfirm::Click, "\"Border:\" takes a whole number from 1 to 1000000."},
        {TDialog::Frame, "SpinEdit3", "2000000", TConfirm::EnterElsewhere,
         "\"Frame size:\" takes a whole number from 1 to 1000000."},
        {TDialog::Css, "FlatSpinEdit6", "500", TConfirm::EnterElsewhere,
         "\"margin-left:\" takes a whole number from 0 to 100.", "FlatCheckBox17"},
        {TDialog::Css, "FlatSpinEdit1", "101", TConfirm::Click, "\"font-size:\" takes a whole number from 0 to 100.",
         "FlatCheckBox5"},
        {TDialog::EditorSetting, "eTabWidth", "0", TConfirm::Click,
         "\"Tab Width:\" takes a whole number from 1 to 256."},
        {TDialog::EditorSetting, "eRightEdge", "2000", TConfirm::EnterElsewhere,
         "\"Edge Column:\" takes a whole number from 0 to 1024."},
        {TDialog::EditorSetting, "eLineSpacing", "ten", TConfirm::SpaceOnButton,
         "\"Extra Lines:\" takes a whole number from 0 to 100."},
        {TDialog::PrintSetting, "EditTop", "-1", TConfirm::Click, "\"Top:\" takes a number from 0 up."},
        {TDialog::PrintSetting, "EditLeft", "2,5,", TConfirm::EnterElsewhere, "\"Left:\" takes a number from 0 up."},
    };
    for (const TCase& Case : Cases) {
        const TDialogUnderTest Dialog = Make(Case.Dialog);
        SCOPED_TRACE(Dialog.Form->Caption() + ", " + Case.Field + " " + Case.Typed + ", " + NameOf(Case.Way));
        auto* Field = As<TCustomEdit>(Dialog.Form->FindComponent(Case.Field));
        ASSERT_NE(Field, nullptr);
        const AnsiString Before = Dialog.Written();
        struct {
            std::vector<AnsiString> Messages;
            bool Focused = false, Open = false;
            AnsiString Text, Written;
        } Seen;
        TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                                   if (Call.Kind != dkMessageDlg && Call.Kind != dkMessageBox)
                                       return std::nullopt;
                                   Seen.Messages.push_back(Call.Text);
                                   Seen.Focused = Field->Focused();
                                   Seen.Open = Dialog.Form->Visible();
                                   Seen.Text = Field->Text();
                                   Seen.Written = Dialog.Written();
                                   return IDOK;
                               },
                               [&](const TDialogCall& Call, HWND, int Depth) {
                                   if (Depth > 0 || Call.Source != Dialog.Form)
                                       return;
                                   if (Case.Enabler)
                                       testhost::PressButton(As<TWinControl>(Dialog.Form->FindComponent(Case.Enabler)));
                                   Field->Show();
                                   Field->SetFocus();
                                   Field->SetText(Case.Typed);

                                   Confirm(Dialog, Field, Case.Way);
                                   // Closes the dialog once the confirmation has been answered.
                                   ::PostMessageA(Dialog.Cancel->Handle(), BM_CLICK, 0, 0);
                               }});
        EXPECT_FALSE(Dialog.Run()) << "the dialog closed confirmed";
        EXPECT_EQ(Seen.Messages, std::vector<AnsiString>{Case.Refusal});
        EXPECT_TRUE(Seen.Open);
        EXPECT_TRUE(Seen.Focused) << "the field at fault has the focus";
        EXPECT_EQ(Seen.Text, Case.Typed) << "what was typed is still there to correct";
        EXPECT_EQ(Seen.Written, Before);
        EXPECT_EQ(Dialog.Written(), Before);
        delete Dialog.Form;
    }
}

} // namespace
