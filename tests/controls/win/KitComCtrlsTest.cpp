// The library's tree view: the kept selection list by clicks, Ctrl+clicks and Space, the per-node popup menu,
// the page link, scrolling while dragging, and listed nodes probed in a DIB.
#include "controls/KitComCtrls.h"

#include "tests/platform/win/EventLog.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

// Records the menus it pops and takes the mouse position from the test.
class TProbeTree : public TKitTreeView {
public:
    using TKitTreeView::TKitTreeView;
    // Screen coordinates, because the tree asks for them through MouseScreenPos; the tests convert
    // with ClientToScreen first.
    TPoint Mouse{};
    std::vector<std::pair<TKitTreeNode*, TPoint>> Popped;
    // DragOver and DoEndDrag are not open to the tests, so these two methods pass the calls on
    // without a real drag taking place.
    void DragOverForTest(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
        DragOver(Source, X, Y, State, Accept);
    }
    void EndDragForTest() { DoEndDrag(nullptr, 0, 0); }

protected:
    // Does not call the base method: a real popup menu would run its own message loop and hold up
    // the test.
    void PopupNodeMenu(TKitTreeNode* Node, TPoint ScreenPos) override { Popped.emplace_back(Node, ScreenPos); }
    TPoint MouseScreenPos() const override { return Mouse; }
};

class TTreeLog : public TObject {
public:
    int SelectionChanges = 0;
    std::vector<std::string> Pages;
    void SelectionChange(TObject*) { ++SelectionChanges; }
    // Writes the node's text and the page's name, as in "Beta PageBeta2", so pages with the same
    // caption can be told apart.
    void PageChanged(TObject*, TTreeNode* Item, TTabSheet* Page) { Pages.push_back(Item->Text() + " " + Page->Name()); }
};

class KitTreeViewTest : public ::testing::Test {
protected:
    THost Host;
    TTreeLog Log;
    TProbeTree* Tree = nullptr;

    void SetUp() override {
        Tree = new TProbeTree(Host.Form());
        Tree->SetBounds(10, 10, 200, 200);
        Tree->SetParent(Host.Form());
        Tree->SetHideSelection(false);
        for (const char* Text : {"Alpha", "Beta", "Gamma", "Delta"})
            Tree->Items()->Add(nullptr, Text);
        // Attached after the nodes are added, so the counter covers only what a test does itself.
        Tree->OnSelectionChange = {&Log, &TTreeLog::SelectionChange};
    }

    TTreeNode* Node(int Index) const { return Tree->Items()->Item(Index); }

    // A left press on a node's text; the release waits in the queue so the tree's drag detection ends at once.
    void Press(int Index, TShiftState Shift = {}) {
        // Only the rectangle of the text is taken, and the point lies 3 pixels inside it, clear of
        // the button and the check box to the left.
        const TRect R = Node(Index)->DisplayRect(true);
        const int X = R.Left + 3;
        const int Y = (R.Top + R.Bottom) / 2;
        // Lives to the end of the method, so it covers the press as well as the messages that Pump
        // delivers.
        TKeyboardState Keys(Shift);
        ::PostMessageA(Tree->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(X, Y));
        MouseDown(Tree, mbLeft, X, Y, Shift);
        Pump();
    }

    // Gives the texts in the order of the list, not of the tree. A count of -1 simply yields an
    // empty vector.
    std::vector<std::string> Listed() const {
        std::vector<std::string> Texts;
        for (int I = 0; I < Tree->SelectedCount(); ++I)
            Texts.push_back(Tree->SelectedItems(I)->Text());
        return Texts;
    }

    // The header carries no position, so the tree has to find the node from Mouse, which must be
    // set before this call.
    void Notify(UINT Code) {
        NMHDR Header{Tree->Handle(), 0, Code};
        Tree->Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&Header));
    }
};

} // namespace

TEST_F(KitTreeViewTest, WithoutMultiSelectThereIsNoList) {
    Press(1);
    Press(2, {ssCtrl});
    KeyDown(Tree, VK_SPACE);
    // -1 says that no list is kept at all; with MultiSelect on, an empty list counts 0.
    EXPECT_EQ(Tree->SelectedCount(), -1);
    EXPECT_EQ(Log.SelectionChanges, 0);
}

TEST_F(KitTreeViewTest, ClicksCtrlClicksAndSpaceKeepTheList) {
    Tree->SetMultiSelect(true);
    // A plain press replaces the list and a Ctrl press toggles one node. From "Beta", Ctrl on 2
    // and 3 appends "Gamma" and "Delta", and Ctrl on 1 then takes "Beta" out again.
    struct Step {
        int Node;
        TShiftState Shift;
        std::vector<std::string> Expected;
    } Steps[] = {
        {0, {}, {"Alpha"}},
        {1, {}, {"Beta"}},
        {2, {ssCtrl}, {"Beta", "Gamma"}},
        {3, {ssCtrl}, {"Beta", "Gamma", "Delta"}},
        {1, {ssCtrl}, {"Gamma", "Delta"}},
        {0, {}, {"Alpha"}},
    };
    for (const Step& S : Steps) {
        Press(S.Node, S.Shift);
        EXPECT_EQ(Listed(), S.Expected) << "after a press on " << S.Node;
    }
    // Selecting from code moves the selection but leaves the list alone, so "Alpha" is still
    // listed when Space adds "Gamma".
    Tree->SetSelected(Node(2));
    KeyDown(Tree, VK_SPACE);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Gamma"}));
    KeyDown(Tree, VK_SPACE);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha"}));
    // The selection goes from node 2 to node 3, and "Alpha", still listed until now, drops out.
    KeyDown(Tree, VK_DOWN);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Delta"})) << "moving without Ctrl lists only the new node";

    // "Delta" is the only listed node here. Its removal from the list also keeps SelectedItems
    // from returning a freed node.
    Node(3)->Delete();
    EXPECT_EQ(Tree->SelectedCount(), 0) << "a deleted node leaves the list";
    EXPECT_GT(Log.SelectionChanges, 0);
    Tree->SetMultiSelect(false);
    EXPECT_EQ(Tree->SelectedCount(), -1);
}

TEST_F(KitTreeViewTest, ARightClickPopsTheSelectedNodesMenuAtTheCursor) {
    // The cast relies on this tree making its nodes as TKitTreeNode.
    auto* Alpha = static_cast<TKitTreeNode*>(Node(0));
    auto* Gamma = static_cast<TKitTreeNode*>(Node(2));
    EXPECT_FALSE(Alpha->HasPopupMenu()) << "made on first use";
    const TRect R = Gamma->DisplayRect(true);
    Tree->Mouse = Tree->ClientToScreen({R.Left + 2, R.Top + 2});
    Notify(NM_RCLICK);
    EXPECT_EQ(Tree->Selected(), Gamma);
    // Four nodes do not reach down to y = 190 in a tree 200 high, so no node lies under this
    // point, yet the selected node's menu still pops there.
    Tree->Mouse = Tree->ClientToScreen({5, 190});
    Notify(NM_RCLICK);
    EXPECT_EQ(Tree->Selected(), Gamma) << "empty space keeps the selection";
    ASSERT_EQ(Tree->Popped.size(), 2u);
    EXPECT_EQ(Tree->Popped[0].first, Gamma);
    EXPECT_EQ(Tree->Popped[1].first, Gamma);
    EXPECT_EQ(Tree->Popped[1].second, Tree->Mouse);

    Tree->SetCheckboxes(true);
    const TRect A = Alpha->DisplayRect(true);
    // Ten pixels left of the text is where the check box is drawn.
    Tree->Mouse = Tree->ClientToScreen({A.Left - 10, A.Top + 2});
    Notify(NM_CLICK);
    EXPECT_EQ(Tree->Selected(), Alpha) << "a click on the check box selects its node";
    // Reading PopupMenu creates the menu, so HasPopupMenu is true only after this line.
    EXPECT_NE(Alpha->PopupMenu(), nullptr);
    EXPECT_TRUE(Alpha->HasPopupMenu());
}

TEST_F(KitTreeViewTest, SelectingANodeShowsTheLastPageOfItsCaption) {
    auto* Pages = new TPageControl(Host.Form());
    Pages->SetBounds(220, 10, 200, 100);
    Pages->SetParent(Host.Form());
    // Two pages share the caption "Beta", so the test can show that the later one is chosen.
    const char* Captions[][2] = {{"PageAlpha", "Alpha"}, {"PageBeta1", "Beta"}, {"PageBeta2", "Beta"}};
    for (auto& [Name, Caption] : Captions) {
        auto* Sheet = new TTabSheet(Host.Form());
        Sheet->SetName(Name);
        Sheet->SetCaption(Caption);
        Sheet->SetPageControl(Pages);
    }
    Tree->SetPageControl(Pages);
    Tree->OnPageChanged = {&Log, &TTreeLog::PageChanged};
    Tree->SetSelected(Node(1));
    EXPECT_EQ(Pages->ActivePage()->Name(), "PageBeta2");
    Tree->SetSelected(Node(2));
    EXPECT_EQ(Pages->ActivePage()->Name(), "PageBeta2") << "no page of that caption changes nothing";
    // The selection of "Gamma" found no page and so raised no event either.
    EXPECT_EQ(Log.Pages, (std::vector<std::string>{"Beta PageBeta2"}));
    delete Pages;
    EXPECT_EQ(Tree->PageControl(), nullptr);
    // "Alpha" has had a page, so this selection would look among freed pages if the tree had kept
    // its reference.
    Tree->SetSelected(Node(0));
}

TEST_F(KitTreeViewTest, DraggingNearTheBottomScrollsDownOneLineATick) {
    // The nodes have to overflow the tree's 200 pixels, or there would be nothing to scroll.
    for (int I = 0; I < 40; ++I)
        Tree->Items()->Add(nullptr, "more");
    Tree->SetAutoDragScroll(true);
    bool Accept = true;
    // The direction is 1 near the bottom, -1 near the top and 0 between. The last row goes back to
    // the middle to show that a running scroll is stopped there.
    struct Case {
        int Y;
        int Direction;
    } Cases[] = {{100, 0}, {Tree->ClientHeight() - 19, 1}, {10, -1}, {100, 0}};
    for (const Case& C : Cases) {
        Tree->DragOverForTest(nullptr, 5, C.Y, dsDragMove, Accept);
        EXPECT_EQ(Tree->DragScrollDirection(), C.Direction) << C.Y;
    }
    Tree->DragOverForTest(nullptr, 5, Tree->ClientHeight() - 5, dsDragMove, Accept);
    TTreeNode* Top = Tree->TopItem();
    // Delivers one tick by hand, with 100 as the timer's id, so the test need not wait for the
    // clock; one tick moves the top by one node.
    Tree->Perform(WM_TIMER, 100);
    EXPECT_EQ(Tree->TopItem(), Top->GetNextVisible());
    Tree->EndDragForTest();
    EXPECT_EQ(Tree->DragScrollDirection(), 0);
}

TEST_F(KitTreeViewTest, ListedNodesAreDrawnHighlightedOrInTheInactiveColour) {
    Tree->SetMultiSelect(true);
    Tree->SelectItem(Node(2), false);
    auto Probe = [&] {
        Pump();
        auto Surface = PaintControl(Tree);
        const TRect Text = Node(2)->DisplayRect(true);
        // One pixel inside the text's corner is background, not part of a letter.
        POINT P{Text.Left + 1, Text.Top + 1};
        ::MapWindowPoints(Tree->Handle(), nullptr, &P, 1);
        // The painted surface includes the border, while node rectangles are in client
        // coordinates. The point is therefore taken to the screen and then measured from the
        // window's outer corner.
        RECT Frame;
        ::GetWindowRect(Tree->Handle(), &Frame);
        return Surface->Pixel(P.x - Frame.left, P.y - Frame.top);
    };
    Tree->SetFocus();
    EXPECT_EQ(Probe(), ColorToRGB(clHighlight));
    // The list itself is unchanged; only the focus moves away, and the same pixel must change
    // colour.
    Host->SetFocus();
    EXPECT_EQ(Probe(), ColorToRGB(clInactiveBorder));
}
