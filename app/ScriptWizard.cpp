// The Script wizard's form and run.
#include "app/ScriptWizard.h"

#include "app/WizardTexts.h"
#include "controls/FlatComboBoxes.h"
#include "controls/KitToolEdit.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"

// Collects a script's source file, language and type in a form and turns them into the text of a
// script element. ExecuteScriptWizard runs the form through Form5, which is null until the form is
// created elsewhere, so creation has to come first.
TForm5* Form5 = nullptr;

TForm5::TForm5(TComponent* AOwner) : TTagWizardForm(AOwner) {
    TLoadingScope Loading(this);
    DeclareWizard("Form5", "Wizard Script", 330, 150, "Ok", 160, 115);
    DeclareComponents(this, {
                                Decl<TLabel>("Label1", "", {8, 12, 90, 13}, {{"Caption", "Source File:"}}),
                                Decl(KitFilenameEdit1, "KitFilenameEdit1", "", {104, 8, 216, 21}),
                                Decl<TLabel>("Label2", "", {8, 44, 90, 13}, {{"Caption", "Script Language:"}}),
                                Decl(ComboBox1, "ComboBox1", "", {104, 40, 216, 21}, {{"Style", "csDropDownList"}}),
                                Decl<TLabel>("Label3", "", {8, 76, 90, 13}, {{"Caption", "Script Type:"}}),
                                Decl(ComboBox2, "ComboBox2", "", {104, 72, 216, 21}, {{"Style", "csDropDownList"}}),
                            });
    // Both boxes are drop-down lists, so the user picks from these entries and cannot type
    // another. No entry is preselected here.
    for (const char* Language :
         {"Javascript", "JavaScript1.1", "JavaScript1.2", "JScript", "LiveScript", "PHP", "VBScript"})
        ComboBox1->Items()->Add(Language);
    for (const char* Type : {"text/javascript", "text/jscript", "text/livescript", "text/php", "text/vbscript"})
        ComboBox2->Items()->Add(Type);
}

// The arguments go in as language, source file, type, which is not the order of the fields on the
// form.
void TForm5::BuildResult() {
    ResultText = BuildScriptText(ComboBox1->Text(), KitFilenameEdit1->Text(), ComboBox2->Text());
}

bool ExecuteScriptWizard() {
    return Form5->Execute();
}
