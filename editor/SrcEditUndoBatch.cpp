// The undo step of one-line changes reversed in one pass: each record is played as the undo engine reverses it,
// through copies of the editor's own steps (the selection replaced, the caret set and scrolled into view, the
// selection placed) over the line it works on, or in place where those steps would move and report nothing more,
// and what they leave is carried over to the editor at the end.
#include "editor/SrcEditUndoBatch.h"

#include "editor/SrcEditMiscProcs.h"
#include "platform/core/Charset.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Whether Text stays on its line when inserted (the insertion stops at a zero byte, so one is refused too).
bool StaysOnOneLine(std::string_view Text) noexcept {
    return std::none_of(Text.begin(), Text.end(), [](char C) { return C == '\r' || C == '\n' || C == '\0'; });
}

// Every line a step enters is looked through for a tab, sixteen bytes at a time where the processor can; the last
// sixteen of a longer text overlap the ones before.
bool HoldsTab(std::string_view Text) noexcept {
#if defined(__SSE2__)
    if (Text.size() >= 16) {
        const __m128i Tab = _mm_set1_epi8('\t');
        const auto HasTabAt = [&](std::size_t From) {
            const __m128i Chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Text.data() + From));
            return _mm_movemask_epi8(_mm_cmpeq_epi8(Chunk, Tab)) != 0;
        };
        for (std::size_t From = 0; From + 16 < Text.size(); From += 16)
            if (HasTabAt(From))
                return true;
        return HasTabAt(Text.size() - 16);
    }
#endif
    return std::find(Text.begin(), Text.end(), '\t') != Text.end();
}

// Whether Values holds each value once: the lines a step enters come in order, up or down, or they are sorted.
bool AllDifferent(std::vector<int>& Values) {
    const auto Strictly = [&](auto Before) {
        return std::adjacent_find(Values.begin(), Values.end(), [&](int A, int B) { return !Before(A, B); }) ==
               Values.end();
    };
    if (Strictly(std::less<int>()) || Strictly(std::greater<int>()))
        return true;
    std::sort(Values.begin(), Values.end());
    return std::adjacent_find(Values.begin(), Values.end()) == Values.end();
}

// The characters of S from 1-based column Column to the end; empty beyond the end.
std::string_view BatchTailFrom(std::string_view S, int Column) noexcept {
    return Column - 1 < static_cast<int>(S.size()) ? S.substr(static_cast<std::size_t>(Column - 1))
                                                   : std::string_view();
}

} // namespace

TSrcUndoBatch::TSrcUndoBatch(TCustomSrcEdit& Edit, bool Redoing, TSrcUndoBatchMemory& Memory)
    : fEdit(Edit), fRedoing(Redoing), fRecords(Memory.Records), fEntered(Memory.Entered), fPuts(Memory.Puts),
      fReversals(Memory.Reversals), fTexts(Memory.Texts) {
    fRecords.clear();
    fEntered.clear();
    fPuts.clear();
    fReversals.clear();
    fTexts.clear();
    fView.Caret = Edit.CaretXY();
    fView.BlockBegin = Edit.BlockBegin();
    fView.BlockEnd = Edit.BlockEnd();
    fView.LastCaretX = Edit.LastCaretX();
    fView.LeftChar = Edit.fLeftChar;
    fView.TopLine = Edit.fTopLine;
    fView.MaxLeftChar = Edit.fMaxLeftChar;
}

// --- The plan -----------------------------------------------------------------------------------------------

bool TSrcUndoBatch::Plan(const TSrcEditUndoList& From, const std::function<bool(const TSrcEditUndoItem*)>& InStep) {
    if (fEdit.SelectionMode() != smNormal || fEdit.OnPaintTransient)
        return false;
    // A record is reversed with the view free to scroll past line ends.
    const TValueScope PastLineEnds(fEdit.fOptions, fEdit.fOptions + TSrcEditorOptions{eoScrollPastEol});
    Gather(From, InStep);
    for (const TSrcEditUndoItem* Item : fRecords) {
        // Undone, an insertion that replaced text leaves two records for redo, where the plan makes one.
        if (!fRedoing && IsInsertion(Item->ChangeReason) && !Item->ChangeText.empty())
            return false;
        if (PlayInPlace(*Item))
            continue;
        if (!(fRedoing ? PlayRedo(*Item) : PlayUndo(*Item)) || !fValid)
            return false;
        fSettled = Settled();
    }
    FinishLine();
    return fValid && AllDifferent(fEntered);
}

// Grown record by record, the buffers of a step of a hundred thousand records would be moved many times over,
// each time onto fresh pages.
void TSrcUndoBatch::Gather(const TSrcEditUndoList& From, const std::function<bool(const TSrcEditUndoItem*)>& InStep) {
    std::size_t Bytes = 0;
    int LastLine = 0;
    const TSrcEditUndoItem* Item = From.PeekItem();
    for (int Depth = 1; Item; ++Depth) {
        fRecords.push_back(Item);
        const int Line = Item->StartPos.Y;
        // A line's text and the text a record puts in or takes back.
        if (Line != LastLine && Line >= 1 && Line <= fEdit.LineCount())
            Bytes += fEdit.fLines->StoredText(Line - 1).size();
        LastLine = Line;
        Bytes += Item->ChangeText.size() + static_cast<std::size_t>(Max(Item->EndPos.X - Item->StartPos.X, 0));
        Item = From.PeekItemAt(Depth);
        if (!InStep(Item))
            break;
    }
    const std::size_t Records = fRecords.size();
    fReversals.reserve(Records);
    fEntered.reserve(Records);
    fPuts.reserve(Records);
    fTexts.reserve(Bytes);
}

// As the undo engine reverses one record.
bool TSrcUndoBatch::PlayUndo(const TSrcEditUndoItem& Item) {
    const TSrcChangeReason Reason = Item.ChangeReason;
    const TPoint S = Item.StartPos;
    const TPoint E = Item.EndPos;
    if (Item.SelMode != smNormal || S.Y != E.Y || !StaysOnOneLine(Item.ChangeText) || !Enter(S.Y))
        return false;
    if (IsInsertion(Reason) || Reason == crBlanksAdded) {
        PlaceCaretAndSelection(S, S, E);
        Reversal(SelText());
        ReplaceSelection(Item.ChangeText);
        SetCaret(S);
        return true;
    }
    const TPoint P = S.X <= E.X ? S : E;
    // Text that goes back beyond the line's end follows blanks put back first, which the record-by-record way
    // carries over to the reversing record.
    if (!IsDeletion(Reason) || Reason == crDeleteToOrigin || ReachedWithBlanks(P))
        return false;
    PlaceCaretAndSelection(P, P, P);
    ReplaceSelection(Item.ChangeText);
    const TPoint Q = KeepsCaretAtStart(Reason) ? S : E;
    if (Reason == crDeleteBeforeCaret || Reason == crDeleteAfterCaret)
        SetCaret(Q);
    else
        PlaceCaretAndSelection(Q, S, E);
    Reversal({});
    ScrollCaretIntoView();
    return true;
}

// As the undo engine applies one redo record.
bool TSrcUndoBatch::PlayRedo(const TSrcEditUndoItem& Item) {
    const TSrcChangeReason Reason = Item.ChangeReason;
    const TPoint S = Item.StartPos;
    const TPoint E = Item.EndPos;
    if (Item.SelMode != smNormal || S.Y != E.Y || !StaysOnOneLine(Item.ChangeText) || !Enter(S.Y))
        return false;
    if (IsInsertion(Reason)) {
        if (ReachedWithBlanks(S))
            return false;
        PlaceCaretAndSelection(S, S, S);
        ReplaceSelection(Item.ChangeText);
        SetCaret(E);
        Reversal(SelText());
        if (Reason == crDragDropInsert)
            PlaceCaretAndSelection(S, S, E);
        return true;
    }
    if (Reason == crBlanksAdded) {
        Reversal({});
        const TPoint P = S.X <= E.X ? S : E;
        PlaceCaretAndSelection(P, P, P);
        ReplaceSelection(Item.ChangeText);
        SetCaret(S);
        return true;
    }
    if (!IsDeletion(Reason) || Reason == crDeleteToOrigin)
        return false;
    PlaceCaretAndSelection(S, S, E);
    Reversal(SelText());
    ReplaceSelection(Item.ChangeText);
    SetCaret(S);
    return true;
}

// --- Records played in place ----------------------------------------------------------------------------------
// Once a record on a line has scrolled the view to it and the caret's and the selection's moves are reported, a
// later record there whose caret positions all lie inside the window and whose text keeps the widest column moves
// neither the view nor the widest column, and reports nothing new: what it leaves is its text change and the
// caret and selection of its last step. A record whose positions lie beyond the window's width (a hit that
// scrolls the view there and back) goes through the editor's steps.

bool TSrcUndoBatch::Settled() const {
    const TSrcEditorOptions Options = fEdit.fOptions;
    const TSrcStatusChanges Reported = fView.Status;
    // Tabs would make display columns of the positions; a double-byte code page would move them.
    return fLine > 0 && fView.Caret.Y == fLine && !fHasTab && !SysLocale.FarEast && !Options.Contains(eoNoSelection) &&
           Reported.Contains(scCaretColumn) && Reported.Contains(scSelection) && fView.CaretPending &&
           fView.ScrollBarsPending && fEdit.TopLineShowing(fLine, fView.TopLine) == fView.TopLine &&
           fEdit.TopLineWithin(fView.TopLine) == fView.TopLine &&
           fEdit.LeftCharWithin(fView.LeftChar, fView.MaxLeftChar) == fView.LeftChar;
}

bool TSrcUndoBatch::KeepsWidth(std::size_t Length) const noexcept {
    return Length < static_cast<std::size_t>(fView.MaxLeftChar) &&
           fEdit.MaxLeftCharAfter(static_cast<int>(Length), 2, fView.MaxLeftChar) == fView.MaxLeftChar;
}

bool TSrcUndoBatch::WithinMaxLeftChar() const noexcept {
    return fText.size() < static_cast<std::size_t>(fView.MaxLeftChar) &&
           DisplayX(static_cast<int>(fText.size()) + 1) <= fView.MaxLeftChar;
}

bool TSrcUndoBatch::ReachedWithBlanks(TPoint P) const noexcept {
    return P.X - 1 > static_cast<int>(fText.size());
}

bool TSrcUndoBatch::PlayInPlace(const TSrcEditUndoItem& Item) {
    const TPoint S = Item.StartPos;
    const TPoint E = Item.EndPos;
    const std::string_view Text = Item.ChangeText;
    if (!fSettled || Item.SelMode != smNormal || S.Y != E.Y || S.X > E.X || !StaysOnOneLine(Text) || HoldsTab(Text))
        return false;
    const TSrcChangeReason Reason = Item.ChangeReason;
    const bool Takes = fRedoing ? IsDeletion(Reason) && Reason != crDeleteToOrigin : IsInsertion(Reason);
    const bool Puts =
        fRedoing ? Reason == crInsert || Reason == crPaste : Reason == crDeleteSelection || Reason == crDeleteKeepCaret;
    if (!Takes && !Puts)
        return false;
    if (S.Y != fLine) {
        // Each of these records is played from the caret set at its start, which scrolls the view to its line;
        // whether the rest can be played in place is asked there. Played through the editor's steps instead,
        // the record sets the caret where it already is, which changes nothing.
        if (!Enter(S.Y))
            return false;
        SetCaret(S);
        fSettled = Settled();
        if (!fSettled)
            return false;
    }
    if (Takes)
        return TakeInPlace(S, E, Text);
    return fRedoing ? PutInPlace(S, Text, E, std::nullopt) : PutInPlace(S, Text, KeepsCaretAtStart(Reason) ? S : E, E);
}

bool TSrcUndoBatch::TakeInPlace(TPoint Start, TPoint End, std::string_view Text) {
    const int Length = static_cast<int>(fText.size());
    const int After = Start.X + static_cast<int>(Text.size());
    if (Start.X < 1 || End.X <= Start.X || End.X > Length + 1 || !InWindow(Start.X) || !InWindow(After) ||
        End.X > fView.MaxLeftChar)
        return false;
    const std::size_t Taken = static_cast<std::size_t>(End.X - Start.X);
    if (!KeepsWidth(fText.size() - Taken) || !KeepsWidth(fText.size() - Taken + Text.size()))
        return false;
    const std::size_t At = static_cast<std::size_t>(Start.X - 1);
    Reversal(std::string_view(fText).substr(At, Taken));
    fText.replace(At, Taken, Text);
    fChanged = true;
    fView.Caret = Start;
    fView.LastCaretX = Start.X;
    fView.BlockBegin = fView.BlockEnd = {After, fLine};
    return true;
}

bool TSrcUndoBatch::PutInPlace(TPoint Start, std::string_view Text, TPoint Caret, std::optional<TPoint> SelEnd) {
    const int Length = static_cast<int>(fText.size());
    const int After = Start.X + static_cast<int>(Text.size());
    if (Start.X < 1 || Start.X > Length + 1 || !InWindow(Start.X) || !InWindow(After) || !InWindow(Caret.X) ||
        (SelEnd && (SelEnd->X < Start.X || SelEnd->X > Length + static_cast<int>(Text.size()) + 1 ||
                    SelEnd->X > fView.MaxLeftChar)) ||
        (!Text.empty() && !KeepsWidth(fText.size() + Text.size())))
        return false;
    fText.insert(static_cast<std::size_t>(Start.X - 1), Text);
    fChanged = fChanged || !Text.empty();
    Reversal({});
    fView.Caret = Caret;
    fView.LastCaretX = Caret.X;
    fView.BlockBegin = SelEnd ? Start : TPoint{After, fLine};
    fView.BlockEnd = SelEnd ? *SelEnd : fView.BlockBegin;
    return true;
}

bool TSrcUndoBatch::Enter(int Line) {
    if (Line == fLine)
        return true;
    if (Line < 1 || Line > fEdit.LineCount())
        return false;
    FinishLine();
    fLine = Line;
    fText.assign(fEdit.fLines->StoredText(Line - 1));
    fHasTab = HoldsTab(fText);
    fChanged = false;
    fEntered.push_back(Line);
    fValid = fValid && WithinMaxLeftChar();
    return fValid;
}

void TSrcUndoBatch::FinishLine() {
    if (fLine > 0 && fChanged)
        fPuts.push_back({fLine - 1, Keep(fText)});
    fChanged = false;
}

TSrcUndoBatch::TSlice TSrcUndoBatch::Keep(std::string_view Text) {
    // Slices are 32-bit: a step whose texts outgrow them is left to the record-by-record way.
    if (Text.size() > UINT32_MAX - fTexts.size()) {
        fValid = false;
        return {};
    }
    const TSlice Slice{static_cast<std::uint32_t>(fTexts.size()), static_cast<std::uint32_t>(Text.size())};
    fTexts.append(Text);
    return Slice;
}

// --- The editor's steps over the working line -----------------------------------------------------------------
// Every position these get lies on the working line: the records' own, or ones found on it.

void TSrcUndoBatch::SetCaret(TPoint P) {
    if (P.Y != fLine) {
        fValid = false;
        return;
    }
    P.X = Max(Min(P.X, fView.MaxLeftChar), 1);
    if (P == fView.Caret) {
        fView.LastCaretX = DisplayX(P.X);
        return;
    }
    if (P.X != fView.Caret.X)
        Report({scCaretColumn});
    if (P.Y != fView.Caret.Y)
        Report({scCaretLine});
    fView.Caret = P;
    fView.LastCaretX = DisplayX(P.X);
    ScrollCaretIntoView();
    fView.CaretPending = true;
    fView.ScrollBarsPending = true;
}

// A selection end on the working line, within the text (normal mode: not past the line's end).
TPoint TSrcUndoBatch::ClampedEnd(TPoint P) const noexcept {
    P.X = Min(MinMax(P.X, 1, fView.MaxLeftChar), static_cast<int>(fText.size()) + 1);
    return P;
}

void TSrcUndoBatch::SetBlockBegin(TPoint P) {
    if (P.Y != fLine) {
        fValid = false;
        return;
    }
    P = ClampedEnd(P);
    const bool Changed = SelAvail() || fView.BlockBegin != P || fView.BlockEnd != P;
    fView.BlockBegin = P;
    fView.BlockEnd = P;
    if (Changed)
        Report({scSelection});
}

void TSrcUndoBatch::SetBlockEnd(TPoint P) {
    if (fEdit.fOptions.Contains(eoNoSelection))
        return;
    if (P.Y != fLine) {
        fValid = false;
        return;
    }
    P = ClampedEnd(P);
    if (P == fView.BlockEnd)
        return;
    if (IsTrailByteAt(fText, P.X))
        --P.X;
    if (P == fView.BlockEnd)
        return;
    fView.BlockEnd = P;
    Report({scSelection});
}

void TSrcUndoBatch::PlaceCaretAndSelection(TPoint Caret, TPoint Begin, TPoint End) {
    SetCaret(Caret);
    SetBlockBegin(Begin);
    SetBlockEnd(End);
}

bool TSrcUndoBatch::SelAvail() const noexcept {
    return fView.BlockBegin != fView.BlockEnd;
}

TPoint TSrcUndoBatch::GetBlockBegin() const noexcept {
    return PositionBefore(fView.BlockEnd, fView.BlockBegin) ? fView.BlockEnd : fView.BlockBegin;
}

TPoint TSrcUndoBatch::GetBlockEnd() const noexcept {
    return PositionBefore(fView.BlockEnd, fView.BlockBegin) ? fView.BlockBegin : fView.BlockEnd;
}

std::string_view TSrcUndoBatch::SelText() const noexcept {
    if (!SelAvail())
        return {};
    const TPoint BB = GetBlockBegin();
    const TPoint BE = GetBlockEnd();
    const int Length = static_cast<int>(fText.size());
    if (BB.X > Length || BE.X <= BB.X)
        return {};
    return std::string_view(fText).substr(static_cast<std::size_t>(BB.X - 1),
                                          static_cast<std::size_t>(Min(BE.X, Length + 1) - BB.X));
}

void TSrcUndoBatch::ReplaceSelection(std::string_view Value) {
    const TPoint BB = GetBlockBegin();
    const TPoint BE = GetBlockEnd();
    if (SelAvail()) {
        if (BB.Y != fLine || BE.Y != fLine) {
            fValid = false;
            return;
        }
        // The line's head before BB and its tail from BE, joined.
        const int Length = static_cast<int>(fText.size());
        if (BB.X <= Length)
            fText.erase(static_cast<std::size_t>(Max(BB.X - 1, 0)),
                        static_cast<std::size_t>(Min(Max(BE.X - 1, 0), Length) - Max(BB.X - 1, 0)));
        LinePut();
        SetCaret(BB);
    }
    if (!Value.empty())
        InsertAtCaret(Value);
    LinesChanged();
}

void TSrcUndoBatch::InsertAtCaret(std::string_view Value) {
    if (fView.Caret.Y != fLine) {
        fValid = false;
        return;
    }
    // Value goes in at the caret; a caret beyond the line's end is reached with blanks first.
    const std::size_t At = static_cast<std::size_t>(Max(fView.Caret.X - 1, 0));
    const int KeptRight = static_cast<int>(BatchTailFrom(fText, fView.Caret.X).size());
    if (At > fText.size())
        fText.append(At - fText.size(), ' ');
    fText.insert(At, Value);
    fHasTab = fHasTab || HoldsTab(Value);
    LinePut();
    fView.Caret.X = static_cast<int>(fText.size()) + 1 - KeptRight;
    Report({scCaretColumn});
    SetCaret(fView.Caret);
    ScrollCaretIntoView();
}

void TSrcUndoBatch::LinePut() {
    fChanged = true;
    fView.MaxLeftChar = fEdit.MaxLeftCharAfter(static_cast<int>(fText.size()), 2, fView.MaxLeftChar);
    fValid = fValid && WithinMaxLeftChar();
}

// The line list's change notice at the end of each replacement.
void TSrcUndoBatch::LinesChanged() {
    SetBlockBegin(fView.Caret);
    if (!fEdit.HandleAllocated())
        return;
    fView.ScrollBarsPending = true;
    if (!fEdit.fOptions.Contains(eoScrollPastEof))
        SetTopLine(fView.TopLine);
}

void TSrcUndoBatch::ScrollCaretIntoView() {
    SetLeftChar(fEdit.LeftCharShowing(DisplayX(fView.Caret.X), fView.LeftChar));
    SetTopLine(fEdit.TopLineShowing(fView.Caret.Y, fView.TopLine));
}

void TSrcUndoBatch::SetLeftChar(int Value) {
    Value = fEdit.LeftCharWithin(Value, fView.MaxLeftChar);
    if (Value == fView.LeftChar)
        return;
    fView.LeftChar = Value;
    fView.ScrollBarsPending = true;
    Report({scLeftColumn});
}

void TSrcUndoBatch::SetTopLine(int Value) {
    // Nothing the bounds depend on (the line count, the window, the options) changes while a step is played,
    // and most records ask again for the line they asked for last.
    if (Value != fTopLineAsked) {
        fTopLineAsked = Value;
        fTopLineGiven = fEdit.TopLineWithin(Value);
    }
    Value = fTopLineGiven;
    if (Value == fView.TopLine)
        return;
    fView.TopLine = Value;
    fView.ScrollBarsPending = true;
    Report({scTopLine});
}

int TSrcUndoBatch::DisplayX(int Column) const noexcept {
    return fHasTab ? TSrcCaretSelection::DisplayColumnIn(fText, Column, fEdit.fLines->TabWidth()) : Max(Column, 1);
}

// --- Carrying it out ------------------------------------------------------------------------------------------

void TSrcUndoBatch::Apply(TSrcEditUndoList& From, TSrcEditUndoList& To) {
    const TValueScope PastLineEnds(fEdit.fOptions, fEdit.fOptions + TSrcEditorOptions{eoScrollPastEol});
    const TSrcStatusChanges Reported = fEdit.fStatusChanges;
    if (fEdit.SelAvail())
        fEdit.InvalidateLines(fEdit.GetBlockBegin().Y, fEdit.GetBlockEnd().Y);

    std::vector<int> Indexes;
    Indexes.reserve(fPuts.size());
    {
        // The lines' notices are held back: the lines are rescanned and repainted together below.
        TSrcEditStringList& Lines = *fEdit.fLines;
        const TStringsUpdate Update(Lines);
        const TValueScope Quiet(Lines.OnLinePut, TSrcLineEvent{});
        for (const TPutLine& Put : fPuts) {
            Lines.PutText(Put.Index, TextOf(Put.Text));
            Indexes.push_back(Put.Index);
        }
    }
    // What the list's change notice reported about the caret and the selection, the plan reports exactly.
    fEdit.fStatusChanges = Reported;

    // Every record is moved, also after a handler told of one failed, so that the lists stay true to the text.
    std::exception_ptr HandlerError;
    for (const TSlice Reversed : fReversals) {
        // The record becomes its reversal: the same kind, positions and mode, with the text it takes back.
        std::unique_ptr<TSrcEditUndoItem> Item = From.PopItem();
        if (Reversed.Length == 0)
            Item->ChangeText.clear();
        else
            Item->ChangeText.assign(TextOf(Reversed));
        try {
            To.AddItem(std::move(Item));
        } catch (...) {
            if (!HandlerError)
                HandlerError = std::current_exception();
        }
    }

    fEdit.LinesPutTogether(Indexes);
    fEdit.SetMaxLeftChar(fView.MaxLeftChar);
    fEdit.fCaret.PlaceCaret(fView.Caret);
    fEdit.fCaret.SetAim(fView.LastCaretX, false);
    fEdit.fCaret.PlaceBlock(fView.BlockBegin, fView.BlockEnd);
    if (SelAvail())
        fEdit.InvalidateLines(GetBlockBegin().Y, GetBlockEnd().Y);
    fEdit.SetLeftChar(fView.LeftChar);
    fEdit.SetTopLine(fView.TopLine);
    fEdit.fStatusChanges += fView.Status;
    if (fView.CaretPending)
        fEdit.fStateFlags.Include(sfCaretPending);
    if (fView.ScrollBarsPending)
        fEdit.UpdateScrollBars();
    if (HandlerError)
        std::rethrow_exception(HandlerError);
}
