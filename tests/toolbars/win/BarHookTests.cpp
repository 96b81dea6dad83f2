// Tests of the thread hooks: registrations shared and counted, system hooks present exactly while someone needs
// them, each procedure hearing only its kinds, and a walk that survives procedures that raise or unregister.
#include "toolbars/BarHook.h"

#include "platform/win/Forms.h"
#include "toolbars/BarDock.h"
#include "toolbars/BarToolWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Drives the hook registry with real window messages and compares what reached the registered
// procedures with what should have. The Record procedures and RemoveSelfAndNext append to the
// global gHeard in call order, so one vector shows who was called, for what and in which sequence.
// The fixture empties it, creates a window to send messages to and afterwards requires the
// registration count to be zero, so a test has to balance its installs with uninstalls. The last
// test does without the fixture and reaches the same registry by floating and docking tool
// windows.
struct THeard {
    int Proc;
    THookEventKind Kind;
    HWND Window;
};

// Global because the hook procedures are plain functions and have no object to record into.
std::vector<THeard> gHeard;

// The template argument gives each instantiation an address of its own, and the registry tells
// procedures apart by address. Record<1> and Record<2> are therefore two users that share one
// body.
template <int Id> void Record(THookEventKind Kind, HWND Window, WPARAM, LPARAM) {
    gHeard.push_back({Id, Kind, Window});
}

void Raise(THookEventKind, HWND, WPARAM, LPARAM) {
    throw std::runtime_error("a watcher failed");
}

// Unregisters itself and the procedure after it, as a window freed while it handles an event would.
void RemoveSelfAndNext(THookEventKind Kind, HWND Window, WPARAM WParam, LPARAM LParam) {
    // Record<9> is called directly and never installed, so a 9 in gHeard marks a call of
    // RemoveSelfAndNext.
    Record<9>(Kind, Window, WParam, LParam);
    UninstallHookProc(&RemoveSelfAndNext);
    UninstallHookProc(&Record<2>);
}

class ThreadHooks : public testing::Test {
protected:
    void SetUp() override {
        gHeard.clear();
        // Belongs to the test's own thread, so a message sent to it is handled before SendMessageA
        // returns and gHeard can be read right after.
        fWindow = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(fWindow, nullptr);
    }
    void TearDown() override {
        // Null when a test has already destroyed the window itself, as
        // DeliverEachKindOnlyToItsListeners does.
        if (fWindow)
            ::DestroyWindow(fWindow);
        ASSERT_EQ(detail::RegisteredHookProcCount(), 0) << "a test left a procedure registered";
    }

    void SendPosChanged() {
        // The message carries a pointer to this structure and the default window handling reads
        // through it, so it has to live until the send returns.
        WINDOWPOS Pos{};
        Pos.hwnd = fWindow;
        ::SendMessageA(fWindow, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&Pos));
    }

    HWND fWindow = nullptr;
};

TEST_F(ThreadHooks, AreSharedByCountAndRemovedWithTheLastUser) {
    // Two installs of one procedure make one entry with a count of two. After the first uninstall
    // below the registry therefore still reports 2 procedures: Record<1> and Record<2>.
    InstallHookProc(&Record<1>, {hkWindowPosChanged}, false);
    InstallHookProc(&Record<1>, {hkWindowPosChanged}, false);
    InstallHookProc(&Record<2>, {hkActivateApp, hkDestroyWindow}, false);
    EXPECT_NE(detail::ThreadHookHandle(0), nullptr);
    EXPECT_NE(detail::ThreadHookHandle(1), nullptr);
    EXPECT_EQ(detail::ThreadHookHandle(2), nullptr) << "nobody asked for retrieved messages";

    UninstallHookProc(&Record<1>);
    EXPECT_EQ(detail::RegisteredHookProcCount(), 2);
    UninstallHookProc(&Record<2>);
    EXPECT_EQ(detail::ThreadHookHandle(1), nullptr);
    EXPECT_NE(detail::ThreadHookHandle(0), nullptr) << "the second registration of the first user still needs it";
    SendPosChanged();
    ASSERT_EQ(gHeard.size(), 1u);

    UninstallHookProc(&Record<1>);
    EXPECT_EQ(detail::RegisteredHookProcCount(), 0);
    for (int Index = 0; Index < detail::ThreadHookCount; ++Index)
        EXPECT_EQ(detail::ThreadHookHandle(Index), nullptr);
    UninstallHookProc(&Record<1>); // one too many: nothing happens
}

TEST_F(ThreadHooks, AtDesignTimeRecordTheProcedureWithoutAHook) {
    // The last argument marks design time: the procedure is entered and counted, but neither of
    // the system hooks its two kinds would need is set.
    InstallHookProc(&Record<1>, {hkWindowPosChanged, hkGetMessage}, true);
    EXPECT_EQ(detail::RegisteredHookProcCount(), 1);
    EXPECT_EQ(detail::ThreadHookHandle(0), nullptr);
    EXPECT_EQ(detail::ThreadHookHandle(2), nullptr);
    UninstallHookProc(&Record<1>);
}

TEST_F(ThreadHooks, DeliverEachKindOnlyToItsListeners) {
    InstallHookProc(&Record<1>, {hkWindowPosChanged}, false);
    InstallHookProc(&Record<2>, {hkActivateApp}, false);
    InstallHookProc(&Record<3>, {hkDestroyWindow}, false);
    InstallHookProc(&Record<4>, {hkGetMessage}, false);

    ::SendMessageA(fWindow, WM_SIZE, 0, 0);
    EXPECT_TRUE(gHeard.empty()) << "WM_SIZE is no event of the hooks";

    SendPosChanged();
    ::SendMessageA(fWindow, WM_ACTIVATEAPP, TRUE, 0);
    ::PostMessageA(fWindow, WM_NULL, 0, 0);
    // The posted WM_NULL passes the get-message hook when it is taken from the queue, so this loop
    // has to run while Record<4> is still registered.
    MSG Msg;
    while (::PeekMessageA(&Msg, fWindow, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&Msg);
    // These three leave before the window is destroyed, so messages caused by the destruction
    // cannot add entries for them after the expected ones.
    UninstallHookProc(&Record<1>);
    UninstallHookProc(&Record<2>);
    UninstallHookProc(&Record<4>);
    // Clears fWindow so that TearDown does not destroy the window again; the old value is used for
    // comparison further down.
    const HWND Destroyed = std::exchange(fWindow, nullptr);
    ::DestroyWindow(Destroyed);
    UninstallHookProc(&Record<3>);

    const std::vector<std::pair<int, THookEventKind>> Expected{
        {1, hkWindowPosChanged}, {2, hkActivateApp}, {4, hkGetMessage}, {3, hkDestroyWindow}};
    // Got is reduced with std::unique, which merges neighbours only: 1, 2, 4, 4, 3 becomes 1, 2,
    // 4, 3, while a delivery in the wrong order would still show.
    std::vector<std::pair<int, THookEventKind>> Got;
    for (const THeard& H : gHeard)
        Got.emplace_back(H.Proc, H.Kind);
    // The get-message hook may also see messages the system posts on its own; the first one is ours.
    Got.erase(std::unique(Got.begin(), Got.end()), Got.end());
    EXPECT_EQ(Got, Expected);
    EXPECT_EQ(gHeard.front().Window, Destroyed);
    EXPECT_TRUE(std::any_of(gHeard.begin(), gHeard.end(),
                            [Destroyed](const THeard& H) { return H.Proc == 3 && H.Window == Destroyed; }));
}

TEST_F(ThreadHooks, KeepCallingAfterAProcedureRaises) {
    // Raise goes in first because procedures are called in the order of installation; the other
    // way round the test would pass even if the exception ended the walk.
    InstallHookProc(&Raise, {hkWindowPosChanged}, false);
    InstallHookProc(&Record<1>, {hkWindowPosChanged}, false);
    SendPosChanged();
    UninstallHookProc(&Raise);
    UninstallHookProc(&Record<1>);
    ASSERT_EQ(gHeard.size(), 1u);
    EXPECT_EQ(gHeard[0].Proc, 1);
}

TEST_F(ThreadHooks, SurviveProceduresUnregisteredDuringTheWalk) {
    InstallHookProc(&Record<1>, {hkWindowPosChanged}, false);
    InstallHookProc(&RemoveSelfAndNext, {hkWindowPosChanged}, false);
    InstallHookProc(&Record<2>, {hkWindowPosChanged}, false);
    InstallHookProc(&Record<3>, {hkWindowPosChanged}, false);
    SendPosChanged();
    std::vector<int> Procs;
    for (const THeard& H : gHeard)
        Procs.push_back(H.Proc);
    // Record<1> logs 1, then RemoveSelfAndNext logs 9 and takes two entries off the list. The walk
    // must neither call the removed Record<2> nor jump over Record<3> because the list became
    // shorter.
    EXPECT_EQ(Procs, (std::vector<int>{1, 9, 3}));

    // When the walk takes the last registration away, the list is gone and the walk ends.
    UninstallHookProc(&Record<1>);
    // RemoveSelfAndNext and Record<2> left during the walk, so with this the registry is empty and
    // the next install stands alone.
    UninstallHookProc(&Record<3>);
    InstallHookProc(&RemoveSelfAndNext, {hkWindowPosChanged}, false);
    gHeard.clear();
    SendPosChanged();
    EXPECT_EQ(gHeard.size(), 1u);
    EXPECT_EQ(detail::RegisteredHookProcCount(), 0);
    EXPECT_EQ(detail::ThreadHookHandle(0), nullptr);
}

// The hooks serve floating windows only (a hook on every sent message is costly under Wine): docked windows hold
// none, the first window that floats installs them and the last one that stops floating takes them away.
TEST(ThreadHooksOfWindows, AreHeldWhileAWindowFloatsAndGoWithTheLast) {
    // No fixture checks the registry here, so the test makes sure itself that it starts from zero.
    ASSERT_EQ(detail::RegisteredHookProcCount(), 0);
    auto* Owner = new TForm(Application);
    Owner->SetBounds(60, 60, 200, 150);
    Owner->Show();
    auto* Dock = new TBarDock(Owner);
    Dock->SetParent(Owner);
    TBarToolWindow* Windows[2];
    for (TBarToolWindow*& Window : Windows) {
        Window = new TBarToolWindow(Application);
        Window->SetCurrentDock(Dock);
    }
    EXPECT_EQ(detail::RegisteredHookProcCount(), 0) << "docked windows need no hook";
    EXPECT_EQ(detail::ThreadHookHandle(0), nullptr);

    for (TBarToolWindow* Window : Windows)
        Window->SetFloating(true);
    EXPECT_EQ(detail::RegisteredHookProcCount(), 1) << "one watcher serves all floating windows";
    EXPECT_NE(detail::ThreadHookHandle(0), nullptr);
    EXPECT_NE(detail::ThreadHookHandle(1), nullptr);

    Windows[0]->SetCurrentDock(Dock);
    EXPECT_NE(detail::ThreadHookHandle(0), nullptr) << "the second window still floats";
    // Freeing a floating window has to give up its share of the hooks just as docking does.
    // Windows[0] is docked again, so this was the last user.
    delete Windows[1];
    EXPECT_EQ(detail::RegisteredHookProcCount(), 0);
    EXPECT_EQ(detail::ThreadHookHandle(0), nullptr);
    EXPECT_EQ(detail::ThreadHookHandle(1), nullptr);
    // Owned by Application but still sitting in the dock, so it is freed before the form that owns
    // the dock.
    delete Windows[0];
    delete Owner;
}

} // namespace
