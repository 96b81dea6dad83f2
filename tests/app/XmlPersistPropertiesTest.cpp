// Published properties as XML: every property kind written and read back, the declared type names
// that change the text, objects held in properties, the element walk's leniency, and the string
// lists that persist themselves.
#include "app/XmlPersist.h"

#include "platform/core/Strings.h"

#include <gtest/gtest.h>

#include <memory>

enum TXmlShade : std::uint8_t { xsNone, xsLight, xsDark };
// The names are listed in the order of the values and are the text stored for an enumeration:
// xsDark, value 2, is the third. A set is stored as a number with one bit for each value, so
// reordering the enumeration would change the stored sets.
QUILL_ENUM(TXmlShade, "xsNone", "xsLight", "xsDark");
using TXmlShades = TSet<TXmlShade>;

namespace {

class TXmlChild : public TXMLObject {
    QUILL_CLASS(TXmlChild, TXMLObject)

public:
    AnsiString Title;
    int Size = 0;
};

// The item's element name comes from the class name: the leading T and the ending CollectionItem
// are dropped, leaving XmlEntry. Renaming the class changes the XML.
class TXmlEntryCollectionItem : public TXMLCollectionItem {
    QUILL_CLASS(TXmlEntryCollectionItem, TXMLCollectionItem)

public:
    using TXMLCollectionItem::TXMLCollectionItem;
    AnsiString Text;
};

class TXmlEntryCollection : public TXMLCollection {
    QUILL_CLASS(TXmlEntryCollection, TXMLCollection)

public:
    // The item class passed here is what Add creates, which makes the static_casts to
    // TXmlEntryCollectionItem in the tests below valid.
    TXmlEntryCollection() : TXMLCollection(CollectionItemClass<TXmlEntryCollectionItem>()) {}
};

// Persists itself through its own text, as a foreign object would.
class TXmlForeign : public TObject, public IXMLPersistent {
    QUILL_CLASS(TXmlForeign, TObject)

public:
    AnsiString Received;
    AnsiString GetXML() override { return "<own>text</own>"; }
    void SetXML(const AnsiString& Text) override {
        // Lets a test provoke a failure inside a property's object just by choosing the element's
        // text.
        if (Text == "fail")
            throw EConvertError("bad foreign text");
        Received = Text;
    }
};

// Both an XML object and a self-persisting one: its own text wins.
class TXmlBoth : public TXMLObject, public IXMLPersistent {
    QUILL_CLASS(TXmlBoth, TXMLObject)

public:
    AnsiString Received;
    AnsiString GetXML() override { return "own"; }
    // Declaring this SetXML hides the functions of that name in TXMLObject, so the
    // using-declaration after it brings them back.
    void SetXML(const AnsiString& Text) override { Received = Text; }
    using TXMLObject::SetXML;
};

class TXmlHolder : public TXMLObject {
    QUILL_CLASS(TXmlHolder, TXMLObject)

public:
    TXmlBoth BothObject;
    TXmlBoth* Both() const { return const_cast<TXmlBoth*>(&BothObject); }
};

// Neither an XML object nor self-persisting, so there is nothing to write for it: its element is
// present but empty.
class TXmlOpaque : public TObject {
    QUILL_CLASS(TXmlOpaque, TObject)
};

class TXmlValues : public TXMLList {
    QUILL_CLASS(TXmlValues, TXMLList)

public:
    AnsiString Label;
};

// One published property of every kind.
class TXmlSample : public TXMLObject {
    QUILL_CLASS(TXmlSample, TXMLObject)

public:
    // Starts with one blank item, so that reading into a new sample shows whether the old items
    // are cleared: two items in the text have to give a count of 2, not 3.
    TXmlSample() {
        Items.Add();
        static_cast<TXmlEntryCollectionItem*>(Items.Items(0))->Text = "";
    }

    int Count = 0;
    int Color = 0;
    Int64 Big = 0;
    char Mark = 'x';
    TXmlShade Shade = xsNone;
    bool Enabled = false;
    TXmlShades Shades;
    double Ratio = 0;
    float Scale = 0;
    double Stamp = 0;
    double Hour = 0;
    double Day = 0;
    AnsiString Caption;
    AnsiString Markup;
    AnsiString Blob;
    TVariant Value;
    // Published with a getter and no setter. It is written like the others, but reading passes
    // over it and this default stays.
    AnsiString Version = "1.0";
    TNotifyEvent OnChange;

    TStringList LinesObject;
    TXmlChild ChildObject;
    TXmlEntryCollection Items;
    TXmlValues ValuesObject;
    TXmlForeign ForeignObject;
    TXmlOpaque OpaqueObject;
    // Stays null, to show that a property without an object is written as an empty element.
    TXmlChild* MissingObject = nullptr;

    // An object property is published through its getter alone: reading fills the object the
    // getter returns and does not replace it. The getter is const, so const_cast is needed to hand
    // out a member that can be changed. That is valid as long as the sample itself is not declared
    // const.
    TStringList* Lines() const { return const_cast<TStringList*>(&LinesObject); }
    TXmlChild* Child() const { return const_cast<TXmlChild*>(&ChildObject); }
    TXmlEntryCollection* Entries() const { return const_cast<TXmlEntryCollection*>(&Items); }
    TXmlValues* Values() const { return const_cast<TXmlValues*>(&ValuesObject); }
    TXmlForeign* Foreign() const { return const_cast<TXmlForeign*>(&ForeignObject); }
    TXmlOpaque* Opaque() const { return const_cast<TXmlOpaque*>(&OpaqueObject); }
};

// Names in an order the storage order changes: "ab" after "A" and "Ab", "b" last.
class TXmlOrdered : public TXMLObject {
    QUILL_CLASS(TXmlOrdered, TXMLObject)

public:
    AnsiString b, ab, A;
};

} // namespace

QUILL_PUBLISHED(TXmlChild, Property("Title", &TXmlChild::Title, &TXmlChild::Title),
                Property("Size", &TXmlChild::Size, &TXmlChild::Size));
QUILL_PUBLISHED(TXmlEntryCollectionItem,
                Property("Text", &TXmlEntryCollectionItem::Text, &TXmlEntryCollectionItem::Text));
QUILL_PUBLISHED(TXmlValues, Property("Label", &TXmlValues::Label, &TXmlValues::Label));
QUILL_PUBLISHED(TXmlHolder, Property("Both", &TXmlHolder::Both));
QUILL_PUBLISHED(TXmlOrdered, Property("b", &TXmlOrdered::b, &TXmlOrdered::b),
                Property("ab", &TXmlOrdered::ab, &TXmlOrdered::ab), Property("A", &TXmlOrdered::A, &TXmlOrdered::A));
// The optional last argument is the declared type name, which selects another text for the same
// C++ type. Ratio and Stamp are both double, but Stamp is written as a date and time. Of the three
// strings, Caption is escaped, Markup goes out as raw XML and Blob as Base64.
QUILL_PUBLISHED(TXmlSample, Property("Count", &TXmlSample::Count, &TXmlSample::Count),
                Property("Color", &TXmlSample::Color, &TXmlSample::Color, "XMLRGBTColor"),
                Property("Big", &TXmlSample::Big, &TXmlSample::Big),
                Property("Mark", &TXmlSample::Mark, &TXmlSample::Mark),
                Property("Shade", &TXmlSample::Shade, &TXmlSample::Shade),
                Property("Enabled", &TXmlSample::Enabled, &TXmlSample::Enabled),
                Property("Shades", &TXmlSample::Shades, &TXmlSample::Shades),
                Property("Ratio", &TXmlSample::Ratio, &TXmlSample::Ratio),
                Property("Scale", &TXmlSample::Scale, &TXmlSample::Scale),
                Property("Stamp", &TXmlSample::Stamp, &TXmlSample::Stamp, "TDateTime"),
                Property("Hour", &TXmlSample::Hour, &TXmlSample::Hour, "TTime"),
                Property("Day", &TXmlSample::Day, &TXmlSample::Day, "TDate"),
                Property("Caption", &TXmlSample::Caption, &TXmlSample::Caption),
                Property("Markup", &TXmlSample::Markup, &TXmlSample::Markup, "XMLString"),
                Property("Blob", &TXmlSample::Blob, &TXmlSample::Blob, "XMLMIMEString"),
                Property("Value", &TXmlSample::Value, &TXmlSample::Value), Property("Version", &TXmlSample::Version),
                Property("OnChange", &TXmlSample::OnChange), Property("Lines", &TXmlSample::Lines),
                Property("Child", &TXmlSample::Child), Property("Entries", &TXmlSample::Entries),
                Property("Values", &TXmlSample::Values), Property("Foreign", &TXmlSample::Foreign),
                Property("Opaque", &TXmlSample::Opaque), Property("Missing", &TXmlSample::MissingObject));

namespace {

// ExtractElementText counts positions from 1. Position is local, so each call searches from the
// start and the tags can be asked for in any order. The text comes back as it stands in the XML,
// with its references still encoded.
AnsiString ElementOf(const AnsiString& Xml, const char* Tag) {
    int Position = 1;
    return ExtractElementText(Xml, Tag, Position);
}

// The values set here differ from the sample's defaults, so a property that is not read back
// cannot pass unnoticed.
void Fill(TXmlSample& S) {
    S.Count = -42;
    S.Color = 0x0000FF; // pure red in the platform's order
    S.Big = -9000000000LL;
    S.Mark = '<';
    S.Shade = xsDark;
    S.Enabled = true;
    S.Shades = {xsNone, xsDark};
    S.Ratio = 0.1;
    // The nearest single is 1 + 2^-23, the first one above 1. Too few digits in the text would
    // turn it into 1.
    S.Scale = 1.00000012f;
    S.Stamp = EncodeDate(2026, 12, 13) + EncodeTime(1, 2, 3, 0);
    S.Hour = EncodeTime(23, 59, 58, 0);
    S.Day = EncodeDate(2000, 2, 29);
    S.Caption = "Tom & <Jerry>";
    S.Markup = "<b>bold</b>";
    // The length has to be given: built from the literal alone, the string would end at its first
    // byte, which is zero.
    S.Blob = std::string("\0\x01<>&\xFF", 6);
    S.Value = TVariant("a<b");
    S.Version = "2.0";
    S.LinesObject.SetCommaText("one,\"two words\",three");
    S.ChildObject.Title = "inner";
    S.ChildObject.Size = 7;
    static_cast<TXmlEntryCollectionItem*>(S.Items.Items(0))->Text = "first";
    static_cast<TXmlEntryCollectionItem*>(S.Items.Add())->Text = "second";
    S.ValuesObject.Label = "label";
    S.ValuesObject.Add("<i>raw</i>");
    S.ValuesObject.Add("two");
}

TEST(XmlPersistProperties, EveryKindIsWrittenAsItsElementText) {
    TXmlSample S;
    Fill(S);
    const AnsiString Xml = S.GetXML();
    struct TCase {
        const char* Tag;
        AnsiString Text;
    };
    // Some texts are derived. Color holds red in its lowest byte, and the text puts red first, so
    // 0x0000FF becomes $FF0000. Shades has bits 0 and 2 set, 1 + 4 = 5. Blob's bytes 00 01 3C give
    // AAE8 and 3E 26 FF give Pib/, with no padding because 6 divides by 3.
    const TCase Cases[] = {
        {"Count", "-42"},
        {"Color", "$FF0000"},
        {"Big", "-9000000000"},
        {"Mark", "&#x3C;"},
        {"Shade", "xsDark"},
        {"Enabled", "True"},
        {"Shades", "5"},
        {"Ratio", "0.1"},
        {"Stamp", DateTimeToStr(S.Stamp)},
        {"Hour", TimeToStr(S.Hour)},
        {"Day", DateToStr(S.Day)},
        {"Caption", "Tom &#x26; &#x3C;Jerry&#x3E;"},
        {"Markup", "<b>bold</b>"},
        {"Blob", "AAE8Pib/"},
        {"Value", "<VariantType>256</VariantType><VariantData>a&#x3C;b</VariantData>"},
        {"Version", "2.0"},
        {"Lines", "one,&#x22;two words&#x22;,three"},
        {"Child", "<Size>7</Size>\r\n<Title>inner</Title>\r\n"},
        {"Entries", "<XmlEntry><Text>first</Text>\r\n</XmlEntry>\r\n<XmlEntry><Text>second</Text>\r\n</XmlEntry>\r\n"},
        {"Values", "<Label>label</Label>\r\n<value><i>raw</i></value>\r\n<value>two</value>\r\n"},
        {"Foreign", "<own>text</own>"},
        {"Opaque", ""},
        {"Missing", ""},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Tag);
        EXPECT_EQ(ElementOf(Xml, C.Tag), C.Text);
    }
    EXPECT_EQ(Xml.find("OnChange"), AnsiString::npos);  // events are never written
    EXPECT_EQ(Xml.substr(0, 18), "<Big>-9000000000</"); // ascending by name
}

TEST(XmlPersistProperties, ElementsFollowTheStorageOrderOfNames) {
    TXmlOrdered O;
    O.A = "1";
    // Published as b, ab, A and written as A, ab, b. The two strings left empty still get their
    // elements.
    EXPECT_EQ(O.GetXML(), "<A>1</A>\r\n<ab></ab>\r\n<b></b>\r\n");
}

TEST(XmlPersistProperties, EveryKindReadsBackIntoAFreshObject) {
    TXmlSample Written;
    Fill(Written);
    TXmlSample Read;
    Read.SetXML(Written.GetXML());
    EXPECT_EQ(Read.Count, -42);
    EXPECT_EQ(Read.Color, 0x0000FF);
    EXPECT_EQ(Read.Big, -9000000000LL);
    EXPECT_EQ(Read.Mark, '<');
    EXPECT_EQ(Read.Shade, xsDark);
    EXPECT_TRUE(Read.Enabled);
    EXPECT_EQ(Read.Shades, (TXmlShades{xsNone, xsDark}));
    // Exact comparison is meant here and for Scale: the decimal text must have enough digits to
    // give back the same number. The date and time values below are allowed the few units of
    // rounding that EXPECT_DOUBLE_EQ accepts.
    EXPECT_EQ(Read.Ratio, 0.1);
    EXPECT_EQ(Read.Scale, 1.00000012f);
    EXPECT_DOUBLE_EQ(Read.Stamp, Written.Stamp);
    EXPECT_DOUBLE_EQ(Read.Hour, Written.Hour);
    EXPECT_DOUBLE_EQ(Read.Day, Written.Day);
    EXPECT_EQ(Read.Caption, "Tom & <Jerry>");
    EXPECT_EQ(Read.Markup, "<b>bold</b>");
    EXPECT_EQ(Read.Blob, Written.Blob);
    EXPECT_EQ(Read.Value, TVariant("a<b"));
    EXPECT_EQ(Read.Version, "1.0"); // read-only: skipped
    EXPECT_EQ(Read.LinesObject.CommaText(), Written.LinesObject.CommaText());
    EXPECT_EQ(Read.ChildObject.Title, "inner");
    EXPECT_EQ(Read.ChildObject.Size, 7);
    // An ASSERT, since the next line takes item 1 and casts it.
    ASSERT_EQ(Read.Items.Count(), 2);
    EXPECT_EQ(static_cast<TXmlEntryCollectionItem*>(Read.Items.Items(1))->Text, "second");
    EXPECT_EQ(Read.ValuesObject.Label, "label");
    ASSERT_EQ(Read.ValuesObject.Count(), 2);
    EXPECT_EQ(Read.ValuesObject[0], "<i>raw</i>");
    EXPECT_EQ(Read.ForeignObject.Received, "<own>text</own>");
}

TEST(XmlPersistProperties, ReadingTrimsValuesAndLeavesPropertiesWithoutContent) {
    struct TCase {
        const char* Xml;
        const char* Caption;
        int Count;
    };
    // References are decoded before trimming, so encoded blanks vanish too, and the result is
    // stored as an empty string. An element with nothing between its tags is different: it leaves
    // the old value. CDATA is neither trimmed nor decoded. An attribute, an unclosed element or a
    // comment ends the walk without an error, and what was read before it stays.
    const TCase Cases[] = {
        {"<Caption>  spaced  </Caption>", "spaced", 5},
        {"<Caption>&#x20;&#x0D;&#x0A;</Caption>", "", 5}, // only blanks and line ends
        {"<Caption></Caption><Count></Count>", "old", 5}, // empty contents leave values
        {"<Caption><![CDATA[ <raw> &#x41; ]]></Caption>", " <raw> &#x41; ", 5},
        {"<caption>any case</caption><COUNT>$10</COUNT>", "any case", 16},
        {"<Unknown>x</Unknown><Caption>after</Caption>", "after", 5}, // unknown tags are passed over
        {"<Count>7</Count><Caption x=\"1\">no</Caption><Caption>late</Caption>", "old", 7}, // the walk stops
        {"<Count>8</Count><Caption>unclosed", "old", 8},
        {"<Count>9</Count><!-- c --><Caption>late</Caption>", "old", 9},
        {"\r\n<Count>3</Count>\r\n<Caption>c</Caption>\r\n", "c", 3},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Xml);
        TXmlSample S;
        // Known starting values tell apart "set to empty" and "left alone", which would look the
        // same on a new sample.
        S.Caption = "old";
        S.Count = 5;
        XMLToObject(&S, C.Xml);
        EXPECT_EQ(S.Caption, C.Caption);
        EXPECT_EQ(S.Count, C.Count);
    }
}

TEST(XmlPersistProperties, TextsOutsideTheTypeNeitherFailNorStore) {
    TXmlSample S;
    S.Shade = xsLight;
    S.Mark = 'q';
    // An unknown enumeration name is ignored, and the blank for Mark is trimmed to nothing, so
    // there is no character to store. For Shades the bits outside the type are dropped: 255 & 7 =
    // 7. Enabled accepts true in lower case although the writer produces True.
    XMLToObject(&S, "<Shade>xsPurple</Shade><Mark>&#x20;</Mark><Shades>255</Shades><Enabled>true</Enabled>");
    EXPECT_EQ(S.Shade, xsLight);
    EXPECT_EQ(S.Mark, 'q');
    EXPECT_EQ(S.Shades.Bits(), 7u); // only the type's three values
    EXPECT_TRUE(S.Enabled);
}

TEST(XmlPersistProperties, ConversionFailuresReachTheCallerAfterEarlierValuesAreSet) {
    struct TCase {
        const char* Xml;
        const char* Message;
    };
    // Caption comes first in each text, so it shows that values set before the failure are not
    // rolled back. The message has to contain the text that failed, which is how a user can find
    // it in the file.
    const TCase Cases[] = {
        {"<Caption>set</Caption><Count>many</Count>", "many"},
        {"<Caption>set</Caption><Ratio>1,2,3</Ratio>", "1,2,3"},
        {"<Caption>set</Caption><Stamp>yesterday</Stamp>", "yesterday"},
        {"<Caption>set</Caption><Count>&#xQQ;</Count>", "QQ"},
        {"<Caption>set</Caption><Scale>1e39</Scale>", "1e39"}, // beyond a single
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Xml);
        TXmlSample S;
        try {
            XMLToObject(&S, C.Xml);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& E) {
            EXPECT_NE(E.Message().find(C.Message), AnsiString::npos) << E.Message();
        }
        EXPECT_EQ(S.Caption, "set");
    }
}

// Errors in simple properties reach the caller as EConvertError. Errors inside an object property
// arrive as EXMLException instead, with the inner message in parentheses followed directly by the
// property name.
TEST(XmlPersistProperties, AFailureInsideAnObjectNamesTheProperty) {
    TXmlSample S;
    try {
        XMLToObject(&S, "<Foreign>fail</Foreign>");
        ADD_FAILURE() << "no exception";
    } catch (const EXMLException& E) {
        EXPECT_EQ(E.Message(), "(bad foreign text)Error with property - Foreign");
    }
    try {
        // The name given is that of the object property, Child, while the inner message mentions
        // the bad text but not Size.
        XMLToObject(&S, "<Child><Size>big</Size></Child>");
        ADD_FAILURE() << "no exception";
    } catch (const EXMLException& E) {
        EXPECT_EQ(E.Message(), "('big' is not a valid integer value)Error with property - Child");
    }
}

TEST(XmlPersistProperties, AnObjectThatPersistsItselfIsAskedBeforeItsClass) {
    TXmlHolder Holder;
    // TXmlBoth publishes nothing, so written as an XML object it would be empty; "own" proves that
    // its GetXML was used. On reading it gets the element's content as it stands, markup included.
    EXPECT_EQ(Holder.GetXML(), "<Both>own</Both>\r\n");
    Holder.SetXML("<Both><x>1</x></Both>");
    EXPECT_EQ(Holder.BothObject.Received, "<x>1</x>");
}

TEST(XmlPersistProperties, ObjectsAndListsFindTheirRootInADocument) {
    TXmlChild Child;
    // The root is looked for among the top-level elements and in any letter case. The XmlChild
    // inside Other is therefore passed over, and xmlchild after it is taken.
    Child.SetRootXML("<?xml version = \"1.0\"?><Other><XmlChild>no</XmlChild></Other>"
                     "<xmlchild><Title>t</Title><Size>3</Size></xmlchild>");
    EXPECT_EQ(Child.Title, "t");
    EXPECT_EQ(Child.Size, 3);
    EXPECT_EQ(Child.ElementName(), "XmlChild");

    TXmlValues Values;
    // The element name of a list drops the leading T and the final s of its class name: TXmlValues
    // gives XmlValue.
    EXPECT_EQ(Values.ElementName(), "XmlValue");
    Values.Add("stale");
    // Items need the exact tag value, so VALUE is not one, whereas the property Label is found as
    // label. Item texts keep their outer blanks, unlike property values. The "stale" entry is gone
    // because reading clears the list first.
    Values.SetXML("<VALUE>not an item</VALUE><value> kept as is </value><label>l</label>");
    ASSERT_EQ(Values.Count(), 1);
    EXPECT_EQ(Values[0], " kept as is ");
    EXPECT_EQ(Values.Label, "l");
}

} // namespace
