// What every text-building tag wizard shares: a modal form whose Ok button closes it with result 1 and whose
// Cancel button (or frame) with 2, and the public ResultText that Ok fills for the main window to insert. A wizard
// may translate its captions when shown, and Ok, however pressed, is refused while one of its number fields holds
// anything else than a whole number of the field's range.
#pragma once

#include "app/WizardTexts.h"
#include "controls/NumberFieldChecks.h"
#include "platform/win/Forms.h"

#include <initializer_list>

class TFlatButton;
class TFlatEdit;
class TFlatSpinEdit;
class TLanguage;

// The component names of a wizard's Ok and Cancel buttons.
struct TWizardButtonNames {
    const char* Ok = "Button1";
    const char* Cancel = "Button2";
};

class TTagWizardForm : public TForm {
    QUILL_CLASS(TTagWizardForm, TForm)

public:
    explicit TTagWizardForm(TComponent* AOwner) : TForm(AOwner) {}

    // Shows the wizard; true exactly when it closed with Ok, and then ResultText holds the built text.
    bool Execute();

    // The last text built; the menu handler empties it before each use.
    AnsiString ResultText;
    TFlatButton* Button1 = nullptr;
    TFlatButton* Button2 = nullptr;
    // Null in a wizard that is not translated.
    TLanguage* Language1 = nullptr;

    bool CloseQuery() override;

protected:
    // Names the wizard and gives it its two buttons, Ok captioned OkCaption, side by side at (Left, Top); they
    // are named Button1 and Button2 unless the wizard names them otherwise.
    void DeclareWizard(const char* Name, const char* Caption, int ClientWidth, int ClientHeight, const char* OkCaption,
                       int Left, int Top, TWizardButtonNames Names = {});
    // Rows of a caption and an edit, named LabelN and EditN from 1 in their order, each edit with its text.
    struct TLabelledEdit {
        TFlatEdit*& Edit;
        const char* Caption;
        const char* Text = "";
    };
    void DeclareLabelledEdits(std::initializer_list<TLabelledEdit> Rows);
    // Bounds Field to Range; the field starts at Initial. Ok is refused, with a message naming the field, while
    // the field is enabled and holds anything else than a whole number of the range (TNumberFieldChecks).
    void DeclareNumberField(TFlatSpinEdit* Field, const TWholeRange& Range, int Initial);
    // The number an accepted field holds.
    int NumberOf(TFlatSpinEdit* Field) const;
    // The captions of the wizard and of these components follow the chosen language each time it shows.
    void TranslateCaptions(std::initializer_list<const char*> Components);
    // Assigns or appends ResultText from the controls, as the wizard defines.
    virtual void BuildResult() = 0;

    void DoShow() override;

private:
    TNumberFieldChecks fNumberFields;
};
