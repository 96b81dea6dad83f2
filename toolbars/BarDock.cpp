// The dock: its lists of windows, the arrangement that places them in rows and sizes the dock to them, its
// bound lines and background, and the dialog keys it passes on to a floating menu bar.
#include "toolbars/BarDock.h"

#include "platform/core/Properties.h"
#include "platform/core/ScopeGuard.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/Win32Helpers.h"

#include <algorithm>

// Windows enter and leave through ChangeDockList and ChangeVisibleList, and most changes end in
// ArrangeToolbars, which measures the windows, has ArrangeDockRows assign rows, positions and
// lengths, and applies the result. fDockList also holds windows that are hidden or floating, while
// fVisibleList holds those that take up room in the rows. Requests made while fArrangeSuspended is
// above zero or the dock is loading are only noted in fArrangeWanted, for EndArrange or Loaded to
// act on. WndProc reserves the bound lines that fNonClientWidth and fNonClientHeight count, so
// those three must agree.
TBarDockType GetDockTypeOf(const TBarDock* Dock, bool Floating) noexcept {
    if (Floating)
        return dtFloating;
    if (!Dock)
        return dtNotDocked;
    return Dock->IsVertical() ? dtLeftRight : dtTopBottom;
}

TBarDock::TBarDock(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csMenuEvents} -
                    TControlStyle{csCaptureMouse, csClickEvents, csOpaque});
    SetColor(clBtnFace);
    SetAlign(alTop);
}

TBarDock::~TBarDock() {
    // Unregisters the change callback, which holds a raw pointer to this dock and must not outlive
    // it.
    SetBackground(nullptr);
    // The windows are not the dock's: they only forget it.
    for (TBarCustomDockableWindow* Bar : std::vector(fDockList))
        if (Bar->fLastDock == this)
            Bar->fLastDock = nullptr;
}

void TBarDock::SetParent(TWinControl* AParent) {
    if (AParent && (Is<TBarCustomDockableWindow>(AParent) || Is<TBarDock>(AParent)))
        throw EInvalidOperation("A TBarDock control cannot be placed inside a tool window or another TBarDock");
    inherited::SetParent(AParent);
}

void TBarDock::SetPosition(TBarDockPosition Value) {
    if (Value == fPosition)
        return;
    // A change of position can turn rows into columns, which would leave the places of windows
    // already docked meaningless, so the dock must be empty.
    if (ControlCount() > 0)
        throw EInvalidOperation("Cannot change Position of a TBarDock if it already contains controls");
    fPosition = Value;
    // Indexed by the enum value, so the order must stay top, bottom, left, right.
    static constexpr TAlign Aligns[] = {alTop, alBottom, alLeft, alRight};
    SetAlign(Aligns[Value]);
}

void TBarDock::SetAllowDrag(bool Value) {
    if (Value == fAllowDrag)
        return;
    fAllowDrag = Value;
    RefreshWindowFrames();
    ArrangeToolbars();
}

// Static because the background calls it through a plain function pointer; Data is the dock that
// SetBackground registered. The setters also call it directly to repaint the dock and its visible
// windows.
void TBarDock::BackgroundChanged(void* Data) {
    auto* Dock = static_cast<TBarDock*>(Data);
    Dock->Invalidate();
    for (TBarCustomDockableWindow* Bar : Dock->fVisibleList)
        Bar->Invalidate();
}

void TBarDock::SetBackground(TBarBasicBackground* Value) {
    if (Value == fBackground)
        return;
    // The old background is released completely before the new one is stored, so a dock is
    // registered with one background at a time.
    if (fBackground) {
        fBackground->UnregisterChanges(&TBarDock::BackgroundChanged, this);
        fBackground->RemoveFreeNotification(this);
    }
    fBackground = Value;
    if (fBackground) {
        // Has Notification called when the background is destroyed, which clears the pointer
        // before it can dangle.
        fBackground->FreeNotification(this);
        fBackground->RegisterChanges(&TBarDock::BackgroundChanged, this);
    }
    // The destructor also comes through here, and a dock being destroyed must not ask for
    // repaints.
    if (!ComponentState().Contains(csDestroying))
        BackgroundChanged(this);
}

void TBarDock::SetBackgroundOnToolbars(bool Value) {
    if (Value == fBackgroundOnToolbars)
        return;
    fBackgroundOnToolbars = Value;
    BackgroundChanged(this);
}

void TBarDock::SetBoundLines(TBarDockBoundLines Value) {
    if (Value == fBoundLines)
        return;
    fBoundLines = Value;
    // One pixel per line: with blLeft and blRight both set the width is 2, with blTop alone the
    // height is 1. WM_NCCALCSIZE takes the same pixels off the client area.
    fNonClientWidth = (Value.Contains(blLeft) ? 1 : 0) + (Value.Contains(blRight) ? 1 : 0);
    fNonClientHeight = (Value.Contains(blTop) ? 1 : 0) + (Value.Contains(blBottom) ? 1 : 0);
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again; without it the client area would
    // keep its old inset. A dock that has no window yet needs no such nudge.
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ArrangeToolbars();
}

void TBarDock::SetFixAlign(bool Value) {
    if (Value == fFixAlign)
        return;
    fFixAlign = Value;
    // FixAlign gives even an empty dock a thickness, so a window held back until now may be due.
    MakeWindowOnceItShows();
    ArrangeToolbars();
}

void TBarDock::RefreshWindowFrames() {
    // The list can hold windows whose parent is another control, such as a floating frame; those
    // do not wear this dock's frame and are left alone.
    for (TBarCustomDockableWindow* Bar : fDockList)
        if (Bar->Parent() == this)
            Bar->Reframe();
}

void TBarDock::DrawBackground(HDC DC, const TRect& DrawRect) {
    if (fBackground)
        fBackground->Draw(DC, DrawRect);
}

bool TBarDock::UsingBackground() {
    return fBackground && fBackground->UsingBackground();
}

void TBarDock::EndArrange() {
    // Undoes one BeginArrange. Only the outermost call arranges, and only if a request came in
    // meanwhile; a surplus call does nothing because the count never drops below zero here.
    if (fArrangeSuspended > 0 && --fArrangeSuspended == 0 && fArrangeWanted)
        ArrangeToolbars();
}

// Each bar's window, as it is made, sizes the bar and would arrange the rows again, moving the bars made before it
// (each move a round trip to the window server and a paint). The rows are arranged once, by the alignment of the
// dock's window that follows the making of its children's; arranging them here as well would move the bars twice.
void TBarDock::CreateChildHandles() {
    BeginArrange();
    // Used instead of EndArrange because it drops the noted request rather than running it. If an
    // outer BeginArrange is still open, the count stays above zero and the request is kept for it.
    const TScopeGuard Arranged([this] {
        if (--fArrangeSuspended == 0)
            fArrangeWanted = false;
    });
    inherited::CreateChildHandles();
}

bool TBarDock::WindowWaitsForShowing() const noexcept {
    return fVisibleList.empty() && !fFixAlign && !ComponentState().Contains(csDesigning);
}

void TBarDock::MakeWindowOnceItShows() {
    // Does nothing while the parent has no window, so a bar shown early does not force the
    // parent's window into being.
    if (!HandleAllocated() && !WindowWaitsForShowing() && Parent() && Parent()->HandleAllocated())
        HandleNeeded();
}

void TBarDock::Loaded() {
    inherited::Loaded();
    // Carries out the arrangement that ArrangeToolbars put off while csLoading was set.
    ArrangeToolbars();
}

void TBarDock::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == fBackground)
        fBackground = nullptr;
    if (auto* Bar = As<TBarCustomDockableWindow>(AComponent)) {
        // A destroyed window must leave both lists and the drag state, since all three hold plain
        // pointers. No arrangement is asked for here.
        std::erase(fDockList, Bar);
        std::erase(fVisibleList, Bar);
        if (fDragging == Bar)
            fDragging = nullptr;
    }
}

// Replaces the usual alignment of child controls: the rows alone decide where children go, so both
// arguments are ignored.
void TBarDock::AlignControls(TControl*, TRect&) {
    ArrangeToolbars();
}

void TBarDock::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    if (!ComponentState().Contains(csDesigning))
        Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TBarDock::Paint() {
    if (!ComponentState().Contains(csDesigning))
        return;
    TCanvas* C = Canvas();
    C->Pen()->SetStyle(psDot);
    C->Pen()->SetColor(clBtnShadow);
    C->Brush()->SetStyle(bsClear);
    const TRect R = ClientRect();
    C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
}

// --- Lists -----------------------------------------------------------------------------------------------------------

void TBarDock::ChangeDockList(bool Insert, TBarCustomDockableWindow* Bar) {
    // Inserting a window that is already listed adds no duplicate, and removing an absent one is
    // harmless. Either way ChangeVisibleList runs afterwards, so the visible list follows; removal
    // forces the window out even if it is still a visible child.
    const auto Found = std::find(fDockList.begin(), fDockList.end(), Bar);
    if (Insert && Found == fDockList.end()) {
        fDockList.push_back(Bar);
        Bar->FreeNotification(this);
    } else if (!Insert && Found != fDockList.end())
        fDockList.erase(Found);
    ChangeVisibleList(Bar, !Insert);
}

void TBarDock::ChangeVisibleList(TBarCustomDockableWindow* Bar, bool ForceRemove) {
    // A window counts as visible only while it is a child of this dock, so a floating one stays
    // out. In the designer hidden windows count too, so that they can still be reached.
    const bool Belongs =
        !ForceRemove && Bar->Parent() == this && (Bar->Visible() || ComponentState().Contains(csDesigning));
    const auto Found = std::find(fVisibleList.begin(), fVisibleList.end(), Bar);
    const bool Listed = Found != fVisibleList.end();
    // Nothing changed, so neither an arrangement nor the event follows.
    if (Belongs == Listed)
        return;
    if (Belongs) {
        fVisibleList.push_back(Bar);
        MakeWindowOnceItShows();
    } else
        fVisibleList.erase(Found);
    // Arranged before the event, so a handler sees the new rows unless arranging is suspended.
    ArrangeToolbars();
    if (OnInsertRemoveBar)
        OnInsertRemoveBar(this, Belongs, Bar);
}

int TBarDock::GetRowSize(int Row, bool* FullSizeRow) const {
    int Size = 0;
    bool LastFullSize = false;
    // A negative row, such as the -1 a window starts with, has size 0.
    if (Row >= 0)
        for (TBarCustomDockableWindow* Bar : fVisibleList)
            if (Bar->fEffectiveRow == Row) {
                Size = std::max(Size, IsVertical() ? Bar->Width() : Bar->Height());
                LastFullSize = Bar->fFullSize;
            }
    if (FullSizeRow)
        *FullSizeRow = LastFullSize;
    return Size;
}

int TBarDock::GetHighestRow() const {
    // Hidden windows count as well, with both the row they ask for and the row last given. An
    // empty list yields -1, which makes the next free row 0.
    int Highest = -1;
    for (TBarCustomDockableWindow* Bar : fDockList)
        Highest = std::max({Highest, Bar->fDockRow, Bar->fEffectiveRow});
    return Highest;
}

int TBarDock::GetRowOf(int Offset) const {
    const int Highest = GetHighestRow();
    int Sum = 0;
    // With rows 0 and 1 being 26 and 22 thick, offset 25 gives row 0, offset 26 gives row 1 and
    // offset 48 gives row 2, the one after the last. Rows without visible windows add nothing and
    // are passed over, while a negative offset gives row 0.
    for (int Row = 0; Row <= Highest + 1; ++Row) {
        Sum += GetRowSize(Row);
        if (Sum > Offset)
            return Row;
    }
    return Highest + 1;
}

int TBarDock::ClientLength() {
    // Clamped at zero, as a dock narrower than its bound lines would otherwise report a negative
    // length.
    return std::max(IsVertical() ? Height() - fNonClientHeight : Width() - fNonClientWidth, 0);
}

void TBarDock::ResizeKeepingFarEdge(int AWidth, int AHeight) {
    switch (Align()) {
    case alBottom:
        // A bottom dock at Top 500 and 26 high that grows to 52 moves to Top 474, so its lower
        // edge stays at 526.
        SetBounds(Left(), Top() + Height() - AHeight, AWidth, AHeight);
        break;
    case alRight:
        SetBounds(Left() + Width() - AWidth, Top(), AWidth, AHeight);
        break;
    case alClient:
        break;
    default:
        SetBounds(Left(), Top(), AWidth, AHeight);
    }
}

// --- Arrangement
// -------------------------------------------------------------------------------------------------------

void TBarDock::WrapRowsAtFullLength() {
    // Both flags serve a single arrangement, which clears them when it ends. If arranging is
    // suspended they stay set and apply to the run that follows.
    fWrapAtFullLength = true;
    fCommitNewPositions = true;
    ArrangeToolbars();
}

void TBarDock::ArrangeToolbars() {
    if (fArrangeSuspended > 0 || ComponentState().Contains(csLoading)) {
        fArrangeWanted = true;
        return;
    }
    // Placing windows and resizing the dock can lead back here through AlignControls. The raised
    // count turns such calls into noted requests, which the guard below then discards, so the
    // method does not recurse.
    ++fArrangeSuspended;
    const TScopeGuard Done([this] {
        --fArrangeSuspended;
        fArrangeWanted = false;
        fCommitNewPositions = false;
        fWrapAtFullLength = false;
    });
    const bool Vertical = IsVertical();

    std::erase_if(fDockList,
                  [](TBarCustomDockableWindow* Bar) { return Bar->ComponentState().Contains(csDestroying); });
    std::erase_if(fVisibleList,
                  [](TBarCustomDockableWindow* Bar) { return Bar->ComponentState().Contains(csDestroying); });

    if (fVisibleList.empty()) {
        // An empty dock collapses to nothing, or to 1 pixel with FixAlign; in the designer it
        // keeps 9 so that it can be seen and clicked. Only the thickness changes, not the length.
        const int Thickness = ComponentState().Contains(csDesigning) ? 9 : (fFixAlign ? 1 : 0);
        ResizeKeepingFarEdge(Vertical ? Thickness : Width(), Vertical ? Height() : Thickness);
        return;
    }
    // SetLimitToOneRow merely stores the flag; this is where it takes hold. The stored rows are
    // overwritten, for hidden windows too, so switching the limit off does not bring them back.
    if (fLimitToOneRow)
        for (TBarCustomDockableWindow* Bar : fDockList)
            Bar->fDockRow = 0;

    TDockArrangeInput Input;
    Input.AvailableLength = ClientLength();
    Input.LimitToOneRow = fLimitToOneRow;
    Input.KeepDraggedIndex = fKeepDraggedIndex;
    Input.WrapAtFullLength = fWrapAtFullLength;
    const TBarDockType Type = Vertical ? dtLeftRight : dtTopBottom;
    // Input.Windows is filled in the order of fDockList, so an index in the result identifies the
    // same window. Hidden windows are included with their row and position but are not measured.
    for (std::size_t I = 0; I < fDockList.size(); ++I) {
        TBarCustomDockableWindow* Bar = fDockList[I];
        TDockArrangeWindow W;
        W.Visible = std::find(fVisibleList.begin(), fVisibleList.end(), Bar) != fVisibleList.end();
        W.DockRow = Bar->fDockRow;
        W.DockPos = Bar->fDockPos;
        if (W.Visible) {
            const TSize Base = Bar->GetDockedBaseSize();
            TSize NC;
            Bar->GetDockedNCSize(NC);
            W.FullLength = Vertical ? Base.cy + NC.cy : Base.cx + NC.cx;
            // Starts at the full length because the base GetMinimumLength leaves its argument
            // alone: a window that does not override it reports that it cannot get any shorter.
            int Minimum = W.FullLength;
            Bar->GetMinimumLength(Minimum);
            W.MinimumLength = Minimum;
            W.ShrinkKind = Bar->GetShrinkKind();
        }
        W.FullSize = Bar->fFullSize;
        W.Stretch = Bar->fStretch;
        W.NewRow = Bar->fNewRow;
        if (Bar == fDragging)
            Input.Dragged = static_cast<int>(I);
        Input.Windows.push_back(W);
    }
    const TDockArrangement Result = ArrangeDockRows(Input);
    fDraggingInOverflowingRow = Result.DraggedInOverflowingSharedRow;

    // The result's indices refer to the order at input time, and committing rebuilds fDockList in
    // a new order, so the lookups below need this snapshot.
    const std::vector<TBarCustomDockableWindow*> Windows = fDockList;
    for (std::size_t I = 0; I < Windows.size(); ++I) {
        TBarCustomDockableWindow* Bar = Windows[I];
        Bar->fEffectiveRow = Result.Windows[I].Row;
        Bar->fEffectivePos = Result.Windows[I].Position;
        // An ordinary arrangement changes only the effective places. The requested row and
        // position survive, so a window pushed aside in a short dock can return when there is
        // room.
        if (fCommitNewPositions) {
            Bar->fDockRow = Bar->fEffectiveRow;
            Bar->fDockPos = Bar->fEffectivePos;
        }
    }
    if (fCommitNewPositions) {
        fDockList.clear();
        for (int Index : Result.Order)
            fDockList.push_back(Windows[static_cast<std::size_t>(Index)]);
    }

    // Sizing, row by row.
    int Offset = 0;
    for (int Row = 0; Row < Result.RowCount; ++Row) {
        struct TPlaced {
            TBarCustomDockableWindow* Bar;
            int Position;
            int Length;
            bool Relayout;
        };
        std::vector<TPlaced> InRow;
        std::vector<int> Thicknesses;
        for (int Index : Result.Order) {
            TBarCustomDockableWindow* Bar = Windows[static_cast<std::size_t>(Index)];
            const TDockArrangedWindow& Arranged = Result.Windows[static_cast<std::size_t>(Index)];
            if (Arranged.Row != Row || Arranged.RowOrder < 0)
                continue;
            const TDockArrangeWindow& W = Input.Windows[static_cast<std::size_t>(Index)];
            // Zero means the window has its full length. With a full length of 200, an assigned
            // 150 gives 150, while 200 or a stretched 240 gives 0.
            const int ShrinkLength = Arranged.Length >= W.FullLength ? 0 : Arranged.Length;
            bool Relayout = false;
            TSize Client;
            // Contents are laid out again only when the shrink length differs from the last one.
            // This first pass passes false for CanMoveControls and serves to learn the client
            // size; the controls are moved once the window has its bounds.
            if (W.ShrinkKind != ShrinkKindNone && ShrinkLength != Bar->fShrinkLength) {
                Bar->fShrinkLength = ShrinkLength;
                Client = Bar->ArrangeContents(false, Type, false, this);
                // Remembered so that the second ArrangeContents call below runs for this window
                // alone.
                Relayout = true;
            } else if (W.ShrinkKind == ShrinkKindWrap && ShrinkLength != 0)
                Client = {Bar->ClientWidth(), Bar->ClientHeight()};
            else
                Client = Bar->GetDockedBaseSize();
            Thicknesses.push_back(Vertical ? Client.cx : Client.cy);
            InRow.push_back({Bar, Arranged.Position, Arranged.Length, Relayout});
        }
        // Every window in the row gets this one thickness, so all of them must be measured before
        // the first is placed.
        const int Thickness = DockRowThickness(Thicknesses);
        for (const TPlaced& P : InRow) {
            P.Bar->fRowThickness = Thickness;
            {
                // Marks the bounds change as the dock's own doing; the guard lowers the count even
                // if SetBounds throws.
                ++P.Bar->fUpdatingBounds;
                const TScopeGuard Unguard([&P] { --P.Bar->fUpdatingBounds; });
                if (Vertical)
                    P.Bar->SetBounds(Offset, P.Position, Thickness, P.Length);
                else
                    P.Bar->SetBounds(P.Position, Offset, P.Length, Thickness);
            }
            // Second pass, now with CanMoveControls true, since the window has its final size.
            if (P.Relayout)
                P.Bar->ArrangeContents(true, Type, false, this);
        }
        Offset += Thickness;
    }
    // The row total covers only the client area, so the bound lines are added: two rows of 26 with
    // a top and a bottom line make 54. The length along the rows is passed back unchanged.
    ResizeKeepingFarEdge(Vertical ? Offset + fNonClientWidth : Width(),
                         Vertical ? Height() : Offset + fNonClientHeight);
}

// --- Messages ------------------------------------------------------------------------------------------------------

void TBarDock::DrawNCArea(HDC DC, HRGN UpdateRegion) {
    // An empty dock draws no lines outside the designer.
    if (fBoundLines.Empty() || !(ComponentState().Contains(csDesigning) || !fVisibleList.empty()))
        return;
    if (UpdateRegion)
        ClipToNCUpdateRegion(Handle(), DC, UpdateRegion);
    RECT Window{};
    ::GetWindowRect(Handle(), &Window);
    // A window DC has its origin at the window's corner, so the screen rectangle is shifted to
    // start at 0, 0.
    TRect R{0, 0, Window.right - Window.left, Window.bottom - Window.top};
    // System colour brushes belong to Windows and are not deleted here, unlike the solid brush
    // made below.
    const HBRUSH Shadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
    const HBRUSH Highlight = ::GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    auto Line = [DC](TRect Band, HBRUSH Brush) {
        const RECT B = barwin::ToRECT(Band);
        ::FillRect(DC, &B, Brush);
    };
    // Each line drawn shrinks R by its pixel, so later lines do not overlap earlier ones: the top
    // line spans the full width and the left one starts beneath it. What remains of R starts at
    // the client area's corner.
    if (fBoundLines.Contains(blTop)) {
        Line({R.Left, R.Top, R.Right, R.Top + 1}, Shadow);
        ++R.Top;
    }
    if (fBoundLines.Contains(blLeft)) {
        Line({R.Left, R.Top, R.Left + 1, R.Bottom}, Shadow);
        ++R.Left;
    }
    if (fBoundLines.Contains(blBottom)) {
        Line({R.Left, R.Bottom - 1, R.Right, R.Bottom}, Highlight);
        --R.Bottom;
    }
    if (fBoundLines.Contains(blRight)) {
        Line({R.Right - 1, R.Top, R.Right, R.Bottom}, Highlight);
        --R.Right;
    }
    // What is left of the non-client area is the dock's colour.
    const TSize Client{ClientWidth(), ClientHeight()};
    const RECT ClientArea{R.Left, R.Top, R.Left + Client.cx, R.Top + Client.cy};
    // Restores the DC afterwards, so the exclusion of the client area does not leak into the
    // caller's later drawing.
    const TSavedDC Saved(DC);
    ::ExcludeClipRect(DC, ClientArea.left, ClientArea.top, ClientArea.right, ClientArea.bottom);
    const barwin::TGdiObject<HBRUSH> Fill(::CreateSolidBrush(ColorToRGB(Color())));
    const RECT Rest = barwin::ToRECT(R);
    ::FillRect(DC, &Rest, Fill);
}

// Handed to RenderPrintMessage for WM_PRINT. There is no update region in that case, so the whole
// frame is drawn.
void TBarDock::NCPaintProc(HWND, HDC DC, void* Data) {
    static_cast<TBarDock*>(Data)->DrawNCArea(DC, nullptr);
}

void TBarDock::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NCCALCSIZE: {
        // LParam points to a RECT or to an NCCALCSIZE_PARAMS depending on WParam; the latter
        // begins with the proposed window rectangle, so one cast serves both.
        auto* R = reinterpret_cast<RECT*>(Message.LParam);
        R->left += fBoundLines.Contains(blLeft) ? 1 : 0;
        R->top += fBoundLines.Contains(blTop) ? 1 : 0;
        R->right -= fBoundLines.Contains(blRight) ? 1 : 0;
        R->bottom -= fBoundLines.Contains(blBottom) ? 1 : 0;
        Message.Result = 0;
        return;
    }
    case WM_NCPAINT: {
        const HDC DC = ::GetWindowDC(Handle());
        const TScopeGuard Release([&] { ::ReleaseDC(Handle(), DC); });
        DrawNCArea(DC, reinterpret_cast<HRGN>(Message.WParam));
        Message.Result = 0;
        return;
    }
    case WM_PRINT:
        RenderPrintMessage(Handle(), Message, &TBarDock::NCPaintProc, this);
        return;
    case WM_PRINTCLIENT:
        RenderPrintClientMessage(this, Message);
        return;
    case WM_ERASEBKGND:
        if (UsingBackground()) {
            const HDC DC = reinterpret_cast<HDC>(Message.WParam);
            // The picture is laid out over the parent's client area, not the dock's, so that it
            // runs on unbroken from one dock to the next. For a dock 30 pixels down the parent,
            // without bound lines, the origin is 0, -30.
            const TPoint Origin = Parent() ? ScreenToClient(Parent()->ClientOrigin()) : TPoint{};
            DrawBackground(DC, Bounds(Origin.X, Origin.Y, Parent() ? Parent()->ClientWidth() : Width(),
                                      Parent() ? Parent()->ClientHeight() : Height()));
            // Tells Windows the background is erased; the inherited handling would paint the plain
            // colour over it.
            Message.Result = 1;
            return;
        }
        break;
    // The picture is anchored to the parent, so a moved dock shows a different part of it and must
    // be repainted with its windows.
    case WM_MOVE:
        if (UsingBackground())
            BackgroundChanged(this);
        break;
    case WM_SYSCOLORCHANGE:
        if (fBackground)
            fBackground->SysColorChanged();
        break;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
    case WM_SYSCOMMAND:
        // Loops over a copy because a window handling the key may dock, float or close and so
        // change fDockList. The first window that returns a nonzero result ends the search; if
        // none does, the message gets the inherited handling.
        for (TBarCustomDockableWindow* Bar : std::vector(fDockList))
            if (Bar->ControlStyle().Contains(csMenuEvents) && Bar->Floating() && Bar->Showing() && Bar->Enabled()) {
                Message.Result = Bar->Perform(Message.Msg, Message.WParam, Message.LParam);
                if (Message.Result != 0)
                    return;
            }
        break;
    default:
        break;
    }
    inherited::WndProc(Message);
}

QUILL_PUBLISHED(TBarDock, Property("AllowDrag", &TBarDock::AllowDrag, &TBarDock::SetAllowDrag),
                Property("BackgroundOnToolbars", &TBarDock::BackgroundOnToolbars, &TBarDock::SetBackgroundOnToolbars),
                Property("FixAlign", &TBarDock::FixAlign, &TBarDock::SetFixAlign),
                Property("LimitToOneRow", &TBarDock::LimitToOneRow, &TBarDock::SetLimitToOneRow),
                Property("Position", &TBarDock::Position, &TBarDock::SetPosition),
                Property("Visible", &TBarDock::Visible, &TBarDock::SetVisible),
                Property("OnInsertRemoveBar", &TBarDock::OnInsertRemoveBar),
                Property("OnRequestDock", &TBarDock::OnRequestDock));
