// The Mail Link wizard's form and run.
#include "app/MailLinkWizard.h"

#include "app/WizardTexts.h"
#include "controls/FlatControls.h"

// Turns the address, subject and description typed into three edits into the text of a mail link.
// Form11 starts null, so the form must exist before ExecuteMailLinkWizard runs it.
TForm11* Form11 = nullptr;

TForm11::TForm11(TComponent* AOwner) : TTagWizardForm(AOwner) {
    TLoadingScope Loading(this);
    DeclareWizard("Form11", "Wizard Mail Link", 330, 150, "Build", 160, 115);
    DeclareLabelledEdits({{Edit1, "E-MAIL Address:"}, {Edit2, "Subject:"}, {Edit3, "Description:"}});
}

void TForm11::BuildResult() {
    ResultText = BuildMailLinkText(Edit1->Text(), Edit2->Text(), Edit3->Text());
}

bool ExecuteMailLinkWizard() {
    return Form11->Execute();
}
