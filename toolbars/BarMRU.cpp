// The recent-files list and the string list that keeps its entry items in step.
#include "toolbars/BarMRU.h"

#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Properties.h"
#include "toolbars/BarMRUIni.h"

#include <commdlg.h>

// --- TBarMRUListStrings ---------------------------------------------------------------------------------------

void TBarMRUListStrings::Put(int Index, const AnsiString& S) {
    // The entry item stays as it is; Changed rewrites its caption from the new name.
    fNames.Put(Index, S);
    Changed();
}

void TBarMRUListStrings::Insert(int Index, const AnsiString& S) {
    // An Index equal to the count is allowed and appends.
    if (Index < 0 || Index > fNames.Count())
        Error("List index out of bounds (%d)", Index);
    TBarCustomItem* Container = fList->Container();
    std::unique_ptr<TBarCustomItem> Entry(fList->GetItemClass()->Create(Container));
    Entry->OnClick = {fList, &TBarMRUList::EntryClicked};
    // The item goes in before the name, because Changed ends in SetItemCaptions, which looks up an
    // item for each name. The unique_ptr still owns the item during this call and gives it up only
    // once the container has it.
    Container->Insert(Index, Entry.get());
    Entry.release();
    fNames.Insert(Index, S);
    Changed();
}

void TBarMRUListStrings::DeleteEntry(int Index) {
    fNames.Delete(Index);
    delete fList->Container()->GetItem(Index);
}

void TBarMRUListStrings::Delete(int Index) {
    DeleteEntry(Index);
    Changed();
}

void TBarMRUListStrings::Clear() {
    fNames.Clear();
    fList->Container()->Clear();
    Changed();
}

void TBarMRUListStrings::Move(int CurIndex, int NewIndex) {
    // A move to the same place raises no OnChange.
    if (CurIndex == NewIndex)
        return;
    fNames.Move(CurIndex, NewIndex);
    fList->Container()->Move(CurIndex, NewIndex);
    Changed();
}

void TBarMRUListStrings::Changed() {
    // The captions come first because that step also trims the list, so an OnChange handler sees
    // it already cut to MaxItems. While the component is loading, captions are still updated but
    // the event is held back.
    fList->SetItemCaptions();
    if (!fList->ComponentState().Contains(csLoading) && fList->OnChange)
        fList->OnChange(fList);
}

// --- TBarMRUList ----------------------------------------------------------------------------------------------

TBarMRUList::TBarMRUList(TComponent* AOwner)
    : TComponent(AOwner), fContainer(std::make_unique<TBarCustomItem>(nullptr)),
      fItems(std::make_unique<TBarMRUListStrings>(this)) {}

TBarMRUList::~TBarMRUList() {
    // Left to themselves the members would go in the reverse order, fItems first. Here the entry
    // items go while the string list still exists.
    fContainer.reset();
    fItems.reset();
}

void TBarMRUList::Add(const AnsiString& FileName) {
    const AnsiString S = fAddFullPath ? ExpandFileName(FileName) : FileName;
    const int I = IndexOfMRUName(*fItems, S);
    if (I < 0) {
        fItems->Insert(0, S);
        return;
    }
    // A listed name that isn't on top raises OnChange twice, once for the move and once for Put.
    // Put also runs for a name already on top, so its new spelling is taken over.
    if (I > 0)
        fItems->Move(I, 0);
    fItems->Put(0, S);
}

void TBarMRUList::LoadFromIni(const TIniFile& Ini, const AnsiString& Section) {
    TStringList Names;
    LoadMRUNames(Ini, Section, fPrefix, fMaxItems, Names);
    fItems->Assign(&Names);
}

void TBarMRUList::SaveToIni(TIniFile& Ini, const AnsiString& Section) {
    SaveMRUNames(Ini, Section, fPrefix, fMaxItems, *fItems);
}

void TBarMRUList::SetHidePathExtension(bool Value) {
    if (fHidePathExtension == Value)
        return;
    fHidePathExtension = Value;
    // Calling SetItemCaptions directly, not through Changed, redraws the captions without raising
    // OnChange.
    SetItemCaptions();
}

void TBarMRUList::SetMaxItems(int Value) {
    fMaxItems = Value;
    SetItemCaptions();
}

int TBarMRUList::GetFirstKey() {
    return 0;
}

TBarMRUItemClass TBarMRUList::GetItemClass() {
    return TBarClassRef<TBarCustomItem, TComponent*>::Of<TBarCustomItem>();
}

void TBarMRUList::SetItemCaptions() {
    // This uses DeleteEntry because Delete would call Changed and so re-enter this method. The max
    // with 0 lets a negative limit empty the list and stop there. With a limit of 4 and 6 names,
    // indexes 5 and 4 go.
    while (fItems->Count() > std::max(fMaxItems, 0))
        fItems->DeleteEntry(fItems->Count() - 1);
    int Key = GetFirstKey();
    for (int I = 0; I < fItems->Count(); ++I, ++Key)
        fContainer->GetItem(I)->SetCaption(MRUCaption(MRUAccelerator(Key), DisplayName((*fItems)[I])));
}

AnsiString TBarMRUList::DisplayName(const AnsiString& FileName) const {
    if (!fHidePathExtension)
        return FileName;
    char Title[260];
    // GetFileTitle returns 0 on success; for a name it rejects or one too long for the buffer, the
    // full name is shown.
    if (::GetFileTitleA(FileName.c_str(), Title, sizeof Title) != 0)
        return FileName;
    return Title;
}

void TBarMRUList::EntryClicked(TObject* Sender) {
    const int I = fContainer->IndexOf(static_cast<TBarCustomItem*>(Sender));
    if (I < 0)
        return;
    // The move raises OnChange before OnClick, and the clicked name is then read from index 0.
    if (I > 0)
        fItems->Move(I, 0);
    if (OnClick)
        OnClick(this, (*fItems)[0]);
}

QUILL_PUBLISHED(TBarMRUList, Property("AddFullPath", &TBarMRUList::AddFullPath, &TBarMRUList::SetAddFullPath),
                Property("HidePathExtension", &TBarMRUList::HidePathExtension, &TBarMRUList::SetHidePathExtension),
                Property("MaxItems", &TBarMRUList::MaxItems, &TBarMRUList::SetMaxItems),
                Property("Items", &TBarMRUList::Items, &TBarMRUList::SetItems),
                Property("Prefix", &TBarMRUList::Prefix, &TBarMRUList::SetPrefix),
                Property("OnChange", &TBarMRUList::OnChange), Property("OnClick", &TBarMRUList::OnClick));
