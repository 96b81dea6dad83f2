// The web colour palette, class TForm23 "Web Color": the 216 web-safe colours as cells of a picture, the colour
// under the mouse shown in a label and a swatch, and the clicked colour's text in an edit the user may overtype.
#pragma once

#include "app/TagWizard.h"

class TFlatEdit;
class TImage;
class TLabel;
class TLanguage;
class TShape;

class TForm23 : public TTagWizardForm {
    QUILL_CLASS(TForm23, TTagWizardForm)

public:
    explicit TForm23(TComponent* AOwner);
    ~TForm23() override;

    TImage* Image1 = nullptr;
    TLabel* Label1 = nullptr; // "Color:", then the colour under the mouse
    TShape* Shape4 = nullptr;
    TFlatEdit* KitEdit1 = nullptr;
    TLanguage* Language1 = nullptr;

    void Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

protected:
    // The edit's text, typed or picked.
    void BuildResult() override;

private:
    void FormShow(TObject* Sender);
};

extern TForm23* Form23;
// Shows the palette; true exactly on Ok, and then ResultText holds the edit's text.
bool ExecuteWebColorDialog();
