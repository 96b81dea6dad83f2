// The shell library's style for dropped files and its resources, without loading the library.
#include "platform/win/ShellLibrary.h"

void AcceptDroppedFiles(HWND Window, bool Accept) {
    const LONG_PTR Style = ::GetWindowLongPtrA(Window, GWL_EXSTYLE);
    const LONG_PTR Wanted = Accept ? Style | WS_EX_ACCEPTFILES : Style & ~LONG_PTR{WS_EX_ACCEPTFILES};
    if (Wanted != Style)
        ::SetWindowLongPtrA(Window, GWL_EXSTYLE, Wanted);
}

HMODULE ShellResources() {
    static const HMODULE Module = [] {
        if (HMODULE Loaded = ::GetModuleHandleA("shell32.dll"))
            return Loaded;
        return ::LoadLibraryExA("shell32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }();
    return Module;
}
