// Tab controls and page controls: tabs against the window's items, the change events of a click, owner-drawn
// tabs, pages and tabs in their two index spaces, and the page shown.
#include "platform/win/ComCtrls.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/EventLog.h"
#include "tests/platform/win/NativeControlTesting.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace testhost;
using namespace nativetest;

namespace {

// Drives real tab and page controls and compares what they say of themselves with what the native
// window answers. TabText reads a tab's caption by window message and ClickTab presses the middle
// of a tab, so captions and clicks both go through the window. Event tests bind the fixture's log
// to the control and compare its entries in order. Page tests start from MakePages and turn on two
// index spaces: a page index counts pages with hidden tabs too, a tab index counts just the tabs
// shown.
std::string TabText(TWinControl* Control, int Index) {
    char Buffer[64] = {};
    TCITEMA Item{};
    Item.mask = TCIF_TEXT;
    Item.pszText = Buffer;
    Item.cchTextMax = sizeof Buffer;
    Query(Control, TCM_GETITEMA, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&Item));
    return Buffer;
}

void ClickTab(TCustomTabControl* Tabs, int Index) {
    const TRect R = Tabs->TabRect(Index);
    Click(Tabs, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

class TTabRecorder : public TEventLog {
public:
    // The answer Changing gives the control. A test sets it to false to refuse the next change;
    // the request is logged either way.
    bool Allow = true;
    void Changing(TObject*, bool& AllowChange) {
        Add("changing");
        AllowChange = Allow;
    }
};

class ComCtrlsTabsTest : public ::testing::Test {
protected:
    THost Host;
    TTabRecorder Log;

    // Makes one page per caption, in list order. The form owns the pages, and SetPageControl is
    // what puts each of them into the control. The caption also serves as the component's name.
    TPageControl* MakePages(std::initializer_list<const char*> Captions) {
        auto* Pages = Place<TPageControl>(Host.Form());
        for (const char* Caption : Captions) {
            auto* Page = new TTabSheet(Host.Form());
            Page->SetName(Caption);
            Page->SetCaption(Caption);
            Page->SetPageControl(Pages);
        }
        return Pages;
    }
};

// --- Tab control ---------------------------------------------------------------------------------------------

TEST_F(ComCtrlsTabsTest, TabControlPropertiesAreTheWindowsState) {
    auto Fill = [](TCustomTabControl& T) {
        for (const char* S : {"one", "two", "three"})
            T.Tabs()->Add(S);
    };
    // Builds a reader that gives 1 only when all of Bits are set. For a combined mask such as
    // TCS_VERTICAL | TCS_MULTILINE, one bit alone gives 0.
    auto Style = [](LONG Bits) {
        return [Bits](TCustomTabControl& T) -> std::intptr_t {
            return (::GetWindowLongA(T.Handle(), GWL_STYLE) & Bits) == Bits;
        };
    };
    // Each case holds a label, a change, a reader of the native window and the value expected from
    // it. Yes-or-no readers return 1 for yes.
    CheckPropertyCases<TCustomTabControl>(
        Host.Form(),
        {
            {"Tabs", Fill, [](TCustomTabControl& T) { return Query(&T, TCM_GETITEMCOUNT); }, 3},
            {"tab text", Fill, [](TCustomTabControl& T) -> std::intptr_t { return TabText(&T, 2) == "three"; }, 1},
            {"TabIndex",
             [&](TCustomTabControl& T) {
                 // The tabs have to exist before one of them can be selected.
                 Fill(T);
                 T.SetTabIndex(1);
             },
             [](TCustomTabControl& T) { return Query(&T, TCM_GETCURSEL); }, 1},
            {"MultiLine", [](TCustomTabControl& T) { T.SetMultiLine(true); }, Style(TCS_MULTILINE), 1},
            {"TabPosition", [](TCustomTabControl& T) { T.SetTabPosition(tpBottom); }, Style(TCS_BOTTOM), 1},
            {"TabPosition left", [](TCustomTabControl& T) { T.SetTabPosition(tpLeft); },
             Style(TCS_VERTICAL | TCS_MULTILINE), 1},
            {"Style", [](TCustomTabControl& T) { T.SetStyle(tsFlatButtons); }, Style(TCS_BUTTONS | TCS_FLATBUTTONS), 1},
            {"TabWidth", [](TCustomTabControl& T) { T.SetTabWidth(80); }, Style(TCS_FIXEDWIDTH), 1},
            {"OwnerDraw", [](TCustomTabControl& T) { T.SetOwnerDraw(true); }, Style(TCS_OWNERDRAWFIXED), 1},
        });
}

TEST_F(ComCtrlsTabsTest, AClickOnATabAsksFirstAndThenReportsTheChange) {
    auto* Tabs = Place<TCustomTabControl>(Host.Form());
    for (const char* S : {"one", "two", "three"})
        Tabs->Tabs()->Add(S);
    // The starting tab is chosen before the handlers are bound, so the log can hold only what
    // follows.
    Tabs->SetTabIndex(0);
    Tabs->OnChanging = {&Log, &TTabRecorder::Changing};
    Tabs->OnChange = {&Log, &TEventLog::Change};
    ClickTab(Tabs, 2);
    EXPECT_EQ(Tabs->TabIndex(), 2);
    // The refused click still asks, which adds a second "changing", but no "change" follows and
    // tab 2 stays selected.
    Log.Allow = false;
    ClickTab(Tabs, 1);
    EXPECT_EQ(Tabs->TabIndex(), 2);
    // A change made from code raises neither event, so the log still holds just the entries of the
    // two clicks.
    Tabs->SetTabIndex(0);
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"changing", "change", "changing"}));
    // The point lies two pixels above the bottom edge, far below the row of tabs, so no tab is
    // found.
    EXPECT_EQ(Tabs->IndexOfTabAt(1, Tabs->Height() - 2), -1);
}

TEST_F(ComCtrlsTabsTest, OwnerDrawnTabsAreDrawnByTheControl) {
    struct TPainter : TObject {
        std::vector<std::string> Seen;
        void Draw(TCustomTabControl* Control, int Index, const TRect& Rect, bool Active) {
            Seen.push_back(std::to_string(Index) + (Active ? " active" : ""));
            Control->Canvas()->Brush()->SetColor(clRed);
            Control->Canvas()->FillRect(Rect);
        }
    } Painter;
    auto* Tabs = new TCustomTabControl(Host.Form());
    // Owner drawing and its handler are set before the control gets a parent, so both are in place
    // when its window is first painted.
    Tabs->SetOwnerDraw(true);
    Tabs->OnDrawTab = {&Painter, &TPainter::Draw};
    Tabs->SetParent(Host.Form());
    Tabs->Tabs()->Add("one");
    Tabs->Tabs()->Add("two");
    Tabs->SetTabIndex(1);
    auto Surface = PaintControl(Tabs);
    // Only the mark of the active tab is required; how often and in what order the tabs are drawn
    // is left open.
    EXPECT_NE(std::find(Painter.Seen.begin(), Painter.Seen.end(), "1 active"), Painter.Seen.end());
    // The pixel is taken from tab 0, the inactive one, so the handler's drawing must show there
    // too and not just on the selected tab.
    const TRect First = Tabs->TabRect(0);
    EXPECT_EQ(Surface->Pixel((First.Left + First.Right) / 2, (First.Top + First.Bottom) / 2), clRed);
}

// --- Page control ----------------------------------------------------------------------------------------------

TEST_F(ComCtrlsTabsTest, APageWithoutATabIsSkippedByTheTabIndexes) {
    TPageControl* Pages = MakePages({"A", "B", "C"});
    auto* A = Pages->Pages(0);
    auto* B = Pages->Pages(1);
    auto* C = Pages->Pages(2);
    // The pages remain A 0, B 1, C 2, while the tabs become A 0, C 1. B keeps its page index but
    // has no tab, hence -1.
    B->SetTabVisible(false);
    ASSERT_EQ(Pages->Tabs()->Count(), 2);
    EXPECT_EQ(TabText(Pages, 1), "C");
    EXPECT_EQ(C->TabIndex(), 1);
    EXPECT_EQ(C->PageIndex(), 2);
    EXPECT_EQ(B->TabIndex(), -1);

    Pages->OnChange = {&Log, &TEventLog::Change};
    // Tab 1 now belongs to page 2. Taking the tab index for a page index here would show B.
    ClickTab(Pages, 1);
    EXPECT_EQ(Pages->ActivePage(), C);
    EXPECT_TRUE(C->Visible());
    EXPECT_FALSE(A->Visible());
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"change"}));

    // B's tab returns at index 1 and pushes C's from 1 to 2. C is still the active page, so the
    // selected tab has to move along with it.
    B->SetTabVisible(true);
    EXPECT_EQ(TabText(Pages, 1), "B");
    EXPECT_EQ(Pages->TabIndex(), C->TabIndex());
}

TEST_F(ComCtrlsTabsTest, TheActivePageFillsTheRoomBelowTheTabs) {
    TPageControl* Pages = MakePages({"A", "B"});
    TTabSheet* A = Pages->Pages(0);
    // No call has chosen a page: the first one added is active by itself.
    EXPECT_EQ(Pages->ActivePage(), A);
    // Measured before the page is switched, so the second page is held to the same rectangle as
    // the first.
    const TRect Room = Pages->DisplayRect();
    EXPECT_EQ(A->BoundsRect(), Room);
    EXPECT_GT(Room.Top, 0);
    EXPECT_EQ(::GetParent(A->Handle()), Pages->Handle());
    Pages->SetActivePage(Pages->Pages(1));
    EXPECT_EQ(Pages->Pages(1)->BoundsRect(), Room);
    // Asks the window itself, since a page left visible behind the new one would not show in
    // ActivePage.
    EXPECT_FALSE(::IsWindowVisible(A->Handle()));
}

// A dialog that points at a field on a page behind shows the field: its page comes forward.
TEST_F(ComCtrlsTabsTest, ShowingAControlOnAPageBehindBringsThatPageForward) {
    TPageControl* Pages = MakePages({"A", "B"});
    auto* Field = new TEdit(Host.Form());
    Field->SetParent(Pages->Pages(1));
    ASSERT_EQ(Pages->ActivePage(), Pages->Pages(0));
    // Show works up through the parents. The page control finds that the field sits on its second
    // page and makes that page active.
    Field->Show();
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(1));
    EXPECT_TRUE(Field->CanFocus());
}

TEST_F(ComCtrlsTabsTest, RemovingTheActivePageShowsTheNextOne) {
    TPageControl* Pages = MakePages({"A", "B", "C"});
    Pages->SetActivePage(Pages->Pages(1));
    // Both pointers are taken before the removal, because C's index drops from 2 to 1 once B has
    // gone.
    TTabSheet* B = Pages->Pages(1);
    TTabSheet* C = Pages->Pages(2);
    // A null page control takes the page out of the list without destroying it, so the test
    // deletes B itself further down.
    B->SetPageControl(nullptr);
    EXPECT_EQ(Pages->ActivePage(), C);
    EXPECT_EQ(Pages->TabIndex(), 1);
    EXPECT_EQ(Pages->PageCount(), 2);
    delete B;
    // Deleting a page that is still in the control must also take it off the list. After C has
    // gone, index 0 is A, the last page.
    delete C;
    delete Pages->Pages(0);
    EXPECT_EQ(Pages->ActivePage(), nullptr);
    EXPECT_EQ(Pages->TabIndex(), -1);
    EXPECT_EQ(Query(Pages, TCM_GETITEMCOUNT), 0);
}

TEST_F(ComCtrlsTabsTest, PagesMoveWithTheirTabsAndRefuseAPlaceOutsideTheList) {
    TPageControl* Pages = MakePages({"A", "B", "C"});
    TTabSheet* A = Pages->Pages(0);
    // The order becomes B, C, A. A was active and stays so, which moves the selected tab from 0 to
    // 2.
    A->SetPageIndex(2);
    EXPECT_EQ(Pages->Pages(2), A);
    EXPECT_EQ(TabText(Pages, 2), "A");
    EXPECT_EQ(Pages->TabIndex(), 2);
    try {
        // Three pages allow places 0 to 2, so 3 is the first value refused.
        A->SetPageIndex(3);
        FAIL() << "no error for a place outside the pages";
    } catch (const EListError& E) {
        EXPECT_EQ(E.Message(), "3 is an invalid PageIndex value.  PageIndex must be between 0 and 2");
    }
    A->SetCaption("Renamed");
    EXPECT_EQ(TabText(Pages, 2), "Renamed");
}

TEST_F(ComCtrlsTabsTest, CtrlTabStepsThroughThePagesWithTabs) {
    TPageControl* Pages = MakePages({"A", "B", "C"});
    Pages->Pages(1)->SetTabVisible(false);
    auto* Edit = Place<TEdit>(Pages->Pages(0));
    Edit->SetFocus();
    Pages->OnChange = {&Log, &TEventLog::Change};
    // The key goes to the edit on the page, not to the page control, so it has to find its way up.
    // B has no tab and is stepped over, from page 0 to page 2.
    KeyDown(Edit, VK_TAB, {ssCtrl});
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(2));
    KeyDown(Pages, VK_TAB, {ssCtrl, ssShift});
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"change", "change"}));
}

TEST_F(ComCtrlsTabsTest, TabsShowThePagesImages) {
    TImageList Images(nullptr);
    TPageControl* Pages = MakePages({"A", "B"});
    Pages->SetImages(&Images);
    // The list holds no pictures. What counts is that the number reaches the tab item unchanged.
    Pages->Pages(1)->SetImageIndex(4);
    TCITEMA Item{};
    Item.mask = TCIF_IMAGE;
    Query(Pages, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&Item));
    EXPECT_EQ(Item.iImage, 4);
    EXPECT_EQ(Query(Pages, TCM_GETIMAGELIST), reinterpret_cast<std::intptr_t>(Images.Handle()));
    // Images is destroyed when this body ends, before the fixture's form and its controls, so the
    // page control has to let go of it first.
    Pages->SetImages(nullptr);
}

} // namespace
