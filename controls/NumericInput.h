// The rules of the number fields: which typed characters a field takes, how a number is shown with a fixed
// number of decimals and read back, and how the bounds hold each other.
#pragma once

#include "platform/core/Types.h"

#include <optional>
#include <string_view>

// What a typed printable character does to a number field.
struct TNumericKeyVerdict {
    enum TAction { Type, Drop, Replace } Action = Type;
    // With Replace: the field's new text and selection.
    AnsiString Text;
    int SelStart = 0;
    int SelLength = 0;
};

struct TNumericFieldState {
    std::string_view Text;
    int SelStart = 0;
    int SelLength = 0;
    char Separator = '.';
    int Decimals = 0;
    double MinValue = 0;
};

// Digits, "-", "E", "e" and the separator are the characters a number field takes.
bool IsNumericKey(char Key, char Separator) noexcept;
// Judges a character IsNumericKey accepts against the field's text and selection.
TNumericKeyVerdict FilterNumericKey(char Key, const TNumericFieldState& Field);

// Value in fixed notation with Decimals digits after Separator (at most 18).
AnsiString FormatFixedNumber(double Value, int Decimals, char Separator);
// Reads a number written with Separator (blanks around it and an exponent allowed).
bool ParseNumber(std::string_view Text, char Separator, double& Value) noexcept;

// Bounds that never cross: raising the lower above the upper raises the upper with it, and lowering the upper
// below the lower lowers the lower. Equal bounds clamp nothing.
struct TNumericRange {
    double MinValue = 0;
    double MaxValue = 100;

    void SetMinValue(double Value) noexcept;
    void SetMaxValue(double Value) noexcept;
    double Clamp(double Value) const noexcept;
    bool Contains(double Value) const noexcept { return Value >= MinValue && Value <= MaxValue; }
};

// The whole numbers a dialog's number field takes, named by the field's label in the message that refuses any
// other text.
struct TWholeRange {
    const char* Label;
    int Min;
    int Max;
    // What tells the field from another under the same label ("first frame"); null where the label is enough.
    const char* Which = nullptr;
};
// The field's text as a whole number of the range (blanks around it, a leading sign and leading zeros allowed);
// none for any other text.
std::optional<int> WholeNumberIn(std::string_view Text, const TWholeRange& Range);
// What refuses a text that WholeNumberIn does not take: "\"Row:\" takes a whole number from 1 to 1000.", and
// with Which "\"Frame size:\" (first frame) takes a whole number from 1 to 1000000."
AnsiString WholeNumberRefusal(const TWholeRange& Range);
