// The main window's printing: Print shows the "Print Setting" dialog and the system's print dialog and prints the
// current document; Print Setup chooses the printer. The settings live in the print component for the run.
#pragma once

class TForm;
class TForm25;
class TMTabSheet;
class TPrintDialog;
class TPrinterSetupDialog;
class TSrcEditPrint;

// The print component and its dialogs, fields of the main window; made on first use.
struct TPrintComponents {
    TSrcEditPrint* SrcEditPrint1 = nullptr;
    TPrintDialog* PrintDialog1 = nullptr;
    TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;
    TForm25* Form25 = nullptr;
};

class TMainWindowPrinting {
public:
    // What the printing asks of the window.
    class THost {
    public:
        virtual TMTabSheet* ActiveDocument() = 0;

    protected:
        ~THost() = default;
    };

    TMainWindowPrinting(TForm& Window, TPrintComponents& Parts, THost& Host);
    TMainWindowPrinting(const TMainWindowPrinting&) = delete;
    TMainWindowPrinting& operator=(const TMainWindowPrinting&) = delete;

    // The setting dialog, then the system's print dialog, then the pages.
    void PrintDocument();
    void ChoosePrinter();

private:
    // The print component and the dialogs are made on first use: a window that never prints holds no rich edits.
    void EnsurePrintParts();

    TForm& fWindow;
    TPrintComponents& fParts;
    THost& fHost;
};
