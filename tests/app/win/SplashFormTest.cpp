// The splash window's status steps and minimum display time, through its timers fired directly, and once
// through the real clock.
#include "app/SplashForm.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace testhost;

namespace {

// Calls Timer2's handler directly, so no message loop or waiting is needed. Six different texts
// are expected for eight ticks; the seventh and eighth must leave the sixth text standing.
TEST(SplashFormTest, TheStatusLineStepsThroughTheStartUpTextsAndThenStays) {
    TSplashForm Splash(nullptr);
    EXPECT_EQ(Splash.Label2->Caption(), "");
    const char* Expected[] = {"Create GUI... please wait",       "Loading setting... please wait",
                              "Loading snippets... please wait", "Search plug-ins... please wait",
                              "Search language... please wait",  "Start program... please wait",
                              "Start program... please wait",    "Start program... please wait"};
    for (const char* Text : Expected) {
        Splash.Timer2->OnTimer(Splash.Timer2);
        EXPECT_EQ(Splash.Label2->Caption(), Text);
    }
    // The interval is in milliseconds: six steps of 500 take 3 s, so the last text is reached
    // within the 5 s minimum time.
    EXPECT_EQ(Splash.Timer2->Interval(), 500u);
}

TEST(SplashFormTest, ItClosesOnlyAfterItsMinimumTime) {
    struct TCase {
        unsigned MinimumTime;
        bool ClosableAtOnce;
    };
    for (const TCase Case : {TCase{5000, false}, TCase{0, true}}) {
        SCOPED_TRACE(Case.MinimumTime);
        TSplashForm Splash(nullptr, Case.MinimumTime);
        EXPECT_EQ(Splash.CloseQuery(), Case.ClosableAtOnce);
        // One tick of Timer1 stands for the end of the wait: the window then agrees to close, and
        // the timer has switched itself off.
        Splash.Timer1->OnTimer(Splash.Timer1);
        EXPECT_TRUE(Splash.CloseQuery());
        EXPECT_FALSE(Splash.Timer1->Enabled());
    }
}

TEST(SplashFormTest, WaitingTakesTheRealFiveSeconds) {
    // The minimum time counts from the window's creation.
    const auto Start = std::chrono::steady_clock::now();
    // Start is read before the constructor runs, so Waited cannot come out shorter than the
    // window's own count.
    TSplashForm Splash(nullptr);
    Splash.Show();
    WaitForSplash(&Splash);
    const auto Waited = std::chrono::steady_clock::now() - Start;
    // The 50 ms below 5000 allow for the timer and the steady clock not agreeing exactly.
    EXPECT_GE(Waited, std::chrono::milliseconds(4950));
    EXPECT_EQ(Splash.Label2->Caption(), "Start program... please wait");
}

} // namespace
