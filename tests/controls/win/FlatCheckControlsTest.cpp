// The flat check box and radio button styles, the label's colours and wrapping under the mouse, and the group
// box's frame with and without the raised look.
#include "controls/FlatCheckControls.h"

#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

class FlatCheckControlsTest : public ::testing::Test {
protected:
    THost Host;

    template <class T> T* Place(int Left, int Top, int Width, int Height) {
        auto* Control = new T(Host.Form());
        Control->SetBounds(Left, Top, Width, Height);
        Control->SetParent(Host.Form());
        return Control;
    }
};

} // namespace

TEST_F(FlatCheckControlsTest, CheckBoxesAndRadioButtonsCarryTheirStyleBits) {
    struct TCase {
        bool Flat, ButtonStyle;
        TLeftRight ButtonAlignment;
        TAlignment Alignment;
        DWORD Expected;
    };
    // The cases run on the same two controls, so each must also clear what the one before it set.
    // BS_CENTER is BS_LEFT and BS_RIGHT together: going from the second case to the third, the
    // left bit has to go.
    const TCase Cases[] = {
        {true, false, taLeftJustify, taLeftJustify, BS_FLAT | BS_LEFT},
        {true, false, taRightJustify, taCenter, BS_FLAT | BS_LEFTTEXT | BS_CENTER},
        {false, true, taLeftJustify, taRightJustify, BS_PUSHLIKE | BS_RIGHT},
    };
    // The mask covers all bits the cases expect, so a leftover flag or alignment bit fails the
    // comparison, while unrelated window styles are ignored.
    constexpr DWORD Watched = BS_FLAT | BS_PUSHLIKE | 0xF20;
    auto* Box = Place<TFlatCheckBox>(10, 10, 120, 20);
    auto* Radio = Place<TFlatRadioButton>(10, 40, 120, 20);
    for (const TCase& Case : Cases) {
        for (TWinControl* Control : {static_cast<TWinControl*>(Box), static_cast<TWinControl*>(Radio)}) {
            // The properties are set by name and text, which also checks that both classes publish
            // them under the same names.
            SetPropText(Control, "Flat", Case.Flat ? "True" : "False");
            SetPropText(Control, "ButtonStyle", Case.ButtonStyle ? "True" : "False");
            SetPropText(Control, "ButtonAlignment",
                        Case.ButtonAlignment == taRightJustify ? "taRightJustify" : "taLeftJustify");
            SetPropText(Control, "Alignment", GetEnumName(TypeInfo<TAlignment>(), Case.Alignment));
            // The handle is asked for after all four properties are set, so the style is that of
            // the window the control has by then.
            const DWORD Style = ::GetWindowLongA(Control->Handle(), GWL_STYLE) & Watched;
            EXPECT_EQ(Style, Case.Expected) << Control->ClassName() << " alignment " << int(Case.Alignment);
        }
    }
    EXPECT_EQ(GetPropText(Box, "Version"), "1.26");
}

TEST_F(FlatCheckControlsTest, ALabelTakesItsFocusedColourAndWrapsUnderTheMouseButNotWhenDisabled) {
    auto* Label = Place<TFlatLabel>(10, 10, 60, 40);
    Label->SetAutoSize(false);
    // Set again once AutoSize is off, so the label is 60 by 40 whatever size it took before; the
    // counts below rely on it.
    Label->SetBounds(10, 10, 60, 40);
    Label->SetTransparent(false);
    Label->SetColor(clWhite);
    Label->Font()->SetColor(clBlack);
    Label->SetCaption("WWWW WWWW WWWW");
    EXPECT_EQ(Label->FocusedColor(), clHighlight);
    Label->SetFocusedColor(clRed);

    // Counts a colour in the first text line and in the rest of the label separately. Ink in the
    // second part means that the caption was wrapped.
    auto RowsWith = [&](TColor Color) {
        Pump();
        auto Surface = PaintControl(Label);
        const int LineHeight = TextExtentOf(Label->Font(), "W").cy;
        return std::make_pair(Surface->CountColor(Rect(0, 0, 60, LineHeight), Color),
                              Surface->CountColor(Rect(0, LineHeight, 60, 40), Color));
    };
    auto [FirstLine, Below] = RowsWith(clBlack);
    EXPECT_GT(FirstLine, 0);
    EXPECT_EQ(Below, 0) << "one line at rest, cut at the right edge";

    Label->Perform(CM_MOUSEENTER);
    auto [HotFirst, HotBelow] = RowsWith(clRed);
    EXPECT_GT(HotFirst, 0);
    EXPECT_GT(HotBelow, 0) << "wrapped under the mouse";
    Label->Perform(CM_MOUSELEAVE);

    Label->SetEnabled(false);
    // The same message as before, now to a disabled label: the focused colour must stay away and
    // the text must be grey.
    Label->Perform(CM_MOUSEENTER);
    EXPECT_EQ(RowsWith(clRed).first, 0);
    EXPECT_GT(RowsWith(SysColorToRGB(clGrayText)).first, 0);
}

TEST_F(FlatCheckControlsTest, AGroupBoxFrameRisesUnderTheMouseOnlyWhenActivated) {
    auto* Box = Place<TFlatGroupBox>(10, 10, 185, 105);
    Box->SetBorderColor(clRed);
    Box->SetCaption("Options");
    // Two neighbouring pixels on the left edge, low enough to be clear of the caption. The etched
    // frame has a dark and a light line side by side, so both are needed.
    auto FrameBottomLeft = [&] {
        Pump();
        auto Surface = PaintControl(Box, clLime);
        return std::make_pair(Surface->Pixel(0, 80), Surface->Pixel(1, 80));
    };
    EXPECT_EQ(FrameBottomLeft().first, clRed);
    ::SetCursorPos(Box->ClientOrigin().X + 50, Box->ClientOrigin().Y + 50);
    // The pointer already stands inside the box, so the message agrees with its real position.
    Box->Perform(CM_MOUSEENTER);
    EXPECT_EQ(FrameBottomLeft(), std::make_pair(SysColorToRGB(clBtnShadow), SysColorToRGB(clBtnHighlight))) << "etched";
    // The pointer has not left, so only the switched off activation can bring the plain border
    // back.
    Box->SetActivate(false);
    EXPECT_EQ(FrameBottomLeft().first, clRed);
    // Without the flat look the frame takes the system's shadow colour, and the red border colour
    // no longer counts.
    SetPropText(Box, "Flat", "False");
    EXPECT_EQ(FrameBottomLeft().first, SysColorToRGB(clBtnShadow));
}
