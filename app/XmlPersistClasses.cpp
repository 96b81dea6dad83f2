// The objects, string lists and collections that write and read themselves as XML.
#include "app/XmlPersist.h"

#include "platform/core/Files.h"

namespace {

// Sets the published property Tag names on Instance; nothing happens when there is none.
void SetOwnProperty(TObject* Instance, const AnsiString& Tag, const AnsiString& Content) {
    // GetPropInfo's result goes on unchecked, because XMLTextToProperty returns at once for a null
    // property.
    XMLTextToProperty(Instance, GetPropInfo(Instance, Tag), Content);
}

// Keeps a copy of a file that did not load, so that saving what did load loses nothing for good.
// The load's own error is the one to report, so a copy that cannot be made is not reported.
void KeepDamagedFile(std::string_view FileName) noexcept {
    try {
        // The bytes are read from disk again instead of reusing the loaded text, which ends at the
        // first zero byte. For "list.xml" the copy is "list.xml.bak".
        SaveFileSafely(AnsiString(FileName) + ".bak", LoadFileBytes(FileName));
    } catch (...) {
    }
}

} // namespace

// "TNoteCollection" gives "Note", and so does "TNoteCollectionItem", since the search stops at the
// first "Collection". A collection class and its item class therefore share a stem when they are
// named alike.
AnsiString CollectionElementStem(std::string_view ClassName) {
    const std::size_t Found = ClassName.find("Collection");
    // A name that starts with "Collection" has to leave here too: Found - 1 would wrap around and
    // the result would be the rest of the name.
    if (Found == std::string_view::npos || Found < 1)
        return {};
    return AnsiString(ClassName.substr(1, Found - 1));
}

// ---- TXMLObject ----------------------------------------------------------------------------------

AnsiString TXMLObject::GetXML() {
    return ObjectToXML(this);
}

void TXMLObject::SetXML(std::string_view Text) {
    XMLToObject(this, Text);
}

AnsiString TXMLObject::ElementName() const {
    return AnsiString(std::string_view(ClassName()).substr(1));
}

// Both calls are virtual, so a descendant changes the root tag or the reading by overriding
// ElementName or SetXML. With an empty content no property is touched.
void TXMLObject::SetRootXML(std::string_view Document) {
    SetXML(FindRootElementText(Document, ElementName()));
}

// ---- TXMLList ------------------------------------------------------------------------------------

AnsiString TXMLList::GetXML() {
    AnsiString Result = ObjectToXML(this);
    // The strings follow the list's own properties as siblings at the same level, so SetXML can
    // tell them apart by tag only.
    for (int I = 0; I < Count(); ++I)
        Result += XMLElement(ItemElementName(), Strings(I)) + "\r\n";
    return Result;
}

void TXMLList::SetXML(std::string_view Text) {
    TStringsUpdate Update(*this);
    // Only the strings are replaced. A published property whose element is absent from Text keeps
    // its value.
    Clear();
    const AnsiString ItemTag = ItemElementName();
    WalkXMLElements(Text, [this, &ItemTag](const AnsiString& Tag, const AnsiString& Content) {
        // The item tag is tested first, so an element with that name becomes a string even if a
        // property has the same name.
        if (Tag == ItemTag)
            Add(Content);
        else
            SetOwnProperty(this, Tag, Content);
    });
}

AnsiString TXMLList::ElementName() const {
    const std::string_view Name = ClassName();
    // "TNames" gives "Name". Names under two characters are caught first because size() - 2 would
    // wrap around.
    return Name.size() < 2 ? AnsiString() : AnsiString(Name.substr(1, Name.size() - 2));
}

// ---- TXMLCollectionItem --------------------------------------------------------------------------

AnsiString TXMLCollectionItem::GetXML() {
    return ObjectToXML(this);
}

void TXMLCollectionItem::SetXML(std::string_view Text) {
    XMLToObject(this, Text);
}

// ---- TXMLCollection ------------------------------------------------------------------------------

TXMLCollection::TXMLCollection(TCollectionItemClass ItemClass) : TCollection(ItemClass) {
    // Add and GetItem downcast with static_cast and no check of their own, so this test is what
    // makes those casts valid.
    if (!ItemClass.Class || !ItemClass.Class->InheritsFrom(TXMLCollectionItem::StaticClass()))
        throw EInvalidOperation("An XML collection holds XML collection items only");
}

AnsiString TXMLCollection::GetXML() {
    AnsiString Result = ObjectToXML(this);
    const AnsiString ItemTag = ItemElementName();
    for (int I = 0; I < Count(); ++I)
        Result += XMLElement(ItemTag, GetItem(I)->GetXML()) + "\r\n";
    return Result;
}

void TXMLCollection::SetXML(std::string_view Text) {
    TCollectionUpdate Update(*this);
    Clear();
    const AnsiString ItemTag = ItemElementName();
    // An item joins the collection before its content is read. If a value in it does not convert,
    // the exception leaves that item in place with the properties set so far.
    WalkXMLElements(Text, [this, &ItemTag](const AnsiString& Tag, const AnsiString& Content) {
        if (Tag == ItemTag)
            Add()->SetXML(Content);
        else
            SetOwnProperty(this, Tag, Content);
    });
}

AnsiString TXMLCollection::ElementName() const {
    return CollectionElementStem(ClassName()) + "-list";
}

AnsiString TXMLCollection::GetRootXML() {
    return XMLElement(ElementName(), GetXML());
}

// With an empty content, as from an empty document, SetXML still clears the collection.
void TXMLCollection::SetRootXML(std::string_view Document) {
    SetXML(FindRootElementText(Document, ElementName()));
}

void TXMLCollection::LoadFromFile(std::string_view FileName) {
    // Reading stays outside the try block, so a file that cannot be read raises its error without
    // a copy being attempted.
    const AnsiString Document = LoadTextFromFile(FileName);
    try {
        SetRootXML(Document);
    } catch (const Exception&) {
        KeepDamagedFile(FileName);
        // Rethrows the original exception with its type; KeepDamagedFile is noexcept and cannot
        // replace it.
        throw;
    }
}

void TXMLCollection::SaveToFile(std::string_view FileName) {
    // The whole text is built before SaveTextToFile is called, so an exception from a property or
    // item leaves the existing file untouched.
    SaveTextToFile(AnsiString(XMLDeclaration) + GetRootXML(), FileName);
}
