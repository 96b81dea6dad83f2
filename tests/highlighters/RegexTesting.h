// Small helpers of the regular-expression tests: modifiers by letter, a search reduced to the position and
// length of the whole match, and the error a call raises.
#pragma once

#include "highlighters/SrcRegex.h"

#include <functional>
#include <optional>
#include <ostream>

// Applies modifier letters ("i", "-g", "mx-s") to the engine's modifiers.
inline void SetModifierLetters(TRegex& Regex, const char* Letters) {
    TRegexModifiers Modifiers = Regex.Modifiers();
    if (!TRegex::ParseModifiersStr(Letters, Modifiers))
        throw std::invalid_argument(Letters);
    for (int Index = 1; Index <= 6; ++Index)
        Regex.SetModifier(Index, (Modifiers & (1u << (Index - 1))) != 0);
}

// The whole match: 1-based position and length, {-1, -1} when nothing matches.
struct TFound {
    int Pos = -1;
    int Len = -1;
    friend bool operator==(const TFound&, const TFound&) = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TFound& F) {
    return Out << "{" << F.Pos << ", " << F.Len << "}";
}

inline TFound Search(TRegex& Regex, std::string_view Expression, std::string_view Subject) {
    Regex.SetExpression(Expression);
    if (!Regex.Exec(Subject))
        return {};
    return {Regex.GetMatchPos(0), Regex.GetMatchLen(0)};
}

// The error Call raises, or none.
inline std::optional<ERegex> RaisedBy(const std::function<void()>& Call) {
    try {
        Call();
    } catch (const ERegex& E) {
        return E;
    }
    return std::nullopt;
}
