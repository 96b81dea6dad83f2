// The Body Style wizard, class TForm10: a body tag with an optional background picture and its five colours, previewed
// on a sample panel as they are picked.
#pragma once

#include "app/TagWizard.h"

class TFlatColorComboBox;
class TFlatPanel;
class TKitFilenameEdit;
class TLabel;
struct TBodyStyleInput;

class TForm10 : public TTagWizardForm {
    QUILL_CLASS(TForm10, TTagWizardForm)

public:
    explicit TForm10(TComponent* AOwner);

    TKitFilenameEdit* FilenameEdit1 = nullptr;        // background image
    TFlatColorComboBox* ColorPickerButton1 = nullptr; // text
    TFlatColorComboBox* ColorPickerButton2 = nullptr; // background
    TFlatColorComboBox* ColorPickerButton3 = nullptr; // link
    TFlatColorComboBox* ColorPickerButton4 = nullptr; // active link
    TFlatColorComboBox* ColorPickerButton5 = nullptr; // visited link
    TFlatPanel* Panel1 = nullptr;
    // The samples of text, link, active link and visited link.
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;

    // Any picker's change or click: the preview takes the picked colours.
    void ColorPickerChange(TObject* Sender);

protected:
    void BuildResult() override;

private:
    void DeclareControls();
    TBodyStyleInput Choices();
};

extern TForm10* Form10;
bool ExecuteBodyStyleWizard();
