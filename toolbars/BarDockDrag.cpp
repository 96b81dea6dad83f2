// The two modal mouse loops of dockable windows: dragging a window between docks, rows and the floating state,
// and resizing a floating window by its edges; either live or as a halftone outline on the locked desktop.
#include "toolbars/BarDock.h"

#include "platform/core/ScopeGuard.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/Win32Helpers.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

TRect ScreenRectOf(HWND Window) noexcept {
    RECT R{};
    ::GetWindowRect(Window, &R);
    return {R.left, R.top, R.right, R.bottom};
}

TRect Shrunk(TRect R, int DX, int DY) noexcept {
    return {R.Left + DX, R.Top + DY, R.Right - DX, R.Bottom - DY};
}

// The desktop locked and drawn on for an outline drag; nothing while dragging live.
class TDesktopOutline {
public:
    // With Smooth set the object stays inert: it takes neither lock nor DC, and Move and Erase
    // return at once. The size loop relies on this when it calls Move for the first frame without
    // asking for the drag style.
    explicit TDesktopOutline(bool Smooth) : fSmooth(Smooth) {
        if (fSmooth)
            return;
        ::LockWindowUpdate(::GetDesktopWindow());
        // While the desktop is locked, ordinary drawing to it is suppressed; DCX_LOCKWINDOWUPDATE
        // is what lets this one DC draw the frame all the same.
        fDC = ::GetDCEx(::GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    }
    // The destructor gives back the DC and the lock but does not remove the frame. Erase has to
    // run first, while the desktop is still locked; both loops ensure this with a guard declared
    // after the outline.
    ~TDesktopOutline() {
        if (fSmooth)
            return;
        if (fDC)
            ::ReleaseDC(::GetDesktopWindow(), fDC);
        ::LockWindowUpdate(nullptr);
    }
    TDesktopOutline(const TDesktopOutline&) = delete;
    TDesktopOutline& operator=(const TDesktopOutline&) = delete;

    // Erases the old frame and draws the new one; an empty rectangle draws nothing.
    void Move(const TRect& NewRect, TSize NewSize) {
        if (fSmooth || !fDC)
            return;
        // XOR drawing removes a frame when the same frame is drawn again, so the old rectangle
        // must go in with the thickness it was drawn with. That thickness can differ from the new
        // one, as between docked and floating outlines.
        XorHalftoneDragFrame(fDC, NewRect.IsEmpty() ? nullptr : &NewRect, fShown.IsEmpty() ? nullptr : &fShown, NewSize,
                             fShownSize);
        fShown = NewRect;
        fShownSize = NewSize;
    }
    // Erases the last frame on a fresh desktop DC.
    void Erase() {
        if (fSmooth || fShown.IsEmpty())
            return;
        if (fDC)
            ::ReleaseDC(::GetDesktopWindow(), fDC);
        fDC = ::GetDCEx(::GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
        // Two empty values XOR the last frame away and leave fShown empty, so a second Erase
        // returns early instead of drawing the frame again.
        Move({}, {});
    }

private:
    bool fSmooth;
    HDC fDC = nullptr;
    TRect fShown;
    TSize fShownSize;
};

enum class TLoopStep : std::uint8_t { Continue, Accept, Cancel };

// One message of a drag or size loop: the step the loop takes. Keys and the other buttons never reach the
// application while the loop runs; a quit message ends the loop and is posted again.
template <class TOnMove, class TOnControl>
TLoopStep RunLoopMessage(const MSG& Msg, TOnMove&& OnMove, TOnControl&& OnControl) {
    switch (Msg.message) {
    case WM_LBUTTONUP:
        return TLoopStep::Accept;
    case WM_LBUTTONDOWN:
    // The button is held down during the loop, so a new press means its release was missed. The
    // position is then doubtful and the loop cancels.
    case WM_LBUTTONDBLCLK:
        return TLoopStep::Cancel;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (Msg.wParam == VK_ESCAPE)
            return TLoopStep::Cancel;
        // A held Ctrl key auto-repeats, so OnControl may get true many times in a row; the move
        // loop compares it with its stored state before it acts.
        if (Msg.wParam == VK_CONTROL)
            OnControl(Msg.message == WM_KEYDOWN);
        return TLoopStep::Continue;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return TLoopStep::Continue;
    case WM_MOUSEMOVE:
        OnMove(barwin::MessagePosition());
        return TLoopStep::Continue;
    // Paint, timer and other messages are still dispatched, so application handlers run inside the
    // loop. One of them may take the capture away, which RunMouseLoop notices before it fetches
    // the next message.
    default:
        ::TranslateMessage(&Msg);
        ::DispatchMessageA(&Msg);
        return TLoopStep::Continue;
    }
}

// Runs the loop while Window holds the capture; true when it ended by an accepting release.
template <class TOnMove, class TOnControl> bool RunMouseLoop(HWND Window, TOnMove&& OnMove, TOnControl&& OnControl) {
    MSG Msg;
    // Losing the capture for whatever reason ends the loop and counts as a cancel.
    while (::GetCapture() == Window) {
        // GetMessage returns zero for WM_QUIT and has then removed it from the queue. Without the
        // new post the outer message loop would miss it and keep running.
        if (!::GetMessageA(&Msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(Msg.wParam));
            return false;
        }
        switch (RunLoopMessage(Msg, OnMove, OnControl)) {
        case TLoopStep::Accept:
            return true;
        case TLoopStep::Cancel:
            return false;
        case TLoopStep::Continue:
            break;
        }
    }
    return false;
}

} // namespace

// --- Moving
// ------------------------------------------------------------------------------------------------------------

struct TDockableMoveLoop {
    // What the drag knows about one possible target: the dock's place on the screen, the outer
    // size the window would have there, and the packed thickness of each dock row, indexed by row
    // number.
    struct TCandidate {
        TBarDock* Dock = nullptr; // null: floating
        TRect ScreenRect;
        TSize Size;
        std::vector<int> RowSizes;
    };

    TBarCustomDockableWindow& W;
    TBarDock* StartDock = nullptr;
    int StartRow = 0;
    int StartPos = 0;
    TPoint StartCursor;
    // The cursor's offset inside the outer window rectangle and the size of that rectangle at the
    // start. DragOutline scales the offset to the size of the target.
    TDragGrab Grab;
    bool Control = false;
    bool CannotFloat = false;
    // True while the drag may still turn into a push along its own row. It starts true just when
    // the arrangement reports an overflowing shared row, and is dropped once the window leaves
    // that row.
    bool CanSwitchToInRow = false;
    // Once set, it stays set until the drag ends: the target is then fixed to StartDock and the
    // row no longer changes.
    bool InRowMode = false;
    bool DockingAllowed = false;
    HCURSOR SavedCursor = nullptr;
    std::vector<TCandidate> Candidates;
    TCandidate FloatingRecord;
    TBarDock* Target = nullptr;
    TRect Outline;
    TPoint LastCursor{-32768, -32768};

    explicit TDockableMoveLoop(TBarCustomDockableWindow& Window) : W(Window) {}

    void AddDock(TBarDock* Dock) {
        if (!Dock->AllowsDrag() || !W.IsDockableTo(Dock))
            return;
        if (std::any_of(Candidates.begin(), Candidates.end(), [Dock](const TCandidate& C) { return C.Dock == Dock; }))
            return;
        Candidates.push_back(TCandidate{Dock, {}, {}, {}});
    }

    void Visit(TWinControl* Control) {
        // A control that contains the window is skipped with everything inside it. The current
        // dock therefore does not come through here; FindCandidates adds it itself.
        if (Control == &W || Control->ContainsControl(&W) || !Control->Showing())
            return;
        // Searching inside first puts nested docks ahead of the one that holds them. Evaluate
        // takes the first dock that passes, so the inner dock wins.
        Search(Control);
        if (auto* Dock = As<TBarDock>(Control))
            AddDock(Dock);
    }

    // Depth first: the docks among the children in the order of their positions, then the other windowed ones.
    void Search(TWinControl* Parent) {
        for (TBarDockPosition Position : {dpTop, dpBottom, dpLeft, dpRight})
            for (int I = 0; I < Parent->ControlCount(); ++I)
                if (auto* Dock = As<TBarDock>(Parent->Controls(I)); Dock && Dock->Position() == Position)
                    Visit(Dock);
        for (int I = 0; I < Parent->ControlCount(); ++I)
            if (auto* Child = As<TWinControl>(Parent->Controls(I)); Child && !Is<TBarDock>(Child))
                Visit(Child);
    }

    void FindCandidates() {
        // In this mode the current dock is the sole candidate, taken without the AllowsDrag test.
        // A floating window gets no candidate and finds no place to dock.
        if (W.DockMode() == dmCannotFloatOrChangeDocks) {
            if (W.Docked())
                Candidates.push_back(TCandidate{W.CurrentDock(), {}, {}, {}});
            return;
        }
        // The current dock goes to the front, so where the catch areas of two docks overlap the
        // window stays in its own. AddDock's duplicate test keeps it from being listed twice.
        if (W.Docked() && W.CurrentDock()->AllowsDrag() && W.IsDockableTo(W.CurrentDock()))
            Candidates.push_back(TCandidate{W.CurrentDock(), {}, {}, {}});
        Search(W.ParentForm());
    }

    // Sizes and rectangles are measured once, before the loop. Evaluate and Apply keep using these
    // values even when a live drag rearranges the docks, so the catch areas do not move under the
    // cursor.
    void MeasureCandidates() {
        const TSize FloatClient = W.ArrangeContents(false, dtFloating, true, nullptr);
        const TSize FloatNC = W.FloatingNCSize();
        FloatingRecord.Size = {FloatClient.cx + FloatNC.cx, FloatClient.cy + FloatNC.cy};
        for (TCandidate& C : Candidates) {
            // The wanted rows and positions take over the effective ones, so that a row number
            // picked during the drag and the rows of the other windows refer to the same layout.
            for (TBarCustomDockableWindow* Bar : C.Dock->fVisibleList) {
                Bar->fDockRow = Bar->fEffectiveRow;
                Bar->fDockPos = Bar->fEffectivePos;
            }
            C.ScreenRect = ScreenRectOf(C.Dock->Handle());
            if (C.Dock == W.CurrentDock() && W.Docked())
                C.Size = {W.Width(), W.Height()};
            else {
                const TSize Client = W.ArrangeContents(false, GetDockTypeOf(C.Dock, false), false, C.Dock);
                const TSize NC = W.DockedNCSizeFor(C.Dock);
                C.Size = {Client.cx + NC.cx, Client.cy + NC.cy};
            }
            const int Highest = C.Dock->GetHighestRow();
            for (int Row = 0; Row <= Highest; ++Row) {
                bool FullSizeRow = false;
                const int Size = C.Dock->GetRowSize(Row, &FullSizeRow);
                // ChooseDockRow unpacks this value again: the thickness in the low 16 bits and the
                // full-size mark in 0x10000.
                C.RowSizes.push_back(PackRowSize(Size, FullSizeRow));
            }
        }
    }

    // The pointer leads into Candidates and stays valid because the vector no longer grows once
    // the loop runs. Apply relies on a hit: a target is either taken from the list or is
    // StartDock, which was a target before InRowMode was set.
    TCandidate* CandidateOf(TBarDock* Dock) {
        for (TCandidate& C : Candidates)
            if (C.Dock == Dock)
                return &C;
        return nullptr;
    }

    // Where a move of the cursor to P puts the window: the target dock (null: floating) and the outline.
    void Evaluate(TPoint P, TDesktopOutline& Desktop) {
        LastCursor = P;
        Target = nullptr;
        // Pushing along the row skips the dock tests altogether. Otherwise a held Ctrl key keeps
        // the window floating, since no candidate is tried.
        if (InRowMode)
            Target = StartDock;
        else if (!Control && DockingAllowed)
            for (TCandidate& C : Candidates) {
                // The trial outline uses this dock's own size, because the window may be shaped
                // differently in each dock.
                const TRect Trial = DragOutline(P, Grab, C.Size);
                if (!DockTestPasses(C.Dock->IsVertical(), C.ScreenRect, P, Grab, Trial))
                    continue;
                bool Accept = true;
                // The handler can refuse the dock by clearing Accept; the search then goes on with
                // the next candidate.
                if (C.Dock->OnRequestDock)
                    C.Dock->OnRequestDock(C.Dock, &W, Accept);
                if (Accept) {
                    Target = C.Dock;
                    break;
                }
            }
        if (!Target) {
            // A floating outline follows a cursor held inside the work area. The inner std::max
            // keeps the upper bound from falling below the lower one for an empty area, where
            // std::clamp would be undefined.
            const TRect Work = MonitorRectFromPoint(P, true);
            P.X = std::clamp(P.X, Work.Left, std::max(Work.Left, Work.Right - 1));
            P.Y = std::clamp(P.Y, Work.Top, std::max(Work.Top, Work.Bottom - 1));
        }
        TCandidate* C = Target ? CandidateOf(Target) : nullptr;
        Outline = DragOutline(P, Grab, C ? C->Size : FloatingRecord.Size);
        if (!Target)
            KeepReachable(P);

        // Without a permitted place the outline becomes empty. That removes the drawn frame, skips
        // the live Apply and makes Run ignore a release here.
        if (CannotFloat && !Target) {
            Outline = {};
            ::SetCursor(::LoadCursor(nullptr, IDC_NO));
        } else if (InRowMode)
            ::SetCursor(::LoadCursor(nullptr, StartDock->IsVertical() ? IDC_SIZENS : IDC_SIZEWE));
        else
            ::SetCursor(SavedCursor);

        if (!W.SmoothDrag()) {
            const int Thickness = Target ? 1 : W.GetFloatingBorderSize().X;
            Desktop.Move(Outline, {Thickness, Thickness});
        } else if (!Outline.IsEmpty())
            Apply(P, false);
    }

    // A floating outline stays where the user can reach its caption.
    void KeepReachable(TPoint P) {
        const TPoint Border = W.GetFloatingBorderSize();
        const TRect Work = MonitorRectFromPoint(P, true);
        const TRect Inner = Shrunk(Work, Border.X + 4, Border.Y + 4);
        // Each shift leaves one pixel of overlap with Inner. With Inner.Top at 8 and
        // Outline.Bottom at 5, DY is 8 - 5 + 1 = 4 and the bottom lands on 9.
        int DX = 0, DY = 0;
        if (Outline.Bottom <= Inner.Top)
            DY = Inner.Top - Outline.Bottom + 1;
        else if (Outline.Top >= Inner.Bottom)
            DY = Inner.Bottom - Outline.Top - 1;
        if (Outline.Right <= Inner.Left)
            DX = Inner.Left - Outline.Right + 1;
        else if (Outline.Left >= Inner.Right)
            DX = Inner.Right - Outline.Left - 1;
        Outline = {Outline.Left + DX, Outline.Top + DY, Outline.Right + DX, Outline.Bottom + DY};
        const int CaptionHeight = W.ShowCaption() ? ::GetSystemMetrics(SM_CYSMCAPTION) : 0;
        const int ClientTop = Outline.Top + Border.Y + CaptionHeight;
        // At least four pixel rows of the caption stay below the top of the work area. With
        // Work.Top 0, a border of 4, a caption of 16 and Outline.Top -20, ClientTop is 0, so the
        // outline moves down by 4.
        if (ClientTop < Work.Top + 4) {
            const int Down = Work.Top + 4 - ClientTop;
            Outline.Top += Down;
            Outline.Bottom += Down;
        }
    }

    // Puts the window at Outline, either in Target or floating. A live drag calls it for each
    // evaluated position with Commit false; an accepted release calls it once more with Commit
    // true.
    void Apply(TPoint P, bool Commit) {
        if (Target) {
            TCandidate& C = *CandidateOf(Target);
            const bool Vertical = Target->IsVertical();
            const TRect Rel{Outline.Left - C.ScreenRect.Left, Outline.Top - C.ScreenRect.Top,
                            Outline.Right - C.ScreenRect.Left, Outline.Bottom - C.ScreenRect.Top};
            // This default keeps the window in its row and is what InRowMode uses. Otherwise the
            // row follows from the outline's centre measured across the dock's rows.
            TDockRowChoice Choice{W.DockRow(), false};
            if (!InRowMode)
                Choice = ChooseDockRow(C.RowSizes, Vertical ? (Rel.Left + Rel.Right) / 2 : (Rel.Top + Rel.Bottom) / 2,
                                       W.FullSize());
            // Ten pixels of travel along the dock within the starting row switch to InRowMode.
            // Reaching another row, a new row or another dock first rules the switch out for the
            // rest of the drag.
            if (CanSwitchToInRow) {
                const int Travel = Vertical ? P.Y - StartCursor.Y : P.X - StartCursor.X;
                if (Target == StartDock && !Choice.NewRow && Choice.Row == StartRow) {
                    if (std::abs(Travel) >= 10) {
                        InRowMode = true;
                        CanSwitchToInRow = false;
                        StartDock->fKeepDraggedIndex = true;
                        ::SetCursor(::LoadCursor(nullptr, Vertical ? IDC_SIZENS : IDC_SIZEWE));
                    }
                } else
                    CanSwitchToInRow = false;
            }
            W.fDockRow = Choice.Row;
            W.fDockPos = Vertical ? Rel.Top : Rel.Left;
            W.fNewRow = Choice.NewRow;
            // The request for a new row holds for this one arrangement. If it stayed set, the next
            // arrangement would split the row again.
            const TScopeGuard ClearNewRow([this] { W.fNewRow = false; });
            // Intermediate steps of a live drag do not ask the dock to commit positions. The flag
            // has to be set before the dock is arranged below.
            if (Commit || !W.fSmoothDragging)
                Target->fCommitNewPositions = true;
            if (W.Parent() != Target)
                W.SetCurrentDock(Target);
            else
                Target->ArrangeToolbars();
        } else {
            if (W.Floating())
                W.SetFloatingPosition(Outline.TopLeft());
            else {
                // The position is stored before the switch to floating, so that it is already
                // there when SetFloating runs.
                W.fFloatingPosition = Outline.TopLeft();
                W.SetFloating(true);
            }
            W.MoveOnScreen(true);
        }
        // Paint messages come after mouse input in the queue, so without an immediate repaint a
        // live drag would trail behind the cursor.
        W.Update();
    }

    void Run(int InitX, int InitY) {
        if (W.Docked()) {
            StartDock = W.CurrentDock();
            // The dock must know the dragged window before ArrangeToolbars, since that call sets
            // fDraggingInOverflowingRow, which is cleared just before and read just after it.
            StartDock->fDragging = &W;
            StartDock->fKeepDraggedIndex = false;
            StartDock->fDraggingInOverflowingRow = false;
            StartDock->fCommitNewPositions = true;
            StartDock->ArrangeToolbars();
            CanSwitchToInRow = StartDock->fDraggingInOverflowingRow;
        }
        StartRow = W.DockRow();
        StartPos = W.DockPos();
        W.fSmoothDragging = W.SmoothDrag();
        // For a floating window the grab is measured against its frame, not its client window,
        // because the outlines are outer rectangles too.
        const HWND Outer = W.Floating() ? W.FloatingParent()->Handle() : W.Handle();
        const TRect OuterRect = ScreenRectOf(Outer);
        StartCursor = W.ClientToScreen({InitX, InitY});
        Grab = {{StartCursor.X - OuterRect.Left, StartCursor.Y - OuterRect.Top},
                {OuterRect.Width(), OuterRect.Height()}};
        Control = ::GetKeyState(VK_CONTROL) < 0;
        CannotFloat = W.DockMode() != dmCanFloat;
        SavedCursor = ::GetCursor();
        FindCandidates();
        MeasureCandidates();

        // Whatever ends the drag, an exception included, the window and its dock forget it.
        const TScopeGuard Forget([this] {
            W.fSmoothDragging = false;
            if (StartDock) {
                StartDock->fDragging = nullptr;
                StartDock->fKeepDraggedIndex = false;
            }
            // A floating frame that no longer holds the window, as after a drop into a dock, is
            // deleted here.
            if (W.fFloatParent && W.fFloatParent != W.Parent()) {
                delete W.fFloatParent;
                W.fFloatParent = nullptr;
            }
            // MeasureCandidates and Apply overwrote the row and position. A window that ends up
            // floating gets back those from the start of the drag.
            if (!W.Docked()) {
                W.fDockRow = StartRow;
                W.fDockPos = StartPos;
            }
        });
        // Pending paints are handled now, because windows cannot draw once the outline has locked
        // the desktop.
        PumpPaintMessages();
        const HWND Window = W.Handle();
        bool Accepted = false;
        {
            // The inner block ends the lock before the final Apply, which would otherwise move and
            // paint windows on a locked desktop.
            TDesktopOutline Desktop(W.SmoothDrag());
            const TScopeGuard EndLoop([&] {
                if (::GetCapture() == Window)
                    ::ReleaseCapture();
                Desktop.Erase();
            });
            ::SetCapture(Window);
            // The first evaluation must not dock a floating window merely because it already lies
            // over a dock when the button goes down. Later ones may.
            DockingAllowed = StartDock != nullptr;
            Evaluate(StartCursor, Desktop);
            DockingAllowed = true;
            Accepted = RunMouseLoop(
                Window,
                [&](TPoint P) {
                    // Mouse move messages can arrive without a change of position; repeating the
                    // evaluation would call OnRequestDock again for nothing.
                    if (P != LastCursor)
                        Evaluate(P, Desktop);
                },
                [&](bool Down) {
                    if (Down != Control) {
                        Control = Down;
                        Evaluate(LastCursor, Desktop);
                    }
                });
        }
        W.fSmoothDragging = false;
        if (Accepted && !Outline.IsEmpty())
            Apply(LastCursor, true);
        // A window dropped out of its dock first floats whole on the work area, wherever the drop put it; one that
        // already floated may be moved partly off.
        if (Accepted && StartDock && W.Floating())
            W.MoveOnScreen(false);
        if (W.UseLastDock() && W.Docked())
            W.SetLastDock(W.CurrentDock());
    }
};

void TBarCustomDockableWindow::BeginMoving(int InitX, int InitY) {
    TDockableMoveLoop(*this).Run(InitX, InitY);
}

// --- Sizing
// ------------------------------------------------------------------------------------------------------------

struct TDockableSizeLoop {
    TBarCustomDockableWindow& W;
    // As the four tests below read it: 0 left, 1 right, 2 top, 3 top left, 4 top right, 5 bottom,
    // 6 bottom left, 7 bottom right.
    int Handle;
    TRect Start;
    TPoint StartCursor;
    TRect Current;
    TSize MinFrame;
    // Zero in either direction means no upper limit, which Limit recognises by Maximum > 0.
    TSize MaxFrame;
    TPoint LastCursor{-32768, -32768};

    TDockableSizeLoop(TBarCustomDockableWindow& Window, int SizeHandle) : W(Window), Handle(SizeHandle) {}

    bool MovesLeft() const noexcept { return Handle == 0 || Handle == 3 || Handle == 6; }
    bool MovesTop() const noexcept { return Handle >= 2 && Handle <= 4; }
    bool Horizontal() const noexcept { return Handle != 2 && Handle != 5; }
    bool Vertical() const noexcept { return Handle >= 2; }

    TRect Track(TPoint P) {
        const int DX = P.X - StartCursor.X;
        const int DY = P.Y - StartCursor.Y;
        // The rectangle is computed from Start and not from the previous step, so an edge stopped
        // by a limit meets the cursor again when it comes back.
        TRect R = Start;
        if (Horizontal())
            (MovesLeft() ? R.Left : R.Right) += DX;
        if (Vertical())
            (MovesTop() ? R.Top : R.Bottom) += DY;
        // The dragged edge gives way and the opposite one stays. With the left edge pulled to 280,
        // the right at 300 and a minimum of 50, the extent of 20 becomes 50 and Left goes back to
        // 250.
        auto Limit = [](int& Near, int& Far, bool MoveNear, int Minimum, int Maximum) {
            int Extent = Far - Near;
            if (Extent < Minimum)
                Extent = Minimum;
            else if (Maximum > 0 && Extent > Maximum)
                Extent = Maximum;
            else
                return;
            if (MoveNear)
                Near = Far - Extent;
            else
                Far = Near + Extent;
        };
        Limit(R.Left, R.Right, MovesLeft(), MinFrame.cx, MaxFrame.cx);
        Limit(R.Top, R.Bottom, MovesTop(), MinFrame.cy, MaxFrame.cy);
        // SizingTrack runs on the limited rectangle, and nothing here applies the limits again
        // afterwards.
        W.SizingTrack(R, Start);
        return R;
    }

    void Apply(const TRect& R) {
        TBarFloatingWindowParent* Frame = W.FloatingParent();
        if (!Frame)
            return;
        const TSize NC = W.FloatingNCSize();
        {
            W.BeginUpdate();
            const TScopeGuard Resume([this] { W.EndUpdate(); });
            W.SizingApply();
            Frame->SetBounds(R.Left, R.Top, R.Width(), R.Height());
            // The frame takes the outer rectangle and the window what the frame leaves: 200 by 100
            // with a non-client size of 8 by 24 gives 192 by 76.
            W.SetBounds(0, 0, R.Width() - NC.cx, R.Height() - NC.cy);
        }
        W.MoveOnScreen(true);
    }

    void Run() {
        TBarFloatingWindowParent* Frame = W.FloatingParent();
        int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
        W.GetClientSizeLimits(MinWidth, MinHeight, MaxWidth, MaxHeight);
        const TSize NC = W.FloatingNCSize();
        MinFrame = {MinWidth + NC.cx, MinHeight + NC.cy};
        // An unlimited maximum must stay zero; adding the frame size would turn it into a tiny
        // limit.
        MaxFrame = {MaxWidth > 0 ? MaxWidth + NC.cx : 0, MaxHeight > 0 ? MaxHeight + NC.cy : 0};

        W.SizingBegin(Handle);
        // Declared outside the inner block, this guard calls SizingEnd after the final Apply as
        // well as after a cancel or an exception.
        const TScopeGuard End([this] { W.SizingEnd(); });
        PumpPaintMessages();
        const HWND Window = W.Handle();
        bool Accepted = false;
        {
            TDesktopOutline Desktop(W.SmoothDrag());
            const TScopeGuard EndLoop([&] {
                if (::GetCapture() == Window)
                    ::ReleaseCapture();
                ::ClipCursor(nullptr);
                Desktop.Erase();
            });
            ::SetCapture(Window);
            // The cursor is confined to the primary screen just when there is no other monitor,
            // since clipping would bar it from the others.
            if ((W.ResizeOptions() & 2) && !HasSeveralMonitors()) {
                const RECT Screen = barwin::ToRECT(PrimaryMonitorRect(false));
                ::ClipCursor(&Screen);
            }
            Start = Frame->BoundsRect();
            Current = Start;
            POINT Cursor{};
            ::GetCursorPos(&Cursor);
            StartCursor = {Cursor.x, Cursor.y};
            LastCursor = StartCursor;
            const TPoint Border = W.GetFloatingBorderSize();
            Desktop.Move(Current, {Border.X, Border.X});
            Accepted = RunMouseLoop(
                Window,
                [&](TPoint P) {
                    if (P == LastCursor)
                        return;
                    LastCursor = P;
                    Current = Track(P);
                    if (W.SmoothDrag())
                        Apply(Current);
                    else
                        Desktop.Move(Current, {Border.X, Border.X});
                },
                [](bool) {});
        }
        // A live drag has already applied Current inside the loop; an outline drag changes the
        // window here for the first time, after the desktop is unlocked.
        if (Accepted && !W.SmoothDrag())
            Apply(Current);
    }
};

void TBarCustomDockableWindow::BeginSizing(int SizeHandle) {
    if (!fFloating || !FloatingParent())
        return;
    TDockableSizeLoop(*this, SizeHandle).Run();
}
