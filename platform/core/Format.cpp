// Format: the class library's format strings. A specifier is
//   "%" [index ":"] ["-"] [width] ["." precision] type
// where index, width and precision may be "*" (taken from the argument list).
#include "platform/core/Format.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int MaxFloatPrecision = 18;

struct TFormatSpec {
    bool LeftJustify = false;
    int Width = 0;
    int Precision = -1; // -1: none given
    char Type = 0;      // lower-case type letter
};

// Digits and decimal exponent of a finite, non-negative value rounded to Significant digits:
// Value = 0.d1d2d3... * 10^(Exponent + 1).
struct TDecimalDigits {
    AnsiString Digits; // without trailing zeros; "0" for zero
    int Exponent = 0;  // the power of ten of the first digit
};

// True when Magnitude lies exactly halfway between two multiples of 10^-Decimals (Decimals < 0
// rounds to tens, hundreds, ...). Such a value is odd * 2^-(Decimals + 1): only a double with
// exactly that many binary places has a decimal expansion ending in a 5 at place Decimals + 1.
bool IsHalfway(double Magnitude, int Decimals) {
    if (Decimals >= 0) {
        const double Scaled = std::ldexp(Magnitude, Decimals + 1);
        return Scaled == std::trunc(Scaled) && std::fmod(Scaled, 2.0) == 1.0;
    }
    // A multiple of 5 * 10^22 or more has an odd part beyond a double's 53 bits.
    if (Decimals < -22 || Magnitude != std::trunc(Magnitude))
        return false;
    double Unit = 1;
    for (int I = 0; I < -Decimals; ++I)
        Unit *= 10; // exact up to 10^22
    return std::fmod(Magnitude, Unit) == Unit / 2;
}

// The C library rounds a value exactly halfway to the even digit; the class library rounds it
// away from zero. Moving such a value up by one unit in the last place changes no digit but that
// rounding.
double HalvesAwayFromZero(double Magnitude, int Decimals) {
    return IsHalfway(Magnitude, Decimals) ? std::nextafter(Magnitude, HUGE_VAL) : Magnitude;
}

// "d.ddde[+-]dd" of a non-negative value with Significant digits, halves rounded away from zero.
AnsiString PrintScientific(double Magnitude, int Significant) {
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.*e", Significant - 1, Magnitude);
    // Where the rounding happens follows from the printed exponent; should the even rounding have
    // carried into a higher power of ten, it rounded up, as away from zero would have.
    const int Exponent = std::atoi(std::strchr(Buffer, 'e') + 1);
    const double Rounded = HalvesAwayFromZero(Magnitude, Significant - 1 - Exponent);
    if (Rounded != Magnitude)
        std::snprintf(Buffer, sizeof Buffer, "%.*e", Significant - 1, Rounded);
    return Buffer;
}

TDecimalDigits ToDecimalDigits(double Magnitude, int Significant) {
    const AnsiString Printed = PrintScientific(Magnitude, Significant);
    TDecimalDigits Result;
    const char* P = Printed.c_str();
    for (; *P && *P != 'e'; ++P)
        if (*P >= '0' && *P <= '9')
            Result.Digits += *P;
    Result.Exponent = *P == 'e' ? std::atoi(P + 1) : 0;
    while (Result.Digits.size() > 1 && Result.Digits.back() == '0')
        Result.Digits.pop_back();
    if (Result.Digits == "0")
        Result.Exponent = 0;
    return Result;
}

bool AllZeroDigits(const AnsiString& Text) {
    for (char C : Text)
        if (C >= '1' && C <= '9')
            return false;
    return true;
}

// Fixed notation with Decimals digits after the separator, without sign.
AnsiString FixedText(double Magnitude, int Decimals) {
    char Buffer[400];
    std::snprintf(Buffer, sizeof Buffer, "%.*f", Decimals, HalvesAwayFromZero(Magnitude, Decimals));
    AnsiString Text = Buffer;
    for (char& C : Text)
        if (C == '.')
            C = DecimalSeparator;
    return Text;
}

AnsiString InsertThousandSeparators(const AnsiString& Fixed) {
    std::size_t IntegerEnd = Fixed.find(DecimalSeparator);
    if (IntegerEnd == AnsiString::npos)
        IntegerEnd = Fixed.size();
    AnsiString Result;
    for (std::size_t I = 0; I < IntegerEnd; ++I) {
        if (I > 0 && (IntegerEnd - I) % 3 == 0)
            Result += ThousandSeparator;
        Result += Fixed[I];
    }
    return Result + Fixed.substr(IntegerEnd);
}

// "d.dddE+ddd": Significant digits in all, an exponent of at least three digits.
AnsiString ScientificText(double Magnitude, int Significant) {
    const AnsiString Text = PrintScientific(Magnitude, Significant);
    std::size_t E = Text.find('e');
    AnsiString Mantissa = Text.substr(0, E);
    for (char& C : Mantissa)
        if (C == '.')
            C = DecimalSeparator;
    int Exponent = std::atoi(Text.c_str() + E + 1);
    char ExponentText[16];
    std::snprintf(ExponentText, sizeof ExponentText, "E%c%03d", Exponent < 0 ? '-' : '+', std::abs(Exponent));
    return Mantissa + ExponentText;
}

// The shortest text of Significant digits at most: fixed notation unless the value is very large
// or smaller than 0.00001, then "d.dddE[-]d".
AnsiString GeneralText(double Magnitude, int Significant) {
    TDecimalDigits D = ToDecimalDigits(Magnitude, Significant);
    const int PointPosition = D.Exponent + 1;
    AnsiString Text;
    if (PointPosition > Significant || PointPosition < -3) {
        Text = D.Digits.substr(0, 1);
        if (D.Digits.size() > 1)
            Text += DecimalSeparator + D.Digits.substr(1);
        Text += 'E' + std::to_string(D.Exponent);
    } else if (PointPosition <= 0) {
        Text = AnsiString("0") + DecimalSeparator + AnsiString(-PointPosition, '0') + D.Digits;
    } else if (static_cast<int>(D.Digits.size()) <= PointPosition) {
        Text = D.Digits + AnsiString(PointPosition - D.Digits.size(), '0');
    } else {
        Text = D.Digits.substr(0, PointPosition) + DecimalSeparator + D.Digits.substr(PointPosition);
    }
    return Text;
}

// Places the amount (without sign) into the currency patterns of CurrencyFormat and NegCurrFormat.
AnsiString CurrencyText(const AnsiString& Amount, bool Negative) {
    static const char* const Positive[] = {"$1", "1$", "$ 1", "1 $"};
    static const char* const Negatives[] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
                                            "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    const char* Pattern = Negative ? Negatives[NegCurrFormat % 16] : Positive[CurrencyFormat % 4];
    AnsiString Result;
    for (const char* P = Pattern; *P; ++P) {
        if (*P == '$')
            Result += CurrencyString;
        else if (*P == '1')
            Result += Amount;
        else
            Result += *P;
    }
    return Result;
}

class TFormatter {
public:
    TFormatter(std::string_view Fmt, TVarRecs Args) : fFmt(Fmt), fArgs(Args) {}

    AnsiString Run() {
        AnsiString Result;
        std::size_t I = 0;
        while (I < fFmt.size()) {
            std::size_t Percent = fFmt.find('%', I);
            if (Percent == std::string_view::npos) {
                Result.append(fFmt.substr(I));
                break;
            }
            Result.append(fFmt.substr(I, Percent - I));
            I = Percent + 1;
            if (I < fFmt.size() && fFmt[I] == '%') {
                Result += '%';
                ++I;
                continue;
            }
            TFormatSpec Spec = ParseSpec(I);
            Result += Pad(Convert(Spec), Spec);
        }
        return Result;
    }

private:
    [[noreturn]] void Fail() const {
        throw EConvertError("Format '" + AnsiString(fFmt) + "' invalid or incompatible with argument");
    }

    const TVarRec& NextArg() {
        if (fNext >= fArgs.size())
            Fail();
        return fArgs.begin()[fNext++];
    }

    // A decimal number or "*" (the next argument, which must be an integer); -1 when neither.
    int ReadCount(std::size_t& I) {
        if (I < fFmt.size() && fFmt[I] == '*') {
            ++I;
            const TVarRec& Arg = NextArg();
            if (Arg.VType() != TVarRec::Kind::Integer)
                Fail();
            return static_cast<int>(Arg.AsInteger());
        }
        if (I >= fFmt.size() || fFmt[I] < '0' || fFmt[I] > '9')
            return -1;
        long long Value = 0;
        for (; I < fFmt.size() && fFmt[I] >= '0' && fFmt[I] <= '9'; ++I)
            if ((Value = Value * 10 + (fFmt[I] - '0')) > 0x7FFFFFFF)
                Fail();
        return static_cast<int>(Value);
    }

    TFormatSpec ParseSpec(std::size_t& I) {
        TFormatSpec Spec;
        int Count = ReadCount(I);
        if (Count >= 0 && I < fFmt.size() && fFmt[I] == ':') {
            fNext = static_cast<std::size_t>(Count);
            ++I;
            Count = -1;
        }
        if (Count < 0 && I < fFmt.size() && fFmt[I] == '-') {
            Spec.LeftJustify = true;
            ++I;
        }
        if (Count < 0)
            Count = ReadCount(I);
        Spec.Width = Count < 0 ? 0 : Count;
        if (I < fFmt.size() && fFmt[I] == '.') {
            ++I;
            int Precision = ReadCount(I);
            Spec.Precision = Precision < 0 ? 0 : Precision;
        }
        if (I >= fFmt.size())
            Fail();
        char Type = fFmt[I++];
        Spec.Type = Type >= 'A' && Type <= 'Z' ? static_cast<char>(Type - 'A' + 'a') : Type;
        return Spec;
    }

    static AnsiString Pad(AnsiString Text, const TFormatSpec& Spec) {
        if (static_cast<int>(Text.size()) >= Spec.Width)
            return Text;
        AnsiString Blanks(Spec.Width - Text.size(), ' ');
        return Spec.LeftJustify ? Text + Blanks : Blanks + Text;
    }

    AnsiString Convert(const TFormatSpec& Spec) {
        const TVarRec& Arg = NextArg();
        switch (Spec.Type) {
        case 'd':
            return DecimalText(Arg, Spec);
        case 'u':
        case 'x':
            return UnsignedText(Arg, Spec);
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm':
            return FloatText(Arg, Spec);
        case 's':
            return StringText(Arg, Spec);
        case 'p':
            return PointerText(Arg);
        default:
            Fail();
        }
    }

    static AnsiString ZeroPadded(AnsiString Digits, int Precision) {
        if (Precision > static_cast<int>(Digits.size()))
            Digits.insert(0, Precision - Digits.size(), '0');
        return Digits;
    }

    AnsiString DecimalText(const TVarRec& Arg, const TFormatSpec& Spec) {
        if (Arg.VType() == TVarRec::Kind::Unsigned)
            return ZeroPadded(std::to_string(Arg.AsUnsigned()), Spec.Precision);
        if (Arg.VType() != TVarRec::Kind::Integer)
            Fail();
        const Int64 Value = Arg.AsInteger();
        const unsigned long long Magnitude = Value < 0 ? 0ULL - static_cast<unsigned long long>(Value) : Value;
        return (Value < 0 ? "-" : "") + ZeroPadded(std::to_string(Magnitude), Spec.Precision);
    }

    // A negative integer shows as the two's complement of the narrowest of 32 and 64 bits that
    // holds it, as a 32-bit Integer argument would.
    AnsiString UnsignedText(const TVarRec& Arg, const TFormatSpec& Spec) {
        unsigned long long Value = 0;
        if (Arg.VType() == TVarRec::Kind::Unsigned)
            Value = Arg.AsUnsigned();
        else if (Arg.VType() == TVarRec::Kind::Integer) {
            const Int64 Signed = Arg.AsInteger();
            Value = Signed < 0 && Signed >= INT32_MIN ? static_cast<std::uint32_t>(Signed)
                                                      : static_cast<unsigned long long>(Signed);
        } else
            Fail();
        char Buffer[32];
        std::snprintf(Buffer, sizeof Buffer, Spec.Type == 'x' ? "%llX" : "%llu", Value);
        return ZeroPadded(Buffer, Spec.Precision);
    }

    AnsiString FloatText(const TVarRec& Arg, const TFormatSpec& Spec) {
        if (Arg.VType() != TVarRec::Kind::Float)
            Fail();
        const double Value = Arg.AsFloat();
        if (std::isnan(Value))
            return "NAN";
        if (std::isinf(Value))
            return Value < 0 ? "-INF" : "INF";
        const double Magnitude = std::fabs(Value);
        // A double holds no more than 17 significant digits; more precision only adds noise.
        const int Precision = std::min(Spec.Precision, MaxFloatPrecision);
        AnsiString Text;
        switch (Spec.Type) {
        case 'e':
            Text = ScientificText(Magnitude, Precision < 0 ? 15 : std::max(Precision, 1));
            break;
        case 'f':
            Text = FixedText(Magnitude, Precision < 0 ? 2 : Precision);
            break;
        case 'g':
            Text = GeneralText(Magnitude, Precision < 1 ? 15 : Precision);
            break;
        case 'n':
            Text = InsertThousandSeparators(FixedText(Magnitude, Precision < 0 ? 2 : Precision));
            break;
        default: {
            AnsiString Amount =
                InsertThousandSeparators(FixedText(Magnitude, Precision < 0 ? CurrencyDecimals : Precision));
            return CurrencyText(Amount, std::signbit(Value) && !AllZeroDigits(Amount));
        }
        }
        // A value that rounds to zero shows no sign.
        return std::signbit(Value) && !AllZeroDigits(Text.substr(0, Text.find('E'))) ? "-" + Text : Text;
    }

    AnsiString StringText(const TVarRec& Arg, const TFormatSpec& Spec) {
        if (Arg.VType() != TVarRec::Kind::Text && Arg.VType() != TVarRec::Kind::Char)
            Fail();
        std::string_view Text = Arg.AsText();
        if (Spec.Precision >= 0 && static_cast<std::size_t>(Spec.Precision) < Text.size())
            Text = Text.substr(0, Spec.Precision);
        return AnsiString(Text);
    }

    // Every hex digit of the address (16 on a 64-bit target), so no address is cut short.
    AnsiString PointerText(const TVarRec& Arg) {
        if (Arg.VType() != TVarRec::Kind::Pointer)
            Fail();
        char Buffer[32];
        std::snprintf(Buffer, sizeof Buffer, "%0*llX", static_cast<int>(sizeof(void*) * 2),
                      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(Arg.AsPointer())));
        return Buffer;
    }

    std::string_view fFmt;
    TVarRecs fArgs;
    std::size_t fNext = 0;
};

} // namespace

AnsiString Format(std::string_view Fmt, TVarRecs Args) {
    return TFormatter(Fmt, Args).Run();
}
