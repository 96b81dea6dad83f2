// The compiled form of a regular expression, shared by TRegex's compiler and matcher: modifier bits, error
// codes, opcodes and node layout, the first-character data, and the settings each half reads.
#pragma once

#include "platform/core/Types.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Modifier bits, by letter: i r s g m x.
using TRegexModifiers = unsigned;
enum : TRegexModifiers {
    rmCaseInsensitive = 1, // i: literals, back references and classes ignore case
    rmRussianRanges = 2,   // r: the Cyrillic letter ranges of code page 1251 in classes take their outside letters
    rmSingleLine = 4,      // s: '.' matches line separators too
    rmGreedy = 8,          // g: quantifiers are greedy (off: all are lazy)
    rmMultiLine = 16,      // m: '^' and '$' match at line separators
    rmExtended = 32,       // x: blanks and '#' comments in the expression are skipped
};

// The error codes that the engine raises (ERegex::ErrorCode); TRegex::ErrorMsg has their texts.
enum TRegexErrorCode : int {
    reNullArgument = 100,
    reTooBig = 101,
    reTooManyGroups = 102,
    reMissingGroupEnd = 103,
    reStrayGroupEnd = 104,
    reJunkOnEnd = 105,
    reEmptyOperand = 106,
    reNestedQuantifier = 107,
    reBadHexDigit = 108,
    reInvalidRange = 109,
    reClassTrailingBackslash = 110,
    reNoHexCode = 111,
    reHexCodeTooBig = 112,
    reUnmatchedClass = 113,
    reInternalUrp = 114,
    reQuantifierFollowsNothing = 115,
    reTrailingBackslash = 116,
    reCountTooBig = 122,
    reCountMinAboveMax = 124,
    reUnclosedComment = 125,
    reUnrecognizedModifier = 127,
    reBadPairedSeparator = 128,
    reRepeatMisused = 1000,
    reCorruptOpcode = 1001,
    reCorruptPointers = 1002,
    reNoExpression = 1003,
    reCorruptProgram = 1004,
    reNoInput = 1005,
    reBadOffset = 1006,
    reBadModifierIndex = 1013,
    reLoopStackExceeded = 1014,
    reLoopWithoutEntry = 1015,
    reBacktrackStackExceeded = 1016,
    reStepLimitExceeded = 1017,
};

namespace SrcRegexProgram {

constexpr int GroupCount = 15;   // group 0 is the whole match
constexpr int MaxLoopLevel = 10; // counted loops open at once
constexpr std::uint8_t Magic = 216;
constexpr int MaxCount = 2147483646;  // the open end of {n,} and of counted '*' and '+'
constexpr int MaxRepeat = 2147483647; // the open end of the counting '*' and '+'

constexpr TRegexModifiers DefaultModifiers = rmRussianRanges | rmSingleLine | rmGreedy;

enum TRegexOpcode : std::uint8_t {
    opStop = 0,
    opTextStart = 1,
    opTextEnd = 2,
    opAnyChar = 3,
    opAlternative = 6,
    opLoopBack = 7,
    opLiteral = 8, // operand: length (32-bit), then the characters
    opEmpty = 9,
    opStar = 10, // operand: the node to repeat
    opPlus = 11,
    opDigit = 12,
    opNonDigit = 13,
    opCount = 18, // operand: minimum, maximum (32-bit each), then the node to repeat
    opSkip = 19,
    opLiteralCI = 20,
    opLoopEnter = 23,
    opLoop = 24, // operand: minimum, maximum, offset from this node back to the loop body
    opOneOf3 = 25,
    opNoneOf3 = 26,
    opCharSet = 27, // operand: 32 bytes, bit (c and 7) of byte (c shr 3) for each member c
    opBackRef = 28, // operand: group number (8-bit)
    opBackRefCI = 29,
    opStarLazy = 30,
    opPlusLazy = 31,
    opCountLazy = 32,
    opLoopLazy = 33,
    opLineStart = 34,
    opLineEnd = 35,
    opAnyButLineEnd = 36,
    opWordBound = 37,
    opNotWordBound = 38,
    opGroupOpen = 39,  // + group number 1..14
    opGroupClose = 54, // + group number 1..14
    opLastGroupClose = opGroupClose + GroupCount - 1,
};

// A node: the opcode, a 32-bit little-endian offset from the node to the next one (0: none), the operand.
// Byte 0 of a program is Magic, so no node sits at offset 0 and NoNode can stand for "none".
constexpr int NoNode = 0;
constexpr int NodeHeaderSize = 5;
constexpr int FirstNode = 1;
constexpr int CharSetSize = 32;

inline int ReadInt(const std::uint8_t* P) noexcept {
    return static_cast<int>(static_cast<std::uint32_t>(P[0]) | static_cast<std::uint32_t>(P[1]) << 8 |
                            static_cast<std::uint32_t>(P[2]) << 16 | static_cast<std::uint32_t>(P[3]) << 24);
}

inline void WriteInt(std::uint8_t* P, int Value) noexcept {
    const auto Bits = static_cast<std::uint32_t>(Value);
    for (int I = 0; I < 4; ++I)
        P[I] = static_cast<std::uint8_t>(Bits >> (8 * I));
}

inline bool CharSetContains(const std::uint8_t* Set, unsigned char C) noexcept {
    return (Set[C >> 3] >> (C & 7)) & 1;
}

struct TRegexProgram {
    std::vector<std::uint8_t> Code;
    // What the search uses to avoid attempts: the first character of a match when it is always the same
    // (0: none), a match only at the search start, a literal every match contains (empty: none), and the
    // characters at which a match can begin.
    unsigned char FirstLiteral = 0;
    bool Anchored = false;
    std::string RequiredLiteral;
    TCharSet FirstChars;

    // The loops of '*' and '+' around a group: each opLoopBack node, the node where its passes begin (the
    // one it leads to) and the node that leaves the loop. LoopPassStart maps a node to the loop whose pass
    // begins there (-1: none).
    struct TLoopBack {
        int Node = NoNode;
        int Exit = NoNode;
    };
    std::vector<TLoopBack> LoopBacks;
    std::vector<int> LoopPassStart;
    // With a back reference a pass may consume nothing, which must end its loop.
    bool EmptyPassesPossible = false;
    // Without back references, whether the rest of the program matches from a node and a position depends
    // only on the counters of the counted loops open there, so a failure there need not be tried again.
    // MemoSlot numbers the nodes worth remembering (where loop passes begin, where repetitions go on and
    // where counted loops count; -1: none); MemoLoops holds, for each slot, the loop nodes of the counted
    // loops around it, outermost first, whose counters are part of what is remembered.
    bool Memoisable = false;
    std::vector<int> MemoSlot;
    std::vector<std::vector<int>> MemoLoops;
    // Counting repetitions of a single character test: RunSlot numbers them (-1: none), so that the matcher
    // can remember how far the characters the test accepts run from a position.
    std::vector<int> RunSlot;
    int RunSlots = 0;

    int MemoSlots() const noexcept { return static_cast<int>(MemoLoops.size()); }
    TRegexOpcode Op(int Node) const noexcept { return static_cast<TRegexOpcode>(Code[Node]); }
    int Next(int Node) const noexcept {
        const int Offset = ReadInt(&Code[Node + 1]);
        return Offset == 0 ? NoNode : Node + Offset;
    }
    int IntOperand(int Node, int Index) const noexcept { return ReadInt(&Code[Node + NodeHeaderSize + 4 * Index]); }
    const std::uint8_t* Operand(int Node) const noexcept { return &Code[Node + NodeHeaderSize]; }
    std::string_view LiteralText(int Node) const noexcept {
        return {reinterpret_cast<const char*>(Operand(Node)) + 4, static_cast<std::size_t>(IntOperand(Node, 0))};
    }
};

inline constexpr int OperandNode(int Node) noexcept {
    return Node + NodeHeaderSize;
}

// The node a counting repetition (star, plus and count forms) repeats.
inline int RepeatedNode(const TRegexProgram& Program, int Node) noexcept {
    const TRegexOpcode Op = Program.Op(Node);
    return OperandNode(Node) + (Op == opCount || Op == opCountLazy ? 8 : 0);
}

// A failure the compiler or matcher reports to TRegex, which raises it as ERegex.
struct TRegexFailure {
    int Code = 0;
    int Position = 0;
};

// The character's other case under code page 1251: its upper case, or its lower case when it has no upper.
unsigned char InvertCase(unsigned char C) noexcept;

// Applies modifier letters (i, r, s, g, m, x in either case; after a '-' they switch their bit off) to
// Modifiers; false at the first other character, keeping the changes made before it.
bool ApplyModifierLetters(std::string_view Letters, TRegexModifiers& Modifiers) noexcept;

struct TRegexCompileSettings {
    TRegexModifiers Modifiers = DefaultModifiers;
    std::string_view SpaceChars;
    std::string_view WordChars;
    // Line separators or an enabled paired separator exist, so '^' and '$' under m match at lines.
    bool LineAnchors = true;
};

// Compiles Expression; throws TRegexFailure with the compile error code and position.
TRegexProgram CompileRegexProgram(std::string_view Expression, const TRegexCompileSettings& Settings);

// Group starts and ends as 0-based offsets into the input; -1 where a group took no part.
struct TRegexGroups {
    std::array<int, GroupCount> Starts;
    std::array<int, GroupCount> Ends;

    TRegexGroups() noexcept { Clear(); }
    void Clear() noexcept {
        Starts.fill(-1);
        Ends.fill(-1);
    }
};

struct TRegexMatchSettings {
    TCharSet LineSeparators;
    TCharSet WordChars;
    bool PairEnabled = false;
    unsigned char PairFirst = 0;
    unsigned char PairSecond = 0;
    Int64 StepLimit = 0; // 0: AutomaticStepLimit where failures cannot all be remembered, else none
};

// The bound of a search that remembering failures cannot bound (an expression with a back reference, or one
// whose states are too many to remember): generous for any sound expression on a line of that length, yet a
// search that backtracks without end stops within a fraction of a second.
constexpr Int64 AutomaticStepLimit(std::size_t InputLength) noexcept {
    return 10'000'000 + 1'000 * static_cast<Int64>(InputLength);
}

// Searches Input from the 0-based Start for the first match; fills Groups on success. Throws TRegexFailure
// (position 0) on an execution error.
bool SearchRegexProgram(const TRegexProgram& Program, std::string_view Input, int Start,
                        const TRegexMatchSettings& Settings, TRegexGroups& Groups);

} // namespace SrcRegexProgram
