// The tip-of-the-day dialog: its window driven through the dialog hook (tips, "next", the start-up check box),
// re-entry, the automatic show after the form's first activation, the stored start-up flag, fonts, the tips file
// and a component freed before its form.
#include "controls/KitTipOfDay.h"

#include "controls/KitButton.h"
#include "controls/KitSpeedButton.h"
#include "platform/win/DialogHook.h"
#include "platform/win/Forms.h"
#include "platform/win/Registry.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

// Opens the tip window under a dialog hook and works its controls from inside the hook, since
// Execute does not return until the window closes. Execute, the loading step or the form's
// activation leads to the callback made by DriveTipWindow, which notes what it finds in a TSeen
// and then closes the window; the tests check that record afterwards. The hook scope has to exist
// before whatever opens the window. TTestTip makes Loaded callable, because that step attaches the
// component to its form or consults the registry.
class TTestTip : public TKitTipOfDay {
public:
    using TKitTipOfDay::TKitTipOfDay;
    void LoadedForTest() { Loaded(); }
};

// What the window showed and what the test did in it.
struct TSeen {
    std::vector<std::string> Tips;
    bool NextEnabled = true;
    bool NextIsFlat = false;
    // Starts as true so that the check for a refused second Execute fails if the callback never
    // ran.
    bool ReenteredExecute = true;
    int Shown = 0;
    TColor TipArea = clNone;
    TColor Band = clNone;
    // How far right of the tip area's left edge the tip's letters reach; -1 for none.
    int TipTextReach = -1;
};

// The tip area of the default style, left, top, right and bottom in the window's client area.
constexpr TRect TipArea{71, 75, 377, 209};

// Scans columns from the right edge inwards and stops at the first pixel that differs from Paper.
// X and Y shift client coordinates to surface coordinates, while the result counts from the area's
// left edge: for an area from 71 to 377, ink in column 376 gives 305.
int RightmostInk(const TDibSurface& Surface, int X, int Y, const TRect& Area, TColor Paper) {
    for (int Column = Area.Right - 1; Column >= Area.Left; --Column)
        for (int Row = Area.Top; Row < Area.Bottom; ++Row)
            if (Surface.Pixel(X + Column, Y + Row) != Paper)
                return Column - Area.Left;
    return -1;
}

// Reads the tip, presses "next" Presses times, sets the check box and closes with the close button.
TDialogTestHook DriveTipWindow(TSeen& Seen, TKitTipOfDay* Tip, int Presses, bool Tick) {
    // Seen is captured by reference and Tip as a plain pointer, so both must outlive the hook
    // scope that holds this callback.
    return {.Answer = {}, .Drive = [&Seen, Tip, Presses, Tick](const TDialogCall& Call, HWND, int) {
                auto* Form = static_cast<TForm*>(Call.Source);
                ++Seen.Shown;
                // The controls are looked up by component name and used without a null check, so
                // these strings must match the names given in the tip window.
                auto* Label = static_cast<TControl*>(Form->FindComponent("TipLabel"));
                auto* Next = static_cast<TControl*>(Form->FindComponent("NextButton"));
                Seen.NextEnabled = Next->Enabled();
                // The class of the button tells the flat look apart: a flat button is a
                // TKitSpeedButton, the other a TKitButton.
                Seen.NextIsFlat = Is<TKitSpeedButton>(Next);
                Seen.Tips.push_back(Label->Caption());
                {
                    // Pending messages are handled first, so that the painting shows the window in
                    // its settled state.
                    Pump();
                    auto Surface = PaintControl(Form);
                    const TPoint Client = Form->ClientToScreen({0, 0});
                    RECT Frame;
                    ::GetWindowRect(Form->Handle(), &Frame);
                    // The surface starts at the window's corner, frame included, so client
                    // coordinates need this offset. A window at 100,100 whose client area starts
                    // at 104,123 gives X = 4 and Y = 23.
                    const int X = Client.X - Frame.left, Y = Client.Y - Frame.top;
                    // Column 380 lies just right of the text rectangle, which ends at 377, so
                    // letters do not disturb the probe of the background.
                    Seen.TipArea = Surface->Pixel(X + 380, Y + 200);
                    // Column 30 lies left of the tip area, which starts at 71, and so hits the
                    // band beside it.
                    Seen.Band = Surface->Pixel(X + 30, Y + 150);
                    Seen.TipTextReach = RightmostInk(*Surface, X, Y, TipArea, clWhite);
                }
                for (int I = 0; I < Presses; ++I) {
                    Click(Next, 5, 5);
                    // The caption is recorded after every press, even if the button is disabled
                    // and nothing changed; with one tip the list then holds the same text twice.
                    Seen.Tips.push_back(Label->Caption());
                }
                // This call comes from inside the window's own Execute and must return false
                // instead of opening a second window.
                Seen.ReenteredExecute = Tip->Execute();
                // The box has to be set before the close button is pressed, since the start-up
                // option is expected to follow its state at closing.
                static_cast<TCheckBox*>(Form->FindComponent("StartupCheckBox"))->SetChecked(Tick);
                auto* Close = static_cast<TControl*>(Form->FindComponent("CloseButton"));
                // The close button has one of two classes depending on its flat setting, and Click
                // is called through the class that fits.
                if (auto* Push = As<TKitButton>(Close))
                    Push->Click();
                else
                    static_cast<TKitSpeedButton*>(Close)->Click();
            }};
}

class KitTipOfDayTest : public ::testing::Test {
protected:
    THost Host;
    TSeen Seen;
};

} // namespace

TEST_F(KitTipOfDayTest, TheWindowShowsATipAndNextCyclesThroughThem) {
    auto* Tip = new TTestTip(Host.Form());
    Tip->Tips()->SetText("one\r\ntwo\r\nthree\r\n");
    {
        TDialogHookScope Hook(DriveTipWindow(Seen, Tip, 3, true));
        EXPECT_TRUE(Tip->Execute());
    }
    ASSERT_EQ(Seen.Tips.size(), 4u);
    // The test does not assume which tip comes first. It looks up the index of the one shown and
    // counts on from there, wrapping round: starting at 2, the three presses must show tips 0, 1
    // and 2.
    const int First = Tip->Tips()->IndexOf(Seen.Tips[0]);
    ASSERT_GE(First, 0);
    for (int I = 1; I <= 3; ++I)
        EXPECT_EQ(Seen.Tips[I], Tip->Tips()->Get((First + I) % 3));
    EXPECT_TRUE(Seen.NextEnabled);
    EXPECT_FALSE(Seen.ReenteredExecute) << "a second Execute while the window is open does nothing";
    EXPECT_FALSE(Seen.NextIsFlat);
    EXPECT_TRUE(Tip->Options().Contains(toShowOnStartUp));
    EXPECT_EQ(Seen.TipArea, clWhite) << "the tip area in Color";
    EXPECT_EQ(Seen.Band, 0x808080) << "the grey band of the default style";
}

TEST_F(KitTipOfDayTest, ALongTipWrapsAcrossTheWholeTipArea) {
    auto* Tip = new TTestTip(Host.Form());
    Tip->Tips()->SetText("Press F3 to find the next place of the text you searched for last, and Ctrl+R to replace "
                         "it with another text in the whole document or in the selection only.\r\n");
    {
        TDialogHookScope Hook(DriveTipWindow(Seen, Tip, 0, true));
        EXPECT_TRUE(Tip->Execute());
    }
    ASSERT_EQ(Seen.Tips.size(), 1u);
    EXPECT_EQ(Seen.Tips[0], Tip->Tips()->Get(0));
    // The area is 306 pixels wide, so the text must reach beyond 204.
    EXPECT_GT(Seen.TipTextReach, TipArea.Width() * 2 / 3) << "the tip is wrapped at the area's width, not a letter's";
}

TEST_F(KitTipOfDayTest, OneTipDisablesNextAndTheCheckBoxSetsTheStartUpOption) {
    auto* Tip = new TTestTip(Host.Form());
    Tip->Tips()->SetText("only\r\n");
    Tip->ButtonNext()->SetFlat(true);
    Tip->ButtonClose()->SetFlat(true);
    {
        // The single press goes to a disabled button and shows that it leaves the tip alone.
        TDialogHookScope Hook(DriveTipWindow(Seen, Tip, 1, false));
        EXPECT_TRUE(Tip->Execute());
    }
    EXPECT_EQ(Seen.Tips, (std::vector<std::string>{"only", "only"}));
    EXPECT_FALSE(Seen.NextEnabled);
    EXPECT_TRUE(Seen.NextIsFlat);
    EXPECT_FALSE(Tip->Options().Contains(toShowOnStartUp)) << "the unticked box takes the option out";
}

TEST_F(KitTipOfDayTest, AfterTheFormsFirstActivationItShowsOnlyWithTheStartUpOption) {
    for (bool StartUp : {false, true}) {
        auto* Tip = new TTestTip(Host.Form());
        Tip->Tips()->SetText("a\r\nb\r\n");
        Tip->SetOptions(StartUp ? TKitTipOfDayOptions{toShowWhenFormShown, toShowOnStartUp}
                                : TKitTipOfDayOptions{toShowWhenFormShown});
        // Loading attaches the component to the form here, but the window waits for the activation
        // below.
        Tip->LoadedForTest();
        EXPECT_TRUE(Tip->HooksForm());
        // The record is shared by both passes of the loop, so the count starts again for each.
        Seen.Shown = 0;
        {
            TDialogHookScope Hook(DriveTipWindow(Seen, Tip, 0, StartUp));
            Host->Perform(WM_ACTIVATEAPP, TRUE);
            Pump();
            // The second activation must not open the window again; the pump after each message
            // lets any posted work run before the count is checked.
            Host->Perform(WM_ACTIVATEAPP, TRUE);
            Pump();
        }
        EXPECT_EQ(Seen.Shown, StartUp ? 1 : 0) << "with the start-up option " << StartUp;
        EXPECT_FALSE(Tip->HooksForm()) << "the check happens once";
        delete Tip;
    }
}

TEST_F(KitTipOfDayTest, AComponentFreedBeforeItsFormLeavesNoHandlerBehind) {
    auto* Tip = new TTestTip(Host.Form());
    Tip->SetOptions({toShowWhenFormShown, toShowOnStartUp});
    Tip->LoadedForTest();
    ASSERT_TRUE(Tip->HooksForm());
    // The form is still hooked at this point. A handler left in it would be called on a freed
    // object by the activation that follows.
    delete Tip;
    Host->Perform(WM_ACTIVATEAPP, TRUE);
    Pump(); // the test programs' hook fails a window that is shown
}

TEST_F(KitTipOfDayTest, TheRegistryHoldsTheStartUpFlagWhenAsked) {
    auto* Tip = new TTestTip(Host.Form());
    Tip->SetName("KitTipOfDayProbe");
    Tip->SetOptions({toUseRegistry});
    // The value's name joins the application title and the component's name, which is why the
    // component is named before it is loaded.
    const AnsiString Value = Application->Title() + "_KitTipOfDayProbe";
    TRegistry Registry;
    Registry.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(Registry.OpenKey("Software\\ComponentKit\\TipsStartup", true));
    // A value left by an earlier run would hide the case of a missing value, so it is removed
    // first.
    Registry.DeleteValue(Value);
    {
        TDialogHookScope Hook(DriveTipWindow(Seen, Tip, 0, false));
        // Without toShowWhenFormShown the window opens during loading itself, so the hook must
        // already be in place.
        Tip->LoadedForTest();
    }
    EXPECT_EQ(Seen.Shown, 1) << "a missing value reads as shown at start-up";
    ASSERT_TRUE(Registry.ValueExists(Value));
    EXPECT_FALSE(Registry.ReadBool(Value)) << "the unticked box was written";
    {
        TDialogHookScope Hook({.Answer = {}, .Drive = {}});
        Tip->LoadedForTest(); // the stored False keeps the window away
    }
    EXPECT_EQ(Seen.Shown, 1);
    // The value lives in the user's real registry and is removed when the test is done.
    Registry.DeleteValue(Value);
}

TEST_F(KitTipOfDayTest, FontsFollowTheStyleUntilOneIsChanged) {
    TTestTip Tip(nullptr);
    EXPECT_EQ(Tip.HeaderFont()->Name(), "Times New Roman");
    EXPECT_EQ(Tip.HeaderFont()->Size(), 15);
    Tip.SetStyle(tsStandard);
    EXPECT_EQ(Tip.HeaderFont()->Name(), "System");
    EXPECT_EQ(Tip.HeaderFont()->Size(), 10);
    EXPECT_TRUE(Tip.DefaultFonts());
    // Changing one font's size is enough to clear DefaultFonts, and from then on a style change
    // leaves the fonts alone.
    Tip.TipFont()->SetSize(12);
    EXPECT_FALSE(Tip.DefaultFonts());
    Tip.SetStyle(tsVC);
    EXPECT_EQ(Tip.HeaderFont()->Name(), "System") << "own fonts stay";
    // Switching the default back on applies the fonts of the current style, tsVC, at once,
    // replacing both the header font and the changed size of 12.
    Tip.SetDefaultFonts(true);
    EXPECT_EQ(Tip.HeaderFont()->Name(), "Times New Roman");
    EXPECT_EQ(Tip.TipFont()->Size(), 8);

    TKitButtonPersistent Other;
    EXPECT_THROW(Tip.SetButtonNext(&Other), EConvertError);
}

TEST_F(KitTipOfDayTest, TipsComeFromTheFileAndAMissingFileKeepsThem) {
    TTempFolder Folder;
    TTestTip Tip(nullptr);
    Tip.Tips()->SetText("designed\r\n");
    // The missing file must neither raise an error nor empty the list.
    Tip.LoadFromFile(Folder / "missing.ini");
    EXPECT_EQ(Tip.Tips()->Text(), "designed\r\n");
    Tip.LoadFromFile(Folder.Write("tips.ini", "first tip\r\nsecond tip\r\n"));
    EXPECT_EQ(Tip.Tips()->Count(), 2);
    EXPECT_EQ(Tip.Tips()->Get(1), "second tip");
}
