// Tests of docks, dockable windows and floating frames on a real form: dock thickness and rows, moving between
// docks with the window handle kept, floating and returning, the drag and sizing loops driven by scripted input,
// the frame's caption, close button, activation and owner rules, and the tool window's own client size.
#include "platform/core/Properties.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/ExtCtrls.h"
#include "tests/platform/win/TestHost.h"
#include "tests/toolbars/win/BarViewTestSupport.h"
#include "toolbars/BarDockSupport.h"
#include "toolbars/BarToolWindow.h"
#include "toolbars/UiContainers.h"
#include "toolbars/UiExtItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bartest::TMenuScript;

namespace {

// The tests set this to play the application losing or regaining activation. Changing it does
// nothing by itself: UpdateAllFloatingVisibility must run afterwards before the frames react.
bool gAppActive = true;

// Screen coordinates of the whole window, its borders and caption included. The tests add offsets
// to this rectangle to build pointer targets, so it has to be read again after a window has moved.
TRect ScreenRect(HWND Window) {
    RECT R{};
    ::GetWindowRect(Window, &R);
    return {R.left, R.top, R.right, R.bottom};
}

// Fixture with a shown form, an empty left dock and a top dock that already holds one tool window.
// Docks and windows are created with the form as their owner, and the fixture itself deletes none
// of them.
class DockTest : public ::testing::Test {
public:
    DockTest() {
        // Set again for each test, because one that stops early on a failed assertion can leave
        // the flag false.
        gAppActive = true;
        // Activation is answered from the flag, so floating windows do not come and go with
        // whatever program has the focus on the test machine. The lambda captures nothing and
        // therefore needs the flag to be global.
        detail::SetAppActiveQuery([] { return gAppActive; });
        Top = AddDock(dpTop);
        Left = AddDock(dpLeft);
        // No dock is named, so this window goes into the top dock. Its 30 pixel client height
        // makes that dock's single row 34 pixels high, the starting point for the thickness tests.
        Tool = AddTool(80, 30);
    }
    // Undoes what could leak into the next test: the query goes back to none, and a capture left
    // by a drag that did not end is released.
    ~DockTest() override {
        detail::SetAppActiveQuery(nullptr);
        ::ReleaseCapture();
    }

    // The position is set while the dock is still empty, since a dock that holds windows refuses
    // the change with an exception.
    TBarDock* AddDock(TBarDockPosition Position) {
        auto* Dock = new TBarDock(Host.Form());
        Dock->SetPosition(Position);
        Dock->SetParent(Host.Form());
        return Dock;
    }
    // Leaving out the dock means the top dock. The sizes are those of the client area; once
    // docked, the window is larger by its frame, for example 24 pixels high for a client height of
    // 20.
    TBarToolWindow* AddTool(int ClientWidth, int ClientHeight, TBarDock* Dock = nullptr) {
        auto* Window = new TBarToolWindow(Host.Form());
        Window->SetClientAreaWidth(ClientWidth);
        Window->SetClientAreaHeight(ClientHeight);
        Window->SetCurrentDock(Dock ? Dock : Top);
        return Window;
    }
    // The position is stored first so that the frame appears there when floating starts. Pumping
    // lets queued messages run before the caller measures anything. The frame can still end up
    // elsewhere, because the first placement is kept inside the work area.
    void Float(TBarCustomDockableWindow* Window, TPoint At) {
        Window->SetFloatingPosition(At);
        Window->SetFloating(true);
        testhost::Pump();
    }
    // The frame is a separate top-level window around the tool window, and the callers float the
    // window before they ask for it.
    HWND FrameOf(TBarCustomDockableWindow* Window) { return Window->FloatingParent()->Handle(); }

    // Stands first among the members because the constructor body creates the docks and the tool
    // window on its form, and it is destroyed after the destructor body has run.
    testhost::THost Host;
    TBarDock* Top;
    TBarDock* Left;
    TBarToolWindow* Tool;
};

// --- Dock thickness and rows -----------------------------------------------------------------------------------------

TEST_F(DockTest, AnEmptyDockIsFlatUnlessItsAlignmentIsFixed) {
    // The left dock holds no window, so its thickness, which for a side dock is the width, is
    // zero.
    EXPECT_EQ(Left->Width(), 0);
    EXPECT_FALSE(Left->HandleAllocated()) << "a flat dock shows nothing and has no window";
    Left->SetFixAlign(true);
    EXPECT_EQ(Left->Width(), 1);
    EXPECT_TRUE(Left->HandleAllocated()) << "its line shows";
}

TEST_F(DockTest, AnEmptyDockMakesItsWindowWithTheFirstBarItShows) {
    auto* Hidden = new TBarToolWindow(Host.Form());
    Hidden->SetClientAreaWidth(40);
    Hidden->SetClientAreaHeight(20);
    // Hidden before it is docked, so that the docking itself is that of an invisible bar and gives
    // the dock no reason to make a window.
    Hidden->SetVisible(false);
    Hidden->SetCurrentDock(Left);
    testhost::Pump();
    EXPECT_FALSE(Left->HandleAllocated()) << "a hidden bar shows nothing";

    // Showing the bar has to trigger the whole chain: the dock gets a thickness and a window, and
    // the bar's window is made as a child of it.
    Hidden->SetVisible(true);
    testhost::Pump();
    ASSERT_TRUE(Left->HandleAllocated());
    ASSERT_TRUE(Hidden->HandleAllocated());
    EXPECT_EQ(::GetParent(Hidden->Handle()), Left->Handle());
    EXPECT_TRUE(::IsWindowVisible(Hidden->Handle()));
    EXPECT_GT(Left->Width(), 0);
}

TEST_F(DockTest, ARowIsItsThickestWindowPlusBordersAndBoundLines) {
    // 30 pixels of client area plus 4 for the window's borders.
    EXPECT_EQ(Top->Height(), 34);
    Top->SetBoundLines({blTop, blBottom});
    Tool->SetClientAreaHeight(22);
    // The new client height of 22 gives a row of 26, and the two bound lines add one pixel each,
    // which makes 28. The lines lie outside the dock's client area, so that stays at 26.
    EXPECT_EQ(Top->Height(), 22 + 4 + 2);
    EXPECT_EQ(Top->ClientHeight(), 26);
}

TEST_F(DockTest, ABottomDockGrowsUpwardWithANewRow) {
    TBarDock* Bottom = AddDock(dpBottom);
    TBarToolWindow* First = AddTool(50, 20, Bottom);
    // Taken while the dock has a single row. When the second row comes, the top has to move up by
    // 24 pixels and this edge has to stay where it is.
    const int BottomEdge = Bottom->Top() + Bottom->Height();
    TBarToolWindow* Second = AddTool(50, 20, Bottom);
    Second->SetDockRow(1);
    // Each row is a 20 pixel client area plus 4 pixels of border, so two rows make 48.
    EXPECT_EQ(Bottom->Height(), 2 * 24);
    EXPECT_EQ(Bottom->Top() + Bottom->Height(), BottomEdge);
    EXPECT_EQ(First->EffectiveRow(), 0);
    EXPECT_EQ(Second->EffectiveRow(), 1);
}

TEST_F(DockTest, PlacesWindowsAtTheirRowsAndPositions) {
    TBarToolWindow* Second = AddTool(40, 20);
    // The first window is 80 pixels wide plus its frame and ends well before 150, so the wanted
    // position is free and is used as it stands.
    Second->SetDockPos(150);
    EXPECT_EQ(Tool->Left(), 0);
    EXPECT_EQ(Second->Left(), 150);
    EXPECT_EQ(Second->Top(), 0);
    // A full-size window takes a row of its own and pushes its neighbours down.
    Second->SetFullSize(true);
    EXPECT_EQ(Second->EffectiveRow(), 0);
    EXPECT_EQ(Tool->EffectiveRow(), 1);
    EXPECT_EQ(Second->Width(), Top->ClientWidth());
}

TEST_F(DockTest, RefusesWhatWouldBreakIt) {
    // A try block instead of EXPECT_THROW, because the text of the message is checked too. FAIL is
    // reached only when the call returns without throwing.
    try {
        Top->SetPosition(dpBottom);
        FAIL() << "a dock holding windows changed its position";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(std::string(E.Message()), "Cannot change Position of a TBarDock if it already contains controls");
    }
    // The refusal must come before anything changes, so the dock still reports its old position.
    EXPECT_EQ(Top->Position(), dpTop);
    auto* Inner = new TBarDock(Host.Form());
    try {
        Inner->SetParent(Tool);
        FAIL() << "a dock went into a tool window";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(std::string(E.Message()),
                  "A TBarDock control cannot be placed inside a tool window or another TBarDock");
    }
}

// --- Moving between docks, floating and back -------------------------------------------------------------------------

TEST_F(DockTest, MovingKeepsTheWindowHandleAndIsBracketedByTheEvents) {
    // Writes the events of a move into one list, so that their order can be compared as a whole. A
    // null dock is written as "form", unless the move is to floating, which is tested first.
    struct TRecorder : TObject {
        std::vector<std::string> Events;
        void Recreating(TObject*) { Events.push_back("recreating"); }
        void Recreated(TObject*) { Events.push_back("recreated"); }
        void Changing(TObject*, bool Floating, TBarDock* To) {
            Events.push_back(std::string("changing ") + (Floating ? "floating" : To ? To->Name().c_str() : "form"));
        }
        void Changed(TObject*) { Events.push_back("changed"); }
    } Recorder;
    // The recorder writes the dock's name, so it must be set before the move for "changing Left"
    // to appear.
    Left->SetName("Left");
    Tool->OnRecreating = {&Recorder, &TRecorder::Recreating};
    Tool->OnRecreated = {&Recorder, &TRecorder::Recreated};
    Tool->OnDockChanging = {&Recorder, &TRecorder::Changing};
    Tool->OnDockChanged = {&Recorder, &TRecorder::Changed};
    // The same handle has to survive all three moves below. Child windows and outside code that
    // hold on to it would be left with a dead handle if a move made a new window.
    const HWND Window = Tool->Handle();

    Tool->SetCurrentDock(Left);
    EXPECT_EQ(Tool->Handle(), Window);
    EXPECT_TRUE(Tool->Docked());
    EXPECT_EQ(::GetParent(Window), Left->Handle());
    // The change is announced while the window is still in its old place, and the last event comes
    // once it has its new parent. The inner parentheses keep the commas of the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"changing Left", "recreating", "recreated", "changed"}));

    Float(Tool, {300, 300});
    EXPECT_EQ(Tool->Handle(), Window);
    EXPECT_TRUE(Tool->Floating());
    EXPECT_EQ(::GetParent(Window), FrameOf(Tool));

    // No dock means neither docked nor floating: the window becomes a plain child of the form. The
    // frame it leaves has to go as well, which the count of zero shows.
    Tool->SetCurrentDock(nullptr);
    EXPECT_EQ(Tool->Handle(), Window);
    EXPECT_FALSE(Tool->Docked());
    EXPECT_FALSE(Tool->Floating());
    EXPECT_EQ(Tool->Parent(), Host.Form());
    EXPECT_EQ(FloatingWindowCount(), 0);
}

TEST_F(DockTest, DoubleClicksFloatAndReturnToTheLastPlace) {
    TBarToolWindow* Second = AddTool(40, 20);
    Second->SetDockRow(1);
    Second->SetDockPos(60);
    // The first double click floats the window, the second docks it again. Row 1 and position 60
    // must be remembered in between, although the row vanishes from the dock while its one window
    // floats.
    Second->DoubleClick();
    ASSERT_TRUE(Second->Floating());
    EXPECT_EQ(Second->LastDock(), Top);
    EXPECT_EQ(Tool->EffectiveRow(), 0);
    Second->DoubleClick();
    EXPECT_TRUE(Second->Docked());
    EXPECT_EQ(Second->CurrentDock(), Top);
    EXPECT_EQ(Second->EffectiveRow(), 1);
    EXPECT_EQ(Second->Left(), 60);
}

TEST_F(DockTest, DoubleClickWithoutLastDockUsesTheDefaultDockFirstInRowZero) {
    TBarToolWindow* Other = AddTool(40, 20);
    Other->SetDockPos(10);
    Float(Tool, {300, 300});
    // With the last dock ruled out and no default dock set, the double click has nowhere to send
    // the window and must leave it floating.
    Tool->SetUseLastDock(false);
    Tool->DoubleClick();
    EXPECT_TRUE(Tool->Floating()) << "neither a last nor a default dock";
    Tool->SetDefaultDock(Top);
    Tool->DoubleClick();
    ASSERT_TRUE(Tool->Docked());
    // A default dock carries no remembered place, so the window goes to the front of row 0. The
    // other window, which asked for position 10, has to end up to its right.
    EXPECT_EQ(Tool->EffectiveRow(), 0);
    EXPECT_LT(Tool->Left(), Other->Left());
}

TEST_F(DockTest, AWindowWithoutAParentFormCannotLeaveItsDock) {
    // Neither a dock nor a parent is ever set here. Leaving a dock makes the window a child of its
    // form, and without one the call must throw and name the control.
    auto* Orphan = new TBarToolWindow(Host.Form());
    Orphan->SetName("Orphan");
    try {
        Orphan->SetCurrentDock(nullptr);
        FAIL() << "no parent form, and no error";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(std::string(E.Message()), "Control 'Orphan' has no parent window");
    }
}

TEST_F(DockTest, AWindowFirstFloatsWhollyOnTheWorkAreaAndMayThenBeMovedPartlyOff) {
    RECT Area{};
    // The work area leaves out the taskbar, so it can start at a point other than 0,0. The targets
    // are therefore computed from its edges and not from the screen size.
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &Area, 0));
    const TRect Work{Area.left, Area.top, Area.right, Area.bottom};
    // A tall panel in the left dock, as the side panel is.
    TBarToolWindow* Panel = AddTool(120, 400, Left);
    // Both points would push a frame of 120 by 400 client pixels over an edge. The first leaves it
    // just 40 by 60 pixels of room, the second starts 30 pixels outside.
    const struct {
        const char* What;
        TPoint At;
    } Cases[] = {
        {"floated near the bottom-right corner", {Work.Right - 40, Work.Bottom - 60}},
        {"floated above and left of the work area", {Work.Left - 30, Work.Top - 30}},
    };
    for (const auto& Case : Cases) {
        Float(Panel, Case.At);
        const TRect Frame = ScreenRect(FrameOf(Panel));
        EXPECT_TRUE(Frame.Left >= Work.Left && Frame.Top >= Work.Top && Frame.Right <= Work.Right &&
                    Frame.Bottom <= Work.Bottom)
            << Case.What;
        // Docked again so that the next case is a fresh float out of a dock, which is when the
        // frame is brought into the work area.
        Panel->SetCurrentDock(Left);
        ASSERT_TRUE(Panel->Docked());
    }
    Float(Panel, {Work.Left + 10, Work.Top + 10});
    EXPECT_EQ(ScreenRect(FrameOf(Panel)).TopLeft(), (TPoint{Work.Left + 10, Work.Top + 10})) << "a frame that fits";
    // The window is already floating, so the position is taken as it is: 40 pixels of the frame
    // stay on the work area and the rest lies beyond the right edge.
    Panel->SetFloatingPosition({Work.Right - 40, Work.Top + 10});
    EXPECT_EQ(ScreenRect(FrameOf(Panel)).Left, Work.Right - 40) << "a floating frame moves where it is put";
}

// --- The drag loop, driven by scripted input
// ------------------------------------------------------------------------------

TEST_F(DockTest, ADragTakesTheWindowToTheLeftDockOutToFloatAndBack) {
    const HWND Window = Tool->Handle();
    const TRect Form = ScreenRect(Host->Handle());
    // The left dock is empty and has no width or window at this moment. A point 2 pixels inside
    // the form's edge must still count as being over it, and it is far enough down to miss the top
    // dock.
    const TPoint OverLeftDock{Form.Left + 2, Form.Top + 150};
    const TPoint Away{Form.Left + 250, Form.Top + 200};
    const TPoint OverTopDock{Form.Left + 200, Form.Top + 4};
    std::vector<std::string> Seen;
    // Read between the moves, while the button is still down, to show that the window has already
    // changed place before the release.
    auto Where = [&] {
        return Tool->Floating()              ? std::string("floating")
               : Tool->CurrentDock() == Left ? "left"
               : Tool->CurrentDock() == Top  ? "top"
                                             : "?";
    };
    TMenuScript Script;
    Script.MoveTo(Tool, {5, 5})
        .Press()
        .MoveTo([&] { return OverLeftDock; })
        .Then([&] { Seen.push_back(Where()); })
        .MoveTo([&] { return Away; })
        .Then([&] { Seen.push_back(Where()); })
        .MoveTo([&] { return OverTopDock; })
        .Then([&] { Seen.push_back(Where()); })
        .Release();
    Script.Run();

    // The message after the macro is evaluated only when the check fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(Script.Failures().empty()) << Script.Failures().front();
    EXPECT_EQ(Seen, (std::vector<std::string>{"left", "floating", "top"})) << "the drag moves the window live";
    EXPECT_TRUE(Tool->Docked());
    EXPECT_EQ(Tool->CurrentDock(), Top);
    // Three changes of parent during one drag, and the window must still be the one that was
    // pressed.
    EXPECT_EQ(Tool->Handle(), Window);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(FloatingWindowCount(), 0);
    EXPECT_EQ(Left->Width(), 0) << "the left dock gave the window back";
}

TEST_F(DockTest, AWindowDroppedOutOfItsDockNearTheScreensEdgeFloatsWhollyOnTheWorkArea) {
    RECT Area{};
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &Area, 0));
    TBarToolWindow* Panel = AddTool(120, 400, Left);
    const TRect Form = ScreenRect(Host->Handle());
    TMenuScript Script;
    // The first move takes the panel out of its dock over the middle of the form, the second
    // brings the pointer to 60 by 20 pixels from the work area's corner. The panel is far larger
    // than that, so the drop has to pull the frame back inside.
    Script.MoveTo(Panel, {5, 5})
        .Press()
        .MoveTo([&] {
            return TPoint{Form.Left + 250, Form.Top + 100};
        })
        .MoveTo([&] {
            return TPoint{Area.right - 60, Area.bottom - 20};
        })
        .Release();
    Script.Run();
    EXPECT_TRUE(Script.Failures().empty()) << Script.Failures().front();
    ASSERT_TRUE(Panel->Floating());
    const TRect Frame = ScreenRect(FrameOf(Panel));
    EXPECT_TRUE(Frame.Left >= Area.left && Frame.Top >= Area.top && Frame.Right <= Area.right &&
                Frame.Bottom <= Area.bottom);
}

TEST_F(DockTest, EscapeAndAQuitMessageEndTheDragLoop) {
    TMenuScript Script;
    // Escape ends the loop while the button is still down. The release that follows then arrives
    // with no drag running and must do no harm.
    Script.MoveTo(Tool, {5, 5}).Press().Key(VK_ESCAPE).Release();
    Script.Run();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(Tool->Docked());

    TMenuScript Quit;
    // Pressed elsewhere, so that the two presses do not make a double click.
    Quit.MoveTo(Tool, {40, 15}).Press().MoveTo(Tool, {44, 19}).PostQuit(7);
    Quit.Run();
    MSG Msg;
    // A modal loop that takes WM_QUIT out of the queue has to post it again, or the outer message
    // loop never ends. The message must be waiting here with its exit code of 7 intact.
    ASSERT_TRUE(::PeekMessageA(&Msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the program can still close";
    EXPECT_EQ(Msg.wParam, 7u);
    TApplicationTestAccess::DrainQuit();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(Tool->Docked());
}

TEST_F(DockTest, AWindowThatCannotFloatStaysWhereItWas) {
    // The target below is the point over the middle of the form where the first drag test floats
    // the same window, so the mode alone makes the difference.
    Tool->SetDockMode(dmCannotFloat);
    const TRect Form = ScreenRect(Host->Handle());
    TMenuScript Script;
    Script.MoveTo(Tool, {5, 5})
        .Press()
        .MoveTo([&] {
            return TPoint{Form.Left + 250, Form.Top + 200};
        })
        .Then([&] { EXPECT_FALSE(Tool->Floating()); })
        .Release();
    Script.Run();
    EXPECT_TRUE(Tool->Docked());
    EXPECT_EQ(Tool->CurrentDock(), Top);
}

TEST_F(DockTest, TheDragHandleDragsAndTheDockedCloseButtonCloses) {
    const TRect Form = ScreenRect(Host->Handle());
    const TRect Window = ScreenRect(Tool->Handle());
    // 4 pixels in from the left edge, at half height: on the handle of a window in a horizontal
    // dock. WM_NCHITTEST expects screen coordinates, which is why the point is built from the
    // window rectangle.
    const TPoint OnHandle{Window.Left + 4, (Window.Top + Window.Bottom) / 2};
    EXPECT_EQ(::SendMessageA(Tool->Handle(), WM_NCHITTEST, 0, MAKELPARAM(OnHandle.X, OnHandle.Y)), HitDragArea);
    TMenuScript Drag;
    Drag.MoveTo([&] { return OnHandle; })
        .Press()
        .MoveTo([&] {
            return TPoint{Form.Left + 2, Form.Top + 150};
        })
        .Release();
    Drag.Run();
    EXPECT_EQ(Tool->CurrentDock(), Left);

    Tool->SetCloseButtonWhenDocked(true);
    // Measured again, since the drag has moved the window to the left dock. The button's rectangle
    // is relative to the window, so its centre is added to this corner to get a screen point.
    const TRect Docked = ScreenRect(Tool->Handle());
    const TRect Button = Tool->GetDockedCloseButtonRect(true);
    EXPECT_EQ(Button.Width(), 11);
    const TPoint OnButton{Docked.Left + (Button.Left + Button.Right) / 2,
                          Docked.Top + (Button.Top + Button.Bottom) / 2};
    EXPECT_EQ(::SendMessageA(Tool->Handle(), WM_NCHITTEST, 0, MAKELPARAM(OnButton.X, OnButton.Y)), HitCloseButton);
    TMenuScript Close;
    Close.MoveTo([&] { return OnButton; }).Press().Release();
    Close.Run();
    EXPECT_FALSE(Tool->Visible());
    // Closing hides the window but does not take it out of the dock. With nothing visible left,
    // the dock shrinks to zero width, as if it were empty.
    EXPECT_EQ(Left->Width(), 0) << "a hidden window leaves its dock's rows";
}

// Goes through the system's input, so the key counts as held for whatever asks about the keyboard
// state. It stays down until the matching call with false, so the two must be paired or later
// tests run with Control pressed.
void SendControlKey(bool Down) {
    INPUT Input{};
    Input.type = INPUT_KEYBOARD;
    Input.ki.wVk = VK_CONTROL;
    Input.ki.dwFlags = Down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &Input, sizeof Input);
}

TEST_F(DockTest, HoldingControlFloatsTheWindowOverItsDock) {
    std::vector<bool> Floating;
    TMenuScript Script;
    Script.MoveTo(Tool, {5, 5})
        .Press()
        .MoveTo(Tool, {30, 6})
        .Then([] { SendControlKey(true); })
        .Then([&] { Floating.push_back(Tool->Floating()); })
        .Then([] { SendControlKey(false); })
        .Then([&] { Floating.push_back(Tool->Floating()); })
        .Release();
    Script.Run();
    EXPECT_EQ(Floating, (std::vector<bool>{true, false}));
    EXPECT_EQ(Tool->CurrentDock(), Top);
}

TEST_F(DockTest, AWindowDraggedAlongAnOverfullRowKeepsItsOrder) {
    // With a single row allowed, the dock cannot solve the lack of room by starting another row
    // and has to shift the windows within this one.
    Top->SetLimitToOneRow(true);
    Tool->SetClientAreaWidth(250);
    TBarToolWindow* Next = AddTool(250, 30);
    Next->SetDockPos(260);
    ASSERT_EQ(Next->EffectiveRow(), 0);
    // Taken once before the drag. The window moves under the pointer, so targets worked out from
    // its current place would run away with it.
    const TPoint Start = Tool->ClientToScreen({5, 5});
    TMenuScript Script;
    Script.MoveTo(Tool, {5, 5})
        .Press()
        .MoveTo([&] {
            return TPoint{Start.X + 15, Start.Y};
        })
        .MoveTo([&] {
            return TPoint{Start.X + 300, Start.Y};
        })
        .Release();
    Script.Run();
    EXPECT_TRUE(Tool->Docked());
    EXPECT_EQ(Tool->EffectiveRow(), 0);
    EXPECT_EQ(Next->EffectiveRow(), 0);
    // A shift of 300 pixels would carry the window from 0 past the neighbour's start at 260. The
    // order still has to hold, with the dragged window on the left.
    EXPECT_LT(Tool->Left(), Next->Left()) << "it pushed its neighbour instead of passing it";
}

TEST_F(DockTest, AnOutlineDragMovesTheWindowOnlyWhenReleased) {
    Tool->SetSmoothDrag(false);
    const TRect Form = ScreenRect(Host->Handle());
    // Starts as true so that the test also fails if the script never reaches the step that reads
    // the real value.
    bool MovedDuringDrag = true;
    TMenuScript Script;
    Script.MoveTo(Tool, {5, 5})
        .Press()
        .MoveTo([&] {
            return TPoint{Form.Left + 2, Form.Top + 150};
        })
        .Then([&] { MovedDuringDrag = Tool->CurrentDock() != Top; })
        .Release();
    Script.Run();
    EXPECT_FALSE(MovedDuringDrag);
    EXPECT_EQ(Tool->CurrentDock(), Left);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DockTest, ADockThatRefusesTheWindowIsPassedOver) {
    // Turns down each request and counts them. The count matters: without it the test would also
    // pass if the drag had never come near the left dock.
    struct TRefuser : TObject {
        int Asked = 0;
        void Request(TObject*, TBarCustomDockableWindow*, bool& Accept) {
            ++Asked;
            Accept = false;
        }
    } Refuser;
    Left->OnRequestDock = {&Refuser, &TRefuser::Request};
    const TRect Form = ScreenRect(Host->Handle());
    TMenuScript Script;
    Script.MoveTo(Tool, {5, 5}).Press().MoveTo([&] { return TPoint{Form.Left + 2, Form.Top + 150}; }).Release();
    Script.Run();
    EXPECT_GT(Refuser.Asked, 0);
    // The same target docks the window in other tests. With the dock refusing, no other dock lies
    // under the pointer and the window floats.
    EXPECT_TRUE(Tool->Floating());
}

TEST_F(DockTest, AnExceptionInsideTheDragLoopStillEndsIt) {
    struct TFailer : TObject {
        // Thrown from inside the drag's own message handling, in the middle of a move. The loop
        // has to release the capture and end before the error is reported.
        void Request(TObject*, TBarCustomDockableWindow*, bool&) { throw EInvalidOperation("refused loudly"); }
    } Failer;
    Left->OnRequestDock = {&Failer, &TFailer::Request};
    const TRect Form = ScreenRect(Host->Handle());
    // Collects what reaches the application's error handling. One entry is expected, which shows
    // the error was neither swallowed nor reported again with later input.
    testhost::TSinkRecorder Sink;
    bool CaptureGone = false;
    TMenuScript Script;
    Script.MoveTo(Tool, {5, 5})
        .Press()
        .MoveTo([&] {
            return TPoint{Form.Left + 2, Form.Top + 150};
        })
        .Then([&] { CaptureGone = ::GetCapture() == nullptr; })
        .Release();
    Script.Run();
    EXPECT_TRUE(CaptureGone) << "the capture went with the exception";
    EXPECT_EQ(Sink.Messages(), (std::vector<std::string>{"refused loudly"}));
    EXPECT_EQ(Tool->CurrentDock(), Top);

    // The dock forgot the drag: the next one works.
    Left->OnRequestDock = {};
    TMenuScript Again;
    // Pressed well away from the first press, so that the two do not count as a double click,
    // which would float the window instead of dragging it.
    Again.MoveTo(Tool, {30, 8}).Press().MoveTo([&] { return TPoint{Form.Left + 2, Form.Top + 150}; }).Release();
    Again.Run();
    EXPECT_EQ(Tool->CurrentDock(), Left);
}

// --- Sizing a floating window
// ------------------------------------------------------------------------------------------------

TEST_F(DockTest, AFloatingWindowIsResizedByItsEdgesWithinItsLimits) {
    Tool->SetClientAreaHeight(80);
    Tool->SetMaxClientWidth(200);
    Float(Tool, {200, 200});
    const HWND Frame = FrameOf(Tool);
    const TRect Start = ScreenRect(Frame);
    // 2 pixels inside the right border, where the frame must answer HTRIGHT. The hit test is
    // asserted first, because a press elsewhere would start a different action and make the widths
    // below meaningless.
    const TPoint RightEdge{Start.Right - 2, (Start.Top + Start.Bottom) / 2};
    ASSERT_EQ(::SendMessageA(Frame, WM_NCHITTEST, 0, MAKELPARAM(RightEdge.X, RightEdge.Y)), HTRIGHT);

    std::vector<int> Widths;
    TMenuScript Script;
    Script.MoveTo([&] { return RightEdge; })
        .Press()
        .MoveTo([&] {
            return TPoint{RightEdge.X + 40, RightEdge.Y};
        })
        .Then([&] { Widths.push_back(Tool->ClientAreaWidth()); })
        .MoveTo([&] {
            return TPoint{RightEdge.X + 400, RightEdge.Y};
        })
        .Then([&] { Widths.push_back(Tool->ClientAreaWidth()); })
        .MoveTo([&] {
            return TPoint{RightEdge.X - 300, RightEdge.Y};
        })
        .Then([&] { Widths.push_back(Tool->ClientAreaWidth()); })
        .Release();
    Script.Run();

    EXPECT_TRUE(Script.Failures().empty()) << Script.Failures().front();
    // Each width is measured from the press, not from the step before. 80 plus 40 gives 120; 80
    // plus 400 would be 480 and is held at the maximum of 200; 80 minus 300 is negative and stops
    // at the smallest width, 32.
    EXPECT_EQ(Widths, (std::vector<int>{120, 200, 32}));
    // A limit must stop the dragged edge. If it were applied to the width alone after the left
    // edge was set, the whole frame would start to wander.
    EXPECT_EQ(ScreenRect(Frame).Left, Start.Left) << "the opposite edge stays";
    EXPECT_EQ(Tool->ClientAreaHeight(), 80);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// A tool window whose sizing track fails.
class TFailingSizer : public TBarToolWindow {
public:
    using TBarToolWindow::TBarToolWindow;
    // Counts the calls that close a sizing run, so the test can tell a missing end from a doubled
    // one.
    int Ends = 0;

protected:
    // Fails on the first tracked move, before a new rectangle can be applied, so the frame has to
    // keep the bounds it started with.
    void SizingTrack(TRect&, const TRect&) override { throw EInvalidOperation("no size"); }
    void SizingEnd() override { ++Ends; }
};

TEST_F(DockTest, AnExceptionInsideTheSizingLoopStillEndsIt) {
    auto* Sizer = new TFailingSizer(Host.Form());
    Sizer->SetClientAreaWidth(80);
    Sizer->SetClientAreaHeight(80);
    Sizer->SetCurrentDock(Top);
    Float(Sizer, {200, 200});
    const TRect Start = ScreenRect(FrameOf(Sizer));
    const TPoint RightEdge{Start.Right - 2, (Start.Top + Start.Bottom) / 2};
    testhost::TSinkRecorder Sink;
    TMenuScript Script;
    Script.MoveTo([&] { return RightEdge; })
        .Press()
        .MoveTo([&] {
            return TPoint{RightEdge.X + 30, RightEdge.Y};
        })
        .Release();
    Script.Run();
    // Exactly one: the end has to run when the exception leaves the loop, and must not run again
    // when the button is released afterwards.
    EXPECT_EQ(Sizer->Ends, 1);
    EXPECT_EQ(::GetCapture(), nullptr);
    RECT Clip{};
    ::GetClipCursor(&Clip);
    // A cursor that is not confined reports the whole virtual screen as its clip area. Any smaller
    // width would mean the pointer is still locked into the range allowed for sizing.
    EXPECT_EQ(Clip.right - Clip.left, ::GetSystemMetrics(SM_CXVIRTUALSCREEN)) << "the cursor is free again";
    EXPECT_EQ(Sink.Messages(), (std::vector<std::string>{"no size"}));
    EXPECT_EQ(ScreenRect(FrameOf(Sizer)), Start);
}

// --- The floating frame
// -------------------------------------------------------------------------------------------------------

TEST_F(DockTest, TheFrameAnswersCaptionAndCloseButtonAndTheButtonCloses) {
    Float(Tool, {200, 200});
    const HWND Frame = FrameOf(Tool);
    const TRect R = ScreenRect(Frame);
    // The close button is computed from the same geometry and caption height as the frame uses, so
    // the test follows the system's metrics instead of fixed pixels.
    const TFloatingFrameGeometry G = Tool->FloatingParent()->FrameGeometry();
    const int C = TBarFloatingWindowParent::CaptionHeight();
    const TRect Close = FloatingCloseButtonRect(G, C);
    const TPoint OnClose{R.Left + (Close.Left + Close.Right) / 2, R.Top + (Close.Top + Close.Bottom) / 2};
    // Same height as the button's centre but 4 pixels past the left border, so both points lie in
    // the caption and only their horizontal place tells them apart.
    const TPoint OnCaption{R.Left + G.Border.X + 4, OnClose.Y};
    EXPECT_EQ(::SendMessageA(Frame, WM_NCHITTEST, 0, MAKELPARAM(OnCaption.X, OnCaption.Y)), HitFloatingCaption);
    EXPECT_EQ(::SendMessageA(Frame, WM_NCHITTEST, 0, MAKELPARAM(OnClose.X, OnClose.Y)), HitCloseButton);

    Tool->SetCaption("Panel");
    EXPECT_EQ(Tool->FloatingParent()->Caption(), "Panel") << "the frame's caption follows the window's";

    struct TCloser : TObject {
        int Closed = 0;
        void OnClose(TObject*) { ++Closed; }
    } Closer;
    Tool->OnClose = {&Closer, &TCloser::OnClose};
    TMenuScript Script;
    Script.MoveTo([&] { return OnClose; }).Press().Release();
    Script.Run();
    // One click must give one event, and afterwards both the tool window and its frame are hidden.
    // The frame's handle was saved earlier and is still the one asked about.
    EXPECT_EQ(Closer.Closed, 1);
    EXPECT_FALSE(Tool->Visible());
    EXPECT_FALSE(::IsWindowVisible(Frame));
}

TEST_F(DockTest, CloseOnTheFrameClosesTheFormAndEscapeFocusesIt) {
    Float(Tool, {200, 200});
    // Refuses the close, so that the form stays alive for the rest of the test while the count
    // shows that it was asked.
    struct TVeto : TObject {
        int Asked = 0;
        void Query(TObject*, bool& CanClose) {
            ++Asked;
            CanClose = false;
        }
    } Veto;
    Host->OnCloseQuery = {&Veto, &TVeto::Query};
    ::SendMessageA(FrameOf(Tool), WM_CLOSE, 0, 0);
    EXPECT_EQ(Veto.Asked, 1) << "the parent form was asked to close";
    EXPECT_TRUE(Tool->Visible());
    // A result of 1 marks the dialog key as handled, which keeps it from being passed on to other
    // controls.
    EXPECT_EQ(Tool->FloatingParent()->Perform(CM_DIALOGKEY, VK_ESCAPE, 0), 1);
}

TEST_F(DockTest, ClickingTheFrameLeavesTheFormActive) {
    Float(Tool, {200, 200});
    ::SetActiveWindow(Host->Handle());
    TMenuScript Script;
    Script.MoveTo(Tool, {10, 10}).Press().Release();
    Script.Run();
    EXPECT_NE(::GetActiveWindow(), FrameOf(Tool));
    // MA_NOACTIVATE leaves the active window alone but still lets the click through, so buttons
    // and dragging on the frame keep working. The message carries the hit code in the low word and
    // the mouse message in the high one.
    EXPECT_EQ(::SendMessageA(FrameOf(Tool), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Host->Handle()),
                             MAKELPARAM(HTCAPTION, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
}

TEST_F(DockTest, FloatingWindowsHideWhileTheApplicationIsInactive) {
    Float(Tool, {200, 200});
    const HWND Frame = FrameOf(Tool);
    ASSERT_TRUE(::IsWindowVisible(Frame));
    gAppActive = false;
    // The flag changes without any system message, so this call stands in for the application's
    // own notice of being deactivated.
    UpdateAllFloatingVisibility();
    EXPECT_FALSE(::IsWindowVisible(Frame));
    gAppActive = true;
    UpdateAllFloatingVisibility();
    EXPECT_TRUE(::IsWindowVisible(Frame));

    // Kept visible instead, its caption turns inactive.
    Tool->SetHideWhenInactive(false);
    // Draws the frame into a bitmap instead of reading the screen, so nothing lying over the
    // window can disturb the result. The sample is just right of the left border and 2 pixels
    // below the top one, inside the caption.
    auto CaptionPixel = [&] {
        testhost::TDibSurface Surface(Tool->FloatingParent()->Width(), Tool->FloatingParent()->Height());
        Tool->FloatingParent()->DrawNCArea(true, Surface.DC(), nullptr, 7);
        const TPoint B = Tool->GetFloatingBorderSize();
        return Surface.Pixel(B.X, B.Y + 2);
    };
    const TColor Active = CaptionPixel();
    gAppActive = false;
    UpdateAllFloatingVisibility();
    EXPECT_TRUE(::IsWindowVisible(Frame));
    EXPECT_NE(CaptionPixel(), Active);
    gAppActive = true;
    UpdateAllFloatingVisibility();
    // Compared with the first sample, so the caption must return to its exact active colour and
    // not merely change again.
    EXPECT_EQ(CaptionPixel(), Active);
}

TEST_F(DockTest, TheFrameIsOwnedByItsFormAndHidesWithIt) {
    Float(Tool, {200, 200});
    const HWND Frame = FrameOf(Tool);
    EXPECT_EQ(::GetWindow(Frame, GW_OWNER), Host->Handle());
    // Windows hides owned windows along with a minimised owner, but not with an owner that is
    // merely hidden. This part therefore rests on the toolbar code following the form.
    Host->Hide();
    testhost::Pump();
    EXPECT_FALSE(::IsWindowVisible(Frame));
    Host->Show();
    testhost::Pump();
    EXPECT_TRUE(::IsWindowVisible(Frame));

    ::ShowWindow(Host->Handle(), SW_MINIMIZE);
    testhost::Pump();
    EXPECT_FALSE(::IsWindowVisible(Frame)) << "hidden with its minimised form";
    ::ShowWindow(Host->Handle(), SW_RESTORE);
    testhost::Pump();
    EXPECT_TRUE(::IsWindowVisible(Frame));

    // On top of all forms, the application window owns it the next time it shows, and it stays with its form
    // hidden.
    Tool->SetFloatingMode(fmOnTopOfAllForms);
    // The new mode changes the owner when the frame is next shown. Going inactive and back hides
    // and shows it once, after which the application's window must own it.
    gAppActive = false;
    UpdateAllFloatingVisibility();
    gAppActive = true;
    UpdateAllFloatingVisibility();
    EXPECT_EQ(::GetWindow(Frame, GW_OWNER), Application->Handle());
    Host->Hide();
    testhost::Pump();
    EXPECT_TRUE(::IsWindowVisible(Frame));
    Host->Show();
}

TEST_F(DockTest, AFrameLeftBehindItsFormComesBackOnTopWithTheNextVisibilityCheck) {
    Float(Tool, {200, 200});
    const HWND Frame = FrameOf(Tool);
    ASSERT_TRUE(::IsWindowVisible(Frame));
    // Walks down the z-order from the form and stops at the bottom. Finding the frame on the way
    // means the form lies above it.
    auto BehindForm = [&] {
        for (HWND W = ::GetWindow(Host->Handle(), GW_HWNDNEXT); W; W = ::GetWindow(W, GW_HWNDNEXT))
            if (W == Frame)
                return true;
        return false;
    };
    ASSERT_FALSE(BehindForm());
    // Handed to the application window (as when its form's window goes) and then covered by the form.
    ::SetWindowLongPtrA(Frame, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(Application->Handle()));
    ::SetWindowPos(Host->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Windows keeps an owned window above its owner, so the form could cover the frame only after
    // the ownership was moved away. This confirms the setup before the repair is tested.
    ASSERT_TRUE(BehindForm());
    // Nothing is hidden or shown here: a plain visibility check has to notice the wrong owner and
    // the wrong order on a frame that is already visible.
    UpdateAllFloatingVisibility();
    EXPECT_EQ(::GetWindow(Frame, GW_OWNER), Host->Handle()) << "owned by its form again";
    EXPECT_FALSE(BehindForm());
    EXPECT_TRUE(::IsWindowVisible(Frame));
}

TEST_F(DockTest, DestroyingTheOwnerWindowHandsTheFrameToTheApplication) {
    auto* Owner = new TForm(Application);
    Owner->SetBorderStyle(bsNone);
    Owner->SetBounds(60, 60, 200, 150);
    Owner->Show();
    auto* OwnerDock = new TBarDock(Owner);
    OwnerDock->SetParent(Owner);
    // Owned by the application and not by the form, so that it outlives the form's window and the
    // test can delete it itself.
    auto* Floater = new TBarToolWindow(Application);
    Floater->SetCurrentDock(OwnerDock);
    Floater->SetFloatingPosition({220, 220});
    Floater->SetFloating(true);
    const HWND Frame = FrameOf(Floater);
    ASSERT_EQ(::GetWindow(Frame, GW_OWNER), Owner->Handle());
    ::DestroyWindow(Owner->Handle());
    // Windows destroys owned windows together with their owner. The frame can survive only if its
    // ownership is passed to the application window before that happens.
    EXPECT_TRUE(::IsWindow(Frame)) << "the frame outlived its owner window";
    EXPECT_EQ(::GetWindow(Frame, GW_OWNER), Application->Handle());
    delete Floater;
    delete Owner;
}

// --- Tool window
// --------------------------------------------------------------------------------------------------------------

TEST_F(DockTest, AToolWindowKeepsItsClientSizeThroughDockingAndFloating) {
    // A window without owner, dock or size starts at 32 pixels, the same smallest width that the
    // sizing test stops at.
    EXPECT_EQ(TBarToolWindow(nullptr).Width(), 32);
    EXPECT_EQ(Tool->ClientAreaWidth(), 80);
    EXPECT_EQ(Tool->ClientAreaHeight(), 30);
    Float(Tool, {200, 200});
    EXPECT_EQ(Tool->ClientAreaWidth(), 80);
    EXPECT_EQ(Tool->ClientAreaHeight(), 30);
    Tool->SetClientAreaWidth(120);
    // The frame must follow a size set while floating: its client area is exactly that of the tool
    // window inside.
    EXPECT_EQ(Tool->FloatingParent()->ClientWidth(), 120);
    Tool->SetCurrentDock(Left);
    // Width and height keep their meaning in a side dock. The window is not turned, so it is still
    // 120 wide and 30 high.
    EXPECT_EQ(Tool->ClientAreaWidth(), 120);
    EXPECT_EQ(Tool->ClientAreaHeight(), 30);
    Tool->DoubleClick();
    EXPECT_EQ(Tool->ClientAreaWidth(), 120);
    EXPECT_EQ(Tool->ClientAreaHeight(), 30);
}

// A window manager sizes a floating frame by its own border: the window inside follows, keeps the new size as its
// own, and the frame shows the window's contents all over, not what was under it.
TEST_F(DockTest, AFloatingFrameSizedByTheSystemShowsItsToolWindowAllOver) {
    auto* Themed = new TUiToolWindow(Host.Form());
    Themed->SetClientAreaWidth(80);
    Themed->SetClientAreaHeight(30);
    Themed->SetCurrentDock(Left);
    // Runs for the plain and the themed class. The cast gives the list a single element type,
    // which the braces need.
    for (TBarToolWindow* Window : {Tool, static_cast<TBarToolWindow*>(Themed)}) {
        const std::string What = Window->ClassName();
        // Covers the whole client area in plain red without a bevel, so any other colour in the
        // picture means a part that was not resized or not painted.
        auto* Page = new TPanel(Host.Form());
        Page->SetParent(Window);
        Page->SetAlign(alClient);
        Page->SetBevelOuter(bvNone);
        Page->SetColor(clRed);
        Float(Window, {200, 200});
        const HWND Frame = FrameOf(Window);
        ::SetWindowPos(Frame, nullptr, 0, 0, 300, 240, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        testhost::Pump();
        // Read from Windows after the resize, because the outer size of 300 by 240 includes
        // borders and a caption whose thickness depends on the system.
        RECT Client{};
        ::GetClientRect(Frame, &Client);
        EXPECT_EQ(Window->ClientAreaWidth(), Client.right) << What;
        EXPECT_EQ(Window->ClientAreaHeight(), Client.bottom) << What;

        ::RedrawWindow(Frame, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // Starts out black, so a copy that brings nothing cannot pass for the red panel.
        testhost::TDibSurface Shown(Client.right, Client.bottom, clBlack);
        const HDC FrameDC = ::GetDC(Frame);
        ::BitBlt(Shown.DC(), 0, 0, Client.right, Client.bottom, FrameDC, 0, 0, SRCCOPY);
        ::ReleaseDC(Frame, FrameDC);
        // 4 pixels in from the far corner, well outside the 80 by 30 area the window had before.
        // The second sample, near the origin, covers the old part.
        EXPECT_EQ(Shown.Pixel(Client.right - 4, Client.bottom - 4), clRed) << What << ": the enlarged part";
        EXPECT_EQ(Shown.Pixel(4, 4), clRed) << What;

        // The size is the window's own from now on: it keeps it when docked again.
        Window->SetCurrentDock(Left);
        EXPECT_EQ(Window->ClientAreaWidth(), Client.right) << What;
    }
}

TEST_F(DockTest, StretchAndFullSizeToolWindowsFillTheirRow) {
    Tool->SetStretch(true);
    EXPECT_EQ(Tool->Width(), Top->ClientWidth()) << "alone in its row it takes it all";
    TBarToolWindow* Other = AddTool(40, 20);
    Other->SetDockPos(300);
    EXPECT_EQ(Tool->Left(), 0);
    // With a neighbour at 300, the stretched window takes the room up to that neighbour's left
    // edge and not the full row.
    EXPECT_EQ(Tool->Width(), Other->Left());
    Tool->SetStretch(false);
    Tool->SetFullSize(true);
    EXPECT_EQ(Tool->Width(), Top->ClientWidth());
    // The docked frame takes 10 pixels of the length here, against 4 pixels of the height.
    EXPECT_EQ(Tool->ClientAreaWidth(), Top->ClientWidth() - 10);
}

TEST_F(DockTest, ThePublishedDockingStateReadsAndWritesAsText) {
    // The text form of a dock is its component name, so both docks need names before the property
    // can be read or looked up.
    Top->SetName("TopDock");
    Left->SetName("LeftDock");
    Tool->SetName("Panel");
    EXPECT_EQ(GetPropText(Tool, "CurrentDock"), "TopDock");
    SetPropText(Tool, "CurrentDock", "LeftDock");
    SetPropText(Tool, "DockRow", "0");
    SetPropText(Tool, "DockPos", "12");
    EXPECT_EQ(Tool->CurrentDock(), Left);
    // In a left dock the windows line up from top to bottom, so a dock position of 12 shows up as
    // the top and not as the left.
    EXPECT_EQ(Tool->Top(), 12);
    EXPECT_EQ(GetPropText(Tool, "DockPos"), "12");
}

// --- Rows arranged when the dock's window is made -------------------------------------------------------------------

// The rows of the program's top dock: a menu bar alone, four toolbars side by side, one below.
struct TDockedBar {
    int Row;
    int Buttons;
    bool MenuBar;
};
// Listed row by row, which the tests rely on: index 0 is the menu bar, 1 to 4 share the second row
// and 5 stands alone in the third.
constexpr TDockedBar kProgramRows[] = {{0, 4, true},  {1, 5, false}, {1, 3, false},
                                       {1, 2, false}, {1, 6, false}, {2, 3, false}};

// Returns the bars in the table's order, so that two sets can be compared index by index. Each bar
// gets its items and its row before it is docked, so docking already knows how large it is and
// where it belongs.
std::vector<TUiToolbar*> DockProgramRows(TCustomForm* Form, TUiDock* Dock) {
    std::vector<TUiToolbar*> Bars;
    for (const TDockedBar& Row : kProgramRows) {
        auto* Bar = NewToolbar<TUiToolbar>(Form);
        for (int I = 0; I < Row.Buttons; ++I) {
            auto* Item = new TUiItem(Form);
            Item->SetCaption(("Item " + std::to_string(I)).c_str());
            Bar->Items()->Add(Item);
        }
        Bar->SetMenuBar(Row.MenuBar);
        Bar->SetDockRow(Row.Row);
        Bar->SetCurrentDock(Dock);
        Bars.push_back(Bar);
    }
    return Bars;
}

TUiDock* AddTopDock(TCustomForm* Form) {
    auto* Dock = new TUiDock(Form);
    Dock->SetPosition(dpTop);
    Dock->SetParent(Form);
    return Dock;
}

// The size of every placement a thread's windows get (WM_WINDOWPOSCHANGED that moves or sizes), per window.
class TPlacementLog {
public:
    // With no module and this thread's id, the hook sees only messages sent to windows of this
    // thread. A hook procedure has no context argument, so it reaches the log through the static
    // pointer, and just one log can exist at a time.
    TPlacementLog() : fHook(::SetWindowsHookExA(WH_CALLWNDPROC, &Record, nullptr, ::GetCurrentThreadId())) {
        sLog = this;
    }
    ~TPlacementLog() {
        ::UnhookWindowsHookEx(fHook);
        sLog = nullptr;
    }
    // A copy would remove the same hook a second time and clear the pointer while the other log is
    // still in use.
    TPlacementLog(const TPlacementLog&) = delete;
    TPlacementLog& operator=(const TPlacementLog&) = delete;

    // Sizes in the order they came, so the number of entries is also the number of times the
    // window was placed.
    std::vector<TSize> Of(HWND Window) const {
        std::vector<TSize> Sizes;
        for (const auto& [Placed, Size] : fPlacements)
            if (Placed == Window)
                Sizes.push_back(Size);
        return Sizes;
    }

private:
    static LRESULT CALLBACK Record(int Code, WPARAM WParam, LPARAM LParam) {
        const auto* Message = reinterpret_cast<const CWPSTRUCT*>(LParam);
        // The code is tested first, since the other arguments may be read only for HC_ACTION. The
        // pointer is tested because it is null until the constructor body has run.
        if (Code == HC_ACTION && sLog && Message->message == WM_WINDOWPOSCHANGED) {
            const auto* Pos = reinterpret_cast<const WINDOWPOS*>(Message->lParam);
            // Skipped only when both flags are set, meaning the window was neither moved nor
            // sized, as when it is just shown or changes its z-order. A move alone is still
            // recorded.
            if ((Pos->flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE))
                sLog->fPlacements.emplace_back(Message->hwnd, TSize{Pos->cx, Pos->cy});
        }
        // The message is passed on in any case, so other hooks still see it. Windows ignores the
        // first argument, which is why the hook's handle is not needed.
        return ::CallNextHookEx(nullptr, Code, WParam, LParam);
    }

    static inline TPlacementLog* sLog = nullptr;
    HHOOK fHook;
    std::vector<std::pair<HWND, TSize>> fPlacements;
};

// A row is as thick as the thickest client area in it plus the frame, and each bar's layout makes it as thick as
// the others' client areas. Bars laid out before their windows exist must measure those client areas as their
// windows will (the frame left out): otherwise each takes the others' frames for client area, the row's bars grow
// past the row the dock gives them (covering the row below) and every later layout keeps the extra thickness.
TEST(DockRows, BarsLaidOutBeforeTheirWindowsAreAsThickAsTheirRowAndPlacedOnce) {
    testhost::THost Host;
    auto* Form = new TForm(Application);
    // Frees the form on each way out, including the early return of a failed ASSERT.
    const TScopeGuard FreeForm([Form] { delete Form; });
    Form->SetBorderStyle(bsNone);
    // Too narrow for the second row: its first bars are shrunk behind their chevrons, and a bar's own layout when
    // its window is made must keep the length the dock gave it.
    Form->SetBounds(60, 60, 600, 300);
    TUiDock* Dock = AddTopDock(Form);
    const std::vector<TUiToolbar*> Bars = DockProgramRows(Form, Dock);
    // An edit box makes its bar thicker than the others of its row, as the search box does in the program.
    Bars[3]->Items()->Add(new TUiEditItem(Form));
    // Created before the form is shown, so that it catches the placements made while the windows
    // come into being. It is declared after the guard and so is gone before the form is deleted.
    const TPlacementLog Placements;
    Form->Show();
    testhost::Pump();

    int RowTop = 0;
    int Row = -1;
    for (std::size_t I = 0; I < Bars.size(); ++I) {
        SCOPED_TRACE("bar " + std::to_string(I));
        TUiToolbar* Bar = Bars[I];
        ASSERT_TRUE(Bar->HandleAllocated());
        // Runs once for each new row. The thickness of the last bar of the row above is added to
        // the running top, and the first row adds nothing. This works because the bars come in row
        // order.
        if (Bar->EffectiveRow() != Row) {
            RowTop += Row < 0 ? 0 : Bars[I - 1]->RowThickness();
            Row = Bar->EffectiveRow();
        }
        EXPECT_EQ(Bar->Top(), RowTop) << "each row starts where the one above ends";
        EXPECT_EQ(Bar->Height(), Bar->RowThickness());
        // The frame takes 4 pixels of the height. A larger gap would mean that another bar's frame
        // had been counted as client area.
        EXPECT_EQ(Bar->ClientHeight(), Bar->Height() - 4);
        const std::vector<TSize> Sizes = Placements.Of(Bar->Handle());
        EXPECT_EQ(Sizes.size(), 1u) << "placed once, when its window is made";
    }
    EXPECT_TRUE(Bars[1]->View()->Find(Bars[1]->Chevron())->Show()) << "the row is too short for its bars";
    // The top of the last row plus its thickness: the dock is exactly as high as its rows
    // together.
    EXPECT_EQ(Dock->Height(), RowTop + Bars.back()->RowThickness());
}

// A tool window's client size set before its window exists is the client area the window gets.
TEST(DockRows, AToolWindowsClientSizeSetBeforeItsWindowIsTheWindowsClientArea) {
    // Each case changes what surrounds the client area: the dock's side, a single or double
    // handle, and a close button. The client size asked for must come out the same in all three.
    const struct {
        TBarDockPosition Position;
        TBarDragHandleStyle Handle;
        bool CloseButton;
    } Cases[] = {{dpTop, dhSingle, false}, {dpLeft, dhDouble, false}, {dpRight, dhSingle, true}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE("dock " + std::to_string(Case.Position) + ", handle " + std::to_string(Case.Handle));
        auto* Form = new TForm(Application);
        const TScopeGuard FreeForm([Form] { delete Form; });
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(60, 60, 400, 300);
        auto* Dock = new TBarDock(Form);
        Dock->SetPosition(Case.Position);
        Dock->SetParent(Form);
        auto* Window = new TBarToolWindow(Form);
        Window->SetDragHandleStyle(Case.Handle);
        Window->SetCloseButtonWhenDocked(Case.CloseButton);
        Window->SetCurrentDock(Dock);
        // Set after docking but before any window exists, so the window has to work out its outer
        // size from a frame that it cannot measure yet.
        Window->SetClientAreaWidth(65);
        Window->SetClientAreaHeight(90);
        // Computed without a window. It is compared below with the value taken once the window
        // exists, so the calculated frame must match the real one.
        const TRect Before = Window->ClientRect();
        Form->Show();
        testhost::Pump();
        ASSERT_TRUE(Window->HandleAllocated());
        RECT Client{};
        ::GetClientRect(Window->Handle(), &Client);
        EXPECT_EQ(Client.right, 65);
        EXPECT_EQ(Client.bottom, 90);
        EXPECT_EQ(Before, Window->ClientRect()) << "measured the same way with and without the window";
    }
}

// Bars docked before the form has a window get theirs with the dock's, and the dock arranges its rows once after
// they are all made: they end where bars docked one by one into a dock shown already end, each docking arranging
// the rows at once.
TEST(DockRows, BarsMadeWithTheDocksWindowEndWhereBarsDockedOneByOneDo) {
    testhost::THost Host;
    TUiDock* Shown = AddTopDock(Host.Form());
    // An empty dock makes its window with its first bar; this one has it at once, as when a drag asks for it.
    Shown->HandleNeeded();
    const std::vector<TUiToolbar*> OneByOne = DockProgramRows(Host.Form(), Shown);

    auto* Form = new TForm(Application);
    const TScopeGuard FreeForm([Form] { delete Form; });
    Form->SetBorderStyle(bsNone);
    // The same size as the host's form, because the length of the dock decides how far the bars
    // are shrunk.
    Form->SetBounds(60, 60, Host.Form()->Width(), Host.Form()->Height());
    TUiDock* Made = AddTopDock(Form);
    const std::vector<TUiToolbar*> Batch = DockProgramRows(Form, Made);
    // Makes sure the second set really takes the other path. If the dock already had a window,
    // both sets would be arranged the same way and the comparison would prove nothing.
    ASSERT_FALSE(Made->HandleAllocated());
    Form->Show();
    testhost::Pump();

    EXPECT_EQ(Made->BoundsRect(), Shown->BoundsRect());
    for (std::size_t I = 0; I < Batch.size(); ++I) {
        SCOPED_TRACE("bar " + std::to_string(I));
        ASSERT_TRUE(Batch[I]->HandleAllocated());
        EXPECT_EQ(Batch[I]->BoundsRect(), OneByOne[I]->BoundsRect());
        // The window's real place, turned from screen coordinates into those of the dock by
        // mapping its two corners. It is checked apart from the bar's own bounds, since the two
        // can differ if the window was not moved along.
        RECT Window{};
        ::GetWindowRect(Batch[I]->Handle(), &Window);
        ::MapWindowPoints(nullptr, Made->Handle(), reinterpret_cast<POINT*>(&Window), 2);
        EXPECT_EQ((TRect{Window.left, Window.top, Window.right, Window.bottom}), OneByOne[I]->BoundsRect())
            << "the window stands where the bar says";
    }

    // Floating a bar and docking it again arranges the rows each time.
    TUiToolbar* Lower = Batch.back();
    const int Height = Made->Height();
    Lower->SetFloatingPosition({300, 300});
    Lower->SetFloating(true);
    testhost::Pump();
    EXPECT_LT(Made->Height(), Height) << "the row it left goes";
    Lower->SetCurrentDock(Made);
    testhost::Pump();
    EXPECT_EQ(Made->Height(), Height);
    EXPECT_EQ(Lower->BoundsRect(), OneByOne.back()->BoundsRect());
}

} // namespace
