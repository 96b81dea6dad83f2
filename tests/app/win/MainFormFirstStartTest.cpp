// The main window's first start in a fresh program folder, on the work areas of a 1024 by 768 screen: where the window
// stands, and every item of every toolbar it shows in sight, none behind a chevron; a later start keeps the rows
// the user left.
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

// The items of a shown toolbar that a user cannot see without its chevron: hidden behind it, or laid out past the
// end of the toolbar or of its dock.
std::vector<std::string> ItemsOutOfSight(TBarCustomToolbar* Bar) {
    std::vector<std::string> Items;
    TBarView* View = Bar->View();
    const int DockLength = Bar->CurrentDock()->ClientWidth();
    for (int I = 0; I < View->ViewerCount(); ++I) {
        const TBarItemViewer* Viewer = View->Viewers(I);
        TBarCustomItem* Item = Viewer->Item();
        if (Item == Bar->Chevron() || !Item->Visible() || Item->StyleFlags().Contains(tbsfSeparator))
            continue;
        const TRect& R = Viewer->BoundsRect();
        if (!Viewer->Show() || Viewer->HiddenByChevron() || R.Right > Bar->ClientWidth() ||
            Bar->Left() + R.Right > DockLength)
            Items.push_back(Bar->Caption() + " > " + Item->Caption());
    }
    return Items;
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

            for (TBarCustomToolbar* Bar : std::initializer_list<TBarCustomToolbar*>{
                     Window->Menu, Window->TBToolbar1, Window->TBToolbar2, Window->TBToolbar4, Window->TBToolbar6,
                     Window->UiToolbar1}) {
                ASSERT_TRUE(Bar->Visible()) << Bar->Caption();
                ASSERT_EQ(Bar->CurrentDock(), Window->TopDock) << Bar->Caption();
                EXPECT_EQ(ItemsOutOfSight(Bar), std::vector<std::string>{});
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
        const std::vector<std::string> Hidden = ItemsOutOfSight(Bar);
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

} // namespace
