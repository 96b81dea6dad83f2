// Tests of the toolbar framework's portable routines: lists that come and go with their items, sorting
// with extra data, the integer helpers and the accelerator-text routines (double-byte aware).
#include "toolbars/BarCommon.h"

#include "platform/core/Charset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// A code page whose byte 0x81 leads a double-byte character, so that "\x81&" is one character.
TSysLocale DoubleByteLocale() {
    TSysLocale Locale;
    // Both settings are made on a local object, so the code page of the machine running the tests
    // plays no part.
    Locale.FarEast = true;
    Locale.LeadBytes.Include(0x81);
    return Locale;
}

TEST(BarCommonLists, AddUniqueCreatesTheListAndRefusesDuplicates) {
    // Both variables hold 0 and are still accepted as different items: the list compares addresses
    // and not the values behind them.
    int A = 0, B = 0;
    std::unique_ptr<TList> List;
    // The list pointer starts null, and the first addition creates the list behind it.
    EXPECT_TRUE(ListAddUnique(List, &A));
    ASSERT_TRUE(List);
    EXPECT_TRUE(ListAddUnique(List, &B));
    EXPECT_FALSE(ListAddUnique(List, &A));
    ASSERT_EQ(List->Count(), 2);
    EXPECT_EQ(List->Items(0), &A);
    EXPECT_EQ(List->Items(1), &B);
}

TEST(BarCommonLists, InsertUniqueFirstPutsTheItemInFront) {
    int A = 0, B = 0;
    std::unique_ptr<TList> List;
    EXPECT_TRUE(ListInsertUniqueFirst(List, &A));
    EXPECT_TRUE(ListInsertUniqueFirst(List, &B));
    // A refused duplicate is not moved to the front either, so the order stays B, A.
    EXPECT_FALSE(ListInsertUniqueFirst(List, &A));
    ASSERT_EQ(List->Count(), 2);
    EXPECT_EQ(List->Items(0), &B);
    EXPECT_EQ(List->Items(1), &A);
}

TEST(BarCommonLists, RemovingTheLastItemFreesTheList) {
    int A = 0, B = 0;
    std::unique_ptr<TList> List;
    ListRemoveAndFree(List, &A); // no list: nothing happens
    EXPECT_FALSE(List);
    ListAddUnique(List, &A);
    ListAddUnique(List, &B);
    ListRemoveAndFree(List, &A);
    ASSERT_TRUE(List);
    EXPECT_EQ(List->Count(), 1);
    ListRemoveAndFree(List, &A); // absent: the list stays
    ASSERT_TRUE(List);
    // Removing the last item resets the owner's pointer, so callers can take a null pointer to
    // mean an empty list.
    ListRemoveAndFree(List, &B);
    EXPECT_FALSE(List);
}

int CompareValues(void* Item1, void* Item2, void* Data) {
    // The extra data is a sign that turns the order round: with -1, comparing 3 to 5 gives 1, so 5
    // sorts first. Equal values give 0 under both signs.
    const int Sign = *static_cast<int*>(Data);
    const int A = *static_cast<int*>(Item1);
    const int B = *static_cast<int*>(Item2);
    return Sign * (A < B ? -1 : A > B ? 1 : 0);
}

TEST(BarCommonLists, SortOrdersByTheCompareFunctionWithItsData) {
    std::vector<int> Values(300);
    // The fixed seed gives the same 300 numbers on each run. With only 50 possible values,
    // duplicates are certain.
    std::mt19937 Random(7);
    for (int& V : Values)
        V = static_cast<int>(Random() % 50); // many equal values
    for (int Sign : {1, -1}) {
        TList List;
        // V has to be a reference, because the list keeps the address of each element. Values must
        // therefore not grow or shrink while the list is in use.
        for (int& V : Values)
            List.Add(&V);
        SortListWithData(&List, &CompareValues, &Sign);
        std::vector<int> Sorted;
        for (int I = 0; I < List.Count(); ++I)
            Sorted.push_back(*static_cast<int*>(List.Items(I)));
        std::vector<int> Expected = Values;
        // Values are compared and not addresses, so the order among equal items is left open.
        std::sort(Expected.begin(), Expected.end());
        if (Sign < 0)
            std::reverse(Expected.begin(), Expected.end());
        EXPECT_EQ(Sorted, Expected) << "sign " << Sign;
    }
}

TEST(BarCommonLists, SortLeavesShortListsAlone) {
    int Sign = 1;
    int A = 2;
    TList One;
    One.Add(&A);
    SortListWithData(&One, &CompareValues, &Sign);
    EXPECT_EQ(One.Items(0), &A);
    // A null list is accepted and nothing is sorted.
    SortListWithData(nullptr, &CompareValues, &Sign);
}

TEST(BarCommonNumbers, MinAndDivisionRoundingAwayFromZero) {
    EXPECT_EQ(Min(3, 5), 3);
    EXPECT_EQ(Min(5, 3), 3);
    EXPECT_EQ(Min(-1, -1), -1);
    struct Case {
        int X, Y, Expected;
    };
    // C++ division drops the fraction, so 7 / 2 would give 3; here it gives 4, and -7 / 2 gives
    // -4. Exact quotients such as 8 / 2 stay as they are, and 0 stays 0.
    const Case Cases[] = {{7, 2, 4},   {8, 2, 4},   {0, 5, 0},   {1, 5, 1},   {-7, 2, -4},
                          {7, -2, -4}, {-7, -2, 4}, {-8, 2, -4}, {-1, 2, -1}, {1, -2, -1}};
    for (const Case& C : Cases)
        EXPECT_EQ(DivideRoundingUp(C.X, C.Y), C.Expected) << C.X << " / " << C.Y;
}

struct TextCase {
    AnsiString Text, Expected;
};

TEST(BarCommonText, RemoveAmpersandsKeepsTheCharacterAfterEach) {
    // An ampersand is dropped and the character after it is kept without being examined. In "&&&x"
    // the first goes, the second stays, the third goes and x stays, which leaves "&x".
    const TextCase Cases[] = {{"&File", "File"},       {"Save &As", "Save As"}, {"R&&D", "R&D"},
                              {"End&", "End"},         {"&&&x", "&x"},          {"", ""},
                              {"No marks", "No marks"}};
    for (const TextCase& C : Cases)
        EXPECT_EQ(RemoveAmpersands(C.Text), C.Expected) << C.Text;
}

TEST(BarCommonText, DoubleAmpersandsDoublesEach) {
    // Each ampersand is doubled whether or not it already belongs to a pair, so RemoveAmpersands
    // gives the original back: "&&" becomes "&&&&" and then "&&" again.
    const TextCase Cases[] = {{"R&D", "R&&D"}, {"&&", "&&&&"}, {"none", "none"}, {"&", "&&"}};
    for (const TextCase& C : Cases)
        EXPECT_EQ(DoubleAmpersands(C.Text), C.Expected) << C.Text;
}

TEST(BarCommonText, TrimColonOrEllipsisNeedsTextBeforeIt) {
    // At most one ending is removed, and only when something stands before it: "..:" loses its
    // colon and keeps the two dots.
    const TextCase Cases[] = {{"Name:", "Name"}, {"Open...", "Open"}, {":", ":"},         {"...", "..."},
                              {"a...", "a"},     {"x:", "x"},         {"Plain", "Plain"}, {"..:", ".."}};
    for (const TextCase& C : Cases)
        EXPECT_EQ(TrimColonOrEllipsis(C.Text), C.Expected) << C.Text;
}

TEST(BarCommonText, AcceleratorIsTheCharacterAfterTheLastSingleAmpersand) {
    struct Case {
        AnsiString Text;
        char Expected;
    };
    // A later mark replaces an earlier one, and a pair counts as text: "&a&&b&c" gives c. A final
    // ampersand has no character after it, so "&x&" still gives x. Case is kept as written.
    const Case Cases[] = {{"&File", 'F'}, {"&a&&b&c", 'c'}, {"R&&D", '\0'}, {"End&", '\0'},
                          {"&x&", 'x'},   {"&file", 'f'},   {"", '\0'},     {"&&&y", 'y'}};
    for (const Case& C : Cases)
        EXPECT_EQ(AcceleratorCharOf(C.Text), C.Expected) << C.Text;
}

TEST(BarCommonText, AmpersandAsTrailByteIsPartOfItsCharacter) {
    // A letter from a to f straight after \x81 would be read as part of the hex escape, so the
    // strings below use x or punctuation there.
    TSysLocaleOverride Locale(DoubleByteLocale());
    EXPECT_EQ(RemoveAmpersands("\x81&x"), "\x81&x");
    EXPECT_EQ(RemoveAmpersands("&\x81&x"), "\x81&x");
    // The first ampersand is the second byte of the character, so only the other one is doubled.
    EXPECT_EQ(DoubleAmpersands("\x81&&"), "\x81&&&");
    EXPECT_EQ(AcceleratorCharOf("\x81&x"), '\0');
    // The result is a single char, so a double-byte accelerator is reported by its lead byte.
    EXPECT_EQ(AcceleratorCharOf("&\x81&"), '\x81');
    EXPECT_EQ(TrimColonOrEllipsis("ab\x81:"), "ab\x81:");
    // The first dot belongs to the double-byte character, and the two that remain are no ellipsis.
    EXPECT_EQ(TrimColonOrEllipsis("ab\x81..."), "ab\x81...");
    EXPECT_EQ(TrimColonOrEllipsis("a\x81x:"), "a\x81x");
}

} // namespace
