// The names of files dropped on a window, read from the drop handle of WM_DROPFILES at any length.
#pragma once

#include "platform/core/Strings.h"
#include "platform/win/WideText.h"
#include "platform/win/WinApi.h"

#include <shellapi.h>
#include <vector>

// Every name in the drop's order, in the code page with word of whether it held the name; the handle is released
// (DragFinish) before this returns, also on failure.
std::vector<TNarrowText> TakeDroppedFileNames(HDROP Drop);
