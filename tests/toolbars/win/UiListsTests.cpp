// Lists in popups: a string list's size and scroll bar, its entries worked by keys, mouse, wheel and scroll bar
// inside a real menu loop (a chosen entry clicks the list without the menu sound), auto-scrolling while dragging
// beyond it, ItemIndex writes, and the scroll bar's zones.
#include "tests/toolbars/win/BarViewTestSupport.h"

#include "toolbars/UiLists.h"

#include <gtest/gtest.h>

using namespace bartest;

namespace {

// The arrows take 17 pixels at each end, so Length 134 leaves a track of 100, from 17 to 117. The
// thumb is that track times Window / Range: 100 * 8 / 20 = 40. The last position is Range -
// Window, 20 - 8 = 12, and there the thumb ends at 117.
TEST(UiScrollBarZones, ThumbAndPagesFollowRangeWindowAndPosition) {
    struct TCase {
        const char* What;
        int Length;
        int Range;
        int Window;
        int Position;
        TRect Thumb; // empty: no thumb
    };
    const int T = 17;
    // With a range of 1000 the share would be under one pixel, so the minimum of 8 takes over.
    // Length 46 leaves a track of 46 - 34 = 12, one short of the 13 that a thumb needs.
    const TCase Cases[] = {
        {"thumb in proportion", 134, 20, 8, 0, TRect(0, 17, 17, 17 + 40)},
        {"at the end", 134, 20, 8, 12, TRect(0, 117 - 40, 17, 117)},
        {"never shorter than 8", 134, 1000, 8, 992, TRect(0, 117 - 8, 17, 117)},
        {"no thumb when all fits", 134, 8, 8, 0, TRect()},
        {"no thumb in a track under 13", 46, 20, 8, 0, TRect()},
    };
    for (const TCase& C : Cases) {
        TUiScrollBar Bar;
        Bar.SetBounds(TRect(0, 0, T, C.Length));
        Bar.SetRange(C.Range);
        Bar.SetWindow(C.Window);
        Bar.SetPosition(C.Position);
        EXPECT_EQ(Bar.Zone(uszThumb), C.Thumb) << C.What;
        if (C.Thumb.IsEmpty()) {
            EXPECT_FALSE(Bar.Zone(uszTrack).IsEmpty()) << C.What << ": the plain track";
            continue;
        }
        EXPECT_EQ(Bar.Zone(uszPageBefore).Bottom, C.Thumb.Top) << C.What;
        EXPECT_EQ(Bar.Zone(uszPageAfter).Top, C.Thumb.Bottom) << C.What;
    }
}

TEST(UiScrollBarZones, PositionStaysInRangeAndOnlyUserChangesReport) {
    TUiScrollBar Bar;
    Bar.SetBounds(TRect(0, 0, 17, 134));
    Bar.SetRange(20);
    Bar.SetWindow(8);
    int Changes = 0;
    struct TSink : TObject {
        int* Count;
        void Changed(TObject*) { ++*Count; }
    } Sink;
    Sink.Count = &Changes;
    Bar.OnChange = {&Sink, &TSink::Changed};
    Bar.SetPosition(50);
    EXPECT_EQ(Bar.Position(), 12);
    EXPECT_EQ(Changes, 0) << "a program's change is not reported";
    // UserChange takes a new position, not a step: a step of -4 from 12 would give 8, whereas -4
    // as a position is cut to 0.
    Bar.UserChange(-4);
    EXPECT_EQ(Bar.Position(), 0);
    EXPECT_EQ(Changes, 1);
    Bar.SetRange(-3);
    EXPECT_EQ(Bar.Range(), 0);
    EXPECT_EQ(Bar.Position(), 0);
}

// Fixture with a menu bar whose File submenu holds a list of 20 entries. The point and timer
// helpers work only while that submenu is open, because Viewer() looks in the open popup and is
// null without one.
class ListTest : public ::testing::Test {
public:
    ListTest() {
        File = Bar->AddItem("&File", {tbsfSubmenu});
        List = new TUiStringList(Bar);
        for (int I = 0; I < 20; ++I)
            List->Strings()->Add("Entry " + std::to_string(I));
        File->Add(List);
        List->OnClick = {this, &ListTest::Clicked};
        List->OnChange = {this, &ListTest::Changed};
    }
    // Records ItemIndex as it stands when OnClick fires, so the tests also show that the index is
    // set before the click is reported.
    void Clicked(TObject*) { Clicks.push_back(List->ItemIndex()); }
    void Changed(TObject*) { ++Changes; }
    TBarView* Popup() const { return Bar->View()->OpenViewerView(); }
    TUiCustomListViewer* Viewer() const {
        return Popup() ? dynamic_cast<TUiCustomListViewer*>(Popup()->Find(List)) : nullptr;
    }
    // A screen point of the list's viewer: entry Row's centre, or Dy below its bottom edge.
    TPoint AtRow(int Row) const {
        const TRect& R = Viewer()->BoundsRect();
        // Row counts from the first visible entry, not from entry 0: with TopIndex 8, row 3 is
        // entry 11.
        const int Y = R.Top + Row * Viewer()->ItemHeight() + Viewer()->ItemHeight() / 2;
        return Popup()->Window()->ClientToScreen({R.Left + 20, Y});
    }
    TPoint Below(int Dy) const {
        const TRect& R = Viewer()->BoundsRect();
        return Popup()->Window()->ClientToScreen({R.Left + 20, R.Bottom - 1 + Dy});
    }
    TPoint OnScrollBar(int Y) const {
        const TRect& R = Viewer()->BoundsRect();
        return Popup()->Window()->ClientToScreen({R.Right - 3, R.Top + Y});
    }
    // Looks up the pinned timers by window and id; 0 stands for a timer that is not running.
    unsigned TimerInterval(UINT_PTR Id) const {
        auto It = System.Timers.find({Viewer()->ScrollBar()->TimerWindow(), Id});
        return It == System.Timers.end() ? 0 : It->second;
    }
    // Sends WM_TIMER straight to the timer's window, so the tick is handled before the call
    // returns and no test waits for real time.
    void FireScrollTimer(UINT_PTR Id) { ::SendMessageA(Viewer()->ScrollBar()->TimerWindow(), WM_TIMER, Id, 0); }

    TPinnedSystem System;
    // Declared before Bar, since members are built in this order and Bar's initializer calls
    // Host.Form().
    testhost::THost Host;
    TViewHost* Bar = new TViewHost(Host.Form());
    TBarCustomItem* File;
    TUiStringList* List;
    std::vector<int> Clicks;
    int Changes = 0;
    TMenuScript Script;
};

// Twenty strings are cut to 8 rows, three get 3 rows, and an empty list still keeps the height of
// one row.
TEST_F(ListTest, TheListShowsAtMostMaxVisibleItemsWithAScrollBar) {
    struct TCase {
        int Strings;
        int Rows;
        bool ScrollBar;
    };
    for (const TCase C : {TCase{20, 8, true}, TCase{3, 3, false}, TCase{0, 1, false}}) {
        List->Strings()->Clear();
        for (int I = 0; I < C.Strings; ++I)
            List->Strings()->Add("Entry " + std::to_string(I));
        TViewHost Host2(Host.Form(), false);
        auto* Copy = new TUiStringList(&Host2);
        Copy->SetStrings(List->Strings());
        Host2.Root()->Add(Copy);
        Host2.View()->ValidatePositions();
        auto* V = dynamic_cast<TUiCustomListViewer*>(Host2.View()->Find(Copy));
        ASSERT_NE(V, nullptr);
        EXPECT_EQ(V->VisibleCount(), C.Rows) << C.Strings;
        EXPECT_EQ(V->BoundsRect().Height(), C.Rows * V->ItemHeight()) << C.Strings;
        EXPECT_EQ(V->ScrollBarWidth() > 0, C.ScrollBar) << C.Strings;
        EXPECT_EQ(V->ItemHeight(), ViewFontMetrics().tmHeight + 2);
    }
}

// The steps run in Script.Run, so positions come from lambdas: the popup that AtRow measures does
// not exist until the click on File has run. After End and Down the entry is 19; Home and Page
// Down lead to 0 and 8, and Up to 7, the entry that Enter clicks.
TEST_F(ListTest, KeysWalkTheEntriesAndEnterChoosesOne) {
    Script.Click(Bar, Bar->CentreOf(File))
        .MoveTo([&] { return AtRow(2); })
        .Then([&] {
            ASSERT_NE(Viewer(), nullptr);
            EXPECT_EQ(Viewer()->HoverIndex(), 2) << "the highlight follows the mouse";
        })
        .Key(VK_DOWN)
        .Then([&] { EXPECT_EQ(List->ItemIndex(), 3); })
        .Key(VK_END)
        .Then([&] {
            EXPECT_EQ(List->ItemIndex(), 19);
            EXPECT_EQ(Viewer()->TopIndex(), 12) << "the list scrolls to show the entry";
        })
        .Key(VK_DOWN)
        .Then([&] { EXPECT_EQ(List->ItemIndex(), 19) << "kept within the entries"; })
        .Key(VK_HOME)
        .Key(VK_NEXT)
        .Then([&] { EXPECT_EQ(List->ItemIndex(), 8); })
        .Key(VK_UP)
        .Key(VK_RETURN);
    Script.Run();
    EXPECT_EQ(Clicks, std::vector<int>{7});
    EXPECT_TRUE(Script.Failures().empty());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ListTest, AClickedEntryBecomesItemIndexWithoutTheMenuSound) {
    Script.Click(Bar, Bar->CentreOf(File)).MoveTo([&] { return AtRow(4); }).Press().Release();
    Script.Run();
    EXPECT_EQ(Clicks, std::vector<int>{4});
    EXPECT_TRUE(std::find(System.Sounds.begin(), System.Sounds.end(), "MenuCommand") == System.Sounds.end());
    EXPECT_EQ(Popup(), nullptr) << "the menu closed";
}

// The point 3 pixels above the viewer's bottom lies on the down arrow. The press scrolls once and
// starts a 500 ms delay; the first tick scrolls again and shortens the timer to 100 ms, and the
// release stops it.
TEST_F(ListTest, TheScrollBarAndTheWheelScrollWithoutClosingTheMenu) {
    Script.Click(Bar, Bar->CentreOf(File))
        .MoveTo([&] { return OnScrollBar(Viewer()->BoundsRect().Height() - 3); })
        .Press()
        .Then([&] {
            EXPECT_EQ(Viewer()->TopIndex(), 1) << "the down arrow scrolls at once";
            EXPECT_EQ(TimerInterval(UiScrollRepeatTimer), 500u);
            FireScrollTimer(UiScrollRepeatTimer);
            EXPECT_EQ(Viewer()->TopIndex(), 2) << "and repeats";
            EXPECT_EQ(TimerInterval(UiScrollRepeatTimer), 100u);
        })
        .Release()
        .Then([&] {
            ASSERT_NE(Popup(), nullptr) << "a press on the scroll bar neither clicks nor closes";
            EXPECT_TRUE(Clicks.empty());
            EXPECT_EQ(TimerInterval(UiScrollRepeatTimer), 0u);
            // The wheel message below carries -240, two wheel steps of 120 towards the user, with
            // the pointer over the list.
            const TPoint P = AtRow(1);
            ::SendMessageA(Popup()->Window()->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -240), MAKELPARAM(P.X, P.Y));
        })
        .Key(VK_ESCAPE)
        .Key(VK_ESCAPE);
    Script.Run();
    EXPECT_TRUE(Clicks.empty());
    EXPECT_TRUE(Script.Failures().empty());
}

// Each step drags to Dy below the list, fires one tick and checks how far the list moved: 5 pixels
// out gives 1 entry, 60 pixels out gives 4. The four ticks add up to 1 + 1 + 2 + 4 = 8, which the
// last check relies on.
TEST_F(ListTest, DraggingBeyondTheListScrollsFasterFurtherAway) {
    struct TStep {
        int Dy;
        unsigned Interval;
        int Delta;
    };
    const TStep Steps[] = {{5, 150, 1}, {20, 100, 1}, {40, 100, 2}, {60, 100, 4}};
    Script.Click(Bar, Bar->CentreOf(File)).MoveTo([&] { return AtRow(1); }).Press();
    for (const TStep& S : Steps) {
        // S is captured by value because the lambdas run in Script.Run, after the loop variable is
        // gone.
        Script.MoveTo([this, S] { return Below(S.Dy); }).Then([this, S] {
            const int Top = Viewer()->TopIndex();
            EXPECT_NE(TimerInterval(UiScrollAutoTimer), 0u) << S.Dy;
            EXPECT_EQ(Viewer()->HoverIndex(), -1) << "no highlight while auto-scrolling";
            FireScrollTimer(UiScrollAutoTimer);
            EXPECT_EQ(Viewer()->TopIndex(), Top + S.Delta) << S.Dy;
            EXPECT_EQ(TimerInterval(UiScrollAutoTimer), S.Interval) << S.Dy;
        });
    }
    Script.MoveTo([&] { return AtRow(3); })
        .Then([&] { EXPECT_EQ(TimerInterval(UiScrollAutoTimer), 0u) << "back inside, auto-scroll stops"; })
        .Release();
    Script.Run();
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0], 8 + 3) << "the entry under the release, after scrolling by 8";
}

// Values below -1 are raised to -1, which means no entry, while 99 stays although the list has 20
// strings. Code that indexes the strings with ItemIndex has to check the upper bound itself.
TEST_F(ListTest, ItemIndexWritesAlwaysReport) {
    List->SetItemIndex(3);
    List->SetItemIndex(3);
    EXPECT_EQ(Changes, 2) << "the same value again still reports";
    List->SetItemIndex(-7);
    EXPECT_EQ(List->ItemIndex(), -1);
    List->SetItemIndex(99);
    EXPECT_EQ(List->ItemIndex(), 99) << "no upper limit is applied";
}

TEST_F(ListTest, EnterWithoutAHighlightChoosesNoneAndIsLeftForTheView) {
    TViewHost Host2(Host.Form(), false);
    auto* Copy = new TUiStringList(&Host2);
    Copy->SetStrings(List->Strings());
    Host2.Root()->Add(Copy);
    // Starting from 5 makes the later -1 a real change, so the viewer has something to follow.
    Copy->SetItemIndex(5);
    auto* V = dynamic_cast<TUiCustomListViewer*>(Host2.View()->Find(Copy));
    ASSERT_NE(V, nullptr);
    Copy->SetItemIndex(-1);
    EXPECT_EQ(V->HoverIndex(), -1) << "the viewer follows ItemIndex";
    // KeyDown takes Key by reference; a key that still holds its code afterwards was not used up
    // and is left for the view to act on.
    unsigned short Key = VK_RETURN;
    V->KeyDown(Key, {});
    EXPECT_EQ(Copy->ItemIndex(), -1);
    EXPECT_EQ(Key, VK_RETURN);
    Key = VK_F2;
    V->KeyDown(Key, {});
    EXPECT_EQ(Key, VK_F2) << "other keys are not touched";
}

} // namespace
