// The HTA wizard's form and run.
#include "app/HtaWizard.h"

#include "app/HtaText.h"
#include "app/ShellCommands.h"
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatComboBoxes.h"
#include "controls/FlatControls.h"
#include "controls/KitToolEdit.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"

// Lets the user choose the attributes of an HTA head and turns the choices into text. The
// constructor declares the controls, then sets and translates their captions. BuildResult gathers
// the controls' values through Choices, passes them to BuildHtaText and leaves the text in
// ResultText. Radio buttons are reached by number, which ties the Groups table, the RadioButtons
// array and Choices together. ExecuteHtaWizard runs through Form7, which starts as null, so the
// form must be created and assigned first.
TForm7* Form7 = nullptr;

namespace {

// A Yes / No group: its box and its "Yes" button's number (the "No" button follows it).
struct TYesNoGroup {
    const char* Box;
    const char* Caption;
    int Yes;
};
// Each group takes two numbers: 1 and 2, 3 and 4, up to 11 and 12. The table's order decides the
// place on the form, and the numbers must agree with those that Choices reads.
constexpr TYesNoGroup Groups[] = {
    {"GroupBox3", "Caption:", 1},        {"GroupBox4", "Intask Bar:", 3}, {"GroupBox5", "Single Instance:", 5},
    {"GroupBox6", "Selection Text:", 7}, {"GroupBox7", "Scroll Flat", 9}, {"GroupBox8", "System Menu:", 11},
};

} // namespace

TForm7::TForm7(TComponent* AOwner) : TTagWizardForm(AOwner) {
    // Comes first, because TranslateCaptions names labels, groups and radio buttons that exist
    // only once this has run.
    DeclareControls();
    Button1->SetCaption("&Build");
    Button2->SetCaption("&Cancel");
    TranslateCaptions({"Label1",        "Label2",       "Label3",       "Label4",        "Label5",
                       "Label6",        "Label7",       "GroupBox1",    "GroupBox3",     "GroupBox4",
                       "GroupBox5",     "GroupBox6",    "GroupBox7",    "GroupBox8",     "RadioButton1",
                       "RadioButton2",  "RadioButton3", "RadioButton4", "RadioButton5",  "RadioButton6",
                       "RadioButton7",  "RadioButton8", "RadioButton9", "RadioButton10", "RadioButton11",
                       "RadioButton12", "Button1",      "Button2"});
}

void TForm7::DeclareControls() {
    TLoadingScope Loading(this);
    DeclareWizard("Form7", "Wizard HTA", 424, 366, "&Build", 258, 332);
    // Entries with a member, such as id, store the new control in it; those with only a type can
    // be reached by name later. The string after the name is the parent, empty for the form
    // itself.
    DeclareComponents(this, {
                                Decl<TLabel>("Label1", "", {8, 12, 110, 13}, {{"Caption", "ID:"}}),
                                Decl(id, "id", "", {124, 8, 292, 21}),
                                Decl<TLabel>("Label2", "", {8, 44, 110, 13}, {{"Caption", "Application Name:"}}),
                                Decl(appn, "appn", "", {124, 40, 292, 21}),
                                Decl<TFlatGroupBox>("GroupBox1", "", {8, 72, 408, 52}),
                                Decl<TLabel>("Label3", "GroupBox1", {8, 24, 50, 13}, {{"Caption", "Border:"}}),
                                Decl(border, "border", "GroupBox1", {60, 20, 120, 21}, {{"Style", "csDropDownList"}}),
                                Decl<TLabel>("Label4", "GroupBox1", {196, 24, 80, 13}, {{"Caption", "Border Style:"}}),
                                Decl(bs, "bs", "GroupBox1", {280, 20, 120, 21}, {{"Style", "csDropDownList"}}),
                                Decl<TLabel>("Label5", "", {8, 140, 110, 13}, {{"Caption", "Window State:"}}),
                                Decl(ws, "ws", "", {124, 136, 120, 21}, {{"Style", "csDropDownList"}}),
                                Decl<TLabel>("Label6", "", {256, 140, 40, 13}, {{"Caption", "Scroll:"}}),
                                Decl(scroll, "scroll", "", {296, 136, 120, 21}, {{"Style", "csDropDownList"}}),
                                Decl<TLabel>("Label7", "", {8, 172, 110, 13}, {{"Caption", "Icon File:"}}),
                                Decl(iconame, "iconame", "", {124, 168, 292, 21}),
                            });
    As<TFlatGroupBox>(FindComponent("GroupBox1"))->SetCaption("Border Setting:");
    const auto Fill = [](TFlatComboBox* List, std::initializer_list<const char*> Choices) {
        for (const char* Choice : Choices)
            List->Items()->Add(Choice);
    };
    // The chosen words become attribute values in the HTA text, so they are not captions to be
    // translated.
    Fill(border, {"dialog", "none", "thick", "thin"});
    Fill(bs, {"complex", "normal", "raised", "static", "sunken"});
    Fill(ws, {"maximize", "minimize", "normal"});
    Fill(scroll, {"auto", "no", "yes"});
    iconame->SetFilter("ICO files (*.ico)|*.ico");
    iconame->SetDialogOptions({ofHideReadOnly, ofFileMustExist, ofEnableSizing});
    // Six Yes / No groups in two columns of three.
    for (std::size_t Index = 0; Index < std::size(Groups); ++Index) {
        const TYesNoGroup& Group = Groups[Index];
        // The first three groups go left, the rest right, 42 apart: index 4, GroupBox7, lands at
        // 216 and 200 + 1 * 42 = 242.
        const int Left = Index < 3 ? 8 : 216, Top = 200 + static_cast<int>(Index % 3) * 42;
        TFlatGroupBox* Box = nullptr;
        DeclareComponents(this, {Decl(Box, Group.Box, "", {Left, Top, 200, 38})});
        Box->SetCaption(Group.Caption);
        for (int Answer = 0; Answer < 2; ++Answer) {
            const int Number = Group.Yes + Answer;
            // A reference to the array slot, so that Decl fills the array itself. Button numbers
            // start at 1 and slots at 0: GroupBox5 has Yes 5, so its buttons 5 and 6 sit in slots
            // 4 and 5.
            TFlatRadioButton*& Button = RadioButtons[static_cast<std::size_t>(Number - 1)];
            const AnsiString Name = "RadioButton" + IntToStr(Number);
            DeclareComponents(this, {Decl(Button, Name.c_str(), Group.Box, {8 + Answer * 96, 16, 80, 17})});
            Button->SetCaption(Answer == 0 ? "Yes" : "No");
            // Yes starts out chosen in each group, matching the true defaults in THtaWizardInput.
            Button->SetChecked(Answer == 0);
        }
    }
}

THtaWizardInput TForm7::Choices() {
    // Only the Yes button is read; when it is not checked, the answer counts as No.
    const auto Yes = [this](int Number) { return RadioButtons[static_cast<std::size_t>(Number - 1)]->Checked(); };
    // The values are matched to the fields of THtaWizardInput by position alone. The last three
    // follow the struct, SysMenu, ScrollFlat, Selection, and so read 11, 9, 7, against the order
    // on the form. Reordering either side without the other would swap flags and still compile.
    return {id->Text(),
            appn->Text(),
            border->Text(),
            bs->Text(),
            ws->Text(),
            scroll->Text(),
            WithoutSurroundingQuotes(iconame->Text()),
            Yes(1),
            Yes(3),
            Yes(5),
            Yes(11),
            Yes(9),
            Yes(7)};
}

void TForm7::BuildResult() {
    ResultText = BuildHtaText(Choices());
}

bool ExecuteHtaWizard() {
    return Form7->Execute();
}
