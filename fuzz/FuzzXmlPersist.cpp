// The XML persistence on any document: a collection file, an object's elements and a variant's text.
// Reading raises only conversion and XML errors; what was read, written and read again is written
// the same way again, item for item and byte for byte.
// Input: the document.
#include "app/XMLVariants.h"
#include "app/XmlCollections.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Strings.h"

// Runs one document through three independent round trips: a colour collection, a sample object
// with published properties, and a variant. Each check loads the input, writes it, loads that text
// into a fresh object and compares. A refused first load ends the check quietly, while the last
// load of each check is unguarded, so an exception there escapes and counts as a failure.
enum TFuzzShade : std::uint8_t { fsNone, fsLight, fsDark };
QUILL_ENUM(TFuzzShade, "fsNone", "fsLight", "fsDark");

namespace {

class TFuzzChild : public TXMLObject {
    QUILL_CLASS(TFuzzChild, TXMLObject)

public:
    AnsiString Title;
};

// A property of every kind the readers convert.
class TFuzzSample : public TXMLObject {
    QUILL_CLASS(TFuzzSample, TXMLObject)

public:
    int Count = 0;
    int Color = 0;
    Int64 Big = 0;
    char Mark = 'x';
    TFuzzShade Shade = fsNone;
    TSet<TFuzzShade> Shades;
    bool Enabled = false;
    double Ratio = 0;
    float Scale = 0;
    double Stamp = 0;
    double Hour = 0;
    AnsiString Caption;
    AnsiString Markup;
    AnsiString Blob;
    TVariant Value;
    TFuzzChild ChildObject;
    TStringList LinesObject;

    // The pointer leads into this object, so the caller must not free it. The property has a
    // getter and no setter, so a reader can fill the child but not replace it.
    TFuzzChild* Child() const { return const_cast<TFuzzChild*>(&ChildObject); }
    TStringList* Lines() const { return const_cast<TStringList*>(&LinesObject); }
};

} // namespace

QUILL_PUBLISHED(TFuzzChild, Property("Title", &TFuzzChild::Title, &TFuzzChild::Title));
// Fields of one C++ type are told apart by the optional type name: Count and Color are both int,
// and Ratio, Stamp and Hour are all double.
QUILL_PUBLISHED(TFuzzSample, Property("Count", &TFuzzSample::Count, &TFuzzSample::Count),
                Property("Color", &TFuzzSample::Color, &TFuzzSample::Color, "XMLRGBTColor"),
                Property("Big", &TFuzzSample::Big, &TFuzzSample::Big),
                Property("Mark", &TFuzzSample::Mark, &TFuzzSample::Mark),
                Property("Shade", &TFuzzSample::Shade, &TFuzzSample::Shade),
                Property("Shades", &TFuzzSample::Shades, &TFuzzSample::Shades),
                Property("Enabled", &TFuzzSample::Enabled, &TFuzzSample::Enabled),
                Property("Ratio", &TFuzzSample::Ratio, &TFuzzSample::Ratio),
                Property("Scale", &TFuzzSample::Scale, &TFuzzSample::Scale),
                Property("Stamp", &TFuzzSample::Stamp, &TFuzzSample::Stamp, "TDateTime"),
                Property("Hour", &TFuzzSample::Hour, &TFuzzSample::Hour, "TTime"),
                Property("Caption", &TFuzzSample::Caption, &TFuzzSample::Caption),
                Property("Markup", &TFuzzSample::Markup, &TFuzzSample::Markup, "XMLString"),
                Property("Blob", &TFuzzSample::Blob, &TFuzzSample::Blob, "XMLMIMEString"),
                Property("Value", &TFuzzSample::Value, &TFuzzSample::Value), Property("Child", &TFuzzSample::Child),
                Property("Lines", &TFuzzSample::Lines));

namespace {

// Reading may fail only as a conversion of a value does; anything else escapes and stops the run.
template <class F> bool ReadsOrRefuses(F Read) {
    // The handlers are empty so that control drops to the return of false.
    try {
        Read();
        return true;
    } catch (const EConvertError&) {
    } catch (const EVariantError&) {
    } catch (const EXMLException&) {
    }
    return false;
}

void CheckCollection(std::string_view Document) {
    TColorShemeCollection First;
    if (!ReadsOrRefuses([&] { First.SetRootXML(Document); }))
        return;
    const AnsiString Written = First.GetRootXML();
    TColorShemeCollection Second;
    Second.SetRootXML(Written);
    FUZZ_CHECK(Second.Count() == First.Count());
    // Names are compared with the trimmed original, because surrounding blanks do not survive the
    // trip: " a " comes back as "a".
    for (int I = 0; I < First.Count(); ++I)
        FUZZ_CHECK(Second.GetItemByIndex(I)->f_name == Trim(First.GetItemByIndex(I)->f_name));
    TColorShemeCollection Third;
    // The byte comparison starts from the second writing, since the first may still hold blanks
    // that reading drops.
    Third.SetRootXML(Second.GetRootXML());
    FUZZ_CHECK(Third.GetRootXML() == Second.GetRootXML());
}

void CheckObject(std::string_view Document) {
    TFuzzSample First;
    if (!ReadsOrRefuses([&] { First.SetXML(Document); }))
        return;
    TFuzzSample Second;
    // Text written from the first object may still be refused as a conversion; only what the
    // second object writes must load without an exception.
    if (!ReadsOrRefuses([&] { Second.SetXML(First.GetXML()); }))
        return;
    TFuzzSample Third;
    Third.SetXML(Second.GetXML());
    FUZZ_CHECK(Third.GetXML() == Second.GetXML());
}

void CheckVariant(std::string_view Document) {
    TVariant First;
    if (!ReadsOrRefuses([&] { XMLTextToVariant(Document, First); }))
        return;
    TVariant Second;
    XMLTextToVariant(VariantToXMLText(First), Second);
    // The written texts are compared, not the variants themselves.
    FUZZ_CHECK(VariantToXMLText(Second) == VariantToXMLText(First));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Document(reinterpret_cast<const char*>(Data), Size);
    CheckCollection(Document);
    CheckObject(Document);
    CheckVariant(Document);
    return 0;
}
