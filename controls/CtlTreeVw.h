// The framed tree view: the class library's tree view with the custom frame, hover tracking, an outline around
// the selected node while the tree lacks the focus, selection that follows expanding and collapsing, and wheel
// scrolling.
#pragma once

#include "controls/CtlCommon.h"
#include "platform/win/ComCtrls.h"

#include <memory>

class TCtlCustomTreeView : public TCtlNonClientFramed<TCustomTreeView> {
    QUILL_CLASS(TCtlCustomTreeView, TCustomTreeView)
    // The framed layer between this class and the class library's.
    using Framed = TCtlNonClientFramed<TCustomTreeView>;

public:
    explicit TCtlCustomTreeView(TComponent* AOwner);
    ~TCtlCustomTreeView() override;

    // AutoExpand and AutoSelect exclude each other.
    bool AutoExpand() const noexcept { return Framed::AutoExpand(); }
    void SetAutoExpand(bool Value);
    // An expanded or collapsed node becomes the selected one.
    bool AutoSelect() const noexcept { return fAutoSelect; }
    void SetAutoSelect(bool Value);
    // Draws the outline around the selected node while the tree lacks the focus.
    TPen* SelectionPen() const noexcept { return fSelectionPen.get(); }
    void SetSelectionPen(TPen* Value) { fSelectionPen->Assign(Value); }

    void Dispatch(TMessage& Message) override;

protected:
    void Expand(TTreeNode* Node) override;
    void Collapse(TTreeNode* Node) override;
    void FrameVisibleChanged() override;
    // Set while FrameVisible gives the tree a new window.
    bool Recreating() const noexcept { return fRecreating; }

private:
    void SelectionPenChanged(TObject* Sender);
    void PaintSelectionOutline();

    bool fAutoSelect = false;
    std::unique_ptr<TPen> fSelectionPen;
    bool fRecreating = false;
};

// The published entries of a framed tree, for its QUILL_PUBLISHED list.
#define QUILL_CTL_TREE_PROPERTIES(Class)                                                                               \
    QUILL_CTL_FRAME_PROPERTIES(Class), Property("Color", &TControl::Color, &TControl::SetColor, "TColor"),             \
        Property("AutoExpand", &Class::AutoExpand, &Class::SetAutoExpand),                                             \
        Property("AutoSelect", &Class::AutoSelect, &Class::SetAutoSelect),                                             \
        Property("HideSelection", &Class::HideSelection, &Class::SetHideSelection),                                    \
        Property("Indent", &Class::Indent, &Class::SetIndent),                                                         \
        Property("ReadOnly", &Class::ReadOnly, &Class::SetReadOnly),                                                   \
        Property("SelectionPen", &Class::SelectionPen, &Class::SetSelectionPen),                                       \
        Property("OnChange", &Class::OnChange), Property("OnExpanded", &Class::OnExpanded)
