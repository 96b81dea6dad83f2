// Tests of the item's companions: the separator's and control item's behaviour bits and properties, the
// control item's hold on its control, the image list's state images and source bitmap (drawn into a DIB),
// and the default toolbar font.
#include "tests/toolbars/win/BarItemTestSupport.h"

#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace bartest;
using testhost::TDibSurface;

namespace {

// Checks the classes around the item by reading their properties back and, for images, by drawing
// on a small surface and sampling one pixel. ControlItemTest keeps its controls on a host form,
// whose component list tells whether a control still exists. StateImagesTest works with images of
// one solid colour, so the sampled colour tells which list or cell was drawn. The last test
// compares the toolbar font with the menu font that Windows reports.
TEST(BarItemKinds, EachKindSetsItsBehaviourBits) {
    TBarCustomItem Plain(nullptr);
    TBarSeparatorItem Separator(nullptr);
    TBarControlItem Control(nullptr);
    TBarRootItem Root(nullptr);
    const TBarItemStyleFlags Default{tbsfSelectable, tbsfRepaintOnSelect, tbsfRepaintOnHover};
    EXPECT_EQ(Plain.StyleFlags(), Default);
    EXPECT_EQ(Root.StyleFlags(), Default);
    // A separator keeps none of the three default bits, while a control item loses just
    // tbsfSelectable and gains tbsfClickThrough.
    EXPECT_EQ(Separator.StyleFlags(), (TBarItemStyleFlags{tbsfSeparator, tbsfClickThrough}));
    EXPECT_EQ(Control.StyleFlags(), (TBarItemStyleFlags{tbsfRepaintOnSelect, tbsfRepaintOnHover, tbsfClickThrough}));
    EXPECT_TRUE(Plain.Enabled() && Plain.Visible() && Plain.InheritOptions());
    EXPECT_EQ(Plain.ImageIndex(), -1);
}

TEST(BarItemKinds, SeparatorAndControlItemPublishTheirProperties) {
    TBarSeparatorItem Separator(nullptr);
    // Written as text under the published name and read back through the method below, so both
    // have to reach the same value.
    SetPropText(&Separator, "Blank", "True");
    SetPropText(&Separator, "Hint", "Between groups");
    EXPECT_TRUE(Separator.Blank());
    EXPECT_EQ(Separator.Hint(), "Between groups");
    EXPECT_EQ(GetPropText(&Separator, "Visible"), "True");
    TBarControlItem Control(nullptr);
    EXPECT_EQ(FindPropInfo(&Control, "Control")->TypeName(), "TControl");
}

class ControlItemTest : public ::testing::Test {
protected:
    testhost::THost Host;
    TControl* NewControl() {
        auto* Control = new TCustomControl(Host.Form());
        Control->SetParent(Host.Form());
        return Control;
    }
    // Compares addresses and never follows Control, so the pointer of a freed control may be
    // passed in.
    bool Alive(TControl* Control) const {
        for (int I = 0; I < Host->ComponentCount(); ++I)
            if (Host->Components(I) == Control)
                return true;
        return false;
    }
};

TEST_F(ControlItemTest, FreesItsControlUnlessToldToKeepIt) {
    TControl* Freed = NewControl();
    TControl* Kept = NewControl();
    auto* First = new TBarControlItem(nullptr);
    auto* Second = new TBarControlItem(nullptr);
    First->SetControl(Freed);
    Second->SetControl(Kept);
    Second->SetDontFreeControl(true);
    delete First;
    delete Second;
    EXPECT_FALSE(Alive(Freed));
    EXPECT_TRUE(Alive(Kept));
}

TEST_F(ControlItemTest, ForgetsAControlFreedFirstAndAsksForALayoutOnChange) {
    TBarCustomItem Parent(nullptr);
    auto* Item = new TBarControlItem(nullptr);
    Parent.Add(Item);
    TRecorder Recorder(&Parent);
    TControl* Control = NewControl();
    Item->SetControl(Control);
    EXPECT_EQ(Recorder.Kinds(), (std::vector<TBarItemChangeKind>{ickInvalidateAndResize}));
    // Freed ahead of the item that holds it. The item has to drop its pointer, or its own
    // destruction would free the control a second time.
    delete Control;
    EXPECT_EQ(Item->Control(), nullptr);
    Recorder.Stop();
}

// --- Image list with state images ----------------------------------------------------------------------------------

constexpr TColor Normal = 0x0000FF;
// The four colours differ from one another, from the white background of the surface and from the
// clFuchsia mask, so a pixel identifies its list.
constexpr TColor Hot = 0x00FF00;
constexpr TColor CheckedColor = 0xFF0000;
constexpr TColor DisabledColor = 0x00FFFF;

// A list of two 8 x 8 images filled with Color.
TImageList* NewSolidList(TComponent* Owner, TColor Color) {
    auto* List = new TImageList(Owner, 8, 8);
    TBitmap Image;
    // Twice the width of a list image, so adding this strip gives images 0 and 1. The mask colour
    // does not occur in it, which leaves both opaque.
    Image.SetSize(16, 8);
    Image.Canvas()->Brush()->SetColor(Color);
    Image.Canvas()->FillRect({0, 0, 16, 8});
    List->AddMasked(&Image, clFuchsia);
    return List;
}

class StateImagesTest : public ::testing::Test {
protected:
    StateImagesTest() {
        TBitmap Image;
        Image.SetSize(16, 8);
        Image.Canvas()->Brush()->SetColor(Normal);
        Image.Canvas()->FillRect({0, 0, 16, 8});
        // Width and height come before AddMasked because they decide how the strip is cut into
        // images.
        List->SetWidth(8);
        List->SetHeight(8);
        List->AddMasked(&Image, clFuchsia);
        Canvas.SetHandle(Surface.DC());
    }
    // The device context belongs to Surface, so Canvas lets go of it before the members are
    // destroyed.
    ~StateImagesTest() override { Canvas.SetHandle(nullptr); }

    TColor Drawn(bool Enabled, bool Selected, bool Checked) {
        // Painted over before each draw, so nothing of an earlier state is left and an image that
        // was not drawn reads as white.
        Surface.Fill(clWhite);
        List->DrawState(&Canvas, 0, 0, 1, Enabled, Selected, Checked);
        return Surface.Pixel(4, 4);
    }

    // Declared ahead of List, whose initialiser needs it as owner.
    TComponent Owner{nullptr};
    TBarCustomImageList* List = new TBarCustomImageList(&Owner);
    TDibSurface Surface{8, 8};
    TCanvas Canvas;
};

TEST_F(StateImagesTest, EachStateDrawsFromItsListInOrderOfPrecedence) {
    List->SetHotStateImages(NewSolidList(&Owner, Hot));
    List->SetCheckedStateImages(NewSolidList(&Owner, CheckedColor));
    List->SetDisabledStateImages(NewSolidList(&Owner, DisabledColor));
    EXPECT_EQ(Drawn(true, false, false), Normal);
    EXPECT_EQ(Drawn(true, true, false), Hot);
    EXPECT_EQ(Drawn(true, true, true), CheckedColor);
    // Selected and Checked are set here too, so disabled wins over both, just as the line before
    // shows checked winning over selected.
    EXPECT_EQ(Drawn(false, true, true), DisabledColor);
}

TEST_F(StateImagesTest, WithoutStateListsTheListDrawsItselfGreyedWhenDisabled) {
    EXPECT_EQ(Drawn(true, true, true), Normal);
    EXPECT_NE(Drawn(false, false, false), Normal);
}

TEST_F(StateImagesTest, StateListChangesAreChangesOfTheList) {
    TBarCustomItem Item(nullptr);
    TRecorder Recorder(&Item);
    // Gives the first of the four notices; from here on the item also passes on changes of List
    // itself.
    Item.SetSubMenuImages(List);
    TImageList* Hover = NewSolidList(&Owner, Hot);
    List->SetHotStateImages(Hover);
    // Refused without a notice, or the total below would be five.
    List->SetHotStateImages(List);
    EXPECT_EQ(List->HotStateImages(), Hover) << "a list cannot be its own state list";
    TBitmap Image;
    Image.SetSize(8, 8);
    // The change happens in Hover, which the item does not know; it arrives as a change of List.
    Hover->AddMasked(&Image, clFuchsia);
    delete Hover;
    EXPECT_EQ(List->HotStateImages(), nullptr);
    // Set, the hot list set, the hot list changed, the hot list gone.
    EXPECT_EQ(Recorder.Notices.size(), 4u);
    Recorder.Stop();
}

TEST_F(StateImagesTest, ASourceBitmapIsCutIntoImagesOfTheListsSize) {
    TBitmap Source;
    Source.SetSize(24, 16);
    const TColor Cells[2][3] = {{Normal, Hot, CheckedColor}, {DisabledColor, Normal, clFuchsia}};
    for (int Row = 0; Row < 2; ++Row)
        for (int Column = 0; Column < 3; ++Column) {
            Source.Canvas()->Brush()->SetColor(Cells[Row][Column]);
            Source.Canvas()->FillRect({Column * 8, Row * 8, Column * 8 + 8, Row * 8 + 8});
        }
    List->SetSourceBitmap(&Source);
    ASSERT_EQ(List->Count(), 6);
    for (int Index = 0; Index < 6; ++Index) {
        Surface.Fill(clWhite);
        List->Draw(&Canvas, 0, 0, Index);
        // Images are numbered along the rows: index 4 is row 4 / 3 = 1 and column 4 % 3 = 1, which
        // is Normal.
        const TColor Expected = Cells[Index / 3][Index % 3];
        // The clFuchsia cell, index 5, is masked out, so the white of the surface shows through.
        EXPECT_EQ(Surface.Pixel(4, 4), Expected == clFuchsia ? clWhite : Expected) << Index;
    }
}

TEST(DefaultToolbarFont, IsTheSystemsMenuFont) {
    NONCLIENTMETRICSA Metrics{};
    // Windows reads the structure's size from this field and fails the call if it does not fit.
    Metrics.cbSize = sizeof Metrics;
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0));
    TFont* Font = DefaultToolbarFont();
    ASSERT_NE(Font, nullptr);
    EXPECT_EQ(Font->Name(), Metrics.lfMenuFont.lfFaceName);
    EXPECT_EQ(Font->Height(), Metrics.lfMenuFont.lfHeight);
    // Spoils the shared font to show that loading again restores it in the same object, so
    // pointers handed out earlier stay good.
    Font->SetName("Courier New");
    LoadDefaultToolbarFont();
    EXPECT_EQ(DefaultToolbarFont(), Font);
    EXPECT_EQ(Font->Name(), Metrics.lfMenuFont.lfFaceName);
}

} // namespace
