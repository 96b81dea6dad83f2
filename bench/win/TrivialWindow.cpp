// A trivial Win32 program for the start-up figures: one window, shown; at its first paint it prints the
// milliseconds since the process was created and ends.
#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace {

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
    if (Message == WM_PAINT) {
        PAINTSTRUCT Paint;
        ::BeginPaint(Window, &Paint);
        ::TextOutA(Paint.hdc, 10, 10, "Hello", 5);
        ::EndPaint(Window, &Paint);
        std::printf("%.3f\n", MillisecondsSinceCreation());
        std::fflush(stdout);
        ::ExitProcess(0);
    }
    return ::DefWindowProcA(Window, Message, WParam, LParam);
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
    while (::GetMessageA(&Message, nullptr, 0, 0) > 0)
        ::DispatchMessageA(&Message);
    return 0;
}
