// Persistent objects and components: assignment between objects, the ownership tree that frees
// what it owns (children first), component names, state flags, free notification and loading.
#pragma once

#include "platform/core/Objects.h"
#include "platform/core/ScopeGuard.h"

#include <new>
#include <vector>

class TPersistent : public TObject {
    QUILL_CLASS(TPersistent, TObject)

public:
    // Copies Source into this object; the default asks Source to assign itself to this one
    // (AssignTo) and raises EConvertError when neither side knows the other.
    virtual void Assign(TPersistent* Source);
    // The object that owns this one for naming and storage (a collection's owner, a component's
    // owner); null when there is none.
    virtual TPersistent* GetOwner() const;
    // The dotted path that names this object for storage and messages.
    virtual AnsiString GetNamePath() const;

protected:
    // Copies this object into Dest; the default raises EConvertError.
    virtual void AssignTo(TPersistent* Dest);

private:
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};

enum TComponentStateItem : std::uint8_t {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline
};
using TComponentState = TSet<TComponentStateItem>;

enum TOperation : std::uint8_t { opInsert, opRemove };

class TComponent : public TPersistent {
    QUILL_CLASS(TComponent, TPersistent)

public:
    // Inserts the new component into AOwner's components; AOwner frees it.
    explicit TComponent(TComponent* AOwner);
    // Tells the components registered for free notification and the owner, unless
    // BeforeDestruction already did; frees the owned components (the last one first); leaves the
    // owner's list.
    ~TComponent() override;

    // `delete` on a component runs BeforeDestruction before any destructor, while the object is
    // still complete.
    static void* operator new(std::size_t Size);
    static void operator delete(TComponent* Instance, std::destroying_delete_t);
    // Frees the memory when a constructor fails.
    static void operator delete(void* Block) noexcept;

    const AnsiString& Name() const noexcept { return fName; }
    // Raises EComponentError when NewName is not an identifier or another component of the same
    // owner already has it (compared without regard to case).
    virtual void SetName(const AnsiString& NewName);

    TComponent* Owner() const noexcept { return fOwner; }
    int ComponentCount() const noexcept { return static_cast<int>(fComponents.size()); }
    // Raises EListError for an index outside 0..ComponentCount-1.
    TComponent* Components(int Index) const;
    // The position in the owner's components; -1 without an owner.
    int ComponentIndex() const noexcept;
    // The owned component of that name (without regard to case); null when none or Name is empty.
    TComponent* FindComponent(const AnsiString& AName) const;

    // Takes ownership of AComponent (leaving its previous owner); raises EComponentError when its
    // name clashes with one of this component's components.
    void InsertComponent(TComponent* AComponent);
    // Gives up ownership of AComponent without freeing it.
    void RemoveComponent(TComponent* AComponent);
    // Frees every owned component, the last one first. A class whose owned components use it
    // while they go away calls Destroying() and DestroyComponents() first in its destructor.
    void DestroyComponents();

    TComponentState ComponentState() const noexcept { return fComponentState; }
    // Marks this component and everything it owns as being destroyed; called before anything is
    // freed so that notifications can tell.
    void Destroying();
    // csUpdating on and off, for a component whose owner is being changed in one batch.
    void Updating();
    void Updated();

    // AComponent's Notification hears opRemove when this component is freed (and the other way
    // round); used for references to components that are not owned.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    int Tag() const noexcept { return fTag; }
    void SetTag(int Value) noexcept { fTag = Value; }

    TPersistent* GetOwner() const override;
    AnsiString GetNamePath() const override;

    // Sets csLoading on this component and everything it owns (components inserted while it lasts
    // get it too); EndLoading then calls Loaded on each of them, this one first, as a stored form
    // being read would. Nested calls on a component that is already loading do nothing.
    void BeginLoading();
    void EndLoading();

protected:
    // Called on the owner when a component is inserted or removed, and on components registered
    // for free notification when AComponent is freed; the owner passes a removal on to what it owns.
    // Overrides clear their references to AComponent on opRemove and call inherited.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Called once loading ends; the default clears csLoading.
    virtual void Loaded();
    // Runs when a component is deleted, before its destructors: marks it and what it owns
    // csDestroying, then tells the components registered for free notification and the owner
    // (and through it the owner's other components) that it goes, so that they still see its
    // class. The owner stays set for the destructors. Overrides call inherited. A component that
    // is not deleted (one on the stack) does the same from its destructor.
    virtual void BeforeDestruction();
    // Raises EComponentError when renaming AComponent (owned by this one) to NewName would clash.
    virtual void ValidateRename(TComponent* AComponent, const AnsiString& CurName, const AnsiString& NewName) const;

private:
    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);
    void RemoveNotification(TComponent* AComponent);
    void NotifyFreeNotifies();
    friend class TLoadingScope;
    void FinishLoading(bool CallLoaded);
    void MarkLoading();
    void CollectLoading(std::vector<TComponent*>& Loading);

    TComponent* fOwner = nullptr;
    AnsiString fName;
    int fTag = 0;
    TComponentState fComponentState;
    std::vector<TComponent*> fComponents;
    std::vector<TComponent*> fFreeNotifies;
    bool fLoadingRoot = false;
    bool fRemovalAnnounced = false;
};

// Runs the loading state of a component tree built in code: BeginLoading on construction,
// EndLoading (and so Loaded) on normal scope exit. When the scope is left by an exception the
// components only leave the loading state; Loaded is not called.
class TLoadingScope {
public:
    explicit TLoadingScope(TComponent* Root);

private:
    struct TFinish {
        TComponent* Root;
        void operator()(TScopeExit Exit) const;
    };

    TScopeGuard<TFinish> fFinish;
};

// True for a name that can name a component: a letter or underscore, then letters, digits and
// underscores (ASCII).
bool IsValidComponentName(const AnsiString& Name) noexcept;
