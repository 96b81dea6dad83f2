// The Frame wizard's form and run.
#include "app/FrameWizard.h"

#include "app/ShellCommands.h"
#include "app/TableFrameTexts.h"
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatControls.h"
#include "controls/FlatSpinEdit.h"
#include "controls/KitToolEdit.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"

// Lays out the wizard's controls, gathers their contents into a TFrameWizardInput, and appends the
// text built from it to ResultText. The constructor first creates the controls, then sets up the
// number fields, the colour button and the translated captions, all of which need the controls to
// exist. ExecuteFrameWizard runs the shared Form14, which must have been created before the call.
TForm14* Form14 = nullptr;

TForm14::TForm14(TComponent* AOwner) : TTagWizardForm(AOwner) {
    DeclareControls();
    DeclareNumberField(SpinEdit1, FrameBorderRange, 1);
    DeclareNumberField(SpinEdit2, FrameFirstSizeRange, 1);
    DeclareNumberField(SpinEdit3, FrameSecondSizeRange, 1);
    Image1->OnClick = {this, &TForm14::Image1Click};
    // The entries are component names and not captions, so a control renamed in DeclareControls
    // has to be renamed here too. The call comes after the English captions are set; in the
    // reverse order those would overwrite the translated ones.
    TranslateCaptions({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "CheckBox1", "GroupBox1",
                       "RadioButton1", "RadioButton2", "Button1", "Button2"});
}

// Kept apart from the constructor's other steps, so the loading scope ends on return, before the
// number fields are set up and the captions translated.
void TForm14::DeclareControls() {
    TLoadingScope Loading(this);
    DeclareWizard("Form14", "Wizard Frame", 344, 290, "Build", 178, 256);
    // Positions inside GroupBox1 count from the box: RadioButton1 at (8, 22) in a box at (8, 192)
    // lands at (16, 214) on the form. The box is listed before the controls that name it as
    // parent.
    DeclareComponents(this, {
                                Decl<TLabel>("Label1", "", {8, 12, 84, 13}, {{"Caption", "Frame1 Name:"}}),
                                Decl(Edit1, "Edit1", "", {96, 8, 240, 21}, {{"Text", "First Frame Name"}}),
                                Decl<TLabel>("Label2", "", {8, 44, 84, 13}, {{"Caption", "Frame2 Name:"}}),
                                Decl(Edit2, "Edit2", "", {96, 40, 240, 21}, {{"Text", "Two Frame Name"}}),
                                Decl<TLabel>("Label3", "", {8, 76, 84, 13}, {{"Caption", "First File"}}),
                                Decl(FilenameEdit1, "FilenameEdit1", "", {96, 72, 240, 21}),
                                Decl<TLabel>("Label4", "", {8, 108, 84, 13}, {{"Caption", "Second File"}}),
                                Decl(FilenameEdit2, "FilenameEdit2", "", {96, 104, 240, 21}),
                                Decl<TLabel>("Label5", "", {8, 140, 84, 13}, {{"Caption", "Border:"}}),
                                Decl(SpinEdit1, "SpinEdit1", "", {96, 136, 64, 21}),
                                Decl<TLabel>("Label6", "", {170, 140, 72, 13}, {{"Caption", "Border color:"}}),
                                Decl(Edit3, "Edit3", "", {244, 136, 68, 21}),
                                Decl(Image1, "Image1", "", {314, 136, 22, 21}, {{"Caption", "..."}}),
                                Decl(CheckBox1, "CheckBox1", "", {8, 168, 120, 17}),
                                Decl(GroupBox1, "GroupBox1", "", {8, 192, 328, 54}),
                                Decl(RadioButton1, "RadioButton1", "GroupBox1", {8, 22, 64, 17}),
                                Decl(RadioButton2, "RadioButton2", "GroupBox1", {76, 22, 72, 17}),
                                Decl(SpinEdit2, "SpinEdit2", "GroupBox1", {160, 20, 76, 21}),
                                Decl(SpinEdit3, "SpinEdit3", "GroupBox1", {244, 20, 76, 21}),
                            });
    CheckBox1->SetCaption("Frame resize");
    GroupBox1->SetCaption("Frame size:");
    RadioButton1->SetCaption("Pixel");
    RadioButton1->SetChecked(true);
    RadioButton2->SetCaption("Percent");
    Image1->SetHint("Border color");
    // The dialog is created apart from the list of controls above, with the form as its owner.
    ColorDialog1 = new TColorDialog(this);
    ColorDialog1->SetName("ColorDialog1");
}

// A cancelled dialog leaves the border colour's text as it was, including one typed by hand.
void TForm14::Image1Click(TObject*) {
    if (ColorDialog1->Execute())
        Edit3->SetText(ColorToHtml(ColorDialog1->Color()));
}

TFrameWizardInput TForm14::Choices() {
    // The values fill the structure by position, so their order must match its fields. Several
    // neighbours share a type, such as the two names and the two files, and a swap there would
    // compile without complaint.
    return {Edit1->Text(),
            Edit2->Text(),
            WithoutSurroundingQuotes(FilenameEdit1->Text()),
            WithoutSurroundingQuotes(FilenameEdit2->Text()),
            NumberOf(SpinEdit1),
            Edit3->Text(),
            CheckBox1->Checked(),
            RadioButton2->Checked(),
            NumberOf(SpinEdit2),
            NumberOf(SpinEdit3)};
}

void TForm14::BuildResult() {
    ResultText += BuildFrameText(Choices());
}

bool ExecuteFrameWizard() {
    return Form14->Execute();
}
