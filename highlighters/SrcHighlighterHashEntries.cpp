// The SQL keyword dictionary: chain insertion ordered by word length, the list of chains by hash value, and
// the splitting of word lists.
#include "highlighters/SrcHighlighterHashEntries.h"

#include "platform/core/Exceptions.h"

// The length comes from the parameter because fKeywordLength is declared, and so initialised,
// before fKeyword.
TSrcHashEntry::TSrcHashEntry(const AnsiString& AKeyword, int AKind)
    : fKeywordLength(static_cast<int>(AKeyword.size())), fKeyword(AKeyword), fTokenKind(AKind) {}

TSrcHashEntry* TSrcHashEntry::AddEntry(std::unique_ptr<TSrcHashEntry> NewEntry) {
    if (!NewEntry)
        return this;
    // Every entry up to the first longer one is compared, so a duplicate is found before anything moves.
    TSrcHashEntry* Before = nullptr;
    // Lengths never decrease along the chain, so the walk can stop at the first longer word: "to"
    // goes after "in" and before "from".
    for (TSrcHashEntry* Entry = this; Entry && NewEntry->fKeywordLength >= Entry->fKeywordLength;
         Entry = Entry->NextEntry()) {
        if (SameText(NewEntry->fKeyword, Entry->fKeyword))
            throw Exception::CreateFmt("Keyword \"%s\" already in list", {Entry->fKeyword});
        Before = Entry;
    }
    if (!Before) {
        // NewEntry now owns this entry, so AddEntry may be called only on a chain's head, and the
        // caller must keep the returned pointer instead.
        NewEntry->fNextEntry.reset(this);
        return NewEntry.release();
    }
    // The tail must move first; linking NewEntry before that would destroy it.
    NewEntry->fNextEntry = std::move(Before->fNextEntry);
    Before->fNextEntry = std::move(NewEntry);
    return this;
}

TSrcHashEntryList::~TSrcHashEntryList() {
    // Called here because the base destructor can no longer reach this class's override.
    Clear();
}

void TSrcHashEntryList::Clear() {
    // Deleting a head destroys its whole chain; empty slots hold null, which delete ignores.
    for (int I = 0; I < Count(); ++I)
        delete static_cast<TSrcHashEntry*>(Items(I));
    TList::Clear();
}

TSrcHashEntry* TSrcHashEntryList::Get(int HashValue) const noexcept {
    return HashValue >= 0 && HashValue < Count() ? static_cast<TSrcHashEntry*>(Items(HashValue)) : nullptr;
}

void TSrcHashEntryList::Put(int HashValue, std::unique_ptr<TSrcHashEntry> AEntry) {
    if (HashValue >= Count())
        SetCount(HashValue + 1);
    TSrcHashEntry* Head = Get(HashValue);
    // When AddEntry throws on a duplicate, the slot keeps its old head.
    SetItems(HashValue, Head ? Head->AddEntry(std::move(AEntry)) : AEntry.release());
}

void EnumerateKeywords(int AKind, const AnsiString& AKeywordList, const TCharSet& Identifiers,
                       const TEnumerateKeywordEvent& AKeywordProc) {
    if (!AKeywordProc)
        return;
    std::size_t I = 0;
    const std::size_t Length = AKeywordList.size();
    while (I < Length) {
        while (I < Length && !Identifiers.Contains(AKeywordList[I]))
            ++I;
        const std::size_t Start = I;
        while (I < Length && Identifiers.Contains(AKeywordList[I]))
            ++I;
        // The run is empty only when separators end the list, as after the last comma in "a,b,".
        if (I > Start)
            AKeywordProc(AKeywordList.substr(Start, I - Start), AKind);
    }
}
