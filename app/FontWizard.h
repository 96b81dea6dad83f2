// The Fonts wizard, class TForm8: a font element with face, colour and size, inside the tags of the ticked styles.
#pragma once

#include "app/TagWizard.h"

#include <array>

class TFlatCheckBox;
class TFlatColorComboBox;
class TFlatComboBox;
class TFlatGroupBox;
class TFlatListBox;
class TFlatRadioButton;
struct TFontWizardInput;

class TForm8 : public TTagWizardForm {
    QUILL_CLASS(TForm8, TTagWizardForm)

public:
    explicit TForm8(TComponent* AOwner);

    TFlatGroupBox* GroupBox1 = nullptr;    // "Font Name"
    TFlatListBox* FontComboBox1 = nullptr; // the screen fonts, the first selected at first
    TFlatGroupBox* GroupBox2 = nullptr;    // "Font Style"
    // Bold, Italic, Strikeout, Underline, Blink, Citation, Code, Definition, Keyboard, Sample, Typewriter,
    // Variable: CheckBox1 to CheckBox12.
    std::array<TFlatCheckBox*, 12> CheckBoxes{};
    TFlatRadioButton* RadioButton1 = nullptr; // Subscript
    TFlatRadioButton* RadioButton2 = nullptr; // Superscript
    TFlatRadioButton* RadioButton3 = nullptr; // None
    TFlatComboBox* ComboBox1 = nullptr;       // font size
    TFlatColorComboBox* ColorPickerButton1 = nullptr;

protected:
    void BuildResult() override;

private:
    TFontWizardInput Choices();
};

extern TForm8* Form8;
bool ExecuteFontWizard();
