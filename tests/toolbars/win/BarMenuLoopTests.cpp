// Tests of the modal menu loop run for real: scripted mouse and key input reaches a toolbar-like host's
// view through the loop, which hot-tracks, moves by keys, matches accelerators, opens and closes submenus
// on their timers, ends on Escape, Alt, F10, a press outside, capture loss or a quit message, and delivers
// the chosen item's click after it has ended.
#include "tests/toolbars/win/BarViewTestSupport.h"

#include "platform/win/ExceptionSink.h"

#include <gtest/gtest.h>

using namespace bartest;

namespace {

class MenuLoopTest : public ::testing::Test {
protected:
    MenuLoopTest() : View(Bar->View()) {
        File = Bar->AddItem("&File", {tbsfSubmenu});
        Open = Bar->AddItem("&Open", {}, File);
        Save = Bar->AddItem("&Save", {}, File);
        Edit = Bar->AddItem("&Edit", {tbsfSubmenu});
        Undo = Bar->AddItem("&Undo", {}, Edit);
        Run = Bar->AddItem("&Run");
        for (TBarCustomItem* Item : {Open, Save, Undo, Run})
            Item->OnClick = {this, &MenuLoopTest::Clicked};
    }

    void Clicked(TObject* Sender) {
        Clicks.push_back(static_cast<TBarCustomItem*>(Sender));
        ClickedInsideLoop = ::GetCapture() != nullptr || View->State().Contains(vsInMenuLoop);
    }
    TPoint At(TBarCustomItem* Item) const { return Bar->CentreOf(Item); }
    // The view of the popup open below View (or below the popup of that).
    TBarView* Popup(int Depth = 1) const {
        TBarView* Result = View;
        for (int I = 0; I < Depth && Result; ++I)
            Result = Result->OpenViewerView();
        return Result;
    }
    TPoint InPopup(TBarCustomItem* Item, int Depth = 1) const {
        TBarView* P = Popup(Depth);
        const TRect& R = P->Find(Item)->BoundsRect();
        return P->Window()->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    }
    TBarCustomItem* SelectedIn(TBarView* V) const { return V && V->Selected() ? V->Selected()->Item() : nullptr; }
    void ExpectLoopGone() {
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_FALSE(View->State().Contains(vsInMenuLoop));
        EXPECT_EQ(View->OpenViewerWindow(), nullptr);
        EXPECT_TRUE(Script.Failures().empty()) << Script.Failures().front();
    }

    TPinnedSystem System;
    testhost::THost Host;
    TViewHost* Bar = new TViewHost(Host.Form());
    TBarView* View;
    TBarCustomItem* File;
    TBarCustomItem* Open;
    TBarCustomItem* Save;
    TBarCustomItem* Edit;
    TBarCustomItem* Undo;
    TBarCustomItem* Run;
    std::vector<TBarCustomItem*> Clicks;
    bool ClickedInsideLoop = false;
    TMenuScript Script;
};

TEST_F(MenuLoopTest, AClickOnAButtonIsDeliveredAfterTheLoop) {
    Script.Click(Bar, At(Run));
    Script.Run();
    EXPECT_EQ(Clicks, std::vector<TBarCustomItem*>{Run});
    EXPECT_FALSE(ClickedInsideLoop);
    EXPECT_TRUE(System.Sounds.empty()) << "a toolbar click plays no menu sound";
    ExpectLoopGone();
}

} // namespace
