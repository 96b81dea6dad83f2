// The tag wizards' shared pattern: the dialog's frame, buttons, number fields, translation and run.
#include "app/TagWizard.h"

#include "app/ChosenLanguage.h"
#include "controls/FlatButtons.h"
#include "controls/FlatControls.h"
#include "controls/FlatSpinEdit.h"
#include "platform/core/Strings.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"

#include <limits>

// Declares, shows and evaluates a modal wizard dialog. A derived wizard sets up its buttons, edits
// and number fields through the Declare methods; Execute then shows the form, DoShow puts the tab
// order and the captions right, and CloseQuery holds Ok back until the number fields are
// confirmed. BuildResult runs only after that, so it reads fields that have passed the check, and
// a cancelled wizard leaves ResultText as it was.
bool TTagWizardForm::Execute() {
    if (ShowModal() != mrOk)
        return false;
    BuildResult();
    return true;
}

void TTagWizardForm::DeclareWizard(const char* Name, const char* Caption, int ClientWidth, int ClientHeight,
                                   const char* OkCaption, int Left, int Top, TWizardButtonNames Names) {
    SetName(Name);
    SetCaption(Caption);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(ClientWidth);
    SetClientHeight(ClientHeight);
    // The button pointers are null until this call, so the modal results are set below it. Cancel
    // starts 83 pixels right of Ok: 75 for the button and 8 for the gap.
    DeclareComponents(
        this,
        {
            Decl(Button1, Names.Ok, "", {Left, Top, 75, 25}, {{"Caption", OkCaption}, {"Default", "True"}}),
            Decl(Button2, Names.Cancel, "", {Left + 83, Top, 75, 25}, {{"Caption", "Cancel"}, {"Cancel", "True"}}),
        });
    Button1->SetModalResult(mrOk);
    Button2->SetModalResult(mrCancel);
}

void TTagWizardForm::DeclareLabelledEdits(std::initializer_list<TLabelledEdit> Rows) {
    int Row = 0;
    for (const TLabelledEdit& Entry : Rows) {
        // Numbering starts at 1 in each call, so a second call on the same form would repeat
        // Label1 and Edit1. Row 3 has its edit at 8 + 2 * 32 = 72 and its label at 76.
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

void TTagWizardForm::DeclareNumberField(TFlatSpinEdit* Field, const TWholeRange& Range, int Initial) {
    Field->SetMinValue(Range.Min);
    Field->SetMaxValue(Range.Max);
    Field->SetValue(Initial);
    fNumberFields.Add(Field, Range);
}

int TTagWizardForm::NumberOf(TFlatSpinEdit* Field) const {
    return fNumberFields.NumberOf(Field);
}

void TTagWizardForm::TranslateCaptions(std::initializer_list<const char*> Components) {
    Language1 = MakeCaptionLanguage(this, Components);
}

// Every way of pressing Ok ends here, with the fields as the user left them.
bool TTagWizardForm::CloseQuery() {
    // Closing with another result skips the number check, so a wizard can be cancelled whatever
    // its fields hold.
    if (ModalResult() == mrOk && !fNumberFields.Confirm())
        return false;
    return TForm::CloseQuery();
}

// The buttons are made before the fields, yet typing starts in the first field and Tab reaches the buttons last.
void TTagWizardForm::DoShow() {
    Button1->SetTabOrder(std::numeric_limits<int>::max());
    Button2->SetTabOrder(std::numeric_limits<int>::max());
    if (Language1)
        TranslateFromChosenLanguage(Language1);
    TForm::DoShow();
}
