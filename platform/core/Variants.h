// Variant values: a value that carries its own type code (the platform's codes) and converts
// between integers, floats, currency, dates, Booleans and text; and variant arrays of any number of
// dimensions.
#pragma once

#include "platform/core/Exceptions.h"

#include <cstdint>
#include <memory>
#include <vector>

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

// The low and high index of one dimension of a variant array.
struct TVarArrayBound {
    int Low = 0;
    int High = -1;
    friend bool operator==(const TVarArrayBound&, const TVarArrayBound&) = default;
};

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
    bool IsArray() const noexcept { return (fType & varArray) != 0; }

    // Conversions raise EVariantError "Could not convert variant of type (%s) into type (%s)" when
    // the value has no such form (null to a number, text that is not a number, an array to a
    // scalar). Empty converts to 0, False and an empty text. Numbers as text follow
    // DecimalSeparator, dates DateTimeToStr.
    Int64 AsInt64() const;
    int AsInteger() const { return static_cast<int>(AsInt64()); }
    double AsFloat() const;
    bool AsBoolean() const;
    AnsiString AsString() const;
    TVariant AsType(TVarType VarType) const;

    // ---- Arrays. Elements are numbered in storage order, the first dimension changing fastest;
    // the array functions raise EVariantError on a variant that is not an array and
    // "Variant or safe array index out of bounds" for a dimension or index outside the array.
    // Bounds: one (Low, High) pair per dimension; a dimension with High below Low has no elements.
    static TVariant CreateArray(const std::vector<TVarArrayBound>& Bounds, TVarType ElementType);
    TVarType ElementType() const;
    int DimCount() const;
    // Dim counts from 1.
    TVarArrayBound Bounds(int Dim) const;
    int ElementCount() const;
    TVariant Element(int Number) const;
    // Stores Value converted to the element type (as it is in an array of variants).
    void SetElement(int Number, const TVariant& Value);
    // The element at one index per dimension.
    TVariant ElementAt(const std::vector<int>& Indices) const;
    void SetElementAt(const std::vector<int>& Indices, const TVariant& Value);

    friend bool operator==(const TVariant& A, const TVariant& B);

private:
    struct TArray {
        TVarType ElementType = varVariant;
        std::vector<TVarArrayBound> Bounds;
        std::vector<TVariant> Elements;
    };

    [[noreturn]] void ConvertError(TVarType To) const;
    const TArray& Array() const;
    TArray& MutableArray();
    int CheckedNumber(int Number) const;
    int NumberOf(const std::vector<int>& Indices) const;

    TVarType fType = varEmpty;
    Int64 fInt = 0; // integers, Booleans (-1/0) and currency (value times 10000)
    double fFloat = 0;
    AnsiString fText;
    std::shared_ptr<TArray> fArray; // shared between copies until one of them changes an element
};

// The name of a variant type code as conversion errors show it ("Integer", "String", ...).
AnsiString VarTypeName(TVarType VarType);
