// The matcher of TRegex: the search over the input and the backtracking interpreter of the program. The
// interpreter keeps its choice points and the values to put back on a stack of its own rather than on the
// machine stack, so a long input or a deeply nested expression costs memory, within a bound, never a crash.
#include "highlighters/SrcRegexProgram.h"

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

    bool Attempt(int Position);
    bool Run();
    // False when the rest of the program already failed from Node at the match position.
    bool FirstVisit(int Node);
    void NotePassStart(int Node);
    // Where a loop-back node that leads to Next goes on: its loop's exit when the pass consumed nothing.
    int AfterLoopBack(int Next) const noexcept;
    // Undoes to the latest choice point and takes it; false when none is left.
    bool Backtrack(int& Node);
    void Push(const TBacktrackEntry& Entry);
    void LeaveLoop();

    bool CharMatches(int Node, unsigned char C) const noexcept;
    bool TextMatches(int Position, std::string_view Text, bool IgnoreCase) const noexcept;
    bool IsLineStart(int Position) const noexcept;
    bool IsLineEnd(int Position) const noexcept;
    bool IsLineBreak(int Position) const noexcept;
    bool IsWordBoundary(int Position) const noexcept;

    // The text group Group matched; false when it took no part.
    bool GroupText(int Group, std::string_view& Text) const noexcept;
    bool MatchBackRef(int Node);
    // How many times the simple node Node matches from the match position, at most Max.
    int CountRepetitions(int Node, int Max);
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
    // One bit per remembered node and position: tried already, and failed.
    std::vector<std::uint64_t> fVisited;
    std::vector<TBacktrackEntry> fStack;
    Int64 fSteps = 0;
};

// Beyond this many bits the memory of failures is left out; the step limit still bounds the work.
constexpr std::size_t MaxVisitedBits = std::size_t{1} << 26;

bool TRegexMatcher::Search(int Start) {
    if (!fProgram.RequiredLiteral.empty() && fInput.find(fProgram.RequiredLiteral, Start) == std::string_view::npos)
        return false;
    const std::size_t VisitedBits = static_cast<std::size_t>(fProgram.MemoSlots) * (static_cast<std::size_t>(fEnd) + 1);
    if (fProgram.Memoisable && VisitedBits <= MaxVisitedBits)
        fVisited.assign((VisitedBits + 63) / 64, 0);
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

bool TRegexMatcher::FirstVisit(int Node) {
    const int Slot = fProgram.MemoSlot[Node];
    if (fVisited.empty() || Slot < 0)
        return true;
    const std::size_t Bit = static_cast<std::size_t>(Slot) * (static_cast<std::size_t>(fEnd) + 1) + fPosition;
    const std::uint64_t Mask = std::uint64_t{1} << (Bit % 64);
    if (fVisited[Bit / 64] & Mask)
        return false;
    fVisited[Bit / 64] |= Mask;
    return true;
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
    if (fSettings.StepLimit > 0 && fSteps > fSettings.StepLimit)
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
            int& Counter = fLoopCounters[fLoopLevel];
            const auto Pass = [&] {
                Push({TEntryKind::LoopCounter, fLoopLevel, 0, Counter});
                ++Counter;
                Push({TEntryKind::LoopPassStart, fLoopLevel, 0, fLoopPassStarts[fLoopLevel]});
                fLoopPassStarts[fLoopLevel] = fPosition;
                Next = Node + fProgram.IntOperand(Node, 2);
            };
            if (Counter < fProgram.IntOperand(Node, 0)) {
                Pass();
            } else if (fProgram.EmptyPassesPossible && Counter > 0 && fLoopPassStarts[fLoopLevel] == fPosition) {
                LeaveLoop(); // the last pass consumed nothing
            } else if (Op == opLoopLazy) {
                // The rest first, with the loop closed (an enclosing loop counts at its own level).
                Push({TEntryKind::LazyLoopPass, Node, fPosition});
                LeaveLoop();
            } else if (Counter < fProgram.IntOperand(Node, 1)) {
                Push({TEntryKind::LoopExit, Node, fPosition});
                Pass();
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
        case TEntryKind::LazyLoopPass: {
            Tick();
            fPosition = Entry.Position;
            int& Counter = fLoopCounters[fLoopLevel];
            if (Counter >= fProgram.IntOperand(Entry.Index, 1))
                break;
            Push({TEntryKind::LoopCounter, fLoopLevel, 0, Counter});
            ++Counter;
            Node = Entry.Index + fProgram.IntOperand(Entry.Index, 2);
            return true;
        }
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
    const int Count = EmptyBackRef ? Min : CountRepetitions(Repeated, Max);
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
    for (; Greedy ? Count >= Min : Count <= Limit; Greedy ? --Count : ++Count) {
        Tick();
        const Int64 End = Start + static_cast<Int64>(Count) * Width;
        if (LookAhead && (End >= fEnd || fInput[End] != LookAheadChar))
            continue;
        if (Greedy ? Count > Min : Count < Limit)
            Push({Greedy ? TEntryKind::GreedyRepeat : TEntryKind::LazyRepeat, Node, Start,
                  Greedy ? Count - 1 : Count + 1, Limit});
        fPosition = static_cast<int>(End);
        return true;
    }
    return false;
}

int TRegexMatcher::CountRepetitions(int Node, int Max) {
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
        const int Available = fEnd - fPosition;
        while (Count < Max && Count < Available && CharMatches(Node, At(fPosition + Count)))
            ++Count;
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
