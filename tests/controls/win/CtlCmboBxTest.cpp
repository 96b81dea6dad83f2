// The framed combo box: type-ahead in the list styles with its 1.5 s pause, completion of typed text in the edit
// style with and without AllowEdit, Escape, leaving with a text that is no item, the wheel at both ends, the
// drop-down width across a new window, and the frame with its flat button.
#include "controls/CtlCmboBx.h"

#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

// Google Test builds a new fixture for each test, so the form is fresh and the counters start at
// zero. The handlers Place attaches feed the counters; the other helpers drive the combo with
// window messages or read its selection.
class CtlComboBoxTest : public ::testing::Test {
public:
    THost Host;
    int Clicks = 0, Matches = 0, NotInList = 0;
    void Clicked(TObject*) { ++Clicks; }
    void Matched(TObject*) { ++Matches; }
    void Missing(TObject*) { ++NotInList; }

    // The items go in before the handlers are attached, so nothing raised while filling the combo
    // is counted. The window is asked for last, when style, items and handlers are in place.
    TCtlComboBox* Place(TComboBoxStyle Style, std::initializer_list<const char*> Items) {
        auto* Combo = new TCtlComboBox(Host.Form());
        Combo->SetBounds(10, 10, 150, 22);
        Combo->SetParent(Host.Form());
        Combo->SetStyle(Style);
        Combo->SetBeepOnInvalidKey(false);
        for (const char* Item : Items)
            Combo->Add(Item);
        Combo->OnClick = {this, &CtlComboBoxTest::Clicked};
        Combo->OnMatch = {this, &CtlComboBoxTest::Matched};
        Combo->OnNotInList = {this, &CtlComboBoxTest::Missing};
        Combo->HandleNeeded();
        return Combo;
    }

    // Characters as typed into the edit part (or the list style's own window).
    static void Type(TCtlComboBox* Combo, std::string_view Text) {
        // In the edit style the characters belong to the child edit window; without one the
        // combo's own window takes them. They are sent, not posted, so each is handled before the
        // next goes out.
        const HWND Target = Combo->EditHandle() ? Combo->EditHandle() : Combo->Handle();
        for (char Ch : Text)
            ::SendMessageA(Target, WM_CHAR, static_cast<unsigned char>(Ch), 1);
    }
    // The turn travels in the high word, with no keys in the low one: -120, one notch down, goes
    // out as 0xFF88 and reads as -120 again when taken as signed.
    static void Wheel(TCtlComboBox* Combo, int Delta) { Combo->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, Delta), 0); }
    static AnsiString Selected(TCtlComboBox* Combo) {
        const int Index = Combo->ItemIndex();
        return Index < 0 ? AnsiString("(none)") : Combo->Items()->Get(Index);
    }
};

} // namespace

TEST_F(CtlComboBoxTest, TheListStyleSearchesAsKeysAreTypedUntilAPause) {
    auto* Combo = Place(csDropDownList, {"apple", "apricot", "banana", "pear"});
    Type(Combo, "ap");
    EXPECT_EQ(Selected(Combo), "apple") << "the system's own type-ahead does not jump to pear";
    Type(Combo, "r");
    EXPECT_EQ(Selected(Combo), "apricot");
    EXPECT_EQ(Combo->SearchText(), "apr");
    Type(Combo, "b");
    EXPECT_EQ(Selected(Combo), "apricot") << "aprb matches nothing";
    EXPECT_EQ(Combo->SearchText(), "apr");

    // Firing the timer by hand spares the test the wait. With the search text empty the next b is
    // looked up as b, not as aprb.
    EXPECT_TRUE(Combo->SearchTimer()->FireForTest()) << "the pause";
    EXPECT_EQ(Combo->SearchText(), "");
    Type(Combo, "b");
    EXPECT_EQ(Selected(Combo), "banana");

    Type(Combo, "\b");
    EXPECT_EQ(Selected(Combo), "apple") << "an emptied search goes back to the first item";
    // The p selects pear first, so apple afterwards is the work of Escape.
    Type(Combo, "p\x1b");
    EXPECT_EQ(Selected(Combo), "apple") << "Escape selects item 0";
}

TEST_F(CtlComboBoxTest, TheEditStyleCompletesTypedTextAgainstItsItems) {
    auto* Combo = Place(csDropDown, {"Alpha", "Beta"});
    // Each letter completes on its own, hence two matches: a gives Alpha with four letters
    // selected, then l replaces that tail and al gives Alpha with three selected from position 2.
    Type(Combo, "al");
    EXPECT_EQ(Combo->Text(), "Alpha") << "in the item's own case";
    EXPECT_EQ(Combo->EditSelStart(), 2);
    EXPECT_EQ(Combo->EditSelLength(), 3) << "the completed tail selected";
    EXPECT_EQ(Matches, 2);

    // The x overwrites the selected tail. The text reads alx, not Alx: without a match the typed
    // letters keep their own case.
    Type(Combo, "x");
    EXPECT_EQ(Combo->Text(), "alx") << "nothing completed";
    EXPECT_EQ(Matches, 2);

    Type(Combo, "\x1b");
    EXPECT_EQ(Combo->ItemIndex(), -1) << "Escape selects no item in the edit style";
    EXPECT_EQ(Combo->SearchText(), "");
}

TEST_F(CtlComboBoxTest, WithoutAllowEditTheTextStaysAPrefixOfAnItem) {
    auto* Combo = Place(csDropDown, {"Alpha", "Beta"});
    Combo->SetAllowEdit(false);
    Type(Combo, "b");
    EXPECT_EQ(Combo->Text(), "Beta");
    Type(Combo, "x");
    EXPECT_EQ(Combo->Text(), "Beta") << "refused";
    EXPECT_EQ(Combo->SearchText(), "b");

    Combo->SetText("Be");
    Combo->Perform(WM_CUT);
    Combo->Perform(WM_PASTE);
    EXPECT_EQ(Combo->Text(), "Be") << "cut and paste do nothing";

    ::SendMessageA(Combo->EditHandle(), EM_SETSEL, 0, 1);
    ::SendMessageA(Combo->EditHandle(), WM_KEYDOWN, VK_DELETE, 1);
    // Positions 0 to 1 cover only the B; deleting it would leave e, which starts no item.
    EXPECT_EQ(Combo->Text(), "Be") << "Delete only on the whole text";
    ::SendMessageA(Combo->EditHandle(), EM_SETSEL, 0, -1);
    ::SendMessageA(Combo->EditHandle(), WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(Combo->Text(), "");
}

TEST_F(CtlComboBoxTest, LeavingWithATextThatIsNoItemRaisesNotInList) {
    auto* Combo = Place(csDropDown, {"Alpha", "Beta"});
    struct TCase {
        const char* Text;
        int NotInList;
        const char* Selected;
    };
    // An empty text counts as no choice, not as a missing item; a text equal to an item selects it
    // on leaving.
    const TCase Cases[] = {{"Gamma", 1, "(none)"}, {"", 0, "(none)"}, {"Beta", 0, "Beta"}};
    for (const TCase& Case : Cases) {
        NotInList = 0;
        // The index is cleared before the text is set, because changing a combo's selection also
        // changes the text of its edit part.
        Combo->SetItemIndex(-1);
        Combo->SetText(Case.Text);
        Combo->Perform(CM_EXIT);
        EXPECT_EQ(NotInList, Case.NotInList) << Case.Text;
        EXPECT_EQ(Selected(Combo), Case.Selected) << Case.Text;
    }
}

TEST_F(CtlComboBoxTest, TheWheelStepsThroughTheItemsAndStopsAtBothEnds) {
    auto* Combo = Place(csDropDownList, {"one", "two", "three"});
    Combo->SetItemIndex(-1);
    Wheel(Combo, 120);
    EXPECT_EQ(Selected(Combo), "one");
    EXPECT_EQ(Clicks, 0) << "up on nothing selects item 0 quietly";
    Wheel(Combo, -120);
    Wheel(Combo, -120);
    EXPECT_EQ(Selected(Combo), "three");
    EXPECT_EQ(Clicks, 2);
    Wheel(Combo, -120);
    EXPECT_EQ(Selected(Combo), "three") << "past the last item stays on it";
    EXPECT_EQ(Clicks, 2);
    Wheel(Combo, 120);
    EXPECT_EQ(Selected(Combo), "two");
}

TEST_F(CtlComboBoxTest, TheDropDownWidthSurvivesANewWindow) {
    auto* Combo = Place(csDropDown, {"Alpha"});
    // The width belongs to the window, and the list style is fixed when a window is created, so
    // the change of style needs a new window that must be told the width again.
    Combo->SetDropDownWidth(300);
    Combo->SetStyle(csDropDownList);
    Combo->HandleNeeded();
    EXPECT_EQ(::SendMessageA(Combo->Handle(), CB_GETDROPPEDWIDTH, 0, 0), 300);
}

TEST_F(CtlComboBoxTest, TheFrameAndTheFlatButtonArePaintedOverTheSystemLook) {
    auto* Combo = Place(csDropDownList, {"Alpha"});
    Combo->SetColor(0xFFFFFF);
    Combo->SetFrameColor(0x0000FF);
    Combo->SetFrameVisible(true);
    Pump();
    const int ScrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    // The combo is 150 by 22 with a two-pixel border: for a scroll bar 17 pixels wide the button
    // spans 131 to 148 across and 2 to 20 down.
    const TRect Button = Rect(150 - ScrollWidth - 2, 2, 148, 20);
    auto Surface = PaintControl(Combo, 0x00FF00);
    EXPECT_EQ(Surface->Pixel(0, 11), 0x0000FF) << "the flat frame";
    EXPECT_EQ(Surface->Pixel(1, 11), 0xFFFFFF) << "the 3-D border erased";
    EXPECT_GT(Surface->CountColor(Button, 0x000000), 10) << "the flat arrow";
    EXPECT_EQ(Surface->CountColor(Button, SysColorToRGB(clBtnFace)), 0) << "no system button";

    Combo->Perform(CM_MOUSEENTER);
    EXPECT_TRUE(Combo->MouseOver());
    Surface = PaintControl(Combo, 0x00FF00);
    EXPECT_GT(Surface->CountColor(Button, SysColorToRGB(clBtnFace)), 10) << "the system button under the mouse";

    // Flat mode makes the style depend on the mouse, which is still over the combo here, so
    // leaving is tried first.
    Combo->SetFrameFlat(true);
    Combo->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(Combo->FrameStyle(), fsStatus);
    Combo->Perform(CM_MOUSEENTER);
    EXPECT_EQ(Combo->FrameStyle(), fsLowered) << "the focus style under the mouse";
}

TEST_F(CtlComboBoxTest, EnterMovesOnAsTabWhileTheListIsClosed) {
    auto* Combo = Place(csDropDown, {"Alpha"});
    Combo->SetTabOnEnter(true);
    auto TabPosted = [&] {
        // Takes every waiting key message off the queue, not just the first Tab, so the Tab of the
        // first Enter cannot satisfy the second check.
        MSG Message{};
        bool Tab = false;
        while (::PeekMessageA(&Message, Combo->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
            Tab = Tab || Message.wParam == VK_TAB;
        return Tab;
    };
    Type(Combo, "\r");
    EXPECT_TRUE(TabPosted());
    Combo->SetDroppedDown(true);
    Type(Combo, "\r");
    EXPECT_FALSE(TabPosted()) << "with the list open Enter is handled normally";
    Combo->SetDroppedDown(false);
}
