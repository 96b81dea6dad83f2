// Text routines: number conversion, trimming, case, comparison, quoting, search and replace.
#include "platform/core/Strings.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(Strings, IntegerTextRoundTrips) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, and the
    // minus sign is applied only after the literal has its type.
    EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToStr(Int64{9000000000}), "9000000000");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The second argument is a minimum number of digits and never cuts any off. A negative number
    // shows all the bits of its type: eight digits for an int, sixteen for Int64.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(IntToHex(Int64{-1}, 2), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(static_cast<unsigned char>(0xAB), 0), "AB");
}

TEST(Strings, StrToIntAcceptsTheLibraryForms) {
    struct TCase {
        const char* Text;
        bool Valid;
        int Value;
    };
    // Blanks are accepted in front but not behind. Decimal text must lie in the signed range,
    // while hexadecimal text may use all 32 bits: "$FFFFFFFF" is taken as a bit pattern and gives
    // -1, although 2147483648 is refused.
    const TCase Cases[] = {
        {"0", true, 0},
        {"  42", true, 42},
        {"+7", true, 7},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"$FF", true, 255},
        {"0x1f", true, 31},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"$100000000", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"12 ", false, 0},
        {"1a", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const TCase& C : Cases) {
        // No row expects -99, so a successful conversion that failed to store its result would
        // show up. The same number serves as the default further down.
        int Value = -99;
        EXPECT_EQ(TryStrToInt(C.Text, Value), C.Valid) << C.Text;
        if (C.Valid) {
            EXPECT_EQ(Value, C.Value) << C.Text;
        }
        EXPECT_EQ(StrToIntDef(C.Text, -99), C.Valid ? C.Value : -99) << C.Text;
    }
}

TEST(Strings, StrToInt64CoversSixtyFourBits) {
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    // One above the largest signed 64-bit value, so the default comes back instead of a wrapped
    // number.
    EXPECT_EQ(StrToInt64Def("9223372036854775808", 5), 5);
}

TEST(Strings, ConversionErrorsNameTheText) {
    try {
        StrToInt("12x");
        FAIL() << "no error";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "'12x' is not a valid integer value");
    }
    try {
        StrToFloat("1.2.3");
        FAIL() << "no error";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "'1.2.3' is not a valid floating point value");
    }
}

TEST(Strings, FloatTextFollowsDecimalSeparator) {
    struct TCase {
        const char* Text;
        bool Valid;
        double Value;
    };
    // Unlike the integer routines, these accept blanks on both sides. At least one digit is
    // required, an exponent mark needs digits after it, and a number too large for a double is
    // refused rather than turned into infinity.
    const TCase Cases[] = {
        {"1.5", true, 1.5},  {" -2.25 ", true, -2.25}, {".5", true, 0.5}, {"3.", true, 3.0},
        {"1e3", true, 1000}, {"1.5E-2", true, 0.015},  {"", false, 0},    {".", false, 0},
        {"1e", false, 0},    {"1,5", false, 0},        {"abc", false, 0}, {"1e999", false, 0},
    };
    for (const TCase& C : Cases) {
        double Value = 0;
        EXPECT_EQ(TryStrToFloat(C.Text, Value), C.Valid) << C.Text;
        if (C.Valid) {
            EXPECT_DOUBLE_EQ(Value, C.Value) << C.Text;
        }
    }
    EXPECT_EQ(FloatToStr(0.1), "0.1");
    EXPECT_EQ(FloatToStr(-12.5), "-12.5");
    EXPECT_EQ(FloatToStr(123456789012344.5), "123456789012345"); // 15 digits, the half away from zero

    // The separator is a global that all float conversions read. The three results are taken while
    // it is a comma and checked only after it is restored, so nothing that runs later sees the
    // changed value.
    const char Saved = DecimalSeparator;
    DecimalSeparator = ',';
    const AnsiString Text = FloatToStr(1.25);
    const double Value = StrToFloatDef("2,5", 0);
    // The separator replaces the dot rather than joining it: with a comma set, "2.5" is no number
    // and the default comes back.
    const double Rejected = StrToFloatDef("2.5", -1);
    DecimalSeparator = Saved;
    EXPECT_EQ(Text, "1,25");
    EXPECT_EQ(Value, 2.5);
    EXPECT_EQ(Rejected, -1);
}

TEST(Strings, TrimRemovesControlBytesAndBlanksOnly) {
    EXPECT_EQ(Trim("\t  a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a \x01"), "  a");
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0"); // a no-break space is no blank here
    EXPECT_EQ(Trim(" \t "), "");
}

TEST(Strings, CaseConversion) {
    EXPECT_EQ(UpperCase("abc\xE0\xFF"), "ABC\xE0\xFF"); // ASCII only
    EXPECT_EQ(LowerCase("ABC\xC0"), "abc\xC0");
    EXPECT_EQ(AnsiUpperCase("abc\xE0\xFF\xB8"), "ABC\xC0\xDF\xA8"); // а я ё
    EXPECT_EQ(AnsiLowerCase("ABC\xC0\xDF\xA8"), "abc\xE0\xFF\xB8");
}

TEST(Strings, ComparisonRoutines) {
    // Plain byte order: 'A' is 0x41 and 'a' is 0x61.
    EXPECT_LT(CompareStr("A", "a"), 0);
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    EXPECT_LT(CompareText("ab", "abc"), 0);
    // Bytes have to be compared as unsigned. 0xE0 would be negative as a signed char and would
    // sort before 'Z'.
    EXPECT_GT(CompareText("\xE0", "Z"), 0); // byte order above ASCII
    EXPECT_TRUE(SameText("Key", "KEY"));
    EXPECT_FALSE(SameText("\xE0", "\xC0")); // Cyrillic letters are not folded
    EXPECT_FALSE(SameText("Key", "KEYS"));  // a prefix is another text, either way round
    EXPECT_FALSE(SameText("Keys", "KEY"));
    EXPECT_FALSE(SameText("Key1", "KEY2")); // the last character counts
    EXPECT_TRUE(SameText("", ""));

    EXPECT_EQ(AnsiCompareText("\xE0\xE1", "\xC0\xC1"), 0);
    EXPECT_TRUE(AnsiSameText("\xB8", "\xA8"));
    // The opposite of CompareStr: here the small letter comes before its capital.
    EXPECT_LT(AnsiCompareStr("a", "A"), 0);
    EXPECT_GT(AnsiCompareStr("A", "a"), 0);
    EXPECT_LT(AnsiCompareStr("ab", "Ab"), 0);
    EXPECT_EQ(AnsiCompareStr("same", "same"), 0);
}

TEST(Strings, AnsiCompareTextSortsInAlphabetOrder) {
    // Shuffled input; expected: symbols, digits, Latin (case-blind), Cyrillic in alphabet order
    // with ё after е (0xB8 after 0xE5) and the Ukrainian і after и.
    std::vector<AnsiString> Words = {"\xFF", "b",    "\xB8", "\xE6", "A",    "1",
                                     "-",    "\xE5", "\xB3", "\xE8", "\xE9", "\xE0"};
    // std::sort needs a strict order, hence the test for less than zero. No two of the words
    // compare as equal, so there is just one possible result even though the sort is not stable.
    std::sort(Words.begin(), Words.end(),
              [](const AnsiString& L, const AnsiString& R) { return AnsiCompareText(L, R) < 0; });
    const std::vector<AnsiString> Expected = {"-",    "1",    "A",    "b",    "\xE0", "\xE5",
                                              "\xB8", "\xE6", "\xE8", "\xB3", "\xE9", "\xFF"};
    EXPECT_EQ(Words, Expected);
}

TEST(Strings, Quoting) {
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(AnsiDequotedStr("\"a\"\"b\"", '"'), "a\"b");
    // Text that is not properly enclosed comes back unchanged, with its quotes, instead of raising
    // an error.
    EXPECT_EQ(AnsiDequotedStr("\"open", '"'), "\"open");
    EXPECT_EQ(AnsiDequotedStr("\"a\"b\"", '"'), "\"a\"b\""); // not one quoted text
    // Pos counts from zero here and must point at the opening quote. The doubled quote at 4 and 5
    // yields one character, the closing quote is at 7, and Pos ends just behind it at 8, on the
    // "d".
    std::size_t Pos = 1;
    EXPECT_EQ(AnsiExtractQuotedStr("x'ab''c'd", Pos, '\''), "ab'c");
    EXPECT_EQ(Pos, 8u);
}

TEST(Strings, StringReplace) {
    struct TCase {
        const char* S;
        const char* Old;
        const char* New;
        TReplaceFlags Flags;
        const char* Expected;
    };
    // Ignoring case covers the Cyrillic letters as well, so both bytes of "\xC0\xE0" are replaced.
    // An empty search text matches nothing and leaves the input as it is.
    const TCase Cases[] = {
        {"aXbXc", "X", "--", {}, "a--bXc"},
        {"aXbXc", "X", "--", {rfReplaceAll}, "a--b--c"},
        {"aXbxc", "x", "", {rfReplaceAll, rfIgnoreCase}, "abc"},
        {"\xC0\xE0", "\xE0", "y", {rfReplaceAll, rfIgnoreCase}, "yy"},
        {"aaa", "aa", "a", {rfReplaceAll}, "aa"}, // no rescan of replaced text
        {"abc", "", "z", {rfReplaceAll}, "abc"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(StringReplace(C.S, C.Old, C.New, C.Flags), C.Expected) << C.S << " " << C.Old;
}

TEST(Strings, OneBasedPositions) {
    // Positions start at 1, so 0 is free to mean not found. An empty search text counts as not
    // found too.
    EXPECT_EQ(Pos("lo", "hello"), 4);
    EXPECT_EQ(Pos("z", "hello"), 0);
    EXPECT_EQ(Pos("", "hello"), 0);
    EXPECT_EQ(Copy("hello", 2, 3), "ell");
    // A start below 1 is treated as 1, and a count that runs past the end is cut to what is there.
    EXPECT_EQ(Copy("hello", 0, 2), "he");
    EXPECT_EQ(Copy("hello", 4, 100), "lo");
    EXPECT_EQ(Copy("hello", 9, 1), "");
    AnsiString S = "hello";
    Delete(S, 2, 2);
    EXPECT_EQ(S, "hlo");
    // A start behind the last character deletes nothing. Insert is different below: a position too
    // far to the right appends.
    Delete(S, 7, 1);
    EXPECT_EQ(S, "hlo");
    Insert("el", S, 2);
    EXPECT_EQ(S, "hello");
    Insert("!", S, 99);
    EXPECT_EQ(S, "hello!");
    // Looks for the last character that is any one of the set, not for the set as a string. The
    // dot at 12 comes after the backslash at 7.
    EXPECT_EQ(LastDelimiter("\\.", "C:\\dir\\file.txt"), 12);
    EXPECT_EQ(LastDelimiter("/", "none"), 0);
    EXPECT_TRUE(IsDelimiter(",;", "a;b", 2));
    // Index 4 lies behind the three characters, which gives false and not an error.
    EXPECT_FALSE(IsDelimiter(",;", "a;b", 4));
    EXPECT_EQ(StringOfChar('-', 3), "---");
    EXPECT_EQ(StringOfChar('-', -1), "");
    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false, true), "False");
}

} // namespace
