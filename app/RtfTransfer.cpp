// RTF export and import: each step that can fail comes before anything the user sees changes, so a failure leaves
// neither half a file nor an empty tab behind, only a message.
#include "app/RtfTransfer.h"

#include "app/DocumentTab.h"
#include "app/NamedComponents.h"
#include "app/PlainTextHighlighter.h"
#include "app/ProgramFolder.h"
#include "editor/SrcEdit.h"
#include "editor/SrcExportRTF.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/Dialogs.h"
#include "platform/win/Forms.h"
#include "platform/win/RichEdit.h"
#include "support/KitRichEditToHtml.h"

namespace {

constexpr char kExportTitle[] = "Source file exported to file";
constexpr char kImportTitle[] = "Quillverse";
constexpr char kWorkFile[] = "temp\\temp.html";

void Report(const AnsiString& Message) {
    MessageDlg(Message, mtError, {mbOK});
}

} // namespace

TRtfTransfer::TRtfTransfer(TForm& Window, THost& Host) : fWindow(Window), fHost(Host) {}

void TRtfTransfer::Create() {
    fSaveDialog = Named<TSaveDialog>(&fWindow, "SaveDialog1");
    fSaveDialog->SetDefaultExt("txt");
    fSaveDialog->SetFilter("Text file(*.txt)|*.txt|All file(*.*)|*.*");
    fOpenDialog = Named<TOpenDialog>(&fWindow, "OpenDialog5");
    fOpenDialog->SetDefaultExt("rtf");
    fOpenDialog->SetFilter("RTF(*.rtf)|*.rtf|All file(*.*)|*.*");
    fOpenDialog->SetOptions({ofHideReadOnly, ofFileMustExist, ofEnableSizing});
    fExporter = Named<TSrcExporterRTF>(&fWindow, "SrcExporterRTF");
    fExporter->SetColor(clWindow);
    fExporter->SetUseBackground(false);
    TSrcExportFont Font;
    Font.Name = "Courier New";
    Font.Size = 10; // a character height of 13 pixels at 96 dots per inch
    Font.Color = 0;
    fExporter->SetFont(&Font);
    fConverter = Named<TKitRichEditToHtml>(&fWindow, "KitRichEditToHtml1");
    fPlainText = new TPlainTextHighlighter(fExporter);
}

TRichEdit* TRtfTransfer::RichEdit() {
    // Made when first needed: a window made with the main window would change the order its documents are laid out.
    if (!fRichEdit) {
        fRichEdit = Named<TRichEdit>(&fWindow, "RichEdit1");
        fRichEdit->SetVisible(false);
        fRichEdit->SetAlign(alBottom);
        fRichEdit->SetParent(&fWindow);
    }
    return fRichEdit;
}

void TRtfTransfer::ExportToRtf() {
    const TMTabSheet* Document = fHost.ActiveDocument();
    if (!Document || !fSaveDialog->Execute() || !TellRefusedFiles(*fSaveDialog, "save"))
        return;
    AnsiString FileName = fSaveDialog->FileName();
    if (ExtractFileExt(FileName).empty())
        FileName += ".rtf";
    fExporter->SetTitle(kExportTitle);
    // A document without a language is written as plain text in the exporter's font.
    TSrcCustomHighlighter* Highlighter = Document->Editor->Highlighter();
    fExporter->SetHighlighter(Highlighter ? Highlighter : fPlainText);
    fExporter->SetExportAsText(true);
    if (fExporter->ExportAll(Document->Editor->Lines()) != exExported) {
        Report("Nothing was exported to " + FileName + ": the document is empty.");
        return;
    }
    try {
        fExporter->SaveToFile(FileName);
    } catch (const Exception& Error) {
        Report("The document could not be exported to " + FileName + ":\n" + Error.Message());
    }
}

void TRtfTransfer::ImportRtf() {
    if (!fOpenDialog->Execute() || !TellRefusedFiles(*fOpenDialog, "open"))
        return;
    const AnsiString FileName = fOpenDialog->FileName();
    const AnsiString WorkFile = ProgramFolder() + kWorkFile;
    try {
        ConvertToWorkFile(FileName, WorkFile);
        // The work file is overwritten by the next import: the tab is the page's only lasting copy.
        fHost.OpenUnsavedDocumentFile(WorkFile);
    } catch (const Exception& Error) {
        Report("The file " + FileName + " could not be imported:\n" + Error.Message());
    }
}

void TRtfTransfer::ConvertToWorkFile(const AnsiString& FileName, const AnsiString& WorkFile) {
    // A new control for each import: the slice it holds last is of no use after the import.
    TRichEdit* Source = RichEdit();
    const TScopeGuard Freed([this] {
        delete fRichEdit;
        fRichEdit = nullptr;
    });
    fConverter->SetTitle(kImportTitle);
    // The converter lets the window paint while the control reads the file and while it is converted; its input is
    // held, so the window cannot close or start another import meanwhile. It stays enabled: the Open dialog has just
    // closed, and the window manager hands the keyboard back to it meanwhile.
    const HWND Window = fWindow.Handle();
    const TScopeGuard InputHeld([&] { Application->HoldInput(Window); }, [&] { Application->ReleaseInput(Window); });
    // The share done shows in the status bar's hint panel, which the next hint clears.
    const AnsiString Name = ExtractFileName(FileName);
    const TScopeGuard Progress(
        [&] {
            fConverter->OnProgress = [&](int Percent) {
                Application->SetHint(Format("Importing %s: %d%%", {Name, Percent}));
            };
        },
        [&] {
            fConverter->OnProgress = nullptr;
            Application->SetHint("");
        });
    fConverter->ConvertRichTextToHtml(Source, LoadFileBytes(FileName), WorkFile);
}
