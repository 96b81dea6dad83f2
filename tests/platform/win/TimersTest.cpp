// Timers: ticks through the test hook and through the system, only while running, and exceptions of a handler
// handed to the exception sink instead of crossing the window procedure.
#include "platform/win/Timers.h"

#include "platform/core/Exceptions.h"
#include "platform/win/WinApi.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Target for OnTimer in these tests. Tick keeps the sender of every call, so one vector shows both
// how often and for which timer the handler ran; Raise throws without recording anything.
struct TickLog {
    std::vector<TObject*> Senders;
    void Tick(TObject* Sender) { Senders.push_back(Sender); }
    void Raise(TObject*) { throw Exception("tick failed"); }
};

TEST(Timer, TicksOnlyWhileEnabledWithAnInterval) {
    TickLog Log;
    TTimer Timer(nullptr);
    Timer.OnTimer = {&Log, &TickLog::Tick};
    EXPECT_TRUE(Timer.Enabled());
    EXPECT_EQ(Timer.Interval(), 1000u);

    EXPECT_TRUE(Timer.FireForTest());
    Timer.SetEnabled(false);
    EXPECT_FALSE(Timer.FireForTest());
    Timer.SetEnabled(true);
    // The timer is enabled again here, so the refusal that follows comes from the zero interval
    // alone.
    Timer.SetInterval(0);
    EXPECT_FALSE(Timer.FireForTest());
    Timer.SetInterval(50);
    EXPECT_TRUE(Timer.FireForTest());
    // Of the four calls to FireForTest, the first and the last answered true; the two refused ones
    // must not have reached the handler, which leaves two entries.
    EXPECT_EQ(Log.Senders, (std::vector<TObject*>{&Timer, &Timer}));
}

TEST(Timer, TheSystemDeliversTicks) {
    TickLog Log;
    TTimer Timer(nullptr);
    Timer.SetInterval(10);
    Timer.OnTimer = {&Log, &TickLog::Tick};
    const DWORD Deadline = ::GetTickCount() + 5000;
    MSG Msg;
    // WM_TIMER arrives only while this thread reads its queue, so the test runs its own loop. Each
    // wait ends after at most 50 ms, so the deadline is checked even when no message comes.
    while (Log.Senders.empty() && ::GetTickCount() < Deadline) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        while (::PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&Msg);
    }
    EXPECT_FALSE(Log.Senders.empty());
}

TEST(Timer, AnExceptionOfTheHandlerGoesToTheSink) {
    testhost::TSinkRecorder Sunk;
    TickLog Log;
    auto Owner = std::make_unique<TComponent>(nullptr);
    auto* Timer = new TTimer(Owner.get());
    Timer->OnTimer = {&Log, &TickLog::Raise};
    // The first call shows that the exception does not reach the caller, the second that a failed
    // tick leaves the timer running. Each leaves one message in the recorder.
    EXPECT_NO_THROW(Timer->FireForTest());
    EXPECT_TRUE(Timer->FireForTest()) << "the timer keeps going";
    EXPECT_EQ(Sunk.Messages(), (std::vector<std::string>{"tick failed", "tick failed"}));
    EXPECT_EQ(Sunk.LastSender(), Timer);
    Owner.reset(); // the owner frees the timer, which stops it
}

} // namespace
