// Published properties: the registry of per-class tables, type information of enumerations and
// sets, and typed and text access through the declared readers and writers.
#include "platform/core/Properties.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

namespace {

// Storage order: bytes compared with the case bit cleared, a prefix before the longer name.
bool StorageOrderLess(const TPropInfo* A, const TPropInfo* B) noexcept {
    // 'a' (0x61) and 'A' (0x41) both fold to 0x41. Digits fold to 0x10..0x19 and so still sort
    // before the letters.
    auto Fold = [](char C) { return static_cast<unsigned char>(C) & ~0x20u; };
    return std::lexicographical_compare(A->Name().begin(), A->Name().end(), B->Name().begin(), B->Name().end(),
                                        [&](char X, char Y) { return Fold(X) < Fold(Y); });
}

// Own holds the property records, Merged only plain pointers to them. Each record has its own
// allocation, so a pointer handed out by GetPropInfo stays good when more properties are added to
// the class and its vector moves.
struct TRegistry {
    std::map<TClass, std::vector<std::unique_ptr<TPropInfo>>> Own;
    std::map<TClass, TPropList> Merged; // built on first use, dropped when a table is added
};

// A local static is built on first use, so tables can be registered during static initialisation,
// whatever the order of the source files.
TRegistry& Registry() {
    static TRegistry R;
    return R;
}

// Gives the properties of a class with those of its ancestors, from the cache when it has them.
// The reference lasts until the next RegisterPublished, which empties the cache; the records it
// points to live on.
const TPropList& MergedPropList(TClass AClass) {
    auto& R = Registry();
    auto Found = R.Merged.find(AClass);
    if (Found != R.Merged.end())
        return Found->second;
    TPropList List;
    // The walk goes from the class up to its ancestors, so a property declared again in a
    // descendant is met first and hides the inherited one of the same name.
    for (TClass C = AClass; C; C = C->Parent) {
        auto Own = R.Own.find(C);
        if (Own == R.Own.end())
            continue;
        for (const auto& Prop : Own->second) {
            bool Hidden = std::any_of(List.begin(), List.end(),
                                      [&](const TPropInfo* P) { return SameText(P->Name(), Prop->Name()); });
            if (!Hidden)
                List.push_back(Prop.get());
        }
    }
    std::stable_sort(List.begin(), List.end(), StorageOrderLess);
    return R.Merged.emplace(AClass, std::move(List)).first->second;
}

// The declared type name decides, since the C++ type alone need not tell these formats apart; a
// name outside the table keeps the default of the type information.
TFloatType FloatTypeOf(const AnsiString& TypeName, TFloatType Default) noexcept {
    struct Width {
        const char* Name;
        TFloatType Type;
    };
    static constexpr Width Widths[] = {
        {"Single", ftSingle}, {"Double", ftDouble}, {"Extended", ftExtended}, {"Comp", ftComp}, {"Currency", ftCurr}};
    for (const Width& W : Widths)
        if (SameText(TypeName, W.Name))
            return W.Type;
    return Default;
}

[[noreturn]] void InvalidPropertyType(const TPropInfo* Prop) {
    throw EPropertyError(Format("Invalid property type: %s", {Prop->TypeName()}));
}

// Each kind uses one member of TPropValue, so the typed functions check the kind before they touch
// the value; otherwise they would read or pass on a member that was not set.
void CheckKind(const TPropInfo* Prop, TTypeKinds Kinds) {
    if (!Kinds.Contains(Prop->Kind()))
        InvalidPropertyType(Prop);
}

detail::TPropValue Read(const TObject* Instance, const TPropInfo* Prop) {
    // The accessor works on objects of AccessClass, so the caller must pass an instance of that
    // class or of a descendant. The assertion tests this only in builds that keep assertions.
    assert(Instance && Instance->InheritsFrom(Prop->AccessClass()));
    detail::TPropValue Value;
    Prop->Access()->Get(Instance, Value);
    return Value;
}

void Write(TObject* Instance, const TPropInfo* Prop, const detail::TPropValue& Value) {
    assert(Instance && Instance->InheritsFrom(Prop->AccessClass()));
    // The typed setters check the kind before they come here, so a read-only property of the wrong
    // kind reports its type, not that it is read-only.
    if (!Prop->IsWritable())
        throw EPropertyError("Property is read-only");
    Prop->Access()->Set(Instance, Value);
}

// One bit for each name of the element type: three names give 7 (binary 111). Shifting a 64-bit
// value by 64 is undefined, so a full set of 64 is handled apart.
std::uint64_t SetMask(const TTypeInfo* SetInfo) noexcept {
    const auto Count = std::min<std::size_t>(SetInfo->CompType->EnumNames.size(), 64);
    return Count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << Count) - 1;
}

// Integer properties take whatever fits 32 bits, signed or not (hex colours use all of them).
Int64 TextToOrdinal(const TPropInfo* Prop, std::string_view Text) {
    const AnsiString Trimmed = Trim(Text);
    const Int64 Value = StrToInt64(Trimmed);
    // The range runs from -2147483648 to 4294967295: 4294967295 is accepted and 4294967296 raises.
    // Properties of kind tkInt64 skip this test.
    if (Prop->Kind() == tkInteger && (Value < std::numeric_limits<std::int32_t>::min() ||
                                      Value > static_cast<Int64>(std::numeric_limits<std::uint32_t>::max())))
        throw EConvertError(Format("'%s' is not a valid integer value", {Trimmed}));
    return Value;
}

// The component a reference names: looked for among the components of the instance (or of the
// nearest component that owns it) and then of each owner above.
TComponent* FindReferencedComponent(const TObject* Instance, std::string_view Name) {
    // An instance that is no TPersistent, or whose chain of owners holds no component, leaves P
    // null; the search below then does not run and the result is null.
    const TPersistent* P = As<TPersistent>(Instance);
    while (P && !Is<TComponent>(P))
        P = P->GetOwner();
    // The cast holds because the loop above stops only at a component or at null. The nearest
    // owner is asked first, so its component wins over one of the same name further up.
    for (auto* C = static_cast<const TComponent*>(P); C; C = C->Owner())
        if (TComponent* Found = C->FindComponent(AnsiString(Name)))
            return Found;
    return nullptr;
}

} // namespace

// ---- Type information ----------------------------------------------------------------------------

namespace detail {

void RaiseInvalidPropertyValue() {
    throw EPropertyError("Invalid property value");
}

// Keeps what follows the last scope mark: "Ui::TAlign" gives "TAlign", and a name without a scope
// is returned whole.
AnsiString TypeNameFromScope(const char* QualifiedName) {
    std::string_view Name = QualifiedName;
    const auto Scope = Name.rfind("::");
    return AnsiString(Scope == std::string_view::npos ? Name : Name.substr(Scope + 2));
}

// The position in Names is the ordinal value, so the names must be listed in the order of the
// enumeration, from 0 and without gaps.
TTypeInfo MakeEnumInfo(const char* QualifiedName, std::initializer_list<const char*> Names) {
    TTypeInfo Info;
    Info.Kind = tkEnumeration;
    Info.Name = TypeNameFromScope(QualifiedName);
    Info.EnumNames.assign(Names.begin(), Names.end());
    return Info;
}

// Size is in bytes; a size other than 1, 2 or 4 gets the 64-bit names.
const char* IntegerTypeName(std::size_t Size, bool Signed) noexcept {
    switch (Size) {
    case 1:
        return Signed ? "Shortint" : "Byte";
    case 2:
        return Signed ? "Smallint" : "Word";
    case 4:
        return Signed ? "Integer" : "Cardinal";
    default:
        return Signed ? "Int64" : "UInt64";
    }
}

// A further call for the same class adds to its table. A declaration may use an accessor of an
// ancestor, but not one of an unrelated class.
void RegisterPublished(TClass AClass, std::initializer_list<TPropDecl> Props) {
    auto& R = Registry();
    auto& Own = R.Own[AClass];
    for (const TPropDecl& Decl : Props) {
        assert(AClass->InheritsFrom(Decl.AccessClass) && "property reader of another class");
        Own.push_back(
            std::make_unique<TPropInfo>(Decl.Name, Decl.PropType, Decl.TypeName, Decl.Access, Decl.AccessClass));
    }
    // The whole cache goes, not just the entry of AClass, because the lists of its descendants
    // include these properties too.
    R.Merged.clear();
}

} // namespace detail

// Booleans are handled as an enumeration, so they are stored as the words False (0) and True (1).
const TTypeInfo* TTypeOf<bool>::Info() {
    static const TTypeInfo Info = detail::MakeEnumInfo("Boolean", {"False", "True"});
    return &Info;
}

// Gives an empty string for a value outside the enumeration instead of raising.
AnsiString GetEnumName(const TTypeInfo* Info, int Value) {
    if (Value < 0 || static_cast<std::size_t>(Value) >= Info->EnumNames.size())
        return {};
    return Info->EnumNames[static_cast<std::size_t>(Value)];
}

// Returns the ordinal, which is the position in the list, or -1 for an unknown name; callers must
// test for -1 before using the result.
int GetEnumValue(const TTypeInfo* Info, std::string_view Name) {
    const auto& Names = Info->EnumNames;
    auto It = std::find_if(Names.begin(), Names.end(), [&](const AnsiString& N) { return SameText(N, Name); });
    return It == Names.end() ? -1 : static_cast<int>(It - Names.begin());
}

// With the element names akLeft, akTop and akRight, Bits of 5 (binary 101) gives
// "[akLeft,akRight]". Bits beyond the last name are left out.
AnsiString SetToString(const TTypeInfo* SetInfo, std::uint64_t Bits, bool Brackets) {
    AnsiString Result;
    const auto& Names = SetInfo->CompType->EnumNames;
    for (std::size_t I = 0; I < Names.size() && I < 64; ++I) {
        if (!(Bits >> I & 1))
            continue;
        if (!Result.empty())
            Result += ',';
        Result += Names[I];
    }
    return Brackets ? "[" + Result + "]" : Result;
}

// Brackets, commas and blanks all just separate names, so "[akLeft,akRight]" and "akLeft akRight"
// read alike, and text without names gives the empty set.
std::uint64_t StringToSet(const TTypeInfo* SetInfo, std::string_view Text) {
    auto IsSeparator = [](char C) { return IsBlankChar(C) || C == ',' || C == '[' || C == ']'; };
    std::uint64_t Bits = 0;
    std::size_t I = 0;
    while (I < Text.size()) {
        if (IsSeparator(Text[I])) {
            ++I;
            continue;
        }
        const std::size_t Start = I;
        while (I < Text.size() && !IsSeparator(Text[I]))
            ++I;
        const int Value = GetEnumValue(SetInfo->CompType, Text.substr(Start, I - Start));
        // Names that are not in the element type are skipped without an error; the upper bound
        // keeps the shift within 64 bits.
        if (Value >= 0 && Value < 64)
            Bits |= std::uint64_t{1} << Value;
    }
    return Bits;
}

// ---- Property information and lists ---------------------------------------------------------------

TPropInfo::TPropInfo(const char* Name, const TTypeInfo* PropType, const char* TypeName,
                     std::shared_ptr<const detail::TPropAccess> Access, TClass AccessClass)
    : fName(Name), fPropType(PropType), fTypeName(TypeName ? AnsiString(TypeName) : PropType->Name),
      fFloatType(FloatTypeOf(fTypeName, PropType->FloatType)), fAccess(std::move(Access)), fAccessClass(AccessClass) {}

// The kind is tested first, as ClassType has a meaning only for class properties.
bool TPropInfo::IsComponentReference() const noexcept {
    return Kind() == tkClass && fPropType->ClassType->InheritsFrom(TComponent::StaticClass());
}

// The result is a copy, so it stays usable when a later registration empties the cache.
TPropList GetPropList(TClass AClass, TTypeKinds Kinds) {
    TPropList Result;
    for (const TPropInfo* P : MergedPropList(AClass))
        if (Kinds.Contains(P->Kind()))
            Result.push_back(P);
    return Result;
}

const TPropInfo* GetPropInfo(TClass AClass, std::string_view Name) {
    for (const TPropInfo* P : MergedPropList(AClass))
        if (SameText(P->Name(), Name))
            return P;
    return nullptr;
}

const TPropInfo* GetPropInfo(const TObject* Instance, std::string_view Name) {
    // The class of the object at run time is used, so properties published by a descendant are
    // found through a pointer to its ancestor.
    return GetPropInfo(Instance->ClassType(), Name);
}

// The raising form of GetPropInfo, for callers that need the property to exist; its result is
// never null.
const TPropInfo* FindPropInfo(const TObject* Instance, std::string_view Name) {
    if (const TPropInfo* P = GetPropInfo(Instance, Name))
        return P;
    throw EPropertyError(Format("Property %s does not exist", {Name}));
}

bool IsPublishedProp(const TObject* Instance, std::string_view Name) {
    return GetPropInfo(Instance, Name) != nullptr;
}

// ---- Typed access ------------------------------------------------------------------------------------

namespace {
// The kinds whose value travels in the Ord member of TPropValue.
constexpr TTypeKinds OrdinalKinds{tkInteger, tkChar, tkEnumeration, tkSet, tkInt64};
}

Int64 GetOrdProp(const TObject* Instance, const TPropInfo* Prop) {
    CheckKind(Prop, OrdinalKinds);
    return Read(Instance, Prop).Ord;
}

// An enumeration value without a name raises, while a set silently loses the bits that have no
// element: 15 written to a set of three elements becomes 7. Integers, characters and 64-bit values
// pass unchanged.
void SetOrdProp(TObject* Instance, const TPropInfo* Prop, Int64 Value) {
    CheckKind(Prop, OrdinalKinds);
    const TTypeInfo* Type = Prop->PropType();
    if (Type->Kind == tkEnumeration && (Value < 0 || static_cast<std::uint64_t>(Value) >= Type->EnumNames.size()))
        detail::RaiseInvalidPropertyValue();
    if (Type->Kind == tkSet)
        Value = static_cast<Int64>(static_cast<std::uint64_t>(Value) & SetMask(Type));
    detail::TPropValue V;
    V.Ord = Value;
    Write(Instance, Prop, V);
}

double GetFloatProp(const TObject* Instance, const TPropInfo* Prop) {
    CheckKind(Prop, {tkFloat});
    return Read(Instance, Prop).Float;
}

void SetFloatProp(TObject* Instance, const TPropInfo* Prop, double Value) {
    CheckKind(Prop, {tkFloat});
    detail::TPropValue V;
    V.Float = Value;
    Write(Instance, Prop, V);
}

AnsiString GetStrProp(const TObject* Instance, const TPropInfo* Prop) {
    CheckKind(Prop, {tkString});
    return Read(Instance, Prop).Str;
}

void SetStrProp(TObject* Instance, const TPropInfo* Prop, const AnsiString& Value) {
    CheckKind(Prop, {tkString});
    detail::TPropValue V;
    V.Str = Value;
    Write(Instance, Prop, V);
}

// The pointer is the one the property reader gives, and may be null.
TObject* GetObjectProp(const TObject* Instance, const TPropInfo* Prop) {
    CheckKind(Prop, {tkClass});
    return Read(Instance, Prop).Object;
}

void SetObjectProp(TObject* Instance, const TPropInfo* Prop, TObject* Value) {
    CheckKind(Prop, {tkClass});
    detail::TPropValue V;
    V.Object = Value;
    Write(Instance, Prop, V);
}

TVariant GetVariantProp(const TObject* Instance, const TPropInfo* Prop) {
    CheckKind(Prop, {tkVariant});
    return Read(Instance, Prop).Variant;
}

void SetVariantProp(TObject* Instance, const TPropInfo* Prop, const TVariant& Value) {
    CheckKind(Prop, {tkVariant});
    detail::TPropValue V;
    V.Variant = Value;
    Write(Instance, Prop, V);
}

// ---- Text access ---------------------------------------------------------------------------------------

int FloatTypePrecision(TFloatType FloatType) noexcept {
    // Significant digits for each format. FloatToStorageText cuts anything above 15, so 18 and 19
    // have the effect of 15 there.
    switch (FloatType) {
    case ftSingle:
        return 7;
    case ftDouble:
        return 15;
    case ftExtended:
    case ftComp:
        return 18;
    case ftCurr:
        return 19;
    }
    return 15;
}

// Writes the shortest form of the value rounded to Precision digits, always with a point as the
// decimal mark. The digits and the exponent are taken from the C library's scientific form and
// laid out again by hand.
AnsiString FloatToStorageText(double Value, int Precision) {
    // Not-a-number and the infinities must leave here, as their printed form has no exponent for
    // the code below to find.
    if (std::isnan(Value))
        return "NAN";
    if (std::isinf(Value))
        return Value < 0 ? "-INF" : "INF";
    // Negative zero compares equal to 0 and so loses its sign here.
    if (Value == 0)
        return "0";
    // Values are held in doubles: digits past the fifteenth are noise of the binary form.
    Precision = std::clamp(Precision, 1, std::numeric_limits<double>::digits10);
    char Buffer[64];
    // One digit stands before the point, so Precision - 1 after it gives Precision in all: 1234.5
    // at 15 digits prints as 1.23450000000000e+03.
    std::snprintf(Buffer, sizeof Buffer, "%.*e", Precision - 1, Value);
    // Mantissa digits and decimal exponent, whatever radix character the C library used.
    std::string_view Text = Buffer;
    const bool Negative = Text.front() == '-';
    const auto ExponentAt = Text.find_first_of("eE");
    AnsiString Digits;
    for (char C : Text.substr(0, ExponentAt))
        if (C >= '0' && C <= '9')
            Digits += C;
    const int Exponent = std::atoi(Buffer + ExponentAt + 1);
    // The digits of 1234.5 shrink to 12345; the size test keeps at least one digit.
    while (Digits.size() > 1 && Digits.back() == '0')
        Digits.pop_back();

    AnsiString Result = Negative ? "-" : "";
    // For 1234.5 the exponent is 3 and Point is 4, so the point goes after the fourth digit.
    const int Point = Exponent + 1; // digits before the decimal point
    const int DigitCount = static_cast<int>(Digits.size());
    // Scientific form is for values with more whole digits than Precision or more than three zeros
    // after the point: at 15 digits 1e15 gives "1E15", and 0.000012 (Point -4) gives "1.2E-5".
    if (Point > Precision || Point < -3) {
        Result += Digits[0];
        if (DigitCount > 1)
            Result += "." + Digits.substr(1);
        Result += "E" + std::to_string(Exponent);
    } else if (Point <= 0) {
        // 0.00012 has the digits 12 and Point -3, so three zeros go between the point and the
        // digits.
        Result += "0." + AnsiString(static_cast<std::size_t>(-Point), '0') + Digits;
    } else if (DigitCount <= Point) {
        // Whole numbers get back the zeros dropped above: 1500 has the digits 15 and Point 4, so
        // two zeros follow.
        Result += Digits + AnsiString(static_cast<std::size_t>(Point - DigitCount), '0');
    } else {
        Result +=
            Digits.substr(0, static_cast<std::size_t>(Point)) + "." + Digits.substr(static_cast<std::size_t>(Point));
    }
    return Result;
}

double StorageTextToFloat(std::string_view Text) {
    const AnsiString Trimmed = Trim(Text);
    std::string_view S = Trimmed;
    // from_chars accepts a minus sign but no plus, so a leading plus is taken off first.
    if (!S.empty() && S.front() == '+')
        S.remove_prefix(1);
    double Value = 0;
    // from_chars ignores the locale and reads INF, -INF and NAN as well, so what
    // FloatToStorageText writes can be read back.
    auto [End, Error] = std::from_chars(S.data(), S.data() + S.size(), Value);
    // The whole text must be used up: "1.5x" and "1,5" raise, as do an empty text and a number out
    // of the range of a double.
    if (S.empty() || Error != std::errc() || End != S.data() + S.size())
        throw EConvertError(Format("'%s' is not a valid floating point value", {Text}));
    return Value;
}

// Picks the typed getter by kind and turns its value into text. Kinds without a text form give an
// empty string here, whereas SetPropText raises for them.
AnsiString GetPropText(const TObject* Instance, const TPropInfo* Prop) {
    switch (Prop->Kind()) {
    case tkInteger:
    case tkInt64:
        return std::to_string(GetOrdProp(Instance, Prop));
    case tkChar:
        return AnsiString(1, static_cast<char>(GetOrdProp(Instance, Prop)));
    case tkEnumeration:
        return GetEnumName(Prop->PropType(), static_cast<int>(GetOrdProp(Instance, Prop)));
    case tkSet:
        return SetToString(Prop->PropType(), static_cast<std::uint64_t>(GetOrdProp(Instance, Prop)));
    case tkFloat:
        return FloatToStorageText(GetFloatProp(Instance, Prop), FloatTypePrecision(Prop->FloatType()));
    case tkString:
        return GetStrProp(Instance, Prop);
    case tkVariant:
        return GetVariantProp(Instance, Prop).AsString();
    case tkClass:
        // A component is stored by its name. A null reference and an object that is no component
        // both give an empty text.
        if (Prop->IsComponentReference())
            if (auto* C = static_cast<const TComponent*>(GetObjectProp(Instance, Prop)))
                return C->Name();
        return {};
    case tkMethod:
    case tkUnknown:
        break;
    }
    return {};
}

// Converts the text by kind and hands the value to the typed setter, which applies the range and
// read-only checks. Text that cannot be converted raises before the property is touched.
void SetPropText(TObject* Instance, const TPropInfo* Prop, std::string_view Text) {
    switch (Prop->Kind()) {
    case tkInteger:
    case tkInt64:
        SetOrdProp(Instance, Prop, TextToOrdinal(Prop, Text));
        return;
    case tkChar:
        if (Text.empty())
            detail::RaiseInvalidPropertyValue();
        // Only the first character counts. The unsigned cast keeps bytes above 127 positive: 0xE9
        // is passed as 233, not -23.
        SetOrdProp(Instance, Prop, static_cast<unsigned char>(Text.front()));
        return;
    case tkEnumeration: {
        const int Value = GetEnumValue(Prop->PropType(), Text);
        // The test for -1 is needed here because GetEnumValue reports an unknown name only through
        // its result.
        if (Value < 0)
            detail::RaiseInvalidPropertyValue();
        SetOrdProp(Instance, Prop, Value);
        return;
    }
    case tkSet:
        SetOrdProp(Instance, Prop, static_cast<Int64>(StringToSet(Prop->PropType(), Text)));
        return;
    case tkFloat:
        SetFloatProp(Instance, Prop, StorageTextToFloat(Text));
        return;
    case tkString:
        SetStrProp(Instance, Prop, AnsiString(Text));
        return;
    case tkVariant:
        SetVariantProp(Instance, Prop, TVariant(AnsiString(Text)));
        return;
    case tkClass:
        if (Prop->IsComponentReference()) {
            TComponent* Target = nullptr;
            // An empty text clears the reference; a name that is not found raises, so the old
            // reference stays.
            if (!Text.empty() && !(Target = FindReferencedComponent(Instance, Text)))
                detail::RaiseInvalidPropertyValue();
            SetObjectProp(Instance, Prop, Target);
            return;
        }
        break;
    case tkMethod:
    case tkUnknown:
        break;
    }
    // Reached by the kinds that break out above: methods, unknown kinds and objects that are not
    // components.
    InvalidPropertyType(Prop);
}

AnsiString GetPropText(const TObject* Instance, std::string_view PropName) {
    return GetPropText(Instance, FindPropInfo(Instance, PropName));
}

// The property is looked up first, so a name that is not published raises before the text is
// looked at.
void SetPropText(TObject* Instance, std::string_view PropName, std::string_view Text) {
    SetPropText(Instance, FindPropInfo(Instance, PropName), Text);
}
