// Creating and freeing each wrapper of a system control a thousand times leaves no GDI or USER handle and no
// window behind. A program of its own: under Wine the cycles take minutes, and it runs beside the other tests.
#include "platform/win/ComCtrls.h"
#include "tests/platform/win/NativeControlTesting.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;
using namespace nativetest;

namespace {

TEST(NativeControlHandles, CreatingAndFreeingEachControlAThousandTimesLeaksNoHandle) {
    TImageList Images(nullptr);
    // A hidden parent spares the system the painting of every window the cycles make.
    TForm Parent(nullptr);
    Parent.HandleNeeded();
    for (const auto& Case : StateCases()) {
        auto Cycle = [&] {
            TWinControl* Control = Case.Make(&Parent);
            if (auto* Tree = As<TTreeView>(Control))
                Tree->SetImages(&Images);
            if (auto* Bar = As<TToolBar>(Control))
                Bar->SetImages(&Images);
            Case.Describe(Control);
            delete Control;
        };
        Cycle(); // caches made on first use stay
        const THandleCensus Before;
        for (int I = 0; I < 1000; ++I)
            Cycle();
        const THandleCensus After;
        // The system's counters answer 0 under some systems; the other counts stand in for them there.
        EXPECT_EQ(After.GdiObjects, Before.GdiObjects) << Case.What;
        EXPECT_EQ(After.UserObjects, Before.UserObjects) << Case.What;
        EXPECT_EQ(After.Windows, Before.Windows) << Case.What;
        EXPECT_EQ(After.LibraryWindows, Before.LibraryWindows) << Case.What;
        EXPECT_EQ(After.Graphics, Before.Graphics) << Case.What;
        EXPECT_EQ(After.Brushes, Before.Brushes) << Case.What;
    }
}

} // namespace
