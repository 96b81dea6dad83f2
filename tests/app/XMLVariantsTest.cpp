// Variants as XML: scalars by type code, arrays of any shape element by element (refilling an
// array of the same shape), nested arrays of variants, and array texts whose bounds do not fit.
#include "app/XMLVariants.h"

#include "app/XmlPersist.h"
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

namespace {

// Writes Value as text and reads that text over Into. Into is taken by value, so the caller's
// variant is untouched, and its starting content shows through when the reader stores nothing.
TVariant ReadBack(const TVariant& Value, TVariant Into = TVariant()) {
    XMLTextToVariant(VariantToXMLText(Value), Into);
    return Into;
}

TEST(XMLVariants, ScalarsAreWrittenByTypeCodeAndReadBack) {
    struct TCase {
        TVariant Value;
        const char* Text;
    };
    // Type codes and data texts are compared literally. The single shows the value it really
    // holds: 1.00000012 is rounded to the nearest single, 1 + 2^-23, and comes out with 15
    // significant digits as 1.00000011920929. In the string, < and & become hexadecimal character
    // references.
    const TCase Cases[] = {
        {TVariant(), "<VariantType>0</VariantType><VariantData></VariantData>"},
        {TVariant::Null(), "<VariantType>1</VariantType><VariantData>null</VariantData>"},
        {TVariant(-7), "<VariantType>3</VariantType><VariantData>-7</VariantData>"},
        {TVariant(300).AsType(varSmallint), "<VariantType>2</VariantType><VariantData>300</VariantData>"},
        {TVariant(200).AsType(varByte), "<VariantType>17</VariantType><VariantData>200</VariantData>"},
        {TVariant(true), "<VariantType>11</VariantType><VariantData>True</VariantData>"},
        {TVariant(0.25), "<VariantType>5</VariantType><VariantData>0.25</VariantData>"},
        {TVariant(1.00000012).AsType(varSingle),
         "<VariantType>4</VariantType><VariantData>1.00000011920929</VariantData>"},
        {TVariant(12.5).AsType(varCurrency), "<VariantType>6</VariantType><VariantData>12.5</VariantData>"},
        {TVariant("a<b & c"), "<VariantType>256</VariantType><VariantData>a&#x3C;b &#x26; c</VariantData>"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(VariantToXMLText(C.Value), C.Text);
        // Reading starts from 99, a value no case holds, so a reader that left its target alone
        // would fail here. The empty variant is covered too: code 0 has to clear the 99.
        EXPECT_EQ(ReadBack(C.Value, TVariant(99)), C.Value);
    }
    // No text is expected for the date, only an equal value after the round trip. The time has
    // whole seconds and zero milliseconds.
    const TVariant Date = TVariant(EncodeDate(2026, 12, 13) + EncodeTime(8, 9, 10, 0)).AsType(varDate);
    EXPECT_EQ(ReadBack(Date), Date);
}

TEST(XMLVariants, CodesTheReaderDoesNotKnowLeaveTheVariant) {
    // An unknown code is no error: the reader returns without touching the target, whether data
    // follows the code, as in the first two texts, or is absent, as in the third.
    for (const char* Text :
         {"<VariantType>77</VariantType><VariantData>Unsupported Variant Type</VariantData>",
          "<VariantType>16387</VariantType><VariantData>1</VariantData>", "<VariantType>-3</VariantType>"}) {
        SCOPED_TRACE(Text);
        TVariant Value(5);
        XMLTextToVariant(Text, Value);
        EXPECT_EQ(Value, TVariant(5));
    }
    TVariant Value;
    // Two different failures: a type code that is not a number raises EConvertError, while data
    // that does not convert to a known type raises EVariantError. Callers that catch just one of
    // them will miss the other.
    EXPECT_THROW(XMLTextToVariant("<VariantType>x</VariantType>", Value), EConvertError);
    EXPECT_THROW(XMLTextToVariant("<VariantType>3</VariantType><VariantData>many</VariantData>", Value), EVariantError);
}

TVariant IntegerMatrix() {
    // Bounds 0:1 and 1:3 give 2 * 3 = 6 elements. SetElement takes a flat storage index counted
    // from 0, whatever the lower bounds are, so K runs from 0 to 5 and the values from -20 to 30.
    TVariant A = TVariant::CreateArray({{0, 1}, {1, 3}}, varInteger);
    for (int K = 0; K < 6; ++K)
        A.SetElement(K, TVariant(K * 10 - 20));
    return A;
}

TEST(XMLVariants, ATwoDimensionalArrayIsWrittenWithBoundsAndElementsInStorageOrder) {
    const AnsiString Text = VariantToXMLText(IntegerMatrix());
    // The array code is the element code plus 8192, so integer elements (3) give 8195. It stands
    // twice, once for the variant and once inside VariantData at the head of the array's own text.
    // Integer elements hold the bare number, with no type of their own.
    EXPECT_EQ(Text, "<VariantType>8195</VariantType><VariantData>"
                    "<VariantType>8195</VariantType><DimCount>2</DimCount>"
                    "<DimBound1>0:1</DimBound1><DimBound2>1:3</DimBound2><VariantArrayElements>"
                    "<ArrayElement0>-20</ArrayElement0><ArrayElement1>-10</ArrayElement1>"
                    "<ArrayElement2>0</ArrayElement2><ArrayElement3>10</ArrayElement3>"
                    "<ArrayElement4>20</ArrayElement4><ArrayElement5>30</ArrayElement5>"
                    "</VariantArrayElements></VariantData>");
    EXPECT_EQ(ReadBack(IntegerMatrix()), IntegerMatrix());
}

TEST(XMLVariants, AnArrayOfTheSameShapeIsRefilledAndAnyOtherReplaced) {
    // Element 1 has a type code the reader leaves alone, so it shows which array was filled.
    const AnsiString Text = "<VariantType>8204</VariantType><DimCount>1</DimCount><DimBound1>0:1</DimBound1>"
                            "<VariantArrayElements><ArrayElement0><VariantType>3</VariantType><VariantData>1"
                            "</VariantData></ArrayElement0><ArrayElement1><VariantType>77</VariantType>"
                            "</ArrayElement1></VariantArrayElements>";
    // Bounds and element type match the text, so the existing array is filled in place. Element 0
    // is overwritten with 1, and element 1, whose code 77 is skipped, still holds 42.
    TVariant Same = TVariant::CreateArray({{0, 1}}, varVariant);
    Same.SetElement(1, TVariant(42));
    XMLTextToVariant(Text, Same);
    EXPECT_EQ(Same.Element(0), TVariant(1));
    EXPECT_EQ(Same.Element(1), TVariant(42));

    // The same number of elements but bounds 1:2 instead of 0:1 counts as another shape. A new
    // array replaces this one, so the skipped element 1 is empty rather than 42.
    TVariant Other = TVariant::CreateArray({{1, 2}}, varVariant);
    Other.SetElement(1, TVariant(42));
    XMLTextToVariant(Text, Other);
    EXPECT_EQ(Other.Bounds(1), (TVarArrayBound{0, 1}));
    EXPECT_EQ(Other.Element(0), TVariant(1));
    EXPECT_TRUE(Other.Element(1).IsEmpty());

    const AnsiString MissingNumber = "<VariantType>8195</VariantType><DimCount>1</DimCount><DimBound1>0:1</DimBound1>"
                                     "<VariantArrayElements><ArrayElement0>5</ArrayElement0></VariantArrayElements>";
    // The bounds ask for two integers and the text has one. A missing number is an error, not a
    // zero.
    EXPECT_THROW(TVarArrayDecoder(MissingNumber, TVariant()).Decode(), EConvertError);
}

TEST(XMLVariants, BooleanDateAndStringArraysKeepTheirValues) {
    TVariant Flags = TVariant::CreateArray({{0, 1}}, varBoolean);
    Flags.SetElement(1, TVariant(true));
    const AnsiString Text = VariantToXMLText(Flags);
    // Inside an array a boolean is written as a number, 0 or 65535 (all 16 bits set), unlike the
    // scalar, which is written as True.
    EXPECT_NE(Text.find("<ArrayElement0>0</ArrayElement0><ArrayElement1>65535</ArrayElement1>"), AnsiString::npos);
    EXPECT_EQ(ReadBack(Flags), Flags);

    TVariant Dates = TVariant::CreateArray({{0, 0}}, varDate);
    Dates.SetElement(0, TVariant(EncodeDate(2024, 2, 29) + EncodeTime(13, 14, 15, 0)));
    EXPECT_EQ(ReadBack(Dates), Dates);

    // The lower bound is -1, yet SetElement(0) addresses the first element because it counts in
    // storage order. The second element is left as created and has to survive the round trip as
    // well.
    TVariant Texts = TVariant::CreateArray({{-1, 0}}, varString);
    Texts.SetElement(0, TVariant("one two"));
    EXPECT_EQ(ReadBack(Texts), Texts);
}

TEST(XMLVariants, ArraysNestedInVariantElementsReadBackWhole) {
    TVariant Inner = TVariant::CreateArray({{0, 2}}, varInteger);
    for (int K = 0; K < 3; ++K)
        Inner.SetElement(K, TVariant(K + 1));
    TVariant Outer = TVariant::CreateArray({{0, 2}}, varVariant);
    Outer.SetElement(0, Inner);
    // The string between two arrays catches a reader that takes the first matching tag: the first
    // ArrayElement1 in the text belongs to Inner and holds 2, not "after".
    Outer.SetElement(1, TVariant("after"));
    Outer.SetElement(2, Inner);
    const AnsiString Text = VariantToXMLText(Outer);
    EXPECT_NE(Text.find("<ArrayElement0><VariantType>8195</VariantType><VariantData><VariantType>8195</VariantType>"
                        "<DimCount>1</DimCount>"),
              AnsiString::npos);
    // The inner array's own elements 1 and 2 come before the outer ones in the text.
    EXPECT_EQ(ReadBack(Outer), Outer);
}

TEST(XMLVariants, NumbersTheTypeCannotHoldAreRefused) {
    // Each number parses but is too large for its type: 1e300 for an integer, -1e19 for a
    // smallint, 1e15 for a currency, 1e39 for a single. The last two texts put such numbers into
    // currency and single arrays, which have to refuse them as well.
    for (const char* Text :
         {"<VariantType>3</VariantType><VariantData>1e300</VariantData>",
          "<VariantType>2</VariantType><VariantData>-1e19</VariantData>",
          "<VariantType>6</VariantType><VariantData>1e15</VariantData>",
          "<VariantType>4</VariantType><VariantData>1e39</VariantData>",
          "<VariantType>8198</VariantType><DimCount>1</DimCount><DimBound1>0:0</DimBound1><VariantArrayElements>"
          "<ArrayElement0>8888888888888888888888</ArrayElement0></VariantArrayElements>",
          "<VariantType>8196</VariantType><DimCount>1</DimCount><DimBound1>0:0</DimBound1><VariantArrayElements>"
          "<ArrayElement0>-1e39</ArrayElement0></VariantArrayElements>"}) {
        SCOPED_TRACE(Text);
        TVariant Value(1);
        EXPECT_THROW(XMLTextToVariant(Text, Value), EConvertError);
        // The target is unchanged after a refusal, so nothing may be stored before the range
        // check.
        EXPECT_EQ(Value, TVariant(1));
    }
    // Just inside the currency range: a currency is a 64-bit integer scaled by 10000, and 9e14 *
    // 10000 = 9e18 is below 2^63, about 9.22e18. The refused 1e15 would need 1e19.
    TVariant Large;
    XMLTextToVariant("<VariantType>6</VariantType><VariantData>9e14</VariantData>", Large);
    EXPECT_EQ(Large.AsFloat(), 9e14);
}

TEST(XMLVariants, ArraysNestedBeyondAnyWrittenValueAreRefused) {
    TVariant Value(0);
    for (int Level = 0; Level < 150; ++Level) {
        // Each pass wraps the previous value in a new one-element array, giving 150 levels around
        // the 0.
        TVariant Outer = TVariant::CreateArray({{0, 0}}, varVariant);
        Outer.SetElement(0, Value);
        Value = Outer;
    }
    TVariant Read;
    EXPECT_THROW(XMLTextToVariant(VariantToXMLText(Value), Read), EConvertError);
    // The refused read leaves no levels behind: a nesting the writer makes still reads back.
    for (int Level = 0; Level < 140; ++Level)
        Value = Value.Element(0);
    // Peeling 140 of the 150 levels leaves 10. This read would fail if the depth counted by the
    // refused one were carried over.
    EXPECT_EQ(ReadBack(Value), Value);
}

TEST(XMLVariants, BoundsThatTheTextCannotHoldAreRefused) {
    // The bounds have to be checked before memory is reserved for them: 0:2000000000 asks for two
    // billion elements the text does not contain, three dimensions of 100000 multiply to 10^15,
    // and -2147483648:2147483647 spans 2^32 elements, which overflows a 32-bit count. A dimension
    // count of -1 or 1000000 and a bound without a colon are refused in the same way.
    for (const char* Text :
         {"<VariantType>8195</VariantType><DimCount>1</DimCount><DimBound1>0:2000000000</DimBound1>",
          "<VariantType>8195</VariantType><DimCount>3</DimCount><DimBound1>0:99999</DimBound1>"
          "<DimBound2>0:99999</DimBound2><DimBound3>0:99999</DimBound3>",
          "<VariantType>8195</VariantType><DimCount>1000000</DimCount>",
          "<VariantType>8195</VariantType><DimCount>-1</DimCount>",
          "<VariantType>8195</VariantType><DimCount>1</DimCount><DimBound1>5</DimBound1>",
          "<VariantType>8195</VariantType><DimCount>1</DimCount><DimBound1>-2147483648:2147483647</DimBound1>"}) {
        SCOPED_TRACE(Text);
        TVariant Value;
        EXPECT_THROW(XMLTextToVariant(Text, Value), EConvertError);
    }
}

} // namespace
