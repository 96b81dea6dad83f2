// The editor's scroll bars: their ranges, pages and positions, a vertical range scaled down for long texts,
// their arrows, and no system call when nothing would change.
#include "editor/SrcEditScrollBars.h"

#include <algorithm>
#include <iterator>

void TSrcScrollBarUpdater::Update(const TSrcScrollView& View) {
    SCROLLINFO Info{};
    Info.cbSize = sizeof(Info);
    Info.fMask = SIF_ALL;
    if (!View.HideEmpty)
        Info.fMask |= SIF_DISABLENOSCROLL;
    if (View.Horizontal)
        UpdateHorzScrollBar(View, Info);
    if (View.Vertical)
        UpdateVertScrollBar(View, Info);
}

int TSrcScrollBarUpdater::LineAtThumb(const TSrcScrollView& View, int Position) {
    return VertScrollScale(View).ToLine(Position);
}

void TSrcScrollBarUpdater::UpdateHorzScrollBar(const TSrcScrollView& View, SCROLLINFO& Info) {
    const bool DisableArrows = View.DisableArrows;
    const int LeftChar = View.LeftChar;
    const int CharsInWindow = View.CharsInWindow;
    Info.nMin = 1;
    Info.nMax = Max(View.Columns, 1);
    Info.nPage = static_cast<UINT>(Max(CharsInWindow, 0));
    Info.nPos = LeftChar;
    HideEmptyScrollRange(View, Info);
    const int Extra = DisableArrows ? LeftChar : 0;
    const TScrollArrowCalls Arrows = ScrollArrowCalls(
        !DisableArrows &&
        CharsInWindow<Info.nMax, LeftChar <= 1, CharsInWindow + Extra >= Info.nMax, Extra + CharsInWindow> Info.nMax);
    ApplyScrollBar(View.Window, SB_HORZ, Info, Arrows, fHorzScrollBar);
}

TSrcScrollBarUpdater::TVertScrollScale TSrcScrollBarUpdater::VertScrollScale(const TSrcScrollView& View) {
    return {View.Lines.GetCount() + (View.PastEof ? View.LinesInWindow - 1 : 0)};
}

int TSrcScrollBarUpdater::TVertScrollScale::ToBar(int Line) const {
    return Scaled() ? ::MulDiv(MaxScrollRange, Line, Positions) : Line;
}

int TSrcScrollBarUpdater::TVertScrollScale::ToLine(int BarPosition) const {
    return Scaled() ? ::MulDiv(Positions, BarPosition, MaxScrollRange) : BarPosition;
}

void TSrcScrollBarUpdater::UpdateVertScrollBar(const TSrcScrollView& View, SCROLLINFO& Info) {
    const TVertScrollScale Scale = VertScrollScale(View);
    const int TopLine = View.TopLine;
    const int LinesInWindow = View.LinesInWindow;
    Info.nMin = Scale.Scaled() ? 0 : 1;
    Info.nMax = Scale.Scaled() ? MaxScrollRange : Max(1, Scale.Positions);
    Info.nPage = static_cast<UINT>(Scale.ToBar(Max(LinesInWindow, 0)));
    Info.nPos = Scale.ToBar(TopLine);
    HideEmptyScrollRange(View, Info);
    const int Count = View.Lines.GetCount();
    const TScrollArrowCalls Arrows = ScrollArrowCalls(!View.DisableArrows && Count > LinesInWindow, TopLine <= 1,
                                                      Count <= LinesInWindow, Count - TopLine - LinesInWindow + 1 == 0);
    ApplyScrollBar(View.Window, SB_VERT, Info, Arrows, fVertScrollBar);
}

TSrcScrollBarUpdater::TScrollArrowCalls TSrcScrollBarUpdater::ScrollArrowCalls(bool AllEnabled, bool AtStart,
                                                                               bool WholeFits, bool AtEnd) noexcept {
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

void TSrcScrollBarUpdater::HideEmptyScrollRange(const TSrcScrollView& View, SCROLLINFO& Info) noexcept {
    if (View.HideEmpty && Info.nMax == Info.nMin) {
        ++Info.nMax;
        Info.nPos = Info.nMin;
    }
}

void TSrcScrollBarUpdater::ApplyScrollBar(HWND Window, int Bar, const SCROLLINFO& Info, TScrollArrowCalls Arrows,
                                          TScrollBarSetting& Applied) {
    const TScrollBarSetting Wanted{Window, Info.fMask, Info.nMin, Info.nMax, Info.nPage, Info.nPos, Arrows};
    if (Wanted == Applied)
        return;
    // Drawing a themed bar takes some sixty round trips to Wine's server, most of a keystroke's time, so a bar is
    // drawn again only when it shows something new. A change between two settings without a thumb (a text that
    // grows inside the window) shows nothing new; a range grown by a column or a line (a typed letter, Enter)
    // seldom moves a thumb by a pixel.
    const bool SameLook =
        Wanted.Window == Applied.Window && Wanted.Mask == Applied.Mask && Wanted.Arrows == Applied.Arrows;
    if (SameLook && Wanted.ShowsThumb() && Applied.ShowsThumb())
        SetDrawingIfThumbMoves(Window, Bar, Info);
    else
        ::SetScrollInfo(Window, Bar, &Info, !SameLook || Wanted.ShowsThumb() || Applied.ShowsThumb());
    for (UINT Call : Arrows)
        if (Call != NoArrowCall)
            ::EnableScrollBar(Window, Bar, Call);
    Applied = Wanted;
}

void TSrcScrollBarUpdater::SetDrawingIfThumbMoves(HWND Window, int Bar, const SCROLLINFO& Info) {
    const LONG Object = Bar == SB_HORZ ? OBJID_HSCROLL : OBJID_VSCROLL;
    SCROLLBARINFO Before{};
    Before.cbSize = sizeof(Before);
    const bool Measured = ::GetScrollBarInfo(Window, Object, &Before);
    ::SetScrollInfo(Window, Bar, &Info, FALSE);
    SCROLLBARINFO After{};
    After.cbSize = sizeof(After);
    if (Measured && ::GetScrollBarInfo(Window, Object, &After) && SameThumb(Before, After))
        return;
    // No call draws a bar as it stands: its position is set one step aside and back, and the second call draws.
    const int Position = ::GetScrollPos(Window, Bar);
    SCROLLINFO Aside{};
    Aside.cbSize = sizeof(Aside);
    Aside.fMask = SIF_POS;
    Aside.nPos = Position > Info.nMin ? Position - 1 : Position + 1;
    ::SetScrollInfo(Window, Bar, &Aside, FALSE);
    Aside.nPos = Position;
    ::SetScrollInfo(Window, Bar, &Aside, TRUE);
}

bool TSrcScrollBarUpdater::SameThumb(const SCROLLBARINFO& A, const SCROLLBARINFO& B) noexcept {
    return ::EqualRect(&A.rcScrollBar, &B.rcScrollBar) && A.dxyLineButton == B.dxyLineButton &&
           A.xyThumbTop == B.xyThumbTop && A.xyThumbBottom == B.xyThumbBottom &&
           std::equal(std::begin(A.rgstate), std::end(A.rgstate), std::begin(B.rgstate));
}
