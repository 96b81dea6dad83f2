// TBarView layout: which viewers show, their measures, rows with wrapping and separator breaks, same-width
// items, right alignment, stretching, chevron hiding by priority and the scrolling of too-tall popups; and
// the repaint of a changed layout through one off-screen bitmap.
#include "toolbars/BarItemView.h"

#include "toolbars/Win32Helpers.h"

#include <algorithm>

namespace {

// The size an empty toolbar keeps.
constexpr TPoint EmptyViewSize{23, 22};
// A separator that breaks a row becomes a line this thick.
constexpr int LineSeparatorThickness = 6;

bool IsSeparator(const TBarItemViewer* Viewer) noexcept {
    return Viewer->Item()->StyleFlags().Contains(tbsfSeparator);
}

// A canvas for measuring, on a memory DC like the screen, made once: a DC of the screen itself is a round trip
// to Wine's server at every layout.
class TScreenCanvas {
public:
    TScreenCanvas() {
        // Every instance borrows this one DC, so it is never deleted here. SaveDC records its
        // state, and the destructor restores it for the next layout.
        static const HDC MeasuringDC = ::CreateCompatibleDC(nullptr);
        if (!MeasuringDC)
            throw EOutOfResources("Cannot get the screen device context");
        fState = ::SaveDC(MeasuringDC);
        fCanvas.SetHandle(MeasuringDC);
    }
    ~TScreenCanvas() {
        // The handle is read before the canvas lets go of it, because RestoreDC still needs it.
        // Restoring drops the font selected during this layout.
        const HDC DC = fCanvas.Handle();
        fCanvas.SetHandle(nullptr);
        ::RestoreDC(DC, fState);
    }
    TScreenCanvas(const TScreenCanvas&) = delete;
    TScreenCanvas& operator=(const TScreenCanvas&) = delete;

    TCanvas* Canvas() noexcept { return &fCanvas; }

private:
    int fState = 0;
    TCanvas fCanvas;
};

} // namespace

// One layout pass: a record per viewer, filled step by step and stored into the viewers at the end.
class TBarView::TLayout {
public:
    TLayout(TBarView& View, TBarViewOrientation Orientation, int WrapLength, TPoint& LaidOut)
        : fView(View), fOrientation(Orientation), fVertical(Orientation == tbvoVertical),
          fFloating(Orientation == tbvoFloating), fWrapLength(WrapLength), fLaidOut(LaidOut),
          fRecords(View.fViewers.size()) {}

    // True when the stored positions differ from the previous ones. With CanMoveControls false the
    // pass only measures: no control moves, the viewers keep their stored rectangles, and the
    // result is false.
    bool Run(bool CanMoveControls, int AvailableLength, int ChevronSize, TPoint& UnwrappedSize, int& LineCount);

private:
    // Filled in order: DecideVisibility sets Show, Measure puts a size into Rect, Place turns it
    // into a position, and the later steps stretch, shift or hide it.
    struct TRecord {
        TRect Rect; // Right and Bottom hold the measured size until the viewer is placed
        bool Show = false;
        bool HiddenByChevron = false;
        bool LineSeparator = false;
        bool ClippedByScroll = false;
        bool SameWidth = false;
    };

    TBarItemViewer* Viewer(std::size_t I) const { return fView.fViewers[I].get(); }
    // Along is the direction in which a toolbar row runs and Across the one in which rows stack.
    // Both return references so they can be assigned: Along(fPen) = 0 clears Y in a vertical view
    // and X in the others.
    int& Along(TPoint& P) const noexcept { return fVertical ? P.Y : P.X; }
    int& Across(TPoint& P) const noexcept { return fVertical ? P.X : P.Y; }
    void ShiftAlong(TRect& R, int By) const noexcept { R.Offset(fVertical ? 0 : By, fVertical ? By : 0); }
    void ShiftAcross(TRect& R, int By) const noexcept { R.Offset(fVertical ? By : 0, fVertical ? 0 : By); }
    int AlongSize(const TRect& R) const noexcept { return fVertical ? R.Height() : R.Width(); }
    int AcrossSize(const TRect& R) const noexcept { return fVertical ? R.Width() : R.Height(); }
    // Such viewers run along the row, while the menu-style ones are stacked downwards and widened
    // to the same width.
    bool ToolbarSized(std::size_t I) const {
        return fView.fIsToolbar || Viewer(I)->Item()->EffectiveOptions().Contains(tboToolbarSize);
    }

    void DecideVisibility();
    void HideTrailingSeparators();
    void Measure(bool CanMoveControls);
    int ShownAlongTotal() const;
    int ShownNonSeparators() const;
    bool HideForChevron(int& Total, bool& HidNonControl);
    void Place(std::size_t I);
    bool BreaksRowAt(std::size_t I, int End) const;
    void FinishRow(std::size_t First, std::size_t Last, bool Final);
    void Mirror();
    void ScrollPopup();
    void MoveControls();
    void PlaceChevron(TBarCustomItem* Chevron, int Available, int ChevronSize, bool HidNonControl,
                      bool CanMoveControls);
    bool Store();

    TBarView& fView;
    TBarViewOrientation fOrientation;
    bool fVertical;
    bool fFloating;
    int fWrapLength;
    TPoint& fLaidOut;
    std::vector<TRecord> fRecords;
    TRect fMargins;
    // Placing state.
    TPoint fPen;
    // Index of the first viewer in the current row, meaningful only while fRowOpen is true.
    std::size_t fRowStart = 0;
    bool fRowOpen = false;
    // The greatest width and the greatest height among the viewers placed in the current row;
    // FinishRow aligns to it, and Place advances by it to the next row.
    TPoint fRowSize;
    // Set when a row runs out of room and cleared when a separator becomes a line. While it is
    // set, BreaksRowAt turns the next separator into a line as well, unless the item's style
    // forbids it.
    bool fWrappedSinceBreak = false;
    // Unlike fWrappedSinceBreak, this stays set to the end of the pass.
    bool fEverWrapped = false;
    int fLineCount = 1;
};

bool TBarView::TLayout::Run(bool CanMoveControls, int AvailableLength, int ChevronSize, TPoint& UnwrappedSize,
                            int& LineCount) {
    DecideVisibility();
    Measure(CanMoveControls);
    int Total = ShownAlongTotal();
    // Taken before the chevron hides anything, so the caller learns the length needed to show
    // every item. Margins are not included.
    Along(UnwrappedSize) = Total;

    TBarCustomItem* Chevron = fView.ChevronItem();
    int Available = AvailableLength;
    bool ChevronActive = false;
    bool HidNonControl = false;
    // An AvailableLength below 1 means no limit, and the chevron then stays out of the layout.
    if (Chevron && AvailableLength >= 1 && Total > AvailableLength) {
        ChevronActive = true;
        Available -= ChevronSize;
        // Room for the chevron is set aside first. With three items of 40, AvailableLength 100 and
        // ChevronSize 12, Total is 120 and Available 88; hiding one item gives 80 and the loop
        // stops. The last item that is not a separator stays even when it does not fit.
        while (Total > Available && ShownNonSeparators() > 1 && HideForChevron(Total, HidNonControl)) {
        }
    }
    // The loop can stop right after hiding an item, leaving the separator before it at the end of
    // the row.
    HideTrailingSeparators();
    int Thickest = 0;
    for (const TRecord& Record : fRecords)
        if (Record.Show)
            Thickest = std::max(Thickest, AcrossSize(Record.Rect));
    Across(UnwrappedSize) = Thickest;

    fView.GetMargins(fOrientation, fMargins);
    // Only the right margin is taken off, as the pen already starts after the left one: 100
    // becomes 96 in a floating view. The floor of 1 matters because Place takes 0 as "do not
    // wrap".
    if (fWrapLength > 0)
        fWrapLength = std::max(1, fWrapLength - fMargins.Right);
    fPen = {fMargins.Left, fMargins.Top};
    bool PreviousToolbarSized = false;
    std::size_t LastShown = 0;
    for (std::size_t I = 0; I < fRecords.size(); ++I) {
        if (!fRecords[I].Show)
            continue;
        const bool Sized = ToolbarSized(I);
        // Menu-style items after a row of toolbar-sized ones start below everything.
        if (PreviousToolbarSized && !Sized)
            fPen = {fMargins.Left, fLaidOut.Y};
        Place(I);
        PreviousToolbarSized = Sized;
        LastShown = I;
    }
    // Place finishes a row only when another one starts, so the last row is still open here. An
    // open row means at least one viewer was placed, which makes LastShown valid.
    if (fRowOpen)
        FinishRow(fRowStart, LastShown, true);
    fLaidOut.X += fMargins.Right;
    fLaidOut.Y += fMargins.Bottom;

    // Mirroring needs the final width, margins included, so it waits until every column has been
    // placed.
    if (fVertical)
        Mirror();
    // Scrolling shifts and clips the rectangles, so it must come before MoveControls, which hands
    // them to real controls.
    ScrollPopup();
    if (CanMoveControls)
        MoveControls();
    if (fView.fIsToolbar)
        for (TRecord& Record : fRecords)
            if (Record.Show && Record.LineSeparator) {
                // A line separator spans the whole view, and that length is known only after all
                // rows are laid out.
                if (fVertical)
                    Record.Rect = {Record.Rect.Left, 0, Record.Rect.Right, fLaidOut.Y};
                else
                    Record.Rect = {0, Record.Rect.Top, fLaidOut.X, Record.Rect.Bottom};
            }
    if (ChevronActive)
        PlaceChevron(Chevron, Available, ChevronSize, HidNonControl, CanMoveControls);
    // The order of the operands matters: Store must not run in a measuring pass.
    const bool Changed = CanMoveControls && Store();

    // Nothing was shown, or what was shown has no extent. Only the reported sizes are raised to
    // the minimum; the stored rectangles are not touched.
    if (UnwrappedSize.X == 0 || UnwrappedSize.Y == 0) {
        UnwrappedSize = EmptyViewSize;
        fLaidOut.X = std::max(fLaidOut.X, EmptyViewSize.X);
        fLaidOut.Y = std::max(fLaidOut.Y, EmptyViewSize.Y);
    }
    LineCount = fLineCount;
    return Changed;
}

void TBarView::TLayout::DecideVisibility() {
    TBarCustomItem* Chevron = fView.ChevronItem();
    TBarView* ChevronSource = fView.fChevronParentView;
    // The tests below read HiddenByChevron from the toolbar's viewers, and those flags are current
    // only after the toolbar's own layout.
    if (ChevronSource)
        ChevronSource->ValidatePositions();
    // A separator shows only after something that is not one.
    bool AfterSeparator = true;
    for (std::size_t I = 0; I < fRecords.size(); ++I) {
        TBarItemViewer* V = Viewer(I);
        TBarCustomItem* Item = V->Item();
        // The chevron stays hidden through measuring and placing, so it takes no part in the
        // totals; PlaceChevron shows it at the end if it is needed.
        if (Item == Chevron)
            continue;
        auto* ControlItem = As<TBarControlItem>(Item);
        if (ChevronSource) {
            // A chevron popup shows what the chevron hides in the toolbar, and the separators between.
            if (ControlItem)
                continue;
            // Both views list the same items but may have different numbers of leading viewers in
            // front. With one leading viewer here and none in the toolbar, viewer 3 here
            // corresponds to viewer 2 there.
            const int Index = static_cast<int>(I) - fView.fLeadingCount + ChevronSource->fLeadingCount;
            const bool Hidden =
                Index >= 0 && Index < ChevronSource->ViewerCount() && ChevronSource->Viewers(Index)->HiddenByChevron();
            if (!Hidden && !IsSeparator(V))
                continue;
        }
        if (ControlItem) {
            TControl* Control = ControlItem->Control();
            // A control counts only while it is a child of this view's window. At design time an
            // invisible one is shown too, so it can still be reached.
            fRecords[I].Show = Control && Control->Parent() == fView.fWindow &&
                               (Control->Visible() || Control->ComponentState().Contains(csDesigning));
            // A control that is not shown leaves the flag alone, so separators on both sides of it
            // collapse into one.
            if (fRecords[I].Show)
                AfterSeparator = false;
            continue;
        }
        if (Item->StyleFlags().Contains(tbsfInlineGroup) && !fView.fCustomizing)
            continue;
        const bool Separator = IsSeparator(V);
        // In A, separator, hidden B, separator, C the hidden item does not reset AfterSeparator,
        // so the second separator is dropped and a single one remains between A and C.
        if (!Item->Visible() || (Separator && AfterSeparator))
            continue;
        fRecords[I].Show = true;
        AfterSeparator = Separator;
    }
    HideTrailingSeparators();
}

void TBarView::TLayout::HideTrailingSeparators() {
    // Testing before decrementing lets the unsigned index reach 0 without wrapping round. The walk
    // ends at the last shown viewer that is not a separator.
    for (std::size_t I = fRecords.size(); I-- > 0;) {
        if (!fRecords[I].Show)
            continue;
        if (!IsSeparator(Viewer(I)))
            return;
        fRecords[I].Show = false;
    }
}

void TBarView::TLayout::Measure(bool CanMoveControls) {
    TScreenCanvas Screen;
    TCanvas* Canvas = Screen.Canvas();
    Canvas->Font()->Assign(fView.ViewFont());
    // Kept so that the bold of a default item does not carry over to the items measured after it.
    const TFontStyles BaseStyle = Canvas->Font()->Style();
    int SameWidth = 0;
    for (std::size_t I = 0; I < fRecords.size(); ++I) {
        TRecord& Record = fRecords[I];
        if (!Record.Show)
            continue;
        TBarItemViewer* V = Viewer(I);
        TBarCustomItem* Item = V->Item();
        int Width = 0;
        int Height = 0;
        if (auto* ControlItem = As<TBarControlItem>(Item)) {
            // A control keeps its own size. Its SameWidth flag stays false, so the common menu
            // width does not apply to it.
            Width = ControlItem->Control()->Width();
            Height = ControlItem->Control()->Height();
        } else {
            Canvas->Font()->SetStyle(Item->EffectiveOptions().Contains(tboDefault) ? BaseStyle + TFontStyles{fsBold}
                                                                                   : BaseStyle);
            if (Item->ViewerNeedsRecreating(V)) {
                if (CanMoveControls) {
                    fView.ReplaceViewer(static_cast<int>(I), Item->GetItemViewerClass(&fView));
                    // ReplaceViewer puts a new object at this index, so the old pointer must be
                    // read again before it is used.
                    V = Viewer(I);
                } else {
                    // A measuring pass may not change the view, so a temporary viewer of the right
                    // class supplies the size and is destroyed at the end of this block.
                    std::unique_ptr<TBarItemViewer> Temporary(
                        Item->GetItemViewerClass(&fView)->Create(&fView, Item, V->GroupLevel()));
                    Temporary->CalcSize(Canvas, Width, Height);
                    Record.Rect = {0, 0, Width, Height};
                    continue;
                }
            }
            V->CalcSize(Canvas, Width, Height);
            Record.SameWidth = V->UsesSameWidth();
            // The common width is known only after every viewer is measured, hence the second
            // loop: widths of 60, 90 and 75 all become 90.
            if (Record.SameWidth)
                SameWidth = std::max(SameWidth, Width);
        }
        Record.Rect = {0, 0, Width, Height};
    }
    for (TRecord& Record : fRecords)
        if (Record.Show && Record.SameWidth)
            Record.Rect.Right = std::max(Record.Rect.Right, SameWidth);
}

int TBarView::TLayout::ShownAlongTotal() const {
    int Total = 0;
    for (const TRecord& Record : fRecords)
        if (Record.Show)
            Total += AlongSize(Record.Rect);
    return Total;
}

int TBarView::TLayout::ShownNonSeparators() const {
    int Count = 0;
    for (std::size_t I = 0; I < fRecords.size(); ++I)
        if (fRecords[I].Show && !IsSeparator(Viewer(I)))
            ++Count;
    return Count;
}

// Hides one viewer for the chevron: a separator left at the end, else the lowest-priority item (noting in
// HidNonControl when that is no control item). False when nothing could go.
bool TBarView::TLayout::HideForChevron(int& Total, bool& HidNonControl) {
    // Total is reduced together with Show, so Run's loop can test it without adding everything up
    // again.
    auto Hide = [&](std::size_t I) {
        fRecords[I].Show = false;
        Total -= AlongSize(fRecords[I].Rect);
    };
    std::size_t Last = fRecords.size();
    while (Last > 0 && !fRecords[Last - 1].Show)
        --Last;
    // A separator at the end costs length and separates nothing, so it goes before another item is
    // given up.
    if (Last > 0 && IsSeparator(Viewer(Last - 1))) {
        Hide(Last - 1);
        return true;
    }
    std::vector<int> Candidates;
    // The priority list is read from its end, so its last entries are hidden first. Without a list
    // the viewers furthest along the row go first. Entries that are not in this view come out
    // negative and are skipped by the search below.
    if (fView.fPriorityList) {
        for (int P = fView.fPriorityList->Count(); P-- > 0;)
            Candidates.push_back(fView.IndexOf(static_cast<TBarItemViewer*>(fView.fPriorityList->Items(P))));
    } else {
        for (int I = fView.ViewerCount(); I-- > 0;)
            Candidates.push_back(I);
    }
    const auto Found = std::find_if(Candidates.begin(), Candidates.end(), [this](int I) {
        return I >= 0 && fRecords[static_cast<std::size_t>(I)].Show &&
               !IsSeparator(Viewer(static_cast<std::size_t>(I)));
    });
    if (Found == Candidates.end())
        return false;
    const auto Hidden = static_cast<std::size_t>(*Found);
    Hide(Hidden);
    // Only items get this mark, not separators. The chevron's popup shows the marked ones and
    // decides on the separators between them itself.
    fRecords[Hidden].HiddenByChevron = true;
    if (!Is<TBarControlItem>(Viewer(Hidden)->Item()))
        HidNonControl = true;
    // Separators that now follow a separator or start the row go too.
    bool AfterSeparator = true;
    // Hiding B in A, separator, B, separator, C leaves two separators in a row; the second is
    // hidden here, and Total drops by its length as well.
    for (std::size_t I = 0; I < fRecords.size(); ++I) {
        if (!fRecords[I].Show)
            continue;
        const bool Separator = IsSeparator(Viewer(I));
        if (Separator && AfterSeparator)
            Hide(I);
        else
            AfterSeparator = Separator;
    }
    return true;
}

// End is the position just past the separator on the current row.
bool TBarView::TLayout::BreaksRowAt(std::size_t I, int End) const {
    // Once items have wrapped, a separator inside a partly filled row would be hard to notice, so
    // it becomes a line even if the next group fits.
    if (fWrappedSinceBreak && !Viewer(I)->Item()->StyleFlags().Contains(tbsfNoForcedLineBreak))
        return true;
    // Only when the group after the separator does not fit on this row.
    for (std::size_t J = I + 1; J < fRecords.size() && End <= fWrapLength; ++J) {
        if (!fRecords[J].Show)
            continue;
        if (IsSeparator(Viewer(J)))
            break;
        // With a wrap length of 100 and a separator ending at 70, a group of two items of 20 runs
        // to 90 and then 110, so the row breaks. The loop stops at the first item that goes beyond
        // the limit, or at the next separator.
        End += AlongSize(fRecords[J].Rect);
    }
    return End > fWrapLength;
}

// On entry Rect holds only a size, with its corner at 0,0; on return it holds the viewer's place
// in the view.
void TBarView::TLayout::Place(std::size_t I) {
    TRecord& Record = fRecords[I];
    if (!fRowOpen) {
        fRowStart = I;
        fRowOpen = true;
    }
    // Without margins, the first viewer of a row stands at 0 and never wraps, so one longer than
    // the wrap length does not leave an empty row behind it.
    if (fWrapLength >= 1 && Along(fPen) > 0) {
        const int End = Along(fPen) + AlongSize(Record.Rect);
        if (IsSeparator(Viewer(I))) {
            if (BreaksRowAt(I, End)) {
                ++fLineCount;
                fEverWrapped = true;
                // The line starts at the very edge of the view, ignoring the margin; the pen
                // returns to the margin once the line is placed.
                Along(fPen) = 0;
                Across(fPen) += Across(fRowSize);
                // When the separator itself opened the row there is nothing before it to finish,
                // and I - 1 would lie before the row's start.
                if (I > fRowStart)
                    FinishRow(fRowStart, I - 1, false);
                // The measured size is replaced by a line with thickness but no length; for a
                // toolbar, Run stretches it over the whole view later.
                Record.Rect =
                    fVertical ? TRect{0, 0, LineSeparatorThickness, 0} : TRect{0, 0, 0, LineSeparatorThickness};
                Record.Rect =
                    Bounds(std::max(fPen.X, 0), std::max(fPen.Y, 0), Record.Rect.Width(), Record.Rect.Height());
                Record.LineSeparator = true;
                fLaidOut.X = std::max(fLaidOut.X, Record.Rect.Right);
                fLaidOut.Y = std::max(fLaidOut.Y, Record.Rect.Bottom);
                Along(fPen) = fVertical ? fMargins.Top : fMargins.Left;
                // After a horizontal row 22 high that starts at 0, the line covers 22 to 28 and
                // the next row begins at 28.
                Across(fPen) += LineSeparatorThickness;
                fWrappedSinceBreak = false;
                // Closing the row keeps the line out of any FinishRow range, which would otherwise
                // align it like an ordinary viewer. The next viewer opens a new row.
                fRowOpen = false;
                fRowSize = {};
                return;
            }
        } else if (End > fWrapLength) {
            ++fLineCount;
            Along(fPen) = fVertical ? fMargins.Top : fMargins.Left;
            Across(fPen) += Across(fRowSize);
            // Both flags are set before FinishRow is called, because it reads fEverWrapped to
            // decide whether the view fills the wrap length.
            fWrappedSinceBreak = true;
            fEverWrapped = true;
            // The finished row is aligned to fRowSize, so this must come before the size is reset
            // for the new row.
            if (I > fRowStart)
                FinishRow(fRowStart, I - 1, false);
            fRowStart = I;
            fRowSize = {};
        }
    }
    fRowSize.X = std::max(fRowSize.X, Record.Rect.Width());
    fRowSize.Y = std::max(fRowSize.Y, Record.Rect.Height());
    Record.Rect = Bounds(std::max(fPen.X, 0), std::max(fPen.Y, 0), Record.Rect.Width(), Record.Rect.Height());
    // Only toolbar-sized viewers in a view that is not vertical advance to the right. Menu-style
    // viewers move the pen down, so a whole menu column can form one row here.
    if (ToolbarSized(I) && !fVertical)
        fPen.X += Record.Rect.Width();
    else
        fPen.Y += Record.Rect.Height();
    fLaidOut.X = std::max(fLaidOut.X, Record.Rect.Right);
    fLaidOut.Y = std::max(fLaidOut.Y, Record.Rect.Bottom);
}

void TBarView::TLayout::FinishRow(std::size_t First, std::size_t Last, bool Final) {
    // Once wrapped, a docked toolbar takes up the full wrap length even if its rows are shorter. A
    // floating view and a chevron's popup stay as small as their contents.
    if (fEverWrapped && !fView.fChevronParentView) {
        if (!fVertical && !fFloating)
            fLaidOut.X = std::max(fLaidOut.X, fWrapLength);
        else if (fVertical)
            fLaidOut.Y = std::max(fLaidOut.Y, fWrapLength);
    }
    TPoint RowSize = fRowSize;
    if (fView.fIsToolbar && Final && !fEverWrapped && !fFloating)
        RowSize = fLaidOut;
    // One past the row's end stands for "no right-aligned item found".
    std::size_t RightAligned = Last + 1;
    for (std::size_t I = First; I <= Last; ++I) {
        TRecord& Record = fRecords[I];
        if (!Record.Show)
            continue;
        const TBarCustomItem* Item = Viewer(I)->Item();
        if (RightAligned > Last && Item->StyleFlags().Contains(tbsfRightAlign))
            RightAligned = I;
        TRect& R = Record.Rect;
        if (fView.fIsToolbar) {
            // Separators and stretched items fill the row's thickness; other items keep their size
            // and are centred, so a 16-high item in a 22-high row moves down by 3.
            if (IsSeparator(Viewer(I)) || Item->StyleFlags().Contains(tbsfStretch)) {
                if (fVertical)
                    R.Right = R.Left + RowSize.X;
                else
                    R.Bottom = R.Top + RowSize.Y;
            } else {
                ShiftAcross(R, (Across(RowSize) - AcrossSize(R)) / 2);
            }
        } else if (!ToolbarSized(I)) {
            // Menu-style viewers become as wide as the widest in their column, so the selection
            // bar has the same width on all of them.
            R.Right = R.Left + RowSize.X;
        }
    }
    if (RightAligned > Last)
        return;
    std::size_t LastShown = Last;
    while (LastShown > RightAligned && !fRecords[LastShown].Show)
        --LastShown;
    const TRect& Far = fRecords[LastShown].Rect;
    // Everything from the first right-aligned item onwards moves as a block until its last shown
    // viewer touches the far edge. With a length of 200 and a last edge at 150, each moves by 50.
    const int Shift = std::max(fWrapLength, Along(fLaidOut)) - (fVertical ? Far.Bottom : Far.Right);
    if (Shift < 1)
        return;
    for (std::size_t I = RightAligned; I <= Last; ++I)
        if (fRecords[I].Show)
            ShiftAlong(fRecords[I].Rect, Shift);
}

void TBarView::TLayout::Mirror() {
    // Wrapped columns of a vertical toolbar run from right to left.
    for (TRecord& Record : fRecords)
        if (Record.Show) {
            // Left is computed first because it needs the old Right, which the next line
            // overwrites. In a view 60 wide, a column at 0 to 20 moves to 40 to 60.
            const int Left = fLaidOut.X - Record.Rect.Right;
            Record.Rect.Right = fLaidOut.X - Record.Rect.Left;
            Record.Rect.Left = Left;
        }
}

void TBarView::TLayout::ScrollPopup() {
    const int MaxHeight = fView.fMaxHeight;
    // A height limit below 1 means none. When everything fits, an offset left from an earlier,
    // taller layout is cleared as well.
    if (MaxHeight < 1 || fLaidOut.Y <= MaxHeight) {
        fView.fScrollOffset = 0;
        fView.fShowUpArrow = false;
        fView.fShowDownArrow = false;
        return;
    }
    const int Overflow = fLaidOut.Y - MaxHeight;
    // The caller may have scrolled too far. With 500 laid out and a limit of 300 the overflow is
    // 200, so an offset of 250 becomes 200 and only the up arrow shows.
    fView.fScrollOffset = std::clamp(fView.fScrollOffset, 0, Overflow);
    fView.fShowUpArrow = fView.fScrollOffset > 0;
    fView.fShowDownArrow = Overflow > fView.fScrollOffset;
    // A visible arrow takes its zone away from the items, and an item that reaches even partly
    // into it is hidden whole.
    const int Top = fView.fShowUpArrow ? BarScrollArrowZone : 0;
    const int Bottom = MaxHeight - (fView.fShowDownArrow ? BarScrollArrowZone : 0);
    for (TRecord& Record : fRecords) {
        if (Record.Rect.IsEmpty())
            continue;
        Record.Rect.Offset(0, -fView.fScrollOffset);
        if (Record.Show && (Record.Rect.Top < Top || Record.Rect.Bottom > Bottom)) {
            Record.Show = false;
            // The rectangle is kept although the viewer is hidden: Store saves it, and the
            // scrolling methods use it to work out how far to move.
            Record.ClippedByScroll = true;
        }
    }
    fLaidOut.Y = MaxHeight;
}

void TBarView::TLayout::MoveControls() {
    for (std::size_t I = 0; I < fRecords.size(); ++I) {
        auto* ControlItem = As<TBarControlItem>(Viewer(I)->Item());
        TControl* Control = ControlItem ? ControlItem->Control() : nullptr;
        if (!Control)
            continue;
        const TRecord& Record = fRecords[I];
        if (Record.Show) {
            // A control already in place is not touched, which spares it needless moves.
            if (Control->BoundsRect() != Record.Rect)
                Control->SetBoundsRect(Record.Rect);
        } else if (Record.HiddenByChevron || Record.ClippedByScroll) {
            // Out of sight, beyond the view's client area.
            const TRect Client = fView.fWindow->ClientRect();
            Control->SetBounds(Client.Width(), Client.Height(), Control->Width(), Control->Height());
        }
    }
}

void TBarView::TLayout::PlaceChevron(TBarCustomItem* Chevron, int Available, int ChevronSize, bool HidNonControl,
                                     bool CanMoveControls) {
    // The chevron's popup leaves out control items, so with nothing but controls hidden it would
    // be empty and the chevron is disabled.
    if (CanMoveControls)
        Chevron->SetEnabled(HidNonControl);
    for (std::size_t I = fRecords.size(); I-- > 0;) {
        if (Viewer(I)->Item() != Chevron)
            continue;
        TRecord& Record = fRecords[I];
        // Normally the chevron sits in the room reserved for it: with Available 88 and items
        // ending at 70 it covers 88 to 100. If the remaining item reaches to 95, the chevron
        // follows it at 95.
        const int Position = std::max(Available, Along(fLaidOut));
        Record.Show = true;
        if (fVertical)
            Record.Rect = {0, Position, fLaidOut.X, Position + ChevronSize};
        else
            Record.Rect = {Position, 0, Position + ChevronSize, fLaidOut.Y};
        // Like every viewer's far edge, the chevron's raises the laid-out size: a toolbar that takes that size
        // keeps its chevron inside.
        Along(fLaidOut) = std::max(Along(fLaidOut), Position + ChevronSize);
        return;
    }
}

bool TBarView::TLayout::Store() {
    bool Changed = false;
    for (std::size_t I = 0; I < fRecords.size(); ++I) {
        TBarItemViewer* V = Viewer(I);
        const TRecord& Record = fRecords[I];
        // Viewers hidden for other reasons get an empty rectangle, so no old position remains for
        // them.
        const TRect Bounds = Record.Show || Record.ClippedByScroll ? Record.Rect : TRect{};
        // Only the rectangle, visibility and line style count as a change that calls for a
        // repaint; the two reasons for hiding are stored without being compared.
        Changed |= V->fBoundsRect != Bounds || V->fShow != Record.Show || V->fLineSeparator != Record.LineSeparator;
        V->fBoundsRect = Bounds;
        V->fShow = Record.Show;
        V->fHiddenByChevron = Record.HiddenByChevron;
        V->fClippedByScroll = Record.ClippedByScroll;
        V->fLineSeparator = Record.LineSeparator;
    }
    return Changed;
}

// --- TBarView ---------------------------------------------------------------------------------------------------

bool TBarView::CalculatePositions(bool CanMoveControls, TBarViewOrientation AOrientation, int AvailableWrapLength,
                                  int AvailableLength, int AChevronSize, TPoint& UnwrappedSize, TPoint& LaidOutSize,
                                  int& LineCount) {
    // The viewers measure and paint for the orientation asked about while the pass lasts.
    struct TOrientationScope {
        TBarView& View;
        TBarViewOrientation Saved;
        // Runs on every way out, an exception included, so a question about another orientation
        // cannot leave the view turned.
        ~TOrientationScope() { View.fOrientation = Saved; }
    } Scope{*this, fOrientation};
    fOrientation = AOrientation;
    // Only UnwrappedSize is cleared. LaidOutSize grows from the value the caller passes in, which
    // ValidatePositions sets to zero.
    UnwrappedSize = {};
    TLayout Layout(*this, AOrientation, AvailableWrapLength, LaidOutSize);
    return Layout.Run(CanMoveControls, AvailableLength, AChevronSize, UnwrappedSize, LineCount);
}

void TBarView::UpdatePositions(TPoint& Size) {
    int LineCount = 0;
    const bool Changed =
        CalculatePositions(true, fOrientation, fWrapOffset, fChevronOffset, fChevronSize, fBaseSize, Size, LineCount);
    // Set before the size is applied and the view repainted, because drawing calls
    // ValidatePositions and would otherwise start another layout from inside this one.
    fPositionsValid = true;
    if (!Changed) {
        ApplyLayoutSize(Size.X, Size.Y);
        return;
    }
    if (ComponentState().Contains(csDesigning)) {
        // InvalidatePositions acts only while the flag is set and then clears it, so the flag is
        // set again afterwards. The designer gets an ordinary repaint this way instead of the
        // direct one below.
        InvalidatePositions();
        fPositionsValid = true;
        ApplyLayoutSize(Size.X, Size.Y);
        return;
    }
    // Pending paint requests are dropped here, since RepaintLaidOut draws the whole client area at
    // once.
    const bool HasHandle = fWindow && fWindow->HandleAllocated();
    if (HasHandle)
        ::ValidateRect(fWindow->Handle(), nullptr);
    ApplyLayoutSize(Size.X, Size.Y);
    RepaintLaidOut();
}

void TBarView::RepaintLaidOut() {
    if (!fWindow || !fWindow->HandleAllocated())
        return;
    HWND Handle = fWindow->Handle();
    RECT Client;
    if (!::IsWindowVisible(Handle) || !::GetClientRect(Handle, &Client) || Client.right < 1 || Client.bottom < 1)
        return;
    // Drawn whole off-screen and copied in one go, so the new layout never flickers.
    HDC WindowDC = ::GetDC(Handle);
    if (!WindowDC)
        return;
    HDC MemoryDC = ::CreateCompatibleDC(WindowDC);
    // The bitmap must be compatible with the window's DC: a new memory DC holds a monochrome
    // bitmap, and one made to match it would lose the colours.
    barwin::TGdiObject<HBITMAP> Bitmap(::CreateCompatibleBitmap(WindowDC, Client.right, Client.bottom));
    if (MemoryDC && Bitmap) {
        barwin::TSelectedObject Selected(MemoryDC, Bitmap);
        // The window is asked to erase and paint itself on the bitmap, with the memory DC passed
        // in the message's first parameter. The bitmap is deselected at the end of this block,
        // before the DC is deleted.
        const auto DC = reinterpret_cast<WPARAM>(MemoryDC);
        ::SendMessageA(Handle, WM_ERASEBKGND, DC, 0);
        ::SendMessageA(Handle, WM_PAINT, DC, 0);
        ::BitBlt(WindowDC, 0, 0, Client.right, Client.bottom, MemoryDC, 0, 0, SRCCOPY);
    }
    if (MemoryDC)
        ::DeleteDC(MemoryDC);
    ::ReleaseDC(Handle, WindowDC);
    ::ValidateRect(Handle, nullptr);
}

void TBarView::ValidatePositions() {
    if (fPositionsValid)
        return;
    TPoint Size{};
    UpdatePositions(Size);
}

void TBarView::InvalidatePositions() {
    // Repeated changes cost one invalidation; the new layout is computed when somebody next calls
    // ValidatePositions.
    if (!fPositionsValid)
        return;
    fPositionsValid = false;
    if (fWindow && fWindow->HandleAllocated())
        ::InvalidateRect(fWindow->Handle(), nullptr, TRUE);
}

void TBarView::ApplyLayoutSize(int, int) {}

TBarCustomItem* TBarView::ChevronItem() {
    return nullptr;
}

void TBarView::GetMargins(TBarViewOrientation AOrientation, TRect& Margins) {
    Margins = AOrientation == tbvoFloating ? TRect{4, 2, 4, 1} : TRect{};
}

TBarCustomItem* TBarView::TrailingItemsSource() {
    return nullptr;
}

TBarCustomItem* TBarView::LeadingItem() {
    return nullptr;
}

TFont* TBarView::ViewFont() {
    return DefaultToolbarFont();
}
