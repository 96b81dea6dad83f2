// The Table wizard, class TForm13: a table with a caption, a width, a border, a background colour or picture and a
// grid of empty cells.
#pragma once

#include "app/TagWizard.h"

class TFlatColorComboBox;
class TFlatEdit;
class TFlatGroupBox;
class TFlatRadioButton;
class TFlatSpinEdit;
class TKitFilenameEdit;
struct TTableWizardInput;

class TForm13 : public TTagWizardForm {
    QUILL_CLASS(TForm13, TTagWizardForm)

public:
    explicit TForm13(TComponent* AOwner);

    TFlatEdit* Edit1 = nullptr;               // caption
    TFlatSpinEdit* SpinEdit1 = nullptr;       // rows
    TFlatSpinEdit* SpinEdit2 = nullptr;       // columns
    TFlatSpinEdit* SpinEdit3 = nullptr;       // width
    TFlatSpinEdit* SpinEdit4 = nullptr;       // border
    TFlatGroupBox* GroupBox1 = nullptr;       // "Background...."
    TFlatRadioButton* RadioButton1 = nullptr; // background colour
    TFlatColorComboBox* ColorPickerButton1 = nullptr;
    TFlatRadioButton* RadioButton2 = nullptr; // background picture
    TKitFilenameEdit* FilenameEdit1 = nullptr;

    // The background control of the chosen kind is enabled, the other disabled.
    void BackgroundChoiceClick(TObject* Sender);

protected:
    void BuildResult() override;
    void DoShow() override;

private:
    void DeclareControls();
    TTableWizardInput Choices();
};

extern TForm13* Form13;
bool ExecuteTableWizard();
