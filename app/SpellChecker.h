// The word-list spell checker's core, class TqenSpeller: the main and user word lists, looking words up, walking a text
// from one unknown word to the next, and the dialog's Skip, Change and Add over the text being checked. The dialog
// itself drives a check through the function Spell is given.
#pragma once

#include "platform/core/Components.h"
#include "platform/core/Types.h"

#include <functional>
#include <string_view>
#include <unordered_set>

// A word list as read from its file: one lower-case word per line. The text keeps the file's bytes until a
// word is added; lookups go through the set of its lines, so a list need not be sorted to be searched.
class TWordList {
public:
    TWordList() = default;
    explicit TWordList(std::string_view Text);

    // Whether the lower-case form of Word equals a whole line of the list.
    bool Contains(std::string_view Word) const;
    // Adds Word in lower case and orders the lines as the user list keeps them (without regard to case),
    // every line followed by CR LF.
    void Add(std::string_view Word);

    const AnsiString& Text() const noexcept { return fText; }
    bool Empty() const noexcept { return fText.empty(); }

private:
    AnsiString fText;
    std::unordered_set<AnsiString> fLines;
};

enum class TSpellOutcome {
    NoDictionary, // no main list: the program says "no dictionary loaded"
    AllKnown,     // no unknown word, no dialog
    Confirmed,    // the dialog closed with OK: the text holds the changes
    Cancelled,    // the dialog closed with Cancel: the text is as it was
};

class TqenSpeller : public TComponent {
public:
    // Shows the dialog for the speller's current word modally; true when it closes with OK.
    using TShowDialog = std::function<bool(TqenSpeller& Speller)>;
    static constexpr std::size_t ContextLength = 75;

    explicit TqenSpeller(TComponent* AOwner);

    // A missing file leaves the list as it was (the main list) or empty (the user list). The main list is read
    // when it is first needed, as its file is then: a start names it, and its tens of thousands of words would
    // hold up the first screen.
    void LoadDictionary(std::string_view FileName);
    void LoadUserDictionary(std::string_view FileName);

    bool IsKnownWord(std::string_view Word) const;
    bool HasUserDictionary() const noexcept { return !fUserListFile.empty(); }
    const TWordList& UserList() const noexcept { return fUserList; }

    // Checks Text, changing it only when the dialog closes with OK. The user list file is written (replaced
    // safely) before Text changes, so a failure to write it raises and leaves Text alone.
    TSpellOutcome Spell(AnsiString& Text, const TShowDialog& ShowDialog);

    // The dialog's view of the check.
    AnsiString Word() const;
    AnsiString Context() const;
    // Each moves on to the next unknown word and answers whether there is one (without one the dialog
    // closes with OK). An empty replacement or word changes nothing before moving on.
    bool Skip();
    bool Change(std::string_view Replacement);
    bool Add(std::string_view NewWord);

private:
    bool FindUnknownWord(std::size_t From);
    const TWordList& MainList() const;

    mutable TWordList fMainList;
    mutable AnsiString fMainListFile; // named and not read yet
    TWordList fUserList;
    AnsiString fUserListFile;
    bool fUserListModified = false;
    AnsiString fText;
    std::size_t fWordStart = 0; // the current word is fText[fWordStart, fWordEnd)
    std::size_t fWordEnd = 0;
};
