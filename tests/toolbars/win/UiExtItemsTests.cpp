// The label item (size, caption up to a Tab, orientation, painting through the theme, never selected or clicked)
// and the themed combo-box item: typed text completed from its entries, Up and Down stepping through them
// inside their range, F4 opening its list, and the list opening on the entry that matches the text.
#include "tests/toolbars/win/BarViewTestSupport.h"
#include "tests/toolbars/win/RecordingTheme.h"

#include "toolbars/Ui.h"
#include "toolbars/UiExtItems.h"

#include <gtest/gtest.h>

using namespace bartest;

namespace {

// Holds a bar with the label under test first and a plain button after it. Host is declared before
// Bar because Bar's initialiser asks it for the form, and the constructor body relies on Bar being
// ready. The items are raw pointers that the fixture does not delete.
class LabelTest : public ::testing::Test {
public:
    LabelTest() {
        Label = new TUiLabelItem(Bar);
        Bar->Root()->Add(Label);
        Run = Bar->AddItem("&Run");
    }
    // Looked up at each call instead of being stored, since recreating the view's viewers would
    // leave a kept pointer dangling.
    TBarItemViewer* Viewer() const { return Bar->View()->Find(Label); }
    // The size the viewer asks for (a toolbar row stretches it afterwards).
    TSize Size() {
        // The one-pixel bitmap only lends a canvas to measure text on; its size does not limit the
        // result.
        TBitmap Scratch;
        Scratch.SetWidth(1);
        Scratch.SetHeight(1);
        TSize Result{};
        int W = 0, H = 0;
        Viewer()->CalcSize(Scratch.Canvas(), W, H);
        Result.cx = W;
        Result.cy = H;
        return Result;
    }

    // First member, so it is constructed before the form and the bar and destroyed after them.
    TPinnedSystem System;
    testhost::THost Host;
    TViewHost* Bar = new TViewHost(Host.Form());
    TUiLabelItem* Label;
    TBarCustomItem* Run;
    TMenuScript Script;
};

TEST_F(LabelTest, AnEmptyLabelHasTheSizeOfADigit) {
    const TSize S = Size();
    EXPECT_EQ(S.cy, std::max<int>(ViewFontMetrics().tmHeight, 6) + 1);
    EXPECT_EQ(S.cx, std::max(TextWidth("0"), 6) + 1);
    Label->SetMargin(2);
    // One margin goes inside the maximum and two outside it. With a text height of 13 the label is
    // 13 + 1 = 14 high without a margin, and with a margin of 2 it is 15 + 5 = 20, which is 3 * 2
    // more.
    EXPECT_EQ(Size().cy, std::max<int>(ViewFontMetrics().tmHeight + 2, 6) + 5) << "the margin counts three times";
}

TEST_F(LabelTest, OnlyTheCaptionBeforeATabShows) {
    // The leading space is part of the caption and has to survive; only the Tab and what follows
    // it are dropped, from the width as well as from the text.
    Label->SetCaption(" Parser:\tignored");
    EXPECT_EQ(Viewer()->GetCaptionText(), " Parser:");
    EXPECT_EQ(Size().cx, std::max(TextWidth(" Parser:"), 6) + 1);
}

TEST_F(LabelTest, OrientationFollowsTheViewUnlessFixed) {
    Label->SetCaption("Parser");
    const TSize Horizontal = Size();
    Bar->View()->SetOrientation(tbvoVertical);
    // The viewers are made anew after the turn, and the next Size call finds the new one.
    Bar->View()->RecreateAllViewers();
    const TSize Auto = Size();
    EXPECT_GT(Auto.cy, Auto.cx) << "an automatic label runs downwards in a vertical toolbar";
    Label->SetOrientation(uioHorizontal);
    EXPECT_EQ(Size().cx, Horizontal.cx) << "a horizontal label stays horizontal";
}

TEST_F(LabelTest, FontSettingsResizeTheLabelBeforeItsOwnAdjustment) {
    Label->SetCaption("Parser");
    const TSize Plain = Size();
    // The size is a percentage of the view's font, not a number of points.
    Label->FontSettings()->SetSize(200);
    EXPECT_GT(Size().cy, Plain.cy + 4) << "twice the font size";
    int SeenSize = 0;
    // Event handlers are an object and a member function, so the sink derives from TObject and
    // passes what it saw out through a pointer.
    struct TSink : TObject {
        int* Seen;
        void Adjust(TBarCustomItem*, TBarItemViewer*, TFont* Font, int) { *Seen = Font->Size(); }
    } Sink;
    Sink.Seen = &SeenSize;
    Label->OnAdjustFont = {&Sink, &TSink::Adjust};
    // Called for its side effect: measuring is what raises OnAdjustFont.
    Size();
    // Adding 50 before dividing by 100 rounds to the nearest size: for a font of 8 it gives 1650 /
    // 100 = 16.
    EXPECT_EQ(SeenSize, (Bar->View()->ViewFont()->Size() * 200 + 50) / 100) << "the event sees the adjusted font";
    // Sink ends with this test body while the label lives until the fixture is torn down, so the
    // handler is taken off before it can dangle.
    Label->OnAdjustFont = {};
}

TEST_F(LabelTest, AViewWhoseWindowDoesNotAnswerHasNoViewType) {
    EXPECT_EQ(GetViewType(Bar->View()), 0u);
    EXPECT_EQ(GetViewType(nullptr), 0u);
}

TEST_F(LabelTest, TheThemePaintsTheCaptionCentred) {
    // Registration outlasts the fixture, so a repeated run in the same process must not register
    // the name again.
    if (!IsThemeRegistered("Label.Recording"))
        RegisterTheme("Label.Recording", UiThemeClass<uitest::TRecordingTheme>());
    SelectTheme("Label.Recording");
    Label->SetCaption("Parser");
    Label->SetEnabled(false);
    auto* Theme = uitest::TRecordingTheme::Last();
    // Drops what was logged while the theme was being selected and the label changed, leaving only
    // the calls of the paint below.
    Theme->Clear();
    Bar->PaintToSurface();
    // Copied, because the recording theme need not outlive the switch to Default. Switching before
    // the checks also keeps a failure from leaving the recording theme selected.
    const std::vector<uitest::TThemeCall> Log = Theme->Log;
    SelectTheme("Default");
    bool Painted = false;
    // The bar paints the Run button too, so the label's own call is picked out by its quoted
    // caption. Painted guards against a loop that matches nothing and so checks nothing.
    for (const uitest::TThemeCall& Call : Log)
        if (Call.Operation == 12 && Call.Text.find("\"Parser\"") != std::string::npos) {
            Painted = true;
            EXPECT_NE(Call.Text.find(" disabled"), std::string::npos) << Call.Text;
            EXPECT_NE(Call.Text.find("0x25"), std::string::npos) << Call.Text;
        }
    EXPECT_TRUE(Painted);
}

TEST_F(LabelTest, ClickingALabelInAMenuNeitherClicksNorClosesIt) {
    int Clicks = 0;
    struct TSink : TObject {
        int* Count;
        void Clicked(TObject*) { ++*Count; }
    } Sink;
    Sink.Count = &Clicks;
    TBarCustomItem* File = Bar->AddItem("&File", {tbsfSubmenu});
    auto* InMenu = new TUiLabelItem(Bar);
    InMenu->SetCaption("Parser");
    InMenu->OnClick = {&Sink, &TSink::Clicked};
    File->Add(InMenu);
    Bar->AddItem("Open", {}, File);
    // A function and not a point, because the popup does not exist until the script has clicked
    // File. It is evaluated when the script reaches the move, and gives the label's centre in
    // screen coordinates.
    auto InPopup = [&] {
        TBarView* P = Bar->View()->OpenViewerView();
        const TRect& R = P->Find(InMenu)->BoundsRect();
        return P->Window()->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    };
    Script.Click(Bar, Bar->CentreOf(File))
        .MoveTo(InPopup)
        .Press()
        .Release()
        .Then([&] { EXPECT_NE(Bar->View()->OpenViewerView(), nullptr) << "the menu stays open"; })
        .Key(VK_ESCAPE)
        .Key(VK_ESCAPE);
    Script.Run();
    EXPECT_EQ(Clicks, 0);
    EXPECT_TRUE(Script.Failures().empty());
}

// The in-place control exists only while the item is being edited, so its window style and
// password character are read from inside a script step and compared after the run.
TEST(ThemedEditItem, TheInPlaceControlTakesTheItemsAlignmentAndPasswordCharacter) {
    TPinnedSystem System;
    testhost::THost Host;
    auto* Bar = new TViewHost(Host.Form());
    auto* Edit = new TUiEditItem(Bar);
    Edit->SetEditWidth(100);
    Edit->SetText("abc");
    Edit->SetAlignment(taRightJustify);
    Edit->SetPasswordChar('*');
    Bar->Root()->Add(Edit);
    LONG_PTR Style = 0;
    LRESULT Password = 0;
    TMenuScript Script;
    Script.Click(Bar, Bar->CentreOf(Edit))
        .Then([&] {
            auto* Viewer = dynamic_cast<TBarEditItemViewer*>(Bar->View()->Find(Edit));
            // An ASSERT leaves only the enclosing lambda. The script goes on with its next step,
            // and the captured values keep their zeros.
            ASSERT_NE(Viewer, nullptr);
            ASSERT_NE(Viewer->EditControl(), nullptr);
            const HWND Control = Viewer->EditControl()->Handle();
            Style = ::GetWindowLongPtrA(Control, GWL_STYLE);
            Password = ::SendMessageA(Control, EM_GETPASSWORDCHAR, 0, 0);
        })
        .Type('x')
        .Key(VK_RETURN);
    Script.Run();
    EXPECT_TRUE(Script.Failures().empty());
    // Masking with both bits makes the check fail if the control were centred as well as
    // right-aligned.
    EXPECT_EQ(Style & (ES_RIGHT | ES_CENTER), ES_RIGHT);
    EXPECT_EQ(Password, '*');
    EXPECT_EQ(Edit->Text(), "x") << "the text was selected, so typing replaced it";
}

// The three entries share their first letter, and two share the second, so completion has to
// choose between candidates. The fixture receives the item's changes itself and keeps the reported
// texts in order.
class ComboTest : public ::testing::Test {
public:
    ComboTest() {
        Combo = new TUiComboBoxItem(Bar);
        Combo->SetEditWidth(100);
        for (const char* S : {"Blue", "Bravo", "Brown"})
            Combo->Strings()->Add(S);
        Bar->Root()->Add(Combo);
        Combo->OnChange = {this, &ComboTest::Changed};
    }
    void Changed(TObject*, const AnsiString& Text) { Reported.push_back(Text); }
    // Null while nothing is being edited, so steps assert on it before they use the control.
    TEdit* Control() const {
        auto* V = dynamic_cast<TBarEditItemViewer*>(Bar->View()->Find(Combo));
        return V ? V->EditControl() : nullptr;
    }
    // Writes the edit text with its selection in brackets, so that one comparison covers both. For
    // the text Blue with a selection starting at 1 and 3 long it gives B[lue]; an empty selection
    // shows as [] at the caret.
    std::string Shown() const {
        TEdit* C = Control();
        if (!C)
            return "<none>";
        const AnsiString Text = C->Text();
        const int Start = C->SelStart();
        return Text.substr(0, Start) + "[" + Text.substr(Start, C->SelLength()) + "]" +
               Text.substr(Start + C->SelLength());
    }
    // Ten pixels in from the left edge, to land in the text part of the box and not in its middle.
    TPoint InBox() const {
        const TRect& R = Bar->View()->Find(Combo)->BoundsRect();
        return {R.Left + 10, (R.Top + R.Bottom) / 2};
    }

    TPinnedSystem System;
    testhost::THost Host;
    TViewHost* Bar = new TViewHost(Host.Form());
    TUiComboBoxItem* Combo;
    std::vector<AnsiString> Reported;
    TMenuScript Script;
};

TEST_F(ComboTest, TypedTextIsCompletedFromTheEntries) {
    Script.Click(Bar, InBox())
        .Then([&] { ASSERT_NE(Control(), nullptr); })
        .Type('b')
        .Then([&] {
            // A lower-case b was typed, yet a capital B shows. Blue is the first entry that fits,
            // so it is chosen ahead of Bravo and Brown.
            EXPECT_EQ(Shown(), "B[lue]") << "the whole entry replaces the typed text";
            EXPECT_EQ(Combo->List()->ItemIndex(), 0);
        })
        .Type('r')
        .Then([&] {
            // The r replaces the selected lue, which leaves Br. Bravo and Brown both fit, and the
            // earlier one is taken.
            EXPECT_EQ(Shown(), "Br[avo]");
            EXPECT_EQ(Combo->List()->ItemIndex(), 1);
        })
        .Key(VK_BACK)
        .Then([&] {
            // Backspace removes just the selected avo. Completing again here would make it
            // impossible to shorten the text.
            EXPECT_EQ(Shown(), "Br[]") << "deleting never completes";
            EXPECT_EQ(Combo->List()->ItemIndex(), -1) << "Br is no entry";
        })
        .Key(VK_RETURN);
    Script.Run();
    // Text that matches no entry is still accepted by Return.
    EXPECT_EQ(Combo->Text(), "Br");
    EXPECT_TRUE(Script.Failures().empty());
}

// The box starts empty, so the first Down lands on entry 0. Three more reach 1, 2 and again 2;
// three Ups then give 1, 0 and again 0.
TEST_F(ComboTest, UpAndDownStepThroughTheEntriesWithinRange) {
    Script.Click(Bar, InBox())
        .Key(VK_DOWN)
        .Then([&] { EXPECT_EQ(Shown(), "[Blue]"); })
        .Key(VK_DOWN)
        .Key(VK_DOWN)
        .Key(VK_DOWN)
        .Then([&] {
            EXPECT_EQ(Shown(), "[Brown]");
            EXPECT_EQ(Combo->List()->ItemIndex(), 2) << "Down stops at the last entry";
        })
        .Key(VK_UP)
        .Key(VK_UP)
        .Key(VK_UP)
        .Then([&] { EXPECT_EQ(Combo->List()->ItemIndex(), 0) << "Up stops at the first"; })
        .Key(VK_RETURN);
    Script.Run();
    EXPECT_EQ(Combo->Text(), "Blue");
    // Must be an ASSERT, since calling back() on an empty vector is undefined.
    ASSERT_FALSE(Reported.empty());
    EXPECT_EQ(Reported.back(), "Blue");
}

TEST_F(ComboTest, UpAndDownInAnEmptyListLeaveNoEntryChosen) {
    Combo->Strings()->Clear();
    Script.Click(Bar, InBox())
        .Type('x')
        .Key(VK_DOWN)
        .Key(VK_UP)
        .Then([&] {
            EXPECT_EQ(Combo->List()->ItemIndex(), -1);
            // Only the first character is compared: x[] passes, while [x] would fail, so the arrow
            // keys must not select the typed text either.
            EXPECT_EQ(Shown().substr(0, 1), "x") << "the typed text stays";
        })
        .Key(VK_RETURN);
    Script.Run();
    EXPECT_EQ(Combo->Text(), "x");
    EXPECT_TRUE(Script.Failures().empty());
}

TEST_F(ComboTest, FontSettingsReachTheBoxAndTheInPlaceControl) {
    // Bounds are read only after the positions have been validated, here and again after the font
    // change; otherwise the old height could be compared with itself.
    Bar->View()->ValidatePositions();
    const int Plain = Bar->View()->Find(Combo)->BoundsRect().Height();
    Combo->FontSettings()->SetSize(200);
    Combo->FontSettings()->SetBold(tsTrue);
    Bar->View()->ValidatePositions();
    EXPECT_GT(Bar->View()->Find(Combo)->BoundsRect().Height(), Plain + 4) << "the box measures the larger font";
    Script.Click(Bar, InBox())
        .Then([&] {
            ASSERT_NE(Control(), nullptr);
            EXPECT_TRUE(Control()->Font()->Style().Contains(fsBold));
            EXPECT_EQ(Control()->Font()->Size(), (Bar->View()->ViewFont()->Size() * 200 + 50) / 100);
        })
        .Key(VK_RETURN);
    Script.Run();
    EXPECT_TRUE(Script.Failures().empty());
}

TEST_F(ComboTest, F4OpensTheListOnTheMatchingEntry) {
    // The text is set without touching the list, so the index 1 seen below comes from opening it.
    Combo->SetText("Bravo");
    Script.Click(Bar, InBox())
        .Key(VK_F4)
        .Then([&] {
            TBarView* Popup = Bar->View()->OpenViewerView();
            ASSERT_NE(Popup, nullptr) << "F4 opens the drop-down";
            auto* List = dynamic_cast<TUiCustomListViewer*>(Popup->Find(Combo->List()));
            ASSERT_NE(List, nullptr);
            EXPECT_EQ(Combo->List()->ItemIndex(), 1) << "opening selects the entry equal to the text";
            // The entry chosen in the list item must also be the one the popup's viewer
            // highlights.
            EXPECT_EQ(List->HoverIndex(), 1);
        })
        .Key(VK_ESCAPE)
        .Key(VK_ESCAPE)
        .Key(VK_ESCAPE);
    Script.Run();
    EXPECT_TRUE(Script.Failures().empty());
}

TEST_F(ComboTest, ThemedHeightIsOddUnlessTheThemeWantsEven) {
    Bar->View()->ValidatePositions();
    const int H = Bar->View()->Find(Combo)->BoundsRect().Height();
    // The parity is asked of the current theme, so the test holds whichever theme is selected.
    EXPECT_EQ(H % 2, CurrentTheme()->GetBoolMetric(ubmEvenEditHeights) ? 0 : 1);
}

} // namespace
