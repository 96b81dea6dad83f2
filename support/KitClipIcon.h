// Icons on the clipboard: a private clipboard format through which icons are pasted as pictures.
#pragma once

#include "platform/win/WinApi.h"

// The format, registered with the picture class for icons when the program starts.
UINT IconClipboardFormat() noexcept;
