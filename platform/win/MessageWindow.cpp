#include "platform/win/MessageWindow.h"

HWND CreateMessageWindow(const char* ClassName) {
    return ::CreateWindowExA(0, ClassName, "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleA(nullptr),
                             nullptr);
}
