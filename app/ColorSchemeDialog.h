// The "Color Scheme" dialog, class TForm31: named sets of the four editor colours ("ini\colorsheme.xml") and the
// colours the editors use, which Ok writes to the settings file's [TEditForm] section from the four colour boxes.
#pragma once

#include "app/CollectionDialog.h"

class TColorShemeCollection;
class TFlatButton;
class TKitColorComboBox;
class TPanel;

class TForm31 : public TCollectionDialog {
    QUILL_CLASS(TForm31, TCollectionDialog)

public:
    explicit TForm31(TComponent* AOwner);

    TPanel* Panel1 = nullptr;                       // "Normal Text"
    TKitColorComboBox* KitColorComboBox1 = nullptr; // text background
    TKitColorComboBox* KitColorComboBox2 = nullptr; // text colour
    TPanel* Panel2 = nullptr;                       // "Selected Text"
    TKitColorComboBox* KitColorComboBox3 = nullptr; // selected-text background
    TKitColorComboBox* KitColorComboBox4 = nullptr; // selected-text colour
    TToolBar* ToolBar1 = nullptr;
    TToolButton* ToolButton1 = nullptr; // add
    TToolButton* ToolButton2 = nullptr; // delete
    TToolButton* ToolButton3 = nullptr; // take over the colours
    TFlatButton* Button1 = nullptr;     // "Ok"
    TFlatButton* Button2 = nullptr;     // "Cancel"

    void FormShow(TObject* Sender);
    void ToolButton1Click(TObject* Sender);
    void ToolButton2Click(TObject* Sender);
    void ToolButton3Click(TObject* Sender);
    // Writes the editor colours of the boxes that hold one, then the schemes; stays open, the files as they were,
    // when a write fails.
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);

protected:
    void ShowItem(int Index) override;

private:
    TColorShemeCollection& Schemes() const;
    // The colour texts of the four boxes: text background, text, selected background, selected text.
    std::array<AnsiString, 4> BoxColours() const;
    TKitColorComboBox* Box(int Index) const;
};
