// Puts back, at the end of a scope, what painting code changes on a device context directly instead of through its
// canvas: text and background colours and the clip region. (Objects selected directly use TSelectedObject.)
#pragma once

#include "platform/core/ScopeGuard.h"
#include "platform/win/WinApi.h"

namespace detail {
struct TRestoreColoursAndClip {
    HDC DC;
    COLORREF TextColor;
    COLORREF BackColor;
    HRGN Clip;
    void operator()() const noexcept {
        ::SetTextColor(DC, TextColor);
        ::SetBkColor(DC, BackColor);
        ::SelectClipRgn(DC, Clip);
        if (Clip)
            ::DeleteObject(Clip);
    }
};

inline TRestoreColoursAndClip SaveColoursAndClip(HDC DC) noexcept {
    TRestoreColoursAndClip Saved{DC, ::GetTextColor(DC), ::GetBkColor(DC), ::CreateRectRgn(0, 0, 0, 0)};
    // GetClipRgn answers 0 when the context has no clip region: that is what comes back then.
    if (Saved.Clip && ::GetClipRgn(DC, Saved.Clip) != 1) {
        ::DeleteObject(Saved.Clip);
        Saved.Clip = nullptr;
    }
    return Saved;
}
} // namespace detail

class TDCStateGuard : public TScopeGuard<detail::TRestoreColoursAndClip> {
public:
    explicit TDCStateGuard(HDC DC) noexcept : TScopeGuard(detail::SaveColoursAndClip(DC)) {}
};
