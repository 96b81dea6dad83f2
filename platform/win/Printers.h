// The printer: the system's printers, the one selected with its settings, its device context and canvas, and
// print jobs (begin, new page, end, abort) through the Win32 spooler; the global Printer().
#pragma once

#include "platform/core/Exceptions.h"
#include "platform/win/Graphics.h"

#include <cstdint>
#include <memory>
#include <vector>

class TStrings;
class TStringList;

QUILL_EXCEPTION(EPrinter, Exception);

class TPrinter : public TObject {
    QUILL_CLASS(TPrinter, TObject)

public:
    TPrinter();
    ~TPrinter() override;

    // The names of the installed printers, read once (Refresh reads them again).
    TStrings* Printers();
    void Refresh();
    // The selected printer; -1 selects the system's default printer. Raises EPrinter while printing, for an
    // index outside the list, and (when reading) when no printer is installed.
    int PrinterIndex();
    void SetPrinterIndex(int Value);
    // The selected printer's name and its settings (a DEVMODE); the print dialogs pass their choice here.
    AnsiString PrinterName();
    std::vector<std::uint8_t> DeviceMode();
    void SetPrinter(const AnsiString& Name, const std::vector<std::uint8_t>& DeviceMode);

    // The device context of the selected printer, for measuring before a job and for drawing during one.
    HDC Handle();
    // Draws on the current page; its font measures in the printer's resolution.
    TCanvas* Canvas();
    // The printable area of a page in device pixels.
    int PageWidth();
    int PageHeight();
    // The page being printed, from 1.
    int PageNumber() const noexcept { return fPageNumber; }

    // The document's name in the spooler's queue.
    const AnsiString& Title() const noexcept { return fTitle; }
    void SetTitle(const AnsiString& Value) { fTitle = Value; }
    bool Printing() const noexcept { return fPrinting; }
    bool Aborted() const noexcept { return fAborted; }

    // A job: BeginDoc starts it on page 1, NewPage ends a page and starts the next, EndDoc ends the job and
    // hands it to the spooler, Abort discards it. Raise EPrinter when a job is (or is not) running, or when
    // the spooler refuses.
    void BeginDoc();
    void NewPage();
    void EndDoc();
    void Abort();

private:
    void ReadPrinters();
    void SelectDefault();
    void CheckNotPrinting() const;
    void CheckPrinting() const;
    void FreeContext() noexcept;
    void StartPage();
    void EndPage();

    std::unique_ptr<TStringList> fPrinters;
    bool fPrintersRead = false;
    int fPrinterIndex = -1;
    std::vector<std::uint8_t> fDeviceMode;
    HDC fDC = nullptr;
    std::unique_ptr<TCanvas> fCanvas;
    AnsiString fTitle;
    bool fPrinting = false;
    bool fAborted = false;
    int fPageNumber = 0;
};

// The program's printer, made on first use.
TPrinter* Printer();
