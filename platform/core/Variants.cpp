// Variant values, their conversions and variant arrays.
#include "platform/core/Variants.h"

#include "platform/core/DateTime.h"
#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <cmath>

namespace {

// Converts values that carry a type code and keeps arrays of them. The code decides whether the
// integer, float, text or array field holds the value, and AsType builds its results from the
// scalar conversions. Array access turns indices into one element number, checks it, and only then
// touches the storage. Copies of an array share that storage until a write, which first gives the
// writer its own.
bool IsIntegerType(TVarType T) noexcept {
    return T == varSmallint || T == varInteger || T == varByte || T == varBoolean;
}

// Dates count as floats because their value lies in fFloat. Currency is in neither group: it sits
// scaled in fInt, so the conversions test for it separately.
bool IsFloatType(TVarType T) noexcept {
    return T == varSingle || T == varDouble || T == varDate;
}

// An amount of 12.34 is held as the integer 123400.
constexpr double CurrencyScale = 10000.0;

// Integers from floats round half to even, as the library's conversions do.
Int64 RoundToInt64(double Value) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<Int64>(std::nearbyint(Value));
}

// Numbers as text in the locale's form, with the digits their width keeps.
AnsiString LocaleFloatText(double Value, TFloatType Width) {
    AnsiString Text = FloatToStorageText(Value, FloatTypePrecision(Width));
    // TryStrToFloat expects DecimalSeparator, so the text must carry it to be readable again.
    std::replace(Text.begin(), Text.end(), '.', DecimalSeparator);
    return Text;
}

[[noreturn]] void ArrayIndexError() {
    throw EVariantError("Variant or safe array index out of bounds");
}

} // namespace

AnsiString VarTypeName(TVarType VarType) {
    // The array bit lies outside varTypeMask, so the recursion ends after one step: 0x2003 gives
    // "Array Integer".
    if (VarType & varArray)
        return "Array " + VarTypeName(VarType & varTypeMask);
    switch (VarType & varTypeMask) {
    case varEmpty:
        return "Empty";
    case varNull:
        return "Null";
    case varSmallint:
        return "Smallint";
    case varInteger:
        return "Integer";
    case varSingle:
        return "Single";
    case varDouble:
        return "Double";
    case varCurrency:
        return "Currency";
    case varDate:
        return "Date";
    case varOleStr:
        return "OleStr";
    case varDispatch:
        return "Dispatch";
    case varError:
        return "Error";
    case varBoolean:
        return "Boolean";
    case varVariant:
        return "Variant";
    case varByte:
        return "Byte";
    case varString:
        return "String";
    default:
        return "Unknown";
    }
}

TVariant TVariant::Null() noexcept {
    TVariant V;
    V.fType = varNull;
    return V;
}

void TVariant::ConvertError(TVarType To) const {
    // This never returns, which lets the conversions end in a call to it without a return value.
    throw EVariantError(
        Format("Could not convert variant of type (%s) into type (%s)", {VarTypeName(fType), VarTypeName(To)}));
}

// ---- Scalar conversions --------------------------------------------------------------------------

Int64 TVariant::AsInt64() const {
    if (fType == varEmpty)
        return 0;
    if (IsIntegerType(fType))
        return fInt;
    if (IsFloatType(fType))
        return RoundToInt64(fFloat);
    if (fType == varCurrency)
        return RoundToInt64(static_cast<double>(fInt) / CurrencyScale);
    if (fType == varString) {
        Int64 Value = 0;
        double Float = 0;
        // Integer text is tried first because it covers hex forms and keeps all digits of values
        // too large for a double to hold exactly. Text such as "2.5" fails here and is rounded to
        // 2 below.
        if (TryStrToInt64(fText, Value))
            return Value;
        if (TryStrToFloat(fText, Float))
            return RoundToInt64(Float);
    }
    // Null, arrays and unreadable text end up here.
    ConvertError(varInteger);
}

double TVariant::AsFloat() const {
    if (fType == varEmpty)
        return 0;
    if (IsIntegerType(fType))
        return static_cast<double>(fInt);
    if (IsFloatType(fType))
        return fFloat;
    if (fType == varCurrency)
        return static_cast<double>(fInt) / CurrencyScale;
    double Value = 0;
    if (fType == varString && TryStrToFloat(fText, Value))
        return Value;
    ConvertError(varDouble);
}

bool TVariant::AsBoolean() const {
    // Currency needs no unscaling, since a scaled amount is zero exactly when the amount is. Empty
    // has fInt at its default 0 and so gives False.
    if (fType == varEmpty || IsIntegerType(fType) || fType == varCurrency)
        return fInt != 0;
    if (IsFloatType(fType))
        return fFloat != 0;
    double Number = 0;
    if (fType == varString) {
        if (SameText(fText, "True"))
            return true;
        if (SameText(fText, "False"))
            return false;
        if (TryStrToFloat(fText, Number))
            return Number != 0;
    }
    ConvertError(varBoolean);
}

AnsiString TVariant::AsString() const {
    switch (fType) {
    case varEmpty:
    // Null yields an empty text here, although the conversions to numbers and Boolean raise on it.
    case varNull:
        return {};
    case varBoolean:
        return fInt ? "True" : "False";
    case varString:
        return fText;
    case varSingle:
        return LocaleFloatText(fFloat, ftSingle);
    case varDouble:
        return LocaleFloatText(fFloat, ftDouble);
    case varCurrency:
        return LocaleFloatText(static_cast<double>(fInt) / CurrencyScale, ftCurr);
    case varDate:
        return DateTimeToStr(fFloat);
    default:
        if (IsIntegerType(fType))
            return IntToStr(fInt);
        ConvertError(varString);
    }
}

TVariant TVariant::AsType(TVarType VarType) const {
    // This comes before the array check, so an array asked for its own type is returned as a copy
    // that shares its elements. Any other conversion from or to an array raises.
    if (VarType == fType)
        return *this;
    if (IsArray() || (VarType & varArray))
        ConvertError(VarType);
    TVariant Result;
    Result.fType = VarType;
    switch (VarType) {
    case varEmpty:
        return TVariant();
    case varNull:
        return Null();
    case varSmallint:
        // The cast keeps the low 16 bits and raises no range error: 40000 becomes -25536. The
        // integer and byte cases narrow in the same way.
        Result.fInt = static_cast<std::int16_t>(AsInt64());
        break;
    case varInteger:
        Result.fInt = static_cast<std::int32_t>(AsInt64());
        break;
    case varByte:
        Result.fInt = static_cast<std::uint8_t>(AsInt64());
        break;
    case varBoolean:
        // True is stored as -1 whatever the source number was, so equal Booleans also compare
        // equal by fInt.
        Result.fInt = AsBoolean() ? -1 : 0;
        break;
    case varSingle:
        Result.fFloat = static_cast<float>(AsFloat());
        break;
    case varDouble:
    case varDate:
        Result.fFloat = AsFloat();
        break;
    case varCurrency:
        Result.fInt = RoundToInt64(AsFloat() * CurrencyScale);
        break;
    case varString:
        Result.fText = AsString();
        break;
    default:
        // Codes without a case, varVariant among them, are refused even for an empty source.
        ConvertError(VarType);
    }
    return Result;
}

TVariant TVariant::FromText(TVarType VarType, const AnsiString& Text) {
    return TVariant(Text).AsType(VarType);
}

// ---- Arrays --------------------------------------------------------------------------------------

TVariant TVariant::CreateArray(const std::vector<TVarArrayBound>& Bounds, TVarType ElementType) {
    TVariant Result;
    Result.fType = static_cast<TVarType>(varArray | ElementType);
    Result.fArray = std::make_shared<TArray>();
    Result.fArray->ElementType = ElementType;
    Result.fArray->Bounds = Bounds;
    std::size_t Count = 1;
    // Bounds (0,2) and (1,4) give 3 * 4 = 12 elements. A dimension with High below Low counts 0
    // and empties the whole array.
    for (const TVarArrayBound& B : Bounds)
        Count *= static_cast<std::size_t>(std::max(B.High - B.Low + 1, 0));
    // Elements start as the element type's form of Empty: 0, False or an empty text. Variant
    // elements are handled apart because AsType refuses varVariant.
    const TVariant Blank = ElementType == varVariant ? TVariant() : TVariant().AsType(ElementType);
    Result.fArray->Elements.assign(Count, Blank);
    return Result;
}

const TVariant::TArray& TVariant::Array() const {
    if (!IsArray())
        throw EVariantError("Variant is not an array");
    return *fArray;
}

TVariant::TArray& TVariant::MutableArray() {
    // Called only for its check that this is an array. The copy made below leaves other holders of
    // the old storage unchanged, so a reference taken from Array() earlier may no longer point at
    // this variant's elements.
    Array();
    if (fArray.use_count() > 1)
        fArray = std::make_shared<TArray>(*fArray);
    return *fArray;
}

TVarType TVariant::ElementType() const {
    return Array().ElementType;
}

int TVariant::DimCount() const {
    return static_cast<int>(Array().Bounds.size());
}

TVarArrayBound TVariant::Bounds(int Dim) const {
    const auto& A = Array();
    if (Dim < 1 || Dim > static_cast<int>(A.Bounds.size()))
        ArrayIndexError();
    return A.Bounds[static_cast<std::size_t>(Dim - 1)];
}

int TVariant::ElementCount() const {
    return static_cast<int>(Array().Elements.size());
}

int TVariant::CheckedNumber(int Number) const {
    if (Number < 0 || Number >= ElementCount())
        ArrayIndexError();
    return Number;
}

int TVariant::NumberOf(const std::vector<int>& Indices) const {
    const auto& A = Array();
    if (Indices.size() != A.Bounds.size())
        ArrayIndexError();
    int Number = 0;
    int Stride = 1;
    for (std::size_t D = 0; D < Indices.size(); ++D) {
        const TVarArrayBound& B = A.Bounds[D];
        // Each index is checked by itself because a bad one can still produce a valid number: with
        // bounds (0,2) and (1,4), indices {3,1} would give 3, the place of {0,2}.
        if (Indices[D] < B.Low || Indices[D] > B.High)
            ArrayIndexError();
        // With the same bounds the strides are 1 and 3, so {2,3} gives 2 * 1 + 2 * 3 = 8.
        Number += (Indices[D] - B.Low) * Stride;
        Stride *= B.High - B.Low + 1;
    }
    return Number;
}

TVariant TVariant::Element(int Number) const {
    return Array().Elements[static_cast<std::size_t>(CheckedNumber(Number))];
}

void TVariant::SetElement(int Number, const TVariant& Value) {
    // Checking the number before MutableArray keeps a bad index from copying shared storage.
    const auto At = static_cast<std::size_t>(CheckedNumber(Number));
    TArray& A = MutableArray();
    // The conversion finishes before the assignment, so when it raises the element keeps its old
    // value.
    A.Elements[At] = A.ElementType == varVariant ? Value : Value.AsType(A.ElementType);
}

TVariant TVariant::ElementAt(const std::vector<int>& Indices) const {
    return Element(NumberOf(Indices));
}

void TVariant::SetElementAt(const std::vector<int>& Indices, const TVariant& Value) {
    SetElement(NumberOf(Indices), Value);
}

bool operator==(const TVariant& A, const TVariant& B) {
    // No conversion takes place: Integer 1 and Double 1.0 differ. Fields that a type does not use
    // stay at their defaults, so comparing them all does no harm.
    if (A.fType != B.fType || A.fInt != B.fInt || A.fFloat != B.fFloat || A.fText != B.fText)
        return false;
    // Arrays sharing one storage are equal without a walk through their elements.
    if (!A.IsArray() || A.fArray == B.fArray)
        return true;
    return A.fArray->Bounds == B.fArray->Bounds && A.fArray->Elements == B.fArray->Elements;
}
