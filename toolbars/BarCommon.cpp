// The toolbar framework's shared routines that need no window.
#include "toolbars/BarCommon.h"

#include "platform/core/Charset.h"

namespace {

// Bytes in the character that starts at I: two for a lead byte with its trail byte, else one.
std::size_t CharSize(std::string_view S, std::size_t I) noexcept {
    // A lead byte at the very end of S counts as one byte, so a caller stepping by this size stops
    // exactly at the end.
    return IsLeadByte(S[I]) && I + 1 < S.size() ? 2 : 1;
}

// Whether the byte at Index starts a character (is not the trail byte of a double-byte character).
bool StartsCharacter(std::string_view S, std::size_t Index) noexcept {
    std::size_t I = 0;
    while (I < Index)
        I += CharSize(S, I);
    return I == Index;
}

bool EndsWithSingleByte(std::string_view S, std::string_view Tail) noexcept {
    return S.ends_with(Tail) && StartsCharacter(S, S.size() - Tail.size());
}

void SortRange(TList* List, int L, int R, TListSortCompareWithData Compare, void* Data) {
    int I;
    do {
        I = L;
        int J = R;
        // The pivot is held as the item's pointer, not as a position, so the exchanges below
        // cannot change it.
        void* Pivot = List->Items((L + R) / 2);
        do {
            // Neither scan checks a bound: each stops at the pivot or at an item already
            // exchanged, so Compare must be a consistent order that gives 0 for an item against
            // itself.
            while (Compare(List->Items(I), Pivot, Data) < 0)
                ++I;
            while (Compare(List->Items(J), Pivot, Data) > 0)
                --J;
            if (I <= J) {
                List->Exchange(I, J);
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J)
            SortRange(List, L, J, Compare, Data);
        L = I;
    } while (I < R);
}

} // namespace

bool ListAddUnique(std::unique_ptr<TList>& List, void* Item) {
    if (!List)
        List = std::make_unique<TList>();
    if (List->IndexOf(Item) >= 0)
        return false;
    List->Add(Item);
    return true;
}

bool ListInsertUniqueFirst(std::unique_ptr<TList>& List, void* Item) {
    if (!List)
        List = std::make_unique<TList>();
    if (List->IndexOf(Item) >= 0)
        return false;
    List->Insert(0, Item);
    return true;
}

void ListRemoveAndFree(std::unique_ptr<TList>& List, void* Item) {
    if (!List)
        return;
    List->Remove(Item);
    if (List->Count() == 0)
        List.reset();
}

void SortListWithData(TList* List, TListSortCompareWithData Compare, void* Data) {
    if (List && List->Count() > 1)
        SortRange(List, 0, List->Count() - 1, Compare, Data);
}

int DivideRoundingUp(int X, int Y) noexcept {
    const int Quotient = X / Y;
    // An exact quotient leaves here, since the step away from zero below would turn 6 / 2 into 4.
    if (X % Y == 0)
        return Quotient;
    // The sign of the exact quotient, not of the truncated one: -1 / 2 truncates to 0 but lies below it.
    return (X < 0) != (Y < 0) ? Quotient - 1 : Quotient + 1;
}

AnsiString RemoveAmpersands(std::string_view S) {
    AnsiString Result;
    Result.reserve(S.size());
    std::size_t I = 0;
    while (I < S.size()) {
        if (S[I] == '&' && ++I == S.size())
            break;
        const std::size_t Size = CharSize(S, I);
        Result.append(S.substr(I, Size));
        I += Size;
    }
    return Result;
}

AnsiString DoubleAmpersands(std::string_view S) {
    AnsiString Result;
    Result.reserve(S.size() + 4);
    for (std::size_t I = 0; I < S.size();) {
        const std::size_t Size = CharSize(S, I);
        if (Size == 1 && S[I] == '&')
            Result += '&';
        Result.append(S.substr(I, Size));
        I += Size;
    }
    return Result;
}

AnsiString TrimColonOrEllipsis(std::string_view S) {
    // Only one ending is taken: "Name...:" becomes "Name...", and a lone ":" stays.
    if (S.size() > 1 && EndsWithSingleByte(S, ":"))
        S.remove_suffix(1);
    else if (S.size() > 3 && EndsWithSingleByte(S, "..."))
        S.remove_suffix(3);
    return AnsiString(S);
}

char AcceleratorCharOf(std::string_view S) {
    char Result = '\0';
    std::size_t I = 0;
    while (I < S.size()) {
        if (S[I] == '&') {
            if (++I == S.size())
                break;
            // The second "&" of a pair leaves Result as it was and is stepped over below: "&File
            // && &Edit" answers 'E'. Of a double-byte character only the lead byte is answered.
            if (S[I] != '&')
                Result = S[I];
        }
        I += CharSize(S, I);
    }
    return Result;
}
