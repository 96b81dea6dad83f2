/*
 * Holds the text side of auto-correction: splitting items, finding words, judging keys and
 * carrying letter case over, with no state kept between calls. ReplaceWordsInLine combines
 * FindWord and KeepCase to correct a whole line. A word here is a run of characters between
 * blanks, so punctuation next to it belongs to it.
 */
#include "editor/SrcAutoCorrectRules.h"

#include "platform/core/Charset.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"

#include <array>

namespace {

constexpr char ItemSeparator = ';';

// These are virtual-key codes, and the gaps matter: Delete (46), the letter keys (65 to 90) and
// the keypad digits (96 to 105) are left out.
bool InTriggerSet(unsigned short Key) noexcept {
    return (Key >= 33 && Key <= 45) || (Key >= 47 && Key <= 64) || (Key >= 91 && Key <= 95) ||
           (Key >= 106 && Key <= 255);
}

AnsiString Upper(std::string_view S) {
    AnsiString R(S);
    CharUpperBuff(R.data(), static_cast<unsigned>(R.size()));
    return R;
}

AnsiString Lower(std::string_view S) {
    AnsiString R(S);
    CharLowerBuff(R.data(), static_cast<unsigned>(R.size()));
    return R;
}

// Lower case by the ASCII rule, then the first character upper case by the same rule.
AnsiString Capitalize(std::string_view S) {
    AnsiString R(S);
    for (char& C : R)
        if (C >= 'A' && C <= 'Z')
            C = static_cast<char>(C - 'A' + 'a');
    if (!R.empty() && R[0] >= 'a' && R[0] <= 'z')
        R[0] = static_cast<char>(R[0] - 'a' + 'A');
    return R;
}

} // namespace

AnsiString ReplaceItemHalf(std::string_view AItem, bool AFirst) {
    // Searching from the right makes "a,b,c" the wrong word "a,b" with the correction "c".
    const std::size_t Comma = AItem.rfind(',');
    if (Comma == std::string_view::npos)
        return AnsiString(AFirst ? AItem : std::string_view());
    return AnsiString(AFirst ? AItem.substr(0, Comma) : AItem.substr(Comma + 1));
}

int FindWord(std::string_view S, std::string_view P, int Start, bool CaseSensitive, bool WholeWords) {
    const int L = static_cast<int>(S.size());
    const int PL = static_cast<int>(P.size());
    if (L == 0 || PL == 0 || Start < 0 || Start > L || PL > L - Start)
        return -1;
    // Map turns a character code into the form it is compared in. Upper-casing the table once
    // spares a call for each character of S; its length is passed along, so the zero code at its
    // start does not end it.
    std::array<char, 256> Map;
    for (int C = 0; C < 256; ++C)
        Map[static_cast<std::size_t>(C)] = static_cast<char>(C);
    AnsiString Pattern(P);
    if (!CaseSensitive) {
        CharUpperBuff(Map.data(), static_cast<unsigned>(Map.size()));
        CharUpperBuff(Pattern.data(), static_cast<unsigned>(Pattern.size()));
    }
    const auto Matches = [&](int At) {
        for (int I = 0; I < PL; ++I)
            if (Map[static_cast<unsigned char>(S[static_cast<std::size_t>(At + I)])] !=
                Pattern[static_cast<std::size_t>(I)])
                return false;
        return true;
    };
    int At = Start;
    if (WholeWords)
        while (At < L && IsBlankChar(S[static_cast<std::size_t>(At)]))
            ++At;
    // For whole words, At stands on a word start at each pass. Looking for "teh" in "the teh"
    // fails at 0, skips to the blank at 3 and on to 4, where the match reaches the end of the
    // line.
    while (At + PL <= L) {
        if (Matches(At) && (!WholeWords || At + PL == L || IsBlankChar(S[static_cast<std::size_t>(At + PL)])))
            return At;
        ++At;
        if (WholeWords) {
            while (At < L && !IsBlankChar(S[static_cast<std::size_t>(At)]))
                ++At;
            while (At < L && IsBlankChar(S[static_cast<std::size_t>(At)]))
                ++At;
        }
    }
    return -1;
}

bool IsWordEndKey(unsigned short Key, TShiftState Shift) noexcept {
    constexpr unsigned short VkShift = 16, VkTab = 9, VkReturn = 13, VkSpace = 32, VkLeft = 37, VkDown = 40;
    if (Shift.Contains(ssShift) && Key != VkShift && InTriggerSet(Key))
        return true;
    // Without Shift a digit is part of a word; Shift+1 has already returned true above.
    if (InTriggerSet(Key) && !(Key >= '0' && Key <= '9'))
        return true;
    return Key == VkReturn || Key == VkTab || Key == VkSpace || (Key >= VkLeft && Key <= VkDown);
}

AnsiString PrevToken(std::string_view Line, int CaretX) {
    // Caret column 4 in "teh" gives I = 3 and the token "teh". Text after the caret is not looked
    // at, so column 4 in "tehx" gives "teh" as well.
    int I = CaretX - 1;
    if (I < 0 || I > static_cast<int>(Line.size()))
        return {};
    const int End = I;
    while (I >= 1 && !IsBlankChar(Line[static_cast<std::size_t>(I - 1)]))
        --I;
    return AnsiString(Line.substr(static_cast<std::size_t>(I), static_cast<std::size_t>(End - I)));
}

AnsiString KeepCase(std::string_view Found, std::string_view Correction) {
    // The order decides: a lone capital "T" counts as all upper case, not as capitalised. "Teh"
    // with the correction "the" gives "The", while mixed case such as "tEh" takes the correction
    // as stored.
    if (Found == Upper(Found))
        return Upper(Correction);
    if (Found == Lower(Found))
        return Lower(Correction);
    if (Found == Capitalize(Found))
        return Capitalize(Correction);
    return AnsiString(Correction);
}

bool ReplaceWordsInLine(AnsiString& Line, std::string_view W, std::string_view C, bool IgnoreCase, bool MaintainCase) {
    int At = FindWord(Line, W, 0, !IgnoreCase, true);
    if (At < 0)
        return false;
    while (At >= 0) {
        const auto Place = static_cast<std::size_t>(At);
        const AnsiString Correction =
            MaintainCase ? KeepCase(std::string_view(Line).substr(Place, W.size()), C) : AnsiString(C);
        Line.replace(Place, W.size(), Correction);
        // The search goes on behind the inserted text, so a correction that holds W again, such as
        // "a" to "a b", is not replaced a second time and the loop ends.
        At = FindWord(Line, W, At + static_cast<int>(Correction.size()), !IgnoreCase, true);
    }
    return true;
}

AnsiString ReplaceItemsToText(const TStrings& Items) {
    AnsiString Text;
    for (int I = 0; I < Items.Count(); ++I) {
        if (I > 0)
            Text += ItemSeparator;
        Text += Items.Get(I);
    }
    return Text;
}

void ReplaceItemsFromText(std::string_view Text, TStrings& Items) {
    // The list is emptied before Text is read, so Text must not be a view into one of its strings.
    Items.Clear();
    std::size_t From = 0;
    for (std::size_t Separator; (Separator = Text.find(ItemSeparator, From)) != std::string_view::npos;
         From = Separator + 1)
        Items.Add(AnsiString(Text.substr(From, Separator - From)));
    if (From < Text.size())
        Items.Add(AnsiString(Text.substr(From)));
}

bool ItemFitsList(std::string_view Item) noexcept {
    return Item.find(ItemSeparator) == std::string_view::npos;
}
