// What every text-building tag wizard shares: a modal form whose Ok button closes it with result 1 and whose
// Cancel button (or frame) with 2, and the public ResultText that Ok fills for the main window to insert.
#pragma once

#include "platform/win/Forms.h"

#include <initializer_list>

class TFlatButton;
class TFlatEdit;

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

protected:
    // Names the wizard and gives it its two buttons, Ok captioned OkCaption, side by side at (Left, Top).
    void DeclareWizard(const char* Name, const char* Caption, int ClientWidth, int ClientHeight, const char* OkCaption,
                       int Left, int Top);
    // Rows of a caption and an edit, named LabelN and EditN from 1 in their order, each edit with its text.
    struct TLabelledEdit {
        TFlatEdit*& Edit;
        const char* Caption;
        const char* Text = "";
    };
    void DeclareLabelledEdits(std::initializer_list<TLabelledEdit> Rows);
    // Assigns or appends ResultText from the controls, as the wizard defines.
    virtual void BuildResult() = 0;
};
