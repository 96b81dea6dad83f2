// Tests of the current theme and the switcher: switching by name reaches every registered control in three phases
// with the new theme already current, system changes reach them as theme changes, a theme that cannot be made
// never leaves the framework without a current theme, and the switcher's published properties read and write as
// text through the manager's options.
#include "toolbars/UiSwitcher.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Properties.h"
#include "tests/toolbars/win/RecordingTheme.h"
#include "toolbars/Ui.h"
#include "toolbars/UiDefaultTheme.h"

#include <gtest/gtest.h>

using uitest::TRecordingTheme;

namespace {

// A theme whose resources can never be had.
class TBrokenTheme : public TRecordingTheme {
    QUILL_CLASS(TBrokenTheme, TRecordingTheme)

public:
    // The base part is already complete when the body throws, so it is destroyed again while the
    // exception leaves.
    explicit TBrokenTheme(const AnsiString& Name) : TRecordingTheme(Name) { throw Exception("No resources"); }
};

// Registering a name twice throws, and the fixture calls this before each test while the registry
// keeps its names, so a known name is skipped.
void RegisterOnce(const AnsiString& Name, TUiThemeClass Class) {
    if (!IsThemeRegistered(Name))
        RegisterTheme(Name, Class);
}

// One message as a control received it, together with the name of the theme current at that
// moment.
struct THeard {
    unsigned Msg;
    std::uintptr_t WParam;
    std::intptr_t LParam;
    AnsiString Current;

    // Compares all four fields, so a control told of a switch while the old theme is still current
    // makes the logs differ.
    friend bool operator==(const THeard&, const THeard&) = default;
    // Lets a failed comparison print readable entries: the message number in hex, then back to
    // decimal for the two parameters.
    friend std::ostream& operator<<(std::ostream& Out, const THeard& H) {
        return Out << "{" << std::hex << H.Msg << std::dec << " " << H.WParam << " " << H.LParam << " " << H.Current
                   << "}";
    }
};

// A control registered with the nexus that notes each message with the theme current at that moment.
class TControlStandIn : public TObject {
public:
    // Without a shared vector the control writes to its own Heard. Passing one vector to several
    // controls keeps the order in which they were told across all of them.
    explicit TControlStandIn(std::vector<THeard>* Shared = nullptr) : fLog(Shared ? Shared : &Heard) {
        AddThemeChangeNotification(this);
    }
    // Has to unlist the object before it dies: the fixture's destructor selects the default theme
    // after the test's locals are gone, and that switch is sent to whatever is still listed.
    ~TControlStandIn() override { RemoveThemeChangeNotification(this); }

    void Dispatch(TMessage& Message) override {
        fLog->push_back({Message.Msg, Message.WParam, Message.LParam, CurrentThemeName()});
    }

    std::vector<THeard> Heard;

private:
    std::vector<THeard>* fLog;
};

class ThemeSwitch : public ::testing::Test {
protected:
    // Runs before each test, so each starts from the default theme whatever the one before
    // selected.
    ThemeSwitch() {
        RegisterOnce("Switch.Recording", UiThemeClass<TRecordingTheme>());
        RegisterOnce("Switch.Other", UiThemeClass<TRecordingTheme>());
        RegisterOnce("Switch.Broken", UiThemeClass<TBrokenTheme>());
        SelectTheme("Default");
    }
    ~ThemeSwitch() override {
        // The flag is static and outlives the test; left set, it would make recording themes fail
        // in later tests too.
        TRecordingTheme::FailCreation = false;
        SelectTheme("Default");
    }
};

TEST_F(ThemeSwitch, TheDefaultThemeIsCurrentFromTheStart) {
    EXPECT_EQ(CurrentThemeName(), "Default");
    // The name alone would not prove the class; As gives null for an object of another class.
    EXPECT_NE(As<TUiDefaultTheme>(CurrentTheme()), nullptr);
}

TEST_F(ThemeSwitch, ASwitchByNameReachesEveryControlInThreePhasesWithTheNewThemeCurrent) {
    // Declared before the controls, so it is destroyed after them and their pointers to it stay
    // valid.
    std::vector<THeard> Log;
    TControlStandIn First(&Log);
    TControlStandIn Second(&Log);
    // First listed itself in its constructor. Were it listed twice, each phase would leave three
    // entries and the log nine instead of six.
    AddThemeChangeNotification(&First); // listed once only
    SelectTheme("SWITCH.recording");
    EXPECT_EQ(CurrentThemeName(), "Switch.Recording");
    const AnsiString Now = "Switch.Recording";
    // The order is phase by phase, not control by control: both controls hear 1 before either
    // hears 2. The third value is 1 for a switch by name and 0 when the system caused the change.
    const std::vector<THeard> Expected{
        {UIM_THEMECHANGE, 1, 1, Now}, {UIM_THEMECHANGE, 1, 1, Now}, {UIM_THEMECHANGE, 2, 1, Now},
        {UIM_THEMECHANGE, 2, 1, Now}, {UIM_THEMECHANGE, 3, 1, Now}, {UIM_THEMECHANGE, 3, 1, Now},
    };
    EXPECT_EQ(Log, Expected);
}

TEST_F(ThemeSwitch, AnUnregisteredNameChangesNothing) {
    TControlStandIn Control;
    SelectTheme("Switch.Recording");
    // Drops the three phases of the successful switch, so anything found below comes from the
    // unknown name, which is ignored without an exception.
    Control.Heard.clear();
    SelectTheme("Switch.NoSuchTheme");
    EXPECT_EQ(CurrentThemeName(), "Switch.Recording");
    EXPECT_TRUE(Control.Heard.empty());
}

TEST_F(ThemeSwitch, SelectingTheCurrentNameAgainMakesAFreshTheme) {
    SelectTheme("Switch.Recording");
    const int Live = TRecordingTheme::LiveCount;
    // Marks the old instance. A fresh object could get the same address, so the missing mark, not
    // a changed pointer, proves that the theme was made anew.
    static_cast<TRecordingTheme*>(CurrentTheme())->Log.push_back({-1, "old"});
    SelectTheme("Switch.Recording");
    EXPECT_EQ(TRecordingTheme::LiveCount, Live) << "the old one freed, a new one made";
    const auto* Fresh = static_cast<TRecordingTheme*>(CurrentTheme());
    ASSERT_EQ(Fresh->Log.size(), 1u);
    EXPECT_EQ(Fresh->Log[0].Operation, 0) << "only the system change of its creation";
}

TEST_F(ThemeSwitch, SwitchingAwayFreesTheThemeNobodyElseHolds) {
    SelectTheme("Switch.Recording");
    // Both names use the same class, so freeing one instance and making the other leaves the count
    // where it was.
    const int Live = TRecordingTheme::LiveCount;
    SelectTheme("Switch.Other");
    EXPECT_EQ(TRecordingTheme::LiveCount, Live);
    // Adds the test's own hold to the one the current theme already has. Selecting the default
    // then drops only the latter, and the release below is the last one and frees the instance.
    TUiTheme* Held = AcquireTheme("Switch.Other");
    SelectTheme("Default");
    EXPECT_EQ(TRecordingTheme::LiveCount, Live) << "still held by the test";
    ReleaseTheme(Held);
    EXPECT_EQ(TRecordingTheme::LiveCount, Live - 1);
}

TEST_F(ThemeSwitch, SystemChangesReachTheControlsAsThemeChanges) {
    TControlStandIn Control;
    ::SendMessageA(ThemeManager().Handle(), WM_SYSCOLORCHANGE, 0, 0);
    ::SendMessageA(ThemeManager().Handle(), WM_ACTIVATEAPP, FALSE, 0);
    // The colour change gives phases 1 to 3 and the deactivation the single phase 5, four entries
    // in all.
    const std::vector<THeard> Expected{{UIM_THEMECHANGE, 1, 0, "Default"},
                                       {UIM_THEMECHANGE, 2, 0, "Default"},
                                       {UIM_THEMECHANGE, 3, 0, "Default"},
                                       {UIM_THEMECHANGE, 5, 0, "Default"}};
    EXPECT_EQ(Control.Heard, Expected);
}

TEST_F(ThemeSwitch, AThemeThatCannotBeMadeLeavesThePreviousOneCurrent) {
    TControlStandIn Control;
    SelectTheme("Switch.Recording");
    Control.Heard.clear();
    // The exception from the theme's constructor passes through SelectTheme to the caller, yet the
    // controls hear nothing because the current name ends up as it was.
    EXPECT_THROW(SelectTheme("Switch.Broken"), Exception);
    ASSERT_NE(CurrentTheme(), nullptr);
    EXPECT_EQ(CurrentThemeName(), "Switch.Recording");
    EXPECT_TRUE(Control.Heard.empty());
}

TEST_F(ThemeSwitch, WhenThePreviousThemeCannotBeMadeAgainTheDefaultOneIs) {
    SelectTheme("Switch.Recording");
    // Set only once the recording theme is current, so it hits the attempt to make that theme
    // again after the broken one fails. The default theme is of another class and can still be
    // made.
    TRecordingTheme::FailCreation = true;
    EXPECT_THROW(SelectTheme("Switch.Broken"), Exception);
    ASSERT_NE(CurrentTheme(), nullptr);
    EXPECT_EQ(CurrentThemeName(), "Default");
}

// --- The switcher component ----------------------------------------------------------------------------------------

class Switcher : public ThemeSwitch {
protected:
    // The base fixture has selected the default theme before the switcher exists, so that switch
    // is not counted and Changes starts at 0.
    Switcher() : UiSwitcher1(nullptr) { UiSwitcher1.OnThemeChange = {this, &Switcher::ThemeChanged}; }
    // The options belong to the shared manager and outlast the test. The switcher is still alive
    // in this body; it is destroyed before the base fixture selects the default theme.
    ~Switcher() override {
        SetThemeManagerOption(umoVisualStyles, 0);
        SetThemeManagerOption(umoFlatMenus, umoFlatMenusAuto);
    }

    // Called once for each phase, so Changes counts phases and not switches.
    void ThemeChanged(TObject* Sender) {
        EXPECT_EQ(Sender, &UiSwitcher1);
        ++Changes;
    }

    TUiSwitcher UiSwitcher1;
    int Changes = 0;
};

TEST_F(Switcher, ThemeReadsAndWritesAsTheRegisteredName) {
    SetPropText(&UiSwitcher1, "Theme", "switch.RECORDING");
    EXPECT_EQ(GetPropText(&UiSwitcher1, "Theme"), "Switch.Recording");
    EXPECT_EQ(Changes, 3) << "one switch, three phases";
    SetPropText(&UiSwitcher1, "Theme", "Switch.NoSuchTheme");
    EXPECT_EQ(UiSwitcher1.Theme(), "Switch.Recording");
    EXPECT_EQ(Changes, 3);
}

TEST_F(Switcher, EveryForwardedSystemChangeTriggersTheEventOnce) {
    ::SendMessageA(ThemeManager().Handle(), WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_EQ(Changes, 1);
    ::SendMessageA(ThemeManager().Handle(), WM_DISPLAYCHANGE, 32, 0);
    // One from the activation and three from the display change.
    EXPECT_EQ(Changes, 4);
}

TEST_F(Switcher, EnableXPStylesIsTheVisualStylesOption) {
    // The property is the reverse of the option: True stands for 0, False for umoVisualStylesOff.
    EXPECT_EQ(GetPropText(&UiSwitcher1, "EnableXPStyles"), "True");
    SetPropText(&UiSwitcher1, "EnableXPStyles", "False");
    EXPECT_EQ(GetThemeManagerOption(umoVisualStyles), umoVisualStylesOff);
    EXPECT_FALSE(UiSwitcher1.EnableXPStyles());
    EXPECT_EQ(Changes, 3);
    UiSwitcher1.SetEnableXPStyles(false);
    EXPECT_EQ(Changes, 3) << "unchanged: no notification";
    UiSwitcher1.SetEnableXPStyles(true);
    EXPECT_EQ(GetThemeManagerOption(umoVisualStyles), 0);
}

TEST_F(Switcher, FlatMenuStyleMapsToTheFlatMenuOption) {
    struct Case {
        const char* Text;
        int Option;
    };
    const Case Cases[] = {
        {"fmsEnable", umoFlatMenusOn}, {"fmsDisable", umoFlatMenusOff}, {"fmsAuto", umoFlatMenusAuto}};
    for (const Case& C : Cases) {
        // Checks the stored option as well as the text read back, so a mapping that is wrong in
        // the same way in both directions is still noticed.
        SetPropText(&UiSwitcher1, "FlatMenuStyle", C.Text);
        EXPECT_EQ(GetThemeManagerOption(umoFlatMenus), C.Option) << C.Text;
        EXPECT_EQ(GetPropText(&UiSwitcher1, "FlatMenuStyle"), C.Text);
    }
    SetThemeManagerOption(umoFlatMenus, 5);
    EXPECT_EQ(UiSwitcher1.FlatMenuStyle(), fmsAuto) << "a value outside 1 and 2";
}

TEST_F(Switcher, CountsTheSwitchersAliveAndStopsListeningWhenFreed) {
    // The fixture's own switcher is already counted, so only differences from this value are
    // checked.
    const int Before = TUiSwitcher::Count();
    auto* Another = new TUiSwitcher(nullptr);
    EXPECT_EQ(TUiSwitcher::Count(), Before + 1);
    delete Another;
    EXPECT_EQ(TUiSwitcher::Count(), Before);
    // Switches after the delete, so the phases are sent with the second switcher already gone from
    // the list.
    SelectTheme("Switch.Other");
    EXPECT_EQ(Changes, 3) << "the remaining switcher still hears; the freed one is no longer listed";
}

} // namespace
