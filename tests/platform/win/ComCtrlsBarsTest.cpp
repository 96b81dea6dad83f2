// Track bars, hot-key fields and tool bars: their properties against the window's state, the events of the
// user's changes, and tool buttons that follow the tool bar's buttons.
#include "platform/win/ComCtrls.h"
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

// Drives track bars, hot-key fields and tool bars through their wrapper classes and compares the
// outcome with what the native window answers to messages. Host supplies the form that owns the
// controls, and Log collects one text entry for each event its handlers receive. The event tests
// attach handlers first, then make changes by code or simulated input, and finally compare the
// entries in order. Tests that loop over Early repeat the same steps with properties set before
// and after the control gets its parent, and expect equal results.
class ComCtrlsBarsTest : public ::testing::Test {
protected:
    THost Host;
    TEventLog Log;
};

// --- Track bar -------------------------------------------------------------------------------------------------

TEST_F(ComCtrlsBarsTest, TrackBarPropertiesAreTheWindowsState) {
    // Msg is captured by value because the returned reader runs after this call has ended.
    auto Ask = [](UINT Msg) { return [Msg](TTrackBar& T) { return Query(&T, Msg); }; };
    // Each row holds a label, a change, a reader of the window and the expected value. The row
    // that sets 99 leaves the maximum alone, so the position stops at the default upper end, 10.
    CheckPropertyCases<TTrackBar>(
        Host.Form(),
        {
            {"Min", [](TTrackBar& T) { T.SetMin(10); }, Ask(TBM_GETRANGEMIN), 10},
            {"Max", [](TTrackBar& T) { T.SetMax(100); }, Ask(TBM_GETRANGEMAX), 100},
            {"Position",
             [](TTrackBar& T) {
                 // The range has to grow first, or 40 would be cut to the default maximum.
                 T.SetMax(100);
                 T.SetPosition(40);
             },
             Ask(TBM_GETPOS), 40},
            {"Position kept in range", [](TTrackBar& T) { T.SetPosition(99); }, Ask(TBM_GETPOS), 10},
            {"PageSize", [](TTrackBar& T) { T.SetPageSize(10); }, Ask(TBM_GETPAGESIZE), 10},
            {"LineSize", [](TTrackBar& T) { T.SetLineSize(3); }, Ask(TBM_GETLINESIZE), 3},
            {"Orientation", [](TTrackBar& T) { T.SetOrientation(trVertical); },
             [](TTrackBar& T) -> std::intptr_t { return ::GetWindowLongA(T.Handle(), GWL_STYLE) & TBS_VERT; },
             TBS_VERT},
        });
}

TEST_F(ComCtrlsBarsTest, ATrackBarReportsEveryMoveOnce) {
    auto* Bar = Place<TTrackBar>(Host.Form());
    // The arguments are position, minimum and maximum, so the bar starts at its upper end.
    Bar->SetParams(100, 10, 100);
    Bar->SetPageSize(10);
    Bar->SetFrequency(10);
    Bar->OnChange = {&Log, &TEventLog::Change};
    // The position is 100 already, so this must log nothing.
    Bar->SetPosition(100);
    EXPECT_TRUE(Log.Entries.empty());
    Bar->SetFocus();
    // Page Up moves by the page size: 100 - 10 = 90. The left arrow then moves by the line size,
    // left at its default of 1, giving 89.
    KeyDown(Bar, VK_PRIOR);
    EXPECT_EQ(Bar->Position(), 90);
    KeyDown(Bar, VK_LEFT);
    EXPECT_EQ(Bar->Position(), 89);
    // A move made by code raises the event as well, which gives the third entry.
    Bar->SetPosition(50);
    EXPECT_EQ(Query(Bar, TBM_GETPOS), 50);
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"change", "change", "change"}));
    // A minimum of 10 above a maximum of 5 is refused with an exception.
    EXPECT_THROW(Bar->SetParams(0, 10, 5), EInvalidOperation);
}

// --- Hot-key field ---------------------------------------------------------------------------------------------

TEST_F(ComCtrlsBarsTest, AHotKeyIsTheFieldsCombination) {
    // In the early pass the combination is set while the field has no parent, so it must be kept
    // and handed to the window later.
    for (bool Early : {true, false}) {
        auto* Field = new THotKey(Host.Form());
        if (!Early)
            Field->SetParent(Host.Form());
        Field->SetHotKey(scCtrl | scShift | VK_F5);
        Field->SetParent(Host.Form());
        // The window packs the key into the low byte and the modifiers into the high byte: F5 is
        // 0x74, Shift 1 and Control 2, which makes 0x0374.
        EXPECT_EQ(Query(Field, HKM_GETHOTKEY), MAKEWORD(VK_F5, HOTKEYF_CONTROL | HOTKEYF_SHIFT));
        EXPECT_EQ(Field->HotKey(), scCtrl | scShift | VK_F5);
        ::SendMessageA(Field->Handle(), HKM_SETHOTKEY, MAKEWORD('K', HOTKEYF_ALT), 0);
        // The message went past the wrapper, so the getter has to reflect the window's value and
        // not the one last set.
        EXPECT_EQ(Field->HotKey(), scAlt | 'K');
        delete Field;
    }
}

TEST_F(ComCtrlsBarsTest, TypingAKeyInTheFieldFollowsTheRulesAndRaisesOnChange) {
    auto* Field = Place<THotKey>(Host.Form());
    // Keys without a modifier, or with Shift alone, are not accepted; the next line makes Ctrl the
    // replacement.
    Field->SetInvalidKeys({hcNone, hcShift});
    Field->SetModifiers({hkCtrl});
    Field->OnChange = {&Log, &TEventLog::Change};
    Field->SetFocus();
    // A plain key is not allowed alone: it gets the replacement modifier.
    KeyDown(Field, 'Q');
    EXPECT_EQ(Field->HotKey(), scCtrl | 'Q');
    KeyUp(Field, 'Q');
    // The field follows the modifier keys as they go down.
    KeyDown(Field, VK_MENU, {ssAlt});
    KeyDown(Field, 'W', {ssAlt});
    EXPECT_EQ(Field->HotKey(), scAlt | 'W');
    ASSERT_FALSE(Log.Entries.empty());
    // Only the first entry is compared, so the test does not depend on how many changes the
    // modifier presses report.
    EXPECT_EQ(Log.Entries.front(), "change");
}

// --- Tool bar --------------------------------------------------------------------------------------------------

class ComCtrlsToolBarTest : public ComCtrlsBarsTest {
protected:
    // Each test must set this before calling Add, which uses it as the new button's parent.
    TToolBar* Bar = nullptr;
    // The form owns the button and Bar is its parent. The parent is set last, so the button joins
    // the bar with its caption, style and handler already in place.
    TToolButton* Add(const char* Name, TToolButtonStyle Style = tbsButton) {
        auto* Button = new TToolButton(Host.Form());
        Button->SetName(Name);
        Button->SetCaption(Name);
        Button->SetStyle(Style);
        Button->OnClick = {&Log, &TEventLog::Click};
        Button->SetParent(Bar);
        return Button;
    }
    // Index is the button's position in the bar, not its command identifier. The structure starts
    // zeroed.
    TBBUTTON Native(int Index) {
        TBBUTTON Info{};
        Query(Bar, TB_GETBUTTON, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&Info));
        return Info;
    }
};

TEST_F(ComCtrlsToolBarTest, ButtonsAreTheToolBarsButtonsInOrder) {
    for (bool Early : {true, false}) {
        Bar = new TToolBar(Host.Form());
        if (!Early)
            Bar->SetParent(Host.Form());
        TToolButton* Open = Add("Open");
        Add("Gap", tbsSeparator);
        TToolButton* Bold = Add("Bold", tbsCheck);
        Bold->SetDown(true);
        Open->SetImageIndex(3);
        Bar->SetParent(Host.Form());
        ASSERT_EQ(Query(Bar, TB_BUTTONCOUNT), 3);
        EXPECT_EQ(Bar->ButtonCount(), 3);
        EXPECT_EQ(Native(1).fsStyle & BTNS_SEP, BTNS_SEP);
        EXPECT_EQ(Native(2).fsState & TBSTATE_CHECKED, TBSTATE_CHECKED);
        EXPECT_TRUE(Bold->Down());
        // Without images the index is not shown.
        EXPECT_EQ(Native(0).iBitmap, I_IMAGENONE);
        // From here on the window exists, so each change must reach a live button.
        Open->SetEnabled(false);
        EXPECT_EQ(Native(0).fsState & TBSTATE_ENABLED, 0);
        // A hidden button keeps its place, so Bold is still found at index 2.
        Bold->SetVisible(false);
        EXPECT_EQ(Native(2).fsState & TBSTATE_HIDDEN, TBSTATE_HIDDEN);
        // Losing its parent takes the button off the bar, and Gap moves up from index 1 to 0.
        Open->SetParent(nullptr);
        EXPECT_EQ(Query(Bar, TB_BUTTONCOUNT), 2);
        EXPECT_EQ(Bar->Buttons(0)->Name(), "Gap");
        // Open is no longer a child of the bar, so it is deleted separately.
        delete Open;
        delete Bar;
    }
}

TEST_F(ComCtrlsToolBarTest, AClickOnAButtonRaisesItsOnClickAndTheButtonIsFoundThere) {
    Bar = Place<TToolBar>(Host.Form());
    Add("Open");
    TToolButton* Save = Add("Save");
    TToolButton* Bold = Add("Bold", tbsCheck);
    RECT R;
    // The message takes a button index; 1 is Save, the second one added.
    Query(Bar, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&R));
    EXPECT_EQ(Save->BoundsRect(), TRect(R.left, R.top, R.right, R.bottom));
    // Hints and hit tests find the button under the mouse.
    EXPECT_EQ(Bar->ControlAtPos({(R.left + R.right) / 2, (R.top + R.bottom) / 2}, false), Save);
    Click(Bar, (R.left + R.right) / 2, (R.top + R.bottom) / 2);
    const TRect B = Bold->BoundsRect();
    Click(Bar, (B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2);
    // Clicking a check button both turns it down and raises its click event.
    EXPECT_TRUE(Bold->Down());
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"click Save", "click Bold"}));
}

TEST_F(ComCtrlsToolBarTest, CaptionsShowWhenAskedFor) {
    Bar = Place<TToolBar>(Host.Form());
    TToolButton* Open = Add("Open");
    // The button is already on the bar, so the switch has to reach existing buttons too.
    Bar->SetShowCaptions(true);
    char Text[32] = {};
    // The text is looked up by command identifier, so that is first fetched from the button at
    // index 0.
    Query(Bar, TB_GETBUTTONTEXTA, static_cast<WPARAM>(Native(0).idCommand), reinterpret_cast<LPARAM>(Text));
    EXPECT_STREQ(Text, "Open");
    Open->SetCaption("Load");
    Query(Bar, TB_GETBUTTONTEXTA, static_cast<WPARAM>(Native(0).idCommand), reinterpret_cast<LPARAM>(Text));
    EXPECT_STREQ(Text, "Load");
}

} // namespace
