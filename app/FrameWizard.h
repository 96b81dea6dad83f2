// The Frame wizard, class TForm14: a frameset of two columns, each frame with its page and name, the first with a
// border and its colour, and the text shown by browsers without frames.
#pragma once

#include "app/TagWizard.h"

class TColorDialog;
class TFlatCheckBox;
class TFlatEdit;
class TFlatGroupBox;
class TFlatRadioButton;
class TFlatSpeedButton;
class TFlatSpinEdit;
class TKitFilenameEdit;
struct TFrameWizardInput;

class TForm14 : public TTagWizardForm {
    QUILL_CLASS(TForm14, TTagWizardForm)

public:
    explicit TForm14(TComponent* AOwner);

    TFlatEdit* Edit1 = nullptr; // first frame's name
    TFlatEdit* Edit2 = nullptr; // second frame's name
    TKitFilenameEdit* FilenameEdit1 = nullptr;
    TKitFilenameEdit* FilenameEdit2 = nullptr;
    TFlatSpinEdit* SpinEdit1 = nullptr; // border
    TFlatEdit* Edit3 = nullptr;         // border colour, typed or chosen
    TFlatSpeedButton* Image1 = nullptr; // chooses the border colour
    TColorDialog* ColorDialog1 = nullptr;
    TFlatCheckBox* CheckBox1 = nullptr;       // "Frame resize"
    TFlatGroupBox* GroupBox1 = nullptr;       // "Frame size:"
    TFlatRadioButton* RadioButton1 = nullptr; // pixels
    TFlatRadioButton* RadioButton2 = nullptr; // percent
    TFlatSpinEdit* SpinEdit2 = nullptr;       // first frame's size
    TFlatSpinEdit* SpinEdit3 = nullptr;       // second frame's size

    // The colour dialog; a colour chosen there becomes the border colour's text.
    void Image1Click(TObject* Sender);

protected:
    void BuildResult() override;

private:
    void DeclareControls();
    TFrameWizardInput Choices();
};

extern TForm14* Form14;
bool ExecuteFrameWizard();
