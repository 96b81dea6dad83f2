// Tests of the theme registry (names, sharing by reference count, failures), the system-change manager (options,
// notification phases, the hidden window, menu colours, visual-style handles through a fake library) and the
// shared caption and drag-handle geometry.
#include "toolbars/UiThemes.h"

#include "platform/core/Exceptions.h"
#include "platform/win/Forms.h"
#include "tests/toolbars/win/FakeVisualStyles.h"
#include "tests/toolbars/win/RecordingTheme.h"

#include <gtest/gtest.h>

#include <functional>

using uitest::TFakeVisualStyles;
using uitest::TRecordingTheme;

namespace {

// Registers a recording theme under Name once per run; the registry keeps names to the end.
void RegisterRecording(const AnsiString& Name) {
    // A second registration of the same name would throw, so a name already present is left as it
    // is.
    if (!IsThemeRegistered(Name))
        RegisterTheme(Name, UiThemeClass<TRecordingTheme>());
}

// Runs Call and gives the text of the Exception it throws. A call that does not throw gives "(no
// exception)", so the comparison fails with a readable text; exceptions of other types pass
// through to the test framework.
template <class F> std::string MessageOf(F&& Call) {
    try {
        Call();
    } catch (const Exception& E) {
        return E.Message();
    }
    return "(no exception)";
}

// --- Registry -----------------------------------------------------------------------------------------------------

TEST(ThemeRegistry, RefusesEmptyNamesMissingClassesAndDuplicatesInAnyCase) {
    RegisterRecording("Registry.Dup");
    // Kept to show below that the refused duplicates did not move or replace the first entry.
    const int Index = FindThemeIndex("Registry.Dup");
    struct Case {
        AnsiString Name;
        TUiThemeClass Class;
        std::string Message;
    };
    // An empty name and a missing class share one message. The duplicate message quotes the name
    // as the caller wrote it, so the last case expects REGISTRY.dup although the stored spelling
    // is Registry.Dup.
    const Case Cases[] = {
        {"", UiThemeClass<TRecordingTheme>(), "Cannot register theme"},
        {"Registry.NoClass", {}, "Cannot register theme"},
        {"Registry.Dup", UiThemeClass<TRecordingTheme>(), "Theme Registry.Dup is already registered"},
        {"REGISTRY.dup", UiThemeClass<TRecordingTheme>(), "Theme REGISTRY.dup is already registered"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(MessageOf([&] { RegisterTheme(C.Name, C.Class); }), C.Message) << C.Name;
    EXPECT_FALSE(IsThemeRegistered("Registry.NoClass"));
    EXPECT_EQ(FindThemeIndex("registry.DUP"), Index);
    EXPECT_EQ(FindThemeIndex("Registry.Nothing"), -1);
}

TEST(ThemeRegistry, CutsLongNamesTo255Characters) {
    // 14 characters and 286 more make 300. Registration keeps the first 255, that is the prefix
    // and 241 times x.
    const AnsiString Long = "Registry.Long." + AnsiString(286, 'x');
    RegisterRecording(Long);
    EXPECT_TRUE(IsThemeRegistered(Long.substr(0, 255)));
    // Looking up does not cut the name, so the full 300 characters match nothing, and the error
    // message repeats them uncut.
    EXPECT_FALSE(IsThemeRegistered(Long));
    EXPECT_EQ(MessageOf([&] { AcquireTheme(Long); }), "Unknown theme " + Long);
}

TEST(ThemeRegistry, SharesOneInstanceUntilTheLastHolderReleasesIt) {
    RegisterRecording("Registry.Shared");
    // The count is shared by all recording themes, so the test compares with its value at the
    // start.
    const int Before = TRecordingTheme::LiveCount;
    TUiTheme* First = AcquireTheme("registry.shared");
    TUiTheme* Second = AcquireTheme("Registry.Shared");
    EXPECT_EQ(First, Second);
    EXPECT_EQ(First->Name(), "Registry.Shared") << "the name as registered";
    EXPECT_EQ(TRecordingTheme::LiveCount, Before + 1);

    // ReleaseTheme works on the caller's variable: it is set to null only when the last hold goes,
    // as with First below.
    ReleaseTheme(Second);
    EXPECT_EQ(Second, First) << "a release that leaves a holder keeps the variable";
    EXPECT_EQ(TRecordingTheme::LiveCount, Before + 1);
    ReleaseTheme(First);
    EXPECT_EQ(First, nullptr);
    EXPECT_EQ(TRecordingTheme::LiveCount, Before);
    // Second still has the address of the freed theme. The registry no longer holds a theme at
    // that address and refuses it, leaving the variable alone.
    EXPECT_EQ(MessageOf([&] { ReleaseTheme(Second); }), "Cannot release theme") << "no longer held";
}

TEST(ThemeRegistry, ANewInstanceHearsOneSystemChangeSayingWhetherTheApplicationIsActive) {
    RegisterRecording("Registry.Fresh");
    TUiTheme* Theme = AcquireTheme("Registry.Fresh");
    auto* Recording = static_cast<TRecordingTheme*>(Theme);
    // The first value after the message number is 1 for an active application and 0 otherwise. The
    // test process may be either, so the expected text is chosen at run time.
    const std::string Expected = Application->Active() ? "message 0x538 1 0" : "message 0x538 0 0";
    EXPECT_EQ(Recording->Texts(), std::vector<std::string>{Expected});
    TUiTheme* Again = AcquireTheme("Registry.Fresh");
    EXPECT_EQ(Recording->Log.size(), 1u) << "a second holder creates nothing";
    ReleaseTheme(Again);
    ReleaseTheme(Theme);
}

TEST(ThemeRegistry, RefusesToReleaseWhatItDoesNotHold) {
    // Of a registered class but built here, not by the registry. It lives on the stack, so a
    // release that deleted it would be fatal; the refusal must leave both the object and the
    // variable untouched.
    TRecordingTheme Stranger("Registry.Stranger");
    TUiTheme* Theme = &Stranger;
    EXPECT_EQ(MessageOf([&] { ReleaseTheme(Theme); }), "Cannot release theme");
    EXPECT_EQ(Theme, &Stranger);
    // A null variable is refused with the same message instead of being passed over.
    TUiTheme* None = nullptr;
    EXPECT_EQ(MessageOf([&] { ReleaseTheme(None); }), "Cannot release theme");
}

TEST(ThemeRegistry, AFailedCreationLeavesTheNameUnheld) {
    RegisterRecording("Registry.Failing");
    // MessageOf catches the exception, so the line that resets this static flag is reached and
    // later creations work again.
    TRecordingTheme::FailCreation = true;
    EXPECT_EQ(MessageOf([] { AcquireTheme("Registry.Failing"); }), "Cannot make theme Registry.Failing");
    TRecordingTheme::FailCreation = false;
    TUiTheme* Theme = AcquireTheme("Registry.Failing");
    ASSERT_NE(Theme, nullptr);
    // Had the failed attempt left a hold behind, this release would not be the last and the
    // variable would keep its address.
    ReleaseTheme(Theme);
    EXPECT_EQ(Theme, nullptr) << "one holder only: the failed attempt counted none";
}

// --- Manager ------------------------------------------------------------------------------------------------------

// Records the messages it is handed; may run an action on each.
class TListener : public TObject {
public:
    // Copies taken on arrival, so Result shows what earlier listeners had left in the message.
    std::vector<TMessage> Heard;
    std::function<void(const TMessage&)> OnMessage;

    // Notes the message before running the action. The action gets it as const, so a TListener
    // never changes the answer itself.
    void Dispatch(TMessage& Message) override {
        Heard.push_back(Message);
        if (OnMessage)
            OnMessage(Message);
    }
    // The WParam values of the messages numbered Msg, in order of arrival; one full system change
    // gives 1, 2, 3.
    std::vector<std::uintptr_t> Phases(unsigned Msg = UIM_SYSCHANGE) const {
        std::vector<std::uintptr_t> Result;
        for (const TMessage& M : Heard)
            if (M.Msg == Msg)
                Result.push_back(M.WParam);
        return Result;
    }
};

// A listener registered with the manager for the test's length.
class SysChange : public ::testing::Test {
protected:
    // Listed before the test body runs, so Listener comes ahead of whatever the body adds. Tests
    // that list more objects must remove them again themselves.
    SysChange() { AddSysChangeNotification(&Listener); }
    ~SysChange() override { RemoveSysChangeNotification(&Listener); }

    TListener Listener;
    const std::vector<std::uintptr_t> ThreePhases{1, 2, 3};
};

TEST_F(SysChange, OptionsNotifyOnlyWhenTheirValueChanges) {
    // The counts below hold only when visual styles start out enabled, so the test stops here
    // otherwise. Tests that change an option put it back for this reason.
    ASSERT_EQ(GetThemeManagerOption(umoVisualStyles), 0);
    SetThemeManagerOption(umoVisualStyles, 0);
    EXPECT_TRUE(Listener.Heard.empty()) << "already enabled";

    SetThemeManagerOption(umoVisualStyles, 1);
    EXPECT_EQ(Listener.Phases(), ThreePhases);
    EXPECT_EQ(GetThemeManagerOption(umoVisualStyles), umoVisualStylesOff);
    // 7 is stored as umoVisualStylesOff, which is already the value, so the count stays at 3.
    SetThemeManagerOption(umoVisualStyles, 7);
    EXPECT_EQ(Listener.Phases().size(), 3u) << "any non-zero value is the same 'off'";
    SetThemeManagerOption(umoVisualStyles, 0);
    EXPECT_EQ(Listener.Phases().size(), 6u);

    // Turning flat menus on adds three phases to the six so far, the repeat adds none, and going
    // back to automatic brings the count to 12.
    SetThemeManagerOption(umoFlatMenus, umoFlatMenusOn);
    EXPECT_EQ(GetThemeManagerOption(umoFlatMenus), umoFlatMenusOn);
    SetThemeManagerOption(umoFlatMenus, umoFlatMenusOn);
    EXPECT_EQ(Listener.Phases().size(), 9u);
    SetThemeManagerOption(umoFlatMenus, umoFlatMenusAuto);

    // There is no option 3: setting it is ignored without a notification, and reading it gives -1.
    SetThemeManagerOption(3, 1);
    EXPECT_EQ(GetThemeManagerOption(3), -1);
    EXPECT_EQ(Listener.Phases().size(), 12u);
    for (const TMessage& M : Listener.Heard)
        EXPECT_EQ(M.LParam, 0);
}

TEST_F(SysChange, TheHiddenWindowTurnsSystemBroadcastsIntoPhases) {
    struct Case {
        UINT Msg;
        WPARAM WParam;
        std::vector<std::uintptr_t> Phases;
    };
    // Colour, display and theme changes run all three phases, whereas activation is 4 and
    // deactivation 5, each alone. A setting change is not passed on at all.
    const Case Cases[] = {
        {WM_SYSCOLORCHANGE, 0, {1, 2, 3}}, {WM_DISPLAYCHANGE, 32, {1, 2, 3}}, {WM_THEMECHANGED, 0, {1, 2, 3}},
        {WM_ACTIVATEAPP, TRUE, {4}},       {WM_ACTIVATEAPP, FALSE, {5}},      {WM_SETTINGCHANGE, 0, {}},
    };
    for (const Case& C : Cases) {
        // Each case starts with an empty log. SendMessage returns only after the window has
        // handled the message, so the log is complete without pumping.
        Listener.Heard.clear();
        ::SendMessageA(ThemeManager().Handle(), C.Msg, C.WParam, 0);
        EXPECT_EQ(Listener.Phases(), C.Phases) << std::hex << C.Msg;
    }
}

TEST_F(SysChange, AnObjectListedTwiceHearsTwiceUntilRemovedTwice) {
    // Unlike the controls listed for theme changes, a second listing counts here: two times three
    // phases make 6. One removal takes away one listing, so the next change adds 3 and gives 9.
    AddSysChangeNotification(&Listener);
    ThemeManager().SendSysChange();
    EXPECT_EQ(Listener.Heard.size(), 6u);
    RemoveSysChangeNotification(&Listener);
    ThemeManager().SendSysChange();
    EXPECT_EQ(Listener.Heard.size(), 9u);
}

TEST_F(SysChange, AHandlerMayUnregisterAnotherObjectMidBroadcast) {
    TListener Later;
    AddSysChangeNotification(&Later);
    // Listener was listed first and so runs before Later. The broadcast has to cope with its list
    // shrinking under way and must not reach the removed object.
    Listener.OnMessage = [&](const TMessage&) { RemoveSysChangeNotification(&Later); };
    EXPECT_EQ(ThemeManager().Broadcast(UIM_SYSCHANGE, 1, 0), 0);
    EXPECT_TRUE(Later.Heard.empty());
    // The action refers to the local Later, while Listener lives on in the fixture; a later
    // broadcast must not run it.
    Listener.OnMessage = nullptr;
}

TEST_F(SysChange, BroadcastAnswersTheResultTheListenersLeft) {
    Listener.OnMessage = [](const TMessage&) {};
    TListener Answering;
    AddSysChangeNotification(&Answering);
    // Writes its answer into the message itself, which TListener never does.
    struct TSetter : TObject {
        void Dispatch(TMessage& M) override { M.Result = 42; }
    } Setter;
    // Listed last, so the listeners before it still see 0 while the caller gets 42.
    AddSysChangeNotification(&Setter);
    EXPECT_EQ(ThemeManager().Broadcast(0x1234, 7, 8), 42);
    EXPECT_EQ(Answering.Heard.back().Result, 0) << "heard before the setter";
    RemoveSysChangeNotification(&Setter);
    RemoveSysChangeNotification(&Answering);
}

// Flat menus of the system on or off for a test (for this run only, as the test host pinned them).
class TSystemFlatMenus {
public:
    // Holds the setting for one scope. The destructor turns flat menus off whatever the state was
    // before.
    explicit TSystemFlatMenus(bool On) { Set(On); }
    ~TSystemFlatMenus() { Set(false); }

private:
    // This call takes the value itself in the pointer argument, not an address. The final 0 means
    // that the change is neither saved to the user's profile nor broadcast, so the manager does
    // not hear of it.
    static void Set(bool On) {
        ::SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(On)), 0);
    }
};

TEST_F(SysChange, MenuColoursFollowTheSystemsFlatMenusAndTheOption) {
    struct Case {
        bool SystemFlat;
        int Option;
        bool FlatStyle;
        TColor Back;
        TColor Text;
    };
    // The option decides the style, and the system's setting only when it is automatic. Where both
    // agree the menu colours serve. Flat forced off on a flat system takes the button colours, and
    // flat forced on where the system has none takes the window colours.
    const Case Cases[] = {
        {true, umoFlatMenusAuto, true, clMenu, clMenuText},   {true, umoFlatMenusOn, true, clMenu, clMenuText},
        {true, umoFlatMenusOff, false, clBtnFace, clBtnText}, {false, umoFlatMenusOn, true, clWindow, clWindowText},
        {false, umoFlatMenusAuto, false, clMenu, clMenuText}, {false, umoFlatMenusOff, false, clMenu, clMenuText},
    };
    for (const Case& C : Cases) {
        TSystemFlatMenus Flat(C.SystemFlat);
        {
            // Reads the setting back, because a system may accept the call without keeping the
            // value; the expected colours would then not apply.
            BOOL Asked = FALSE;
            ::SystemParametersInfoA(SPI_GETFLATMENU, 0, &Asked, 0);
            if (bool(Asked) != C.SystemFlat)
                GTEST_SKIP() << "the system keeps no flat-menu setting";
        }
        SetThemeManagerOption(umoFlatMenus, C.Option);
        // Needed because the system setting was changed silently, and setting an option to the
        // value it already has, as in the first case, updates nothing.
        ThemeManager().UpdateVariables();
        EXPECT_EQ(FlatMenuStyleOn, C.FlatStyle) << C.SystemFlat << " " << C.Option;
        EXPECT_EQ(MenuBackColor, C.Back) << C.SystemFlat << " " << C.Option;
        EXPECT_EQ(MenuTextColor, C.Text) << C.SystemFlat << " " << C.Option;
    }
    SetThemeManagerOption(umoFlatMenus, umoFlatMenusAuto);
    // By now the last TSystemFlatMenus has turned the system's flat menus off again, so the shared
    // colours are worked out for that state.
    ThemeManager().UpdateVariables();
}

// --- Visual styles through the fake library -----------------------------------------------------------------------

TEST_F(SysChange, AnActiveStyleOpensEveryClassAndGivesTheToolbarColours) {
    TFakeVisualStyles Styles;
    Styles.FillColor = 0x123456;
    Styles.TextColor = 0x654321;
    // Forgets the calls made while the fake was being set up, so the lists below hold only those
    // of the reload.
    Styles.Clear();
    Listener.Heard.clear();
    bool ActiveAtFirstPhase = false;
    // Samples the global inside the first phase. Reading it after the reload could not tell
    // whether the listeners were told too early.
    Listener.OnMessage = [&](const TMessage& M) {
        if (M.WParam == 1)
            ActiveAtFirstPhase = VisualStylesActive;
    };
    Styles.Reload();
    // The action writes to a local variable, but Listener outlives this test body.
    Listener.OnMessage = nullptr;

    EXPECT_TRUE(VisualStylesActive);
    EXPECT_TRUE(ActiveAtFirstPhase) << "the state is new when the first phase arrives";
    std::vector<std::string> Opened;
    for (const uitest::TStyleCall& Call : Styles.CallsOf("OpenThemeData"))
        Opened.push_back(Call.Class);
    // The order counts as well as the names: the comparison is of whole lists.
    const std::vector<std::string> Classes{"BUTTON",   "SCROLLBAR",   "REBAR",  "TOOLBAR", "WINDOW",
                                           "COMBOBOX", "EXPLORERBAR", "STATUS", "SPIN"};
    EXPECT_EQ(Opened, Classes);
    for (HTHEME Handle : {ButtonTheme, ScrollBarTheme, RebarTheme, ToolbarTheme, WindowTheme, ComboBoxTheme,
                          ExplorerBarTheme, StatusTheme, SpinTheme})
        EXPECT_NE(Handle, nullptr);
    EXPECT_EQ(ToolbarFaceColor, 0x123456);
    EXPECT_EQ(ToolbarTextColor, 0x654321);
    const auto Colors = Styles.CallsOf("GetThemeColor");
    // Stops the test before the indexing below when there are not exactly two colour queries.
    ASSERT_EQ(Colors.size(), 2u);
    EXPECT_EQ(Colors[0].Class, "TOOLBAR");
    EXPECT_EQ(Colors[0].Rect.Left, 3802);
    EXPECT_EQ(Colors[1].Rect.Left, 3803);
    // Nine classes were open before the reload and nine are opened by it; without the closing in
    // between the count would be 18.
    EXPECT_EQ(Styles.OpenHandles, 9) << "the previous handles were closed";
}

TEST_F(SysChange, EveryOpenedHandleIsClosedEvenWhileStylesAreInactive) {
    // The fake gives no handle for WINDOW and reports the style as inactive. Nine classes are
    // tried and eight handles result.
    TFakeVisualStyles Styles({"WINDOW"}, false);
    EXPECT_FALSE(VisualStylesActive);
    EXPECT_EQ(ToolbarFaceColor, clBtnFace) << "no style colours while inactive";
    EXPECT_EQ(Styles.OpenHandles, 8) << "opened, though inactive; WINDOW came back null";
    EXPECT_EQ(WindowTheme, nullptr);
    // Turning styles off closes the eight handles and clears the variables. The count of nine
    // opening calls checked below is still that of the fake's set-up.
    SetThemeManagerOption(umoVisualStyles, umoVisualStylesOff);
    EXPECT_EQ(Styles.OpenHandles, 0);
    EXPECT_EQ(ToolbarTheme, nullptr);
    EXPECT_TRUE(Styles.CallsOf("OpenThemeData").size() == 9) << "styles off opens nothing more";
    // The option outlives the test, and the tests that follow expect styles to be enabled.
    SetThemeManagerOption(umoVisualStyles, 0);
}

TEST_F(SysChange, AFailingStyleLibraryLeavesTheClassicLook) {
    TFakeVisualStyles Styles;
    // REBAR is third in the opening order, so the handles of BUTTON and SCROLLBAR are already open
    // when the library throws. Both have to be closed and their variables cleared again.
    Styles.ThrowingClass = "REBAR";
    Styles.Reload();
    EXPECT_FALSE(VisualStylesActive);
    EXPECT_EQ(Styles.OpenHandles, 0) << "the handles opened before the failure are closed again";
    EXPECT_EQ(ButtonTheme, nullptr);
    EXPECT_EQ(ToolbarFaceColor, clBtnFace);
    // Three phases from setting up the fake and three from the failed reload.
    EXPECT_EQ(Listener.Phases().size(), 6u) << "the change is still announced";
    // Cleared while the fake is still in place, so a later opening of the classes does not throw.
    Styles.ThrowingClass.clear();
}

// --- Geometry ------------------------------------------------------------------------------------------------------

TEST(ThemeGeometry, CaptionAndCloseButtonRectangles) {
    // The close button is a square with this side, one less than the system's small caption
    // height. If that height is 20, H is 19: the button spans 101 to 120 of the 120 wide client
    // area and the caption beside it ends at 101.
    const int H = ::GetSystemMetrics(SM_CYSMCAPTION) - 1;
    TUiWindowInfo Info;
    Info.ClientWidth = 120;
    Info.FloatingBorderSize = {3, 4};
    EXPECT_EQ(GetCaptionRect(Info, false, false), (TRect{0, 0, 120, H}));
    EXPECT_EQ(GetCaptionRect(Info, false, true), (TRect{0, 0, 120 - H, H}));
    // The first flag moves the rectangle by the border size, the second leaves out the close
    // button. With H at 19 this caption spans 3 to 104 and the button below 104 to 123, so the two
    // meet without a gap.
    EXPECT_EQ(GetCaptionRect(Info, true, true), (TRect{3, 4, 123 - H, H + 4}));
    EXPECT_EQ(GetCloseButtonRect(Info, false), (TRect{120 - H, 0, 120, H}));
    EXPECT_EQ(GetCloseButtonRect(Info, true), (TRect{123 - H, 4, 123, H + 4}));
}

TEST(ThemeGeometry, DragHandleSizeByStyleAndCloseButton) {
    struct Case {
        bool AllowDrag;
        std::uint32_t Style;
        std::uint32_t Close;
        int Size;
    };
    // A toolbar that cannot be dragged has no handle, even with a close button. Otherwise a shown
    // button makes it 14 whatever the style, and without one styles 0, 1 and 2 give 9, 0 and 6.
    // ucbHot alone does not count as shown, hence the 6 in the last case.
    const Case Cases[] = {
        {false, 0, ucbShown, 0}, {true, 0, 0, 9},         {true, 1, 0, 0},
        {true, 2, 0, 6},         {true, 0, ucbShown, 14}, {true, 1, ucbShown | ucbHot, 14},
        {true, 2, ucbShown, 14}, {true, 2, ucbHot, 6},
    };
    for (const Case& C : Cases) {
        TUiToolbarInfo Info;
        Info.AllowDrag = C.AllowDrag;
        Info.DragHandleStyle = C.Style;
        Info.CloseButtonState = C.Close;
        EXPECT_EQ(GetToolbarDragHandleSize(Info), C.Size) << C.AllowDrag << " " << C.Style << " " << C.Close;
    }
}

TEST(ThemeGeometry, ToolbarCloseButtonSitsInTheHandleCorner) {
    TUiToolbarInfo Info;
    Info.AllowDrag = true;
    Info.CloseButtonState = ucbShown;
    // The two sizes differ so that swapped axes would show. The button is a square of 13, one less
    // than the handle of 14, and starts at the border: 2 to 15 across and 3 to 16 down.
    Info.BorderSize = {2, 3};
    Info.ClientWidth = 40;
    EXPECT_EQ(GetToolbarCloseButtonRect(Info), (TRect{2, 3, 15, 16}));
    // On a vertical toolbar the button moves to the right end: its right edge is 2 + 40 = 42 and
    // its left 42 - 13 = 29, while top and bottom stay the same.
    Info.IsVertical = true;
    EXPECT_EQ(GetToolbarCloseButtonRect(Info), (TRect{29, 3, 42, 16}));
}

} // namespace
