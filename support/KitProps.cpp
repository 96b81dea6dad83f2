// Property storage: the text of each kind of published property, string lists and collections in sections
// of their own, nested objects, component references across forms, and the stored-entry lists of forms.
#include "support/KitProps.h"

#include "platform/core/Collections.h"
#include "platform/core/Format.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <map>

namespace {

// Written for a component property that is null, so that LoadComponentReference can tell a
// reference to clear from an empty text, which it ignores.
constexpr char NullReference[] = "(null)";
// A default no stored value can equal: settings values never hold a line break.
const AnsiString MissingValue = "\r\n";

AnsiString ItemKey(int Index) {
    return Format("Item%d", {Index});
}

// The text of a stored count, bounded.
int StoredCount(const AnsiString& Text, int Default) {
    // The default stands in for text that is not a number, and the clamp then applies to either:
    // "abc" gives Default, "-3" gives 0, and a count above MaxStoredCount is cut to it.
    return std::clamp(StrToIntDef(Trim(Text), Default), 0, MaxStoredCount);
}

} // namespace

// ---- TKitPropInfoList ------------------------------------------------------------------------------------

TKitPropInfoList::TKitPropInfoList(const TObject* AObject, TTypeKinds Kinds) {
    // A null object leaves the list empty, so callers can loop over it or search it without a
    // check of their own.
    if (AObject)
        fList = GetPropList(AObject->ClassType(), Kinds);
}

// Compares names without regard to case, because the names may come from hand-edited entries; null
// means the object has no such property of the kinds asked for.
const TPropInfo* TKitPropInfoList::Find(std::string_view AName) const {
    for (const TPropInfo* Prop : fList)
        if (SameText(Prop->Name(), AName))
            return Prop;
    return nullptr;
}

// ---- TKitPropsStorage: callbacks -------------------------------------------------------------------------

AnsiString TKitPropsStorage::ReadString(const AnsiString& ASection, const AnsiString& Item, const AnsiString& Default) {
    return OnReadString ? OnReadString(ASection, Item, Default) : AnsiString();
}

void TKitPropsStorage::WriteString(const AnsiString& ASection, const AnsiString& Item, const AnsiString& Value) {
    if (OnWriteString)
        OnWriteString(ASection, Item, Value);
}

void TKitPropsStorage::EraseSection(const AnsiString& ASection) {
    if (OnEraseSection)
        OnEraseSection(ASection);
}

// The prefix keeps properties of different objects apart within one section: with prefix "Edit1_",
// the property Width is kept under "Edit1_Width".
AnsiString TKitPropsStorage::GetItemName(const AnsiString& APropName) {
    return fPrefix + APropName;
}

std::unique_ptr<TKitPropsStorage> TKitPropsStorage::CreateStorage() {
    return std::make_unique<TKitPropsStorage>();
}

// Finds no owner here, so LoadComponentReference leaves a property alone when its stored text
// names another owner.
TComponent* TKitPropsStorage::FindOwnerByName(const AnsiString&) {
    return nullptr;
}

// Tells a missing key from one stored with empty text by passing MissingValue as the default: if
// it comes back, nothing was stored. Value then holds that marker, so use it only when the result
// is true.
bool TKitPropsStorage::ReadStored(const AnsiString& ASection, const AnsiString& Item, AnsiString& Value) {
    Value = ReadString(ASection, Item, MissingValue);
    return Value != MissingValue;
}

// Builds a second storage for an object inside the current one. It shares the callbacks, so it
// reads and writes the same place, and has its own object, prefix and section, so the caller's
// state stays as it was.
std::unique_ptr<TKitPropsStorage> TKitPropsStorage::NestedStorage(TObject* Object, const AnsiString& APrefix,
                                                                  const AnsiString& ASection) {
    auto Nested = CreateStorage();
    Nested->fObject = Object;
    // References inside the nested object are still shortened and looked up relative to the same
    // form.
    Nested->fOwner = fOwner;
    Nested->fPrefix = APrefix;
    Nested->fSection = ASection;
    Nested->OnReadString = OnReadString;
    Nested->OnWriteString = OnWriteString;
    Nested->OnEraseSection = OnEraseSection;
    return Nested;
}

// ---- One property ----------------------------------------------------------------------------------------

AnsiString TKitPropsStorage::ComponentReferenceText(const TComponent* Component) const {
    if (!Component)
        return NullReference;
    const TComponent* Owner = Component->Owner();
    // A component of the current owner is stored by its bare name, such as "Edit1"; one of another
    // owner gets that owner's name in front, such as "Form2.Edit1". LoadComponentReference relies
    // on the dot to tell them apart.
    if (!Owner || Owner == fOwner)
        return Component->Name();
    return Format("%s.%s", {StoredOwnerName(Owner), Component->Name()});
}

// Writes one property of fObject, which must be set along with fPrefix and fSection beforehand.
// Simple values and component references become one text under the key; lists, collections and
// other objects are handed on and write their own entries.
void TKitPropsStorage::StoreProperty(const TPropInfo* PropInfo) {
    if (!PropInfo)
        return;
    const AnsiString Key = GetItemName(PropInfo->Name());
    AnsiString Text;
    switch (PropInfo->Kind()) {
    case tkMethod:
    case tkUnknown:
        return;
    case tkClass: {
        TObject* Object = GetObjectProp(fObject, PropInfo);
        // Component references must be tested first: the component belongs elsewhere, so its name
        // is stored and not its contents. A nested object uses the key as its prefix with no
        // separator, so Name of the Font of Edit1 is kept as "Edit1_FontName".
        if (PropInfo->IsComponentReference())
            Text = ComponentReferenceText(static_cast<const TComponent*>(Object));
        else if (auto* Strings = As<TStrings>(Object))
            StoreStrings(Key, Strings);
        else if (auto* Collection = As<TCollection>(Object))
            StoreCollection(Key, Collection);
        else if (Object)
            NestedStorage(Object, Key, fSection)->StoreProperties();
        break;
    }
    default:
        Text = GetPropText(fObject, PropInfo);
        break;
    }
    // Text is still empty after a list, collection or nested object has stored itself, and then
    // nothing more is written. Strings and characters are written even when empty, so that a
    // cleared value replaces the one stored earlier.
    if (!Text.empty() || PropInfo->Kind() == tkString || PropInfo->Kind() == tkChar)
        WriteString(fSection, Key, Trim(Text));
}

void TKitPropsStorage::LoadProperty(const TPropInfo* PropInfo) {
    if (!PropInfo || PropInfo->Kind() == tkMethod || PropInfo->Kind() == tkUnknown)
        return;
    // A text that cannot be converted, or a writer that refuses it, leaves the property as it was.
    try {
        const TTypeKind Kind = PropInfo->Kind();
        const AnsiString Key = GetItemName(PropInfo->Name());
        // Objects with contents are loaded in place through their own entries; they have no text
        // under the key itself, so the lookup further down would not find them.
        if (Kind == tkClass && !PropInfo->IsComponentReference()) {
            TObject* Object = GetObjectProp(fObject, PropInfo);
            if (auto* Strings = As<TStrings>(Object))
                LoadStrings(PropInfo, Key, Strings);
            else if (auto* Collection = As<TCollection>(Object))
                LoadCollection(Key, Collection);
            else if (Object)
                NestedStorage(Object, Key, fSection)->LoadProperties();
            return;
        }
        // A missing key leaves the property as it was (its text is not even trimmed).
        AnsiString Text;
        if (!ReadStored(fSection, Key, Text))
            return;
        Text = Trim(Text);
        // Only component references reach this branch, as other class properties have returned
        // above.
        if (Kind == tkClass)
            LoadComponentReference(PropInfo, Text);
        else if (Kind == tkInteger || Kind == tkInt64)
            SetOrdProp(fObject, PropInfo, StrToInt64Def(Text, 0)); // not a number: 0
        else
            SetPropText(fObject, PropInfo, Text);
    } catch (const Exception&) {
    }
}

void TKitPropsStorage::LoadComponentReference(const TPropInfo* PropInfo, const AnsiString& Text) {
    if (Text.empty())
        return;
    if (SameText(Text, NullReference)) {
        SetObjectProp(fObject, PropInfo, nullptr);
        return;
    }
    const std::size_t Dot = Text.find('.');
    // The part before the first dot names the owner: "Form2.Edit1" looks for Edit1 in Form2, while
    // plain "Edit1" is looked up in fOwner. If there is no owner to search, the property is left
    // unchanged.
    TComponent* Owner = Dot == AnsiString::npos ? fOwner : FindOwnerByName(Text.substr(0, Dot));
    if (!Owner)
        return;
    SetObjectProp(fObject, PropInfo, Owner->FindComponent(Dot == AnsiString::npos ? Text : Text.substr(Dot + 1)));
}

void TKitPropsStorage::StoreProperties() {
    const TKitPropInfoList Props(fObject, tkProperties);
    for (int I = 0; I < Props.Count(); ++I)
        StoreProperty(Props.Items(I));
}

// LoadProperty catches failures for each property separately, so one bad value does not keep the
// following ones from loading.
void TKitPropsStorage::LoadProperties() {
    const TKitPropInfoList Props(fObject, tkProperties);
    for (int I = 0; I < Props.Count(); ++I)
        LoadProperty(Props.Items(I));
}

// ---- String lists and collections ------------------------------------------------------------------------

void TKitPropsStorage::StoreStrings(const AnsiString& Key, TStrings* Strings) {
    const AnsiString ListSection = fSection + "." + Key;
    // Erasing comes before the test for an empty list, since nothing is written for one and the
    // old count and lines would otherwise remain. A list under key "Memo1_Lines" in section "Main"
    // goes to section "Main.Memo1_Lines" as Count, Item0, Item1 and so on.
    EraseSection(ListSection);
    if (Strings->Count() == 0)
        return;
    WriteString(ListSection, "Count", IntToStr(Strings->Count()));
    for (int I = 0; I < Strings->Count(); ++I)
        WriteString(ListSection, ItemKey(I), Strings->Strings(I));
}

void TKitPropsStorage::LoadStrings(const TPropInfo* PropInfo, const AnsiString& Key, TStrings* Strings) {
    const AnsiString ListSection = fSection + "." + Key;
    const int Count = StoredCount(ReadString(ListSection, "Count", "0"), 0);
    if (Count <= 0)
        return;
    // The lines up to the count, or up to the first one missing from a damaged file.
    TStringList Lines;
    AnsiString Line;
    for (int I = 0; I < Count && ReadStored(ListSection, ItemKey(I), Line); ++I)
        Lines.Add(Line);
    // A writable property is set through its writer, so the owning object learns of the new lines.
    // Lines is local to this method, so that writer must copy the contents and not keep the
    // pointer.
    if (PropInfo->IsWritable())
        SetObjectProp(fObject, PropInfo, &Lines);
    else
        Strings->Assign(&Lines);
}

void TKitPropsStorage::StoreCollection(const AnsiString& Key, TCollection* Collection) {
    const AnsiString ItemSection = fSection + "." + Key;
    // Removes entries of items that no longer exist. The count is kept in the parent section,
    // outside the erased one, and is written even when it is 0, so an emptied collection is
    // restored as empty.
    EraseSection(ItemSection);
    WriteString(fSection, Key + ".Count", IntToStr(Collection->Count()));
    for (int I = 0; I < Collection->Count(); ++I)
        NestedStorage(Collection->Items(I), ItemKey(I) + "_", ItemSection)->StoreProperties();
}

// First brings the number of items in line with the stored count, then loads the items one by one.
// Without a stored count the present items are kept and just loaded.
void TKitPropsStorage::LoadCollection(const AnsiString& Key, TCollection* Collection) {
    const AnsiString ItemSection = fSection + "." + Key;
    TCollectionUpdate Update(Collection);
    AnsiString CountText;
    if (ReadStored(fSection, Key + ".Count", CountText)) {
        // Items of a damaged file end at the first one without a stored simple value.
        int Count = StoredCount(CountText, Collection->Count());
        // Class properties are left out of the probe because their contents are kept under longer
        // keys or in other sections. When the item class has no simple properties there is nothing
        // to probe, and the stored count stands.
        const TPropList ItemProps = GetPropList(Collection->ItemClass(), tkAny - TTypeKinds{tkMethod, tkClass});
        for (int I = 0; I < Count && !ItemProps.empty(); ++I) {
            AnsiString Value;
            const bool Stored = std::any_of(ItemProps.begin(), ItemProps.end(), [&](const TPropInfo* Prop) {
                return ReadStored(ItemSection, ItemKey(I) + "_" + Prop->Name(), Value);
            });
            // Lowering Count also ends the loop: with a count of 5 and values for items 0 to 2
            // only, the probe fails at 3 and Count becomes 3.
            if (!Stored)
                Count = I;
        }
        // When the number already matches, the existing items are reused, so properties without a
        // stored value keep their present setting.
        if (Count != Collection->Count()) {
            Collection->Clear();
            for (int I = 0; I < Count; ++I)
                Collection->Add();
        }
    }
    for (int I = 0; I < Collection->Count(); ++I)
        NestedStorage(Collection->Items(I), ItemKey(I) + "_", ItemSection)->LoadProperties();
}

// ---- Components of a form --------------------------------------------------------------------------------

template <class F> void TKitPropsStorage::ForEachStoredComponent(TComponent* Form, TStrings* StoredList, F&& Action) {
    // Changes the caller's list: entries take the present names of their components, and those
    // without a component object are dropped. The objects must therefore have been linked before,
    // as the FromForm direction does.
    TidyStoredList(Form, StoredList, TTidyDirection::ToForm);
    // The published properties of each component named, fetched once however many entries name it.
    std::map<const TComponent*, TKitPropInfoList> Table;
    // Clears fOwner on leaving, even when Action throws, so that the storage does not keep
    // pointing to the form.
    struct TOwnerScope {
        TKitPropsStorage& Storage;
        ~TOwnerScope() { Storage.fOwner = nullptr; }
    } Scope{*this};
    fOwner = Form;
    for (int I = 0; I < StoredList->Count(); ++I) {
        AnsiString CompName, PropName;
        auto* Component = As<TComponent>(StoredList->Objects(I));
        // An entry whose component has no name was turned into empty text by the tidying and is
        // skipped here.
        if (!Component || !SplitStoredItem(StoredList->Strings(I), CompName, PropName))
            continue;
        // StoreProperty and LoadProperty read the object and prefix from these fields, so both
        // must be set before Action runs.
        fObject = Component;
        fPrefix = Component->Name() + "_";
        auto Found = Table.try_emplace(Component, Component, tkProperties).first;
        if (const TPropInfo* Prop = Found->second.Find(PropName))
            Action(Prop);
    }
}

void TKitPropsStorage::StoreComponents(TComponent* Form, TStrings* StoredList) {
    ForEachStoredComponent(Form, StoredList, [this](const TPropInfo* Prop) { StoreProperty(Prop); });
}

void TKitPropsStorage::LoadComponents(TComponent* Form, TStrings* StoredList) {
    ForEachStoredComponent(Form, StoredList, [this](const TPropInfo* Prop) { LoadProperty(Prop); });
}

// An owner without a name is known by its class name less a leading T: an unnamed TMainForm gives
// "MainForm".
AnsiString StoredOwnerName(const TComponent* Owner) {
    if (!Owner->Name().empty())
        return Owner->Name();
    const AnsiString ClassName = Owner->ClassName();
    return !ClassName.empty() && ClassName[0] == 'T' ? ClassName.substr(1) : ClassName;
}

// ---- Stored entries ----------------------------------------------------------------------------------------

bool SplitStoredItem(std::string_view Item, AnsiString& CompName, AnsiString& PropName) {
    const std::size_t Dot = Item.find('.');
    if (Dot == std::string_view::npos)
        return false;
    CompName = Trim(Item.substr(0, Dot));
    PropName = Trim(Item.substr(Dot + 1));
    return !CompName.empty() && !PropName.empty();
}

AnsiString JoinStoredItem(std::string_view CompName, std::string_view PropName) {
    if (CompName.empty() || PropName.empty())
        return {};
    return AnsiString(CompName) + "." + AnsiString(PropName);
}

// An item that cannot be split comes back unchanged, while an empty new name gives an empty
// result.
AnsiString RenameStoredItem(std::string_view Item, std::string_view NewCompName) {
    AnsiString CompName, PropName;
    if (!SplitStoredItem(Item, CompName, PropName))
        return AnsiString(Item);
    return JoinStoredItem(NewCompName, PropName);
}

void TidyStoredList(TComponent* Form, TStrings* StoredList, TTidyDirection Direction) {
    TStringsUpdate Update(*StoredList);
    // Runs backwards so that a deletion does not shift the entries still to be visited.
    for (int I = StoredList->Count() - 1; I >= 0; --I) {
        AnsiString CompName, PropName;
        if (!SplitStoredItem(StoredList->Strings(I), CompName, PropName)) {
            StoredList->Delete(I);
            continue;
        }
        // FromForm trusts the names and links the components found, so a null form empties the
        // list. The other direction trusts the linked objects, does not use Form, and rewrites the
        // names, which keeps entries valid after a component is renamed.
        if (Direction == TTidyDirection::FromForm) {
            if (TComponent* Component = Form ? Form->FindComponent(CompName) : nullptr)
                StoredList->SetObjects(I, Component);
            else
                StoredList->Delete(I);
        } else if (auto* Component = As<TComponent>(StoredList->Objects(I)))
            StoredList->SetStrings(I, RenameStoredItem(StoredList->Strings(I), Component->Name()));
        else
            StoredList->Delete(I);
    }
}
