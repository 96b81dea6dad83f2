// The number parsers: the Try, Def and raising forms agree on every text, a parsed number prints to a text
// that parses back to it, and any 64-bit pattern prints as an integer and as a float.
// Input: the text to parse; its first eight bytes also make an integer and a double.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

bool SameDouble(double A, double B) {
    return (std::isnan(A) && std::isnan(B)) || std::memcmp(&A, &B, sizeof A) == 0;
}

void CheckInt64(std::string_view Text) {
    Int64 Value = 0;
    const bool Parsed = TryStrToInt64(Text, Value);
    FUZZ_CHECK(StrToInt64Def(Text, 1) == (Parsed ? Value : 1));
    FUZZ_CHECK(StrToInt64Def(Text, 2) == (Parsed ? Value : 2));
    try {
        const Int64 Raised = StrToInt64(Text);
        FUZZ_CHECK(Parsed && Raised == Value);
    } catch (const EConvertError&) {
        FUZZ_CHECK(!Parsed);
    }
    if (Parsed)
        FUZZ_CHECK(StrToInt64(IntToStr(Value)) == Value);
}

void CheckInt(std::string_view Text) {
    int Value = 0;
    const bool Parsed = TryStrToInt(Text, Value);
    FUZZ_CHECK(StrToIntDef(Text, 1) == (Parsed ? Value : 1));
    FUZZ_CHECK(StrToIntDef(Text, 2) == (Parsed ? Value : 2));
    try {
        const int Raised = StrToInt(Text);
        FUZZ_CHECK(Parsed && Raised == Value);
    } catch (const EConvertError&) {
        FUZZ_CHECK(!Parsed);
    }
    if (Parsed)
        FUZZ_CHECK(StrToInt(IntToStr(Value)) == Value);
}

// Printed with 15 significant digits, a normal double reads back within rounding and then prints the same;
// values whose rounded text lies beyond the largest double are left out.
void CheckFloatPrintsAndReadsBack(double Value) {
    const AnsiString Text = FloatToStr(Value);
    const double Magnitude = std::fabs(Value);
    if (!std::isfinite(Value) || (Magnitude != 0 && Magnitude < DBL_MIN) || Magnitude >= 1.79769313486231e308)
        return;
    double Again = 0;
    FUZZ_CHECK(TryStrToFloat(Text, Again));
    FUZZ_CHECK(std::fabs(Again - Value) <= Magnitude * 1e-14);
    FUZZ_CHECK(FloatToStr(Again) == Text);
}

void CheckFloat(std::string_view Text) {
    double Value = 0;
    const bool Parsed = TryStrToFloat(Text, Value);
    FUZZ_CHECK(SameDouble(StrToFloatDef(Text, 1.5), Parsed ? Value : 1.5));
    FUZZ_CHECK(SameDouble(StrToFloatDef(Text, -2.5), Parsed ? Value : -2.5));
    try {
        const double Raised = StrToFloat(Text);
        FUZZ_CHECK(Parsed && SameDouble(Raised, Value));
    } catch (const EConvertError&) {
        FUZZ_CHECK(!Parsed);
    }
    if (Parsed)
        CheckFloatPrintsAndReadsBack(Value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    CheckInt64(Text);
    CheckInt(Text);
    CheckFloat(Text);
    if (Size >= sizeof(Int64)) {
        Int64 Bits = 0;
        std::memcpy(&Bits, Data, sizeof Bits);
        FUZZ_CHECK(StrToInt64(IntToStr(Bits)) == Bits);
        double Float = 0;
        std::memcpy(&Float, Data, sizeof Float);
        CheckFloatPrintsAndReadsBack(Float);
    }
    return 0;
}
