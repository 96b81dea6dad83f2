// The editor's text changes: the one replace primitive in three selection modes, the whole-text setters,
// and the line-list handlers, which have the range rescanner bring the highlighter states up to date and
// collect what must be repainted.
#include "editor/SrcEdit.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

AnsiString Spaces(int Count) {
    return AnsiString(static_cast<std::size_t>(Max(Count, 0)), ' ');
}

// The characters of S from 1-based column Column to the end; empty beyond the end.
AnsiString TailFrom(const AnsiString& S, int Column) {
    return Column - 1 < static_cast<int>(S.size()) ? S.substr(static_cast<std::size_t>(Column - 1)) : AnsiString();
}

// At most the first Count characters of S.
AnsiString HeadOf(const AnsiString& S, int Count) {
    return S.substr(0, static_cast<std::size_t>(Min(Max(Count, 0), static_cast<int>(S.size()))));
}

// Past the line end at P: a CR, then an LF.
const char* SkipLineEnd(const char* P) noexcept {
    if (*P == '\r')
        ++P;
    if (*P == '\n')
        ++P;
    return P;
}

// How many line ends follow from P (at the first one) to the terminating zero; CR LF counts once.
int CountLineBreaks(const char* P) noexcept {
    int Count = 0;
    while (*P != '\0') {
        P = FindLineEnd(SkipLineEnd(P));
        ++Count;
    }
    return Count;
}

} // namespace

// --- The whole text and single lines --------------------------------------------------------------------

AnsiString TCustomSrcEdit::GetText() const {
    return fLines->Text();
}

void TCustomSrcEdit::SetText(const AnsiString& Value) {
    fLines->SetText(Value);
}

void TCustomSrcEdit::SetLineText(const AnsiString& Value) {
    if (CaretY() >= 1 && CaretY() <= Max(1, LineCount()))
        fLines->Put(CaretY() - 1, Value);
}

void TCustomSrcEdit::SetLines(TStrings* Value) {
    fLines->Assign(Value);
}

AnsiString TCustomSrcEdit::TrimTrailingSpaces(const AnsiString& S) const {
    const std::size_t End = S.find_last_not_of(' ');
    return End == AnsiString::npos ? AnsiString() : S.substr(0, End + 1);
}

void TCustomSrcEdit::TrimmedSetLine(int Index, const AnsiString& S) {
    fLines->Put(Index, fOptions.Contains(eoTrimTrailingSpaces) ? TrimTrailingSpaces(S) : S);
}

void TCustomSrcEdit::RecordTrimmedBlanks(int Line, int UntrimmedLength, TSrcChangeReason Kind) {
    // Trimming takes nothing but blanks, so what the line lacks of its untrimmed length is that many blanks.
    const int Kept = static_cast<int>(fLines->StoredText(Line - 1).size());
    if (Kept >= UntrimmedLength)
        return;
    const TPoint From{Kept + 1, Line};
    const TPoint To = IsInsertion(Kind) ? From : TPoint{UntrimmedLength + 1, Line};
    UndoList()->AddChange(Kind, From, To, Spaces(UntrimmedLength - Kept), smNormal);
}

TPoint TCustomSrcEdit::LineEndOf(int Line) const {
    return {static_cast<int>(fLines->StoredText(Line - 1).size()) + 1, Line};
}

// --- Indentation ----------------------------------------------------------------------------------------

int TCustomSrcEdit::LeadingBlankCountEx(const AnsiString& LineText, bool TabsWide) const {
    if (!fOptions.Contains(eoAutoIndent))
        return 0;
    int Count = 0;
    for (char C : LineText) {
        const auto Code = static_cast<unsigned char>(C);
        if (Code < 1 || Code > 32)
            break;
        Count += (C == '\t' && TabsWide) ? fTabWidth : 1;
    }
    return Count;
}

AnsiString TCustomSrcEdit::IndentString(int Width, bool UseTabs) const {
    if (UseTabs && !fOptions.Contains(eoTabsToSpaces) && Width >= fTabWidth)
        return AnsiString(static_cast<std::size_t>(Width / fTabWidth), '\t') +
               AnsiString(static_cast<std::size_t>(Width % fTabWidth), ' ');
    return AnsiString(static_cast<std::size_t>(Max(Width, 0)), ' ');
}

// --- The replace primitive ------------------------------------------------------------------------------

void TCustomSrcEdit::ReplaceSelectionText(const AnsiString& Value) {
    if (!ReadOnly())
        ReplaceSelection(SelectionMode(), Value.c_str(), true);
}

void TCustomSrcEdit::InsertBlock(TPoint BlockStart, TPoint BlockEnd, const char* Text, bool AddUndoItems) {
    PlaceCaretAndSelection(BlockStart, BlockStart, BlockEnd);
    fCaret.SetSelectionMode(smColumn);
    ReplaceSelection(smColumn, Text, AddUndoItems);
    StatusChanged({scSelection});
}

void TCustomSrcEdit::ReplaceSelection(TSrcSelectionMode PasteMode, const char* Value, bool AddUndoItems) {
    TSrcPaintLock Lock(*this);
    TStringsUpdate Update(*fLines);
    const TPoint BB = GetBlockBegin();
    const TPoint BE = GetBlockEnd();
    const bool Inserts = Value && *Value;
    if (SelAvail()) {
        DeleteSelection(BB, BE);
        // A column block goes from its left edge, whichever side the selection was made from.
        const TPoint Start = SelectionMode() == smColumn ? TPoint{Min(BB.X, BE.X), BB.Y} : BB;
        SetCaretXY(Start);
        // The deletion may have trimmed the blanks the selection followed, and the caret setter keeps the caret
        // within the shortened line where the view stops at line ends (or at MaxLeftChar): new text still goes
        // in at the selection's column, after those blanks, which the insertion fills in again.
        if (Inserts && CaretY() == Start.Y)
            fCaret.PlaceCaret(Start);
    }
    if (Inserts)
        InsertText(PasteMode, Value, AddUndoItems);
    if (CaretY() < 1)
        SetCaretY(1);
}

void TCustomSrcEdit::DeleteSelection(TPoint BB, TPoint BE) {
    switch (SelectionMode()) {
    case smNormal:
        return DeleteNormalSelection(BB, BE);
    case smColumn:
        return DeleteColumnSelection(BB, BE);
    case smLine:
        return DeleteLineSelection(BB, BE);
    }
}

void TCustomSrcEdit::DeleteNormalSelection(TPoint BB, TPoint BE) {
    if (LineCount() > 0) {
        AnsiString S = HeadOf(fLines->Get(BB.Y - 1), BB.X - 1) + TailFrom(fLines->Get(BE.Y - 1), BE.X);
        fLines->DeleteLines(BB.Y, BE.Y - BB.Y);
        if (fOptions.Contains(eoScrollPastEol) && fOptions.Contains(eoTrimTrailingSpaces))
            S = TrimTrailingSpaces(S);
        fLines->Put(BB.Y - 1, S);
    }
    NotifyLinesDeleted(BB.Y, BE.Y - BB.Y);
}

void TCustomSrcEdit::DeleteColumnSelection(TPoint BB, TPoint BE) {
    const int Left = Min(BB.X, BE.X);
    const int Right = Max(BB.X, BE.X);
    for (int Line = BB.Y; Line <= BE.Y; ++Line) {
        AnsiString S = fLines->Get(Line - 1);
        int X1 = Left;
        int X2 = Right;
        StepOffTrailBytes(S, X1, X2);
        if (static_cast<int>(S.size()) < X1)
            continue;
        S.erase(static_cast<std::size_t>(X1 - 1), static_cast<std::size_t>(X2 - X1));
        TrimmedSetLine(Line - 1, S);
    }
}

void TCustomSrcEdit::DeleteLineSelection(TPoint BB, TPoint BE) {
    if (BE.Y == LineCount()) {
        fLines->Put(BE.Y - 1, AnsiString());
        for (int Line = BE.Y - 1; Line >= BB.Y; --Line)
            fLines->Delete(Line - 1);
    } else {
        for (int Line = BE.Y; Line >= BB.Y; --Line)
            fLines->Delete(Line - 1);
    }
    NotifyLinesDeleted(BB.Y, BE.Y - BB.Y + 1);
}

void TCustomSrcEdit::InsertText(TSrcSelectionMode PasteMode, const char* Value, bool AddUndoItems) {
    const int StartLine = CaretY();
    int Inserted = 0;
    switch (PasteMode) {
    case smNormal:
        Inserted = InsertNormal(Value);
        break;
    case smLine:
        Inserted = InsertLine(Value);
        break;
    case smColumn:
        Inserted = InsertColumn(Value, AddUndoItems);
        break;
    }
    if (Inserted > 0)
        NotifyLinesInserted(StartLine, Inserted);
    // The insertion moved the caret directly: the setter keeps it within the text, but brings a caret that stays
    // where it is into view no more, so the view is brought to it here.
    SetCaretXY(CaretXY());
    ScrollCaretIntoView();
}

int TCustomSrcEdit::InsertNormal(const char* Value) {
    const int CaretColumn = CaretX();
    int Line = CaretY();
    const AnsiString LineText = this->LineText();
    AnsiString Left = HeadOf(LineText, CaretColumn - 1);
    Left += Spaces(CaretColumn - 1 - static_cast<int>(Left.size()));
    const AnsiString Right = TailFrom(LineText, CaretColumn);
    const char* P = FindLineEnd(Value);
    int Breaks = 0;
    // The last line's text up to the rest of the line the insertion split.
    AnsiString LastLineHead;
    if (*P == '\0') {
        LastLineHead = Left + Value;
        TrimmedSetLine(Line - 1, LastLineHead + Right);
    } else {
        TrimmedSetLine(Line - 1, Left + AnsiString(Value, P));
        Breaks = CountLineBreaks(P);
        fLines->InsertLines(Line, Breaks);
        while (*P != '\0') {
            const char* Start = SkipLineEnd(P);
            P = FindLineEnd(Start);
            fCaret.PlaceCaret({CaretColumn, ++Line});
            AnsiString Piece(Start, P);
            if (*P == '\0') {
                LastLineHead = Piece;
                Piece += Right;
            }
            TrimmedSetLine(Line - 1, Piece);
        }
    }
    // Right after the inserted text, also where trimming took blanks it ended with: what is typed next follows them.
    fCaret.PlaceCaret({static_cast<int>(LastLineHead.size()) + 1, Line});
    StatusChanged({scCaretColumn});
    return Breaks;
}

int TCustomSrcEdit::InsertLine(const char* Value) {
    const bool Trim = fOptions.Contains(eoTrimTrailingSpaces);
    int Line = CaretY();
    fCaret.PlaceCaret({1, Line});
    int Inserted = 0;
    const char* P = Value;
    for (;;) {
        const char* End = FindLineEnd(P);
        const AnsiString Piece(P, End);
        if (*End == '\0') {
            if (LineCount() >= Line)
                TrimmedSetLine(Line - 1, Piece + fLines->Get(Line - 1));
            else
                fLines->Add(Trim ? TrimTrailingSpaces(Piece) : Piece);
            fCaret.PlaceCaret({static_cast<int>(Piece.size()) + 1, Line});
            break;
        }
        fLines->Insert(Line - 1, Trim ? TrimTrailingSpaces(Piece) : Piece);
        fCaret.PlaceCaret({1, ++Line});
        ++Inserted;
        P = SkipLineEnd(End);
    }
    StatusChanged({scCaretColumn});
    return Inserted;
}

int TCustomSrcEdit::InsertColumn(const char* Value, bool AddUndoItems) {
    const int InsertPos = CaretX();
    int Line = CaretY();
    int LastPieceLength = 0;
    const char* P = Value;
    for (;;) {
        const char* End = FindLineEnd(P);
        const AnsiString Piece(P, End);
        if (!Piece.empty()) {
            // Where the insertion's record starts: the piece itself, or the blanks that pad a short line up to
            // it, or the end of the line above for a line the block adds, so that undo takes all of it away.
            TPoint RecordStart{InsertPos, Line};
            if (LineCount() < Line) {
                RecordStart = LineCount() > 0 ? LineEndOf(LineCount()) : TPoint{1, 1};
                fLines->Add(Spaces(InsertPos - 1) + Piece);
            } else {
                AnsiString S = fLines->Get(Line - 1);
                if (static_cast<int>(S.size()) < InsertPos) {
                    RecordStart.X = static_cast<int>(S.size()) + 1;
                    S += Spaces(InsertPos - 1 - static_cast<int>(S.size())) + Piece;
                } else {
                    const int At = IsTrailByte(S, InsertPos) ? InsertPos + 1 : InsertPos;
                    S.insert(static_cast<std::size_t>(At - 1), Piece);
                }
                TrimmedSetLine(Line - 1, S);
            }
            if (AddUndoItems || fPasting)
                UndoList()->AddChange(crPaste, RecordStart, {InsertPos + static_cast<int>(Piece.size()), Line},
                                      AnsiString(), smNormal);
            LastPieceLength = static_cast<int>(Piece.size());
        }
        if (*End == '\0')
            break;
        P = SkipLineEnd(End);
        fCaret.PlaceCaret({InsertPos, ++Line});
    }
    fCaret.PlaceCaret({InsertPos + LastPieceLength, Line});
    return 0;
}

// --- Line-list handlers ---------------------------------------------------------------------------------

void TCustomSrcEdit::LinesPutTogether(std::vector<int>& Indexes) {
    if (Indexes.empty())
        return;
    // They mostly come in the order they were changed in, up or down the text.
    if (std::is_sorted(Indexes.rbegin(), Indexes.rend()))
        std::reverse(Indexes.begin(), Indexes.end());
    else if (!std::is_sorted(Indexes.begin(), Indexes.end()))
        std::sort(Indexes.begin(), Indexes.end());
    const int LastScanned = fRescanner.RescanPutLines(Indexes);
    InvalidateLines(Indexes.front() + 1, Max(LastScanned, Indexes.back()) + 1);
    int Longest = 0;
    for (const int Index : Indexes)
        Longest = Max(Longest, static_cast<int>(fLines->StoredText(Index).size()));
    // A line as long as the limit still gets one column of room after it, as after any put line.
    AutoSizeMaxLeftChar(Longest, 2);
}

void TCustomSrcEdit::ListLineAdded(TObject*, int Index, const AnsiString& S) {
    fRescanner.RescanChangedLine(Index);
    InvalidateLines(Index + 1, INT_MAX);
    InvalidateGutterLines(Index + 1, INT_MAX);
    AutoSizeMaxLeftChar(static_cast<int>(S.size()), 1);
}

// Many lines at once (a load, a whole text): one rescan and one invalidation for all of them.
void TCustomSrcEdit::ListLinesAdded(TObject*, const TSrcLineRange& Added) {
    fRescanner.RescanChangedLine(Added.First);
    InvalidateLines(Added.First + 1, INT_MAX);
    InvalidateGutterLines(Added.First + 1, INT_MAX);
    if (!fOptions.Contains(eoAutoSizeMaxLeftChar))
        return;
    int Longest = 0;
    for (int I = Added.First; I < Added.First + Added.Count; ++I)
        Longest = Max(Longest, static_cast<int>(fLines->StoredText(I).size()));
    AutoSizeMaxLeftChar(Longest, 1);
}

void TCustomSrcEdit::ListLineDeleted(TObject*, int Index) {
    fRescanner.RescanChangedLine(Index);
    InvalidateLines(Index + 1, INT_MAX);
    InvalidateGutterLines(Index + 1, INT_MAX);
}

void TCustomSrcEdit::ListLineInserted(TObject*, int Index, const AnsiString& S) {
    fRescanner.RescanChangedLine(Index);
    InvalidateLines(Index + 1, fTopLine + fLinesInWindow);
    InvalidateGutterLines(Index + 1, fTopLine + fLinesInWindow);
    AutoSizeMaxLeftChar(static_cast<int>(S.size()), 1);
}

void TCustomSrcEdit::ListLinePut(TObject*, int Index, const AnsiString& S) {
    const int Last = fRescanner.RescanPutLine(Index);
    InvalidateLines(Index + 1, Last + 1);
    // A line as long as the limit still gets one column of room after it.
    AutoSizeMaxLeftChar(static_cast<int>(S.size()), 2);
}

void TCustomSrcEdit::ListCleared(TObject*) {
    ClearUndo();
    fInvalidateRect = {};
    SetBlockBegin({1, 1});
    SetCaretXY({1, 1});
    SetTopLine(1);
    SetLeftChar(1);
    fStatusChanges += TSrcStatusChanges{scText};
    Invalidate();
}

void TCustomSrcEdit::LinesChanging(TObject*) {
    fStateFlags.Include(sfLinesChanging);
}

void TCustomSrcEdit::LinesChanged(TObject*) {
    fStateFlags.Exclude(sfLinesChanging);
    // The selection collapses at the caret also before the window exists, so callers that record undo
    // items after a change see the same selection either way.
    SetBlockBegin(CaretXY());
    if (!HandleAllocated()) {
        fInvalidateRect = {};
        return;
    }
    UpdateScrollBars();
    // Under a painting lock the outermost unlock asks for the repaint.
    if (fPaintLock == 0 && !fInvalidateRect.IsEmpty()) {
        const TRect Pending = fInvalidateRect;
        fInvalidateRect = {};
        InvalidateRectangle(Pending);
    }
    if (fGutter->ShowLineNumbers() && fGutter->AutoSize())
        fGutter->AdjustDigitCount(LineCount());
    if (!fOptions.Contains(eoScrollPastEof))
        SetTopLine(fTopLine);
}
