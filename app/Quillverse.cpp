// Program start-up for now: one main window and its message loop. The class library's application object
// replaces this once it exists.
#include "platform/win/WinApi.h"

#include <exception>

namespace {

constexpr char kMainWindowClass[] = "TQuillMainWindow";
constexpr char kMainCaption[] = "Quillverse 2";

void ShowError(HWND Wnd, const char* Text) noexcept {
    ::MessageBoxA(Wnd, Text, kMainCaption, MB_OK | MB_ICONERROR);
}

LRESULT HandleMainMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(Wnd, Msg, WParam, LParam);
}

// No exception may cross into the system's dispatcher: it would be lost or end the process without a word.
LRESULT CALLBACK MainWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
    try {
        return HandleMainMessage(Wnd, Msg, WParam, LParam);
    } catch (const std::exception& E) {
        ShowError(Wnd, E.what());
    } catch (...) {
        ShowError(Wnd, "Unknown error");
    }
    return 0;
}

bool RegisterMainWindowClass(HINSTANCE Instance) {
    WNDCLASSEXA Class{};
    Class.cbSize = sizeof(Class);
    Class.lpfnWndProc = MainWindowProc;
    Class.hInstance = Instance;
    Class.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    Class.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    Class.lpszClassName = kMainWindowClass;
    return ::RegisterClassExA(&Class) != 0;
}

int RunMessageLoop() {
    MSG Msg{};
    while (::GetMessageA(&Msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&Msg);
        ::DispatchMessageA(&Msg);
    }
    return static_cast<int>(Msg.wParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int ShowCommand) {
    if (!RegisterMainWindowClass(Instance)) {
        ShowError(nullptr, "Cannot register the main window class.");
        return 1;
    }
    HWND Main = ::CreateWindowExA(0, kMainWindowClass, kMainCaption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  800, 600, nullptr, nullptr, Instance, nullptr);
    if (!Main) {
        ShowError(nullptr, "Cannot create the main window.");
        return 1;
    }
    ::ShowWindow(Main, ShowCommand);
    ::UpdateWindow(Main);
    return RunMessageLoop();
}
