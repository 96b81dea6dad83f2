// The number fields on a form: typing filtered by sign, separator and decimals, leaving with an empty or out-of-
// range text and Escape, the bounds and clamping, stepping by arrow keys and by the spin button (auto-repeat through
// its timer), a read-only field that does not step, the layout of button and halves, and the button painted again after
// the field's frame.
#include "controls/FlatSpinEdit.h"

#include "platform/core/Strings.h"
#include "platform/win/StdCtrls.h"
#include "platform/win/Timers.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace testhost;

namespace {

class FlatSpinEditTest : public ::testing::Test {
public:
    THost Host;

    // Left, width and height are fixed, so tests keep their controls apart by Top alone.
    template <class T> T* Place(int Top) {
        auto* Control = new T(Host.Form());
        Control->SetBounds(10, Top, 90, 24);
        Control->SetParent(Host.Form());
        return Control;
    }

    // Sends the keys one by one, so the field judges each character against the text it holds by
    // then. SetText would put the whole string in at once and not exercise the key filter.
    static void Type(TWinControl* Target, std::string_view Keys) {
        for (char Key : Keys)
            Char(Target, Key);
    }

    // Counts the reports of a text left empty or out of range. Tests compare the running total, so
    // the count must not be reset between steps.
    int OutOfRangeCalls = 0;
    void OutOfRange(TObject*) { ++OutOfRangeCalls; }
};

// Typed and expected texts are both built with the current separator, so the cases hold where it
// is a comma as well as where it is a point.
const std::string Sep(1, DecimalSeparator);

} // namespace

TEST_F(FlatSpinEditTest, TypingKeepsToTheSignSeparatorAndDecimalsAllowed) {
    struct TCase {
        const char* Why;
        // Chooses the class under test: TCustomFlatFloatEdit, which starts with two decimals, or
        // TFlatSpinEdit, which takes none.
        bool TwoDecimals;
        double MinValue;
        std::string Keys;
        std::string Expected;
    };
    // In the third-decimal case the 2 and the 5 fill both places and the 7 is dropped, giving
    // 1.25. In the case without decimals the separator is skipped and the digits close up, so 1,
    // separator, 5 reads 15.
    const TCase Cases[] = {
        {"letters and a sign above a zero minimum are refused", false, 0, "1a-2", "12"},
        {"a sign first with a negative minimum", false, -10, "-5", "-5"},
        {"a sign later is refused", false, -10, "5-", "5"},
        {"no separator without decimals", false, 0, "1" + Sep + "5", "15"},
        {"no third decimal", true, 0, "1" + Sep + "257", "1" + Sep + "25"},
        {"a lone separator becomes zero point zero", true, 0, Sep + "5", "0" + Sep + "5"},
    };
    for (const TCase& Case : Cases) {
        TCustomFlatFloatEdit* Edit = Case.TwoDecimals ? Place<TCustomFlatFloatEdit>(10)
                                                      : static_cast<TCustomFlatFloatEdit*>(Place<TFlatSpinEdit>(10));
        Edit->SetMinValue(Case.MinValue);
        Edit->SetFocus();
        // A new field shows a number already. It is emptied so that the first key typed really
        // comes first, which is what the sign cases depend on.
        Edit->SetText("");
        Type(Edit, Case.Keys);
        EXPECT_EQ(Edit->Text(), Case.Expected) << Case.Why;
        // The next case puts its field at the same place, so this one has to go first.
        delete Edit;
    }
}

// A dialog's button takes the focus before its click: the field must not change what it shows on the way, or the
// dialog would take another number than the one the user sees (or left out).
TEST_F(FlatSpinEditTest, LeavingAnOutOfRangeOrEmptyTextKeepsItAndTellsSoWhileEscapePutsTheValueOnEntryBack) {
    auto* Edit = Place<TFlatSpinEdit>(10);
    auto* Other = Place<TFlatEdit>(50);
    Edit->OnOutOfRange = {this, &FlatSpinEditTest::OutOfRange};
    Edit->SetValue(42);
    Edit->SetFocus();
    // 150 is above the default maximum of 100. SetText gets it into the field, where SetValue
    // would have clamped it.
    Edit->SetText("150");
    Other->SetFocus();
    Pump();
    EXPECT_EQ(Edit->Text(), "150");
    EXPECT_EQ(OutOfRangeCalls, 1);
    // The report must not pull the focus back to the field, or the button the user was heading for
    // would lose its click.
    EXPECT_TRUE(Other->Focused());

    Edit->SetFocus();
    Edit->SetText("");
    Other->SetFocus();
    Pump();
    EXPECT_EQ(Edit->Text(), "") << "an emptied field is not filled in with a number nobody typed";
    EXPECT_EQ(OutOfRangeCalls, 2);

    // The value is set before the focus arrives because Escape returns to what the field held on
    // entry: 42 on entry, 150 in between, 42 again afterwards.
    Edit->SetValue(42);
    Edit->SetFocus();
    Edit->SetText("150");
    Char(Edit, VK_ESCAPE);
    EXPECT_EQ(Edit->Text(), "42");
}

// The field is a multi-line edit inside; a dialog must still close on Enter and Escape typed in it.
TEST_F(FlatSpinEditTest, EnterAndEscapeGoToTheDialogsDefaultAndCancelButtons) {
    auto* Edit = Place<TFlatSpinEdit>(10);
    auto* Ok = Place<TButton>(50);
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    auto* Cancel = Place<TButton>(90);
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
    for (const auto& [Key, Result] : {std::pair{VK_RETURN, mrOk}, std::pair{VK_ESCAPE, mrCancel}}) {
        // Cleared in each round, so the result of Enter cannot pass for that of Escape.
        Host->SetModalResult(mrNone);
        Edit->SetFocus();
        // The key goes to the field, not to a button. The form's result can therefore change only
        // if the field lets the key through to the dialog.
        KeyDown(Edit, Key);
        EXPECT_EQ(Host->ModalResult(), Result) << Key;
    }
}

TEST_F(FlatSpinEditTest, BoundsPushEachOtherAndClampWrittenValues) {
    auto* Edit = Place<TFlatSpinEdit>(10);
    EXPECT_EQ(Edit->Text(), "0");
    // The default bounds are 0 and 100, so 250 is cut to 100.
    Edit->SetValue(250);
    EXPECT_EQ(Edit->Text(), "100");
    // A minimum of 200 is above the maximum of 100 and pushes it up to 200. Both bounds are now
    // equal, which switches clamping off, and so the 5 below is kept.
    Edit->SetMinValue(200);
    EXPECT_EQ(Edit->MaxValue(), 200);
    Edit->SetValue(5);
    EXPECT_EQ(Edit->Text(), "5") << "equal bounds clamp nothing";
    EXPECT_EQ(Edit->Value(), 5);
    Edit->SetText("abc");
    EXPECT_EQ(Edit->Value(), 200) << "a text that is no number reads as the minimum";

    auto* Float = Place<TCustomFlatFloatEdit>(50);
    EXPECT_EQ(Float->Text(), "0" + Sep + "00");
    Float->SetValue(3.14159);
    // The number of decimals is itself limited, here from 40 to 18. Going down to one decimal
    // afterwards rewrites the text from 3.14159 to 3.1.
    Float->SetDecimals(40);
    EXPECT_EQ(Float->Decimals(), 18);
    Float->SetDecimals(1);
    EXPECT_EQ(Float->Text(), "3" + Sep + "1");
}

TEST_F(FlatSpinEditTest, ArrowKeysAndTheButtonStepTheValueUnlessReadOnly) {
    auto* Edit = Place<TFlatSpinEdit>(10);
    Edit->SetValue(10);
    Edit->SetFocus();
    // Two steps up and one down take the value from 10 to 11.
    KeyDown(Edit, VK_UP);
    KeyDown(Edit, VK_UP);
    KeyDown(Edit, VK_DOWN);
    EXPECT_EQ(Edit->Text(), "11");

    TFlatSpinButton* Button = Edit->Button();
    Click(Button->UpButton(), 3, 3);
    EXPECT_EQ(Edit->Text(), "12");
    Click(Button->DownButton(), 3, 3);
    EXPECT_EQ(Edit->Text(), "11");

    // Pressing does not step by itself. From 11 the two timer ticks lead to 13, and the click on
    // release makes it 14.
    MouseDown(Button->UpButton(), mbLeft, 3, 3);
    // An assertion that ends the test, because the lines below dereference the timer.
    ASSERT_NE(Button->UpButton()->RepeatTimer(), nullptr);
    EXPECT_TRUE(Button->UpButton()->RepeatTimer()->FireForTest());
    EXPECT_TRUE(Button->UpButton()->RepeatTimer()->FireForTest());
    MouseUp(Button->UpButton(), mbLeft, 3, 3);
    EXPECT_EQ(Edit->Text(), "14") << "two repeats and the click on release";

    Edit->SetReadOnly(true);
    KeyDown(Edit, VK_UP);
    Click(Button->UpButton(), 3, 3);
    EXPECT_EQ(Edit->Text(), "14");
}

TEST_F(FlatSpinEditTest, TheSpinButtonSplitsItsHeightAndAnswersKeys) {
    auto* Button = new TFlatSpinButton(Host.Form());
    Button->SetParent(Host.Form());
    Button->SetTabStop(true);
    // The width of 8 is raised to 15. The halves of the 30 pixel height share row 14: the upper
    // one covers rows 0 to 14, the lower one rows 14 to 29.
    Button->SetBounds(10, 10, 8, 30);
    EXPECT_EQ(Button->Width(), 15);
    EXPECT_EQ(Button->UpButton()->BoundsRect(), Rect(0, 0, 15, 15));
    EXPECT_EQ(Button->DownButton()->BoundsRect(), Rect(0, 14, 15, 30));

    int Ups = 0, Downs = 0;
    // Events are bound to an object and a method, so each half gets its own counter object
    // pointing at its own number.
    struct TCounter : TObject {
        int* Count;
        void Hit(TObject*) { ++*Count; }
    } UpCounter, DownCounter;
    UpCounter.Count = &Ups;
    DownCounter.Count = &Downs;
    Button->OnUpClick = {&UpCounter, &TCounter::Hit};
    Button->OnDownClick = {&DownCounter, &TCounter::Hit};
    Button->SetFocus();
    // Without this answer the dialog's keyboard navigation would take the arrow keys to move the
    // focus, and they would not reach the button.
    EXPECT_EQ(Button->Perform(WM_GETDLGCODE), DLGC_WANTARROWS);
    // Space clicks the half that has the focus, and an arrow key moves to its half and clicks it.
    // The four keys thus count up, down, down, up, which leaves the focus rectangle on the upper
    // half.
    KeyDown(Button, VK_SPACE);
    KeyDown(Button, VK_DOWN);
    KeyDown(Button, VK_SPACE);
    KeyDown(Button, VK_UP);
    EXPECT_EQ(Ups, 2);
    EXPECT_EQ(Downs, 2);
    EXPECT_TRUE(Button->UpButton()->TimeBtnState().Contains(tbFocusRect));
    EXPECT_FALSE(Button->DownButton()->TimeBtnState().Contains(tbFocusRect));

    auto* Target = new TFlatEdit(Host.Form());
    Button->SetFocusControl(Target);
    // The button must drop its pointer when the linked control is destroyed, or it would later use
    // a dead object.
    delete Target;
    EXPECT_EQ(Button->FocusControl(), nullptr);
}

TEST_F(FlatSpinEditTest, TheButtonSitsInsideTheRightEdgeAndTheTextStaysClearOfIt) {
    auto* Edit = Place<TFlatSpinEdit>(10);
    Edit->SetHeight(3);
    EXPECT_GT(Edit->Height(), 3) << "raised to the least height for the font";
    TFlatSpinButton* Button = Edit->Button();
    EXPECT_EQ(Button->Left() + Button->Width(), Edit->ClientWidth() - 1);
    EXPECT_EQ(Button->Height(), Edit->Height() - 5);
    TRect Text{};
    // EM_GETRECT returns the rectangle the edit lays its text out in. Its right side must end at
    // or before the button, so that long text does not run beneath it.
    Edit->Perform(EM_GETRECT, 0, reinterpret_cast<std::intptr_t>(&Text));
    EXPECT_LE(Text.Right, Button->Left());
    EXPECT_EQ(GetPropText(Edit, "Version"), "1.26");
}

TEST_F(FlatSpinEditTest, TheButtonIsPaintedAgainAfterTheFieldsFrameAsTheFocusComesAndGoes) {
    // A themed edit's frame painting fills its whole window, the button's place included.
    auto* Other = Place<TFlatEdit>(60);
    auto* Edit = Place<TFlatSpinEdit>(10);
    Pump();
    // Stands in for both window procedures, notes the paint messages in their order of arrival and
    // passes every message on, so the controls go on working as usual.
    struct TPaintOrder : TObject {
        std::vector<std::string> Seen;
        TWndMethod EditProc;
        TWndMethod ButtonProc;
        void Field(TMessage& Message) {
            if (Message.Msg == WM_NCPAINT)
                Seen.push_back("frame");
            EditProc(Message);
        }
        void Button(TMessage& Message) {
            if (Message.Msg == WM_PAINT)
                Seen.push_back("button");
            ButtonProc(Message);
        }
    } Order;
    // std::exchange installs the recorder and hands back the former procedure in one step; the
    // recorder needs that one to forward to.
    Order.EditProc = std::exchange(Edit->WindowProc, TWndMethod{&Order, &TPaintOrder::Field});
    Order.ButtonProc = std::exchange(Edit->Button()->WindowProc, TWndMethod{&Order, &TPaintOrder::Button});
    // The order matters: focusing Edit is the entering case, and focusing Other afterwards makes
    // Edit lose the focus again.
    for (TWinControl* Focused : {static_cast<TWinControl*>(Edit), static_cast<TWinControl*>(Other)}) {
        Order.Seen.clear();
        Focused->SetFocus();
        Pump();
        // A repainted frame has to be seen at all, as a button painted last proves nothing without
        // one. The check also guards back(), which must not be called on an empty list.
        const bool Framed = std::find(Order.Seen.begin(), Order.Seen.end(), "frame") != Order.Seen.end();
        EXPECT_TRUE(Framed && Order.Seen.back() == "button")
            << (Focused == Edit ? "entering" : "leaving") << ": " << ::testing::PrintToString(Order.Seen);
    }
    // The controls outlive Order, which is local to this test. Left in place, the hooks would send
    // the messages of the form's teardown to a destroyed object.
    Edit->WindowProc = Order.EditProc;
    Edit->Button()->WindowProc = Order.ButtonProc;
}
