// The flat frame scheme: the ten frame styles probed on a bitmap, and the frame of each window-border control
// as it follows the mouse, the focus, ShowBorder and Flat, printed into a DIB; the disabled colour rule and
// the fixed Version.
#include "controls/FlatControls.h"

#include "platform/core/Properties.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace testhost;

namespace {

// googletest builds the fixture anew for each test, so the form behind Host and the controls
// placed on it are not carried from one test to the next.
class FlatControlsTest : public ::testing::Test {
public:
    THost Host;

    // Red is the marker for the flat border line. The other frame states probed here are expected
    // in system colours, so a red edge pixel means the flat line and nothing else. The form is
    // passed to the constructor as well as set as parent.
    template <class T> T* Place(int Left, int Top, int Width, int Height) {
        auto* Control = new T(Host.Form());
        Control->SetBounds(Left, Top, Width, Height);
        Control->SetParent(Host.Form());
        Control->SetBorderColor(clRed);
        return Control;
    }
};

// One window-border member: how to make it on the host, and whether it follows the disabled colour rule.
struct TBorderMember {
    const char* Name;
    // Takes the fixture because Place is a member template. The differently typed controls all
    // come back as TWinControl*, which lets one loop treat them alike.
    std::function<TWinControl*(FlatControlsTest&)> Make;
};

// Reads the corner probes of a printed frame: the top-left outer pixel, the bottom-right outer pixel and the
// pixel one inside the top-left.
struct TFrameProbe {
    // ProbeFrame fills these at half the control's height, so they are points on the left and
    // right edges rather than the very corners, where two sides of a frame meet.
    TColor TopLeft, BottomRight, InnerTopLeft;
};

// Messages are pumped first so that a pending focus or repaint change is settled before the
// picture is taken. For a control of 120 by 24 the probes are (0, 12), (119, 12) and (1, 12).
TFrameProbe ProbeFrame(TControl* Control) {
    Pump();
    // Lime is the background beneath the control, so a lime probe would mean that the control left
    // that pixel unpainted.
    auto Surface = PaintControl(Control, clLime);
    const int W = Control->Width(), H = Control->Height();
    return {Surface->Pixel(0, H / 2), Surface->Pixel(W - 1, H / 2), Surface->Pixel(1, H / 2)};
}

} // namespace

TEST(FlatFrameStyles, EachStyleDrawsItsOutlineAndUnknownStylesDrawNothing) {
    struct TCase {
        int Style;
        TColor Outer, Inner; // left edge at mid-height: pixel 0 and pixel 1
    };
    // Lime stands for an untouched pixel. Yellow and red are the first and second colour arguments
    // of DrawFlatFrame: style 1 takes the second for a line one pixel wide, style 3 the first for
    // two pixels. Styles 10 and -1 lie just outside the known range and must draw nothing, as
    // style 0 does.
    const TCase Cases[] = {
        {0, clLime, clLime},
        {1, clRed, clLime},
        {3, clYellow, clYellow},
        {4, SysColorToRGB(clWindowFrame), clLime},
        {8, SysColorToRGB(clWindowFrame), SysColorToRGB(clBtnShadow)},
        {9, SysColorToRGB(clBtnHighlight), SysColorToRGB(clBtnFace)},
        {10, clLime, clLime},
        {-1, clLime, clLime},
    };
    for (const TCase& Case : Cases) {
        // Each style gets its own surface, so no pixel from the case before can satisfy the next
        // one.
        TDibSurface Surface(20, 20, clLime);
        TCanvas Canvas;
        Canvas.SetHandle(Surface.DC());
        Canvas.Brush()->SetColor(clLime);
        DrawFlatFrame(clYellow, clRed, Case.Style, Rect(0, 0, 20, 20), &Canvas);
        // The canvas gives up the borrowed DC before the pixels are read and before the surface
        // goes out of scope.
        Canvas.SetHandle(nullptr);
        EXPECT_EQ(Surface.Pixel(0, 10), Case.Outer) << "style " << Case.Style;
        EXPECT_EQ(Surface.Pixel(1, 10), Case.Inner) << "style " << Case.Style;
        EXPECT_EQ(Surface.Pixel(10, 10), clLime) << "style " << Case.Style << " must not fill";
    }
}

// On a 20 pixel wide surface the right side is checked from the outside in: column 19 is the
// window frame, column 18 the shadow and column 17 is still background. Row 18 shows that the
// shadow runs along the bottom as well.
TEST(FlatFrameStyles, TheButtonStyleShadowsItsBottomAndRightInside) {
    TDibSurface Surface(20, 20, clLime);
    TCanvas Canvas;
    Canvas.SetHandle(Surface.DC());
    DrawFlatFrame(clYellow, clRed, ffButton, Rect(0, 0, 20, 20), &Canvas);
    Canvas.SetHandle(nullptr);
    EXPECT_EQ(Surface.Pixel(19, 10), SysColorToRGB(clWindowFrame));
    EXPECT_EQ(Surface.Pixel(18, 10), SysColorToRGB(clBtnShadow));
    EXPECT_EQ(Surface.Pixel(10, 18), SysColorToRGB(clBtnShadow));
    EXPECT_EQ(Surface.Pixel(17, 10), clLime);
}

TEST_F(FlatControlsTest, TheFrameFollowsMouseShowBorderAndFlatOnEveryWindowBorderMember) {
    // The rectangles do not overlap, because the controls of earlier rounds stay on the form while
    // later ones are probed.
    const TBorderMember Members[] = {
        {"edit", [](FlatControlsTest& T) { return T.Place<TFlatEdit>(10, 10, 120, 24); }},
        {"memo", [](FlatControlsTest& T) { return T.Place<TFlatMemo>(10, 40, 120, 60); }},
        {"rich edit", [](FlatControlsTest& T) { return T.Place<TFlatRichEdit>(10, 110, 120, 60); }},
        {"list box", [](FlatControlsTest& T) { return T.Place<TFlatListBox>(140, 10, 120, 60); }},
        {"file list box", [](FlatControlsTest& T) { return T.Place<TFlatFileListBox>(270, 10, 120, 60); }},
        {"panel", [](FlatControlsTest& T) { return T.Place<TFlatPanel>(140, 80, 120, 60); }},
    };
    for (const TBorderMember& Member : Members) {
        SCOPED_TRACE(Member.Name);
        TWinControl* Control = Member.Make(*this);
        // ShowBorder and Flat are set by property name, since the loop knows the control only as a
        // TWinControl.
        auto SetShowBorder = [&](bool Value) { SetPropText(Control, "ShowBorder", Value ? "True" : "False"); };
        auto SetFlat = [&](bool Value) { SetPropText(Control, "Flat", Value ? "True" : "False"); };

        TFrameProbe Idle = ProbeFrame(Control);
        EXPECT_EQ(Idle.TopLeft, clRed);
        EXPECT_EQ(Idle.BottomRight, clRed);
        EXPECT_EQ(Idle.InnerTopLeft, SysColorToRGB(Control->Color())) << "the native border is painted over";

        // The mouse notices are sent straight to the control, so the test does not depend on where
        // the real cursor is.
        Control->Perform(CM_MOUSEENTER);
        TFrameProbe Hot = ProbeFrame(Control);
        EXPECT_EQ(Hot.TopLeft, SysColorToRGB(clBtnShadow));
        EXPECT_EQ(Hot.BottomRight, SysColorToRGB(clBtnHighlight));
        EXPECT_EQ(Hot.InnerTopLeft, SysColorToRGB(clBtnFace));
        Control->Perform(CM_MOUSELEAVE);
        EXPECT_EQ(ProbeFrame(Control).TopLeft, clRed);

        // Without a border the edge must take the control's own colour. Lime here would mean the
        // border area was skipped instead of painted over.
        SetShowBorder(false);
        TFrameProbe Borderless = ProbeFrame(Control);
        EXPECT_EQ(Borderless.TopLeft, SysColorToRGB(Control->Color())) << "borderless look";
        EXPECT_EQ(Borderless.InnerTopLeft, SysColorToRGB(Control->Color())) << "borderless look";
        EXPECT_EQ(Borderless.BottomRight, SysColorToRGB(Control->Color())) << "borderless look";
        // The border is switched on again before Flat goes off, so that the next probe shows the
        // effect of Flat alone.
        SetShowBorder(true);

        SetFlat(false);
        TFrameProbe Classic = ProbeFrame(Control);
        // The panel falls back to plain background, while the other members fall back to the
        // sunken two-pixel edge: shadow outside, dark shadow inside it, highlight on the right.
        if (Control->InheritsFrom(TFlatPanel::StaticClass())) {
            EXPECT_EQ(Classic.TopLeft, SysColorToRGB(Control->Color())) << "a panel that is not flat has no frame";
        } else {
            EXPECT_EQ(Classic.TopLeft, SysColorToRGB(clBtnShadow));
            EXPECT_EQ(Classic.InnerTopLeft, SysColorToRGB(cl3DDkShadow));
            EXPECT_EQ(Classic.BottomRight, SysColorToRGB(clBtnHighlight));
        }
    }
}

TEST_F(FlatControlsTest, TabbingIntoAnEditSinksItsFrameAndLeavingRestoresTheLine) {
    auto* First = Place<TFlatEdit>(10, 10, 100, 24);
    auto* Second = Place<TFlatEdit>(10, 40, 100, 24);
    First->SetFocus();
    EXPECT_EQ(ProbeFrame(First).TopLeft, SysColorToRGB(clBtnShadow));
    // The unfocused edit serves as the control sample: the sunken frame has to belong to the
    // focused field, not to every edit on the form.
    EXPECT_EQ(ProbeFrame(Second).TopLeft, clRed);
    Second->SetFocus();
    EXPECT_EQ(ProbeFrame(First).TopLeft, clRed);
    EXPECT_EQ(ProbeFrame(Second).TopLeft, SysColorToRGB(clBtnShadow));
}

TEST_F(FlatControlsTest, DisabledListControlsTakeTheButtonFaceAndEnabledOnesTheWindowColour) {
    auto* Memo = Place<TFlatMemo>(10, 10, 100, 60);
    auto* List = Place<TFlatListBox>(10, 80, 100, 60);
    auto* Files = Place<TFlatFileListBox>(120, 80, 100, 60);
    auto* Edit = Place<TFlatEdit>(10, 150, 100, 24);
    // The casts give the braced list a single element type, which could not be deduced from
    // pointers to three different classes.
    for (TWinControl* Control :
         {static_cast<TWinControl*>(Memo), static_cast<TWinControl*>(List), static_cast<TWinControl*>(Files)}) {
        // Aqua differs from both expected results, so the checks below show that enabling and
        // disabling replace a chosen colour.
        Control->SetColor(clAqua);
        Control->SetEnabled(false);
        EXPECT_EQ(Control->Color(), clBtnFace);
        Control->SetEnabled(true);
        EXPECT_EQ(Control->Color(), clWindow) << "the chosen colour is not kept";
        Control->SetEnabled(false);
        // Flat is turned off while the control is disabled, so the colour has to go back from
        // button face to window at that moment, without another change of Enabled.
        SetPropText(Control, "Flat", "False");
        EXPECT_EQ(Control->Color(), clWindow) << "only flat controls go grey";
    }
    Edit->SetColor(clAqua);
    Edit->SetEnabled(false);
    EXPECT_EQ(Edit->Color(), clAqua) << "the plain edit keeps its colour";
}

TEST_F(FlatControlsTest, VersionAlwaysReadsOneTwentySix) {
    auto* Edit = Place<TFlatEdit>(10, 10, 100, 24);
    auto* Panel = Place<TFlatPanel>(10, 40, 100, 40);
    for (TWinControl* Control : {static_cast<TWinControl*>(Edit), static_cast<TWinControl*>(Panel)}) {
        EXPECT_EQ(GetPropText(Control, "Version"), "1.26");
        // Writing the property has to pass without an exception and still leave the old text in
        // place.
        SetPropText(Control, "Version", "2.0");
        EXPECT_EQ(GetPropText(Control, "Version"), "1.26");
    }
}
