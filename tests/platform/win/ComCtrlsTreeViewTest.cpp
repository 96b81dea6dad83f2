// Tree views: the nodes against the window's items (with and without a window), node properties against the
// items' state, events in order, a node class of the tree's own, check boxes, custom drawing, label editing,
// sorting, and the tree as tab-indented text.
#include "platform/core/Streams.h"
#include "platform/win/ComCtrls.h"
#include "tests/platform/win/EventLog.h"
#include "tests/platform/win/NativeControlTesting.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace testhost;
using namespace nativetest;

namespace {

// Holds two pictures of one tree against each other: the nodes in memory and the items of the
// native window. WindowDump and NodeDump write both in the same text form, so one expected string
// checks both sides. Many tests start from the fixture's five-node tree. The structure and
// property tests run each case twice, once with a window from the start and once with the window
// made afterwards, because nodes must keep their state until then. TTreeRecorder logs the events
// in order and can refuse the ones that ask.
HWND TreeWindow(TCustomTreeView* Tree) {
    return Tree->Handle();
}

// Relation is a TVGN_ code. A null result means there is no such item, which is what ends the
// loops and the recursion in WindowDump.
HTREEITEM NextItem(HWND Tree, HTREEITEM Item, UINT Relation) {
    return reinterpret_cast<HTREEITEM>(::SendMessageA(Tree, TVM_GETNEXTITEM, Relation, reinterpret_cast<LPARAM>(Item)));
}

// The text is written to the caller's Buffer and the returned struct points at it, so Buffer must
// live as long as the struct is read.
TVITEMA ItemOf(HWND Tree, HTREEITEM Item, char* Buffer = nullptr, int Size = 0) {
    TVITEMA Info{};
    Info.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_CHILDREN;
    Info.hItem = Item;
    Info.pszText = Buffer;
    Info.cchTextMax = Size;
    // The low 16 bits take in the selected and expanded flags and, in bits 12 to 15, the state
    // image that serves as the check box.
    Info.stateMask = 0xFFFF;
    ::SendMessageA(Tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&Info));
    return Info;
}

// The window's items as "text(child,child)" lists, read from the window alone.
std::string WindowDump(HWND Tree, HTREEITEM First) {
    std::string Result;
    // Siblings are walked by the loop and children by recursion, so the fixture's tree comes out
    // as "a(a1(a11),a2),b".
    for (HTREEITEM Item = First; Item; Item = NextItem(Tree, Item, TVGN_NEXT)) {
        char Text[64] = {};
        ItemOf(Tree, Item, Text, sizeof Text);
        Result += (Result.empty() ? "" : ",") + std::string(Text);
        // The parentheses depend on there being a child, not on its text: a child with empty text
        // shows as "w()".
        if (HTREEITEM Child = NextItem(Tree, Item, TVGN_CHILD))
            Result += "(" + WindowDump(Tree, Child) + ")";
    }
    return Result;
}

std::string WindowDump(TCustomTreeView* Tree) {
    // The root query takes no item. An empty tree answers null, and the dump is then "".
    return WindowDump(TreeWindow(Tree), NextItem(TreeWindow(Tree), nullptr, TVGN_ROOT));
}

// The same from the nodes.
std::string NodeDump(TTreeNode* First) {
    std::string Result;
    for (TTreeNode* Node = First; Node; Node = Node->GetNextSibling()) {
        Result += (Result.empty() ? "" : ",") + Node->Text();
        // Parentheses appear under the same condition as in WindowDump; otherwise equal trees
        // would give different strings.
        if (Node->Count())
            Result += "(" + NodeDump(Node->GetFirstChild()) + ")";
    }
    return Result;
}

class TTreeRecorder : public TEventLog {
public:
    // The answer given to the four events that ask: changing, expanding, collapsing and editing.
    // Each request is logged before it is answered, so refused ones show up as well.
    bool Allow = true;
    // Text to put in place of what was typed in a label edit. Left empty, the typed text stands.
    std::string Renamed;
    // Selection events can come without a node, which is logged as "none".
    static std::string TextOf(TTreeNode* Node) { return Node ? Node->Text() : "none"; }
    void Changing(TObject*, TTreeNode* Node, bool& AllowChange) {
        Add("changing " + TextOf(Node));
        AllowChange = Allow;
    }
    void Changed(TObject*, TTreeNode* Node) { Add("change " + TextOf(Node)); }
    void Expanding(TObject*, TTreeNode* Node, bool& AllowExpansion) {
        Add("expanding " + TextOf(Node));
        AllowExpansion = Allow;
    }
    void Expanded(TObject*, TTreeNode* Node) { Add("expanded " + TextOf(Node)); }
    void Collapsing(TObject*, TTreeNode* Node, bool& AllowCollapse) {
        Add("collapsing " + TextOf(Node));
        AllowCollapse = Allow;
    }
    void Collapsed(TObject*, TTreeNode* Node) { Add("collapsed " + TextOf(Node)); }
    // The node's text is read here, so the event has to come while the node is still whole.
    void Deletion(TObject*, TTreeNode* Node) { Add("delete " + TextOf(Node)); }
    void Editing(TObject*, TTreeNode* Node, bool& AllowEdit) {
        Add("editing " + TextOf(Node));
        AllowEdit = Allow;
    }
    void Edited(TObject*, TTreeNode* Node, AnsiString& S) {
        // Logged before S is replaced, so the entry shows the typed text even when the node ends
        // up with Renamed. S is a reference, and writing to it changes the result of the edit.
        Add("edited " + TextOf(Node) + " to " + S);
        if (!Renamed.empty())
            S = Renamed;
    }

    // Call this after the tree has been filled or focused, so that events from the preparation
    // stay out of the log.
    void WatchTree(TCustomTreeView* Tree) {
        Tree->OnChanging = {this, &TTreeRecorder::Changing};
        Tree->OnChange = {this, &TTreeRecorder::Changed};
        Tree->OnExpanding = {this, &TTreeRecorder::Expanding};
        Tree->OnExpanded = {this, &TTreeRecorder::Expanded};
        Tree->OnCollapsing = {this, &TTreeRecorder::Collapsing};
        Tree->OnCollapsed = {this, &TTreeRecorder::Collapsed};
        Tree->OnDeletion = {this, &TTreeRecorder::Deletion};
        Tree->OnEditing = {this, &TTreeRecorder::Editing};
        Tree->OnEdited = {this, &TTreeRecorder::Edited};
    }
};

class ComCtrlsTreeViewTest : public ::testing::Test {
protected:
    THost Host;
    TTreeRecorder Log;

    // a(a1(a11),a2), b
    TTreeView* MakeTree(bool Window = true) {
        auto* Tree = new TTreeView(Host.Form());
        // Without a parent the tree has no window, and the nodes added below exist only as objects
        // until a test sets the parent.
        if (Window)
            Tree->SetParent(Host.Form());
        // Add with nullptr or with A makes a top-level node at the end; AddChild goes one level
        // down. Counted from the top, the nodes are a 0, a1 1, a11 2, a2 3, b 4, and the tests
        // address them by these numbers.
        TTreeNodes* Nodes = Tree->Items();
        TTreeNode* A = Nodes->Add(nullptr, "a");
        TTreeNode* A1 = Nodes->AddChild(A, "a1");
        Nodes->AddChild(A1, "a11");
        Nodes->AddChild(A, "a2");
        Nodes->Add(A, "b");
        return Tree;
    }
};

// --- Structure -------------------------------------------------------------------------------------------------

TEST_F(ComCtrlsTreeViewTest, TheWindowShowsTheNodesInTheirOrder) {
    struct TCase {
        const char* What;
        std::function<void(TTreeNodes&)> Change;
        const char* Expected;
    };
    // Item(4) is b, so "m" lands just before it. Item(1) is a1, and deleting it takes a11 along,
    // leaving "a(a2),b".
    const std::vector<TCase> Cases{
        {"as made", [](TTreeNodes&) {}, "a(a1(a11),a2),b"},
        {"add first", [](TTreeNodes& N) { N.AddFirst(N.GetFirstNode(), "z"); }, "z,a(a1(a11),a2),b"},
        {"insert before", [](TTreeNodes& N) { N.Insert(N.Item(4), "m"); }, "a(a1(a11),a2),m,b"},
        {"child first", [](TTreeNodes& N) { N.AddChildFirst(N.GetFirstNode(), "a0"); }, "a(a0,a1(a11),a2),b"},
        {"delete a subtree", [](TTreeNodes& N) { N.Delete(N.Item(1)); }, "a(a2),b"},
        {"delete children", [](TTreeNodes& N) { N.GetFirstNode()->DeleteChildren(); }, "a,b"},
        {"clear", [](TTreeNodes& N) { N.Clear(); }, ""},
    };
    for (const auto& Case : Cases) {
        for (bool Window : {true, false}) {
            TTreeView* Tree = MakeTree(Window);
            Case.Change(*Tree->Items());
            // For the tree made without a window this is the moment its nodes become items. For
            // the other one the parent is already set.
            Tree->SetParent(Host.Form());
            // The nodes are checked first, so a failure tells whether the change itself went wrong
            // or just its way to the window.
            EXPECT_EQ(NodeDump(Tree->Items()->GetFirstNode()), Case.Expected) << Case.What;
            EXPECT_EQ(WindowDump(Tree), Case.Expected) << Case.What << (Window ? "" : ", window made after");
            delete Tree;
        }
    }
}

TEST_F(ComCtrlsTreeViewTest, NodesKnowTheirPlace) {
    TTreeView* Tree = MakeTree();
    TTreeNodes* Nodes = Tree->Items();
    ASSERT_EQ(Nodes->Count(), 5);
    TTreeNode* A11 = Nodes->Item(2);
    EXPECT_EQ(A11->Text(), "a11");
    EXPECT_EQ(A11->Level(), 2);
    EXPECT_EQ(A11->AbsoluteIndex(), 2);
    EXPECT_EQ(A11->Parent()->Text(), "a1");
    // The test reaches beyond the direct parent: a is the grandparent of a11.
    EXPECT_TRUE(A11->HasAsParent(Nodes->GetFirstNode()));
    // GetNext follows the order of the whole tree. a11 has neither child nor sibling, so the next
    // node is its parent's sibling a2.
    EXPECT_EQ(A11->GetNext()->Text(), "a2");
    EXPECT_EQ(Nodes->Item(3)->GetPrev(), A11);
    // Index counts among siblings: a2 is 1 below a, though its place in the whole tree is 3.
    EXPECT_EQ(Nodes->Item(3)->Index(), 1);
    EXPECT_EQ(Nodes->GetNode(A11->ItemId()), A11);
    // Five nodes allow 0 to 4, so 5 is the first index refused. a11 has no children, so even 0 is
    // out of range there.
    EXPECT_THROW(Nodes->Item(5), ETreeViewError);
    EXPECT_THROW(A11->Item(0), ETreeViewError);
    // Only nodes under expanded parents are visible.
    EXPECT_FALSE(A11->IsVisible());
    // With a collapsed, the walk passes over its whole subtree and arrives at b.
    EXPECT_EQ(Nodes->GetFirstNode()->GetNextVisible()->Text(), "b");
    // True expands the levels below as well. Opening a alone would leave a11 hidden under the
    // collapsed a1.
    Nodes->GetFirstNode()->Expand(true);
    EXPECT_TRUE(A11->IsVisible());
    EXPECT_EQ(Nodes->GetFirstNode()->GetNextVisible()->Text(), "a1");
}

TEST_F(ComCtrlsTreeViewTest, NodePropertiesAreTheItemsState) {
    struct TCase {
        const char* What;
        std::function<void(TTreeView&, TTreeNode&)> Apply;
        std::function<std::intptr_t(const TVITEMA&)> Native;
        std::intptr_t Expected;
    };
    // Only the address matters: it is a recognisable pointer to store as Data and find again.
    int Tag = 0;
    // Native reads the window's item alone. The state image sits in bits 12 to 15, so 0x2000 >> 12
    // gives 2 for a checked box and 0x1000 >> 12 gives 1 for an unchecked one. The item's lParam
    // holds its TTreeNode, through which the Data case gets back to the pointer.
    const std::vector<TCase> Cases{
        {"Text", [](TTreeView&, TTreeNode& N) { N.SetText("renamed"); },
         [](const TVITEMA& I) -> std::intptr_t { return std::string(I.pszText) == "renamed"; }, 1},
        {"ImageIndex", [](TTreeView&, TTreeNode& N) { N.SetImageIndex(3); },
         [](const TVITEMA& I) -> std::intptr_t { return I.iImage; }, 3},
        {"SelectedIndex", [](TTreeView&, TTreeNode& N) { N.SetSelectedIndex(4); },
         [](const TVITEMA& I) -> std::intptr_t { return I.iSelectedImage; }, 4},
        {"Expanded", [](TTreeView&, TTreeNode& N) { N.SetExpanded(true); },
         [](const TVITEMA& I) -> std::intptr_t { return (I.state & TVIS_EXPANDED) != 0; }, 1},
        {"Selected", [](TTreeView&, TTreeNode& N) { N.SetSelected(true); },
         [](const TVITEMA& I) -> std::intptr_t { return (I.state & TVIS_SELECTED) != 0; }, 1},
        {"Checked",
         [](TTreeView& T, TTreeNode& N) {
             // The boxes are switched on first, since a check mark has no state image to appear in
             // without them.
             T.SetCheckBoxes(true);
             N.SetChecked(true);
         },
         [](const TVITEMA& I) -> std::intptr_t { return (I.state & TVIS_STATEIMAGEMASK) >> 12; }, 2},
        {"unchecked box", [](TTreeView& T, TTreeNode&) { T.SetCheckBoxes(true); },
         [](const TVITEMA& I) -> std::intptr_t { return (I.state & TVIS_STATEIMAGEMASK) >> 12; }, 1},
        {"Data", [&](TTreeView&, TTreeNode& N) { N.SetData(&Tag); },
         [&](const TVITEMA& I) -> std::intptr_t { return reinterpret_cast<TTreeNode*>(I.lParam)->Data() == &Tag; }, 1},
    };
    for (const auto& Case : Cases) {
        for (bool Window : {true, false}) {
            TTreeView* Tree = MakeTree(Window);
            // The first node is the one used because it has children, which the Expanded case
            // needs.
            TTreeNode* A = Tree->Items()->GetFirstNode();
            // Applied before the parent is set, so in the second round the value has to wait in
            // the node and be handed to the new window.
            Case.Apply(*Tree, *A);
            Tree->SetParent(Host.Form());
            // Declared outside ItemOf because the Text case still reads it through pszText when
            // Native runs.
            char Text[64] = {};
            TVITEMA Item = ItemOf(TreeWindow(Tree), A->ItemId(), Text, sizeof Text);
            EXPECT_EQ(Case.Native(Item), Case.Expected) << Case.What << (Window ? "" : ", window made after");
            delete Tree;
        }
    }
}

// --- Events ----------------------------------------------------------------------------------------------------

TEST_F(ComCtrlsTreeViewTest, SelectingAsksThenReportsAndARefusalKeepsTheSelection) {
    TTreeView* Tree = MakeTree();
    Log.WatchTree(Tree);
    TTreeNode* A = Tree->Items()->GetFirstNode();
    TTreeNode* B = Tree->Items()->Item(4);
    // This selection goes through the tree and the next one through the node; both have to raise
    // the same events.
    Tree->SetSelected(A);
    Log.Allow = false;
    // The refusal leaves "changing b" without a "change b" after it, and a remains selected.
    B->SetSelected(true);
    EXPECT_EQ(Tree->Selected(), A);
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"changing a", "change a", "changing b"}));
}

TEST_F(ComCtrlsTreeViewTest, ExpandingAndCollapsingRaiseTheirEventsAroundTheChange) {
    TTreeView* Tree = MakeTree();
    Log.WatchTree(Tree);
    TTreeNode* A = Tree->Items()->GetFirstNode();
    A->Expand(false);
    A->Collapse(false);
    // A second expansion must raise both events again. The native control by itself notifies only
    // the first time an item is expanded by message, so this guards the repeat.
    A->Expand(false);
    Log.Allow = false;
    // The collapse is refused, so a is still open. The Expand after it finds nothing to do and
    // logs nothing, which leaves "collapsing a" as the last entry.
    A->Collapse(false);
    A->Expand(false);
    EXPECT_TRUE(A->Expanded());
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"expanding a", "expanded a", "collapsing a", "collapsed a",
                                                     "expanding a", "expanded a", "collapsing a"}));
    // The user's expansion raises the same.
    Log.Allow = true;
    Log.Clear();
    TTreeNode* A1 = A->Item(0);
    Tree->SetSelected(A1);
    Tree->SetFocus();
    // Selecting a1 logs events of its own; they are dropped so that only those of the key remain.
    Log.Clear();
    // The right arrow acts on the selected item and opens a1, which is collapsed and has a child.
    KeyDown(Tree, VK_RIGHT);
    EXPECT_TRUE(A1->Expanded());
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"expanding a1", "expanded a1"}));
}

TEST_F(ComCtrlsTreeViewTest, DeletingReportsEachNodeChildrenFirst) {
    TTreeView* Tree = MakeTree();
    Log.WatchTree(Tree);
    // Children go before their parent at every level: a11 before a1, then a2, and a last. Only b
    // is left.
    Tree->Items()->Delete(Tree->Items()->GetFirstNode());
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"delete a11", "delete a1", "delete a2", "delete a"}));
    EXPECT_EQ(Tree->Items()->Count(), 1);
    Log.Clear();
    Tree->Items()->Clear();
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"delete b"}));
}

TEST_F(ComCtrlsTreeViewTest, AFailingDeletionHandlerStillLeavesTheNodesDeleted) {
    TTreeView* Tree = MakeTree();
    struct TThrower : TObject {
        void Deletion(TObject*, TTreeNode*) { throw EInvalidOperation("no"); }
    } Thrower;
    // The handler throws when a node is deleted. The caller has to see the exception, yet the
    // deletion must be complete, with no node and no item left over.
    Tree->OnDeletion = {&Thrower, &TThrower::Deletion};
    EXPECT_THROW(Tree->Items()->Clear(), EInvalidOperation);
    EXPECT_EQ(Tree->Items()->Count(), 0);
    EXPECT_EQ(WindowDump(Tree), "");
}

TEST_F(ComCtrlsTreeViewTest, ALabelEditEndsInTheTextTheHandlerLeaves) {
    TTreeView* Tree = MakeTree();
    TTreeNode* B = Tree->Items()->Item(4);
    // The native control edits a label only while it has the focus. The log is attached
    // afterwards, so a selection caused by the focus does not appear in it.
    Tree->SetFocus();
    Log.WatchTree(Tree);
    ASSERT_TRUE(B->EditText());
    ASSERT_TRUE(Tree->IsEditing());
    // Setting the text of the window's own edit control stands in for typing.
    auto Edit = reinterpret_cast<HWND>(::SendMessageA(TreeWindow(Tree), TVM_GETEDITCONTROL, 0, 0));
    ::SetWindowTextA(Edit, "typed");
    Log.Renamed = "chosen";
    // False accepts the edit: the handler is given "typed" and leaves "chosen", which must reach
    // both the node and the window's item.
    B->EndEdit(false);
    EXPECT_EQ(B->Text(), "chosen");
    char Text[64] = {};
    ItemOf(TreeWindow(Tree), B->ItemId(), Text, sizeof Text);
    EXPECT_STREQ(Text, "chosen");

    ASSERT_TRUE(B->EditText());
    // True cancels. The text stays, and no "edited" entry follows the "editing chosen" in the log.
    B->EndEdit(true);
    EXPECT_EQ(B->Text(), "chosen");
    Log.Allow = false;
    // The refused edit is still logged as a request, which explains the second "editing chosen" at
    // the end.
    EXPECT_FALSE(B->EditText());
    EXPECT_EQ(Log.Entries,
              (std::vector<std::string>{"editing b", "edited b to typed", "editing chosen", "editing chosen"}));
    Tree->SetReadOnly(true);
    EXPECT_FALSE(Tree->Items()->Item(4)->EditText());
}

// --- Node class, check boxes, drawing ----------------------------------------------------------------------------

class TTaggedNode : public TTreeNode {
    QUILL_CLASS(TTaggedNode, TTreeNode)

public:
    using TTreeNode::TTreeNode;
    // A value a plain TTreeNode does not have; finding 7 shows that the node was built as this
    // class.
    int Tag = 7;
};

class TTaggedTree : public TTreeView {
    QUILL_CLASS(TTaggedTree, TTreeView)

public:
    using TTreeView::TTreeView;

protected:
    // The one place where the tree chooses its node class. Nodes read from a stream and nodes
    // added from code both have to come through here.
    TTreeNode* CreateNode() override { return new TTaggedNode(Items()); }
};

TEST_F(ComCtrlsTreeViewTest, ATreeMakesEveryNodeOfItsOwnNodeClass) {
    auto* Tree = Place<TTaggedTree>(Host.Form());
    // The stream gives "one" with the child "two". With "three" added after it, the indexes 0 to 2
    // cover both ways of making a node.
    TStringStream Text("one\r\n\ttwo\r\n");
    Tree->LoadFromStream(Text);
    Tree->Items()->Add(nullptr, "three");
    ASSERT_EQ(Tree->Items()->Count(), 3);
    for (int I = 0; I < 3; ++I) {
        auto* Node = As<TTaggedNode>(Tree->Items()->Item(I));
        ASSERT_NE(Node, nullptr);
        EXPECT_EQ(Node->Tag, 7);
    }
}

TEST_F(ComCtrlsTreeViewTest, CheckBoxesAreReadFromTheWindow) {
    TTreeView* Tree = MakeTree();
    Tree->SetCheckBoxes(true);
    TTreeNode* B = Tree->Items()->Item(4);
    EXPECT_FALSE(B->Checked());
    // The space bar acts on the selected node, so b has to be selected and the tree focused before
    // the key is sent.
    B->SetSelected(true);
    Tree->SetFocus();
    // The space bar toggles the selected node's box.
    KeyDown(Tree, VK_SPACE);
    // The release and the character are sent as well, so the window sees a whole key press.
    KeyUp(Tree, VK_SPACE);
    Char(Tree, ' ');
    EXPECT_TRUE(B->Checked());
    // Replaces the window with a new one. The mark was set by the user in the old window, so it
    // has to be saved from there and set again.
    Tree->RecreateWnd();
    EXPECT_TRUE(Tree->Items()->Item(4)->Checked());
}

TEST_F(ComCtrlsTreeViewTest, CustomDrawingColoursAnItemOrDrawsItInstead) {
    struct TPainter : TObject {
        std::vector<std::string> Seen;
        // True lets the tree draw the item with the colours set here; false means the handler has
        // drawn it in full.
        bool Default = true;
        void DrawItem(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw) {
            Seen.push_back(Node->Text() + (State.Contains(cdsSelected) ? " selected" : ""));
            // Brush and font are both red, so in default drawing any pixel of the text area is
            // red, whether it falls on a letter or beside one.
            Sender->Canvas()->Brush()->SetColor(clRed);
            Sender->Canvas()->Font()->SetColor(clRed);
            // DisplayRect(false) is the whole row; with true, as used further down, it is the text
            // alone.
            if (!Default)
                Sender->Canvas()->FillRect(Node->DisplayRect(false));
            DefaultDraw = Default;
        }
    } Painter;
    TTreeView* Tree = MakeTree();
    Tree->OnCustomDrawItem = {&Painter, &TPainter::DrawItem};
    TTreeNode* B = Tree->Items()->Item(4);
    for (bool Default : {true, false}) {
        Painter.Default = Default;
        Painter.Seen.clear();
        auto Surface = PaintControl(Tree);
        // The children of a are collapsed and so not drawn. No node is selected, so neither entry
        // carries the " selected" mark.
        EXPECT_EQ(Painter.Seen, (std::vector<std::string>{"a", "b"}));
        const TRect Text = B->DisplayRect(true);
        const POINT Origin{Text.Left + 1, Text.Top + 1};
        // The surface is addressed from the window's outer corner, the rectangle from its client
        // area. The point is taken to screen coordinates and the window's corner subtracted. With
        // a border of 2, client (20, 5) becomes (22, 7).
        POINT Window = Origin;
        ::MapWindowPoints(TreeWindow(Tree), nullptr, &Window, 1);
        RECT Frame;
        ::GetWindowRect(TreeWindow(Tree), &Frame);
        EXPECT_EQ(Surface->Pixel(Window.x - Frame.left, Window.y - Frame.top), clRed) << "default drawing " << Default;
    }
}

// --- Sorting and text ---------------------------------------------------------------------------------------------

TEST_F(ComCtrlsTreeViewTest, ASortOrderSortsTheTreeAndPlacesNewNodes) {
    auto* Tree = Place<TTreeView>(Host.Form());
    for (const char* S : {"pear", "Apple", "fig"})
        Tree->Items()->AddChild(Tree->Items()->Add(nullptr, S), std::string(S) + "-z");
    // The tree is not sorted yet, so the first node is still pear. Its children are now pear-z,
    // pear-a, out of order, which shows whether sorting goes below the top level.
    Tree->Items()->AddChild(Tree->Items()->GetFirstNode(), "pear-a");
    Tree->SetSortType(stText);
    EXPECT_EQ(WindowDump(Tree), "Apple(Apple-z),fig(fig-z),pear(pear-a,pear-z)");
    // While a sort order is set, a new node goes to its sorted place, here between Apple and fig.
    Tree->Items()->Add(nullptr, "banana");
    // Item 0 is Apple. Its new text moves it behind pear, and its child Apple-z goes with it
    // unchanged.
    Tree->Items()->Item(0)->SetText("zebra");
    EXPECT_EQ(NodeDump(Tree->Items()->GetFirstNode()), "banana,fig(fig-z),pear(pear-a,pear-z),zebra(Apple-z)");
    EXPECT_EQ(WindowDump(Tree), NodeDump(Tree->Items()->GetFirstNode()));
    Tree->SetSortType(stNone);
    // Without a sort order the new node stays at the end, although its text would come before
    // banana.
    Tree->Items()->Add(nullptr, "apricot");
    EXPECT_EQ(Tree->Items()->Item(Tree->Items()->Count() - 1)->Text(), "apricot");
}

TEST_F(ComCtrlsTreeViewTest, AFailingComparisonLeavesTheOrderAsItWas) {
    TTreeView* Tree = MakeTree();
    struct TThrower : TObject {
        void Compare(TObject*, TTreeNode*, TTreeNode*, int, int&) { throw EInvalidOperation("no order"); }
    } Thrower;
    // The comparison fails as soon as it is asked. The error has to reach the caller, and neither
    // nodes nor items may be lost or moved.
    Tree->OnCompare = {&Thrower, &TThrower::Compare};
    EXPECT_THROW(Tree->AlphaSort(true), EInvalidOperation);
    EXPECT_EQ(NodeDump(Tree->Items()->GetFirstNode()), "a(a1(a11),a2),b");
    EXPECT_EQ(WindowDump(Tree), "a(a1(a11),a2),b");
}

TEST_F(ComCtrlsTreeViewTest, TheTreeReadsAndWritesTabIndentedLines) {
    TTreeView* Tree = MakeTree();
    TStringStream Saved("");
    Tree->SaveToStream(Saved);
    // One tab per level, then the text; each line ends in CR LF, the last one too.
    EXPECT_EQ(Saved.DataString(), "a\r\n\ta1\r\n\t\ta11\r\n\ta2\r\nb\r\n");

    auto* Copy = Place<TTreeView>(Host.Form());
    // The last line is a tab with no text. It counts as a node with empty text under w, the fifth
    // in the tree, so it is Item(4) and shows as "w()".
    TStringStream Text("x\r\n\ty\r\n\t\tz\r\nw\r\n\t\r\n");
    Copy->LoadFromStream(Text);
    EXPECT_EQ(NodeDump(Copy->Items()->GetFirstNode()), "x(y(z)),w()");
    EXPECT_EQ(Copy->Items()->Item(4)->Text(), "");
    EXPECT_EQ(WindowDump(Copy), "x(y(z)),w()");
}

TEST_F(ComCtrlsTreeViewTest, ALineTooDeepIsRefusedAndTheTreeStaysAsItWas) {
    TTreeView* Tree = MakeTree();
    // After x at level 0 the next line may be at level 1 at most. Two tabs skip a level, and the
    // message names that level and the text of the line.
    TStringStream Text("x\r\n\t\ty\r\n");
    try {
        Tree->LoadFromStream(Text);
        FAIL() << "a level jump was accepted";
    } catch (const ETreeViewError& E) {
        EXPECT_EQ(E.Message(), "Invalid level (2) for item \"y\"");
    }
    // x was a valid line before the bad one, yet it must not appear: a load either succeeds as a
    // whole or changes nothing.
    EXPECT_EQ(NodeDump(Tree->Items()->GetFirstNode()), "a(a1(a11),a2),b");
}

TEST_F(ComCtrlsTreeViewTest, TheTreeSurvivesAFileRoundTrip) {
    TTreeView* Tree = MakeTree();
    char Folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, Folder);
    // The temporary path ends in a backslash, so the file name can follow directly.
    const std::string Path = std::string(Folder) + "quill-tree-test.txt";
    Tree->SaveToFile(Path);
    auto* Copy = Place<TTreeView>(Host.Form());
    Copy->LoadFromFile(Path);
    ::DeleteFileA(Path.c_str());
    EXPECT_EQ(NodeDump(Copy->Items()->GetFirstNode()), "a(a1(a11),a2),b");
}

} // namespace
