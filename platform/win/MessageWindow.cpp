// Message-only windows of classes registered on first use.
#include "platform/win/MessageWindow.h"

HWND CreateMessageWindow(const char* ClassName, WNDPROC Procedure) {
    HINSTANCE Instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA Class{};
    if (!::GetClassInfoA(Instance, ClassName, &Class)) {
        Class.lpfnWndProc = Procedure;
        Class.hInstance = Instance;
        Class.lpszClassName = ClassName;
        // A class that cannot be registered leaves the window unmade, which its maker reports.
        ::RegisterClassA(&Class);
    }
    return ::CreateWindowExA(0, ClassName, "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Instance, nullptr);
}
