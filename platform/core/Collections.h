// Collections: an ordered, owning list of items of one class, with update counting, change
// notification to the collection, item IDs and display names, and owned collections that name
// themselves after the property of their owner that holds them.
#pragma once

#include "platform/core/Components.h"
#include "platform/core/ScopeGuard.h"

#include <new>
#include <vector>

class TCollection;

enum TCollectionNotification : std::uint8_t { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
    QUILL_CLASS(TCollectionItem, TPersistent)

public:
    // Appends the new item to Collection (when given), which then owns it.
    explicit TCollectionItem(TCollection* Collection);
    // Leaves the collection.
    ~TCollectionItem() override;

    // `delete` on an item takes it out of its collection before any destructor runs, so the
    // collection's Notify and Update see the complete item.
    static void* operator new(std::size_t Size);
    static void operator delete(TCollectionItem* Instance, std::destroying_delete_t);
    // Frees the memory when a constructor fails.
    static void operator delete(void* Block) noexcept;

    TCollection* Collection() const noexcept { return fCollection; }
    // Moves the item to another collection (or out of any, for null); it gets a new ID there.
    void SetCollection(TCollection* Value);
    // Unique within the collection for the collection's lifetime; never reused.
    int ID() const noexcept { return fID; }
    // The position in the collection; -1 outside one.
    int Index() const noexcept;
    // Moves the item; raises EListError for a position outside the collection.
    virtual void SetIndex(int Value);

    AnsiString DisplayName() const { return GetDisplayName(); }
    // The default is the class name.
    virtual AnsiString GetDisplayName() const;
    // The default only signals a change.
    virtual void SetDisplayName(const AnsiString& Value);

    TPersistent* GetOwner() const override;
    // The collection's path and the index in brackets, "Panels[2]".
    AnsiString GetNamePath() const override;

protected:
    // Tells the collection: this item changed (Update(this)), or, with AllItems, everything did
    // (Update(nullptr)). Nothing while the collection is being updated.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* fCollection = nullptr;
    int fID = 0;
};

// How a collection makes its items: the item class and its constructor.
struct TCollectionItemClass {
    TClass Class = nullptr;
    TCollectionItem* (*Create)(TCollection* Collection) = nullptr;
};

template <class T> TCollectionItemClass CollectionItemClass() {
    static_assert(std::is_base_of_v<TCollectionItem, T>);
    return {T::StaticClass(), [](TCollection* Collection) -> TCollectionItem* { return new T(Collection); }};
}

class TCollection : public TPersistent {
    QUILL_CLASS(TCollection, TPersistent)

public:
    explicit TCollection(TCollectionItemClass ItemClass);
    // Frees the items, the last one first, without change signals.
    ~TCollection() override;

    TClass ItemClass() const noexcept { return fItemClass.Class; }
    int Count() const noexcept { return static_cast<int>(fItems.size()); }
    // Raises EListError for an index outside 0..Count-1.
    TCollectionItem* Items(int Index) const;
    // Assigns Value to the item at Index.
    void SetItems(int Index, TCollectionItem* Value);

    // A new item of the item class at the end; the collection hears of it once it is complete.
    TCollectionItem* Add();
    // A new item moved to Index.
    TCollectionItem* Insert(int Index);
    // Frees the item at Index (cnDeleting first).
    void Delete(int Index);
    // Frees every item inside one update.
    void Clear();
    // The item with that ID; null when none.
    TCollectionItem* FindItemID(int ID) const noexcept;

    // Update counting: changes while the count is above zero are not signalled; the outermost
    // EndUpdate signals one change of everything.
    virtual void BeginUpdate();
    virtual void EndUpdate();
    int UpdateCount() const noexcept { return fUpdateCount; }

    // Copies another collection's items (each new item assigned from its source item).
    void Assign(TPersistent* Source) override;
    TPersistent* Owner() const { return GetOwner(); }
    // The owner's path and the name of the owner's published property that holds this
    // collection ("Form1.StatusBar1.Panels"); the class name without an owner.
    AnsiString GetNamePath() const override;

protected:
    // Signals a change of everything unless updating.
    void Changed();
    // Called on every change: Item changed, or everything (null) did. The default does nothing.
    virtual void Update(TCollectionItem* Item);
    // Called when an item is added, about to leave (extracting) or about to be freed (deleting).
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);

    TCollectionItemClass fItemClass;
    std::vector<TCollectionItem*> fItems;
    int fUpdateCount = 0;
    int fNextID = 0;
    // While Add constructs an item, Add announces it once its constructors have all run.
    bool fAdding = false;
};

// A collection with an owner (a component or another persistent object) for naming and storage.
class TOwnedCollection : public TCollection {
    QUILL_CLASS(TOwnedCollection, TCollection)

public:
    TOwnedCollection(TPersistent* AOwner, TCollectionItemClass ItemClass) : TCollection(ItemClass), fOwner(AOwner) {}

    TPersistent* GetOwner() const override { return fOwner; }

private:
    TPersistent* fOwner;
};

// BeginUpdate for the guard's lifetime.
using TCollectionUpdate = TMemberScope<&TCollection::BeginUpdate, &TCollection::EndUpdate>;
