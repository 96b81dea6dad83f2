// The tag wizards' shared pattern: the dialog's frame, buttons and run.
#include "app/TagWizard.h"

#include "controls/FlatButtons.h"
#include "controls/FlatControls.h"
#include "platform/core/Strings.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"

bool TTagWizardForm::Execute() {
    if (ShowModal() != mrOk)
        return false;
    BuildResult();
    return true;
}

void TTagWizardForm::DeclareWizard(const char* Name, const char* Caption, int ClientWidth, int ClientHeight,
                                   const char* OkCaption, int Left, int Top) {
    SetName(Name);
    SetCaption(Caption);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(ClientWidth);
    SetClientHeight(ClientHeight);
    DeclareComponents(
        this, {
                  Decl(Button1, "Button1", "", {Left, Top, 75, 25}, {{"Caption", OkCaption}, {"Default", "True"}}),
                  Decl(Button2, "Button2", "", {Left + 83, Top, 75, 25}, {{"Caption", "Cancel"}, {"Cancel", "True"}}),
              });
    Button1->SetModalResult(mrOk);
    Button2->SetModalResult(mrCancel);
}

void TTagWizardForm::DeclareLabelledEdits(std::initializer_list<TLabelledEdit> Rows) {
    int Row = 0;
    for (const TLabelledEdit& Entry : Rows) {
        ++Row;
        const AnsiString LabelName = "Label" + IntToStr(Row), EditName = "Edit" + IntToStr(Row);
        const int Top = 8 + (Row - 1) * 32;
        DeclareComponents(this,
                          {
                              Decl<TLabel>(LabelName.c_str(), "", {8, Top + 4, 90, 13}, {{"Caption", Entry.Caption}}),
                              Decl(Entry.Edit, EditName.c_str(), "", {104, Top, 216, 21}, {{"Text", Entry.Text}}),
                          });
    }
}
