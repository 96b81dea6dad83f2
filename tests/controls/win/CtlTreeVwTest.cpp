// The framed tree view: AutoExpand and AutoSelect exclude each other, AutoSelect follows expanding and
// collapsing, and the selected node is outlined in the selection pen while the tree lacks the focus.
#include "controls/CtlTreeVw.h"

#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

class CtlTreeViewTest : public ::testing::Test {
public:
    THost Host;
    TCtlCustomTreeView* Tree = nullptr;
    TTreeNode* First = nullptr;
    TTreeNode* Second = nullptr;

    // The form owns the tree, so the fixture deletes nothing. Each root node gets a child because
    // only a node with children can expand. The window handle is created last, once the nodes are
    // in place.
    CtlTreeViewTest() {
        Tree = new TCtlCustomTreeView(Host.Form());
        Tree->SetBounds(10, 10, 200, 200);
        Tree->SetParent(Host.Form());
        First = Tree->Items()->Add(nullptr, "First");
        Tree->Items()->AddChild(First, "Child");
        Second = Tree->Items()->Add(nullptr, "Second");
        Tree->Items()->AddChild(Second, "Child");
        Tree->HandleNeeded();
    }
};

} // namespace

TEST_F(CtlTreeViewTest, AutoSelectAndAutoExpandExcludeEachOther) {
    Tree->SetAutoExpand(true);
    Tree->SetAutoSelect(true);
    EXPECT_FALSE(Tree->AutoExpand());
    // AutoSelect is on at this point, so switching AutoExpand back on tests the exclusion in the
    // other direction.
    Tree->SetAutoExpand(true);
    EXPECT_FALSE(Tree->AutoSelect());
}

TEST_F(CtlTreeViewTest, WithAutoSelectAnExpandedOrCollapsedNodeIsSelected) {
    Tree->SetAutoSelect(true);
    Tree->SetSelected(First);
    Second->Expand(false);
    EXPECT_EQ(Tree->Selected(), Second);
    // The selection is moved back to First; otherwise Second would still be selected and
    // collapsing it would prove nothing.
    Tree->SetSelected(First);
    Second->Collapse(false);
    EXPECT_EQ(Tree->Selected(), Second);

    // The counterpart: with AutoSelect off, the same expansion leaves the selection on First.
    Tree->SetAutoSelect(false);
    Tree->SetSelected(First);
    Second->Expand(false);
    EXPECT_EQ(Tree->Selected(), First);
}

TEST_F(CtlTreeViewTest, TheSelectionIsOutlinedWhileTheTreeLacksTheFocus) {
    // With HideSelection on, a tree without the focus would not mark its selected node at all.
    Tree->SetHideSelection(false);
    Tree->SelectionPen()->SetColor(0x0000FF);
    Tree->SetSelected(Second);
    Host->SetFocus();
    Tree->Repaint();
    // Passing true limits the rectangle to the node's text, so the pixel read below, at its left
    // edge and half its height, lies on the outline.
    const TRect R = Second->DisplayRect(true);
    HDC DC = ::GetDC(Tree->Handle());
    const COLORREF Corner = ::GetPixel(DC, R.Left, R.Top + R.Height() / 2);
    ::ReleaseDC(Tree->Handle(), DC);
    EXPECT_EQ(Corner, 0x0000FFu) << "the outline's left side";
}
