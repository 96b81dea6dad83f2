// Margins in every unit, their pixel positions on an A4 page at 300 dots per inch, mirrored even pages, and a
// measured printer.
#include "editor/SrcEditPrintMargins.h"

#include <gtest/gtest.h>

// Checks how margins turn into numbers. Margins are written and read in the current unit, then
// PreparePage combines them with the printer's offsets and resolution into pixel fields for one
// page. The printer values come from the defaults or from a hook that a test installs and must put
// back.
TEST(SrcEditPrintMargins, UnitsChangeHowMarginsReadNotWhatTheyAre) {
    const struct {
        TUnitSystem Unit;
        double LeftReads; // 25 mm
        double Written;
        // Top read back in millimetres: 500 thousandths are half an inch, so 12.7.
        double WrittenMm;
    } Cases[] = {
        {usMM, 25, 12, 12},
        {usCM, 2.5, 1.5, 15},
        {usInch, 25 / 25.4, 1, 25.4},
        {muThousandthsOfInches, 25 / 25.4 * 1000, 500, 12.7},
    };
    for (const auto& C : Cases) {
        TSrcEditPrintMargins Margins;
        Margins.SetUnitSystem(C.Unit);
        EXPECT_DOUBLE_EQ(Margins.Left(), C.LeftReads) << int(C.Unit);
        Margins.Set(TSrcEditPrintMargins::mTop, C.Written);
        // Reading in another unit than the one written shows that Set converted the value; a
        // stored raw 1.5 cm would read 1.5 here, not 15.
        Margins.SetUnitSystem(usMM);
        EXPECT_DOUBLE_EQ(Margins.Top(), C.WrittenMm) << int(C.Unit);
    }
}

TEST(SrcEditPrintMargins, PixelPositionsOfPlainAndMirroredPages) {
    TSrcEditPrinterInfo Printer;
    Printer.UpdatePrinter(nullptr); // no printer: A4 at 300 dpi
    TSrcEditPrintMargins Margins;
    Margins.Set(TSrcEditPrintMargins::mGutter, 5);
    Margins.SetMirrorMargins(true);
    const struct {
        int Page;
        int LineNumberWidth;
        int Left, Right;
    } Cases[] = {{1, 0, 289, 2239}, {2, 0, 112, 2062}, {3, 40, 329, 2239}};
    // Page 2 swaps the side margins and puts the gutter on the right, so the text keeps its width:
    // 2239 - 289 = 2062 - 112 = 1950. Page 3 is odd again, and the 40 pixels for line numbers move
    // only its left edge, 289 + 40 = 329.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Page);
        Margins.PreparePage(C.Page, Printer, C.LineNumberWidth);
        EXPECT_EQ(Margins.PixLeft, C.Left);
        EXPECT_EQ(Margins.PixRight, C.Right);
        EXPECT_EQ(Margins.PixTop, 245);
        EXPECT_EQ(Margins.PixBottom, 3162);
        EXPECT_EQ(Margins.PixHeader, 127);
        EXPECT_EQ(Margins.PixFooter, 3280);
        EXPECT_EQ(Margins.PixHFInternalMargin, 6);
        // 5 mm * 300 / 25.4 = 59.06, rounded to 59.
        EXPECT_EQ(Margins.PixGutter, 59);
        EXPECT_EQ(Margins.PixLeftHFTextIndent, C.Left + 24);
        EXPECT_EQ(Margins.PixRightHFTextIndent, C.Right - 24);
    }
    TSrcEditPrintMargins Copy;
    Copy.Assign(&Margins);
    EXPECT_TRUE(Copy.MirrorMargins());
    EXPECT_DOUBLE_EQ(Copy.Gutter(), 5);
}

TEST(SrcEditPrinterInfo, MeasuresThePrinterOnFirstUse) {
    const TPrinterCapsHook Previous = SetPrinterCapsHook([](TPrinterDeviceCaps& Caps) {
        Caps = {1000, 2000, 900, 1800, 40, 60, 254, 127};
        return true;
    });
    TSrcEditPrinterInfo Printer;
    // What the printable area and the left offset leave of the paper: 1000 - 900 - 40 = 60, and
    // below it 2000 - 1800 - 60 = 140.
    EXPECT_EQ(Printer.RightOffset(), 60);
    EXPECT_EQ(Printer.BottomOffset(), 140);
    EXPECT_EQ(Printer.PixFromLeft(10), 60);  // 100 - 40
    EXPECT_EQ(Printer.PixFromTop(10), -10);  // 50 - 60
    EXPECT_EQ(Printer.PixFromRight(6.5), 5); // 65 - 60
    // A printer list without printers gives the defaults.
    SetPrinterCapsHook([](TPrinterDeviceCaps&) { return false; });
    TSrcEditPrinterInfo Default;
    EXPECT_EQ(Default.RightOffset(), 58);
    EXPECT_EQ(Default.PixFromBottom(0), -50);
    // The hook outlives this test, so the earlier one goes back; a failed EXPECT does not return,
    // so this line is still reached.
    SetPrinterCapsHook(Previous);
}
