// The regular-expression engine on any expression against any subject: compilation either succeeds or raises
// a compile error, a search raises nothing but the bounds on nested loops, backtracking and steps, a match lies
// inside the subject and is found again from its own position, and remembering failures changes no answer.
// Input: a byte of modifier bits, a byte of settings (bit 0: no paired line separator, bit 1: LF alone separates
// lines, the rest: the search offset), the expression up to a line feed, then the subject.
#include "fuzz/FuzzSupport.h"
#include "highlighters/SrcRegex.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <optional>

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

void Configure(TRegex& Regex, std::uint8_t Modifiers, std::uint8_t Settings) {
    Regex.SetStepLimit(StepLimit);
    for (int Index = 1; Index <= 6; ++Index)
        Regex.SetModifier(Index, (Modifiers >> (Index - 1)) & 1);
    if (Settings & 1)
        Regex.SetLinePairedSeparator("");
    if (Settings & 2)
        Regex.SetLineSeparators("\n");
}

struct TOutcome {
    bool Found = false;
    int Pos = 0;
    int Len = 0;
    bool operator==(const TOutcome&) const = default;
};

// The search from Offset; nothing when a bound was reached.
std::optional<TOutcome> Outcome(TRegex& Regex, int Offset) {
    try {
        if (!Regex.ExecPrim(Offset))
            return TOutcome{};
        return TOutcome{true, Regex.GetMatchPos(0), Regex.GetMatchLen(0)};
    } catch (const ERegex& E) {
        FUZZ_CHECK(IsBoundReached(E.ErrorCode));
        return std::nullopt;
    }
}

// A control character the subject lacks (no case folding changes one, and none ends a line); 0 when there is none.
char AbsentControlChar(std::string_view Subject) {
    for (char C = 1; C < 0x20; ++C)
        if (C != '\n' && C != '\r' && Subject.find(C) == std::string_view::npos)
            return C;
    return 0;
}

// The engine remembers where a search failed only for expressions without back references. An alternative that
// never matches (it starts with a character the subject lacks) but holds a back reference turns that memory off
// and leaves the answer as it was: wherever neither search runs into a bound, both agree.
void CheckRememberingChangesNothing(const AnsiString& Expression, std::uint8_t Modifiers, std::uint8_t Settings,
                                    std::string_view Subject, int Offset, const std::optional<TOutcome>& Remembering) {
    const char Absent = AbsentControlChar(Subject);
    if (!Remembering || Absent == 0)
        return;
    TRegex Plain;
    Configure(Plain, Modifiers, Settings);
    const AnsiString PlainExpression = Expression + "|(\\x" + IntToHex(static_cast<int>(Absent), 2) + ")\\1";
    Plain.SetExpression(PlainExpression);
    try {
        Plain.CompileRegex(&PlainExpression);
    } catch (const ERegex& E) {
        FUZZ_CHECK(IsCompileError(E.ErrorCode)); // a group too many, or the expression ends inside a comment
        return;
    }
    Plain.SetInputString(Subject);
    // An expression anchored at the text start is tried there even where no first character of the alternative
    // could stand, so the plain search may miss such a match; every other difference is a wrong answer.
    const std::optional<TOutcome> Forgetting = Outcome(Plain, Offset);
    if (Forgetting && (Forgetting->Found || !Remembering->Found))
        FUZZ_CHECK(*Forgetting == *Remembering);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const std::uint8_t Modifiers = Input.Byte();
    const std::uint8_t Settings = Input.Byte();
    const AnsiString Expression(Input.Line());
    const std::string_view Subject = Input.Rest();

    TRegex Regex;
    Configure(Regex, Modifiers, Settings);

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
    CheckRememberingChangesNothing(Expression, Modifiers, Settings, Subject, Offset, Outcome(Regex, Offset));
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
