// String lists: TStrings, the abstract list of texts with attached objects (text, comma text,
// name=value pairs, loading and saving, update counting), and TStringList, the stored list that
// can be sorted, refuse or accept duplicates and report its changes.
#pragma once

#include "platform/core/Components.h"
#include "platform/core/Events.h"
#include "platform/core/ScopeGuard.h"

#include <string_view>
#include <vector>

class TStream;

class TStrings : public TPersistent {
    QUILL_CLASS(TStrings, TPersistent)

public:
    // --- The operations a list implements -------------------------------------------------------
    virtual AnsiString Get(int Index) const = 0;
    virtual int GetCount() const = 0;
    // Null by default: a list without objects.
    virtual TObject* GetObject(int Index) const;
    // By default deletes the text and inserts S in its place, keeping its object.
    virtual void Put(int Index, const AnsiString& S);
    // Ignored by default.
    virtual void PutObject(int Index, TObject* AObject);
    virtual int GetCapacity() const { return GetCount(); }
    virtual void SetCapacity(int) {}
    virtual void Insert(int Index, const AnsiString& S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

    // --- Built on them ----------------------------------------------------------------------------
    // Appends S (a sorted list puts it in order) and returns its index.
    virtual int Add(const AnsiString& S);
    virtual int AddObject(const AnsiString& S, TObject* AObject);
    void Append(const AnsiString& S) { Add(S); }
    virtual void InsertObject(int Index, const AnsiString& S, TObject* AObject);
    // Appends every text of Strings with its object, inside one update.
    virtual void AddStrings(TStrings* Strings);
    // From another TStrings: the same texts and objects.
    void Assign(TPersistent* Source) override;
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);
    // Same count and equal texts (case-sensitive).
    bool Equals(TStrings* Strings) const;

    // -1 when not found; compared through CompareStrings (without regard to case here).
    virtual int IndexOf(const AnsiString& S) const;
    int IndexOfName(const AnsiString& Name) const;
    int IndexOfObject(TObject* AObject) const;

    int Count() const { return GetCount(); }
    int Capacity() const { return GetCapacity(); }
    AnsiString Strings(int Index) const { return Get(Index); }
    AnsiString operator[](int Index) const { return Get(Index); }
    void SetStrings(int Index, const AnsiString& S) { Put(Index, S); }
    TObject* Objects(int Index) const { return GetObject(Index); }
    void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }

    // name=value lines: the part before the first '=', the part after it (empty without '='), and
    // the value of the first line of that name (without regard to case). Setting an empty value
    // deletes the line; setting a new name appends a line.
    AnsiString Names(int Index) const;
    AnsiString ValueFromIndex(int Index) const;
    AnsiString Values(const AnsiString& Name) const;
    void SetValues(const AnsiString& Name, const AnsiString& Value);

    // Every line followed by CR LF.
    virtual AnsiString Text() const;
    // Replaces the lines by the pieces of Value split at CR LF, CR or LF, up to its first zero
    // byte; a final line end makes no empty last line.
    virtual void SetText(std::string_view Value);
    // Items joined by ',' with those that hold blanks, control characters, commas or quotes
    // enclosed in double quotes (inner quotes doubled); a list of one empty item is "".
    AnsiString CommaText() const;
    // Splits at commas and at blanks outside double quotes; a trailing comma gives a last empty item.
    void SetCommaText(std::string_view Value);

    virtual void LoadFromFile(std::string_view FileName);
    virtual void LoadFromStream(TStream& Stream);
    // Every line followed by CR LF, through the replace-safe writer a line at a time: the text is never held whole
    // beside the lines.
    virtual void SaveToFile(std::string_view FileName);
    virtual void SaveToStream(TStream& Stream);

    // Updates nest; only the outermost pair calls SetUpdateState. EndUpdate without a matching
    // BeginUpdate does nothing.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const noexcept { return fUpdateCount; }

protected:
    virtual void SetUpdateState(bool) {}
    virtual int CompareStrings(const AnsiString& S1, const AnsiString& S2) const;
    // Raises EStringListError with Msg formatted with Data.
    [[noreturn]] void Error(const char* Msg, int Data) const;

private:
    int fUpdateCount = 0;
};

// BeginUpdate now, EndUpdate when the scope ends (also by an exception).
using TStringsUpdate = TMemberScope<&TStrings::BeginUpdate, &TStrings::EndUpdate>;

enum TDuplicates : std::uint8_t { dupIgnore, dupAccept, dupError };

class TStringList;
// < 0, 0 or > 0 for the items at Index1 and Index2.
using TStringListSortCompare = int (*)(TStringList* List, int Index1, int Index2);

class TStringList : public TStrings {
    QUILL_CLASS(TStringList, TStrings)

public:
    TStringList() = default;
    // Drops the change events first, so destruction reports nothing.
    ~TStringList() override;

    AnsiString Get(int Index) const override;
    int GetCount() const override { return static_cast<int>(fList.size()); }
    TObject* GetObject(int Index) const override;
    void Put(int Index, const AnsiString& S) override;
    void PutObject(int Index, TObject* AObject) override;
    int GetCapacity() const override { return static_cast<int>(fList.capacity()); }
    void SetCapacity(int NewCapacity) override;
    void Insert(int Index, const AnsiString& S) override;
    void InsertObject(int Index, const AnsiString& S, TObject* AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    int Add(const AnsiString& S) override;
    int AddObject(const AnsiString& S, TObject* AObject) override;
    void Exchange(int Index1, int Index2) override;
    int IndexOf(const AnsiString& S) const override;

    // Binary search of a sorted list: true when S is there; Index is its first position, or where
    // it would be inserted.
    bool Find(const AnsiString& S, int& Index) const;
    // Orders the list (nothing when Sorted, which keeps it in order anyway).
    void Sort();
    void CustomSort(TStringListSortCompare Compare);

    bool Sorted() const noexcept { return fSorted; }
    void SetSorted(bool Value);
    TDuplicates Duplicates() const noexcept { return fDuplicates; }
    void SetDuplicates(TDuplicates Value) noexcept { fDuplicates = Value; }
    bool CaseSensitive() const noexcept { return fCaseSensitive; }
    void SetCaseSensitive(bool Value);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    void SetUpdateState(bool Updating) override;
    int CompareStrings(const AnsiString& S1, const AnsiString& S2) const override;
    virtual void Changed();
    virtual void Changing();

private:
    struct TStringItem {
        AnsiString String;
        TObject* Object = nullptr;
    };

    void CheckIndex(int Index, int Last) const;
    void InsertItem(int Index, const AnsiString& S, TObject* AObject);

    std::vector<TStringItem> fList;
    bool fSorted = false;
    bool fCaseSensitive = false;
    TDuplicates fDuplicates = dupIgnore;
};
