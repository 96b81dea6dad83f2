// Tests of views: one viewer per item kept current from the item tree, and the layout of the viewers in
// horizontal, vertical and popup views (rows, wrapping, separators, same width, right alignment, stretching,
// chevron hiding, popup scrolling), with every size computed from the font the view really uses.
#include "tests/toolbars/win/BarViewTestSupport.h"

#include "toolbars/BarCommon.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace bartest;

namespace {

// What a toolbar-style text item measures: 6 around, caption plus 6 along.
TSize ToolbarItemSize(const AnsiString& Caption) {
    // With a font 13 high, a caption 30 wide gives an item of 42 by 19.
    return {TextWidth(Caption) + 12, ViewFontMetrics().tmHeight + 6};
}

// The height of a menu row without images.
int MenuRowHeight() {
    // Menu rows count the font's external leading, which toolbar items leave out. A font 13 high
    // without leading gives rows of 17.
    const TEXTMETRICA Metrics = ViewFontMetrics();
    return Metrics.tmHeight + Metrics.tmExternalLeading + 4;
}

// The fixture holds one toolbar-style view in a host window on a real form; tests of popup views
// create a second host of their own. Expected sizes are computed from the view's font, so the
// tests do not depend on which font the machine supplies.
class ViewLayoutTest : public ::testing::Test {
public:
    // Find throws for an item without a viewer, so a wrong item ends the test with an exception
    // and not with a null pointer.
    TBarItemViewer* V(TBarCustomItem* Item) const { return Bar->View()->Find(Item); }
    // The rectangle is returned by value, so one kept by a test still holds the old position after
    // another layout.
    TRect R(TBarCustomItem* Item) const { return V(Item)->BoundsRect(); }
    // Lays out afresh from a least size and answers the laid-out size.
    TPoint Layout(TPoint Least = {}) {
        // The view is marked as out of date first, so that the layout is really computed again.
        // UpdatePositions reads Least as the smallest size allowed and overwrites it with the size
        // reached.
        Bar->View()->InvalidatePositions();
        Bar->View()->UpdatePositions(Least);
        return Least;
    }
    // The items come in viewer order, with hidden separators, invisible items and those behind the
    // chevron left out.
    std::vector<TBarCustomItem*> ShownItems() const {
        std::vector<TBarCustomItem*> Items;
        for (int I = 0; I < Bar->View()->ViewerCount(); ++I)
            if (Bar->View()->Viewers(I)->Show())
                Items.push_back(Bar->View()->Viewers(I)->Item());
        return Items;
    }

    TPinnedSystem System;
    testhost::THost Host;
    // The initializer uses Host, so Bar has to stay declared after it.
    TViewHost* Bar = new TViewHost(Host.Form());
};

// --- The viewer list ---------------------------------------------------------------------------------------------

TEST_F(ViewLayoutTest, ViewersFollowTheItemTree) {
    TBarCustomItem* A = Bar->AddItem("A");
    TBarCustomItem* C = Bar->AddItem("C");
    auto Items = [this] {
        std::vector<TBarCustomItem*> Result;
        for (int I = 0; I < Bar->View()->ViewerCount(); ++I)
            Result.push_back(Bar->View()->Viewers(I)->Item());
        return Result;
    };
    auto* B = new TFlagItem(Bar);
    // B goes in at index 1, between two items that already have viewers, so its viewer must be
    // inserted there and not appended.
    Bar->Root()->Insert(1, B);
    EXPECT_EQ(Items(), (std::vector<TBarCustomItem*>{A, B, C})) << "inserted before its next sibling";
    EXPECT_EQ(Bar->View()->HighestPriorityViewer()->Item(), B) << "a new item is the most recently used";
    // Moving index 0 to index 2 takes A from the front to the end; B and C each move up one place.
    Bar->Root()->Move(0, 2);
    EXPECT_EQ(Items(), (std::vector<TBarCustomItem*>{B, C, A}));
    delete C;
    EXPECT_EQ(Items(), (std::vector<TBarCustomItem*>{B, A}));
    // Find and IndexOf differ on something they do not know: Find throws, while IndexOf answers
    // -1.
    EXPECT_THROW(Bar->View()->Find(C), EBarItemError);
    EXPECT_EQ(Bar->View()->IndexOf(nullptr), -1);
}

TEST_F(ViewLayoutTest, InlineGroupsShowTheirChildrenInPlaceTenLevelsDeep) {
    TBarCustomItem* Before = Bar->AddItem("Before");
    TBarCustomItem* Parent = Bar->Root();
    std::vector<TBarCustomItem*> Leaves;
    // Each group holds its leaf and then the next group, so the leaf of level N lies inside N
    // groups. The viewers run Before, group 1, Leaf1, group 2, Leaf2 and so on, with After at the
    // end.
    for (int Level = 1; Level <= 11; ++Level) {
        TBarCustomItem* Group = Bar->AddItem("", {tbsfInlineGroup}, Parent);
        Leaves.push_back(Bar->AddItem("Leaf" + std::to_string(Level), {}, Group));
        Parent = Group;
    }
    TBarCustomItem* After = Bar->AddItem("After");
    // Leaves counts from 0, so Leaves[9] is Leaf10, the last one to get a viewer. The eleventh
    // group still has a viewer, being a child of the tenth; its own child has none.
    EXPECT_EQ(V(Leaves[9])->GroupLevel(), 10) << "inside ten nested groups";
    EXPECT_THROW(V(Leaves[10]), EBarItemError) << "the eleventh level gets no viewers";
    Layout();
    EXPECT_LT(R(Before).Right, R(Leaves[0]).Right);
    EXPECT_LT(R(Leaves[9]).Right, R(After).Right) << "group children stand where the group is";
    EXPECT_FALSE(V(Leaves[0])->Item()->Parent() == Bar->Root());
    // A child added to a group later joins it in place.
    TBarCustomItem* Late = Bar->AddItem("Late", {}, Leaves[0]->Parent());
    // Late joins the first group behind everything nested in it. After Leaf1 come groups 2 to 10
    // with their leaves, 18 viewers, and then group 11 without a visible child: 19 in all, and
    // Late is the next.
    EXPECT_EQ(Bar->View()->IndexOf(V(Late)), Bar->View()->IndexOf(V(Leaves[0])) + 1 + 19);
}

// --- Rows ------------------------------------------------------------------------------------------------------

TEST_F(ViewLayoutTest, AHorizontalRowPlacesItemsSideBySideCentredAcross) {
    TBarCustomItem* A = Bar->AddItem("&Alpha");
    TBarCustomItem* B = Bar->AddItem("Be");
    TImageList Images(Bar);
    Images.SetWidth(16);
    // An image of 40 makes this item the tallest, so the row's height comes from it and the text
    // items have room to be centred.
    Images.SetHeight(40);
    TBarCustomItem* Tall = Bar->AddItem("");
    Tall->SetImages(&Images);
    Tall->SetImageIndex(0);
    const TPoint Size = Layout();
    const TSize SizeA = ToolbarItemSize("&Alpha");
    const int RowHeight = 40 + 6;
    // With a font 13 high the text item is 19 high in a row of 46, so it starts at (46 - 19) / 2 =
    // 13.
    EXPECT_EQ(R(A), Bounds(0, (RowHeight - SizeA.cy) / 2, SizeA.cx, SizeA.cy));
    EXPECT_EQ(R(B).Left, R(A).Right);
    EXPECT_EQ(R(Tall), Bounds(R(B).Right, 0, 6 + 16 + 1, RowHeight)) << "image only: 6 + image width + 1";
    EXPECT_EQ(Size, (TPoint{R(Tall).Right, RowHeight}));
    // No least size was asked for, so the size reached and the view's base size are the same.
    EXPECT_EQ(Bar->View()->BaseSize(), Size);
}

TEST_F(ViewLayoutTest, SeparatorsShowOnlyBetweenItems) {
    TBarSeparatorItem* Leading = Bar->AddSeparator();
    TBarCustomItem* A = Bar->AddItem("A");
    TBarSeparatorItem* Middle = Bar->AddSeparator();
    TBarSeparatorItem* Twin = Bar->AddSeparator();
    TBarCustomItem* Hidden = Bar->AddItem("Hidden");
    // The invisible item must count as absent. Otherwise the separator after it would seem to
    // divide Hidden from B, and two lines would stand side by side.
    Hidden->SetVisible(false);
    TBarSeparatorItem* AfterHidden = Bar->AddSeparator();
    TBarCustomItem* B = Bar->AddItem("B");
    TBarSeparatorItem* Trailing = Bar->AddSeparator();
    Layout();
    // Of five separators one is left: Leading has nothing before it, Trailing nothing after it,
    // and Twin and AfterHidden follow Middle with no visible item in between.
    EXPECT_EQ(ShownItems(), (std::vector<TBarCustomItem*>{A, Middle, B}));
    // The casts give all entries one type, which a braced list in a range-based loop needs.
    for (TBarCustomItem* Gone : {static_cast<TBarCustomItem*>(Leading), static_cast<TBarCustomItem*>(Twin),
                                 static_cast<TBarCustomItem*>(AfterHidden), static_cast<TBarCustomItem*>(Trailing)})
        EXPECT_FALSE(V(Gone)->Show());
    EXPECT_EQ(R(Middle), (TRect{R(A).Right, 0, R(A).Right + 6, R(A).Height()})) << "full height, 6 wide";
}

TEST_F(ViewLayoutTest, WrappingBreaksRowsAndTurnsSeparatorsIntoLines) {
    TBarCustomItem* A = Bar->AddItem("One");
    TBarCustomItem* B = Bar->AddItem("Two");
    TBarSeparatorItem* Break = Bar->AddSeparator();
    TBarCustomItem* C = Bar->AddItem("Three");
    const TSize One = ToolbarItemSize("One");
    const TSize Two = ToolbarItemSize("Two");
    const TSize Three = ToolbarItemSize("Three");
    // Room for One and Two and the separator, but not for Three after them.
    const int Wrap = One.cx + Two.cx + 6 + Three.cx - 1;
    Bar->View()->SetWrapOffset(Wrap);
    TPoint Unwrapped;
    TPoint Size{};
    int Lines = 0;
    Bar->View()->CalculatePositions(true, tbvoHorizontal, Wrap, 0, 0, Unwrapped, Size, Lines);
    EXPECT_EQ(Lines, 2);
    // Unwrapped reports the size the view would have in a single row, whatever the wrap length.
    EXPECT_EQ(Unwrapped, (TPoint{One.cx + Two.cx + 6 + Three.cx, One.cy}));
    EXPECT_EQ(R(B).Left, One.cx);
    // The separator where the row breaks turns from an upright bar into a line of its own between
    // the rows, so the second row starts 6 pixels further down.
    EXPECT_TRUE(V(Break)->LineSeparator());
    EXPECT_EQ(R(Break), (TRect{0, One.cy, Wrap, One.cy + 6})) << "a line across the whole width, 6 high";
    EXPECT_EQ(R(C), Bounds(0, One.cy + 6, Three.cx, Three.cy));
    EXPECT_EQ(Size, (TPoint{Wrap, One.cy + 6 + Three.cy})) << "a wrapped row takes the wrap length";
    // Without a separator to break at, the row wraps before the item that does not fit.
    delete Break;
    Size = {};
    // The room is exactly One plus Two, so both must still fit and Three alone moves down. With no
    // line between the rows, the second starts straight below the first.
    Bar->View()->CalculatePositions(true, tbvoHorizontal, One.cx + Two.cx, 0, 0, Unwrapped, Size, Lines);
    EXPECT_EQ(Lines, 2);
    EXPECT_EQ(R(C), Bounds(0, One.cy, Three.cx, Three.cy));
    (void)A;
}

TEST_F(ViewLayoutTest, AVerticalViewStacksAndMirrorsItsColumns) {
    TBarCustomItem* A = Bar->AddItem("One");
    TBarCustomItem* B = Bar->AddItem("Two");
    TBarCustomItem* C = Bar->AddItem("Three");
    // Without this option the captions could be turned in a vertical view, and ToolbarItemSize,
    // which measures upright text, would not give their width.
    for (TBarCustomItem* Item : {A, B, C})
        Item->SetOptions({tboNoRotation});
    Bar->View()->SetOrientation(tbvoVertical);
    Layout();
    // The column is as wide as its widest item, Three, and the narrower ones are centred in it.
    const int Width = ToolbarItemSize("Three").cx;
    EXPECT_EQ(R(A).Top, 0);
    EXPECT_EQ(R(B).Top, R(A).Bottom);
    EXPECT_EQ(R(C).Top, R(B).Bottom);
    EXPECT_EQ(R(A).Left, (Width - R(A).Width()) / 2) << "centred across the column";
    // Two columns: the first one goes to the right.
    Bar->View()->SetWrapOffset(R(B).Bottom);
    const TPoint Size = Layout();
    EXPECT_EQ(R(C).Top, 0);
    // The second column stands at the left edge and the first to its right, so a new column pushes
    // the earlier one rightwards.
    EXPECT_EQ(R(C).Left, 0);
    EXPECT_GT(R(A).Left, R(C).Left);
    EXPECT_EQ(Size.X, R(A).Right);
}

TEST_F(ViewLayoutTest, APopupViewMakesEveryMenuItemAsWideAsTheWidest) {
    // The false makes this a popup view, with menu rows in place of toolbar items.
    TViewHost* Menu = new TViewHost(Host.Form(), false);
    TBarCustomItem* Short = Menu->AddItem("Go");
    TBarCustomItem* Long = Menu->AddItem("A much longer caption\tCtrl+L");
    TBarSeparatorItem* Line = Menu->AddSeparator();
    TBarCustomItem* Last = Menu->AddItem("Last");
    TPoint Size{};
    Menu->View()->UpdatePositions(Size);
    const int Row = MenuRowHeight();
    // The tab splits the caption from the shortcut text, which gets a column of its own. Caption
    // and shortcut widths are joined by three row heights in all, as the two sixes cancel out:
    // with rows of 17, a caption of 100 and a shortcut of 30 the width is 100 + 30 + 51 = 181.
    const int LongWidth = TextWidth("A much longer caption") + 2 * Row + 6 + TextWidth("Ctrl+L") + Row - 6;
    // This hides the fixture's R, which looks in the toolbar's view and would throw for items of
    // this menu.
    auto R = [Menu](TBarCustomItem* Item) { return Menu->View()->Find(Item)->BoundsRect(); };
    EXPECT_EQ(R(Short), (TRect{0, 0, LongWidth, Row}));
    EXPECT_EQ(R(Long), (TRect{0, Row, LongWidth, 2 * Row}));
    // A separator takes two thirds of the font height, rounded up: for a font 13 high, 26 / 3
    // gives 9.
    EXPECT_EQ(R(Line).Height(), DivideRoundingUp(2 * ViewFontMetrics().tmHeight, 3));
    EXPECT_EQ(R(Last).Top, R(Line).Bottom);
    EXPECT_EQ(Size, (TPoint{LongWidth, R(Last).Bottom}));
}

TEST_F(ViewLayoutTest, RightAlignedItemsGoToTheFarEdgeAndStretchedOnesTakeTheRowHeight) {
    TBarCustomItem* A = Bar->AddItem("A");
    TBarCustomItem* Right = Bar->AddItem("Right", {tbsfRightAlign});
    TBarCustomItem* After = Bar->AddItem("After");
    TImageList Images(Bar);
    Images.SetHeight(30);
    TBarCustomItem* Tall = Bar->AddItem("");
    Tall->SetImages(&Images);
    Tall->SetImageIndex(0);
    TBarCustomItem* Stretched = Bar->AddItem("S", {tbsfStretch});
    // The items need less than 300, so there is spare length; without it right alignment would
    // show no effect.
    const TPoint Size = Layout({300, 0});
    EXPECT_EQ(Size.X, 300);
    EXPECT_EQ(R(A).Left, 0);
    EXPECT_EQ(R(Stretched).Right, 300) << "the last item of the row ends at the far edge";
    // Right takes the items after it along to the far edge: they stay joined, and the gap opens
    // between A and Right.
    EXPECT_EQ(R(After).Left, R(Right).Right);
    EXPECT_EQ(R(Right).Left, 300 - (R(Stretched).Right - R(Right).Left));
    EXPECT_EQ(R(Stretched).Top, 0);
    // The image of 30 plus 6 sets the height of the row. Stretched fills it from the top, while A,
    // without the flag, keeps the height of its text.
    EXPECT_EQ(R(Stretched).Height(), 36) << "stretched across the row";
    EXPECT_EQ(R(A).Height(), ToolbarItemSize("A").cy);
}

TEST_F(ViewLayoutTest, SameWidthItemsTakeTheWidthOfTheWidest) {
    TImageList Images(Bar);
    TBarCustomItem* Narrow = Bar->AddItem("N");
    TBarCustomItem* Wide = Bar->AddItem("Very wide");
    TBarCustomItem* Plain = Bar->AddItem("P");
    // Plain is left out of the loop, so it shows that an item without the option neither widens
    // nor counts.
    for (TBarCustomItem* Item : {Narrow, Wide}) {
        Item->SetOptions({tboImageAboveCaption, tboSameWidth});
        Item->SetImages(&Images);
        Item->SetImageIndex(0);
    }
    Layout();
    EXPECT_EQ(R(Narrow).Width(), R(Wide).Width());
    EXPECT_EQ(R(Wide).Width(), ToolbarItemSize("Very wide").cx);
    // The list keeps its default image size, which adds 16 to the height of the text item.
    EXPECT_EQ(R(Narrow).Height(), ToolbarItemSize("N").cy + 16) << "the image above the caption";
    EXPECT_EQ(R(Plain).Width(), ToolbarItemSize("P").cx);
}

TEST_F(ViewLayoutTest, AnEmptyViewKeepsASize) {
    // The view has an item but nothing to show. It falls back on a fixed size that owes nothing to
    // the font, so that an empty toolbar does not shrink to nothing.
    Bar->AddItem("Invisible")->SetVisible(false);
    EXPECT_EQ(Layout(), (TPoint{23, 22}));
    EXPECT_EQ(Bar->View()->BaseSize(), (TPoint{23, 22}));
}

// --- Chevron ---------------------------------------------------------------------------------------------------

// A toolbar view with a chevron item, as the toolbar's own view has.
class TChevronView : public TBarView {
    QUILL_CLASS(TChevronView, TBarView)

public:
    // The parameters must match the list in the class reference used by the test below, because
    // the host creates the view through it. While TBarView's constructor runs, ChevronItem still
    // resolves to the base class, so fChevron is not read before it is set.
    TChevronView(TComponent* AOwner, TBarView* ParentView, TBarCustomItem* ParentItem, TWinControl* Window,
                 bool IsToolbar, bool Customizing, bool UsePriorityList)
        : TBarView(AOwner, ParentView, ParentItem, Window, IsToolbar, Customizing, UsePriorityList),
          fChevron(new TFlagItem(this, {tbsfSubmenu})) {}
    TBarCustomItem* ChevronItem() override { return fChevron; }

private:
    TBarCustomItem* fChevron;
};

TEST_F(ViewLayoutTest, TheChevronHidesTheLeastRecentlyUsedItemsFirst) {
    TViewHost* Tools = new TViewHost(Host.Form(), true,
                                     TBarClassRef<TBarView, TComponent*, TBarView*, TBarCustomItem*, TWinControl*, bool,
                                                  bool, bool>::Of<TChevronView>());
    TBarView* View = Tools->View();
    TBarCustomItem* A = Tools->AddItem("Aaa");
    TBarCustomItem* B = Tools->AddItem("Bbb");
    TBarSeparatorItem* Line = Tools->AddSeparator();
    TBarCustomItem* C = Tools->AddItem("Ccc");
    auto Shown = [View](TBarCustomItem* Item) { return View->Find(Item)->Show(); };
    auto Hidden = [View](TBarCustomItem* Item) { return View->Find(Item)->HiddenByChevron(); };
    // The items came in A, B, C: each new one went to the front, so A is hidden first.
    const int Each = ToolbarItemSize("Aaa").cx;
    const int Chevron = 12;
    View->SetChevronSize(Chevron);
    // The room is for two items, the separator and the chevron. With items of 30 that is 60 + 6 +
    // 12 = 78, while all three need 96. Hiding A leaves 66, and the chevron fills the rest, from
    // 66 to 78.
    View->SetChevronOffset(2 * Each + 6 + Chevron);
    TPoint Size{};
    View->UpdatePositions(Size);
    EXPECT_TRUE(Hidden(A));
    EXPECT_TRUE(Shown(B) && Shown(Line) && Shown(C));
    EXPECT_TRUE(View->ChevronItem()->Enabled()) << "an item went behind the chevron";
    const TRect ChevronRect = View->Find(View->ChevronItem())->BoundsRect();
    EXPECT_EQ(ChevronRect, (TRect{2 * Each + 6, 0, 2 * Each + 6 + Chevron, Size.Y}));
    // Using A makes it the most recent: B, the least recent now, is hidden instead.
    View->PromoteViewer(View->Find(A));
    EXPECT_TRUE(Shown(A) && Shown(Line) && Shown(C));
    EXPECT_TRUE(Hidden(B));
    EXPECT_FALSE(Hidden(A));
    // However short the room, one item stays.
    View->SetChevronOffset(1);
    View->InvalidatePositions();
    View->ValidatePositions();
    // The first cast turns the sum into a count of shown items.
    EXPECT_EQ(static_cast<int>(Shown(A)) + Shown(B) + Shown(C), 1);
    EXPECT_TRUE(Shown(A)) << "the most recently used stays";
    // Zero lifts the limit, so everything comes back and the chevron has no reason to show.
    View->SetChevronOffset(0);
    View->InvalidatePositions();
    View->ValidatePositions();
    EXPECT_TRUE(Shown(A) && Shown(B) && Shown(C));
    EXPECT_FALSE(View->Find(View->ChevronItem())->Show()) << "no chevron when everything fits";
}

// --- Popup scrolling ------------------------------------------------------------------------------------------------

TEST_F(ViewLayoutTest, ATooTallPopupScrollsBetweenArrowZones) {
    TViewHost* Menu = new TViewHost(Host.Form(), false);
    TBarView* View = Menu->View();
    std::vector<TBarCustomItem*> Items;
    for (int I = 0; I < 10; ++I)
        Items.push_back(Menu->AddItem("Item " + std::to_string(I)));
    const int Row = MenuRowHeight();
    // Ten rows in the room of five, so half of the menu at least has to wait its turn.
    const int MaxHeight = 5 * Row;
    View->SetMaxHeight(MaxHeight);
    TPoint Size{};
    View->UpdatePositions(Size);
    EXPECT_EQ(Size.Y, MaxHeight);
    EXPECT_FALSE(View->ShowUpArrow());
    EXPECT_TRUE(View->ShowDownArrow());
    auto Visible = [&] {
        std::vector<int> Shown;
        for (int I = 0; I < 10; ++I)
            if (View->Find(Items[static_cast<std::size_t>(I)])->Show())
                Shown.push_back(I);
        return Shown;
    };
    // The arrow zone takes 19 pixels off the height. With rows of 17 the limit is 85, which leaves
    // 66 and room for three whole rows; the fourth would reach into the zone and is hidden.
    const int Fit = (MaxHeight - 19) / Row;
    ASSERT_EQ(Visible().size(), static_cast<std::size_t>(Fit)) << "items crossing the arrow zone are hidden";
    EXPECT_TRUE(View->Find(Items[static_cast<std::size_t>(Fit)])->ClippedByScroll());
    View->Scroll(true);
    EXPECT_TRUE(View->ShowUpArrow());
    // One step brings the first hidden item fully into view. With the same numbers it ends at 4 *
    // 17 = 68, the zone starts at 66, and the view scrolls by 2 and not by a whole row.
    EXPECT_EQ(View->ScrollOffset(), (Fit + 1) * Row - (MaxHeight - 19)) << "scrolled by the first hidden item";
    // Twenty steps are more than ten items can use; those past the end must change nothing.
    for (int I = 0; I < 20; ++I)
        View->Scroll(true);
    EXPECT_FALSE(View->ShowDownArrow()) << "at the end there is nothing more below";
    EXPECT_EQ(Visible().back(), 9);
    // With the down arrow gone its zone is free again, so the last item ends at the very bottom.
    EXPECT_EQ(View->Find(Items[9])->BoundsRect().Bottom, MaxHeight);
    // Selecting a hidden item by key brings it into view.
    View->Select(View->Find(Items[0]), false);
    // Selecting does not by itself promise that the item can be seen, so the scrolling is asked
    // for separately. For the first item it must go all the way back, which also removes the up
    // arrow.
    View->ScrollSelectedIntoView();
    EXPECT_TRUE(View->Find(Items[0])->Show());
    EXPECT_FALSE(View->ShowUpArrow());
}

// --- Repainting -----------------------------------------------------------------------------------------------------

TEST_F(ViewLayoutTest, OnlyALayoutThatChangesSomethingRepaints) {
    TBarCustomItem* A = Bar->AddItem("A");
    Bar->View()->ValidatePositions();
    // Paints still waiting from the set-up are worked off first, or they would be counted against
    // the steps below.
    testhost::Pump();
    const int Before = Bar->PaintCount();
    TPoint Size{};
    Bar->View()->UpdatePositions(Size);
    EXPECT_EQ(Bar->PaintCount(), Before) << "nothing moved";
    // No message is pumped before the count is read, so the repaint must have happened by the time
    // SetCaption returns.
    A->SetCaption("A longer caption");
    EXPECT_EQ(Bar->PaintCount(), Before + 1) << "repainted at once, through one bitmap";
    // With no rectangle given, GetUpdateRect just tells whether anything is waiting to be painted.
    // Anything left over would paint the same change a second time.
    EXPECT_FALSE(::GetUpdateRect(Bar->Handle(), nullptr, FALSE)) << "and left validated";
}

// --- Popups -------------------------------------------------------------------------------------------------------

TEST_F(ViewLayoutTest, PopupsOpenBelowToolbarItemsAndBesideMenuItems) {
    TBarCustomItem* File = Bar->AddItem("&File", {tbsfSubmenu});
    TBarCustomItem* Recent = Bar->AddItem("&Recent", {tbsfSubmenu}, File);
    Bar->AddItem("One", {}, Recent);
    TBarView* View = Bar->View();
    View->Select(View->Find(File), false);
    // True opens the popup as the keyboard does, with its first item selected. That selection is
    // also what the next OpenChildPopup works from, so Recent's submenu opens without another
    // Select.
    ASSERT_TRUE(View->OpenChildPopup(true));
    TBarPopupWindow* Drop = View->OpenViewerWindow();
    // Popup windows are placed in screen coordinates, so the item's corner is converted before it
    // is compared.
    const TPoint Item = Bar->ClientToScreen(View->Find(File)->BoundsRect().TopLeft());
    EXPECT_EQ(Drop->Left(), Item.X);
    EXPECT_EQ(Drop->Top(), Item.Y + View->Find(File)->BoundsRect().Height()) << "below the toolbar item";
    EXPECT_TRUE(::IsWindowVisible(Drop->Handle()));
    TBarView* Menu = View->OpenViewerView();
    EXPECT_EQ(Menu->Selected(), Menu->Find(Recent)) << "opened by keyboard: the first item selected";
    const TRect Client = Drop->ClientRect();
    EXPECT_EQ(Drop->Width() - Client.Width(), 6) << "a 3-pixel frame";
    ASSERT_TRUE(Menu->OpenChildPopup(false));
    TBarPopupWindow* Sub = Menu->OpenViewerWindow();
    const TRect RecentRect = Menu->Find(Recent)->BoundsRect();
    const TPoint RecentAt = Drop->ClientToScreen(RecentRect.TopLeft());
    // Drop and Sub overlap by the 3 pixels of a frame: an item starting at 203 and 100 wide puts
    // the submenu at 300, not 303.
    EXPECT_EQ(Sub->Left(), RecentAt.X + RecentRect.Width() - 3) << "beside the item, frames overlapping";
    // The submenu starts 3 pixels higher because its own frame comes first; its first row is then
    // level with Recent.
    EXPECT_EQ(Sub->Top(), RecentAt.Y - 3) << "first item level with the opening one";
    // Closing starts at the toolbar's view, the top of the chain. The pointers to the popups below
    // it are not used after this; the view is asked instead.
    View->CloseChildPopup();
    EXPECT_EQ(View->OpenViewerWindow(), nullptr);
    EXPECT_TRUE(View->State().Contains(vsChildDestroyed)) << "the toolbar learns its popup went";
}

} // namespace
