// The main window's Print and Print Setup.
#include "app/MainWindowPrinting.h"

#include "app/DocumentTab.h"
#include "app/NamedComponents.h"
#include "app/PrintSettingDialog.h"
#include "editor/SrcEdit.h"
#include "editor/SrcEditPrint.h"
#include "platform/win/Dialogs.h"

TMainWindowPrinting::TMainWindowPrinting(TForm& Window, TPrintComponents& Parts, THost& Host)
    : fWindow(Window), fParts(Parts), fHost(Host) {}

void TMainWindowPrinting::EnsurePrintParts() {
    // SrcEditPrint1 stands for all three parts made in this block, while Form25 has its own test
    // below. The defaults are set only on the first pass, so settings stored later last for the
    // run.
    if (!fParts.SrcEditPrint1) {
        TSrcEditPrint* Print = Named<TSrcEditPrint>(&fWindow, "SrcEditPrint1");
        fParts.SrcEditPrint1 = Print;
        Print->Copies = 1;
        Print->LineNumbers = true;
        Print->LineNumbersInMargin = true;
        Print->TabWidth = 8;
        Print->Color = clWhite;
        for (THeaderFooter* Part :
             {static_cast<THeaderFooter*>(Print->Header()), static_cast<THeaderFooter*>(Print->Footer())}) {
            Part->DefaultFont()->SetName("Arial");
            Part->DefaultFont()->SetHeight(-13);
            Part->DefaultFont()->SetColor(0x000000);
        }
        fParts.PrintDialog1 = Named<TPrintDialog>(&fWindow, "PrintDialog1");
        fParts.PrinterSetupDialog1 = Named<TPrinterSetupDialog>(&fWindow, "PrinterSetupDialog1");
    }
    if (!fParts.Form25)
        fParts.Form25 = new TForm25(&fWindow);
}

void TMainWindowPrinting::PrintDocument() {
    TMTabSheet* Document = fHost.ActiveDocument();
    if (!Document)
        return;
    EnsurePrintParts();
    TSrcEditPrint* Print = fParts.SrcEditPrint1;
    // The dialog starts from the component's present values, so settings accepted for an earlier
    // print appear again.
    fParts.Form25->LoadFromSrcEditPrint(Print);
    Print->SetHighlighter(Document->Editor->Highlighter());
    Print->SetSrcEdit(Document->Editor);
    Print->Title = Document->FileName;
    // The settings dialog comes first, and cancelling it skips the print dialog. Cancelling either
    // one returns before StoreToSrcEditPrint, so the dialog's values are not stored here.
    if (!ExecutePrintSetting(fParts.Form25) || !fParts.PrintDialog1->Execute())
        return;
    // The printer chosen in the print dialog may have a smaller page than the one the settings were checked for.
    if (const auto Problem = fParts.Form25->StoreToSrcEditPrint(Print)) {
        MessageDlg(Problem->Message + "\nNothing was printed.", mtError, {mbOK});
        return;
    }
    // Only ESrcPrintError is turned into a message; another exception passes on to the caller.
    try {
        Print->Print();
    } catch (const ESrcPrintError& E) {
        MessageDlg(E.Message() + "\nNothing was printed.", mtError, {mbOK});
    }
}

void TMainWindowPrinting::ChoosePrinter() {
    // The document itself is not used; without an open one the setup dialog simply does not
    // appear.
    if (!fHost.ActiveDocument())
        return;
    EnsurePrintParts();
    fParts.PrinterSetupDialog1->Execute();
}
