// The "Programm" dialog, class TForm32: the paths of the four browsers of the settings file's [Browser] section
// and the programs of the Program menu ("ini\programm.xml"), with the small "Add user programm" dialog, class
// TForm16, that asks for a new program's menu name and start line. A path is kept whole, without the quotes that
// keep its blanks together; a program needs a name and a start line.
#pragma once

#include "app/CollectionDialog.h"

class TFlatButton;
class TFlatEdit;
class TKitFilenameEdit;
class TLabel;
class TPageControl;
class TProgrammCollection;
class TTabSheet;
class TToolBar;
class TToolButton;

class TForm16 : public TForm {
    QUILL_CLASS(TForm16, TForm)

public:
    explicit TForm16(TComponent* AOwner);

    TLabel* Label1 = nullptr;
    TFlatEdit* Edit1 = nullptr; // "Name programm to menu:"
    TLabel* Label2 = nullptr;
    TKitFilenameEdit* FilenameEdit1 = nullptr; // "Programm start line:"
    TFlatButton* Button1 = nullptr;            // "Add"
    TFlatButton* Button2 = nullptr;            // "Cancel"
    TLanguage* Language1 = nullptr;

    void FormShow(TObject* Sender);
};

class TForm32 : public TCollectionDialog {
    QUILL_CLASS(TForm32, TCollectionDialog)

public:
    explicit TForm32(TComponent* AOwner);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;               // "Browsers"
    TTabSheet* TabSheet2 = nullptr;               // "Programm"
    TKitFilenameEdit* FilenameEdit1 = nullptr;    // "Internet Explorer:"
    TKitFilenameEdit* FilenameEdit2 = nullptr;    // "Opera:"
    TKitFilenameEdit* FilenameEdit3 = nullptr;    // "Mozilla:"
    TKitFilenameEdit* FilenameEdit4 = nullptr;    // "You browser:"
    TFlatEdit* Edit1 = nullptr;                   // "Programm name from menu:"
    TKitFilenameEdit* KitFilenameEdit1 = nullptr; // "Programm start line:"
    TToolBar* ToolBar1 = nullptr;
    TToolButton* ToolButton1 = nullptr; // add
    TToolButton* ToolButton2 = nullptr; // delete
    TToolButton* ToolButton3 = nullptr; // take over the fields
    TFlatButton* Button1 = nullptr;     // "Ok"
    TFlatButton* Button2 = nullptr;     // "Cancel"
    // The dialog that asks for a program to add.
    TForm16* Form16 = nullptr;

    void FormShow(TObject* Sender);
    void ToolButton1Click(TObject* Sender);
    void ToolButton2Click(TObject* Sender);
    void ToolButton3Click(TObject* Sender);
    // Writes the browsers, then the programs; stays open, the files as they were, when a write fails.
    void Button1Click(TObject* Sender);

protected:
    void ShowItem(int Index) override;

private:
    TProgrammCollection& Programms() const;
    TKitFilenameEdit* BrowserField(int Index) const;
};
