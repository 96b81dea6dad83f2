// The flat combo boxes: the frame at rest and under the mouse, the disabled arrow, and the colour combo's list,
// its Value (kept through a new window, unchanged by an unlisted colour) and its custom entry.
#include "controls/FlatComboBoxes.h"

#include "platform/win/DialogHook.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

class FlatComboBoxesTest : public ::testing::Test {
public:
    THost Host;
    int Clicks = 0;
    void Clicked(TObject*) { ++Clicks; }

    template <class T> T* Place(int Top) {
        auto* Combo = new T(Host.Form());
        Combo->SetBounds(10, Top, 150, 22);
        Combo->SetParent(Host.Form());
        Combo->SetBorderColor(0x0000FF);
        return Combo;
    }

    // What the user's choice of entry Index sends.
    static void Choose(TCustomComboBox* Combo, int Index) {
        Combo->SetItemIndex(Index);
        Combo->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), 0);
    }
};

} // namespace

TEST_F(FlatComboBoxesTest, TheFrameGivesWayToTheSystemEdgeUnderTheMouseAndTheDisabledArrowIsGrey) {
    auto* Combo = Place<TFlatComboBox>(10);
    Combo->SetStyle(csDropDownList);
    Combo->Items()->Add("One");
    Pump();
    EXPECT_EQ(PaintControl(Combo, clLime)->Pixel(0, 11), 0x0000FF);
    Combo->Perform(CM_MOUSEENTER);
    EXPECT_NE(PaintControl(Combo, clLime)->Pixel(0, 11), 0x0000FF);
    Combo->Perform(CM_MOUSELEAVE);

    Combo->SetEnabled(false);
    auto Surface = PaintControl(Combo, clLime);
    EXPECT_GT(Surface->CountColor(Rect(110, 0, 150, 22), 0x808080), 0);
    EXPECT_EQ(Surface->CountColor(Rect(110, 0, 150, 22), 0x000000), 0) << "no black arrow while disabled";
}

TEST_F(FlatComboBoxesTest, TheColourComboListsItsColoursAndKeepsItsValue) {
    auto* Combo = Place<TFlatColorComboBox>(10);
    Combo->SetOptions({ctStandard, ctCustom});
    Combo->HandleNeeded();
    EXPECT_EQ(Combo->Items()->Count(), 17);
    EXPECT_EQ(Combo->ItemIndex(), 0) << "black selected";
    Combo->SetValue(0x800000);
    EXPECT_EQ(Combo->Items()->Get(Combo->ItemIndex()), "Navy");
    Combo->SetValue(0x123456);
    EXPECT_EQ(Combo->Value(), 0x800000) << "an unlisted colour changes nothing";

    Combo->Font()->SetSize(14);
    EXPECT_EQ(Combo->Value(), 0x800000) << "kept through the new window";
    EXPECT_EQ(Combo->Items()->Get(Combo->ItemIndex()), "Navy");

    Combo->ColorNames()->Add("Schwarz");
    Combo->SetColorNames(Combo->ColorNames());
    EXPECT_EQ(Combo->Items()->Get(0), "Schwarz");
}

TEST_F(FlatComboBoxesTest, ChoosingCustomRunsTheColourDialogAndCancellingRaisesNoClick) {
    auto* Combo = Place<TFlatColorComboBox>(10);
    Combo->SetOptions({ctStandard, ctCustom});
    Combo->OnClick = {this, &FlatComboBoxesTest::Clicked};
    Combo->HandleNeeded();
    Choose(Combo, 2);
    EXPECT_EQ(Combo->Value(), 0x008000);
    EXPECT_EQ(Clicks, 1);

    int Asked = 0;
    {
        TDialogHookScope Hook({.Answer = [&](TDialogCall&) -> std::optional<int> {
                                   ++Asked;
                                   return 0;
                               },
                               .Drive = {}});
        Choose(Combo, 16);
    }
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(Combo->Value(), 0x008000);
    EXPECT_EQ(Clicks, 1);

    {
        TDialogHookScope Hook({.Answer = [&](TDialogCall&) -> std::optional<int> { return 1; }, .Drive = {}});
        Combo->ColorDialog()->SetColor(0x345678);
        Choose(Combo, 16);
    }
    EXPECT_EQ(Combo->Value(), Combo->ColorDialog()->Color()) << "the accepted colour";
    EXPECT_EQ(Clicks, 2);
}
