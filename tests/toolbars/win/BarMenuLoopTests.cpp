// Tests of the modal menu loop run for real: scripted mouse and key input reaches a toolbar-like host's
// view through the loop, which hot-tracks, moves by keys, matches accelerators, opens and closes submenus
// on their timers, ends on Escape, Alt, F10, a press outside, capture loss or a quit message, and delivers
// the chosen item's click after it has ended.
#include "tests/toolbars/win/BarViewTestSupport.h"

#include "platform/win/ExceptionSink.h"

#include <gtest/gtest.h>

using namespace bartest;

namespace {

// A bar with two drop-downs and a plain button, driven by a script while the real menu loop runs.
// The tests queue their steps first, then Run plays them, and ExpectLoopGone checks that nothing
// of the menu is left.
class MenuLoopTest : public ::testing::Test {
public:
    // View can be taken from Bar here because Bar is declared earlier and has its own initialiser;
    // swapping the two members would read an unset pointer.
    MenuLoopTest() : View(Bar->View()) {
        File = Bar->AddItem("&File", {tbsfSubmenu});
        Open = Bar->AddItem("&Open", {}, File);
        Save = Bar->AddItem("&Save", {}, File);
        Edit = Bar->AddItem("&Edit", {tbsfSubmenu});
        Undo = Bar->AddItem("&Undo", {}, Edit);
        Run = Bar->AddItem("&Run");
        // File and Edit are left out, so Clicks holds only choices of real commands and not the
        // opening of a drop-down.
        for (TBarCustomItem* Item : {Open, Save, Undo, Run})
            Item->OnClick = {this, &MenuLoopTest::Clicked};
    }

    void Clicked(TObject* Sender) {
        Clicks.push_back(static_cast<TBarCustomItem*>(Sender));
        // Either sign is enough to say the loop is still running: a window holding the capture or
        // the view's own flag. Each click overwrites the value, so it describes the last one.
        ClickedInsideLoop = ::GetCapture() != nullptr || View->State().Contains(vsInMenuLoop);
    }
    TPoint At(TBarCustomItem* Item) const { return Bar->CentreOf(Item); }
    // The view of the popup open below View (or below the popup of that).
    TBarView* Popup(int Depth = 1) const {
        // Follows Depth links down from the bar and stops at the first missing one, so Popup(2) is
        // null both when no submenu is open and when no popup is open at all.
        TBarView* Result = View;
        for (int I = 0; I < Depth && Result; ++I)
            Result = Result->OpenViewerView();
        return Result;
    }
    // Dereferences the popup without a check, so it must be called while that popup is open. The
    // tests wrap it in a lambda that runs at its own step.
    TPoint InPopup(TBarCustomItem* Item, int Depth = 1) const {
        TBarView* P = Popup(Depth);
        const TRect& R = P->Find(Item)->BoundsRect();
        return P->Window()->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    }
    // The way a menu bar enters its loop from the keyboard.
    void EnterWithSelected(TBarCustomItem* Item) {
        View->Select(View->Find(Item), false);
        // The loop runs inside this call, which returns, or throws, only when the loop has ended.
        View->EnterToolbarLoop({});
    }
    // Null stands for no view as well as for no selection, so a test that must tell them apart
    // checks Popup() first.
    TBarCustomItem* SelectedIn(TBarView* V) const { return V && V->Selected() ? V->Selected()->Item() : nullptr; }
    void ExpectLoopGone() {
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_FALSE(View->State().Contains(vsInMenuLoop));
        EXPECT_EQ(View->OpenViewerWindow(), nullptr);
        // The message is evaluated only when the check fails, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(Script.Failures().empty()) << Script.Failures().front();
    }

    // Declared first, so it exists before the host and the bar are built and is destroyed after
    // them.
    TPinnedSystem System;
    testhost::THost Host;
    TViewHost* Bar = new TViewHost(Host.Form());
    TBarView* View;
    TBarCustomItem* File;
    TBarCustomItem* Open;
    TBarCustomItem* Save;
    TBarCustomItem* Edit;
    TBarCustomItem* Undo;
    TBarCustomItem* Run;
    std::vector<TBarCustomItem*> Clicks;
    bool ClickedInsideLoop = false;
    TMenuScript Script;
};

TEST_F(MenuLoopTest, AClickOnAButtonIsDeliveredAfterTheLoop) {
    Script.Click(Bar, At(Run));
    Script.Run();
    EXPECT_EQ(Clicks, std::vector<TBarCustomItem*>{Run});
    // The handler must find the capture released and the loop flag cleared, so that a click
    // handler is free to open windows or menus of its own.
    EXPECT_FALSE(ClickedInsideLoop);
    EXPECT_TRUE(System.Sounds.empty()) << "a toolbar click plays no menu sound";
    ExpectLoopGone();
}

TEST_F(MenuLoopTest, MouseWorksTheMenuBarAndItsSubmenus) {
    // Nothing is pressed yet: the selection here comes from hot tracking alone, before any loop
    // has started.
    Script.MoveTo(Bar, At(Edit))
        .Then([&] { EXPECT_EQ(SelectedIn(View), Edit) << "hot tracking outside the loop"; })
        .Click(Bar, At(File))
        .Then([&] {
            // A failed ASSERT leaves only this lambda; the script still goes on with its next
            // step.
            ASSERT_NE(Popup(), nullptr) << "the press opened the submenu";
            EXPECT_EQ(SelectedIn(View), File);
            EXPECT_TRUE(Clicks.empty());
        })
        .MoveTo(Bar, At(Edit))
        .Then([&] {
            // No click came between: with File's submenu open, moving the pointer to Edit was
            // enough to swap the drop-downs.
            ASSERT_NE(Popup(), nullptr);
            EXPECT_EQ(Popup()->ParentItem(), Edit) << "moving along the bar shows the next drop-down";
        })
        .MoveTo(Bar, At(File))
        .MoveTo([&] { return InPopup(Save); })
        .Then([&] { EXPECT_EQ(SelectedIn(Popup()), Save); })
        .Press()
        .Release();
    Script.Run();
    EXPECT_EQ(Clicks, std::vector<TBarCustomItem*>{Save});
    EXPECT_FALSE(ClickedInsideLoop);
    // Guards back() below, which needs at least one sound.
    ASSERT_FALSE(System.Sounds.empty());
    // Only the last sound is compared, since the popups opened on the way may have played theirs
    // before it.
    EXPECT_EQ(System.Sounds.back(), "MenuCommand") << "a choice in a popup menu sounds";
    ExpectLoopGone();
}

TEST_F(MenuLoopTest, KeysMoveOpenAndExecute) {
    // The loop starts with File selected but closed, so this first Down opens the submenu instead
    // of moving within it.
    Script.Key(VK_DOWN)
        .Then([&] {
            ASSERT_NE(Popup(), nullptr);
            EXPECT_EQ(SelectedIn(Popup()), Open) << "a submenu opened by key selects its first item";
        })
        .Key(VK_DOWN)
        .Then([&] { EXPECT_EQ(SelectedIn(Popup()), Save); })
        .Key(VK_RIGHT)
        .Then([&] {
            // Save has no submenu for Right to open, so the key goes to the bar, which closes
            // File's popup and opens Edit's.
            ASSERT_NE(Popup(), nullptr);
            EXPECT_EQ(Popup()->ParentItem(), Edit) << "Right moves to the next drop-down of the bar";
            EXPECT_EQ(SelectedIn(Popup()), Undo);
        })
        .Key(VK_LEFT)
        .Then([&] { EXPECT_EQ(Popup()->ParentItem(), File); })
        .Key(VK_UP)
        .Then([&] { EXPECT_EQ(SelectedIn(Popup()), Save) << "Up wraps to the last item"; })
        .Key(VK_RETURN);
    // The loop is started from the keyboard side by this function, not by a scripted click; the
    // queued keys are then played while it runs.
    Script.Run([&] { EnterWithSelected(File); });
    EXPECT_EQ(Clicks, std::vector<TBarCustomItem*>{Save});
    ExpectLoopGone();
}

TEST_F(MenuLoopTest, EscapeClosesOneSubmenuAtATime) {
    Script.Key(VK_DOWN)
        .Key(VK_ESCAPE)
        .Then([&] {
            // The first Escape takes back only the opening: the loop goes on and File stays
            // selected on the bar. The second Escape, with no popup left, ends the loop.
            EXPECT_EQ(Popup(), nullptr) << "Escape in a submenu closes only that submenu";
            EXPECT_TRUE(View->State().Contains(vsInMenuLoop));
            EXPECT_EQ(SelectedIn(View), File);
        })
        .Key(VK_ESCAPE);
    Script.Run([&] { EnterWithSelected(File); });
    EXPECT_TRUE(Clicks.empty());
    ExpectLoopGone();
}

TEST_F(MenuLoopTest, AltAndF10CloseTheWholeMenu) {
    for (WORD Key : {WORD(VK_MENU), WORD(VK_F10)}) {
        // Each key gets its own script. The second pass also shows that the bar can start a new
        // loop after the first was ended this way.
        TMenuScript Keys;
        Keys.Key(VK_DOWN).Then([&] { ASSERT_NE(Popup(), nullptr); }).Key(Key);
        Keys.Run([&] { EnterWithSelected(File); });
        EXPECT_TRUE(Clicks.empty()) << Key;
        // The end is checked piece by piece because ExpectLoopGone looks at the failures of the
        // fixture's Script, not at those of Keys.
        EXPECT_EQ(::GetCapture(), nullptr) << Key;
        EXPECT_EQ(View->OpenViewerWindow(), nullptr) << Key;
        EXPECT_TRUE(Keys.Failures().empty()) << Key;
    }
}

TEST_F(MenuLoopTest, AcceleratorsExecuteCycleOrBeep) {
    // Neither caption has an &, so both items are matched by their first letter and share P, while
    // Save keeps S to itself.
    TBarCustomItem* Print = Bar->AddItem("Print", {}, File);
    TBarCustomItem* Preview = Bar->AddItem("Preview", {}, File);
    Script.Key(VK_DOWN)
        .Type('p')
        .Then([&] { EXPECT_EQ(SelectedIn(Popup()), Print) << "a shared first letter selects"; })
        .Type('P')
        .Then([&] { EXPECT_EQ(SelectedIn(Popup()), Preview) << "and typing it again moves on"; })
        .Type('p')
        .Then([&] {
            // The third P goes round from Preview back to Print. A shared letter only ever selects
            // here, so nothing has been clicked and nothing has beeped.
            EXPECT_EQ(SelectedIn(Popup()), Print);
            EXPECT_TRUE(Clicks.empty());
            EXPECT_EQ(System.Beeps, 0);
        })
        .Type('z')
        .Then([&] {
            // A letter without a match is reported but leaves the menu open, so the S that follows
            // can still choose Save.
            EXPECT_EQ(System.Beeps, 1) << "a letter that matches nothing beeps";
            EXPECT_TRUE(View->State().Contains(vsInMenuLoop));
        })
        .Type('s');
    // Save is executed although Print is the selected item: a unique accelerator does not depend
    // on the selection.
    Script.Run([&] { EnterWithSelected(File); });
    EXPECT_EQ(Clicks, std::vector<TBarCustomItem*>{Save}) << "a unique accelerator executes";
    ExpectLoopGone();
}

TEST_F(MenuLoopTest, KeysAreIgnoredWhileAButtonIsHeld) {
    Script.MoveTo(Bar, At(File))
        .Press()
        .Key(VK_DOWN)
        .Then([&] {
            ASSERT_NE(Popup(), nullptr);
            // The press on the bar opened the popup, and the Down sent while the button was held
            // left it without a selection. The same key after the release selects Open.
            EXPECT_EQ(SelectedIn(Popup()), nullptr);
        })
        .Release()
        .Key(VK_DOWN)
        .Then([&] { EXPECT_EQ(SelectedIn(Popup()), Open); })
        .Key(VK_ESCAPE)
        .Key(VK_ESCAPE);
    Script.Run();
    ExpectLoopGone();
}

TEST_F(MenuLoopTest, APressOutsideTheMenuEndsTheLoopAndReachesItsWindow) {
    // Records each press in the control's own coordinates, which shows both that the press arrived
    // and that it arrived at the right place.
    struct TRecorder : TObject {
        std::vector<TPoint> Presses;
        void Down(TObject*, TMouseButton, TShiftState, int X, int Y) { Presses.push_back({X, Y}); }
    };
    // A window beside the bar, and a control hosted in the bar through a click-through item.
    auto* Beside = new TCustomControl(Host.Form());
    Beside->SetBounds(20, 240, 100, 40);
    Beside->SetParent(Host.Form());
    auto* Hosted = new TCustomControl(Bar);
    // 40 by 20 is large enough for the point {30, 10} that is clicked below in both controls.
    Hosted->SetBounds(0, 0, 40, 20);
    Hosted->SetParent(Bar);
    auto* ControlItem = new TBarControlItem(Bar);
    ControlItem->SetControl(Hosted);
    Bar->Root()->Add(ControlItem);
    for (TCustomControl* Target : {Beside, Hosted}) {
        TRecorder Recorder;
        Target->OnMouseDown = {&Recorder, &TRecorder::Down};
        TMenuScript Steps;
        Steps.Click(Bar, At(File)).Then([&] { ASSERT_NE(Popup(), nullptr); }).Click(Target, {30, 10});
        Steps.Run();
        // Exactly one press is expected: none would mean that the menu swallowed it, two that it
        // was delivered again after the loop.
        EXPECT_EQ(Recorder.Presses, (std::vector<TPoint>{{30, 10}})) << Target->ClassName();
        EXPECT_TRUE(Steps.Failures().empty());
        // Recorder dies at the end of this pass, so the control must not keep a handler that
        // points to it.
        Target->OnMouseDown = nullptr;
    }
    EXPECT_TRUE(Clicks.empty());
    ExpectLoopGone();
}

TEST_F(MenuLoopTest, AReleaseAwayFromTheMenuEndsTheLoop) {
    // One press is held from the bar to a point on the form that belongs to no menu item. Letting
    // go there chooses nothing and ends the loop.
    Script.MoveTo(Bar, At(File)).Press().MoveTo(Host.Form(), {200, 270}).Release().Then([&] {
        EXPECT_FALSE(View->State().Contains(vsInMenuLoop));
    });
    Script.Run();
    EXPECT_TRUE(Clicks.empty());
    ExpectLoopGone();
}

TEST_F(MenuLoopTest, LosingTheCaptureEndsTheLoop) {
    Script.Click(Bar, At(File)).Then([&] { ASSERT_NE(Popup(), nullptr); }).TakeCapture(Host->Handle());
    Script.Run();
    // The loop must leave the capture with the window that took it. It is released afterwards
    // because ExpectLoopGone expects no window to hold it.
    EXPECT_EQ(::GetCapture(), Host->Handle());
    ::ReleaseCapture();
    EXPECT_TRUE(Clicks.empty());
    ExpectLoopGone();
}

TEST_F(MenuLoopTest, AQuitMessageEndsTheLoopAndIsPostedAgain) {
    Script.Click(Bar, At(File)).Then([&] { ASSERT_NE(Popup(), nullptr); }).PostQuit(7);
    Script.Run();
    MSG Quit;
    // The loop took the quit message from the queue to end itself, so it has to post it again with
    // the same exit code, 7. PM_REMOVE keeps it from reaching the next test.
    ASSERT_TRUE(::PeekMessageA(&Quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the program can still close";
    EXPECT_EQ(Quit.wParam, 7u);
    TApplicationTestAccess::DrainQuit();
    ExpectLoopGone();
}

TEST_F(MenuLoopTest, SubmenusOpenAndCloseOnTheirTimers) {
    TBarCustomItem* Recent = Bar->AddItem("&Recent", {tbsfSubmenu}, File);
    TBarCustomItem* First = Bar->AddItem("First", {}, Recent);
    // The item was added after the constructor wired the others, so it needs its own handler.
    First->OnClick = {this, &MenuLoopTest::Clicked};
    // A function instead of a pointer, since the popup does not exist yet while the script is
    // being put together.
    auto FilePopup = [this] { return Popup(1); };
    // Asks both sides, the view's own record and the system's timers, so a timer that only one of
    // them knows counts as not armed. The timer's id is the base plus its kind, and a missing view
    // gives false.
    auto Armed = [this](TBarView* V, TBarViewTimer Kind) {
        return V && V->TimerActive(Kind) && System.Armed(V->Window()->Handle(), BarViewTimerBase + Kind);
    };
    Script.Click(Bar, At(File))
        .MoveTo([&] { return InPopup(Recent); })
        .Then([&] {
            EXPECT_EQ(SelectedIn(Popup()), Recent);
            EXPECT_EQ(Popup(2), nullptr) << "hovering waits for the menu show delay";
            EXPECT_TRUE(Armed(Popup(), vtOpenSubmenu));
            const std::pair<HWND, UINT_PTR> Timer{Popup()->Window()->Handle(), BarViewTimerBase + vtOpenSubmenu};
            EXPECT_EQ(System.Timers[Timer], 400u) << "after the menu show delay";
        })
        .FireTimer(FilePopup, vtOpenSubmenu)
        .Then([&] {
            ASSERT_NE(Popup(2), nullptr);
            EXPECT_EQ(Popup(2)->ParentItem(), Recent);
            EXPECT_EQ(SelectedIn(Popup(2)), nullptr) << "a submenu opened by hovering selects nothing";
            // The timer works once: when it has opened the submenu it must be gone, or it would
            // fire again.
            EXPECT_FALSE(Armed(Popup(), vtOpenSubmenu));
        })
        .MoveTo([&] { return InPopup(Save); })
        .Then([&] {
            // Selecting Save only starts the closing delay, which gives the pointer time to come
            // back or to reach the submenu.
            EXPECT_NE(Popup(2), nullptr) << "moving away closes the submenu only after the delay";
            EXPECT_TRUE(Armed(Popup(), vtCloseSubmenu));
        })
        .FireTimer(FilePopup, vtCloseSubmenu)
        .Then([&] { EXPECT_EQ(Popup(2), nullptr); })
        .MoveTo([&] { return InPopup(Recent); })
        .FireTimer(FilePopup, vtOpenSubmenu)
        .MoveTo([&] { return InPopup(Save); })
        .MoveTo([&] { return InPopup(Recent); })
        .Then([&] {
            // Leaving for Save had armed the closing timer. Coming back to Recent cancels it, and
            // as the submenu is still open there is nothing to arm for opening.
            EXPECT_FALSE(Armed(Popup(), vtCloseSubmenu)) << "back on its item, the open submenu stays";
            EXPECT_FALSE(Armed(Popup(), vtOpenSubmenu)) << "and is not opened again";
        })
        .MoveTo([&] { return InPopup(Save); })
        .MoveTo([&] { return InPopup(First, 2); })
        .Then([&] {
            // The way to First passes over Save, which selects it and arms the closing timer.
            // Entering the submenu undoes both: the timer is cancelled and Recent is selected
            // again.
            EXPECT_FALSE(Armed(Popup(), vtCloseSubmenu)) << "moving into the submenu keeps it open";
            EXPECT_EQ(SelectedIn(Popup()), Recent);
            EXPECT_EQ(SelectedIn(Popup(2)), First);
        })
        .Press()
        .Release();
    Script.Run();
    EXPECT_EQ(Clicks, std::vector<TBarCustomItem*>{First});
    // Every timer set during the run must also have been killed, since an entry left here would
    // belong to a window that is gone.
    EXPECT_TRUE(System.Timers.empty()) << "no timer outlives its popup";
    ExpectLoopGone();
}

// A popup view that still looks at itself after the inherited key handling, as derived views may: it
// must not have been freed by then, though the key closed its popup.
class TProbeView : public TBarPopupView {
    QUILL_CLASS(TProbeView, TBarPopupView)

public:
    using TBarPopupView::TBarPopupView;
    // The flag is static, so it can still be read after the object itself has been destroyed.
    ~TProbeView() override { Destroyed = true; }

    // Clears the flag, lets the inherited handling run, which may close the popup, and then looks
    // whether the destructor ran in between. The view must stay alive until this method returns.
    void KeyDown(unsigned short& Key, TShiftState Shift) override {
        Destroyed = false;
        inherited::KeyDown(Key, Shift);
        TouchedAfterFree = TouchedAfterFree || Destroyed;
        // ParentItem() reads the object itself, so this line is the real use after the inherited
        // call. The count shows how many keys came this far.
        Handled = ParentItem() ? Handled + 1 : Handled;
    }

    // Shared by all probe views. KeyDown resets this one for each key; the other two keep their
    // values until a test resets them.
    static inline bool Destroyed = false;
    static inline bool TouchedAfterFree = false;
    static inline int Handled = 0;
};

// The middle link of a chain: the item names this window class for its popup, and the window names
// the probe view, so an ordinary opening of the menu creates a TProbeView.
class TProbeWindow : public TBarPopupWindow {
    QUILL_CLASS(TProbeWindow, TBarPopupWindow)

public:
    using TBarPopupWindow::TBarPopupWindow;
    TBarViewClass GetViewClass() override {
        return TBarClassRef<TBarView, TComponent*, TBarView*, TBarCustomItem*, TWinControl*, bool, bool,
                            bool>::Of<TProbeView>();
    }
};

class TProbeItem : public TFlagItem {
    QUILL_CLASS(TProbeItem, TFlagItem)

public:
    explicit TProbeItem(TComponent* AOwner) : TFlagItem(AOwner, {tbsfSubmenu}) {}
    TBarPopupWindowClass GetPopupWindowClass() override {
        return TBarClassRef<TBarPopupWindow, TComponent*, TBarView*, TBarCustomItem*, bool>::Of<TProbeWindow>();
    }
};

TEST_F(MenuLoopTest, KeysThatCloseAPopupLeaveItsViewAliveUntilTheyAreHandled) {
    auto* Probe = new TProbeItem(Bar);
    Probe->SetCaption("&Tools");
    // Index 1 puts Tools between File and Edit, so Left from its popup leads to File.
    Bar->Root()->Insert(1, Probe);
    Bar->AddItem("Options", {}, Probe);
    TProbeView::TouchedAfterFree = false;
    TProbeView::Handled = 0;
    Script.Key(VK_DOWN)
        .Then([&] { ASSERT_NE(dynamic_cast<TProbeView*>(Popup()), nullptr); })
        .Key(VK_ESCAPE)
        .Then([&] {
            EXPECT_EQ(Popup(), nullptr);
            // This step runs after the Escape has been handled completely. The view had to live
            // through its KeyDown but must be freed by now.
            EXPECT_TRUE(TProbeView::Destroyed) << "freed once the key was handled";
        })
        .Key(VK_DOWN)
        .Key(VK_LEFT)
        .Then([&] {
            ASSERT_NE(Popup(), nullptr);
            EXPECT_EQ(Popup()->ParentItem(), File) << "Left closes the popup and opens the previous one";
        })
        .Key(VK_ESCAPE)
        .Key(VK_ESCAPE);
    Script.Run([&] { EnterWithSelected(Probe); });
    // Only Escape and Left reached a probe view. Both Down keys went to the bar while no popup was
    // open, and the last two Escapes belong to File's popup and the bar.
    EXPECT_EQ(TProbeView::Handled, 2);
    EXPECT_FALSE(TProbeView::TouchedAfterFree);
    ExpectLoopGone();
}

TEST_F(MenuLoopTest, AnExceptionThroughTheLoopStillEndsItCleanly) {
    struct TThrower : TObject {
        void Select(TObject*, TBarItemViewer*, bool Selecting) {
            // Throws only when an item becomes selected. Clearing the selection on the way out
            // calls the handler too, and a second exception there would get in the way of the
            // first.
            if (Selecting)
                throw EBarItemError("select failed");
        }
    } Thrower;
    Save->OnSelect = {&Thrower, &TThrower::Select};
    std::string Caught;
    // The first Down opens File with Open selected; the second moves to Save, whose handler throws
    // in the middle of the loop.
    Script.Key(VK_DOWN).Key(VK_DOWN);
    Script.Run([&] {
        // Caught around the loop itself, which shows that the exception passes through it to the
        // caller unchanged.
        try {
            EnterWithSelected(File);
        } catch (const EBarItemError& E) {
            Caught = E.Message();
        }
    });
    EXPECT_EQ(Caught, "select failed");
    EXPECT_EQ(View->GetCaptureWnd(), nullptr);
    // Ending by exception must undo as much as an ordinary end: the view's capture, the selection
    // and, checked next, the popup and the loop flag.
    EXPECT_EQ(SelectedIn(View), nullptr);
    ExpectLoopGone();
}
} // namespace
