// Text routines: number conversion, trimming, case, comparison, quoting, search and replace.
#include "platform/core/Strings.h"

#include "platform/core/Charset.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

// Converts between numbers and text and trims, folds, compares, quotes and edits byte strings.
// Integer parsing runs in two steps, reading sign and magnitude and then fitting them to a width;
// the Try functions report failure, and the raising and defaulting forms are built on them.
// Comparison comes in two families: one works on byte values, at most folding ASCII letters, the
// other uses a table of sort weights built on first use. Pos, Copy, Delete, Insert and the
// delimiter functions count positions from one, with 0 for not found, while AnsiExtractQuotedStr
// uses a zero-based offset. DecimalSeparator is shared state that float parsing reads at each
// call.
char DecimalSeparator = '.';
char ThousandSeparator = ',';
AnsiString CurrencyString = "$";
unsigned char CurrencyFormat = 0;
unsigned char NegCurrFormat = 0;
unsigned char CurrencyDecimals = 2;

namespace {

std::size_t SkipBlanks(std::string_view S, std::size_t I) noexcept {
    while (I < S.size() && IsBlankChar(S[I]))
        ++I;
    return I;
}

// The parts of an integer text: sign, magnitude and whether it was written in hex. False for
// anything but leading blanks, a sign, a "$"/"0x" prefix and digits, or a magnitude above 64 bits.
struct TIntegerText {
    bool Negative = false;
    bool Hex = false;
    // Unsigned and apart from the sign, so that both a full 64-bit hex pattern and the magnitude
    // of the lowest Int64 fit.
    std::uint64_t Magnitude = 0;
};

// Out must be freshly initialized, because digits are added to what Magnitude holds and Hex is
// never reset. Trailing blanks make the text invalid, unlike in TryStrToFloat.
bool ParseInteger(std::string_view S, TIntegerText& Out) noexcept {
    std::size_t I = SkipBlanks(S, 0);
    // The sign stands before the prefix: "-$10" is read as -16.
    if (I < S.size() && (S[I] == '-' || S[I] == '+'))
        Out.Negative = S[I++] == '-';
    if (I < S.size() && S[I] == '$') {
        Out.Hex = true;
        ++I;
    } else if (I + 1 < S.size() && S[I] == '0' && (S[I + 1] == 'x' || S[I + 1] == 'X')) {
        Out.Hex = true;
        I += 2;
    }
    const unsigned Base = Out.Hex ? 16 : 10;
    // Catches empty text, a lone sign and a prefix without digits.
    if (I == S.size())
        return false;
    for (; I < S.size(); ++I) {
        const int Digit = HexDigitValue(S[I]);
        // HexDigitValue serves both bases, so in decimal text a letter comes back as 10 or more
        // and is refused here.
        if (Digit < 0 || static_cast<unsigned>(Digit) >= Base)
            return false;
        // Tested before multiplying, since unsigned overflow would wrap unnoticed. With
        // 1844674407370955161 read so far in decimal, a further 5 just fits in 64 bits and a 6 is
        // refused.
        if (Out.Magnitude > (std::numeric_limits<std::uint64_t>::max() - Digit) / Base)
            return false;
        Out.Magnitude = Out.Magnitude * Base + Digit;
    }
    return true;
}

// Hex text fills all Bits bits (and wraps into the sign); decimal text must fit the signed range.
bool IntegerInRange(const TIntegerText& T, unsigned Bits, Int64& Value) noexcept {
    // Shifting a 64-bit value by 64 is undefined, so the full width is a case of its own.
    const std::uint64_t AllBits = Bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << Bits) - 1;
    const std::uint64_t SignBit = std::uint64_t{1} << (Bits - 1);
    std::uint64_t Result = 0;
    if (T.Hex) {
        if (T.Magnitude > AllBits)
            return false;
        // At 32 bits "$FFFFFFFF" has the sign bit set, so the upper 32 bits are filled and the
        // value is -1; "$7FFFFFFF" stays 2147483647.
        Result = T.Magnitude & SignBit ? T.Magnitude | ~AllBits : T.Magnitude; // sign-extend
    } else {
        // The negative side reaches one further: at 32 bits "-2147483648" is accepted and
        // "2147483648" refused.
        if (T.Magnitude > (T.Negative ? SignBit : SignBit - 1))
            return false;
        Result = T.Magnitude;
    }
    if (T.Negative)
        Result = 0 - Result;
    Value = static_cast<Int64>(Result);
    return true;
}

[[noreturn]] void InvalidInteger(std::string_view S) {
    throw EConvertError(Format("'%s' is not a valid integer value", {S}));
}

// Replaces byte for byte, so the length and the positions stay the same, which StringReplace
// relies on.
template <class Fold> AnsiString Mapped(std::string_view S, Fold F) {
    AnsiString Result(S);
    for (char& C : Result)
        C = F(C);
    return Result;
}

char AsciiUpper(char C) noexcept {
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}

char AsciiLower(char C) noexcept {
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

int Sign(int V) noexcept {
    return (V > 0) - (V < 0);
}

// Sort weights of code page 1251: a class (control, symbol, digit, Latin, Cyrillic) in the high
// byte and the rank inside the class in the low byte; both cases of a letter share a weight.
class TCollation {
public:
    TCollation() {
        // The Cyrillic capitals in the order of the alphabet (Russian, with the letters of the
        // other Cyrillic alphabets of the code page placed after their nearest Russian ones).
        static constexpr unsigned char Cyrillic[] = {
            0xC0, 0xC1, 0xC2, 0xC3, 0xA5, 0x81, 0xC4, 0x80, 0xC5, 0xA8, 0xAA, 0xC6, 0xC7, 0xBD, 0xC8, 0xB2,
            0xAF, 0xC9, 0xA3, 0xCA, 0x8D, 0xCB, 0x8A, 0xCC, 0xCD, 0x8C, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0x8E,
            0xD3, 0xA1, 0xD4, 0xD5, 0xD6, 0xD7, 0x8F, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF};
        for (unsigned B = 0; B < 256; ++B) {
            const char C = static_cast<char>(B);
            const unsigned short Type = CharTypeBits(C);
            // The tests run in order, so a byte of several classes takes the first that fits. '7'
            // gets 0x237, while 'a' and 'A' both get 0x341. Letters from 0x80 up land among the
            // symbols at first.
            if (Type & ctCntrl)
                fWeight[B] = B;
            else if (Type & ctDigit)
                fWeight[B] = 0x200 | B;
            else if ((Type & ctAlpha) && B < 0x80)
                fWeight[B] = 0x300 | static_cast<unsigned char>(AsciiUpper(C));
            else
                fWeight[B] = 0x100 | B;
        }
        // This second pass must follow the first, whose weights it overwrites for the listed
        // letters and their lower-case forms. The position in the array is the rank, so reordering
        // the array changes the sort order.
        for (unsigned Rank = 0; Rank < std::size(Cyrillic); ++Rank) {
            const unsigned char Capital = Cyrillic[Rank];
            fWeight[Capital] = fWeight[static_cast<unsigned char>(CharLower(static_cast<char>(Capital)))] =
                0x400 | Rank;
        }
    }

    unsigned short Weight(char C) const noexcept { return fWeight[static_cast<unsigned char>(C)]; }

private:
    std::array<unsigned short, 256> fWeight{};
};

// The local static is built by the first call, and only once even when several threads arrive
// together.
const TCollation& Collation() {
    static const TCollation Instance;
    return Instance;
}

// The first differing weight decides; if one text is the start of the other, the shorter comes
// first. Zero therefore means equal lengths as well as equal weights.
int CompareWeights(std::string_view S1, std::string_view S2) noexcept {
    const TCollation& C = Collation();
    const std::size_t N = std::min(S1.size(), S2.size());
    for (std::size_t I = 0; I < N; ++I)
        if (int D = C.Weight(S1[I]) - C.Weight(S2[I]))
            return Sign(D);
    return Sign(static_cast<int>(S1.size() > S2.size()) - static_cast<int>(S1.size() < S2.size()));
}

int ToIndex(int OneBased) noexcept {
    return OneBased - 1;
}

} // namespace

int HexDigitValue(char C) noexcept {
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    return -1;
}

// Digits is a minimum width: 0x1F gives "001F" for 4 and "1F" for 1.
AnsiString detail::HexDigits(std::uint64_t Value, int Digits) {
    static constexpr char HexChars[] = "0123456789ABCDEF";
    AnsiString Result;
    // The body runs at least once, so zero gives "0" and not an empty text.
    do {
        Result.insert(Result.begin(), HexChars[Value & 15]);
        Value >>= 4;
    } while (Value);
    // Compared as int, so a negative Digits pads nothing instead of turning into a huge unsigned
    // count.
    if (Digits > static_cast<int>(Result.size()))
        Result.insert(0, Digits - Result.size(), '0');
    return Result;
}

AnsiString IntToStr(Int64 Value) {
    return std::to_string(Value);
}

// Value is written only on success, so the caller's variable survives a failed conversion.
bool TryStrToInt(std::string_view S, int& Value) noexcept {
    TIntegerText T;
    Int64 V = 0;
    if (!ParseInteger(S, T) || !IntegerInRange(T, 32, V))
        return false;
    Value = static_cast<int>(V);
    return true;
}

bool TryStrToInt64(std::string_view S, Int64& Value) noexcept {
    TIntegerText T;
    return ParseInteger(S, T) && IntegerInRange(T, 64, Value);
}

int StrToInt(std::string_view S) {
    int Value = 0;
    if (!TryStrToInt(S, Value))
        InvalidInteger(S);
    return Value;
}

Int64 StrToInt64(std::string_view S) {
    Int64 Value = 0;
    if (!TryStrToInt64(S, Value))
        InvalidInteger(S);
    return Value;
}

int StrToIntDef(std::string_view S, int Default) noexcept {
    int Value = 0;
    return TryStrToInt(S, Value) ? Value : Default;
}

Int64 StrToInt64Def(std::string_view S, Int64 Default) noexcept {
    Int64 Value = 0;
    return TryStrToInt64(S, Value) ? Value : Default;
}

AnsiString FloatToStr(double Value) {
    return Format("%g", {Value});
}

// Checks the whole grammar itself before calling strtod, so forms that strtod would take, such as
// "inf" or hex floats, are refused. Value changes only on success.
bool TryStrToFloat(std::string_view S, double& Value) noexcept {
    std::size_t I = SkipBlanks(S, 0);
    std::size_t End = S.size();
    while (End > I && IsBlankChar(S[End - 1]))
        --End;
    // Rewritten with '.' for strtod, which reads the "C" locale's numbers.
    std::string Text;
    if (I < End && (S[I] == '-' || S[I] == '+'))
        Text += S[I++];
    int MantissaDigits = 0;
    for (; I < End && S[I] >= '0' && S[I] <= '9'; ++I, ++MantissaDigits)
        Text += S[I];
    // With ',' as separator "1,5" becomes "1.5" for strtod, while "1.5" stops at the point and
    // fails as leftover text.
    if (I < End && S[I] == DecimalSeparator) {
        Text += '.';
        for (++I; I < End && S[I] >= '0' && S[I] <= '9'; ++I, ++MantissaDigits)
            Text += S[I];
    }
    // Digits on both sides of the separator count together, so "5." and ".5" are numbers but a
    // lone separator is not.
    if (MantissaDigits == 0)
        return false;
    if (I < End && (S[I] == 'e' || S[I] == 'E')) {
        Text += 'e';
        ++I;
        if (I < End && (S[I] == '-' || S[I] == '+'))
            Text += S[I++];
        int ExponentDigits = 0;
        for (; I < End && S[I] >= '0' && S[I] <= '9'; ++I, ++ExponentDigits)
            Text += S[I];
        if (ExponentDigits == 0)
            return false;
    }
    if (I != End)
        return false;
    const double Result = std::strtod(Text.c_str(), nullptr);
    // An exponent too large, as in "1e999", makes strtod return infinity, which counts as a failed
    // conversion.
    if (std::isinf(Result))
        return false;
    Value = Result;
    return true;
}

double StrToFloat(std::string_view S) {
    double Value = 0;
    if (!TryStrToFloat(S, Value))
        throw EConvertError(Format("'%s' is not a valid floating point value", {S}));
    return Value;
}

double StrToFloatDef(std::string_view S, double Default) noexcept {
    double Value = 0;
    return TryStrToFloat(S, Value) ? Value : Default;
}

AnsiString BoolToStr(bool B, bool UseBoolStrs) {
    if (UseBoolStrs)
        return B ? "True" : "False";
    return B ? "-1" : "0";
}

AnsiString Trim(std::string_view S) {
    return TrimRight(TrimLeft(S));
}

AnsiString TrimLeft(std::string_view S) {
    return AnsiString(S.substr(SkipBlanks(S, 0)));
}

AnsiString TrimRight(std::string_view S) {
    std::size_t End = S.size();
    while (End > 0 && IsBlankChar(S[End - 1]))
        --End;
    return AnsiString(S.substr(0, End));
}

AnsiString UpperCase(std::string_view S) {
    return Mapped(S, AsciiUpper);
}

AnsiString LowerCase(std::string_view S) {
    return Mapped(S, AsciiLower);
}

AnsiString AnsiUpperCase(std::string_view S) {
    return Mapped(S, CharUpper);
}

AnsiString AnsiLowerCase(std::string_view S) {
    return Mapped(S, CharLower);
}

int CompareStr(std::string_view S1, std::string_view S2) noexcept {
    return Sign(S1.compare(S2));
}

// Letters are folded to upper case, so '_' sorts after them. The unsigned casts put bytes from
// 0x80 up behind ASCII.
int CompareText(std::string_view S1, std::string_view S2) noexcept {
    const std::size_t N = std::min(S1.size(), S2.size());
    for (std::size_t I = 0; I < N; ++I) {
        const int D = static_cast<unsigned char>(AsciiUpper(S1[I])) - static_cast<unsigned char>(AsciiUpper(S2[I]));
        if (D)
            return Sign(D);
    }
    return Sign(static_cast<int>(S1.size() > S2.size()) - static_cast<int>(S1.size() < S2.size()));
}

// Component names are looked up by walking an owner's components, so most comparisons are of texts of another
// length: those are told apart without a character read.
bool SameText(std::string_view S1, std::string_view S2) noexcept {
    if (S1.size() != S2.size())
        return false;
    for (std::size_t I = 0; I < S1.size(); ++I)
        if (AsciiUpper(S1[I]) != AsciiUpper(S2[I]))
            return false;
    return true;
}

// Case only breaks ties, giving the order "a", "A", "b". The loop may index S2 by the size of S1
// because equal weights imply equal lengths.
int AnsiCompareStr(std::string_view S1, std::string_view S2) noexcept {
    if (int Result = CompareWeights(S1, S2))
        return Result;
    // Equal but for case: the first difference decides, lower case first.
    for (std::size_t I = 0; I < S1.size(); ++I)
        if (S1[I] != S2[I])
            return IsCharLower(S1[I]) ? -1 : 1;
    return 0;
}

int AnsiCompareText(std::string_view S1, std::string_view S2) noexcept {
    return CompareWeights(S1, S2);
}

bool AnsiSameText(std::string_view S1, std::string_view S2) noexcept {
    return AnsiCompareText(S1, S2) == 0;
}

AnsiString AnsiQuotedStr(std::string_view S, char Quote) {
    AnsiString Result(1, Quote);
    for (char C : S) {
        Result += C;
        if (C == Quote)
            Result += Quote;
    }
    return Result + Quote;
}

AnsiString QuotedStr(std::string_view S) {
    return AnsiQuotedStr(S, '\'');
}

// Pos enters on the opening quote and leaves just behind the closing one: "a""b",c read from 0
// gives a"b and Pos 6. If Pos is not on a quote, the result is empty and Pos stays. Without a
// closing quote the rest of the text is taken.
AnsiString AnsiExtractQuotedStr(std::string_view S, std::size_t& Pos, char Quote) {
    AnsiString Result;
    if (Pos >= S.size() || S[Pos] != Quote)
        return Result;
    for (++Pos; Pos < S.size(); ++Pos) {
        if (S[Pos] == Quote) {
            if (Pos + 1 < S.size() && S[Pos + 1] == Quote) {
                Result += Quote;
                // Skips the first quote of the pair; the loop's own step skips the second.
                ++Pos;
                continue;
            }
            ++Pos;
            break;
        }
        Result += S[Pos];
    }
    return Result;
}

AnsiString AnsiDequotedStr(std::string_view S, char Quote) {
    std::size_t Pos = 0;
    if (S.size() < 2 || S.front() != Quote || S.back() != Quote)
        return AnsiString(S);
    AnsiString Inner = AnsiExtractQuotedStr(S, Pos, Quote);
    // Quotes are removed only when the first quoted part spans the whole text. "a" "b" also begins
    // and ends with a quote, but extraction stops at 3 of 7, so it comes back unchanged.
    return Pos == S.size() && S[Pos - 1] == Quote ? Inner : AnsiString(S);
}

AnsiString StringReplace(std::string_view S, std::string_view OldPattern, std::string_view NewPattern,
                         TReplaceFlags Flags) {
    // An empty pattern would be found again at the same place without end.
    if (OldPattern.empty())
        return AnsiString(S);
    const bool IgnoreCase = Flags.Contains(rfIgnoreCase);
    // Case folding keeps every byte in place, so positions found in the folded text hold in S.
    const AnsiString Haystack = IgnoreCase ? AnsiUpperCase(S) : AnsiString(S);
    const AnsiString Needle = IgnoreCase ? AnsiUpperCase(OldPattern) : AnsiString(OldPattern);
    AnsiString Result;
    std::size_t From = 0;
    for (;;) {
        const std::size_t Found = Haystack.find(Needle, From);
        if (Found == AnsiString::npos)
            break;
        // The text between matches is copied from S, not from the folded Haystack, so it keeps its
        // case.
        Result.append(S.substr(From, Found - From)).append(NewPattern);
        // The search goes on behind the match and never looks into inserted text: replacing every
        // "aa" in "aaa" by "b" gives "ba".
        From = Found + Needle.size();
        if (!Flags.Contains(rfReplaceAll))
            break;
    }
    return Result.append(S.substr(From));
}

AnsiString StringOfChar(char Ch, int Count) {
    // A negative Count becomes zero first; cast directly it would be an enormous length.
    return AnsiString(static_cast<std::size_t>(std::max(Count, 0)), Ch);
}

int Pos(std::string_view Substr, std::string_view S) noexcept {
    // The library's find would report an empty text at the start, giving 1; here it counts as not
    // found.
    if (Substr.empty())
        return 0;
    const std::size_t Found = S.find(Substr);
    return Found == std::string_view::npos ? 0 : static_cast<int>(Found) + 1;
}

AnsiString Copy(std::string_view S, int Index, int Count) {
    // An Index below 1 is taken as 1 without shortening Count: Copy("hello", -1, 2) gives "he". A
    // Count past the end is cut, so Copy("hello", 4, 10) gives "lo".
    const int Start = std::max(ToIndex(Index), 0);
    if (Start >= static_cast<int>(S.size()) || Count <= 0)
        return {};
    return AnsiString(S.substr(Start, static_cast<std::size_t>(Count)));
}

void Delete(AnsiString& S, int Index, int Count) {
    const int Start = ToIndex(Index);
    // Unlike Copy, an Index below 1 is not moved to the start; nothing is deleted.
    if (Start < 0 || Start >= static_cast<int>(S.size()) || Count <= 0)
        return;
    S.erase(Start, static_cast<std::size_t>(Count));
}

void Insert(std::string_view Source, AnsiString& S, int Index) {
    // An Index outside the text is pulled to the nearest end: 0 inserts in front, 99 in a short
    // text appends.
    const int Start = std::clamp(ToIndex(Index), 0, static_cast<int>(S.size()));
    S.insert(static_cast<std::size_t>(Start), Source);
}

int LastDelimiter(std::string_view Delimiters, std::string_view S) noexcept {
    const std::size_t Found = S.find_last_of(Delimiters);
    return Found == std::string_view::npos ? 0 : static_cast<int>(Found) + 1;
}

bool IsDelimiter(std::string_view Delimiters, std::string_view S, int Index) noexcept {
    const int I = ToIndex(Index);
    // The range is tested before S[I] is read, so an Index of 0 or past the end gives false.
    return I >= 0 && I < static_cast<int>(S.size()) && Delimiters.find(S[I]) != std::string_view::npos;
}
