// The printer's page geometry and resolution, and millimetres turned into pixels relative to the printable
// area's top-left corner (where the printer's drawing origin lies).
#pragma once

// What the printer reports; the Win32 build installs a hook that asks the current printer.
struct TPrinterDeviceCaps {
    int PhysicalWidth = 0;
    int PhysicalHeight = 0;
    int PrintableWidth = 0;
    int PrintableHeight = 0;
    int LeftOffset = 0;
    int TopOffset = 0;
    int DpiX = 0;
    int DpiY = 0;
};
// False when no printer is installed. Returns the hook it replaces; null means no printer.
using TPrinterCapsHook = bool (*)(TPrinterDeviceCaps& Caps);
TPrinterCapsHook SetPrinterCapsHook(TPrinterCapsHook Hook) noexcept;

class TSrcEditPrinterInfo {
public:
    // Measures the current printer, or takes an A4 page at 300 dots per inch when there is none.
    void UpdatePrinter();
    // Takes what a printing layer of one's own reports; null takes the defaults.
    void UpdatePrinter(const TPrinterDeviceCaps* Caps);
    void FillDefault();

    int PixFromLeft(double Mm);
    int PixFromRight(double Mm);
    int PixFromTop(double Mm);
    int PixFromBottom(double Mm);

    int PhysicalWidth() { return Measured().fPhysicalWidth; }
    int PhysicalHeight() { return Measured().fPhysicalHeight; }
    int PrintableWidth() { return Measured().fPrintableWidth; }
    int PrintableHeight() { return Measured().fPrintableHeight; }
    int LeftOffset() { return Measured().fLeftOffset; }
    int RightOffset() { return Measured().fRightOffset; }
    int TopOffset() { return Measured().fTopOffset; }
    int BottomOffset() { return Measured().fBottomOffset; }
    int DpiX() { return Measured().fDpiX; }
    int DpiY() { return Measured().fDpiY; }
    float PixelsPerMmX() { return Measured().fPixelsPerMmX; }
    float PixelsPerMmY() { return Measured().fPixelsPerMmY; }

private:
    TSrcEditPrinterInfo& Measured();
    void Take(const TPrinterDeviceCaps& Caps);

    int fPhysicalWidth = 0;
    int fPhysicalHeight = 0;
    int fPrintableWidth = 0;
    int fPrintableHeight = 0;
    int fLeftOffset = 0;
    int fRightOffset = 0;
    int fTopOffset = 0;
    int fBottomOffset = 0;
    int fDpiX = 0;
    int fDpiY = 0;
    float fPixelsPerMmX = 0;
    float fPixelsPerMmY = 0;
    bool fMeasured = false;
};
