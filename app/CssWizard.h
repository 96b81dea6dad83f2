// The CSS wizard, class TForm21: one style rule from property rows ticked on four pages ("Font", "Text", "Marging",
// "Color") and a selector. A row's value controls are enabled only while its box is ticked. Not translated.
#pragma once

#include "app/CssRuleText.h"
#include "app/TagWizard.h"

#include <functional>
#include <vector>

class TColorDialog;
class TControl;
class TDocPageControl;
class TFlatCheckBox;
class TFlatComboBox;
class TFlatEdit;
struct TCssRowDecl;

class TForm21 : public TTagWizardForm {
    QUILL_CLASS(TForm21, TTagWizardForm)

public:
    explicit TForm21(TComponent* AOwner);

    TDocPageControl* DocPageControl1 = nullptr;
    TFlatComboBox* FlatComboBox21 = nullptr; // "Class or tag name:"
    TColorDialog* ColorDialog1 = nullptr;

    // A row's box: its value controls follow it.
    void RowBoxClick(TObject* Sender);
    // A colour row's ". . . " button: the colour chosen in the dialog goes into the row's edit.
    void ColorButtonClick(TObject* Sender);

protected:
    void BuildResult() override;

private:
    struct TRow {
        TFlatCheckBox* Box;
        TCssProperty Property;
        std::vector<TControl*> Values; // enabled with the box
        std::function<AnsiString()> Value;
        TFlatEdit* ColorEdit = nullptr; // the edit a colour row's button fills
    };
    void DeclareControls();
    void DeclareRow(const TCssRowDecl& Decl, TWinControl* Page, int Top);
    TCssValues Choices() const;

    std::vector<TRow> fRows;
};

extern TForm21* Form21;
bool ExecuteCssWizard();
