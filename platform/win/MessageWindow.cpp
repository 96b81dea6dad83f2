// Message-only windows of classes registered on first use.
#include "platform/win/MessageWindow.h"

HWND CreateMessageWindow(const char* ClassName, WNDPROC Procedure, void* Object) {
    HINSTANCE Instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA Class{};
    if (!::GetClassInfoA(Instance, ClassName, &Class)) {
        Class.lpfnWndProc = Procedure;
        Class.hInstance = Instance;
        Class.lpszClassName = ClassName;
        // A class that cannot be registered leaves the window unmade, which its maker reports.
        ::RegisterClassA(&Class);
    }
    HWND Window = ::CreateWindowExA(0, ClassName, "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Instance, nullptr);
    if (Window && Object)
        ::SetWindowLongPtrA(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Object));
    return Window;
}
