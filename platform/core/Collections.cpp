// Collections and their items.
#include "platform/core/Collections.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Properties.h"

#include <algorithm>

// ---- TCollectionItem -------------------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* Collection) {
    SetCollection(Collection);
}

TCollectionItem::~TCollectionItem() {
    // Covers items that end without a delete expression, and items whose derived constructor
    // throws after this base has joined the collection. After a normal delete the item has already
    // left, and this does nothing.
    SetCollection(nullptr);
}

void* TCollectionItem::operator new(std::size_t Size) {
    return ::operator new(Size);
}

void TCollectionItem::operator delete(void* Block) noexcept {
    ::operator delete(Block);
}

// A destroying delete has to run the destructor itself. The block's address is taken first,
// because dynamic_cast to void* finds the start of the complete object only while that object is
// still alive.
void TCollectionItem::operator delete(TCollectionItem* Instance, std::destroying_delete_t) {
    Instance->SetCollection(nullptr);
    void* Block = dynamic_cast<void*>(Instance);
    Instance->~TCollectionItem();
    ::operator delete(Block);
}

void TCollectionItem::SetCollection(TCollection* Value) {
    if (fCollection == Value)
        return;
    // RemoveItem clears fCollection and InsertItem sets it, so the item belongs to at most one
    // list at a time. The old collection is told before the new one.
    if (fCollection)
        fCollection->RemoveItem(this);
    if (Value)
        Value->InsertItem(this);
}

int TCollectionItem::Index() const noexcept {
    if (!fCollection)
        return -1;
    const auto& Items = fCollection->fItems;
    return static_cast<int>(std::find(Items.begin(), Items.end(), this) - Items.begin());
}

void TCollectionItem::SetIndex(int Value) {
    const int Current = Index();
    if (Current < 0 || Current == Value)
        return;
    auto& Items = fCollection->fItems;
    if (Value < 0 || Value >= static_cast<int>(Items.size()))
        throw EListError(Format("List index out of bounds (%d)", {Value}));
    Items.erase(Items.begin() + Current);
    // Value is the final position, counted after the removal: moving A to 2 in A, B, C, D gives B,
    // C, A, D. It is below the old count, so it is still a valid insertion point in the shortened
    // list.
    Items.insert(Items.begin() + Value, this);
    Changed(true);
}

AnsiString TCollectionItem::GetDisplayName() const {
    return ClassName();
}

void TCollectionItem::SetDisplayName(const AnsiString&) {
    Changed(false);
}

void TCollectionItem::Changed(bool AllItems) {
    if (fCollection && fCollection->fUpdateCount == 0)
        fCollection->Update(AllItems ? nullptr : this);
}

TPersistent* TCollectionItem::GetOwner() const {
    return fCollection;
}

AnsiString TCollectionItem::GetNamePath() const {
    if (!fCollection)
        return ClassName();
    return Format("%s[%d]", {fCollection->GetNamePath(), Index()});
}

// ---- TCollection -----------------------------------------------------------------------------------------

TCollection::TCollection(TCollectionItemClass ItemClass) : fItemClass(ItemClass) {}

TCollection::~TCollection() {
    // The count is raised and never lowered, which silences Changed while the items go. Each
    // delete takes its item out of fItems through RemoveItem, and that is what ends the loop.
    fUpdateCount = 1;
    while (!fItems.empty())
        delete fItems.back();
}

TCollectionItem* TCollection::Items(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return fItems[static_cast<std::size_t>(Index)];
}

void TCollection::SetItems(int Index, TCollectionItem* Value) {
    Items(Index)->Assign(Value);
}

TCollectionItem* TCollection::Add() {
    // The item inserts itself from its base constructor, when the derived parts do not exist yet.
    // With fAdding set InsertItem stays silent, and the announcement follows below once Create has
    // returned. The former value is restored, not false, so that an Add made inside an item's
    // constructor leaves the outer one still silent.
    const bool WasAdding = fAdding;
    fAdding = true;
    TCollectionItem* Item = nullptr;
    try {
        Item = fItemClass.Create(this);
    } catch (...) {
        fAdding = WasAdding;
        throw;
    }
    fAdding = WasAdding;
    Notify(Item, cnAdded);
    Changed();
    return Item;
}

TCollectionItem* TCollection::Insert(int Index) {
    TCollectionItem* Item = Add();
    Item->SetIndex(Index);
    return Item;
}

void TCollection::Delete(int Index) {
    TCollectionItem* Item = Items(Index);
    // A collection sees cnDeleting here and then cnExtracting from RemoveItem, both while the item
    // is still complete and in the list.
    Notify(Item, cnDeleting);
    delete Item;
}

void TCollection::Clear() {
    if (fItems.empty())
        return;
    TCollectionUpdate Updating(this);
    while (!fItems.empty())
        delete fItems.back();
}

TCollectionItem* TCollection::FindItemID(int ID) const noexcept {
    auto It = std::find_if(fItems.begin(), fItems.end(), [ID](const TCollectionItem* I) { return I->fID == ID; });
    return It == fItems.end() ? nullptr : *It;
}

void TCollection::BeginUpdate() {
    ++fUpdateCount;
}

void TCollection::EndUpdate() {
    // With two nested updates the first EndUpdate brings the count to 1 and Changed does nothing;
    // the second reaches 0 and calls Update(nullptr). Every BeginUpdate therefore needs its
    // EndUpdate.
    --fUpdateCount;
    Changed();
}

void TCollection::Changed() {
    if (fUpdateCount == 0)
        Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::InsertItem(TCollectionItem* Item) {
    fItems.push_back(Item);
    Item->fCollection = this;
    // Numbers start at 0 and only go up, also when an item leaves and comes back, so an ID kept
    // from before does not find it again.
    Item->fID = fNextID++;
    if (fAdding)
        return;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
    Notify(Item, cnExtracting);
    fItems.erase(std::remove(fItems.begin(), fItems.end(), Item), fItems.end());
    Item->fCollection = nullptr;
    Changed();
}

void TCollection::Assign(TPersistent* Source) {
    auto* Other = As<TCollection>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    // Clear opens an update of its own inside this one, so the removals and additions together end
    // in a single signal.
    TCollectionUpdate Updating(this);
    Clear();
    for (TCollectionItem* Item : Other->fItems)
        Add()->Assign(Item);
}

AnsiString TCollection::GetNamePath() const {
    TPersistent* Owner = GetOwner();
    if (!Owner)
        return ClassName();
    const AnsiString OwnerPath = Owner->GetNamePath();
    if (OwnerPath.empty())
        return ClassName();
    // The collection does not store its property's name. It is found by comparing this object with
    // the value of each class-type property of the owner, and a collection that none of them holds
    // falls back to its class name.
    for (const TPropInfo* Prop : GetPropList(Owner->ClassType(), {tkClass}))
        if (GetObjectProp(Owner, Prop) == this)
            return OwnerPath + "." + Prop->Name();
    return ClassName();
}
