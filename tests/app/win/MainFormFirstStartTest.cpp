// The main window's first start in a fresh program folder, on the work areas of a 1024 by 768 screen: where the window
// stands, and every item of every toolbar it shows in sight, none behind a chevron; a later start keeps the rows
// the user left, and a later start on a smaller screen brings the window and its toolbars inside the work area.
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "platform/core/Files.h"

#include "tests/platform/win/TestHost.h"
#include "toolbars/BarDock.h"
#include "toolbars/BarItem.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiContainers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using namespace testhost;

namespace {

struct TWorkAreaCase {
    const char* Name;
    TRect WorkArea;
};

// A 1024 by 768 screen with a task bar below or at the left. (A window never grows past the screen it is on, so the
// larger screens are the end-to-end run's.)
constexpr TWorkAreaCase kWorkAreas[] = {
    {"task bar below", {0, 0, 1024, 738}},
    {"task bar at the left", {60, 0, 1024, 768}},
};

// How a user may reach the items a toolbar cannot show.
enum class TReach : std::uint8_t {
    InSightOnly,    // every item in sight, none behind the chevron
    ThroughChevron, // the items that do not fit behind the chevron, which is in sight
};

// The items of a shown toolbar that a user cannot reach: laid out past the end of the toolbar, of its dock or of the
// work area, or hidden behind the chevron where every item is to be in sight.
std::vector<std::string> ItemsOutOfReach(TBarCustomToolbar* Bar, TReach Reach, const TRect& WorkArea) {
    std::vector<std::string> Items;
    TBarView* View = Bar->View();
    const int DockLength = Bar->CurrentDock()->ClientWidth();
    for (int I = 0; I < View->ViewerCount(); ++I) {
        const TBarItemViewer* Viewer = View->Viewers(I);
        TBarCustomItem* Item = Viewer->Item();
        const bool IsChevron = Item == Bar->Chevron();
        if ((IsChevron && (!Viewer->Show() || Reach == TReach::InSightOnly)) || !Item->Visible() ||
            Item->StyleFlags().Contains(tbsfSeparator) ||
            (Viewer->HiddenByChevron() && Reach == TReach::ThroughChevron))
            continue;
        const TRect& R = Viewer->BoundsRect();
        if (!Viewer->Show() || Viewer->HiddenByChevron() || R.Right > Bar->ClientWidth() ||
            Bar->Left() + R.Right > DockLength || Bar->ClientToScreen({R.Right, R.Bottom}).X > WorkArea.Right)
            Items.push_back(Bar->Caption() + " > " + (IsChevron ? AnsiString("(chevron)") : Item->Caption()));
    }
    return Items;
}

// The bars of the top dock.
std::vector<TBarCustomToolbar*> TopBars(TMainForm* Window) {
    return {Window->Menu,       Window->TBToolbar1, Window->TBToolbar2,
            Window->TBToolbar4, Window->TBToolbar6, Window->UiToolbar1};
}

class MainFormFirstStart : public ::testing::Test {
protected:
    ~MainFormFirstStart() override { Screen->SetWorkAreaOverride(std::nullopt); }

    // A run of the window as the program makes it: created, shown (the form storage restores first), Then run while
    // it is open, then closed (the storage saves) and freed.
    static void Run(const std::function<void(TMainForm*)>& Then) {
        auto* Window = new TMainForm(nullptr);
        Window->Show();
        Pump();
        Then(Window);
        Window->Close();
        Pump();
    }

    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
};

TEST_F(MainFormFirstStart, TheWindowTakesMostOfTheWorkAreaCentredAndShowsEveryToolbarItem) {
    for (const TWorkAreaCase& Case : kWorkAreas) {
        SCOPED_TRACE(Case.Name);
        Screen->SetWorkAreaOverride(Case.WorkArea);
        DeleteFile(SettingsFile());
        Run([&Case](TMainForm* Window) {
            const TRect Placed = Window->BoundsRect();
            const TRect& Area = Case.WorkArea;
            EXPECT_GE(Placed.Left, Area.Left);
            EXPECT_GE(Placed.Top, Area.Top);
            EXPECT_LE(Placed.Right, Area.Right);
            EXPECT_LE(Placed.Bottom, Area.Bottom);
            EXPECT_GE(Placed.Width(), Area.Width() * 3 / 4);
            EXPECT_GE(Placed.Height(), Area.Height() * 3 / 4);
            EXPECT_LE(std::abs((Placed.Left - Area.Left) - (Area.Right - Placed.Right)), 1);
            EXPECT_LE(std::abs((Placed.Top - Area.Top) - (Area.Bottom - Placed.Bottom)), 1);

            for (TBarCustomToolbar* Bar : TopBars(Window)) {
                ASSERT_TRUE(Bar->Visible()) << Bar->Caption();
                ASSERT_EQ(Bar->CurrentDock(), Window->TopDock) << Bar->Caption();
                EXPECT_EQ(ItemsOutOfReach(Bar, TReach::InSightOnly, Case.WorkArea), std::vector<std::string>{});
                EXPECT_EQ(Bar->ShrinkLength(), 0) << Bar->Caption();
            }
        });
    }
}

// A toolbar too short for its items puts its last ones behind its chevron first, as a toolbar read in order does:
// the Standart toolbar keeps New, Open and Save in sight longest.
TEST_F(MainFormFirstStart, AToolbarTooShortHidesItsLastItemsFirst) {
    Screen->SetWorkAreaOverride(kWorkAreas[0].WorkArea);
    Run([](TMainForm* Window) {
        Window->SetWidth(320);
        Pump();
        TBarCustomToolbar* Bar = Window->TBToolbar2;
        const std::vector<std::string> Hidden = ItemsOutOfReach(Bar, TReach::InSightOnly, kWorkAreas[0].WorkArea);
        ASSERT_FALSE(Hidden.empty()) << "the toolbar was not shortened";
        std::vector<std::string> Last;
        for (int I = Bar->Items()->Count(); I-- > 0 && Last.size() < Hidden.size();)
            if (TBarCustomItem* Item = Bar->Items()->GetItem(I); !Item->StyleFlags().Contains(tbsfSeparator))
                Last.insert(Last.begin(), Bar->Caption() + " > " + Item->Caption());
        EXPECT_EQ(Hidden, Last);
    });
}

// The rows of the bars below the menu bar.
std::vector<int> BarRows(TMainForm* Window) {
    std::vector<int> Rows;
    for (TBarCustomToolbar* Bar : std::initializer_list<TBarCustomToolbar*>{
             Window->TBToolbar2, Window->TBToolbar4, Window->TBToolbar6, Window->TBToolbar1, Window->UiToolbar1})
        Rows.push_back(Bar->DockRow());
    return Rows;
}

// The rows the first start made are the user's from then on: bars the user put into a row too short for them stay
// there at the next start, behind their chevrons, instead of being given rows of their own again.
TEST_F(MainFormFirstStart, ALaterStartKeepsTheRowsTheUserLeft) {
    Screen->SetWorkAreaOverride(kWorkAreas[0].WorkArea);
    std::vector<int> Left;
    Run([&Left](TMainForm* Window) {
        for (TBarCustomToolbar* Bar : {Window->TBToolbar1, Window->UiToolbar1})
            Bar->SetDockRow(Window->TBToolbar2->DockRow());
        Left = BarRows(Window);
        EXPECT_NE(Window->TBToolbar1->ShrinkLength() + Window->UiToolbar1->ShrinkLength(), 0)
            << "the row holds every bar whole";
    });
    Run([&Left](TMainForm* Window) { EXPECT_EQ(BarRows(Window), Left); });
}

// A place stored on a larger screen is brought inside the smaller work area of a later start, and the toolbars lay out
// for the width the window gets: what does not fit goes behind a chevron, nothing past the window's or the work
// area's edge, and the status bar shows at the window's foot.
TEST_F(MainFormFirstStart, AStartOnASmallerScreenFitsTheWindowAndItsBarsIntoTheWorkArea) {
    // The run on the larger screen, its bars put in one row as its width allows. (The window is made no larger than
    // the test's screen, but stands past the smaller work areas' edges all the same.)
    Screen->SetWorkAreaOverride(Rect(0, 0, 1600, 1000));
    Run([](TMainForm* Window) {
        ASSERT_GT(Window->BoundsRect().Right, 1024);
        ASSERT_GT(Window->BoundsRect().Bottom, 768);
        for (TBarCustomToolbar* Bar : {Window->TBToolbar1, Window->UiToolbar1})
            Bar->SetDockRow(Window->TBToolbar2->DockRow());
    });
    const AnsiString LargerScreensSettings = LoadFileBytes(SettingsFile());
    for (const TWorkAreaCase& Case : kWorkAreas) {
        SCOPED_TRACE(Case.Name);
        SaveFileSafely(SettingsFile(), LargerScreensSettings);
        Screen->SetWorkAreaOverride(Case.WorkArea);
        Run([&Case](TMainForm* Window) {
            const TRect Placed = Window->BoundsRect();
            EXPECT_EQ(FitWithin(Placed, Case.WorkArea), Placed) << "inside the work area";
            for (TBarCustomToolbar* Bar : TopBars(Window))
                EXPECT_EQ(ItemsOutOfReach(Bar, TReach::ThroughChevron, Case.WorkArea), std::vector<std::string>{});
            auto* Status = As<TControl>(Window->FindComponent("UiStatusBar1"));
            ASSERT_TRUE(Status && Status->Visible());
            EXPECT_EQ(Status->BoundsRect().Bottom, Window->ClientHeight());
        });
    }
}

} // namespace
