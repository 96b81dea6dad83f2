// Variants: conversions between the scalar types and text, conversion errors, and arrays.
#include "platform/core/Variants.h"

#include "platform/core/Strings.h"

#include <gtest/gtest.h>

namespace {

TEST(VariantTest, ConvertsBetweenScalarTypes) {
    struct Case {
        const char* What;
        TVariant From;
        TVarType To;
        const char* Text; // the converted value as text
    };
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. A byte keeps the remainder
    // by 256: 300 - 256 = 44. True becomes -1 as an integer, though any number but zero, such as
    // 5, becomes True.
    const Case Cases[] = {
        {"text to integer", TVariant("42"), varInteger, "42"},
        {"hex text to integer", TVariant("$1F"), varInteger, "31"},
        {"float text rounds half to even", TVariant("2.5"), varInteger, "2"},
        {"double rounds", TVariant(3.5), varInteger, "4"},
        {"integer wraps to a byte", TVariant(300), varByte, "44"},
        {"integer to smallint", TVariant(-7), varSmallint, "-7"},
        {"text to Boolean", TVariant("true"), varBoolean, "True"},
        {"number text to Boolean", TVariant("0"), varBoolean, "False"},
        {"integer to Boolean", TVariant(5), varBoolean, "True"},
        {"Boolean to integer", TVariant(true), varInteger, "-1"},
        {"single keeps seven digits", TVariant(0.1), varSingle, "0.1"},
        {"currency keeps four decimals", TVariant(1.23456), varCurrency, "1.2346"},
        {"empty to integer", TVariant(), varInteger, "0"},
        {"empty to text", TVariant(), varString, ""},
        {"null to text", TVariant::Null(), varString, ""},
        {"double to text", TVariant(-0.25), varString, "-0.25"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        const TVariant Converted = C.From.AsType(C.To);
        EXPECT_EQ(Converted.VarType(), C.To);
        EXPECT_EQ(Converted.AsString(), C.Text);
    }
}

TEST(VariantTest, NumbersAsTextFollowTheDecimalSeparator) {
    // The separator is a global that other tests read too, so it is put back at the end; the
    // EXPECT checks in between do not leave the test when they fail.
    const char Saved = DecimalSeparator;
    DecimalSeparator = ',';
    EXPECT_EQ(TVariant(1.5).AsString(), "1,5");
    EXPECT_EQ(TVariant::FromText(varDouble, "2,25").AsFloat(), 2.25);
    DecimalSeparator = Saved;
}

TEST(VariantTest, ImpossibleConversionsRaise) {
    struct Case {
        TVariant From;
        TVarType To;
        const char* Message;
    };
    const Case Cases[] = {
        {TVariant::Null(), varInteger, "Could not convert variant of type (Null) into type (Integer)"},
        {TVariant("abc"), varDouble, "Could not convert variant of type (String) into type (Double)"},
        {TVariant("maybe"), varBoolean, "Could not convert variant of type (String) into type (Boolean)"},
        {TVariant::CreateArray({{0, 1}}, varInteger), varString,
         "Could not convert variant of type (Array Integer) into type (String)"},
    };
    for (const Case& C : Cases) {
        // The failure line is reached only when AsType returns instead of throwing. The message
        // names the source type first and the wanted type second.
        try {
            C.From.AsType(C.To);
            ADD_FAILURE() << C.Message;
        } catch (const EVariantError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
    }
}

TEST(VariantArrayTest, ElementsAreStoredFirstDimensionFastestAndConvertedToTheElementType) {
    // The bounds are inclusive: 1 to 2 and 0 to 2 make 2 * 3 = 6 elements.
    TVariant A = TVariant::CreateArray({{1, 2}, {0, 2}}, varInteger);
    EXPECT_EQ(A.VarType(), varArray | varInteger);
    EXPECT_EQ(A.DimCount(), 2);
    EXPECT_EQ(A.Bounds(2), (TVarArrayBound{0, 2}));
    ASSERT_EQ(A.ElementCount(), 6);
    EXPECT_EQ(A.Element(0).VarType(), varInteger);
    // Flat position of {2, 1}: (2 - 1) + (1 - 0) * 2 = 3, which is why Element(3) holds the value.
    // The text "7" is stored as an integer.
    A.SetElementAt({2, 1}, TVariant("7"));
    EXPECT_EQ(A.Element(3).VarType(), varInteger);
    EXPECT_EQ(A.Element(3).AsInteger(), 7);

    // Copies are independent.
    TVariant Copy = A;
    Copy.SetElement(3, 8);
    EXPECT_EQ(A.ElementAt({2, 1}).AsInteger(), 7);
    EXPECT_FALSE(Copy == A);
    Copy.SetElement(3, 7);
    EXPECT_TRUE(Copy == A);

    // In turn: an index above its upper bound, too few indices, a third dimension of two
    // (dimensions count from 1), a flat index one past the last, 5, and an array question put to a
    // scalar.
    EXPECT_THROW(A.ElementAt({3, 0}), EVariantError);
    EXPECT_THROW(A.ElementAt({1}), EVariantError);
    EXPECT_THROW(A.Bounds(3), EVariantError);
    EXPECT_THROW(A.SetElement(6, 0), EVariantError);
    EXPECT_THROW(TVariant(1).DimCount(), EVariantError);
}

TEST(VariantArrayTest, ElementCountFollowsTheBounds) {
    // The count is the product of the dimensions' lengths: 1 when there are none, and 5 * 0 = 0
    // when an upper bound lies one below its lower bound.
    EXPECT_EQ(TVariant::CreateArray({}, varVariant).ElementCount(), 1);
    EXPECT_EQ(TVariant::CreateArray({{0, 4}, {5, 4}}, varVariant).ElementCount(), 0);
    // Elements of a variant array start out empty and can hold arrays themselves; setting element
    // 1 leaves element 0 empty.
    TVariant Nested = TVariant::CreateArray({{0, 1}}, varVariant);
    Nested.SetElement(1, TVariant::CreateArray({{0, 0}}, varDouble));
    EXPECT_TRUE(Nested.Element(1).IsArray());
    EXPECT_TRUE(Nested.Element(0).IsEmpty());
}

} // namespace
