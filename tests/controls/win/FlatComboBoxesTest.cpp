// The flat combo boxes: the frame at rest and under the mouse, the disabled arrow, and the colour combo's list,
// its Value (kept through a new window, unchanged by an unlisted colour), its custom entry and its entries of no
// colour, and the font combo's faces, its FontName and its pictures.
#include "controls/FlatComboBoxes.h"

#include "platform/core/Strings.h"
#include "platform/win/DialogHook.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

// The members are public because a test forms &FlatComboBoxesTest::Clicked from its derived class,
// which C++ does not allow for a protected member named through the base.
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

    // Draws entry Index, not selected, into the whole of Surface as the list does.
    static void DrawEntry(TCustomComboBox* Combo, int Index, const TDibSurface& Surface) {
        // Zeroed first, so itemState carries no flags and the entry is drawn as not selected.
        DRAWITEMSTRUCT Item{};
        Item.CtlType = ODT_COMBOBOX;
        Item.itemID = static_cast<UINT>(Index);
        Item.itemAction = ODA_DRAWENTIRE;
        Item.hwndItem = Combo->Handle();
        Item.hDC = Surface.DC();
        Item.rcItem = {0, 0, Surface.Width(), Surface.Height()};
        // Sends the draw request straight to the combo in its reflected form, so the drop-down
        // list need not be open.
        Combo->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&Item));
    }

    // What the user's choice of entry Index sends.
    static void Choose(TCustomComboBox* Combo, int Index) {
        // Setting the index from code raises no CBN_SELCHANGE in Windows, so the notification is
        // sent by hand after it. The order matters: the handler must find the new index.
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
    // Row 11 is the middle of the 22 pixel height, where the left edge shows the border colour,
    // red.
    EXPECT_EQ(PaintControl(Combo, clLime)->Pixel(0, 11), 0x0000FF);
    Combo->Perform(CM_MOUSEENTER);
    // The system's edge depends on its colours, so the test asks only that the red is gone.
    EXPECT_NE(PaintControl(Combo, clLime)->Pixel(0, 11), 0x0000FF);
    Combo->Perform(CM_MOUSELEAVE);

    Combo->SetEnabled(false);
    auto Surface = PaintControl(Combo, clLime);
    // Only the right end of the combo is counted, where the arrow is; text further left cannot
    // disturb the result.
    EXPECT_GT(Surface->CountColor(Rect(110, 0, 150, 22), 0x808080), 0);
    EXPECT_EQ(Surface->CountColor(Rect(110, 0, 150, 22), 0x000000), 0) << "no black arrow while disabled";
}

TEST_F(FlatComboBoxesTest, TheColourComboListsItsColoursAndKeepsItsValue) {
    auto* Combo = Place<TFlatColorComboBox>(10);
    Combo->SetOptions({ctStandard, ctCustom});
    Combo->HandleNeeded();
    // Sixteen standard colours and the custom entry, which comes last at index 16.
    EXPECT_EQ(Combo->Items()->Count(), 17);
    EXPECT_EQ(Combo->ItemIndex(), 0) << "black selected";
    // Blue is the third byte, so this is half bright blue, listed as Navy.
    Combo->SetValue(0x800000);
    EXPECT_EQ(Combo->Items()->Get(Combo->ItemIndex()), "Navy");
    Combo->SetValue(0x123456);
    EXPECT_EQ(Combo->Value(), 0x800000) << "an unlisted colour changes nothing";

    // A new font size makes the combo build a new window, and with it a new list; the value has to
    // be found and selected again there.
    Combo->Font()->SetSize(14);
    EXPECT_EQ(Combo->Value(), 0x800000) << "kept through the new window";
    EXPECT_EQ(Combo->Items()->Get(Combo->ItemIndex()), "Navy");

    Combo->ColorNames()->Add("Schwarz");
    // The setter is handed the combo's own list, so it must cope with source and target being one
    // object. The single name replaces that of entry 0.
    Combo->SetColorNames(Combo->ColorNames());
    EXPECT_EQ(Combo->Items()->Get(0), "Schwarz");
}

TEST_F(FlatComboBoxesTest, ChoosingCustomRunsTheColourDialogAndCancellingRaisesNoClick) {
    auto* Combo = Place<TFlatColorComboBox>(10);
    Combo->SetOptions({ctStandard, ctCustom});
    Combo->OnClick = {this, &FlatComboBoxesTest::Clicked};
    Combo->HandleNeeded();
    // Entry 2 is the third standard colour, green. This ordinary choice sets the value and the
    // click count that the cancelled dialog must leave alone.
    Choose(Combo, 2);
    EXPECT_EQ(Combo->Value(), 0x008000);
    EXPECT_EQ(Clicks, 1);

    int Asked = 0;
    {
        // The hook answers in place of a real dialog, so nothing opens. An answer of 0 stands for
        // cancelling, and the counter proves that the dialog was asked for exactly once.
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
        // The hook only accepts and picks no colour, so the colour is put into the dialog
        // beforehand.
        Combo->ColorDialog()->SetColor(0x345678);
        Choose(Combo, 16);
    }
    EXPECT_EQ(Combo->Value(), Combo->ColorDialog()->Color()) << "the accepted colour";
    EXPECT_EQ(Clicks, 2);
}

TEST_F(FlatComboBoxesTest, TheColourCombosNoColourEntriesAreEmptySwatches) {
    auto* Combo = Place<TFlatColorComboBox>(10);
    Combo->SetOptions({ctSystem, ctCustom});
    Combo->SetColor(0xFFFFFF);
    Combo->HandleNeeded();
    // The system colours take the entries 0 to 24, so the two without a colour follow at 25 and
    // 26. The names are checked before drawing, so a shifted list fails there and not in the
    // pixels.
    const struct {
        const char* Entry;
        int Index;
    } Cases[] = {{"None", 25}, {"Custom", 26}};
    for (const auto& Case : Cases) {
        ASSERT_EQ(Combo->Items()->Get(Case.Index), Case.Entry);
        TDibSurface Surface(150, 20, 0x00FF00);
        DrawEntry(Combo, Case.Index, Surface);
        EXPECT_EQ(Surface.Pixel(2, 2), 0x000000) << Case.Entry << ": the swatch's frame";
        // The frame's corner is at (2, 2), so this rectangle begins one pixel inside it. It must
        // show the combo's white, neither the lime ground nor a colour.
        EXPECT_TRUE(Surface.AllColor(Rect(3, 3, 26, 17), 0xFFFFFF)) << Case.Entry << ": nothing fills the swatch";
    }
}

TEST_F(FlatComboBoxesTest, TheFontComboListsTheFacesItsOptionsAllow) {
    auto* Combo = Place<TFlatFontComboBox>(10);
    Combo->HandleNeeded();
    const int All = Combo->Items()->Count();
    ASSERT_GT(All, 0);
    EXPECT_EQ(Combo->ItemIndex(), 0) << "the first face chosen on a new window";
    // Neighbours are compared without regard to case, and equal names are let through.
    for (int i = 1; i < All; ++i)
        EXPECT_LE(::lstrcmpiA(Combo->Items()->Get(i - 1).c_str(), Combo->Items()->Get(i).c_str()), 0) << "sorted";
    // The first face has to be found at its own index, so a lookup by name leads back to the same
    // entry.
    EXPECT_EQ(Combo->Items()->IndexOf(Combo->Items()->Get(0)), 0);

    Combo->SetOptions({foTrueType});
    const int TrueType = Combo->Items()->Count();
    EXPECT_LE(TrueType, All);
    // The font type is asked for by entry index, so it has to stay in step with the sorted and
    // filtered names.
    for (int i = 0; i < TrueType; ++i)
        EXPECT_TRUE(Combo->EntryFontType(i) & TRUETYPE_FONTTYPE) << Combo->Items()->Get(i);

    // All options together bring back the full list, so that All - 1 is a valid index again.
    Combo->SetOptions({foAnsi, foFixed, foNoSymbol, foNonOEM, foOEMFont, foScalable, foTrueType});
    const AnsiString Last = Combo->Items()->Get(All - 1);
    Combo->SetFontName(UpperCase(Last));
    EXPECT_EQ(Combo->FontName(), Last) << "found without regard to case";
    Combo->SetFontName("No Such Face At All");
    EXPECT_EQ(Combo->FontName(), Last) << "a face that is not listed changes nothing";
    Combo->Font()->SetSize(14);
    EXPECT_EQ(Combo->FontName(), Last) << "kept through the new window";
    // With no entry selected the name is empty; the last face must not linger.
    Combo->SetItemIndex(-1);
    EXPECT_EQ(Combo->FontName(), "");
}

TEST_F(FlatComboBoxesTest, TheFontComboDrawsTheTrueTypePictureBeforeTheName) {
    auto* Combo = Place<TFlatFontComboBox>(10);
    Combo->SetOptions({foTrueType});
    Combo->HandleNeeded();
    ASSERT_GT(Combo->Items()->Count(), 0);
    TDibSurface Surface(150, 20, 0x00FF00);
    auto Draw = [&](bool Pictures) {
        // The surface is used twice, so it is filled again to keep the first picture out of the
        // second count.
        Surface.Fill(0x00FF00);
        Combo->SetShowPictures(Pictures);
        Combo->SetColor(0xFFFFFF);
        DrawEntry(Combo, 0, Surface);
    };
    Draw(true);
    EXPECT_GT(Surface.CountColor(Rect(2, 4, 22, 16), 0xFFFFFF), 0);
    // The area is 20 by 12, or 240 pixels. Some must be white and some not, which shows a picture
    // on the combo's ground rather than a filled block or nothing at all.
    EXPECT_LT(Surface.CountColor(Rect(2, 4, 22, 16), 0xFFFFFF), 20 * 12) << "a picture in the first 20 pixels";
    Draw(false);
    // All 48 pixels of this narrower area must be white; it stops at column 6 to stay clear of the
    // text, which moves left when there is no picture.
    EXPECT_EQ(Surface.CountColor(Rect(2, 4, 6, 16), 0xFFFFFF), 4 * 12) << "no picture: nothing before the text";
}
