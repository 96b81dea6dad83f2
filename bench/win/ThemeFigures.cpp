// The painting themes' figures under Win32: 1,000 menu items (frame, caption, check box or submenu arrow as a popup
// menu shows them) painted into a memory bitmap by the default theme and by each theme of the themes folder. One
// line per figure, in the engine figures' format. Usage:
// theme_figures.exe [--sample FILE.bmp [THEME]]   (also draws a menu bar with an open menu, a toolbar and a
//                                                  status bar in THEME, OfficeXP unless named, into FILE.bmp)
#include "bench/figures/Measure.h"
#include "platform/win/Graphics.h"
#include "tests/platform/win/TestHost.h"
#include "themes/UiThemeModules.h"
#include "toolbars/UiDefaultTheme.h"

#include <cstdio>
#include <string>

namespace {

using namespace bench;

constexpr int MenuItems = 1000;
constexpr int ItemHeight = 22;
constexpr int ItemWidth = 200;
constexpr int PopupMargin = 22;
constexpr int Runs = 21;

TUiItemInfo MenuItemInfo(int Index) {
    TUiItemInfo Info;
    Info.ViewType = uvtPopupMenu;
    Info.ItemOptions = uioAppActive | (Index % 7 == 0 ? uioHasSubMenu : 0);
    Info.Enabled = Index % 11 != 0;
    Info.Checked = Index % 5 == 0;
    Info.HoverKind = Index % 50 == 0 ? uhkHot : uhkNone;
    Info.PopupMargin = PopupMargin;
    return Info;
}

// A popup menu's items painted one under the other, each as the item viewer paints one: the row, the check mark
// of a checked item, then the caption.
void PaintMenu(TUiTheme& Theme, TCanvas& Canvas, int Count) {
    for (int I = 0; I < Count; ++I) {
        const TRect Row{0, I * ItemHeight, ItemWidth, (I + 1) * ItemHeight};
        const TUiItemInfo Info = MenuItemInfo(I);
        Theme.PaintMenuItem(&Canvas, Row, Info);
        if (Info.Checked)
            Theme.PaintCheck(&Canvas, {Row.Left, Row.Top, Row.Left + PopupMargin, Row.Bottom}, Info);
        Canvas.Font()->SetColor(clNone);
        Theme.PaintItemCaption(&Canvas, {Row.Left + PopupMargin + 8, Row.Top, Row.Right - 16, Row.Bottom}, Info,
                               "Menu item", DT_SINGLELINE | DT_VCENTER | DT_LEFT, false);
    }
}

void MenuFigure(const char* What, TUiTheme& Theme) {
    testhost::TDibSurface Surface(ItemWidth, MenuItems * ItemHeight);
    TCanvas Canvas;
    Canvas.SetHandle(Surface.DC());
    const double Ms = MedianMilliseconds(
        Runs, [&] { Surface.Fill(clWhite); }, [&] { PaintMenu(Theme, Canvas, MenuItems); });
    Canvas.SetHandle(nullptr);
    Figure("T1", std::string("paint ") + std::to_string(MenuItems) + " menu items, " + What, Fixed(Ms, "ms", 2),
           "median of " + std::to_string(Runs));
}

// --- The sample picture ---------------------------------------------------------------------------------------

TUiItemInfo BarItem(bool Hot = false, bool PopupParent = false) {
    TUiItemInfo Info;
    Info.ViewType = uvtMenuBar;
    Info.ItemOptions = uioToolbarStyle | uioAppActive;
    Info.Enabled = true;
    Info.HoverKind = Hot ? uhkHot : uhkNone;
    Info.IsPopupParent = PopupParent;
    return Info;
}

void Caption(TUiTheme& Theme, TCanvas& Canvas, const TRect& R, const TUiItemInfo& Info, const char* Text,
             UINT Align = DT_CENTER) {
    Canvas.Font()->SetColor(clNone);
    Theme.PaintItemCaption(&Canvas, R, Info, Text, DT_SINGLELINE | DT_VCENTER | Align, false);
}

void DrawSample(TUiTheme& Theme, const std::string& FileName) {
    constexpr int Width = 360, Height = 240;
    TBitmap Picture;
    Picture.SetPixelFormat(pf24bit);
    Picture.SetSize(Width, Height);
    TCanvas& Canvas = *Picture.Canvas();
    Theme.PaintBackground(&Canvas, {}, {0, 0, Width, Height}, {0, 0, Width, Height}, clAppWorkSpace, false, 0);

    // The menu bar, "Edit" open.
    const TRect Bar{0, 0, Width, 24};
    Canvas.Brush()->SetColor(Theme.GetViewBackColor(uvtMenuBar));
    Theme.PaintBackground(&Canvas, {}, Bar, Bar, Theme.GetViewBackColor(uvtMenuBar), false, uvtMenuBar);
    const char* Titles[] = {"File", "Edit", "View", "Themes", "Help"};
    for (int I = 0; I < 5; ++I) {
        const TRect R{4 + I * 52, 2, 4 + I * 52 + 48, 22};
        const TUiItemInfo Info = BarItem(false, I == 1);
        Theme.PaintItemButton(&Canvas, R, Info);
        Caption(Theme, Canvas, R, Info, Titles[I]);
    }

    // A docked toolbar under the menu bar with a hot and a checked button right of the open menu.
    const TRect Tools{0, 24, Width, 50};
    TUiToolbarInfo Toolbar;
    Toolbar.ViewType = uvtToolbar;
    Toolbar.BorderStyle = 1;
    Toolbar.AllowDrag = true;
    Canvas.Brush()->SetColor(Theme.GetViewBackColor(uvtToolbar));
    Theme.PaintBackground(&Canvas, {}, Tools, Tools, Theme.GetViewBackColor(uvtToolbar), false, uvtToolbar);
    Canvas.Brush()->SetColor(Theme.GetViewBackColor(uvtToolbar));
    Theme.PaintToolbarFrame(&Canvas, Tools, Toolbar);
    const char* Labels[] = {"B", "I", "U", "<>", "W", "?"};
    for (int I = 0; I < 6; ++I) {
        TUiItemInfo Info = BarItem(I == 2);
        Info.ViewType = uvtToolbar;
        Info.Checked = I == 4;
        const TRect R{236 + I * 20, 27, 236 + I * 20 + 19, 47};
        Theme.PaintItemButton(&Canvas, R, Info);
        Caption(Theme, Canvas, R, Info, Labels[I]);
    }

    // The open menu under "Edit", its border opened along the item.
    const TRect Popup{56, 21, 236, 21 + 2 + 6 * 22 + 8 + 2};
    TUiPopupInfo PopupInfo;
    PopupInfo.ViewType = uvtPopupMenu;
    PopupInfo.ParentRect = {56 - Popup.Left, 2 - Popup.Top, 104 - Popup.Left, 22 - Popup.Top};
    TBitmap Menu;
    Menu.SetPixelFormat(pf24bit);
    Menu.SetSize(Popup.Width(), Popup.Height());
    TCanvas& MenuCanvas = *Menu.Canvas();
    Theme.PaintPopupFrame(&MenuCanvas, {0, 0, Popup.Width(), Popup.Height()}, PopupInfo);
    struct Row {
        const char* Text;
        bool Enabled, Hot, Checked, Submenu, Separator;
    };
    const Row Rows[] = {
        {"Undo", true, false, false, false, false},
        {"Redo", false, false, false, false, false},
        {"", true, false, false, false, true},
        {"Cut", true, true, false, false, false},
        {"Word wrap", true, false, true, false, false},
        {"Recent files", true, false, false, true, false},
        {"Select all", true, false, false, false, false},
    };
    int Top = 1;
    for (const Row& R : Rows) {
        TUiItemInfo Info;
        Info.ViewType = uvtPopupMenu;
        Info.ItemOptions = uioAppActive | (R.Submenu ? uioHasSubMenu : 0);
        Info.Enabled = R.Enabled;
        Info.HoverKind = R.Hot ? uhkHot : uhkNone;
        Info.Checked = R.Checked;
        Info.PopupMargin = PopupMargin;
        const int H = R.Separator ? 8 : 22;
        // Each item is painted in its own coordinates, as the item viewers do.
        TBitmap Item;
        Item.SetPixelFormat(pf24bit);
        Item.SetSize(Popup.Width() - 2, H);
        TCanvas& ItemCanvas = *Item.Canvas();
        Theme.PaintBackground(&ItemCanvas, {}, {0, 0, Item.Width(), H}, {0, 0, Item.Width(), H},
                              Theme.GetViewBackColor(uvtPopupMenu), false, uvtPopupMenu);
        if (R.Separator) {
            Theme.PaintSeparator(&ItemCanvas, {0, 0, Item.Width(), H}, Info, true, false);
        } else {
            Theme.PaintMenuItem(&ItemCanvas, {0, 0, Item.Width(), H}, Info);
            if (R.Checked)
                Theme.PaintCheck(&ItemCanvas, {1, 0, PopupMargin + 1, H}, Info);
            Caption(Theme, ItemCanvas, {PopupMargin + 8, 0, Item.Width() - 16, H}, Info, R.Text, DT_LEFT);
        }
        MenuCanvas.Draw(1, Top, &Item);
        Top += H;
    }
    Canvas.Draw(Popup.Left, Popup.Top, &Menu);

    // The status bar.
    const TRect Status{0, Height - 20, Width, Height};
    Theme.PaintStatusBar(&Canvas, Status, usbBackground);
    Theme.PaintStatusBar(&Canvas, {2, Status.Top + 2, 120, Height - 1}, usbPane);
    Theme.PaintStatusBar(&Canvas, {120, Status.Top + 2, Width - 16, Height - 1}, usbPaneBesideGrip);
    Theme.PaintStatusBar(&Canvas, {Width - 16, Status.Top + 4, Width, Height}, usbSizeGrip);
    Picture.SaveToFile(FileName.c_str());
}

} // namespace

int main(int argc, char** argv) {
    try {
        std::printf("Figures of the painting themes (under Wine here)\n");
        TUiDefaultTheme Default("Default");
        MenuFigure("default theme", Default);
        RegisterThemeModules();
        for (const char* Name : {"OfficeXP", "Xito", "Athen", "Stripes", "Acro", "EMoney", "Eos", "Monai", "Nexos3",
                                 "Nexos4", "Roma", "Wos"}) {
            TUiTheme* Theme = AcquireTheme(Name);
            MenuFigure(Name, *Theme);
            ReleaseTheme(Theme);
        }
        if (argc > 2 && std::string(argv[1]) == "--sample") {
            TUiTheme* Theme = AcquireTheme(argc > 3 ? argv[3] : "OfficeXP");
            DrawSample(*Theme, argv[2]);
            ReleaseTheme(Theme);
        }
        return 0;
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
}
