// The recent-files list: TBarMRUList keeps recently used file names, newest first, mirrors them as menu
// items with numbered accelerators in a hidden container item (which placeholders link to), and stores them
// as numbered keys of an ini section; TBarMRUListStrings is the string list behind its Items.
#pragma once

#include "platform/core/StringLists.h"
#include "toolbars/BarItem.h"

#include <memory>

class TIniFile;
class TBarMRUList;

using TBarMRUListClickEvent = TEvent<void(TObject* Sender, const AnsiString& Filename)>;
// The class of the entry items, made with the container as owner.
using TBarMRUItemClass = const TBarClassRef<TBarCustomItem, TComponent*>*;

// Keeps the entry items in step with every change of the names.
class TBarMRUListStrings : public TStrings {
    QUILL_CLASS(TBarMRUListStrings, TStrings)

public:
    explicit TBarMRUListStrings(TBarMRUList* List) : fList(List) {}

    AnsiString Get(int Index) const override { return fNames.Get(Index); }
    int GetCount() const override { return fNames.Count(); }
    void Put(int Index, const AnsiString& S) override;
    void Insert(int Index, const AnsiString& S) override;
    void Delete(int Index) override;
    void Clear() override;
    void Move(int CurIndex, int NewIndex) override;

private:
    friend class TBarMRUList;

    // Deletes the name and frees its entry item without recomputing the captions.
    void DeleteEntry(int Index);
    void Changed();

    TBarMRUList* fList;
    TStringList fNames;
};

class TBarMRUList : public TComponent {
    QUILL_CLASS(TBarMRUList, TComponent)

public:
    explicit TBarMRUList(TComponent* AOwner);
    ~TBarMRUList() override;

    // Puts the name at the top: a name already listed (compared as file names) moves there and takes the new
    // spelling; the list is then trimmed to MaxItems.
    void Add(const AnsiString& FileName);
    // Replaces the list from Section (see LoadMRUNames); names are neither expanded nor compared.
    void LoadFromIni(const TIniFile& Ini, const AnsiString& Section);
    void SaveToIni(TIniFile& Ini, const AnsiString& Section);

    bool AddFullPath() const noexcept { return fAddFullPath; }
    void SetAddFullPath(bool Value) noexcept { fAddFullPath = Value; }
    bool HidePathExtension() const noexcept { return fHidePathExtension; }
    void SetHidePathExtension(bool Value);
    int MaxItems() const noexcept { return fMaxItems; }
    void SetMaxItems(int Value);
    TStrings* Items() const noexcept { return fItems.get(); }
    void SetItems(TStrings* Value) { fItems->Assign(Value); }
    const AnsiString& Prefix() const noexcept { return fPrefix; }
    void SetPrefix(const AnsiString& Value) { fPrefix = Value; }
    // The hidden item whose children are the entry items, one per name in the same order.
    TBarCustomItem* Container() const noexcept { return fContainer.get(); }

    TNotifyEvent OnChange;
    TBarMRUListClickEvent OnClick;

    // --- Virtual operations, in the order derived classes rely on -------------------------------------------
    // The accelerator index of the first entry.
    virtual int GetFirstKey();
    virtual TBarMRUItemClass GetItemClass();
    // Trims the list to MaxItems (oldest first) and recomputes every caption.
    virtual void SetItemCaptions();

private:
    friend class TBarMRUListStrings;

    void EntryClicked(TObject* Sender);
    AnsiString DisplayName(const AnsiString& FileName) const;

    bool fAddFullPath = true;
    bool fHidePathExtension = true;
    int fMaxItems = 4;
    AnsiString fPrefix = "MRU";
    std::unique_ptr<TBarCustomItem> fContainer;
    std::unique_ptr<TBarMRUListStrings> fItems;
};
