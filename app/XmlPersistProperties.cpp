// Published properties as XML element texts, by the kind and declared type name of each, and the
// element walk that sets them back.
#include "app/Base64.h"
#include "app/XMLVariants.h"
#include "app/XmlPersist.h"
#include "platform/core/Strings.h"

#include <cmath>
#include <limits>

namespace {

// Declared type names that change how a value is written.
constexpr std::string_view ColorTypeName = "XMLRGBTColor";
// These names select the encoding in both directions, so the writing and reading branches for a
// name must change together. This one passes text through as it stands, the next one uses Base64.
constexpr std::string_view MarkupTypeName = "XMLString";
constexpr std::string_view MimeTypeName = "XMLMIMEString";
constexpr std::string_view DateTimeTypeName = "TDateTime";
constexpr std::string_view TimeTypeName = "TTime";
constexpr std::string_view DateTypeName = "TDate";

bool IsType(const TPropInfo* Prop, std::string_view TypeName) noexcept {
    return SameText(Prop->TypeName(), TypeName);
}

// Date and time texts follow the regional formats, so they read back correctly only under formats
// that agree with those used for writing.
AnsiString FloatToXMLText(const TPropInfo* Prop, double Value) {
    if (IsType(Prop, DateTimeTypeName))
        return DateTimeToStr(Value);
    if (IsType(Prop, TimeTypeName))
        return TimeToStr(Value);
    if (IsType(Prop, DateTypeName))
        return DateToStr(Value);
    return FloatToStr(Value);
}

// Expects text that is already unescaped. The range test is written as a negated comparison so
// that NaN, for which every comparison is false, is refused for a single along with values such as
// 1e39.
double XMLTextToFloat(const TPropInfo* Prop, std::string_view Text) {
    if (IsType(Prop, DateTimeTypeName))
        return StrToDateTime(Text);
    if (IsType(Prop, TimeTypeName))
        return StrToTime(Text);
    if (IsType(Prop, DateTypeName))
        return StrToDate(Text);
    const double Value = StrToFloat(Text);
    // A single cannot hold every double; such a value is refused rather than stored out of range.
    if (Prop->FloatType() == ftSingle && !(std::fabs(Value) <= std::numeric_limits<float>::max()))
        throw EConvertError(Format("'%s' is out of the range of a single", {Text}));
    return Value;
}

AnsiString ObjectToXMLText(TObject* Object) {
    // A missing object becomes an empty element, which XMLTextToProperty ignores on reading.
    if (!Object)
        return {};
    if (dynamic_cast<IXMLPersistent*>(Object))
        return InterfaceToXMLText(Object);
    if (auto* Collection = As<TXMLCollection>(Object))
        return Collection->GetXML();
    if (auto* Item = As<TXMLCollectionItem>(Object))
        return Item->GetXML();
    if (auto* Persistent = As<TXMLObject>(Object))
        return Persistent->GetXML();
    // Must come before the TStrings test: a TXMLList is a string list as well and would otherwise
    // be written as comma text, losing its own properties.
    if (auto* List = As<TXMLList>(Object))
        return List->GetXML();
    if (auto* Strings = As<TStrings>(Object))
        return EscapeXMLText(Strings->CommaText());
    return {};
}

// Tests the classes in the same order as ObjectToXMLText, so that an object is read by the
// counterpart of what wrote it. An object of no listed class is left alone.
void XMLTextToObject(TObject* Object, std::string_view Text) {
    if (dynamic_cast<IXMLPersistent*>(Object))
        XMLTextToInterface(Text, Object);
    else if (auto* Collection = As<TXMLCollection>(Object))
        Collection->SetXML(Text);
    else if (auto* Item = As<TXMLCollectionItem>(Object))
        Item->SetXML(Text);
    else if (auto* Persistent = As<TXMLObject>(Object))
        Persistent->SetXML(Text);
    else if (auto* List = As<TXMLList>(Object))
        List->SetXML(Text);
    else if (auto* Strings = As<TStrings>(Object))
        Strings->SetCommaText(UnescapeXMLText(Text));
}

// The bits a set property can hold: one per value of its element type.
std::uint64_t SetTypeMask(const TPropInfo* Prop) noexcept {
    const TTypeInfo* Elements = Prop->PropType()->CompType;
    // Without element type information all 64 bits are allowed.
    const std::size_t Count = Elements ? Elements->EnumNames.size() : 64;
    // Three element values give (1 << 3) - 1 = 7, so a stored 13 is cut down to 5. A count of 64
    // is handled apart because shifting a 64-bit value by 64 is undefined.
    return Count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << Count) - 1;
}

void SetOrdinalFromXMLText(TObject* Instance, const TPropInfo* Prop, std::string_view Text) {
    // Unescaping also trims, so the number and name conversions below see no surrounding blanks or
    // line breaks.
    const AnsiString Value = UnescapeXMLText(Text);
    switch (Prop->Kind()) {
    case tkInteger:
        // A color text "$FF8000" is swapped back to 0x0080FF, the reverse of what
        // PropertyToXMLText does.
        SetOrdProp(Instance, Prop, IsType(Prop, ColorTypeName) ? SwapRedBlue(StrToInt(Value)) : StrToInt64(Value));
        break;
    case tkSet:
        // Bits beyond the element type are dropped silently, so a set never receives members its
        // type lacks.
        SetOrdProp(Instance, Prop,
                   static_cast<Int64>(static_cast<std::uint64_t>(StrToInt64(Value)) & SetTypeMask(Prop)));
        break;
    case tkInt64:
        SetOrdProp(Instance, Prop, StrToInt64(Value));
        break;
    // The cast to unsigned char keeps bytes from 128 to 255 from turning into negative ordinals.
    case tkChar:
        // An empty text (a saved blank or control character, trimmed away) leaves the value.
        if (!Value.empty())
            SetOrdProp(Instance, Prop, static_cast<unsigned char>(Value[0]));
        break;
    case tkEnumeration:
        // A name the type does not have leaves the value.
        if (const int Ordinal = GetEnumValue(Prop->PropType(), Value); Ordinal >= 0)
            SetOrdProp(Instance, Prop, Ordinal);
        break;
    default:
        break;
    }
}

// Markup text is stored exactly as found, neither decoded nor trimmed; only the last branch undoes
// EscapeXMLText.
void SetStringFromXMLText(TObject* Instance, const TPropInfo* Prop, std::string_view Text) {
    if (IsType(Prop, MarkupTypeName))
        SetStrProp(Instance, Prop, AnsiString(Text));
    else if (IsType(Prop, MimeTypeName))
        SetStrProp(Instance, Prop, Base64DecodeText(Text));
    else
        SetStrProp(Instance, Prop, UnescapeXMLText(Text));
}

// Fills the object the property already holds and never creates or replaces one, so content for a
// null object is dropped.
void FillObjectFromXMLText(TObject* Instance, const TPropInfo* Prop, std::string_view Text) {
    TObject* Object = GetObjectProp(Instance, Prop);
    if (!Object)
        return;
    try {
        XMLTextToObject(Object, Text);
    } catch (const Exception& E) {
        // Nested objects wrap the message once per level, innermost first: "((bad)Error with
        // property - Inner)Error with property - Outer". Callers see EXMLException here, even when
        // the cause was an EConvertError.
        throw EXMLException("(" + E.Message() + ")Error with property - " + Prop->Name());
    }
}

} // namespace

AnsiString PropertyToXMLText(const TObject* Instance, const TPropInfo* Prop) {
    switch (Prop->Kind()) {
    case tkInteger:
        // The color 0x0080FF is written as "$FF8000", red first, and the "$" marks it as
        // hexadecimal for StrToInt.
        if (IsType(Prop, ColorTypeName))
            return "$" + IntToHex(SwapRedBlue(static_cast<int>(GetOrdProp(Instance, Prop))), 6);
        return IntToStr(GetOrdProp(Instance, Prop));
    // A set is stored as the number of its bits: members 0 and 2 give 5. Reordering the element
    // type changes what saved numbers mean.
    case tkSet:
        return IntToStr(GetOrdProp(Instance, Prop));
    case tkInt64:
        return IntToStr(GetOrdProp(Instance, Prop));
    case tkChar:
        return EscapeXMLText(AnsiString(1, static_cast<char>(GetOrdProp(Instance, Prop))));
    // Stored by name, so a saved value survives reordering of the type but not renaming of its
    // values.
    case tkEnumeration:
        return EscapeXMLText(GetEnumName(Prop->PropType(), static_cast<int>(GetOrdProp(Instance, Prop))));
    case tkFloat:
        return FloatToXMLText(Prop, GetFloatProp(Instance, Prop));
    case tkString: {
        const AnsiString Value = GetStrProp(Instance, Prop);
        if (IsType(Prop, MarkupTypeName))
            return Value;
        if (IsType(Prop, MimeTypeName))
            return Base64EncodeText(Value);
        return EscapeXMLText(Value);
    }
    // The object's own elements are nested unescaped, which lets the element walk descend into
    // them on reading.
    case tkClass:
        return ObjectToXMLText(GetObjectProp(Instance, Prop));
    case tkVariant:
        return VariantToXMLText(GetVariantProp(Instance, Prop));
    default:
        return {};
    }
}

void XMLTextToProperty(TObject* Instance, const TPropInfo* Prop, std::string_view Text) {
    // An empty element never overwrites anything, so a string saved empty leaves the current value
    // in place on reading.
    if (!Prop || Text.empty())
        return;
    // Objects are handled before the read-only test because their contents are filled in and the
    // property itself is not assigned.
    if (Prop->Kind() == tkClass) {
        FillObjectFromXMLText(Instance, Prop, Text);
        return;
    }
    if (Prop->IsReadOnly())
        return;
    switch (Prop->Kind()) {
    case tkString:
        SetStringFromXMLText(Instance, Prop, Text);
        break;
    case tkFloat:
        SetFloatProp(Instance, Prop, XMLTextToFloat(Prop, UnescapeXMLText(Text)));
        break;
    case tkVariant: {
        // Text goes to XMLTextToVariant without unescaping here, unlike for the float and ordinal
        // kinds.
        TVariant Value = GetVariantProp(Instance, Prop);
        XMLTextToVariant(Text, Value);
        SetVariantProp(Instance, Prop, Value);
        break;
    }
    default:
        SetOrdinalFromXMLText(Instance, Prop, Text);
        break;
    }
}

AnsiString ObjectToXML(const TObject* Instance) {
    AnsiString Result;
    for (const TPropInfo* Prop : GetPropList(Instance->ClassType(), tkProperties))
        Result += "<" + Prop->Name() + ">" + PropertyToXMLText(Instance, Prop) + "</" + Prop->Name() + ">\r\n";
    return Result;
}

// Two positions start each round at the same place: one search finds the tag name, the other takes
// that element whole. In "<A>1</A><B>2</B>" the first round yields A and "1" and moves both to 9,
// where B starts.
void WalkXMLElements(std::string_view Text,
                     const std::function<void(const AnsiString& Tag, const AnsiString& Content)>& OnElement) {
    int TagPosition = 1;
    int ElementPosition = 1;
    do {
        const AnsiString Tag = ExtractTextBetween(Text, "<", ">", TagPosition);
        // A missing end tag sets ElementPosition to 0, which ends the loop after this tag is
        // handed on.
        const AnsiString Content = ExtractElementText(Text, Tag, ElementPosition);
        if (!Tag.empty())
            OnElement(Tag, Content);
        // Resumes after the end tag instead of inside the content, so nested elements are not
        // reported as siblings.
        TagPosition = ElementPosition;
    } while (TagPosition >= 1 && TagPosition <= static_cast<int>(Text.size()));
}

void XMLToObject(TObject* Instance, std::string_view Text) {
    WalkXMLElements(Text, [Instance](const AnsiString& Tag, const AnsiString& Content) {
        XMLTextToProperty(Instance, GetPropInfo(Instance, Tag), Content);
    });
}

AnsiString InterfaceToXMLText(TObject* Instance) {
    // The cast of a null pointer is null, so a null instance gives an empty text.
    auto* Persistent = dynamic_cast<IXMLPersistent*>(Instance);
    return Persistent ? Persistent->GetXML() : AnsiString();
}

void XMLTextToInterface(std::string_view Text, TObject* Instance) {
    if (auto* Persistent = dynamic_cast<IXMLPersistent*>(Instance))
        Persistent->SetXML(AnsiString(Text));
}
