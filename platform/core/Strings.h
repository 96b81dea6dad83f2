// Text routines of the class library: number conversion, trimming, case, comparison, quoting,
// search and replace. Positions are 1-based as in the library; 0 means "not found".
#pragma once

#include "platform/core/Types.h"

#include <concepts>
#include <string_view>
#include <type_traits>

// Number formatting settings (the Win32 build fills them from the user's locale at start-up).
extern char DecimalSeparator;          // '.'
extern char ThousandSeparator;         // ','
extern AnsiString CurrencyString;      // "$"
extern unsigned char CurrencyFormat;   // 0..3: "$1", "1$", "$ 1", "1 $"
extern unsigned char NegCurrFormat;    // 0..15, the library's negative currency patterns; 0 is "($1)"
extern unsigned char CurrencyDecimals; // 2

// --- Numbers -------------------------------------------------------------------------------------

AnsiString IntToStr(Int64 Value);

// The value of a hex digit of either case; -1 for any other character.
int HexDigitValue(char C) noexcept;

namespace detail {
AnsiString HexDigits(std::uint64_t Value, int Digits);
}

// Upper-case hex digits, at least Digits of them. A negative value shows as the two's complement
// of its own type's width (IntToHex(-1, 2) is "FFFFFFFF" for an int).
template <std::integral T> AnsiString IntToHex(T Value, int Digits) {
    return detail::HexDigits(static_cast<std::make_unsigned_t<T>>(Value), Digits);
}

// Integer text: leading blanks, an optional sign, then decimal digits or hex digits after "$",
// "0x" or "0X". Hex text may use all bits (StrToInt("$FFFFFFFF") is -1). StrToInt and StrToInt64
// raise EConvertError "'%s' is not a valid integer value".
bool TryStrToInt(std::string_view S, int& Value) noexcept;
bool TryStrToInt64(std::string_view S, Int64& Value) noexcept;
int StrToInt(std::string_view S);
Int64 StrToInt64(std::string_view S);
int StrToIntDef(std::string_view S, int Default) noexcept;
Int64 StrToInt64Def(std::string_view S, Int64 Default) noexcept;

// Floats with DecimalSeparator: FloatToStr gives the shortest text of up to 15 significant
// digits; StrToFloat accepts blanks around the number and an exponent, and raises EConvertError
// "'%s' is not a valid floating point value".
AnsiString FloatToStr(double Value);
bool TryStrToFloat(std::string_view S, double& Value) noexcept;
double StrToFloat(std::string_view S);
double StrToFloatDef(std::string_view S, double Default) noexcept;

// "True"/"False" with UseBoolStrs, else "-1"/"0" as the library does.
AnsiString BoolToStr(bool B, bool UseBoolStrs = false);

// --- Trimming and case -----------------------------------------------------------------------------
// A space or a control character: what trimming removes and what separates words in settings texts.
constexpr bool IsBlankChar(char C) noexcept {
    return static_cast<unsigned char>(C) <= ' ';
}

// Removes bytes up to and including the blank (control characters and ' ').
AnsiString Trim(std::string_view S);
AnsiString TrimLeft(std::string_view S);
AnsiString TrimRight(std::string_view S);

// ASCII letters only.
AnsiString UpperCase(std::string_view S);
AnsiString LowerCase(std::string_view S);
// Code page 1251 letters (Latin and Cyrillic).
AnsiString AnsiUpperCase(std::string_view S);
AnsiString AnsiLowerCase(std::string_view S);

// --- Comparison (result < 0, 0 or > 0) ---------------------------------------------------------------

// By byte value.
int CompareStr(std::string_view S1, std::string_view S2) noexcept;
// By byte value after folding ASCII letters to upper case.
int CompareText(std::string_view S1, std::string_view S2) noexcept;
bool SameText(std::string_view S1, std::string_view S2) noexcept;
// Alphabetical order of code page 1251: control characters, then blanks and symbols, digits,
// Latin letters, Cyrillic letters in the order of the alphabet. AnsiCompareText ignores case;
// AnsiCompareStr puts a lower-case letter before its upper-case form when the texts are
// otherwise equal. The same table serves every build, so sorting never depends on the machine.
int AnsiCompareStr(std::string_view S1, std::string_view S2) noexcept;
int AnsiCompareText(std::string_view S1, std::string_view S2) noexcept;
bool AnsiSameText(std::string_view S1, std::string_view S2) noexcept;

// --- Quoting ---------------------------------------------------------------------------------------

// S between Quote characters, each Quote inside doubled.
AnsiString AnsiQuotedStr(std::string_view S, char Quote);
AnsiString QuotedStr(std::string_view S); // with '
// Reads a quoted text at Pos (0-based) of S, undoubling inner quotes, and moves Pos past the
// closing quote (to the end when there is none). Empty when S has no Quote at Pos.
AnsiString AnsiExtractQuotedStr(std::string_view S, std::size_t& Pos, char Quote);
// The inner text of S when S is a complete quoted text, else S unchanged.
AnsiString AnsiDequotedStr(std::string_view S, char Quote);

// --- Search and editing (1-based positions) --------------------------------------------------------

enum TReplaceFlag : std::uint8_t { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = TSet<TReplaceFlag>;

// Replaces the first (or with rfReplaceAll every) occurrence of OldPattern; rfIgnoreCase compares
// code page 1251 letters without regard to case. An empty OldPattern replaces nothing.
AnsiString StringReplace(std::string_view S, std::string_view OldPattern, std::string_view NewPattern,
                         TReplaceFlags Flags);
AnsiString StringOfChar(char Ch, int Count);

// The 1-based position of the first Substr in S; 0 when not found or Substr is empty.
int Pos(std::string_view Substr, std::string_view S) noexcept;
// Count characters from the 1-based Index, clamped to the text.
AnsiString Copy(std::string_view S, int Index, int Count);
// Removes Count characters at the 1-based Index; nothing when Index lies outside the text.
void Delete(AnsiString& S, int Index, int Count);
// Inserts Source before the 1-based Index (clamped to 1..Length+1).
void Insert(std::string_view Source, AnsiString& S, int Index);
// The 1-based position of the last character of S that is one of Delimiters; 0 when none.
int LastDelimiter(std::string_view Delimiters, std::string_view S) noexcept;
// True when the character at the 1-based Index is one of Delimiters.
bool IsDelimiter(std::string_view Delimiters, std::string_view S, int Index) noexcept;
