// The controls that take the editor's focus, and the standard edit actions (cut, copy, paste, delete, undo,
// select all) aimed at it.
#include "editor/SrcEdit.h"
#include "platform/win/ActnList.h"

// --- Focus controls -------------------------------------------------------------------------------------

void TCustomSrcEdit::AddFocusControl(TWinControl* Control) {
    fFocusControls->Add(Control);
}

void TCustomSrcEdit::RemoveFocusControl(TWinControl* Control) {
    fFocusControls->Remove(Control);
}

// The focus goes to the control added last, so once that one is removed the control added before
// it takes over. Only with an empty list does the editor focus its own window.
void TCustomSrcEdit::SetFocus() {
    if (fFocusControls->Count() > 0) {
        static_cast<TWinControl*>(fFocusControls->Last())->SetFocus();
        return;
    }
    TCustomControl::SetFocus();
}

// --- Standard edit actions ------------------------------------------------------------------------------

bool TCustomSrcEdit::ExecuteAction(TBasicAction* Action) {
    // Anything that is not an edit action belongs to the base class. Past this test the answer is
    // true, even for an edit action that matches none of the branches below and so does nothing.
    if (!Action->InheritsFrom(TEditAction::StaticClass()))
        return TCustomControl::ExecuteAction(Action);
    if (Action->InheritsFrom(TEditCut::StaticClass()))
        CutToClipboard();
    else if (Action->InheritsFrom(TEditCopy::StaticClass()))
        CopyToClipboard();
    else if (Action->InheritsFrom(TEditPaste::StaticClass()))
        PasteFromClipboard();
    else if (Action->InheritsFrom(TEditDelete::StaticClass()))
        ClearSelection();
    else if (Action->InheritsFrom(TEditUndo::StaticClass()))
        Undo();
    else if (Action->InheritsFrom(TEditSelectAll::StaticClass()))
        SelectAll();
    return true;
}

bool TCustomSrcEdit::UpdateAction(TBasicAction* Action) {
    if (!Action->InheritsFrom(TEditAction::StaticClass()))
        return TCustomControl::UpdateAction(Action);
    // Without the focus the action is not claimed and its enabled state stays as it was, so
    // another control can answer for it.
    if (!Focused())
        return false;
    auto* EditAction = static_cast<TEditAction*>(Action);
    // Cut and copy depend on a selection, while paste and undo ask the editor whether they can
    // run. Edit actions without a branch of their own, such as select all, are enabled.
    if (Action->InheritsFrom(TEditCut::StaticClass()) || Action->InheritsFrom(TEditCopy::StaticClass()))
        EditAction->SetEnabled(SelAvail());
    else if (Action->InheritsFrom(TEditPaste::StaticClass()))
        EditAction->SetEnabled(CanPaste());
    else if (Action->InheritsFrom(TEditUndo::StaticClass()))
        EditAction->SetEnabled(CanUndo());
    else
        EditAction->SetEnabled(true);
    return true;
}
