// Pixel probes of the themed test form in the default theme (the form of docs/screenshots/themed-form.png): the
// dock shows the form behind it, the toolbars and the floating tool window paint the theme's view colour, the
// floating tool window stays over the form in the theme's frame, the buttons and the open submenu's rows carry
// their captions in the theme's text colour on the theme's colours.
#include "tests/platform/win/TestHost.h"
#include "tests/toolbars/win/BarViewTestSupport.h"
#include "tests/toolbars/win/ThemedDemoForm.h"
#include "toolbars/Ui.h"

#include <gtest/gtest.h>

using namespace bartest;

namespace {

COLORREF Rgb(TColor Color) {
    return static_cast<COLORREF>(ColorToRGB(Color));
}

COLORREF PixelOf(TWinControl* Control, TPoint P) {
    const HDC DC = ::GetDC(Control->Handle());
    const COLORREF Pixel = ::GetPixel(DC, P.X, P.Y);
    ::ReleaseDC(Control->Handle(), DC);
    return Pixel;
}

// How many pixels of R (client coordinates) have the colour.
int CountPixels(TWinControl* Control, const TRect& R, COLORREF Colour) {
    const HDC DC = ::GetDC(Control->Handle());
    int Count = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            Count += ::GetPixel(DC, X, Y) == Colour;
    ::ReleaseDC(Control->Handle(), DC);
    return Count;
}

class ThemedFormTest : public ::testing::Test {
public:
    ThemedFormTest() {
        SelectTheme("Default");
        Host->SetColor(clTeal);
        Host->SetBounds(0, 0, 480, 300);
        const TPoint FloatAt = Host->ClientToScreen({250, 150});
        Demo = uitest::BuildThemedDemoForm(Host.Form(), FloatAt);
        testhost::Pump();
        ::RedrawWindow(Host->Handle(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
    ~ThemedFormTest() override { ::ReleaseCapture(); }

    static TRect BoundsOf(TUiToolbar* Bar, int Index) {
        return Bar->View()->Find(Bar->Items()->GetItem(Index))->BoundsRect();
    }

    TPinnedSystem System;
    testhost::THost Host;
    uitest::TThemedDemoForm Demo;
};

TEST_F(ThemedFormTest, DocksToolbarsAndTheToolWindowPaintTheThemesColours) {
    const COLORREF Face = Rgb(CurrentTheme()->GetViewBackColor(GetWinViewType(Demo.Standard)));
    const COLORREF Text = Rgb(clBtnText);

    ASSERT_TRUE(Demo.Standard->Docked());
    ASSERT_EQ(Demo.Standard->EffectiveRow(), Demo.Format->EffectiveRow()) << "two toolbars in one row";
    const TRect Dock = Demo.Top->ClientRect();
    EXPECT_EQ(PixelOf(Demo.Top, {Dock.Right - 2, Dock.Bottom - 2}), Rgb(clTeal))
        << "the dock's free end shows the form's colour";

    // Without a colour of its own a docked toolbar shows the dock's picture when the dock paints one behind its
    // toolbars, else the theme's view colour.
    const COLORREF DockFree = PixelOf(Demo.Top, {Dock.Right - 2, Dock.Bottom - 2});
    const COLORREF Behind = Demo.Top->UsingBackground() && Demo.Top->BackgroundOnToolbars() ? DockFree : Face;
    const TRect Client = Demo.Standard->ClientRect();
    EXPECT_EQ(PixelOf(Demo.Standard, {Client.Right - 1, Client.Bottom - 1}), Behind) << "the toolbar's background";
    const TRect MenuClient = Demo.MenuBar->ClientRect();
    EXPECT_EQ(PixelOf(Demo.MenuBar, {MenuClient.Right - 2, MenuClient.Bottom - 2}), Behind);
    const TRect New = BoundsOf(Demo.Standard, 0);
    EXPECT_GT(CountPixels(Demo.Standard, New, Text), 3) << "the caption of New";

    ASSERT_TRUE(Demo.Tools->Floating());
    const TRect ToolClient = Demo.Tools->ClientRect();
    EXPECT_EQ(PixelOf(Demo.Tools, {ToolClient.Right - 2, ToolClient.Bottom - 2}), Rgb(GetEffectiveColor(Demo.Tools)));
    EXPECT_EQ(GetEffectiveColor(Demo.Tools), CurrentTheme()->GetViewBackColor(GetWinViewType(Demo.Tools)));
}

TEST_F(ThemedFormTest, TheFloatingToolWindowShowsOverTheFormInTheThemesFrame) {
    ASSERT_TRUE(Demo.Tools->Floating());
    TBarFloatingWindowParent* Frame = Demo.Tools->FloatingParent();
    ASSERT_TRUE(::IsWindowVisible(Frame->Handle()));
    ::RedrawWindow(Frame->Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);

    const TRect Client = Demo.Tools->ClientRect();
    const TPoint Middle = Demo.Tools->ClientToScreen({Client.Width() / 2, Client.Height() - 4});
    const HWND Hit = ::WindowFromPoint({Middle.X, Middle.Y});
    EXPECT_TRUE(Hit == Demo.Tools->Handle() || ::IsChild(Demo.Tools->Handle(), Hit)) << "over the form";
    EXPECT_EQ(PixelOf(Demo.Tools, {Client.Width() / 2, Client.Height() - 4}), Rgb(GetEffectiveColor(Demo.Tools)));

    // The theme's frame, classic where the visual style has no window class (Wine's has none): a raised edge,
    // and the small caption in a caption colour with the close button's square at its right end.
    const HDC DC = ::GetWindowDC(Frame->Handle());
    const TPoint B = Demo.Tools->GetFloatingBorderSize();
    const COLORREF Edge = ::GetPixel(DC, 0, 0);
    const COLORREF Caption = ::GetPixel(DC, B.X + 1, B.Y + 1);
    RECT Window{};
    ::GetWindowRect(Frame->Handle(), &Window);
    const COLORREF CloseCorner = ::GetPixel(DC, Window.right - Window.left - B.X - 1, B.Y);
    ::ReleaseDC(Frame->Handle(), DC);
    EXPECT_EQ(Edge, ::GetSysColor(COLOR_3DLIGHT)) << std::hex << Edge;
    EXPECT_TRUE(Caption == ::GetSysColor(COLOR_ACTIVECAPTION) || Caption == ::GetSysColor(COLOR_INACTIVECAPTION))
        << std::hex << Caption;
    EXPECT_NE(CloseCorner, Rgb(GetEffectiveColor(Demo.Tools))) << "the close button's square is not the face";
}

TEST_F(ThemedFormTest, TheOpenSubmenuPaintsItsRowsAndFrameThroughTheTheme) {
    COLORREF Row = 0, Frame = 0;
    int CaptionPixels = 0;
    TBarView* Popup = nullptr;
    TMenuScript Script;
    Script
        .Then([&] {
            Popup = Demo.MenuBar->View()->OpenViewerView();
            if (!Popup)
                return;
            TWinControl* Window = Popup->Window();
            Window->Update();
            TBarItemViewer* Open = Popup->Find(Demo.File->GetItem(1));
            const TRect R = Open->BoundsRect();
            Row = PixelOf(Window, {R.Right - 3, R.Top + 1});
            CaptionPixels = CountPixels(Window, R, Rgb(clMenuText));
            const HDC DC = ::GetWindowDC(Window->Handle());
            Frame = ::GetPixel(DC, 0, 0);
            ::ReleaseDC(Window->Handle(), DC);
        })
        .Key(VK_ESCAPE)
        .Key(VK_ESCAPE);
    Script.Run([&] { Demo.MenuBar->OpenByKey('f', false); });
    ASSERT_NE(Popup, nullptr) << "Alt+F opens File";
    EXPECT_EQ(Row, Rgb(CurrentTheme()->GetViewBackColor(uvtPopupMenu)));
    EXPECT_GT(CaptionPixels, 3) << "the caption of Open...";
    EXPECT_NE(Frame, Row) << "the frame differs from the rows";
}

} // namespace
