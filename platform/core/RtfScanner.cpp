// Rich text scanning: braces, control words and symbols, binary runs and text.
#include "platform/core/RtfScanner.h"

#include <algorithm>
#include <limits>

namespace {

// Cuts rich text into tokens, one per Next call, each viewing the caller's text without copying
// it. Next picks the kind from the byte at fAt and hands a backslash to ScanControl, which moves
// fAt past the control. A \bin word leaves a byte count in fBinaryAhead, and the following Next
// consumes it before looking at any byte, so braces inside binary data never pass for groups.
bool IsLetter(char C) noexcept {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

bool IsDigit(char C) noexcept {
    return C >= '0' && C <= '9';
}

std::int64_t DigitsValue(std::string_view Digits) noexcept {
    constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
    std::int64_t Value = 0;
    for (const char C : Digits) {
        const int Digit = C - '0';
        // Tested before multiplying, so the sum cannot overflow: with 922337203685477580 read so
        // far, a 7 still fits exactly and an 8 returns Largest.
        if (Value > (Largest - Digit) / 10)
            return Largest;
        Value = Value * 10 + Digit;
    }
    return Value;
}

} // namespace

bool TRtfScanner::Next(TRtfToken& Token) noexcept {
    // Also covers a SkipTo past the end, and leaves Token untouched.
    if (fAt >= fRtf.size())
        return false;
    Token = {};
    const std::size_t Start = fAt;
    if (fBinaryAhead > 0) {
        Token.Kind = TRtfTokenKind::Binary;
        fAt += std::min(fBinaryAhead, fRtf.size() - fAt);
        fBinaryAhead = 0;
    } else if (fRtf[fAt] == '{' || fRtf[fAt] == '}') {
        Token.Kind = fRtf[fAt] == '{' ? TRtfTokenKind::GroupOpen : TRtfTokenKind::GroupClose;
        ++fAt;
    } else if (fRtf[fAt] == '\\') {
        ScanControl(Token);
    } else {
        Token.Kind = TRtfTokenKind::Text;
        // With no brace or backslash left, find_first_of gives npos, and the minimum turns that
        // into the end.
        fAt = std::min(fRtf.find_first_of("{}\\", fAt), fRtf.size());
    }
    Token.Bytes = fRtf.substr(Start, fAt - Start);
    return true;
}

void TRtfScanner::ScanControl(TRtfToken& Token) noexcept {
    const std::size_t NameStart = ++fAt;
    if (fAt >= fRtf.size() || !IsLetter(fRtf[fAt])) {
        Token.Kind = TRtfTokenKind::Symbol;
        // Takes one character, or none after a final backslash. For \'e9 the name is the quote
        // alone, and e9 follows as text.
        fAt = std::min(fAt + 1, fRtf.size());
        Token.Name = fRtf.substr(NameStart, fAt - NameStart);
        return;
    }
    Token.Kind = TRtfTokenKind::Word;
    while (fAt < fRtf.size() && IsLetter(fRtf[fAt]))
        ++fAt;
    Token.Name = fRtf.substr(NameStart, fAt - NameStart);
    // A minus sign belongs to the parameter only when digits follow it.
    if (fAt + 1 < fRtf.size() && fRtf[fAt] == '-' && IsDigit(fRtf[fAt + 1])) {
        Token.Negative = true;
        ++fAt;
    }
    const std::size_t DigitsStart = fAt;
    while (fAt < fRtf.size() && IsDigit(fRtf[fAt]))
        ++fAt;
    Token.Digits = fRtf.substr(DigitsStart, fAt - DigitsStart);
    const std::int64_t Value = DigitsValue(Token.Digits);
    Token.Parameter = Token.Negative ? -Value : Value;
    if (fAt < fRtf.size() && fRtf[fAt] == ' ')
        ++fAt;
    // Clamped to the text's size before the cast, so a huge number cannot be cut short in a
    // narrower size_t; Next then limits it to the bytes left.
    if (Token.Name == "bin" && Token.HasParameter() && !Token.Negative)
        fBinaryAhead = static_cast<std::size_t>(std::min<std::int64_t>(Value, static_cast<std::int64_t>(fRtf.size())));
}
