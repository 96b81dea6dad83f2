// The regular-expression engine on any expression against any subject: compilation either succeeds or raises
// a compile error, a search raises nothing but the bounds on nested loops, backtracking and steps, and a match
// lies inside the subject and is found again from its own position.
// Input: a byte of modifier bits, a byte of settings (bit 0: no paired line separator, bit 1: LF alone separates
// lines, the rest: the search offset), the expression up to a line feed, then the subject.
#include "fuzz/FuzzSupport.h"
#include "highlighters/SrcRegex.h"

#include <algorithm>

namespace {

// Enough for every sensible expression on a subject of a few kilobytes; exponential ones stop here.
constexpr Int64 StepLimit = 200'000;

bool IsCompileError(int Code) {
    return Code >= 100 && Code < 1000;
}

bool IsBoundReached(int Code) {
    return Code == reLoopStackExceeded || Code == reBacktrackStackExceeded || Code == reStepLimitExceeded;
}

// Only letters and digits: the expression is its own text.
bool IsPlainText(std::string_view Expression) {
    return !Expression.empty() && std::all_of(Expression.begin(), Expression.end(), [](char C) {
        return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9');
    });
}

void CheckGroups(const TRegex& Regex, std::string_view Subject) {
    for (int Index = 0; Index < TRegex::GroupCount; ++Index) {
        const int Pos = Regex.GetMatchPos(Index);
        const int Len = Regex.GetMatchLen(Index);
        FUZZ_CHECK((Pos == -1) == (Len == -1));
        if (Pos != -1)
            FUZZ_CHECK(Pos >= 1 && Len >= 0 && static_cast<std::size_t>(Pos - 1 + Len) <= Subject.size());
    }
}

// The search from Offset; false also when a bound was reached.
bool SearchWithinBounds(TRegex& Regex, int Offset) {
    try {
        return Regex.ExecPrim(Offset);
    } catch (const ERegex& E) {
        FUZZ_CHECK(IsBoundReached(E.ErrorCode));
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const std::uint8_t Modifiers = Input.Byte();
    const std::uint8_t Settings = Input.Byte();
    const AnsiString Expression(Input.Line());
    const std::string_view Subject = Input.Rest();

    TRegex Regex;
    Regex.SetStepLimit(StepLimit);
    for (int Index = 1; Index <= 6; ++Index)
        Regex.SetModifier(Index, (Modifiers >> (Index - 1)) & 1);
    if (Settings & 1)
        Regex.SetLinePairedSeparator("");
    if (Settings & 2)
        Regex.SetLineSeparators("\n");

    Regex.SetExpression(Expression);
    try {
        Regex.CompileRegex(&Expression);
    } catch (const ERegex& E) {
        FUZZ_CHECK(IsCompileError(E.ErrorCode));
        FUZZ_CHECK(E.ErrorPosition >= 0 && static_cast<std::size_t>(E.ErrorPosition) <= Expression.size());
        return 0;
    }
    Regex.SetInputString(Subject);
    const int Offset = 1 + static_cast<int>((Settings >> 2) % (Subject.size() + 2));
    if (!SearchWithinBounds(Regex, Offset)) {
        if (Offset == 1 && IsPlainText(Expression) && (Modifiers & (rmCaseInsensitive | rmExtended)) == 0)
            FUZZ_CHECK(Subject.find(Expression) == std::string_view::npos);
        return 0;
    }
    CheckGroups(Regex, Subject);
    const int Pos = Regex.GetMatchPos(0);
    const int Len = Regex.GetMatchLen(0);
    FUZZ_CHECK(Pos >= Offset);
    if (Offset == 1 && IsPlainText(Expression) && (Modifiers & (rmCaseInsensitive | rmExtended)) == 0)
        FUZZ_CHECK(static_cast<std::size_t>(Pos - 1) == Subject.find(Expression) && Len == int(Expression.size()));
    // Attempts do not depend on where the search began, so the match is found again from its own position, with
    // no more work than it took the first time.
    FUZZ_CHECK(SearchWithinBounds(Regex, Pos));
    FUZZ_CHECK(Regex.GetMatchPos(0) == Pos && Regex.GetMatchLen(0) == Len);
    return 0;
}
