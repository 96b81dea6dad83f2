// TRegex: its settings, compilation on demand, the search entry points, the match results and the error texts.
#include "highlighters/SrcRegex.h"

#include "platform/core/Strings.h"

using namespace SrcRegexProgram;

namespace {

// A row of the error table, which ErrorMsg searches from the top by Code; the rows therefore need
// no order, and a code without a row yields "Unknown error".
struct TRegexMessage {
    int Code;
    const char* Text;
};

// Codes 119, 126, 1007, 1008 and 1011 keep their texts although nothing raises them any more.
constexpr TRegexMessage RegexMessages[] = {
    {0, "No errors"},
    {100, "TRegex(comp): Null Argument"},
    {101, "TRegex(comp): Regexp Too Big"},
    {102, "TRegex(comp): ParseReg Too Many ()"},
    {103, "TRegex(comp): ParseReg Unmatched ()"},
    {104, "TRegex(comp): ParseReg Unmatched ()"},
    {105, "TRegex(comp): ParseReg Junk On End"},
    {106, "TRegex(comp): *+ Operand Could Be Empty"},
    {107, "TRegex(comp): Nested *?+"},
    {108, "TRegex(comp): Bad Hex Digit"},
    {109, "TRegex(comp): Invalid [] Range"},
    {110, "TRegex(comp): Parse Atom Trailing \\"},
    {111, "TRegex(comp): No Hex Code After \\x"},
    {112, "TRegex(comp): Hex Code After \\x Is Too Big"},
    {113, "TRegex(comp): Unmatched []"},
    {114, "TRegex(comp): Internal Urp"},
    {115, "TRegex(comp): ?+*{ Follows Nothing"},
    {116, "TRegex(comp): Trailing \\"},
    {119, "TRegex(comp): RarseAtom Internal Disaster"},
    {122, "TRegex(comp): BRACES Argument Too Big"},
    {124, "TRegex(comp): BRACE Min Param Greater then Max"},
    {125, "TRegex(comp): Unclosed (?#Comment)"},
    {126, "TRegex(comp): If you want take part in beta-testing BRACES '{min,max}' and non-greedy ops '*?', '+?', "
          "'?"
          "?' for complex cases - remove '.' from {.$DEFINE ComplexBraces}"},
    {127, "TRegex(comp): Urecognized Modifier"},
    {128, "TRegex(comp): LinePairedSeparator must countain two different chars or no chars at all"},
    {1000, "TRegex(exec): RegRepeat Called Inappropriately"},
    {1001, "TRegex(exec): MatchPrim Memory Corruption"},
    {1002, "TRegex(exec): MatchPrim Corrupted Pointers"},
    {1003, "TRegex(exec): Not Assigned Expression Property"},
    {1004, "TRegex(exec): Corrupted Program"},
    {1005, "TRegex(exec): No Inpit String Specified"},
    {1006, "TRegex(exec): Offset Must Be Greater Then 0"},
    {1007, "TRegex(exec): ExecNext Without Exec[Pos]"},
    {1008, "TRegex(exec): GetInputString Without InputString"},
    {1011, "TRegex(dump): Corrupted Opcode"},
    {1014, "TRegex(exec): Loop Stack Exceeded"},
    {1015, "TRegex(exec): Loop Without LoopEntry !"},
    {1016, "TRegex(exec): Backtracking Stack Exceeded"},
    {1017, "TRegex(exec): Step Limit Exceeded"},
};

constexpr int ModifierCount = 6;

// Index counts from 1, so index 1 gives bit 0 and index 6 gives 1 << 5 = 32. The range must be
// checked before the call, as SetModifier does, because index 0 would shift by -1.
TRegexModifiers ModifierBit(int Index) noexcept {
    return 1u << (Index - 1);
}

TCharSet CharsOf(std::string_view Text) noexcept {
    TCharSet Result;
    // The cast keeps characters from 128 up from turning negative where char is signed.
    for (const char C : Text)
        Result.Include(static_cast<unsigned char>(C));
    return Result;
}

} // namespace

TRegex::TRegex()
    : fSpaceChars(" \t\n\r\f"), fWordChars("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_"),
      fLineSeparators("\r\n") {}

TRegex::~TRegex() = default;

// An empty fProgram is the signal on which ExecPrim compiles again, so a setting that affects the
// code takes effect through this call.
void TRegex::DiscardProgram() noexcept {
    fProgram.reset();
}

void TRegex::SetExpression(std::string_view Value) {
    // Setting the same text again keeps the compiled program and spares a recompile.
    if (fProgram && Value == fExpression)
        return;
    DiscardProgram();
    fExpression = Value;
}

void TRegex::SetModifier(int Index, bool Value) {
    if (Index < 1 || Index > ModifierCount)
        Error(reBadModifierIndex);
    // The program stays for now: ExecPrim compares the modifiers with those it was compiled under,
    // so switching one off and on again between two searches costs no recompile.
    fModifiers = Value ? fModifiers | ModifierBit(Index) : fModifiers & ~ModifierBit(Index);
}

AnsiString TRegex::LinePairedSeparator() const {
    return fLinePairedEnabled ? AnsiString(fLinePaired.data(), 2) : AnsiString();
}

void TRegex::SetLinePairedSeparator(std::string_view Value) {
    if (Value.size() == 2 && Value[0] != Value[1]) {
        // The same pair changes nothing, so the program is kept.
        if (fLinePairedEnabled && Value == std::string_view(fLinePaired.data(), 2))
            return;
        fLinePairedEnabled = true;
        fLinePaired = {Value[0], Value[1]};
    } else if (Value.empty()) {
        if (!fLinePairedEnabled)
            return;
        // The two characters stay in fLinePaired; from here on the flag alone says that they do
        // not count.
        fLinePairedEnabled = false;
    } else {
        Error(reBadPairedSeparator);
    }
    // Reached only after a real change, since Error throws. Whether a pair is enabled decides the
    // LineAnchors setting, and with it the code for '^' and '$'.
    DiscardProgram();
}

bool TRegex::ParseModifiersStr(std::string_view Text, TRegexModifiers& Modifiers) noexcept {
    return ApplyModifierLetters(Text, Modifiers);
}

// The old program goes before parsing starts, so a failed compilation leaves none. fExpression is
// neither read nor changed here unless the caller passes it.
bool TRegex::CompileRegex(const AnsiString* Expression) {
    // Errors raised meanwhile carry the position the compiler reached; no other error does.
    struct TCompilePositionGuard {
        std::optional<int>& Position;
        // Runs during a throw too, after Error has read the position, so a later search error
        // reports position 0.
        ~TCompilePositionGuard() { Position.reset(); }
    } Guard{fCompilePosition};
    fCompilePosition = 0;
    DiscardProgram();
    if (Expression == nullptr)
        Error(reNullArgument);
    // Noted for ExecPrim, which discards the program once fModifiers differs from this.
    fProgramModifiers = fModifiers;
    const TRegexCompileSettings Settings{.Modifiers = fModifiers,
                                         .SpaceChars = fSpaceChars,
                                         .WordChars = fWordChars,
                                         .LineAnchors = !fLineSeparators.empty() || fLinePairedEnabled};
    try {
        fProgram = std::make_unique<const TRegexProgram>(CompileRegexProgram(*Expression, Settings));
    } catch (const TRegexFailure& Failure) {
        // Must precede Error, which takes the position from here: "a)" fails at the parenthesis
        // with one character consumed, so position 1 is reported.
        fCompilePosition = Failure.Position;
        Error(Failure.Code);
    }
    return true;
}

// Built anew for each search, with the separator and word characters turned into sets.
TRegexMatchSettings TRegex::MatchSettings() const {
    return {.LineSeparators = CharsOf(fLineSeparators),
            .WordChars = CharsOf(fWordChars),
            .PairEnabled = fLinePairedEnabled,
            .PairFirst = static_cast<unsigned char>(fLinePaired[0]),
            .PairSecond = static_cast<unsigned char>(fLinePaired[1]),
            .StepLimit = fStepLimit};
}

bool TRegex::Exec(std::string_view Input) {
    SetInputString(Input);
    return ExecPrim(1);
}

void TRegex::SetInputString(std::string_view Input) {
    // The recorded positions refer to the old input and would mislead GetMatchPos and GetMatchLen.
    fGroups.Clear();
    // Empty text still counts as an input: the optional then holds an empty string, and ExecPrim
    // raises no reNoInput.
    fInput = AnsiString(Input);
}

bool TRegex::ExecPrim(int Offset) {
    // Modifiers are compiled into the nodes, so a program made under others cannot serve this
    // search.
    if (fProgram && fModifiers != fProgramModifiers)
        DiscardProgram();
    const TRegexMatchSettings Settings = MatchSettings();
    if (!fProgram) {
        if (fExpression.empty())
            Error(reNoExpression);
        CompileRegex(&fExpression);
    }
    if (fProgram->Code[0] != Magic)
        Error(reCorruptProgram);
    if (!fInput)
        Error(reNoInput);
    if (Offset < 1)
        Error(reBadOffset);
    // The position just after the last character is allowed, so that an empty match can be found
    // there: for "abc" the offsets 1 to 4 are searched and 5 gives false.
    if (Offset > static_cast<Int64>(fInput->size()) + 1)
        return false;
    bool Found = false;
    try {
        // The engine counts from 0, the callers from 1.
        Found = SearchRegexProgram(*fProgram, *fInput, Offset - 1, Settings, fGroups);
    } catch (const TRegexFailure& Failure) {
        // Engine failures leave as ERegex like all other errors; outside a compilation the
        // position is 0.
        Error(Failure.Code);
    }
    return Found;
}

int TRegex::GetMatchPos(int Index) const noexcept {
    if (Index < 0 || Index >= GroupCount || !fInput || fGroups.Starts[Index] < 0 || fGroups.Ends[Index] < 0)
        return -1;
    // Starts and Ends count from 0, with the end exclusive: "bc" found in "abc" has start 1 and
    // end 3, thus position 2 and length 2.
    return fGroups.Starts[Index] + 1;
}

int TRegex::GetMatchLen(int Index) const noexcept {
    if (Index < 0 || Index >= GroupCount || !fInput || fGroups.Starts[Index] < 0 || fGroups.Ends[Index] < 0)
        return -1;
    return fGroups.Ends[Index] - fGroups.Starts[Index];
}

AnsiString TRegex::ErrorMsg(int ErrorCode) const {
    for (const TRegexMessage& Message : RegexMessages)
        if (Message.Code == ErrorCode)
            return Message.Text;
    return "Unknown error";
}

void TRegex::Error(int ErrorCode) {
    // Stored before the throw, so LastError still tells the code after the exception has been
    // handled.
    fLastError = ErrorCode;
    const int Position = fCompilePosition.value_or(0);
    AnsiString Message = ErrorMsg(ErrorCode);
    // Only codes below 1000 come with a position in the text.
    if (ErrorCode < 1000)
        Message += " (pos " + IntToStr(Position) + ")";
    throw ERegex(std::move(Message), ErrorCode, Position);
}
