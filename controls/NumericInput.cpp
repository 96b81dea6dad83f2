// The rules of the number fields.
#include "controls/NumericInput.h"

#include "platform/core/Strings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

// Judges a keystroke by building the text it would lead to, converts numbers to and from text with
// a chosen separator, and keeps a pair of bounds in order. The key filter looks only at the shape
// of the text, so a value outside the bounds can still be typed and has to be caught by clamping
// or by the whole-number check.
bool IsNumericKey(char Key, char Separator) noexcept {
    return (Key >= '0' && Key <= '9') || Key == '-' || Key == 'E' || Key == 'e' || Key == Separator;
}

TNumericKeyVerdict FilterNumericKey(char Key, const TNumericFieldState& Field) {
    const std::string_view Text = Field.Text;
    // Both ends are forced into the text, so substr cannot throw. With "12.5", SelStart 1 and
    // SelLength 2, Kept is "15" and typing 7 makes Typed "175".
    const size_t Start = std::min<size_t>(std::max(Field.SelStart, 0), Text.size());
    const size_t End = std::min<size_t>(Start + std::max(Field.SelLength, 0), Text.size());
    const std::string Kept = std::string(Text.substr(0, Start)) + std::string(Text.substr(End));
    const std::string Typed = std::string(Text.substr(0, Start)) + Key + std::string(Text.substr(End));
    const bool IsSeparator = Key == Field.Separator;
    TNumericKeyVerdict Drop;
    Drop.Action = TNumericKeyVerdict::Drop;

    // Looking in Kept lets a second separator or minus through when it replaces a selection that
    // holds the first one.
    if ((Key == '-' || IsSeparator) && Kept.find(Key) != std::string::npos)
        return Drop;
    if (Key == '-' && Field.MinValue >= 0)
        return Drop;
    if (IsSeparator && Field.Decimals == 0)
        return Drop;
    // With Decimals 2, a 5 typed at the end of "1.25" leaves three characters after the separator
    // and is dropped; typed before the separator it passes. An exponent counts towards these
    // characters too.
    if (const size_t At = Typed.find(Field.Separator); At != std::string::npos)
        if (static_cast<int>(Typed.size() - At - 1) > Field.Decimals)
            return Drop;
    if (Key == '-' && Typed.front() != '-')
        return Drop;
    // A lone separator becomes "0.0" with the last zero selected, so the next digit typed
    // overwrites it.
    if (Typed.size() == 1 && IsSeparator)
        return {TNumericKeyVerdict::Replace, AnsiString(std::string("0") + Key + "0"), 2, 1};
    if (Typed == "-")
        return {TNumericKeyVerdict::Replace, "-0", 1, 1};
    return {};
}

AnsiString FormatFixedNumber(double Value, int Decimals, char Separator) {
    Decimals = std::clamp(Decimals, 0, 18);
    char Buffer[400];
    // The largest double has 309 digits before the point; with sign, point, 18 decimals and the
    // closing null that makes 330 characters, which fits the buffer.
    std::snprintf(Buffer, sizeof Buffer, "%.*f", Decimals, Value);
    std::string Text(Buffer);
    std::replace(Text.begin(), Text.end(), '.', Separator);
    return AnsiString(Text);
}

bool ParseNumber(std::string_view Text, char Separator, double& Value) noexcept {
    while (!Text.empty() && static_cast<unsigned char>(Text.front()) <= ' ')
        Text.remove_prefix(1);
    while (!Text.empty() && static_cast<unsigned char>(Text.back()) <= ' ')
        Text.remove_suffix(1);
    // With a comma as separator, "1.5" must be refused here, because after the replacement below
    // it would look the same as "1,5".
    if (Text.empty() || Text.size() > 300 || (Separator != '.' && Text.find('.') != std::string_view::npos))
        return false;
    std::string Plain(Text);
    std::replace(Plain.begin(), Plain.end(), Separator, '.');
    if (Plain.front() == '+')
        return false;
    double Result = 0;
    const auto [End, Error] = std::from_chars(Plain.data(), Plain.data() + Plain.size(), Result);
    // The whole text must be consumed: "12x" stops at the x and fails, leaving the caller's Value
    // untouched.
    if (Error != std::errc() || End != Plain.data() + Plain.size())
        return false;
    Value = Result;
    return true;
}

void TNumericRange::SetMinValue(double Value) noexcept {
    if (Value == MinValue)
        return;
    // From 0 to 100, a new minimum of 150 gives 150 to 150, and Clamp then lets every value
    // through.
    if (Value > MaxValue)
        MaxValue = Value;
    MinValue = Value;
}

void TNumericRange::SetMaxValue(double Value) noexcept {
    if (Value == MaxValue)
        return;
    if (Value < MinValue)
        MinValue = Value;
    MaxValue = Value;
}

double TNumericRange::Clamp(double Value) const noexcept {
    if (MinValue == MaxValue)
        return Value;
    return std::clamp(Value, MinValue, MaxValue);
}

std::optional<int> WholeNumberIn(std::string_view Text, const TWholeRange& Range) {
    const AnsiString Trimmed = Trim(Text);
    if (Trimmed.empty())
        return std::nullopt;
    // Only digits after an optional sign: the integer reader would also take "$10" and "0x10". It refuses any
    // number beyond 32 bits, however long, while leading zeros leave the number what it is.
    for (std::size_t At = 0; At < Trimmed.size(); ++At)
        if (!(Trimmed[At] >= '0' && Trimmed[At] <= '9') && !(At == 0 && (Trimmed[At] == '-' || Trimmed[At] == '+')))
            return std::nullopt;
    int Value = 0;
    if (!TryStrToInt(Trimmed, Value) || Value < Range.Min || Value > Range.Max)
        return std::nullopt;
    return Value;
}

AnsiString WholeNumberRefusal(const TWholeRange& Range) {
    const AnsiString Which = Range.Which ? " (" + AnsiString(Range.Which) + ")" : AnsiString();
    return "\"" + AnsiString(Range.Label) + "\"" + Which + " takes a whole number from " + IntToStr(Range.Min) +
           " to " + IntToStr(Range.Max) + ".";
}
