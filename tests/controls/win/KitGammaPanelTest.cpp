// The colour picker: the readout and sample follow the spectrum under the mouse, the buttons take the colour as
// foreground or background and report both, writers always report, the exchange label swaps, the size is
// fixed, and its bevelled faces are drawn by its one window.
#include "controls/KitGammaPanel.h"

#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testhost;

namespace {

class KitGammaPanelTest : public ::testing::Test {
public:
    THost Host;
    std::vector<std::pair<TColor, TColor>> Reports;
    void ColorChanged(TObject*, TColor Foreground, TColor Background) { Reports.emplace_back(Foreground, Background); }

    TKitGammaPanel* Place() {
        auto* Panel = new TKitGammaPanel(Host.Form());
        Panel->SetParent(Host.Form());
        Panel->SetLeft(10);
        Panel->OnChangeColor = {this, &KitGammaPanelTest::ColorChanged};
        Pump();
        return Panel;
    }
};

TColor SwatchColor(TImage* Swatch) {
    return Swatch->Picture()->Bitmap()->Canvas()->Pixels(10, 10);
}

} // namespace

TEST_F(KitGammaPanelTest, TheSpectrumPreviewsAndTheButtonsTakeTheColour) {
    auto* Panel = Place();
    const TColor Under = Panel->Spectrum()->Picture()->Bitmap()->Canvas()->Pixels(20, 30);
    MouseMove(Panel->Spectrum(), 20, 30);
    EXPECT_EQ(Panel->LastColor(), Under);
    char Expected[16];
    std::snprintf(Expected, sizeof Expected, "G : %3d", (Under >> 8) & 0xFF);
    EXPECT_EQ(Panel->Readout(1)->Caption(), Expected);
    EXPECT_EQ(SwatchColor(Panel->Sample()), Under);

    MouseDown(Panel->Spectrum(), mbRight, 20, 30);
    MouseUp(Panel->Spectrum(), mbRight, 20, 30);
    EXPECT_EQ(Panel->BackgroundColor(), Under);
    EXPECT_EQ(Panel->ForegroundColor(), 0x000000) << "only the background changes";
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_EQ(Reports[0], std::make_pair(TColor(0x000000), Under));
    EXPECT_EQ(SwatchColor(Panel->BackgroundSwatch()), Under);

    MouseDown(Panel->Spectrum(), mbLeft, 20, 30);
    MouseUp(Panel->Spectrum(), mbLeft, 20, 30);
    EXPECT_EQ(Panel->ForegroundColor(), Under);
}

TEST_F(KitGammaPanelTest, WritersAlwaysReportAndTheExchangeLabelSwaps) {
    auto* Panel = Place();
    Panel->SetForegroundColor(0x000000);
    EXPECT_EQ(Reports.size(), 1u) << "an unchanged colour still reports";
    Panel->SetForegroundColor(0x0000FF);
    Reports.clear();
    Click(Panel->ExchangeLabel(), 2, 2);
    EXPECT_EQ(Panel->ForegroundColor(), 0xFFFFFF);
    EXPECT_EQ(Panel->BackgroundColor(), 0x0000FF);
    EXPECT_EQ(SwatchColor(Panel->ForegroundSwatch()), 0xFFFFFF);
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_EQ(Reports[0], std::make_pair(TColor(0xFFFFFF), TColor(0x0000FF)));
}

TEST_F(KitGammaPanelTest, TheSizeIsFixed) {
    auto* Panel = Place();
    Panel->SetBounds(10, 20, 200, 100);
    EXPECT_EQ(Panel->Width(), 65);
    EXPECT_EQ(Panel->Height(), 250);
    EXPECT_EQ(Panel->Top(), 20);
}

TEST_F(KitGammaPanelTest, TheFacesAreDrawnByTheOneWindow) {
    Host.Form()->SetColor(0x00FF00); // a colour of the parent shows where the picker leaves its own out
    auto* Panel = Place();
    EXPECT_EQ(::GetWindow(Panel->Handle(), GW_CHILD), nullptr);
    const auto Surface = PaintControl(Panel, 0x00FF00);
    // The spectrum's face at 5,5: a raised frame around a lowered one, the face colour inside, the spectrum
    // in it, the exchange label on the face colour.
    struct {
        int X, Y;
        TColor Color;
    } const Cases[] = {
        {5, 5, clBtnHighlight},
        {59, 109, clBtnShadow},
        {6, 6, clBtnShadow},
        {58, 108, clBtnHighlight},
        {0, 0, clBtnHighlight},
        {64, 249, clBtnShadow},
        {1, 1, clBtnShadow},
        {55, 118, clBtnFace},
        {7, 7, Panel->Spectrum()->Picture()->Bitmap()->Canvas()->Pixels(0, 0)},
        {Panel->ExchangeLabel()->Left(), Panel->ExchangeLabel()->Top(), clBtnFace},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Surface->Pixel(Case.X, Case.Y), SysColorToRGB(Case.Color)) << Case.X << "," << Case.Y;
    // The mouse over a face's frame meets the face, which has no hint, not the picker and its own.
    TControl* OverFrame = Panel->ControlAtPos({5, 5}, true, true);
    ASSERT_NE(OverFrame, nullptr);
    EXPECT_TRUE(OverFrame->Hint().empty());
}
