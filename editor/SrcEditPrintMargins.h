// The page margins of printing: stored in millimetres, read and written in a chosen unit, and turned into
// pixel positions for one page (mirrored on even pages when asked).
#pragma once

#include "editor/SrcEditPrinterInfo.h"
#include "platform/core/Components.h"

#include <cstdint>

enum TUnitSystem : std::uint8_t { usMM, usCM, usInch, muThousandthsOfInches };

class TSrcEditPrintMargins : public TPersistent {
    QUILL_CLASS(TSrcEditPrintMargins, TPersistent)

public:
    enum TMargin : std::uint8_t {
        mLeft,
        mRight,
        mTop,
        mBottom,
        mHeader,
        mFooter,
        mLeftHFTextIndent,
        mRightHFTextIndent,
        mHFInternalMargin,
        mGutter
    };

    void Assign(TPersistent* Source) override;

    // In the unit of UnitSystem.
    double Get(TMargin Margin) const;
    void Set(TMargin Margin, double Value);
    double Left() const { return Get(mLeft); }
    double Right() const { return Get(mRight); }
    double Top() const { return Get(mTop); }
    double Bottom() const { return Get(mBottom); }
    double Header() const { return Get(mHeader); }
    double Footer() const { return Get(mFooter); }
    double Gutter() const { return Get(mGutter); }

    TUnitSystem UnitSystem() const noexcept { return fUnitSystem; }
    void SetUnitSystem(TUnitSystem Value) noexcept { fUnitSystem = Value; }
    bool MirrorMargins() const noexcept { return fMirrorMargins; }
    void SetMirrorMargins(bool Value) noexcept { fMirrorMargins = Value; }

    // The pixel positions for page PageNum (from 1). LineNumberWidth is the printed width of the widest line
    // number and ": " when the numbers sit inside the text area, else 0.
    void PreparePage(int PageNum, TSrcEditPrinterInfo& PrinterInfo, int LineNumberWidth);

    int PixLeft = 0;
    int PixRight = 0;
    int PixTop = 0;
    int PixBottom = 0;
    int PixHeader = 0;
    int PixFooter = 0;
    int PixLeftHFTextIndent = 0;
    int PixRightHFTextIndent = 0;
    int PixHFInternalMargin = 0;
    int PixGutter = 0;

private:
    double fMm[10] = {25, 15, 25, 25, 15, 15, 2, 2, 0.5, 0};
    bool fMirrorMargins = false;
    TUnitSystem fUnitSystem = usMM;
};
