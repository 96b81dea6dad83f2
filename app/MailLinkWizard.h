// The Mail Link wizard, class TForm11: an address, a subject and the link's text.
#pragma once

#include "app/TagWizard.h"

class TFlatEdit;

class TForm11 : public TTagWizardForm {
    QUILL_CLASS(TForm11, TTagWizardForm)

public:
    explicit TForm11(TComponent* AOwner);

    TFlatEdit* Edit1 = nullptr; // address
    TFlatEdit* Edit2 = nullptr; // subject
    TFlatEdit* Edit3 = nullptr; // description

protected:
    void BuildResult() override;
};

extern TForm11* Form11;
bool ExecuteMailLinkWizard();
