// The editor's scroll bars: their ranges, pages and positions from a narrow view of the editor's state, a
// vertical range scaled down for long texts, their arrows, and no system call when nothing would change.
#pragma once

#include "editor/SrcEditTextBuffer.h"
#include "platform/win/WinApi.h"

#include <array>

// What the scroll bars show of the editor.
struct TSrcScrollView {
    HWND Window;
    // The bars the editor has.
    bool Horizontal;
    bool Vertical;
    // eoHideShowScrollbars: a bar with nothing to scroll is hidden rather than disabled.
    bool HideEmpty;
    // eoDisableScrollArrows.
    bool DisableArrows;
    // eoScrollPastEof: the last line may scroll up to the top of the window.
    bool PastEof;
    const TSrcEditStringList& Lines;
    // The columns the view scrolls over.
    int Columns;
    int LeftChar;
    int CharsInWindow;
    int TopLine;
    int LinesInWindow;
};

class TSrcScrollBarUpdater {
public:
    static constexpr int MaxScrollRange = 32767;

    void Update(const TSrcScrollView& View);
    // The top line a thumb position of the vertical bar stands for.
    static int LineAtThumb(const TSrcScrollView& View, int Position);
    // A new window of the editor starts with empty bars, whatever the old one was given.
    void Forget() noexcept {
        fHorzScrollBar = {};
        fVertScrollBar = {};
    }

private:
    // EnableScrollBar calls that follow a scroll bar's SetScrollInfo; NoArrowCall leaves a slot unused.
    static constexpr UINT NoArrowCall = ~0u;
    using TScrollArrowCalls = std::array<UINT, 2>;
    // What a scroll bar was last given. Each system call repaints the bar, which costs milliseconds per
    // keystroke, so an update that would change nothing makes none.
    struct TScrollBarSetting {
        HWND Window = nullptr;
        UINT Mask = 0;
        int Min = 0;
        int Max = 0;
        UINT Page = 0;
        int Pos = 0;
        TScrollArrowCalls Arrows{NoArrowCall, NoArrowCall};
        friend bool operator==(const TScrollBarSetting&, const TScrollBarSetting&) = default;
        // A bar whose whole range fits in its page shows no thumb, whatever its range and position.
        bool ShowsThumb() const noexcept { return Window && static_cast<long long>(Max) - Min + 1 > Page; }
    };
    // How the vertical bar maps lines: one position per line, scaled down to MaxScrollRange when there are
    // more. Positions counts the lines, and with eoScrollPastEof a window less one line more.
    struct TVertScrollScale {
        int Positions;
        bool Scaled() const noexcept { return Positions > MaxScrollRange; }
        int ToBar(int Line) const;
        int ToLine(int BarPosition) const;
    };
    static TVertScrollScale VertScrollScale(const TSrcScrollView& View);
    void UpdateHorzScrollBar(const TSrcScrollView& View, SCROLLINFO& Info);
    void UpdateVertScrollBar(const TSrcScrollView& View, SCROLLINFO& Info);
    // The arrows of a bar: both enabled while AllEnabled; otherwise both disabled at the start of a view that
    // shows everything, else the arrow towards the start or the end disabled.
    static TScrollArrowCalls ScrollArrowCalls(bool AllEnabled, bool AtStart, bool WholeFits, bool AtEnd) noexcept;
    // With eoHideShowScrollbars a bar with nothing to scroll gets a range that hides it.
    static void HideEmptyScrollRange(const TSrcScrollView& View, SCROLLINFO& Info) noexcept;
    static void ApplyScrollBar(HWND Window, int Bar, const SCROLLINFO& Info, TScrollArrowCalls Arrows,
                               TScrollBarSetting& Applied);
    // Sets a bar that shows a thumb before and after, drawing it again only when the thumb moved or changed size.
    static void SetDrawingIfThumbMoves(HWND Window, int Bar, const SCROLLINFO& Info);
    static bool SameThumb(const SCROLLBARINFO& A, const SCROLLBARINFO& B) noexcept;

    TScrollBarSetting fHorzScrollBar;
    TScrollBarSetting fVertScrollBar;
};
