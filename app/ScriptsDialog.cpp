// The "Script Manager" dialog.
#include "app/ScriptsDialog.h"

#include "app/CollectionEntries.h"
#include "app/XmlCollections.h"
#include "controls/FlatButtons.h"
#include "controls/FlatControls.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/Dialogs.h"
#include "platform/win/FormDecl.h"

// Edits a list of named scripts in memory and writes it to its file only on "O&k". The collection
// made here is handed to the base class, which supplies the list box and the loading, selecting,
// deleting and writing that the handlers call. A selected script is shown in the two fields, and
// the buttons carry the fields back into the collection. A row's index in the list box is also its
// script's index in the collection, so the two must stay in step.
TForm19::TForm19(TComponent* AOwner)
    : TCollectionDialog(AOwner, std::make_unique<TScriptCollection>(), "ini\\script.xml") {
    TLoadingScope Loading(this);
    SetUpWindow("Form19", "Script Manager", 480, 330);
    DeclareComponents(this, {
                                Decl<TLabel>("Label1", "", {8, 34, 150, 13}, {{"Caption", "Script list:"}}),
                                Decl(ListBox1, "ListBox1", "", {8, 50, 150, 234}),
                                Decl(ToolBar1, "ToolBar1", "", {0, 0, 480, 24},
                                     {{"Flat", "True"}, {"ShowCaptions", "True"}, {"List", "True"}}),
                                Decl<TLabel>("Label2", "", {166, 34, 200, 13}, {{"Caption", "Script name of menu:"}}),
                                Decl(Edit1, "Edit1", "", {166, 50, 306, 21}),
                                Decl<TLabel>("Label3", "", {166, 78, 200, 13}, {{"Caption", "Script body:"}}),
                                Decl(memo, "memo", "", {166, 94, 306, 190}),
                                Decl(FlatButton1, "FlatButton1", "", {316, 296, 75, 25}, {{"Caption", "O&k"}}),
                                Decl(FlatButton2, "FlatButton2", "", {397, 296, 75, 25},
                                     {{"Caption", "&Cancel"}, {"Cancel", "True"}}),
                            });
    // Without word wrap a long script line stays one line on screen, and the horizontal bar
    // reaches its end.
    memo->SetScrollBars(ssBoth);
    memo->SetWordWrap(false);
    // Cancel needs no click handler: its modal result closes the dialog and nothing is written.
    // "O&k" gets no fixed result, because its write can fail.
    FlatButton2->SetModalResult(mrCancel);
    ToolButton6 = AddToolButton(ToolBar1, "ToolButton6", "New", {this, &TForm19::ToolButton6Click});
    AddSeparator(ToolBar1, "ToolButton4");
    ToolButton1 = AddToolButton(ToolBar1, "ToolButton1", "Add", {this, &TForm19::ToolButton1Click});
    ToolButton2 = AddToolButton(ToolBar1, "ToolButton2", "Delete", {this, &TForm19::ToolButton2Click});
    AddSeparator(ToolBar1, "ToolButton5");
    ToolButton3 = AddToolButton(ToolBar1, "ToolButton3", "Take over", {this, &TForm19::ToolButton3Click});
    ListBox1->OnClick = {this, &TForm19::ListBox1Click};
    FlatButton1->OnClick = {this, &TForm19::FlatButton1Click};
    MakeTranslator({});
    OnShow = {this, &TForm19::FormShow};
}

// The cast is unchecked. It holds because the constructor gives the base class a
// TScriptCollection, so the two must be changed together.
TScriptCollection& TForm19::Scripts() const {
    return static_cast<TScriptCollection&>(Collection());
}

void TForm19::FormShow(TObject*) {
    ShowCollection();
}

// Index must belong to an existing script, as the item is used without a null check.
void TForm19::ShowItem(int Index) {
    const TScriptCollectionItem* Script = Scripts().GetItemByIndex(Index);
    Edit1->SetText(Script->f_name);
    memo->SetText(Script->f_line);
}

void TForm19::EmptyFields() {
    Edit1->SetText("");
    memo->SetText("");
}

// Clears the fields only; the collection gains an entry when "Add" is clicked, not here.
void TForm19::ToolButton6Click(TObject*) {
    EmptyFields();
}

void TForm19::ToolButton1Click(TObject*) {
    const AnsiString Name = StoredText(Edit1->Text());
    const AnsiString Body = StoredText(memo->Text());
    // The name is compared with the rows already listed, and a refusal leaves the typed text in
    // the fields for correction.
    if (Name.empty() || Body.empty() || Listed(*ListBox1->Items(), Name)) {
        ShowMessage("Sorry. This script is not adding.");
        return;
    }
    // The script goes into the collection and its name into the list box; doing only one would
    // shift the indexes that later selections rely on.
    Scripts().AddScript(Name, Body);
    AppendEntry(Name);
    EmptyFields();
}

void TForm19::ToolButton2Click(TObject*) {
    // The fields are cleared only after a deletion took place; otherwise the text in them stays.
    if (DeleteSelected())
        EmptyFields();
}

// A script without a name or a body would be an empty entry of the script list.
void TForm19::ToolButton3Click(TObject*) {
    const int Index = SelectedIndex();
    // A negative index means that no row is selected, so there is no entry to change.
    if (Index < 0)
        return;
    const AnsiString Name = StoredText(Edit1->Text());
    const AnsiString Body = StoredText(memo->Text());
    if (Name.empty() || Body.empty()) {
        ShowMessage("A script needs a name and a body; the entry is not changed.");
        return;
    }
    TScriptCollectionItem* Script = Scripts().GetItemByIndex(Index);
    Script->f_name = Name;
    Script->f_line = Body;
}

// The modal result closes the dialog, so it is set only after the write succeeded; until then the
// edits stay in memory for another try.
void TForm19::FlatButton1Click(TObject*) {
    if (WriteCollection())
        SetModalResult(mrOk);
}
