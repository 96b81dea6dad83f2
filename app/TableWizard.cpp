// The Table wizard's form and run.
#include "app/TableWizard.h"

#include "app/ShellCommands.h"
#include "app/TableFrameTexts.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatComboBoxes.h"
#include "controls/FlatControls.h"
#include "controls/FlatSpinEdit.h"
#include "controls/KitToolEdit.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"

// Runs the table wizard, from its entry fields to the finished HTML. The constructor creates the
// controls, then gives them their ranges, start values and handlers. When a result is built,
// Choices gathers the fields into a TTableWizardInput and BuildTableText turns that into the text
// left in ResultText.
TForm13* Form13 = nullptr;

TForm13::TForm13(TComponent* AOwner) : TTagWizardForm(AOwner) {
    // The control pointers are null until this call, so it has to come first.
    DeclareControls();
    // A picker lists its colours only once its window exists, and takes only a listed colour.
    ColorPickerButton1->HandleNeeded();
    ColorPickerButton1->SetValue(clBlack);
    // The fields take the same range constants that BuildTableText checks against, so a limit
    // changed there holds in both places. Each start value is the lowest its range allows.
    DeclareNumberField(SpinEdit1, TableRowRange, 1);
    DeclareNumberField(SpinEdit2, TableColumnRange, 1);
    DeclareNumberField(SpinEdit3, TableWidthRange, 1);
    DeclareNumberField(SpinEdit4, TableBorderRange, 0);
    // Both buttons share one handler, which reads RadioButton1 and so need not know which of them
    // was clicked.
    RadioButton1->OnClick = {this, &TForm13::BackgroundChoiceClick};
    RadioButton2->OnClick = {this, &TForm13::BackgroundChoiceClick};
    TranslateCaptions({"Label1", "Label2", "Label3", "Label4", "Label5", "GroupBox1", "RadioButton1", "RadioButton2",
                       "Button1", "Button2"});
}

void TForm13::DeclareControls() {
    TLoadingScope Loading(this);
    DeclareWizard("Form13", "Wizard Table", 344, 244, "Build", 178, 210);
    // Controls that name GroupBox1 as their parent are placed from its corner: RadioButton1 at 8,
    // 20 in the group lies at 16, 124 on the form.
    DeclareComponents(this, {
                                Decl<TLabel>("Label1", "", {8, 12, 56, 13}, {{"Caption", "Caption:"}}),
                                Decl(Edit1, "Edit1", "", {72, 8, 264, 21}),
                                Decl<TLabel>("Label2", "", {8, 44, 56, 13}, {{"Caption", "Row:"}}),
                                Decl(SpinEdit1, "SpinEdit1", "", {72, 40, 90, 21}),
                                Decl<TLabel>("Label3", "", {182, 44, 56, 13}, {{"Caption", "Col:"}}),
                                Decl(SpinEdit2, "SpinEdit2", "", {246, 40, 90, 21}),
                                Decl<TLabel>("Label4", "", {8, 76, 56, 13}, {{"Caption", "Width:"}}),
                                Decl(SpinEdit3, "SpinEdit3", "", {72, 72, 90, 21}),
                                Decl<TLabel>("Label5", "", {182, 76, 56, 13}, {{"Caption", "Border:"}}),
                                Decl(SpinEdit4, "SpinEdit4", "", {246, 72, 90, 21}),
                                Decl(GroupBox1, "GroupBox1", "", {8, 104, 328, 96}),
                                Decl(RadioButton1, "RadioButton1", "GroupBox1", {8, 20, 130, 17}),
                                Decl(ColorPickerButton1, "ColorPickerButton1", "GroupBox1", {144, 18, 176, 21}),
                                Decl(RadioButton2, "RadioButton2", "GroupBox1", {8, 56, 130, 17}),
                                Decl(FilenameEdit1, "FilenameEdit1", "GroupBox1", {144, 54, 176, 21}),
                            });
    GroupBox1->SetCaption("Background....");
    RadioButton1->SetCaption("Background Color");
    // The click handlers are attached later, so this does not yet enable or disable the two
    // background fields; DoShow brings them into line.
    RadioButton1->SetChecked(true);
    RadioButton2->SetCaption("Background Image");
    ColorPickerButton1->SetOptions({ctStandard, ctSystem, ctCustom});
}

void TForm13::BackgroundChoiceClick(TObject*) {
    const bool Color = RadioButton1->Checked();
    ColorPickerButton1->SetEnabled(Color);
    FilenameEdit1->SetEnabled(!Color);
}

// The controls follow the choice as the dialog opens, so what is enabled is what the table will take.
void TForm13::DoShow() {
    BackgroundChoiceClick(this);
    TTagWizardForm::DoShow();
}

TTableWizardInput TForm13::Choices() {
    // The values are matched to the fields of TTableWizardInput by position. Rows, columns, width
    // and border are all plain integers, so swapping two of them would still compile and build a
    // wrong table. Quotes around the file name come off because BuildTableText quotes it again.
    return {Edit1->Text(),
            NumberOf(SpinEdit1),
            NumberOf(SpinEdit2),
            NumberOf(SpinEdit3),
            NumberOf(SpinEdit4),
            RadioButton1->Checked(),
            ColorPickerButton1->Value(),
            WithoutSurroundingQuotes(FilenameEdit1->Text())};
}

void TForm13::BuildResult() {
    // If a number is refused, the exception leaves before the assignment and ResultText keeps its
    // earlier value.
    ResultText = BuildTableText(Choices());
}

bool ExecuteTableWizard() {
    // Form13 is used without a null check, so the form has to exist before this is called.
    return Form13->Execute();
}
