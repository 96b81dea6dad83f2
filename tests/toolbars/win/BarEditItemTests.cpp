// The edit item: its text follows CharCase; in a real menu loop a click on the box opens an edit control in
// place, typed text is accepted by Enter and Tab (through OnAcceptText) and dropped by Escape, Alt and a click
// elsewhere (unless ExtendedAccept), the selection moves on after Tab, and a quit message ends the edit and
// reaches the outer loops.
#include "tests/toolbars/win/BarViewTestSupport.h"

#include "toolbars/BarExtItems.h"

#include <gtest/gtest.h>

using namespace bartest;

namespace {

TEST(EditItemText, CharCaseConvertsTheTextOnce) {
    TBarEditItem Item(nullptr);
    Item.SetCharCase(ecUpperCase);
    Item.SetText("abc");
    EXPECT_EQ(Item.Text(), "ABC");
    // The converted text is what the item stores: "abc" went in as "ABC", so ecNormal has no
    // original to return to.
    Item.SetCharCase(ecNormal);
    EXPECT_EQ(Item.Text(), "ABC") << "switching back does not restore the lower case";
    Item.SetText("MiXed");
    Item.SetCharCase(ecLowerCase);
    EXPECT_EQ(Item.Text(), "mixed") << "switching converts the current text at once";
}

class EditItemTest : public ::testing::Test {
public:
    // The edit item is added between two plain items so that Tab and Shift+Tab each have a
    // neighbour to select.
    EditItemTest() {
        Before = Bar->AddItem("Before");
        Edit = new TBarEditItem(Bar->Root());
        Edit->SetText("old");
        Edit->SetEditWidth(80);
        Bar->Root()->Add(Edit);
        After = Bar->AddItem("After");
        Edit->OnAcceptText = {this, &EditItemTest::Accepting};
        Edit->OnBeginEdit = {this, &EditItemTest::Beginning};
        Edit->OnClick = {this, &EditItemTest::Clicked};
    }

    // NewText and Accept are references, which is how a handler replaces or refuses the text. The
    // text is recorded before either happens, so Offered holds what was typed: "change", not
    // "changed".
    void Accepting(TObject* Sender, AnsiString& NewText, bool& Accept) {
        EXPECT_EQ(Sender, Bar->View()->Find(Edit)) << "the viewer reports the text";
        Offered.push_back(NewText);
        if (NewText == "reject")
            Accept = false;
        if (NewText == "change")
            NewText = "changed";
    }
    // A failed ASSERT leaves only this handler, and Begins then stays uncounted.
    void Beginning(TBarEditItem* Sender, TBarEditItemViewer* Viewer, TEdit* Control) {
        EXPECT_EQ(Sender, Edit);
        EXPECT_EQ(Viewer->EditControl(), Control);
        ASSERT_NE(Control, nullptr);
        EXPECT_EQ(Control->Text(), Edit->Text()) << "the control starts with the item's text";
        ++Begins;
    }
    void Clicked(TObject*) { ++Clicks; }
    // Null means either that the item has no edit viewer or that no edit is open, so callers check
    // it before using the control.
    TEdit* Control() const {
        auto* Viewer = dynamic_cast<TBarEditItemViewer*>(Bar->View()->Find(Edit));
        return Viewer ? Viewer->EditControl() : nullptr;
    }
    // Clicks the box, checks the control took the focus with the text selected, and types Text.
    void StartAndType(const char* Text) {
        // This only queues steps; nothing happens until Script.Run(). The lambda therefore runs
        // after this function has returned and must not use Text or other locals, only members.
        Script.Click(Bar, Bar->CentreOf(Edit)).Then([&] {
            ASSERT_NE(Control(), nullptr) << "a click on the box edits in place";
            EXPECT_EQ(::GetFocus(), Control()->Handle());
            // 3 is the length of "old", so the item must still hold a three-letter text when this
            // step runs. With everything selected, the first typed letter replaces it, and "new"
            // does not end up appended to "old".
            EXPECT_EQ(Control()->SelLength(), 3) << "all of the text is selected";
        });
        for (const char* C = Text; *C; ++C)
            Script.Type(*C);
    }
    void ExpectEditGone() {
        EXPECT_EQ(Control(), nullptr);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_FALSE(Bar->View()->State().Contains(vsInMenuLoop));
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(Script.Failures().empty()) << Script.Failures().front();
    }

    // Host must be declared before Bar, whose initializer asks it for the form.
    TPinnedSystem System;
    testhost::THost Host;
    TViewHost* Bar = new TViewHost(Host.Form());
    TBarCustomItem* Before;
    TBarEditItem* Edit;
    TBarCustomItem* After;
    TMenuScript Script;
    std::vector<AnsiString> Offered;
    int Begins = 0;
    int Clicks = 0;
};

TEST_F(EditItemTest, EnterAcceptsTheTypedTextAndEndsTheMenu) {
    StartAndType("new");
    Script.Key(VK_RETURN);
    Script.Run();
    EXPECT_EQ(Begins, 1);
    EXPECT_EQ(Offered, std::vector<AnsiString>{"new"});
    EXPECT_EQ(Edit->Text(), "new");
    EXPECT_EQ(Clicks, 0) << "accepting text is not a click";
    ExpectEditGone();
}

TEST_F(EditItemTest, HowTheEditEndsDecidesTheText) {
    // Offered is kept apart from ExpectedText because "old" can mean two things: the text was
    // dropped without asking the handler, as with Escape, or the handler saw it and refused it, as
    // with "reject".
    struct TCase {
        const char* What;
        const char* Typed;
        bool ExtendedAccept;
        std::function<void(TMenuScript&)> End;
        const char* ExpectedText;
        bool Offered;
    };
    // Five pixels in from the bottom right corner of the host; the point has to miss the edit box
    // to count as a click elsewhere.
    TPoint Outside{Host->Width() - 5, Host->Height() - 5};
    const TCase Cases[] = {
        {"Escape keeps the old text", "esc", false, [](TMenuScript& S) { S.Key(VK_ESCAPE).Key(VK_ESCAPE); }, "old",
         false},
        {"Alt ends without accepting", "alt", false, [](TMenuScript& S) { S.Key(VK_MENU); }, "old", false},
        {"a click elsewhere keeps the old text", "click", false, [&](TMenuScript& S) { S.Click(Host.Form(), Outside); },
         "old", false},
        {"a click elsewhere accepts with ExtendedAccept", "click", true,
         [&](TMenuScript& S) { S.Click(Host.Form(), Outside); }, "click", true},
        {"a handler may refuse the text", "reject", false, [](TMenuScript& S) { S.Key(VK_RETURN); }, "old", true},
        {"a handler may change the text", "change", false, [](TMenuScript& S) { S.Key(VK_RETURN); }, "changed", true},
    };
    // All cases share one item, so text, ExtendedAccept and Offered are set again each round.
    // Otherwise "click" accepted in one case would be the starting text of the next.
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        Edit->SetText("old");
        Edit->SetExtendedAccept(C.ExtendedAccept);
        Offered.clear();
        TMenuScript Steps;
        // The steps go into a script local to this round, which StartAndType cannot do because it
        // fills the fixture's Script. The ASSERT ends only the lambda; the remaining steps still
        // run.
        Steps.Click(Bar, Bar->CentreOf(Edit)).Then([&] { ASSERT_NE(Control(), nullptr); });
        for (const char* Ch = C.Typed; *Ch; ++Ch)
            Steps.Type(*Ch);
        C.End(Steps);
        Steps.Run();
        EXPECT_EQ(Edit->Text(), C.ExpectedText);
        EXPECT_EQ(Offered.empty(), !C.Offered);
        EXPECT_EQ(Control(), nullptr);
        EXPECT_TRUE(Steps.Failures().empty()) << Steps.Failures().front();
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(EditItemTest, TabAcceptsAndMovesTheSelection) {
    StartAndType("tab");
    // The checks sit in a step between Tab and Escape because they need the menu loop still
    // running; after Run() returns, the selection and state would be those of a closed menu.
    Script.Key(VK_TAB)
        .Then([&] {
            EXPECT_EQ(Edit->Text(), "tab");
            ASSERT_NE(Bar->View()->Selected(), nullptr);
            EXPECT_EQ(Bar->View()->Selected()->Item(), After) << "Tab selects the next item";
            EXPECT_TRUE(Bar->View()->State().Contains(vsInMenuLoop)) << "the menu stays";
        })
        .Key(VK_ESCAPE);
    Script.Run();
    ExpectEditGone();

    // The item now holds "tab". Ending with exactly "x" shows that the letter replaced the whole
    // text, and that the Escape after Shift+Tab does not undo an accepted text.
    TMenuScript Back;
    Back.Click(Bar, Bar->CentreOf(Edit))
        .Type('x')
        .Key(VK_TAB, {ssShift})
        .Then([&] {
            ASSERT_NE(Bar->View()->Selected(), nullptr);
            EXPECT_EQ(Bar->View()->Selected()->Item(), Before) << "Shift+Tab selects the previous one";
        })
        .Key(VK_ESCAPE);
    Back.Run();
    EXPECT_EQ(Edit->Text(), "x");
}

TEST_F(EditItemTest, AQuitMessageEndsTheEditAndIsPostedAgain) {
    StartAndType("q");
    Script.PostQuit(5);
    Script.Run();
    MSG Quit;
    // The filter lets only WM_QUIT through, and PM_REMOVE takes it off the queue so that it cannot
    // end a message loop in a later test.
    ASSERT_TRUE(::PeekMessageA(&Quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the program can still close";
    // wParam carries the exit code, so the 5 given to PostQuit must survive being posted again.
    EXPECT_EQ(Quit.wParam, 5u);
    TApplicationTestAccess::DrainQuit();
    // "q" was typed but not accepted, so the item keeps its text as it does after Escape.
    EXPECT_EQ(Edit->Text(), "old");
    ExpectEditGone();
}

TEST_F(EditItemTest, TheBoxMeasuresByEditWidthAndCaption) {
    const int H = ViewFontMetrics().tmHeight;
    TBarItemViewer* Viewer = Bar->View()->Find(Edit);
    // Positions are brought up to date before the bounds are read, here and again after the
    // caption changes.
    Bar->View()->ValidatePositions();
    EXPECT_EQ(Viewer->BoundsRect().Width(), 80);
    // The height follows the font: a tmHeight of 13 would give a box 20 high. The width is the
    // fixture's EditWidth of 80 with nothing added.
    EXPECT_EQ(Viewer->BoundsRect().Height(), H + 7);
    Edit->SetEditCaption("&Find:");
    Bar->View()->ValidatePositions();
    // The viewer is looked up again, so the check does not depend on the one found before the
    // caption changed.
    EXPECT_EQ(Bar->View()->Find(Edit)->BoundsRect().Width(), 80) << "a toolbar shows no edit caption";
    EXPECT_FALSE(Bar->View()->Find(Edit)->CaptionShown());
}

} // namespace
