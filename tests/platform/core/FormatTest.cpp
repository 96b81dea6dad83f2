// Format: specifiers, widths, precisions, indexes and the error for misfitting arguments.
#include "platform/core/Format.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Each row pairs a format and its arguments with the text it must give. Rows run through
// FormatVector, which hands them to Format. The vector lets rows of one table differ in argument
// count. The table of misfits leaves Expected empty and doesn't read it, because there the
// expected message is built from Fmt.
struct TFormatCase {
    const char* Fmt;
    std::vector<TVarRec> Args;
    const char* Expected;
};

// Picks the braced list by the run-time size, since an initializer list's length is fixed where it
// is written. The default branch reads Args[0] to Args[2] and nothing beyond, so a row with four
// arguments needs a branch of its own.
AnsiString FormatVector(const char* Fmt, const std::vector<TVarRec>& Args) {
    // Format takes an initializer list; the cases hold at most three arguments.
    switch (Args.size()) {
    case 0:
        return Format(Fmt, {});
    case 1:
        return Format(Fmt, {Args[0]});
    case 2:
        return Format(Fmt, {Args[0], Args[1]});
    default:
        return Format(Fmt, {Args[0], Args[1], Args[2]});
    }
}

TEST(Format, ProducesTheLibraryText) {
    const AnsiString That = "that";
    // The C++ type of an argument matters as much as its value. With %u, the int -1 wraps at 32
    // bits to 4294967295, while the Int64 -(2^40) wraps at 64 bits to 2^64 - 2^40 =
    // 18446742974197923840. An explicit index also moves the position for what follows: in "%1:s
    // %0:s %s" the last %s comes after index 0, so it takes argument 1, "b". For %e the precision
    // counts all digits of the mantissa, so "%.3e" gives -1.23E+004.
    const TFormatCase Cases[] = {
        {"plain", {}, "plain"},
        {"100%%", {}, "100%"},
        {"%d", {42}, "42"},
        {"%d", {-42}, "-42"},
        {"%D", {7}, "7"},
        {"%.5d", {-42}, "-00042"},
        {"%5d|%-5d|", {42, 42}, "   42|42   |"},
        {"%d", {std::numeric_limits<Int64>::min()}, "-9223372036854775808"},
        {"%u", {-1}, "4294967295"},
        {"%u", {-(Int64{1} << 40)}, "18446742974197923840"},
        {"%x", {255}, "FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%.4x", {0xAB}, "00AB"},
        {"%x", {0xDEADBEEFCAFEull}, "DEADBEEFCAFE"},
        {"%s and %s", {"this", That}, "this and that"},
        {"%s", {'c'}, "c"},
        {"%.3s|%6s|%-6s|", {"abcdef", "ab", "ab"}, "abc|    ab|ab    |"},
        {"%*d", {6, 12}, "    12"},
        {"%-*d|", {4, 1}, "1   |"},
        {"%.*f", {1, 2.25}, "2.3"}, // an exact half rounds away from zero, not to the even digit
        {"%1:s %0:s %s", {"a", "b", "c"}, "b a b"},
        {"%f", {3.14159}, "3.14"},
        {"%.0f", {2.75}, "3"},
        {"%.0f", {0.5}, "1"},
        {"%.0f", {-2.5}, "-3"},
        {"%.2f", {0.125}, "0.13"},
        {"%.2f", {2.675}, "2.67"}, // the double lies below the half
        {"%.1f", {0.35}, "0.3"},   // and this one too
        {"%.3f", {-0.0004}, "0.000"},
        {"%8.3f", {-1.5}, "  -1.500"},
        {"%e", {1.0}, "1.00000000000000E+000"},
        {"%.3e", {-12345.678}, "-1.23E+004"},
        {"%.2e", {1e-10}, "1.0E-010"},
        {"%.2e", {2.25}, "2.3E+000"},
        {"%.1e", {250.0}, "3E+002"},
        {"%.2e", {-0.125}, "-1.3E-001"},
        {"%g", {1.0}, "1"},
        {"%g", {0.5}, "0.5"},
        {"%g", {123456.789}, "123456.789"},
        {"%g", {0.0001}, "0.0001"},
        {"%g", {0.00001}, "1E-5"},
        {"%g", {1e15}, "1E15"},
        {"%g", {1e14}, "100000000000000"},
        {"%g", {-2.5e20}, "-2.5E20"},
        {"%.3g", {3.14159}, "3.14"},
        {"%.2g", {0.125}, "0.13"},
        {"%.2g", {-4.5}, "-4.5"},
        {"%.1g", {4.5}, "5"},
        {"%.0n", {2500.5}, "2,501"},
        {"%.1m", {0.25}, "$0.3"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {999.0}, "999"},
        {"%n", {-1000.0}, "-1,000.00"},
        {"%m", {1234.5}, "$1,234.50"},
        {"%m", {-2.0}, "($2.00)"},
        {"%m", {-0.001}, "$0.00"},
        {"%g", {std::numeric_limits<double>::infinity()}, "INF"},
        {"%f", {-std::numeric_limits<double>::infinity()}, "-INF"},
        {"%f", {std::numeric_limits<double>::quiet_NaN()}, "NAN"},
    };
    // EXPECT_EQ doesn't stop the test, so one run reports every mismatching row, each with its
    // format.
    for (const TFormatCase& C : Cases)
        EXPECT_EQ(FormatVector(C.Fmt, C.Args), C.Expected) << C.Fmt;
}

TEST(Format, PointerShowsEveryHexDigitOfTheAddress) {
    const void* P = reinterpret_cast<const void*>(std::uintptr_t{0xAB12});
    // AB12 fills four digits and each byte takes two, so 8-byte pointers need 16 - 4 = 12 leading
    // zeros and 4-byte pointers need 4.
    const AnsiString Expected = AnsiString(sizeof(void*) * 2 - 4, '0') + "AB12";
    EXPECT_EQ(Format("%p", {P}), Expected);
}

TEST(Format, FloatsFollowDecimalAndThousandSeparators) {
    // The separators are globals shared with the other tests, whose expected texts rely on '.' and
    // ','.
    const char SavedDecimal = DecimalSeparator, SavedThousand = ThousandSeparator;
    DecimalSeparator = ',';
    ThousandSeparator = ' ';
    const AnsiString Fixed = Format("%.2f", {1.5});
    const AnsiString Grouped = Format("%n", {12345.0});
    const AnsiString General = Format("%g", {0.25});
    // The results are already held as strings, so the separators can be restored before the
    // checks.
    DecimalSeparator = SavedDecimal;
    ThousandSeparator = SavedThousand;
    EXPECT_EQ(Fixed, "1,50");
    EXPECT_EQ(Grouped, "12 345,00");
    EXPECT_EQ(General, "0,25");
}

TEST(Format, RaisesConvertErrorForMisfits) {
    const TFormatCase Cases[] = {
        {"%d", {}, ""},        // missing argument
        {"%d", {1.5}, ""},     // float for an integer
        {"%f", {1}, ""},       // integer for a float
        {"%s", {7}, ""},       // integer for a text
        {"%x", {"text"}, ""},  // text for hex
        {"%p", {1}, ""},       // integer for a pointer
        {"%y", {1}, ""},       // unknown type
        {"%", {1}, ""},        // cut short
        {"%*d", {"w", 1}, ""}, // text as a width
        {"%5:d", {1, 2}, ""},  // index past the end
    };
    for (const TFormatCase& C : Cases) {
        // The try sits inside the loop so that a raised EConvertError ends only its own row.
        try {
            FormatVector(C.Fmt, C.Args);
            // Reached only when Format returns normally; it records the failure and lets the loop
            // go on.
            ADD_FAILURE() << C.Fmt << " did not raise";
        } catch (const EConvertError& E) {
            // The message quotes the whole format unchanged, as in "Format '%5:d' invalid or
            // incompatible with argument". Wrapping Fmt in AnsiString makes + join text, which two
            // plain char pointers can't do.
            EXPECT_EQ(E.Message(), "Format '" + AnsiString(C.Fmt) + "' invalid or incompatible with argument");
        }
    }
}

} // namespace
