// Variant values: a value that carries its own type code (the platform's codes) and converts
// between integers, floats, Booleans, dates and text.
#pragma once

#include "platform/core/Exceptions.h"

#include <cstdint>

using TVarType = std::uint16_t;

constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varOleStr = 0x0008;
constexpr TVarType varDispatch = 0x0009;
constexpr TVarType varError = 0x000A;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varVariant = 0x000C;
constexpr TVarType varUnknown = 0x000D;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varStrArg = 0x0048;
constexpr TVarType varString = 0x0100;
constexpr TVarType varTypeMask = 0x0FFF;
constexpr TVarType varArray = 0x2000;
constexpr TVarType varByRef = 0x4000;

QUILL_EXCEPTION(EVariantError, Exception);

// A scalar variant: empty, null, a number of one of the integer or float types, a currency
// (fixed point, four decimals), a date (TDateTime days), a Boolean or a text.
class TVariant {
public:
    TVariant() noexcept = default;
    TVariant(int Value) noexcept : fType(varInteger), fInt(Value) {}
    TVariant(double Value) noexcept : fType(varDouble), fFloat(Value) {}
    TVariant(bool Value) noexcept : fType(varBoolean), fInt(Value ? -1 : 0) {}
    TVariant(const AnsiString& Value) : fType(varString), fText(Value) {}
    TVariant(const char* Value) : fType(varString), fText(Value ? Value : "") {}

    static TVariant Null() noexcept;
    // The value Text converted to type VarType by the rules of AsType.
    static TVariant FromText(TVarType VarType, const AnsiString& Text);

    TVarType VarType() const noexcept { return fType; }
    bool IsEmpty() const noexcept { return fType == varEmpty; }
    bool IsNull() const noexcept { return fType == varNull; }

    // Conversions raise EVariantError when the value has no such form (text that is not a
    // number, null or empty to a number).
    Int64 AsInt64() const;
    int AsInteger() const { return static_cast<int>(AsInt64()); }
    double AsFloat() const;
    bool AsBoolean() const;
    // Empty and null give an empty text; floats use "." and up to 15 significant digits.
    AnsiString AsString() const;
    TVariant AsType(TVarType VarType) const;

    friend bool operator==(const TVariant& A, const TVariant& B);

private:
    [[noreturn]] void ConvertError(TVarType To) const;

    TVarType fType = varEmpty;
    Int64 fInt = 0; // integers, Booleans (-1/0) and currency (value times 10000)
    double fFloat = 0;
    AnsiString fText;
};

// The name of a variant type code as conversion errors show it ("Integer", "String", ...).
AnsiString VarTypeName(TVarType VarType);
