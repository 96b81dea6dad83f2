// The editor's selection as one undoable edit: replacing it (the application's and the companions' way to
// change text), recorded as what differs in the lines it touches, taking out a range as a key does, and clearing
// the selection and the whole text.
#include "editor/SrcEdit.h"

#include <algorithm>

namespace {

constexpr std::string_view LineBreak = "\r\n";

int PieceCount(const AnsiString& Value) {
    int Count = 1;
    for (const char* P = FindLineEnd(Value.c_str()); *P != '\0'; P = FindLineEnd(P)) {
        P += (P[0] == '\r' && P[1] == '\n') ? 2 : 1;
        ++Count;
    }
    return Count;
}

// Where the line holding byte Offset of Text starts.
std::size_t LineStartBefore(std::string_view Text, std::size_t Offset) noexcept {
    const std::size_t Break = Offset == 0 ? std::string_view::npos : Text.rfind(LineBreak, Offset - 1);
    return Break == std::string_view::npos || Break + LineBreak.size() > Offset ? 0 : Break + LineBreak.size();
}

// The position of byte Offset of Text, which holds lines First.. joined by CR LF.
TPoint PositionIn(std::string_view Text, std::size_t Offset, int First) {
    const auto Breaks = std::count(Text.begin(), Text.begin() + static_cast<std::ptrdiff_t>(Offset), '\n');
    return {static_cast<int>(Offset - LineStartBefore(Text, Offset)) + 1, First + static_cast<int>(Breaks)};
}

// The byte of Text (lines First.. joined by CR LF) at P; a column beyond its line's end counts as the end, a line
// beyond the text as the text's end.
std::size_t OffsetOf(std::string_view Text, TPoint P, int First) {
    std::size_t LineStart = 0;
    for (int Line = First; Line < P.Y; ++Line) {
        const std::size_t Break = Text.find(LineBreak, LineStart);
        if (Break == std::string_view::npos)
            return Text.size();
        LineStart = Break + LineBreak.size();
    }
    const std::size_t LineEnd = std::min(Text.find(LineBreak, LineStart), Text.size());
    return std::min(LineStart + static_cast<std::size_t>(Max(P.X - 1, 0)), LineEnd);
}

// Whether a cut before byte Offset of Text would part a line end or a double-byte character.
bool PartsCharacter(std::string_view Text, std::size_t Offset) noexcept {
    if (Offset == 0 || Offset >= Text.size())
        return false;
    if (Text[Offset - 1] == '\r' && Text[Offset] == '\n')
        return true;
    const std::size_t LineStart = LineStartBefore(Text, Offset);
    return IsTrailByteAt(Text.substr(LineStart), static_cast<int>(Offset - LineStart) + 1);
}

// The bytes Old and New share at their start and at their end, around the part that differs: the shared start at
// most HeadLimit long and the shared end at most TailLimit, neither cutting a line end or a character in two.
struct TSharedEnds {
    std::size_t Head = 0;
    std::size_t Tail = 0;
};

TSharedEnds SharedEnds(std::string_view Old, std::string_view New, std::size_t HeadLimit, std::size_t TailLimit) {
    const std::size_t Shorter = std::min(Old.size(), New.size());
    TSharedEnds Ends;
    Ends.Head = static_cast<std::size_t>(
        std::mismatch(Old.begin(), Old.begin() + static_cast<std::ptrdiff_t>(Shorter), New.begin()).first -
        Old.begin());
    Ends.Head = std::min(Ends.Head, HeadLimit);
    while (PartsCharacter(Old, Ends.Head) || PartsCharacter(New, Ends.Head))
        --Ends.Head;
    const std::size_t TailRoom = std::min(Shorter - Ends.Head, TailLimit);
    while (Ends.Tail < TailRoom && Old[Old.size() - 1 - Ends.Tail] == New[New.size() - 1 - Ends.Tail])
        ++Ends.Tail;
    while (PartsCharacter(Old, Old.size() - Ends.Tail) || PartsCharacter(New, New.size() - Ends.Tail))
        --Ends.Tail;
    return Ends;
}

} // namespace

AnsiString TCustomSrcEdit::LinesText(int First, int Last) const {
    AnsiString Text;
    for (int Line = First; Line <= Last; ++Line) {
        if (Line > First)
            Text += LineBreak;
        Text += fLines->StoredText(Line - 1);
    }
    return Text;
}

TPoint TCustomSrcEdit::InsertionPoint() const {
    if (!SelAvail())
        return CaretXY();
    TPoint Start = GetBlockBegin();
    if (SelectionMode() == smLine)
        Start.X = 1;
    else if (SelectionMode() == smColumn)
        Start.X = Min(BlockBegin().X, BlockEnd().X);
    return Start;
}

// The lines are compared, not the edit's steps replayed: trimming, the blanks that fill a line up to a column, the
// line ends of whole lines and the pieces of a column block all show in the lines, so the record gives back exactly
// what was there. An edit that fails half-way is recorded as far as it went, so that undo still takes it back.
void TCustomSrcEdit::RecordLinesChange(const TSrcEditedLines& Where, const std::function<void()>& Change) {
    const int First = Max(Where.First, 1);
    const int Last = Min(Where.Last, LineCount());
    const AnsiString Old = LinesText(First, Last);
    const int LinesAfter = LineCount() - Last;
    const auto Record = [&] {
        const AnsiString New = LinesText(First, LineCount() - LinesAfter);
        const std::size_t ChangeEnd = std::max(OffsetOf(New, CaretXY(), First), OffsetOf(New, Where.From, First));
        const TSharedEnds Shared = SharedEnds(Old, New, OffsetOf(Old, Where.From, First), New.size() - ChangeEnd);
        const TPoint Start = PositionIn(Old, Shared.Head, First);
        const std::size_t OldEnd = Old.size() - Shared.Tail;
        const std::size_t NewEnd = New.size() - Shared.Tail;
        const TSrcUndoBlock Block(*UndoList());
        if (OldEnd > Shared.Head) {
            const TPoint End = PositionIn(Old, OldEnd, First);
            UndoList()->AddChange(Where.Kinds.Deletion, Where.Backwards ? End : Start, Where.Backwards ? Start : End,
                                  std::string_view(Old).substr(Shared.Head, OldEnd - Shared.Head), smNormal);
        }
        // An edit that takes text out only still puts in what its lines show in place of it (a column block's
        // lines joined again).
        const bool PutsText = Where.Kinds.Insertion != crNothing;
        if (PutsText || NewEnd > Shared.Head)
            UndoList()->AddChange(PutsText ? Where.Kinds.Insertion : crInsert, Start, PositionIn(New, NewEnd, First),
                                  AnsiString(), smNormal);
    };
    try {
        const TSrcUndoLock Lock(*this);
        Change();
    } catch (...) {
        Record();
        throw;
    }
    Record();
}

void TCustomSrcEdit::ReplaceSelectionRecorded(TSrcSelectionMode InsertMode, const AnsiString& Value,
                                              TSrcChangeKinds Kinds) {
    if (ReadOnly())
        return;
    const TSrcUndoBlock Block(*UndoList());
    const bool Backwards = Kinds.Deletion == crDeleteSelection && PositionBefore(BlockEnd(), BlockBegin());
    if (SelAvail() && SelectionMode() == smLine)
        RemoveLinesRecorded(Kinds.Deletion, Backwards, !Value.empty());
    const bool Replaces = SelAvail();
    // Without a selection the text goes in at the caret, whatever collapsed selection was left elsewhere.
    const TPoint Start = Replaces ? GetBlockBegin() : CaretXY();
    const TPoint End = Replaces ? GetBlockEnd() : CaretXY();
    TPoint From = InsertionPoint();
    if (InsertMode == smLine)
        From.X = 1;
    // A column block reaches as many lines down as it has pieces.
    int Last = End.Y;
    if (InsertMode == smColumn)
        Last = Max(Last, Start.Y + PieceCount(Value) - 1);
    RecordLinesChange({Start.Y, Last, From, Kinds, Replaces && Backwards}, [&] {
        fCaret.PlaceBlock(Start, End);
        ReplaceSelection(InsertMode, Value.c_str());
    });
}

// Whole lines go out as they stand, recorded in line mode from one end of the selection to the other, so that undo
// selects them again as they were selected. Text put in after them goes in where the selection began, as in one
// replacement.
void TCustomSrcEdit::RemoveLinesRecorded(TSrcChangeReason Kind, bool Backwards, bool TextFollows) {
    const TPoint Begin = GetBlockBegin();
    const TPoint End = GetBlockEnd();
    UndoList()->AddChange(Kind, Backwards ? End : Begin, Backwards ? Begin : End, SelText(), smLine);
    const TSrcUndoLock Lock(*this);
    ReplaceSelection(smLine, "");
    if (TextFollows && CaretY() == Begin.Y)
        fCaret.PlaceCaret(Begin);
}

void TCustomSrcEdit::RemoveRangeRecorded(TPoint Begin, TPoint End, TSrcChangeReason Kind) {
    const TSrcSelectionMode Mode = SelectionMode();
    const TScopeGuard RestoreMode([this, Mode] { fCaret.SetSelectionMode(Mode); });
    fCaret.SetSelectionMode(smNormal);
    SetBlockBegin(Begin);
    SetBlockEnd(End);
    // The line keeps what comes before Begin and what comes after End, before trimming.
    const int Untrimmed = Min(Begin.X - 1, LineEndOf(Begin.Y).X - 1) + Max(LineEndOf(End.Y).X - End.X, 0);
    const TSrcUndoBlock Block(*UndoList());
    UndoList()->AddChange(Kind, Begin, End, SelText(), smNormal);
    ReplaceSelectionText(AnsiString());
    RecordTrimmedBlanks(Begin.Y, Untrimmed, Kind);
}

void TCustomSrcEdit::SetSelText(const AnsiString& Value) {
    // Writing nothing over no selection changes nothing, so it leaves no undo step and no modification.
    if (SelAvail() || !Value.empty())
        ReplaceSelectionRecorded(SelectionMode(), Value);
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
