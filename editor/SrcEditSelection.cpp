// The editor's selection operations used by text changes and the caret: replacing the selection as one
// undoable edit, the selection mode, the inside-the-selection test, and the conversions between
// character and display columns.
#include "editor/SrcEdit.h"

#include "platform/core/Charset.h"

bool TCustomSrcEdit::IsTrailByte(const AnsiString& S, int Column) noexcept {
    if (Column < 2 || Column > static_cast<int>(S.size()))
        return false;
    // Walk from the start: a lead byte takes the byte after it.
    int I = 1;
    while (I < Column) {
        if (IsLeadByte(S[static_cast<std::size_t>(I - 1)])) {
            if (I + 1 == Column)
                return true;
            I += 2;
        } else {
            ++I;
        }
    }
    return false;
}

void TCustomSrcEdit::StepOffTrailBytes(const AnsiString& S, int& X1, int& X2) noexcept {
    if (IsTrailByte(S, X1))
        ++X1;
    if (IsTrailByte(S, X2))
        ++X2;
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
    if (SelAvail())
        fUndoList->AddChange(crDeleteSelection, fBlockBegin, fBlockEnd, SelText(), fSelectionMode);
    const TPoint Start = GetBlockBegin();
    const TPoint End = GetBlockEnd();
    fBlockBegin = Start;
    fBlockEnd = End;
    {
        TSrcUndoLock Lock(*this);
        ReplaceSelectionText(Value);
    }
    fUndoList->AddChange(crInsert, Start, GetBlockEnd(), SelText(), fSelectionMode);
}

void TCustomSrcEdit::SetSelectionMode(TSrcSelectionMode Value) {
    if (fSelectionMode == Value)
        return;
    fSelectionMode = Value;
    if (SelAvail())
        Invalidate();
    StatusChanged({scSelection});
}

bool TCustomSrcEdit::IsPointInSelection(TPoint P) const {
    const TPoint B = GetBlockBegin();
    const TPoint E = GetBlockEnd();
    if (P.Y < B.Y || P.Y > E.Y || B == E)
        return false;
    switch (fSelectionMode) {
    case smLine:
        return true;
    case smColumn: {
        const int Left = Min(B.X, E.X);
        const int Right = Max(B.X, E.X);
        return Left <= P.X && P.X < Right;
    }
    case smNormal:
        if (P.Y == B.Y && P.X < B.X)
            return false;
        return P.Y < E.Y || P.X < E.X;
    }
    return false;
}

namespace {

// The display cells a character at 0-based display column C takes: a tab runs to the next tab stop.
int CellsAt(const AnsiString& Line, int Column, int C, int TabWidth) noexcept {
    if (Column <= static_cast<int>(Line.size()) && Line[static_cast<std::size_t>(Column - 1)] == '\t')
        return TabWidth - C % TabWidth;
    return 1;
}

} // namespace

TPoint TCustomSrcEdit::LogicalToDisplayPos(TPoint P) const {
    if (P.Y > LineCount())
        return P;
    const AnsiString Line = fLines->Get(P.Y - 1);
    int C = 0;
    for (int I = 1; I < P.X; ++I)
        C += CellsAt(Line, I, C, fTabWidth);
    return {C + 1, P.Y};
}

TPoint TCustomSrcEdit::DisplayToLogicalPos(TPoint P) const {
    if (P.Y > LineCount())
        return P;
    const AnsiString Line = fLines->Get(P.Y - 1);
    int I = 0;
    int C = 0;
    while (C < P.X) {
        ++I;
        C += CellsAt(Line, I, C, fTabWidth);
    }
    return {I, P.Y};
}
