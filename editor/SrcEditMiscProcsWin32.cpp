// The editor's free routines that draw: the opaque rectangle fill.
#include "editor/SrcEditMiscProcs.h"

#include "platform/win/WinApi.h"

bool FillRectOpaque(HDC DC, const TRect& Rect) {
    const RECT Area{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
    return ::ExtTextOutA(DC, 0, 0, ETO_OPAQUE, &Area, nullptr, 0, nullptr) != FALSE;
}
