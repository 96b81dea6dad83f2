// The "Editor Setting" dialog, class TForm3: edits [EditorSetting] of the main settings file (fonts, gutter, right
// edge, spacing, bookmarks and the editing options). The main window applies the file to the current editor after the
// dialog closes, whichever button closed it.
#pragma once

#include "controls/NumberFieldChecks.h"
#include "platform/win/Forms.h"

#include <vector>

class TFlatButton;
class TFlatCheckBox;
class TKitColorComboBox;
class TFlatEdit;
class TFontDialog;
class TLabel;
class TPageControl;
class TTabSheet;

class TForm3 : public TForm {
    QUILL_CLASS(TForm3, TForm)

public:
    explicit TForm3(TComponent* AOwner);

    // The settings file the dialog reads when shown and writes on "Ok" and "Apply"; set by the main window.
    AnsiString SettingsFile;

    void FormShow(TObject* Sender);
    void btnGutterFontClick(TObject* Sender);
    void btnFontClick(TObject* Sender);
    void Button1Click(TObject* Sender); // "Ok"
    void Button2Click(TObject* Sender); // "Cacel"
    void Button3Click(TObject* Sender); // "Apply"
    // False when a number field holds no whole number of its range: the field is shown, focused and named in a
    // message, and nothing is written.
    bool SaveSettings();

    TPageControl* PageControl1 = nullptr;
    TTabSheet* DisplaySheet = nullptr;
    TTabSheet* OptionsSheet = nullptr;
    // In the order of GutterFlagKeys, BookmarkFlagKeys, OptionFlagKeys; each named after its key.
    std::vector<TFlatCheckBox*> GutterBoxes;
    std::vector<TFlatCheckBox*> BookmarkBoxes;
    std::vector<TFlatCheckBox*> OptionBoxes;
    // In the order of NumberKeys.
    std::vector<TFlatEdit*> NumberEdits;
    TKitColorComboBox* GuterColor = nullptr;
    TKitColorComboBox* EdgeColor = nullptr;
    TLabel* lblGutterFont = nullptr;
    TLabel* labFont = nullptr;
    TFlatButton* btnGutterFont = nullptr;
    TFlatButton* btnFont = nullptr;
    TFlatButton* Button1 = nullptr;
    TFlatButton* Button2 = nullptr;
    TFlatButton* Button3 = nullptr;
    TFontDialog* FontDialog = nullptr;

private:
    void BuildControls();
    // Runs the font dialog; on OK stores its choice in Name and Size and shows it on Label.
    void ChooseFont(AnsiString& Name, AnsiString& Size, TLabel* Label);

    AnsiString fGutterFontName;
    AnsiString fGutterFontSize;
    AnsiString fEditorFontName;
    AnsiString fEditorFontSize;
    TNumberFieldChecks fNumberChecks;
};
