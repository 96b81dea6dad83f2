// The main window's text wizards, links, pictures, colours, file names and dropped files.
#include "app/MainWindowWizards.h"

#include "app/BodyStyleWizard.h"
#include "app/CssWizard.h"
#include "app/DroppedFiles.h"
#include "app/FontWizard.h"
#include "app/FrameWizard.h"
#include "app/HtaWizard.h"
#include "app/InsertTexts.h"
#include "app/MailLinkWizard.h"
#include "app/NamedComponents.h"
#include "app/PictureSize.h"
#include "app/ProgramFolder.h"
#include "app/ScriptWizard.h"
#include "app/SiteWizard.h"
#include "app/TableWizard.h"
#include "app/UrlLinkWizard.h"
#include "app/WizardTexts.h"
#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/KitGammaPanel.h"
#include "platform/core/IniFiles.h"
#include "platform/win/Dialogs.h"
#include "platform/win/WideText.h"
#include "support/KitWndProcHook.h"
#include "toolbars/BarToolWindow.h"
#include "toolbars/UiContainers.h"

#include <shellapi.h>

#include <vector>

namespace {

// Captions and masks alternate between the bars, and the masks of one entry are separated by
// semicolons. A caption without its mask would shift every pair after it.
constexpr char kPictureFilter[] =
    "All (*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|CompuServe GIF "
    "Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons "
    "(*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|PNG (*.png)|*.png";

// Compares addresses only, so it may be called while the form is being destroyed. A global that
// already names another window's form is left as it is.
template <class T> void ForgetWizard(T*& Global, const TObject* Gone) {
    if (Global == Gone)
        Global = nullptr;
}

// Puts all the names in one message, a line for each, so several failures need one dismissal. An
// empty list shows nothing, which lets callers pass their list unconditionally.
void ReportUnmeasuredPictures(const std::vector<AnsiString>& Files) {
    if (Files.empty())
        return;
    AnsiString Message = "The size of this picture could not be read, so no image tag was inserted for it:";
    for (const AnsiString& File : Files)
        Message += "\n" + File;
    MessageDlg(Message, mtWarning, {mbOK});
}

} // namespace

// Only keeps the three references, so the window, the parts and the host must outlive this object.
// No component exists until Create has run.
TMainWindowWizards::TMainWindowWizards(TForm& Window, TWizardComponents& Parts, THost& Host)
    : fWindow(Window), fParts(Parts), fHost(Host) {}

// Names the same window, method and moment as the registration in Create, so that this very hook
// is taken off. Left in place, it would call a method of a destroyed object at the window's next
// message.
TMainWindowWizards::~TMainWindowWizards() {
    UnregisterWndProcHook(&fWindow, TKitHookProc{this, &TMainWindowWizards::WMDropFiles}, hoBeforeMsg);
}

// The wizard forms live as long as the window that made them; their global names must not outlive them.
template <class T> void TMainWindowWizards::MakeWizard(T*& Global) {
    // The window becomes the owner, so the form is freed with it and nothing here deletes it.
    Global = new T(&fWindow);
    Global->OnDestroy = {this, &TMainWindowWizards::WizardDestroyed};
}

// The lookup goes by component name among the window's own components, so a second window gets its
// own form even when Global points at the first one's. Name must be the name the form bears, or
// the lookup would miss it and make another form at each call.
template <class T> T* TMainWindowWizards::WizardOnFirstUse(T*& Global, const char* Name) {
    return FormOnFirstUse(fWindow, Global, Name, [&] { MakeWizard(Global); });
}

// Tries every global that MakeWizard can fill, because the sender does not say which one it was. A
// wizard added to the Run methods needs its line here too, otherwise its global would point at
// freed memory once the window is gone.
void TMainWindowWizards::WizardDestroyed(TObject* Sender) {
    ForgetWizard(Form5, Sender);
    ForgetWizard(Form7, Sender);
    ForgetWizard(Form8, Sender);
    ForgetWizard(Form10, Sender);
    ForgetWizard(Form11, Sender);
    ForgetWizard(Form12, Sender);
    ForgetWizard(Form13, Sender);
    ForgetWizard(Form14, Sender);
    ForgetWizard(Form15, Sender);
    ForgetWizard(Form21, Sender);
}

// To be called once, with Palette already made, since Named makes a new component at every call.
// The palette's controls are shown inside Palette but owned by the window, which also owns the
// dialogs.
void TMainWindowWizards::Create(TUiToolWindow* Palette) {
    fParts.OpenDialog2 = Named<TOpenDialog>(&fWindow, "OpenDialog2");
    fParts.OpenDialog2->SetFilter("All file|*.*");
    fParts.OpenDialog2->SetOptions({ofHideReadOnly, ofFileMustExist, ofEnableSizing});
    fParts.OpenDialog4 = Named<TOpenDialog>(&fWindow, "OpenDialog4");
    // The one dialog here that allows several files: InsertFileNames walks the whole list, while
    // the other two file dialogs are read through FileName, which gives one.
    fParts.OpenDialog4->SetOptions({ofHideReadOnly, ofAllowMultiSelect, ofFileMustExist, ofEnableSizing});
    fParts.OpenPictureDialog1 = Named<TOpenPictureDialog>(&fWindow, "OpenPictureDialog1");
    fParts.OpenPictureDialog1->SetFilter(kPictureFilter);
    fParts.OpenPictureDialog1->SetOptions({ofHideReadOnly, ofFileMustExist, ofEnableSizing});
    fParts.ColorDialog1 = Named<TColorDialog>(&fWindow, "ColorDialog1");
    fParts.ColorDialog1->SetOptions({cdFullOpen, cdPreventFullOpen, cdSolidColor, cdAnyColor});

    // The colour palette's contents: the spectrum on top, the two buttons and the check box below it.
    TKitGammaPanel* Spectrum = Named<TKitGammaPanel>(&fWindow, "KitGammaPanel1");
    fParts.KitGammaPanel1 = Spectrum;
    Spectrum->SetParent(Palette);
    Spectrum->SetHint("Select color");
    Spectrum->OnChangeColor = {this, &TMainWindowWizards::KitGammaPanel1ChangeColor};
    // The top of the button row, from which the rest of the layout follows. With a spectrum 60
    // high, Below is 64, the buttons end at 84, the check box runs from 88 to 105 and the client
    // area is 108 high.
    const int Below = Spectrum->Height() + 4;
    // Captures Below and Palette by reference, so it may only be used inside Create. The buttons
    // are 30 wide, so lefts of 0 and 34 leave a gap of 4 between them.
    const auto NewButton = [&](const char* Name, int Left, const char* Caption,
                               void (TMainWindowWizards::*Handler)(TObject*)) {
        auto* Button = Named<TFlatButton>(&fWindow, Name);
        Button->SetParent(Palette);
        Button->SetBounds(Left, Below, 30, 20);
        Button->SetCaption(Caption);
        Button->OnClick = {this, Handler};
        return Button;
    };
    fParts.FlatButton2 = NewButton("FlatButton2", 0, "FC", &TMainWindowWizards::FlatButton2Click);
    fParts.FlatButton1 = NewButton("FlatButton1", 34, "BC", &TMainWindowWizards::FlatButton1Click);
    fParts.FlatCheckBox1 = Named<TFlatCheckBox>(&fWindow, "FlatCheckBox1");
    fParts.FlatCheckBox1->SetParent(Palette);
    fParts.FlatCheckBox1->SetBounds(0, Below + 24, Spectrum->Width(), 17);
    fParts.FlatCheckBox1->SetCaption("<font ...");
    Palette->SetClientAreaWidth(Spectrum->Width());
    Palette->SetClientAreaHeight(Below + 44);

    // The window asks the shell for dropped files once it shows: making its handle here, before the documents'
    // editors exist, would change when they are laid out and painted.
    RegisterWndProcHook(&fWindow, TKitHookProc{this, &TMainWindowWizards::WMDropFiles}, hoBeforeMsg);
}

// Run takes no argument and so has to find its form by the global name; that is why callers pass
// the result of WizardOnFirstUse, which sets the name first. The dialog hands its text back in
// ResultText.
void TMainWindowWizards::RunTextWizard(TTagWizardForm* Wizard, bool (*Run)()) {
    // The form is kept between uses, so without this the text of the previous run would still be
    // there.
    Wizard->ResultText = "";
    if (!fHost.ActiveDocument() || !Run())
        return;
    fHost.InsertTag(Wizard->ResultText, "");
}

void TMainWindowWizards::RunBodyStyleWizard() {
    // The form is found or made while the arguments are evaluated, before the document is asked
    // for. It therefore exists after the call even when there was no document and no dialog was
    // shown. The other text wizards work the same way.
    RunTextWizard(WizardOnFirstUse(Form10, "Form10"), ExecuteBodyStyleWizard);
}

void TMainWindowWizards::RunFontWizard() {
    RunTextWizard(WizardOnFirstUse(Form8, "Form8"), ExecuteFontWizard);
}

void TMainWindowWizards::RunMailLinkWizard() {
    RunTextWizard(WizardOnFirstUse(Form11, "Form11"), ExecuteMailLinkWizard);
}

void TMainWindowWizards::RunScriptWizard() {
    RunTextWizard(WizardOnFirstUse(Form5, "Form5"), ExecuteScriptWizard);
}

void TMainWindowWizards::RunUrlLinkWizard() {
    RunTextWizard(WizardOnFirstUse(Form12, "Form12"), ExecuteUrlLinkWizard);
}

void TMainWindowWizards::RunTableWizard() {
    RunTextWizard(WizardOnFirstUse(Form13, "Form13"), ExecuteTableWizard);
}

void TMainWindowWizards::RunFrameWizard() {
    RunTextWizard(WizardOnFirstUse(Form14, "Form14"), ExecuteFrameWizard);
}

// Like every text wizard, shown only with a document to take the rule: one built without could only be thrown away.
void TMainWindowWizards::RunCssWizard() {
    RunTextWizard(WizardOnFirstUse(Form21, "Form21"), ExecuteCssWizard);
}

void TMainWindowWizards::RunHtaWizard() {
    RunTextWizard(WizardOnFirstUse(Form7, "Form7"), ExecuteHtaWizard);
}

// Needs no document: the pages open in tabs of their own.
void TMainWindowWizards::RunSiteWizard() {
    // Called for its effect on Form15: the global has to name this window's form before
    // ExecuteSiteWizard runs and before Choices is read.
    WizardOnFirstUse(Form15, "Form15");
    if (ExecuteSiteWizard())
        WriteSite(Form15->Choices(), [this](const AnsiString& Path) { fHost.OpenFileInNewTab(Path); });
}

// Without a document the dialog is not shown: a file chosen there could only be thrown away.
void TMainWindowWizards::InsertLocalLink() {
    // The tests run from left to right and stop at the first that fails, so the file name is read
    // only after a confirmed dialog. A false from TellRefusedFiles ends the insertion just as a
    // cancelled dialog does.
    if (!fHost.ActiveDocument() || !fParts.OpenDialog2->Execute() || !TellRefusedFiles(*fParts.OpenDialog2, "insert"))
        return;
    const auto [Opening, Closing] = BuildLocalLinkTags(fParts.OpenDialog2->FileName());
    fHost.InsertTag(Opening, Closing);
}

// A picture of a measured kind whose header cannot be read is reported rather than given a size of 0 x 0.
void TMainWindowWizards::InsertPicture() {
    if (!fHost.ActiveDocument() || !fParts.OpenPictureDialog1->Execute() ||
        !TellRefusedFiles(*fParts.OpenPictureDialog1, "insert"))
        return;
    const AnsiString FileName = fParts.OpenPictureDialog1->FileName();
    // Empty when measuring failed. It is dereferenced for the tag below, so the test has to stay
    // in between.
    const std::optional<TPictureSize> Size = MeasurePicture(FileName, PictureKindOf(FileName));
    if (!Size) {
        ReportUnmeasuredPictures({FileName});
        return;
    }
    fHost.InsertTag(ImageTag(FileName, *Size), "");
}

// The colour's text goes in alone with an empty closing part; the palette's check box has no say
// here, unlike for the palette's two buttons.
void TMainWindowWizards::InsertColour() {
    if (!fHost.ActiveDocument() || !fParts.ColorDialog1->Execute())
        return;
    fHost.InsertTag(ColorToHtml(fParts.ColorDialog1->Color()), "");
}

// Without a document the dialog is not shown: the chosen names could only be thrown away.
void TMainWindowWizards::InsertFileNames() {
    if (!fHost.ActiveDocument())
        return;
    // Read at each call, so texts just saved in the settings dialog apply at once. Section and
    // keys belong to that dialog's SP.Text and EP.Text, and renaming them on one side only would
    // bring back the defaults.
    const TIniFile Settings(SettingsFile());
    const AnsiString Start = Settings.ReadString("TSetting", "SP_Text", DefaultFileNameStart);
    const AnsiString End = Settings.ReadString("TSetting", "EP_Text", DefaultFileNameEnd);
    if (!fParts.OpenDialog4->Execute())
        return;
    // The answer is not used: unlike the insertion of a single link or picture, this one goes on
    // with whatever names the list holds.
    TellRefusedFiles(*fParts.OpenDialog4, "insert");
    TStrings* Files = fParts.OpenDialog4->Files();
    for (int Index = 0; Index < Files->Count(); ++Index) {
        const auto [Opening, Closing] = FileNameTags(Start, End, Files->Get(Index));
        fHost.InsertTag(Opening, Closing);
    }
}

// The background argument is ignored; that colour reaches the text through FlatButton1Click. The
// palette's handlers do not ask for a document first, so the host's InsertTag has to cope with
// there being none.
void TMainWindowWizards::KitGammaPanel1ChangeColor(TObject*, TColor Foreground, TColor) {
    fHost.InsertTag(ColorToHtml(Foreground), "");
}

// The numbers run against the order on screen: FlatButton2 is the left button, "FC", and takes the
// foreground, while FlatButton1 is "BC" and takes the background. Colour and check box are read at
// the click, so the latest state counts.
void TMainWindowWizards::FlatButton2Click(TObject*) {
    const auto [Opening, Closing] =
        PaletteColorTags(fParts.KitGammaPanel1->ForegroundColor(), fParts.FlatCheckBox1->Checked());
    fHost.InsertTag(Opening, Closing);
}

void TMainWindowWizards::FlatButton1Click(TObject*) {
    const auto [Opening, Closing] =
        PaletteColorTags(fParts.KitGammaPanel1->BackgroundColor(), fParts.FlatCheckBox1->Checked());
    fHost.InsertTag(Opening, Closing);
}

// Each file is handled on its own: one that cannot be opened or measured is reported and the others still go
// in, in the order they were dropped.
bool TMainWindowWizards::WMDropFiles(TMessage& Message) {
    // The hook sees the window's messages before the window does. False leaves a message to the
    // window, and true at the end says that this one has been dealt with.
    if (Message.Msg != WM_DROPFILES)
        return false;
    std::vector<AnsiString> Unmeasured;
    // The list is built once, before the first file is handled, so the message boxes and new tabs
    // inside the loop do not depend on the drop handle any more.
    for (const TNarrowText& Dropped : TakeDroppedFileNames(reinterpret_cast<HDROP>(Message.WParam))) {
        const AnsiString& FileName = Dropped.Text;
        // The name has characters the code page cannot hold, so its narrow text no longer names
        // the file on disk. It can only be shown, not opened or measured.
        if (!Dropped.Held) {
            MessageDlg(NameOutsideCodePageMessage("open", FileName), mtError, {mbOK});
            continue;
        }
        const TDroppedFile Plan = PlanDroppedFile(FileName);
        switch (Plan.Action) {
        case TDroppedFile::TAction::OpenInTab:
            // Caught inside the loop, since an exception leaving it would also lose the report on
            // the pictures collected so far.
            try {
                fHost.OpenFileInNewTab(FileName);
            } catch (const Exception& E) {
                MessageDlg(FileName + ": " + E.Message(), mtError, {mbOK});
            }
            break;
        case TDroppedFile::TAction::InsertText:
            fHost.InsertTag(Plan.Text, "");
            break;
        case TDroppedFile::TAction::CannotMeasure:
            // Collected instead of told at once, so that five such pictures give one message after
            // the loop and not five.
            Unmeasured.push_back(FileName);
            break;
        }
    }
    ReportUnmeasuredPictures(Unmeasured);
    // Zero is the answer Windows expects for a handled WM_DROPFILES.
    Message.Result = 0;
    return true;
}
