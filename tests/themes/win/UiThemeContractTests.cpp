// Every theme of this folder against the theme interface: one call of every operation in the interface's order,
// checked first on the recording theme (so the table is the whole interface, in order) and then answered by each
// registered theme (a theme with options once more for each option turned), which must leave the device context as
// the canvas had it and must cope with rectangles of no or one pixel.
#include "tests/themes/win/ThemeTesting.h"

#include "platform/win/ImgList.h"
#include "tests/toolbars/win/RecordingTheme.h"
#include "themes/UiNexosTheme.h"
#include "themes/UiThemeModules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace themetest;

namespace {

using TCall = std::function<void(TUiTheme&, TCanvas*, const TRect&)>;

// Pairs an interface method's name, used in failure messages, with a call that supplies its
// arguments. The theme, canvas and rectangle come from the test, so the same table runs against
// any theme.
struct Operation {
    const char* Name;
    TCall Call;
    // Three entries set it: PaintItemCaption, PaintDockPanelFrame and PaintFloatingFrame. For the
    // others the text colour must come back unchanged.
    bool DrawsText = false; // leaves the canvas font's colour as the context's text colour
};

// Sets several states on one item, hot and checked with a submenu and a split button, so a single
// call per operation meets more than the resting look.
TUiItemInfo HotButton() {
    TUiItemInfo Info = ToolbarButton();
    Info.HoverKind = uhkHot;
    Info.ItemOptions |= uioHasSubMenu | uioSplitButton;
    Info.Checked = true;
    Info.PopupMargin = 4;
    return Info;
}

// The lambdas capture by value: the infos built here are copied into them and may go out of scope,
// but of Images only the pointer is copied. The list must therefore outlive the returned table.
// The order of the entries matters, as the table test compares it with the interface's numbering;
// a new operation belongs at its own place, not at the end.
std::vector<Operation> EveryOperation(TCustomImageList* Images) {
    TUiEditInfo Edit;
    Edit.RightBtnWidth = 4;
    Edit.ButtonInfo = {uebSpin, uebPushed};
    TUiWindowInfo Window;
    Window.ViewType = uvtToolbar | uvtFloating;
    Window.ClientWidth = 10;
    Window.ShowCaption = true;
    Window.FloatingBorderSize = {1, 1};
    Window.CloseButtonState = ucbShown;
    // Asks for all three parts in one call; the caption and close button fields set around it
    // supply what those parts show.
    Window.RedrawPart = urpFrame | urpCaption | urpCloseButton;
    Window.Caption = "Tools";
    Window.Active = true;
    TUiToolbarInfo Toolbar;
    Toolbar.ViewType = uvtToolbar;
    Toolbar.BorderStyle = 1;
    Toolbar.AllowDrag = true;
    Toolbar.CloseButtonState = ucbShown | ucbHot;
    TUiDockPanelInfo Panel;
    Panel.Caption = "Panel";
    Panel.CloseButtonState = ucbShown;
    TUiPopupInfo Popup;
    // A parent that is not empty and crosses the zero line, from -5 to 1 vertically and from 0 to
    // 4 horizontally.
    Popup.ParentRect = {0, -5, 4, 1};
    const TUiItemInfo Item = HotButton();
    // What the queries return is dropped. The tests that use this table look at the recorded
    // calls, at exceptions, at the state of the device context and at the painted pixels, so a
    // wrong metric or colour would go unnoticed here.
    return {
        {"GetImageShift", [=](TUiTheme& T, TCanvas* C, const TRect&) { T.GetImageShift(C, Item, Images); }},
        {"GetItemBackColor", [=](TUiTheme& T, TCanvas*, const TRect&) { T.GetItemBackColor(Item); }},
        {"GetItemTextColor", [=](TUiTheme& T, TCanvas*, const TRect&) { T.GetItemTextColor(Item); }},
        {"GetImageBackColor", [=](TUiTheme& T, TCanvas*, const TRect&) { T.GetImageBackColor(Item); }},
        {"GetPartMargins",
         [](TUiTheme& T, TCanvas*, const TRect&) {
             // The method writes into a margins object of the caller, so the entry supplies one
             // and lets it go.
             TUiMargins M;
             T.GetPartMargins(upmToolbarItem, M);
         }},
        {"GetPopupShadowKind", [](TUiTheme& T, TCanvas*, const TRect&) { T.GetPopupShadowKind(); }},
        {"GetViewFrameSize", [](TUiTheme& T, TCanvas*, const TRect&) { T.GetViewFrameSize(uvtPopupMenu); }},
        {"GetViewBackColor", [](TUiTheme& T, TCanvas*, const TRect&) { T.GetViewBackColor(uvtToolbar); }},
        {"GetViewPadding",
         [](TUiTheme& T, TCanvas*, const TRect&) {
             TUiMargins M;
             T.GetViewPadding(uvtToolbar, M);
         }},
        {"PaintBackground",
         [](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintBackground(C, {}, R, R, clBtnFace, false, uvtToolbar); }},
        {"PaintItemButton", [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintItemButton(C, R, Item); }},
        {"PaintItemCaption",
         [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintItemCaption(C, R, Item, "File", DT_SINGLELINE, false); },
         true},
        {"PaintCheck", [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintCheck(C, R, Item); }},
        {"PaintChevronGlyph", [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintChevronGlyph(C, R, Item); }},
        {"PaintEditBox", [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintEditBox(C, R, Item, Edit); }},
        {"PaintEditBoxButton",
         [=](TUiTheme& T, TCanvas* C, const TRect& R) {
             T.PaintEditBoxButton(C, R, Item, {uebDropDown, uebHot});
         }},
        {"PaintDockArea", [](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintDockArea(C, R, R, 1); }},
        {"PaintDockPanelFrame", [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintDockPanelFrame(C, R, Panel); },
         true},
        {"PaintArrowGlyph", [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintArrowGlyph(C, R, Item); }},
        {"PaintFloatingFrame", [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintFloatingFrame(C, R, Window); },
         true},
        {"PaintItemFrame", [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintItemFrame(C, R, Item); }},
        {"PaintItemImage", [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintItemImage(C, R, Item, Images, 0); }},
        {"PaintMdiCaptionButton",
         [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintMdiCaptionButton(C, R, Item, 0); }},
        {"PaintMenuItem", [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintMenuItem(C, R, Item); }},
        {"PaintMenuItemFrame", [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintMenuItemFrame(C, R, Item); }},
        {"PaintScrollArrow", [](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintScrollArrow(C, R, 2, true); }},
        {"PaintPopupFrame", [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintPopupFrame(C, R, Popup); }},
        {"PaintSeparator",
         [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintSeparator(C, R, MenuItem(4), true, false); }},
        {"PaintToolbarFrame", [=](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintToolbarFrame(C, R, Toolbar); }},
        {"PaintCheckRadioBox",
         [](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintCheckRadioBox(C, R, ucrCheckBox, ucrMixed); }},
        {"PaintStatusBar", [](TUiTheme& T, TCanvas* C, const TRect& R) { T.PaintStatusBar(C, R, usbSizeGrip); }},
        {"GetIntMetric", [](TUiTheme& T, TCanvas*, const TRect&) { T.GetIntMetric(uimEditFrameInset); }},
        {"GetBoolMetric", [](TUiTheme& T, TCanvas*, const TRect&) { T.GetBoolMetric(ubmPopupOverlapsParent); }},
    };
}

// A theme by its registered name, with one of its module's options turned from its start value (none for the
// themes without options).
struct ThemeCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* Label;
    // The name passed to the registry; several cases may share it and differ only in Turn.
    const char* Theme;
    // A plain function pointer, which lambdas without captures convert to, so the table can be
    // constexpr. Null leaves the options as they are.
    void (*Turn)(TUiNexosOptions&) = nullptr;
};

// Each Nexos case after the plain one changes a single option, so a failure points at that option.
// The direction can differ between the two modules: Nexos3 turns GradientCaptions off where Nexos4
// turns it on.
constexpr ThemeCase Themes[] = {
    {"OfficeXP", "OfficeXP"},
    {"Xito", "Xito"},
    {"Athen", "Athen"},
    {"Stripes", "Stripes"},
    {"Acro", "Acro"},
    {"EMoney", "EMoney"},
    {"Eos", "Eos"},
    {"Monai", "Monai"},
    {"Roma", "Roma"},
    {"Wos", "Wos"},
    {"Nexos3", "Nexos3"},
    {"Nexos3_MenuBarItemsAsButtons", "Nexos3", [](TUiNexosOptions& O) { O.MenuBarItemsAsButtons = true; }},
    {"Nexos3_DottedToolbarEdges", "Nexos3", [](TUiNexosOptions& O) { O.SolidToolbarEdges = false; }},
    {"Nexos3_StripedCaptions", "Nexos3", [](TUiNexosOptions& O) { O.GradientCaptions = false; }},
    {"Nexos3_GreyAccent", "Nexos3", [](TUiNexosOptions& O) { O.AccentBlue = false; }},
    {"Nexos3_DeepBlueGradient", "Nexos3", [](TUiNexosOptions& O) { O.DeepBlueGradient = true; }},
    {"Nexos3_CaptionGlow", "Nexos3", [](TUiNexosOptions& O) { O.CaptionGlow = true; }},
    {"Nexos3_DottedSizeGrip", "Nexos3", [](TUiNexosOptions& O) { O.DottedSizeGrip = true; }},
    {"Nexos3_DitheredEditButtons", "Nexos3", [](TUiNexosOptions& O) { O.GradientEditButtons = 0; }},
    {"Nexos3_CaptionTextColor", "Nexos3", [](TUiNexosOptions& O) { O.CaptionTextColor = 0x402000; }},
    {"Nexos3_SilverColor", "Nexos3", [](TUiNexosOptions& O) { O.SilverColor = 0xB0B0B0; }},
    {"Nexos4", "Nexos4"},
    {"Nexos4_MenuBarItemsAsButtons", "Nexos4", [](TUiNexosOptions& O) { O.MenuBarItemsAsButtons = true; }},
    {"Nexos4_DottedToolbarEdges", "Nexos4", [](TUiNexosOptions& O) { O.SolidToolbarEdges = false; }},
    {"Nexos4_GradientCaptions", "Nexos4", [](TUiNexosOptions& O) { O.GradientCaptions = true; }},
    {"Nexos4_CaptionGlow", "Nexos4", [](TUiNexosOptions& O) { O.CaptionGlow = true; }},
    {"Nexos4_DottedSizeGrip", "Nexos4", [](TUiNexosOptions& O) { O.DottedSizeGrip = true; }},
    {"Nexos4_DitheredEditButtons", "Nexos4", [](TUiNexosOptions& O) { O.GradientEditButtons = 0; }},
    {"Nexos4_LinearCheckedBoxes", "Nexos4", [](TUiNexosOptions& O) { O.GradientCheckedBoxes = false; }},
    {"Nexos4_AccentColor", "Nexos4", [](TUiNexosOptions& O) { O.AccentColor = 0x3060E0; }},
    {"Nexos4_SilverColor", "Nexos4", [](TUiNexosOptions& O) { O.SilverColor = 0xB0B0B0; }},
    {"Nexos4_MixedAccentColor", "Nexos4", [](TUiNexosOptions& O) { O.MixedAccentColor = 0x80A0C0; }},
};

// Each case's theme made through the registry as the program makes it, its option turned first; the options go back
// to what they were when the case ends.
class ThemeContract : public ::testing::TestWithParam<ThemeCase>, public TPaintSurface {
protected:
    // The steps depend on their order: the modules are registered before a name can be looked up,
    // and the option is turned before the theme is acquired, so that a theme made now already
    // reads it. The former options are safe by then, because the members are initialised before
    // this body runs.
    ThemeContract() {
        // Runs for every case, so registering the modules again must be harmless.
        RegisterThemeModules();
        const ThemeCase& Case = GetParam();
        // The name is wrapped in a std::string to compare characters and not pointers. Every theme
        // other than Nexos3 gets the Nexos4 options, so a case with a Turn for a further module
        // needs its own branch here.
        if (Case.Turn)
            Case.Turn(Case.Theme == std::string(Nexos3ThemeName) ? Nexos3Options() : Nexos4Options());
        Theme = AcquireTheme(Case.Theme);
        // A theme some holder kept alive computes its colours from the turned option too.
        if (auto* Cached = dynamic_cast<TUiColorCacheTheme*>(Theme))
            Cached->UpdateColors();
        // Filled wholly with red while the mask colour is fuchsia, so no pixel counts as
        // transparent and the image paints as a full 8 by 8 square.
        TBitmap Image;
        Image.SetSize(8, 8);
        Image.Canvas()->Brush()->SetColor(clRed);
        Image.Canvas()->FillRect({0, 0, 8, 8});
        Images.AddMasked(&Image, clFuchsia);
    }
    // The option objects are shared by the whole process, so without this a turned option would
    // leak into the cases that follow. Releasing the theme gives back the hold taken in the
    // constructor.
    ~ThemeContract() override {
        Nexos3Options() = fSaved3;
        Nexos4Options() = fSaved4;
        ReleaseTheme(Theme);
    }

    // Held through AcquireTheme and given back with ReleaseTheme; it must not be deleted directly,
    // as others may hold the same theme.
    TUiTheme* Theme = nullptr;
    // The size must match the bitmap added in the constructor.
    TImageList Images{nullptr, 8, 8};

private:
    // Copies and not references, taken during member initialisation and so before the constructor
    // turns an option.
    const TUiNexosOptions fSaved3 = Nexos3Options();
    const TUiNexosOptions fSaved4 = Nexos4Options();
};

// The label replaces the default numeric suffix, so a case can be picked by name, for example one
// ending in /Nexos3_CaptionGlow.
INSTANTIATE_TEST_SUITE_P(Themes, ThemeContract, ::testing::ValuesIn(Themes),
                         [](const ::testing::TestParamInfo<ThemeCase>& Info) { return std::string(Info.param.Label); });

TEST(ThemeContractTable, CallsEveryOperationOfTheInterfaceInItsOrder) {
    TPaintSurface Paint;
    TImageList Images{nullptr, 8, 8};
    // Logs the number of each operation called on it, which lets the table itself be checked
    // before its results on real themes mean anything.
    uitest::TRecordingTheme Recording("Contract.Recording");
    for (const Operation& Op : EveryOperation(&Images))
        Op.Call(Recording, &Paint.Canvas, {10, 10, 40, 30});
    std::vector<int> Numbers;
    for (const uitest::TThemeCall& Call : Recording.Log)
        Numbers.push_back(Call.Operation);
    std::vector<int> Expected;
    // The interface numbers its operations from 1 to 33. A missing, doubled or misplaced entry
    // changes the sequence: with the first two swapped, Numbers would begin 2, 1, 3. A new
    // operation needs an entry in the table and a higher bound here.
    for (int N = 1; N <= 33; ++N)
        Expected.push_back(N);
    EXPECT_EQ(Numbers, Expected);
}

// What a paint operation must give back: the clip region, the brush origin, the objects the canvas selected, the
// background colour unless the canvas brush set it and, unless it draws text in the canvas font, the text colour.
struct TContextState {
    // Empty when the context has no clip region, so losing a clip and gaining one both show as a
    // difference.
    std::string Clip;
    POINT BrushOrigin{};
    HGDIOBJ Brush = nullptr;
    HGDIOBJ Bitmap = nullptr;
    COLORREF TextColor = 0;
    COLORREF BackColor = 0;

    static TContextState Of(HDC DC) {
        TContextState S;
        // GetClipRgn copies into a region that must already exist, so an empty one is made first
        // and deleted at the end.
        HRGN Region = ::CreateRectRgn(0, 0, 0, 0);
        // 1 means a region was copied; 0 means the context has none, and Clip then stays empty.
        if (::GetClipRgn(DC, Region) == 1) {
            RECT Box{};
            ::GetRgnBox(Region, &Box);
            // For the clip region that the test below selects, this gives "2,2,90,60".
            S.Clip = std::to_string(Box.left) + "," + std::to_string(Box.top) + "," + std::to_string(Box.right) + "," +
                     std::to_string(Box.bottom);
        }
        ::DeleteObject(Region);
        ::GetBrushOrgEx(DC, &S.BrushOrigin);
        // Reads the handle of the selected object without selecting anything else, so taking the
        // state does not disturb it.
        S.Brush = ::GetCurrentObject(DC, OBJ_BRUSH);
        S.Bitmap = ::GetCurrentObject(DC, OBJ_BITMAP);
        S.TextColor = ::GetTextColor(DC);
        S.BackColor = ::GetBkColor(DC);
        return S;
    }
};

TEST_P(ThemeContract, EveryOperationLeavesTheDeviceContextAsTheCanvasHadIt) {
    HDC DC = Surface.DC();
    // The unclipped pass finds a clip left behind, the clipped one a clip that was dropped or
    // replaced by the theme.
    for (bool Clipped : {false, true}) {
        for (const Operation& Op : EveryOperation(&Images)) {
            Surface.Fill(Ground);
            // SelectClipRgn works with a copy of the region, so the handle can be deleted at once,
            // and it is made in both passes to keep the code the same. Passing null removes any
            // clip.
            HRGN Clip = ::CreateRectRgn(2, 2, 90, 60);
            ::SelectClipRgn(DC, Clipped ? Clip : nullptr);
            ::DeleteObject(Clip);
            ::SetBrushOrgEx(DC, 3, 5, nullptr);
            // Set again for every operation, since the one before may have changed the canvas
            // brush.
            Canvas.Brush()->SetColor(Theme->GetViewBackColor(uvtToolbar));
            // Called for its effect: the canvas selects its own objects into the context, so
            // Before describes a settled state and not a brush still waiting to be selected.
            Canvas.Handle();
            const TContextState Before = TContextState::Of(DC);
            // The rectangle lies wholly inside the clip region, so clipping does not cut off what
            // the operation paints in it.
            EXPECT_NO_THROW(Op.Call(*Theme, &Canvas, {10, 10, 60, 40})) << Op.Name;
            // A brush the theme selected itself and left behind would stay, as the canvas would not know of it.
            Canvas.Handle();
            const TContextState After = TContextState::Of(DC);
            const std::string Case = std::string(Op.Name) + (Clipped ? ", clipped" : "");
            EXPECT_EQ(After.Clip, Before.Clip) << Case;
            EXPECT_EQ(After.BrushOrigin.x, Before.BrushOrigin.x) << Case;
            EXPECT_EQ(After.BrushOrigin.y, Before.BrushOrigin.y) << Case;
            EXPECT_EQ(After.Bitmap, Before.Bitmap) << Case;
            // Compared with the brush the canvas has now and not with the earlier one, because an
            // operation may change the canvas brush through the canvas.
            EXPECT_EQ(After.Brush, Canvas.Brush()->Handle()) << Case << ": the canvas's own brush";
            // A solid canvas brush brings its colour as the background colour; nothing else may stay.
            EXPECT_TRUE(After.BackColor == Before.BackColor ||
                        After.BackColor == static_cast<COLORREF>(ColorToRGB(Canvas.Brush()->Color())))
                << Case;
            // An operation that draws text through the canvas selects the font's colour, which
            // rightly stays, so it is excused from this check only.
            if (!Op.DrawsText) {
                EXPECT_EQ(After.TextColor, Before.TextColor) << Case;
            }
        }
    }
    ::SelectClipRgn(DC, nullptr);
}

TEST_P(ThemeContract, RectanglesOfNoOrOnePixelPaintNothingFarAway) {
    // In order: empty, a single pixel, one pixel wide and 22 high, 22 wide and one high, and an
    // inverted one whose right and bottom lie before its left and top, giving a width and height
    // of -1.
    const TRect Tiny[] = {{8, 8, 8, 8}, {8, 8, 9, 9}, {8, 8, 9, 30}, {8, 8, 30, 9}, {9, 9, 8, 8}};
    for (const TRect& R : Tiny)
        for (const Operation& Op : EveryOperation(&Images)) {
            // Cleared before each call, so painted pixels can be blamed on the operation named in
            // the message.
            Surface.Fill(Ground);
            EXPECT_NO_THROW(Op.Call(*Theme, &Canvas, R)) << Op.Name;
            // The two areas cover 96 by 64 pixels except for the top left 32 by 32. The rectangles
            // end at 30 at most, so a theme may overstep them a little, but a size that wrapped or
            // went negative and painted across the surface is caught.
            EXPECT_EQ(Painted({32, 0, 96, 64}) + Painted({0, 32, 32, 64}), 0)
                << Op.Name << " in (" << R.Left << "," << R.Top << "," << R.Right << "," << R.Bottom << ")";
        }
}

} // namespace
