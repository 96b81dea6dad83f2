// Persistent objects and the component ownership tree.
#include "platform/core/Components.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

#include <algorithm>

namespace {

// Implements assignment between objects and a tree of components in which an owner deletes what it
// holds. Each component keeps its owner, its owned components and a list of partners to tell when
// it goes; owner and list are changed together, and partner links are made on both sides. Deletion
// announces the removal first, while the object is whole, and the destructor then completes
// whatever has not been announced. Loading marks a whole subtree with a state flag and later calls
// Loaded on the marked components, parents before children.
bool IsIdentStart(char C) noexcept {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}

bool IsIdentChar(char C) noexcept {
    return IsIdentStart(C) || (C >= '0' && C <= '9');
}

template <class T> void EraseValue(std::vector<T>& Items, T Value) {
    Items.erase(std::remove(Items.begin(), Items.end(), Value), Items.end());
}

} // namespace

bool IsValidComponentName(const AnsiString& Name) noexcept {
    // The empty test has to come first: front() and begin() + 1 need at least one character.
    return !Name.empty() && IsIdentStart(Name.front()) && std::all_of(Name.begin() + 1, Name.end(), IsIdentChar);
}

QUILL_PUBLISHED(TComponent, Property("Name", &TComponent::Name, &TComponent::SetName, "TComponentName"),
                Property("Tag", &TComponent::Tag, &TComponent::SetTag));

// ---- TPersistent -------------------------------------------------------------------------------

void TPersistent::Assign(TPersistent* Source) {
    if (!Source)
        AssignError(nullptr);
    // Control passes to the source, so a class can support assignment from either side: by
    // overriding Assign in the target or AssignTo in the source.
    Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) {
    // The error is raised on Dest with this object as the source, so the message names the two
    // classes in the right order.
    Dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* Source) const {
    const char* SourceName = Source ? Source->ClassName() : "nil";
    throw EConvertError(Format("Cannot assign a %s to a %s", {SourceName, ClassName()}));
}

TPersistent* TPersistent::GetOwner() const {
    return nullptr;
}

AnsiString TPersistent::GetNamePath() const {
    AnsiString Result = ClassName();
    if (TPersistent* Owner = GetOwner()) {
        AnsiString OwnerPath = Owner->GetNamePath();
        // An owner with an empty path, such as an unnamed component, adds no prefix and no dot.
        if (!OwnerPath.empty())
            Result = OwnerPath + "." + Result;
    }
    return Result;
}

// ---- TComponent: ownership -------------------------------------------------------------------

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // After a delete these first two calls find nothing left to do, as BeforeDestruction has set
    // the flag and emptied the partner list. They do the work for a component that was not deleted
    // through operator delete.
    Destroying();
    NotifyFreeNotifies();
    DestroyComponents();
    if (fOwner) {
        // An announced removal needs only the unlinking; RemoveComponent would notify the owner a
        // second time.
        if (fRemovalAnnounced)
            fOwner->Remove(this);
        else
            fOwner->RemoveComponent(this);
    }
}

void TComponent::BeforeDestruction() {
    Destroying();
    NotifyFreeNotifies();
    if (fOwner && !fRemovalAnnounced) {
        // Set before the owner is told, and read by the destructor to choose the quiet way out.
        // fOwner stays set until then.
        fRemovalAnnounced = true;
        fOwner->Notification(this, opRemove);
    }
}

void TComponent::NotifyFreeNotifies() {
    // Each partner is taken off the list (and this component off the partner's) before it is
    // told, so a Notification override that forgets to call inherited leaves no stale pointer.
    while (!fFreeNotifies.empty()) {
        TComponent* Partner = fFreeNotifies.back();
        fFreeNotifies.pop_back();
        Partner->RemoveNotification(this);
        Partner->Notification(this, opRemove);
    }
}

void* TComponent::operator new(std::size_t Size) {
    return ::operator new(Size);
}

void TComponent::operator delete(void* Block) noexcept {
    ::operator delete(Block);
}

void TComponent::operator delete(TComponent* Instance, std::destroying_delete_t) {
    Instance->BeforeDestruction();
    // The start of the complete object's memory, which may differ from Instance. It must be taken
    // before the destructor runs, because dynamic_cast needs a live object.
    void* Block = dynamic_cast<void*>(Instance);
    Instance->~TComponent();
    ::operator delete(Block);
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return fComponents[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const noexcept {
    if (!fOwner)
        return -1;
    auto& Siblings = fOwner->fComponents;
    // The distance from the start of the owner's list, found by a linear search.
    return static_cast<int>(std::find(Siblings.begin(), Siblings.end(), this) - Siblings.begin());
}

TComponent* TComponent::FindComponent(const AnsiString& AName) const {
    if (AName.empty())
        return nullptr;
    for (TComponent* C : fComponents)
        if (SameText(C->fName, AName))
            return C;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (AComponent->fOwner == this)
        return;
    // Checked before anything changes, so a name clash leaves AComponent with its previous owner.
    // The current name is passed as empty to make any real name count as new; an unnamed component
    // passes.
    ValidateRename(AComponent, AnsiString(), AComponent->fName);
    if (AComponent->fOwner)
        AComponent->fOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    // A component that joins during loading is marked with its whole subtree, so that it gets its
    // Loaded call too.
    if (fComponentState.Contains(csLoading))
        AComponent->MarkLoading();
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    // Told while AComponent is still in the list, so it hears of its own removal along with its
    // siblings.
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::DestroyComponents() {
    while (!fComponents.empty()) {
        // Both branches unlink Instance before the delete. That shortens the list on each pass and
        // leaves the destructor without an owner to report to.
        TComponent* Instance = fComponents.back();
        // A component others watch leaves with a notification so the owner's other components
        // hear of it; the rest simply go.
        if (Instance->fComponentState.Contains(csFreeNotification))
            RemoveComponent(Instance);
        else
            Remove(Instance);
        delete Instance;
    }
}

void TComponent::Insert(TComponent* AComponent) {
    fComponents.push_back(AComponent);
    AComponent->fOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
    EraseValue(fComponents, AComponent);
    AComponent->fOwner = nullptr;
}

// ---- TComponent: names ---------------------------------------------------------------------------

void TComponent::SetName(const AnsiString& NewName) {
    // An exact comparison, so changing "Edit" to "EDIT" goes on; ValidateRename then treats the
    // two as the same name and finds no clash.
    if (fName == NewName)
        return;
    if (!NewName.empty() && !IsValidComponentName(NewName))
        throw EComponentError(Format("'%s' is not a valid component name", {NewName}));
    if (fOwner)
        fOwner->ValidateRename(this, fName, NewName);
    fName = NewName;
}

void TComponent::ValidateRename(TComponent* AComponent, const AnsiString& CurName, const AnsiString& NewName) const {
    // FindComponent returns null for an empty name, so any number of components can be unnamed.
    if (AComponent && !SameText(CurName, NewName) && FindComponent(NewName))
        throw EComponentError(Format("A component named %s already exists", {NewName}));
}

TPersistent* TComponent::GetOwner() const {
    return fOwner;
}

AnsiString TComponent::GetNamePath() const {
    return fName;
}

// ---- TComponent: state and notification ------------------------------------------------------

void TComponent::Destroying() {
    // An already marked component ends the walk here, its subtree having been marked with it.
    if (fComponentState.Contains(csDestroying))
        return;
    fComponentState.Include(csDestroying);
    for (TComponent* C : fComponents)
        C->Destroying();
}

void TComponent::Updating() {
    fComponentState.Include(csUpdating);
}

void TComponent::Updated() {
    fComponentState.Exclude(csUpdating);
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (std::find(fFreeNotifies.begin(), fFreeNotifies.end(), AComponent) == fFreeNotifies.end()) {
        fFreeNotifies.push_back(AComponent);
        // Registers the other direction. The partner calls back once, finds itself already listed,
        // and the recursion stops with both lists filled and both flags set.
        AComponent->FreeNotification(this);
    }
    fComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    RemoveNotification(AComponent);
    AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
    // csFreeNotification stays set even when the list becomes empty.
    EraseValue(fFreeNotifies, AComponent);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent)
        RemoveFreeNotification(AComponent);
    // What a component owns keeps references to others and acts on their removal only; an insertion passed down
    // would walk the owner's whole tree for every component a form makes.
    if (Operation == opInsert)
        return;
    // Walked from the end by index: a component may free or remove others while it is told.
    for (auto I = fComponents.size(); I-- > 0;) {
        // The list may have shrunk during the last call; skipping moves the index down until it is
        // valid again.
        if (I >= fComponents.size())
            continue;
        fComponents[I]->Notification(AComponent, Operation);
    }
}

// ---- TComponent: loading ---------------------------------------------------------------------

void TComponent::Loaded() {
    fComponentState.Exclude(csLoading);
}

void TComponent::BeginLoading() {
    if (fComponentState.Contains(csLoading))
        return;
    // Marks where loading began. A component marked through its owner does not have this set, so
    // EndLoading on it does nothing.
    fLoadingRoot = true;
    MarkLoading();
}

void TComponent::EndLoading() {
    FinishLoading(true);
}

void TComponent::FinishLoading(bool CallLoaded) {
    if (!fLoadingRoot)
        return;
    fLoadingRoot = false;
    std::vector<TComponent*> Loading;
    // The list is gathered before the first Loaded call, since Loaded clears the flag the walk
    // depends on and may insert components.
    CollectLoading(Loading);
    for (TComponent* C : Loading) {
        if (CallLoaded)
            C->Loaded();
        // Clears the flag when Loaded was skipped or an override did not call inherited.
        C->fComponentState.Exclude(csLoading);
    }
}

void TComponent::MarkLoading() {
    fComponentState.Include(csLoading);
    for (TComponent* C : fComponents)
        C->MarkLoading();
}

void TComponent::CollectLoading(std::vector<TComponent*>& Loading) {
    // A component that is not loading is left out together with everything below it.
    if (!fComponentState.Contains(csLoading))
        return;
    Loading.push_back(this);
    for (TComponent* C : fComponents)
        C->CollectLoading(Loading);
}

TLoadingScope::TLoadingScope(TComponent* Root) : fFinish([Root] { Root->BeginLoading(); }, TFinish{Root}) {}

void TLoadingScope::TFinish::operator()(TScopeExit Exit) const {
    // Any exit other than the normal one clears the flags without calling Loaded.
    Root->FinishLoading(Exit == TScopeExit::Normal);
}
