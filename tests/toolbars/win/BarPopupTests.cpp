// Tests of popup windows and context menus: the placement table against the real work area, a context
// menu run for real whose submenus cascade on their timers and keep inside the work area, a popup taller
// than the work area that scrolls with its arrow zones, the popup's window styles and z-order, the menu
// sounds, and the release of the press that opened a context menu.
#include "tests/toolbars/win/BarViewTestSupport.h"

#include "platform/core/Properties.h"
#include "toolbars/BarCommonWin32.h"

#include <gtest/gtest.h>

using namespace bartest;

namespace {

// The views of every popup window of the thread whose view shows Item's children.
TBarView* PopupViewOf(TBarCustomItem* Item) {
    // The callback cannot capture anything, so this struct carries the wanted item in and the
    // found view out through the LPARAM.
    struct TSearch {
        TBarCustomItem* Item;
        TBarView* Found = nullptr;
    } Search{Item};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND Window, LPARAM Data) -> BOOL {
            auto& S = *reinterpret_cast<TSearch*>(Data);
            // Windows that belong to no control, or to one of another class, are passed over.
            if (auto* Popup = As<TBarPopupWindow>(FindControl(Window)))
                if (Popup->View()->ParentItem() == S.Item && ::IsWindowVisible(Window))
                    S.Found = Popup->View();
            // Returning false ends the enumeration at the first match.
            return S.Found == nullptr;
        },
        reinterpret_cast<LPARAM>(&Search));
    return Search.Found;
}

// The whole window with its frame, in screen coordinates, which is what has to fit into the work
// area.
TRect ScreenBoundsOf(TBarView* View) {
    RECT R{};
    ::GetWindowRect(View->Window()->Handle(), &R);
    return {R.left, R.top, R.right, R.bottom};
}

// View must be open and must have a viewer for Item; neither is checked here.
TPoint CentreInScreen(TBarView* View, TBarCustomItem* Item) {
    const TRect& R = View->Find(Item)->BoundsRect();
    return View->Window()->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
}

// Edges may touch: a popup that ends exactly at the border of the work area counts as inside.
bool Inside(const TRect& Inner, const TRect& Outer) {
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
           Inner.Bottom <= Outer.Bottom;
}

// --- Placement as data ------------------------------------------------------------------------------------------

constexpr int W = 100;
// W and H are the popup's size and NC is its frame on one side. With these fixed, each expected
// offset can be written as a sum that shows where it comes from.
constexpr int H = 80;
constexpr int NC = 3;

// Work-area edges stand for themselves: a left edge L, right edge R, top T, bottom B; each case is written
// with offsets from the edge its numbers name (positive inward).
enum TEdge { L, R, T, B };
struct TOffset {
    TEdge Edge;
    int Delta;
};
// Right and bottom offsets are subtracted so that positive always points inward. With a right edge
// at 1920, {R, 40} is 1880 and {R, W} is 1820, where a popup 100 wide ends exactly at the edge.
int Resolve(const TRect& M, TOffset O) {
    switch (O.Edge) {
    case L:
        return M.Left + O.Delta;
    case R:
        return M.Right - O.Delta;
    case T:
        return M.Top + O.Delta;
    case B:
        return M.Bottom - O.Delta;
    }
    // Not reached for the four edges; it only gives the function a value on every path.
    return 0;
}

// One row of the table: the situation first, then the result. Since positions are offsets from the
// edges, the rows hold for any work area large enough to keep the cases apart.
struct TRelativeCase {
    const char* Name;
    bool Submenu;
    TPopupAlignment Alignment;
    // An input: whether the parent popup already opened to the left. OpenedLeftward below is the
    // answer for the new popup.
    bool OpensLeftward;
    bool ParentExists;
    bool ParentVertical;
    // Left, top, right and bottom of the item that opens the popup. A context menu has no item, so
    // its rows give a rectangle without size at the point.
    TOffset Item[4];
    // The X and Y proposed before placement; Expected holds them after it.
    TOffset Start[2];
    TOffset Expected[2];
    bool OpenedLeftward;
    TBarAnimationDirection Direction;
    // A parent viewer that a popup below its item would hide; none when its left is at L 0 and width 0.
    TOffset Viewer[4] = {};
};

// Two rows worked out. The drop-down at the bottom has its item 20 high on the edge, so the
// popup's top goes to B 100 and its bottom meets the item's top. The submenu near the bottom goes
// to B 97 and ends at B 17, its frame of 3 below the item's bottom at B 20, which brings the last
// entry level with the opening item.
const TRelativeCase Cases[] = {
    {"a drop-down that fits below its bar item",
     false,
     paLeft,
     false,
     true,
     false,
     {{L, 50}, {T, 20}, {L, 90}, {T, 40}},
     {{L, 50}, {T, 40}},
     {{L, 50}, {T, 40}},
     false,
     badDownward},
    {"a drop-down at the bottom opens above its item",
     false,
     paLeft,
     false,
     true,
     false,
     {{L, 50}, {B, 20}, {L, 90}, {B, 0}},
     {{L, 50}, {B, 0}},
     {{L, 50}, {B, H + 20}},
     false,
     badUpward},
    {"a drop-down at the right edge ends at the edge",
     false,
     paLeft,
     false,
     true,
     false,
     {{R, 40}, {T, 20}, {R, 0}, {T, 40}},
     {{R, 40}, {T, 40}},
     {{R, W}, {T, 40}},
     false,
     badDownward},
    {"a drop-down that would hide a viewer of its bar opens above",
     false,
     paLeft,
     false,
     true,
     false,
     {{L, 50}, {T, 300}, {L, 90}, {T, 320}},
     {{L, 50}, {T, 320}},
     {{L, 50}, {T, 300 - H}},
     false,
     badUpward,
     {{L, 60}, {T, 340}, {L, 80}, {T, 360}}},
    {"a drop-down from a vertical bar moves off its item to the right",
     false,
     paLeft,
     false,
     true,
     true,
     {{L, 0}, {T, 100}, {L, 30}, {T, 120}},
     {{L, -W}, {T, 100}},
     {{L, 30}, {T, 100}},
     false,
     badRightward},
    {"a submenu that fits opens right of its item",
     true,
     paLeft,
     false,
     true,
     false,
     {{L, 100}, {T, 50}, {L, 200}, {T, 70}},
     {{L, 200 - NC}, {T, 50 - NC}},
     {{L, 200 - NC}, {T, 50 - NC}},
     false,
     badRightward},
    {"a submenu at the right edge opens left of its item",
     true,
     paLeft,
     false,
     true,
     false,
     {{R, 150}, {T, 50}, {R, 10}, {T, 70}},
     {{R, 10 + NC}, {T, 50 - NC}},
     {{R, 150 - NC + W}, {T, 50 - NC}},
     true,
     badLeftward},
    {"a submenu of a leftward chain keeps opening leftward",
     true,
     paLeft,
     true,
     true,
     false,
     {{L, 300}, {T, 50}, {L, 400}, {T, 70}},
     {{L, 400 - NC}, {T, 50 - NC}},
     {{L, 300 + NC - W}, {T, 50 - NC}},
     true,
     badLeftward},
    {"a leftward chain turns right where the left has no room",
     true,
     paLeft,
     true,
     true,
     false,
     {{L, 20}, {T, 50}, {L, 120}, {T, 70}},
     {{L, 120 - NC}, {T, 50 - NC}},
     {{L, 120 - NC}, {T, 50 - NC}},
     false,
     badRightward},
    {"a submenu near the bottom moves up, its last item level with the opening one",
     true,
     paLeft,
     false,
     true,
     false,
     {{L, 100}, {B, 40}, {L, 200}, {B, 20}},
     {{L, 200 - NC}, {B, 40 + NC}},
     {{L, 200 - NC}, {B, H + 20 - NC}},
     false,
     badRightward},
    {"a left-aligned context menu near the right edge opens leftward from the point",
     false,
     paLeft,
     false,
     false,
     false,
     {{R, 30}, {T, 100}, {R, 30}, {T, 100}},
     {{R, 30}, {T, 100}},
     {{R, 30 + W}, {T, 100}},
     false,
     badDownward | badLeftward},
    {"a centred context menu near the right edge ends at the edge",
     false,
     paCenter,
     false,
     false,
     false,
     {{R, 30}, {T, 100}, {R, 30}, {T, 100}},
     {{R, 30 + W / 2}, {T, 100}},
     {{R, W}, {T, 100}},
     false,
     badDownward},
    {"a right-aligned context menu near the left edge turns to the right of the point",
     false,
     paRight,
     false,
     false,
     false,
     {{L, 30}, {T, 100}, {L, 30}, {T, 100}},
     {{L, 30 - W}, {T, 100}},
     {{L, 30}, {T, 100}},
     false,
     badDownward | badRightward},
    {"a context menu near the bottom opens upward from the point",
     false,
     paLeft,
     false,
     false,
     false,
     {{L, 100}, {B, 10}, {L, 100}, {B, 10}},
     {{L, 100}, {B, 10}},
     {{L, 100}, {B, 10 + H}},
     false,
     badUpward | badRightward},
};

TEST(PopupPlacement, PopupsStayInsideTheWorkAreaAndOffTheirItems) {
    // The true asks for the work area and not the whole monitor, so the results depend on the
    // machine that runs the test.
    const TRect M = MonitorRectFromPoint({0, 0}, true);
    ASSERT_FALSE(M.IsEmpty());
    for (const TRelativeCase& Case : Cases) {
        TBarPopupPositionInfo Info;
        Info.PositionAsSubmenu = Case.Submenu;
        Info.Alignment = Case.Alignment;
        Info.OpensLeftward = Case.OpensLeftward;
        Info.MonitorRect = M;
        Info.ParentItemRect = {Resolve(M, Case.Item[0]), Resolve(M, Case.Item[1]), Resolve(M, Case.Item[2]),
                               Resolve(M, Case.Item[3])};
        Info.NCSize = {NC, NC};
        // X and Y are both input and output: PlacePopup reads the proposed corner here and writes
        // the final one back.
        Info.X = Resolve(M, Case.Start[0]);
        Info.Y = Resolve(M, Case.Start[1]);
        Info.Width = W;
        Info.Height = H;
        TBarPopupParent Parent;
        Parent.Exists = Case.ParentExists;
        Parent.Vertical = Case.ParentVertical;
        // Viewer[2] is the right edge. A row without a viewer leaves it at offset 0, while the one
        // row that has a viewer gives 80.
        if (Case.Viewer[2].Delta != 0)
            Parent.ViewerRects.push_back({Resolve(M, Case.Viewer[0]), Resolve(M, Case.Viewer[1]),
                                          Resolve(M, Case.Viewer[2]), Resolve(M, Case.Viewer[3])});
        // The return value tells only whether the popup opened leftward; the position and the
        // animation direction come back in Info.
        const bool OpenedLeftward = PlacePopup(Info, Parent);
        EXPECT_EQ((TPoint{Info.X, Info.Y}), (TPoint{Resolve(M, Case.Expected[0]), Resolve(M, Case.Expected[1])}))
            << Case.Name;
        EXPECT_EQ(OpenedLeftward, Case.OpenedLeftward) << Case.Name;
        EXPECT_EQ(Info.AnimationDirection, Case.Direction) << Case.Name;
        // Checked apart from the table, so a row whose expected position lay outside the work area
        // would fail as well.
        EXPECT_TRUE(Inside(Bounds(Info.X, Info.Y, W, H), M)) << Case.Name;
    }
}

TEST(PopupPlacement, APopupTallerThanTheWorkAreaStartsAtItsTop) {
    const TRect M = MonitorRectFromPoint({0, 0}, true);
    TBarPopupPositionInfo Info;
    Info.MonitorRect = M;
    Info.ParentItemRect = {M.Left + 10, M.Top + 200, M.Left + 10, M.Top + 200};
    Info.X = M.Left + 10;
    Info.Y = M.Top + 200;
    Info.Width = W;
    // 50 more than the work area holds, so neither opening downward nor upward can fit it. The top
    // edge wins, which keeps the first entries in reach.
    Info.Height = M.Height() + 50;
    PlacePopup(Info, {});
    EXPECT_EQ(Info.Y, M.Top);
}

TEST(PopupSound, TheFirstSoundOfARunWaitsForItsMenu) {
    struct TCase {
        bool PlaySound;
        bool SchemeHasSound;
        bool FirstInRun;
        TPopupSoundOrder Expected;
    };
    // The first sound of a run comes after its menu is shown and later ones before. Without a wish
    // to play, or without a sound in the scheme, the other values do not matter.
    const TCase Cases[] = {
        {true, true, true, psAfterShowing}, {true, true, false, psBeforeShowing}, {true, false, true, psNone},
        {false, true, false, psNone},       {false, true, true, psNone},
    };
    // The three flags label a failure as digits: 110 is the row with a sound wanted and present
    // that is not the first of its run.
    for (const TCase& C : Cases)
        EXPECT_EQ(DecidePopupSound(C.PlaySound, C.SchemeHasSound, C.FirstInRun), C.Expected)
            << C.PlaySound << C.SchemeHasSound << C.FirstInRun;
}

// --- Context menus run for real ---------------------------------------------------------------------------------

class ContextMenuTest : public ::testing::Test {
public:
    ContextMenuTest() { Menu->OnPopup = {this, &ContextMenuTest::Opened}; }
    // The menu is created without an owner, so the fixture has to delete it. This body runs before
    // the members are destroyed, so the form and the items it owns still exist at that point.
    ~ContextMenuTest() override { delete Menu; }

    // Without a Parent the item goes to the top level of the menu. The form owns the items, not
    // the menu.
    TBarCustomItem* Add(const AnsiString& Caption, TBarItemStyleFlags Flags = {}, TBarCustomItem* Parent = nullptr) {
        auto* Item = new TFlagItem(Host.Form(), Flags);
        Item->SetCaption(Caption);
        (Parent ? Parent : Menu->Items())->Add(Item);
        Item->OnClick = {this, &ContextMenuTest::Clicked};
        return Item;
    }
    void Opened(TObject* Sender) { Openings.push_back(Sender); }
    void Clicked(TObject* Sender) {
        // Every item has this handler, also those that open submenus, so items with children are
        // filtered out and only real choices are recorded.
        if (static_cast<TBarCustomItem*>(Sender)->Count() == 0)
            Clicks.push_back(static_cast<TBarCustomItem*>(Sender));
    }
    // Null while the menu is closed, which the tests use to see whether it has gone.
    TBarView* Root() const { return PopupViewOf(Menu->Items()); }

    TPinnedSystem System;
    testhost::THost Host;
    TBarPopupMenu* Menu = new TBarPopupMenu(nullptr);
    std::vector<TObject*> Openings;
    std::vector<TBarCustomItem*> Clicks;
    TMenuScript Script;
    const TRect WorkArea = MonitorRectFromPoint({0, 0}, true);
};

TEST_F(ContextMenuTest, SubmenusCascadeLeftwardInsideTheWorkArea) {
    Add("&First");
    TBarCustomItem* More = Add("&More", {tbsfSubmenu});
    TBarCustomItem* Deeper = Add("&Deeper", {tbsfSubmenu}, More);
    TBarCustomItem* Leaf = Add("&Leaf", {}, Deeper);
    // Five pixels from the bottom right corner, so there is no room to the right or below and the
    // menu has to turn both ways.
    const TPoint At{WorkArea.Right - 5, WorkArea.Bottom - 5};
    Script
        .Then([&] {
            ASSERT_NE(Root(), nullptr);
            const TRect R = ScreenBoundsOf(Root());
            EXPECT_TRUE(Inside(R, WorkArea));
            EXPECT_EQ(R.Right, At.X) << "a left-aligned menu near the edge opens leftward from the point";
            EXPECT_EQ(R.Bottom, At.Y) << "and upward";
        })
        .MoveTo([&] { return CentreInScreen(Root(), More); })
        .Then([&] { EXPECT_EQ(PopupViewOf(More), nullptr) << "the submenu waits for its timer"; })
        .FireTimer([&] { return Root(); }, vtOpenSubmenu)
        .Then([&] {
            TBarView* Sub = PopupViewOf(More);
            ASSERT_NE(Sub, nullptr);
            // The flag set on this popup is what makes the next level prefer the left side as
            // well.
            EXPECT_TRUE(Sub->State().Contains(vsOpenedLeftward));
            EXPECT_TRUE(Inside(ScreenBoundsOf(Sub), WorkArea));
            EXPECT_LE(ScreenBoundsOf(Sub).Left, ScreenBoundsOf(Root()).Left);
        })
        .MoveTo([&] { return CentreInScreen(PopupViewOf(More), Deeper); })
        .FireTimer([&] { return PopupViewOf(More); }, vtOpenSubmenu)
        .Then([&] {
            TBarView* Deepest = PopupViewOf(Deeper);
            ASSERT_NE(Deepest, nullptr);
            EXPECT_TRUE(Deepest->State().Contains(vsOpenedLeftward)) << "a leftward chain continues leftward";
            EXPECT_TRUE(Inside(ScreenBoundsOf(Deepest), WorkArea));
            // Strictly further left: each level of the chain must move on instead of covering the
            // one before it.
            EXPECT_LT(ScreenBoundsOf(Deepest).Left, ScreenBoundsOf(PopupViewOf(More)).Left);
        })
        .MoveTo([&] { return CentreInScreen(PopupViewOf(Deeper), Leaf); })
        .Press()
        .Release();
    // Popup returns only when the menu has ended, so the steps above are played inside this call.
    Script.Run([&] { Menu->Popup(At.X, At.Y); });
    EXPECT_EQ(Clicks, std::vector<TBarCustomItem*>{Leaf});
    EXPECT_EQ(Openings, std::vector<TObject*>{Menu}) << "the menu's OnPopup runs as it opens";
    // The point that was asked for, not the corner where the menu ended up after turning.
    EXPECT_EQ(Menu->PopupPoint(), At);
    // One sound for each of the three popups, in the order they opened, and then the one for the
    // choice.
    EXPECT_EQ(System.Sounds, (std::vector<std::string>{"MenuPopup", "MenuPopup", "MenuPopup", "MenuCommand"}));
    EXPECT_EQ(Root(), nullptr) << "the popups are gone";
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(Script.Failures().empty()) << Script.Failures().front();
}

TEST_F(ContextMenuTest, ThePressThatOpenedTheMenuIsReleasedWithoutClosingIt) {
    TBarCustomItem* Only = Add("&Only");
    // The pointer stays at this point while the menu opens 40 pixels further right and down, so
    // the coming release falls outside it.
    const TPoint Outside = Host->ClientToScreen({30, 30});
    Script.MoveTo(Host.Form(), {30, 30})
        .Press(mbRight)
        .Then([&] { Menu->Popup(Outside.X + 40, Outside.Y + 40); })
        .Then([&] { ASSERT_NE(Root(), nullptr); })
        .Release(mbRight)
        .Then([&] { EXPECT_NE(Root(), nullptr) << "the first release outside is ignored"; })
        .Press(mbRight)
        .Then([&] { EXPECT_EQ(Root(), nullptr) << "the next press outside closes it"; })
        .Release(mbRight);
    Script.Run();
    EXPECT_TRUE(Clicks.empty());
    EXPECT_NE(Only, nullptr);
    EXPECT_TRUE(Script.Failures().empty()) << Script.Failures().front();
}

TEST_F(ContextMenuTest, APopupTallerThanTheWorkAreaScrollsWithItsArrowZones) {
    // Enough to overflow as long as a row is at least 10 pixels high: a work area of 1040 gives
    // 114 rows, or 1140 pixels.
    const int Rows = WorkArea.Height() / 10 + 10;
    for (int I = 0; I < Rows; ++I)
        Add("Entry " + std::to_string(I));
    Script
        .Then([&] {
            TBarView* View = Root();
            ASSERT_NE(View, nullptr);
            // The frame takes 3 pixels at the top and 3 at the bottom, which leaves the view 6
            // less than the work area.
            EXPECT_EQ(View->MaxHeight(), WorkArea.Height() - 6);
            EXPECT_TRUE(Inside(ScreenBoundsOf(View), WorkArea));
            EXPECT_TRUE(View->ShowDownArrow());
            EXPECT_FALSE(View->ShowUpArrow());
            // The down arrow is painted in the menu text colour at the middle of the bottom zone; the window
            // prints itself with its frame of 3.
            TWinControl* Window = View->Window();
            // As large as the whole window, because the frame is printed along with the client
            // area.
            testhost::TDibSurface Surface(Window->Width(), Window->Height());
            ::SendMessageA(Window->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(Surface.DC()),
                           PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
            const TRect Client = Window->ClientRect();
            // The added 3 turns client coordinates into those of the printed window.
            const int CX = 3 + Client.Width() / 2;
            // The middle between the zone's top, Client.Bottom - BarScrollArrowZone, and its
            // bottom, Client.Bottom.
            const int CY = 3 + (2 * Client.Bottom - BarScrollArrowZone) / 2 - 1;
            EXPECT_EQ(Surface.Pixel(CX, CY + 1), ColorToRGB(clMenuText));
            // The sample five pixels lower must differ, otherwise a zone filled entirely with the
            // text colour would pass as an arrow.
            EXPECT_NE(Surface.Pixel(CX, CY + 6), ColorToRGB(clMenuText));
        })
        .MoveTo([&] {
            // Worked out at its step, when the window exists. Five pixels above the client bottom
            // lies within the zone of the down arrow.
            TControl* Window = Root()->Window();
            return Window->ClientToScreen({Window->ClientWidth() / 2, Window->ClientHeight() - 5});
        })
        .FireTimer([&] { return Root(); }, vtScrollDown)
        .Then([&] {
            // Only the direction is checked; how far one tick scrolls is left open.
            EXPECT_GT(Root()->ScrollOffset(), 0);
            EXPECT_TRUE(Root()->ShowUpArrow()) << "scrolled down, it can scroll back up";
        })
        .Key(VK_ESCAPE);
    Script.Run([&] { Menu->Popup(WorkArea.Left + 10, WorkArea.Top + 10); });
    EXPECT_TRUE(Clicks.empty());
    EXPECT_TRUE(Script.Failures().empty()) << Script.Failures().front();
}

TEST_F(ContextMenuTest, AShortcutOfAnEntryIsTheMenusShortcut) {
    TBarCustomItem* More = Add("&More", {tbsfSubmenu});
    TBarCustomItem* Save = Add("&Save", {}, More);
    Save->SetShortCut(ShortCut('S', {ssCtrl}));
    TMessage Key{WM_KEYDOWN, 'S', 1, 0};
    {
        // The key message itself says nothing about Ctrl, so the key state has to show it held. It
        // applies only inside this block, and the same message fails after it.
        testhost::TKeyboardState Keys({ssCtrl});
        EXPECT_TRUE(Menu->IsShortCut(Key));
    }
    // The shortcut was found one level down and carried out without the menu being opened. The
    // single entry also shows that asking again without Ctrl clicks nothing.
    EXPECT_EQ(Clicks, std::vector<TBarCustomItem*>{Save});
    EXPECT_FALSE(Menu->IsShortCut(Key)) << "without Ctrl the key is no shortcut";
}

TEST_F(ContextMenuTest, TheMenuPublishesItsRootItemsProperties) {
    SetPropText(Menu, "Options", "[tboShowHint]");
    // Written through the menu but read from the root item, which shows that the menu passes the
    // property on and keeps no copy that could differ.
    EXPECT_EQ(Menu->Items()->Options(), TBarItemOptions{tboShowHint}) << "the root's options";
    EXPECT_EQ(GetPropText(Menu, "Options"), "[tboShowHint]");
    SetPropText(Menu, "Alignment", "paRight");
    EXPECT_EQ(Menu->Alignment(), paRight) << "and the class library menu's own";
    EXPECT_THROW(SetPropText(Menu, "Items", ""), EPropertyError) << "Items is read-only";
}

// --- The popup window -------------------------------------------------------------------------------------------

// An item whose popups play no sound.
class TQuietItem : public TFlagItem {
    QUILL_CLASS(TQuietItem, TFlagItem)

public:
    using TFlagItem::TFlagItem;
    void GetPopupPosition(TBarView* ParentView, TBarPopupWindow* PopupWindow, TBarPopupPositionInfo& Info) override {
        inherited::GetPopupPosition(ParentView, PopupWindow, Info);
        // Cleared after the inherited call, which fills in Info and could otherwise set it again.
        Info.PlaySound = false;
    }
};

// Counts the popup windows showing when a sound starts.
class TSoundWatch : public TPinnedSystem {
public:
    void PlayEventSound(std::string_view Event) override {
        // The inherited method records the name in Sounds, so ShownAtSound gets its entry for the
        // same sound at the same index.
        TPinnedSystem::PlayEventSound(Event);
        int Shown = 0;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND Window, LPARAM Count) -> BOOL {
                if (Is<TBarPopupWindow>(FindControl(Window)) && ::IsWindowVisible(Window))
                    ++*reinterpret_cast<int*>(Count);
                // Goes on through all windows, since this is a count and not a search.
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&Shown));
        ShownAtSound.push_back(Shown);
    }
    std::vector<int> ShownAtSound;
};

class PopupWindowTest : public ::testing::Test {
public:
    std::unique_ptr<TBarPopupWindow> Open(TBarCustomItem* Item, TPoint At) {
        // The popup opens with no parent view and outside any menu loop. The caller owns the
        // window, which stays until the pointer is destroyed.
        return std::unique_ptr<TBarPopupWindow>(Item->CreatePopup(nullptr, nullptr, false, false, false, At, paLeft));
    }
    // Gives the item one entry, so its popup has something to show, and returns the item so that
    // it can be used in an initialiser.
    TBarCustomItem* WithChild(TBarCustomItem* Item) {
        auto* Child = new TFlagItem(Host.Form());
        Child->SetCaption("Child");
        Item->Add(Child);
        return Item;
    }

    TSoundWatch System;
    testhost::THost Host;
    // Uses Host for the owner, so it has to be declared after it.
    TBarCustomItem* Item = WithChild(new TFlagItem(Host.Form(), {tbsfSubmenu}));
};

TEST_F(PopupWindowTest, APopupIsATopmostToolWindowThatNeverTakesTheActivation) {
    Host->Show();
    ::SetForegroundWindow(Host->Handle());
    // Remembered before the popup opens; comparing it afterwards shows whether the popup took the
    // activation.
    const HWND Active = ::GetActiveWindow();
    auto Popup = Open(Item, {100, 100});
    const HWND Handle = Popup->Handle();
    const auto Style = static_cast<DWORD>(::GetWindowLongA(Handle, GWL_STYLE));
    const auto ExStyle = static_cast<DWORD>(::GetWindowLongA(Handle, GWL_EXSTYLE));
    // Save-bits and drop-shadow are styles of the window class, so they are read from the class
    // and not from the window.
    const auto ClassStyle = static_cast<DWORD>(::GetClassLongA(Handle, GCL_STYLE));
    EXPECT_TRUE(Style & WS_POPUP);
    EXPECT_FALSE(Style & (WS_CHILD | WS_TABSTOP | WS_GROUP));
    EXPECT_TRUE(Style & WS_VISIBLE);
    EXPECT_EQ(ExStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), DWORD(WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    EXPECT_TRUE(ClassStyle & CS_SAVEBITS);
    // Windows knows the drop shadow only from XP on, so the style must be absent on older systems.
    EXPECT_EQ((ClassStyle & CS_DROPSHADOW) != 0, IsXPOrLater());
    EXPECT_EQ(::GetActiveWindow(), Active) << "showing a popup changes no activation";
    // Above the form in z-order: the form lies somewhere after it.
    bool FormBelow = false;
    // GW_HWNDNEXT walks downward in z-order, so meeting the form on the way proves that the popup
    // lies above it.
    for (HWND Next = ::GetWindow(Handle, GW_HWNDNEXT); Next; Next = ::GetWindow(Next, GW_HWNDNEXT))
        FormBelow = FormBelow || Next == Host->Handle();
    EXPECT_TRUE(FormBelow);
    RECT Client{};
    RECT Window{};
    ::GetClientRect(Handle, &Client);
    ::GetWindowRect(Handle, &Window);
    // The client rectangle starts at 0, so its right edge is its width, and the rest of the
    // window's width is the frame.
    EXPECT_EQ(Window.right - Window.left - Client.right, 6) << "a frame of 3 on each side";
}

TEST_F(PopupWindowTest, LaterPopupSoundsStartBeforeTheirMenuShows) {
    // Held until the end of the test: First has to be still showing when the second sound starts.
    auto First = Open(Item, {100, 100});
    auto* Other = WithChild(new TFlagItem(Host.Form(), {tbsfSubmenu}));
    auto Second = Open(Other, {300, 100});
    // Stops the test before ShownAtSound[1] is read if there were fewer sounds.
    ASSERT_EQ(System.ShownAtSound.size(), 2u);
    // Had the sound started after its own menu was shown, two popups would have been counted.
    EXPECT_EQ(System.ShownAtSound[1], 1) << "only the first popup was showing when the second one's sound started";
    auto* Quiet = WithChild(new TQuietItem(Host.Form(), {tbsfSubmenu}));
    auto Third = Open(Quiet, {500, 100});
    // Still the two from before: the quiet popup added none, though it is shown like the others.
    EXPECT_EQ(System.Sounds.size(), 2u) << "a popup placed without sound plays none";
    EXPECT_TRUE(::IsWindowVisible(Third->Handle()));
}

} // namespace
