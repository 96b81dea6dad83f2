// The main window's wizards and insertions from outside the text: the text wizards run on the current document,
// links to chosen files, pictures with their measured size, colours from the dialog and the "Color Palete" tool
// window, chosen file names between the stored texts, and files dropped on the window.
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Types.h"

class TColorDialog;
class TFlatButton;
class TFlatCheckBox;
class TForm;
class TKitGammaPanel;
class TMTabSheet;
class TObject;
class TOpenDialog;
class TOpenPictureDialog;
class TTagWizardForm;
class TUiToolWindow;
struct TMessage;

// The wizards' components, fields of the main window.
struct TWizardComponents {
    // The files of a link, of a picture and of the file names.
    TOpenDialog* OpenDialog2 = nullptr;
    TOpenPictureDialog* OpenPictureDialog1 = nullptr;
    TOpenDialog* OpenDialog4 = nullptr;
    TColorDialog* ColorDialog1 = nullptr;
    // The colour palette's contents.
    TKitGammaPanel* KitGammaPanel1 = nullptr;
    TFlatButton* FlatButton1 = nullptr; // "BC"
    TFlatButton* FlatButton2 = nullptr; // "FC"
    TFlatCheckBox* FlatCheckBox1 = nullptr;
};

class TMainWindowWizards {
public:
    // What the wizards ask of the window.
    class THost {
    public:
        virtual TMTabSheet* ActiveDocument() = 0;
        virtual void InsertTag(const AnsiString& Opening, const AnsiString& Closing) = 0;
        virtual void OpenFileInNewTab(const AnsiString& FileName) = 0;

    protected:
        ~THost() = default;
    };

    TMainWindowWizards(TForm& Window, TWizardComponents& Parts, THost& Host);
    ~TMainWindowWizards();
    TMainWindowWizards(const TMainWindowWizards&) = delete;
    TMainWindowWizards& operator=(const TMainWindowWizards&) = delete;

    // The wizard dialogs, the file, picture and colour dialogs, the colour palette in Palette, and the watch for
    // dropped files.
    void Create(TUiToolWindow* Palette);

    // The text wizards: each builds its text in its dialog and inserts it in front of the selection.
    void RunBodyStyleWizard();
    void RunFontWizard();
    void RunMailLinkWizard();
    void RunScriptWizard();
    void RunUrlLinkWizard();
    // A chosen file's link around the selection.
    void InsertLocalLink();
    // A chosen picture as an image tag with its measured size.
    void InsertPicture();
    void InsertColour();
    // Each chosen file's path between the stored start and end texts.
    void InsertFileNames();
    // The colour palette: a picked colour goes in at once; "FC" and "BC" insert the foreground and background.
    void KitGammaPanel1ChangeColor(TObject* Sender, TColor Foreground, TColor Background);
    void FlatButton1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    // Files dropped on the window: pictures become image tags, other files open in tabs.
    bool WMDropFiles(TMessage& Message);

private:
    // Runs a text wizard on the current document and inserts what it built.
    void RunTextWizard(TTagWizardForm* Wizard, bool (*Run)());
    // A wizard's global name goes with the wizard.
    void WizardDestroyed(TObject* Sender);
    template <class T> void MakeWizard(T*& Global);

    TForm& fWindow;
    TWizardComponents& fParts;
    THost& fHost;
};
