// Hidden windows that only receive messages: the timers', the main thread's call queue, the clipboard's owner.
#pragma once

#include "platform/win/WinApi.h"

// A message-only window of the calling thread whose messages go to Procedure, of the class ClassName (registered
// with Procedure the first time); nullptr when it cannot be made. Object, when given, is kept with the window for
// Procedure (MessageWindowObject). It is a pop-up: a window that is neither a child nor a pop-up counts as a main
// window with a caption, and Wine then asks for its size limits and the monitor it would stand on (each a reading
// of the display settings, three server requests) while it is made, although it is never shown.
HWND CreateMessageWindow(const char* ClassName, WNDPROC Procedure, void* Object = nullptr);

// The object kept with a message window, or null (also for a message that comes while the window is made).
template <class T> T* MessageWindowObject(HWND Window) {
    return reinterpret_cast<T*>(::GetWindowLongPtrA(Window, GWLP_USERDATA));
}
