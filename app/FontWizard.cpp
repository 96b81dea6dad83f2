// The Fonts wizard's form and run.
#include "app/FontWizard.h"

#include "app/WizardTexts.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatComboBoxes.h"
#include "controls/FlatControls.h"
#include "platform/core/Strings.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"

// Builds the wizard's controls in the constructor, reads them back into a TFontWizardInput, and
// appends the text made from it to ResultText. ExecuteFontWizard runs the shared Form8, which must
// have been created before the call. The style boxes are tied to their captions and to the input's
// styles by index alone, so these orders have to change together.
TForm8* Form8 = nullptr;

namespace {

constexpr std::array<const char*, FontStyleTagCount> StyleCaptions{"Bold",     "Italic",   "Strikeout",  "Underline",
                                                                   "Blink",    "Citation", "Code",       "Definition",
                                                                   "Keyboard", "Sample",   "Typewriter", "Variable"};

} // namespace

TForm8::TForm8(TComponent* AOwner) : TTagWizardForm(AOwner) {
    TLoadingScope Loading(this);
    DeclareWizard("Form8", "Wizard Fonts", 440, 330, "Ok", 272, 296);
    // Both group boxes come before the controls that name them as parent, and the loop below
    // relies on GroupBox2 in the same way.
    DeclareComponents(this, {
                                Decl(GroupBox1, "GroupBox1", "", {8, 8, 200, 240}),
                                Decl(FontComboBox1, "FontComboBox1", "GroupBox1", {8, 20, 184, 212}),
                                Decl(GroupBox2, "GroupBox2", "", {216, 8, 216, 240}),
                                Decl(RadioButton1, "RadioButton1", "GroupBox2", {112, 140, 96, 17}),
                                Decl(RadioButton2, "RadioButton2", "GroupBox2", {112, 164, 96, 17}),
                                Decl(RadioButton3, "RadioButton3", "GroupBox2", {112, 188, 96, 17}),
                                Decl<TLabel>("Label1", "", {8, 260, 60, 13}, {{"Caption", "Font Size:"}}),
                                Decl(ComboBox1, "ComboBox1", "", {72, 256, 80, 21}, {{"Style", "csDropDown"}}),
                                Decl<TLabel>("Label2", "", {216, 260, 60, 13}, {{"Caption", "Font Color:"}}),
                                Decl(ColorPickerButton1, "ColorPickerButton1", "", {280, 256, 152, 21}),
                            });
    GroupBox1->SetCaption("Font Name");
    GroupBox2->SetCaption("Font Style");
    // Twelve style boxes in two columns of six, the script choice below the second column.
    for (std::size_t I = 0; I < CheckBoxes.size(); ++I) {
        // The index gives both column and row: I = 7 is in the second column, Left 112, at Top 20
        // + 1 * 20 = 40, and becomes CheckBox8, "Definition". The last box ends at 120 + 17 = 137,
        // just above the first radio button at 140.
        const int Left = I < 6 ? 8 : 112, Top = 20 + static_cast<int>(I % 6) * 20;
        const AnsiString Name = "CheckBox" + IntToStr(static_cast<int>(I) + 1);
        DeclareComponents(this, {Decl(CheckBoxes[I], Name.c_str(), "GroupBox2", {Left, Top, 96, 17})});
        CheckBoxes[I]->SetCaption(StyleCaptions[I]);
    }
    RadioButton1->SetCaption("Subscript");
    RadioButton2->SetCaption("Superscript");
    RadioButton3->SetCaption("None");
    RadioButton3->SetChecked(true);
    // In an HTML font element, signed sizes are relative to the base size and plain ones are
    // absolute, so the plus sign in "+1" carries meaning.
    for (const char* Size : {"-3", "-2", "-1", "+1", "+2", "+3", "1", "2", "3", "4", "5", "6", "7"})
        ComboBox1->Items()->Add(Size);
    ColorPickerButton1->SetOptions({ctStandard, ctSystem, ctCustom});
    FontComboBox1->Items()->Assign(Screen->Fonts());
    // With no screen fonts the list stays without a selection, a case that Choices allows for.
    if (FontComboBox1->Items()->Count() > 0)
        FontComboBox1->SetItemIndex(0);
}

TFontWizardInput TForm8::Choices() {
    TFontWizardInput Input;
    for (std::size_t I = 0; I < CheckBoxes.size(); ++I)
        Input.Styles[I] = CheckBoxes[I]->Checked();
    // With neither of the first two buttons checked the result is None, so RadioButton3 itself is
    // never read.
    Input.Script = RadioButton1->Checked()   ? TFontScript::Subscript
                   : RadioButton2->Checked() ? TFontScript::Superscript
                                             : TFontScript::None;
    const int Selected = FontComboBox1->ItemIndex();
    // Without a selection the index is negative and FontName keeps its initial value.
    if (Selected >= 0)
        Input.FontName = FontComboBox1->Items()->Strings(Selected);
    Input.Color = ColorPickerButton1->Value();
    // The text is taken instead of an index, because a csDropDown box also accepts a size typed by
    // the user.
    Input.Size = ComboBox1->Text();
    return Input;
}

void TForm8::BuildResult() {
    ResultText += BuildFontText(Choices());
}

bool ExecuteFontWizard() {
    return Form8->Execute();
}
