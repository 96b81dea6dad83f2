// The application's user data lists, each a collection of items with published text fields stored
// in an XML file of its own: projects, the Program menu's programs, scripts, editor colour schemes,
// special characters and smileys.
#pragma once

#include "app/XmlPersist.h"

// A collection of one item class, with typed access to its items.
template <class TItem> class TTypedXMLCollection : public TXMLCollection {
public:
    TTypedXMLCollection() : TXMLCollection(CollectionItemClass<TItem>()) {}

    // Raises EListError for an index outside the collection.
    TItem* GetItemByIndex(int Index) const { return static_cast<TItem*>(GetItem(Index)); }

protected:
    TItem* AddItem() { return static_cast<TItem*>(Add()); }
    // Replaces List's content with every item's f_name, in order.
    void GetNames(TStrings* List) const {
        TStringsUpdate Update(List);
        List->Clear();
        for (int I = 0; I < Count(); ++I)
            List->Add(GetItemByIndex(I)->f_name);
    }
};

class TProjectCollectionItem : public TXMLCollectionItem {
    QUILL_CLASS(TProjectCollectionItem, TXMLCollectionItem)

public:
    using TXMLCollectionItem::TXMLCollectionItem;

    AnsiString f_filelist; // the project's file paths, each followed by CR LF
    AnsiString f_name;
};

class TProjectCollection : public TTypedXMLCollection<TProjectCollectionItem> {
    QUILL_CLASS(TProjectCollection, TTypedXMLCollection<TProjectCollectionItem>)

public:
    void AddProject(const AnsiString& Name);
    void GetProject(TStrings* List) const { GetNames(List); }
};

class TProgrammCollectionItem : public TXMLCollectionItem {
    QUILL_CLASS(TProgrammCollectionItem, TXMLCollectionItem)

public:
    using TXMLCollectionItem::TXMLCollectionItem;

    AnsiString f_line; // the program's start line
    AnsiString f_name; // its caption in the Program menu
};

class TProgrammCollection : public TTypedXMLCollection<TProgrammCollectionItem> {
    QUILL_CLASS(TProgrammCollection, TTypedXMLCollection<TProgrammCollectionItem>)

public:
    void AddProgramm(const AnsiString& Name, const AnsiString& Line);
    void GetProgramm(TStrings* List) const { GetNames(List); }
};

class TScriptCollectionItem : public TXMLCollectionItem {
    QUILL_CLASS(TScriptCollectionItem, TXMLCollectionItem)

public:
    using TXMLCollectionItem::TXMLCollectionItem;

    AnsiString f_line; // the script text
    AnsiString f_name;
};

class TScriptCollection : public TTypedXMLCollection<TScriptCollectionItem> {
    QUILL_CLASS(TScriptCollection, TTypedXMLCollection<TScriptCollectionItem>)

public:
    void AddScript(const AnsiString& Name, const AnsiString& Text);
    void GetScript(TStrings* List) const { GetNames(List); }
};

// Colours are kept as the class library's colour texts (names or numbers).
class TColorShemeCollectionItem : public TXMLCollectionItem {
    QUILL_CLASS(TColorShemeCollectionItem, TXMLCollectionItem)

public:
    using TXMLCollectionItem::TXMLCollectionItem;

    AnsiString f_name;
    AnsiString f_stbc; // selected-text background
    AnsiString f_stfc; // selected-text foreground
    AnsiString f_tbc;  // text background
    AnsiString f_tfc;  // text foreground
};

class TColorShemeCollection : public TTypedXMLCollection<TColorShemeCollectionItem> {
    QUILL_CLASS(TColorShemeCollection, TTypedXMLCollection<TColorShemeCollectionItem>)

public:
    void AddSheme(const AnsiString& Name, const AnsiString& Tbc, const AnsiString& Tfc, const AnsiString& Stbc,
                  const AnsiString& Stfc);
    void GetSheme(TStrings* List) const { GetNames(List); }
};

class TSpecialCollectionItem : public TXMLCollectionItem {
    QUILL_CLASS(TSpecialCollectionItem, TXMLCollectionItem)

public:
    using TXMLCollectionItem::TXMLCollectionItem;

    AnsiString f_name;    // the caption in the special-character list
    AnsiString f_special; // the text inserted
};

class TSpecialCollection : public TTypedXMLCollection<TSpecialCollectionItem> {
    QUILL_CLASS(TSpecialCollection, TTypedXMLCollection<TSpecialCollectionItem>)
};

class TSmileyCollectionItem : public TXMLCollectionItem {
    QUILL_CLASS(TSmileyCollectionItem, TXMLCollectionItem)

public:
    using TXMLCollectionItem::TXMLCollectionItem;

    AnsiString f_name;   // the caption in the smiley list
    AnsiString f_smiley; // the text inserted
};

class TSmileyCollection : public TTypedXMLCollection<TSmileyCollectionItem> {
    QUILL_CLASS(TSmileyCollection, TTypedXMLCollection<TSmileyCollectionItem>)
};
