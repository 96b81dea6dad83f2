// The library buttons: hot tracking of hint colour, font and glyph while the mouse is over them, the drop-down
// menu and modal result after a click, and the button settings copied onto each kind of button.
#include "controls/KitButton.h"
#include "controls/KitButtonPersistent.h"
#include "controls/KitSpeedButton.h"

#include "platform/win/Forms.h"
#include "tests/platform/win/EventLog.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

// Owns the host form and one event log. The two Checks templates run the same expectations on
// TKitButton and TKitSpeedButton, so both classes must offer the same hot-tracking and menu
// interface.
class KitButtonsTest : public ::testing::Test {
protected:
    THost Host;
    TEventLog Log;

    // Makes a 75 by 25 button whose hot font differs from its normal one in colour and name, so a
    // test can tell which font is showing. The form is both its owner and its parent.
    template <class T> T* Place() {
        auto* Button = new T(Host.Form());
        Button->SetBounds(10, 10, 75, 25);
        Button->SetParent(Host.Form());
        Button->SetHintColor(clAqua);
        Button->SetHotTrack(true);
        Button->HotTrackFont()->SetColor(clRed);
        Button->HotTrackFont()->SetName("Courier New");
        Button->Font()->SetColor(clBlack);
        Button->OnMouseEnter = {&Log, &TEventLog::Enter};
        Button->OnMouseLeave = {&Log, &TEventLog::Exit};
        Button->OnClick = {&Log, &TEventLog::Click};
        return Button;
    }

    // Needs an empty log on entry, because it compares the whole list of entries and not just the
    // new ones.
    template <class T> void ChecksHotTracking() {
        auto* Button = Place<T>();
        const TColor Before = Application->HintColor();
        Button->Perform(CM_MOUSELEAVE);
        EXPECT_EQ(Log.Entries, std::vector<std::string>{"exit"}) << "leaving without entering only reports";
        Button->Perform(CM_MOUSEENTER);
        // The second enter arrives while the hot font is already showing. If the button saved its
        // current font again here, red would be what it restores, and the check for black after
        // leaving would fail.
        Button->Perform(CM_MOUSEENTER);
        EXPECT_EQ(Application->HintColor(), clAqua);
        EXPECT_EQ(Button->Font()->Color(), clRed);
        EXPECT_EQ(Button->Font()->Name(), "Courier New");
        Button->Perform(CM_MOUSELEAVE);
        EXPECT_EQ(Application->HintColor(), Before);
        EXPECT_EQ(Button->Font()->Color(), clBlack) << "the font before the mouse came";
        EXPECT_EQ(Log.Entries, (std::vector<std::string>{"exit", "enter", "enter", "exit"}));
    }

    template <class T> void ChecksDropDownMenu() {
        auto* Button = Place<T>();
        auto* Menu = new TRecordingMenu(Host.Form());
        Button->SetDropDownMenu(Menu);
        Button->Perform(CM_MOUSEENTER);
        Button->Click();
        ASSERT_EQ(Menu->Points.size(), 1u);
        // The button is 25 high, so (0, 25) in its own coordinates is the point just under its
        // left edge.
        EXPECT_EQ(Menu->Points[0], Button->ClientToScreen({0, 25}));
        EXPECT_FALSE(Button->MouseOver()) << "the menu took the mouse";
        // The button must let go of its pointer when the menu is destroyed from outside; otherwise
        // DropDownMenu would still return the freed object.
        delete Menu;
        EXPECT_EQ(Button->DropDownMenu(), nullptr);
    }
};

} // namespace

TEST_F(KitButtonsTest, HotTrackingSwapsHintColourAndFontWhileTheMouseIsOver) {
    ChecksHotTracking<TKitButton>();
    // Both runs share the fixture's log, and the second one expects to start from an empty list.
    Log.Entries.clear();
    ChecksHotTracking<TKitSpeedButton>();
}

TEST_F(KitButtonsTest, AClickPopsTheDropDownMenuUnderTheButton) {
    ChecksDropDownMenu<TKitButton>();
    ChecksDropDownMenu<TKitSpeedButton>();
}

TEST_F(KitButtonsTest, ThePushButtonWrapsItsCaption) {
    auto* Button = Place<TKitButton>();
    // Asking for Handle makes sure there is a real window whose style bits can be read.
    EXPECT_TRUE(::GetWindowLongA(Button->Handle(), GWL_STYLE) & BS_MULTILINE);
}

TEST_F(KitButtonsTest, AHotGlyphShowsOnlyWhileTheMouseIsOver) {
    auto* Button = Place<TKitSpeedButton>();
    // Builds a bitmap of one colour with a fuchsia pixel at the bottom left. That corner marks the
    // transparent colour, so the rest of the fill stays opaque.
    auto Solid = [](TColor Color, int Width) {
        auto Bitmap = std::make_unique<TBitmap>();
        Bitmap->SetSize(Width, 16);
        Bitmap->Canvas()->Brush()->SetColor(Color);
        Bitmap->Canvas()->FillRect(Rect(0, 0, Width, 16));
        Bitmap->Canvas()->SetPixels(0, 15, clFuchsia); // the transparent colour
        return Bitmap;
    };
    // The temporary bitmap is freed at the end of this statement, so the later paints depend on
    // the button not holding on to this pointer.
    Button->SetGlyph(Solid(clBlue, 16).get());
    // Delivers waiting messages first, then paints the button afresh and reads pixel (37, 12), the
    // middle of a 75 by 25 button.
    auto GlyphCentre = [&] {
        Pump();
        return PaintControl(Button)->Pixel(Button->Width() / 2, Button->Height() / 2);
    };
    const TColor Normal = GlyphCentre();
    EXPECT_EQ(Normal, clBlue);
    Button->Perform(CM_MOUSEENTER);
    EXPECT_EQ(GlyphCentre(), clBlue) << "an empty hot glyph changes nothing";
    Button->Perform(CM_MOUSELEAVE);
    Button->SetHotGlyph(Solid(clRed, 16).get());
    Button->Perform(CM_MOUSEENTER);
    EXPECT_EQ(GlyphCentre(), clRed);
    Button->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(GlyphCentre(), clBlue);
    // Showing the hot glyph and going back must leave the normal glyph's own bitmap at its size of
    // 16.
    EXPECT_EQ(Button->Glyph()->Width(), 16);
}

TEST_F(KitButtonsTest, ASpeedButtonWithAModalResultClosesItsFormInsteadOfOpeningTheMenu) {
    auto* Button = Place<TKitSpeedButton>();
    auto* Menu = new TRecordingMenu(Host.Form());
    Button->SetDropDownMenu(Menu);
    // With both a menu and a modal result set, the modal result wins: the form receives mrOk and
    // the menu records no point.
    Button->SetModalResult(mrOk);
    Click(Button, 5, 5);
    EXPECT_EQ(Host->ModalResult(), mrOk);
    EXPECT_TRUE(Menu->Points.empty());
    // Takes the result back so that the host form is not left with mrOk when the fixture is torn
    // down.
    Host->SetModalResult(mrNone);
}

TEST_F(KitButtonsTest, SettingsCopyOntoEachKindOfButton) {
    TKitButtonPersistent Settings;
    int Changes = 0;
    // An event needs an object and a method, so the counter is a small TObject that adds to the
    // test's local variable through a pointer.
    struct TCounter : TObject {
        int* Count;
        void Changed(TObject*) { ++*Count; }
    } Counter;
    Counter.Count = &Changes;
    Settings.OnChange = {&Counter, &TCounter::Changed};
    Settings.SetCaption("&Next Tip");
    Settings.SetCaption("&Next Tip");
    Settings.SetHint("more");
    Settings.SetShowHint(true);
    Settings.SetEnabled(false);
    Settings.SetFlat(true);
    Settings.SetHotTrack(true);
    Settings.HotTrackFont()->SetColor(clRed);
    // Caption, Hint, ShowHint, Enabled and the hot font's colour give one notification each, which
    // makes five. The font's change has to reach OnChange through the settings object that holds
    // it.
    EXPECT_EQ(Changes, 5) << "a value it already had (a repeat, Flat and HotTrack at their defaults) notifies nothing";

    auto* Plain = new TButton(Host.Form());
    auto* Kit = new TKitButton(Host.Form());
    auto* Speed = new TSpeedButton(Host.Form());
    auto* KitSpeed = new TKitSpeedButton(Host.Form());
    // Assign is called through TControl, so the two stock classes and the two library classes all
    // go through the same call. Only properties common to the four are checked in the loop; Flat
    // and HotTrack follow for the classes that have them.
    for (TControl* Button : std::initializer_list<TControl*>{Plain, Kit, Speed, KitSpeed}) {
        Button->Assign(&Settings);
        EXPECT_EQ(Button->Caption(), "&Next Tip") << Button->ClassName();
        EXPECT_EQ(Button->Hint(), "more");
        EXPECT_TRUE(Button->ShowHint());
        EXPECT_FALSE(Button->Enabled());
    }
    EXPECT_TRUE(Speed->Flat());
    EXPECT_TRUE(KitSpeed->Flat());
    EXPECT_TRUE(Kit->HotTrack());
    EXPECT_EQ(Kit->HotTrackFont()->Color(), clRed);
    EXPECT_TRUE(KitSpeed->HotTrack());

    TKitButtonPersistent Other;
    // Settings can be copied onto buttons but not onto another settings object or an edit, and the
    // refusal is an exception, not a silent skip.
    EXPECT_THROW(Other.Assign(&Settings), EConvertError);
    auto* Edit = new TEdit(Host.Form());
    EXPECT_THROW(Edit->Assign(&Settings), EConvertError);
}
