// Published properties: listing order, lookup, inheritance, read-only detection, and typed and
// text access for every kind through the declared readers and writers.
#include "platform/core/Properties.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The ordinals run from 0 to 2, so 3 is the first value the range checks must refuse.
enum TShade : std::uint8_t { shNone, shLight, shDark };
// The names stand in ordinal order, because the position in this list is what ties a name to its
// value: name 1 is "shLight".
QUILL_ENUM(TShade, "shNone", "shLight", "shDark");
using TShades = TSet<TShade>;

namespace {

// Persistent but not a component, so a property of this class is of kind tkClass without being a
// component reference.
class TFontish : public TPersistent {
    QUILL_CLASS(TFontish, TPersistent)
};

// Every kind of published property; each writer logs its call, so a test can see that text
// access goes through it.
class TWidget : public TComponent {
    QUILL_CLASS(TWidget, TComponent)

public:
    using TComponent::TComponent;

    // SetWidth, SetVisible and SetCaption add to this journal; the other writers only store their
    // value, so expected journals list just those three names.
    std::vector<std::string> Writes;

    int Width() const { return fWidth; }
    void SetWidth(int Value) {
        fWidth = Value;
        Writes.push_back("Width");
    }
    int Color() const { return fColor; }
    void SetColor(int Value) { fColor = Value; }
    Int64 Size() const { return fSize; }
    void SetSize(Int64 Value) { fSize = Value; }
    char Mark() const { return fMark; }
    void SetMark(char Value) { fMark = Value; }
    bool Visible() const { return fVisible; }
    void SetVisible(bool Value) {
        fVisible = Value;
        Writes.push_back("Visible");
    }
    TShade Shade() const { return fShade; }
    void SetShade(TShade Value) { fShade = Value; }
    TShades Shades() const { return fShades; }
    void SetShades(TShades Value) { fShades = Value; }
    double Ratio() const { return fRatio; }
    void SetRatio(double Value) { fRatio = Value; }
    float Scale() const { return fScale; }
    void SetScale(float Value) { fScale = Value; }
    double Stamp() const { return fStamp; }
    void SetStamp(double Value) { fStamp = Value; }
    const AnsiString& Caption() const { return fCaption; }
    void SetCaption(const AnsiString& Value) {
        fCaption = Value;
        Writes.push_back("Caption");
    }
    const TVariant& Value() const { return fValue; }
    void SetValue(const TVariant& V) { fValue = V; }
    TWidget* Buddy() const { return fBuddy; }
    void SetBuddy(TWidget* Value) { fBuddy = Value; }
    // The reader is const yet must give a mutable pointer, hence the cast. The font is a member of
    // the widget, so callers must not delete it or keep the pointer longer than the widget.
    TFontish* Font() const { return const_cast<TFontish*>(&fFont); }
    int Count() const { return 3; }
    // Published through the data member itself, with no reader or writer function. Its kind is
    // tkMethod, which keeps it out of a listing by tkProperties.
    TNotifyEvent OnClick;

private:
    int fWidth = 0;
    int fColor = 0;
    Int64 fSize = 0;
    // A space rather than a null character; ReadOnlyAndOtherKindsGiveTheirText reads this initial
    // value back as " ".
    char fMark = ' ';
    bool fVisible = true;
    TShade fShade = shNone;
    TShades fShades;
    double fRatio = 0;
    float fScale = 1;
    double fStamp = 0;
    AnsiString fCaption;
    TVariant fValue;
    // A reference only: the widget does not delete its buddy, and in the fixture the form owns
    // both.
    TWidget* fBuddy = nullptr;
    TFontish fFont;
};

// Each entry takes a name, a reader, an optional writer and an optional type name. Without a
// writer the property is read-only, as Font and Count are. Without a type name it is taken from
// the C++ type, so the int Width is "Integer" while the int Color is "TColor". The order here does
// not matter to GetPropList, which sorts.
QUILL_PUBLISHED(
    TWidget, Property("Width", &TWidget::Width, &TWidget::SetWidth),
    Property("Color", &TWidget::Color, &TWidget::SetColor, "TColor"),
    Property("Size", &TWidget::Size, &TWidget::SetSize), Property("Mark", &TWidget::Mark, &TWidget::SetMark),
    Property("Visible", &TWidget::Visible, &TWidget::SetVisible),
    Property("Shade", &TWidget::Shade, &TWidget::SetShade), Property("Shades", &TWidget::Shades, &TWidget::SetShades),
    Property("Ratio", &TWidget::Ratio, &TWidget::SetRatio), Property("Scale", &TWidget::Scale, &TWidget::SetScale),
    Property("Stamp", &TWidget::Stamp, &TWidget::SetStamp, "TDateTime"),
    Property("Caption", &TWidget::Caption, &TWidget::SetCaption),
    Property("Value", &TWidget::Value, &TWidget::SetValue), Property("Buddy", &TWidget::Buddy, &TWidget::SetBuddy),
    Property("Font", &TWidget::Font), Property("Count", &TWidget::Count), Property("OnClick", &TWidget::OnClick));

// Adds names that test the listing order, and publishes Caption again under its own type name.
class TFancyWidget : public TWidget {
    QUILL_CLASS(TFancyWidget, TWidget)

public:
    using TWidget::TWidget;
    int Tag2() const { return 0; }
    int Under = 0;
};

// Three names share the reader Tag2, since only the names matter to the order. "_Under" passes the
// same data member as reader and writer. The null writer makes Caption read-only in this class,
// although TWidget publishes it with one.
QUILL_PUBLISHED(TFancyWidget, Property("TagName", &TFancyWidget::Tag2), Property("tag", &TFancyWidget::Tag2),
                Property("_Under", &TFancyWidget::Under, &TFancyWidget::Under), Property("Z9", &TFancyWidget::Tag2),
                Property("Caption", &TWidget::Caption, nullptr, "TCaption"));

// Keeps the order of the list, so comparing the result also checks the sorting.
std::vector<std::string> Names(const TPropList& List) {
    std::vector<std::string> Result;
    for (const TPropInfo* P : List)
        Result.push_back(P->Name());
    return Result;
}

TEST(PublishedPropertiesTest, ListedInStorageOrderWithInheritedOnesAndWithoutEvents) {
    // Case bit cleared: digits before letters, "_" after "Z"; a prefix before the longer name. The
    // class's own "tag" hides the inherited "Tag".
    const std::vector<std::string> Expected = {"Buddy",   "Caption", "Color",   "Count",  "Font", "Mark",  "Name",
                                               "Ratio",   "Scale",   "Shade",   "Shades", "Size", "Stamp", "tag",
                                               "TagName", "Value",   "Visible", "Width",  "Z9",   "_Under"};
    // Caption is published by both classes but listed once, and OnClick is missing because
    // tkProperties leaves events out.
    EXPECT_EQ(Names(GetPropList(TFancyWidget::StaticClass(), tkProperties)), Expected);

    // The second argument selects by kind, so this set turns the listing round and leaves just the
    // event.
    const TPropList Events = GetPropList(TWidget::StaticClass(), {tkMethod});
    ASSERT_EQ(Names(Events), std::vector<std::string>{"OnClick"});
    EXPECT_EQ(Names(GetPropList(TComponent::StaticClass())), (std::vector<std::string>{"Name", "Tag"}));
}

TEST(PublishedPropertiesTest, LookupIgnoresCaseAndTheDerivedDeclarationWins) {
    TFancyWidget W(nullptr);
    // The search starts from the object's own class, so it meets TFancyWidget's Caption before the
    // one of TWidget.
    const TPropInfo* Caption = GetPropInfo(&W, "cAPTION");
    ASSERT_NE(Caption, nullptr);
    EXPECT_EQ(Caption->TypeName(), "TCaption");
    EXPECT_TRUE(Caption->IsReadOnly());
    // Asked through the base class, the same name still gives the base declaration; publishing it
    // again in a derived class changes nothing there.
    EXPECT_EQ(GetPropInfo(TWidget::StaticClass(), "caption")->TypeName(), "AnsiString");
    EXPECT_EQ(GetPropInfo(&W, "Captions"), nullptr);
    // Tag2 is the C++ name of a reader, not a published name, so it is not found. "TAG" matches
    // the published "tag".
    EXPECT_FALSE(IsPublishedProp(&W, "Tag2"));
    EXPECT_TRUE(IsPublishedProp(&W, "TAG"));
}

TEST(PublishedPropertiesTest, KindsTypeNamesAndWritability) {
    struct Case {
        const char* Name;
        TTypeKind Kind;
        const char* TypeName;
        bool Writable;
    };
    // A bool counts as an enumeration named Boolean. Font and Count are not writable for want of a
    // writer, and OnClick is not writable either. Name and Tag come from TComponent and are found
    // through the derived class.
    const Case Cases[] = {
        {"Width", tkInteger, "Integer", true},
        {"Color", tkInteger, "TColor", true},
        {"Size", tkInt64, "Int64", true},
        {"Mark", tkChar, "Char", true},
        {"Visible", tkEnumeration, "Boolean", true},
        {"Shade", tkEnumeration, "TShade", true},
        {"Shades", tkSet, "TShades", true},
        {"Ratio", tkFloat, "Double", true},
        {"Scale", tkFloat, "Single", true},
        {"Stamp", tkFloat, "TDateTime", true},
        {"Caption", tkString, "AnsiString", true},
        {"Value", tkVariant, "Variant", true},
        {"Buddy", tkClass, "TWidget", true},
        {"Font", tkClass, "TFontish", false},
        {"Count", tkInteger, "Integer", false},
        {"Name", tkString, "TComponentName", true},
        {"Tag", tkInteger, "Integer", true},
        {"OnClick", tkMethod, "TMethod", false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TPropInfo* P = GetPropInfo(TWidget::StaticClass(), C.Name);
        ASSERT_NE(P, nullptr);
        EXPECT_EQ(P->Kind(), C.Kind);
        EXPECT_EQ(P->TypeName(), C.TypeName);
        EXPECT_EQ(P->IsWritable(), C.Writable);
    }
    // TWidget descends from TComponent and TFontish only from TPersistent; both have kind tkClass,
    // so this flag is what tells them apart.
    EXPECT_TRUE(GetPropInfo(TWidget::StaticClass(), "Buddy")->IsComponentReference());
    EXPECT_FALSE(GetPropInfo(TWidget::StaticClass(), "Font")->IsComponentReference());
    // Single and Double share the kind tkFloat, so the width has to be asked for separately.
    EXPECT_EQ(GetPropInfo(TWidget::StaticClass(), "Scale")->FloatType(), ftSingle);
}

class PropertyTextTest : public ::testing::Test {
protected:
    // The form owns both widgets and frees them when the fixture goes, so the raw pointers below
    // need no delete.
    TComponent Form{nullptr};
    TWidget* W = new TWidget(&Form);
    TWidget* Other = new TWidget(&Form);

    // Component references are written and read as names, so the widgets must be named before a
    // test uses Buddy.
    void SetUp() override {
        W->SetName("W");
        Other->SetName("Other");
    }
};

TEST_F(PropertyTextTest, WrittenTextReadsBackInTheLibraryForm) {
    struct Case {
        const char* Name;
        const char* Written;
        const char* ReadBack;
    };
    // All rows run in order on the same widget, so a later row overwrites an earlier one and the
    // checks after the loop see the last. "$" marks hexadecimal: "$10" is 16, and "$FFFFFFFF"
    // fills all 32 bits and becomes -1. Numbers lose surrounding blanks, while Caption keeps them.
    // A set drops unknown names and reads back in ordinal order. Scale reads "0.1" although 0.1f
    // widened to double is about 0.10000000149.
    const Case Cases[] = {
        {"Width", "42", "42"},
        {"Width", " -7 ", "-7"},
        {"Width", "$10", "16"},
        {"Color", "$FFFFFFFF", "-1"},
        {"Size", "9000000000", "9000000000"},
        {"Mark", "xyz", "x"},
        {"Visible", "false", "False"},
        {"Visible", "TRUE", "True"},
        {"Shade", "SHDARK", "shDark"},
        {"Shades", "[shDark, bogus ,shNone]", "[shNone,shDark]"},
        {"Shades", "shLight", "[shLight]"},
        {"Shades", "[]", "[]"},
        {"Ratio", "0.1", "0.1"},
        {"Ratio", "-2.5e-7", "-2.5E-7"},
        {"Ratio", "1e20", "1E20"},
        {"Scale", "0.1", "0.1"},
        {"Stamp", "45000.25", "45000.25"},
        {"Caption", " a b ", " a b "},
        {"Value", "abc", "abc"},
        {"Buddy", "OTHER", "Other"},
        {"Buddy", "", ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Name) + " <- \"" + C.Written + "\"");
        SetPropText(W, C.Name, C.Written);
        EXPECT_EQ(GetPropText(W, C.Name), C.ReadBack);
    }
    // The values arrived through the writers, in the C++ types.
    EXPECT_EQ(W->Width(), 16);
    EXPECT_EQ(W->Color(), -1);
    EXPECT_EQ(W->Mark(), 'x');
    EXPECT_TRUE(W->Visible());
    EXPECT_EQ(W->Shades(), TShades{});
    EXPECT_FLOAT_EQ(W->Scale(), 0.1f);
    EXPECT_EQ(W->Buddy(), nullptr);
    // One entry for each row that wrote one of the logging properties: three for Width, two for
    // Visible, one for Caption. Reading the text back adds none.
    const std::vector<std::string> Writes = {"Width", "Width", "Width", "Visible", "Visible", "Caption"};
    EXPECT_EQ(W->Writes, Writes);
}

TEST_F(PropertyTextTest, ReadOnlyAndOtherKindsGiveTheirText) {
    // Reading needs no writer. A class property that is no component reference, and an event, give
    // empty text instead of raising.
    EXPECT_EQ(GetPropText(W, "Count"), "3");
    EXPECT_EQ(GetPropText(W, "Font"), "");
    EXPECT_EQ(GetPropText(W, "OnClick"), "");
    EXPECT_EQ(GetPropText(W, "Mark"), " ");
}

TEST_F(PropertyTextTest, BadTextRaisesAndLeavesTheValue) {
    // A value other than the default 0, so the check at the end would notice a refused text that
    // had reset Width.
    SetPropText(W, "Width", "5");
    struct Case {
        const char* Name;
        const char* Text;
        const char* Message;
    };
    // 4294967296 is 2^32, one more than 32 bits can hold, and the Size text exceeds the largest
    // Int64, about 9.2e18. Visible takes its names, not "1", and Ratio takes a dot, not a comma.
    // The last row clashes with the fixture's other widget, which has the same owner.
    const Case Cases[] = {
        {"Shade", "shPurple", "Invalid property value"},
        {"Visible", "1", "Invalid property value"},
        {"Mark", "", "Invalid property value"},
        {"Buddy", "Nobody", "Invalid property value"},
        {"Width", "12x", "'12x' is not a valid integer value"},
        {"Width", "4294967296", "'4294967296' is not a valid integer value"},
        {"Width", "", "'' is not a valid integer value"},
        {"Size", "99999999999999999999", "'99999999999999999999' is not a valid integer value"},
        {"Ratio", "1,5", "'1,5' is not a valid floating point value"},
        {"Count", "3", "Property is read-only"},
        {"OnClick", "Click", "Invalid property type: TMethod"},
        {"Font", "Arial", "Invalid property type: TFontish"},
        {"Missing", "1", "Property Missing does not exist"},
        {"Name", "Other", "A component named Other already exists"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Name) + " <- \"" + C.Text + "\"");
        try {
            SetPropText(W, C.Name, C.Text);
            // Unlike FAIL, this does not leave the test, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const Exception& E) {
            // Caught through the base class, so each row is judged by its message and not by the
            // exception's type.
            EXPECT_EQ(E.Message(), C.Message);
        }
    }
    EXPECT_EQ(W->Width(), 5);
    EXPECT_EQ(W->Shade(), shNone);
}

TEST_F(PropertyTextTest, ComponentReferenceNamesAreFoundUpTheOwnerChain) {
    // A widget owned by another widget still finds the form's components by name.
    auto* Inner = new TWidget(W);
    // W owns nothing but Inner, so the name can be found only by going on to W's own owner, the
    // form.
    SetPropText(Inner, "Buddy", "Other");
    EXPECT_EQ(Inner->Buddy(), Other);
}

TEST_F(PropertyTextTest, TypedAccessChecksKindsAndRanges) {
    const TPropInfo* Shade = GetPropInfo(W, "Shade");
    SetOrdProp(W, Shade, shLight);
    EXPECT_EQ(GetOrdProp(W, Shade), shLight);
    // 3 is one past shDark. The refusal comes before the writer stores anything, so Shade is still
    // shLight afterwards.
    EXPECT_THROW(SetOrdProp(W, Shade, 3), EPropertyError);
    EXPECT_EQ(W->Shade(), shLight);

    const TPropInfo* Shades = GetPropInfo(W, "Shades");
    SetOrdProp(W, Shades, 0xFF); // bits beyond the enumeration are dropped
    // Three values take three bits, so 0xFF is cut to 0x7.
    EXPECT_EQ(GetOrdProp(W, Shades), 0x7);

    // The typed functions do not convert between kinds: an integer is refused both as a float and
    // as a string, though GetPropText would give its text.
    EXPECT_THROW(GetFloatProp(W, GetPropInfo(W, "Width")), EPropertyError);
    EXPECT_THROW(GetStrProp(W, GetPropInfo(W, "Width")), EPropertyError);

    const TPropInfo* Buddy = GetPropInfo(W, "Buddy");
    // A component, but not a TWidget. The class is checked before the call, since SetBuddy would
    // otherwise receive a pointer of the wrong type.
    TComponent NotAWidget(nullptr);
    EXPECT_THROW(SetObjectProp(W, Buddy, &NotAWidget), EPropertyError);
    SetObjectProp(W, Buddy, Other);
    EXPECT_EQ(GetObjectProp(W, Buddy), Other);
    EXPECT_EQ(GetObjectProp(W, GetPropInfo(W, "Font")), W->Font());

    // The variant arrives with its own type, so 12 stays an integer and does not turn into text.
    SetVariantProp(W, GetPropInfo(W, "Value"), TVariant(12));
    EXPECT_EQ(GetVariantProp(W, GetPropInfo(W, "Value")).VarType(), varInteger);
    SetFloatProp(W, GetPropInfo(W, "Stamp"), 2.5);
    EXPECT_EQ(W->Stamp(), 2.5);
}

TEST(EnumTypeInfoTest, NamesValuesAndSetTexts) {
    const TTypeInfo* Shade = TypeInfo<TShade>();
    EXPECT_EQ(GetEnumName(Shade, 1), "shLight");
    // An ordinal out of range gives an empty name and, below, an unknown name gives -1; neither
    // raises, so callers must test the result.
    EXPECT_EQ(GetEnumName(Shade, 3), "");
    EXPECT_EQ(GetEnumValue(Shade, "SHLIGHT"), 1);
    EXPECT_EQ(GetEnumValue(Shade, "shPurple"), -1);
    EXPECT_EQ(GetEnumName(TypeInfo<bool>(), 1), "True");
    const TTypeInfo* Shades = TypeInfo<TShades>();
    // The last argument turns the brackets off; GetPropText shows sets with them.
    EXPECT_EQ(SetToString(Shades, TShades{shNone, shDark}.Bits(), false), "shNone,shDark");
    // Blanks, tabs and commas all separate names, empty items are skipped, and the order of the
    // names does not matter.
    EXPECT_EQ(StringToSet(Shades, "  shDark\tshLight,,"), (TShades{shLight, shDark}.Bits()));
}

TEST(StorageFloatTextTest, GeneralFormatWithDotAndTheWidthsDigits) {
    struct Case {
        double Value;
        int Precision;
        const char* Text;
        // Rows whose text was rounded to fewer digits than the value needs set this to false,
        // because parsing that text gives a different double.
        bool ReadsBackExactly = true;
    };
    // Precision counts significant digits. 123456789012345 just fits in 15, while 1e15 would need
    // 16 and switches to an exponent; so does 12345678 at 7 digits, rounded to 1.234568E7. Small
    // values switch between 0.0001 and 0.00001. Asking for 18 digits still gives "0.1" and not
    // 0.100000000000000006.
    const Case Cases[] = {
        {0, 15, "0"},
        {100, 15, "100"},
        {2.5, 15, "2.5"},
        {-0.1, 15, "-0.1"},
        {1.0 / 3, 7, "0.3333333", false},
        {1.0 / 3, 15, "0.333333333333333", false},
        {0.0001, 15, "0.0001"},
        {0.00001, 15, "1E-5"},
        {123456789012345.0, 15, "123456789012345"},
        {1e15, 15, "1E15"},
        {1234567.0, 7, "1234567"},
        {12345678.0, 7, "1.234568E7", false},
        {0.1, 18, "0.1"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(FloatToStorageText(C.Value, C.Precision), C.Text);
        if (C.ReadsBackExactly) {
            // Exact equality is meant here: the text must parse to the very same double, not to a
            // near one.
            EXPECT_EQ(StorageTextToFloat(C.Text), C.Value);
        }
    }
}

} // namespace
