// The Script wizard, class TForm5: a script element with its language, source file and type.
#pragma once

#include "app/TagWizard.h"

class TFlatComboBox;
class TKitFilenameEdit;

class TForm5 : public TTagWizardForm {
    QUILL_CLASS(TForm5, TTagWizardForm)

public:
    explicit TForm5(TComponent* AOwner);

    TKitFilenameEdit* KitFilenameEdit1 = nullptr; // source file
    TFlatComboBox* ComboBox1 = nullptr;           // script language
    TFlatComboBox* ComboBox2 = nullptr;           // script type

protected:
    void BuildResult() override;
};

extern TForm5* Form5;
bool ExecuteScriptWizard();
