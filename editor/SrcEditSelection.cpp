// The editor's selection as one undoable edit: replacing it (the application's and the companions' way to
// change text), and clearing it and the whole text.
#include "editor/SrcEdit.h"

namespace {

int PieceCount(const AnsiString& Value) {
    int Count = 1;
    for (const char* P = FindLineEnd(Value.c_str()); *P != '\0'; P = FindLineEnd(P)) {
        P += (P[0] == '\r' && P[1] == '\n') ? 2 : 1;
        ++Count;
    }
    return Count;
}

} // namespace

bool TCustomSrcEdit::WithinItsLine(TPoint P) const {
    return P.Y >= 1 && P.Y <= LineCount() && P.X <= static_cast<int>(fLines->StoredText(P.Y - 1).size()) + 1;
}

AnsiString TCustomSrcEdit::LinesText(int First, int Last) const {
    AnsiString Text;
    for (int Line = First; Line <= Last; ++Line) {
        if (Line > First)
            Text += "\r\n";
        Text += fLines->StoredText(Line - 1);
    }
    return Text;
}

void TCustomSrcEdit::SetSelText(const AnsiString& Value) {
    if (ReadOnly())
        return;
    const bool Replaces = SelAvail();
    // Writing nothing over no selection changes nothing, so it leaves no undo step and no modification.
    if (!Replaces && Value.empty())
        return;
    // Without a selection the text goes in at the caret, whatever collapsed selection was left elsewhere.
    const TPoint Start = Replaces ? GetBlockBegin() : CaretXY();
    const TPoint End = Replaces ? GetBlockEnd() : CaretXY();
    const TSrcUndoBlock Block(*UndoList());
    if (SelectionMode() == smNormal && WithinItsLine(Start) && WithinItsLine(End)) {
        if (Replaces)
            UndoList()->AddChange(crDeleteSelection, BlockBegin(), BlockEnd(), SelText(), SelectionMode());
        fCaret.PlaceBlock(Start, End);
        {
            const TSrcUndoLock Lock(*this);
            ReplaceSelectionText(Value);
        }
        UndoList()->AddChange(crInsert, Start, GetBlockEnd(), SelText(), SelectionMode());
        return;
    }
    // Whole lines, or ends beyond a line's end: the replacement also takes line ends (line mode), reaches
    // lines below the selection (column mode) or pads with blanks, none of which the selection's own range
    // would give back. The lines it touches are recorded whole instead, as a normal replacement of them.
    int Last = End.Y;
    if (SelectionMode() == smLine && Replaces)
        ++Last;
    if (SelectionMode() == smColumn)
        Last = Max(Last, Start.Y + PieceCount(Value) - 1);
    Last = Min(Last, LineCount());
    const int LinesAfter = LineCount() - Last;
    if (Start.Y <= Last)
        UndoList()->AddChange(crDeleteSelection, {1, Start.Y}, LineEndOf(Last), LinesText(Start.Y, Last), smNormal);
    fCaret.PlaceBlock(Start, End);
    {
        const TSrcUndoLock Lock(*this);
        ReplaceSelectionText(Value);
    }
    const int NewLast = LineCount() - LinesAfter;
    if (NewLast >= Start.Y)
        UndoList()->AddChange(crInsert, {1, Start.Y}, LineEndOf(NewLast), AnsiString(), smNormal);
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
    UndoList()->Clear();
    SetModified(false);
}
