// The editor's selection and position operations: replacing the selection as one undoable edit, the
// selection as character offsets, the word positions that word moves and deletes use, the selection mode,
// the inside-the-selection test, the conversions between character and display columns, and the undo-list
// and invalidation brackets around them.
#include "editor/SrcEdit.h"

#include "editor/SrcEditMiscProcs.h"
#include "platform/core/Charset.h"

namespace {

// Characters a stored line break stands for in a character offset, whatever line ends the file had.
constexpr int LineBreakChars = 2;

// The character at Column (from 1) of S; #0 outside the line.
char CharAt(const AnsiString& S, int Column) noexcept {
    return Column >= 1 && Column <= static_cast<int>(S.size()) ? S[static_cast<std::size_t>(Column - 1)] : '\0';
}

bool IsSingleByteAt(const AnsiString& S, int Column) noexcept {
    return !IsLeadByte(CharAt(S, Column)) && !TCustomSrcEdit::IsTrailByte(S, Column);
}

// A scan's hit, or the lead byte found on the way when that comes first in the scan's direction: a
// double-byte character ends a word too. Both are 0 when nothing was found.
int NearerHit(int Hit, int LeadByte, bool Forward) noexcept {
    if (LeadByte > 0 && (Hit == 0 || (Forward ? LeadByte < Hit : LeadByte > Hit)))
        return LeadByte;
    return Hit;
}

} // namespace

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
        fUndoList->AddChange(crDeleteSelection, fBlockBegin, fBlockEnd, SelText(), fSelectionMode);
    const TPoint Start = GetBlockBegin();
    const TPoint End = GetBlockEnd();
    fBlockBegin = Start;
    fBlockEnd = End;
    {
        TSrcUndoLock Lock(*this);
        ReplaceSelectionText(Value);
    }
    // Writing nothing over no selection changes nothing, so it leaves no undo step and no modification.
    if (Replaces || !Value.empty())
        fUndoList->AddChange(crInsert, Start, GetBlockEnd(), SelText(), fSelectionMode);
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

void TCustomSrcEdit::FreeBookmarks() {
    // The editor made its bookmarks; left behind when the mark list is emptied they would leak, and jump
    // to their old lines in the next text.
    for (TSrcEditMark*& Mark : fBookmarks) {
        if (Mark) {
            fMarks->TList::Remove(Mark);
            delete Mark;
            Mark = nullptr;
        }
    }
}

// --- Character offsets ------------------------------------------------------------------------------------

int TCustomSrcEdit::CharOffset(TPoint P) const {
    int Offset = 0;
    const int LastFullLine = Min(P.Y - 1, LineCount());
    for (int Line = 1; Line <= LastFullLine; ++Line)
        Offset += LineLength(Line) + LineBreakChars;
    // Lines beyond the text read as empty.
    if (P.Y - 1 > LastFullLine)
        Offset += (P.Y - 1 - LastFullLine) * LineBreakChars;
    return Offset + P.X;
}

TPoint TCustomSrcEdit::OffsetToPosition(int Offset) const {
    int Before = 0;
    for (int Line = 1; Line <= LineCount(); ++Line) {
        const int WithBreak = LineLength(Line) + LineBreakChars;
        if (WithBreak + Before >= Offset)
            return {Offset - Before, Line};
        Before += WithBreak;
    }
    // Past the last line break is the end of the text, not some column of the last line.
    const int Last = Max(LineCount(), 1);
    return {LineLength(Last) + 1, Last};
}

int TCustomSrcEdit::SelStart() const {
    TPoint P = SelAvail() ? GetBlockBegin() : CaretXY();
    P.X = Min(P.X, LineLength(P.Y) + 1);
    return CharOffset(P);
}

void TCustomSrcEdit::SetSelStart(int Value) {
    SetCaretXY(OffsetToPosition(Value));
    SetBlockBegin(CaretXY());
}

int TCustomSrcEdit::SelEnd() const {
    return CharOffset(SelAvail() ? GetBlockEnd() : CaretXY());
}

void TCustomSrcEdit::SetSelEnd(int Value) {
    SetBlockEnd(OffsetToPosition(Value));
}

// --- Words ------------------------------------------------------------------------------------------------

void TCustomSrcEdit::WordCharSets(TCharSet& Word, TCharSet& Break) const {
    const TCharSet Ident = fHighlighter ? fHighlighter->GetIdentChars() : TCharSet::Range(33, 255);
    const TCharSet& Breaks =
        fHighlighter ? fHighlighter->WordBreakChars() : TSrcCustomHighlighter::DefaultWordBreakChars;
    Word = Ident - Breaks;
    Break = TCharSet::Range(1, 255) - Word;
}

TPoint TCustomSrcEdit::NextWordPos() const {
    if (!IsTextLine(fCaretY))
        return CaretXY();
    const AnsiString Line = fLines->Get(fCaretY - 1);
    const int Length = static_cast<int>(Line.size());
    TCharSet Word;
    TCharSet Break;
    WordCharSets(Word, Break);
    if (fCaretX < Length) {
        int X = Max(fCaretX, 1);
        const int LeadByte = ScanForLeadByte(Line, X + 1);
        if (Word.Contains(CharAt(Line, X)) && IsSingleByteAt(Line, X))
            X = ScanForCharInSet(Line, X, Break);
        if (X > 0)
            X = ScanForCharInSet(Line, X, Word);
        X = NearerHit(X, LeadByte, true);
        return {X > 0 ? X : Length + 1, fCaretY};
    }
    if (fCaretY >= LineCount())
        return CaretXY();
    const AnsiString Next = fLines->Get(fCaretY);
    const int X = NearerHit(ScanForCharInSet(Next, 1, Word), ScanForLeadByte(Next, 1), true);
    return {X > 0 ? X : 1, fCaretY + 1};
}

TPoint TCustomSrcEdit::PrevWordPos() const {
    if (!IsTextLine(fCaretY))
        return CaretXY();
    const AnsiString Line = fLines->Get(fCaretY - 1);
    int X = Min(fCaretX, static_cast<int>(Line.size()) + 1);
    if (X > 1) {
        TCharSet Word;
        TCharSet Break;
        WordCharSets(Word, Break);
        const int LeadByte = ScanBackForLeadByte(Line, X - 1);
        if (Break.Contains(CharAt(Line, X - 1)) && IsSingleByteAt(Line, X - 1))
            X = ScanBackForCharInSet(Line, X - 1, Word);
        if (X > 0)
            X = ScanBackForCharInSet(Line, X - 1, Break) + 1;
        X = NearerHit(X, LeadByte, false);
        if (X > 0)
            return {X, fCaretY};
    }
    if (fCaretY > 1)
        return {LineLength(fCaretY - 1) + 1, fCaretY - 1};
    return {1, 1};
}

TPoint TCustomSrcEdit::WordStart() const {
    if (!IsTextLine(fCaretY))
        return CaretXY();
    const AnsiString Line = fLines->Get(fCaretY - 1);
    int X = Min(fCaretX, static_cast<int>(Line.size()) + 1);
    TCharSet Word;
    TCharSet Break;
    WordCharSets(Word, Break);
    if (X > 1 && !Break.Contains(CharAt(Line, X - 1)))
        X = ScanBackForCharInSet(Line, X - 1, Break) + 1;
    return {X, fCaretY};
}

TPoint TCustomSrcEdit::WordEnd() const {
    if (!IsTextLine(fCaretY))
        return CaretXY();
    const AnsiString Line = fLines->Get(fCaretY - 1);
    TCharSet Word;
    TCharSet Break;
    WordCharSets(Word, Break);
    const int X = ScanForCharInSet(Line, fCaretX, Break);
    return {X > 0 ? X : static_cast<int>(Line.size()) + 1, fCaretY};
}

AnsiString TCustomSrcEdit::WordAtCaret() {
    // Read from the line rather than through the selection: in line or column mode the selection's text
    // would be the whole line or a padded block, not the word.
    const TPoint Start = WordStart();
    const TPoint End = WordEnd();
    AnsiString Word;
    if (IsTextLine(Start.Y) && End.X > Start.X)
        Word = fLines->Get(Start.Y - 1)
                   .substr(static_cast<std::size_t>(Start.X - 1), static_cast<std::size_t>(End.X - Start.X));
    SetBlockBegin(CaretXY());
    SetBlockEnd(CaretXY());
    return Word;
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

void TCustomSrcEdit::InvalidateLine(int Line) {
    if (!Visible() || !HandleAllocated() || Line < fTopLine || Line > fTopLine + fLinesInWindow || Line > LineCount())
        return;
    const int Top = (Line - fTopLine) * fLineHeight;
    InvalidateRectangle({0, Top, ClientRect().Right, Top + fLineHeight});
}
