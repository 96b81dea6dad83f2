// Variant values and their conversions.
#include "platform/core/Variants.h"

#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

#include <cmath>

namespace {

bool IsIntegerType(TVarType T) noexcept {
    return T == varSmallint || T == varInteger || T == varByte || T == varBoolean;
}

bool IsFloatType(TVarType T) noexcept {
    return T == varSingle || T == varDouble || T == varDate;
}

constexpr double CurrencyScale = 10000.0;

// Integers from floats round half to even, as the library's conversions do.
Int64 RoundToInt64(double Value) {
    return static_cast<Int64>(std::nearbyint(Value));
}

} // namespace

AnsiString VarTypeName(TVarType VarType) {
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
    case varUnknown:
        return "Unknown";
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
    throw EVariantError(
        Format("Could not convert variant of type (%s) into type (%s)", {VarTypeName(fType), VarTypeName(To)}));
}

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
        try {
            return RoundToInt64(StorageTextToFloat(fText));
        } catch (const EConvertError&) {
        }
    }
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
    if (fType == varString) {
        try {
            return StorageTextToFloat(fText);
        } catch (const EConvertError&) {
        }
    }
    ConvertError(varDouble);
}

bool TVariant::AsBoolean() const {
    if (fType == varString) {
        if (SameText(fText, "True"))
            return true;
        if (SameText(fText, "False"))
            return false;
    }
    if (fType == varNull)
        ConvertError(varBoolean);
    return IsFloatType(fType) ? AsFloat() != 0 : AsInt64() != 0;
}

AnsiString TVariant::AsString() const {
    switch (fType) {
    case varEmpty:
    case varNull:
        return {};
    case varBoolean:
        return fInt ? "True" : "False";
    case varString:
        return fText;
    case varSingle:
        return FloatToStorageText(fFloat, FloatTypePrecision(ftSingle));
    case varDouble:
    case varDate:
        return FloatToStorageText(fFloat, FloatTypePrecision(ftDouble));
    case varCurrency:
        return FloatToStorageText(static_cast<double>(fInt) / CurrencyScale, FloatTypePrecision(ftCurr));
    default:
        if (IsIntegerType(fType))
            return std::to_string(fInt);
        ConvertError(varString);
    }
}

TVariant TVariant::AsType(TVarType VarType) const {
    TVariant Result;
    Result.fType = VarType;
    switch (VarType) {
    case varEmpty:
        return TVariant();
    case varNull:
        return Null();
    case varSmallint:
        Result.fInt = static_cast<std::int16_t>(AsInt64());
        break;
    case varInteger:
        Result.fInt = static_cast<std::int32_t>(AsInt64());
        break;
    case varByte:
        Result.fInt = static_cast<std::uint8_t>(AsInt64());
        break;
    case varBoolean:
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
        ConvertError(VarType);
    }
    return Result;
}

TVariant TVariant::FromText(TVarType VarType, const AnsiString& Text) {
    return TVariant(Text).AsType(VarType);
}

bool operator==(const TVariant& A, const TVariant& B) {
    return A.fType == B.fType && A.fInt == B.fInt && A.fFloat == B.fFloat && A.fText == B.fText;
}
