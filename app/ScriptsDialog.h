// The "Script Manager" dialog, class TForm19: the scripts of the Tags menu's script list ("ini\script.xml"), each
// a name and a body, added, changed and deleted on the dialog's own copy and written only by "O&k".
#pragma once

#include "app/CollectionDialog.h"

class TFlatButton;
class TFlatEdit;
class TFlatMemo;
class TScriptCollection;

class TForm19 : public TCollectionDialog {
    QUILL_CLASS(TForm19, TCollectionDialog)

public:
    explicit TForm19(TComponent* AOwner);

    TFlatEdit* Edit1 = nullptr; // "Script name of menu:"
    TFlatMemo* memo = nullptr;  // "Script body:"
    TToolBar* ToolBar1 = nullptr;
    TToolButton* ToolButton6 = nullptr; // new
    TToolButton* ToolButton1 = nullptr; // add
    TToolButton* ToolButton2 = nullptr; // delete
    TToolButton* ToolButton3 = nullptr; // take over the fields
    TFlatButton* FlatButton1 = nullptr; // "O&k"
    TFlatButton* FlatButton2 = nullptr; // "&Cancel"

    void FormShow(TObject* Sender);
    void ToolButton6Click(TObject* Sender);
    void ToolButton1Click(TObject* Sender);
    void ToolButton2Click(TObject* Sender);
    void ToolButton3Click(TObject* Sender);
    // Writes "ini\script.xml"; stays open, the file as it was, when the write fails.
    void FlatButton1Click(TObject* Sender);

protected:
    void ShowItem(int Index) override;

private:
    TScriptCollection& Scripts() const;
    void EmptyFields();
};
