// Text routines of the component library: replacing, words and the XOR-and-hexadecimal scrambling.
#include "support/KitStrUtils.h"

#include "platform/core/Strings.h"

namespace {

// The key character that scrambles the character at 0-based Index.
unsigned char KeyAt(std::string_view Key, std::size_t Index) noexcept {
    // The emptiness test has to come first, because the remainder by a key size of 0 is undefined.
    // XOR with the 0 returned here leaves the character as it is.
    return Key.empty() ? 0 : static_cast<unsigned char>(Key[Index % Key.size()]);
}

// The 0-based start and the length of word N (from 1); npos when there are fewer words.
std::pair<std::size_t, std::size_t> FindWord(int N, std::string_view S, const TCharSet& WordDelims) noexcept {
    std::size_t I = 0;
    // Word goes up once per finished run of characters, so it numbers words and not delimiters. An
    // N below 1 matches no word, and the scan runs to the end and gives npos.
    for (int Word = 1; I < S.size(); ++Word) {
        while (I < S.size() && WordDelims.Contains(S[I]))
            ++I;
        // Trailing delimiters end the scan here, so that they do not count as one more, empty
        // word.
        if (I == S.size())
            break;
        const std::size_t Start = I;
        while (I < S.size() && !WordDelims.Contains(S[I]))
            ++I;
        if (Word == N)
            return {Start, I - Start};
    }
    return {std::string_view::npos, 0};
}

} // namespace

AnsiString ReplaceStr(std::string_view S, std::string_view Search, std::string_view Replacement) {
    return StringReplace(S, Search, Replacement, {rfReplaceAll});
}

int WordCount(std::string_view S, const TCharSet& WordDelims) {
    int Count = 0;
    bool InWord = false;
    for (char C : S) {
        const bool Delim = WordDelims.Contains(C);
        // A word is counted at its first character, so neighbouring delimiters add nothing: "a,,b"
        // with a comma as delimiter gives 2.
        if (!Delim && !InWord)
            ++Count;
        InWord = !Delim;
    }
    return Count;
}

int WordPosition(int N, std::string_view S, const TCharSet& WordDelims) {
    const std::size_t Start = FindWord(N, S, WordDelims).first;
    // The shift to positions from 1 leaves 0 free to mean that there is no such word.
    return Start == std::string_view::npos ? 0 : static_cast<int>(Start) + 1;
}

AnsiString ExtractWord(int N, std::string_view S, const TCharSet& WordDelims) {
    const auto [Start, Length] = FindWord(N, S, WordDelims);
    return Start == std::string_view::npos ? AnsiString() : AnsiString(S.substr(Start, Length));
}

AnsiString XorEncodeHex(std::string_view Key, std::string_view S) {
    static constexpr char Digits[] = "0123456789abcdef";
    AnsiString Result;
    Result.reserve(S.size() * 2);
    for (std::size_t I = 0; I < S.size(); ++I) {
        // With the key "K" (0x4B) the character "A" (0x41) becomes 0x0A and is written as "0a".
        const unsigned char C = static_cast<unsigned char>(S[I]) ^ KeyAt(Key, I);
        Result += Digits[C >> 4];
        Result += Digits[C & 0x0F];
    }
    return Result;
}

AnsiString XorDecodeHex(std::string_view Key, std::string_view S) {
    AnsiString Result;
    Result.reserve(S.size() / 2);
    for (std::size_t I = 0; I < S.size() / 2; ++I) {
        int Byte = 0;
        // The "$" makes TryStrToInt read the pair as hexadecimal. A pair it cannot read becomes a
        // blank before the XOR, so the key still changes it: with the key "K" the blank 0x20 comes
        // out as 0x6B, "k".
        if (!TryStrToInt("$" + AnsiString(S.substr(2 * I, 2)), Byte))
            Byte = ' ';
        Result += static_cast<char>(static_cast<unsigned char>(Byte) ^ KeyAt(Key, I));
    }
    return Result;
}
