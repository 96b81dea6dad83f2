// The URL Link wizard, class TForm12: an address, the link's text and an optional target frame.
#pragma once

#include "app/TagWizard.h"

class TFlatEdit;

class TForm12 : public TTagWizardForm {
    QUILL_CLASS(TForm12, TTagWizardForm)

public:
    explicit TForm12(TComponent* AOwner);

    TFlatEdit* Edit1 = nullptr; // URL
    TFlatEdit* Edit2 = nullptr; // description
    TFlatEdit* Edit3 = nullptr; // target

protected:
    void BuildResult() override;
};

extern TForm12* Form12;
bool ExecuteUrlLinkWizard();
