// Events as (object, method) pairs: identity on both halves, null, copies, calls through the
// dynamic type, and a handler chain that adds and removes by pair.
#include "platform/core/Events.h"
#include "platform/core/Objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks that an event is a value made of an object and a method: two are equal only when both
// halves match, and a call runs the method on that object. The listeners write their name and the
// method to a journal the test owns, so its order shows which handlers ran and when. Tests that
// only compare events leave the journal out. The derived listener overrides one method to show
// virtual dispatch.
class TListener : public TObject {
    QUILL_CLASS(TListener, TObject)

public:
    explicit TListener(std::string AName = {}, std::vector<std::string>* AJournal = nullptr)
        : fName(std::move(AName)), fJournal(AJournal) {}

    void First(TObject*) { Log("first"); }
    void Second(TObject*) { Log("second"); }
    virtual void Overridable(TObject*) { Log("base"); }
    void Refuse(TObject*, bool& CanClose) { CanClose = false; }

protected:
    void Log(const std::string& What) {
        if (fJournal)
            fJournal->push_back(fName + "." + What);
    }

private:
    std::string fName;
    // Not owned, and null turns logging off. The tests declare the journal before the listeners,
    // so it outlives them.
    std::vector<std::string>* fJournal;
};

class TDerivedListener : public TListener {
    QUILL_CLASS(TDerivedListener, TListener)

public:
    using TListener::TListener;
    void Overridable(TObject*) override { Log("derived"); }
};

TEST(Event, EqualityComparesBothObjectAndMethod) {
    TListener A, B;
    TDerivedListener D;
    const TNotifyEvent AFirst{&A, &TListener::First};
    const TNotifyEvent Copy = AFirst;
    struct TCase {
        const char* What;
        TNotifyEvent Left, Right;
        bool Equal;
    };
    // A and B share a class, so only the object tells their events apart. The row for D binds once
    // through the derived pointer and once through the base pointer, which must give equal pairs.
    const TCase Cases[] = {
        {"same object, same method", AFirst, TNotifyEvent{&A, &TListener::First}, true},
        {"a copy", AFirst, Copy, true},
        {"same object, other method", AFirst, TNotifyEvent{&A, &TListener::Second}, false},
        {"other object, same method", AFirst, TNotifyEvent{&B, &TListener::First}, false},
        {"bound through the derived class", TNotifyEvent{&D, &TListener::First},
         TNotifyEvent{static_cast<TListener*>(&D), &TListener::First}, true},
        {"virtual and non-virtual of one object", TNotifyEvent{&A, &TListener::Overridable}, AFirst, false},
        {"null and bound", TNotifyEvent{}, AFirst, false},
        {"default and nullptr", TNotifyEvent{}, TNotifyEvent{nullptr}, true},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(C.Left == C.Right, C.Equal) << C.What;
        // Equality has to hold with the sides swapped too.
        EXPECT_EQ(C.Right == C.Left, C.Equal) << C.What;
        EXPECT_EQ(C.Left != C.Right, !C.Equal) << C.What;
    }
}

TEST(Event, NullStateAndObject) {
    TListener A;
    TNotifyEvent Event;
    EXPECT_FALSE(Event);
    EXPECT_TRUE(Event == nullptr);
    EXPECT_EQ(Event.Object(), nullptr);

    Event = {&A, &TListener::First};
    EXPECT_TRUE(Event);
    EXPECT_FALSE(Event == nullptr);
    EXPECT_EQ(Event.Object(), &A);

    // Clears the object along with the method, so the result equals an event that was never bound.
    Event = nullptr;
    EXPECT_FALSE(Event);
    EXPECT_EQ(Event, TNotifyEvent{});
}

TEST(Event, CallReachesTheBoundObjectThroughItsDynamicTypeAndPassesReferences) {
    std::vector<std::string> Journal;
    TListener A("a", &Journal);
    TDerivedListener D("d", &Journal);
    const TNotifyEvent Saved{&A, &TListener::First};
    TNotifyEvent Event = Saved;
    Event(nullptr);
    // Replacing a copy leaves the saved handler as it was (components save, replace, restore).
    Event = {static_cast<TListener*>(&D), &TListener::Overridable};
    // The bound pointer names the base method, but that is virtual, so the call runs the override
    // and logs d.derived.
    Event(nullptr);
    Event = Saved;
    Event(nullptr);
    EXPECT_EQ(Journal, (std::vector<std::string>{"a.first", "d.derived", "a.first"}));

    // Starts true, so a false afterwards can only come from Refuse writing through the reference.
    bool CanClose = true;
    const TCloseQueryEvent Query{&A, &TListener::Refuse};
    Query(nullptr, CanClose);
    EXPECT_FALSE(CanClose);
}

TEST(Event, ChainAddsAndRemovesHandlersByPair) {
    std::vector<std::string> Journal;
    TListener A("a", &Journal), B("b", &Journal);
    std::vector<TNotifyEvent> Chain;
    // std::remove finds matches with the event's own == and keeps the others in order, then erase
    // cuts off the tail. Every equal entry would go, not just the first.
    const auto Remove = [&Chain](const TNotifyEvent& Handler) {
        Chain.erase(std::remove(Chain.begin(), Chain.end(), Handler), Chain.end());
    };
    Chain.push_back({&A, &TListener::First});
    Chain.push_back({&B, &TListener::First});
    Chain.push_back({&A, &TListener::Second});

    // A fresh pair equal to the one added removes it and only it: neither A's other method nor
    // B's same method goes.
    Remove({&A, &TListener::First});
    Remove({&B, &TListener::Second}); // never added: nothing changes
    for (const TNotifyEvent& Handler : Chain)
        Handler(nullptr);
    EXPECT_EQ(Journal, (std::vector<std::string>{"b.first", "a.second"}));

    // Dropping every handler of an object that is going away.
    std::erase_if(Chain, [&A](const TNotifyEvent& Handler) { return Handler.Object() == &A; });
    // Stops the test on a wrong size, since front() on an empty vector is undefined.
    ASSERT_EQ(Chain.size(), 1u);
    EXPECT_EQ(Chain.front(), (TNotifyEvent{&B, &TListener::First}));
}

} // namespace
