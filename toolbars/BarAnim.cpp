// The popup opening animation: the worker that paces it, the window-side steps and the real clock,
// cursor, sink and thread behind the seam.
#include "toolbars/BarAnim.h"

#include "toolbars/Win32Helpers.h"

#include <algorithm>
#include <limits>

namespace {

using TUpdateLayeredWindow = decltype(&::UpdateLayeredWindow);

TUpdateLayeredWindow UpdateLayeredWindowEntry() noexcept {
    static const auto Entry =
        barwin::ProcAddress<TUpdateLayeredWindow>(::GetModuleHandleA("user32.dll"), "UpdateLayeredWindow");
    return Entry;
}

BLENDFUNCTION ConstantAlpha(int Alpha) noexcept {
    return {AC_SRC_OVER, 0, static_cast<BYTE>(Alpha), 0};
}

// The one animation of the program, and what the window's thread keeps of it.
struct TAnimation {
    TBarAnimationWorker Worker;
    // Started and not yet finished.
    bool Active = false;
    bool ThreadRunning = false;
    bool Blend = false;
    TBarAnimationDirection Direction = 0;
    TSize Size;
    HDC ScreenDC = nullptr;
    HDC BitmapDC = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ OldBitmap = nullptr;

    void Reset() noexcept {
        Worker.Wnd = nullptr;
        Worker.Time = 0;
        Worker.ClientRect = {};
        Worker.StartTime = 0;
        Worker.LastCursorPos = {};
        Worker.CurStep = 0;
        Worker.StepPending = 0;
        Worker.StopRequested = 0;
        Worker.Done = 0;
        Active = ThreadRunning = Blend = false;
        Direction = 0;
        Size = {};
        ScreenDC = BitmapDC = nullptr;
        Bitmap = nullptr;
        OldBitmap = nullptr;
    }
};

TAnimation gAnimation;
unsigned gAnimationCounter = 0;

TBarAnimationSystem gRealSystem;
TBarAnimationSystem* gSystem = &gRealSystem;

void ReleaseBitmap() noexcept {
    TAnimation& A = gAnimation;
    if (A.BitmapDC) {
        ::SelectObject(A.BitmapDC, A.OldBitmap);
        ::DeleteDC(A.BitmapDC);
    }
    if (A.Bitmap)
        ::DeleteObject(A.Bitmap);
    if (A.ScreenDC)
        ::ReleaseDC(A.Worker.Wnd, A.ScreenDC);
    A.BitmapDC = A.ScreenDC = nullptr;
    A.Bitmap = nullptr;
}

// The window shown whole and told so.
void Finish() {
    TAnimation& A = gAnimation;
    const HWND Wnd = A.Worker.Wnd;
    if (A.Blend)
        ::SetWindowLongA(Wnd, GWL_EXSTYLE, ::GetWindowLongA(Wnd, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    else
        ::SetWindowRgn(Wnd, nullptr, FALSE);
    if (A.ScreenDC && A.BitmapDC)
        ::BitBlt(A.ScreenDC, 0, 0, A.Size.cx, A.Size.cy, A.BitmapDC, 0, 0, SRCCOPY);
    ReleaseBitmap();
    ::SendNotifyMessageA(Wnd, BARM_ANIMATIONEND, 0, 0);
}

// A region change never repaints: a paint would stop the animation it belongs to.
void SetRegionQuietly(HWND Wnd, int Left, int Top, int Right, int Bottom) {
    HRGN Region = ::CreateRectRgn(Left, Top, Right, Bottom);
    if (Region && !::SetWindowRgn(Wnd, Region, FALSE))
        ::DeleteObject(Region);
}

// How far the slide has come out, as an offset of the window's image.
TPoint SlideOffset(TBarAnimationDirection Direction, TSize Size, int Step) noexcept {
    TPoint Offset;
    if (Direction & badDownward)
        Offset.Y = ::MulDiv(Size.cy, Step, 255) - Size.cy;
    else if (Direction & badUpward)
        Offset.Y = Size.cy - ::MulDiv(Size.cy, Step, 255);
    if (Direction & badRightward)
        Offset.X = ::MulDiv(Size.cx, Step, 255) - Size.cx;
    else if (Direction & badLeftward)
        Offset.X = Size.cx - ::MulDiv(Size.cx, Step, 255);
    return Offset;
}

DWORD WINAPI WorkerThread(LPVOID Parameter) {
    static_cast<TBarAnimationWorker*>(Parameter)->Run();
    return 0;
}

// A running animation is finished when the program ends.
struct TAnimationFinaliser {
    ~TAnimationFinaliser() { StopPopupAnimation(nullptr); }
} gAnimationFinaliser;

} // namespace

// --- The worker ------------------------------------------------------------------------------------------------

void TBarAnimationWorker::SendStep() {
    BarAnimationSystem().Notify(Wnd, BARM_ANIMATIONSTEP, 0, static_cast<LPARAM>(Counter));
}

int TBarAnimationWorker::Pass() {
    TBarAnimationSystem& System = BarAnimationSystem();
    const std::int64_t Elapsed =
        std::clamp<std::int64_t>(System.Milliseconds() - StartTime, 0, std::numeric_limits<int>::max());
    // MulDiv answers -1 for a zero time, which ends the animation at once.
    const int Step = ::MulDiv(255, static_cast<int>(Elapsed), Time);
    const int Target = Step < 0 ? Step : Step & ~15;
    if (Target < 0 || Target >= 255 || Elapsed >= Time)
        return -1;
    const TPoint Cursor = System.CursorPos();
    if (Cursor != LastCursorPos) {
        // The user reached the menu: it shows whole at once.
        if (ClientRect.Contains(Cursor))
            return -1;
        LastCursorPos = Cursor;
    }
    if (Target > CurStep) {
        CurStep = Target;
        // One step message on its way at a time: the window draws the latest step when it gets to it.
        if (StepPending.exchange(1) == 0)
            SendStep();
        return 0;
    }
    return std::max(1, ::MulDiv(CurStep + 16 - Step, Time, 255));
}

void TBarAnimationWorker::Run() {
    while (!StopRequested) {
        const int Wait = Pass();
        if (Wait < 0)
            break;
        if (Wait > 0)
            BarAnimationSystem().Sleep(static_cast<unsigned>(Wait));
    }
    Done = 1;
    SendStep();
}

// --- The real system -------------------------------------------------------------------------------------------

std::int64_t TBarAnimationSystem::Milliseconds() {
    LARGE_INTEGER Frequency{};
    LARGE_INTEGER Count{};
    if (!::QueryPerformanceFrequency(&Frequency) || Frequency.QuadPart < 1000 || !::QueryPerformanceCounter(&Count))
        return static_cast<std::int64_t>(::GetTickCount());
    return Count.QuadPart / (Frequency.QuadPart / 1000);
}

void TBarAnimationSystem::Sleep(unsigned Milliseconds) {
    ::Sleep(Milliseconds);
}

TPoint TBarAnimationSystem::CursorPos() {
    POINT P{};
    ::GetCursorPos(&P);
    return {P.x, P.y};
}

// The window lives on the interface thread: SendNotifyMessageA returns without waiting for it, so the worker
// never blocks on a thread that may be waiting for the worker.
void TBarAnimationSystem::Notify(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    ::SendNotifyMessageA(Window, Msg, WParam, LParam);
}

bool TBarAnimationSystem::StartWorker(TBarAnimationWorker& Worker) {
    fThread = ::CreateThread(nullptr, 0, &WorkerThread, &Worker, CREATE_SUSPENDED, nullptr);
    if (!fThread)
        return false;
    ::ResumeThread(fThread);
    return true;
}

void TBarAnimationSystem::WaitForWorker() {
    if (!fThread)
        return;
    ::WaitForSingleObject(fThread, INFINITE);
    ::CloseHandle(fThread);
    fThread = nullptr;
}

TBarAnimationSystem& BarAnimationSystem() noexcept {
    return *gSystem;
}

TBarAnimationSystem* SetBarAnimationSystem(TBarAnimationSystem* System) noexcept {
    TBarAnimationSystem* Previous = gSystem == &gRealSystem ? nullptr : gSystem;
    gSystem = System ? System : &gRealSystem;
    return Previous;
}

// --- The window's side -----------------------------------------------------------------------------------------

void StartPopupAnimation(HWND Wnd, int Time, bool Fade, TBarAnimationDirection Direction) {
    StopPopupAnimation(nullptr);
    TAnimation& A = gAnimation;
    TBarAnimationWorker& W = A.Worker;
    A.Reset();
    W.Wnd = Wnd;
    W.Time = Time;
    A.Blend = Fade && UpdateLayeredWindowEntry();
    A.Direction = Direction;
    W.LastCursorPos = BarAnimationSystem().CursorPos();
    RECT Client{};
    ::GetClientRect(Wnd, &Client);
    ::MapWindowPoints(Wnd, nullptr, reinterpret_cast<POINT*>(&Client), 2);
    W.ClientRect = barwin::FromRECT(Client);

    RECT Bounds{};
    ::GetWindowRect(Wnd, &Bounds);
    A.Size = {Bounds.right - Bounds.left, Bounds.bottom - Bounds.top};
    A.ScreenDC = ::GetDCEx(Wnd, nullptr, DCX_WINDOW | DCX_CACHE);
    A.BitmapDC = ::CreateCompatibleDC(A.ScreenDC);
    A.Bitmap = ::CreateCompatibleBitmap(A.ScreenDC, A.Size.cx, A.Size.cy);
    A.OldBitmap = ::SelectObject(A.BitmapDC, A.Bitmap);
    // Printing erases and paints, which stops nothing yet: the animation is active only from here on.
    ::SendMessageA(Wnd, WM_PRINT, reinterpret_cast<WPARAM>(A.BitmapDC),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    A.Active = true;

    if (A.Blend) {
        ::SetWindowLongA(Wnd, GWL_EXSTYLE, ::GetWindowLongA(Wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
        W.CurStep = 32;
        POINT Position{Bounds.left, Bounds.top};
        SIZE Size{A.Size.cx, A.Size.cy};
        POINT Source{0, 0};
        BLENDFUNCTION Blend = ConstantAlpha(32);
        UpdateLayeredWindowEntry()(Wnd, nullptr, &Position, &Size, A.BitmapDC, &Source, 0, &Blend, ULW_ALPHA);
    } else {
        W.CurStep = 0;
        SetRegionQuietly(Wnd, 0, 0, 0, 0);
    }
    ::SetWindowPos(Wnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW |
                       SWP_NOOWNERZORDER | SWP_ASYNCWINDOWPOS);

    W.Counter = ++gAnimationCounter;
    W.StartTime = BarAnimationSystem().Milliseconds();
    A.ThreadRunning = BarAnimationSystem().StartWorker(W);
    // Without a worker the window is shown whole at once.
    if (!A.ThreadRunning)
        StopPopupAnimation(Wnd);
}

void StopPopupAnimation(HWND Wnd) {
    TAnimation& A = gAnimation;
    if (!A.Active || (Wnd && Wnd != A.Worker.Wnd))
        return;
    // Inactive first: what the end of the animation sends may stop it again.
    A.Active = false;
    if (A.ThreadRunning) {
        A.Worker.StopRequested = 1;
        BarAnimationSystem().WaitForWorker();
        A.ThreadRunning = false;
    }
    Finish();
}

void ProcessAnimationStep(const TMessage& Message) {
    TAnimation& A = gAnimation;
    TBarAnimationWorker& W = A.Worker;
    // A step of an animation that has ended (or of an earlier one) is late and means nothing.
    if (!A.Active || static_cast<unsigned>(Message.LParam) != W.Counter)
        return;
    if (W.Done) {
        StopPopupAnimation(nullptr);
        return;
    }
    const int Step = W.CurStep;
    if (A.Blend) {
        BLENDFUNCTION Blend = ConstantAlpha(Step);
        UpdateLayeredWindowEntry()(W.Wnd, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &Blend, ULW_ALPHA);
    } else {
        const TPoint Offset = SlideOffset(A.Direction, A.Size, Step);
        SetRegionQuietly(W.Wnd, Offset.X, Offset.Y, A.Size.cx + Offset.X, A.Size.cy + Offset.Y);
        ::BitBlt(A.ScreenDC, Offset.X, Offset.Y, A.Size.cx, A.Size.cy, A.BitmapDC, 0, 0, SRCCOPY);
    }
    W.StepPending = 0;
}

TBarAnimationState PopupAnimationState() noexcept {
    const TAnimation& A = gAnimation;
    if (!A.Active)
        return {};
    return {A.Worker.Wnd, A.Blend, A.Worker.CurStep};
}
