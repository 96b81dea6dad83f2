// The word-list spell checker's core: word lists, lookups and the walk from one unknown word to the next.
#include "app/SpellChecker.h"

#include "app/TextTransforms.h"
#include "platform/core/Files.h"
#include "platform/core/Strings.h"

#include <algorithm>

namespace {

// Finds words that neither word list holds, a word being a run of ASCII letters, and lets a dialog
// deal with them one at a time. Spell copies the text into fText, finds the first unknown word and
// hands control to the dialog function. That function's calls to Skip, Change and Add work on the
// range from fWordStart to fWordEnd and then search on from its end. The caller's text is replaced
// only after the function has answered true.
bool IsWordLetter(char C) noexcept {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

} // namespace

TWordList::TWordList(std::string_view Text) : fText(Text) {
    for (std::string_view Line : SplitLines(Text))
        fLines.emplace(Line);
}

bool TWordList::Contains(std::string_view Word) const {
    return fLines.contains(LowerCase(Word));
}

void TWordList::Add(std::string_view Word) {
    std::vector<std::string_view> Lines = SplitLines(fText);
    const AnsiString NewWord = LowerCase(Word);
    Lines.emplace_back(NewWord);
    std::stable_sort(Lines.begin(), Lines.end(),
                     [](std::string_view A, std::string_view B) { return AnsiCompareText(A, B) < 0; });
    // Lines holds views into fText and NewWord, so the new text is built apart and moved in only
    // after the loop has read them all.
    AnsiString Text;
    for (std::string_view Line : Lines)
        (Text += Line) += "\r\n";
    fText = std::move(Text);
    fLines.insert(NewWord);
}

TqenSpeller::TqenSpeller(TComponent* AOwner) : TComponent(AOwner) {}

void TqenSpeller::LoadDictionary(std::string_view FileName) {
    if (FileExists(FileName))
        fMainListFile = FileName;
}

const TWordList& TqenSpeller::MainList() const {
    if (!fMainListFile.empty()) {
        if (FileExists(fMainListFile))
            fMainList = TWordList(LoadFileBytes(fMainListFile));
        // The name is dropped even when the file has gone, so the disk is tried once for each
        // name. If reading raises, the name stays and the next lookup tries again.
        fMainListFile.clear();
    }
    return fMainList;
}

void TqenSpeller::LoadUserDictionary(std::string_view FileName) {
    // Kept even when the file is missing, so HasUserDictionary answers true and confirmed
    // additions are saved under this name.
    fUserListFile = FileName;
    fUserListModified = false;
    fUserList = FileExists(FileName) ? TWordList(LoadFileBytes(FileName)) : TWordList();
}

bool TqenSpeller::IsKnownWord(std::string_view Word) const {
    return MainList().Contains(Word) || fUserList.Contains(Word);
}

TSpellOutcome TqenSpeller::Spell(AnsiString& Text, const TShowDialog& ShowDialog) {
    fText = Text;
    if (MainList().Empty())
        return TSpellOutcome::NoDictionary;
    fWordStart = fWordEnd = 0;
    if (!FindUnknownWord(0))
        return TSpellOutcome::AllKnown;
    if (!ShowDialog(*this))
        return TSpellOutcome::Cancelled;
    if (fUserListModified && !fUserList.Empty() && HasUserDictionary())
        SaveFileSafely(fUserListFile, fUserList.Text());
    Text = fText;
    return TSpellOutcome::Confirmed;
}

AnsiString TqenSpeller::Word() const {
    return fText.substr(fWordStart, fWordEnd - fWordStart);
}

AnsiString TqenSpeller::Context() const {
    return fText.substr(fWordStart, ContextLength);
}

bool TqenSpeller::Skip() {
    return FindUnknownWord(fWordEnd);
}

bool TqenSpeller::Change(std::string_view Replacement) {
    if (!Replacement.empty()) {
        fText.replace(fWordStart, fWordEnd - fWordStart, Replacement);
        // The walk resumes behind the replacement, which is not checked itself: when "wrld" at 6
        // to 10 becomes "world", fWordEnd moves to 11.
        fWordEnd = fWordStart + Replacement.size();
    }
    return Skip();
}

bool TqenSpeller::Add(std::string_view NewWord) {
    if (!NewWord.empty()) {
        // Only the list changes here; the text keeps the word as it stands.
        fUserList.Add(NewWord);
        fUserListModified = true;
    }
    return Skip();
}

bool TqenSpeller::FindUnknownWord(std::size_t From) {
    for (std::size_t Start = From; Start < fText.size();) {
        Start = static_cast<std::size_t>(
            std::find_if(fText.begin() + static_cast<std::ptrdiff_t>(Start), fText.end(), IsWordLetter) -
            fText.begin());
        if (Start == fText.size())
            break;
        // Anything but a letter ends a word, so "don't" is looked up as "don" (0 to 3) and then
        // "t" (4 to 5).
        const auto End = static_cast<std::size_t>(
            std::find_if_not(fText.begin() + static_cast<std::ptrdiff_t>(Start), fText.end(), IsWordLetter) -
            fText.begin());
        if (!IsKnownWord(std::string_view(fText).substr(Start, End - Start))) {
            fWordStart = Start;
            fWordEnd = End;
            return true;
        }
        Start = End;
    }
    // The text's size is a start that substr still accepts, so Word and Context return empty
    // strings once the walk is over.
    fWordStart = fWordEnd = fText.size();
    return false;
}
