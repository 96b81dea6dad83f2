// Tests of the default theme under visual styles, through the fake style library: which class, part and state each
// operation asks the system to draw and in which rectangle, the metrics the style answers, the images and captions
// that change with styles, the tolerance of null handles, and (in both looks) the device context left as the canvas
// expects it after every operation.
#include "tests/toolbars/win/DefaultThemeTesting.h"

#include "platform/win/ImgList.h"
#include "tests/toolbars/win/FakeVisualStyles.h"
#include "tests/toolbars/win/RecordingTheme.h"
#include "toolbars/UiUtils.h"

#include <functional>

using namespace uitest;

namespace {

// Base fixture for the styled tests. Each test gets its own fake style library beside the Theme,
// Canvas and Surface of ThemePaint, and checks the recorded calls and the pixels separately.
class StyledPaint : public ThemePaint {
protected:
    // NullClasses names the style classes whose handles the fake answers as null. The record is
    // cleared at the end of construction so that a test sees only the calls it causes itself.
    explicit StyledPaint(std::set<std::string> NullClasses = {}) : Styles(std::move(NullClasses)) { Styles.Clear(); }

    // The DrawThemeBackground calls since the last Clear, as "CLASS part state (l,t,r,b)".
    std::vector<std::string> Drawn() const {
        std::vector<std::string> Result;
        // DrawThemeEdge calls are collected too, in call order and in the same text form, so an
        // unexpected edge also makes a comparison fail.
        for (const TStyleCall& Call : Styles.Calls)
            if (Call.Function == "DrawThemeBackground" || Call.Function == "DrawThemeEdge")
                Result.push_back(Text(Call));
        return Result;
    }
    // Works for any recorded call, not only for drawing, so the tests also use it on the size,
    // region and content queries.
    static std::string Text(const TStyleCall& Call) {
        return Call.Class + " " + std::to_string(Call.Part) + " " + std::to_string(Call.State) + " " +
               Describe(Call.Rect);
    }

    // Serves both ways: fields such as PartSize, Margins and ContentInset are the answers the
    // theme will get, while Calls and CallsOf show what it asked.
    TFakeVisualStyles Styles;
};

using Strings = std::vector<std::string>;

TEST_F(StyledPaint, MetricsAndMarginsComeFromTheStyle) {
    Styles.PartSize = {9, 20};
    EXPECT_EQ(Theme.GetIntMetric(uimSplitArrowWidth), 11) << "9 + 2";
    const auto Asked = Styles.CallsOf("GetThemePartSize");
    ASSERT_EQ(Asked.size(), 1u);
    // Only the class, part and state matter here. "TOOLBAR 4 1" is exactly 11 characters, so the
    // cut drops the rectangle that Text appends.
    EXPECT_EQ(Text(Asked[0]).substr(0, 11), "TOOLBAR 4 1");
    // A second size shows that the width is asked again on each call: 14 + 2 = 16, not the earlier
    // 11.
    Styles.PartSize = {14, 20};
    EXPECT_EQ(Theme.GetIntMetric(uimSplitArrowWidth), 16);
    // The failing query must give the fixed fallback of 11. Since the last good answer was 16, a
    // remembered value would be noticed.
    Styles.PartSizeFails = true;
    EXPECT_EQ(Theme.GetIntMetric(uimSplitArrowWidth), 11) << "unreadable";
    EXPECT_TRUE(Theme.GetBoolMetric(ubmThemePaintsDocks));

    // Four different numbers, so that two swapped margins could not pass unnoticed.
    Styles.Margins = {3, 4, 5, 6};
    TUiMargins Margins;
    Theme.GetPartMargins(upmToolbarItem, Margins);
    EXPECT_EQ(Margins, (TUiMargins{3, 4, 5, 6}));
    // For this call the record holds a single number in Rect.Left, so the text is put together by
    // hand instead of with Text.
    const auto MarginCall = Styles.CallsOf("GetThemeMargins").at(0);
    EXPECT_EQ(MarginCall.Class + " " + std::to_string(MarginCall.Part) + " " + std::to_string(MarginCall.State) + " " +
                  std::to_string(MarginCall.Rect.Left),
              "TOOLBAR 1 2 3603");

    // The status pane's margins are derived from the content rectangle of a 100 x 100 box. The
    // inset lists 1 before 7 and the margins list 7 before 1, so the test also pins down the
    // reordering of the middle two values.
    Styles.ContentInset = {2, 1, 7, 3};
    Theme.GetPartMargins(upmStatusPane, Margins);
    EXPECT_EQ(Margins, (TUiMargins{2, 7, 1, 3}));
    EXPECT_EQ(Text(Styles.CallsOf("GetThemeBackgroundContentRect").at(0)), "STATUS 1 0 (0,0,100,100)");
}

TEST_F(StyledPaint, ToolbarButtonStatesAndParts) {
    // One row of the table: Adjust changes a resting toolbar button, and Part and State are what
    // the style must then be asked to draw.
    struct Case {
        const char* Name;
        std::function<void(TUiItemInfo&)> Adjust;
        int Part;
        int State;
    };
    const Case Cases[] = {
        {"resting", [](TUiItemInfo&) {}, 1, 1},
        {"hot", [](TUiItemInfo& I) { I.HoverKind = uhkHot; }, 1, 2},
        {"pushed",
         [](TUiItemInfo& I) {
             // Both flags are set to show which one wins: pushed gives state 3, although checked
             // alone gives 5.
             I.Pushed = true;
             I.Checked = true;
         },
         1, 3},
        {"checked", [](TUiItemInfo& I) { I.Checked = true; }, 1, 5},
        {"checked and hot",
         [](TUiItemInfo& I) {
             // Checked and hot together have a state of their own, 6, rather than either 5 or 2.
             I.Checked = true;
             I.HoverKind = uhkHot;
         },
         1, 6},
        {"disabled", [](TUiItemInfo& I) { I.Enabled = false; }, 1, 4},
        {"disabled, selected",
         [](TUiItemInfo& I) {
             // A disabled item that is selected is drawn with state 2, the same as a hot one, and
             // not with the disabled state 4.
             I.Enabled = false;
             I.HoverKind = uhkDisabledSelected;
         },
         1, 2},
        {"drop-down", [](TUiItemInfo& I) { I.ComboPart = ucpDropDown; }, 2, 1},
        {"split button", [](TUiItemInfo& I) { I.ComboPart = ucpSplitButton; }, 3, 1},
        {"split arrow", [](TUiItemInfo& I) { I.ComboPart = ucpSplitArrow; }, 4, 1},
    };
    for (const Case& C : Cases) {
        // Cleared for each case, because the expectation is a list of exactly one call.
        Styles.Clear();
        // A fresh record for each case keeps the adjustments of earlier rows from adding up.
        TUiItemInfo Info = ToolbarButton();
        C.Adjust(Info);
        Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
        EXPECT_EQ(Drawn(),
                  Strings{"TOOLBAR " + std::to_string(C.Part) + " " + std::to_string(C.State) + " (10,10,30,30)"})
            << C.Name;
    }
    // The surface is not refilled between the cases, so this one check covers all of them. The
    // fake only records, so any changed pixel would have come from the theme's own drawing.
    EXPECT_EQ(Painted({0, 0, 64, 48}), 0) << "the style draws, the theme adds nothing";
}

TEST_F(StyledPaint, OpaqueViewsOutlineTheButtonsRegion) {
    TUiItemInfo Info = ToolbarButton(uvtToolbar | uvtItemTransparencyOff);
    Info.ComboPart = ucpSplitArrow;
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    // The region is asked for in state 2 although the button is at rest. For a split arrow the
    // rectangle starts one pixel further left, at 9 instead of 10, which is why the outline is
    // looked for in column 9.
    EXPECT_EQ(Text(Styles.CallsOf("GetThemeBackgroundRegion").at(0)), "TOOLBAR 4 2 (9,10,30,30)");
    EXPECT_EQ(At(9, 20), Sys(clBtnShadow)) << "outlined";
    EXPECT_EQ(At(20, 20), Sys(ToolbarFaceColor)) << "filled with the face colour";

    // The first half left the face colour at (20, 20), so the surface is reset before checking
    // that nothing is filled there.
    Surface.Fill(Ground);
    Info = ToolbarButton();
    Info.ItemOptions |= uioDesigning;
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    // This is not a split arrow, so the outline stays in column 10, the button's own left edge.
    EXPECT_EQ(At(10, 20), Sys(clBtnShadow)) << "a designed button is outlined";
    EXPECT_EQ(At(20, 20), Ground) << "but not filled";
}

TEST_F(StyledPaint, MenuBarItemsKeepTheClassicLook) {
    TUiItemInfo Info = ToolbarButton(uvtMenuBar);
    Info.HoverKind = uhkHot;
    Theme.PaintItemButton(&Canvas, {10, 10, 30, 30}, Info);
    // Even a hot item makes no style call on a menu bar. The highlight pixel in the corner shows
    // that it was still painted, by direct drawing.
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(At(10, 10), Sys(clBtnHighlight));
}

TEST_F(StyledPaint, SeparatorsDocksAndTheStatusBar) {
    TUiItemInfo Info = ToolbarButton();
    Theme.PaintSeparator(&Canvas, {0, 0, 8, 20}, Info, false, false);
    Theme.PaintSeparator(&Canvas, {0, 0, 20, 8}, Info, true, true);
    Theme.PaintDockArea(&Canvas, {0, 0, 64, 30}, {0, 0, 64, 30}, 2);
    // The order of this list matters: the four values must come out as STATUS parts 0, 1, 2 and 3
    // in the expected calls below.
    for (int Part : {usbBackground, usbPane, usbPaneBesideGrip, usbSizeGrip})
        Theme.PaintStatusBar(&Canvas, {0, 30, 64, 48}, Part);
    const Strings Expected{"TOOLBAR 5 1 (0,0,8,20)",  "TOOLBAR 6 1 (0,0,20,8)",  "REBAR 0 0 (0,0,64,30)",
                           "STATUS 0 0 (0,30,64,48)", "STATUS 1 0 (0,30,64,48)", "STATUS 2 0 (0,30,64,48)",
                           "STATUS 3 0 (0,30,64,48)"};
    EXPECT_EQ(Drawn(), Expected);

    // The two checks that follow both expect an empty record, so one clearing serves them both.
    Styles.Clear();
    Theme.PaintSeparator(&Canvas, {0, 0, 40, 10}, MenuItem(), true, false);
    EXPECT_TRUE(Drawn().empty()) << "popup menus keep the etched line";
    // In a rectangle 10 high the dark row of the line is at y = 4, just above the middle.
    EXPECT_EQ(At(12, 4), Sys(clBtnShadow));
    // A copy of the toolbar record, so that only the disabled flag separates it from the
    // separators drawn above.
    TUiItemInfo Blank = Info;
    Blank.Enabled = false;
    Theme.PaintSeparator(&Canvas, {0, 0, 8, 20}, Blank, false, false);
    EXPECT_TRUE(Drawn().empty()) << "a blank separator paints nothing";
}

TEST_F(StyledPaint, ToolbarFramesGripsAndCloseButtons) {
    TUiToolbarInfo Info;
    Info.AllowDrag = true;
    Info.CloseButtonState = ucbShown | ucbHot;
    Info.BorderStyle = 1;
    Info.BorderSize = {1, 1};
    Theme.PaintToolbarFrame(&Canvas, {0, 0, 60, 24}, Info);
    // Inside the border (1, 1, 59, 23): the handle (1, 1, 15, 23), its grip below the close button.
    const Strings Expected{"TOOLBAR 3 0 (0,0,60,24)", "REBAR 1 0 (5,14,11,22)", "TOOLBAR 1 2 (1,1,13,13)"};
    EXPECT_EQ(Drawn(), Expected);

    Styles.Clear();
    // The reset removes the border and the close button, so that the grip is the only call left to
    // expect.
    Info = {};
    Info.AllowDrag = true;
    Info.IsVertical = true;
    Info.DragHandleStyle = 2;
    Theme.PaintToolbarFrame(&Canvas, {0, 0, 24, 60}, Info);
    // A vertical toolbar has its grip across the top, as REBAR part 2 instead of 1. It ends one
    // pixel short of the right edge: 24 - 1 = 23.
    EXPECT_EQ(Drawn(), Strings{"REBAR 2 0 (0,0,23,6)"});
}

// A floating frame of 64 x 48 with a caption and its close button, every part to be painted.
TUiWindowInfo ToolsFrame(std::uint32_t CloseButtonState) {
    // The numbers add up to the 64 x 48 frame: 58 + 3 + 3 = 64 across, and 26 + 3 + 3 = 32 down,
    // which leaves 16 rows for the caption.
    TUiWindowInfo Info;
    Info.ClientWidth = 58;
    Info.ClientHeight = 26;
    Info.FloatingBorderSize = {3, 3};
    Info.ShowCaption = true;
    Info.Caption = "Tools";
    Info.CloseButtonState = CloseButtonState;
    Info.RedrawPart = urpFrame | urpCaption | urpCloseButton;
    return Info;
}

TEST_F(StyledPaint, FloatingFramesInStrips) {
    const TUiWindowInfo Info = ToolsFrame(ucbShown | ucbPushed);
    Theme.PaintFloatingFrame(&Canvas, {0, 0, 64, 48}, Info);
    // The caption height comes from the system, so the strips are computed rather than written as
    // fixed numbers. The top strip covers the 3 pixel border and the caption together.
    const int Top = 3 + ::GetSystemMetrics(SM_CYSMCAPTION);
    const auto R = [](int L, int T, int Ri, int B) { return Describe(TRect{L, T, Ri, B}); };
    // The order is part of the expectation: bottom strip, caption, left side, right side, then the
    // close button on top. The sides run only from Top to 45, so the four strips do not overlap.
    const Strings Expected{"WINDOW 12 2 " + R(0, 45, 64, 48), "WINDOW 2 2 " + R(0, 0, 64, Top),
                           "WINDOW 10 2 " + R(0, Top, 3, 45), "WINDOW 11 2 " + R(61, Top, 64, 45),
                           "WINDOW 19 3 " + R(48, 5, 59, 16)};
    EXPECT_EQ(Drawn(), Expected);
    // The fake leaves no pixels, so whatever is found here is the text. The area ends at 46, left
    // of the close button at 48.
    EXPECT_GT(Painted({3, 3, 46, 19}), 0) << "the caption text";
}

TEST_F(StyledPaint, EditBoxesAndTheirButtons) {
    TUiItemInfo Info = ToolbarButton();
    Info.HoverKind = uhkHot;
    TUiEditInfo Edit;
    Edit.RightBtnWidth = 13;
    Edit.ButtonInfo = {uebDropDown, uebHot};
    Theme.PaintEditBox(&Canvas, {0, 0, 60, 20}, Info, Edit);
    // The button normally lies inside a border of 2 pixels, from 58 - 13 = 45 to 58. When hot it
    // grows by one pixel on each side, to (44,1,59,19), and the frame is drawn by the style as
    // well.
    EXPECT_EQ(Drawn(), (Strings{"COMBOBOX 0 0 (0,0,60,20)", "COMBOBOX 1 2 (44,1,59,19)"}));

    Styles.Clear();
    Edit.ButtonInfo = {uebSpin, uebLowerPushed};
    Theme.PaintEditBox(&Canvas, {0, 0, 60, 20}, ToolbarButton(), Edit);
    // The spin buttons share rows 2 to 18 around the middle at 10. The upper one ends at 9,
    // leaving a row between them, and only the lower one is in the pushed state. The item is at
    // rest, so no frame is asked for.
    EXPECT_EQ(Drawn(), (Strings{"SPIN 1 1 (45,2,58,9)", "SPIN 2 3 (45,10,58,18)"}));

    Styles.Clear();
    Edit.ButtonInfo = {uebDropDown, uebDisabled | uebPushed};
    Theme.PaintEditBox(&Canvas, {0, 0, 60, 20}, ToolbarButton(), Edit);
    // Disabled outranks pushed: the state is 4 although both flags are set.
    EXPECT_EQ(Drawn(), Strings{"COMBOBOX 1 4 (45,2,58,18)"});
}

TEST_F(StyledPaint, TheContractsRarelyCalledParts) {
    Theme.PaintScrollArrow(&Canvas, {0, 0, 16, 16}, 1, true);
    Theme.PaintScrollArrow(&Canvas, {0, 0, 16, 16}, 4, false);
    // Check box states come in groups of four. The flags 1 | 8 give 6, in the group from 5 to 8,
    // and 2 | 4 give 12, the last of the group from 9 to 12. The radio button with 16 gives 3, in
    // the first group.
    Theme.PaintCheckRadioBox(&Canvas, {0, 0, 13, 13}, 1, 1 | 8);
    Theme.PaintCheckRadioBox(&Canvas, {0, 0, 13, 13}, 1, 2 | 4);
    Theme.PaintCheckRadioBox(&Canvas, {0, 0, 13, 13}, 2, 16);
    TUiItemInfo Pushed = ToolbarButton();
    Pushed.Pushed = true;
    // Kinds 0 to 3 lead to WINDOW parts 20, 16, 0 and 22, which follow no order, so each kind is
    // checked. The state 3 comes from the pushed item.
    for (int Kind = 0; Kind <= 3; ++Kind)
        Theme.PaintMdiCaptionButton(&Canvas, {0, 0, 16, 14}, Pushed, Kind);
    const Strings Expected{"TOOLBAR 1 3 (0,0,16,16)", "TOOLBAR 1 2 (0,0,16,16)", "BUTTON 3 6 (0,0,13,13)",
                           "BUTTON 3 12 (0,0,13,13)", "BUTTON 2 3 (0,0,13,13)",  "WINDOW 20 3 (0,0,16,14)",
                           "WINDOW 16 3 (0,0,16,14)", "WINDOW 0 3 (0,0,16,14)",  "WINDOW 22 3 (0,0,16,14)"};
    EXPECT_EQ(Drawn(), Expected);
}

// Image 0: red, 8 x 8.
class StyledImages : public StyledPaint {
protected:
    // No pixel of the red square has the mask colour fuchsia, so the whole image is opaque and any
    // point inside it shows its colour.
    StyledImages() {
        TBitmap Image;
        Image.SetSize(8, 8);
        Image.Canvas()->Brush()->SetColor(clRed);
        Image.Canvas()->FillRect({0, 0, 8, 8});
        Images.AddMasked(&Image, clFuchsia);
    }
    // The tests set FaceColorIsWhite and LowColorDisplay by hand, so the manager updates its
    // variables after each of them. This runs while the fake is still in place, since Styles
    // belongs to the base class and is destroyed later.
    ~StyledImages() override { ThemeManager().UpdateVariables(); }
    // Paints the image on a fresh ground and returns one pixel of it. The 8 x 8 image sits at the
    // rectangle's top left corner, covering 10 to 18, so (12, 12) is inside it.
    TColor ImageAt(const TUiItemInfo& Info) {
        Surface.Fill(Ground);
        Theme.PaintItemImage(&Canvas, {10, 10, 30, 30}, Info, &Images, 0);
        return At(12, 12);
    }
    TImageList Images{nullptr, 8, 8};
};

TEST_F(StyledImages, RestingToolbarImagesAreTintedUnlessTheScreenOrFaceForbids) {
    // Computed rather than written out, because clWindow depends on the system's colours.
    const TColor Tinted = BlendColors(clRed, clWindow, 178);
    EXPECT_EQ(ImageAt(ToolbarButton()), Tinted);
    TUiItemInfo Hot = ToolbarButton();
    Hot.HoverKind = uhkHot;
    EXPECT_EQ(ImageAt(Hot), clRed);
    // Each flag is switched back before the next one is tried, so that every plain red result has
    // a single cause.
    FaceColorIsWhite = true;
    EXPECT_EQ(ImageAt(ToolbarButton()), clRed) << "white button face";
    FaceColorIsWhite = false;
    LowColorDisplay = true;
    EXPECT_EQ(ImageAt(ToolbarButton()), clRed) << "fewer than 12 bits per pixel";
    LowColorDisplay = false;
    EXPECT_EQ(ImageAt(MenuItem()), clRed) << "menu items without flat menus stay plain";
}

TEST_F(StyledImages, ImagesOnADarkFaceAreInverted) {
    Styles.FillColor = 0x202020;
    // The order matters: the style is reloaded with the dark fill first, and only then does the
    // theme update its colours from it.
    Styles.Reload();
    Theme.UpdateColors();
    EXPECT_EQ(ImageAt(ToolbarButton()), clWhite) << "a dark image becomes white on a dark face";
}

TEST_F(StyledPaint, DisabledCaptionsAreNotEmbossed) {
    TUiItemInfo Info = ToolbarButton();
    Info.Enabled = false;
    // With no colour set in the font, the grey found below must have been chosen by the theme.
    Canvas.Font()->SetColor(clNone);
    Theme.PaintItemCaption(&Canvas, {0, 0, 40, 20}, Info, "Wlx", DT_SINGLELINE, false);
    // An embossed caption has a second, highlighted copy of the text, so a single pixel of that
    // colour would give it away.
    EXPECT_EQ(Surface.CountColor({0, 0, 64, 48}, Sys(clBtnHighlight)), 0);
    EXPECT_GT(Surface.CountColor({0, 0, 64, 48}, Sys(clGrayText)), 0);
}

// A style without the window, status and spin classes, as Wine's.
class StyleWithoutClasses : public StyledPaint {
protected:
    // All nine classes listed here get null handles, so no drawing in these tests can reach the
    // style.
    StyleWithoutClasses()
        : StyledPaint(
              {"BUTTON", "SCROLLBAR", "REBAR", "TOOLBAR", "WINDOW", "COMBOBOX", "EXPLORERBAR", "STATUS", "SPIN"}) {}
};

TEST_F(StyleWithoutClasses, NullHandlesAreToleratedEverywhere) {
    // Without active styles the theme would take the classic path and the rest of the test would
    // prove nothing about null handles.
    ASSERT_TRUE(VisualStylesActive);
    // The same fallback of 11 as when the size cannot be read.
    EXPECT_EQ(Theme.GetIntMetric(uimSplitArrowWidth), 11);
    TUiMargins Margins;
    Theme.GetPartMargins(upmStatusPane, Margins);
    EXPECT_EQ(Margins, (TUiMargins{1, 3, 1, 1}));
    // The opaque view type leads to the path that asks for the button's region, which the last
    // check expects to be skipped.
    TUiItemInfo Info = ToolbarButton(uvtToolbar | uvtItemTransparencyOff);
    Info.HoverKind = uhkHot;
    Theme.PaintItemButton(&Canvas, {0, 0, 20, 20}, Info);
    TUiEditInfo Edit;
    Edit.RightBtnWidth = 13;
    Edit.ButtonInfo = {uebSpin, uebHot};
    Theme.PaintEditBox(&Canvas, {0, 0, 60, 20}, Info, Edit);
    TUiToolbarInfo Toolbar;
    Toolbar.AllowDrag = true;
    Toolbar.BorderStyle = 1;
    Toolbar.CloseButtonState = ucbShown;
    Theme.PaintToolbarFrame(&Canvas, {0, 0, 60, 24}, Toolbar);
    TUiWindowInfo Window;
    Window.ShowCaption = true;
    Window.CloseButtonState = ucbShown;
    Window.RedrawPart = urpFrame | urpCaption | urpCloseButton;
    Theme.PaintFloatingFrame(&Canvas, {0, 0, 64, 48}, Window);
    Theme.PaintStatusBar(&Canvas, {0, 0, 64, 48}, usbSizeGrip);
    Theme.PaintCheckRadioBox(&Canvas, {0, 0, 13, 13}, 1, 1);
    // The theme must test the handle before calling: the record would show a call even if the
    // library itself put up with null.
    EXPECT_TRUE(Styles.CallsOf("DrawThemeBackground").empty());
    EXPECT_TRUE(Styles.CallsOf("GetThemeBackgroundRegion").empty());
}

TEST_F(StyleWithoutClasses, AFloatingFrameIsPaintedTheClassicWayWithoutTheWindowClass) {
    TUiWindowInfo Window = ToolsFrame(ucbShown);
    Window.Active = true;
    Theme.PaintFloatingFrame(&Canvas, {0, 0, 64, 48}, Window);
    EXPECT_EQ(At(0, 0), Sys(cl3DLight)) << "the raised edge";
    // Right and bottom edges are exclusive, so (63, 47) is the last pixel of the 64 x 48 frame.
    EXPECT_EQ(At(63, 47), Sys(cl3DDkShadow));
    EXPECT_GT(Painted({3, 3, 61, 3 + ::GetSystemMetrics(SM_CYSMCAPTION) - 1}), 0) << "the caption";
}

// --- The device context after every operation ----------------------------------------------------------------------

// Each operation of the theme with records that reach its direct drawing (glyphs, clips, captions).
std::vector<std::pair<const char*, std::function<void(TUiTheme&, TCanvas&)>>> EveryOperation(TImageList& Images) {
    // The records are static because the returned functions use them after this one has ended, and
    // ordinary locals would be gone by then. They are built once and shared by all rounds, so no
    // operation may rely on changing them.
    static TUiItemInfo Hot = [] {
        TUiItemInfo I = ToolbarButton(uvtToolbar | uvtItemTransparencyOff);
        I.HoverKind = uhkHot;
        I.Checked = true;
        I.ComboPart = ucpSplitArrow;
        I.ImageWidth = 8;
        I.PopupMargin = 12;
        // The flags and widths are combined so that one record can serve buttons, menu items,
        // check marks and images alike.
        I.ItemOptions |= uioHasSubMenu | uioSplitButton;
        return I;
    }();
    static TUiItemInfo Disabled = [] {
        TUiItemInfo I = ToolbarButton();
        I.Enabled = false;
        return I;
    }();
    static TUiEditInfo Edit = [] {
        TUiEditInfo E;
        E.RightBtnWidth = 13;
        E.ButtonInfo = {uebSpin, uebHot | uebPushed};
        return E;
    }();
    static TUiToolbarInfo Toolbar = [] {
        TUiToolbarInfo T;
        T.AllowDrag = true;
        T.BorderStyle = 1;
        T.CloseButtonState = ucbShown;
        return T;
    }();
    static TUiWindowInfo Window = [] {
        TUiWindowInfo W;
        W.ClientWidth = 58;
        W.ClientHeight = 20;
        W.FloatingBorderSize = {3, 3};
        W.ShowCaption = true;
        W.Caption = "Tools";
        W.Active = true;
        W.CloseButtonState = ucbShown;
        W.RedrawPart = urpFrame | urpCaption | urpCloseButton;
        return W;
    }();
    static TUiDockPanelInfo Panel = [] {
        TUiDockPanelInfo P;
        P.ShowCaption = true;
        P.CloseButtonState = ucbShown | ucbPushed;
        P.Caption = "Panel";
        return P;
    }();
    // The rectangle is captured by value, but the image list only as a pointer, so the caller's
    // list must outlive the returned functions.
    const TRect R{2, 2, 60, 40};
    TImageList* List = &Images;
    return {
        {"PaintBackground", [R](TUiTheme& T, TCanvas& C) { T.PaintBackground(&C, {}, R, R, clRed, false, 0); }},
        {"PaintItemButton", [R](TUiTheme& T, TCanvas& C) { T.PaintItemButton(&C, R, Hot); }},
        {"PaintItemCaption",
         [R](TUiTheme& T, TCanvas& C) { T.PaintItemCaption(&C, R, Disabled, "&Caption", DT_SINGLELINE, false); }},
        {"PaintItemCaption rotated",
         [R](TUiTheme& T, TCanvas& C) { T.PaintItemCaption(&C, R, Hot, "&Caption", DT_SINGLELINE, true); }},
        {"PaintCheck", [R](TUiTheme& T, TCanvas& C) { T.PaintCheck(&C, R, Hot); }},
        {"PaintChevronGlyph", [R](TUiTheme& T, TCanvas& C) { T.PaintChevronGlyph(&C, R, Disabled); }},
        {"PaintEditBox", [R](TUiTheme& T, TCanvas& C) { T.PaintEditBox(&C, R, Hot, Edit); }},
        {"PaintDockArea", [R](TUiTheme& T, TCanvas& C) { T.PaintDockArea(&C, R, R, 1); }},
        {"PaintDockPanelFrame", [R](TUiTheme& T, TCanvas& C) { T.PaintDockPanelFrame(&C, R, Panel); }},
        {"PaintArrowGlyph", [R](TUiTheme& T, TCanvas& C) { T.PaintArrowGlyph(&C, R, Disabled); }},
        {"PaintFloatingFrame",
         [](TUiTheme& T, TCanvas& C) {
             // Uses the full 64 x 48 frame instead of R, in keeping with the window's width: 58 +
             // 3 + 3 = 64.
             T.PaintFloatingFrame(&C, {0, 0, 64, 48}, Window);
         }},
        {"PaintItemImage", [R, List](TUiTheme& T, TCanvas& C) { T.PaintItemImage(&C, R, Disabled, List, 0); }},
        {"PaintItemImage hot", [R, List](TUiTheme& T, TCanvas& C) { T.PaintItemImage(&C, R, Hot, List, 0); }},
        {"PaintMdiCaptionButton", [R](TUiTheme& T, TCanvas& C) { T.PaintMdiCaptionButton(&C, R, Hot, 0); }},
        {"PaintMenuItem", [R](TUiTheme& T, TCanvas& C) { T.PaintMenuItem(&C, R, Hot); }},
        {"PaintScrollArrow", [R](TUiTheme& T, TCanvas& C) { T.PaintScrollArrow(&C, R, 2, true); }},
        {"PaintPopupFrame", [R](TUiTheme& T, TCanvas& C) { T.PaintPopupFrame(&C, R, {}); }},
        {"PaintSeparator", [R](TUiTheme& T, TCanvas& C) { T.PaintSeparator(&C, R, Hot, true, true); }},
        {"PaintToolbarFrame", [R](TUiTheme& T, TCanvas& C) { T.PaintToolbarFrame(&C, R, Toolbar); }},
        {"PaintCheckRadioBox", [R](TUiTheme& T, TCanvas& C) { T.PaintCheckRadioBox(&C, R, 2, 1); }},
        {"PaintCheckRadioBox mixed", [R](TUiTheme& T, TCanvas& C) { T.PaintCheckRadioBox(&C, R, 1, 2); }},
        {"PaintStatusBar", [R](TUiTheme& T, TCanvas& C) { T.PaintStatusBar(&C, R, usbSizeGrip); }},
    };
}

// The context's colours, objects and clip are what the canvas set: nothing the theme changed directly is left.
void ExpectContextAsTheCanvasLeftIt(TCanvas& Canvas, const char* Name) {
    HDC DC = Canvas.Handle();
    // Handles are compared, not looks: an equal pen that the theme created and left selected would
    // still fail.
    EXPECT_EQ(::GetCurrentObject(DC, OBJ_PEN), Canvas.Pen()->Handle()) << Name;
    EXPECT_EQ(::GetCurrentObject(DC, OBJ_BRUSH), Canvas.Brush()->Handle()) << Name;
    EXPECT_EQ(::GetCurrentObject(DC, OBJ_FONT), Canvas.Font()->Handle()) << Name;
    // GDI reports plain RGB values, so Sys first turns the canvas's system colours into the same
    // form.
    EXPECT_EQ(::GetTextColor(DC), static_cast<COLORREF>(Sys(Canvas.Font()->Color()))) << Name;
    EXPECT_EQ(::GetBkColor(DC), static_cast<COLORREF>(Sys(Canvas.Brush()->Color()))) << Name;
    // GetClipRgn needs an existing region to copy into. It returns 0 when the context has no clip
    // region, 1 when it has one and -1 on failure, so only 0 is accepted.
    HRGN Clip = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetClipRgn(DC, Clip), 0) << Name << ": a clip region was left";
    ::DeleteObject(Clip);
}

// Derives from ThemePaint directly, without the fake library, so that each test can choose the
// look it paints in.
class ContextAfterPainting : public ThemePaint {
protected:
    ContextAfterPainting() {
        // The bitmap is left unfilled, because these tests examine the context and not the
        // picture.
        TBitmap Image;
        Image.SetSize(8, 8);
        Images.AddMasked(&Image, clFuchsia);
    }
    void PaintEverything() {
        for (const auto& [Name, Operation] : EveryOperation(Images)) {
            // Unusual colours, set again before each operation, so that a text or background
            // colour left behind by the theme stands out.
            Canvas.Font()->SetColor(clNavy);
            Canvas.Brush()->SetColor(clYellow);
            // Called for its effect only: the font and brush just set are brought into the context
            // before the operation draws on it.
            Canvas.Handle();
            Operation(Theme, Canvas);
            ExpectContextAsTheCanvasLeftIt(Canvas, Name);
        }
    }
    TImageList Images{nullptr, 8, 8};
};

TEST_F(ContextAfterPainting, InTheClassicLook) {
    // Both objects hold their setting for as long as they live, so they must stay in scope until
    // the painting is done.
    TClassicLook Classic;
    TFlatMenus Flat;
    PaintEverything();
}

TEST_F(ContextAfterPainting, UnderVisualStyles) {
    TFakeVisualStyles Styles;
    PaintEverything();
}

TEST_F(ContextAfterPainting, PaintingLeaksNoGdiObjectsInEitherLook) {
    TFlatMenus Flat;
    auto ExpectNoLeaks = [this](const char* Look) {
        // A first pass before counting lets anything that is created once and kept be made, so
        // that it is not taken for a leak.
        PaintEverything();
        const int Brushes = testhost::CreatableBrushCount();
        // Repetition makes small losses visible: one brush lost in each round would lower the
        // count by 20.
        for (int Round = 0; Round < 20; ++Round)
            PaintEverything();
        EXPECT_EQ(testhost::CreatableBrushCount(), Brushes) << Look;
    };
    {
        // The inner block ends the classic look before the fake styles are installed below, so
        // that the two never overlap.
        TClassicLook Classic;
        ExpectNoLeaks("classic");
    }
    TFakeVisualStyles Styles;
    ExpectNoLeaks("styled");
}

} // namespace
