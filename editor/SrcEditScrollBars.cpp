// The editor's scroll bars: their ranges, pages and positions, a vertical range scaled down for long texts,
// their arrows, and no system call when nothing would change.
#include "editor/SrcEdit.h"

void TCustomSrcEdit::UpdateScrollBars() {
    if (!HandleAllocated() || fPaintLock > 0) {
        fStateFlags.Include(sfScrollBarsPending);
        return;
    }
    fStateFlags.Exclude(sfScrollBarsPending);
    if (fScrollBars == ssNone)
        return;
    SCROLLINFO Info{};
    Info.cbSize = sizeof(Info);
    Info.fMask = SIF_ALL;
    if (!fOptions.Contains(eoHideShowScrollbars))
        Info.fMask |= SIF_DISABLENOSCROLL;
    if (fScrollBars == ssHorizontal || fScrollBars == ssBoth)
        UpdateHorzScrollBar(Info);
    if (fScrollBars == ssVertical || fScrollBars == ssBoth)
        UpdateVertScrollBar(Info);
}

void TCustomSrcEdit::UpdateHorzScrollBar(SCROLLINFO& Info) {
    const bool DisableArrows = fOptions.Contains(eoDisableScrollArrows);
    Info.nMin = 1;
    Info.nMax = fOptions.Contains(eoScrollPastEol) ? fMaxLeftChar : Max(fLines->GetLengthOfLongestLine(), 1);
    Info.nPage = static_cast<UINT>(Max(fCharsInWindow, 0));
    Info.nPos = fLeftChar;
    HideEmptyScrollRange(Info);
    const int Extra = DisableArrows ? fLeftChar : 0;
    const TScrollArrowCalls Arrows = ScrollArrowCalls(
        !DisableArrows &&
        fCharsInWindow<Info.nMax, fLeftChar <= 1, fCharsInWindow + Extra >= Info.nMax, Extra + fCharsInWindow> Info
            .nMax);
    ApplyScrollBar(SB_HORZ, Info, Arrows, fHorzScrollBar);
}

TCustomSrcEdit::TVertScrollScale TCustomSrcEdit::VertScrollScale() const {
    return {LineCount() + (fOptions.Contains(eoScrollPastEof) ? fLinesInWindow - 1 : 0)};
}

int TCustomSrcEdit::TVertScrollScale::ToBar(int Line) const {
    return Scaled() ? ::MulDiv(MaxScrollRange, Line, Positions) : Line;
}

int TCustomSrcEdit::TVertScrollScale::ToLine(int BarPosition) const {
    return Scaled() ? ::MulDiv(Positions, BarPosition, MaxScrollRange) : BarPosition;
}

void TCustomSrcEdit::UpdateVertScrollBar(SCROLLINFO& Info) {
    const TVertScrollScale Scale = VertScrollScale();
    Info.nMin = Scale.Scaled() ? 0 : 1;
    Info.nMax = Scale.Scaled() ? MaxScrollRange : Max(1, Scale.Positions);
    Info.nPage = static_cast<UINT>(Scale.ToBar(Max(fLinesInWindow, 0)));
    Info.nPos = Scale.ToBar(fTopLine);
    HideEmptyScrollRange(Info);
    const int Count = LineCount();
    const TScrollArrowCalls Arrows =
        ScrollArrowCalls(!fOptions.Contains(eoDisableScrollArrows) && Count > fLinesInWindow, fTopLine <= 1,
                         Count <= fLinesInWindow, Count - fTopLine - fLinesInWindow + 1 == 0);
    ApplyScrollBar(SB_VERT, Info, Arrows, fVertScrollBar);
}

TCustomSrcEdit::TScrollArrowCalls TCustomSrcEdit::ScrollArrowCalls(bool AllEnabled, bool AtStart, bool WholeFits,
                                                                   bool AtEnd) noexcept {
    if (AllEnabled)
        return {ESB_ENABLE_BOTH, NoArrowCall};
    if (AtStart && WholeFits)
        return {ESB_DISABLE_BOTH, NoArrowCall};
    if (AtStart)
        return {ESB_ENABLE_BOTH, ESB_DISABLE_LTUP};
    if (AtEnd)
        return {ESB_ENABLE_BOTH, ESB_DISABLE_RTDN};
    return {ESB_ENABLE_BOTH, NoArrowCall};
}

void TCustomSrcEdit::HideEmptyScrollRange(SCROLLINFO& Info) const noexcept {
    if (fOptions.Contains(eoHideShowScrollbars) && Info.nMax == Info.nMin) {
        ++Info.nMax;
        Info.nPos = Info.nMin;
    }
}

void TCustomSrcEdit::ApplyScrollBar(int Bar, const SCROLLINFO& Info, TScrollArrowCalls Arrows,
                                    TScrollBarSetting& Applied) {
    const TScrollBarSetting Wanted{fHandle, Info.fMask, Info.nMin, Info.nMax, Info.nPage, Info.nPos, Arrows};
    if (Wanted == Applied)
        return;
    ::SetScrollInfo(fHandle, Bar, &Info, TRUE);
    for (UINT Call : Arrows)
        if (Call != NoArrowCall)
            ::EnableScrollBar(fHandle, Bar, Call);
    Applied = Wanted;
}
