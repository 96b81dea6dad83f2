// Published properties: per-class tables of named properties with their kind, declared type name,
// reader and writer, found by name without regard to case and read and written as typed values or
// as text, always through the declared reader and writer so that their side effects happen.
//
// Declaring (in the class's .cpp, one entry per property; inherited properties come for free):
//
//     QUILL_ENUM(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient");
//     QUILL_PUBLISHED(TPanel,
//         Property("Align", &TPanel::Align, &TPanel::SetAlign),
//         Property("Color", &TPanel::Color, &TPanel::SetColor, "TColor"),
//         Property("Items", &TPanel::Items),                 // read-only
//         Property("OnClick", &TPanel::OnClick));            // an event: listed, never read or written
//
// QUILL_PUBLISHED registers the table when the program starts; put it in the .cpp that defines the
// class's out-of-line members (a static library links that file only when something in it is
// used). QUILL_ENUM goes next to the enumeration (at global scope, in the header) and names its
// values in ordinal order. The reader is a public const member function or data member; the writer a
// member function taking the value, a data member, or absent. A type name given last replaces the
// C++ type's own (a colour held in an int is "TColor", a date held in a double "TDateTime").
#pragma once

#include "platform/core/Components.h"
#include "platform/core/Events.h"
#include "platform/core/Variants.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

enum TTypeKind : std::uint8_t {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkVariant,
    tkInt64
};
using TTypeKinds = TSet<TTypeKind>;
inline constexpr TTypeKinds tkAny = TTypeKinds::FromBits((1u << (tkInt64 + 1)) - 1);
// Everything but events.
inline constexpr TTypeKinds tkProperties = tkAny - TTypeKinds{tkMethod};

// The width of a float type, which decides how many significant digits its text keeps.
enum TFloatType : std::uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// What is known of a property's type. Enumerations carry their value names (ordinals from 0),
// sets their element enumeration, classes their class.
struct TTypeInfo {
    TTypeKind Kind = tkUnknown;
    AnsiString Name;
    std::vector<AnsiString> EnumNames;
    const TTypeInfo* CompType = nullptr;
    TFloatType FloatType = ftDouble;
    TClass ClassType = nullptr;
};

// The type information of a C++ type. Specialised for the built-in kinds below and, through
// QUILL_ENUM, for each enumeration; a type of one's own that stands for another kind (say an
// integer type) specialises it the same way.
template <class T> struct TTypeOf;

template <class T> const TTypeInfo* TypeInfo() {
    return TTypeOf<std::remove_cvref_t<T>>::Info();
}

// Value names of an enumeration: the name of Value ("" outside the type), and the value of a name
// compared without regard to case (-1 when none).
AnsiString GetEnumName(const TTypeInfo* Info, int Value);
int GetEnumValue(const TTypeInfo* Info, std::string_view Name);
// Sets as text: "[a,b]" in ordinal order, "[]" when empty. Reading takes words separated by
// blanks, commas and square brackets and skips words that name no element.
AnsiString SetToString(const TTypeInfo* SetInfo, std::uint64_t Bits, bool Brackets = true);
std::uint64_t StringToSet(const TTypeInfo* SetInfo, std::string_view Text);

namespace detail {

struct TPropValue;

// Reads and writes one property of an instance through the declared member functions.
class TPropAccess {
public:
    virtual ~TPropAccess() = default;
    virtual void Get(const TObject* Instance, TPropValue& Value) const = 0;
    virtual void Set(TObject* Instance, const TPropValue& Value) const = 0;
    virtual bool Writable() const noexcept = 0;
};

} // namespace detail

// One published property.
class TPropInfo {
public:
    TPropInfo(const char* Name, const TTypeInfo* PropType, const char* TypeName,
              std::shared_ptr<const detail::TPropAccess> Access, TClass AccessClass);

    const AnsiString& Name() const noexcept { return fName; }
    const TTypeInfo* PropType() const noexcept { return fPropType; }
    TTypeKind Kind() const noexcept { return fPropType->Kind; }
    // The declared type name: the one given with the declaration, else the C++ type's.
    const AnsiString& TypeName() const noexcept { return fTypeName; }
    // Floats: the width the declared type name stands for ("Single", "Extended", "Currency" ...).
    TFloatType FloatType() const noexcept { return fFloatType; }
    bool IsWritable() const noexcept { return fAccess && fAccess->Writable(); }
    bool IsReadOnly() const noexcept { return !IsWritable(); }
    // A class property whose class is a component: a reference, stored by the component's name.
    bool IsComponentReference() const noexcept;

    const detail::TPropAccess* Access() const noexcept { return fAccess.get(); }
    // The class whose members the reader and writer are; every instance passed in inherits from it.
    TClass AccessClass() const noexcept { return fAccessClass; }

private:
    AnsiString fName;
    const TTypeInfo* fPropType;
    AnsiString fTypeName;
    TFloatType fFloatType;
    std::shared_ptr<const detail::TPropAccess> fAccess;
    TClass fAccessClass;
};

using TPropList = std::vector<const TPropInfo*>;

// Every published property of the class, inherited ones included (a class may publish a property
// again under an inherited name; its own wins), of the given kinds, in storage order: names
// compared byte by byte with the case bit (0x20) cleared, a prefix before the longer name.
TPropList GetPropList(TClass AClass, TTypeKinds Kinds = tkAny);
// The property of that name (without regard to case); null when there is none.
const TPropInfo* GetPropInfo(TClass AClass, std::string_view Name);
const TPropInfo* GetPropInfo(const TObject* Instance, std::string_view Name);
// As GetPropInfo but raises EPropertyError "Property %s does not exist".
const TPropInfo* FindPropInfo(const TObject* Instance, std::string_view Name);
bool IsPublishedProp(const TObject* Instance, std::string_view Name);

// Typed access. Each raises EPropertyError "Invalid property type: %s" when the property is not
// of a fitting kind, and the setters "Property is read-only" without a writer.
// Ordinal kinds: integer, char, enumeration (ordinal), set (bits), Int64.
Int64 GetOrdProp(const TObject* Instance, const TPropInfo* Prop);
void SetOrdProp(TObject* Instance, const TPropInfo* Prop, Int64 Value);
double GetFloatProp(const TObject* Instance, const TPropInfo* Prop);
void SetFloatProp(TObject* Instance, const TPropInfo* Prop, double Value);
AnsiString GetStrProp(const TObject* Instance, const TPropInfo* Prop);
void SetStrProp(TObject* Instance, const TPropInfo* Prop, const AnsiString& Value);
// Raises EPropertyError "Invalid property value" for an object that is not of the property's class.
TObject* GetObjectProp(const TObject* Instance, const TPropInfo* Prop);
void SetObjectProp(TObject* Instance, const TPropInfo* Prop, TObject* Value);
TVariant GetVariantProp(const TObject* Instance, const TPropInfo* Prop);
void SetVariantProp(TObject* Instance, const TPropInfo* Prop, const TVariant& Value);

// Text access, the form that storage and translation use:
//   integer, Int64  decimal (reading also takes "$" hex)     char      the one character
//   enumeration     the value's name ("True"/"False")         set       "[a,b]"
//   float           up to 7/15/18/19 significant digits by width, always with "."
//   string          the text                                  variant   its text (read as a string)
//   class           a component reference: the component's Name ("" for none); reading looks the
//                   name up among the components of the instance's owner, then of that owner's
//                   owners. Other objects have no text ("").
//   method          no text; writing raises.
// Writing raises EPropertyError "Invalid property value" for an unknown enumeration name, an
// empty char text or a component name that is not found, and EConvertError for a number that
// does not convert.
AnsiString GetPropText(const TObject* Instance, const TPropInfo* Prop);
void SetPropText(TObject* Instance, const TPropInfo* Prop, std::string_view Text);
AnsiString GetPropText(const TObject* Instance, std::string_view PropName);
void SetPropText(TObject* Instance, std::string_view PropName, std::string_view Text);

// Float text as storage writes it: general format with Precision significant digits and "." as
// the decimal separator whatever the locale; and back (blanks around it allowed; raises
// EConvertError).
AnsiString FloatToStorageText(double Value, int Precision);
double StorageTextToFloat(std::string_view Text);
// The significant digits a float of this width keeps in text: 7, 15, 18, 18, 19.
int FloatTypePrecision(TFloatType FloatType) noexcept;

// ---- Declarations ------------------------------------------------------------------------------

namespace detail {

struct TPropValue {
    Int64 Ord = 0;
    double Float = 0;
    AnsiString Str;
    TObject* Object = nullptr;
    TVariant Variant;
};

[[noreturn]] void RaiseInvalidPropertyValue();
AnsiString TypeNameFromScope(const char* QualifiedName);
TTypeInfo MakeEnumInfo(const char* QualifiedName, std::initializer_list<const char*> Names);

template <class T> struct TValueTraits;

// Which channel of TPropValue a C++ type travels in, and how it converts.
template <class T>
requires(std::is_integral_v<T> || std::is_enum_v<T>) struct TValueTraits<T> {
    static void Put(TPropValue& V, T Value) { V.Ord = static_cast<Int64>(Value); }
    static T Take(const TPropValue& V) { return static_cast<T>(V.Ord); }
};
template <class E> struct TValueTraits<TSet<E>> {
    static void Put(TPropValue& V, TSet<E> Value) { V.Ord = static_cast<Int64>(Value.Bits()); }
    static TSet<E> Take(const TPropValue& V) { return TSet<E>::FromBits(static_cast<std::uint64_t>(V.Ord)); }
};
template <class T>
requires std::is_floating_point_v<T>
struct TValueTraits<T> {
    static void Put(TPropValue& V, T Value) { V.Float = static_cast<double>(Value); }
    static T Take(const TPropValue& V) { return static_cast<T>(V.Float); }
};
template <> struct TValueTraits<AnsiString> {
    static void Put(TPropValue& V, const AnsiString& Value) { V.Str = Value; }
    static const AnsiString& Take(const TPropValue& V) { return V.Str; }
};
template <> struct TValueTraits<TVariant> {
    static void Put(TPropValue& V, const TVariant& Value) { V.Variant = Value; }
    static const TVariant& Take(const TPropValue& V) { return V.Variant; }
};
template <class T>
requires std::is_base_of_v<TObject, T>
struct TValueTraits<T*> {
    static void Put(TPropValue& V, T* Value) { V.Object = const_cast<std::remove_const_t<T>*>(Value); }
    static T* Take(const TPropValue& V) {
        if (V.Object && !V.Object->InheritsFrom(T::StaticClass()))
            RaiseInvalidPropertyValue();
        return static_cast<T*>(V.Object);
    }
};

template <class M> struct TMemberOf;
template <class C, class M> struct TMemberOf<M C::*> { using Class = C; };

// Reader kinds: a member function returning the value (or a reference to it; one that is not
// declared const still only reads), or a data member. Writer kinds: a member function taking the
// value, a data member, or none.
template <class G> struct TReader {
    using Class = typename TMemberOf<G>::Class;
    static decltype(auto) Read(const Class* Obj, G Get) {
        if constexpr (std::is_member_function_pointer_v<G>)
            return (const_cast<Class*>(Obj)->*Get)();
        else
            return (Obj->*Get);
    }
    using Value = std::remove_cvref_t<decltype(Read(nullptr, G{}))>;
};

template <class C, class V, class S> void Write(C* Obj, S Set, const V& Value) {
    if constexpr (std::is_member_object_pointer_v<S>)
        Obj->*Set = Value;
    else
        (Obj->*Set)(Value);
}

template <class G, class S> class TMemberAccess final : public TPropAccess {
public:
    using Class = typename TReader<G>::Class;
    using Value = typename TReader<G>::Value;

    TMemberAccess(G Get, S Set) : fGet(Get), fSet(Set) {}

    void Get(const TObject* Instance, TPropValue& V) const override {
        TValueTraits<Value>::Put(V, TReader<G>::Read(static_cast<const Class*>(Instance), fGet));
    }
    void Set(TObject* Instance, const TPropValue& V) const override {
        if constexpr (!std::is_null_pointer_v<S>)
            Write(static_cast<Class*>(Instance), fSet, TValueTraits<Value>::Take(V));
    }
    bool Writable() const noexcept override { return !std::is_null_pointer_v<S>; }

private:
    G fGet;
    S fSet;
};

// An event property: listed with kind method, never read or written.
class TMethodAccess final : public TPropAccess {
public:
    void Get(const TObject*, TPropValue&) const override {}
    void Set(TObject*, const TPropValue&) const override {}
    bool Writable() const noexcept override { return false; }
};

template <class T> struct IsEvent : std::false_type {};
template <class Sig> struct IsEvent<TEvent<Sig>> : std::true_type {};

// A property as written in QUILL_PUBLISHED, before it is registered with its class.
struct TPropDecl {
    const char* Name;
    const TTypeInfo* PropType;
    const char* TypeName;
    std::shared_ptr<const TPropAccess> Access;
    TClass AccessClass;
};

void RegisterPublished(TClass AClass, std::initializer_list<TPropDecl> Props);

struct TPublishedRegistrar {
    TPublishedRegistrar(TClass AClass, std::initializer_list<TPropDecl> Props) { RegisterPublished(AClass, Props); }
};

} // namespace detail

template <class G, class S = std::nullptr_t>
detail::TPropDecl Property(const char* Name, G Get, S Set = nullptr, const char* TypeName = nullptr) {
    using Value = typename detail::TReader<G>::Value;
    using Class = typename detail::TReader<G>::Class;
    if constexpr (detail::IsEvent<Value>::value) {
        static const TTypeInfo MethodInfo{tkMethod, "TMethod", {}, nullptr, ftDouble, nullptr};
        return {Name, &MethodInfo, TypeName, std::make_shared<detail::TMethodAccess>(), Class::StaticClass()};
    } else {
        return {Name, TypeInfo<Value>(), TypeName, std::make_shared<detail::TMemberAccess<G, S>>(Get, Set),
                Class::StaticClass()};
    }
}

#define QUILL_PP_CAT2(A, B) A##B
#define QUILL_PP_CAT(A, B) QUILL_PP_CAT2(A, B)

// Registers the published properties of Class (see the top of this file).
#define QUILL_PUBLISHED(Class, ...)                                                                                    \
    namespace {                                                                                                        \
    const detail::TPublishedRegistrar QUILL_PP_CAT(QuillPublished, __COUNTER__)(Class::StaticClass(), {__VA_ARGS__});  \
    }                                                                                                                  \
    static_assert(true)

// Names the values of an enumeration in ordinal order (at global scope).
#define QUILL_ENUM(Enum, ...)                                                                                          \
    template <> struct TTypeOf<Enum> {                                                                                 \
        static const TTypeInfo* Info() {                                                                               \
            static const TTypeInfo Info = detail::MakeEnumInfo(#Enum, {__VA_ARGS__});                                  \
            return &Info;                                                                                              \
        }                                                                                                              \
    }

// ---- Type information of the built-in kinds ----------------------------------------------------

namespace detail {
const char* IntegerTypeName(std::size_t Size, bool Signed) noexcept;
}

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) struct TTypeOf<T> {
    static const TTypeInfo* Info() {
        static const TTypeInfo Info{sizeof(T) == 8 ? tkInt64 : tkInteger,
                                    detail::IntegerTypeName(sizeof(T), std::is_signed_v<T>),
                                    {},
                                    nullptr,
                                    ftDouble,
                                    nullptr};
        return &Info;
    }
};

#define QUILL_SIMPLE_TYPE(Type, Kind, Name, Float)                                                                     \
    template <> struct TTypeOf<Type> {                                                                                 \
        static const TTypeInfo* Info() {                                                                               \
            static const TTypeInfo Info{Kind, Name, {}, nullptr, Float, nullptr};                                      \
            return &Info;                                                                                              \
        }                                                                                                              \
    }

QUILL_SIMPLE_TYPE(char, tkChar, "Char", ftDouble);
QUILL_SIMPLE_TYPE(float, tkFloat, "Single", ftSingle);
QUILL_SIMPLE_TYPE(double, tkFloat, "Double", ftDouble);
QUILL_SIMPLE_TYPE(AnsiString, tkString, "AnsiString", ftDouble);
QUILL_SIMPLE_TYPE(TVariant, tkVariant, "Variant", ftDouble);
#undef QUILL_SIMPLE_TYPE

template <> struct TTypeOf<bool> { static const TTypeInfo* Info(); };

// A set's type name is its element type's with "s" (TFontStyle gives TFontStyles); declare
// another with the property where it differs.
template <class E> struct TTypeOf<TSet<E>> {
    static const TTypeInfo* Info() {
        static const TTypeInfo Info{tkSet, TypeInfo<E>()->Name + "s", {}, TypeInfo<E>(), ftDouble, nullptr};
        return &Info;
    }
};

template <class T>
requires std::is_base_of_v<TObject, T>
struct TTypeOf<T*> {
    static const TTypeInfo* Info() {
        static const TTypeInfo Info{tkClass, T::StaticClass()->Name, {}, nullptr, ftDouble, T::StaticClass()};
        return &Info;
    }
};
