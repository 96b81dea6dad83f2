// The main window's view state in a temporary program folder: the View items and what they show kept in step
// both ways, the status bar's panels, clock, lock keys and hints, and the theme menu.
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"
#include "app/StatusBarTexts.h"

#include "support/KitPlacemnt.h"

#include "platform/core/DateTime.h"
#include "platform/win/Timers.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItem.h"
#include "toolbars/UiContainers.h"
#include "toolbars/UiStatusBars.h"
#include "toolbars/UiSwitcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

using namespace testhost;

namespace {

// Drives a real main form through its menu items, timer and hint property, then reads the result
// back from its controls, status panels and theme switcher. Each test gets its own form in its own
// temporary folder, so view state and themes don't leak from one test to the next. Tests look
// items and controls up by their component names and compare both sides, because a check mark and
// the thing it describes can each change first. The restart test works with forms of its own and
// shares only the folder with the fixture's form.
class MainFormView : public ::testing::Test {
protected:
    MainFormView() : Form(new TMainForm(Application)) {}
    // What the documents posted to themselves is handled while they are still there.
    ~MainFormView() override {
        Pump();
        // Form is null here when a test has already deleted it, and deleting null does nothing.
        delete Form;
    }

    TBarCustomItem* Item(const char* Name) const { return Form->MenuItem(Name); }
    TControl* Control(const char* Name) const { return As<TControl>(Form->FindComponent(Name)); }
    TUiStatusPanel* Panel(int Index) const { return Form->UiStatusBar1->Panels()->Items(Index); }

    // Declaration order matters: members are built top to bottom, so the program folder is in
    // place before the form is created. They are destroyed in reverse after the destructor body
    // has deleted the form, so the folder outlasts it.
    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form;
};

// Item and Control are component names used for lookup. Caption is compared exactly, so it must be
// spelled as the menu spells it.
struct TViewCase {
    const char* Item;
    const char* Caption;
    const char* Control;
};

constexpr TViewCase kViewCases[] = {
    {"User1", "Browser", "TBToolbar1"},        {"ColorPalete1", "Color Palete", "TBToolWindow1"},
    {"Edit2", "Edit", "TBToolbar4"},           {"UiItem86", "Edit Palete", "UiToolbar1"},
    {"Search1", "Search", "TBToolbar6"},       {"ManagerTools1", "Manager Tools", "TBToolWindow2"},
    {"UiItem14", "Run...", "Panel1"},          {"Standart1", "Standart", "TBToolbar2"},
    {"Status1", "Status Bar", "UiStatusBar1"},
};

TEST_F(MainFormView, EachViewItemHidesAndShowsItsPartAndItsCheckMarkFollows) {
    // The loop below relies on every listed part being visible and checked from here on.
    Form->ShowViewArea();
    for (const TViewCase& Case : kViewCases) {
        SCOPED_TRACE(Case.Item);
        TBarCustomItem* View = Item(Case.Item);
        TControl* Shown = Control(Case.Control);
        ASSERT_NE(View, nullptr);
        ASSERT_NE(Shown, nullptr);
        EXPECT_EQ(View->Caption(), Case.Caption);
        ASSERT_TRUE(View->Enabled());
        EXPECT_TRUE(Shown->Visible());
        EXPECT_TRUE(View->Checked());
        View->Click();
        EXPECT_FALSE(Shown->Visible());
        EXPECT_FALSE(View->Checked());
        // The second click also restores the part, so the next case starts from the same state on
        // this shared form.
        View->Click();
        EXPECT_TRUE(Shown->Visible());
        EXPECT_TRUE(View->Checked());
    }
}

TEST_F(MainFormView, ABarClosedByItsOwnButtonOrHiddenElsewhereTakesItsCheckMarkWithIt) {
    Form->ShowViewArea();
    // The Edit Palete too: its mark would otherwise stay while the bar is gone.
    for (const char* Bar : {"TBToolbar6", "UiToolbar1", "TBToolWindow1"}) {
        SCOPED_TRACE(Bar);
        // Closes the bar itself without touching its menu item, so the mark can only follow from
        // the bar's own change.
        As<TBarCustomDockableWindow>(Control(Bar))->Close();
    }
    Form->TBToolWindow2->SetVisible(false);
    for (const TViewCase& Case : kViewCases)
        EXPECT_EQ(Item(Case.Item)->Checked(), Control(Case.Control)->Visible()) << Case.Item;
    // The loop above would also pass if a bar had stayed visible and checked, so these lines pin
    // down that the marks really went off.
    EXPECT_FALSE(Item("Search1")->Checked());
    EXPECT_FALSE(Item("UiItem86")->Checked());
    EXPECT_FALSE(Item("ManagerTools1")->Checked());
    Item("Search1")->Click();
    EXPECT_TRUE(Form->TBToolbar6->Visible());
    EXPECT_TRUE(Item("Search1")->Checked());
}

TEST_F(MainFormView, TheStatusBarShowsTheClockTheLockKeysAndTheCurrentHint) {
    // A Size of -1 and a null Caption mean "not compared here"; an empty Caption is compared and
    // must be empty.
    struct TLayout {
        TAlignment Alignment;
        int Size;
        int StretchPriority;
        const char* Caption;
    } const Layouts[] = {
        {taCenter, -1, 0, nullptr}, {taCenter, 35, 0, "CAP"}, {taCenter, 35, 0, "SRC"},
        {taCenter, 35, 0, "NUM"},   {taCenter, 35, 0, "INS"}, {taLeftJustify, -1, 1, ""},
    };
    ASSERT_EQ(Form->UiStatusBar1->Panels()->Count(), 6);
    for (int Index = 0; Index < 6; ++Index) {
        SCOPED_TRACE(Index);
        EXPECT_EQ(Panel(Index)->Alignment(), Layouts[Index].Alignment);
        if (Layouts[Index].Size >= 0) {
            EXPECT_EQ(Panel(Index)->Size(), Layouts[Index].Size);
        }
        EXPECT_EQ(Panel(Index)->StretchPriority(), Layouts[Index].StretchPriority);
        if (Layouts[Index].Caption) {
            EXPECT_EQ(Panel(Index)->Caption(), Layouts[Index].Caption);
        }
    }
    EXPECT_TRUE(Form->UiStatusBar1->UseSystemFont());
    // The tests' English user locale keeps a twelve-hour clock, whose "11:59:59 PM" is wider than "23:59:59".
    EXPECT_GT(Panel(StatusClockPanel)->Size(), StatusPanels[StatusClockPanel].Size);

    // The clock: each tick writes the time the clock gives, in the long time format.
    TDateTime Time = EncodeTime(9, 5, 7, 0);
    // Time is captured by reference, so assigning it later moves the clock without installing a
    // new function.
    Form->StatusClock = [&] { return Time; };
    ASSERT_TRUE(Form->Timer1->FireForTest());
    EXPECT_EQ(Panel(0)->Caption(), TimeToStr(EncodeTime(9, 5, 7, 0)));
    Time = EncodeTime(23, 0, 1, 0);
    ASSERT_TRUE(Form->Timer1->FireForTest());
    EXPECT_EQ(Panel(0)->Caption(), TimeToStr(EncodeTime(23, 0, 1, 0)));

    // Lock panels are enabled exactly while their toggle is on; a tick reads them again.
    struct TLocks {
        // Between the two rows each key is seen both on and off, so a panel stuck in either state
        // fails.
        bool Caps, Scroll, Num, Insert;
    } const Locks[] = {{false, false, true, false}, {true, true, false, true}};
    // The thread's real key state, kept so that it can be put back after the loop.
    BYTE Saved[256];
    ::GetKeyboardState(Saved);
    for (const TLocks& State : Locks) {
        BYTE Keys[256];
        std::copy(std::begin(Saved), std::end(Saved), Keys);
        // The low bit of a key's byte is its toggle and the high bit means held down, so only the
        // low bit is changed: 0x80 becomes 0x81 for on, and 0x81 becomes 0x80 for off.
        for (auto [Key, On] : {std::pair{VK_CAPITAL, State.Caps}, std::pair{VK_SCROLL, State.Scroll},
                               std::pair{VK_NUMLOCK, State.Num}, std::pair{VK_INSERT, State.Insert}})
            Keys[Key] = static_cast<BYTE>(On ? Keys[Key] | 1 : Keys[Key] & ~1);
        ::SetKeyboardState(Keys);
        ASSERT_TRUE(Form->Timer1->FireForTest());
        EXPECT_EQ(Panel(1)->Enabled(), State.Caps);
        EXPECT_EQ(Panel(2)->Enabled(), State.Scroll);
        EXPECT_EQ(Panel(3)->Enabled(), State.Num);
        EXPECT_EQ(Panel(4)->Enabled(), State.Insert);
    }
    ::SetKeyboardState(Saved);

    // Hints reach the last panel once the window shows; an ended hint leaves no stale text.
    Form->ShowViewArea();
    Application->SetHint("Open a file");
    EXPECT_EQ(Panel(5)->Caption(), "Open a file");
    Application->SetHint("");
    EXPECT_EQ(Panel(5)->Caption(), "");
    // Leaves a hint set while the form goes away, so the clearing call at the end is a real
    // change.
    Application->SetHint("kept for the next test");
    delete Form;
    // Keeps the fixture's destructor from deleting the form a second time.
    Form = nullptr;
    // The form must unhook its handler when destroyed, or the next hint would call into a deleted
    // object.
    EXPECT_FALSE(Application->OnHint);
    Application->SetHint("");
}

struct TThemeCase {
    const char* Item;
    const char* Theme;
};

// Each name serves as both the item's caption and the switcher's theme name.
constexpr TThemeCase kThemeCases[] = {
    {"UiItem3", "Default"}, {"UiItem16", "Acro"},   {"UiItem15", "Athen"}, {"UiItem13", "EMoney"},  {"UiItem12", "Eos"},
    {"UiItem11", "Monai"},  {"UiItem10", "Nexos3"}, {"UiItem9", "Nexos4"}, {"UiItem4", "OfficeXP"}, {"UiItem8", "Roma"},
    {"UiItem2", "Stripes"}, {"UiItem7", "Wos"},     {"UiItem6", "Xito"},
};

TEST_F(MainFormView, TheThemeMenuSwitchesAmongEveryThemeByName) {
    EXPECT_EQ(Form->UiSwitcher1->Theme(), "OfficeXP");
    for (const TThemeCase& Case : kThemeCases) {
        SCOPED_TRACE(Case.Theme);
        TBarCustomItem* Theme = Item(Case.Item);
        ASSERT_NE(Theme, nullptr);
        EXPECT_EQ(Theme->Caption(), Case.Theme);
        EXPECT_TRUE(Theme->Enabled());
        Theme->Click();
        EXPECT_EQ(Form->UiSwitcher1->Theme(), Case.Theme);
        // Theme names are distinct, so this requires exactly one mark: the chosen theme's is on
        // and the previous one's is off.
        for (const TThemeCase& Other : kThemeCases)
            EXPECT_EQ(Item(Other.Item)->Checked(), Other.Theme == Form->UiSwitcher1->Theme()) << Other.Theme;
    }
}

// The form storage writes the theme and the marks when a run ends and reads them back before the next shows.
TEST_F(MainFormView, TheChosenThemeAndItsCheckMarkSurviveARestart) {
    // Neither choice is the initial OfficeXP, so a restore that did nothing would fail. The second
    // pass starts with Stripes already stored and must overwrite it.
    for (const char* Chosen : {"Stripes", "Default"}) {
        SCOPED_TRACE(Chosen);
        // Created without an owner, so the test deletes it by hand.
        auto* Ending = new TMainForm(nullptr);
        Ending->FormStorage1->RestoreFormPlacement();
        // The comparison goes through std::string because comparing two char pointers would
        // compare addresses, not text.
        for (const TThemeCase& Case : kThemeCases)
            if (Case.Theme == std::string(Chosen))
                Ending->MenuItem(Case.Item)->Click();
        Ending->FormStorage1->SaveFormPlacement();
        delete Ending;
        // A new object that was never clicked, so the theme can reach it only through the storage.
        auto* Starting = new TMainForm(nullptr);
        Starting->FormStorage1->RestoreFormPlacement();
        EXPECT_EQ(Starting->UiSwitcher1->Theme(), Chosen);
        for (const TThemeCase& Case : kThemeCases)
            EXPECT_EQ(Starting->MenuItem(Case.Item)->Checked(), Case.Theme == std::string(Chosen)) << Case.Theme;
        delete Starting;
    }
}

} // namespace
