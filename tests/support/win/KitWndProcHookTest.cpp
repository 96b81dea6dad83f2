// The window-procedure hook chain: order and stopping of handlers, registration bookkeeping, putting the
// previous procedure back (and not putting it back under someone else's), handlers that change the chain
// or destroy the control while a message runs, foreign windows, and the TKitWindowHook component.
#include "support/KitWndProcHook.h"

#include "platform/core/Properties.h"
#include "platform/win/Forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A number from the range reserved for applications. The handlers react to this message alone, so
// whatever else passes through a hooked procedure leaves no trace in the log.
constexpr unsigned WM_PROBE = WM_APP + 7;
// Differs from 0 and from the 7 that a handler sets below, so a result tells who left it.
constexpr std::intptr_t OwnResult = 42;

using TLog = std::vector<std::string>;

// A control whose own procedure answers WM_PROBE and may destroy itself while doing so.
class TProbeControl : public TGraphicControl {
    QUILL_CLASS(TProbeControl, TGraphicControl)

public:
    explicit TProbeControl(TComponent* AOwner) : TGraphicControl(AOwner) {}

    // Must be set before the first WM_PROBE, which writes through it unchecked. MakeControl does
    // so.
    TLog* Log = nullptr;
    // Set it only on a control that no smart pointer holds, or the object would be deleted twice.
    bool DeleteSelf = false;

    void WndProc(TMessage& Message) override {
        if (Message.Msg != WM_PROBE) {
            inherited::WndProc(Message);
            return;
        }
        // The log entry and the result are written before the delete, because no member may be
        // touched after it.
        Log->push_back("own");
        Message.Result = OwnResult;
        if (DeleteSelf)
            delete this;
    }
};

// A chain handler with a name: logs each call, runs an optional action, and answers Handles.
struct THandler {
    std::string Name;
    TLog* Log = nullptr;
    bool Handles = false;
    // With 0 the handler leaves the result alone, so it cannot set an explicit 0.
    std::intptr_t SetResult = 0;
    std::function<void()> Action;

    bool Run(TMessage& Msg) {
        // Answers false for other messages, so that the chain carries on and the control still
        // gets them.
        if (Msg.Msg != WM_PROBE)
            return false;
        Log->push_back(Name);
        if (SetResult)
            Msg.Result = SetResult;
        // Runs after the call is logged, so an action that destroys the target still leaves this
        // handler's name in the log.
        if (Action)
            Action();
        return Handles;
    }
    // Binds the address of this object: a registered handler must stay where it is. Calling it
    // again gives an equal value, which is how the tests name the same handler when they
    // unregister it.
    TKitHookProc Proc() { return {this, &THandler::Run}; }
};

class KitWndProcHookTest : public ::testing::Test {
protected:
    // Declared before Control because the control keeps a pointer to it. Members are destroyed in
    // reverse, so the log also outlives the control.
    TLog Log;
    std::unique_ptr<TProbeControl> Control = MakeControl();

    std::unique_ptr<TProbeControl> MakeControl() {
        auto Made = std::make_unique<TProbeControl>(nullptr);
        Made->Log = &Log;
        return Made;
    }
    THandler Handler(const std::string& Name) {
        THandler Made;
        Made.Name = Name;
        Made.Log = &Log;
        return Made;
    }
    // Perform goes through the control's WindowProc directly, so a windowless control can be
    // probed and the message's result comes back.
    std::intptr_t Probe(TControl* Target) { return Target->Perform(WM_PROBE); }
};

TEST_F(KitWndProcHookTest, BeforeHandlersThenOwnProcedureThenAfterHandlersUntilOneHandles) {
    struct TCase {
        const char* Handling; // the handler that answers true, "" for none
        std::intptr_t HandlerResult;
        TLog Expected;
        std::intptr_t Result;
    };
    // With "b2", b1 answers false, b2 sets 7 and answers true, and neither the own procedure nor
    // the after handlers run. With "a1" the own procedure has already left 42, which stays because
    // a1 sets nothing, and only a2 is skipped.
    const TCase Cases[] = {
        {"", 0, {"b1", "b2", "own", "a1", "a2"}, OwnResult},
        {"b2", 7, {"b1", "b2"}, 7},
        {"b1", 0, {"b1"}, 0}, // the result stays what the handler left: 0, not the procedure's
        {"a1", 0, {"b1", "b2", "own", "a1"}, OwnResult},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Handling);
        Log.clear();
        // A new control for each case, so no chain is carried over from the previous one.
        auto Target = MakeControl();
        THandler B1 = Handler("b1"), B2 = Handler("b2"), A1 = Handler("a1"), A2 = Handler("a2");
        for (THandler* H : {&B1, &B2, &A1, &A2})
            if (H->Name == Case.Handling) {
                H->Handles = true;
                H->SetResult = Case.HandlerResult;
            }
        // The two kinds are registered interleaved, a1 first: the kind decides whether a handler
        // runs before or after the procedure, and the order of registration counts only within a
        // kind.
        ASSERT_TRUE(RegisterWndProcHook(Target.get(), A1.Proc(), hoAfterMsg));
        ASSERT_TRUE(RegisterWndProcHook(Target.get(), B1.Proc(), hoBeforeMsg));
        ASSERT_TRUE(RegisterWndProcHook(Target.get(), A2.Proc(), hoAfterMsg));
        ASSERT_TRUE(RegisterWndProcHook(Target.get(), B2.Proc(), hoBeforeMsg));
        EXPECT_EQ(Probe(Target.get()), Case.Result);
        EXPECT_EQ(Log, Case.Expected);
    }
}

TEST_F(KitWndProcHookTest, TheSameHandlerTwiceRunsTwiceAndOneUnregisterRemovesOne) {
    THandler B = Handler("b");
    RegisterWndProcHook(Control.get(), B.Proc(), hoBeforeMsg);
    RegisterWndProcHook(Control.get(), B.Proc(), hoBeforeMsg);
    Probe(Control.get());
    // Equal registrations are not merged, so whoever registers twice has to unregister twice.
    EXPECT_EQ(Log, (TLog{"b", "b", "own"}));

    Log.clear();
    EXPECT_TRUE(UnregisterWndProcHook(Control.get(), B.Proc(), hoBeforeMsg));
    Probe(Control.get());
    EXPECT_EQ(Log, (TLog{"b", "own"}));
}

TEST_F(KitWndProcHookTest, RegistrationAnswers) {
    THandler Known = Handler("known"), Stranger = Handler("stranger");
    auto Unhooked = MakeControl();
    // The cast picks the overload for controls, since a bare nullptr would fit the one for window
    // handles as well.
    EXPECT_FALSE(RegisterWndProcHook(static_cast<TControl*>(nullptr), Known.Proc(), hoBeforeMsg));
    EXPECT_FALSE(RegisterWndProcHook(Control.get(), TKitHookProc(), hoBeforeMsg));
    ASSERT_TRUE(RegisterWndProcHook(Control.get(), Known.Proc(), hoBeforeMsg));

    EXPECT_FALSE(UnregisterWndProcHook(static_cast<TControl*>(nullptr), Known.Proc(), hoBeforeMsg));
    EXPECT_FALSE(UnregisterWndProcHook(Control.get(), TKitHookProc(), hoBeforeMsg));
    // This control has no chain at all, which is what makes the answer false.
    EXPECT_FALSE(UnregisterWndProcHook(Unhooked.get(), Known.Proc(), hoBeforeMsg));
    // A control with a chain answers true even when nothing matched, and nothing changes.
    EXPECT_TRUE(UnregisterWndProcHook(Control.get(), Stranger.Proc(), hoBeforeMsg));
    // The kind is part of what identifies a registration: the same handler under hoAfterMsg
    // matches nothing, and the one under hoBeforeMsg stays.
    EXPECT_TRUE(UnregisterWndProcHook(Control.get(), Known.Proc(), hoAfterMsg));
    Probe(Control.get());
    EXPECT_EQ(Log, (TLog{"known", "own"}));
}

TEST_F(KitWndProcHookTest, TheLastHandlerGoingPutsTheProcedureBackAndANewOneHooksAgain) {
    // Copied before the first registration, since from then on WindowProc points at the chain.
    const TWndMethod Original = Control->WindowProc;
    THandler B = Handler("b"), A = Handler("a");
    RegisterWndProcHook(Control.get(), B.Proc(), hoBeforeMsg);
    RegisterWndProcHook(Control.get(), A.Proc(), hoAfterMsg);
    EXPECT_FALSE(Control->WindowProc == Original);

    UnregisterWndProcHook(Control.get(), B.Proc(), hoBeforeMsg);
    // The before list is empty now, but one after handler is enough to keep the procedure
    // replaced.
    EXPECT_FALSE(Control->WindowProc == Original);
    UnregisterWndProcHook(Control.get(), A.Proc(), hoAfterMsg);
    EXPECT_TRUE(Control->WindowProc == Original);

    // A chain that was taken out leaves nothing behind that would stop the control from being
    // hooked again.
    RegisterWndProcHook(Control.get(), A.Proc(), hoAfterMsg);
    Probe(Control.get());
    EXPECT_EQ(Log, (TLog{"own", "a"}));
}

// Someone who replaced the procedure after the chain holds the chain as its "previous" one: taking the
// chain out under it would cut the control off from everything it replaced.
TEST_F(KitWndProcHookTest, AProcedurePutOnTopOfTheChainKeepsItAsAPassThrough) {
    // Plays the later replacement: it logs the probe and passes each message to the procedure it
    // found, here the chain.
    struct TSubclass {
        TLog* Log;
        TWndMethod Previous;
        void Run(TMessage& Msg) {
            if (Msg.Msg == WM_PROBE)
                Log->push_back("top");
            Previous(Msg);
        }
    } Top{&Log, {}};
    THandler B = Handler("b");
    RegisterWndProcHook(Control.get(), B.Proc(), hoBeforeMsg);
    // The chain's procedure has to be saved before it is replaced, or Run would have nothing to
    // pass messages to.
    Top.Previous = Control->WindowProc;
    Control->WindowProc = {&Top, &TSubclass::Run};

    // This removes the last handler, yet WindowProc is no longer the chain's own, so it is left as
    // it is.
    UnregisterWndProcHook(Control.get(), B.Proc(), hoBeforeMsg);
    EXPECT_TRUE(Control->WindowProc == TWndMethod(&Top, &TSubclass::Run));
    EXPECT_EQ(Probe(Control.get()), OwnResult);
    // The probe runs from top through the empty chain to the control, which answers 42. Had the
    // original procedure been written back, "top" would be missing.
    EXPECT_EQ(Log, (TLog{"top", "own"}));

    // The top procedure leaves; the chain, still in place, takes a new handler without hooking twice.
    Control->WindowProc = Top.Previous;
    Log.clear();
    RegisterWndProcHook(Control.get(), B.Proc(), hoBeforeMsg);
    Probe(Control.get());
    // A second hook laid over the first would show up as "b" twice.
    EXPECT_EQ(Log, (TLog{"b", "own"}));
}

TEST_F(KitWndProcHookTest, HandlersMayUnregisterThemselvesAndTheOnesAfterThemWhileAMessageRuns) {
    THandler B1 = Handler("b1"), B2 = Handler("b2"), B3 = Handler("b3"), A1 = Handler("a1");
    // Runs in the middle of the walk and removes the current handler, one still to come in the
    // same list, and one in the list after the procedure.
    B1.Action = [&] {
        UnregisterWndProcHook(Control.get(), B1.Proc(), hoBeforeMsg);
        UnregisterWndProcHook(Control.get(), B2.Proc(), hoBeforeMsg);
        UnregisterWndProcHook(Control.get(), A1.Proc(), hoAfterMsg);
    };
    for (THandler* H : {&B1, &B2, &B3})
        RegisterWndProcHook(Control.get(), H->Proc(), hoBeforeMsg);
    RegisterWndProcHook(Control.get(), A1.Proc(), hoAfterMsg);

    Probe(Control.get());
    // b2 and a1 are gone before their turn and must not be called, while b3 must still run. Once
    // b1 and b2 are removed, b3 sits at index 0, so a walk that simply went on to index 1 would
    // miss it.
    EXPECT_EQ(Log, (TLog{"b1", "b3", "own"}));
    Log.clear();
    Probe(Control.get());
    EXPECT_EQ(Log, (TLog{"b3", "own"}));
}

TEST_F(KitWndProcHookTest, AControlDestroyedInsideAHookedMessageEndsTheWalk) {
    struct TCase {
        const char* Destroyer;
        TLog Expected;
    };
    // When b1 deletes the control, neither b2 nor the own procedure may run on it. When the
    // control deletes itself, both before handlers have run and only a1 must be left out.
    const TCase Cases[] = {
        {"b1", {"b1"}},
        {"own", {"b1", "b2", "own"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Destroyer);
        Log.clear();
        // The destroyer becomes the owner. A unique_ptr would delete the control a second time.
        TProbeControl* Target = MakeControl().release();
        THandler B1 = Handler("b1"), B2 = Handler("b2"), A1 = Handler("a1");
        if (std::string(Case.Destroyer) == "b1")
            B1.Action = [Target] { delete Target; };
        else
            Target->DeleteSelf = true;
        for (THandler* H : {&B1, &B2})
            RegisterWndProcHook(Target, H->Proc(), hoBeforeMsg);
        RegisterWndProcHook(Target, A1.Proc(), hoAfterMsg);

        // Target dangles once this returns, so only the log is looked at afterwards.
        Probe(Target);
        EXPECT_EQ(Log, Case.Expected);
    }
    // The registry is still sound: a new control is hooked as usual.
    Log.clear();
    THandler B = Handler("b");
    RegisterWndProcHook(Control.get(), B.Proc(), hoBeforeMsg);
    Probe(Control.get());
    EXPECT_EQ(Log, (TLog{"b", "own"}));
}

TEST_F(KitWndProcHookTest, ADestroyedControlTakesItsChainWithItWithoutCallingAHandler) {
    THandler A = Handler("a");
    auto Target = MakeControl();
    RegisterWndProcHook(Target.get(), A.Proc(), hoAfterMsg);
    // No handler was unregistered first, so the destruction itself has to drop the chain.
    Target.reset();
    EXPECT_TRUE(Log.empty());
}

// ---- Foreign windows ---------------------------------------------------------------------------------

TLog* gWindowLog = nullptr;

// A window procedure receives no object of ours, so the log is reached through a global, which the
// fixture sets before it creates the window.
LRESULT CALLBACK ProbeWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_PROBE) {
        gWindowLog->push_back("own");
        return OwnResult;
    }
    return ::DefWindowProcA(Window, Msg, WParam, LParam);
}

// Filled with what SetWindowLongPtrA returns. TopWindowProc passes on every message through it, so
// it must be set before the next message arrives.
WNDPROC gTopPrevious = nullptr;

LRESULT CALLBACK TopWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_PROBE)
        gWindowLog->push_back("top");
    // The value may be a handle that stands for a procedure rather than its address, and
    // CallWindowProcA accepts both, where a direct call would not.
    return ::CallWindowProcA(gTopPrevious, Window, Msg, WParam, LParam);
}

class KitWndProcHookWindowTest : public KitWndProcHookTest {
protected:
    KitWndProcHookWindowTest() {
        gWindowLog = &Log;
        // The class stays registered for the whole process. From the second test on the
        // registration fails because the name is taken, and the window is created from the
        // existing class, so the result is not checked.
        WNDCLASSA Class{};
        Class.lpfnWndProc = &ProbeWindowProc;
        Class.hInstance = ::GetModuleHandleA(nullptr);
        Class.lpszClassName = "KitHookProbeWindow";
        ::RegisterClassA(&Class);
        Window = ::CreateWindowExA(0, "KitHookProbeWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   Class.hInstance, nullptr);
    }
    ~KitWndProcHookWindowTest() override {
        // Some tests destroy the window themselves. This runs before the base class gives up Log,
        // which the window procedure may still write to.
        if (::IsWindow(Window))
            ::DestroyWindow(Window);
    }

    // The A variant matches the ANSI class registered above. For an ANSI window the W variant
    // could return a handle in place of the address, and the comparisons with &ProbeWindowProc
    // would fail.
    LONG_PTR CurrentProc() const { return ::GetWindowLongPtrA(Window, GWLP_WNDPROC); }
    // The window belongs to the calling thread, so SendMessageA calls its procedure directly and
    // the log is complete on return.
    std::intptr_t Send() const { return ::SendMessageA(Window, WM_PROBE, 0, 0); }

    HWND Window = nullptr;
};

TEST_F(KitWndProcHookWindowTest, AWindowProcedureIsReplacedWholeAndPutBack) {
    ASSERT_TRUE(Window);
    const LONG_PTR Original = CurrentProc();
    ASSERT_EQ(Original, reinterpret_cast<LONG_PTR>(&ProbeWindowProc));
    THandler B = Handler("b"), A = Handler("a");
    ASSERT_TRUE(RegisterWndProcHook(Window, B.Proc(), hoBeforeMsg));
    ASSERT_TRUE(RegisterWndProcHook(Window, A.Proc(), hoAfterMsg));
    EXPECT_NE(CurrentProc(), Original);

    EXPECT_EQ(Send(), OwnResult);
    EXPECT_EQ(Log, (TLog{"b", "own", "a"}));

    UnregisterWndProcHook(Window, B.Proc(), hoBeforeMsg);
    UnregisterWndProcHook(Window, A.Proc(), hoAfterMsg);
    // The whole pointer comes back: a 32-bit round trip would have cut the upper half of the address.
    EXPECT_EQ(CurrentProc(), Original);
}

TEST_F(KitWndProcHookWindowTest, AProcedurePutOnTopOfTheChainKeepsItAsAPassThrough) {
    THandler B = Handler("b");
    RegisterWndProcHook(Window, B.Proc(), hoBeforeMsg);
    // Installs a procedure over the chain as foreign code would, keeping the chain's as the one to
    // call next.
    gTopPrevious = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TopWindowProc)));

    UnregisterWndProcHook(Window, B.Proc(), hoBeforeMsg);
    // Writing ProbeWindowProc back here would have thrown TopWindowProc out of the window.
    EXPECT_EQ(CurrentProc(), reinterpret_cast<LONG_PTR>(&TopWindowProc));
    EXPECT_EQ(Send(), OwnResult);
    EXPECT_EQ(Log, (TLog{"top", "own"}));
    // Destroying the window with the chain still linked in frees it without a call to a handler.
    ::DestroyWindow(Window);
}

TEST_F(KitWndProcHookWindowTest, ADestroyedWindowLeavesTheChainAndANewWindowStartsAfresh) {
    THandler B = Handler("b"), A = Handler("a");
    // Destroys the window while its message is still in the chain. Neither the own procedure nor a
    // may follow, so the log ends at "b".
    B.Action = [&] { ::DestroyWindow(Window); };
    RegisterWndProcHook(Window, B.Proc(), hoBeforeMsg);
    RegisterWndProcHook(Window, A.Proc(), hoAfterMsg);
    Send();
    EXPECT_FALSE(::IsWindow(Window));
    EXPECT_EQ(Log, (TLog{"b"}));
    // The chain went with the window, so the handle counts as one that was never hooked.
    EXPECT_FALSE(UnregisterWndProcHook(Window, B.Proc(), hoBeforeMsg));

    Log.clear();
    // The system may hand out the old handle value again, and a chain remembered for it would
    // bring b and a back. The member is reassigned, so the fixture destroys this window too.
    Window = ::CreateWindowExA(0, "KitHookProbeWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               ::GetModuleHandleA(nullptr), nullptr);
    THandler Fresh = Handler("fresh");
    RegisterWndProcHook(Window, Fresh.Proc(), hoAfterMsg);
    Send();
    EXPECT_EQ(Log, (TLog{"own", "fresh"}));
}

// ---- TKitWindowHook --------------------------------------------------------------------------------------

struct TEventLog {
    TLog* Log;
    std::string Name;
    bool Handles = false;
    // A component event has no return value: it answers through Handled, and this one writes it
    // for each probe, false included.
    void Run(TObject*, TMessage& Msg, bool& Handled) {
        if (Msg.Msg != WM_PROBE)
            return;
        Log->push_back(Name);
        Handled = Handles;
    }
    TKitHookMessageEvent Event() { return {this, &TEventLog::Run}; }
};

TEST_F(KitWndProcHookTest, TheComponentHooksOnlyWhileActiveAndAssigned) {
    TEventLog Before{&Log, "before"}, After{&Log, "after"}, OtherAfter{&Log, "other"};
    auto Hook = std::make_unique<TKitWindowHook>(nullptr);
    // Switched off before the control and the event are assigned, so neither assignment may hook
    // anything yet.
    Hook->SetActive(false);
    Hook->SetControl(Control.get());
    Hook->SetAfterMessage(After.Event());
    Probe(Control.get());
    EXPECT_EQ(Log, (TLog{"own"}));

    Log.clear();
    // Activation has to register the after event that was assigned while the component was off.
    Hook->SetActive(true);
    Hook->SetBeforeMessage(Before.Event());
    Hook->SetAfterMessage(OtherAfter.Event()); // one assigned handler for another: still one registration
    Probe(Control.get());
    EXPECT_EQ(Log, (TLog{"before", "own", "other"}));

    Log.clear();
    // Handled set to true in the before event ends the message there, as a handler that answers
    // true does.
    Before.Handles = true;
    Probe(Control.get());
    EXPECT_EQ(Log, (TLog{"before"}));

    Log.clear();
    // Clearing the event removes its registration alone, and the one for the after event stays.
    Hook->SetBeforeMessage(nullptr);
    Probe(Control.get());
    EXPECT_EQ(Log, (TLog{"own", "other"}));
}

TEST_F(KitWndProcHookTest, TheComponentFollowsItsControl) {
    TEventLog After{&Log, "after"};
    auto Second = MakeControl();
    auto Hook = std::make_unique<TKitWindowHook>(nullptr);
    Hook->SetAfterMessage(After.Event());
    Hook->SetControl(Control.get());
    // Changing the control has to take the handler off the first one. Its probe therefore logs
    // just "own", and the second logs "own" and "after".
    Hook->SetControl(Second.get());
    Probe(Control.get());
    Probe(Second.get());
    EXPECT_EQ(Log, (TLog{"own", "own", "after"}));

    Second.reset();
    // The component must notice that its control is gone, or it would try to unhook a deleted
    // object later.
    EXPECT_EQ(Hook->Control(), nullptr);
    // The component aims at nothing now, so its own destruction must leave this control's
    // procedure untouched.
    const TWndMethod Original = Control->WindowProc;
    Hook.reset();
    EXPECT_TRUE(Control->WindowProc == Original);
}

TEST_F(KitWndProcHookTest, AHookAimedAtItsOwnFormIsStoredAsIsFormAndFindsTheFormAgain) {
    TEventLog After{&Log, "after"};
    auto* Form = new TForm(nullptr);
    // The form owns the hook and deletes it along with itself.
    auto* Hook = new TKitWindowHook(Form);
    Hook->SetControl(Form);
    EXPECT_TRUE(Hook->IsForm());
    // Read by name as text, which checks the property rather than the accessor.
    EXPECT_EQ(GetPropText(Hook, "IsForm"), "True");
    delete Form;

    // The same form built again: the stored flag aims a new hook at it, and the hook works.
    auto* Again = new TForm(nullptr);
    auto* Restored = new TKitWindowHook(Again);
    Restored->SetAfterMessage(After.Event());
    // A control cannot be named by this flag, so the hook takes its owner, the form, as the
    // target.
    SetPropText(Restored, "IsForm", "True");
    EXPECT_EQ(Restored->Control(), Again);
    Again->Perform(WM_PROBE);
    // The form's own procedure writes nothing to the log, so the event is the only entry.
    EXPECT_EQ(Log, (TLog{"after"}));

    // A hook on another control is no form hook.
    Restored->SetControl(Control.get());
    EXPECT_EQ(GetPropText(Restored, "IsForm"), "False");
    // The hook now aims at Control but is still owned by this form, and goes with it.
    delete Again;
}

} // namespace
