// The editor's selection as one undoable edit: replacing it (the application's and the companions' way to
// change text), clearing it and the whole text, and the brackets that keep undo records out of a change.
#include "editor/SrcEdit.h"

void TCustomSrcEdit::ClearUndo() {
    fUndoList->Clear();
    fRedoList->Clear();
}

void TCustomSrcEdit::LockUndo() {
    fUndoList->Lock();
    fRedoList->Lock();
}

void TCustomSrcEdit::UnlockUndo() {
    fUndoList->Unlock();
    fRedoList->Unlock();
}

void TCustomSrcEdit::SetSelText(const AnsiString& Value) {
    if (ReadOnly())
        return;
    TSrcUndoBlock Block(*fUndoList);
    const bool Replaces = SelAvail();
    if (Replaces)
        fUndoList->AddChange(crDeleteSelection, BlockBegin(), BlockEnd(), SelText(), SelectionMode());
    const TPoint Start = GetBlockBegin();
    fCaret.PlaceBlock(Start, GetBlockEnd());
    {
        TSrcUndoLock Lock(*this);
        ReplaceSelectionText(Value);
    }
    // Writing nothing over no selection changes nothing, so it leaves no undo step and no modification.
    if (Replaces || !Value.empty())
        fUndoList->AddChange(crInsert, Start, GetBlockEnd(), SelText(), SelectionMode());
}

void TCustomSrcEdit::ClearSelection() {
    if (SelAvail())
        SetSelText(AnsiString());
}

void TCustomSrcEdit::ClearAll() {
    fLines->Clear();
    FreeBookmarks();
    // The list lets go of the remaining marks without freeing them: they are the owner's.
    fMarks->TList::Clear();
    fUndoList->Clear();
    SetModified(false);
}
