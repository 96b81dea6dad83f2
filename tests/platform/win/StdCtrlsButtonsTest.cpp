// Push buttons, check boxes, radio buttons and group boxes: their properties against the window's state, the
// events of a click by mouse, key and code, the default and cancel roles, modal results and a group's inside.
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

// Asks the window by BM_GETCHECK and not the control's property, so a state that was stored in the
// control but did not reach the window is caught. The answer is BST_UNCHECKED (0), BST_CHECKED (1)
// or BST_INDETERMINATE (2).
std::intptr_t CheckOf(TWinControl* Control) {
    return ::SendMessageA(Control->Handle(), BM_GETCHECK, 0, 0);
}

// The low style bits hold the button type as one number, not as separate flags, so the result has
// to be compared whole. BS_AUTOCHECKBOX is 3 and BS_DEFPUSHBUTTON is 1: a test for that bit alone
// would take a check box for a default button.
LONG ButtonType(TWinControl* Control) {
    return ::GetWindowLongA(Control->Handle(), GWL_STYLE) & BS_TYPEMASK;
}

// GoogleTest builds the fixture anew for each test, so a test starts with its own form and an
// empty log. Within a test the log keeps growing, which is why the tests clear it between two
// gestures.
class StdCtrlsButtonsTest : public ::testing::Test {
protected:
    THost Host;
    TEventLog Log;
};

TEST_F(StdCtrlsButtonsTest, CheckStatesAreTheWindowsState) {
    struct TCase {
        const char* What;
        std::function<TWinControl*(TWinControl*)> Make;
        std::function<std::intptr_t(TWinControl*)> Native;
        std::intptr_t Expected;
    };
    // The alignment case holds this lambda by reference, so the table must not outlive this
    // function's scope.
    auto Style = [](TWinControl* C) -> std::intptr_t { return ::GetWindowLongA(C->Handle(), GWL_STYLE); };
    const std::vector<TCase> Cases{
        {"Checked", [](TWinControl* P) { return PlaceWith<TCheckBox>(P, [](TCheckBox& C) { C.SetChecked(true); }); },
         CheckOf, BST_CHECKED},
        {"State grayed",
         [](TWinControl* P) { return PlaceWith<TCheckBox>(P, [](TCheckBox& C) { C.SetState(cbGrayed); }); }, CheckOf,
         BST_INDETERMINATE},
        {"Alignment left",
         [](TWinControl* P) { return PlaceWith<TCheckBox>(P, [](TCheckBox& C) { C.SetAlignment(taLeftJustify); }); },
         [&](TWinControl* C) -> std::intptr_t { return (Style(C) & BS_LEFTTEXT) != 0; }, 1},
        {"radio Checked",
         [](TWinControl* P) { return PlaceWith<TRadioButton>(P, [](TRadioButton& R) { R.SetChecked(true); }); },
         CheckOf, BST_CHECKED},
        {"Default", [](TWinControl* P) { return PlaceWith<TButton>(P, [](TButton& B) { B.SetDefault(true); }); },
         ButtonType, BS_DEFPUSHBUTTON},
        {"Caption", [](TWinControl* P) { return PlaceWith<TButton>(P, [](TButton& B) { B.SetCaption("&Go"); }); },
         [](TWinControl* B) -> std::intptr_t {
             char Text[16] = {};
             ::GetWindowTextA(B->Handle(), Text, sizeof Text);
             // The text is reduced to 1 or 0 so that it fits the numeric Expected column. The
             // ampersand is part of the window's text; it becomes an underline when the button is
             // drawn.
             return std::string(Text) == "&Go";
         },
         1},
    };
    for (const auto& Case : Cases) {
        TWinControl* Control = Case.Make(Host.Form());
        EXPECT_EQ(Case.Native(Control), Case.Expected) << Case.What;
        // Removed before the next case is made, so no case shares the form with a control from an
        // earlier one.
        delete Control;
    }
}

// Each box starts unchecked. With AllowGrayed the steps are grayed, checked, unchecked, which is
// not the order of the system's own BS_AUTO3STATE (checked, indeterminate, cleared), so leaving
// the stepping to that style would fail here.
TEST_F(StdCtrlsButtonsTest, ClickingACheckBoxStepsThroughItsStates) {
    struct TCase {
        bool AllowGrayed;
        std::vector<TCheckBoxState> States;
    };
    for (const TCase& Case :
         {TCase{false, {cbChecked, cbUnchecked, cbChecked}}, TCase{true, {cbGrayed, cbChecked, cbUnchecked}}}) {
        auto* Box = Place<TCheckBox>(Host.Form());
        Box->SetAllowGrayed(Case.AllowGrayed);
        for (TCheckBoxState Expected : Case.States) {
            Click(Box, 5, 5);
            EXPECT_EQ(Box->State(), Expected) << "AllowGrayed " << Case.AllowGrayed;
            // Compares the enumerator with the window's number directly, which works as long as
            // TCheckBoxState keeps the values of the BST_ constants.
            EXPECT_EQ(CheckOf(Box), Expected);
        }
        delete Box;
    }
}

TEST_F(StdCtrlsButtonsTest, ACheckBoxRaisesOnClickForEveryChangeOfState) {
    auto* Box = Place<TCheckBox>(Host.Form());
    Log.Watch(Box);
    Click(Box, 5, 5);
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"mousedown", "click", "mouseup"}));
    Log.Clear();
    Box->SetChecked(false);
    // The box is unchecked by now, so this call changes nothing and logs nothing. The first
    // "click" below comes from the call before it.
    Box->SetChecked(false);
    Box->SetFocus();
    KeyDown(Box, VK_SPACE);
    KeyUp(Box, VK_SPACE);
    // The system clicks on the release, after the key event.
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"click", "keydown 32", "keyup 32", "click"}));
    EXPECT_TRUE(Box->Checked());
}

TEST_F(StdCtrlsButtonsTest, CheckingARadioButtonUnchecksItsSiblingsOnly) {
    auto* A = Place<TRadioButton>(Host.Form(), "A");
    auto* B = Place<TRadioButton>(Host.Form(), "B");
    auto* Group = Place<TGroupBox>(Host.Form());
    auto* Other = Place<TRadioButton>(Group, "Other");
    for (TControl* Radio : {static_cast<TControl*>(A), static_cast<TControl*>(B), static_cast<TControl*>(Other)})
        Radio->OnClick = {&Log, &TEventLog::Click};
    A->SetChecked(true);
    Other->SetChecked(true);
    Click(B, 5, 5);
    // Clicking B takes the check from A, yet A logs no second click: a radio button raises OnClick
    // when it gains the check, not when it loses it. Other keeps its check because its parent is
    // the group box, not the form.
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"click A", "click Other", "click B"}));
    EXPECT_EQ(CheckOf(A), BST_UNCHECKED);
    EXPECT_EQ(CheckOf(B), BST_CHECKED);
    EXPECT_EQ(CheckOf(Other), BST_CHECKED);
    // Only the checked radio button of a group is a tab stop.
    EXPECT_FALSE(A->TabStop());
    EXPECT_TRUE(B->TabStop());
    EXPECT_NE(::GetWindowLongA(B->Handle(), GWL_STYLE) & WS_TABSTOP, 0);
}

TEST_F(StdCtrlsButtonsTest, AGroupBoxPaintsItsInsideInItsOwnOrItsParentsColour) {
    // The surface starts black, the colour the inside showed when nothing painted it.
    constexpr TColor DialogColour = 0x00CCBDBD;
    // TColor holds blue, green, red from the high byte down, so this is blue CC with green and red
    // BD.
    Host->SetColor(DialogColour);
    const struct {
        const char* What;
        TColor Own;
        TColor Expected;
    } Cases[] = {{"following its parent", clDefault, DialogColour}, {"with a colour of its own", clAqua, clAqua}};
    for (const auto& Case : Cases) {
        auto* Group = Place<TGroupBox>(Host.Form());
        Group->SetCaption("Group");
        Group->SetBounds(10, 10, 120, 80);
        if (Case.Own != clDefault)
            Group->SetColor(Case.Own);
        const auto Surface = PaintControl(Group, clBlack);
        // In a group of 120 by 80 this rectangle stays 10 pixels off the left, right and bottom
        // edges and 30 below the top, which leaves the frame and the caption out of the colour
        // check.
        EXPECT_TRUE(Surface->AllColor(Rect(10, 30, 110, 70), Case.Expected)) << Case.What;
        delete Group;
    }
}

TEST_F(StdCtrlsButtonsTest, AButtonClickedByMouseOrSpaceRaisesOnClickOnce) {
    auto* Button = Place<TButton>(Host.Form());
    Log.Watch(Button);
    Click(Button, 10, 10);
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"mousedown", "click", "mouseup"}));
    Log.Clear();
    Button->SetFocus();
    KeyDown(Button, VK_SPACE);
    KeyUp(Button, VK_SPACE);
    // With the mouse the click comes before the mouse-up event, with the space bar after the
    // key-up event. Comparing the whole log also shows that neither way raises it twice.
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"keydown 32", "keyup 32", "click"}));
}

TEST_F(StdCtrlsButtonsTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
    auto* Edit = Place<TEdit>(Host.Form());
    auto* Ok = Place<TButton>(Host.Form(), "Ok");
    auto* Cancel = Place<TButton>(Host.Form(), "Cancel");
    auto* Other = Place<TButton>(Host.Form(), "Other");
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
    for (TControl* Button : {static_cast<TControl*>(Ok), static_cast<TControl*>(Cancel), static_cast<TControl*>(Other)})
        Button->OnClick = {&Log, &TEventLog::Click};

    // The keys go to the edit, which has no role of its own for them, so the modal results below
    // show that they were passed on to the buttons by role. No ShowModal runs here; the result is
    // simply read back from the form.
    Edit->SetFocus();
    KeyDown(Edit, VK_RETURN);
    EXPECT_EQ(Host->ModalResult(), mrOk);
    KeyDown(Edit, VK_ESCAPE);
    EXPECT_EQ(Host->ModalResult(), mrCancel);
    // A focused button takes the default role while it has the focus.
    Other->SetFocus();
    EXPECT_EQ(ButtonType(Other), BS_DEFPUSHBUTTON);
    EXPECT_EQ(ButtonType(Ok), BS_PUSHBUTTON);
    // Other has no modal result, so its click shows in the log alone.
    KeyDown(Other, VK_RETURN);
    Edit->SetFocus();
    EXPECT_EQ(ButtonType(Ok), BS_DEFPUSHBUTTON);
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"click Ok", "click Cancel", "click Other"}));
}

TEST_F(StdCtrlsButtonsTest, AButtonWithAModalResultEndsTheModalForm) {
    auto* Dialog = new TForm(Application);
    auto* Ok = Place<TButton>(Dialog);
    Ok->SetModalResult(mrOk);
    // The window has to exist before the message is posted to it. ShowModal does not return until
    // the form ends, so the click is posted beforehand and waits in the queue for the modal loop;
    // sent directly, it would be handled before that loop began.
    Dialog->HandleNeeded();
    ::PostMessageA(Ok->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    delete Dialog;
}

} // namespace
