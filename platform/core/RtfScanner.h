// The lexical pieces of rich text as a reader meets them: group braces, control words with their numeric
// parameter, control symbols, the raw bytes of a \binN run, and plain text between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class TRtfTokenKind : std::uint8_t { GroupOpen, GroupClose, Word, Symbol, Binary, Text };

struct TRtfToken {
    TRtfTokenKind Kind = TRtfTokenKind::Text;
    // The token's bytes in the text: a word's delimiting space, a symbol's backslash included.
    std::string_view Bytes;
    // A word's letters; a symbol's character (empty for a backslash at the very end).
    std::string_view Name;
    // A word's parameter: its digits as written (a minus sign apart), and their value, which stops growing past
    // the largest 64-bit one so that no number of digits overflows it.
    bool Negative = false;
    std::string_view Digits;
    std::int64_t Parameter = 0;

    bool HasParameter() const noexcept { return !Digits.empty(); }
    bool Is(std::string_view Word) const noexcept { return Kind == TRtfTokenKind::Word && Name == Word; }
};

// Steps through rich text one token at a time. A \binN word with a parameter of 0 or more is followed by a Binary
// token of its bytes (as many as the text still holds); text runs to the next brace or backslash.
class TRtfScanner {
public:
    explicit TRtfScanner(std::string_view Rtf, std::size_t Start = 0) noexcept : fRtf(Rtf), fAt(Start) {}

    // The next token; false at the end of the text.
    bool Next(TRtfToken& Token) noexcept;
    // Where the next token starts.
    std::size_t Position() const noexcept { return fAt; }
    // Goes on from Position (a token's start), as from the start of a text.
    void SkipTo(std::size_t Position) noexcept {
        fAt = Position;
        fBinaryAhead = 0;
    }

private:
    void ScanControl(TRtfToken& Token) noexcept;

    std::string_view fRtf;
    std::size_t fAt = 0;
    // The bytes the last \binN word announced, still to come as a Binary token.
    std::size_t fBinaryAhead = 0;
};
