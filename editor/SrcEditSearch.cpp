// The plain-text search engine: shift table, scan and whole-word test.
#include "editor/SrcEditSearch.h"

#include "editor/SrcEditStrConst.h"

#include "platform/core/Charset.h"
#include "platform/core/Exceptions.h"

namespace {

// True for the bytes that end a word: everything but letters, digits and the underscore of the system's
// code page.
bool IsDelimiter(char C) {
    return !IsCharAlphaNumeric(C) && C != '_';
}

} // namespace

TSrcEditSearch::TSrcEditSearch() {
    BuildCaseTable();
}

void TSrcEditSearch::SetPattern(const AnsiString& Value) {
    if (Value != fPattern) {
        fPattern = Value;
        fTableReady = false;
    }
}

void TSrcEditSearch::SetCaseSensitive(bool Value) {
    if (Value == fCaseSensitive)
        return;
    fCaseSensitive = Value;
    BuildCaseTable();
    fTableReady = false;
}

void TSrcEditSearch::BuildCaseTable() {
    char Codes[256];
    for (int C = 0; C < 256; ++C)
        Codes[C] = static_cast<char>(C);
    if (!fCaseSensitive)
        CharLowerBuff(Codes, sizeof Codes);
    for (int C = 0; C < 256; ++C)
        fCaseTable[C] = static_cast<unsigned char>(Codes[C]);
}

void TSrcEditSearch::Init() {
    if (fPattern.empty())
        throw Exception(SPatternIsEmpty);
    const std::ptrdiff_t Length = static_cast<std::ptrdiff_t>(fPattern.size());
    fShift.fill(Length + 1);
    for (std::ptrdiff_t I = 0; I < Length; ++I)
        fShift[Folded(fPattern[I])] = Length - I;
    const unsigned char Last = Folded(fPattern.back());
    fRepeatDistance = 1;
    while (fRepeatDistance < Length && Folded(fPattern[Length - 1 - fRepeatDistance]) != Last)
        ++fRepeatDistance;
    fTableReady = true;
}

int TSrcEditSearch::FindAll(std::string_view NewText) {
    fResults.clear();
    for (int Found = FindFirst(NewText); Found > 0; Found = Next())
        fResults.push_back(Found);
    return ResultCount();
}

int TSrcEditSearch::FindFirst(std::string_view NewText) {
    if (!fTableReady)
        Init();
    fText = NewText;
    fScan = -1;
    return Next();
}

int TSrcEditSearch::Next() {
    // Nothing to find before a search has started, after the pattern changed, or in a text too short.
    if (!fTableReady || fText.size() < fPattern.size())
        return 0;
    const std::ptrdiff_t PatternLength = static_cast<std::ptrdiff_t>(fPattern.size());
    const std::ptrdiff_t TextLength = static_cast<std::ptrdiff_t>(fText.size());
    const unsigned char Last = Folded(fPattern.back());
    fScan += PatternLength;
    while (fScan < TextLength) {
        if (Folded(fText[fScan]) != Last) {
            fScan += ShiftAt(fScan + 1);
            continue;
        }
        const std::ptrdiff_t First = fScan - PatternLength + 1;
        if (PatternEndsAt(fScan) &&
            (!WholeWord || IsWholeWord(static_cast<int>(First + 1), static_cast<int>(fScan + 1))))
            return static_cast<int>(First + 1);
        fScan += fRepeatDistance;
        if (fScan >= TextLength)
            return 0;
        fScan += ShiftAt(fScan) - 1;
    }
    return 0;
}

bool TSrcEditSearch::PatternEndsAt(std::ptrdiff_t Last) const noexcept {
    const std::ptrdiff_t First = Last - static_cast<std::ptrdiff_t>(fPattern.size()) + 1;
    for (std::size_t I = 0; I < fPattern.size(); ++I) {
        if (Folded(fText[First + I]) != Folded(fPattern[I]))
            return false;
    }
    return true;
}

std::ptrdiff_t TSrcEditSearch::ShiftAt(std::ptrdiff_t Index) const noexcept {
    if (Index >= static_cast<std::ptrdiff_t>(fText.size()))
        return static_cast<std::ptrdiff_t>(fPattern.size()) + 1;
    return fShift[Folded(fText[Index])];
}

bool TSrcEditSearch::IsWholeWord(int FirstPos, int LastPos) const {
    const bool DelimitedBefore = FirstPos <= 1 || IsDelimiter(fText[FirstPos - 2]);
    const bool DelimitedAfter = LastPos >= static_cast<int>(fText.size()) || IsDelimiter(fText[LastPos]);
    return DelimitedBefore && DelimitedAfter;
}

int TSrcEditSearch::Results(int Index) const noexcept {
    if (Index < 0 || Index >= ResultCount())
        return 0;
    return fResults[Index];
}

void TSrcEditSearch::ShiftResults(int First, int Delta) noexcept {
    if (Delta == 0)
        return;
    for (auto It = fResults.rbegin(); It != fResults.rend() && *It > First; ++It)
        *It -= Delta;
}
