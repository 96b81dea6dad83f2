// The keyword dictionary of the SQL highlighter: chains of words by hash value, each word with the token
// kind it is shown in, and the splitting of comma-separated word lists into it.
#pragma once

#include "platform/core/Events.h"
#include "platform/core/Lists.h"
#include "platform/core/Strings.h"
#include "platform/core/Types.h"

#include <memory>

// One dictionary word. An entry owns the rest of its chain.
class TSrcHashEntry {
public:
    TSrcHashEntry(const AnsiString& AKeyword, int AKind);
    TSrcHashEntry(const TSrcHashEntry&) = delete;
    TSrcHashEntry& operator=(const TSrcHashEntry&) = delete;
    virtual ~TSrcHashEntry() = default;

    // Puts NewEntry into the chain this entry heads, after every entry not longer than it, and returns the
    // chain's head: this entry, or NewEntry, which then owns this one. Raises Exception "Keyword "%s"
    // already in list" when the chain holds the word already (ignoring case); the chain is unchanged then.
    virtual TSrcHashEntry* AddEntry(std::unique_ptr<TSrcHashEntry> NewEntry);

    TSrcHashEntry* NextEntry() const noexcept { return fNextEntry.get(); }
    int KeywordLength() const noexcept { return fKeywordLength; }
    const AnsiString& Keyword() const noexcept { return fKeyword; }
    int TokenKind() const noexcept { return fTokenKind; }

private:
    std::unique_ptr<TSrcHashEntry> fNextEntry;
    int fKeywordLength;
    AnsiString fKeyword;
    int fTokenKind;
};

// Item i is the head of the chain of words whose hash value is i, or null. Owns its chains.
class TSrcHashEntryList : public TList {
    QUILL_CLASS(TSrcHashEntryList, TList)

public:
    TSrcHashEntryList() = default;
    ~TSrcHashEntryList() override;

    // Destroys every chain, then empties the list.
    void Clear() override;
    // The chain head at HashValue; null for a value without a chain or outside the list.
    TSrcHashEntry* Get(int HashValue) const noexcept;
    // Adds AEntry to the chain at HashValue (which must not be negative), growing the list up to it.
    void Put(int HashValue, std::unique_ptr<TSrcHashEntry> AEntry);
};

using TEnumerateKeywordEvent = TEvent<void(const AnsiString& AKeyword, int AKind)>;

// Calls AKeywordProc with each word of AKeywordList and AKind, in list order: a word is a run of
// characters in Identifiers, and every other character separates words.
void EnumerateKeywords(int AKind, const AnsiString& AKeywordList, const TCharSet& Identifiers,
                       const TEnumerateKeywordEvent& AKeywordProc);
