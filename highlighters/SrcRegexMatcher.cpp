// The matcher of TRegex: the search over the input and the backtracking interpreter of the program. The
// interpreter keeps its choice points and the values to put back on a stack of its own rather than on the
// machine stack, so a long input or a deeply nested expression costs memory, within a bound, never a crash.
#include "highlighters/SrcRegexProgram.h"

#include <bit>
#include <cstring>

namespace SrcRegexProgram {
namespace {

// About 80 MB of choice points and undo records: far more than any line of text needs, and reached only by
// expressions that loop without consuming.
constexpr std::size_t MaxBacktrackEntries = std::size_t{1} << 22;

enum class TEntryKind : std::uint8_t {
    // Undo records: a value to put back on the way back.
    GroupOpen,     // Index: the group, Value: where its open pass began before
    GroupStart,    // Index: the group, Value: its old start
    GroupEnd,      // Index: the group, Value: its old end
    LoopLevel,     // Value: the old level
    LoopCounter,   // Index: the level, Value: its old counter
    LoopPassStart, // Index: the level, Value: where its previous pass began
    PassStart,     // Index: a '*' or '+' loop, Value: where its previous pass began
    // Choice points: another way on from Position.
    NextAlternative, // Index: the alternative that was tried
    LoopExit,        // Index: a greedy loop node; leave the loop instead of one more pass
    LazyLoopPass,    // Index: a lazy loop node; one more pass instead of leaving
    GreedyRepeat,    // Index: a counting repetition; Value: the next count to try, downwards
    LazyRepeat,      // Index: a counting repetition; Value: the next count to try, upwards to Limit
};

struct TBacktrackEntry {
    TEntryKind Kind;
    int Index = 0;
    int Position = 0;
    int Value = 0;
    int Limit = 0;
};

class TRegexMatcher {
public:
    TRegexMatcher(const TRegexProgram& Program, std::string_view Input, const TRegexMatchSettings& Settings,
                  TRegexGroups& Groups)
        : fProgram(Program), fInput(Input), fEnd(static_cast<int>(Input.size())), fSettings(Settings), fGroups(Groups) {
    }

    bool Search(int Start);

private:
    [[noreturn]] static void Fail(int Code) { throw TRegexFailure{Code, 0}; }
    void Tick(Int64 Steps = 1);
    unsigned char At(int Position) const noexcept { return static_cast<unsigned char>(fInput[Position]); }

    // Places the memory of failures of each remembered node that fits within the bound, and the step limit.
    void PrepareBounds();
    bool Attempt(int Position);
    bool Run();
    // The bit that remembers a failure of slot Slot at Position under the counters of the loops open now;
    // NoMemo when that slot's failures are not remembered.
    std::size_t MemoBit(int Slot, int Position) const noexcept;
    bool Remembered(std::size_t Bit) const noexcept { return (fVisited[Bit / 64] >> (Bit % 64)) & 1; }
    void RememberFailure(std::size_t Bit) noexcept { fVisited[Bit / 64] |= std::uint64_t{1} << (Bit % 64); }
    // False when the rest of the program already failed from Node at the match position.
    bool FirstVisit(int Node);
    // From Count towards Stop (both included, downwards when Greedy), the first count whose end position
    // Start + count has no remembered failure in the row of bits that begins at Row; Stop moved one beyond
    // when there is none.
    int UntriedCount(std::size_t Row, int Start, int Count, int Stop, bool Greedy) const noexcept;
    void NotePassStart(int Node);
    // Where a loop-back node that leads to Next goes on: its loop's exit when the pass consumed nothing.
    int AfterLoopBack(int Next) const noexcept;
    // Undoes to the latest choice point and takes it; false when none is left.
    bool Backtrack(int& Node);
    void Push(const TBacktrackEntry& Entry);
    void LeaveLoop();
    // Counts one more pass of the counted loop Loop, beginning here; returns the node the pass begins at.
    int BeginLoopPass(int Loop);

    bool CharMatches(int Node, unsigned char C) const noexcept;
    bool TextMatches(int Position, std::string_view Text, bool IgnoreCase) const noexcept;
    bool IsLineStart(int Position) const noexcept;
    bool IsLineEnd(int Position) const noexcept;
    bool IsLineBreak(int Position) const noexcept;
    bool IsWordBoundary(int Position) const noexcept;

    // The text group Group matched; false when it took no part.
    bool GroupText(int Group, std::string_view& Text) const noexcept;
    bool MatchBackRef(int Node);
    // How many times the simple node Node, repeated by Repetition, matches from the match position, at most Max.
    int CountRepetitions(int Repetition, int Node, int Max);
    bool StartRepetition(int Node);
    // Goes on after the counting repetition Node with the first count from Count in its direction whose end
    // the following literal can start at; pushes the choice of the next count. False when no count is left.
    bool TakeRepetition(int Node, int Start, int Count, int Limit, bool Greedy);

    const TRegexProgram& fProgram;
    std::string_view fInput;
    int fEnd;
    const TRegexMatchSettings& fSettings;
    TRegexGroups& fGroups;
    int fPosition = 0;
    int fLoopLevel = 0;
    std::array<int, MaxLoopLevel + 1> fLoopCounters{};
    std::array<int, MaxLoopLevel + 1> fLoopPassStarts{};
    // Where each group's current pass began: the group's start once it closes, so that a back reference
    // inside its own group reads the last completed capture.
    std::array<int, GroupCount> fOpenStarts{};
    std::vector<int> fPassStarts;
    // One bit per remembered node, position and counters of the loops open there: tried already, and failed.
    // Each slot's bits begin at its fMemoBase, one row of positions per combination of counters.
    std::vector<std::uint64_t> fVisited;
    std::vector<std::size_t> fMemoBase;
    // Where a run of characters a repetition's test accepts was last found to begin and end, per RunSlot.
    std::vector<std::pair<int, int>> fRuns;
    std::vector<TBacktrackEntry> fStack;
    Int64 fSteps = 0;
    Int64 fStepLimit = 0; // 0: none
};

// Beyond this many bits the memory of failures is left out; the step limit then bounds the work.
constexpr std::size_t MaxVisitedBits = std::size_t{1} << 26;
constexpr std::size_t NoMemo = static_cast<std::size_t>(-1);

// The counter values a counted loop can tell apart on an input of Length characters: below its minimum each
// value counts; from there on only how far the maximum still is, which an open end never is. Each pass
// consumes a character, so no counter passes Length + 1.
struct TCounterRange {
    int Min;
    bool OpenEnd;
    std::size_t Values;

    TCounterRange(const TRegexProgram& Program, int Loop, int Length) noexcept
        : Min(Program.IntOperand(Loop, 0)), OpenEnd(Program.IntOperand(Loop, 1) == MaxCount),
          Values(static_cast<std::size_t>(std::min(OpenEnd ? Min : Program.IntOperand(Loop, 1), Length + 1)) + 1) {}

    int Value(int Counter) const noexcept { return OpenEnd && Counter > Min ? Min : Counter; }
};

void TRegexMatcher::PrepareBounds() {
    fMemoBase.assign(static_cast<std::size_t>(fProgram.MemoSlots()), NoMemo);
    bool AllRemembered = fProgram.Memoisable;
    std::size_t Bits = 0;
    const std::size_t Row = static_cast<std::size_t>(fEnd) + 1;
    for (int Slot = 0; fProgram.Memoisable && Slot < fProgram.MemoSlots(); ++Slot) {
        std::size_t Size = Row;
        for (const int Loop : fProgram.MemoLoops[static_cast<std::size_t>(Slot)]) {
            const std::size_t Values = TCounterRange(fProgram, Loop, fEnd).Values;
            Size = Size > MaxVisitedBits / Values ? MaxVisitedBits + 1 : Size * Values;
        }
        if (Size > MaxVisitedBits - Bits) {
            AllRemembered = false;
            continue;
        }
        fMemoBase[static_cast<std::size_t>(Slot)] = Bits;
        Bits += Size;
    }
    fVisited.assign((Bits + 63) / 64, 0);
    fRuns.assign(static_cast<std::size_t>(fProgram.RunSlots), {-1, -1});
    fStepLimit = fSettings.StepLimit > 0 ? fSettings.StepLimit : AllRemembered ? 0 : AutomaticStepLimit(fInput.size());
}

bool TRegexMatcher::Search(int Start) {
    if (!fProgram.RequiredLiteral.empty() && fInput.find(fProgram.RequiredLiteral, Start) == std::string_view::npos)
        return false;
    PrepareBounds();
    fPassStarts.assign(fProgram.LoopBacks.size(), -1);
    if (fProgram.Anchored)
        return Attempt(Start);
    if (fProgram.FirstLiteral != 0) {
        for (std::size_t Found = fInput.find(static_cast<char>(fProgram.FirstLiteral), Start);
             Found != std::string_view::npos; Found = fInput.find(static_cast<char>(fProgram.FirstLiteral), Found + 1))
            if (Attempt(static_cast<int>(Found)))
                return true;
        return false;
    }
    for (int Position = Start; Position < fEnd; ++Position)
        if (fProgram.FirstChars.Contains(At(Position)) && Attempt(Position))
            return true;
    return false;
}

std::size_t TRegexMatcher::MemoBit(int Slot, int Position) const noexcept {
    if (Slot < 0 || fMemoBase[static_cast<std::size_t>(Slot)] == NoMemo)
        return NoMemo;
    const std::vector<int>& Loops = fProgram.MemoLoops[static_cast<std::size_t>(Slot)];
    if (static_cast<int>(Loops.size()) != fLoopLevel)
        return NoMemo;
    std::size_t Combination = 0;
    for (std::size_t Level = 0; Level < Loops.size(); ++Level) {
        const TCounterRange Range(fProgram, Loops[Level], fEnd);
        const auto Value = static_cast<std::size_t>(Range.Value(fLoopCounters[Level + 1]));
        if (Value >= Range.Values)
            return NoMemo;
        Combination = Combination * Range.Values + Value;
    }
    return fMemoBase[static_cast<std::size_t>(Slot)] + Combination * (static_cast<std::size_t>(fEnd) + 1) +
           static_cast<std::size_t>(Position);
}

bool TRegexMatcher::FirstVisit(int Node) {
    const std::size_t Bit = MemoBit(fProgram.MemoSlot[Node], fPosition);
    if (Bit == NoMemo)
        return true;
    if (Remembered(Bit))
        return false;
    RememberFailure(Bit);
    return true;
}

int TRegexMatcher::UntriedCount(std::size_t Row, int Start, int Count, int Stop, bool Greedy) const noexcept {
    const std::size_t First = Row + static_cast<std::size_t>(Start);
    std::size_t Bit = First + static_cast<std::size_t>(Count);
    const std::size_t Last = First + static_cast<std::size_t>(Stop);
    const int None = Greedy ? Stop - 1 : Stop + 1;
    for (;;) {
        const std::size_t Word = Bit / 64;
        const unsigned Offset = Bit % 64;
        std::uint64_t Untried = ~fVisited[Word];
        if (Greedy) {
            Untried &= Offset == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (Offset + 1)) - 1;
            if (Untried != 0) {
                const std::size_t Found = Word * 64 + 63 - static_cast<std::size_t>(std::countl_zero(Untried));
                return Found < Last ? None : static_cast<int>(Found - First);
            }
            if (Word * 64 <= Last)
                return None;
            Bit = Word * 64 - 1;
        } else {
            Untried &= ~std::uint64_t{0} << Offset;
            if (Untried != 0) {
                const std::size_t Found = Word * 64 + static_cast<std::size_t>(std::countr_zero(Untried));
                return Found > Last ? None : static_cast<int>(Found - First);
            }
            Bit = (Word + 1) * 64;
            if (Bit > Last)
                return None;
        }
    }
}

void TRegexMatcher::NotePassStart(int Node) {
    const int Loop = fProgram.LoopPassStart[Node];
    if (Loop < 0)
        return;
    Push({TEntryKind::PassStart, Loop, 0, fPassStarts[Loop]});
    fPassStarts[Loop] = fPosition;
}

int TRegexMatcher::AfterLoopBack(int Next) const noexcept {
    const int Loop = fProgram.LoopPassStart[Next];
    return Loop >= 0 && fPassStarts[Loop] == fPosition ? fProgram.LoopBacks[Loop].Exit : Next;
}

void TRegexMatcher::Tick(Int64 Steps) {
    fSteps += Steps;
    if (fStepLimit > 0 && fSteps > fStepLimit)
        Fail(reStepLimitExceeded);
}

bool TRegexMatcher::Attempt(int Position) {
    fGroups.Clear();
    fPosition = Position;
    fLoopLevel = 0;
    if (!Run())
        return false;
    fGroups.Starts[0] = Position;
    fGroups.Ends[0] = fPosition;
    return true;
}

void TRegexMatcher::Push(const TBacktrackEntry& Entry) {
    if (fStack.size() >= MaxBacktrackEntries)
        Fail(reBacktrackStackExceeded);
    fStack.push_back(Entry);
}

void TRegexMatcher::LeaveLoop() {
    Push({TEntryKind::LoopLevel, 0, 0, fLoopLevel});
    --fLoopLevel;
}

// Where the pass begins is noted for greedy and lazy passes alike: a pass that consumes nothing ends the loop.
int TRegexMatcher::BeginLoopPass(int Loop) {
    int& Counter = fLoopCounters[fLoopLevel];
    Push({TEntryKind::LoopCounter, fLoopLevel, 0, Counter});
    ++Counter;
    Push({TEntryKind::LoopPassStart, fLoopLevel, 0, fLoopPassStarts[fLoopLevel]});
    fLoopPassStarts[fLoopLevel] = fPosition;
    return Loop + fProgram.IntOperand(Loop, 2);
}

bool TRegexMatcher::Run() {
    fStack.clear();
    int Node = FirstNode;
    for (;;) {
        Tick();
        if (Node < FirstNode || static_cast<std::size_t>(Node) >= fProgram.Code.size())
            Fail(reCorruptPointers);
        if (!FirstVisit(Node)) {
            if (!Backtrack(Node))
                return false;
            continue;
        }
        if (fProgram.EmptyPassesPossible)
            NotePassStart(Node);
        const TRegexOpcode Op = fProgram.Op(Node);
        int Next = fProgram.Next(Node);
        bool Matched = true;
        switch (Op) {
        case opStop:
            return true;
        case opTextStart:
            Matched = fPosition == 0;
            break;
        case opTextEnd:
            Matched = fPosition == fEnd;
            break;
        case opLineStart:
            Matched = IsLineStart(fPosition);
            break;
        case opLineEnd:
            Matched = IsLineEnd(fPosition);
            break;
        case opWordBound:
        case opNotWordBound:
            Matched = IsWordBoundary(fPosition) == (Op == opWordBound);
            break;
        case opAnyChar:
        case opDigit:
        case opNonDigit:
        case opOneOf3:
        case opNoneOf3:
        case opCharSet:
            Matched = fPosition < fEnd && CharMatches(Node, At(fPosition));
            fPosition += Matched;
            break;
        case opAnyButLineEnd:
            Matched = fPosition < fEnd && !IsLineBreak(fPosition);
            fPosition += Matched;
            break;
        case opLiteral:
        case opLiteralCI: {
            const std::string_view Text = fProgram.LiteralText(Node);
            Matched = TextMatches(fPosition, Text, Op == opLiteralCI);
            if (Matched)
                fPosition += static_cast<int>(Text.size());
            break;
        }
        case opBackRef:
        case opBackRefCI:
            Matched = MatchBackRef(Node);
            break;
        case opAlternative:
            // A real choice when the next node is another alternative; else the walk goes into this one.
            if (Next != NoNode && fProgram.Op(Next) == opAlternative)
                Push({TEntryKind::NextAlternative, Node, fPosition});
            Next = OperandNode(Node);
            break;
        case opLoopBack:
            // A pass that consumed nothing ends the loop, as another would end there again.
            if (fProgram.EmptyPassesPossible)
                Next = AfterLoopBack(Next);
            break;
        case opEmpty:
        case opSkip:
            break;
        case opLoopEnter:
            if (fLoopLevel >= MaxLoopLevel)
                Fail(reLoopStackExceeded);
            Push({TEntryKind::LoopLevel, 0, 0, fLoopLevel});
            ++fLoopLevel;
            Push({TEntryKind::LoopCounter, fLoopLevel, 0, fLoopCounters[fLoopLevel]});
            fLoopCounters[fLoopLevel] = 0;
            break;
        case opLoop:
        case opLoopLazy: {
            if (fLoopLevel == 0)
                Fail(reLoopWithoutEntry);
            const int Counter = fLoopCounters[fLoopLevel];
            if (Counter < fProgram.IntOperand(Node, 0)) {
                Next = BeginLoopPass(Node);
            } else if (fProgram.EmptyPassesPossible && Counter > 0 && fLoopPassStarts[fLoopLevel] == fPosition) {
                LeaveLoop(); // the last pass consumed nothing
            } else if (Op == opLoopLazy) {
                // The rest first, with the loop closed (an enclosing loop counts at its own level).
                Push({TEntryKind::LazyLoopPass, Node, fPosition});
                LeaveLoop();
            } else if (Counter < fProgram.IntOperand(Node, 1)) {
                Push({TEntryKind::LoopExit, Node, fPosition});
                Next = BeginLoopPass(Node);
            } else {
                LeaveLoop();
            }
            break;
        }
        case opStar:
        case opStarLazy:
        case opPlus:
        case opPlusLazy:
        case opCount:
        case opCountLazy:
            Matched = StartRepetition(Node);
            break;
        default:
            if (Op > opGroupOpen && Op < opGroupClose) {
                const int Group = Op - opGroupOpen;
                Push({TEntryKind::GroupOpen, Group, 0, fOpenStarts[Group]});
                fOpenStarts[Group] = fPosition;
            } else if (Op > opGroupClose && Op <= opLastGroupClose) {
                const int Group = Op - opGroupClose;
                Push({TEntryKind::GroupStart, Group, 0, fGroups.Starts[Group]});
                Push({TEntryKind::GroupEnd, Group, 0, fGroups.Ends[Group]});
                fGroups.Starts[Group] = fOpenStarts[Group];
                fGroups.Ends[Group] = fPosition;
            } else {
                Fail(reCorruptOpcode);
            }
            break;
        }
        if (Matched)
            Node = Next;
        else if (!Backtrack(Node))
            return false;
    }
}

bool TRegexMatcher::Backtrack(int& Node) {
    while (!fStack.empty()) {
        const TBacktrackEntry Entry = fStack.back();
        fStack.pop_back();
        switch (Entry.Kind) {
        case TEntryKind::GroupOpen:
            fOpenStarts[Entry.Index] = Entry.Value;
            break;
        case TEntryKind::LoopPassStart:
            fLoopPassStarts[Entry.Index] = Entry.Value;
            break;
        case TEntryKind::PassStart:
            fPassStarts[Entry.Index] = Entry.Value;
            break;
        case TEntryKind::GroupStart:
            fGroups.Starts[Entry.Index] = Entry.Value;
            break;
        case TEntryKind::GroupEnd:
            fGroups.Ends[Entry.Index] = Entry.Value;
            break;
        case TEntryKind::LoopLevel:
            fLoopLevel = Entry.Value;
            break;
        case TEntryKind::LoopCounter:
            fLoopCounters[Entry.Index] = Entry.Value;
            break;
        case TEntryKind::NextAlternative: {
            Tick();
            fPosition = Entry.Position;
            const int Alternative = fProgram.Next(Entry.Index);
            const int Following = fProgram.Next(Alternative);
            if (Following != NoNode && fProgram.Op(Following) == opAlternative)
                Push({TEntryKind::NextAlternative, Alternative, Entry.Position});
            Node = OperandNode(Alternative);
            return true;
        }
        case TEntryKind::LoopExit:
            Tick();
            fPosition = Entry.Position;
            LeaveLoop();
            Node = fProgram.Next(Entry.Index);
            return true;
        case TEntryKind::LazyLoopPass:
            Tick();
            fPosition = Entry.Position;
            if (fLoopCounters[fLoopLevel] >= fProgram.IntOperand(Entry.Index, 1))
                break;
            Node = BeginLoopPass(Entry.Index);
            return true;
        case TEntryKind::GreedyRepeat:
        case TEntryKind::LazyRepeat:
            if (TakeRepetition(Entry.Index, Entry.Position, Entry.Value, Entry.Limit,
                               Entry.Kind == TEntryKind::GreedyRepeat)) {
                Node = fProgram.Next(Entry.Index);
                return true;
            }
            break;
        }
    }
    return false;
}

// --- Counting repetitions ------------------------------------------------------------------------------------------

bool TRegexMatcher::StartRepetition(int Node) {
    const TRegexOpcode Op = fProgram.Op(Node);
    const bool Counted = Op == opCount || Op == opCountLazy;
    const int Min = Counted ? fProgram.IntOperand(Node, 0) : (Op == opPlus || Op == opPlusLazy ? 1 : 0);
    const int Max = Counted ? fProgram.IntOperand(Node, 1) : MaxRepeat;
    const int Repeated = RepeatedNode(fProgram, Node);
    const bool Greedy = Op == opStar || Op == opPlus || Op == opCount;
    std::string_view Text;
    const bool EmptyBackRef = (fProgram.Op(Repeated) == opBackRef || fProgram.Op(Repeated) == opBackRefCI) &&
                              GroupText(fProgram.Operand(Repeated)[0], Text) && Text.empty();
    // Every repetition of an empty back reference ends where it began: one count is enough.
    const int Count = EmptyBackRef ? Min : CountRepetitions(Node, Repeated, Max);
    if (Count < Min)
        return false;
    return TakeRepetition(Node, fPosition, Greedy ? Count : Min, Count, Greedy);
}

bool TRegexMatcher::TakeRepetition(int Node, int Start, int Count, int Limit, bool Greedy) {
    const TRegexOpcode Op = fProgram.Op(Node);
    const int Min = Op == opCount || Op == opCountLazy ? fProgram.IntOperand(Node, 0)
                    : Op == opPlus || Op == opPlusLazy ? 1
                                                       : 0;
    const int Repeated = RepeatedNode(fProgram, Node);
    int Width = 1;
    if (fProgram.Op(Repeated) == opBackRef || fProgram.Op(Repeated) == opBackRefCI) {
        std::string_view Text;
        GroupText(fProgram.Operand(Repeated)[0], Text);
        Width = static_cast<int>(Text.size());
    }
    const int Next = fProgram.Next(Node);
    const bool LookAhead = Next != NoNode && fProgram.Op(Next) == opLiteral;
    const char LookAheadChar = LookAhead ? fProgram.LiteralText(Next)[0] : 0;
    // Where failures are remembered every count steps one character, and the ends already known to fail
    // are passed over a word of bits at a time, so trying every count of every repetition stays cheap.
    const std::size_t NextRow = Width == 1 ? MemoBit(Next != NoNode ? fProgram.MemoSlot[Next] : -1, 0) : NoMemo;
    const int Stop = Greedy ? Min : Limit;
    for (; Greedy ? Count >= Min : Count <= Limit; Greedy ? --Count : ++Count) {
        Tick();
        if (NextRow != NoMemo) {
            Count = UntriedCount(NextRow, Start, Count, Stop, Greedy);
            if (Greedy ? Count < Min : Count > Limit)
                break;
        }
        const Int64 End = Start + static_cast<Int64>(Count) * Width;
        if (LookAhead && (End >= fEnd || fInput[End] != LookAheadChar)) {
            if (NextRow != NoMemo)
                RememberFailure(NextRow + static_cast<std::size_t>(End)); // the literal fails there whatever came
            continue;
        }
        if (Greedy ? Count > Min : Count < Limit)
            Push({Greedy ? TEntryKind::GreedyRepeat : TEntryKind::LazyRepeat, Node, Start,
                  Greedy ? Count - 1 : Count + 1, Limit});
        fPosition = static_cast<int>(End);
        return true;
    }
    return false;
}

int TRegexMatcher::CountRepetitions(int Repetition, int Node, int Max) {
    const TRegexOpcode Op = fProgram.Op(Node);
    int Count = 0;
    if (Op == opBackRef || Op == opBackRefCI) {
        std::string_view Text;
        if (!GroupText(fProgram.Operand(Node)[0], Text))
            return 0;
        for (int Position = fPosition; Count < Max && TextMatches(Position, Text, Op == opBackRefCI);
             Position += static_cast<int>(Text.size()))
            ++Count;
    } else {
        switch (Op) {
        case opAnyChar:
        case opLiteral:
        case opLiteralCI:
        case opDigit:
        case opNonDigit:
        case opOneOf3:
        case opNoneOf3:
        case opCharSet:
            break;
        default:
            Fail(reRepeatMisused);
        }
        // A test of one character accepts the same run from every position inside it: a repetition met again
        // inside the run it counted last (the passes of an enclosing loop) need not count it again.
        const int Slot = fProgram.RunSlot[Repetition];
        std::pair<int, int>* Run = Slot >= 0 ? &fRuns[static_cast<std::size_t>(Slot)] : nullptr;
        if (Run && Run->first <= fPosition && fPosition <= Run->second)
            return std::min(Run->second - fPosition, Max);
        const int Available = fEnd - fPosition;
        while (Count < Max && Count < Available && CharMatches(Node, At(fPosition + Count)))
            ++Count;
        if (Run && Count < Max)
            *Run = {fPosition, fPosition + Count};
    }
    Tick(Count);
    return Count;
}

// --- Tests of one position -----------------------------------------------------------------------------------------

bool TRegexMatcher::CharMatches(int Node, unsigned char C) const noexcept {
    const std::uint8_t* Operand = fProgram.Operand(Node);
    switch (fProgram.Op(Node)) {
    case opAnyChar:
        return true;
    case opDigit:
        return C >= '0' && C <= '9';
    case opNonDigit:
        return C < '0' || C > '9';
    case opOneOf3:
        return C == Operand[0] || C == Operand[1] || C == Operand[2];
    case opNoneOf3:
        return C != Operand[0] && C != Operand[1] && C != Operand[2];
    case opCharSet:
        return CharSetContains(Operand, C);
    case opLiteral:
        return C == static_cast<unsigned char>(fProgram.LiteralText(Node)[0]);
    case opLiteralCI: {
        const auto L = static_cast<unsigned char>(fProgram.LiteralText(Node)[0]);
        return C == L || C == InvertCase(L);
    }
    default:
        return false;
    }
}

bool TRegexMatcher::TextMatches(int Position, std::string_view Text, bool IgnoreCase) const noexcept {
    if (static_cast<std::size_t>(fEnd - Position) < Text.size())
        return false;
    if (!IgnoreCase)
        return std::memcmp(fInput.data() + Position, Text.data(), Text.size()) == 0;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const auto Expected = static_cast<unsigned char>(Text[I]);
        const unsigned char C = At(Position + static_cast<int>(I));
        if (C != Expected && C != InvertCase(Expected))
            return false;
    }
    return true;
}

bool TRegexMatcher::GroupText(int Group, std::string_view& Text) const noexcept {
    const int Start = fGroups.Starts[Group];
    const int End = fGroups.Ends[Group];
    if (Start < 0 || End < 0)
        return false;
    Text = fInput.substr(Start, End - Start);
    return true;
}

bool TRegexMatcher::MatchBackRef(int Node) {
    std::string_view Text;
    if (!GroupText(fProgram.Operand(Node)[0], Text) || !TextMatches(fPosition, Text, fProgram.Op(Node) == opBackRefCI))
        return false;
    fPosition += static_cast<int>(Text.size());
    return true;
}

bool TRegexMatcher::IsLineStart(int Position) const noexcept {
    if (Position == 0)
        return true;
    const unsigned char Before = At(Position - 1);
    if (fSettings.PairEnabled) {
        if (Before == fSettings.PairSecond && Position >= 2 && At(Position - 2) == fSettings.PairFirst)
            return true;
        if (Before == fSettings.PairFirst && Position < fEnd && At(Position) == fSettings.PairSecond)
            return false;
    }
    return fSettings.LineSeparators.Contains(Before);
}

bool TRegexMatcher::IsLineEnd(int Position) const noexcept {
    if (Position == fEnd)
        return true;
    const unsigned char Current = At(Position);
    if (fSettings.PairEnabled) {
        if (Current == fSettings.PairFirst && Position + 1 < fEnd && At(Position + 1) == fSettings.PairSecond)
            return true;
        if (Current == fSettings.PairSecond && Position > 0 && At(Position - 1) == fSettings.PairFirst)
            return false;
    }
    return fSettings.LineSeparators.Contains(Current);
}

// At a character that is no character of a line: the first of a pair, or a line separator.
bool TRegexMatcher::IsLineBreak(int Position) const noexcept {
    const unsigned char Current = At(Position);
    if (fSettings.PairEnabled && Current == fSettings.PairFirst && Position + 1 < fEnd &&
        At(Position + 1) == fSettings.PairSecond)
        return true;
    return fSettings.LineSeparators.Contains(Current);
}

bool TRegexMatcher::IsWordBoundary(int Position) const noexcept {
    const bool WordBefore = Position > 0 && fSettings.WordChars.Contains(At(Position - 1));
    const bool WordAfter = Position < fEnd && fSettings.WordChars.Contains(At(Position));
    return WordBefore != WordAfter;
}

} // namespace

bool SearchRegexProgram(const TRegexProgram& Program, std::string_view Input, int Start,
                        const TRegexMatchSettings& Settings, TRegexGroups& Groups) {
    return TRegexMatcher(Program, Input, Settings, Groups).Search(Start);
}

} // namespace SrcRegexProgram
