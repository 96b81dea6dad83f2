// The undo and redo engine: one step's records are taken off one list, each is reversed through the editor's
// text primitives, and the records that reverse the reversal go on the other list under the step's change number.
#include "editor/SrcEditUndo.h"

#include "editor/SrcEdit.h"
#include "editor/SrcEditUndoBatch.h"

#include <functional>

namespace {

// The marker that closes the begin / end run a step starts with, read in the step's direction: an undo
// meets the end marker first and runs to its begin marker, a redo the other way round. crNothing when the
// step does not start a run.
TSrcChangeReason RunCloser(TSrcChangeReason First, bool Redoing) noexcept {
    struct TPair {
        TSrcChangeReason Begin;
        TSrcChangeReason End;
    };
    constexpr TPair Pairs[] = {
        {crAutoCompleteBegin, crAutoCompleteEnd}, {crSpareABegin, crSpareAEnd}, {crSpareBBegin, crSpareBEnd}};
    for (const TPair& Pair : Pairs) {
        if (!Redoing && First == Pair.End)
            return Pair.Begin;
        if (Redoing && First == Pair.Begin)
            return Pair.End;
    }
    return crNothing;
}

TPoint Earlier(TPoint A, TPoint B) noexcept {
    return (A.Y < B.Y || (A.Y == B.Y && A.X <= B.X)) ? A : B;
}

// P moved left over Blanks columns.
TPoint WidenedBy(TPoint P, int Blanks) noexcept {
    return {P.X - Blanks, P.Y};
}

// Text split at CR LF.
std::vector<AnsiString> SplitLines(const AnsiString& Text) {
    std::vector<AnsiString> Pieces;
    std::size_t Start = 0;
    for (;;) {
        const std::size_t End = Text.find("\r\n", Start);
        Pieces.push_back(Text.substr(Start, End == AnsiString::npos ? AnsiString::npos : End - Start));
        if (End == AnsiString::npos)
            return Pieces;
        Start = End + 2;
    }
}

} // namespace

// --- The lists ------------------------------------------------------------------------------------------

TSrcUndoEngine::TSrcUndoEngine(TCustomSrcEdit& Edit, TSrcEditorOptions& Options, std::function<void()> RedoLineBreak)
    : fEdit(Edit), fOptions(Options), fRedoLineBreak(std::move(RedoLineBreak)),
      fUndoList(std::make_unique<TSrcEditUndoList>()), fRedoList(std::make_unique<TSrcEditUndoList>()) {
    fUndoList->OnAddedUndo = {this, &TSrcUndoEngine::UndoRedoAdded};
    fRedoList->OnAddedUndo = {this, &TSrcUndoEngine::UndoRedoAdded};
}

TSrcUndoEngine::~TSrcUndoEngine() = default;

void TSrcUndoEngine::Clear() {
    fUndoList->Clear();
    fRedoList->Clear();
    fBatchMemory.reset();
}

int TSrcUndoEngine::LineCount() const {
    return fEdit.Lines()->GetCount();
}

void TSrcUndoEngine::UndoRedoAdded(TObject* Sender) {
    // A new change ends the redo history; a redo does not.
    const bool NewChange = Sender == fUndoList.get() && !fInsideRedo && fUndoList->PeekReason() != crGroupBreak;
    if (NewChange)
        fUndoList->NewChangeRecorded();
    // Modified only where the text differs from the saved one: undoing back to the save point clears it,
    // also after the limit dropped older records, and never where those records held the save point.
    fEdit.SetModified(!fUndoList->AtSavePoint());
    if (NewChange)
        fRedoList->Clear();
    if (fEdit.OnChange)
        fEdit.OnChange(&fEdit);
}

// --- Steps ----------------------------------------------------------------------------------------------

void TSrcUndoEngine::MoveGroupBreaks(TSrcEditUndoList& From, TSrcEditUndoList& To) {
    while (From.PeekReason() == crGroupBreak) {
        From.PopItem();
        To.AddGroupBreak();
    }
}

void TSrcUndoEngine::TakeStep(TSrcEditUndoList& From, TSrcEditUndoList& To, bool Redoing) {
    MoveGroupBreaks(From, To);
    const TSrcEditUndoItem* First = From.PeekItem();
    if (!First)
        return;
    const TSrcChangeReason Last = First->ChangeReason;
    const int Number = First->ChangeNumber;
    const TSrcChangeReason Closer = RunCloser(Last, Redoing);
    // One step is one change on the screen: the scroll bars, the caret and the status follow once, at its end.
    const TSrcPaintLock Lock(fEdit);
    // The records put back exactly the text they hold, both ways: trimming trailing blanks is for what is typed, and
    // trimming the lines a step restores would lose blanks they held, or blanks the edit left (a deletion where the
    // view stops at line ends). What an edit trimmed is in its records.
    const TValueScope TrimsAsTyped(fTrimsAsTyped, fOptions.Contains(eoTrimTrailingSpaces));
    const TValueScope<TSrcEditorOptions> ExactLines(fOptions, fOptions - TSrcEditorOptions{eoTrimTrailingSpaces});
    // Every reversing record of the step gets the step's number, so the other direction takes them together.
    // The records go in as an open block, which the limit leaves alone until the step is complete: checked
    // against the limit record by record, a step of many records would be walked once per record.
    const int SavedNumber = To.BlockChangeNumber();
    const TScopeGuard Block(
        [&] {
            To.BeginBlock();
            To.SetBlockChangeNumber(Number);
        },
        [&To, SavedNumber] {
            To.EndBlock();
            To.SetBlockChangeNumber(SavedNumber);
        });
    const bool Runs = fOptions.Contains(eoGroupUndo) && Last != crIndent && Last != crUnindent;
    // Whether Next, the record after one of the step, belongs to the step too: the records of the change the step
    // reached last, and under eoGroupUndo a run of records like the first. A run takes a change of several records
    // whole (a selection typed over holds its deletion and the first typed character) and ends with a change that
    // deleted text of its own: what came before it was another edit. Asked for the records in turn, from the first
    // after the step's first one.
    int Reached = Number;
    bool RunGoesOn = Runs;
    const auto InStep = [&](const TSrcEditUndoItem* Next) {
        if (!Next)
            return false;
        if (Closer != crNothing)
            return Next->ChangeReason != Closer;
        if (Next->ChangeNumber != Reached && !(RunGoesOn && Next->ChangeReason == Last))
            return false;
        Reached = Next->ChangeNumber;
        RunGoesOn = RunGoesOn && (Next->ChangeReason == Last || !IsDeletion(Next->ChangeReason));
        return true;
    };
    const bool Together = Closer == crNothing && ReverseTogether(From, To, Redoing, InStep);
    Reached = Number;
    RunGoesOn = Runs;
    if (!Together) {
        do {
            Redoing ? RedoItem() : UndoItem();
        } while (InStep(From.PeekItem()));
    }
    MoveGroupBreaks(From, To);
    if (Closer != crNothing && From.PeekReason() == Closer)
        Redoing ? RedoItem() : UndoItem();
}

// A step of one-line changes goes in one pass: records reversed one by one would each put their line, rescan it,
// repaint it and move the caret, a hundred thousand times over for the undo of a replace-all.
bool TSrcUndoEngine::ReverseTogether(TSrcEditUndoList& From, TSrcEditUndoList& To, bool Redoing,
                                     const std::function<bool(const TSrcEditUndoItem*)>& InStep) {
    if (!fBatchMemory)
        fBatchMemory = std::make_unique<TSrcUndoBatchMemory>();
    TSrcUndoBatch Batch(fEdit, Redoing, *fBatchMemory);
    if (!Batch.Plan(From, InStep))
        return false;
    const TValueScope InsideRedo(fInsideRedo, Redoing || fInsideRedo);
    Batch.Apply(From, To);
    return true;
}

// --- One record -----------------------------------------------------------------------------------------

// While a record is reversed painting waits, the record's selection mode is in force and so is
// eoScrollPastEol, so positions beyond line ends can be set; all three are restored however it ends.
class TSrcEditRecordScope {
public:
    TSrcEditRecordScope(TCustomSrcEdit& Edit, TSrcSelectionMode Mode, TSrcEditorOptions& Options)
        : fLock(Edit), fMode([&Edit, Mode] { Edit.SetSelectionMode(Mode); },
                             [&Edit, Old = Edit.SelectionMode()] { Edit.SetSelectionMode(Old); }),
          fScrollPastEol([&Options] { Options.Include(eoScrollPastEol); },
                         [&Options, Added = !Options.Contains(eoScrollPastEol)] {
                             if (Added)
                                 Options.Exclude(eoScrollPastEol);
                         }) {}

private:
    using TRestore = std::function<void()>;
    TSrcPaintLock fLock;
    TScopeGuard<TRestore> fMode;
    TScopeGuard<TRestore> fScrollPastEol;
};

void TSrcUndoEngine::UndoItem() {
    const std::unique_ptr<TSrcEditUndoItem> Item = fUndoList->PopItem();
    if (!Item)
        return;
    const TSrcEditRecordScope Scope(fEdit, Item->SelMode, fOptions);
    const TSrcChangeReason Reason = Item->ChangeReason;
    const TPoint S = Item->StartPos;
    const TPoint E = Item->EndPos;
    const TSrcSelectionMode M = Item->SelMode;
    if (IsInsertion(Reason) || Reason == crBlanksAdded) {
        fEdit.PlaceCaretAndSelection(S, S, E);
        fRedoList->AddChange(Reason, S, E, fEdit.SelText(), M);
        fEdit.ReplaceSelection(M, Item->ChangeText.c_str(), false);
        // An insertion that replaced text (typing in overwrite mode) is redone as its two parts: the text put back
        // here goes out again first, then the insertion goes in, as it went in over that text.
        if (IsInsertion(Reason) && !Item->ChangeText.empty())
            fRedoList->AddChange(crDeleteAfterCaret, S, fEdit.CaretXY(), AnsiString(), M);
        fEdit.SetCaretXY(S);
    } else if (IsDeletion(Reason)) {
        UndoDeletion(*Item);
    } else if (Reason == crLineBreak) {
        UndoLineBreak(*Item);
    } else if (Reason == crIndent) {
        fRedoList->AddChange(Reason, S, E, Item->ChangeText, M);
        fEdit.PlaceCaretAndSelection(E, S, E);
    } else if (Reason == crUnindent) {
        fRedoList->AddChange(Reason, S, E, Item->ChangeText, M);
        fEdit.InsertBlock({1, S.Y}, {1, E.Y}, Item->ChangeText.c_str(), false);
        fEdit.PlaceCaretAndSelection(S, S, E);
    }
}

// The removed text goes back where it was; a selection made of it is selected again, a deletion at the
// caret leaves the caret where the key left it.
void TSrcUndoEngine::UndoDeletion(const TSrcEditUndoItem& Item) {
    const TSrcChangeReason Reason = Item.ChangeReason;
    const TPoint S = Item.StartPos;
    const TPoint E = Item.EndPos;
    const TPoint P = Item.SelMode == smColumn ? TPoint{Min(S.X, E.X), Min(S.Y, E.Y)} : Earlier(S, E);
    // A deleted last line goes back on a line added for it; redone, the deletion takes the line break before it
    // again, from the end of the line above.
    TPoint RedoStart = S;
    if (KeepsCaretAtStart(Reason) && LineCount() < P.Y) {
        fEdit.SetCaretXY({1, LineCount()});
        if (LineCount() > 0)
            RedoStart = {static_cast<int>(fEdit.LineText().size()) + 1, LineCount()};
        fEdit.Lines()->Add(AnsiString());
    }
    const int Blanks = PlaceForText(P, Item);
    fEdit.ReplaceSelection(Item.SelMode, Item.ChangeText.c_str(), false);
    const TPoint Q = KeepsCaretAtStart(Reason) ? S : E;
    if (Reason == crDeleteBeforeCaret || Reason == crDeleteAfterCaret)
        fEdit.SetCaretXY(Q);
    else
        fEdit.PlaceCaretAndSelection(Q, S, E);
    // Redone, the deletion takes the blanks that came back before the text too (a column block keeps its width).
    const int Widening = Item.SelMode == smNormal ? Blanks : 0;
    const bool StartsAtS = P == S;
    fRedoList->AddChange(Reason, StartsAtS ? WidenedBy(RedoStart, Widening) : S, StartsAtS ? E : WidenedBy(E, Widening),
                         AnsiString(), Item.SelMode);
    if (Reason == crDeleteToOrigin) {
        fEdit.SetCaretXY({1, 1});
        fEdit.SetBlockEnd({1, 1});
    }
    fEdit.ScrollCaretIntoView();
}

// The text put back at P followed the blanks that line had there, which trimming may have taken since. The line
// gets them back first, as the insertion would fill them in, so that the caret can stand at P also on a line wider
// than MaxLeftChar, where it stays within the text. A column block whose first piece is empty leaves that line alone,
// and whole lines go in at column 1, before the line.
int TSrcUndoEngine::PlaceForText(TPoint P, const TSrcEditUndoItem& Item) {
    const AnsiString& Text = Item.ChangeText;
    const bool FirstLineGetsText =
        !Text.empty() && Item.SelMode != smLine && (Item.SelMode != smColumn || !Text.starts_with("\r\n"));
    int Blanks = 0;
    if (FirstLineGetsText && P.Y >= 1 && P.Y <= LineCount()) {
        const AnsiString Line = fEdit.Lines()->Get(P.Y - 1);
        Blanks = Max(P.X - 1 - static_cast<int>(Line.size()), 0);
        if (Blanks > 0)
            fEdit.Lines()->Put(P.Y - 1, Line + AnsiString(static_cast<std::size_t>(Blanks), ' '));
    }
    fEdit.PlaceCaretAndSelection(P, P, P);
    return Blanks;
}

// The line the break made is joined to the line before it again, with the text it carried.
void TSrcUndoEngine::UndoLineBreak(const TSrcEditUndoItem& Item) {
    const TPoint S = Item.StartPos;
    fEdit.SetCaretXY(S);
    fRedoList->AddChange(crLineBreak, S, Item.EndPos, AnsiString(), Item.SelMode);
    if (fEdit.CaretY() <= 0)
        return;
    AnsiString Line = fEdit.LineText();
    // Carried text goes on at the caret column: a line shorter than that lost the blanks before the break to
    // trimming, whatever the carried text starts with. With nothing carried, padding would only leave blanks that
    // the text never had.
    const AnsiString& Carried = Item.ChangeText;
    if (!Carried.empty() && static_cast<int>(Line.size()) < fEdit.CaretX() - 1)
        Line += AnsiString(static_cast<std::size_t>(fEdit.CaretX() - 1) - Line.size(), ' ');
    if (Item.EndPos.Y < LineCount())
        fEdit.Lines()->Delete(Item.EndPos.Y);
    fEdit.SetCaretXY(S);
    fEdit.TrimmedSetLine(fEdit.CaretY() - 1, Line + Carried);
    fEdit.NotifyLinesDeleted(fEdit.CaretY(), 1);
}

void TSrcUndoEngine::RedoItem() {
    const std::unique_ptr<TSrcEditUndoItem> Item = fRedoList->PopItem();
    if (!Item)
        return;
    const TSrcEditRecordScope Scope(fEdit, Item->SelMode, fOptions);
    const TValueScope InsideRedo(fInsideRedo, true);
    const TSrcChangeReason Reason = Item->ChangeReason;
    const TPoint S = Item->StartPos;
    const TPoint E = Item->EndPos;
    const TSrcSelectionMode M = Item->SelMode;
    if (IsInsertion(Reason)) {
        const int Blanks = PlaceForText(S, *Item);
        fEdit.ReplaceSelection(M, Item->ChangeText.c_str(), false);
        fEdit.SetCaretXY(E);
        // Undone again, the insertion takes the blanks that came before the text too.
        fUndoList->AddChange(Reason, WidenedBy(S, Blanks), E, fEdit.SelText(), M);
        if (Reason == crDragDropInsert)
            fEdit.PlaceCaretAndSelection(S, S, E);
    } else if (Reason == crBlanksAdded) {
        fUndoList->AddChange(Reason, S, E, AnsiString(), M);
        // The blanks filled the line between S and E: put back at the earlier end, they fill it again.
        const TPoint P = Earlier(S, E);
        fEdit.PlaceCaretAndSelection(P, P, P);
        fEdit.ReplaceSelection(M, Item->ChangeText.c_str(), false);
        fEdit.SetCaretXY(S);
    } else if (IsDeletion(Reason) && Reason != crDeleteToOrigin) {
        fEdit.PlaceCaretAndSelection(S, S, E);
        fUndoList->AddChange(Reason, S, E, fEdit.SelText(), M);
        fEdit.ReplaceSelection(M, Item->ChangeText.c_str(), false);
        fEdit.SetCaretXY(S);
    } else if (Reason == crLineBreak) {
        fEdit.PlaceCaretAndSelection(S, S, S);
        // The command runs again as it was typed, trimming the line it breaks.
        const TValueScope AsTyped(fOptions,
                                  fTrimsAsTyped ? fOptions + TSrcEditorOptions{eoTrimTrailingSpaces} : fOptions);
        fRedoLineBreak();
    } else if (Reason == crIndent) {
        fUndoList->AddChange(Reason, S, E, Item->ChangeText, M);
        fEdit.PlaceCaretAndSelection(E, S, E);
    } else if (Reason == crUnindent) {
        RedoUnindent(*Item);
    }
}

// The leading text the unindent took, one piece per line, is taken off the lines again.
void TSrcUndoEngine::RedoUnindent(const TSrcEditUndoItem& Item) {
    const TPoint S = Item.StartPos;
    const TPoint E = Item.EndPos;
    fUndoList->AddChange(crUnindent, S, E, Item.ChangeText, smColumn);
    fEdit.SetCaretY(S.Y);
    const std::vector<AnsiString> Pieces = SplitLines(Item.ChangeText);
    int Line = fEdit.CaretY();
    for (const AnsiString& Piece : Pieces) {
        if (!Piece.empty() && Line >= 1 && Line <= LineCount()) {
            AnsiString Text = fEdit.Lines()->Get(Line - 1);
            Text.erase(0, Min(Piece.size(), Text.size()));
            fEdit.Lines()->Put(Line - 1, Text);
        }
        ++Line;
    }
    const int LastPieceLength = static_cast<int>(Pieces.back().size());
    const TPoint Caret{S.X - fEdit.TabWidth(), S.Y};
    fEdit.PlaceCaretAndSelection(Caret, Caret, {E.X - LastPieceLength, E.Y});
}
