// Property storage: published properties of an object written as texts under prefixed keys of a settings
// section and read back by their type kind, string lists and collections in sections of their own, nested
// objects under longer prefixes; and the "Component.Property" entries that name what a form stores.
#pragma once

#include "platform/core/Events.h"
#include "platform/core/Properties.h"

#include <memory>
#include <string_view>

class TStrings;
class TCollection;

// The published properties of one object whose kinds are in Kinds, in storage order; empty for none.
class TKitPropInfoList : public TObject {
    QUILL_CLASS(TKitPropInfoList, TObject)

public:
    TKitPropInfoList(const TObject* AObject, TTypeKinds Kinds);

    int Count() const noexcept { return static_cast<int>(fList.size()); }
    const TPropInfo* Items(int Index) const { return fList.at(static_cast<std::size_t>(Index)); }
    // The property of that name, without regard to case; null when there is none.
    const TPropInfo* Find(std::string_view AName) const;

private:
    TPropList fList;
};

using TKitReadStrEvent =
    TEvent<AnsiString(const AnsiString& ASection, const AnsiString& Item, const AnsiString& Default)>;
using TKitWriteStrEvent = TEvent<void(const AnsiString& ASection, const AnsiString& Item, const AnsiString& Value)>;
using TKitEraseSectEvent = TEvent<void(const AnsiString& ASection)>;

// How many lines of a string list, or items of a collection, a stored count may ask for: a damaged file
// must not stall the program.
constexpr int MaxStoredCount = 10000;

// One save or restore of properties through three callbacks (read, write, erase a section).
class TKitPropsStorage : public TObject {
    QUILL_CLASS(TKitPropsStorage, TObject)

public:
    TKitPropsStorage() = default;

    // The object whose properties are handled.
    TObject* AObject() const noexcept { return fObject; }
    void SetAObject(TObject* Value) noexcept { fObject = Value; }
    // The component whose components a stored component reference names.
    TComponent* Owner() const noexcept { return fOwner; }
    void SetOwner(TComponent* Value) noexcept { fOwner = Value; }
    // Put before every property name to make its key.
    const AnsiString& Prefix() const noexcept { return fPrefix; }
    void SetPrefix(const AnsiString& Value) { fPrefix = Value; }
    const AnsiString& Section() const noexcept { return fSection; }
    void SetSection(const AnsiString& Value) { fSection = Value; }

    TKitReadStrEvent OnReadString;
    TKitWriteStrEvent OnWriteString;
    TKitEraseSectEvent OnEraseSection;

    // Through the callbacks: an empty text when there is no read callback, nothing without the others.
    virtual AnsiString ReadString(const AnsiString& ASection, const AnsiString& Item, const AnsiString& Default);
    virtual void WriteString(const AnsiString& ASection, const AnsiString& Item, const AnsiString& Value);
    virtual void EraseSection(const AnsiString& ASection);
    // Prefix + property name.
    virtual AnsiString GetItemName(const AnsiString& APropName);
    // A new storage of this class, for the nested objects of a property.
    virtual std::unique_ptr<TKitPropsStorage> CreateStorage();
    // The component that owns components a stored reference names as "Owner.Component"; null by default
    // (the form storage looks among the application's forms).
    virtual TComponent* FindOwnerByName(const AnsiString& AName);

    // One property of AObject by its kind; null does nothing. A property whose stored text cannot be
    // converted keeps its value.
    void StoreProperty(const TPropInfo* PropInfo);
    void LoadProperty(const TPropInfo* PropInfo);
    // Every published property of AObject but its events.
    void StoreProperties();
    void LoadProperties();
    // The entries of StoredList ("Component.Property") of Form's components, under "Component_Property".
    void StoreComponents(TComponent* Form, TStrings* StoredList);
    void LoadComponents(TComponent* Form, TStrings* StoredList);

private:
    std::unique_ptr<TKitPropsStorage> NestedStorage(TObject* Object, const AnsiString& APrefix,
                                                    const AnsiString& ASection);
    AnsiString ComponentReferenceText(const TComponent* Component) const;
    void LoadComponentReference(const TPropInfo* PropInfo, const AnsiString& Text);
    void StoreStrings(const AnsiString& Key, TStrings* Strings);
    void LoadStrings(const TPropInfo* PropInfo, const AnsiString& Key, TStrings* Strings);
    void StoreCollection(const AnsiString& Key, TCollection* Collection);
    void LoadCollection(const AnsiString& Key, TCollection* Collection);
    // The stored value of Item, or nothing when the key is missing.
    bool ReadStored(const AnsiString& ASection, const AnsiString& Item, AnsiString& Value);
    template <class F> void ForEachStoredComponent(TComponent* Form, TStrings* StoredList, F&& Action);

    TObject* fObject = nullptr;
    TComponent* fOwner = nullptr;
    AnsiString fPrefix;
    AnsiString fSection;
};

// The name by which a stored reference names the owner of a component that is not the storage's owner's:
// its name, or for an owner without one its class name without the leading "T".
AnsiString StoredOwnerName(const TComponent* Owner);

// "Component.Property" entries: split at the first full stop with both parts trimmed (false when there is
// none or a part is empty), joined (empty when a part is), and renamed to another component.
bool SplitStoredItem(std::string_view Item, AnsiString& CompName, AnsiString& PropName);
AnsiString JoinStoredItem(std::string_view CompName, std::string_view PropName);
AnsiString RenameStoredItem(std::string_view Item, std::string_view NewCompName);

enum class TTidyDirection : std::uint8_t {
    FromForm, // the form was loaded: each entry's object slot gets the component it names
    ToForm    // the form is written or stored: each entry takes the current name of its component
};
// Drops entries that do not split, and those whose component is not (FromForm) or no longer (ToForm) there.
void TidyStoredList(TComponent* Form, TStrings* StoredList, TTidyDirection Direction);
