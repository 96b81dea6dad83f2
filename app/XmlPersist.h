// Persistence of published properties as flat runs of XML elements: the text primitives that find
// elements by their literal tags, the escaping of values, property conversion by kind, and the
// objects, string lists and collections that write and read themselves that way.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/DateTime.h"
#include "platform/core/Properties.h"
#include "platform/core/StringLists.h"

#include <functional>
#include <string_view>

class TStream;

QUILL_EXCEPTION(EXMLException, Exception);
QUILL_EXCEPTION(EXMLIOException, EXMLException);

// An object held in a published object property that persists itself through its own XML text.
// It is asked before any of the classes below.
class IXMLPersistent {
public:
    virtual AnsiString GetXML() = 0;
    virtual void SetXML(const AnsiString& Text) = 0;

protected:
    ~IXMLPersistent() = default;
};

// ---- Text primitives (1-based positions, 0 means "not found") -------------------------------------

// The text between the first Opening at or after Position and the first Closing after it. On
// success Position moves just past Closing; otherwise the result is empty and Position is 0.
// Nothing is searched unless 1 <= Position < length of Text and both markers are non-empty.
AnsiString ExtractTextBetween(std::string_view Text, std::string_view Opening, std::string_view Closing, int& Position);
// The content of the element "<Tag>" ... "</Tag>" whose start tag is the first at or after
// Position, with nested elements of the same tag taken whole. On success Position moves past the
// end tag; otherwise it is 0.
AnsiString ExtractElementText(std::string_view Text, std::string_view Tag, int& Position);
// True for a processing instruction's text that begins with "?xml" (any case).
bool IsXMLDeclaration(std::string_view Tag) noexcept;
// The content of the top-level element named RootName (any case); a document type declaration,
// "?xml" instructions and elements before the root are passed over.
AnsiString FindRootElementText(std::string_view Document, std::string_view RootName);

// Every byte but the blank, letters, digits and ! , - . / : ; = [ \ ] _ becomes "&#xHH;".
AnsiString EscapeXMLText(std::string_view Text);
// <Tag>Content</Tag>, the content as it stands.
AnsiString XMLElement(std::string_view Tag, std::string_view Content);
// A "<![CDATA[" text loses that prefix and its last three characters and nothing else; any other
// text has its "&#xHH;" escapes decoded (EConvertError for ones that are not hexadecimal) and is
// trimmed of every byte up to the blank at both ends.
AnsiString UnescapeXMLText(std::string_view Text);

// The whole file up to its first zero byte; empty when it does not exist.
AnsiString LoadTextFromFile(std::string_view FileName);
// From the stream's position up to the first zero byte; EXMLIOException without a stream.
AnsiString LoadTextFromStream(TStream* Stream);
// Creates or replaces the file with the text's bytes, through the replace-safe writer.
void SaveTextToFile(std::string_view Text, std::string_view FileName);
// Writes the text at the start of the stream; EXMLIOException without a stream.
void SaveTextToStream(std::string_view Text, TStream* Stream);

// Exchanges the lowest and the third-lowest byte and clears the highest: 0x00BBGGRR <-> 0x00RRGGBB.
int SwapRedBlue(int Color) noexcept;

// Date and time texts in the user's regional formats (DateTimeToStr, DateToStr, TimeToStr) read
// back: the date's day, month and year in the order of ShortDateFormat, a time of hours, minutes
// and optional seconds with an optional AM/PM marker. EConvertError for anything else.
TDateTime StrToDateTime(std::string_view Text);
TDateTime StrToDate(std::string_view Text);
TDateTime StrToTime(std::string_view Text);

// ---- Property conversion ----------------------------------------------------------------------------

// One property as its element text, and back. Reading does nothing for no property or an empty
// text, and skips read-only properties other than objects (whose object is filled in).
AnsiString PropertyToXMLText(const TObject* Instance, const TPropInfo* Prop);
void XMLTextToProperty(TObject* Instance, const TPropInfo* Prop, std::string_view Text);
// One line "<Name>value</Name>" + CR LF per published property (events excluded), in list order.
AnsiString ObjectToXML(const TObject* Instance);
// Walks the elements of Text from its start, handing each non-empty tag and its content on; an
// element without its end tag is handed on with an empty content and ends the walk.
void WalkXMLElements(std::string_view Text,
                     const std::function<void(const AnsiString& Tag, const AnsiString& Content)>& OnElement);
// Walks the elements of Text and sets the property each tag names; unknown tags are ignored and an
// element without its end tag ends the walk.
void XMLToObject(TObject* Instance, std::string_view Text);
// The text of an object that persists itself; empty when it does not.
AnsiString InterfaceToXMLText(TObject* Instance);
void XMLTextToInterface(std::string_view Text, TObject* Instance);

// ---- Classes -------------------------------------------------------------------------------------

// A plain object that persists its published properties.
class TXMLObject : public TObject {
    QUILL_CLASS(TXMLObject, TObject)

public:
    virtual AnsiString GetXML();
    virtual void SetXML(std::string_view Text);
    // The class name without its first letter.
    virtual AnsiString ElementName() const;
    // SetXML of the content of the document's root element named ElementName.
    void SetRootXML(std::string_view Document);
};

// A string list that persists its strings (as "value" elements, unescaped) and its own published
// properties.
class TXMLList : public TStringList {
    QUILL_CLASS(TXMLList, TStringList)

public:
    virtual AnsiString GetXML();
    virtual void SetXML(std::string_view Text);
    virtual AnsiString ItemElementName() const { return "value"; }
    // The class name without its first and its last letter.
    virtual AnsiString ElementName() const;
};

// The element stem of a collection class name: from its second character up to just before the
// first "Collection"; empty when the name has none.
AnsiString CollectionElementStem(std::string_view ClassName);

class TXMLCollectionItem : public TCollectionItem {
    QUILL_CLASS(TXMLCollectionItem, TCollectionItem)

public:
    using TCollectionItem::TCollectionItem;

    virtual AnsiString GetXML();
    virtual void SetXML(std::string_view Text);
    virtual AnsiString ElementName() const { return CollectionElementStem(ClassName()); }
};

// A collection whose items persist as XML, stored in a file of its own:
// <?xml version = "1.0"?><Stem-list><Stem>item lines</Stem> CR LF ...</Stem-list>
class TXMLCollection : public TCollection {
    QUILL_CLASS(TXMLCollection, TCollection)

public:
    // Raises EInvalidOperation for an item class that is no TXMLCollectionItem.
    explicit TXMLCollection(TCollectionItemClass ItemClass);

    virtual AnsiString GetXML();
    virtual void SetXML(std::string_view Text);
    // The item class's stem.
    virtual AnsiString ItemElementName() const { return CollectionElementStem(ItemClass()->Name); }
    // The collection class's stem + "-list".
    virtual AnsiString ElementName() const;

    TXMLCollectionItem* Add() { return static_cast<TXMLCollectionItem*>(TCollection::Add()); }
    TXMLCollectionItem* GetItem(int Index) const { return static_cast<TXMLCollectionItem*>(Items(Index)); }

    AnsiString GetRootXML();
    void SetRootXML(std::string_view Document);
    // Replaces the items with the file's (none when it does not exist). When a value does not
    // convert, the items read before it stay, the damaged file is copied beside itself with ".bak"
    // added, and the conversion error goes on to the caller.
    void LoadFromFile(std::string_view FileName);
    void SaveToFile(std::string_view FileName);
};

// The XML declaration that starts every collection file.
inline constexpr std::string_view XMLDeclaration = "<?xml version = \"1.0\"?>";
