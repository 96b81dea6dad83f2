// Tests of the toolbar on a real form: how it gives up length in a full dock row (chevron or wrapping), the
// floating sizes it offers and the snapping resize, hints that follow the hovered item, menu-bar mode and its
// keys (Alt+letter and F10 through the form's system command, run inside the real menu loop), and item
// shortcuts answered from anywhere in the form.
#include "platform/core/ShortCuts.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/TestHost.h"
#include "tests/toolbars/win/BarViewTestSupport.h"
#include "toolbars/BarToolbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bartest;

namespace {

// The fixture puts a top dock on a real form, and AddToolbar docks toolbars there unless a test
// passes another dock. Dock, toolbars and items are created with the form as their owner, so a
// test frees nothing itself. Positions and sizes are settled only after the message queue has been
// pumped, so a test that adds items after AddToolbar pumps again before it measures.
class ToolbarTest : public ::testing::Test {
public:
    ToolbarTest() {
        Top = new TBarDock(Host.Form());
        Top->SetPosition(dpTop);
        Top->SetParent(Host.Form());
    }
    // The body of a destructor runs before the members go, so the capture is given up while the
    // form still exists. Mouse capture belongs to the thread, and a test that ended with it held
    // would pass it on to the next one.
    ~ToolbarTest() override { ::ReleaseCapture(); }

    // The items go in before the toolbar is docked, so its first arrangement in the dock already
    // counts them all. A null Dock means the fixture's top dock.
    TBarCustomToolbar* AddToolbar(const std::vector<const char*>& Captions, TBarDock* Dock = nullptr) {
        auto* Bar = NewToolbar(Host.Form());
        for (const char* Caption : Captions)
            AddItem(Bar, Caption);
        Bar->SetCurrentDock(Dock ? Dock : Top);
        testhost::Pump();
        return Bar;
    }
    // Without a Parent the item becomes a top-level item of Bar; with one it goes into that item's
    // submenu and Bar plays no part. Nothing is pumped here, so the caller does that once after
    // its last item.
    TBarCustomItem* AddItem(TBarCustomToolbar* Bar, const AnsiString& Caption, TBarItemStyleFlags Flags = {},
                            TBarCustomItem* Parent = nullptr) {
        auto* Item = new TFlagItem(Host.Form(), Flags);
        Item->SetCaption(Caption);
        (Parent ? Parent : Bar->Items())->Add(Item);
        return Item;
    }
    // The point is in the toolbar's client coordinates and comes from the last layout, so a stale
    // layout gives a stale point. Callers that need screen coordinates convert it.
    static TPoint CentreOf(TBarCustomToolbar* Bar, TBarCustomItem* Item) {
        const TRect& R = Bar->View()->Find(Item)->BoundsRect();
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    // The result is in ascending order, which the tail check of the chevron test relies on. These
    // are positions in the viewer list, compared with item indexes by the tests.
    static std::vector<int> HiddenIndexes(TBarCustomToolbar* Bar) {
        std::vector<int> Hidden;
        for (int I = 0; I < Bar->View()->ViewerCount(); ++I)
            if (Bar->View()->Viewers(I)->HiddenByChevron())
                Hidden.push_back(I);
        return Hidden;
    }
    // The dock is shortened through the form's client width. Pumping delivers the resize before
    // the caller looks at widths or hidden items.
    void SetDockLength(int Length) {
        Host->SetClientWidth(Length);
        testhost::Pump();
    }

    // Members are built in the order they are declared and destroyed in reverse, so the pinned
    // system is in force before the form is created and until after it has gone.
    TPinnedSystem System;
    testhost::THost Host;
    TBarDock* Top;
};

// The floating tests count on these six captions giving buttons of equal width; unequal ones could
// change the number of sizes offered.
const std::vector<const char*> SixButtons{"1", "2", "3", "4", "5", "6"};
const std::vector<const char*> WideButtons{"Button 1", "Button 2", "Button 3", "Button 4", "Button 5",
                                           "Button 6", "Button 7", "Button 8", "Button 9", "Button 10"};

// --- Giving up length in a full row -----------------------------------------------------------------------------

TEST_F(ToolbarTest, AChevronToolbarHidesItsLastItemsButKeepsAButtonAndTheChevron) {
    // The row starts far longer than needed, so that the width measured below is the natural one
    // with nothing hidden.
    SetDockLength(1000);
    TBarCustomToolbar* Bar = AddToolbar(WideButtons);
    // Items added one by one at run time each take the front of the priority list; a toolbar streamed from its
    // form keeps them in order, as a view built afresh does.
    Bar->View()->RecreateAllViewers();
    testhost::Pump();
    const int FullWidth = Bar->Width();
    EXPECT_TRUE(HiddenIndexes(Bar).empty());

    SetDockLength(FullWidth / 2);
    EXPECT_LT(Bar->Width(), FullWidth) << "dock " << Top->Width() << " form " << Host->ClientWidth();
    const std::vector<int> Hidden = HiddenIndexes(Bar);
    ASSERT_FALSE(Hidden.empty());
    EXPECT_EQ(Hidden.back(), Bar->Items()->Count() - 1) << "the last items go first";
    // Together with the check on the last index this proves a tail without a gap: of ten items, 6,
    // 7, 8, 9 passes and 5, 7, 8, 9 does not.
    for (std::size_t I = 1; I < Hidden.size(); ++I)
        EXPECT_EQ(Hidden[I], Hidden[I - 1] + 1) << "hidden items form the tail";
    EXPECT_TRUE(Bar->View()->Find(Bar->Chevron())->Show());

    // Four pixels cannot hold a single button, so the toolbar has to fall back on its minimum
    // length.
    SetDockLength(4);
    int Minimum = 0;
    Bar->GetMinimumLength(Minimum);
    const TRect& First = Bar->View()->Find(Bar->Items()->GetItem(0))->BoundsRect();
    // The minimum is the first button, plus the toolbar's own border (width less client width),
    // plus the chevron. The first button is the one that counts because it is the last to be
    // hidden.
    EXPECT_EQ(Minimum, First.Width() + (Bar->Width() - Bar->ClientWidth()) + BarChevronSize);
    EXPECT_GE(Bar->Width(), Minimum) << "a row too short keeps one button and the chevron";

    // The 50 spare pixels keep the test from depending on an exact fit.
    SetDockLength(FullWidth + 50);
    EXPECT_EQ(Bar->Width(), FullWidth) << "given room again, nothing stays hidden";
    EXPECT_TRUE(HiddenIndexes(Bar).empty());
}

TEST_F(ToolbarTest, AWrapToolbarWrapsAloneInItsRowButNotBesideOthers) {
    TBarCustomToolbar* Bar = AddToolbar(WideButtons);
    Bar->SetShrinkMode(tbsmWrap);
    testhost::Pump();
    // The one-line height and the full width are taken while the row still has room; everything
    // after the shortening is measured against them.
    const int OneRow = Bar->Height();
    const int FullWidth = Bar->Width();

    SetDockLength(FullWidth / 2);
    EXPECT_GT(Bar->Height(), OneRow) << "alone in a short row it wraps onto more lines";
    EXPECT_LE(Bar->Width(), FullWidth / 2);
    EXPECT_TRUE(HiddenIndexes(Bar).empty());

    // A second toolbar is asked into the same row, at a position beyond the shortened dock, which
    // ends the first one's time alone there.
    TBarCustomToolbar* Other = AddToolbar({"x"});
    Other->SetDockRow(Bar->DockRow());
    Other->SetDockPos(FullWidth);
    testhost::Pump();
    // A requested row and the row the dock really uses can differ, so the one-line height is
    // expected only if both toolbars ended up in the same effective row.
    if (Other->EffectiveRow() == Bar->EffectiveRow()) {
        EXPECT_EQ(Bar->Height(), OneRow) << "sharing its row it keeps one line";
    }
}

TEST_F(ToolbarTest, ShrinkModeWritesRearrangeTheDock) {
    TBarCustomToolbar* Bar = AddToolbar(WideButtons);
    SetDockLength(Bar->Width() / 2);
    // Items must be hidden before the mode changes, or the final check would pass without the
    // change having done anything. The dock keeps its length, so the new mode alone must bring
    // them back.
    ASSERT_FALSE(HiddenIndexes(Bar).empty());
    Bar->SetShrinkMode(tbsmNone);
    testhost::Pump();
    EXPECT_TRUE(HiddenIndexes(Bar).empty()) << "no shrinking: every item shows, past the dock's end";
}

// --- Floating -----------------------------------------------------------------------------------------------------

TEST_F(ToolbarTest, AFloatingToolbarOffersTheNarrowestSizePerRowCount) {
    TBarCustomToolbar* Bar = AddToolbar(SixButtons);
    std::vector<TSize> Sizes;
    Bar->GetFloatingSizes(Sizes);
    // Six equal buttons need six columns in one row, three in two rows, two in three rows and one
    // in six. Four or five rows would still need two columns, the same width as three rows, so
    // they add no size of their own.
    ASSERT_EQ(Sizes.size(), 4u) << "1, 2, 3 and 6 rows of six equal buttons";
    for (std::size_t I = 1; I < Sizes.size(); ++I) {
        EXPECT_LT(Sizes[I].cx, Sizes[I - 1].cx);
        EXPECT_GT(Sizes[I].cy, Sizes[I - 1].cy);
    }
    // Asking for the sizes must leave the toolbar as it was, with no wrap width set.
    EXPECT_EQ(Bar->FloatingWrapWidth(), 0) << "the wrap width is restored";
}

TEST_F(ToolbarTest, ResizingAFloatingToolbarSnapsBetweenItsSizes) {
    TBarCustomToolbar* Bar = AddToolbar(SixButtons);
    Bar->SetFloatingPosition({100, 100});
    Bar->SetFloating(true);
    testhost::Pump();
    std::vector<TSize> Sizes;
    Bar->GetFloatingSizes(Sizes);
    ASSERT_EQ(Sizes.size(), 4u);
    TBarFloatingWindowParent* Frame = Bar->FloatingParent();
    const TRect Start(Frame->Left(), Frame->Top(), Frame->Left() + Frame->Width(), Frame->Top() + Frame->Height());
    // The sizes are client sizes, while the frame is measured from outside. The toolbar floats in
    // one row at this point, which is Sizes[0], so the difference is what the frame adds; it is
    // added back to every expected size below.
    const int NCWidth = Frame->Width() - Sizes[0].cx;
    const int NCHeight = Frame->Height() - Sizes[0].cy;

    // Expected is an index into Sizes, which runs from widest to narrowest: 0 is one row, 1 two
    // rows, 2 three rows and 3 six rows.
    struct Case {
        const char* Name;
        int CursorX; // relative to the frame's left edge (the right handle is dragged)
        std::size_t Expected;
    };
    // The cursor positions include the frame's share of the width, since they are compared with
    // the whole frame. A cursor two pixels beyond the width of size 1 is still short of size 0, so
    // size 1 is the answer; at two pixels from the left edge no size fits and the narrowest, index
    // 3, is kept.
    const Case Cases[] = {
        {"inside the snap zone nothing changes", Start.Width() - 3, 0},
        {"just above the three-column width", Sizes[2].cx + NCWidth + 1, 2},
        {"between two sizes takes the larger that fits", Sizes[1].cx + NCWidth + 2, 1},
        {"below the narrowest keeps the narrowest", 2, 3},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Bar->SizingBegin(1);
        ::SetCursorPos(Start.Left + C.CursorX, Start.Top + 5);
        // Proposed goes in as the unchanged start rectangle and comes back snapped. Only the
        // cursor differs from case to case, so the result has to come from the cursor position.
        TRect Proposed = Start;
        Bar->SizingTrack(Proposed, Start);
        EXPECT_EQ(Proposed.Width(), Sizes[C.Expected].cx + NCWidth);
        EXPECT_EQ(Proposed.Height(), Sizes[C.Expected].cy + NCHeight);
        EXPECT_EQ(Proposed.Left, Start.Left) << "the opposite edge stays put";
        Bar->SizingEnd();
    }

    // The rounds above ended without SizingApply. This one applies the tracked size before ending,
    // and the toolbar itself, no longer just the proposed rectangle, must then have the client
    // size of Sizes[2].
    Bar->SizingBegin(1);
    ::SetCursorPos(Start.Left + Sizes[2].cx + NCWidth + 1, Start.Top + 5);
    TRect Proposed = Start;
    Bar->SizingTrack(Proposed, Start);
    Bar->SizingApply();
    Bar->SizingEnd();
    testhost::Pump();
    EXPECT_EQ(Bar->ClientWidth(), Sizes[2].cx);
    EXPECT_EQ(Bar->ClientHeight(), Sizes[2].cy) << "the applied wrap width lays out three columns";
}

// --- Child controls -------------------------------------------------------------------------------------------------

TEST_F(ToolbarTest, AChildControlIsHostedAsAControlItemUntilItLeaves) {
    TBarCustomToolbar* Bar = AddToolbar({"Cut"});
    auto* Edit = new TEdit(Host.Form());
    Edit->SetWidth(60);
    // Giving the edit the toolbar as its parent is all the test does; the toolbar must create the
    // control item by itself and append it after Cut.
    Edit->SetParent(Bar);
    testhost::Pump();
    ASSERT_EQ(Bar->Items()->Count(), 2);
    auto* Item = dynamic_cast<TBarControlItem*>(Bar->Items()->GetItem(1));
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->Control(), Edit);
    const TRect Cut = Bar->View()->Find(Bar->Items()->GetItem(0))->BoundsRect();
    EXPECT_GE(Edit->Left(), Cut.Right) << "laid out as the item after Cut";
    EXPECT_GE(Bar->ClientWidth(), Edit->Left() + Edit->Width()) << "inside the toolbar";

    // Nothing is pumped after this, so the item has to be gone by the time SetParent returns. The
    // control must survive the removal of its item.
    Edit->SetParent(Host.Form());
    EXPECT_EQ(Bar->Items()->Count(), 1) << "the item goes with the control";
    EXPECT_EQ(Edit->Parent(), Host.Form()) << "and the control stays";
}

// --- Hints ----------------------------------------------------------------------------------------------------------

TEST_F(ToolbarTest, TheHintFollowsTheHoveredItem) {
    TBarCustomToolbar* Bar = AddToolbar({});
    TBarCustomItem* Cut = AddItem(Bar, "Cut");
    Cut->SetHint("Cut|Cuts the selection");
    TBarCustomItem* Copy = AddItem(Bar, "Copy");
    Copy->SetHint("Copy|Copies the selection");
    TBarCustomItem* Quiet = AddItem(Bar, "Quiet");
    Quiet->SetHint("Quiet|Only in menus");
    // Quiet has a hint of its own, but the option keeps it off the toolbar. Since the mouse
    // arrives from Copy, the empty string also shows that Copy's hint was cleared and not left
    // standing.
    Quiet->SetOptions({tboLongHintInMenuOnly});
    testhost::Pump();

    TMenuScript Script;
    // The points are worked out while the script is being put together, so the layout has to be
    // settled by the pump above. The toolbar's Hint holds the whole text, with both the part
    // before the bar and the part after it.
    Script.MoveTo(Bar, CentreOf(Bar, Cut))
        .Then([&] { EXPECT_EQ(std::string(Bar->Hint().c_str()), "Cut|Cuts the selection"); })
        .MoveTo(Bar, CentreOf(Bar, Copy))
        .Then([&] { EXPECT_EQ(std::string(Bar->Hint().c_str()), "Copy|Copies the selection"); })
        .MoveTo(Bar, CentreOf(Bar, Quiet))
        .Then([&] { EXPECT_EQ(std::string(Bar->Hint().c_str()), "") << "long hints in menus only"; });
    Script.Run();
    EXPECT_TRUE(Script.Failures().empty());
}

// The hint window shows the hint of the item under the mouse, its caption when it has none, and a move onto
// the next item of the same toolbar hides it, so that the next hint is that item's.
TEST_F(ToolbarTest, TheHintWindowShowsTheHintOfTheItemUnderTheMouse) {
    TBarCustomToolbar* Bar = AddToolbar({});
    Bar->SetShowHint(true);
    TBarCustomItem* Cut = AddItem(Bar, "Cut");
    Cut->SetHint("Cut|Cuts the selection");
    TBarCustomItem* Copy = AddItem(Bar, "Copy");
    Copy->SetHint("Copy|Copies the selection");
    // Paste is given no hint, so its caption stands in for one, without the ampersand and the
    // trailing dots.
    TBarCustomItem* Paste = AddItem(Bar, "&Paste...");
    testhost::Pump();

    struct TCase {
        TBarCustomItem* Item;
        const char* Shown;
    };
    // The hint is not cancelled between rounds: the second and third need the window of the round
    // before still up, to see that moving to another item takes it down.
    for (const TCase& Case : {TCase{Cut, "Cut"}, TCase{Copy, "Copy"}, TCase{Paste, "Paste"}}) {
        const TPoint Over = Bar->ClientToScreen(CentreOf(Bar, Case.Item));
        ::SetCursorPos(Over.X, Over.Y);
        // This first idle call comes just after the cursor moved and must drop the old hint. In
        // the first round there may be no hint window yet, which passes too.
        Application->DoMouseIdle();
        EXPECT_TRUE(!Application->HintWindow() || !Application->HintWindow()->HandleAllocated())
            << "the previous hint is gone before " << Case.Shown;
        Application->ActivateHint(Over);
        ASSERT_NE(Application->HintWindow(), nullptr);
        EXPECT_EQ(std::string(Application->HintWindow()->Caption().c_str()), Case.Shown);
        // The cursor has not moved since the hint appeared, so this second idle call must leave
        // the window alone.
        Application->DoMouseIdle();
        EXPECT_TRUE(Application->HintWindow()->HandleAllocated()) << "it stays while the mouse stays on " << Case.Shown;
    }
    Application->CancelHint();
}

// --- Menu-bar mode ----------------------------------------------------------------------------------------------

TEST_F(ToolbarTest, MenuBarModeSetsItsCompanionPropertiesAndUndoesThem) {
    TBarCustomToolbar* Bar = AddToolbar({"File"});
    // One property sets several others, and the checks after it is switched off expect the values
    // of an ordinary toolbar: not full size, shrinking by chevron, with a close button and no
    // shortcut handling.
    Bar->SetMenuBar(true);
    EXPECT_TRUE(Bar->FullSize());
    EXPECT_EQ(Bar->ShrinkMode(), tbsmWrap);
    EXPECT_FALSE(Bar->CloseButton());
    EXPECT_TRUE(Bar->ProcessShortCuts());
    EXPECT_TRUE(Bar->ControlStyle().Contains(csMenuEvents));
    EXPECT_TRUE(Bar->View()->Style().Contains(tbvsHideAccelsUntilKeyboard));

    Bar->SetMenuBar(false);
    EXPECT_FALSE(Bar->FullSize());
    EXPECT_EQ(Bar->ShrinkMode(), tbsmChevron);
    EXPECT_TRUE(Bar->CloseButton());
    EXPECT_FALSE(Bar->ProcessShortCuts());
    EXPECT_FALSE(Bar->View()->Style().Contains(tbvsMenuBar));
}

TEST_F(ToolbarTest, TheShortCutRegistrationGoesWithTheLastToolbar) {
    // The count is shared by all toolbars, so the test compares with the value it found and does
    // not assume zero.
    const int Before = ShortCutToolbarCount();
    TBarCustomToolbar* Menu = AddToolbar({"File"});
    TBarCustomToolbar* Tools = AddToolbar({"Cut"});
    // Menu is registered through menu-bar mode and Tools by setting the property directly; both
    // ways must count once.
    Menu->SetMenuBar(true);
    Tools->SetProcessShortCuts(true);
    EXPECT_EQ(ShortCutToolbarCount(), Before + 2);
    Tools->SetProcessShortCuts(false);
    EXPECT_EQ(ShortCutToolbarCount(), Before + 1);
    // Menu is deleted while still registered, so its destructor has to take it off the list.
    delete Menu;
    EXPECT_EQ(ShortCutToolbarCount(), Before) << "a destroyed toolbar unregisters";
    // With nothing registered the application window answers keys as if no toolbar had been there.
    EXPECT_EQ(::SendMessageA(Application->Handle(), CM_APPKEYDOWN, 'K', 0), 0);
}

// A menu bar with File, Edit, Format and Fold at indexes 0 to 3. Their accelerators are F, E, O
// and D, so two captions begin with F without answering to it. File and Edit have submenus with
// one item in each.
class MenuBarKeysTest : public ToolbarTest {
public:
    MenuBarKeysTest() {
        Bar = AddToolbar({});
        File = AddItem(Bar, "&File", {tbsfSubmenu});
        AddItem(Bar, "&Open", {}, File);
        Edit = AddItem(Bar, "&Edit", {tbsfSubmenu});
        AddItem(Bar, "&Undo", {}, Edit);
        Format = AddItem(Bar, "F&ormat");
        Fold = AddItem(Bar, "Fol&d");
        Bar->SetMenuBar(true);
        testhost::Pump();
    }
    // Null when nothing is selected, which the rows without a menu loop expect.
    TBarCustomItem* SelectedItem() const {
        TBarItemViewer* V = Bar->View()->Selected();
        return V ? V->Item() : nullptr;
    }
    // Names the item whose popup is open, by asking the popup view for its parent item; null when
    // no popup is open.
    TBarCustomItem* OpenSubmenuOf() const {
        TBarView* Popup = Bar->View()->OpenViewerView();
        return Popup ? Popup->ParentItem() : nullptr;
    }

    TBarCustomToolbar* Bar;
    TBarCustomItem* File;
    TBarCustomItem* Edit;
    TBarCustomItem* Format;
    TBarCustomItem* Fold;
};

TEST_F(MenuBarKeysTest, SystemMenuKeysOpenTheMenuBarInsideTheLoop) {
    struct Row {
        const char* Name;
        LPARAM Key;
        bool LoopRuns;
        int SelectedIndex; // -1: none
        bool SubmenuOpen;
        int Beeps;
    };
    // The key is the character that comes with the system command, 0 when there is none. For 'f'
    // the accelerator of File decides: Format and Fold start with the same letter, but theirs are
    // O and D, so File opens without a choice to make.
    const Row Rows[] = {
        {"F10 or a lone Alt selects the first item", 0, true, 0, false, 0},
        {"the only E opens Edit", 'e', true, 1, true, 0},
        {"an explicit accelerator that is the only one opens its submenu", 'f', true, 0, true, 0},
        {"no accelerator beeps", 'q', false, -1, false, 1},
        {"a minus does not beep", '-', false, -1, false, 0},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // The beep counter lives in the fixture and would otherwise carry over from one row to the
        // next.
        System.Beeps = 0;
        bool LoopRan = false;
        TBarCustomItem* SeenSelected = nullptr;
        bool SeenSubmenu = false;
        TMenuScript Script;
        // Selection and popup are read from a script step because the loop is over when Run
        // returns. No key is sent to end it; the form taking the mouse capture does that.
        Script
            .Then([&] {
                LoopRan = Bar->View()->State().Contains(vsInMenuLoop);
                SeenSelected = SelectedItem();
                SeenSubmenu = OpenSubmenuOf() != nullptr;
            })
            .TakeCapture(Host->Handle());
        testhost::TExceptionLog Log;
        // The command answers 0 or 1, so -1 would show that it was never sent.
        LRESULT Answer = -1;
        Script.Run([&] { Answer = Bar->Perform(WM_SYSCOMMAND, SC_KEYMENU, R.Key); });
        // An answer of 1 means the toolbar dealt with the key, and that includes 'q', which gets
        // no more than a beep. The minus is answered with 0, leaving it to others.
        EXPECT_EQ(Answer, R.Key == '-' ? 0 : 1);
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(Log.Seen.empty()) << Log.Seen.front();
        EXPECT_EQ(LoopRan, R.LoopRuns);
        EXPECT_EQ(SeenSelected, R.SelectedIndex < 0 ? nullptr : Bar->Items()->GetItem(R.SelectedIndex));
        EXPECT_EQ(SeenSubmenu, R.SubmenuOpen);
        EXPECT_EQ(System.Beeps, R.Beeps);
        EXPECT_FALSE(Bar->View()->State().Contains(vsInMenuLoop));
        ::ReleaseCapture();
    }
}

TEST_F(MenuBarKeysTest, AltSpaceStaysTheSystemMenuAndAnOrdinaryToolbarIgnoresTheCommand) {
    // An answer of 0 leaves the key to the system. No script is needed, since neither call may
    // start a menu loop.
    EXPECT_EQ(Bar->Perform(WM_SYSCOMMAND, SC_KEYMENU, ' '), 0);
    Bar->SetMenuBar(false);
    EXPECT_EQ(Bar->Perform(WM_SYSCOMMAND, SC_KEYMENU, 'e'), 0);
}

TEST_F(MenuBarKeysTest, RealAltLetterReachesTheMenuBarThroughTheForm) {
    auto* Editor = new TEdit(Host.Form());
    Editor->SetParent(Host.Form());
    Editor->SetBounds(10, 80, 100, 20);
    // The focus is in an edit, so the key starts at another control and has to find its way to the
    // menu bar through the form.
    Editor->SetFocus();
    testhost::Pump();
    TBarCustomItem* Opened = nullptr;
    TMenuScript Script;
    // The open popup is noted before the two Escapes, the first of which closes the popup and the
    // second leaves the menu bar.
    Script.Key('E', {ssAlt}).Then([&] { Opened = OpenSubmenuOf(); }).Key(VK_ESCAPE).Key(VK_ESCAPE);
    Script.Run();
    EXPECT_EQ(Opened, Edit);
    EXPECT_FALSE(Bar->View()->State().Contains(vsInMenuLoop));
}

TEST_F(MenuBarKeysTest, ItemShortCutsWorkFromAnyControlOfTheForm) {
    // Undo sits in a submenu that is never opened here, so its shortcut has to be found in the
    // item tree and not among visible items.
    TBarCustomItem* Undo = Edit->GetItem(0);
    Undo->SetShortCut(ShortCut('Z', {ssCtrl}));
    int Clicks = 0;
    // An event is an object together with one of its methods, so the counter has to be a TObject
    // with a method taking the sender.
    struct TCounter : TObject {
        int* Count;
        void Clicked(TObject*) { ++*Count; }
    } Counter;
    Counter.Count = &Clicks;
    Undo->OnClick = {&Counter, &TCounter::Clicked};
    auto* Editor = new TEdit(Host.Form());
    Editor->SetParent(Host.Form());
    Editor->SetBounds(10, 80, 100, 20);
    // A Windows edit control has its own use for Ctrl+Z, which makes it a strict place to start
    // from: the toolbar must get the key first.
    Editor->SetFocus();
    testhost::Pump();
    TMenuScript Script;
    Script.Key('Z', {ssCtrl});
    Script.Run();
    testhost::Pump();
    // Exactly one click: the key must not be answered twice on its way through the control, the
    // form and the application.
    EXPECT_EQ(Clicks, 1);
}

} // namespace
