// The "Enclose each line with..." dialog, class TForm2: the texts put before and after every line. The lists of both
// boxes are kept in the settings file between runs; the texts typed are not added to them.
#pragma once

#include "platform/win/Forms.h"

class TFlatComboBox;
class TFlatButton;
class TLanguage;
class TKitFormStorage;

class TForm2 : public TForm {
    QUILL_CLASS(TForm2, TForm)

public:
    explicit TForm2(TComponent* AOwner);

    TFlatComboBox* FlatComboBox1 = nullptr; // before
    TFlatComboBox* FlatComboBox2 = nullptr; // after
    TFlatButton* FlatButton1 = nullptr;
    TFlatButton* FlatButton2 = nullptr;
    TLanguage* Language1 = nullptr;
    TKitFormStorage* FormStorage1 = nullptr;

private:
    void FormShow(TObject* Sender);
};

extern TForm2* Form2;
