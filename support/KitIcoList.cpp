// The icon list: owned entries (some may be empty), change notification held back during updates, and the
// stream of sizes and icon files.
#include "support/KitIcoList.h"

#include "platform/core/Exceptions.h"
#include "support/KitIcoListStream.h"

#include <algorithm>

// Keeps the list in one update for a scope, so a compound change is told once.
class TKitIconList::TUpdate {
public:
    // The destructor ends the update when an exception leaves the scope too, so the count cannot
    // stay raised.
    explicit TUpdate(TKitIconList& List) : fList(List) { fList.BeginUpdate(); }
    ~TUpdate() { fList.EndUpdate(); }
    TUpdate(const TUpdate&) = delete;
    TUpdate& operator=(const TUpdate&) = delete;

private:
    TKitIconList& fList;
};

TKitIconList::~TKitIconList() {
    // Cleared first, so that nothing done while the icons are freed reaches a handler with a
    // half-destroyed list.
    OnChange = {};
    fList.clear();
}

void TKitIconList::EndUpdate() {
    // A surplus call is ignored; a count below zero would keep Changed silent from then on.
    if (fUpdateCount > 0 && --fUpdateCount == 0)
        Changed();
}

void TKitIconList::Changed() {
    if (fUpdateCount == 0 && OnChange)
        OnChange(this);
}

void TKitIconList::IconChanged(TObject*) {
    Changed();
}

void TKitIconList::CheckIndex(int Index, int Limit) const {
    // Limit itself is allowed: callers pass Count - 1 to reach an entry and Count where adding at
    // the end is valid. For an empty list the former is -1, so each index is refused.
    if (Index < 0 || Index > Limit)
        throw EListError(Format("List index out of bounds (%d)", {Index}));
}

std::unique_ptr<TIcon> TKitIconList::CopyOf(TIcon* Icon) {
    if (!Icon)
        return nullptr;
    auto Copy = std::make_unique<TIcon>();
    Copy->Assign(Icon);
    return Copy;
}

// Takes over the icon and ties it to IconChanged, so that a later change to the icon itself is
// told as a change of the list. The caller must have checked Index.
void TKitIconList::Adopt(int Index, std::unique_ptr<TIcon> Icon) {
    if (Icon)
        Icon->OnChange = {this, &TKitIconList::IconChanged};
    fList.insert(fList.begin() + Index, std::move(Icon));
    Changed();
}

TIcon* TKitIconList::Get(int Index) const {
    CheckIndex(Index, GetCount() - 1);
    return fList[static_cast<std::size_t>(Index)].get();
}

void TKitIconList::Put(int Index, TIcon* Icon) {
    TUpdate Update(*this);
    CheckIndex(Index, GetCount());
    // An index of Count first gets an empty entry, which is then filled like any other empty one;
    // the open update joins these changes into one notice.
    if (Index == GetCount())
        Adopt(Index, nullptr);
    auto& Entry = fList[static_cast<std::size_t>(Index)];
    if (!Entry) {
        Entry = std::make_unique<TIcon>();
        Entry->OnChange = {this, &TKitIconList::IconChanged};
    }
    Entry->Assign(Icon);
}

int TKitIconList::Add(TIcon* Icon) {
    Insert(GetCount(), Icon);
    return GetCount() - 1;
}

void TKitIconList::Insert(int Index, TIcon* Icon) {
    CheckIndex(Index, GetCount());
    Adopt(Index, CopyOf(Icon));
}

int TKitIconList::AddResource(HINSTANCE Instance, const AnsiString& ResName) {
    InsertResource(GetCount(), Instance, ResName);
    return GetCount() - 1;
}

void TKitIconList::InsertResource(int Index, HINSTANCE Instance, const AnsiString& ResName) {
    CheckIndex(Index, GetCount());
    auto Icon = std::make_unique<TIcon>();
    // Loading comes before Adopt, so an exception from it leaves the list as it was.
    Icon->LoadFromResourceName(Instance, ResName);
    Adopt(Index, std::move(Icon));
}

void TKitIconList::Delete(int Index) {
    CheckIndex(Index, GetCount() - 1);
    auto& Entry = fList[static_cast<std::size_t>(Index)];
    // The icon is untied before it is freed, so the list is told of the removal only once, by the
    // call below.
    if (Entry)
        Entry->OnChange = {};
    fList.erase(fList.begin() + Index);
    Changed();
}

void TKitIconList::Clear() {
    TUpdate Update(*this);
    for (int I = GetCount() - 1; I >= 0; --I)
        Delete(I);
}

void TKitIconList::Exchange(int Index1, int Index2) {
    CheckIndex(Index1, GetCount() - 1);
    CheckIndex(Index2, GetCount() - 1);
    std::swap(fList[static_cast<std::size_t>(Index1)], fList[static_cast<std::size_t>(Index2)]);
    Changed();
}

// NewIndex is the place after the removal: moving 0 to 2 in A, B, C, D gives B, C, D and then B,
// C, A, D.
void TKitIconList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex)
        return;
    CheckIndex(CurIndex, GetCount() - 1);
    CheckIndex(NewIndex, GetCount() - 1);
    auto Entry = std::move(fList[static_cast<std::size_t>(CurIndex)]);
    fList.erase(fList.begin() + CurIndex);
    fList.insert(fList.begin() + NewIndex, std::move(Entry));
    Changed();
}

int TKitIconList::IndexOf(const TIcon* Icon) const noexcept {
    // A null Icon finds the first empty entry.
    const auto At = std::find_if(fList.begin(), fList.end(), [&](const auto& Entry) { return Entry.get() == Icon; });
    return At == fList.end() ? -1 : static_cast<int>(At - fList.begin());
}

void TKitIconList::Assign(TPersistent* Source) {
    if (!Source) {
        Clear();
    } else if (auto* Other = As<TKitIconList>(Source)) {
        // Clear would destroy the very entries that are to be copied.
        if (Other == this)
            return;
        TUpdate Update(*this);
        Clear();
        for (const auto& Entry : Other->fList)
            Add(Entry.get());
    } else if (auto* Icon = As<TIcon>(Source)) {
        TUpdate Update(*this);
        Clear();
        Add(Icon);
    } else {
        inherited::Assign(Source);
    }
}

void TKitIconList::SaveToStream(TStream& Stream) {
    std::vector<AnsiString> Entries;
    for (const auto& Entry : fList) {
        // An empty entry and an icon without an image both become an empty string, so
        // LoadFromStream brings either back as a null entry.
        TStringStream Image;
        if (Entry && !Entry->Empty())
            Entry->SaveToStream(Image);
        Entries.push_back(Image.DataString());
    }
    WriteIconListEntries(Stream, Entries);
}

// The whole stream is read and checked before the list changes.
void TKitIconList::LoadFromStream(TStream& Stream) {
    const std::vector<AnsiString> Entries = ReadIconListEntries(Stream);
    TUpdate Update(*this);
    Clear();
    for (const AnsiString& Entry : Entries) {
        if (Entry.empty()) {
            Adopt(GetCount(), nullptr);
            continue;
        }
        TStringStream Image(Entry);
        auto Icon = std::make_unique<TIcon>();
        Icon->LoadFromStream(Image);
        Adopt(GetCount(), std::move(Icon));
    }
}
