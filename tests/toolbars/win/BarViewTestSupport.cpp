// The view host control and the input script of the view and menu tests.
#include "tests/toolbars/win/BarViewTestSupport.h"

#include "toolbars/BarCommon.h"

namespace bartest {

// Measures the toolbar font, hosts a bar view in a real window and plays scripted input against
// it. The host passes painting and mouse moves to the view, and a left press on an item can enter
// the view's modal loop from inside MouseDown. As that call returns only when the loop ends,
// script steps run from a thread timer, whose messages are dispatched by whichever loop is
// pumping. The builder methods only queue steps; Run plays them, and a thread-local pointer leads
// the timer callback back to the running script.
TEXTMETRICA ViewFontMetrics() {
    testhost::TDibSurface Surface(1, 1);
    HGDIOBJ Old = ::SelectObject(Surface.DC(), DefaultToolbarFont()->Handle());
    TEXTMETRICA Metrics{};
    ::GetTextMetricsA(Surface.DC(), &Metrics);
    ::SelectObject(Surface.DC(), Old);
    return Metrics;
}

// Accelerator ampersands take no room.
int TextWidth(const AnsiString& Caption) {
    return testhost::TextExtentOf(DefaultToolbarFont(), RemoveAmpersands(Caption)).cx;
}

// --- View host ---------------------------------------------------------------------------------------------------

TViewHost::TViewHost(TWinControl* Parent, bool IsToolbar, TBarViewClass ViewClass)
    : TCustomControl(Parent), fRoot(new TBarRootItem(this)) {
    SetControlStyle(ControlStyle() - TControlStyle{csCaptureMouse});
    SetColor(clBtnFace);
    SetBounds(10, 10, 360, 200);
    SetParent(Parent);
    if (!ViewClass)
        ViewClass = TBarClassRef<TBarView, TComponent*, TBarView*, TBarCustomItem*, TWinControl*, bool, bool,
                                 bool>::Of<TBarView>();
    fView = ViewClass->Create(this, nullptr, fRoot, this, IsToolbar, false, IsToolbar);
}

TViewHost::~TViewHost() {
    // The view reaches into its window while it goes.
    delete fView;
}

TBarCustomItem* TViewHost::AddItem(const AnsiString& Caption, TBarItemStyleFlags Flags, TBarCustomItem* Parent) {
    auto* Item = new TFlagItem(this, Flags);
    Item->SetCaption(Caption);
    (Parent ? Parent : fRoot)->Add(Item);
    return Item;
}

TBarSeparatorItem* TViewHost::AddSeparator(TBarCustomItem* Parent) {
    auto* Separator = new TBarSeparatorItem(this);
    (Parent ? Parent : fRoot)->Add(Separator);
    return Separator;
}

// Item must have a viewer in this view, since the result of Find is used unchecked. Halves are
// dropped: Left 10 and Right 33 give X 21.
TPoint TViewHost::CentreOf(TBarCustomItem* Item) const {
    fView->ValidatePositions();
    const TRect& R = fView->Find(Item)->BoundsRect();
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

std::unique_ptr<testhost::TDibSurface> TViewHost::PaintToSurface() {
    fView->ValidatePositions();
    return testhost::PaintControl(this, clFuchsia);
}

void TViewHost::Paint() {
    ++fPaintCount;
    fView->DrawSubitems(Canvas());
}

void TViewHost::MouseMove(TShiftState Shift, int X, int Y) {
    const TPoint Screen = ClientToScreen({X, Y});
    fView->UpdateSelection(&Screen, true);
    inherited::MouseMove(Shift, X, Y);
}

void TViewHost::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    const TPoint Screen = ClientToScreen({X, Y});
    fView->UpdateSelection(&Screen, true);
    // ViewerFromPoint is given client coordinates, while UpdateSelection above gets the screen
    // point. A press beside the items or on a click-through item enters no loop.
    TBarItemViewer* Viewer = fView->ViewerFromPoint({X, Y});
    if (Viewer && !Viewer->Item()->StyleFlags().Contains(tbsfClickThrough))
        fView->EnterToolbarLoop({tbloMouseDown});
}

// --- Menu script ---------------------------------------------------------------------------------------------------

namespace {

// A timer callback without a window carries no user data, so Tick finds its script here. One
// script per thread can run at a time.
thread_local TMenuScript* gRunning = nullptr;

// Ticks after the last step before a loop still running counts as stuck.
constexpr int StuckAfterTicks = 200;

// Handles what waits in the queue, but leaves a quit message for the test to find.
// Keys take the application loop's route (shortcuts, the application window, the controls' CN_ handlers)
// before they are translated, as in the running program.
void DispatchAsTheApplication(MSG& Msg) {
    if (Application->IsKeyMsg(Msg))
        return;
    ::TranslateMessage(&Msg);
    ::DispatchMessageA(&Msg);
}

void PumpUntilQuit() {
    MSG Msg;
    // Looking without removing keeps a WM_QUIT queued when it ends this loop.
    while (::PeekMessageA(&Msg, nullptr, 0, 0, PM_NOREMOVE) && Msg.message != WM_QUIT) {
        if (!::PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE))
            break;
        DispatchAsTheApplication(Msg);
    }
}

void SendMouse(DWORD Flags) {
    INPUT Input{};
    Input.type = INPUT_MOUSE;
    Input.mi.dwFlags = Flags;
    ::SendInput(1, &Input, sizeof Input);
}

// Takes either a virtual key with Scan 0, or key 0 with a UTF-16 unit in Scan and
// KEYEVENTF_UNICODE in Flags.
void SendKey(WORD VirtualKey, WORD Scan, DWORD Flags) {
    INPUT Input{};
    Input.type = INPUT_KEYBOARD;
    Input.ki.wVk = VirtualKey;
    Input.ki.wScan = Scan;
    Input.ki.dwFlags = Flags;
    ::SendInput(1, &Input, sizeof Input);
}

std::vector<WORD> ModifiersOf(TShiftState Shift) {
    std::vector<WORD> Keys;
    if (Shift.Contains(ssShift))
        Keys.push_back(VK_SHIFT);
    if (Shift.Contains(ssCtrl))
        Keys.push_back(VK_CONTROL);
    if (Shift.Contains(ssAlt))
        Keys.push_back(VK_MENU);
    return Keys;
}

} // namespace

TMenuScript::~TMenuScript() {
    // Run clears fTimer on its normal way out, so a timer is left here only if Run was cut short,
    // as by an exception from Body.
    if (fTimer)
        ::KillTimer(nullptr, fTimer);
    if (gRunning == this)
        gRunning = nullptr;
    // A button left down would make later input look dragged.
    if (fLeftHeld)
        SendMouse(MOUSEEVENTF_LEFTUP);
    if (fRightHeld)
        SendMouse(MOUSEEVENTF_RIGHTUP);
    PumpUntilQuit();
}

TMenuScript& TMenuScript::MoveTo(std::function<TPoint()> ScreenPoint) {
    Add([ScreenPoint = std::move(ScreenPoint)] {
        const TPoint At = ScreenPoint();
        ::SetCursorPos(At.X, At.Y);
    });
    return *this;
}

// The point is converted when the step runs, so a control moved by an earlier step is still hit.
// Control must live until then.
TMenuScript& TMenuScript::MoveTo(TControl* Control, TPoint ClientPoint) {
    Add([Control, ClientPoint] {
        const TPoint Screen = Control->ClientToScreen(ClientPoint);
        ::SetCursorPos(Screen.X, Screen.Y);
    });
    return *this;
}

TMenuScript& TMenuScript::Press(TMouseButton Button) {
    // The held flag changes when the step runs, not when it is queued, so the destructor releases
    // only buttons really pressed.
    Add([this, Button] {
        SendMouse(Button == mbLeft ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN);
        (Button == mbLeft ? fLeftHeld : fRightHeld) = true;
    });
    return *this;
}

TMenuScript& TMenuScript::Release(TMouseButton Button) {
    Add([this, Button] {
        SendMouse(Button == mbLeft ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP);
        (Button == mbLeft ? fLeftHeld : fRightHeld) = false;
    });
    return *this;
}

TMenuScript& TMenuScript::Click(TControl* Control, TPoint ClientPoint) {
    return MoveTo(Control, ClientPoint).Press().Release();
}

TMenuScript& TMenuScript::Key(WORD VirtualKey, TShiftState Shift) {
    Add([VirtualKey, Shift] {
        const std::vector<WORD> Modifiers = ModifiersOf(Shift);
        for (WORD Modifier : Modifiers)
            SendKey(Modifier, 0, 0);
        SendKey(VirtualKey, 0, 0);
        SendKey(VirtualKey, 0, KEYEVENTF_KEYUP);
        // Modifiers come up in reverse order: with Shift and Ctrl the sequence is Shift, Ctrl, key
        // down, then key, Ctrl, Shift up.
        for (auto It = Modifiers.rbegin(); It != Modifiers.rend(); ++It)
            SendKey(*It, 0, KEYEVENTF_KEYUP);
    });
    return *this;
}

TMenuScript& TMenuScript::Type(char Ch) {
    Add([Ch] {
        // Going through unsigned char prevents sign extension: where char is signed, 0xE9 would
        // otherwise become 0xFFE9 instead of 0x00E9.
        const auto Unit = static_cast<WORD>(static_cast<unsigned char>(Ch));
        SendKey(0, Unit, KEYEVENTF_UNICODE);
        SendKey(0, Unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
    });
    return *this;
}

TMenuScript& TMenuScript::FireTimer(std::function<TBarView*()> View, TBarViewTimer Kind) {
    Add([this, View = std::move(View), Kind] {
        // View is asked only now, so it can return a popup that an earlier step opened. A null
        // view counts as a failure too, and the script goes on with the next step.
        TBarView* Target = View();
        if (!Target || !Target->TimerActive(Kind)) {
            fFailures.push_back("timer " + std::to_string(Kind) + " fired while not armed");
            return;
        }
        ::PostMessageA(Target->Window()->Handle(), WM_TIMER, BarViewTimerBase + Kind, 0);
    });
    return *this;
}

TMenuScript& TMenuScript::Then(std::function<void()> Check) {
    Add(std::move(Check));
    return *this;
}

TMenuScript& TMenuScript::PostQuit(int ExitCode) {
    Add([ExitCode] { ::PostQuitMessage(ExitCode); });
    return *this;
}

TMenuScript& TMenuScript::TakeCapture(HWND Window) {
    Add([Window] { ::SetCapture(Window); });
    return *this;
}

// A tick still queued after Run has ended finds no running script and does nothing.
void CALLBACK TMenuScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (gRunning)
        gRunning->Step();
}

void TMenuScript::Step() {
    if (fNext < static_cast<int>(fSteps.size())) {
        // The step may run a loop of its own (a check that clicks): count it first.
        const int Index = fNext++;
        fSteps[static_cast<std::size_t>(Index)]();
        return;
    }
    // Idle ticks add up only while Body or a step is still pumping messages, because Run's own
    // loop stops once all steps have run. The equality makes this check happen once, at the 200th
    // idle tick; without a capture at that moment nothing is recorded.
    if (++fIdleTicks == StuckAfterTicks && ::GetCapture()) {
        fFailures.push_back("a menu loop did not end after the last step");
        ::ReleaseCapture();
    }
}

void TMenuScript::Run(const std::function<void()>& Body) {
    gRunning = this;
    fTimer = ::SetTimer(nullptr, 0, 1, &TMenuScript::Tick);
    if (Body)
        Body();
    MSG Msg;
    // Steps left over when Body returns run from this loop. A WM_QUIT fetched here ends it early
    // with steps unrun; one posted by the last step stays queued, because AllStepsRun is tested
    // before the next fetch.
    while (!AllStepsRun() && ::GetMessageA(&Msg, nullptr, 0, 0))
        DispatchAsTheApplication(Msg);
    ::KillTimer(nullptr, fTimer);
    fTimer = 0;
    gRunning = nullptr;
    PumpUntilQuit();
}

} // namespace bartest
