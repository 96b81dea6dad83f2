// The HTA wizard, class TForm7: the head of an HTML application with the attributes of its HTA:APPLICATION element
// chosen in pick lists and Yes / No groups.
#pragma once

#include "app/TagWizard.h"

#include <array>

class TFlatComboBox;
class TFlatEdit;
class TFlatGroupBox;
class TFlatRadioButton;
class TKitFilenameEdit;
struct THtaWizardInput;

class TForm7 : public TTagWizardForm {
    QUILL_CLASS(TForm7, TTagWizardForm)

public:
    explicit TForm7(TComponent* AOwner);

    TFlatEdit* id = nullptr;
    TFlatEdit* appn = nullptr;
    TFlatComboBox* border = nullptr;
    TFlatComboBox* bs = nullptr;
    TFlatComboBox* ws = nullptr;
    TFlatComboBox* scroll = nullptr;
    TKitFilenameEdit* iconame = nullptr;
    // The Yes / No groups, each as its "Yes" button: Caption (RadioButton1), Intask Bar (RadioButton3), Single
    // Instance (RadioButton5), Selection Text (RadioButton7), Scroll Flat (RadioButton9), System Menu
    // (RadioButton11). Their "No" buttons are the even-numbered ones after them.
    std::array<TFlatRadioButton*, 12> RadioButtons{};

protected:
    void BuildResult() override;

private:
    void DeclareControls();
    THtaWizardInput Choices();
};

extern TForm7* Form7;
bool ExecuteHtaWizard();
