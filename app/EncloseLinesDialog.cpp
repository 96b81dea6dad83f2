// The "Enclose each line with..." dialog.
#include "app/EncloseLinesDialog.h"

#include "app/ChosenLanguage.h"
#include "app/Language.h"
#include "app/ProgramFolder.h"
#include "controls/FlatButtons.h"
#include "controls/FlatComboBoxes.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"
#include "support/KitPlacemnt.h"

// Builds a small modal dialog with two combo boxes, one for the text before each line and one for
// the text after it. The constructor creates the controls in code, then gives two helper
// components their lists of property paths: one for translating captions, one for storing the
// combo lists. It does no enclosing itself.
TForm2* Form2 = nullptr;

namespace {
// The paths spell out the form and component names set in the constructor, so renaming a control
// means changing its path here too.
constexpr const char* kTranslatedPaths[] = {"Form2.FlatButton1.Caption", "Form2.FlatButton2.Caption",
                                            "Form2.Label1.Caption", "Form2.Label2.Caption", "Form2.Caption"};
}

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner) {
    TLoadingScope Loading(this);
    SetName("Form2");
    SetCaption("Enclose each line with...");
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    SetClientWidth(250);
    SetClientHeight(130);
    DeclareComponents(
        this, {
                  Decl<TLabel>("Label1", "", {8, 8, 60, 13}, {{"Caption", "Before:"}}),
                  Decl(FlatComboBox1, "FlatComboBox1", "", {8, 24, 234, 21}),
                  Decl<TLabel>("Label2", "", {8, 52, 60, 13}, {{"Caption", "After:"}}),
                  Decl(FlatComboBox2, "FlatComboBox2", "", {8, 68, 234, 21}),
                  Decl(FlatButton1, "FlatButton1", "", {86, 100, 75, 25}, {{"Caption", "Ok"}, {"Default", "True"}}),
                  Decl(FlatButton2, "FlatButton2", "", {167, 100, 75, 25}, {{"Caption", "Cancel"}, {"Cancel", "True"}}),
              });
    // The buttons need no click handlers: a modal result on the button closes the dialog with that
    // answer.
    FlatButton1->SetModalResult(mrOk);
    FlatButton2->SetModalResult(mrCancel);
    Language1 = new TLanguage(this);
    Language1->SetName("Language1");
    for (const char* Path : kTranslatedPaths)
        Language1->Properties()->Add(Path);
    FormStorage1 = new TKitFormStorage(this);
    FormStorage1->SetName("FormStorage1");
    // Only the lists of the two boxes are named here, not the text typed into them.
    FormStorage1->StoredProps()->Add("FlatComboBox1.Items");
    FormStorage1->StoredProps()->Add("FlatComboBox2.Items");
    FormStorage1->SetIniFileName(SettingsFile());
    OnShow = {this, &TForm2::FormShow};
}

void TForm2::FormShow(TObject*) {
    // Done at each show rather than once in the constructor, so a form that is kept and shown
    // again has its captions translated again.
    TranslateFromChosenLanguage(Language1);
}
