// TStrings built on its abstract operations, and the stored TStringList.
#include "platform/core/StringLists.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Streams.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// Implements a list of texts with attached objects in two layers. The base class builds searching,
// name=value access, text and comma-text conversion and streaming on a few virtual operations, so
// a descendant supplies storage and inherits the rest. The stored list keeps text and object pairs
// in a vector and reports a change before and after it is made. Bulk operations hold an update
// scope, so listeners hear of one change instead of many. CompareStrings is the shared hook behind
// searching and sorting, and a sorted list takes new items through Add or AddObject, which find
// the position themselves.
constexpr const char* SListIndexError = "List index out of bounds (%d)";
constexpr const char* SDuplicateString = "String list does not allow duplicates";
constexpr const char* SSortedListError = "Operation not allowed on sorted list";

// Bytes that make a comma-text item need quotes: control characters, blank, quote and comma.
bool NeedsQuotes(std::string_view S) noexcept {
    // The cast matters: where char is signed, a byte from 0x80 up is negative and would pass for a
    // control character.
    return std::any_of(S.begin(), S.end(),
                       [](char C) { return static_cast<unsigned char>(C) <= ' ' || C == '"' || C == ','; });
}

bool IsSeparatorBlank(char C) noexcept {
    return C != '\0' && static_cast<unsigned char>(C) <= ' ';
}

} // namespace

// --- TStrings --------------------------------------------------------------------------------------

TObject* TStrings::GetObject(int) const {
    return nullptr;
}

// The object is read before Delete, which removes it together with the text.
void TStrings::Put(int Index, const AnsiString& S) {
    TObject* Object = GetObject(Index);
    Delete(Index);
    InsertObject(Index, S, Object);
}

void TStrings::PutObject(int, TObject*) {}

int TStrings::Add(const AnsiString& S) {
    const int Result = GetCount();
    Insert(Result, S);
    return Result;
}

// The object goes to the index Add returned, since an overriding Add may place the text elsewhere
// than at the end.
int TStrings::AddObject(const AnsiString& S, TObject* AObject) {
    const int Result = Add(S);
    PutObject(Result, AObject);
    return Result;
}

void TStrings::InsertObject(int Index, const AnsiString& S, TObject* AObject) {
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::AddStrings(TStrings* Strings) {
    TStringsUpdate Update(*this);
    for (int I = 0; I < Strings->GetCount(); ++I)
        AddObject(Strings->Get(I), Strings->GetObject(I));
}

void TStrings::Assign(TPersistent* Source) {
    if (auto* Strings = As<TStrings>(Source)) {
        // Without this test Clear would empty the source before it was copied.
        if (Strings == this)
            return;
        TStringsUpdate Update(*this);
        Clear();
        AddStrings(Strings);
        return;
    }
    inherited::Assign(Source);
}

// Text and object of Index1 are saved first because Put and PutObject overwrite them. The objects
// are set separately since Put leaves the object at its position.
void TStrings::Exchange(int Index1, int Index2) {
    TStringsUpdate Update(*this);
    const AnsiString Temp = Get(Index1);
    TObject* TempObject = GetObject(Index1);
    Put(Index1, Get(Index2));
    PutObject(Index1, GetObject(Index2));
    Put(Index2, Temp);
    PutObject(Index2, TempObject);
}

// NewIndex counts positions after the removal, so it is the item's final index: moving 0 to 2 in
// A, B, C, D gives B, C, A, D.
void TStrings::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex)
        return;
    TStringsUpdate Update(*this);
    const AnsiString S = Get(CurIndex);
    TObject* Object = GetObject(CurIndex);
    Delete(CurIndex);
    InsertObject(NewIndex, S, Object);
}

// Objects take no part, and CompareStrings is bypassed, so a list's case setting has no effect on
// the result.
bool TStrings::Equals(TStrings* Strings) const {
    if (GetCount() != Strings->GetCount())
        return false;
    for (int I = 0; I < GetCount(); ++I)
        if (Get(I) != Strings->Get(I))
            return false;
    return true;
}

int TStrings::IndexOf(const AnsiString& S) const {
    for (int I = 0; I < GetCount(); ++I)
        if (CompareStrings(Get(I), S) == 0)
            return I;
    return -1;
}

// A line without '=' is passed over even when its whole text equals Name. The first matching line
// wins.
int TStrings::IndexOfName(const AnsiString& Name) const {
    for (int I = 0; I < GetCount(); ++I) {
        const AnsiString S = Get(I);
        const std::size_t Equal = S.find('=');
        if (Equal != AnsiString::npos && CompareStrings(S.substr(0, Equal), Name) == 0)
            return I;
    }
    return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
    for (int I = 0; I < GetCount(); ++I)
        if (GetObject(I) == AObject)
            return I;
    return -1;
}

AnsiString TStrings::Names(int Index) const {
    const AnsiString S = Get(Index);
    const std::size_t Equal = S.find('=');
    return Equal == AnsiString::npos ? AnsiString() : S.substr(0, Equal);
}

// Splits at the first '=' only: "a=b=c" gives "b=c".
AnsiString TStrings::ValueFromIndex(int Index) const {
    const AnsiString S = Get(Index);
    const std::size_t Equal = S.find('=');
    return Equal == AnsiString::npos ? AnsiString() : S.substr(Equal + 1);
}

// An empty result can mean a missing name or a line with nothing after its '='.
AnsiString TStrings::Values(const AnsiString& Name) const {
    const int Index = IndexOfName(Name);
    return Index < 0 ? AnsiString() : ValueFromIndex(Index);
}

// An existing line is replaced through Put, so it keeps its object, and a sorted TStringList
// refuses the replacement.
void TStrings::SetValues(const AnsiString& Name, const AnsiString& Value) {
    int Index = IndexOfName(Name);
    if (Value.empty()) {
        if (Index >= 0)
            Delete(Index);
        return;
    }
    if (Index < 0)
        Index = Add(Name + "=" + Value);
    else
        Put(Index, Name + "=" + Value);
}

AnsiString TStrings::Text() const {
    AnsiString Result;
    for (int I = 0; I < GetCount(); ++I)
        Result.append(Get(I)).append("\r\n");
    return Result;
}

void TStrings::SetText(std::string_view Value) {
    TStringsUpdate Update(*this);
    Clear();
    // When there is no zero byte, find gives npos and substr keeps the whole text.
    Value = Value.substr(0, Value.find('\0'));
    std::size_t Start = 0;
    while (Start < Value.size()) {
        std::size_t End = Value.find_first_of("\r\n", Start);
        if (End == std::string_view::npos) {
            Add(AnsiString(Value.substr(Start)));
            break;
        }
        Add(AnsiString(Value.substr(Start, End - Start)));
        // CR LF is skipped as one line end, any other CR or LF alone: "a\n\rb" gives "a", an empty
        // line and "b".
        Start = End + (Value[End] == '\r' && End + 1 < Value.size() && Value[End + 1] == '\n' ? 2 : 1);
    }
}

AnsiString TStrings::CommaText() const {
    // Without this case a list of one empty item would read the same as an empty list. In longer
    // lists the commas show the empty items: two of them give ",".
    if (GetCount() == 1 && Get(0).empty())
        return "\"\"";
    AnsiString Result;
    for (int I = 0; I < GetCount(); ++I) {
        const AnsiString S = Get(I);
        if (I > 0)
            Result += ',';
        Result += NeedsQuotes(S) ? AnsiQuotedStr(S, '"') : S;
    }
    return Result;
}

// Each turn of the loop takes one item, then the blanks and at most one comma behind it. For
// example a b,"c,d", gives four items: a, then b, then c,d and an empty one.
void TStrings::SetCommaText(std::string_view Value) {
    TStringsUpdate Update(*this);
    Clear();
    Value = Value.substr(0, Value.find('\0'));
    std::size_t P = 0;
    auto SkipBlanks = [&] {
        while (P < Value.size() && IsSeparatorBlank(Value[P]))
            ++P;
    };
    SkipBlanks();
    while (P < Value.size()) {
        if (Value[P] == '"') {
            Add(AnsiExtractQuotedStr(Value, P, '"'));
        } else {
            const std::size_t Start = P;
            // A quote opens a quoted item only as its first byte; further on it is ordinary text,
            // so a"b stays one item.
            while (P < Value.size() && static_cast<unsigned char>(Value[P]) > ' ' && Value[P] != ',')
                ++P;
            Add(AnsiString(Value.substr(Start, P - Start)));
        }
        SkipBlanks();
        if (P < Value.size() && Value[P] == ',') {
            // Elsewhere the next turn adds the empty item between two commas, but after a final
            // comma no turn follows, so it is added here.
            if (P + 1 == Value.size())
                Add("");
            ++P;
            SkipBlanks();
        }
    }
}

void TStrings::LoadFromFile(std::string_view FileName) {
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(Stream);
}

// Reads from the stream's current position to its end. The bytes are fetched before SetText clears
// the list, so a read that throws leaves the old lines in place.
void TStrings::LoadFromStream(TStream& Stream) {
    TStringsUpdate Update(*this);
    const Int64 Size = Stream.Size() - Stream.Position();
    if (Size > std::numeric_limits<int>::max()) // more than one read can move
        throw EReadError("Stream read error");
    // A position beyond the end makes Size negative; it counts as zero and leaves the list empty.
    AnsiString Bytes(static_cast<std::size_t>(std::max<Int64>(Size, 0)), '\0');
    Stream.ReadBuffer(Bytes.data(), static_cast<int>(Bytes.size()));
    SetText(Bytes);
}

void TStrings::SaveToFile(std::string_view FileName) {
    TSafeFileWriter Writer(FileName);
    for (int I = 0; I < GetCount(); ++I) {
        Writer.Write(Get(I));
        Writer.Write("\r\n");
    }
    // Reached only after the last line is written; an exception on the way skips it.
    Writer.Commit();
}

void TStrings::SaveToStream(TStream& Stream) {
    const AnsiString Bytes = Text();
    Stream.WriteBuffer(Bytes.data(), static_cast<int>(Bytes.size()));
}

// The state call comes before the count rises, and EndUpdate lowers the count before its own call.
// Both therefore run at count zero, where TStringList lets its events through, while changes in
// between stay silent.
void TStrings::BeginUpdate() {
    if (fUpdateCount == 0)
        SetUpdateState(true);
    ++fUpdateCount;
}

// An unbalanced call is ignored: a count below zero would swallow the next update's changes.
void TStrings::EndUpdate() {
    if (fUpdateCount == 0)
        return;
    if (--fUpdateCount == 0)
        SetUpdateState(false);
}

int TStrings::CompareStrings(const AnsiString& S1, const AnsiString& S2) const {
    return AnsiCompareText(S1, S2);
}

void TStrings::Error(const char* Msg, int Data) const {
    throw EStringListError(Format(Msg, {Data}));
}

// --- TStringList -----------------------------------------------------------------------------------

TStringList::~TStringList() {
    OnChange = nullptr;
    OnChanging = nullptr;
}

// Last is inclusive: GetCount() - 1 for access to an item, GetCount() for insertion, where one
// past the end appends. On an empty list access has Last = -1, so any index raises.
void TStringList::CheckIndex(int Index, int Last) const {
    if (Index < 0 || Index > Last)
        Error(SListIndexError, Index);
}

AnsiString TStringList::Get(int Index) const {
    CheckIndex(Index, GetCount() - 1);
    return fList[Index].String;
}

TObject* TStringList::GetObject(int Index) const {
    CheckIndex(Index, GetCount() - 1);
    return fList[Index].Object;
}

// Refused when sorted, because a new text in an old place could break the order Find relies on.
// The checks come before Changing, so a refused call reports nothing.
void TStringList::Put(int Index, const AnsiString& S) {
    if (fSorted)
        Error(SSortedListError, 0);
    CheckIndex(Index, GetCount() - 1);
    Changing();
    fList[Index].String = S;
    Changed();
}

void TStringList::PutObject(int Index, TObject* AObject) {
    CheckIndex(Index, GetCount() - 1);
    Changing();
    fList[Index].Object = AObject;
    Changed();
}

// Only ever grows the storage; a smaller value is ignored.
void TStringList::SetCapacity(int NewCapacity) {
    if (NewCapacity > GetCount())
        fList.reserve(static_cast<std::size_t>(NewCapacity));
}

// Checks neither Index nor the sorted flag: callers must pass 0 to GetCount(), and in a sorted
// list the position Find gave.
void TStringList::InsertItem(int Index, const AnsiString& S, TObject* AObject) {
    Changing();
    fList.insert(fList.begin() + Index, TStringItem{S, AObject});
    Changed();
}

void TStringList::Insert(int Index, const AnsiString& S) {
    InsertObject(Index, S, nullptr);
}

// The base class routes InsertObject through Insert; here it is the other way round, so text and
// object arrive in one reported change.
void TStringList::InsertObject(int Index, const AnsiString& S, TObject* AObject) {
    if (fSorted)
        Error(SSortedListError, 0);
    CheckIndex(Index, GetCount());
    InsertItem(Index, S, AObject);
}

void TStringList::Delete(int Index) {
    CheckIndex(Index, GetCount() - 1);
    Changing();
    fList.erase(fList.begin() + Index);
    Changed();
}

void TStringList::Clear() {
    if (fList.empty())
        return;
    Changing();
    fList.clear();
    Changed();
}

int TStringList::Add(const AnsiString& S) {
    return AddObject(S, nullptr);
}

// Duplicates are looked for only in a sorted list; an unsorted one appends. With dupIgnore the
// item already there keeps its own object and AObject is not stored. With dupAccept the new item
// goes in front of its equals.
int TStringList::AddObject(const AnsiString& S, TObject* AObject) {
    int Index = GetCount();
    if (fSorted && Find(S, Index)) {
        if (fDuplicates == dupIgnore)
            return Index;
        if (fDuplicates == dupError)
            Error(SDuplicateString, 0);
    }
    InsertItem(Index, S, AObject);
    return Index;
}

void TStringList::Exchange(int Index1, int Index2) {
    CheckIndex(Index1, GetCount() - 1);
    CheckIndex(Index2, GetCount() - 1);
    Changing();
    std::swap(fList[Index1], fList[Index2]);
    Changed();
}

int TStringList::IndexOf(const AnsiString& S) const {
    if (!fSorted)
        return inherited::IndexOf(S);
    int Index = 0;
    return Find(S, Index) ? Index : -1;
}

// Needs a list ordered by CompareStrings. A match does not end the search but moves H left, so L
// stops at the first equal item: "b" in a, b, b, c is met at 1, then 0 is too small, and Index
// becomes 1. An empty list gives Index 0 and false.
bool TStringList::Find(const AnsiString& S, int& Index) const {
    int L = 0, H = GetCount() - 1;
    bool Found = false;
    while (L <= H) {
        const int I = L + (H - L) / 2;
        const int C = CompareStrings(fList[I].String, S);
        if (C < 0) {
            L = I + 1;
        } else {
            H = I - 1;
            Found = Found || C == 0;
        }
    }
    Index = L;
    return Found;
}

void TStringList::Sort() {
    CustomSort([](TStringList* List, int Index1, int Index2) {
        return List->CompareStrings(List->fList[Index1].String, List->fList[Index2].String);
    });
}

void TStringList::CustomSort(TStringListSortCompare Compare) {
    // A sorted list is left alone, since another order would break the binary search.
    if (fSorted || GetCount() < 2)
        return;
    Changing();
    // The comparison sees the list as it was; the order is applied in one step afterwards, so a
    // comparison that is not a strict order cannot make the sort run outside the list.
    std::vector<int> Order(fList.size());
    std::iota(Order.begin(), Order.end(), 0);
    // Sorts indexes, not items: c, a, b gives the order 1, 2, 0. Being stable, it keeps equal
    // items in their previous sequence, and if Compare throws, the list is unchanged.
    std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) { return Compare(this, A, B) < 0; });
    std::vector<TStringItem> Sorted;
    Sorted.reserve(fList.size());
    for (int I : Order)
        Sorted.push_back(std::move(fList[I]));
    fList = std::move(Sorted);
    Changed();
}

void TStringList::SetSorted(bool Value) {
    if (Value == fSorted)
        return;
    // Must run before the flag is set, because CustomSort returns at once on a sorted list.
    if (Value)
        Sort();
    fSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
    if (Value == fCaseSensitive)
        return;
    fCaseSensitive = Value;
    if (fSorted) {
        // The flag is lowered so that Sort does its work. The order can really change: "B" and "b"
        // are equal without regard to case, but with it "b" comes first.
        fSorted = false;
        Sort();
        fSorted = true;
    }
}

void TStringList::SetUpdateState(bool Updating) {
    if (Updating)
        Changing();
    else
        Changed();
}

// The case setting thus reaches IndexOf, IndexOfName, Find and Sort alike.
int TStringList::CompareStrings(const AnsiString& S1, const AnsiString& S2) const {
    return fCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(this);
}
