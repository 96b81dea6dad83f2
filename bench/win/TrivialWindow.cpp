// A trivial Win32 program for the start-up and typing figures: one window that shows a line of text. It prints
// the milliseconds from its process's creation to its first paint; with --keys N it then takes N typed
// characters (each one added to the line, which is painted again; Backspace takes one away) and prints the median
// microseconds of one and the slowest key's.
#include "bench/win/PostedKeys.h"

#include "platform/win/WinApi.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string gLine = "Hello";
bool gPainted = false;
const RECT LineArea{10, 10, 390, 30};

double MillisecondsSinceCreation() {
    FILETIME Created, Exited, Kernel, User, Now;
    ::GetProcessTimes(::GetCurrentProcess(), &Created, &Exited, &Kernel, &User);
    ::GetSystemTimeAsFileTime(&Now);
    const auto Ticks = [](const FILETIME& Time) {
        return (static_cast<std::uint64_t>(Time.dwHighDateTime) << 32) | Time.dwLowDateTime;
    };
    return static_cast<double>(Ticks(Now) - Ticks(Created)) / 10000.0;
}

LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    switch (Message) {
    case WM_PAINT: {
        PAINTSTRUCT Paint;
        ::BeginPaint(Window, &Paint);
        const std::size_t Shown = gLine.size() > 40 ? gLine.size() - 40 : 0;
        ::TextOutA(Paint.hdc, LineArea.left, LineArea.top, gLine.c_str() + Shown,
                   static_cast<int>(gLine.size() - Shown));
        ::EndPaint(Window, &Paint);
        gPainted = true;
        return 0;
    }
    case WM_CHAR:
        if (WParam == VK_BACK && !gLine.empty())
            gLine.pop_back();
        else if (WParam != VK_BACK)
            gLine += static_cast<char>(WParam);
        ::InvalidateRect(Window, &LineArea, TRUE);
        return 0;
    default:
        return ::DefWindowProcA(Window, Message, WParam, LParam);
    }
}

void RunQueue() {
    MSG Message;
    while (::PeekMessageA(&Message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&Message);
        ::DispatchMessageA(&Message);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA Class{};
    Class.lpfnWndProc = WindowProc;
    Class.hInstance = Instance;
    Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    Class.lpszClassName = "TrivialWindow";
    ::RegisterClassA(&Class);
    HWND Window = ::CreateWindowA("TrivialWindow", "Trivial", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 400,
                                  300, nullptr, nullptr, Instance, nullptr);
    ::ShowWindow(Window, SW_SHOW);
    ::UpdateWindow(Window);
    MSG Message;
    while (!gPainted && ::GetMessageA(&Message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&Message);
        ::DispatchMessageA(&Message);
    }
    std::printf("%.3f\n", MillisecondsSinceCreation());
    bench::MarkServerTrace("trivial window: start-up");
    if (__argc > 2 && std::strcmp(__argv[1], "--keys") == 0) {
        ::SetFocus(Window);
        RunQueue();
        const bench::TKeystrokeTimes Times =
            bench::KeystrokeMicroseconds(Window, &RunQueue, std::atoi(__argv[2]), "trivial window: keystroke");
        std::printf("%.3f\n%.3f\n", Times.Median, Times.Slowest);
    }
    std::fflush(stdout);
    // The figures are taken: the process ends at once, without the window's shut-down.
    ::ExitProcess(0);
}
