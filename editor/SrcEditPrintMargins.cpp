/*
 * Keeps the page margins in millimetres and turns them into pixel positions for one page. Get and
 * Set convert through the current unit, so changing the unit leaves the stored margins alone.
 * PreparePage has to run for each page when margins are mirrored, since its results depend on the
 * page number.
 */
#include "editor/SrcEditPrintMargins.h"

#include "platform/core/Rounding.h"

#include <algorithm>

namespace {

// Indexed by TUnitSystem, so the order must match that enum. A margin set as 1 in usInch is stored
// as 25.4 and reads 2.54 in usCM.
constexpr double MmPerUnit[] = {1, 10, 25.4, 25.4 / 1000};

} // namespace

void TSrcEditPrintMargins::Assign(TPersistent* Source) {
    if (auto* Other = dynamic_cast<TSrcEditPrintMargins*>(Source)) {
        std::copy(std::begin(Other->fMm), std::end(Other->fMm), std::begin(fMm));
        fMirrorMargins = Other->fMirrorMargins;
        fUnitSystem = Other->fUnitSystem;
        return;
    }
    TPersistent::Assign(Source);
}

double TSrcEditPrintMargins::Get(TMargin Margin) const {
    return fMm[Margin] / MmPerUnit[fUnitSystem];
}

void TSrcEditPrintMargins::Set(TMargin Margin, double Value) {
    fMm[Margin] = Value * MmPerUnit[fUnitSystem];
}

void TSrcEditPrintMargins::PreparePage(int PageNum, TSrcEditPrinterInfo& PrinterInfo, int LineNumberWidth) {
    const double Gutter = fMm[mGutter];
    // The gutter stays with the left margin when the sides swap. Left 25, right 15 and gutter 10
    // give 35 and 15 on odd pages, 15 and 35 on even ones.
    if (fMirrorMargins && PageNum % 2 == 0) {
        PixLeft = PrinterInfo.PixFromLeft(fMm[mRight]);
        PixRight = PrinterInfo.PrintableWidth() - PrinterInfo.PixFromRight(fMm[mLeft] + Gutter);
    } else {
        PixLeft = PrinterInfo.PixFromLeft(fMm[mLeft] + Gutter);
        PixRight = PrinterInfo.PrintableWidth() - PrinterInfo.PixFromRight(fMm[mRight]);
    }
    PixLeft += LineNumberWidth;
    PixTop = PrinterInfo.PixFromTop(fMm[mTop]);
    PixBottom = PrinterInfo.PrintableHeight() - PrinterInfo.PixFromBottom(fMm[mBottom]);
    PixHeader = PrinterInfo.PixFromTop(fMm[mHeader]);
    PixFooter = PrinterInfo.PrintableHeight() - PrinterInfo.PixFromBottom(fMm[mFooter]);
    PixHFInternalMargin = RoundHalfEven(PrinterInfo.PixelsPerMmY() * fMm[mHFInternalMargin]);
    PixGutter = RoundHalfEven(PrinterInfo.PixelsPerMmX() * Gutter);
    PixRightHFTextIndent = PixRight - RoundHalfEven(PrinterInfo.PixelsPerMmX() * fMm[mRightHFTextIndent]);
    PixLeftHFTextIndent = PixLeft + RoundHalfEven(PrinterInfo.PixelsPerMmX() * fMm[mLeftHFTextIndent]);
}
