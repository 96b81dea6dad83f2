// A thousand pages added, painted and removed leave no GDI or USER handle behind, at every tab position (the
// side positions paint with a turned font). A program of its own: the cycles take a while under Wine.
#include "controls/DocPageControl.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

TEST(DocTabHandles, AddingPaintingAndRemovingAThousandPagesLeaksNoHandle) {
    THost Host;
    for (TTabPosition Position : {tpTop, tpLeft}) {
        auto* Pages = new TDocPageControl(Host.Form());
        Pages->SetTabPosition(Position);
        Pages->SetParent(Host.Form());
        Pages->SetTabHoverColor(0x00FFFF);
        auto* Kept = new TDocTabSheet(Host.Form());
        Kept->SetCaption("Kept");
        Kept->SetPageControl(Pages);
        auto Cycle = [&] {
            auto* Page = new TDocTabSheet(Host.Form());
            Page->SetCaption("Document");
            Page->SetShowClose(true);
            Page->SetTabColorTo(0xFF0000);
            Page->SetPageControl(Pages);
            Pages->SetActivePage(Page);
            Pages->Repaint();
            delete Page;
            Pages->Repaint();
        };
        Cycle(); // caches made on first use stay
        const THandleCensus Before;
        for (int I = 0; I < 1000; ++I)
            Cycle();
        const THandleCensus After;
        // The system's counters answer 0 under some systems; the other counts stand in for them there.
        EXPECT_EQ(After.GdiObjects, Before.GdiObjects) << Position;
        EXPECT_EQ(After.UserObjects, Before.UserObjects) << Position;
        EXPECT_EQ(After.Windows, Before.Windows) << Position;
        EXPECT_EQ(After.Graphics, Before.Graphics) << Position;
        EXPECT_EQ(After.Brushes, Before.Brushes) << Position;
        delete Pages;
    }
}

} // namespace
