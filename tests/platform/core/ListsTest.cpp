// TList: growth steps, ordering operations and index errors.
#include "platform/core/Lists.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs TList through growth, editing, failing calls and notifications. Most items are small
// integers cast to pointers by P and turned back by Contents, so they must not be dereferenced and
// need no freeing. P(0) would be a null item, which Pack removes, so the numbers start at 1.
// TOwningList differs: its items are real heap integers, which its Notify logs and frees.
void* P(std::intptr_t N) {
    return reinterpret_cast<void*>(N);
}

std::vector<std::intptr_t> Contents(const TList& L) {
    std::vector<std::intptr_t> Result;
    for (int I = 0; I < L.Count(); ++I)
        Result.push_back(reinterpret_cast<std::intptr_t>(L[I]));
    return Result;
}

TEST(ListTest, CapacityGrowsInTheLibrarySteps) {
    TList L;
    std::vector<int> Capacities;
    // Capacity is recorded only when it changes. Above 64 the steps are 76 + 19 = 95, 95 + 23 =
    // 118 and 118 + 29 = 147, so at least 119 items are needed to see the last one.
    for (int I = 0; I < 120; ++I) {
        L.Add(P(I + 1));
        if (Capacities.empty() || Capacities.back() != L.Capacity())
            Capacities.push_back(L.Capacity());
    }
    // 4 while small, 16 from above 8, a quarter from above 64.
    const std::vector<int> Expected = {4, 8, 12, 28, 44, 60, 76, 95, 118, 147};
    EXPECT_EQ(Capacities, Expected);
    EXPECT_EQ(L.Count(), 120);
    EXPECT_EQ(L.Last(), P(120));
}

TEST(ListTest, EditingOperationsKeepOrder) {
    TList L;
    for (int I = 1; I <= 5; ++I)
        L.Add(P(I));
    L.Insert(0, P(9));
    // An index equal to Count is valid for Insert and appends.
    L.Insert(L.Count(), P(8));
    EXPECT_EQ(Contents(L), (std::vector<std::intptr_t>{9, 1, 2, 3, 4, 5, 8}));
    // The target is the index the item has after the move: 9 ends at 3, and the items between
    // shift down by one.
    L.Move(0, 3);
    EXPECT_EQ(Contents(L), (std::vector<std::intptr_t>{1, 2, 3, 9, 4, 5, 8}));
    L.Exchange(0, 6);
    // Remove returns the index the item had, or -1 when it is not in the list.
    EXPECT_EQ(L.Remove(P(9)), 3);
    EXPECT_EQ(L.Remove(P(42)), -1);
    EXPECT_EQ(Contents(L), (std::vector<std::intptr_t>{8, 2, 3, 4, 5, 1}));
    L.Sort([](void* A, void* B) {
        // Subtracting and narrowing to int is fine for these small numbers, but real addresses
        // could overflow it and sort wrongly.
        return static_cast<int>(reinterpret_cast<std::intptr_t>(A) - reinterpret_cast<std::intptr_t>(B));
    });
    EXPECT_EQ(Contents(L), (std::vector<std::intptr_t>{1, 2, 3, 4, 5, 8}));
    L.SetItems(1, nullptr);
    // Growing the count fills with nulls: two here, plus the one just set at index 1, so Pack has
    // three to drop.
    L.SetCount(8);
    L.Pack();
    EXPECT_EQ(Contents(L), (std::vector<std::intptr_t>{1, 3, 4, 5, 8}));
    EXPECT_EQ(L.Extract(P(4)), P(4));
    // The item left with the first Extract, and a missing item gives null.
    EXPECT_EQ(L.Extract(P(4)), nullptr);
    EXPECT_EQ(L.IndexOf(P(8)), 3);
    L.Clear();
    EXPECT_EQ(L.Count(), 0);
    EXPECT_EQ(L.Capacity(), 0);
}

TEST(ListTest, OutOfBoundsRaisesWithTheOffendingValue) {
    TList L;
    L.Add(P(1));
    L.Add(P(2));
    struct Case {
        const char* What;
        void (*Run)(TList&);
        const char* Message;
    };
    const Case Cases[] = {
        {"read past end", [](TList& X) { X.Items(2); }, "List index out of bounds (2)"},
        {"negative read", [](TList& X) { X.Items(-1); }, "List index out of bounds (-1)"},
        {"first of empty",
         [](TList&) {
             // The shared list holds two items, so this case needs an empty one of its own.
             TList E;
             E.First();
         },
         "List index out of bounds (0)"},
        {"last of empty",
         [](TList&) {
             TList E;
             E.Last();
         },
         "List index out of bounds (-1)"},
        {"insert past end", [](TList& X) { X.Insert(3, nullptr); }, "List index out of bounds (3)"},
        {"delete past end", [](TList& X) { X.Delete(2); }, "List index out of bounds (2)"},
        {"move to past end", [](TList& X) { X.Move(0, 2); }, "List index out of bounds (2)"},
        {"move from past end", [](TList& X) { X.Move(5, 0); }, "List index out of bounds (5)"},
        {"exchange", [](TList& X) { X.Exchange(0, 7); }, "List index out of bounds (7)"},
        {"capacity below count", [](TList& X) { X.SetCapacity(1); }, "List capacity out of bounds (1)"},
        {"negative count", [](TList& X) { X.SetCount(-3); }, "List count out of bounds (-3)"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        try {
            C.Run(L);
            ADD_FAILURE() << "no error";
        } catch (const EListError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
    }
    // Each failing call must leave the list as it was, which also lets the cases share it.
    EXPECT_EQ(Contents(L), (std::vector<std::intptr_t>{1, 2}));
}

// Owns its items (ints on the heap) and logs the notifications; the sanitizers catch a missed or
// doubled free.
class TOwningList : public TList {
    QUILL_CLASS(TOwningList, TList)

public:
    // Clear has to run here: once the base destructor runs, virtual calls no longer reach this
    // class's Notify, and the remaining integers would leak.
    ~TOwningList() override { Clear(); }
    std::vector<std::string> Log;

protected:
    void Notify(void* Item, TListNotification Action) override {
        static const char* const Names[] = {"added ", "extracted ", "deleted "};
        auto* Value = static_cast<int*>(Item);
        // Names is indexed by the notification, so its order must follow the enum. The value is
        // read before the delete below, and without a null test, since null items are not
        // notified.
        Log.push_back(Names[Action] + std::to_string(*Value));
        if (Action == lnDeleted)
            delete Value;
    }
};

TEST(ListTest, NotifyHearsEveryItemThatEntersOrLeaves) {
    TOwningList L;
    L.Add(new int(1));
    L.Add(nullptr); // null items are not notified
    L.Insert(0, new int(2));
    L.Move(0, 2); // moves are not notified
    // The list is now 1, null, 2, so this replaces the null and logs only "added 3", with no
    // deletion.
    L.SetItems(1, new int(3));
    int* Four = new int(4);
    L.Add(Four);
    EXPECT_EQ(L.Extract(Four), Four);
    // Extract hands the item back without deleting it, so the caller frees it.
    delete Four;
    L.Remove(L.Items(0));
    // The list is 3, 2 by now; going from the end logs 2 before 3.
    L.SetCount(0);
    // Emptying deletes from the end.
    const std::vector<std::string> Expected = {"added 1",     "added 2",   "added 3",   "added 4",
                                               "extracted 4", "deleted 1", "deleted 2", "deleted 3"};
    EXPECT_EQ(L.Log, Expected);
    L.Add(new int(5)); // freed by the destructor's Clear
}

} // namespace
