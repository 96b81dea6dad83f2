// The editor's caret and selection setters: each keeps its position within the text through the caret and
// selection model and repaints and reports what changed; selecting all or a word, the selection as character
// offsets, and the word positions word moves and deletes use.
#include "editor/SrcEdit.h"

#include "platform/core/Charset.h"

#include <string>

// --- Caret ----------------------------------------------------------------------------------------------

void TCustomSrcEdit::SetCaretXYEx(bool ScrollIntoView, TPoint Value) {
    // The transient paint calls come as a pair around the change, also when the caret turns out
    // not to move.
    DoOnPaintTransient(ttBefore);
    // From here on Value is a position the caret may take, so the comparison below sees a request
    // beyond the limits as no move if the caret already stands at the limit.
    Value = fCaret.ClampCaret(Value, fMaxLeftChar, fOptions.Contains(eoScrollPastEol));
    if (Value == CaretXY()) {
        // Even without a move the remembered column is taken afresh, which ends an aim kept by
        // earlier vertical moves.
        fCaret.UpdateLastCaretX();
    } else {
        TSrcPaintLock Lock(*this);
        // Both comparisons need the old caret, so they come before PlaceCaret.
        if (Value.X != CaretX())
            fStatusChanges.Include(scCaretColumn);
        if (Value.Y != CaretY())
            fStatusChanges.Include(scCaretLine);
        fCaret.PlaceCaret(Value);
        // Reads the display column of the caret just placed, so it must follow PlaceCaret.
        fCaret.UpdateLastCaretX();
        if (ScrollIntoView)
            ScrollCaretIntoView();
        fStateFlags += TSrcStateFlags{sfCaretPending, sfScrollBarsPending};
    }
    DoOnPaintTransient(ttAfter);
}

// --- Selection ends -------------------------------------------------------------------------------------

void TCustomSrcEdit::SetBlockBegin(TPoint Value) {
    // Collapses the selection: both ends go to Value, so a caller that wants a selection sets the
    // end afterwards.
    Value = fCaret.ClampSelectionEnd(Value, fMaxLeftChar);
    bool Changed = false;
    if (SelAvail()) {
        // Covers the old selection as well as the new place, and must run before PlaceBlock
        // replaces the old ends.
        InvalidateLines(Min(Value.Y, GetBlockBegin().Y), Max(Value.Y, GetBlockEnd().Y));
        Changed = true;
    } else {
        // The ends can differ with nothing selected, as in a column block of no width, so both are
        // compared.
        Changed = BlockBegin() != Value || BlockEnd() != Value;
    }
    fCaret.PlaceBlock(Value, Value);
    if (Changed)
        StatusChanged({scSelection});
}

// Moves the free end and leaves the anchor, BlockBegin, where it is. With eoNoSelection set it
// does nothing, so the selection stays as SetBlockBegin left it.
void TCustomSrcEdit::SetBlockEnd(TPoint Value) {
    if (fOptions.Contains(eoNoSelection))
        return;
    Value = fCaret.ClampSelectionEnd(Value, fMaxLeftChar);
    const TPoint Begin = BlockBegin();
    const TPoint OldEnd = BlockEnd();
    if (Value == OldEnd)
        return;
    // An end on the second byte of a double-byte character would split it, so it steps back to the
    // first. That may be the old end again, hence the second comparison.
    if (Value.Y >= 1 && Value.Y <= LineCount() && IsTrailByte(fLines->StoredText(Value.Y - 1), Value.X))
        --Value.X;
    if (Value == OldEnd)
        return;
    fCaret.PlaceBlock(Begin, Value);
    if (SelectionMode() == smColumn && Value.X != OldEnd.X)
        InvalidateLines(Min(Begin.Y, Min(OldEnd.Y, Value.Y)), Max(Begin.Y, Max(OldEnd.Y, Value.Y)));
    else if (SelectionMode() != smColumn || Begin.X != Value.X)
        InvalidateLines(OldEnd.Y, Value.Y);
    StatusChanged({scSelection});
}

// The order matters: SetBlockBegin puts both ends at Begin, so End has to be set after it. The
// lock holds the three changes together.
void TCustomSrcEdit::PlaceCaretAndSelection(TPoint Caret, TPoint Begin, TPoint End) {
    TSrcPaintLock Lock(*this);
    SetCaretXY(Caret);
    SetBlockBegin(Begin);
    SetBlockEnd(End);
}

void TCustomSrcEdit::SelectAll() {
    TPoint Last{1, LineCount()};
    if (LineCount() > 0)
        Last.X = static_cast<int>(fLines->StoredText(LineCount() - 1).size()) + 1;
    else
        Last.Y = 1;
    PlaceCaretAndSelection(Last, {1, 1}, Last);
    StatusChanged({scSelection});
}

void TCustomSrcEdit::SelectWordAt(TPoint P) {
    P.Y = MinMax(P.Y, 1, LineCount());
    P.X = MinMax(P.X, 1, fCaret.ColumnLimit(P.Y, fMaxLeftChar));
    // The added #0 takes the column just past the text, so the last real character is at Length -
    // 1 and the end of the line is column Length.
    const AnsiString S = fLines->Get(P.Y - 1) + '\0';
    const int Length = static_cast<int>(S.size());
    // At or past the end of the line there is no character to start from: the caret goes to the
    // line's end and no word is selected.
    if (Length <= P.X) {
        SetCaretXY({Length, P.Y});
        return;
    }
    const auto At = [&S](int Column) { return S[static_cast<std::size_t>(Column - 1)]; };
    // These defaults span the whole line and stand where a scan finds no border. A Start of 0 is
    // brought to column 1 when SetBlockBegin clamps it.
    int Start = 0;
    int End = Length;
    if (fHighlighter && !IsLeadByte(At(P.X))) {
        // In "a foo_1;" with '_' and digits among the identifier characters, column 4 gives Start
        // 3 and End 8. On a character outside the set End is P.X itself, so the word that ends
        // right before it is selected.
        const TCharSet Word = fHighlighter->GetIdentChars();
        for (int C = P.X; C <= Length - 1; ++C)
            if (!Word.Contains(At(C))) {
                End = C;
                break;
            }
        for (int C = P.X - 1; C >= 1; --C)
            if (!Word.Contains(At(C))) {
                Start = C + 1;
                break;
            }
    } else {
        // Without a highlighter, or on the first byte of a double-byte character, the system's
        // character types decide instead of the identifier set.
        std::basic_string<WORD> Types(S.size(), 0);
        const bool Typed = ::GetStringTypeExA(LOCALE_SYSTEM_DEFAULT, CT_CTYPE3, S.data(), Length, Types.data()) != 0;
        if (Typed && Types[static_cast<std::size_t>(P.X - 1)] != C3_SYMBOL) {
            // Letters and digits make a word; a double-byte character counts as one of them.
            const auto WordChar = [&](int Column) { return IsLeadByte(At(Column)) || IsCharAlphaNumeric(At(Column)); };
            for (int C = P.X; C <= Length; ++C)
                if (!WordChar(C) && !IsTrailByte(S, C)) {
                    // A trail byte taken alone may not look like a letter, so it must not end the
                    // word.
                    End = C;
                    break;
                }
            Start = 1;
            for (int C = P.X - 1; C >= 1; --C)
                if (!WordChar(C) && !IsTrailByte(S, C)) {
                    Start = C + 1;
                    break;
                }
        }
    }
    PlaceCaretAndSelection({End, P.Y}, {Start, P.Y}, {End, P.Y});
    InvalidateLines(P.Y, P.Y);
    StatusChanged({scSelection});
}

void TCustomSrcEdit::SetSelectionMode(TSrcSelectionMode Value) {
    if (SelectionMode() == Value)
        return;
    fCaret.SetSelectionMode(Value);
    if (SelAvail())
        Invalidate();
    StatusChanged({scSelection});
}

// --- Character offsets ----------------------------------------------------------------------------------

int TCustomSrcEdit::SelStart() const {
    TPoint P = SelAvail() ? GetBlockBegin() : CaretXY();
    // The caret may stand beyond the line's end, where its column would count into the following
    // lines: on "abc", column 10 is taken as 4.
    P.X = Min(P.X, static_cast<int>(fLines->StoredText(P.Y - 1).size()) + 1);
    return fCaret.CharOffset(P);
}

void TCustomSrcEdit::SetSelStart(int Value) {
    SetCaretXY(fCaret.OffsetToPosition(Value));
    // Uses the caret as it was clamped, not the raw offset, so that caret and selection start
    // agree.
    SetBlockBegin(CaretXY());
}

int TCustomSrcEdit::SelEnd() const {
    return fCaret.CharOffset(SelAvail() ? GetBlockEnd() : CaretXY());
}

// Keeps the selection's anchor, so it belongs after SetSelStart, which collapses the selection at
// the new start.
void TCustomSrcEdit::SetSelEnd(int Value) {
    SetBlockEnd(fCaret.OffsetToPosition(Value));
}

// --- Words ----------------------------------------------------------------------------------------------

void TCustomSrcEdit::WordCharSets(TCharSet& Word, TCharSet& Break) const {
    const TCharSet Ident = fHighlighter ? fHighlighter->GetIdentChars() : TCharSet::Range(33, 255);
    const TCharSet& Breaks =
        fHighlighter ? fHighlighter->WordBreakChars() : TSrcCustomHighlighter::DefaultWordBreakChars;
    // The break characters are taken out of the identifier set, and Break becomes the rest of #1
    // to #255. Each of these characters is thus in exactly one set, which the word scans rely on
    // when they alternate between the two.
    Word = Ident - Breaks;
    Break = TCharSet::Range(1, 255) - Word;
}

TPoint TCustomSrcEdit::NextWordPos() const {
    TCharSet Word;
    TCharSet Break;
    WordCharSets(Word, Break);
    return fCaret.NextWordPos(Word, Break);
}

TPoint TCustomSrcEdit::PrevWordPos() const {
    TCharSet Word;
    TCharSet Break;
    WordCharSets(Word, Break);
    return fCaret.PrevWordPos(Word, Break);
}

TPoint TCustomSrcEdit::WordStart() const {
    TCharSet Word;
    TCharSet Break;
    WordCharSets(Word, Break);
    return fCaret.WordStart(Break);
}

TPoint TCustomSrcEdit::WordEnd() const {
    TCharSet Word;
    TCharSet Break;
    WordCharSets(Word, Break);
    return fCaret.WordEnd(Break);
}

AnsiString TCustomSrcEdit::WordAtCaret() {
    // Read from the line rather than through the selection: in line or column mode the selection's text
    // would be the whole line or a padded block, not the word.
    const TPoint Start = WordStart();
    const TPoint End = WordEnd();
    AnsiString Word;
    // With break characters on both sides of the caret the start and end coincide and the result
    // is empty.
    if (Start.Y >= 1 && Start.Y <= LineCount() && End.X > Start.X)
        Word = fLines->StoredText(Start.Y - 1)
                   .substr(static_cast<std::size_t>(Start.X - 1), static_cast<std::size_t>(End.X - Start.X));
    // Leaves nothing selected: both ends go to the caret.
    SetBlockBegin(CaretXY());
    SetBlockEnd(CaretXY());
    return Word;
}
