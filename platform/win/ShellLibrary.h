// What windows and pictures need of the shell library without loading it: the library is imported at its first
// call, and a start (with its own imports, two more libraries) calls nothing else in it.
#pragma once

#include "platform/win/WinApi.h"

// Lets Window take files dropped on it (WM_DROPFILES), or stops it; the shell's DragAcceptFiles sets the same style.
void AcceptDroppedFiles(HWND Window, bool Accept);

// The shell library for reading its resources (icons, bitmaps): the loaded library, or else its file opened as
// resources only, once for the process.
HMODULE ShellResources();
