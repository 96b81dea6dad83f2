// The toolbar framework's shared routines that need no window: lists that come and go with their
// first and last item, sorting with extra data, integer helpers and the accelerator-text routines.
// Text is single-byte ANSI in which the lead bytes of the system's double-byte code page are honoured.
#pragma once

#include "platform/core/Lists.h"

#include <concepts>
#include <memory>
#include <string_view>

// Creates the list when there is none; false (and no change) when Item is already in it.
bool ListAddUnique(std::unique_ptr<TList>& List, void* Item);
// As ListAddUnique, but the item goes first.
bool ListInsertUniqueFirst(std::unique_ptr<TList>& List, void* Item);
// Removes the first occurrence of Item; a list left empty is freed.
void ListRemoveAndFree(std::unique_ptr<TList>& List, void* Item);

// Orders two items (negative, zero, positive) with the caller's extra data at hand.
using TListSortCompareWithData = int (*)(void* Item1, void* Item2, void* Data);
// Quicksort in place (not stable); lists of fewer than two items are left alone.
void SortListWithData(TList* List, TListSortCompareWithData Compare, void* Data);

// Both halves of two handlers (object and method) are the same.
template <class Event> bool SameMethod(const Event& A, const Event& B) noexcept {
    return A == B;
}

// B when B is less than A, else A. A template only so that it can stand beside another
// module's Min(int, int) in one unit: where both are seen, theirs is taken, with the same result.
template <std::same_as<int> Int> constexpr int Min(Int A, Int B) noexcept {
    return B < A ? B : A;
}

// X / Y with any remainder rounded away from zero (7 / 2 is 4, -7 / 2 is -4). Y must not be 0.
int DivideRoundingUp(int X, int Y) noexcept;

// Each accelerator "&" removed, the character after it kept: "&&" becomes "&", a trailing "&" goes.
AnsiString RemoveAmpersands(std::string_view S);
// Each "&" doubled, so that the text shows literally where "&" marks an accelerator.
AnsiString DoubleAmpersands(std::string_view S);
// A caption without its trailing ":" or "..." when there is text before it.
AnsiString TrimColonOrEllipsis(std::string_view S);
// The character after the last single "&" ("&&" pairs are skipped, a final "&" counts for nothing);
// '\0' when there is none. Not upper-cased.
char AcceleratorCharOf(std::string_view S);
