// Variant values as XML element texts, and variant arrays element by element.
#include "app/XMLVariants.h"

#include "app/XmlPersist.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::string_view Unsupported = "Unsupported Variant Type";
constexpr std::string_view ElementTagStem = "ArrayElement";
// The fewest characters an element takes in an array text: its start and end tags.
constexpr std::size_t ShortestElementText = 2 * ElementTagStem.size() + 7;

AnsiString DimBoundTag(int Dim) {
    return "DimBound" + IntToStr(Dim);
}

AnsiString ArrayElementTag(int Number) {
    return AnsiString(ElementTagStem) + IntToStr(Number);
}

// The text between the first <Tag> and the </Tag> after it; empty when there is none.
AnsiString FirstElementText(std::string_view Text, std::string_view Tag) {
    int Position = 1;
    return ExtractTextBetween(Text, "<" + AnsiString(Tag) + ">", "</" + AnsiString(Tag) + ">", Position);
}

bool IsTextType(TVarType Type) noexcept {
    return Type == varOleStr || Type == varStrArg || Type == varString;
}

// The scalar codes written through the platform's text conversion.
bool IsScalarType(TVarType Type) noexcept {
    return (Type >= varSmallint && Type <= varOleStr) || Type == varError || Type == varBoolean || Type == varByte ||
           Type == varStrArg || Type == varString;
}

// Floats are written with all the digits a double keeps, so a single reads back exactly too.
AnsiString ScalarText(const TVariant& Value) {
    const TVarType Type = Value.VarType();
    if (Type == varSingle || Type == varDouble)
        return FloatToStr(Value.AsFloat());
    return Value.AsString();
}

// The variant conversions turn a number text into an integer, a currency or a single without a
// range check; a value that the type cannot hold is refused here as a conversion error.
void CheckNumberFits(TVarType Type, const AnsiString& Text) {
    double Limit = 0;
    if (Type == varSmallint || Type == varInteger || Type == varByte)
        Limit = 9.2e18;
    else if (Type == varCurrency)
        Limit = 9.2e14;
    else if (Type == varSingle)
        Limit = std::numeric_limits<float>::max();
    else
        return;
    double Value = 0;
    if (TryStrToFloat(Text, Value) && !(std::fabs(Value) <= Limit))
        throw EConvertError(Format("'%s' is out of the range of a %s", {Text, VarTypeName(Type)}));
}

TVariant ScalarFromText(TVarType Type, const AnsiString& Text) {
    CheckNumberFits(Type, Text);
    if (Type == varDate)
        return TVariant(StrToDateTime(Text)).AsType(varDate);
    // The platform keeps every kind of text as its single-byte string.
    return TVariant::FromText(IsTextType(Type) ? varString : Type, Text);
}

AnsiString ElementText(const TVariant& Element, TVarType ElementType) {
    switch (ElementType) {
    case varSmallint:
    case varInteger:
    case varByte:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
    case varOleStr:
    case varString:
        return ScalarText(Element);
    case varBoolean:
        return Element.AsBoolean() ? "65535" : "0";
    case varVariant:
        return VariantToXMLText(Element);
    default:
        return {};
    }
}

// Arrays of variants nest in their own elements; a text nested deeper than any value the writer
// makes is refused before the recursion could exhaust the stack.
constexpr int MaxNesting = 100;
thread_local int Nesting = 0;

class TNestingLevel {
public:
    TNestingLevel() {
        if (Nesting >= MaxNesting)
            throw EConvertError("Variant arrays are nested too deeply");
        ++Nesting;
    }
    ~TNestingLevel() { --Nesting; }
    TNestingLevel(const TNestingLevel&) = delete;
    TNestingLevel& operator=(const TNestingLevel&) = delete;
};

// Element Number of Array set from its text; elements of types without a text are left alone.
void StoreElement(TVariant& Array, int Number, const AnsiString& Text) {
    switch (Array.ElementType()) {
    case varSmallint:
    case varBoolean:
        Array.SetElement(Number, TVariant(static_cast<int>(static_cast<std::int16_t>(StrToInt(Text)))));
        break;
    case varInteger:
        Array.SetElement(Number, TVariant(StrToInt(Text)));
        break;
    case varByte:
        Array.SetElement(Number, TVariant(StrToInt(Text) & 0xFF));
        break;
    case varSingle:
    case varDouble:
        CheckNumberFits(Array.ElementType(), Text);
        Array.SetElement(Number, TVariant(StrToFloat(Text)));
        break;
    case varCurrency:
    case varDate:
        Array.SetElement(Number, ScalarFromText(Array.ElementType(), Text));
        break;
    case varOleStr:
    case varString:
        Array.SetElement(Number, TVariant(Text));
        break;
    case varVariant: {
        const TNestingLevel Level;
        TVariant Element = Array.Element(Number);
        XMLTextToVariant(Text, Element);
        Array.SetElement(Number, Element);
        break;
    }
    default:
        break;
    }
}

[[noreturn]] void BoundsError() {
    throw EConvertError("Variant array bounds do not fit its text");
}

// The bounds of "low:high" (the text before the first and after the last colon).
TVarArrayBound ParseBound(const AnsiString& Text) {
    const std::size_t First = Text.find(':');
    const std::size_t Last = Text.rfind(':');
    if (First == AnsiString::npos)
        BoundsError();
    return {StrToInt(Text.substr(0, First)), StrToInt(Text.substr(Last + 1))};
}

bool SameShape(const TVariant& Target, TVarType Type, const std::vector<TVarArrayBound>& Bounds) {
    if (Target.VarType() != Type || Target.DimCount() != static_cast<int>(Bounds.size()))
        return false;
    for (std::size_t D = 0; D < Bounds.size(); ++D)
        if (!(Target.Bounds(static_cast<int>(D) + 1) == Bounds[D]))
            return false;
    return true;
}

} // namespace

AnsiString VariantToXMLText(const TVariant& Value) {
    const auto Type = static_cast<TVarType>(Value.VarType() & ~varByRef);
    AnsiString Data;
    if (Type & varArray)
        Data = TVarArrayEncoder(Value).Encode();
    else if (Type == varNull)
        Data = "null";
    else if (IsScalarType(Type))
        Data = EscapeXMLText(ScalarText(Value));
    else if (Type != varEmpty)
        Data = Unsupported;
    return XMLElement("VariantType", IntToStr(Value.VarType())) + XMLElement("VariantData", Data);
}

void XMLTextToVariant(std::string_view Text, TVariant& Value) {
    const int Code = StrToInt(FirstElementText(Text, "VariantType"));
    if (Code < 0 || Code > 0xFFFF)
        return;
    const auto Type = static_cast<TVarType>(Code);
    if (Type & varArray) {
        if ((Type & varByRef) == 0)
            Value = TVarArrayDecoder(Text, Value).Decode();
    } else if (Type == varNull) {
        Value = TVariant::Null();
    } else if (Type == varEmpty) {
        Value = TVariant();
    } else if (IsScalarType(Type)) {
        Value = ScalarFromText(Type, UnescapeXMLText(FirstElementText(Text, "VariantData")));
    } else if (Type == varDispatch || Type == varUnknown) {
        Value = Value.AsType(Type);
    }
}

// ---- TVarArrayEncoder ----------------------------------------------------------------------------

AnsiString TVarArrayEncoder::ElementsXML() const {
    AnsiString Elements;
    const TVarType ElementType = fArray.ElementType();
    for (int K = 0; K < fArray.ElementCount(); ++K)
        Elements += XMLElement(ArrayElementTag(K), ElementText(fArray.Element(K), ElementType));
    return XMLElement("VariantArrayElements", Elements);
}

AnsiString TVarArrayEncoder::DimBoundXML(int Dim) const {
    const TVarArrayBound Bound = fArray.Bounds(Dim);
    return XMLElement(DimBoundTag(Dim), IntToStr(Bound.Low) + ":" + IntToStr(Bound.High));
}

AnsiString TVarArrayEncoder::DimCountXML() const {
    return XMLElement("DimCount", IntToStr(fArray.DimCount()));
}

AnsiString TVarArrayEncoder::VariantTypeXML() const {
    return XMLElement("VariantType", IntToStr(fArray.VarType()));
}

AnsiString TVarArrayEncoder::Encode() const {
    AnsiString Text = VariantTypeXML() + DimCountXML();
    for (int Dim = 1; Dim <= fArray.DimCount(); ++Dim)
        Text += DimBoundXML(Dim);
    return Text + ElementsXML();
}

// ---- TVarArrayDecoder ----------------------------------------------------------------------------

TVariant TVarArrayDecoder::Decode() const {
    const int DimCount = StrToInt(FirstElementText(fText, "DimCount"));
    const int Code = StrToInt(FirstElementText(fText, "VariantType"));
    // Bounds from outside text are held to what the text can describe: every element of an
    // array written here has its own tags, so a larger array would only allocate for nothing.
    if (DimCount < 0 || static_cast<std::size_t>(DimCount) > fText.size() || Code < 0 || Code > 0xFFFF)
        BoundsError();
    std::vector<TVarArrayBound> Bounds;
    Int64 Count = 1;
    for (int Dim = 1; Dim <= DimCount; ++Dim) {
        int Position = 1;
        Bounds.push_back(ParseBound(ExtractElementText(fText, DimBoundTag(Dim), Position)));
        Count *= std::max<Int64>(Int64{Bounds.back().High} - Bounds.back().Low + 1, 0);
        if (Count > static_cast<Int64>(fText.size() / ShortestElementText))
            BoundsError();
    }
    const auto Type = static_cast<TVarType>(Code);
    TVariant Result = SameShape(fTarget, Type, Bounds)
                          ? fTarget
                          : TVariant::CreateArray(Bounds, static_cast<TVarType>(Type & varTypeMask));
    // Each element is looked for after the one before it, so the elements of an array nested in
    // an earlier element are never taken for this array's own.
    int Position = 1;
    for (int K = 0; K < Result.ElementCount(); ++K) {
        int Next = Position;
        const AnsiString Text = ExtractElementText(fText, ArrayElementTag(K), Next);
        if (Next > 0)
            Position = Next;
        StoreElement(Result, K, Text);
    }
    return Result;
}
