// Tab sets: tab geometry and hit testing, selection by mouse and in code through OnChange, the tab list's
// changes, and the selected and unselected colours in a DIB.
#include "platform/win/Tabs.h"

#include "platform/core/StringLists.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testhost;

namespace {

// Five tabs on a host form are clicked, selected in code, removed and painted, while a log records
// each question about a change and each click. The log can refuse one index, which shows that a
// change is asked for before it is made. Mouse positions are derived from the tabs' own
// rectangles, so the tests do not depend on the width of the captions.
struct TTabLog : TObject {
    std::vector<std::string> Events;
    // The one index that Changing turns down. The starting value -1 allows every real tab, but
    // would refuse a change to -1, no selection.
    int Refuse = -1;
    void Changing(TObject*, int NewTab, bool& AllowChange) {
        Events.push_back("change " + std::to_string(NewTab));
        AllowChange = NewTab != Refuse;
    }
    void Clicked(TObject*) { Events.push_back("click"); }
};

class TabsTest : public ::testing::Test {
protected:
    THost Host;
    TTabLog Log;
    TTabSet* Tabs = nullptr;

    void SetUp() override {
        Tabs = new TTabSet(Host.Form());
        Tabs->SetBounds(0, 100, 300, 21);
        Tabs->SetParent(Host.Form());
        Tabs->Tabs()->SetText("FM\nSM\nBM\nPM\nKM");
        // Attached after the list is filled, so that filling it leaves nothing in the log.
        Tabs->OnChange = {&Log, &TTabLog::Changing};
        Tabs->OnClick = {&Log, &TTabLog::Clicked};
    }
    TPoint Middle(int Index) {
        const TRect R = Tabs->TabRect(Index);
        return {(R.Left + R.Right) / 2, R.Height() / 2};
    }
};

TEST_F(TabsTest, TabsFollowEachOtherOverlappingAndAreHitWhereTheyShow) {
    for (int I = 1; I < Tabs->Tabs()->Count(); ++I) {
        const TRect Before = Tabs->TabRect(I - 1), Here = Tabs->TabRect(I);
        EXPECT_GT(Here.Left, Before.Left);
        EXPECT_LT(Here.Left, Before.Right) << "neighbours share a slope";
        EXPECT_EQ(Tabs->ItemAtPos(Middle(I)), I);
    }
    EXPECT_EQ(Tabs->ItemAtPos({1, 5}), -1) << "left of the first tab";
    EXPECT_EQ(Tabs->ItemAtPos({Middle(0).X, Tabs->TabRect(0).Bottom + 1}), -1) << "below the tabs";
    // Five tabs have the indexes 0 to 4, so 5 is the first without a tab and gives an empty
    // rectangle.
    EXPECT_EQ(Tabs->TabRect(5), TRect{});
}

TEST_F(TabsTest, AClickedTabIsAskedForThenSelectedThenClicked) {
    const TPoint P = Middle(2);
    Click(Tabs, P.X, P.Y);
    EXPECT_EQ(Tabs->TabIndex(), 2);
    // A refused change leaves tab 2 selected, yet the click is still reported after the question.
    Log.Refuse = 4;
    Click(Tabs, Middle(4).X, Middle(4).Y);
    EXPECT_EQ(Tabs->TabIndex(), 2);
    EXPECT_EQ(Log.Events, (std::vector<std::string>{"change 2", "click", "change 4", "click"}));
}

TEST_F(TabsTest, SettingTheIndexInCodeAsksToo) {
    Tabs->SetTabIndex(1);
    Log.Refuse = 3;
    SetPropText(Tabs, "TabIndex", "3");
    EXPECT_EQ(GetPropText(Tabs, "TabIndex"), "1");
    // 5 equals the tab count and -2 lies below -1, the value for no selection. Both throw before
    // OnChange is asked, so neither appears in the log.
    EXPECT_THROW(Tabs->SetTabIndex(5), EListError);
    EXPECT_THROW(Tabs->SetTabIndex(-2), EListError);
    Tabs->SetTabIndex(-1);
    EXPECT_EQ(Log.Events, (std::vector<std::string>{"change 1", "change 3", "change -1"}));
}

TEST_F(TabsTest, RemovedTabsTakeTheSelectionAlongWithoutAsking) {
    Tabs->SetTabIndex(4);
    // Selecting tab 4 has itself logged a question; only what the removals cause may count.
    Log.Events.clear();
    Tabs->Tabs()->Delete(4);
    EXPECT_EQ(Tabs->TabIndex(), 3);
    Tabs->Tabs()->Clear();
    EXPECT_EQ(Tabs->TabIndex(), -1);
    EXPECT_TRUE(Log.Events.empty());
}

TEST_F(TabsTest, TheSelectedTabShowsItsColourOverTheOthersAndTheBackground) {
    Tabs->SetSelectedColor(clYellow);
    Tabs->SetUnselectedColor(clAqua);
    Tabs->SetBackgroundColor(clLime);
    // Without dithering the background is one plain colour, so a single pixel can be compared.
    Tabs->SetDitherBackground(false);
    Tabs->SetTabIndex(1);
    auto Surface = PaintControl(Tabs);
    EXPECT_EQ(Surface->Pixel(Middle(1).X, 3), clYellow);
    EXPECT_EQ(Surface->Pixel(Middle(1).X, 0), clYellow) << "the selected tab opens upwards";
    EXPECT_EQ(Surface->Pixel(Middle(0).X - 4, 3), clAqua);
    EXPECT_EQ(Surface->Pixel(299, 20), clLime);

    Tabs->SetDitherBackground(true);
    auto Dithered = PaintControl(Tabs);
    // The rectangle is 10 by 6 pixels, 60 in all; dithering leaves half of them, 30, in the
    // background colour.
    EXPECT_EQ(Dithered->CountColor(Rect(290, 15, 300, 21), clLime), 30);
}

} // namespace
