// The dock's row arrangement and the drag and frame geometry of dockable windows, as plain arithmetic.
#include "toolbars/BarDockLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Computes A * B / C, rounded to nearest with halves away from zero. 7 * 3 / 2 gives (21 + 1) / 2
// = 11, and -7 * 3 / 2 gives -11. The 64-bit product cannot overflow; a zero divisor yields -1.
int MulDivRounded(int A, int B, int C) noexcept {
    if (C == 0)
        return -1;
    const std::int64_t Product = static_cast<std::int64_t>(A) * B;
    const std::int64_t Half = std::abs(static_cast<std::int64_t>(C)) / 2;
    const bool Negative = (Product < 0) != (C < 0);
    const std::int64_t Magnitude = (std::abs(Product) + Half) / std::abs(static_cast<std::int64_t>(C));
    return static_cast<int>(Negative ? -Magnitude : Magnitude);
}

// --- Drag handle ---------------------------------------------------------------------------------------------

namespace {

// By style in declaration order (dhDouble, dhNone, dhSingle), without and with the docked close button.
constexpr int HandleWidths[2][3] = {{9, 0, 6}, {14, 14, 14}};
constexpr int GripOffsets[2][3] = {{4, 2, 3}, {5, 2, 7}};

} // namespace

// The style serves directly as a column index, so the tables depend on the order of the
// enumeration.
int DragHandleWidth(TBarDragHandleStyle Style, bool CloseButtonWhenDocked) noexcept {
    return HandleWidths[CloseButtonWhenDocked ? 1 : 0][Style];
}

int DragHandleGripOffset(TBarDragHandleStyle Style, bool CloseButtonWhenDocked) noexcept {
    return GripOffsets[CloseButtonWhenDocked ? 1 : 0][Style];
}

// The 4 is two pixels of border on either side. The handle adds to the dock's long direction:
// dhDouble without a close button gives 13 by 4 on a horizontal dock and 4 by 13 on a vertical
// one.
TSize DockedNCSize(bool Vertical, bool DockAllowsDrag, TBarDragHandleStyle Style, bool CloseButtonWhenDocked) noexcept {
    TSize Size{4, 4};
    if (DockAllowsDrag)
        (Vertical ? Size.cy : Size.cx) += DragHandleWidth(Style, CloseButtonWhenDocked);
    return Size;
}

TRect DockedClientRect(const TRect& Window, bool Vertical, bool DockAllowsDrag, TBarDragHandleStyle Style,
                       bool CloseButtonWhenDocked) noexcept {
    const int Handle = DockAllowsDrag ? DragHandleWidth(Style, CloseButtonWhenDocked) : 0;
    TRect Client{Window.Left + 2 + (Vertical ? 0 : Handle), Window.Top + 2 + (Vertical ? Handle : 0), Window.Right - 2,
                 Window.Bottom - 2};
    // A window smaller than its borders and handle gets an empty client area rather than an
    // inverted one.
    Client.Right = std::max(Client.Right, Client.Left);
    Client.Bottom = std::max(Client.Bottom, Client.Top);
    return Client;
}

TRect DockedCloseButtonRect(bool Vertical, int ClientWidth, TBarDragHandleStyle Style) noexcept {
    // With the close button every style is 14 wide, so the side is 11. On a vertical dock with a
    // client width of 100 the button spans 91 to 102, at the right end of the handle.
    const int Side = DragHandleWidth(Style, true) - 3;
    return Vertical ? Bounds(ClientWidth + 2 - Side, 3, Side, Side) : Bounds(3, 2, Side, Side);
}

// --- Arrangement ---------------------------------------------------------------------------------------------

namespace {

struct TWorkRecord {
    int Index;      // into the input
    int Row;        // -1 when not visible on the dock
    int VirtualRow; // the wanted row, kept for invisible windows too
    // Free space kept in front of the window; PlaceRow may take it away again.
    int Gap = 0;
    int FullLength = 0;
    int MinimumLength = 0;
    int Length = 0;
    // How far the window wants to start before the wanted end of its predecessor. It decides which
    // chevron windows give way first.
    int Overlap = 0;
    int Position;
    int ShrinkKind = ShrinkKindNone;
};

// Works on one input and is used once. Sorting fixes the order, then full-size and new-row windows
// are separated, empty rows closed, and the remaining rows filled from the top, with wrapped
// windows pushed into further rows.
class TRowArranger {
public:
    explicit TRowArranger(const TDockArrangeInput& Input) : fInput(Input) {}

    TDockArrangement Run();

private:
    const TDockArrangeWindow& Source(const TWorkRecord& R) const {
        return fInput.Windows[static_cast<std::size_t>(R.Index)];
    }
    bool IsDragged(const TWorkRecord& R) const noexcept { return R.Index == fInput.Dragged; }
    void SortRecords();
    // Every record from First on whose row or wanted row is at or after Row moves one row down.
    void PushRowsDown(std::size_t First, int Row, const TWorkRecord* Except);
    void GiveOwnRows();
    void CloseEmptyRows();
    void ArrangeRow(int Row);
    void PlaceRow(std::vector<TWorkRecord*>& InRow, int Overflow);

    const TDockArrangeInput& fInput;
    // ArrangeRow and PlaceRow hold pointers into this vector, so it must not grow or be reordered
    // after SortRecords.
    std::vector<TWorkRecord> fRecords; // in sorted order
    int fHighestRow = -1;
    bool fDraggedInOverflowingSharedRow = false;
};

void TRowArranger::SortRecords() {
    std::vector<int> Order(fInput.Windows.size());
    for (std::size_t I = 0; I < Order.size(); ++I)
        Order[I] = static_cast<int>(I);
    // The stable sort keeps windows with equal row and position in input order.
    std::stable_sort(Order.begin(), Order.end(), [this](int A, int B) {
        const auto& WA = fInput.Windows[static_cast<std::size_t>(A)];
        const auto& WB = fInput.Windows[static_cast<std::size_t>(B)];
        return WA.DockRow != WB.DockRow ? WA.DockRow < WB.DockRow : WA.DockPos < WB.DockPos;
    });
    // A window pushed along its row keeps its place in the list, so that it never passes its neighbours.
    if (fInput.KeepDraggedIndex && fInput.Dragged >= 0 && fInput.Dragged < static_cast<int>(Order.size())) {
        // With windows 0, 1, 2 and window 1 dragged, a sorted order of 1, 0, 2 becomes 0, 2 and
        // then 0, 1, 2. An index equal to the shortened size inserts at the end.
        Order.erase(std::find(Order.begin(), Order.end(), fInput.Dragged));
        Order.insert(Order.begin() + fInput.Dragged, fInput.Dragged);
    }
    for (int Index : Order) {
        const auto& W = fInput.Windows[static_cast<std::size_t>(Index)];
        fRecords.push_back(
            {.Index = Index, .Row = W.Visible ? W.DockRow : -1, .VirtualRow = W.DockRow, .Position = W.DockPos});
        // Hidden windows count too, so their wanted rows take part in the numbering.
        fHighestRow = std::max(fHighestRow, W.DockRow);
    }
}

void TRowArranger::PushRowsDown(std::size_t First, int Row, const TWorkRecord* Except) {
    for (std::size_t I = First; I < fRecords.size(); ++I) {
        TWorkRecord& R = fRecords[I];
        if (&R == Except)
            continue;
        // Hidden windows have Row -1 and stay there, since the rows passed in start at 0; just
        // their wanted row moves.
        if (R.Row >= Row)
            ++R.Row;
        if (R.VirtualRow >= Row)
            ++R.VirtualRow;
    }
    ++fHighestRow;
}

void TRowArranger::GiveOwnRows() {
    // The window keeps its row number and the others from that row on move down. With A and B in
    // row 0 and C in row 1, isolating B leaves B in 0 and puts A in 1 and C in 2.
    auto Isolate = [this](TWorkRecord& R) {
        const bool Shared = std::any_of(fRecords.begin(), fRecords.end(), [&R](const TWorkRecord& Other) {
            return &Other != &R && Other.VirtualRow == R.VirtualRow;
        });
        if (Shared)
            PushRowsDown(0, R.VirtualRow, &R);
    };
    // The one-row limit drops requests for a new row, while full-size windows are still isolated
    // below.
    if (!fInput.LimitToOneRow)
        for (TWorkRecord& R : fRecords)
            if (Source(R).NewRow)
                Isolate(R);
    for (TWorkRecord& R : fRecords)
        if (Source(R).FullSize)
            Isolate(R);
}

void TRowArranger::CloseEmptyRows() {
    // Row does not advance after a removal, because the next row has just moved into its number.
    // Rows 0, 2, 3 become 0, 1, 2. A row wanted by a hidden window counts as used.
    for (int Row = 0; Row <= fHighestRow;) {
        const bool Used =
            std::any_of(fRecords.begin(), fRecords.end(), [Row](const TWorkRecord& R) { return R.VirtualRow == Row; });
        if (Used) {
            ++Row;
            continue;
        }
        for (TWorkRecord& R : fRecords) {
            if (R.Row > Row)
                --R.Row;
            if (R.VirtualRow > Row)
                --R.VirtualRow;
        }
        --fHighestRow;
    }
}

void TRowArranger::ArrangeRow(int Row) {
    const int Available = fInput.AvailableLength;
    std::vector<TWorkRecord*> InRow;
    int Needed = 0;
    int Total = 0;
    for (std::size_t I = 0; I < fRecords.size(); ++I) {
        TWorkRecord& R = fRecords[I];
        if (R.Row != Row)
            continue;
        const TDockArrangeWindow& W = Source(R);
        R.FullLength = W.FullLength;
        R.Length = R.FullLength;
        R.ShrinkKind = W.ShrinkKind;
        R.MinimumLength = std::min(W.MinimumLength, R.FullLength);
        // A chevron window counts with its minimum length, as it can shrink to stay in the row.
        // WrapAtFullLength makes it count in full, so the row breaks earlier.
        Needed += R.ShrinkKind == ShrinkKindChevron && !fInput.WrapAtFullLength ? R.MinimumLength : R.FullLength;
        // The first window stays even when it is too long, so a wrap leaves at least one window
        // behind. With 300 available and lengths 120, 120 and 100 that cannot shrink, the sum
        // reaches 340 and the third window moves on.
        if (!InRow.empty() && Needed > Available && !fInput.LimitToOneRow) {
            // This window, the rest of its row and the rows after it move down. The highest row
            // grows with them, so the loop in Run also reaches the new row.
            PushRowsDown(I, Row, nullptr);
            break;
        }
        Total += R.FullLength;
        InRow.push_back(&R);
    }
    if (!InRow.empty())
        PlaceRow(InRow, Total - Available);
}

// Overflow is the sum of full lengths minus the room, negative when space is left. Wanted
// positions first become gaps and overlaps, then gaps and lengths are trimmed to fit, and
// positions are finally summed up from the left.
void TRowArranger::PlaceRow(std::vector<TWorkRecord*>& InRow, int Overflow) {
    const int Available = fInput.AvailableLength;
    const std::size_t Count = InRow.size();

    // Desired positions, gaps and overlaps.
    int End = 0, MinimumSum = 0, Shift = 0, PreviousDesiredEnd = 0;
    int DraggedDesired = 0;
    std::ptrdiff_t DraggedAt = -1;
    std::vector<int> EndBefore(Count, 0);
    for (std::size_t I = 0; I < Count; ++I) {
        TWorkRecord& R = *InRow[I];
        const TDockArrangeWindow& W = Source(R);
        int Desired = R.Position + Shift;
        if (End == 0 && (W.FullSize || W.Stretch))
            Desired = 0;
        if (IsDragged(R)) {
            DraggedDesired = Desired;
            DraggedAt = static_cast<std::ptrdiff_t>(I);
        }
        // A window cannot start before the point its predecessors reach at their minimum lengths.
        // DraggedDesired was taken beforehand and keeps the unrestricted wish.
        Desired = std::max(Desired, MinimumSum);
        EndBefore[I] = End;
        // After a window ending at 100, a wish for 130 gives a gap of 30. A wish for 80 gives no
        // gap, but an overlap of 20 below. An overflowing row records no gaps and shifts the later
        // wishes instead.
        if (Desired > End) {
            if (Overflow > 0)
                Shift += Desired - End;
            else
                R.Gap = Desired - End;
            End = Desired;
        }
        if (I > 0 && Desired < PreviousDesiredEnd)
            R.Overlap = PreviousDesiredEnd - Desired;
        End += R.Length;
        PreviousDesiredEnd = Desired + R.Length;
        MinimumSum += R.MinimumLength;
    }

    // A window dragged back over its left neighbour takes the room of the gaps before it; the window after it
    // gets that room back, so that it stays where it was.
    if (Overflow < 0 && DraggedAt > 0) {
        const auto D = static_cast<std::size_t>(DraggedAt);
        // Say the window before the dragged one has a gap of 40 and ends at 120, and the dragged
        // one wants 100. The excess of 20 halves that gap, and the window after the dragged one
        // gets 20 more.
        int Excess = EndBefore[D] - DraggedDesired;
        int Taken = 0;
        for (std::size_t J = D; J-- > 0 && Excess > 0;) {
            const int Take = std::min(InRow[J]->Gap, Excess);
            InRow[J]->Gap -= Take;
            Excess -= Take;
            Taken += Take;
        }
        if (D + 1 < Count)
            InRow[D + 1]->Gap += Taken;
    }

    // The row ends no later than the dock: gaps close from the last window backwards.
    int RowEnd = 0;
    for (TWorkRecord* R : InRow)
        RowEnd += R->Gap + R->Length;
    // With 300 available, a row end of 330, a last gap of 10 and one of 40 before it, the last gap
    // closes and the other shrinks to 20.
    for (std::size_t J = Count; J-- > 0 && RowEnd > Available;) {
        const int Take = std::min(InRow[J]->Gap, RowEnd - Available);
        InRow[J]->Gap -= Take;
        RowEnd -= Take;
    }

    if (Overflow > 0) {
        int Remaining = Overflow;
        // This flag goes out with the result and tells the caller that the dragged window shares a
        // row that is too long.
        if (DraggedAt >= 0 && Count >= 2)
            fDraggedInOverflowingSharedRow = true;
        // A window that overlaps chevron windows before it pushes them behind their chevrons first.
        for (std::size_t I = 0; I < Count && Remaining > 0; ++I) {
            // The overlap limits how much this window may push away, working from its nearest
            // neighbour to the left. The dragged window stops the push, so nothing beyond it
            // shrinks on this account.
            int Amount = std::min(InRow[I]->Overlap, Remaining);
            for (std::size_t J = I; J-- > 0 && Amount > 0;) {
                TWorkRecord& Before = *InRow[J];
                if (IsDragged(Before))
                    break;
                if (Before.ShrinkKind != ShrinkKindChevron)
                    continue;
                const int Take = std::min(Amount, Before.Length - Before.MinimumLength);
                Before.Length -= Take;
                Amount -= Take;
                Remaining -= Take;
            }
        }
        // What is still too long comes off the last windows first, none going below its minimum. A
        // wrapping window shrinks just when it is alone in the row. If no window can give more,
        // the row stays too long.
        for (std::size_t J = Count; J-- > 0 && Remaining > 0;) {
            TWorkRecord& R = *InRow[J];
            if (R.ShrinkKind == ShrinkKindNone || (R.ShrinkKind == ShrinkKindWrap && Count > 1))
                continue;
            const int Take = std::min(Remaining, R.Length - R.MinimumLength);
            R.Length -= Take;
            Remaining -= Take;
        }
    }

    // Final positions.
    int Running = 0;
    for (std::size_t I = 0; I < Count; ++I) {
        TWorkRecord& R = *InRow[I];
        const TDockArrangeWindow& W = Source(R);
        if (W.FullSize || W.Stretch) {
            R.Length += R.Gap;
            R.Gap = 0;
        }
        // A stretching window also takes the gap in front of its successor, or the rest of the
        // dock if it is last. The gap must be zeroed before the successor's turn, or it would
        // count twice.
        if (W.Stretch) {
            if (I + 1 < Count) {
                R.Length += InRow[I + 1]->Gap;
                InRow[I + 1]->Gap = 0;
            } else
                R.Length = std::max(R.Length, Available - Running);
        }
        if (W.FullSize)
            R.Length = std::max(R.Length, Available);
        // Running is the end of the previous window, so after this step windows in a row do not
        // overlap.
        R.Position = Running + R.Gap;
        Running = R.Position + R.Length;
    }
}

TDockArrangement TRowArranger::Run() {
    SortRecords();
    GiveOwnRows();
    CloseEmptyRows();
    // The bound is read anew on each pass, as ArrangeRow can add rows.
    for (int Row = 0; Row <= fHighestRow; ++Row)
        ArrangeRow(Row);

    TDockArrangement Result;
    Result.Windows.resize(fInput.Windows.size());
    Result.RowCount = fHighestRow + 1;
    Result.DraggedInOverflowingSharedRow = fDraggedInOverflowingSharedRow;
    std::vector<int> InRowCount(static_cast<std::size_t>(std::max(fHighestRow + 1, 0)), 0);
    // Result.Windows follows the input order and Result.Order the sorted one. A hidden window
    // keeps its wanted row but gets length 0 and no place in the count of its row.
    for (const TWorkRecord& R : fRecords) {
        Result.Order.push_back(R.Index);
        TDockArrangedWindow& Out = Result.Windows[static_cast<std::size_t>(R.Index)];
        Out.Row = R.VirtualRow;
        Out.Position = R.Position;
        Out.Length = R.Row >= 0 ? R.Length : 0;
        if (R.Row >= 0)
            Out.RowOrder = InRowCount[static_cast<std::size_t>(R.Row)]++;
    }
    return Result;
}

} // namespace

TDockArrangement ArrangeDockRows(const TDockArrangeInput& Input) {
    return TRowArranger(Input).Run();
}

int DockRowThickness(const std::vector<int>& ClientThicknesses) noexcept {
    const int Largest =
        ClientThicknesses.empty() ? 0 : *std::max_element(ClientThicknesses.begin(), ClientThicknesses.end());
    // The 4 covers the two-pixel borders on both sides. A row without content stays at 0 instead
    // of showing a bare border.
    return Largest != 0 ? Largest + 4 : 0;
}

// --- Dragging ------------------------------------------------------------------------------------------------------

TRect DragOutline(TPoint Cursor, const TDragGrab& Grab, TSize TargetSize) noexcept {
    // The cursor keeps its relative place in the outline when the size changes. Grabbed at 50 in a
    // width of 101, a target 201 wide starts 200 * 50 / 100 = 100 pixels left of the cursor.
    const int Left = Cursor.X - MulDivRounded(TargetSize.cx - 1, Grab.Offset.X, Grab.OuterSize.cx - 1);
    const int Top = Cursor.Y - MulDivRounded(TargetSize.cy - 1, Grab.Offset.Y, Grab.OuterSize.cy - 1);
    return Bounds(Left, Top, TargetSize.cx, TargetSize.cy);
}

bool DockTestPasses(bool VerticalDock, const TRect& DockRect, TPoint Cursor, const TDragGrab& Grab,
                    const TRect& Outline) noexcept {
    // The margin of 3 also gives a dock of zero thickness an area six pixels deep that can be hit.
    const TRect D{DockRect.Left - 3, DockRect.Top - 3, DockRect.Right + 3, DockRect.Bottom + 3};
    // H splits a tolerance of 25 by the grab point. Grabbed at the left end, H is 0 and the cursor
    // may be 25 pixels left of the dock but none to the right; at the right end it is the reverse.
    const int H = MulDivRounded(25, Grab.Offset.X, Grab.OuterSize.cx - 1);
    const int V = MulDivRounded(25, Grab.Offset.Y, Grab.OuterSize.cy - 1);
    if (!(D.Left - (25 - H) <= Cursor.X && Cursor.X < D.Right + H))
        return false;
    if (!(D.Top - (25 - V) <= Cursor.Y && Cursor.Y < D.Bottom + V))
        return false;
    // A vertical dock is stricter: the cursor must lie within its height, without the tolerance V.
    if (VerticalDock && !(D.Top <= Cursor.Y && Cursor.Y < D.Bottom))
        return false;
    const bool Meets = std::max(Outline.Left, D.Left) < std::min(Outline.Right, D.Right) &&
                       std::max(Outline.Top, D.Top) < std::min(Outline.Bottom, D.Bottom);
    return Meets;
}

// In a shared row 24 thick, a centre below 6 opens a new row before it, 6 to 17 joins it, and from
// 18 on the next row's test decides. A full-size row or window allows no joining, so the border
// lies at 12.
TDockRowChoice ChooseDockRow(const std::vector<int>& RowSizes, int Centre, bool DraggedFullSize) noexcept {
    int Offset = 0;
    for (std::size_t Row = 0; Row < RowSizes.size(); ++Row) {
        const int Size = RowSizes[Row] & 0xFFFF;
        // An empty row takes no room but keeps its number, so the row returned still matches the
        // dock's numbering.
        if (Size == 0)
            continue;
        const bool Half = (RowSizes[Row] & 0x10000) != 0 || DraggedFullSize;
        const int Part = Half ? Size / 2 : Size / 4;
        if (Centre < Offset + Part)
            return {static_cast<int>(Row), true};
        if (!Half && Centre < Offset + Size - Part)
            return {static_cast<int>(Row), false};
        Offset += Size;
    }
    // Past the last row the window gets a new row at the end; a dock without rows gives row 0.
    return {static_cast<int>(RowSizes.size()), true};
}

// --- Floating frame ------------------------------------------------------------------------------------------------

TRect FloatingCaptionRect(const TFloatingFrameGeometry& Frame, int CaptionHeight, bool MinusCloseButton) noexcept {
    TRect R{Frame.Border.X, Frame.Border.Y, Frame.Width - Frame.Border.X, Frame.Border.Y + CaptionHeight};
    if (MinusCloseButton)
        R.Right -= CaptionHeight;
    return R;
}

TRect FloatingCloseButtonRect(const TFloatingFrameGeometry& Frame, int CaptionHeight) noexcept {
    // The button is a square as wide as the caption is high, at the right end. It is the same
    // strip that FloatingCaptionRect leaves out with MinusCloseButton.
    const TRect Caption = FloatingCaptionRect(Frame, CaptionHeight, false);
    return {Caption.Right - CaptionHeight, Caption.Top, Caption.Right, Caption.Bottom};
}

namespace {

// The sizing code of an edge, turned into a corner code near the ends of the edge.
int EdgeWithCorners(int Along, int Extent, int CornerSize, int Edge, int NearCorner, int FarCorner) noexcept {
    // On an edge shorter than two corners the near one wins, because it is tested first.
    if (Along < CornerSize)
        return NearCorner;
    if (Along >= Extent - CornerSize)
        return FarCorner;
    return Edge;
}

} // namespace

int FloatingFrameHitTest(const TFloatingFrameGeometry& Frame, int CaptionHeight, TPoint P) noexcept {
    // The caption is tested before the edges and works on frames that cannot be resized too.
    if (Frame.ShowCaption && FloatingCaptionRect(Frame, CaptionHeight, false).Contains(P))
        return Frame.CloseButton && FloatingCloseButtonRect(Frame, CaptionHeight).Contains(P) ? HitCloseButton
                                                                                              : HitFloatingCaption;
    if (!Frame.Resizable)
        return 0;
    const TPoint B = Frame.Border;
    const bool OnLeft = P.X >= 0 && P.X < B.X;
    // The right and bottom zones are one pixel wider than the left and top ones: with a width of
    // 200 and a border of 4 they cover 195 to 199 against 0 to 3.
    const bool OnRight = P.X >= Frame.Width - B.X - 1 && P.X < Frame.Width;
    const bool OnTop = P.Y >= 0 && P.Y < B.Y;
    const bool OnBottom = P.Y >= Frame.Height - B.Y - 1 && P.Y < Frame.Height;
    if (Frame.ResizeCorners) {
        // A caption of 16 and a border of 4 make corners 20 long: on a frame 100 high, the left
        // edge gives top left above 20 and bottom left from 80 on.
        const int Corner = CaptionHeight + B.X;
        if (OnLeft)
            return EdgeWithCorners(P.Y, Frame.Height, Corner, HitSizeLeft, HitSizeTopLeft, HitSizeBottomLeft);
        if (OnRight)
            return EdgeWithCorners(P.Y, Frame.Height, Corner, HitSizeRight, HitSizeTopRight, HitSizeBottomRight);
        if (OnTop)
            return EdgeWithCorners(P.X, Frame.Width, Corner, HitSizeTop, HitSizeTopLeft, HitSizeTopRight);
        if (OnBottom)
            return EdgeWithCorners(P.X, Frame.Width, Corner, HitSizeBottom, HitSizeBottomLeft, HitSizeBottomRight);
        return 0;
    }
    // Without corner codes, top and bottom come first, so a point in a corner resizes the height.
    if (OnTop)
        return HitSizeTop;
    if (OnBottom)
        return HitSizeBottom;
    if (OnLeft)
        return HitSizeLeft;
    if (OnRight)
        return HitSizeRight;
    return 0;
}
