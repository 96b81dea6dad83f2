#include "editor/SrcEditPrinterInfo.h"

#include "platform/core/Rounding.h"

namespace {

TPrinterCapsHook& CapsHook() {
    static TPrinterCapsHook Hook = nullptr;
    return Hook;
}

} // namespace

TPrinterCapsHook SetPrinterCapsHook(TPrinterCapsHook Hook) noexcept {
    const TPrinterCapsHook Previous = CapsHook();
    CapsHook() = Hook;
    return Previous;
}

void TSrcEditPrinterInfo::Take(const TPrinterDeviceCaps& Caps) {
    fPhysicalWidth = Caps.PhysicalWidth;
    fPhysicalHeight = Caps.PhysicalHeight;
    fPrintableWidth = Caps.PrintableWidth;
    fPrintableHeight = Caps.PrintableHeight;
    fLeftOffset = Caps.LeftOffset;
    fRightOffset = fPhysicalWidth - fPrintableWidth - fLeftOffset;
    fTopOffset = Caps.TopOffset;
    fBottomOffset = fPhysicalHeight - fPrintableHeight - fTopOffset;
    fDpiX = Caps.DpiX;
    fDpiY = Caps.DpiY;
    fPixelsPerMmX = static_cast<float>(fDpiX / 25.4);
    fPixelsPerMmY = static_cast<float>(fDpiY / 25.4);
}

void TSrcEditPrinterInfo::FillDefault() {
    Take({2481, 3507, 2358, 3407, 65, 50, 300, 300});
}

void TSrcEditPrinterInfo::UpdatePrinter() {
    TPrinterDeviceCaps Caps;
    UpdatePrinter(CapsHook() && CapsHook()(Caps) ? &Caps : nullptr);
}

void TSrcEditPrinterInfo::UpdatePrinter(const TPrinterDeviceCaps* Caps) {
    fMeasured = true;
    if (Caps)
        Take(*Caps);
    else
        FillDefault();
}

TSrcEditPrinterInfo& TSrcEditPrinterInfo::Measured() {
    if (!fMeasured)
        UpdatePrinter();
    return *this;
}

int TSrcEditPrinterInfo::PixFromLeft(double Mm) {
    return RoundHalfEven(Mm * PixelsPerMmX() - fLeftOffset);
}

int TSrcEditPrinterInfo::PixFromRight(double Mm) {
    return RoundHalfEven(Mm * PixelsPerMmX() - fRightOffset);
}

int TSrcEditPrinterInfo::PixFromTop(double Mm) {
    return RoundHalfEven(Mm * PixelsPerMmY() - fTopOffset);
}

int TSrcEditPrinterInfo::PixFromBottom(double Mm) {
    return RoundHalfEven(Mm * PixelsPerMmY() - fBottomOffset);
}
