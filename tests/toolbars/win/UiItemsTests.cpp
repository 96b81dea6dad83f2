// Tests of the themed items and containers against a recording theme: font settings, what the viewers ask of the
// theme and in which order (split buttons, check marks, separators, chevrons), how they measure, the view types
// and effective colours the containers answer, the popup frame inset, and the floating frame's snapping.
#include "platform/win/ExtCtrls.h"
#include "platform/win/Forms.h"
#include "tests/platform/win/TestHost.h"
#include "tests/toolbars/win/RecordingTheme.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarDockSupport.h"
#include "toolbars/Ui.h"
#include "toolbars/UiContainers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using uitest::TRecordingTheme;

namespace {

// Fixed metrics, so that sizes can be worked out by hand.
class TProbeTheme : public TRecordingTheme {
    QUILL_CLASS(TProbeTheme, TRecordingTheme)

public:
    using TRecordingTheme::TRecordingTheme;

    // Unlike the two overrides below, this one does not call the recording base. Metrics that are
    // not listed answer -1.
    int GetIntMetric(int Index) override {
        switch (Index) {
        case uimSplitArrowWidth:
            return 10;
        case uimDropDownArrowWidth:
            return 8;
        case uimDropDownArrowSpace:
            return 2;
        case uimMenuItemPadding:
            return 2;
        case uimMenuItemMargin:
            return 1;
        case uimMenuImageTextSpace:
            return 3;
        case uimMenuCaptionIndent:
            return 4;
        case uimMenuCaptionSpace:
            return 5;
        case uimToolbarSeparatorSize:
            return 6;
        case uimPopupSeparatorSize:
            return 7;
        default:
            return -1;
        }
    }
    // The base is called so that the query is still recorded, and its result is dropped. Width and
    // height differ on purpose of the checks: exchanging them would change the popup's client
    // size.
    TPoint GetViewFrameSize(TUiViewType ViewType) override {
        TRecordingTheme::GetViewFrameSize(ViewType);
        return {3, 2};
    }
    TColor GetViewBackColor(TUiViewType ViewType) override {
        TRecordingTheme::GetViewBackColor(ViewType);
        return ViewBack;
    }

    // A plain RGB value, so that an answer from the theme can be told from clGreen, clYellow and
    // clBtnFace in the colour tests.
    static constexpr TColor ViewBack = 0x00123456;
};

// Selects the probe theme before any control is made, then docks a toolbar at the top of the host
// form. The test adds items to that toolbar and reads back what the theme logged.
class ThemedTest : public ::testing::Test {
public:
    ThemedTest() {
        // The registration stays for the whole process while the fixture is built once per test,
        // so it is done only the first time.
        if (!IsThemeRegistered("Probe"))
            RegisterTheme("Probe", UiThemeClass<TProbeTheme>());
        SelectTheme("Probe");
        Dock = new TUiDock(Host.Form());
        Dock->SetPosition(dpTop);
        Dock->SetParent(Host.Form());
        Bar = NewToolbar<TUiToolbar>(Host.Form());
        Bar->SetCurrentDock(Dock);
        testhost::Pump();
    }
    // Runs before the members are destroyed, so the form and its controls are torn down under the
    // default theme.
    ~ThemedTest() override { SelectTheme("Default"); }

    // The cast is unchecked. It holds only while Probe is selected, so it must not be used once a
    // test has switched to Default.
    static TRecordingTheme* Theme() { return static_cast<TRecordingTheme*>(CurrentTheme()); }

    template <class T = TUiItem> T* AddItem(const AnsiString& Caption, TBarCustomItem* Parent = nullptr) {
        auto* Item = new T(Host.Form());
        Item->SetCaption(Caption);
        (Parent ? Parent : Bar->Items())->Add(Item);
        return Item;
    }

    // The texts the theme logged for operations in Ops, painting Item's viewer in View.
    std::vector<std::string> PaintLog(TBarView* View, TBarCustomItem* Item, bool Selected, bool Pushed,
                                      std::vector<int> Ops) {
        // Positions come first because the bitmap is sized from the viewer's bounds.
        View->ValidatePositions();
        TBarItemViewer* Viewer = View->Find(Item);
        TBitmap Bitmap;
        // A separator of size 0 has no extent, and the bitmap still needs at least one pixel each
        // way.
        Bitmap.SetSize(std::max(1, Viewer->BoundsRect().Width()), std::max(1, Viewer->BoundsRect().Height()));
        // Cleared after measuring, directly before Paint, so that the log holds the calls of this
        // paint alone.
        Theme()->Clear();
        Viewer->Paint(Bitmap.Canvas(), {0, 0, Bitmap.Width(), Bitmap.Height()}, Selected, Pushed, false);
        std::vector<std::string> Texts;
        // Keeps the name up to the first space and the state from the brace on, dropping what lies
        // between. A text without a brace would make substr throw, so Ops may list only operations
        // that log an item state.
        for (const uitest::TThemeCall& Call : Theme()->Log)
            if (std::find(Ops.begin(), Ops.end(), Call.Operation) != Ops.end())
                Texts.push_back(Call.Text.substr(0, Call.Text.find(' ')) + " " + Call.Text.substr(Call.Text.find('{')));
        return Texts;
    }

    testhost::THost Host;
    TUiDock* Dock;
    TUiToolbar* Bar;
};

// The item-options bit that depends on whether the application is active while the test runs.
std::string Opt(std::uint32_t Options) {
    // The log prints the options in decimal, so the expected text does the same. Opt(0) gives 0
    // when the application is inactive, and the value of uioAppActive when it is active.
    return std::to_string(Options | (detail::AppActive() ? uioAppActive : 0));
}

// --- Font settings --------------------------------------------------------------------------------------------

TEST(FontSettings, ApplyScalesWithRoundingAndAddsOrRemovesStyles) {
    struct Row {
        int Size;
        int Points;
        int Expected;
    };
    // Size is a percentage and the result is in points: 150% of 8 is 12, and 1000% of 8 is 80, so
    // a large factor is not cut off.
    for (const Row& R : {Row{150, 8, 12}, Row{25, 8, 2}, Row{100, 9, 9}, Row{1000, 8, 80}}) {
        TFont Font;
        Font.SetSize(R.Points);
        TFontSettings Settings;
        Settings.SetSize(static_cast<TFontSize>(R.Size));
        Settings.Apply(&Font);
        EXPECT_EQ(Font.Size(), R.Expected) << R.Size << "% of " << R.Points;
    }
    TFont Font;
    // Starts bold and underlined. tsFalse takes bold away and tsTrue adds italic, while underline,
    // for which nothing was set, stays as it was.
    Font.SetStyle({fsBold, fsUnderline});
    TFontSettings Settings;
    Settings.SetBold(tsFalse);
    Settings.SetItalic(tsTrue);
    Settings.SetColor(clRed);
    Settings.Apply(&Font);
    EXPECT_EQ(Font.Style(), (TFontStyles{fsItalic, fsUnderline}));
    EXPECT_EQ(Font.Color(), clRed);
}

TEST(FontSettings, AssignTellsOnceWhenSomethingDiffersAndRefusesOtherClasses) {
    struct TCounter : TObject {
        int Count = 0;
        void Changed(TObject*) { ++Count; }
    } Counter;
    TFontSettings Target;
    Target.OnChange = {&Counter, &TCounter::Changed};
    TFontSettings Same;
    // Both objects still hold their defaults, so nothing differs and no change is reported.
    Target.Assign(&Same);
    EXPECT_EQ(Counter.Count, 0);
    TFontSettings Other;
    Other.SetBold(tsTrue);
    Other.SetName("Tahoma");
    Other.SetSize(120);
    // Three properties differ but the handler runs once, so a listener does its update a single
    // time for the whole assignment.
    Target.Assign(&Other);
    EXPECT_EQ(Counter.Count, 1);
    EXPECT_EQ(Target.Name(), "Tahoma");
    TFont Font;
    EXPECT_THROW(Target.Assign(&Font), Exception);
}

// --- Painting pipeline ------------------------------------------------------------------------------------------

TEST_F(ThemedTest, ASplitButtonWithItsPopupOpenShowsOpenNotPushedAndItsArrowPushed) {
    auto* Split = AddItem<TUiSubmenuItem>("Split");
    Split->SetDropdownCombo(true);
    AddItem("Child", Split);
    // Pushed while no press is in progress: the popup is open.
    const std::vector<std::string> Log = PaintLog(Bar->View(), Split, true, true, {11});
    // An ASSERT, because the lines below index into the log.
    ASSERT_EQ(Log.size(), 2u);
    const std::string Options = Opt(uioToolbarStyle | uioHasSubMenu | uioSplitButton);
    EXPECT_EQ(Log[0], "PaintItemButton {vt 0x1401 opt " + Options + " enabled hover 2 combo 2 popup-parent}");
    EXPECT_EQ(Log[1], "PaintItemButton {vt 0x1401 opt " + Options + " enabled pushed hover 2 combo 3 popup-parent}");
}

TEST_F(ThemedTest, ACheckedMenuItemWithoutImageGetsACheckMarkAToolbarButtonDoesNot) {
    auto* Item = AddItem("Checked");
    Item->SetChecked(true);
    EXPECT_TRUE(PaintLog(Bar->View(), Item, false, false, {13}).empty()) << "the button shows the state";

    auto* Root = new TUiRootItem(Host.Form());
    auto* Menu = new TUiItem(Host.Form());
    Menu->SetCaption("Checked");
    Menu->SetChecked(true);
    Root->Add(Menu);
    // The popup window is created directly from the root item, so its view can be painted without
    // opening a menu or running a menu loop.
    TBarPopupWindow* Popup = Root->GetPopupWindowClass()->Create(nullptr, nullptr, Root, false);
    const std::vector<std::string> Log = PaintLog(Popup->View(), Menu, false, false, {13, 24});
    ASSERT_EQ(Log.size(), 2u);
    // The item's background has to be painted before the check mark, or it would cover the mark.
    EXPECT_EQ(Log[0], "PaintMenuItem {vt 0x2001 opt " + Opt(0) + " enabled hover 0 checked combo 0}");
    EXPECT_EQ(Log[1], "PaintCheck {vt 0x2001 opt " + Opt(0) + " enabled hover 0 checked combo 0}");
    // The popup goes first, because its view still refers to the root and its items.
    delete Popup;
    delete Root;
}

TEST_F(ThemedTest, SeparatorsMeasureByTheirSizeOrTheThemesAndBlankOnesPaintDisabled) {
    auto* Before = AddItem("A");
    auto* Separator = AddItem<TUiSeparatorItem>("");
    AddItem("B");
    Bar->View()->ValidatePositions();
    TBarItemViewer* Viewer = Bar->View()->Find(Separator);
    int W = 0, H = 0;
    TBitmap Scratch;
    Viewer->CalcSize(Scratch.Canvas(), W, H);
    EXPECT_EQ(W, 6) << "the theme's toolbar separator size";
    // -1 stands for the theme's own size, and anything lower is brought up to it, so -5 reads back
    // as -1.
    Separator->SetSize(-5);
    EXPECT_EQ(Separator->Size(), -1);
    Separator->SetSize(0);
    // Found again, since changing the size may have replaced the viewer that was held before.
    Viewer = Bar->View()->Find(Separator);
    Viewer->CalcSize(Scratch.Canvas(), W, H);
    EXPECT_EQ(W, 0);
    EXPECT_TRUE(PaintLog(Bar->View(), Separator, false, false, {28}).empty()) << "size 0 paints nothing";
    // Back to the theme's size, because a separator of size 0 would paint nothing whether blank or
    // not.
    Separator->SetSize(-1);
    Separator->SetBlank(true);
    const std::vector<std::string> Log = PaintLog(Bar->View(), Separator, false, false, {28});
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_NE(Log[0].find("disabled"), std::string::npos);
    (void)Before;
}

TEST_F(ThemedTest, MinimumSizesWinOverTheNaturalSize) {
    auto* Item = AddItem("Wide");
    TBitmap Scratch;
    int Natural = 0, H = 0;
    Bar->View()->ValidatePositions();
    Bar->View()->Find(Item)->CalcSize(Scratch.Canvas(), Natural, H);
    // Derived from the measured width, so the minimum exceeds it whatever font is in use. The
    // height's minimum of 3 is meant to be too small to matter.
    Item->SetMinWidth(Natural + 40);
    Item->SetMinHeight(3);
    int W = 0, H2 = 0;
    // Validated again so that Find and CalcSize work on the view as it is after the new minimums.
    Bar->View()->ValidatePositions();
    Bar->View()->Find(Item)->CalcSize(Scratch.Canvas(), W, H2);
    EXPECT_EQ(W, Natural + 40);
    EXPECT_EQ(H2, H) << "a smaller minimum leaves the natural height";
}

TEST_F(ThemedTest, TheItemStateRoutinesDescribeHotDisabledAndDockPanelParts) {
    TBitmap Bitmap;
    Bitmap.SetSize(20, 20);
    struct Row {
        int Flags;
        const char* Expected;
    };
    // There is no item or view behind these calls; the state is built from the flags alone.
    // usfDockPanel changes the view type from 0x1000 to 0x4000, and the other flags change only
    // the state.
    for (const Row& R : {Row{usfHot, "{vt 0x1000 opt 1 enabled hover 2 combo 0}"},
                         Row{usfDisabled | usfChecked, "{vt 0x1000 opt 1 disabled hover 0 checked combo 0}"},
                         Row{usfDockPanel | usfPushed, "{vt 0x4000 opt 1 enabled pushed hover 0 combo 0}"}}) {
        Theme()->Clear();
        DrawItemStateCaption(Bitmap.Canvas(), {0, 0, 20, 20}, "x", 0, R.Flags);
        ASSERT_EQ(Theme()->Log.size(), 1u);
        // Searched for and not compared whole, so the rest of the logged text may vary.
        EXPECT_NE(Theme()->Log[0].Text.find(R.Expected), std::string::npos) << Theme()->Log[0].Text;
    }
}

// --- Queries --------------------------------------------------------------------------------------------------

TEST_F(ThemedTest, ToolbarsAnswerTheirViewTypeByPlacementModeAndTransparency) {
    EXPECT_EQ(GetWinViewType(Bar), uvtToolbar | uvtResizable);
    Bar->SetMenuBar(true);
    EXPECT_EQ(GetWinViewType(Bar), uvtMenuBar | uvtResizable);
    Bar->SetMenuBar(false);
    // Stays off for the rest of the test, which is why the floating toolbar further down has no
    // uvtResizable.
    Bar->SetResizable(false);
    Bar->SetItemTransparency(itDisable);
    EXPECT_EQ(GetWinViewType(Bar), uvtToolbar | uvtItemTransparencyOff);
    // With the automatic setting the placement decides: the bit is present on a form and absent
    // once the toolbar floats.
    Bar->SetItemTransparency(itAuto);
    Bar->SetCurrentDock(nullptr);
    Bar->SetParent(Host.Form());
    EXPECT_EQ(GetWinViewType(Bar), uvtToolbar | uvtItemTransparencyOff) << "placed on a form";
    // Floating moves the toolbar into another window, and the messages are pumped before its type
    // is asked.
    Bar->SetFloating(true);
    testhost::Pump();
    EXPECT_EQ(GetWinViewType(Bar), uvtToolbar | uvtFloating);

    auto* Tool = new TUiToolWindow(Host.Form());
    Tool->SetCurrentDock(Dock);
    EXPECT_EQ(GetWinViewType(Tool), uvtToolWindow | uvtResizable);
    TUiPopupMenu Menu(nullptr);
    EXPECT_EQ(GetWinViewType(&Menu), uvtPopupMenu);
    EXPECT_EQ(GetWinViewType(nullptr), 0u);
    EXPECT_EQ(GetViewType(Bar->View()), GetWinViewType(Bar)) << "a view answers what its window answers";
}

// A theme switch repaints what a tool window holds, not only its own background: children painted in the old
// look would stay blank or stale until the window is resized.
TEST_F(ThemedTest, ASwitchRepaintsTheChildrenOfADockedToolWindow) {
    auto* Tool = new TUiToolWindow(Host.Form());
    Tool->SetCurrentDock(Dock);
    Tool->SetClientAreaWidth(120);
    Tool->SetClientAreaHeight(80);
    auto* Child = new TPanel(Host.Form());
    Child->SetParent(Tool);
    Child->SetBounds(4, 4, 60, 40);
    testhost::Pump();
    ::UpdateWindow(Host->Handle());
    ::RedrawWindow(Host->Handle(), nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
    // Checks the starting point: with nothing left to repaint, an update region found later must
    // come from the theme switch.
    ASSERT_FALSE(::GetUpdateRect(Child->Handle(), nullptr, FALSE));
    SelectTheme("Default");
    // Asked without pumping messages first, because a handled paint would empty the update region
    // again.
    EXPECT_TRUE(::GetUpdateRect(Child->Handle(), nullptr, FALSE));
}

TEST_F(ThemedTest, EffectiveColoursFollowOwnColourParentAndTheme) {
    Host->SetColor(clGreen);
    EXPECT_EQ(GetEffectiveColor(Dock), clGreen) << "a dock without colour shows its parent's";
    EXPECT_EQ(GetEffectiveColor(Bar), TProbeTheme::ViewBack) << "docked: the theme's view colour";

    auto* Child = new TPanel(Host.Form());
    // Set before the child gets its parent, so that it takes up the toolbar's effective colour as
    // it is attached.
    Child->SetParentColor(true);
    Child->SetParent(Bar);
    EXPECT_EQ(Child->Color(), TProbeTheme::ViewBack) << "a child takes the colour behind it";
    Bar->SetColor(clYellow);
    EXPECT_EQ(GetEffectiveColor(Bar), clYellow);
    // Nothing is done to the child itself; the toolbar's change has to reach it.
    EXPECT_EQ(Child->Color(), clYellow);
    // clNone means no colour of its own, which hands the choice back to the theme.
    Bar->SetColor(clNone);
    EXPECT_EQ(GetEffectiveColor(Bar), TProbeTheme::ViewBack);

    Bar->SetCurrentDock(nullptr);
    Bar->SetParent(Host.Form());
    // Tells the toolbar by hand to work out its colour afresh after the move from the dock to the
    // form.
    Bar->Perform(CM_PARENTCOLORCHANGED);
    EXPECT_EQ(GetEffectiveColor(Bar), clGreen) << "on a form: the form's colour";
    EXPECT_EQ(GetEffectiveColor(nullptr), clBtnFace);
}

TEST_F(ThemedTest, APopupIsInsetByTheThemesFrameAndAListPopupHasNoSystemShadowClass) {
    auto* Root = new TUiRootItem(Host.Form());
    auto* Entry = new TUiItem(Host.Form());
    Entry->SetCaption("Entry");
    Root->Add(Entry);
    TBarPopupWindow* Popup = Root->GetPopupWindowClass()->Create(nullptr, nullptr, Root, false);
    Popup->SetBounds(10, 10, 100, 60);
    // The rectangles and the class name below are read from the window handle, so it has to exist
    // first.
    Popup->HandleNeeded();
    RECT Window, Client;
    ::GetWindowRect(Popup->Handle(), &Window);
    ::GetClientRect(Popup->Handle(), &Client);
    // The frame is taken off on both sides: 3 + 3 from the width and 2 + 2 from the height, so a
    // window of 100 by 60 keeps a client area of 94 by 56.
    EXPECT_EQ(Client.right, (Window.right - Window.left) - 2 * 3);
    EXPECT_EQ(Client.bottom, (Window.bottom - Window.top) - 2 * 2);
    char ClassName[64] = {};
    ::GetClassNameA(Popup->Handle(), ClassName, sizeof ClassName);
    // On Windows the system shadow is a property of the window class, so the class name tells
    // whether it was requested.
    EXPECT_STREQ(ClassName, "TUiPopupWindow") << "the probe theme asks for no system shadow";
    delete Popup;
    delete Root;
}

// --- Floating frame -------------------------------------------------------------------------------------------

TEST_F(ThemedTest, AFloatingFrameSnapsToTheWorkAreaOnMovesOnly) {
    Bar->SetSnapDistance(-4);
    EXPECT_EQ(Bar->SnapDistance(), 0);
    // Set while the toolbar is still docked, so the frame created on floating has to take the
    // distance over.
    Bar->SetSnapDistance(10);
    Bar->SetFloating(true);
    testhost::Pump();
    auto* Frame = dynamic_cast<TUiFloatingWindowParent*>(Bar->FloatingParent());
    ASSERT_NE(Frame, nullptr);
    EXPECT_EQ(Frame->SnapDistance(), 10);
    const TRect Work = MonitorRectFromRect(Frame->BoundsRect(), true);
    const int W = Frame->Width(), H = Frame->Height();
    // The right edge lies 6 pixels short of the work area, inside the distance of 10, so the frame
    // is moved those 6 pixels. The top is 40 away and stays out of reach.
    Frame->SetBounds(Work.Right - W - 6, Work.Top + 40, W, H);
    EXPECT_EQ(Frame->Left(), Work.Right - W) << "within the snap distance of the right edge";
    // 30 pixels from the left edge is beyond the distance of 10, so the position is kept.
    Frame->SetBounds(Work.Left + 30, Work.Top + 40, W, H);
    EXPECT_EQ(Frame->Left(), Work.Left + 30);
    // At 3 pixels the left position would snap in a move. The width changes by 2, which makes this
    // a resize, and the frame is left where it was put.
    Frame->SetBounds(Work.Right - W - 3, Work.Top + 40, W + 2, H);
    EXPECT_EQ(Frame->Left(), Work.Right - W - 3) << "a resize never snaps";
}

} // namespace
