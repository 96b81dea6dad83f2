// The URL Link wizard's form and run.
#include "app/UrlLinkWizard.h"

#include "app/WizardTexts.h"
#include "controls/FlatControls.h"

// Turns the three edits into link text in ResultText, which the main window's RunTextWizard clears
// before a run and inserts into the document only when the run returns true.
TForm12* Form12 = nullptr;

TForm12::TForm12(TComponent* AOwner) : TTagWizardForm(AOwner) {
    TLoadingScope Loading(this);
    DeclareWizard("Form12", "Wizard URL Link", 330, 150, "Build", 160, 115);
    DeclareLabelledEdits({{Edit1, "URL:", "http://"}, {Edit2, "Description:"}, {Edit3, "Target:"}});
}

void TForm12::BuildResult() {
    ResultText = BuildUrlLinkText(Edit1->Text(), Edit2->Text(), Edit3->Text());
}

bool ExecuteUrlLinkWizard() {
    return Form12->Execute();
}
