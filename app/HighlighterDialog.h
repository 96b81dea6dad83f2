// The "Highlighter" dialog, class TForm29: edits the colours and font styles of each language's token kinds on the
// dialog's own twelve highlighters, and writes them to the colour files on "Ok". The main window reads the
// files into its own highlighters afterwards, whichever button closed the dialog.
#pragma once

#include "platform/win/Forms.h"

class TFlatButton;
class TFlatCheckBox;
class TFlatListBox;
class TKitColorComboBox;
class TSrcCustomHighlighter;

class TForm29 : public TForm {
    QUILL_CLASS(TForm29, TForm)

public:
    explicit TForm29(TComponent* AOwner);

    // The program folder below which the colour files lie; set by the main window.
    AnsiString ProgramFolder;

    void FormShow(TObject* Sender);
    void FillLanguageList();
    void lbLanguageClick(TObject* Sender);
    void lbElementClick(TObject* Sender);
    void ElementChange(TObject* Sender);
    void KitColorButton1Change(TObject* Sender);
    void Button1Click(TObject* Sender); // "Ok"
    void Button2Click(TObject* Sender); // "Cancel"

    // The dialog's own instance of a language (by its Parser caption), null for an unknown one.
    TSrcCustomHighlighter* Highlighter(std::string_view Caption) const;

    TFlatListBox* lbLanguage = nullptr;
    TFlatListBox* lbElement = nullptr;
    TFlatCheckBox* cbBold = nullptr;
    TFlatCheckBox* cbItalic = nullptr;
    TFlatCheckBox* cbUnderline = nullptr;
    TFlatCheckBox* cbStrikeOut = nullptr;
    TKitColorComboBox* KitColorButton1 = nullptr;
    TKitColorComboBox* KitColorButton2 = nullptr;
    TFlatButton* Button1 = nullptr;
    TFlatButton* Button2 = nullptr;

private:
    TSrcCustomHighlighter* SelectedHighlighter() const;
    void BuildControls();

    // Set while the controls show an element, so the change events they raise do not write a half-shown
    // element back into the attribute.
    bool fShowingElement = false;
};
