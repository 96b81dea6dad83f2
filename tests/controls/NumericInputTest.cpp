// The number fields' rules: the typed-character filter against sign, separator and decimals, fixed
// formatting and reading back, bounds that never cross, and the whole numbers a dialog's field takes.
#include "controls/NumericInput.h"

#include <gtest/gtest.h>

// Checks the number fields' rules on plain values, without a control. A typed key is judged
// against the text and selection, numbers are formatted and parsed with a given separator, a range
// clamps values, and whole-number fields parse separately with their own refusal text. The two
// parsers differ: a leading plus is refused by ParseNumber but taken by WholeNumberIn.
TEST(NumericInput, TheKeyFilterJudgesSignSeparatorAndDecimals) {
    using V = TNumericKeyVerdict;
    struct TCase {
        const char* Why;
        char Key;
        const char* Text;
        int SelStart, SelLength, Decimals;
        double MinValue;
        V::TAction Action;
        const char* NewText = "";
    };
    // A key is judged by the text that would remain once the selection is replaced. In "1.25" a 5
    // at position 4 would be a third decimal and is dropped, but over the selected "5" it leaves
    // two and is typed. Digits before the separator are not counted as decimals.
    const TCase Cases[] = {
        {"no sign while the minimum is not negative", '-', "", 0, 0, 0, 0, V::Drop},
        {"a sign as the first character", '-', "5", 0, 0, 0, -10, V::Type},
        {"a sign elsewhere", '-', "5", 1, 0, 0, -10, V::Drop},
        {"a second sign", '-', "-5", 0, 0, 0, -10, V::Drop},
        {"a sign replacing the selected one", '-', "-5", 0, 1, 0, -10, V::Type},
        {"a lone sign becomes -0", '-', "", 0, 0, 0, -10, V::Replace, "-0"},
        {"no separator without decimals", '.', "1", 1, 0, 0, 0, V::Drop},
        {"a separator with decimals", '.', "1", 1, 0, 2, 0, V::Type},
        {"a second separator", '.', "1.5", 3, 0, 2, 0, V::Drop},
        {"a lone separator becomes 0.0", '.', "", 0, 0, 2, 0, V::Replace, "0.0"},
        {"a lone separator over a selected text", '.', "12", 0, 2, 2, 0, V::Replace, "0.0"},
        {"the last allowed decimal", '5', "1.2", 3, 0, 2, 0, V::Type},
        {"one decimal too many", '5', "1.25", 4, 0, 2, 0, V::Drop},
        {"a digit replacing a decimal", '5', "1.25", 3, 1, 2, 0, V::Type},
        {"a digit before the separator", '5', "1.25", 0, 0, 2, 0, V::Type},
        {"an exponent", 'e', "1", 1, 0, 0, 0, V::Type},
    };
    for (const TCase& Case : Cases) {
        const V Verdict =
            FilterNumericKey(Case.Key, {Case.Text, Case.SelStart, Case.SelLength, '.', Case.Decimals, Case.MinValue});
        EXPECT_EQ(Verdict.Action, Case.Action) << Case.Why;
        // The verdict's text and selection are checked only for Replace.
        if (Case.Action == V::Replace) {
            EXPECT_EQ(Verdict.Text, Case.NewText) << Case.Why;
            // For "-0" the selection starts at 1 and for "0.0" at 2, so the next digit typed
            // replaces the 0: "-0" and then 5 gives "-5".
            EXPECT_EQ(Verdict.SelStart, static_cast<int>(Verdict.Text.size()) - 1) << "the last 0 is selected";
            EXPECT_EQ(Verdict.SelLength, 1) << Case.Why;
        }
    }
}

TEST(NumericInput, OnlyNumberCharactersAreKeys) {
    // The separator is an argument, so with ',' a '.' is no key. This test looks at the character
    // alone; whether a sign or separator fits its place is the filter's decision.
    for (char Key : std::string("0123456789-Ee,"))
        EXPECT_TRUE(IsNumericKey(Key, ',')) << Key;
    for (char Key : std::string("a+. xX"))
        EXPECT_FALSE(IsNumericKey(Key, ',')) << Key;
}

TEST(NumericInput, NumbersAreShownWithFixedDecimalsAndReadBack) {
    EXPECT_EQ(FormatFixedNumber(0, 2, '.'), "0.00");
    EXPECT_EQ(FormatFixedNumber(-3.14159, 3, ','), "-3,142");
    EXPECT_EQ(FormatFixedNumber(7.6, 0, '.'), "8");
    // "1", the separator and 18 decimals make 20 characters, although 30 decimals were asked for.
    EXPECT_EQ(FormatFixedNumber(1, 30, '.').size(), 20u) << "at most 18 decimals";

    struct TCase {
        const char* Text;
        char Separator;
        bool Valid;
        double Value;
    };
    const TCase Cases[] = {{" 12,5 ", ',', true, 12.5}, {"1e3", '.', true, 1000}, {"-0", '.', true, 0},
                           {"12.5", ',', false, 0},     {"", '.', false, 0},      {"abc", '.', false, 0},
                           {"1-", '.', false, 0},       {"+1", '.', false, 0},    {"-", '.', false, 0}};
    for (const TCase& Case : Cases) {
        // The start value is none of the expected ones, so a parser that reports success without
        // storing a result is noticed.
        double Value = -99;
        EXPECT_EQ(ParseNumber(Case.Text, Case.Separator, Value), Case.Valid) << Case.Text;
        if (Case.Valid) {
            EXPECT_DOUBLE_EQ(Value, Case.Value) << Case.Text;
        }
    }
}

TEST(NumericInput, BoundsPushEachOtherAndEqualBoundsClampNothing) {
    TNumericRange Range;
    // The checks build on each other. A minimum of 200 pulls the maximum up to 200, and equal
    // bounds mean no limit, so 5 stays 5. A maximum of -1 then pulls the minimum down; only the
    // later maximum of 10 opens a real range from -1 to 10.
    Range.SetMinValue(200);
    EXPECT_EQ(Range.MinValue, 200);
    EXPECT_EQ(Range.MaxValue, 200);
    EXPECT_EQ(Range.Clamp(5), 5);
    Range.SetMaxValue(-1);
    EXPECT_EQ(Range.MinValue, -1);
    Range.SetMaxValue(10);
    EXPECT_EQ(Range.Clamp(50), 10);
    EXPECT_EQ(Range.Clamp(-50), -1);
    EXPECT_TRUE(Range.Contains(10));
    EXPECT_FALSE(Range.Contains(10.5));
}

TEST(NumericInput, WholeNumberFieldsTakeOnlyWholeNumbersOfTheirRange) {
    constexpr TWholeRange Rows{"Row:", 1, 1000};
    struct TCase {
        const char* Text;
        std::optional<int> Value;
    };
    // Large inputs guard against wrapping: cut to 32 bits, 4294967297 would become 1 and pass as
    // in range. The twenty nines exceed 64 bits as well. The long run of zeros before 7 shows that
    // the value decides, not the number of digits.
    const TCase Cases[] = {
        {"1", 1},
        {"1000", 1000},
        {" 42 ", 42},
        {"+7", 7},
        {"007", 7},
        {"0000000000000000000007", 7},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"1001", std::nullopt},
        {"99999999999", std::nullopt},
        {"2147483648", std::nullopt},
        {"4294967296", std::nullopt},
        {"4294967297", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"1.5", std::nullopt},
        {"$10", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(WholeNumberIn(Case.Text, Rows), Case.Value) << Case.Text;
    // The label is quoted with its colon, and an optional fourth field follows it in brackets.
    EXPECT_EQ(WholeNumberRefusal(Rows), "\"Row:\" takes a whole number from 1 to 1000.");
    // Two fields under one label are told apart.
    EXPECT_EQ(WholeNumberRefusal({"Frame size:", 1, 9, "second frame"}),
              "\"Frame size:\" (second frame) takes a whole number from 1 to 9.");
}
