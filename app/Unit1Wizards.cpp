// The main window's wizards and outside references: the text wizards run on the current document, links to
// chosen files, pictures with their measured size, colours from the dialog and the colour palette, chosen file
// names between the stored texts, and files dropped on the window.
#include "app/BodyStyleWizard.h"
#include "app/CssWizard.h"
#include "app/DroppedFiles.h"
#include "app/FontWizard.h"
#include "app/FrameWizard.h"
#include "app/HtaWizard.h"
#include "app/InsertTexts.h"
#include "app/MailLinkWizard.h"
#include "app/MainMenuCommands.h"
#include "app/NamedComponents.h"
#include "app/PictureSize.h"
#include "app/ProgramFolder.h"
#include "app/ScriptWizard.h"
#include "app/SiteWizard.h"
#include "app/TableWizard.h"
#include "app/Unit1.h"
#include "app/UrlLinkWizard.h"
#include "app/WizardTexts.h"

#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/KitGammaPanel.h"
#include "platform/core/IniFiles.h"
#include "support/KitWndProcHook.h"
#include "toolbars/BarToolWindow.h"
#include "toolbars/UiContainers.h"

#include <shellapi.h>

namespace {

constexpr char kPictureFilter[] =
    "All (*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|CompuServe GIF "
    "Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons "
    "(*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|PNG (*.png)|*.png";

constexpr TMenuCommand kWizardsMenuCommands[] = {
    {"WizardBodyStyle1", &TMainForm::WizardBodyStyle1Click},
    {"WizardFonts1", &TMainForm::WizardFonts1Click},
    {"WizardLocalLink1", &TMainForm::WizardLocalLink1Click},
    {"WizardMail1", &TMainForm::WizardMail1Click},
    {"WizardScript1", &TMainForm::WizardScript1Click},
    {"WizardURLLink1", &TMainForm::WizardURLLink1Click},
    {"WizardTable1", &TMainForm::WizardTable1Click},
    {"WizardFrame1", &TMainForm::WizardFrame1Click},
    {"CSS2", &TMainForm::CSS2Click},
    {"HTABuilder1", &TMainForm::HTABuilder1Click},
    {"Site1", &TMainForm::Site1Click},
    {"Image3", &TMainForm::Image3Click},
    {"Color2", &TMainForm::Color2Click},
    {"InsertFileNames1", &TMainForm::InsertFileNames1Click},
};

// The wizard forms live as long as the window that made them; their global names must not outlive them.
template <class T> void MakeWizard(TMainForm* Owner, T*& Global) {
    Global = new T(Owner);
}

void ReportUnmeasuredPictures(const std::vector<AnsiString>& Files) {
    if (Files.empty())
        return;
    AnsiString Message = "The size of this picture could not be read, so no image tag was inserted for it:";
    for (const AnsiString& File : Files)
        Message += "\n" + File;
    MessageDlg(Message, mtWarning, {mbOK});
}

} // namespace

std::span<const TMenuCommand> WizardsMenuCommands() {
    return kWizardsMenuCommands;
}

void TMainForm::CreateWizardsArea() {
    MakeWizard(this, Form5);
    MakeWizard(this, Form8);
    MakeWizard(this, Form11);
    MakeWizard(this, Form12);

    OpenDialog2 = Named<TOpenDialog>(this, "OpenDialog2");
    OpenDialog2->SetFilter("All file|*.*");
    OpenDialog2->SetOptions({ofHideReadOnly, ofFileMustExist, ofEnableSizing});
    OpenDialog4 = Named<TOpenDialog>(this, "OpenDialog4");
    OpenDialog4->SetOptions({ofHideReadOnly, ofAllowMultiSelect, ofFileMustExist, ofEnableSizing});
    OpenPictureDialog1 = Named<TOpenPictureDialog>(this, "OpenPictureDialog1");
    OpenPictureDialog1->SetFilter(kPictureFilter);
    OpenPictureDialog1->SetOptions({ofHideReadOnly, ofFileMustExist, ofEnableSizing});
    ColorDialog1 = Named<TColorDialog>(this, "ColorDialog1");
    ColorDialog1->SetOptions({cdFullOpen, cdPreventFullOpen, cdSolidColor, cdAnyColor});

    // The colour palette's contents: the spectrum on top, the two buttons and the check box below it.
    KitGammaPanel1 = Named<TKitGammaPanel>(this, "KitGammaPanel1");
    KitGammaPanel1->SetParent(TBToolWindow1);
    KitGammaPanel1->SetHint("Select color");
    KitGammaPanel1->OnChangeColor = {this, &TMainForm::KitGammaPanel1ChangeColor};
    const int Below = KitGammaPanel1->Height() + 4;
    FlatButton2 = Named<TFlatButton>(this, "FlatButton2");
    FlatButton2->SetParent(TBToolWindow1);
    FlatButton2->SetBounds(0, Below, 30, 20);
    FlatButton2->SetCaption("FC");
    FlatButton2->OnClick = {this, &TMainForm::FlatButton2Click};
    FlatButton1 = Named<TFlatButton>(this, "FlatButton1");
    FlatButton1->SetParent(TBToolWindow1);
    FlatButton1->SetBounds(34, Below, 30, 20);
    FlatButton1->SetCaption("BC");
    FlatButton1->OnClick = {this, &TMainForm::FlatButton1Click};
    FlatCheckBox1 = Named<TFlatCheckBox>(this, "FlatCheckBox1");
    FlatCheckBox1->SetParent(TBToolWindow1);
    FlatCheckBox1->SetBounds(0, Below + 24, KitGammaPanel1->Width(), 17);
    FlatCheckBox1->SetCaption("<font ...");
    TBToolWindow1->SetClientAreaWidth(KitGammaPanel1->Width());
    TBToolWindow1->SetClientAreaHeight(Below + 44);

    // The window asks the shell for dropped files once it shows: making its handle here, before the documents'
    // editors exist, would change when they are laid out and painted.
    RegisterWndProcHook(this, TKitHookProc{this, &TMainForm::WMDropFiles}, hoBeforeMsg);
}

void TMainForm::RunTextWizard(TTagWizardForm* Wizard, bool (*Run)()) {
    Wizard->ResultText = "";
    if (!ActiveDocument() || !Run())
        return;
    InsertTag(Wizard->ResultText, "");
}

// The Body Style wizard is made on its first use: its colour pickers need windows of their own, and windows made
// with the main window change the order in which the documents' editors are activated and painted.
void TMainForm::WizardBodyStyle1Click(TObject*) {
    if (auto* Made = As<TForm10>(FindComponent("Form10")))
        Form10 = Made;
    else
        MakeWizard(this, Form10);
    RunTextWizard(Form10, ExecuteBodyStyleWizard);
}

void TMainForm::WizardFonts1Click(TObject*) {
    RunTextWizard(Form8, ExecuteFontWizard);
}

void TMainForm::WizardMail1Click(TObject*) {
    RunTextWizard(Form11, ExecuteMailLinkWizard);
}

void TMainForm::WizardScript1Click(TObject*) {
    RunTextWizard(Form5, ExecuteScriptWizard);
}

void TMainForm::WizardURLLink1Click(TObject*) {
    RunTextWizard(Form12, ExecuteUrlLinkWizard);
}

void TMainForm::WizardTable1Click(TObject*) {
    RunTextWizard(WizardOnFirstUse(this, Form13, "Form13"), ExecuteTableWizard);
}

void TMainForm::WizardFrame1Click(TObject*) {
    RunTextWizard(WizardOnFirstUse(this, Form14, "Form14"), ExecuteFrameWizard);
}

void TMainForm::CSS2Click(TObject*) {
    RunTextWizard(WizardOnFirstUse(this, Form21, "Form21"), ExecuteCssWizard);
}

void TMainForm::HTABuilder1Click(TObject*) {
    RunTextWizard(WizardOnFirstUse(this, Form7, "Form7"), ExecuteHtaWizard);
}

void TMainForm::Site1Click(TObject*) {
    RunSiteWizard(this, [this](const AnsiString& Path) { OpenFileInNewTab(Path); });
}

// Without a document the dialog is not shown: a file chosen there could only be thrown away.
void TMainForm::WizardLocalLink1Click(TObject*) {
    if (!ActiveDocument() || !OpenDialog2->Execute())
        return;
    const auto [Opening, Closing] = BuildLocalLinkTags(OpenDialog2->FileName());
    InsertTag(Opening, Closing);
}

// A picture of a measured kind whose header cannot be read is reported rather than given a size of 0 x 0.
void TMainForm::Image3Click(TObject*) {
    if (!ActiveDocument() || !OpenPictureDialog1->Execute())
        return;
    const AnsiString FileName = OpenPictureDialog1->FileName();
    const TPictureKind Kind = PictureKindOf(FileName);
    const std::optional<TPictureSize> Size = MeasurePicture(FileName, Kind);
    if (!Size) {
        ReportUnmeasuredPictures({FileName});
        return;
    }
    InsertTag(ImageTag(FileName, *Size), "");
}

void TMainForm::Color2Click(TObject*) {
    if (!ActiveDocument() || !ColorDialog1->Execute())
        return;
    InsertTag(ColorToHtml(ColorDialog1->Color()), "");
}

// Without a document the dialog is not shown: the chosen names could only be thrown away.
void TMainForm::InsertFileNames1Click(TObject*) {
    if (!ActiveDocument())
        return;
    const TIniFile Settings(SettingsFile());
    const AnsiString Start = Settings.ReadString("TSetting", "SP_Text", DefaultFileNameStart);
    const AnsiString End = Settings.ReadString("TSetting", "EP_Text", DefaultFileNameEnd);
    if (!OpenDialog4->Execute())
        return;
    TStrings* Files = OpenDialog4->Files();
    for (int Index = 0; Index < Files->Count(); ++Index) {
        const auto [Opening, Closing] = FileNameTags(Start, End, Files->Get(Index));
        InsertTag(Opening, Closing);
    }
}

void TMainForm::KitGammaPanel1ChangeColor(TObject*, TColor Foreground, TColor) {
    InsertTag(ColorToHtml(Foreground), "");
}

void TMainForm::FlatButton2Click(TObject*) {
    const auto [Opening, Closing] = PaletteColorTags(KitGammaPanel1->ForegroundColor(), FlatCheckBox1->Checked());
    InsertTag(Opening, Closing);
}

void TMainForm::FlatButton1Click(TObject*) {
    const auto [Opening, Closing] = PaletteColorTags(KitGammaPanel1->BackgroundColor(), FlatCheckBox1->Checked());
    InsertTag(Opening, Closing);
}

// Each file is handled on its own: one that cannot be opened or measured is reported and the others still go
// in, in the order they were dropped.
bool TMainForm::WMDropFiles(TMessage& Message) {
    if (Message.Msg != WM_DROPFILES)
        return false;
    std::vector<AnsiString> Unmeasured;
    for (const AnsiString& FileName : TakeDroppedFileNames(reinterpret_cast<HDROP>(Message.WParam))) {
        const TDroppedFile Plan = PlanDroppedFile(FileName);
        switch (Plan.Action) {
        case TDroppedFile::TAction::OpenInTab:
            try {
                OpenFileInNewTab(FileName);
            } catch (const Exception& E) {
                MessageDlg(FileName + ": " + E.Message(), mtError, {mbOK});
            }
            break;
        case TDroppedFile::TAction::InsertText:
            InsertTag(Plan.Text, "");
            break;
        case TDroppedFile::TAction::CannotMeasure:
            Unmeasured.push_back(FileName);
            break;
        }
    }
    ReportUnmeasuredPictures(Unmeasured);
    Message.Result = 0;
    return true;
}
