// Tests of the popup opening animation stepped through its seam: the worker's clock, cursor and thread are
// the test's, and its step messages wait until the test delivers them. A popup slides out or fades in, ends
// at once when the mouse reaches it, when it paints or when another animation starts, shows whole when no
// worker can be made, and is shown without animation when the system does not animate menus.
#include "tests/toolbars/win/BarViewTestSupport.h"

#include <gtest/gtest.h>

using namespace bartest;

namespace {

// A clock that moves only when told (or when the worker sleeps), a cursor put where the test says, messages
// held until delivered and a worker that runs only when the test runs it.
class TSteppedAnimation : public TBarAnimationSystem {
public:
    TSteppedAnimation() : fPrevious(SetBarAnimationSystem(this)) {}
    ~TSteppedAnimation() override { SetBarAnimationSystem(fPrevious); }

    std::int64_t Milliseconds() override { return Now; }
    void Sleep(unsigned Milliseconds) override { Now += Milliseconds; }
    TPoint CursorPos() override { return Cursor; }
    void Notify(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) override {
        MSG Message{};
        Message.hwnd = Window;
        Message.message = Msg;
        Message.wParam = WParam;
        Message.lParam = LParam;
        Held.push_back(Message);
    }
    bool StartWorker(TBarAnimationWorker& Worker) override {
        if (!CanStartThread)
            return false;
        fWorker = &Worker;
        Started = Now;
        return true;
    }
    // The thread ends as a real one would once asked to stop: the worker runs to its end.
    void WaitForWorker() override {
        if (fWorker)
            fWorker->Run();
        fWorker = nullptr;
        ++Waits;
    }

    // One look of the worker at the given time since its start; answers what it answers.
    int PassAt(int Milliseconds) {
        Now = Started + Milliseconds;
        return fWorker->Pass();
    }
    // The worker runs on from now to its end, as its thread would.
    void RunToEnd() {
        fWorker->Run();
        fWorker = nullptr;
    }
    void Deliver() {
        std::vector<MSG> Messages = std::move(Held);
        Held.clear();
        for (const MSG& M : Messages)
            ::SendMessageA(M.hwnd, M.message, M.wParam, M.lParam);
    }
    bool WorkerRunning() const noexcept { return fWorker != nullptr; }

    std::int64_t Now = 100000;
    std::int64_t Started = 0;
    TPoint Cursor{-5000, -5000};
    bool CanStartThread = true;
    std::vector<MSG> Held;
    int Waits = 0;

private:
    TBarAnimationSystem* fPrevious;
    TBarAnimationWorker* fWorker = nullptr;
};

class TAnimatingSystem : public TPinnedSystem {
public:
    bool MenuAnimation() override { return Animate; }
    bool MenuFade() override { return Fade; }
    bool Animate = true;
    bool Fade = false;
};

// A popup window that records what it is told as it shows, and may refuse the animation.
class TShowingProbe : public TBarPopupWindow {
    QUILL_CLASS(TShowingProbe, TBarPopupWindow)

public:
    using TBarPopupWindow::TBarPopupWindow;
    static inline std::vector<WPARAM> Told;
    static inline bool Refuse = false;

protected:
    void WndProc(TMessage& Message) override {
        if (Message.Msg == BARM_POPUPSHOWING) {
            Told.push_back(Message.WParam);
            Message.Result = Message.WParam == 1 && Refuse;
            return;
        }
        inherited::WndProc(Message);
    }
};

class TProbedItem : public TFlagItem {
    QUILL_CLASS(TProbedItem, TFlagItem)

public:
    explicit TProbedItem(TComponent* AOwner) : TFlagItem(AOwner, {tbsfSubmenu}) {
        auto* Child = new TFlagItem(AOwner);
        Child->SetCaption("Entry");
        Add(Child);
    }
    TBarPopupWindowClass GetPopupWindowClass() override {
        return TBarClassRef<TBarPopupWindow, TComponent*, TBarView*, TBarCustomItem*, bool>::Of<TShowingProbe>();
    }
};

// The window region's bounds, or nothing when the window has no region.
std::optional<TRect> RegionOf(HWND Window) {
    HRGN Region = ::CreateRectRgn(0, 0, 0, 0);
    std::optional<TRect> Result;
    if (::GetWindowRgn(Window, Region) != ERROR) {
        RECT Box{};
        ::GetRgnBox(Region, &Box);
        Result = TRect{Box.left, Box.top, Box.right, Box.bottom};
    }
    ::DeleteObject(Region);
    return Result;
}

bool Layered(HWND Window) {
    return (::GetWindowLongA(Window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

class PopupAnimationTest : public ::testing::Test {
public:
    PopupAnimationTest() {
        TShowingProbe::Told.clear();
        TShowingProbe::Refuse = false;
    }
    // A context menu at a point in the middle of the screen: it slides down and to the right.
    std::unique_ptr<TBarPopupWindow> Open(int Offset = 0) {
        auto* Item = new TProbedItem(Host.Form());
        const TPoint At{200 + Offset, 150};
        return std::unique_ptr<TBarPopupWindow>(Item->CreatePopup(nullptr, nullptr, false, false, false, At, paLeft));
    }
    // Where the slide shows the window at a step.
    static TRect SlideRegion(HWND Window, int Step) {
        RECT R{};
        ::GetWindowRect(Window, &R);
        const int Width = R.right - R.left;
        const int Height = R.bottom - R.top;
        const int DX = ::MulDiv(Width, Step, 255) - Width;
        const int DY = ::MulDiv(Height, Step, 255) - Height;
        return {DX, DY, Width + DX, Height + DY};
    }

    TAnimatingSystem System;
    TSteppedAnimation Clock;
    testhost::THost Host;
};

TEST_F(PopupAnimationTest, APopupSlidesOutFromItsPointWithoutRepaintingOnTheWay) {
    auto Popup = Open();
    const HWND Window = Popup->Handle();
    EXPECT_EQ(Popup->AnimationDirection(), badDownward | badRightward);
    ASSERT_EQ(PopupAnimationState().Wnd, Window);
    EXPECT_TRUE(::IsWindowVisible(Window)) << "visible at once, though nothing of it shows";
    ASSERT_TRUE(RegionOf(Window));
    EXPECT_TRUE(RegionOf(Window)->IsEmpty());
    EXPECT_EQ(TShowingProbe::Told, std::vector<WPARAM>{1});

    EXPECT_EQ(Clock.PassAt(60), 0) << "a step is due";
    EXPECT_EQ(PopupAnimationState().CurStep, 96) << "steps come in sixteenths";
    EXPECT_GT(Clock.PassAt(60), 0) << "nothing new: the worker sleeps";
    EXPECT_EQ(Clock.PassAt(100), 0);
    EXPECT_EQ(Clock.Held.size(), 1u) << "one step message on its way at a time";
    Clock.Deliver();
    EXPECT_EQ(RegionOf(Window), SlideRegion(Window, 160)) << "the step shows the latest position";
    EXPECT_FALSE(::GetUpdateRect(Window, nullptr, FALSE)) << "a step never invalidates the window";
    EXPECT_EQ(PopupAnimationState().Wnd, Window) << "still animating";

    EXPECT_EQ(Clock.PassAt(120), 0);
    Clock.Deliver();
    EXPECT_EQ(RegionOf(Window), SlideRegion(Window, 192));

    Clock.Now = Clock.Started + BarPopupAnimationTime;
    Clock.RunToEnd();
    Clock.Deliver();
    EXPECT_EQ(PopupAnimationState().Wnd, nullptr);
    EXPECT_FALSE(RegionOf(Window)) << "the finished popup is whole";
    EXPECT_EQ(TShowingProbe::Told, (std::vector<WPARAM>{1, 2}));
}

TEST_F(PopupAnimationTest, AFadeStartsAtAlpha32AndEndsOpaque) {
    System.Fade = true;
    auto Popup = Open();
    const HWND Window = Popup->Handle();
    ASSERT_EQ(PopupAnimationState().Wnd, Window);
    EXPECT_TRUE(PopupAnimationState().Blend);
    EXPECT_EQ(PopupAnimationState().CurStep, 32);
    EXPECT_TRUE(Layered(Window));
    EXPECT_FALSE(RegionOf(Window)) << "a fade needs no region";
    Clock.PassAt(75);
    Clock.Deliver();
    EXPECT_EQ(PopupAnimationState().CurStep, 128);
    Clock.Now = Clock.Started + BarPopupAnimationTime;
    Clock.RunToEnd();
    Clock.Deliver();
    EXPECT_EQ(PopupAnimationState().Wnd, nullptr);
    EXPECT_FALSE(Layered(Window)) << "fully opaque: a plain window again";
    EXPECT_EQ(TShowingProbe::Told, (std::vector<WPARAM>{1, 2}));
}

TEST_F(PopupAnimationTest, TheMouseReachingThePopupShowsItWholeAtOnce) {
    auto Popup = Open();
    const HWND Window = Popup->Handle();
    Clock.PassAt(20);
    Clock.Cursor = Popup->ClientToScreen({5, 5});
    EXPECT_EQ(Clock.PassAt(30), -1);
    Clock.RunToEnd();
    Clock.Deliver();
    EXPECT_EQ(PopupAnimationState().Wnd, nullptr);
    EXPECT_FALSE(RegionOf(Window));
    EXPECT_EQ(TShowingProbe::Told, (std::vector<WPARAM>{1, 2}));
}

TEST_F(PopupAnimationTest, PaintingOrAnotherAnimationFinishesTheRunningOneFirst) {
    auto First = Open();
    const HWND Window = First->Handle();
    Clock.PassAt(40);
    ::RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(PopupAnimationState().Wnd, nullptr) << "painting finished the animation";
    EXPECT_EQ(Clock.Waits, 1) << "after waiting for its worker";
    EXPECT_FALSE(RegionOf(Window));
    Clock.Deliver();
    EXPECT_FALSE(RegionOf(Window)) << "late steps of a finished animation change nothing";

    TShowingProbe::Told.clear();
    auto Second = Open(300);
    ASSERT_EQ(PopupAnimationState().Wnd, Second->Handle());
    auto Third = Open(150);
    EXPECT_FALSE(RegionOf(Second->Handle())) << "the second popup was shown whole when the third one started";
    EXPECT_EQ(TShowingProbe::Told, (std::vector<WPARAM>{1, 1, 2})) << "asked first, then the old one finished";
    EXPECT_EQ(PopupAnimationState().Wnd, Third->Handle());
    Third.reset();
    EXPECT_EQ(PopupAnimationState().Wnd, nullptr) << "a popup that goes stops its animation";
}

TEST_F(PopupAnimationTest, WithoutAWorkerThePopupShowsWholeAtOnce) {
    Clock.CanStartThread = false;
    auto Popup = Open();
    EXPECT_EQ(PopupAnimationState().Wnd, nullptr);
    EXPECT_TRUE(::IsWindowVisible(Popup->Handle()));
    EXPECT_FALSE(RegionOf(Popup->Handle()));
    EXPECT_EQ(TShowingProbe::Told, (std::vector<WPARAM>{1, 2})) << "and is still told the animation ended";
}

TEST_F(PopupAnimationTest, WithoutAnimationAPopupShowsAtOnceAndSaysSo) {
    struct TCase {
        bool Animate;
        bool Refuse;
    };
    for (const TCase& Case : {TCase{false, false}, TCase{true, true}}) {
        System.Animate = Case.Animate;
        TShowingProbe::Refuse = Case.Refuse;
        TShowingProbe::Told.clear();
        auto Popup = Open();
        EXPECT_EQ(PopupAnimationState().Wnd, nullptr) << Case.Animate;
        EXPECT_TRUE(::IsWindowVisible(Popup->Handle()));
        const std::vector<WPARAM> Expected = Case.Animate ? std::vector<WPARAM>{1, 3} : std::vector<WPARAM>{3};
        EXPECT_EQ(TShowingProbe::Told, Expected) << Case.Animate;
    }
}

TEST_F(PopupAnimationTest, ADropDownOfABarThatHadOneOpenShowsWithoutAnimation) {
    TViewHost* Bar = new TViewHost(Host.Form());
    auto* File = new TProbedItem(Bar);
    auto* Edit = new TProbedItem(Bar);
    Bar->Root()->Add(File);
    Bar->Root()->Add(Edit);
    TBarView* View = Bar->View();
    View->Select(View->Find(File), false);
    ASSERT_TRUE(View->OpenChildPopup(false));
    EXPECT_EQ(PopupAnimationState().Wnd, View->OpenViewerWindow()->Handle());
    View->Select(View->Find(Edit), false);
    View->CloseChildPopup();
    ASSERT_TRUE(View->OpenChildPopup(false));
    EXPECT_EQ(PopupAnimationState().Wnd, nullptr) << "moving along the bar shows the next drop-down at once";
    View->CloseChildPopup();
}

} // namespace

// --- The real worker thread -----------------------------------------------------------------------------------

class RealAnimationTest : public ::testing::Test {
public:
    RealAnimationTest() {
        TShowingProbe::Told.clear();
        TShowingProbe::Refuse = false;
    }
    std::unique_ptr<TBarPopupWindow> Open() {
        auto* Item = new TProbedItem(Host.Form());
        return std::unique_ptr<TBarPopupWindow>(
            Item->CreatePopup(nullptr, nullptr, false, false, false, {200, 150}, paLeft));
    }

    TAnimatingSystem System;
    testhost::THost Host;
};

TEST_F(RealAnimationTest, TheWorkerRunsTheAnimationToItsEndThroughTheMessageQueue) {
    // Far from the popup, so that the animation runs its course.
    ::SetCursorPos(5, 5);
    auto Popup = Open();
    ASSERT_EQ(PopupAnimationState().Wnd, Popup->Handle());
    // A safety limit only: the animation itself takes 150 ms.
    const DWORD GiveUp = ::GetTickCount() + 10000;
    while (PopupAnimationState().Wnd && ::GetTickCount() < GiveUp) {
        MSG Msg;
        while (::PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&Msg);
        ::Sleep(1);
    }
    EXPECT_EQ(PopupAnimationState().Wnd, nullptr);
    EXPECT_FALSE(RegionOf(Popup->Handle()));
    EXPECT_EQ(TShowingProbe::Told, (std::vector<WPARAM>{1, 2}));
}

TEST_F(RealAnimationTest, FreeingAnAnimatedPopupWaitsForItsWorkerWithoutDeadlock) {
    ::SetCursorPos(5, 5);
    for (int Round = 0; Round < 5; ++Round) {
        auto Popup = Open();
        ASSERT_EQ(PopupAnimationState().Wnd, Popup->Handle());
        // The worker keeps sending while the interface thread waits for it: its sends never block.
        ::Sleep(static_cast<DWORD>(Round * 20));
        Popup.reset();
        EXPECT_EQ(PopupAnimationState().Wnd, nullptr) << Round;
    }
    MSG Msg;
    while (::PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&Msg);
}
