// Edits, memos, static texts and group boxes: their properties against the window's own state, whether set
// before or after the window exists, their events in order, and the memo's lines over its text.
#include "platform/win/StdCtrls.h"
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

// Controls are placed on a shown form, driven through setters or synchronously sent messages, and
// compared with what their windows report through style bits, edit messages and window text.
// Property tests pass CheckPropertyCases rows of name, setter, reader and expected value; event
// tests attach handlers first, send input and compare the logged entries in order. Keyboard tests
// set the focus before they send a key. The fixture gives every test its own form and log.
LONG StyleOf(TWinControl* Control) {
    return ::GetWindowLongA(Control->Handle(), GWL_STYLE);
}

// Holds at most 255 characters and the terminator, so a longer text would come back cut. The
// zeroed buffer makes a failed call read as an empty string.
std::string WindowText(TWinControl* Control) {
    char Buffer[256] = {};
    ::GetWindowTextA(Control->Handle(), Buffer, sizeof Buffer);
    return Buffer;
}

class StdCtrlsTest : public ::testing::Test {
protected:
    THost Host;
    TEventLog Log;
};

// --- Edit ---------------------------------------------------------------------------------------------------

TEST_F(StdCtrlsTest, EditPropertiesAreTheWindowsState) {
    // The reader returns 0 or 1 instead of the masked bits: ES_READONLY is 0x0800, but its row
    // expects 1. One set bit is enough here, so each row passes a single-bit style.
    auto Style = [](LONG Bit) { return [Bit](TEdit& E) -> std::intptr_t { return (StyleOf(&E) & Bit) != 0; }; };
    CheckPropertyCases<TEdit>(
        Host.Form(),
        {
            {"MaxLength", [](TEdit& E) { E.SetMaxLength(5); }, [](TEdit& E) { return Query(&E, EM_GETLIMITTEXT); }, 5},
            {"ReadOnly", [](TEdit& E) { E.SetReadOnly(true); }, Style(ES_READONLY), 1},
            {"PasswordChar", [](TEdit& E) { E.SetPasswordChar('#'); },
             [](TEdit& E) { return Query(&E, EM_GETPASSWORDCHAR); }, '#'},
            {"CharCase", [](TEdit& E) { E.SetCharCase(TEditCharCase::ecUpperCase); }, Style(ES_UPPERCASE), 1},
            {"HideSelection", [](TEdit& E) { E.SetHideSelection(false); }, Style(ES_NOHIDESEL), 1},
            {"Text", [](TEdit& E) { E.SetText("hello"); },
             [](TEdit& E) -> std::intptr_t { return WindowText(&E) == "hello"; }, 1},
            {"Selection",
             [](TEdit& E) {
                 // The text comes first because a selection can only cover characters that exist.
                 // Start 1 and length 3 select "ell" and end at 4; EM_GETSEL returns the start in
                 // the low word and the end in the high word, hence MAKELONG(1, 4).
                 E.SetText("hello");
                 E.SetSelStart(1);
                 E.SetSelLength(3);
             },
             [](TEdit& E) { return Query(&E, EM_GETSEL); }, MAKELONG(1, 4)},
            {"Modified", [](TEdit& E) { E.SetModified(true); }, [](TEdit& E) { return Query(&E, EM_GETMODIFY); }, 1},
        });
}

TEST_F(StdCtrlsTest, EditReadsWhatTheUserDidFromTheWindow) {
    auto* Edit = Place<TEdit>(Host.Form());
    Edit->SetText("abc");
    Edit->SetFocus();
    Query(Edit, EM_SETSEL, 3, 3);
    Char(Edit, 'd');
    EXPECT_EQ(Edit->Text(), "abcd");
    EXPECT_TRUE(Edit->Modified());
    EXPECT_EQ(Edit->SelStart(), 4);
    // The end is exclusive: positions 1 to 3 of "abcd" cover "bc", and replacing them with "X"
    // leaves "aXd".
    Query(Edit, EM_SETSEL, 1, 3);
    EXPECT_EQ(Edit->SelText(), "bc");
    Edit->SetSelText("X");
    EXPECT_EQ(Edit->Text(), "aXd");
}

TEST_F(StdCtrlsTest, TypingRaisesKeyEventsAroundTheChange) {
    auto* Edit = Place<TEdit>(Host.Form());
    Edit->SetFocus();
    Log.Watch(Edit);
    Edit->OnChange = {&Log, &TEventLog::Change};
    KeyDown(Edit, 'A');
    // SendKey does not translate a key press into a character, so the test sends WM_CHAR itself.
    // The key events carry the virtual key 65, the press event the character typed, and the change
    // falls between press and release.
    Char(Edit, 'a');
    KeyUp(Edit, 'A');
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"keydown 65", "keypress a", "change", "keyup 65"}));
    EXPECT_EQ(Edit->Text(), "a");
}

TEST_F(StdCtrlsTest, TextSetByCodeRaisesOnChangeOnce) {
    struct TCase {
        const char* What;
        bool Memo;
        bool Window;
    };
    for (TCase Case : {TCase{"edit", false, true}, TCase{"edit without window", false, false},
                       TCase{"memo", true, true}, TCase{"memo without window", true, false}}) {
        TCustomEdit* Edit = Case.Memo ? static_cast<TCustomEdit*>(new TMemo(Host.Form())) : new TEdit(Host.Form());
        if (Case.Window)
            Edit->SetParent(Host.Form());
        // One log serves all four cases, so entries of the previous one would otherwise fail this
        // one.
        Log.Clear();
        Edit->OnChange = {&Log, &TEventLog::Change};
        Edit->SetText("one");
        // Setting an equal text again must add no second entry, with or without a window.
        Edit->SetText("one");
        EXPECT_EQ(Log.Entries, (std::vector<std::string>{"change"})) << Case.What;
        delete Edit;
    }
}

TEST_F(StdCtrlsTest, KeyboardEntrySelectsTheWholeTextButAClickDoesNot) {
    auto* First = Place<TEdit>(Host.Form());
    auto* Edit = Place<TEdit>(Host.Form());
    Edit->SetText("select me");
    First->SetFocus();
    // SendKey offers the key to Application->IsKeyMsg before the window gets it, so Tab can move
    // the focus as it does in the message loop.
    KeyDown(First, VK_TAB);
    ASSERT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->SelLength(), 9);

    Edit->SetAutoSelect(false);
    First->SetFocus();
    // The first half selected all nine characters. Collapsing the selection while the other edit
    // has the focus makes a length of 0 prove that entry by Tab selected nothing.
    Query(Edit, EM_SETSEL, 2, 2);
    KeyDown(First, VK_TAB);
    EXPECT_EQ(Edit->SelLength(), 0);
}

TEST_F(StdCtrlsTest, AutoSizeFitsTheHeightToTheFont) {
    auto* Edit = Place<TEdit>(Host.Form());
    const int Small = Edit->Height();
    Edit->Font()->SetSize(24);
    EXPECT_GT(Edit->Height(), Small);
    EXPECT_GE(Edit->ClientHeight(), TextExtentOf(Edit->Font(), "Wy").cy);
}

// --- Memo -------------------------------------------------------------------------------------------------

TEST_F(StdCtrlsTest, MemoLinesAreTheLinesOfTheText) {
    struct TCase {
        const char* What;
        const char* Before;
        std::function<void(TStrings&)> Edit;
        const char* After;
    };
    // A text keeps its ending: one whose last line is open stays open after Add, as "a" becomes
    // "a\r\nx", and a closed one stays closed. Deleting the open last line leaves the break before
    // it, so "a\r\nb" becomes "a\r\n".
    const std::vector<TCase> Cases{
        {"add to empty", "", [](TStrings& L) { L.Add("x"); }, "x\r\n"},
        {"add after an open line", "a", [](TStrings& L) { L.Add("x"); }, "a\r\nx"},
        {"add after a closed line", "a\r\n", [](TStrings& L) { L.Add("x"); }, "a\r\nx\r\n"},
        {"insert first", "a\r\nb", [](TStrings& L) { L.Insert(0, "x"); }, "x\r\na\r\nb"},
        {"delete the open last line", "a\r\nb", [](TStrings& L) { L.Delete(1); }, "a\r\n"},
        {"delete the first line", "a\r\nb\r\n", [](TStrings& L) { L.Delete(0); }, "b\r\n"},
        {"replace a line", "a\r\nb\r\n", [](TStrings& L) { L.SetStrings(1, "yy"); }, "a\r\nyy\r\n"},
        {"line ends become CR LF", "", [](TStrings& L) { L.SetText("a\nb\rc\r\n"); }, "a\r\nb\r\nc\r\n"},
        {"clear", "a\r\nb", [](TStrings& L) { L.Clear(); }, ""},
    };
    for (bool Window : {false, true}) {
        auto* Memo = new TMemo(Host.Form());
        if (Window)
            Memo->SetParent(Host.Form());
        for (const auto& Case : Cases) {
            // One memo serves the whole table; setting the text here drops what the previous case
            // left.
            Memo->SetText(Case.Before);
            Case.Edit(*Memo->Lines());
            EXPECT_EQ(Memo->Text(), Case.After) << Case.What << (Window ? " (window)" : "");
        }
        delete Memo;
    }
}

TEST_F(StdCtrlsTest, MemoLineCountLeavesOutTheEmptyLineAfterTheLastBreak) {
    auto* Memo = Place<TMemo>(Host.Form());
    // A break ends a line and does not open another: "a\r\n" counts 1, while "a\r\n\r\n" counts 2,
    // the second line being empty.
    for (auto [Text, Count] : {std::pair{"", 0}, {"a", 1}, {"a\r\n", 1}, {"a\r\n\r\n", 2}, {"a\r\nb", 2}}) {
        Memo->SetText(Text);
        EXPECT_EQ(Memo->Lines()->Count(), Count) << '"' << Text << '"';
    }
    Memo->SetText("a\r\nb");
    EXPECT_EQ(Memo->Lines()->Get(1), "b");
    // Valid indexes run from 0 to Count - 1, so with two lines index 2 is the first to throw.
    EXPECT_THROW(Memo->Lines()->Get(2), EStringListError);
}

TEST_F(StdCtrlsTest, MemoLinesChangedInAnUpdateReachTheTextOnce) {
    auto* Memo = Place<TMemo>(Host.Form());
    Memo->OnChange = {&Log, &TEventLog::Change};
    {
        // The update lasts until the closing brace. The text and the log are checked after it,
        // because the change is expected to arrive when the guard is destroyed.
        TStringsUpdate Update(*Memo->Lines());
        for (const char* Line : {"one", "two", "three"})
            Memo->Lines()->Add(Line);
        EXPECT_EQ(Memo->Lines()->Count(), 3);
    }
    EXPECT_EQ(Memo->Text(), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(WindowText(Memo), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"change"}));
}

TEST_F(StdCtrlsTest, MemoPropertiesAreTheWindowsState) {
    // All bits of the mask must be set here, since the ScrollBars row passes two styles at once
    // and a memo with one bar must not pass.
    auto Style = [](LONG Bit) { return [Bit](TMemo& M) -> std::intptr_t { return (StyleOf(&M) & Bit) == Bit; }; };
    CheckPropertyCases<TMemo>(
        Host.Form(), {
                         {"multi-line", [](TMemo&) {}, Style(ES_MULTILINE), 1},
                         {"Alignment", [](TMemo& M) { M.SetAlignment(taCenter); }, Style(ES_CENTER), 1},
                         {"ScrollBars", [](TMemo& M) { M.SetScrollBars(ssBoth); }, Style(WS_HSCROLL | WS_VSCROLL), 1},
                         {"WordWrap off", [](TMemo& M) { M.SetWordWrap(false); }, Style(ES_AUTOHSCROLL), 1},
                     });
}

TEST_F(StdCtrlsTest, MemoKeepsReturnsAndTabsOnlyWhenItWantsThem) {
    auto* Memo = Place<TMemo>(Host.Form());
    // A default button with a modal result makes visible a Return that the memo lets go: it ends
    // up as mrOk on the form.
    auto* Ok = Place<TButton>(Host.Form());
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    Memo->SetFocus();

    KeyDown(Memo, VK_RETURN);
    EXPECT_EQ(Host->ModalResult(), mrNone);
    Memo->SetWantReturns(false);
    KeyDown(Memo, VK_RETURN);
    EXPECT_EQ(Host->ModalResult(), mrOk);
    Host->SetModalResult(mrNone);

    Memo->SetWantTabs(true);
    KeyDown(Memo, VK_TAB);
    EXPECT_TRUE(Memo->Focused());
    Memo->SetWantTabs(false);
    KeyDown(Memo, VK_TAB);
    EXPECT_FALSE(Memo->Focused());
}

// --- Static text and group box -------------------------------------------------------------------------------

TEST_F(StdCtrlsTest, StaticTextPropertiesAreTheWindowsStyle) {
    // The alignment is a number within SS_TYPEMASK, not a flag, so the whole field is compared.
    // SS_RIGHT is 2, and SS_SIMPLE, 11, contains that bit too; testing the bit alone would accept
    // it.
    auto Style = [](LONG Mask, LONG Bits) {
        return [Mask, Bits](TStaticText& S) -> std::intptr_t { return (StyleOf(&S) & Mask) == Bits; };
    };
    CheckPropertyCases<TStaticText>(
        Host.Form(),
        {
            {"Alignment", [](TStaticText& S) { S.SetAlignment(taRightJustify); }, Style(SS_TYPEMASK, SS_RIGHT), 1},
            {"ShowAccelChar", [](TStaticText& S) { S.SetShowAccelChar(false); }, Style(SS_NOPREFIX, SS_NOPREFIX), 1},
            {"BorderStyle", [](TStaticText& S) { S.SetBorderStyle(sbsSunken); }, Style(SS_SUNKEN, SS_SUNKEN), 1},
            {"Caption", [](TStaticText& S) { S.SetCaption("&Name"); },
             [](TStaticText& S) -> std::intptr_t { return WindowText(&S) == "&Name"; }, 1},
        });
}

TEST_F(StdCtrlsTest, AStaticTextReportsTheMouse) {
    auto* Text = Place<TStaticText>(Host.Form());
    Text->SetCaption("Click me");
    Log.Watch(Text);
    // Asked for the window under the mouse, it answers for itself (other test programs share the screen, so
    // the question goes to the window directly).
    POINT P{5, 5};
    ::ClientToScreen(Text->Handle(), &P);
    // WM_NCHITTEST carries screen coordinates, hence the conversion above. A plain static control
    // answers HTTRANSPARENT, which would send the mouse to the window behind it.
    EXPECT_EQ(Query(Text, WM_NCHITTEST, 0, MAKELPARAM(P.x, P.y)), HTCLIENT);
    Click(Text, 5, 5);
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"mousedown", "click", "mouseup"}));
}

TEST_F(StdCtrlsTest, GroupBoxPlacesAlignedChildrenBelowItsCaption) {
    auto* Group = Place<TGroupBox>(Host.Form());
    Group->SetCaption("Options");
    auto* Inside = Place<TEdit>(Group);
    // Top alignment puts the edit at the upper edge of the room the group leaves for children, so
    // its position shows whether caption and frame stay free.
    Inside->SetAlign(alTop);
    EXPECT_GE(Inside->Top(), TextExtentOf(Group->Font(), "Options").cy);
    EXPECT_GT(Inside->Left(), 0);
    EXPECT_EQ(::GetParent(Inside->Handle()), Group->Handle());
}

TEST_F(StdCtrlsTest, TheMouseOverAGroupBoxReachesItInsteadOfPassingThrough) {
    auto* Group = Place<TGroupBox>(Host.Form());
    Log.Watch(Group);
    POINT P{20, 40};
    ::ClientToScreen(Group->Handle(), &P);
    // A native group box answers HTTRANSPARENT; HTCLIENT is what lets the system deliver real
    // mouse input to the group.
    EXPECT_EQ(Query(Group, WM_NCHITTEST, 0, MAKELPARAM(P.x, P.y)), HTCLIENT);
    Click(Group, 20, 40);
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"mousedown", "click", "mouseup"}));
}

} // namespace
