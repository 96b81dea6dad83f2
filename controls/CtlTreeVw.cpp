// The framed tree view.
#include "controls/CtlTreeVw.h"

// Adds selection behaviour and an outline to the framed tree. Expand and Collapse move the
// selection around the base call, and turning AutoSelect or AutoExpand on turns the other off. A
// WM_PAINT goes through the base first, then PaintSelectionOutline draws over the result.
TCtlCustomTreeView::TCtlCustomTreeView(TComponent* AOwner)
    : TCtlNonClientFramed(AOwner), fSelectionPen(std::make_unique<TPen>()) {
    fSelectionPen->SetColor(clBtnShadow);
    fSelectionPen->SetStyle(psSolid);
    fSelectionPen->OnChange = {this, &TCtlCustomTreeView::SelectionPenChanged};
    SetTabStop(true);
    SetParentColor(false);
}

TCtlCustomTreeView::~TCtlCustomTreeView() = default;

void TCtlCustomTreeView::SetAutoExpand(bool Value) {
    Framed::SetAutoExpand(Value);
    if (Value)
        fAutoSelect = false;
}

void TCtlCustomTreeView::SetAutoSelect(bool Value) {
    if (Value == fAutoSelect)
        return;
    fAutoSelect = Value;
    if (Value)
        Framed::SetAutoExpand(false);
}

void TCtlCustomTreeView::SelectionPenChanged(TObject*) {
    Invalidate();
}

void TCtlCustomTreeView::Expand(TTreeNode* Node) {
    Framed::Expand(Node);
    if (fAutoSelect)
        SetSelected(Node);
}

void TCtlCustomTreeView::Collapse(TTreeNode* Node) {
    // The node is selected before its branch closes, so a selection deeper in the branch has
    // already left it.
    if (fAutoSelect)
        SetSelected(Node);
    Framed::Collapse(Node);
}

void TCtlCustomTreeView::FrameVisibleChanged() {
    if (!HandleAllocated())
        return;
    fRecreating = true;
    try {
        RecreateWnd();
        HandleNeeded();
    } catch (...) {
        // Cleared on failure as well, or Recreating() would stay true after a window that could
        // not be made.
        fRecreating = false;
        throw;
    }
    fRecreating = false;
}

void TCtlCustomTreeView::PaintSelectionOutline() {
    TTreeNode* Node = Selected();
    if (HideSelection() || Focused() || !Node)
        return;
    const TRect R = Node->DisplayRect(true);
    if (R.Width() <= 0)
        return;
    TCanvas* C = Canvas();
    C->Pen()->Assign(fSelectionPen.get());
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(R);
    // The canvas keeps its pen between paints, so width and style go back to plain values.
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
}

void TCtlCustomTreeView::Dispatch(TMessage& Message) {
    Framed::Dispatch(Message);
    if (Message.Msg == WM_PAINT && HandleAllocated())
        PaintSelectionOutline();
}
