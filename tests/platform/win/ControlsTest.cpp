// Controls: input, painting, alignment, anchors, property propagation, re-parenting, re-creation,
// message reflection, dragging and handle hygiene, checked through real windows under the test host.
#include "platform/win/ControlsDetail.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace testhost;

namespace {

constexpr TColor Green = 0x00FF00;
// The bytes of these colours run blue, green, red from the high end, as in a Win32 COLORREF, so
// 0xFF0000 is blue here and not red.
constexpr TColor Blue = 0xFF0000;

// A painted control that records what reaches it.
class TProbe : public TCustomControl {
    QUILL_CLASS(TProbe, TCustomControl)

public:
    // Tests that set no bounds of their own build on this place and size: the mouse positions
    // inside 60 by 40, the pixel checks, the anchor results and the drag coordinates, which
    // subtract the 10 by 10 offset. Changing it means recomputing those numbers.
    explicit TProbe(TComponent* AOwner) : TCustomControl(AOwner) {
        SetBounds(10, 10, 60, 40);
        // The tests of the Tab key move the focus among probes, which requires them to be tab
        // stops.
        SetTabStop(true);
    }

    // The overrides below write their entry before they call the inherited method, so the order of
    // the entries is the order in which the library reached the overrides, even where one leads to
    // another.
    std::vector<std::string> Log;
    bool WantTabs = false;
    int Paints = 0;
    HBRUSH ColorBrush = nullptr; // the answer to the parent's colour question; null leaves it to the system

    void Dispatch(TMessage& Message) override {
        switch (Message.Msg) {
        // The answer is complete without the inherited handler. It claims arrows and characters
        // for the control, and Tab only when WantTabs is set; otherwise Tab stays a key that moves
        // the focus.
        case WM_GETDLGCODE:
            Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (WantTabs ? DLGC_WANTTAB : 0);
            return;
        case CM_MOUSEENTER:
            Log.push_back("enter");
            break;
        case CM_MOUSELEAVE:
            Log.push_back("leave");
            break;
        case CN_COMMAND:
            // The high word of WParam is the notification code: a message built with MAKEWPARAM(1,
            // 42) is logged as "command 42". The result 7 is a recognisable value that the
            // reflection test expects to get back from the parent.
            Log.push_back("command " + std::to_string(Message.WParam >> 16));
            Message.Result = 7;
            return;
        case CN_CTLCOLORSTATIC:
            Log.push_back("colors");
            // A null brush is returned as it is, as result 0. The entry in the log still proves
            // that the question came to this control before the system was asked.
            Message.Result = reinterpret_cast<std::intptr_t>(ColorBrush);
            return;
        }
        inherited::Dispatch(Message);
    }

protected:
    void KeyDown(unsigned short& Key, TShiftState Shift) override {
        Log.push_back("down " + std::to_string(Key) + (Shift.Contains(ssCtrl) ? " ctrl" : ""));
        inherited::KeyDown(Key, Shift);
    }
    void KeyPress(char& Key) override {
        Log.push_back(std::string("char ") + Key);
        inherited::KeyPress(Key);
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        // The button is logged as the number of its enumerator, so the expected texts have 0 for
        // mbLeft and 1 for mbRight.
        Log.push_back("mousedown " + std::to_string(Button) + " " + std::to_string(X) + "," + std::to_string(Y) +
                      (Shift.Contains(ssShift) ? " shift" : "") + (Shift.Contains(ssDouble) ? " double" : ""));
        inherited::MouseDown(Button, Shift, X, Y);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        Log.push_back("mouseup " + std::to_string(Button) + " " + std::to_string(X) + "," + std::to_string(Y));
        inherited::MouseUp(Button, Shift, X, Y);
    }
    void MouseMove(TShiftState Shift, int X, int Y) override {
        Log.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
        inherited::MouseMove(Shift, X, Y);
    }
    void Click() override {
        Log.push_back("click");
        inherited::Click();
    }
    void DblClick() override {
        Log.push_back("dblclick");
        inherited::DblClick();
    }
    void Paint() override {
        // Blue covers the whole client area first and the red square goes on top, so the order of
        // the two fills matters. The square excludes its right and bottom edges: from 2 to 10 is 8
        // pixels each way, 64 in all.
        ++Paints;
        Canvas()->Brush()->SetColor(Blue);
        Canvas()->FillRect(ClientRect());
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(Rect(2, 2, 10, 10));
    }
};

// A windowless control that paints a green square larger than itself (the parent clips it).
class TSwatch : public TGraphicControl {
    QUILL_CLASS(TSwatch, TGraphicControl)

public:
    // At 20 by 20 the swatch spans x 100 to 119 and y 20 to 39 in its parent. Tests use the point
    // (105, 25) in the parent as one inside it, which is (5, 5) in its own coordinates.
    explicit TSwatch(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(100, 20, 20, 20); }
    std::vector<std::string> Log;

    void Dispatch(TMessage& Message) override {
        if (Message.Msg == CM_MOUSEENTER)
            Log.push_back("enter");
        if (Message.Msg == CM_MOUSELEAVE)
            Log.push_back("leave");
        inherited::Dispatch(Message);
    }

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(Green);
        // The rectangle is 50 by 50 and starts above and to the left of the origin, so without
        // clipping, green would show on all four sides of the 20 by 20 bounds.
        Canvas()->FillRect(Rect(-10, -10, 40, 40));
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        Log.push_back("mousedown " + std::to_string(X) + "," + std::to_string(Y));
        inherited::MouseDown(Button, Shift, X, Y);
    }
    void Click() override {
        Log.push_back("click");
        inherited::Click();
    }
};

// A plain container control.
class TBox : public TCustomControl {
    QUILL_CLASS(TBox, TCustomControl)

public:
    explicit TBox(TComponent* AOwner) : TCustomControl(AOwner) {
        SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    }
};

// The parent is also made the owner, so freeing it frees the control and tests need not delete
// what they place. T needs a constructor that takes the owner. Tests that must do something
// between construction and SetParent build the control by hand instead.
template <class T> T* Place(TWinControl* Parent) {
    auto* Control = new T(Parent);
    Control->SetParent(Parent);
    return Control;
}

// GoogleTest makes a new fixture object for each test, so each one starts with its own host form.
// Host is destroyed after the test body has returned, hence controls on the form outlive the local
// handler objects declared in a test.
class ControlsTest : public ::testing::Test {
protected:
    THost Host;
};

// --- Input ---------------------------------------------------------------------------------------------

TEST_F(ControlsTest, CustomControlReceivesKeysCharactersAndMouse) {
    auto* Probe = Place<TProbe>(Host.Form());
    Probe->SetFocus();
    KeyDown(Probe, 'A', {ssCtrl});
    Char(Probe, 'a');
    MouseDown(Probe, mbLeft, 5, 6, {ssShift});
    MouseMove(Probe, 7, 8, {ssLeft});
    MouseUp(Probe, mbLeft, 7, 8);
    MouseDown(Probe, mbRight, 3, 4);
    MouseUp(Probe, mbRight, 3, 4);

    // The order is part of the check. The enter notification comes with the first move, not with
    // the press; the click comes before the mouseup entry of the same release; and the right
    // button's release gives no click.
    std::vector<std::string> Expected{"down 65 ctrl",  "char a",          "mousedown 0 5,6 shift",
                                      "enter",         "move 7,8",        "click",
                                      "mouseup 0 7,8", "mousedown 1 3,4", "mouseup 1 3,4"};
    EXPECT_EQ(Probe->Log, Expected);
}

// The shift keys are read once per message handled: a key that follows within the same millisecond, sent or
// taken from the queue, must still see the state of its own time.
TEST_F(ControlsTest, EveryKeyMessageSeesTheShiftStateOfItsOwnTime) {
    auto* Probe = Place<TProbe>(Host.Form());
    Probe->SetFocus();
    // Ctrl alternates from key to key, so a state kept over from the previous message would show
    // up as a wrong or absent "ctrl" in the very next entry.
    const struct {
        unsigned short Key;
        TShiftState Shift;
    } Keys[] = {{VK_F5, {ssCtrl}}, {VK_F6, {}}, {VK_F7, {ssCtrl}}, {VK_F8, {}}}; // keys that make no character
    for (const auto& Key : Keys)
        KeyDown(Probe, Key.Key, Key.Shift);
    // The second round takes the same keys through the message queue. State is declared inside the
    // loop so that it covers both the post and the handling in ProcessMessages, and is gone before
    // the next key sets its own.
    for (const auto& Key : Keys) {
        const TKeyboardState State(Key.Shift);
        ::PostMessageA(Probe->Handle(), WM_KEYDOWN, Key.Key, 1);
        Application->ProcessMessages();
    }
    // VK_F5 to VK_F8 are 116 to 119. The four entries are expected twice, first from the direct
    // calls and then from the posted messages.
    const std::vector<std::string> Once{"down 116 ctrl", "down 117", "down 118 ctrl", "down 119"};
    std::vector<std::string> Expected = Once;
    Expected.insert(Expected.end(), Once.begin(), Once.end());
    EXPECT_EQ(Probe->Log, Expected);
}

// The message loop turns a key press into characters from the keyboard it read once for the press: what reaches
// the window is what the system's own translation of the same press, in the same keyboard state, posts.
TEST_F(ControlsTest, TheLoopTurnsKeyPressesIntoTheCharactersTheSystemDoes) {
    // Records the four kinds of character message with both parameters, so that a wrong repeat
    // count, scan code or Alt bit is noticed as well as a wrong character. It then passes the
    // message on to the probe.
    class TCharProbe : public TProbe {
    public:
        using TProbe::TProbe;
        std::vector<std::string> Chars;
        void Dispatch(TMessage& Message) override {
            if (Message.Msg == WM_CHAR || Message.Msg == WM_DEADCHAR || Message.Msg == WM_SYSCHAR ||
                Message.Msg == WM_SYSDEADCHAR)
                Chars.push_back(std::to_string(Message.Msg) + " " + std::to_string(Message.WParam) + " " +
                                std::to_string(Message.LParam));
            TProbe::Dispatch(Message);
        }
    };
    auto* Probe = Place<TCharProbe>(Host.Form());
    Probe->SetFocus();
    struct TCase {
        unsigned short Key;
        TShiftState Shift;
    };
    const TCase Cases[] = {
        {'A', {}},       {'A', {ssShift}}, {'A', {ssCtrl}},       {'1', {ssShift}},       {VK_OEM_2, {}},
        {VK_RETURN, {}}, {VK_BACK, {}},    {VK_ESCAPE, {}},       {VK_SPACE, {ssCtrl}},   {VK_F5, {}},
        {'A', {ssAlt}},  {VK_NUMPAD7, {}}, {VK_NUMPAD7, {ssAlt}}, {'E', {ssCtrl, ssAlt}}, {VK_PACKET, {}},
    };
    for (const TCase& Case : Cases) {
        // Windows reports a key pressed with Alt as WM_SYSKEYDOWN, and its translation then yields
        // the WM_SYS forms of the character messages.
        const UINT Message = Case.Shift.Contains(ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN;
        // VK_PACKET has a character in the place of the scan code, so there is nothing to look up
        // in the keyboard layout and the case supplies a value itself.
        const LPARAM ScanCode = Case.Key == VK_PACKET ? 0xE9 : ::MapVirtualKeyA(Case.Key, MAPVK_VK_TO_VSC);
        // The low word is a repeat count of 1, the scan code starts at bit 16, and bit 29
        // (0x20000000) tells that Alt is down. With a scan code of 0x1E and no Alt the value is
        // 0x1E0001.
        const LPARAM Data = 1 | (ScanCode << 16) | (Case.Shift.Contains(ssAlt) ? LPARAM{0x20000000} : 0);
        const TKeyboardState State(Case.Shift);
        // This press is handed straight to TranslateMessage and never posted itself, so the pump
        // that follows delivers just the characters the system made from it. They are the
        // reference for the second half of the loop.
        const MSG Press{Probe->Handle(), Message, Case.Key, Data, 0, {0, 0}};
        ::TranslateMessage(&Press);
        Application->ProcessMessages();
        // Taking the list also empties it. Without that, the characters of the system's run would
        // be counted again in the run through the loop.
        const std::vector<std::string> BySystem = std::exchange(Probe->Chars, {});
        ::PostMessageA(Probe->Handle(), Message, Case.Key, Data);
        Application->ProcessMessages();
        EXPECT_EQ(std::exchange(Probe->Chars, {}), BySystem) << "key " << Case.Key << " shift " << Case.Shift.Bits();
        // Comparing the two runs would also succeed if both produced nothing. The plain 'A' is
        // therefore pinned to a known result: one WM_CHAR with 97, the code of 'a', and the same
        // LParam as the press.
        if (Case.Key == 'A' && Case.Shift.Empty()) {
            EXPECT_EQ(BySystem, std::vector<std::string>{std::to_string(WM_CHAR) + " 97 " + std::to_string(Data)});
        }
    }
}

TEST_F(ControlsTest, MouseCaptureLastsFromPressToRelease) {
    auto* Probe = Place<TProbe>(Host.Form());
    MouseDown(Probe, mbLeft, 5, 5);
    EXPECT_TRUE(Probe->MouseCapture());
    EXPECT_EQ(::GetCapture(), Probe->Handle());
    // The point lies far outside the 60 by 40 probe. The release still has to arrive there,
    // because it is what ends the capture.
    MouseUp(Probe, mbLeft, 500, 500);
    EXPECT_FALSE(Probe->MouseCapture());
    // Released outside the control: no click.
    EXPECT_EQ(std::count(Probe->Log.begin(), Probe->Log.end(), "click"), 0);
}

TEST_F(ControlsTest, DoubleClickRaisesDblClickAndAPressWithTheDoubleState) {
    auto* Probe = Place<TProbe>(Host.Form());
    DoubleClick(Probe, 4, 4);
    EXPECT_NE(std::find(Probe->Log.begin(), Probe->Log.end(), "dblclick"), Probe->Log.end());
    EXPECT_NE(std::find(Probe->Log.begin(), Probe->Log.end(), "mousedown 0 4,4 double"), Probe->Log.end());
}

TEST_F(ControlsTest, KeyDownHandlerThatClearsTheKeySuppressesItsDefaultHandling) {
    auto* Probe = Place<TProbe>(Host.Form());
    struct TSink : TObject {
        int Calls = 0;
        // Key comes by reference, so the zero written here is what the caller finds in it when the
        // handler returns.
        void Handler(TObject*, unsigned short& Key, TShiftState) { ++Calls, Key = 0; }
    } Sink;
    Probe->OnKeyDown = {&Sink, &TSink::Handler};
    KeyDown(Probe, VK_DOWN);
    EXPECT_EQ(Sink.Calls, 1);
}

TEST_F(ControlsTest, WindowProcCanBeReplacedAndChained) {
    auto* Probe = Place<TProbe>(Host.Form());
    // Stands in front of the control's own window procedure. WM_CHAR ends here and is counted;
    // other messages go on to Previous, without which the control would no longer handle them.
    struct TWatcher : TObject {
        TWndMethod Previous;
        int Seen = 0;
        void Watch(TMessage& Message) {
            if (Message.Msg == WM_CHAR) {
                ++Seen;
                return; // swallowed
            }
            Previous(Message);
        }
    } Watcher;
    // The old procedure has to be saved before the new one is installed. In the other order
    // Previous would be Watch itself, and the first message passed on would recurse without end.
    Watcher.Previous = Probe->WindowProc;
    Probe->WindowProc = {&Watcher, &TWatcher::Watch};
    Char(Probe, 'x');
    KeyDown(Probe, 'X');
    // Putting the old procedure back lets 'y' through, and it also matters for the cleanup: the
    // probe outlives Watcher, so messages sent while the form is torn down would otherwise go to a
    // dead object.
    Probe->WindowProc = Watcher.Previous;
    Char(Probe, 'y');
    EXPECT_EQ(Watcher.Seen, 1);
    // 'x' was swallowed, the key press passed through the chain as 88, the code of 'X', and 'y'
    // arrived after the restore.
    EXPECT_EQ(Probe->Log, (std::vector<std::string>{"down 88", "char y"}));
}

// --- Painting --------------------------------------------------------------------------------------------

TEST_F(ControlsTest, CustomControlPaintsIntoADib) {
    auto* Probe = Place<TProbe>(Host.Form());
    auto Surface = PaintControl(Probe);
    EXPECT_TRUE(Surface->AllColor(Rect(2, 2, 10, 10), clRed));
    // (1, 1) is the last pixel before the red square on the diagonal, and (59, 39) is the bottom
    // right pixel of the 60 by 40 control. Together with the count of 64 they fix the square's
    // edges on both sides.
    EXPECT_EQ(Surface->Pixel(1, 1), Blue);
    EXPECT_EQ(Surface->Pixel(59, 39), Blue);
    EXPECT_EQ(Surface->CountColor(Rect(0, 0, 60, 40), clRed), 64);
}

TEST_F(ControlsTest, ParentPaintsGraphicChildrenClippedToTheirBounds) {
    auto* Box = Place<TBox>(Host.Form());
    Box->SetBounds(0, 0, 200, 100);
    Box->SetColor(clWhite);
    Place<TSwatch>(Box);
    auto Surface = PaintControl(Box, Blue);
    EXPECT_TRUE(Surface->AllColor(Rect(100, 20, 120, 40), Green));
    // The swatch fills 50 by 50 pixels, but just its 20 by 20 bounds may turn green, hence 400.
    // Counting over the whole box catches green that spilled out at any side.
    EXPECT_EQ(Surface->CountColor(Rect(0, 0, 200, 100), Green), 400);
    // The background erase paints the control's colour around the child.
    EXPECT_EQ(Surface->Pixel(99, 19), clWhite);
}

TEST_F(ControlsTest, WindowPaintReachesTheControlThroughTheSystem) {
    auto* Probe = Place<TProbe>(Host.Form());
    // Paints still waiting from the placing of the probe are worked off first. Otherwise one of
    // them could be added to the count or merged with the paint under test.
    Pump();
    int Before = Probe->Paints;
    Probe->Invalidate();
    // Invalidate just marks the window; Update has the system send the paint at once, so the count
    // can be read on the next line without pumping messages.
    Probe->Update();
    EXPECT_EQ(Probe->Paints, Before + 1);
}

// --- Context menu and wheel -------------------------------------------------------------------------------

// A component in the popup menu slot: it learns which control asks and where.
class TPopupSlot : public TComponent {
    QUILL_CLASS(TPopupSlot, TComponent)

public:
    explicit TPopupSlot(TComponent* AOwner) : TComponent(AOwner) {}
    std::vector<std::string> Log;

    void Dispatch(TMessage& Message) override {
        // WParam carries the asking control as a pointer and LParam the mouse position. The result
        // 1 reports the request as taken, and the inherited handler is not called.
        if (Message.Msg == CM_POPUPMENU) {
            TPoint P = detail::MousePos(Message.LParam);
            Log.push_back(reinterpret_cast<TControl*>(Message.WParam)->Name() + " " + std::to_string(P.X) + "," +
                          std::to_string(P.Y));
            Message.Result = 1;
            return;
        }
        inherited::Dispatch(Message);
    }
};

TEST_F(ControlsTest, ARightClickOpensThePopupMenuInTheSlotUnlessOnContextPopupTakesIt) {
    auto* Probe = Place<TProbe>(Host.Form());
    Probe->SetName("Probe");
    auto* Popup = new TPopupSlot(Host.Form());
    Probe->SetPopupMenu(Popup);
    // The popup is told the position on the screen, while OnContextPopup below gets it in the
    // control's own coordinates. The test checks both for the same click at (3, 4).
    TPoint Screen = Probe->ClientToScreen({3, 4});

    MouseDown(Probe, mbRight, 3, 4);
    MouseUp(Probe, mbRight, 3, 4);
    EXPECT_EQ(Popup->Log,
              (std::vector<std::string>{"Probe " + std::to_string(Screen.X) + "," + std::to_string(Screen.Y)}));

    struct TTaker : TObject {
        int Calls = 0;
        void Take(TObject*, TPoint MousePos, bool& Handled) {
            ++Calls;
            // Comparing instead of simply writing true also checks the position: with any other
            // point Handled would stay false, the popup would be asked and its log would grow to
            // two entries.
            Handled = MousePos == TPoint{3, 4};
        }
    } Taker;
    Probe->OnContextPopup = {&Taker, &TTaker::Take};
    MouseDown(Probe, mbRight, 3, 4);
    MouseUp(Probe, mbRight, 3, 4);
    EXPECT_EQ(Taker.Calls, 1);
    EXPECT_EQ(Popup->Log.size(), 1u);

    // The probe still refers to the component at this point. The slot has to be emptied when the
    // component is freed, or PopupMenu would return a dangling pointer.
    delete Popup;
    EXPECT_EQ(Probe->PopupMenu(), nullptr);
}

TEST_F(ControlsTest, TheWheelReachesOnMouseWheelThenTheDirectionEvents) {
    auto* Probe = Place<TProbe>(Host.Form());
    struct TWheel : TObject {
        std::vector<std::string> Log;
        bool TakeWheel = false;
        // TakeWheel decides whether the general event claims the wheel. While it is false, the
        // library goes on to the event for the direction; once it is true, neither Down nor Up may
        // be called.
        void Wheel(TObject*, TShiftState Shift, int Delta, TPoint, bool& Handled) {
            Log.push_back("wheel " + std::to_string(Delta) + (Shift.Contains(ssCtrl) ? " ctrl" : ""));
            Handled = TakeWheel;
        }
        void Down(TObject*, TShiftState, TPoint, bool& Handled) { Log.push_back("down"), Handled = true; }
        void Up(TObject*, TShiftState, TPoint, bool& Handled) { Log.push_back("up"), Handled = true; }
    } Wheel;
    Probe->OnMouseWheel = {&Wheel, &TWheel::Wheel};
    Probe->OnMouseWheelDown = {&Wheel, &TWheel::Down};
    Probe->OnMouseWheelUp = {&Wheel, &TWheel::Up};
    TPoint At = Probe->ClientToScreen({5, 5});
    auto Send = [&](int Delta, WPARAM Keys) {
        // The distance travels as a signed value in the high word, and the cast to WORD keeps its
        // bits: -240 becomes 0xFF10. The position of a wheel message is in screen coordinates,
        // unlike that of the other mouse messages, hence the conversion of At.
        return ::SendMessageA(Probe->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(Keys, static_cast<WORD>(Delta)),
                              MAKELPARAM(At.X, At.Y));
    };
    EXPECT_EQ(Send(-240, MK_CONTROL), 1);
    EXPECT_EQ(Send(120, 0), 1);
    Wheel.TakeWheel = true;
    EXPECT_EQ(Send(120, 0), 1);
    // A distance of -240 is two notches of 120, yet it raises the down event once. The last "wheel
    // 120" has no "up" after it because TakeWheel was set.
    EXPECT_EQ(Wheel.Log, (std::vector<std::string>{"wheel -240 ctrl", "down", "wheel 120", "up", "wheel 120"}));
}

TEST_F(ControlsTest, TheMouseCursorIsTheScreensOrElseTheControlsUnderTheMouse) {
    auto* Box = Place<TBox>(Host.Form());
    Box->SetBounds(0, 0, 200, 100);
    Box->SetCursor(crCross);
    auto* Swatch = Place<TSwatch>(Box);
    Swatch->SetCursor(crHandPoint);
    struct TCase {
        TCursor ScreenCursor;
        TPoint At; // in the box
        TCursor Expected;
    };
    // (5, 5) is bare box and (105, 25) is inside the swatch. With crDefault as the screen cursor
    // the control under the mouse decides; a different screen cursor overrides even the swatch's
    // hand.
    const TCase Cases[] = {
        {crDefault, {5, 5}, crCross},
        {crDefault, {105, 25}, crHandPoint},
        {crHourGlass, {105, 25}, crHourGlass},
    };
    for (const TCase& Case : Cases) {
        // The guard lives for one round of the loop, so a case does not run with the screen cursor
        // of the one before.
        TScreenCursorGuard Guard(Case.ScreenCursor);
        // WM_SETCURSOR carries no position, so the real mouse pointer has to be put in place
        // before the message is sent. The cursor is cleared as well, so the one found afterwards
        // was set by this message and is not left from the previous case.
        TPoint P = Box->ClientToScreen(Case.At);
        ::SetCursorPos(P.X, P.Y);
        ::SetCursor(nullptr);
        LRESULT Result = ::SendMessageA(Box->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Box->Handle()),
                                        MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(Result, 1);
        EXPECT_EQ(::GetCursor(), Screen->Cursors(Case.Expected)) << Case.Expected;
    }
}

// --- Graphic children and mouse routing --------------------------------------------------------------------

TEST_F(ControlsTest, MouseOverAGraphicChildGoesToTheChildInItsCoordinates) {
    auto* Box = Place<TBox>(Host.Form());
    Box->SetBounds(0, 0, 200, 100);
    auto* Swatch = Place<TSwatch>(Box);
    // The coordinates are the child's own. In the box the point is (105, 26), so an entry with
    // those numbers would mean that the parent passed the event on without converting it.
    Click(Swatch, 5, 6);
    EXPECT_EQ(Swatch->Log, (std::vector<std::string>{"mousedown 5,6", "click"}));
}

TEST_F(ControlsTest, MouseEnterAndLeaveFollowTheControlUnderTheMouse) {
    auto* Box = Place<TBox>(Host.Form());
    Box->SetBounds(0, 0, 200, 100);
    auto* Swatch = Place<TSwatch>(Box);
    // The first move touches the box alone and must leave the swatch's log empty. The second
    // enters the swatch and the third leaves it, which gives exactly one entry each.
    MouseMove(Box, 5, 5);
    MouseMove(Box, 105, 25);
    MouseMove(Box, 5, 5);
    EXPECT_EQ(Swatch->Log, (std::vector<std::string>{"enter", "leave"}));
}

// --- Layout ----------------------------------------------------------------------------------------------

TEST_F(ControlsTest, AlignedControlsShareTheClientAreaInAlignmentOrder) {
    auto* Box = Place<TBox>(Host.Form());
    Box->SetBounds(0, 0, 200, 100);
    struct TCase {
        TAlign Align;
        TRect Start;
        TRect Expected;
    };
    // In the box of 200 by 100, top and bottom take the full width and heights of 20 and 10,
    // leaving 70. Left and right then take widths of 30 and 40 from that band, and the client
    // control gets the remaining 130 by 70 at (30, 20).
    const TCase Cases[] = {
        {alTop, Bounds(0, 0, 10, 20), Bounds(0, 0, 200, 20)},
        {alBottom, Bounds(0, 0, 10, 10), Bounds(0, 90, 200, 10)},
        {alLeft, Bounds(0, 0, 30, 10), Bounds(0, 20, 30, 70)},
        {alRight, Bounds(0, 0, 40, 10), Bounds(160, 20, 40, 70)},
        {alClient, Bounds(0, 0, 10, 10), Bounds(30, 20, 130, 70)},
    };
    std::vector<TControl*> Controls;
    {
        // The block ends before the bounds are read, so the lock is released by then and all five
        // children are in place when they are arranged.
        TAlignLock Lock(*Box);
        for (const TCase& Case : Cases) {
            auto* Child = Place<TProbe>(Box);
            Child->SetBoundsRect(Case.Start);
            Child->SetAlign(Case.Align);
            Controls.push_back(Child);
        }
    }
    for (std::size_t I = 0; I < Controls.size(); ++I)
        EXPECT_EQ(Controls[I]->BoundsRect(), Cases[I].Expected) << "case " << I;

    Box->SetBounds(0, 0, 300, 150);
    // Index 4 is the client case: 300 - 30 - 40 = 230 wide and 150 - 20 - 10 = 120 high. Index 1
    // is the bottom case, which keeps its height of 10 and moves to 150 - 10 = 140.
    EXPECT_EQ(Controls[4]->BoundsRect(), Bounds(30, 20, 230, 120));
    EXPECT_EQ(Controls[1]->BoundsRect(), Bounds(0, 140, 300, 10));
}

TEST_F(ControlsTest, HiddenAlignedControlsTakeNoRoom) {
    auto* Box = Place<TBox>(Host.Form());
    Box->SetBounds(0, 0, 200, 100);
    auto* Top = Place<TProbe>(Box);
    Top->SetHeight(30);
    Top->SetAlign(alTop);
    auto* Client = Place<TProbe>(Box);
    Client->SetAlign(alClient);
    EXPECT_EQ(Client->BoundsRect(), Bounds(0, 30, 200, 70));
    // Hiding the top control has to arrange the others again at once: no further resize or call
    // stands between this and the check.
    Top->Hide();
    EXPECT_EQ(Client->BoundsRect(), Bounds(0, 0, 200, 100));
}

TEST_F(ControlsTest, AnchorsKeepTheDistancesToTheAnchoredEdges) {
    auto* Box = Place<TBox>(Host.Form());
    Box->SetBounds(0, 0, 200, 100);
    struct TCase {
        TAnchors Anchors;
        TRect Expected; // after the box grows by (50, 30)
    };
    // The children start at (10, 10) with 60 by 40. Anchored at the right and bottom alone they
    // move by the growth, to (60, 40); anchored at opposite edges they stretch instead, to a width
    // of 60 + 50 = 110 and a height of 40 + 30 = 70.
    const TCase Cases[] = {
        {{akLeft, akTop}, Bounds(10, 10, 60, 40)},
        {{akRight, akBottom}, Bounds(60, 40, 60, 40)},
        {{akLeft, akTop, akRight}, Bounds(10, 10, 110, 40)},
        {{akLeft, akTop, akRight, akBottom}, Bounds(10, 10, 110, 70)},
    };
    std::vector<TControl*> Children;
    for (const TCase& Case : Cases) {
        auto* Child = Place<TProbe>(Box);
        Child->SetAnchors(Case.Anchors);
        Children.push_back(Child);
    }
    Box->SetBounds(0, 0, 250, 130);
    for (std::size_t I = 0; I < Children.size(); ++I)
        EXPECT_EQ(Children[I]->BoundsRect(), Cases[I].Expected) << "case " << I;
}

// --- Property propagation ------------------------------------------------------------------------------

TEST_F(ControlsTest, FontAndColorFollowTheParentUntilSetOnTheChild) {
    auto* Box = Place<TBox>(Host.Form());
    auto* Inherits = Place<TProbe>(Box);
    auto* Own = Place<TProbe>(Box);
    // Changing a property of the child's own font is enough to end the following of the parent's
    // font; ParentFont is not set by hand. The same goes for the colour on the next line.
    Own->Font()->SetName("Courier New");
    Own->SetColor(Green);
    EXPECT_FALSE(Own->ParentFont());
    EXPECT_FALSE(Own->ParentColor());

    Box->Font()->SetName("Arial");
    Box->Font()->SetSize(14);
    Box->SetColor(clRed);

    EXPECT_EQ(Inherits->Font()->Name(), "Arial");
    EXPECT_EQ(Inherits->Font()->Size(), 14);
    EXPECT_TRUE(Inherits->ParentFont());
    EXPECT_EQ(Inherits->Color(), clRed);
    EXPECT_EQ(Own->Font()->Name(), "Courier New");
    EXPECT_EQ(Own->Color(), Green);

    // Following again takes over the parent's present font at once, without waiting for its next
    // change.
    Own->SetParentFont(true);
    EXPECT_EQ(Own->Font()->Name(), "Arial");
}

TEST_F(ControlsTest, ShowHintFollowsTheParentUntilSetOnTheChild) {
    auto* Box = Place<TBox>(Host.Form());
    auto* Child = Place<TProbe>(Box);
    Box->SetShowHint(true);
    EXPECT_TRUE(Child->ShowHint());
    Child->SetShowHint(false);
    // The parent already shows hints; telling it once more must not reach the child, which has had
    // a value of its own since the line before.
    Box->SetShowHint(true);
    EXPECT_FALSE(Child->ShowHint());
}

// A control that gets its parent while it is being loaded takes every property it follows once loading ends.
TEST_F(ControlsTest, ALoadedControlTakesTheFontColourAndHintItFollows) {
    auto* Box = Place<TBox>(Host.Form());
    Box->Font()->SetName("Arial");
    Box->SetColor(clRed);
    Box->SetShowHint(true);
    // Built by hand because the parent has to be set inside the loading scope; Place would set it
    // at once and the child would take the properties right away.
    auto* Child = new TProbe(Box);
    {
        TLoadingScope Loading(Box);
        Child->SetParent(Box);
        EXPECT_NE(Child->Color(), clRed) << "nothing is taken while loading";
    }
    EXPECT_EQ(Child->Font()->Name(), "Arial");
    EXPECT_EQ(Child->Color(), clRed);
    EXPECT_TRUE(Child->ShowHint());
}

// --- Windows: re-parenting and re-creation -------------------------------------------------------------------

TEST_F(ControlsTest, ReparentingMovesTheLiveWindowWithItsChildren) {
    auto* From = Place<TBox>(Host.Form());
    auto* To = Place<TBox>(Host.Form());
    To->SetLeft(200);
    auto* Moving = Place<TBox>(From);
    Moving->SetBounds(5, 6, 70, 50);
    Moving->SetText("moving");
    auto* Inner = Place<TProbe>(Moving);
    // Asking for the handles creates the windows before the move. Finding the same handles
    // afterwards shows that the windows were moved to the new parent and not destroyed and made
    // again.
    HWND MovingHandle = Moving->Handle();
    HWND InnerHandle = Inner->Handle();

    Moving->SetParent(To);

    EXPECT_EQ(Moving->Handle(), MovingHandle);
    EXPECT_EQ(Inner->Handle(), InnerHandle);
    EXPECT_EQ(::GetParent(MovingHandle), To->Handle());
    EXPECT_EQ(Moving->Text(), "moving");
    // Bounds are relative to the parent, so they stay as they were although the window now stands
    // elsewhere on the form.
    EXPECT_EQ(Moving->BoundsRect(), Bounds(5, 6, 70, 50));
    EXPECT_EQ(Inner->Parent(), Moving);
    EXPECT_EQ(From->ControlCount(), 0);
    EXPECT_EQ(To->ControlCount(), 1);
}

TEST_F(ControlsTest, RemovingTheParentDestroysTheWindowAndKeepsTheState) {
    auto* Box = Place<TBox>(Host.Form());
    auto* Probe = Place<TProbe>(Box);
    Probe->SetText("kept");
    // There must be a window first, so that taking the parent away has something to destroy and
    // the text has to survive without it.
    Probe->HandleNeeded();
    Probe->SetParent(nullptr);
    EXPECT_FALSE(Probe->HandleAllocated());
    EXPECT_EQ(Probe->Text(), "kept");
    Probe->SetParent(Box);
    // No handle is asked for here: Box already has a window, so setting the parent makes the
    // child's window by itself. With the windowless parent below, that has to wait until the
    // parent gets one.
    EXPECT_TRUE(Probe->HandleAllocated());
    EXPECT_EQ(Probe->Text(), "kept");

    // A parent without a window yet cannot hold the window either.
    auto* Detached = new TBox(Host.Form());
    Probe->SetParent(Detached);
    EXPECT_FALSE(Probe->HandleAllocated());
    EXPECT_EQ(Probe->Text(), "kept");
    Detached->SetParent(Host.Form());
    EXPECT_EQ(::GetParent(Probe->Handle()), Detached->Handle());
}

TEST_F(ControlsTest, RecreateWndKeepsTextBoundsVisibilityAndChildren) {
    struct TCase {
        bool Visible;
    };
    for (TCase Case : {TCase{true}, TCase{false}}) {
        auto* Box = Place<TBox>(Host.Form());
        Box->SetBounds(11, 12, 130, 90);
        Box->SetText("caption");
        Box->SetVisible(Case.Visible);
        auto* Inner = Place<TProbe>(Box);
        Inner->SetText("inner");
        HWND Old = Box->Handle();

        Box->RecreateWnd();

        HWND New = Box->Handle();
        EXPECT_NE(New, Old);
        EXPECT_FALSE(::IsWindow(Old));
        EXPECT_EQ(Box->Text(), "caption");
        EXPECT_EQ(Box->BoundsRect(), Bounds(11, 12, 130, 90));
        RECT R;
        ::GetWindowRect(New, &R);
        // Size and visibility are read from the new window itself, since the control's own fields
        // would look right even if the window had been made with other values.
        EXPECT_EQ(R.right - R.left, 130);
        EXPECT_EQ((::GetWindowLongA(New, GWL_STYLE) & WS_VISIBLE) != 0, Case.Visible);
        EXPECT_EQ(::GetParent(Inner->Handle()), New);
        EXPECT_EQ(Inner->Text(), "inner");
        // Each round frees its box, and the inner probe that the box owns, so the second round
        // starts on an empty form.
        delete Box;
    }
}

TEST_F(ControlsTest, RecreateWndKeepsTheFocusOnTheControlOrTheChildThatHadIt) {
    auto* Box = Place<TBox>(Host.Form());
    auto* Inner = Place<TProbe>(Box);
    struct TCase {
        TWinControl* Focused;
        TWinControl* Recreated;
    };
    // The focused control loses its window in each of the three cases: directly, with its parent,
    // and with the whole form. The focus must come back to its new window each time, by the
    // system's account (GetFocus) and by the library's (Focused).
    for (TCase C : {TCase{Inner, Inner}, TCase{Inner, Box}, TCase{Inner, Host.Form()}}) {
        C.Focused->SetFocus();
        C.Recreated->RecreateWnd();
        EXPECT_EQ(::GetFocus(), C.Focused->Handle()) << C.Recreated->ClassName();
        EXPECT_TRUE(C.Focused->Focused()) << C.Recreated->ClassName();
    }
}

// A control that changes its window's parameters and watches its window come and go.
class TFramedBox : public TCustomControl {
    QUILL_CLASS(TFramedBox, TCustomControl)

public:
    explicit TFramedBox(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(5, 5, 50, 40); }
    // CreateWnd and DestroyWnd write through this pointer without a check, so it must be set
    // before the window is first made, and the vector must outlive the control.
    std::vector<std::string>* Log = nullptr;

protected:
    void CreateParams(TCreateParams& Params) override {
        // The inherited method fills in the parameters first and the flags are added to them with
        // OR. Called last, it could overwrite them.
        inherited::CreateParams(Params);
        Params.ExStyle |= WS_EX_CLIENTEDGE;
        Params.Style |= WS_BORDER;
    }
    void CreateWnd() override {
        // The window exists only after the inherited call, so the entry is written afterwards and
        // reads "created 1". DestroyWnd does the reverse and logs while the window is still there.
        inherited::CreateWnd();
        Log->push_back("created " + std::to_string(HandleAllocated()));
    }
    void DestroyWnd() override {
        // The window is still there and its text can be read.
        Log->push_back("destroying " + std::to_string(::IsWindow(fHandle)) + " " + Text());
        inherited::DestroyWnd();
    }
};

TEST_F(ControlsTest, OverriddenWindowParametersAndHooksServeEveryWindowOfTheControl) {
    std::vector<std::string> Log;
    // Place cannot be used here: it sets the parent at once, which may create the window and write
    // through Log before it is assigned.
    auto* Box = new TFramedBox(Host.Form());
    Box->Log = &Log;
    Box->SetParent(Host.Form());
    Box->SetText("framed");
    auto HasFrame = [Box] {
        return (::GetWindowLongA(Box->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0 &&
               (::GetWindowLongA(Box->Handle(), GWL_STYLE) & WS_BORDER) != 0;
    };
    EXPECT_TRUE(HasFrame());
    // The frame takes room: the client area is smaller than the bounds.
    EXPECT_LT(Box->ClientWidth(), Box->Width());

    Box->RecreateWnd();
    EXPECT_TRUE(HasFrame());
    // Freed: the override still runs, on a complete object.
    delete Box;
    EXPECT_EQ(Log, (std::vector<std::string>{"created 1", "destroying 1 framed", "created 1", "destroying 1 framed"}));
}

// A foreign window (not made by the library) that hosts a control through ParentWindow.
class TForeignWindow {
public:
    // The popup style comes without border or caption, so the client area begins at the window's
    // corner, (300, 300). The hosting test relies on this when it works out screen positions.
    TForeignWindow()
        : fHandle(::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 300, 300, 200, 100, nullptr, nullptr,
                                    nullptr, nullptr)) {}
    // DestroyWindow also destroys the child windows, including that of a control still hosted
    // here.
    ~TForeignWindow() { ::DestroyWindow(fHandle); }
    // A copy would hold the same handle and destroy the window a second time.
    TForeignWindow(const TForeignWindow&) = delete;
    TForeignWindow& operator=(const TForeignWindow&) = delete;
    HWND Handle() const noexcept { return fHandle; }

private:
    HWND fHandle;
};

TEST_F(ControlsTest, AControlWithoutAParentControlLivesInItsParentWindow) {
    TForeignWindow Foreign;
    ASSERT_NE(Foreign.Handle(), nullptr);
    auto* Probe = new TProbe(Host.Form());
    Probe->SetParentWindow(Foreign.Handle());
    Probe->SetText("hosted");
    EXPECT_EQ(::GetParent(Probe->Handle()), Foreign.Handle());
    TPoint Origin = Probe->ClientToScreen({0, 0});
    // The probe keeps its default position (10, 10) inside the foreign window, which makes (310,
    // 310) on the screen.
    EXPECT_EQ(Origin, (TPoint{300 + Probe->Left(), 300 + Probe->Top()}));

    // Borrowed by a parent control and given back: the window moves, it is not made again.
    HWND Window = Probe->Handle();
    Probe->SetParent(Host.Form());
    EXPECT_EQ(::GetParent(Window), Host->Handle());
    Probe->SetParent(nullptr);
    EXPECT_EQ(Probe->Handle(), Window);
    EXPECT_EQ(::GetParent(Window), Foreign.Handle());
    EXPECT_EQ(Probe->Text(), "hosted");

    // Without a parent window the window goes; the state stays.
    Probe->SetParentWindow(nullptr);
    EXPECT_FALSE(::IsWindow(Window));
    EXPECT_FALSE(Probe->HandleAllocated());
    EXPECT_EQ(::GetWindow(Foreign.Handle(), GW_CHILD), nullptr);
    EXPECT_EQ(Probe->Text(), "hosted");
    delete Probe;
}

TEST_F(ControlsTest, AWindowThatGoesWithItsForeignParentKeepsItsText) {
    // Held by pointer so that the window can be destroyed in the middle of the test, while the
    // control that lives in it goes on existing.
    auto Foreign = std::make_unique<TForeignWindow>();
    auto* Probe = new TProbe(Host.Form());
    Probe->SetParentWindow(Foreign->Handle());
    // Changed in the window itself, as a user typing into an edit control would.
    ::SetWindowTextA(Probe->Handle(), "typed");
    // The system takes the probe's window down together with its parent, without any call on the
    // control. The text was changed in the window alone, so it has to be fetched before that
    // window is gone.
    Foreign.reset();
    EXPECT_FALSE(Probe->HandleAllocated());
    EXPECT_EQ(Probe->Text(), "typed");
    // The handle of the destroyed window is dropped first, so that the probe has no foreign parent
    // left when the form takes it.
    Probe->SetParentWindow(nullptr);
    Probe->SetParent(Host.Form());
    EXPECT_EQ(Probe->Text(), "typed");
    // Read from the new window and not from the control, to prove that the kept text was also put
    // into the window made for the form.
    char Text[16] = {};
    ::GetWindowTextA(Probe->Handle(), Text, sizeof Text);
    EXPECT_STREQ(Text, "typed");
}

TEST_F(ControlsTest, GetTextBufCopiesAtMostTheBufferLessItsTerminator) {
    auto* Probe = Place<TProbe>(Host.Form());
    Probe->SetText("abcdef");
    struct TCase {
        int BufSize;
        const char* Expected;
    };
    // The size counts the terminator: 4 leaves room for "abc", 7 is an exact fit for "abcdef", and
    // 1 holds nothing but the terminator. The number returned leaves the terminator out.
    for (TCase Case : {TCase{4, "abc"}, TCase{7, "abcdef"}, TCase{12, "abcdef"}, TCase{1, ""}}) {
        char Buffer[20];
        // The filler makes a write past the given size visible: the character at index BufSize
        // must still be '#'. The largest size is 12, so that index stays inside the array of 20.
        std::fill(std::begin(Buffer), std::end(Buffer), '#');
        int Copied = Probe->GetTextBuf(Buffer, Case.BufSize);
        EXPECT_STREQ(Buffer, Case.Expected) << Case.BufSize;
        EXPECT_EQ(Copied, static_cast<int>(std::strlen(Case.Expected)));
        EXPECT_EQ(Buffer[Case.BufSize], '#') << "written beyond the buffer of " << Case.BufSize;
    }
    EXPECT_EQ(Probe->GetTextBuf(nullptr, 10), 0);
}

TEST_F(ControlsTest, TextDrawnWithTheControlsFontHasTheMeasuredSize) {
    // Text is anti-aliased: the test looks for ink inside the measured extent and none beyond it.
    class TLabel : public TCustomControl {
    public:
        explicit TLabel(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 200, 60); }

    protected:
        void Paint() override {
            // The extent is measured with the label's font, so the canvas has to draw with the
            // same one for the two to be comparable.
            Canvas()->Font()->Assign(Font());
            Canvas()->Brush()->SetColor(clWhite);
            Canvas()->FillRect(ClientRect());
            Canvas()->TextOut(0, 0, "WWWW");
        }
    };
    auto* Label = Place<TLabel>(Host.Form());
    Label->Font()->SetName("Courier New");
    Label->Font()->SetSize(12);
    Label->Font()->SetColor(clBlack);
    TSize Extent = TextExtentOf(Label->Font(), "WWWW");
    auto Surface = PaintControl(Label);
    // Ink is what is left of the measured area once its white pixels are taken away. Anti-aliased
    // edges have shades between black and white, so counting black pixels would miss them.
    int Ink = Extent.cx * Extent.cy - Surface->CountColor(Rect(0, 0, Extent.cx, Extent.cy), clWhite);
    EXPECT_GT(Ink, 0);
    // One column beyond the extent is left out of the check as a tolerance, and likewise one row
    // below.
    EXPECT_TRUE(Surface->AllColor(Rect(Extent.cx + 1, 0, 200, 60), clWhite));
    EXPECT_TRUE(Surface->AllColor(Rect(0, Extent.cy + 1, 200, 60), clWhite));
}

// --- Messages -------------------------------------------------------------------------------------------

TEST_F(ControlsTest, NotificationsToTheParentAreReflectedToTheChild) {
    auto* Box = Place<TBox>(Host.Form());
    auto* Probe = Place<TProbe>(Box);
    // The message goes to the box with the probe's handle in LParam, as a standard child control
    // would notify its parent. The box has to pass it on as CN_COMMAND and return the probe's 7 as
    // its own result.
    LRESULT Result =
        ::SendMessageA(Box->Handle(), WM_COMMAND, MAKEWPARAM(1, 42), reinterpret_cast<LPARAM>(Probe->Handle()));
    EXPECT_EQ(Result, 7);
    EXPECT_EQ(Probe->Log, (std::vector<std::string>{"command 42"}));
}

TEST_F(ControlsTest, AColourQuestionIsAnsweredByTheChildOrElseByTheSystem) {
    auto* Box = Place<TBox>(Host.Form());
    auto* Probe = Place<TProbe>(Box);
    TDibSurface Surface(4, 4);
    // Asks the way a static control does: the question goes to the parent's window, with the
    // device context in WParam and the child's handle in LParam.
    auto Ask = [&] {
        return ::SendMessageA(Box->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(Surface.DC()),
                              reinterpret_cast<LPARAM>(Probe->Handle()));
    };
    Probe->ColorBrush = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    EXPECT_EQ(Ask(), reinterpret_cast<LRESULT>(Probe->ColorBrush));
    Probe->ColorBrush = nullptr;
    // The default procedure is called directly, past the library, to learn what the system answers
    // by itself. That is why the probe's log has two entries although the question is answered
    // three times.
    const LRESULT SystemAnswer =
        ::DefWindowProcA(Box->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(Surface.DC()),
                         reinterpret_cast<LPARAM>(Probe->Handle()));
    // If the system answered 0, the next check could not tell its answer from the probe's null
    // brush being passed straight through.
    EXPECT_NE(SystemAnswer, 0);
    EXPECT_EQ(Ask(), SystemAnswer);
    EXPECT_EQ(Probe->Log, (std::vector<std::string>{"colors", "colors"}));
}

TEST_F(ControlsTest, NotificationsWithoutTheirStructureAreLeftAlone) {
    auto* Box = Place<TBox>(Host.Form());
    Place<TProbe>(Box);
    // A reflection that read through the null structure pointer would end the process here.
    for (UINT Msg : {WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM, WM_COMPAREITEM})
        EXPECT_EQ(::SendMessageA(Box->Handle(), Msg, 0, 0), 0) << Msg;
}

TEST_F(ControlsTest, PerformRunsTheWindowProcedureSynchronously) {
    auto* Probe = Place<TProbe>(Host.Form());
    // The log is read right after the call without pumping messages, so a posted message would
    // fail here.
    Probe->Perform(WM_CHAR, 'q', 1);
    EXPECT_EQ(Probe->Log, (std::vector<std::string>{"char q"}));
}

TEST_F(ControlsTest, AnExceptionInAHandlerStaysInsideTheWindowProcedure) {
    auto* Probe = Place<TProbe>(Host.Form());
    struct TThrower : TObject {
        void Key(TObject*, char&) { throw EInvalidOperation("handler failed"); }
        std::vector<std::string> Seen;
        void Report(TObject* Sender, Exception& E) {
            Seen.push_back(std::string(Sender->ClassName()) + ": " + E.Message());
        }
    } Thrower;
    Probe->OnKeyPress = {&Thrower, &TThrower::Key};
    // Application is shared by the whole test program while Thrower is local, so the handler has
    // to be put back before the test ends.
    TExceptionEvent Saved = Application->OnException;
    Application->OnException = {&Thrower, &TThrower::Report};
    // The exception must not pass through the system's code between SendMessage and the window
    // procedure. It has to be caught inside and given to OnException, with the control as the
    // sender.
    EXPECT_NO_THROW(::SendMessageA(Probe->Handle(), WM_CHAR, 'z', 1));
    Application->OnException = Saved;
    EXPECT_EQ(Thrower.Seen, (std::vector<std::string>{"TProbe: handler failed"}));
}

// --- Focus and tab order --------------------------------------------------------------------------------------

TEST_F(ControlsTest, TabMovesTheFocusInTabOrderWithEnterAndExit) {
    std::vector<std::string> Log;
    struct TRecorder : TObject {
        std::vector<std::string>* Log;
        void Enter(TObject* Sender) { Log->push_back("enter " + static_cast<TComponent*>(Sender)->Name()); }
        void Exit(TObject* Sender) { Log->push_back("exit " + static_cast<TComponent*>(Sender)->Name()); }
    } Recorder;
    Recorder.Log = &Log;
    TProbe* Probes[3];
    for (int I = 0; I < 3; ++I) {
        Probes[I] = Place<TProbe>(Host.Form());
        Probes[I]->SetName("P" + std::to_string(I));
        Probes[I]->OnEnter = {&Recorder, &TRecorder::Enter};
        Probes[I]->OnExit = {&Recorder, &TRecorder::Exit};
    }
    Probes[2]->SetTabOrder(0); // order: P2, P0, P1
    Probes[0]->SetFocus();
    // Setting the focus on P0 has raised its enter event already; the log starts afresh so that it
    // holds the Tab moves alone.
    Log.clear();

    // In the order P2, P0, P1 the first Tab goes from P0 to P1. The second wraps from the last
    // control to the first, P2, and Shift+Tab wraps back to P1. On each move the exit of the old
    // control comes before the enter of the new one.
    KeyDown(Probes[0], VK_TAB);
    EXPECT_TRUE(Probes[1]->Focused());
    KeyDown(Probes[1], VK_TAB);
    EXPECT_TRUE(Probes[2]->Focused());
    KeyDown(Probes[2], VK_TAB, {ssShift});
    EXPECT_TRUE(Probes[1]->Focused());
    EXPECT_EQ(Log, (std::vector<std::string>{"exit P0", "enter P1", "exit P1", "enter P2", "exit P2", "enter P1"}));
    EXPECT_EQ(Host->ActiveControl(), Probes[1]);
    EXPECT_EQ(Screen->ActiveControl(), Probes[1]);
}

TEST_F(ControlsTest, AControlThatWantsTabsKeepsTheTabKey) {
    auto* First = Place<TProbe>(Host.Form());
    // A second tab stop gives the focus somewhere to go, so that staying on the first control
    // means something.
    Place<TProbe>(Host.Form());
    First->WantTabs = true;
    First->SetFocus();
    KeyDown(First, VK_TAB);
    EXPECT_TRUE(First->Focused());
    EXPECT_EQ(First->Log, (std::vector<std::string>{"down 9"}));
}

TEST_F(ControlsTest, DisabledOrHiddenControlsCannotTakeTheFocus) {
    auto* Box = Place<TBox>(Host.Form());
    auto* Probe = Place<TProbe>(Box);
    EXPECT_TRUE(Probe->CanFocus());
    // It is the parent that is disabled, not the probe: whether a control can take the focus
    // depends on its ancestors too.
    Box->SetEnabled(false);
    EXPECT_FALSE(Probe->CanFocus());
    EXPECT_THROW(Probe->SetFocus(), EInvalidOperation);
    Box->SetEnabled(true);
    Probe->Hide();
    EXPECT_FALSE(Probe->CanFocus());
}

TEST_F(ControlsTest, FreeingTheFocusedControlClearsTheFormsActiveControl) {
    auto* Box = Place<TBox>(Host.Form());
    auto* Probe = Place<TProbe>(Box);
    Probe->SetFocus();
    EXPECT_EQ(Host->ActiveControl(), Probe);
    // The box is freed, not the probe itself; the probe goes along because the box owns it. Both
    // the form and the screen must let go of their pointers to it.
    delete Box;
    EXPECT_EQ(Host->ActiveControl(), nullptr);
    EXPECT_EQ(Screen->ActiveControl(), nullptr);
}

// --- Drag and drop --------------------------------------------------------------------------------------

class TDragRecorder : public TObject {
public:
    std::vector<std::string> Log;
    bool Accept = true;
    void Over(TObject*, TObject* Source, int X, int Y, TDragState State, bool& Accepted) {
        // The state is used as an index, so the texts must stand in the order of the enumerators
        // of TDragState.
        static const char* States[] = {"enter", "leave", "move"};
        Log.push_back(std::string("over ") + States[State] + " " + std::to_string(X) + "," + std::to_string(Y) +
                      (Source ? " from " + static_cast<TComponent*>(Source)->Name() : ""));
        Accepted = Accept;
    }
    void Drop(TObject*, TObject*, int X, int Y) {
        Log.push_back("drop " + std::to_string(X) + "," + std::to_string(Y));
    }
    void End(TObject*, TObject* Target, int, int) {
        // A null target means that the drag ended without a drop, which is logged as "end none".
        Log.push_back(std::string("end ") + (Target ? static_cast<TComponent*>(Target)->Name() : "none"));
    }
};

TEST_F(ControlsTest, DraggingOverAnAcceptingTargetDropsOnIt) {
    auto* Source = Place<TProbe>(Host.Form());
    Source->SetName("Source");
    auto* Target = Place<TProbe>(Host.Form());
    Target->SetName("Target");
    Target->SetBounds(200, 100, 80, 60);
    TDragRecorder Recorder;
    Target->OnDragOver = {&Recorder, &TDragRecorder::Over};
    Target->OnDragDrop = {&Recorder, &TDragRecorder::Drop};
    Source->OnEndDrag = {&Recorder, &TDragRecorder::End};

    MouseDown(Source, mbLeft, 5, 5);
    // With false the drag waits until the mouse has moved far enough from the press. Dragging
    // already reports true in that time, but no drag event is raised yet.
    Source->BeginDrag(false);
    EXPECT_TRUE(Source->Dragging());
    MouseMove(Source, 6, 6, {ssLeft}); // below the threshold: still pending
    EXPECT_TRUE(Recorder.Log.empty());
    // (200 + 15, 100 + 25) in the target, written in the source's coordinates.
    MouseMove(Source, 200 + 15 - 10, 100 + 25 - 10, {ssLeft});
    // The source stands at (10, 10) on the form, so its point (206, 115) is (216, 125) there and
    // (16, 25) in the target at (200, 100).
    MouseMove(Source, 200 + 16 - 10, 100 + 25 - 10, {ssLeft});
    MouseUp(Source, mbLeft, 200 + 16 - 10, 100 + 25 - 10);

    EXPECT_FALSE(Source->Dragging());
    // The target is told that the mouse leaves before it gets the drop, and the source hears of
    // the end last, with the target that took the drop.
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"over enter 15,25 from Source", "over move 16,25 from Source",
                                                      "over leave 16,25 from Source", "drop 16,25", "end Target"}));
}

TEST_F(ControlsTest, TheDragCursorSaysWhetherTheTargetUnderTheMouseAccepts) {
    auto* Source = Place<TProbe>(Host.Form());
    auto* Target = Place<TProbe>(Host.Form());
    Target->SetBounds(200, 100, 80, 60);
    TDragRecorder Recorder;
    Target->OnDragOver = {&Recorder, &TDragRecorder::Over};
    // A cursor of the program's own, so the one shown can only have come from DragCursor.
    constexpr TCursor Carry = 78;
    // A monochrome mask has one bit per pixel: 32 pixels make 4 bytes a row, and 32 rows make 128
    // bytes.
    const BYTE AndMask[32 * 4] = {}, XorMask[32 * 4] = {};
    Screen->SetCursors(Carry, ::CreateCursor(::GetModuleHandleA(nullptr), 0, 0, 32, 32, AndMask, XorMask));
    Source->SetDragCursor(Carry);
    struct TCase {
        bool Accept;
        TPoint At; // in the source's coordinates
        TCursor Shown;
    };
    // The first two points are (5, 5) and (6, 5) in the target. The third is (160, 160) on the
    // form, left of the target's edge at 200, so Accept has no influence on it.
    const TCase Cases[] = {
        {true, {200 + 5 - 10, 100 + 5 - 10}, Carry},
        {false, {200 + 6 - 10, 100 + 5 - 10}, crNoDrop},
        {true, {150, 150}, crNoDrop}, // over the host form, which takes no drops
    };
    // True starts the drag at once, so the first move already counts as a move over the target.
    Source->BeginDrag(true);
    for (const TCase& Case : Cases) {
        Recorder.Accept = Case.Accept;
        MouseMove(Source, Case.At.X, Case.At.Y, {ssLeft});
        EXPECT_EQ(::GetCursor(), Screen->Cursors(Case.Shown)) << Case.At.X << "," << Case.At.Y;
    }
    Source->EndDrag(false);
    EXPECT_FALSE(Source->Dragging());
    // The screen outlives this test, so the entry made for Carry is taken out again.
    Screen->SetCursors(Carry, nullptr);
}

TEST_F(ControlsTest, ARefusedDropEndsTheDragWithoutATarget) {
    auto* Source = Place<TProbe>(Host.Form());
    auto* Target = Place<TProbe>(Host.Form());
    Target->SetBounds(200, 100, 80, 60);
    TDragRecorder Recorder;
    Recorder.Accept = false;
    Target->OnDragOver = {&Recorder, &TDragRecorder::Over};
    Target->OnDragDrop = {&Recorder, &TDragRecorder::Drop};
    Source->OnEndDrag = {&Recorder, &TDragRecorder::End};

    Source->BeginDrag(true);
    // In the source's coordinates (200, 100) is (210, 110) on the form, which lies 10 pixels
    // inside the target both ways.
    MouseMove(Source, 200, 100, {ssLeft});
    MouseUp(Source, mbLeft, 200, 100);
    // An assertion that stops the test is needed here, because calling back on an empty log is
    // undefined.
    ASSERT_FALSE(Recorder.Log.empty());
    EXPECT_EQ(Recorder.Log.back(), "end none");
    EXPECT_EQ(std::count_if(Recorder.Log.begin(), Recorder.Log.end(),
                            [](const std::string& S) { return S.rfind("drop", 0) == 0; }),
              0);
}

// --- Handle hygiene ---------------------------------------------------------------------------------------

// The form's window is made first and makes its children's windows: the control asked for its own gets that
// one, and no second window is left behind calling into it.
TEST_F(ControlsTest, AChildsWindowAskedForBeforeItsFormsIsMadeOnce) {
    // The host form cannot serve here, since the test needs a form that has no window yet when the
    // child asks for its own.
    auto* Form = new TForm(Application);
    auto* Box = new TBox(Form);
    Box->SetParent(Form);
    const int Windows = ThreadWindowCount();
    const int LibraryWindows = LiveWindowCount();
    Box->HandleNeeded();
    // Two windows are expected, the form's and the box's. A third would be a second window for the
    // box, made once by the form and once by the box itself. The library's own count is compared
    // too.
    EXPECT_EQ(ThreadWindowCount(), Windows + 2);
    EXPECT_EQ(LiveWindowCount(), LibraryWindows + 2);
    EXPECT_EQ(::GetParent(Box->Handle()), Form->Handle());
    EXPECT_EQ(FindControl(Box->Handle()), Box);
    delete Form;
    EXPECT_EQ(ThreadWindowCount(), Windows);
    EXPECT_EQ(LiveWindowCount(), LibraryWindows);
}

// A box that records every size its window reports to it.
class TSizeRecordingBox : public TBox {
    QUILL_CLASS(TSizeRecordingBox, TBox)

public:
    using TBox::TBox;
    std::vector<std::string> Sizes;

    void Dispatch(TMessage& Message) override {
        // WM_SIZE carries the new client width in the low word of LParam and the height in the
        // high word.
        if (Message.Msg == WM_SIZE)
            Sizes.push_back(std::to_string(LOWORD(Message.LParam)) + "x" + std::to_string(HIWORD(Message.LParam)));
        inherited::Dispatch(Message);
    }
};

// The library makes its own windows empty and hidden and places and shows them afterwards in one step: the control
// hears of no other size than its own on the way, its window stands at its bounds, shown as the control is, and
// what is aligned or anchored inside keeps its place.
TEST_F(ControlsTest, AWindowIsMadeAtItsControlsBoundsWithoutPassingThroughAnotherSize) {
    for (const bool Visible : {true, false}) {
        SCOPED_TRACE(Visible ? "shown" : "hidden");
        auto* Form = new TForm(Application);
        Form->SetBounds(60, 60, 300, 200);
        auto* Box = new TSizeRecordingBox(Form);
        Box->SetBounds(10, 20, 200, 100);
        Box->SetVisible(Visible);
        Box->SetParent(Form);
        auto* Anchored = Place<TProbe>(Box);
        Anchored->SetBounds(150, 60, 40, 30);
        // Anchored to the right and bottom, the probe would shift if the box passed through
        // another size on the way. The client-aligned one beside it would be resized in the same
        // way.
        Anchored->SetAnchors({akRight, akBottom});
        auto* Filling = Place<TProbe>(Box);
        Filling->SetAlign(alClient);
        Form->HandleNeeded();

        EXPECT_EQ(Box->Sizes, std::vector<std::string>{"200x100"});
        // The system gives the rectangle in screen coordinates. Mapping its two corners into the
        // form's client area makes it comparable with the control's bounds.
        RECT Window{};
        ::GetWindowRect(Box->Handle(), &Window);
        ::MapWindowPoints(nullptr, Form->Handle(), reinterpret_cast<POINT*>(&Window), 2);
        EXPECT_EQ((TRect{Window.left, Window.top, Window.right, Window.bottom}), Bounds(10, 20, 200, 100));
        EXPECT_EQ((::GetWindowLongA(Box->Handle(), GWL_STYLE) & WS_VISIBLE) != 0, Visible);
        EXPECT_EQ(Box->BoundsRect(), Bounds(10, 20, 200, 100));
        EXPECT_EQ(Anchored->BoundsRect(), Bounds(150, 60, 40, 30));
        EXPECT_EQ(Filling->BoundsRect(), Bounds(0, 0, 200, 100));
        // A button is made the same way.
        auto* Button = new TButton(Form);
        Button->SetBounds(30, 130, 75, 25);
        Button->SetVisible(Visible);
        // The form has its window by now, so this creation runs on its own, while the box above
        // got its window together with the form's.
        Button->SetParent(Form);
        ::GetWindowRect(Button->Handle(), &Window);
        ::MapWindowPoints(nullptr, Form->Handle(), reinterpret_cast<POINT*>(&Window), 2);
        EXPECT_EQ((TRect{Window.left, Window.top, Window.right, Window.bottom}), Bounds(30, 130, 75, 25));
        EXPECT_EQ((::GetWindowLongA(Button->Handle(), GWL_STYLE) & WS_VISIBLE) != 0, Visible);
        delete Form;
    }
}

TEST_F(ControlsTest, CreatingPaintingAndFreeingManyControlsLeaksNoHandles) {
    // One round touches several kinds of resource: two windows, a font of the probe's own, a
    // surface, and the painting of a windowed and a windowless child. Deleting the box must give
    // back what the round took.
    auto Cycle = [this] {
        auto* Box = Place<TBox>(Host.Form());
        Box->SetBounds(0, 0, 40, 30);
        auto* Probe = Place<TProbe>(Box);
        Place<TSwatch>(Box);
        Probe->Font()->SetSize(11);
        TDibSurface Surface(40, 30);
        Box->PaintTo(Surface.DC(), 0, 0);
        delete Box;
    };
    Cycle(); // caches made on first use stay
    int Windows = ThreadWindowCount();
    int LibraryWindows = LiveWindowCount();
    TGraphicsHandleCounts Graphics = GraphicsHandleCounts();
    int Brushes = CreatableBrushCount();
    // The counts must match exactly afterwards, so a single handle lost per round would show as a
    // difference of 1000.
    for (int I = 0; I < 1000; ++I)
        Cycle();
    EXPECT_EQ(ThreadWindowCount(), Windows);
    EXPECT_EQ(LiveWindowCount(), LibraryWindows);
    EXPECT_EQ(GraphicsHandleCounts(), Graphics);
    EXPECT_EQ(CreatableBrushCount(), Brushes);
}

} // namespace
