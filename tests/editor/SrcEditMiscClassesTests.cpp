// Handler chains and selection colours: order of calls, removal, exceptions passing through or handled,
// and change notification only for real changes.
#include "editor/SrcEditMiscClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records each call by name; can be told to raise or to change the chain while it runs.
class TListener : public TObject {
public:
    TListener(std::string& Log, char Name) : fLog(Log), fName(Name) {}

    void Handle(TObject*) {
        // Logged before anything can be raised, so a handler that fails still shows up in the log.
        fLog += fName;
        if (Raise)
            throw Exception("failed");
        // Adds Later on each call while AddToChain is set; a second Invoke would append it once
        // more.
        if (AddToChain)
            AddToChain->Add(Later);
    }

    bool Raise = false;
    TSrcMethodChain* AddToChain = nullptr;
    TNotifyEvent Later;

private:
    std::string& fLog;
    char fName;
};

class TChainTest : public testing::Test {
protected:
    // Builds a new event value each time. Remove still finds the earlier entries, so they are
    // matched by object and method, not by the identity of the value passed.
    TNotifyEvent Event(TListener& L) { return {&L, &TListener::Handle}; }

    // Declared before the listeners because they keep a reference to it.
    std::string Log;
    TListener A{Log, 'a'};
    TListener B{Log, 'b'};
    TListener C{Log, 'c'};
    TSrcNotifyEventChain Chain;
};

TEST_F(TChainTest, CallsHandlersInOrderAsOftenAsAddedAndRemovesEveryCopy) {
    Chain.Add(Event(A));
    Chain.Add(Event(B));
    Chain.Add(Event(A));
    Chain.Invoke();
    EXPECT_EQ(Log, "aba");
    // One call takes out both entries of A, the first and the third, and leaves B.
    Chain.Remove(Event(A));
    Log.clear();
    Chain.Invoke();
    EXPECT_EQ(Log, "b");
}

TEST_F(TChainTest, PassesItsSenderToEveryHandler) {
    struct TSenderProbe : TObject {
        void Handle(TObject* Sender) { Seen = Sender; }
        TObject* Seen = nullptr;
    } Probe;
    TObject Owner;
    // The object given to the constructor is what handlers receive as sender, not the chain
    // itself.
    TSrcNotifyEventChain Owned(&Owner);
    Owned.Add({&Probe, &TSenderProbe::Handle});
    Owned.Invoke();
    EXPECT_EQ(Probe.Seen, &Owner);
}

TEST_F(TChainTest, UnassignedHandlersAreRefusedWithTheChainsName) {
    try {
        Chain.Add(nullptr);
        FAIL() << "Add accepted an unassigned handler";
    } catch (const ESrcMethodChain& E) {
        // The text carries the concrete chain's class name. Add reports itself as Entry here, so
        // the two messages differ in more than the method called.
        EXPECT_EQ(E.Message(), "TSrcNotifyEventChain.Entry : the parameter `AEvent' must be specified.");
    }
    try {
        Chain.Remove(nullptr);
        FAIL() << "Remove accepted an unassigned handler";
    } catch (const ESrcMethodChain& E) {
        EXPECT_EQ(E.Message(), "TSrcNotifyEventChain.Remove: the parameter `AEvent' must be specified.");
    }
}

TEST_F(TChainTest, HandlerAddedWhileRunningIsCalledInTheSameRun) {
    A.AddToChain = &Chain;
    A.Later = Event(C);
    Chain.Add(Event(A));
    Chain.Add(Event(B));
    Chain.Invoke();
    // C is appended behind B while A runs, so it comes last. A loop that fixed its end before
    // starting would give "ab".
    EXPECT_EQ(Log, "abc");
}

// Decides whether the chain goes on after a handler raised; may raise itself.
struct TExceptionPolicy : TObject {
    void Handle(TObject*, Exception& E, bool& DoContinue) {
        Messages += E.Message();
        // The decision is written before the possible raise, and goes back to the chain through
        // the reference.
        DoContinue = Continue;
        if (Raise)
            throw Exception("handler failed");
    }
    bool Continue = true;
    bool Raise = false;
    std::string Messages;
};

TEST_F(TChainTest, RaisingHandlerStopsTheChainWithoutAnExceptionHandler) {
    A.Raise = true;
    Chain.Add(Event(A));
    Chain.Add(Event(B));
    // With no ExceptionHandler assigned, the listener's exception reaches the caller of Invoke and
    // B is never called.
    EXPECT_THROW(Chain.Invoke(), Exception);
    EXPECT_EQ(Log, "a");
}

TEST_F(TChainTest, ExceptionHandlerDecidesWhetherTheRestRuns) {
    for (bool Continue : {true, false}) {
        Log.clear();
        TExceptionPolicy Policy;
        Policy.Continue = Continue;
        // A new chain for each pass; reusing one would keep the handlers of the first pass and
        // lengthen the log.
        TSrcNotifyEventChain Local;
        Local.ExceptionHandler = {&Policy, &TExceptionPolicy::Handle};
        A.Raise = true;
        Local.Add(Event(A));
        Local.Add(Event(B));
        // In both cases the exception counts as handled: false stops the remaining handlers but
        // does not raise again.
        EXPECT_NO_THROW(Local.Invoke());
        EXPECT_EQ(Log, Continue ? "ab" : "a");
        EXPECT_EQ(Policy.Messages, "failed");
    }
}

TEST_F(TChainTest, ExceptionHandlerThatRaisesIsReportedAsAChainError) {
    TExceptionPolicy Policy;
    Policy.Raise = true;
    Chain.ExceptionHandler = {&Policy, &TExceptionPolicy::Handle};
    A.Raise = true;
    Chain.Add(Event(A));
    try {
        Chain.Invoke();
        FAIL() << "no error";
    } catch (const ESrcMethodChain& E) {
        // The caller gets the chain's own error instead of "handler failed", so a fault in the
        // policy can be told from a fault in a listener.
        EXPECT_EQ(E.Message(),
                  "TSrcNotifyEventChain.DoHandleException : MUST NOT occur any kind of exception in ExceptionHandler");
    }
}

struct TChangeCounter : TObject {
    void Changed(TObject*) { ++Count; }
    int Count = 0;
};

TEST(SrcSelectedColor, NotifiesOnRealChangesAndAlwaysOnAssign) {
    TSrcSelectedColor Colors;
    TChangeCounter Counter;
    Colors.OnChange = {&Counter, &TChangeCounter::Changed};
    EXPECT_EQ(Colors.Background(), clHighlight);
    EXPECT_EQ(Colors.Foreground(), clHighlightText);
    // Sets the colour it already has, so no notification may follow.
    Colors.SetBackground(clHighlight);
    EXPECT_EQ(Counter.Count, 0);
    Colors.SetBackground(clRed);
    Colors.SetForeground(clLime);
    EXPECT_EQ(Counter.Count, 2);

    TSrcSelectedColor Same;
    Same.SetBackground(clRed);
    Same.SetForeground(clLime);
    Colors.Assign(&Same);
    // Same holds equal colours, yet the count goes from 2 to 3: Assign notifies without comparing,
    // and once for the whole object, not once per colour.
    EXPECT_EQ(Counter.Count, 3);
    EXPECT_EQ(Colors.Background(), clRed);
}

} // namespace
