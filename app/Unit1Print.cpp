// The main window's printing: Print shows the print settings and the system's print dialog and prints the
// current document; Print Setup chooses the printer. The settings live in the print component for the run.
#include "app/MainMenuCommands.h"
#include "app/NewDocumentDialog.h"
#include "app/PrintSettingDialog.h"
#include "app/Unit1.h"

#include "editor/SrcEdit.h"
#include "editor/SrcEditPrint.h"

namespace {

constexpr TMenuCommand kPrintCommands[] = {
    {"Print1", &TMainForm::PrintDocument},
    {"PrintSetup1", &TMainForm::PrintSetup1Click},
    // The same command in the document tabs' popup menu and on the Standart toolbar.
    {"UiItem19", &TMainForm::PrintDocument},
    {"TBItemPrint", &TMainForm::PrintDocument},
};

} // namespace

std::span<const TMenuCommand> PrintMenuCommands() {
    return kPrintCommands;
}

void TMainForm::CreatePrintAndNewDocuments() {
    SrcEditPrint1 = new TSrcEditPrint(this);
    SrcEditPrint1->SetName("SrcEditPrint1");
    SrcEditPrint1->Copies = 1;
    SrcEditPrint1->LineNumbers = true;
    SrcEditPrint1->LineNumbersInMargin = true;
    SrcEditPrint1->TabWidth = 8;
    SrcEditPrint1->Color = clWhite;
    for (THeaderFooter* Part :
         {static_cast<THeaderFooter*>(SrcEditPrint1->Header()), static_cast<THeaderFooter*>(SrcEditPrint1->Footer())}) {
        Part->DefaultFont()->SetName("Arial");
        Part->DefaultFont()->SetHeight(-13);
        Part->DefaultFont()->SetColor(0x000000);
    }
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);
    PrinterSetupDialog1->SetName("PrinterSetupDialog1");
}

// The two dialogs are made on first use: a window that never prints holds no rich edits.
void TMainForm::EnsurePrintAndNewDocumentDialogs() {
    if (!SrcEditPrint1)
        CreatePrintAndNewDocuments();
    if (!Form25)
        Form25 = new TForm25(this);
    if (!NDoc)
        NDoc = new TNDoc(this);
}

void TMainForm::PrintDocument(TObject*) {
    TMTabSheet* Document = ActiveDocument();
    if (!Document)
        return;
    EnsurePrintAndNewDocumentDialogs();
    Form25->LoadFromSrcEditPrint(SrcEditPrint1);
    SrcEditPrint1->SetHighlighter(Document->Editor->Highlighter());
    SrcEditPrint1->SetSrcEdit(Document->Editor);
    SrcEditPrint1->Title = Document->FileName;
    if (!ExecutePrintSetting(Form25) || !PrintDialog1->Execute())
        return;
    // The printer chosen in the print dialog may have a smaller page than the one the settings were checked for.
    if (const auto Problem = Form25->StoreToSrcEditPrint(SrcEditPrint1)) {
        MessageDlg(Problem->Message + "\nNothing was printed.", mtError, {mbOK});
        return;
    }
    try {
        SrcEditPrint1->Print();
    } catch (const ESrcPrintError& E) {
        MessageDlg(E.Message() + "\nNothing was printed.", mtError, {mbOK});
    }
}

void TMainForm::PrintSetup1Click(TObject*) {
    if (!ActiveDocument())
        return;
    EnsurePrintAndNewDocumentDialogs();
    PrinterSetupDialog1->Execute();
}
