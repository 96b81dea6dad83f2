// The Cyrillic code-page tables, the byte maps between them, and transliteration both ways.
#include "app/CyrillicCodePages.h"

#include <utility>

namespace {

constexpr int LetterCount = 32; // the Russian alphabet without Ё

// Letter i (0 = А .. 31 = Я) at its place in the KOI8 order, which follows the Latin alphabet's sounds.
constexpr std::array<int, LetterCount> Koi8Order{30, 0,  1,  22, 4,  5,  20, 3, 21, 8,  9, 10, 11, 12, 13, 14,
                                                 15, 31, 16, 17, 18, 19, 6,  2, 28, 27, 7, 24, 29, 25, 23, 26};

// Inverts Koi8Order by search: А (0) is found at place 1. Since the table holds each letter once,
// -1 is not reached for 0 to 31.
constexpr int Koi8Place(int Letter) {
    for (int Place = 0; Place < LetterCount; ++Place)
        if (Koi8Order[static_cast<std::size_t>(Place)] == Letter)
            return Place;
    return -1;
}

// The codes of capital and small letter i in a page.
using TLetterCodes = std::pair<int, int>;

constexpr TLetterCodes LetterCodes(TCyrCodePage Page, int Letter) {
    switch (Page) {
    case TCyrCodePage::Koi8R:
    case TCyrCodePage::Koi8U: // KOI8-U differs from KOI8-R only in Ukrainian letters
        // KOI8 has its capitals above its small letters, unlike the other pages: А is 224 + 1 =
        // 225 and а is 192 + 1 = 193.
        return {224 + Koi8Place(Letter), 192 + Koi8Place(Letter)};
    case TCyrCodePage::Iso8859:
        return {176 + Letter, 208 + Letter};
    case TCyrCodePage::Dos:
        // The small letters lie in two blocks in this page: п (15) is 175, but р (16) is 224.
        return {128 + Letter, Letter < 16 ? 160 + Letter : 224 + Letter - 16};
    case TCyrCodePage::Win:
        break;
    }
    return {192 + Letter, 224 + Letter};
}

// Capital and small codes alternate, so the same index means the same letter in every page's
// table. CodePageMap depends on that.
constexpr TCyrLetterTable MakeLetterTable(TCyrCodePage Page) {
    TCyrLetterTable Table{};
    for (int Letter = 0; Letter < LetterCount; ++Letter) {
        const auto [Capital, Small] = LetterCodes(Page, Letter);
        Table[static_cast<std::size_t>(2 * Letter)] = static_cast<unsigned char>(Capital);
        Table[static_cast<std::size_t>(2 * Letter + 1)] = static_cast<unsigned char>(Small);
    }
    return Table;
}

// Must stay in the order of the TCyrCodePage ids, because CyrLetterTable uses the id less one as
// the index.
constexpr std::array<TCyrLetterTable, 5> LetterTables{
    MakeLetterTable(TCyrCodePage::Koi8R), MakeLetterTable(TCyrCodePage::Iso8859), MakeLetterTable(TCyrCodePage::Dos),
    MakeLetterTable(TCyrCodePage::Koi8U), MakeLetterTable(TCyrCodePage::Win)};

// Code page 1251 codes.
constexpr unsigned char CapitalA = 192;
constexpr unsigned char SmallA = 224;
constexpr unsigned char CapitalYo = 168;
constexpr unsigned char SmallYo = 184;

// The Latin text of each capital letter, in alphabet order; empty where the letter is copied as it is.
// В, Ж, К, Х and Ц take the single Latin letter that DeTranslit reads back as them.
constexpr std::array<std::string_view, LetterCount> LatinOfCapital{
    "A", "B", "V", "G", "D", "E", "J", "Z",  "I",  "Y", "K", "L", "M", "N", "O", "P",
    "R", "S", "T", "U", "F", "H", "C", "Ch", "Sh", "",  "",  "",  "",  "",  "",  "Ya"};
constexpr std::array<std::string_view, LetterCount> LatinOfSmall{
    "a", "b", "v", "g", "d", "e", "j", "z",  "i",  "y", "k", "l", "m", "n", "o", "p",
    "r", "s", "t", "u", "f", "h", "c", "ch", "sh", "",  "",  "",  "",  "",  "",  "ya"};

// The letter (0 = А) each Latin letter A..Z stands for.
constexpr std::array<int, 26> LetterOfLatin{0,  1,  22, 4,  5,  20, 3,  21, 8, 6, 10, 11, 12,
                                            13, 14, 15, 10, 16, 17, 18, 19, 2, 2, 21, 27, 7};

// Latin letters that DeTranslit reads together as one Cyrillic letter.
struct TLatinGroup {
    std::string_view Latin;
    unsigned char Cyrillic;
};
// The groups are distinct and equally long, so at most one fits at any place and their order does
// not matter. Case must match exactly: "CH" is no group and is read as two letters.
constexpr TLatinGroup LatinGroups[] = {
    {"Ch", CapitalA + 23}, {"Sh", CapitalA + 24}, {"Ts", CapitalA + 22}, {"Ya", CapitalA + 31},
    {"YO", CapitalYo},     {"Zh", CapitalA + 6},  {"ch", SmallA + 23},   {"sh", SmallA + 24},
    {"ts", SmallA + 22},   {"ya", SmallA + 31},   {"yo", SmallYo},       {"zh", SmallA + 6},
};

// An empty result tells Translit to copy the byte. Ё and ё have codes below CapitalA, so they need
// their own tests, and the small letters are tested first because their codes also pass the test
// for capitals. For example, ж is 230, index 6, which gives "j".
std::string_view LatinOf(unsigned char C) noexcept {
    if (C == CapitalYo)
        return "YO";
    if (C == SmallYo)
        return "yo";
    if (C >= SmallA)
        return LatinOfSmall[C - SmallA];
    if (C >= CapitalA)
        return LatinOfCapital[C - CapitalA];
    return {};
}

} // namespace

// The ids start at 1, hence the subtraction; Page must be one of the five enumerators, as nothing
// checks it.
const TCyrLetterTable& CyrLetterTable(TCyrCodePage Page) noexcept {
    return LetterTables[static_cast<std::size_t>(Page) - 1];
}

TByteMap CodePageMap(TCyrCodePage Source, TCyrCodePage Target) noexcept {
    TByteMap Map{};
    // Starts with each byte mapped to itself, so that those which are not letters of the source
    // page pass through.
    for (std::size_t B = 0; B < Map.size(); ++B)
        Map[B] = static_cast<unsigned char>(B);
    const TCyrLetterTable& From = CyrLetterTable(Source);
    const TCyrLetterTable& To = CyrLetterTable(Target);
    // Reads the target's table and not Map, so no replacement is applied twice. From Win to Dos, А
    // goes from 192 to 128.
    for (std::size_t I = 0; I < From.size(); ++I)
        Map[From[I]] = To[I];
    return Map;
}

AnsiString ConvertCodePage(std::string_view Text, TCyrCodePage Source, TCyrCodePage Target) {
    const TByteMap Map = CodePageMap(Source, Target);
    AnsiString Result(Text);
    // The cast to unsigned char is needed where char is signed, because letter codes from 128 up
    // would give a negative index.
    for (char& C : Result)
        C = static_cast<char>(Map[static_cast<unsigned char>(C)]);
    return Result;
}

// The result can be longer than the reserved size, as ч becomes "ch". A letter without Latin text,
// such as Щ, keeps its 1251 code.
AnsiString Translit(std::string_view Text) {
    AnsiString Result;
    Result.reserve(Text.size());
    for (char C : Text) {
        const std::string_view Latin = LatinOf(static_cast<unsigned char>(C));
        if (Latin.empty())
            Result += C;
        else
            Result += Latin;
    }
    return Result;
}

// Groups are tried before single letters at each position, so "Shar" gives Ш, а, р and not С, х,
// а, р. Some Latin letters share a Cyrillic one: K and Q both give К, V and W both give В.
AnsiString DeTranslit(std::string_view Text) {
    AnsiString Result;
    Result.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size();) {
        const std::string_view Rest = Text.substr(I);
        const TLatinGroup* Group = nullptr;
        for (const TLatinGroup& Candidate : LatinGroups)
            if (Rest.starts_with(Candidate.Latin))
                Group = &Candidate;
        if (Group) {
            Result += static_cast<char>(Group->Cyrillic);
            I += Group->Latin.size();
            continue;
        }
        // Moves past the character here, while the group branch moves past its two, so the loop
        // advances on both paths.
        const char C = Text[I++];
        if (C >= 'A' && C <= 'Z')
            Result += static_cast<char>(CapitalA + LetterOfLatin[static_cast<std::size_t>(C - 'A')]);
        else if (C >= 'a' && C <= 'z')
            Result += static_cast<char>(SmallA + LetterOfLatin[static_cast<std::size_t>(C - 'a')]);
        else
            Result += C;
    }
    return Result;
}
