// Every number field of every dialog, confirmed every way a person confirms it while the field holds a number
// outside its range or no number at all (nothing, blanks, a sign alone, digits beyond 32 bits): a click on the
// confirming button (which takes the focus from the field first), Enter in the field, Enter in another control (the
// default button), Space on the focused button. The dialog stays open, says which field takes which numbers, puts the
// focus in that field (its page brought forward) with the typed text still there, and builds or writes nothing. A
// number with leading zeros is that number, however the dialog is confirmed.
#include "app/CssRuleText.h"
#include "app/CssWizard.h"
#include "app/EditorSettings.h"
#include "app/EditorSettingsDialog.h"
#include "app/FrameWizard.h"
#include "app/PrintMarginTexts.h"
#include "app/PrintSettingDialog.h"
#include "app/TableFrameTexts.h"
#include "app/TableWizard.h"
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "editor/SrcEditPrint.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/win/DialogHook.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

enum class TConfirm { Click, EnterInField, EnterElsewhere, SpaceOnButton };
constexpr TConfirm Ways[] = {TConfirm::Click, TConfirm::EnterInField, TConfirm::EnterElsewhere,
                             TConfirm::SpaceOnButton};

const char* NameOf(TConfirm Way) {
    static constexpr const char* Names[] = {"a click on the button", "Enter in the field", "Enter elsewhere",
                                            "Space on the button"};
    return Names[static_cast<int>(Way)];
}

enum class TDialog { Table, Frame, Css, EditorSetting, PrintSetting };

std::string NameOf(TDialog Dialog) {
    static constexpr const char* Names[] = {"Table", "Frame", "Css", "EditorSetting", "PrintSetting"};
    return Names[static_cast<int>(Dialog)];
}

// A number field, the message that refuses it, a text that only its range leaves out, and the row's box that enables
// the field, if any.
struct TNumberField {
    TDialog Dialog;
    const char* Field;
    const char* Refusal;
    const char* Outside;
    const char* Enabler = nullptr;
};

constexpr TNumberField NumberFields[] = {
    {TDialog::Table, "SpinEdit1", "\"Row:\" takes a whole number from 1 to 1000.", "99999"},
    {TDialog::Table, "SpinEdit2", "\"Col:\" takes a whole number from 1 to 100.", "0"},
    {TDialog::Table, "SpinEdit3", "\"Width:\" takes a whole number from 1 to 1000000.", "1000001"},
    {TDialog::Table, "SpinEdit4", "\"Border:\" takes a whole number from 0 to 1000000.", "-1"},
    {TDialog::Frame, "SpinEdit1", "\"Border:\" takes a whole number from 1 to 1000000.", "0"},
    {TDialog::Frame, "SpinEdit2", "\"Frame size:\" (first frame) takes a whole number from 1 to 1000000.", "0"},
    {TDialog::Frame, "SpinEdit3", "\"Frame size:\" (second frame) takes a whole number from 1 to 1000000.", "2000000"},
    {TDialog::Css, "FlatSpinEdit1", "\"font-size:\" takes a whole number from 0 to 100.", "101", "FlatCheckBox5"},
    {TDialog::Css, "FlatSpinEdit2", "\"text-indent:\" takes a whole number from 0 to 100.", "101", "FlatCheckBox10"},
    {TDialog::Css, "FlatSpinEdit3", "\"line-height:\" takes a whole number from 0 to 100.", "-1", "FlatCheckBox11"},
    {TDialog::Css, "FlatSpinEdit4", "\"word-spacing:\" takes a whole number from 0 to 100.", "101", "FlatCheckBox12"},
    {TDialog::Css, "FlatSpinEdit5", "\"letter-spacing:\" takes a whole number from 0 to 100.", "101", "FlatCheckBox13"},
    {TDialog::Css, "FlatSpinEdit6", "\"margin-left:\" takes a whole number from 0 to 100.", "500", "FlatCheckBox17"},
    {TDialog::Css, "FlatSpinEdit7", "\"margin-right:\" takes a whole number from 0 to 100.", "101", "FlatCheckBox18"},
    {TDialog::Css, "FlatSpinEdit8", "\"margin-top:\" takes a whole number from 0 to 100.", "101", "FlatCheckBox19"},
    {TDialog::Css, "FlatSpinEdit9", "\"margin-bottom:\" takes a whole number from 0 to 100.", "101", "FlatCheckBox20"},
    {TDialog::Css, "FlatSpinEdit10", "\"padding-left:\" takes a whole number from 0 to 100.", "101", "FlatCheckBox21"},
    {TDialog::Css, "FlatSpinEdit11", "\"padding-right:\" takes a whole number from 0 to 100.", "101", "FlatCheckBox22"},
    {TDialog::Css, "FlatSpinEdit12", "\"padding-top:\" takes a whole number from 0 to 100.", "101", "FlatCheckBox23"},
    {TDialog::Css, "FlatSpinEdit13", "\"padding-bottom:\" takes a whole number from 0 to 100.", "101",
     "FlatCheckBox24"},
    {TDialog::EditorSetting, "eRightEdge", "\"Edge Column:\" takes a whole number from 0 to 1024.", "2000"},
    {TDialog::EditorSetting, "eLineSpacing", "\"Extra Lines:\" takes a whole number from 0 to 100.", "ten"},
    {TDialog::EditorSetting, "eTabWidth", "\"Tab Width:\" takes a whole number from 1 to 256.", "0"},
    {TDialog::PrintSetting, "EditLeft", "\"Left:\" takes a number from 0 to 25400.", "2,5,"},
    {TDialog::PrintSetting, "EditRight", "\"Right:\" takes a number from 0 to 25400.", "-1"},
    {TDialog::PrintSetting, "EditTop", "\"Top:\" takes a number from 0 to 25400.", "-1"},
    {TDialog::PrintSetting, "EditBottom", "\"Bottom:\" takes a number from 0 to 25400.", "25401"},
    {TDialog::PrintSetting, "EditGutter", "\"Gutter:\" takes a number from 0 to 25400.", "-0.5"},
    {TDialog::PrintSetting, "EditHeader", "\"Header:\" takes a number from 0 to 25400.", "25401"},
    {TDialog::PrintSetting, "EditFooter", "\"Footer:\" takes a number from 0 to 25400.", "1e9"},
    {TDialog::PrintSetting, "EditHFInternalMargin", "\"HFInternalMargin:\" takes a number from 0 to 25400.", "-1"},
    {TDialog::PrintSetting, "EditLeftHFTextIndent", "\"LeftHFTextIndent:\" takes a number from 0 to 25400.", "25401"},
    {TDialog::PrintSetting, "EditRightHFTextIndent", "\"RightHFTextIndent:\" takes a number from 0 to 25400.", "25401"},
};

// Texts that no field takes: nothing, blanks, a sign alone, and numbers beyond 32 bits (the first wraps to 0).
constexpr const char* NoNumberTexts[] = {"", "   ", "-", "+", "4294967296", "99999999999999999999"};

// One dialog as the test drives it.
struct TDialogUnderTest {
    TCustomForm* Form = nullptr;
    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;
    // A control away from the fields (on another page where the dialog has pages); Enter there presses the default
    // button.
    TWinControl* Elsewhere = nullptr;
    // Shows the dialog modally, and where it closed confirmed, does what its caller does then; true when it did.
    std::function<bool()> Run;
    // What the dialog has built or written so far.
    std::function<AnsiString()> Written;
    // Forgets that, so that what the next run builds or writes shows on its own.
    std::function<void()> Forget;
};

// One try at confirming a dialog with a text in one of its fields.
struct TAttempt {
    const TNumberField* Field;
    const char* Typed;
    TConfirm Way;
};

// What the dialog showed while it told its message.
struct TSeen {
    std::vector<AnsiString> Messages;
    bool Focused = false, Open = false;
    AnsiString Text, Written;
};

// Each dialog is a test of its own.
class DialogNumberFields : public ::testing::TestWithParam<TDialog> {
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
                    [File = Form->SettingsFile] {
                        const TIniFile Ini(File);
                        AnsiString Numbers;
                        for (const TEditorNumberKey& Key : NumberKeys())
                            Numbers += Ini.ReadString(EditorSettingSection, Key.Key, "-") + " ";
                        return Numbers;
                    },
                    [File = Form->SettingsFile] { DeleteFile(File); }};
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
                    [this, Form] { return ExecutePrintSetting(Form) && !Form->StoreToSrcEditPrint(Print.get()); },
                    [this] {
                        AnsiString Margins;
                        for (const TMarginField& Field : MarginFields())
                            Margins += FloatToStr(Print->Margins()->Get(Field.Margin)) + " ";
                        return Margins;
                    },
                    [this] { Print = std::make_unique<TSrcEditPrint>(nullptr); }};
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
                [Form] { return Form->ResultText; },
                [Form] { Form->ResultText = ""; }};
    }

    static TCustomEdit* FieldOf(const TDialogUnderTest& Dialog, const TNumberField& Field) {
        auto* Edit = As<TCustomEdit>(Dialog.Form->FindComponent(Field.Field));
        if (Field.Enabler && !Edit->Enabled())
            testhost::PressButton(As<TWinControl>(Dialog.Form->FindComponent(Field.Enabler)));
        return Edit;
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

    // Makes every attempt in turn in one showing of the dialog, each once the dialog has answered the one before,
    // with the attempt's field typed into and the field before given back its text, so that only the attempt's
    // field is at fault; then cancels the dialog. What the dialog showed at each attempt's messages is in Seen.
    struct TRun {
        std::vector<TSeen> Seen;
        AnsiString Before, After;
        bool Confirmed = false;
    };
    TRun ConfirmEach(TDialog Which, std::span<const TAttempt> Attempts) {
        const TDialogUnderTest Dialog = Make(Which);
        TRun Run;
        Run.Before = Dialog.Written();
        Run.Seen.resize(Attempts.size());
        std::size_t Next = 0;
        TCustomEdit* Field = nullptr;
        AnsiString Untouched;
        std::function<void()> Attempt = [&] {
            if (Field)
                Field->SetText(Untouched);
            if (Next == Attempts.size()) {
                testhost::PressButton(Dialog.Cancel);
                return;
            }
            const TAttempt& This = Attempts[Next++];
            Field = FieldOf(Dialog, *This.Field);
            Untouched = Field->Text();
            Field->Show();
            Field->SetFocus();
            Field->SetText(This.Typed);
            Confirm(Dialog, Field, This.Way);
            PostDriveStep(Attempt);
        };
        TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                                   if (Call.Kind != dkMessageDlg && Call.Kind != dkMessageBox)
                                       return std::nullopt;
                                   TSeen& Seen = Run.Seen[Next - 1];
                                   Seen.Messages.push_back(Call.Text);
                                   Seen.Focused = Field->Focused();
                                   Seen.Open = Dialog.Form->Visible();
                                   Seen.Text = Field->Text();
                                   Seen.Written = Dialog.Written();
                                   return IDOK;
                               },
                               [&](const TDialogCall& Call, HWND, int Depth) {
                                   if (Depth == 0 && Call.Source == Dialog.Form)
                                       PostDriveStep(Attempt);
                               }});
        Run.Confirmed = Dialog.Run();
        Run.After = Dialog.Written();
        delete Dialog.Form;
        return Run;
    }

    testhost::THost Host;
    testhost::TTempFolder Folder;
    std::unique_ptr<TSrcEditPrint> Print;
};

TEST_P(DialogNumberFields, ANumberOutsideItsFieldOrNoNumberIsRefusedHoweverTheDialogIsConfirmed) {
    const TDialog Which = GetParam();
    std::vector<TAttempt> Attempts;
    for (const TNumberField& Field : NumberFields)
        if (Field.Dialog == Which)
            for (TConfirm Way : Ways) {
                Attempts.push_back({&Field, Field.Outside, Way});
                for (const char* Text : NoNumberTexts)
                    Attempts.push_back({&Field, Text, Way});
            }
    const TRun Run = ConfirmEach(Which, Attempts);
    EXPECT_FALSE(Run.Confirmed) << "the dialog closed confirmed";
    EXPECT_EQ(Run.After, Run.Before);
    for (std::size_t I = 0; I < Attempts.size(); ++I) {
        const TAttempt& Attempt = Attempts[I];
        const TSeen& Seen = Run.Seen[I];
        SCOPED_TRACE(AnsiString(Attempt.Field->Field) + " \"" + Attempt.Typed + "\", " + NameOf(Attempt.Way));
        EXPECT_EQ(Seen.Messages, std::vector<AnsiString>{Attempt.Field->Refusal});
        if (Seen.Messages.empty()) {
            ADD_FAILURE() << "the dialog took the text and closed: the attempts after it were not made";
            break;
        }
        EXPECT_TRUE(Seen.Open);
        EXPECT_TRUE(Seen.Focused) << "the field at fault has the focus";
        EXPECT_EQ(Seen.Text, Attempt.Typed) << "what was typed is still there to correct";
        EXPECT_EQ(Seen.Written, Run.Before);
    }
}

// What each dialog builds or writes when every number field holds 7.
AnsiString TakenWithSevens(TDialog Dialog) {
    switch (Dialog) {
    case TDialog::Table: {
        TTableWizardInput Table;
        Table.Rows = Table.Columns = Table.Width = Table.Border = 7;
        return BuildTableText(Table);
    }
    case TDialog::Frame: {
        TFrameWizardInput Frame;
        Frame.Border = Frame.FirstSize = Frame.SecondSize = 7;
        return BuildFrameText(Frame);
    }
    case TDialog::Css: {
        using P = TCssProperty;
        TCssValues Values;
        for (P Property : {P::FontSize, P::TextIndent, P::LineHeight, P::WordSpacing, P::LetterSpacing, P::MarginLeft,
                           P::MarginRight, P::MarginTop, P::MarginBottom, P::PaddingLeft, P::PaddingRight,
                           P::PaddingTop, P::PaddingBottom})
            Values[static_cast<std::size_t>(Property)] = "7";
        return BuildCssRule("", Values);
    }
    case TDialog::EditorSetting:
        return "7 7 7 ";
    case TDialog::PrintSetting:
        return "7 7 7 7 7 7 7 7 7 7 ";
    }
    return {};
}

// "007" is the number 7 in every field, also where the focus leaves the field last typed into and it shows the
// number again, and also where Enter confirms the dialog with the text as typed.
TEST_P(DialogNumberFields, ANumberWithLeadingZerosIsThatNumberHoweverTheDialogIsConfirmed) {
    const TDialog Which = GetParam();
    const TDialogUnderTest Dialog = Make(Which);
    for (TConfirm Way : Ways) {
        SCOPED_TRACE(NameOf(Way));
        Dialog.Forget();
        std::vector<AnsiString> Messages;
        TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                                   if (Call.Kind != dkMessageDlg && Call.Kind != dkMessageBox)
                                       return std::nullopt;
                                   Messages.push_back(Call.Text);
                                   return IDOK;
                               },
                               [&](const TDialogCall& Call, HWND, int Depth) {
                                   if (Depth > 0 || Call.Source != Dialog.Form)
                                       return;
                                   TCustomEdit* Last = nullptr;
                                   for (const TNumberField& Field : NumberFields)
                                       if (Field.Dialog == Which) {
                                           Last = FieldOf(Dialog, Field);
                                           Last->SetText("007");
                                       }
                                   Last->Show();
                                   Last->SetFocus();
                                   Confirm(Dialog, Last, Way);
                                   // Closes the dialog should it stay open; nothing is left for the next run.
                                   PostDriveStep([&] { testhost::PressButton(Dialog.Cancel); });
                               }});
        EXPECT_TRUE(Dialog.Run()) << "the dialog stayed open";
        EXPECT_EQ(Messages, std::vector<AnsiString>{});
        EXPECT_EQ(Dialog.Written(), TakenWithSevens(Which));
    }
    delete Dialog.Form;
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogNumberFields,
                         ::testing::Values(TDialog::Table, TDialog::Frame, TDialog::Css, TDialog::EditorSetting,
                                           TDialog::PrintSetting),
                         [](const ::testing::TestParamInfo<TDialog>& Info) { return NameOf(Info.param); });

} // namespace
