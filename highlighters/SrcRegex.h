// The regular-expression engine of the multi-language highlighter: a small backtracking engine for 8-bit
// text that compiles an expression into a byte-code program on first use and searches an input with it.
#pragma once

#include "highlighters/SrcRegexProgram.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Objects.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

// A failed compilation or search. ErrorPosition is, for a compile error, the number of expression characters
// consumed when the error arose, else 0.
class ERegex : public Exception {
public:
    ERegex(AnsiString Msg, int AErrorCode, int AErrorPosition)
        : Exception(std::move(Msg)), ErrorCode(AErrorCode), ErrorPosition(AErrorPosition) {}

    int ErrorCode = 0;
    int ErrorPosition = 0;
};

class TRegex : public TObject {
    QUILL_CLASS(TRegex, TObject)

public:
    // Index 0 is the whole match, 1..14 the parenthesised groups.
    static constexpr int GroupCount = SrcRegexProgram::GroupCount;

    TRegex();
    ~TRegex() override;

    // Setting only stores the text; the first search compiles it. An empty text leaves no expression.
    const AnsiString& Expression() const noexcept { return fExpression; }
    void SetExpression(std::string_view Value);

    // Index 1..6 for the modifiers i, r, s, g, m, x; any other index raises error 1013.
    void SetModifier(int Index, bool Value);
    TRegexModifiers Modifiers() const noexcept { return fModifiers; }

    const AnsiString& SpaceChars() const noexcept { return fSpaceChars; }
    void SetSpaceChars(std::string_view Value) { fSpaceChars = Value; }
    const AnsiString& WordChars() const noexcept { return fWordChars; }
    void SetWordChars(std::string_view Value) { fWordChars = Value; }
    const AnsiString& LineSeparators() const noexcept { return fLineSeparators; }
    void SetLineSeparators(std::string_view Value) { fLineSeparators = Value; }

    // Two different characters that together end one line (CR LF by default), or the empty text for none;
    // anything else raises error 128. A change discards the program.
    AnsiString LinePairedSeparator() const;
    void SetLinePairedSeparator(std::string_view Value);

    // Applies the modifier letters of Text to Modifiers: i, r, s, g, m, x in either case switch their bit on,
    // after a '-' off. False at the first other character, keeping the changes made before it.
    static bool ParseModifiersStr(std::string_view Text, TRegexModifiers& Modifiers) noexcept;

    // Compiles Expression (null: error 100) under the current modifiers; true once the program is in place.
    bool CompileRegex(const AnsiString* Expression);

    // Stores Input and searches it from its first character.
    bool Exec(std::string_view Input);
    // Replaces the input and forgets the previous match.
    void SetInputString(std::string_view Input);
    // Searches the input from the 1-based Offset.
    bool ExecPrim(int Offset);

    // The 1-based position and the length of group Index of the last match; -1 when the index lies outside
    // 0..14, no input is set, or the group took no part.
    int GetMatchPos(int Index) const noexcept;
    int GetMatchLen(int Index) const noexcept;

    // Bounds the work of one search for callers that run expressions they do not control: a search that
    // would take more interpreter steps raises error 1017. 0 (the default) leaves the bound to the engine,
    // which sets AutomaticStepLimit wherever remembering failures cannot bound the search (back references).
    Int64 StepLimit() const noexcept { return fStepLimit; }
    void SetStepLimit(Int64 Value) noexcept { fStepLimit = Value; }

    // The code of the last error raised, 0 while none has been.
    int LastError() const noexcept { return fLastError; }
    virtual AnsiString ErrorMsg(int ErrorCode) const;
    [[noreturn]] virtual void Error(int ErrorCode);

private:
    SrcRegexProgram::TRegexMatchSettings MatchSettings() const;
    void DiscardProgram() noexcept;

    SrcRegexProgram::TRegexGroups fGroups;
    std::unique_ptr<const SrcRegexProgram::TRegexProgram> fProgram;
    AnsiString fExpression;
    std::optional<AnsiString> fInput;
    // Set while compiling: the expression characters consumed when a compile error arose.
    std::optional<int> fCompilePosition;
    int fLastError = 0;
    TRegexModifiers fModifiers = SrcRegexProgram::DefaultModifiers;
    TRegexModifiers fProgramModifiers = 0;
    AnsiString fSpaceChars;
    AnsiString fWordChars;
    AnsiString fLineSeparators;
    bool fLinePairedEnabled = true;
    std::array<char, 2> fLinePaired = {'\r', '\n'};
    Int64 fStepLimit = 0;
};
