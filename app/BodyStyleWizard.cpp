// The Body Style wizard's form, preview and run.
#include "app/BodyStyleWizard.h"

#include "app/ShellCommands.h"
#include "app/WizardTexts.h"
#include "controls/FlatComboBoxes.h"
#include "controls/FlatControls.h"
#include "controls/KitToolEdit.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"

// Collects a background picture and five colours, previews the colours on a sample panel and turns
// the choices into the text of a body tag. The constructor declares the controls, gives the
// pickers their starting colours and draws the first preview; after that a picker's change or
// click redraws it. The preview and BuildResult both read the controls through Choices, so they
// work from the same values. Form10 starts as null and has to be created before
// ExecuteBodyStyleWizard is called.
TForm10* Form10 = nullptr;

TForm10::TForm10(TComponent* AOwner) : TTagWizardForm(AOwner) {
    DeclareControls();
    // A picker lists its colours only once its window exists, and takes only a listed colour.
    for (TFlatColorComboBox* Picker :
         {ColorPickerButton1, ColorPickerButton2, ColorPickerButton3, ColorPickerButton4, ColorPickerButton5}) {
        Picker->HandleNeeded();
        // The starting colours are black on a white background. Each picker gets its value before
        // its handlers are attached.
        Picker->SetValue(Picker == ColorPickerButton2 ? clWhite : clBlack);
        Picker->OnChange = {this, &TForm10::ColorPickerChange};
        Picker->OnClick = {this, &TForm10::ColorPickerChange};
    }
    // The preview is drawn once by hand, when all five pickers hold their starting colours.
    ColorPickerChange(this);
}

void TForm10::DeclareControls() {
    // The scope ends with this method, before the constructor asks for the pickers' windows.
    TLoadingScope Loading(this);
    DeclareWizard("Form10", "Wizard Boby Style", 420, 250, "Build", 254, 216);
    DeclareComponents(this, {
                                Decl<TLabel>("Label1", "", {8, 12, 110, 13}, {{"Caption", "Background image:"}}),
                                Decl(FilenameEdit1, "FilenameEdit1", "", {124, 8, 288, 21}),
                                Decl<TLabel>("Label2", "", {8, 44, 110, 13}, {{"Caption", "Text Color"}}),
                                Decl(ColorPickerButton1, "ColorPickerButton1", "", {124, 40, 120, 21}),
                                Decl<TLabel>("Label3", "", {8, 76, 110, 13}, {{"Caption", "Background Color"}}),
                                Decl(ColorPickerButton2, "ColorPickerButton2", "", {124, 72, 120, 21}),
                                Decl<TLabel>("Label4", "", {8, 108, 110, 13}, {{"Caption", "Link Color"}}),
                                Decl(ColorPickerButton3, "ColorPickerButton3", "", {124, 104, 120, 21}),
                                Decl<TLabel>("Label5", "", {8, 140, 110, 13}, {{"Caption", "Active Link Color"}}),
                                Decl(ColorPickerButton4, "ColorPickerButton4", "", {124, 136, 120, 21}),
                                Decl<TLabel>("Label6", "", {8, 172, 110, 13}, {{"Caption", "Visited Link Color"}}),
                                Decl(ColorPickerButton5, "ColorPickerButton5", "", {124, 168, 120, 21}),
                                Decl(Panel1, "Panel1", "", {256, 40, 156, 149}),
                                Decl(Label7, "Label7", "Panel1", {12, 16, 120, 13}, {{"Caption", "Text Color"}}),
                                Decl(Label8, "Label8", "Panel1", {12, 48, 120, 13}, {{"Caption", "Link Color"}}),
                                Decl(Label9, "Label9", "Panel1", {12, 80, 120, 13}, {{"Caption", "Active Link"}}),
                                Decl(Label10, "Label10", "Panel1", {12, 112, 120, 13}, {{"Caption", "Visited Link"}}),
                            });
    Panel1->SetCaption("");
    for (TLabel* Link : {Label8, Label9, Label10})
        Link->Font()->SetStyle({fsUnderline});
    // The colour groups are chosen here, ahead of the window creation that fills the pickers'
    // lists.
    for (TFlatColorComboBox* Picker :
         {ColorPickerButton1, ColorPickerButton2, ColorPickerButton3, ColorPickerButton4, ColorPickerButton5})
        Picker->SetOptions({ctStandard, ctSystem, ctCustom});
}

TBodyStyleInput TForm10::Choices() {
    // The values are matched to the fields of TBodyStyleInput by position. Swapping two colours
    // would still compile, so a change of the order there has to be repeated here.
    return {WithoutSurroundingQuotes(FilenameEdit1->Text()),
            ColorPickerButton1->Value(),
            ColorPickerButton2->Value(),
            ColorPickerButton3->Value(),
            ColorPickerButton4->Value(),
            ColorPickerButton5->Value()};
}

// The sender is ignored and the whole preview is redone, because a new background affects the
// panel and all four samples.
void TForm10::ColorPickerChange(TObject*) {
    const TBodyStyleInput Colors = Choices();
    Panel1->SetColor(Colors.Background);
    const std::pair<TLabel*, TColor> Samples[] = {
        {Label7, Colors.Text}, {Label8, Colors.Link}, {Label9, Colors.ActiveLink}, {Label10, Colors.VisitedLink}};
    for (const auto& [Sample, Color] : Samples) {
        // A label has a background colour of its own, so it is given the panel's colour to blend
        // in.
        Sample->SetColor(Colors.Background);
        Sample->Font()->SetColor(Color);
    }
}

void TForm10::BuildResult() {
    ResultText = BuildBodyStyleText(Choices());
}

bool ExecuteBodyStyleWizard() {
    return Form10->Execute();
}
