// The printer over the Win32 spooler: the printer list, the selected printer's settings and device context,
// its canvas, and print jobs.
#include "platform/win/Printers.h"

#include "platform/core/Format.h"
#include "platform/core/StringLists.h"

#include <winspool.h>
#undef SetPrinter

namespace {

constexpr const char* SPrinting = "Printing in progress";
constexpr const char* SNotPrinting = "Printer is not currently printing";
constexpr const char* SNoDefaultPrinter = "There is no default printer currently selected";
constexpr const char* SInvalidPrinter = "Printer selected is not valid";

[[noreturn]] void RaiseSpoolerError(const char* Operation) {
    throw EPrinter(Format("The spooler refused to %s (error %d)", {Operation, static_cast<int>(::GetLastError())}));
}

// The printer's canvas: bound to the printer's device context when first used, with a font that measures in
// the printer's resolution, so that a point size means the same on paper as on screen.
class TPrinterCanvas : public TCanvas {
    QUILL_CLASS(TPrinterCanvas, TCanvas)

public:
    explicit TPrinterCanvas(TPrinter* Printer) : fPrinter(Printer) {}

protected:
    void CreateHandle() override {
        HDC DC = fPrinter->Handle();
        Font()->SetPixelsPerInch(::GetDeviceCaps(DC, LOGPIXELSY));
        SetHandle(DC);
    }

private:
    TPrinter* fPrinter;
};

// An open printer of the spooler for a scope.
class TPrinterHandle {
public:
    explicit TPrinterHandle(const AnsiString& Name) {
        if (!::OpenPrinterA(const_cast<char*>(Name.c_str()), &fHandle, nullptr))
            throw EPrinter(SInvalidPrinter);
    }
    ~TPrinterHandle() { ::ClosePrinter(fHandle); }
    TPrinterHandle(const TPrinterHandle&) = delete;
    TPrinterHandle& operator=(const TPrinterHandle&) = delete;
    HANDLE Get() const noexcept { return fHandle; }

private:
    HANDLE fHandle = nullptr;
};

// The printer's default settings.
std::vector<std::uint8_t> DefaultDeviceMode(const AnsiString& Name) {
    TPrinterHandle Printer(Name);
    char* Device = const_cast<char*>(Name.c_str());
    const LONG Size = ::DocumentPropertiesA(nullptr, Printer.Get(), Device, nullptr, nullptr, 0);
    if (Size < static_cast<LONG>(sizeof(DEVMODEA)))
        throw EPrinter(SInvalidPrinter);
    std::vector<std::uint8_t> Mode(static_cast<std::size_t>(Size));
    if (::DocumentPropertiesA(nullptr, Printer.Get(), Device, reinterpret_cast<DEVMODEA*>(Mode.data()), nullptr,
                              DM_OUT_BUFFER) != IDOK)
        throw EPrinter(SInvalidPrinter);
    return Mode;
}

} // namespace

TPrinter::TPrinter() : fPrinters(std::make_unique<TStringList>()), fCanvas(std::make_unique<TPrinterCanvas>(this)) {}

TPrinter::~TPrinter() {
    if (fPrinting)
        ::AbortDoc(fDC);
    FreeContext();
}

TStrings* TPrinter::Printers() {
    if (!fPrintersRead)
        ReadPrinters();
    return fPrinters.get();
}

void TPrinter::Refresh() {
    CheckNotPrinting();
    const AnsiString Selected = fPrinterIndex >= 0 ? fPrinters->Get(fPrinterIndex) : AnsiString();
    ReadPrinters();
    // The same printer stays selected when it is still there.
    fPrinterIndex = Selected.empty() ? -1 : fPrinters->IndexOf(Selected);
    if (fPrinterIndex < 0) {
        fDeviceMode.clear();
        FreeContext();
    }
}

void TPrinter::ReadPrinters() {
    fPrinters->Clear();
    fPrintersRead = true;
    constexpr DWORD Kinds = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD Needed = 0;
    DWORD Count = 0;
    ::EnumPrintersA(Kinds, nullptr, 4, nullptr, 0, &Needed, &Count);
    if (Needed == 0)
        return;
    // PRINTER_INFO_4A holds pointers: the buffer must be aligned for them.
    std::vector<PRINTER_INFO_4A> Buffer(Needed / sizeof(PRINTER_INFO_4A) + 1);
    if (!::EnumPrintersA(Kinds, nullptr, 4, reinterpret_cast<BYTE*>(Buffer.data()),
                         static_cast<DWORD>(Buffer.size() * sizeof(PRINTER_INFO_4A)), &Needed, &Count))
        RaiseSpoolerError("list the printers");
    for (DWORD I = 0; I < Count; ++I)
        fPrinters->Add(Buffer[I].pPrinterName);
}

void TPrinter::CheckNotPrinting() const {
    if (fPrinting)
        throw EPrinter(SPrinting);
}

void TPrinter::CheckPrinting() const {
    if (!fPrinting)
        throw EPrinter(SNotPrinting);
}

void TPrinter::SelectDefault() {
    char Name[MAX_PATH + 1] = {};
    DWORD Size = sizeof(Name);
    const int Index = ::GetDefaultPrinterA(Name, &Size) ? Printers()->IndexOf(Name) : -1;
    if (Index < 0)
        throw EPrinter(SNoDefaultPrinter);
    SetPrinterIndex(Index);
}

int TPrinter::PrinterIndex() {
    if (fPrinterIndex < 0)
        SelectDefault();
    return fPrinterIndex;
}

void TPrinter::SetPrinterIndex(int Value) {
    CheckNotPrinting();
    if (Value == -1) {
        SelectDefault();
        return;
    }
    if (Value < 0 || Value >= Printers()->Count())
        throw EPrinter(SInvalidPrinter);
    std::vector<std::uint8_t> Mode = DefaultDeviceMode(fPrinters->Get(Value));
    FreeContext();
    fPrinterIndex = Value;
    fDeviceMode = std::move(Mode);
}

AnsiString TPrinter::PrinterName() {
    return Printers()->Get(PrinterIndex());
}

std::vector<std::uint8_t> TPrinter::DeviceMode() {
    PrinterIndex();
    return fDeviceMode;
}

void TPrinter::SetPrinter(const AnsiString& Name, const std::vector<std::uint8_t>& DeviceMode) {
    CheckNotPrinting();
    int Index = Printers()->IndexOf(Name);
    if (Index < 0) {
        // Installed since the list was read.
        ReadPrinters();
        Index = fPrinters->IndexOf(Name);
    }
    if (Index < 0 || DeviceMode.size() < sizeof(DEVMODEA))
        throw EPrinter(SInvalidPrinter);
    FreeContext();
    fPrinterIndex = Index;
    fDeviceMode = DeviceMode;
}

HDC TPrinter::Handle() {
    if (!fDC) {
        const AnsiString Name = PrinterName();
        fDC = ::CreateDCA("WINSPOOL", Name.c_str(), nullptr, reinterpret_cast<const DEVMODEA*>(fDeviceMode.data()));
        if (!fDC)
            throw EPrinter(SInvalidPrinter);
    }
    return fDC;
}

void TPrinter::FreeContext() noexcept {
    fCanvas->SetHandle(nullptr);
    if (fDC)
        ::DeleteDC(fDC);
    fDC = nullptr;
}

TCanvas* TPrinter::Canvas() {
    return fCanvas.get();
}

int TPrinter::PageWidth() {
    return ::GetDeviceCaps(Handle(), HORZRES);
}

int TPrinter::PageHeight() {
    return ::GetDeviceCaps(Handle(), VERTRES);
}

void TPrinter::StartPage() {
    if (::StartPage(fDC) <= 0)
        RaiseSpoolerError("start a page");
    // Pen, brush and font are selected afresh on the new page.
    fCanvas->Refresh();
}

void TPrinter::EndPage() {
    if (::EndPage(fDC) <= 0)
        RaiseSpoolerError("end a page");
}

void TPrinter::BeginDoc() {
    CheckNotPrinting();
    HDC DC = Handle();
    DOCINFOA Info{};
    Info.cbSize = sizeof(Info);
    Info.lpszDocName = fTitle.c_str();
    if (::StartDocA(DC, &Info) <= 0)
        RaiseSpoolerError("start the document");
    fPrinting = true;
    fAborted = false;
    fPageNumber = 1;
    try {
        StartPage();
    } catch (...) {
        Abort();
        throw;
    }
}

void TPrinter::NewPage() {
    CheckPrinting();
    EndPage();
    StartPage();
    ++fPageNumber;
}

void TPrinter::EndDoc() {
    CheckPrinting();
    // The job ends whatever the spooler answers; a refusal is reported once the job is closed.
    fPrinting = false;
    fPageNumber = 0;
    const bool PageEnded = ::EndPage(fDC) > 0;
    const bool DocEnded = ::EndDoc(fDC) > 0;
    // The next job starts on a fresh context: the spooler refuses a second document on one that held a job.
    FreeContext();
    if (!PageEnded || !DocEnded)
        RaiseSpoolerError("end the document");
}

void TPrinter::Abort() {
    CheckPrinting();
    ::AbortDoc(fDC);
    FreeContext();
    fPrinting = false;
    fAborted = true;
    fPageNumber = 0;
}

TPrinter* Printer() {
    static const std::unique_ptr<TPrinter> Instance = std::make_unique<TPrinter>();
    return Instance.get();
}
