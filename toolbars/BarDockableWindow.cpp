// The dockable window: its docking state and properties, re-parenting between docks, floating frames and the
// form with its window handle kept, its non-client geometry and classic painting when docked, and the mouse on
// its drag handle and close button.
#include "toolbars/BarDock.h"

#include "platform/core/ScopeGuard.h"
#include "platform/win/ExceptionSink.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarDockSupport.h"
#include "toolbars/Win32Helpers.h"

#include <windowsx.h>

#include <algorithm>

// Taking csCaptureMouse out of the style keeps the control library from capturing the mouse by
// itself when a button goes down; MouseDown hands a press on the bare surface to BeginMoving
// instead.
TBarCustomDockableWindow::TBarCustomDockableWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csClickEvents, csSetCaption, csDoubleClicks} -
                    TControlStyle{csCaptureMouse, csOpaque});
    SetColor(clBtnFace);
    BindTrackMouseEvent();
}

// Leaves the floating list and both docks before the frames go. The order at the end matters: a
// frame frees its children, so this window is taken out of its frame before a frame is deleted.
TBarCustomDockableWindow::~TBarCustomDockableWindow() {
    bardock::ForgetFloatingWindow(this);
    for (TBarDock* Dock : {fCurrentDock, fLastDock})
        if (Dock) {
            // When the current and the last dock are the same object, the second pass finds
            // nothing to erase and changes nothing.
            std::erase(Dock->fDockList, this);
            std::erase(Dock->fVisibleList, this);
            if (Dock->fDragging == this)
                Dock->fDragging = nullptr;
        }
    // The frame would free its children: this window leaves it first (its window is already gone).
    TBarFloatingWindowParent* Frame = FloatingParent();
    if (Frame)
        Frame->RemoveControl(this);
    // A frame other than fFloatParent is deleted here by itself; when the two are the same, the
    // one delete below covers it, so the frame is not freed twice.
    if (Frame && Frame != fFloatParent)
        delete Frame;
    delete fFloatParent;
}

// --- Properties ------------------------------------------------------------------------------------------------------

TBarFloatingWindowParent* TBarCustomDockableWindow::FloatingParent() const noexcept {
    return As<TBarFloatingWindowParent>(Parent());
}

// Climbs to the topmost parent. If that is a floating frame, which has no parent form above it in
// the chain, the form the frame was made for takes its place. An MDI child gives way to the main
// form when there is one. Throws when no form is found, for instance while the window has no
// parent.
TCustomForm* TBarCustomDockableWindow::ParentForm() const {
    TWinControl* Top = nullptr;
    for (TWinControl* P = Parent(); P; P = P->Parent())
        Top = P;
    TCustomForm* Form = As<TCustomForm>(Top);
    if (auto* Frame = As<TBarFloatingWindowParent>(Form))
        Form = Frame->ParentForm();
    if (!Form)
        throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
    if (Form->FormStyle() == fsMDIChild && Application->MainForm())
        return Application->MainForm();
    return Form;
}

bool TBarCustomDockableWindow::DockAllowsDrag() const {
    return fCurrentDock && fDocked && fCurrentDock->AllowsDrag();
}

// Ignored while the component is loading. A null dock does not leave the window without a parent:
// it goes onto its form, so ParentForm must be able to find one.
void TBarCustomDockableWindow::SetCurrentDock(TBarDock* Value) {
    if (ComponentState().Contains(csLoading))
        return;
    if (Value)
        SetParent(Value);
    else
        SetParent(ParentForm());
}

void TBarCustomDockableWindow::SetDefaultDock(TBarDock* Value) {
    if (Value == fDefaultDock)
        return;
    // The free notification lets Notification clear this pointer when the dock is destroyed before
    // the window.
    fDefaultDock = Value;
    if (Value)
        Value->FreeNotification(this);
}

// While the window is docked and remembers its last dock, the argument is overridden by the
// current dock, so the two cannot drift apart. Setting a dock also switches fUseLastDock on.
void TBarCustomDockableWindow::SetLastDock(TBarDock* Value) {
    if (fUseLastDock && fDocked)
        Value = fCurrentDock;
    if (Value == fLastDock)
        return;
    // The former last dock held the window in its list just to keep its place, so it lets go of it
    // now. If it is also the current dock, the window still belongs in that list.
    if (fLastDock && fLastDock != fCurrentDock)
        fLastDock->ChangeDockList(false, this);
    fLastDock = Value;
    if (Value) {
        fUseLastDock = true;
        Value->FreeNotification(this);
        Value->ChangeDockList(true, this);
    }
}

void TBarCustomDockableWindow::SetUseLastDock(bool Value) {
    if (Value == fUseLastDock)
        return;
    // The flag is set before SetLastDock, which reads it to decide whether the current dock
    // overrides its argument.
    fUseLastDock = Value;
    if (Value)
        SetLastDock(fCurrentDock);
    else {
        // As in SetLastDock, a dock the window still sits in keeps it in its list.
        if (fLastDock && fLastDock != fCurrentDock)
            fLastDock->ChangeDockList(false, this);
        fLastDock = nullptr;
    }
}

namespace {

// Lets the dock place the window again when it sits in one.
void ArrangeDock(TBarDock* Dock, bool Docked) {
    if (Dock && Docked)
        Dock->ArrangeToolbars();
}

} // namespace

// The row is a request: it is stored even when the window is not docked, and the dock's
// arrangement decides which row the window really gets.
void TBarCustomDockableWindow::SetDockRow(int Value) {
    if (Value == fDockRow)
        return;
    fDockRow = Value;
    ArrangeDock(fCurrentDock, fDocked);
}

void TBarCustomDockableWindow::SetDockPos(int Value) {
    if (Value == fDockPos)
        return;
    fDockPos = Value;
    ArrangeDock(fCurrentDock, fDocked);
}

void TBarCustomDockableWindow::SetFullSize(bool Value) {
    if (Value == fFullSize)
        return;
    fFullSize = Value;
    ArrangeDock(fCurrentDock, fDocked);
}

void TBarCustomDockableWindow::SetStretch(bool Value) {
    if (Value == fStretch)
        return;
    fStretch = Value;
    ArrangeDock(fCurrentDock, fDocked);
}

void TBarCustomDockableWindow::SetAutoResize(bool Value) {
    if (Value == fAutoResize)
        return;
    fAutoResize = Value;
    // Switching the property off leaves the window at the size it has; switching it on fits it to
    // its contents at once.
    if (Value)
        Arrange();
}

void TBarCustomDockableWindow::SetBorderStyle(TBorderStyle Value) {
    if (Value == fBorderStyle)
        return;
    fBorderStyle = Value;
    if (fDocked)
        Reframe();
}

void TBarCustomDockableWindow::SetDragHandleStyle(TBarDragHandleStyle Value) {
    if (Value == fDragHandleStyle)
        return;
    fDragHandleStyle = Value;
    if (fDocked)
        Reframe();
}

void TBarCustomDockableWindow::SetCloseButtonWhenDocked(bool Value) {
    if (Value == fCloseButtonWhenDocked)
        return;
    fCloseButtonWhenDocked = Value;
    if (fDocked)
        Reframe();
}

void TBarCustomDockableWindow::SetCloseButton(bool Value) {
    if (Value == fCloseButton)
        return;
    fCloseButton = Value;
    RepaintFloatingCaption(2 | 4);
}

void TBarCustomDockableWindow::SetShowCaption(bool Value) {
    if (Value == fShowCaption)
        return;
    fShowCaption = Value;
    // SWP_FRAMECHANGED makes the system ask the frame for its client area again. The Arrange that
    // follows brings the frame to its new outer size, since FloatingNCSize counts the caption's
    // height.
    if (TBarFloatingWindowParent* Frame = FloatingParent(); Frame && Frame->HandleAllocated())
        ::SetWindowPos(Frame->Handle(), nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Arrange();
}

void TBarCustomDockableWindow::SetResizable(bool Value) {
    if (Value == fResizable)
        return;
    fResizable = Value;
    if (TBarFloatingWindowParent* Frame = FloatingParent(); Frame && Frame->HandleAllocated())
        Frame->RecreateWnd();
}

void TBarCustomDockableWindow::SetFloatingMode(TBarFloatingMode Value) {
    if (Value == fFloatingMode)
        return;
    fFloatingMode = Value;
    UpdateVisibility();
}

void TBarCustomDockableWindow::SetHideWhenInactive(bool Value) {
    if (Value == fHideWhenInactive)
        return;
    fHideWhenInactive = Value;
    UpdateVisibility();
}

// The position is kept even without a frame, and SetFloating and ChangeParent place the next frame
// there. With a frame, just its place changes, not its size.
void TBarCustomDockableWindow::SetFloatingPosition(TPoint Value) {
    fFloatingPosition = Value;
    if (TBarFloatingWindowParent* Frame = FloatingParent())
        Frame->SetBounds(Value.X, Value.Y, Frame->Width(), Frame->Height());
}

// Needed after a change of the handle or border: SWP_FRAMECHANGED makes the system send
// WM_NCCALCSIZE, so the client area is worked out afresh, and then the dock lays its rows out
// again, as the window's length along the row may have changed.
void TBarCustomDockableWindow::Reframe() {
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ArrangeDock(fCurrentDock, fDocked);
}

void TBarCustomDockableWindow::RepaintFloatingCaption(unsigned Parts) {
    TBarFloatingWindowParent* Frame = FloatingParent();
    if (!Frame || !Frame->HandleAllocated() || !::IsWindowVisible(Frame->Handle()))
        return;
    Frame->DrawNCArea(false, nullptr, nullptr, Parts);
}

// --- Geometry
// -----------------------------------------------------------------------------------------------------------

void TBarCustomDockableWindow::GetDockedNCSize(TSize& Size) {
    // fDocked implies a non-null fCurrentDock: RefreshDockState sets both together and
    // Notification clears both together. Code in this class that dereferences the dock after
    // testing fDocked relies on it. Outside a dock the size is zero, as the floating frame carries
    // the border then.
    Size = fDocked ? DockedNCSize(fCurrentDock->IsVertical(), fCurrentDock->AllowsDrag(), fDragHandleStyle,
                                  fCloseButtonWhenDocked)
                   : TSize{0, 0};
}

// Takes the dock as an argument instead of the current one, so it also answers for a dock the
// window is not in.
TSize TBarCustomDockableWindow::DockedNCSizeFor(TBarDock* Dock) {
    return DockedNCSize(Dock->IsVertical(), Dock->AllowsDrag(), fDragHandleStyle, fCloseButtonWhenDocked);
}

bool TBarCustomDockableWindow::IsDockableTo(TBarDock* Dock) {
    return fDockableTo.Contains(Dock->Position());
}

// P is in client coordinates. Hidden children and those that ignore the mouse count as bare
// surface, so a press on them can still start a move.
bool TBarCustomDockableWindow::HitsChildControl(TPoint P) {
    for (int I = 0; I < ControlCount(); ++I) {
        TControl* Child = Controls(I);
        if (Child->Visible() && !ChildIgnoresMouse(Child) && Child->BoundsRect().Contains(P))
            return true;
    }
    return false;
}

TRect TBarCustomDockableWindow::GetDockedCloseButtonRect(bool LeftRight) {
    return DockedCloseButtonRect(LeftRight, ClientWidth(), fDragHandleStyle);
}

TPoint TBarCustomDockableWindow::GetFloatingBorderSize() {
    return fResizable ? TPoint{::GetSystemMetrics(SM_CXSIZEFRAME), ::GetSystemMetrics(SM_CYSIZEFRAME)}
                      : TPoint{::GetSystemMetrics(SM_CXFIXEDFRAME), ::GetSystemMetrics(SM_CYFIXEDFRAME)};
}

// What the frame adds around the window. With a border of 4 by 4 and a small caption of 20 this is
// 8 by 28, and 8 by 8 without the caption.
TSize TBarCustomDockableWindow::FloatingNCSize() {
    const TPoint B = GetFloatingBorderSize();
    return {B.X * 2, B.Y * 2 + (fShowCaption ? ::GetSystemMetrics(SM_CYSMCAPTION) : 0)};
}

// --- Re-parenting
// ---------------------------------------------------------------------------------------------------------

void TBarCustomDockableWindow::RefreshDockState() {
    fCurrentDock = As<TBarDock>(Parent());
    fDocked = fCurrentDock != nullptr;
    fFloating = Is<TBarFloatingWindowParent>(Parent());
    UpdateFloatingList();
}

void TBarCustomDockableWindow::UpdateFloatingList() {
    if (fFloating)
        bardock::RememberFloatingWindow(this);
    else
        bardock::ForgetFloatingWindow(this);
}

void TBarCustomDockableWindow::SetParent(TWinControl* AParent) {
    // Setting the same parent again moves nothing and fires no events; it just brings the state
    // fields in line with the parent.
    if (AParent == Parent()) {
        RefreshDockState();
        return;
    }
    ChangeParent(AParent);
}

// Moves the window to another parent in one step for the docks and the screen. Docks and own
// layout are held back by counters whose guards unwind in reverse order: the window's pending
// Arrange runs first, while both docks are still between BeginArrange and EndArrange, then the new
// dock is released, then the old one.
void TBarCustomDockableWindow::ChangeParent(TWinControl* AParent) {
    const bool Destroying = ComponentState().Contains(csDestroying);
    auto* NewDock = As<TBarDock>(AParent);
    const bool NewFloating = Is<TBarFloatingWindowParent>(AParent);
    if (!Destroying && AParent) {
        if (OnDockChanging)
            OnDockChanging(this, NewFloating, NewDock);
        if (OnRecreating)
            OnRecreating(this);
    }
    // Both are read before the move, because RefreshDockState replaces fCurrentDock and the parent
    // changes.
    TBarDock* OldDock = fDocked ? fCurrentDock : nullptr;
    TBarFloatingWindowParent* OldFrame = FloatingParent();
    {
        ++fDisableUpdateVisibility;
        const TScopeGuard Visibility([this] { --fDisableUpdateVisibility; });
        if (OldDock)
            OldDock->BeginArrange();
        const TScopeGuard OldDockArrange([OldDock] {
            if (OldDock)
                OldDock->EndArrange();
        });
        if (NewDock)
            NewDock->BeginArrange();
        const TScopeGuard NewDockArrange([NewDock] {
            if (NewDock)
                NewDock->EndArrange();
        });
        // While this counter is above zero, SetBounds neither calls BeforeSizeChange nor takes a
        // move in the designer for a drop.
        ++fUpdatingBounds;
        const TScopeGuard Bounds([this] { --fUpdatingBounds; });
        if (AParent)
            DoDockChangingHidden(NewFloating, NewDock);
        BeginUpdate();
        const TScopeGuard Update([this] { EndUpdate(); });
        fShrinkLength = 0;

        if (OldDock) {
            // A dock that is remembered as the last dock keeps the window in its list, so its
            // place is still there when the window returns. The list of visible windows is updated
            // in either case.
            if (!(fUseLastDock && fLastDock == OldDock))
                OldDock->ChangeDockList(false, this);
            OldDock->ChangeVisibleList(this, true);
        }
        // The window keeps its handle: the new parent's window exists first, so the library moves this one into
        // it instead of making it again.
        if (AParent && HandleAllocated())
            AParent->HandleNeeded();
        inherited::SetParent(AParent);
        RefreshDockState();
        // As the window handle survives the move, the frame calculated for the old parent would
        // stay. This forces a new WM_NCCALCSIZE, which matters for instance when a docked window
        // with border and handle becomes a floating one without them.
        if (HandleAllocated())
            ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                           SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The row belonged to the old dock and says nothing about the new parent.
        fEffectiveRow = -1;
        // The old frame is empty now and is deleted, with fFloatParent cleared first so that it
        // does not point to a freed frame. During smooth dragging the frame stays alive.
        if (OldFrame && OldFrame != AParent && !fSmoothDragging) {
            if (OldFrame == fFloatParent)
                fFloatParent = nullptr;
            delete OldFrame;
        }
        if (NewDock) {
            // SetLastDock enters the window in the new dock's list, unless this dock already was
            // the last dock and still lists it. During smooth dragging the last dock is left as it
            // was, and the window joins the new dock's list directly.
            if (fUseLastDock && !fSmoothDragging) {
                SetLastDock(NewDock);
                NewDock->ChangeVisibleList(this);
            } else
                NewDock->ChangeDockList(true, this);
        }
        // The window's own size is its client size, and the frame is fitted around it: a window of
        // 200 by 50 with a non-client size of 8 by 28 gets a frame of 208 by 78.
        if (fFloating) {
            TBarFloatingWindowParent* Frame = FloatingParent();
            const TSize NC = FloatingNCSize();
            Frame->SetBounds(fFloatingPosition.X, fFloatingPosition.Y, Width() + NC.cx, Height() + NC.cy);
        }
        // The layout is suspended here, so this call just notes the wish; the Update guard carries
        // it out when the block ends.
        Arrange();
    }
    // Stands after the block so that fDisableUpdateVisibility has dropped back before the
    // visibility is worked out.
    UpdateVisibility();
    if (OnMove)
        OnMove(this);
    // These two events answer OnDockChanging and OnRecreating above under the same condition, so
    // handlers see them in pairs. OnMove does not depend on it.
    if (!Destroying && AParent) {
        if (OnRecreated)
            OnRecreated(this);
        if (OnDockChanged)
            OnDockChanged(this);
    }
}

void TBarCustomDockableWindow::DoDockChangingHidden(bool NewFloating, TBarDock* DockingTo) {
    if (!ComponentState().Contains(csDestroying) && OnDockChangingHidden)
        OnDockChangingHidden(this, NewFloating, DockingTo);
}

// Ending the floating state puts the window on its form, not into a dock; DoubleClick and
// SetCurrentDock do the latter. In the designer a window cannot be made to float.
void TBarCustomDockableWindow::SetFloating(bool Value) {
    if (Value == fFloating)
        return;
    if (!Value) {
        SetParent(ParentForm());
        return;
    }
    if (ComponentState().Contains(csDesigning))
        return;
    TCustomForm* Form = ParentForm();
    TBarFloatingWindowParent* Frame = fFloatParent;
    // A frame kept from an earlier float is used again as long as it belongs to the same form.
    // Otherwise a new one is made, and the old one is deleted unless this window still sits in it.
    if (!Frame || Frame->ParentForm() != Form) {
        if (fFloatParent && fFloatParent != Parent())
            delete fFloatParent;
        Frame = NewFloatingParent();
        Frame->fDockableWindow = this;
        Frame->SetParentForm(Form);
        fFloatParent = Frame;
    }
    Frame->SetCaption(Caption());
    const TSize NC = FloatingNCSize();
    Frame->SetBounds(fFloatingPosition.X, fFloatingPosition.Y, Width() + NC.cx, Height() + NC.cy);
    Frame->SetVisible(true);
    // Tells Notification when the form goes away, so that the frame's pointer to it is cleared.
    Form->FreeNotification(this);
    SetParent(Frame);
    {
        ++fUpdatingBounds;
        const TScopeGuard Unguard([this] { --fUpdatingBounds; });
        // Inside the frame the window sits at 0, 0; its place on the screen is kept in
        // fFloatingPosition. The inherited call sets this directly, without the frame fitting that
        // the class's own SetBounds does.
        inherited::SetBounds(0, 0, Width(), Height());
    }
    // Wherever the float began (a drop near the screen's edge, a place in a dock), the frame, at the size its
    // contents gave it, first shows whole on the work area.
    MoveOnScreen(false);
}

// A floating window ignores the left and top it is given: it stays at 0, 0 and the frame grows or
// shrinks around it from its own corner. A window that is neither floating nor dropped in the
// designer takes the bounds as they are.
void TBarCustomDockableWindow::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const bool SizeChanged = AWidth != Width() || AHeight != Height();
    // Skipped while fUpdatingBounds is raised, as the size then changes through the class's own
    // moves and not at a caller's wish.
    if (SizeChanged && fUpdatingBounds == 0)
        BeforeSizeChange(AWidth, AHeight);
    // Dragged in the designer, a docked window asks for the row under its centre line and the position it was
    // dropped at, and the dock places it.
    if (ComponentState().Contains(csDesigning) && fDocked && fUpdatingBounds == 0 &&
        (ALeft != Left() || ATop != Top())) {
        const bool Vertical = fCurrentDock->IsVertical();
        // In a horizontal dock, a window dropped at top 30 with height 26 asks for the row at 30 +
        // 13 = 43 pixels across the dock, and its left edge becomes the position along the row.
        fDockRow = fCurrentDock->GetRowOf(Vertical ? ALeft + AWidth / 2 : ATop + AHeight / 2);
        fDockPos = Vertical ? ATop : ALeft;
        // The old place is kept on purpose: the dock computes the real one from fDockRow and
        // fDockPos in the next call.
        inherited::SetBounds(Left(), Top(), AWidth, AHeight);
        fCurrentDock->ArrangeToolbars();
        return;
    }
    TBarFloatingWindowParent* Frame = FloatingParent();
    if (fFloating && Frame && !ComponentState().Contains(csDesigning)) {
        inherited::SetBounds(0, 0, AWidth, AHeight);
        const TSize NC = FloatingNCSize();
        if (Frame->Width() != AWidth + NC.cx || Frame->Height() != AHeight + NC.cy)
            Frame->SetBounds(Frame->Left(), Frame->Top(), AWidth + NC.cx, AHeight + NC.cy);
        return;
    }
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// In nested updates the outermost call does the layout, and just when an Arrange was asked for
// meanwhile. A call with the counter already at zero does nothing.
void TBarCustomDockableWindow::EndUpdate() {
    if (fArrangeSuspended > 0 && --fArrangeSuspended == 0 && fArrangeWanted) {
        fArrangeWanted = false;
        Arrange();
    }
}

// Lays out the contents and then fits the window to them. While suspended, loading or without a
// parent it records the request in fArrangeWanted, which EndUpdate picks up; Loaded calls Arrange
// again itself.
void TBarCustomDockableWindow::Arrange() {
    if (fArrangeSuspended > 0 || ComponentState().Contains(csLoading) || !Parent()) {
        fArrangeWanted = true;
        return;
    }
    const TSize Size = ArrangeContents(true, DockType(), fFloating, fCurrentDock);
    // The contents have been laid out by now even if the window does not follow their size.
    if (!(fAutoResize || fDocked || fFloating))
        return;
    // A docked window does not size itself: its dock gives it the length along the row.
    if (fDocked) {
        fCurrentDock->ArrangeToolbars();
        return;
    }
    TSize NC;
    GetDockedNCSize(NC);
    int NewWidth = Size.cx + NC.cx;
    int NewHeight = Size.cy + NC.cy;
    // A window anchored to both opposite sides takes its size in that direction from its parent,
    // so the size of the contents must not replace it.
    if (Anchors().Contains(akLeft) && Anchors().Contains(akRight))
        NewWidth = Width();
    if (Anchors().Contains(akTop) && Anchors().Contains(akBottom))
        NewHeight = Height();
    SetBounds(Left(), Top(), NewWidth, NewHeight);
}

void TBarCustomDockableWindow::Loaded() {
    inherited::Loaded();
    if (fFloating && !ComponentState().Contains(csDesigning))
        if (TBarFloatingWindowParent* Frame = FloatingParent()) {
            // A window loaded in a floating frame has Left and Top relative to its form, so they
            // are turned into screen coordinates for the frame. Without a form they are taken as
            // screen coordinates already.
            const TPoint Screen =
                Frame->ParentForm() ? Frame->ParentForm()->ClientToScreen({Left(), Top()}) : TPoint{Left(), Top()};
            fFloatingPosition = Screen;
            Frame->SetBounds(Screen.X, Screen.Y, Frame->Width(), Frame->Height());
            // The loaded position is respected as long as some part of the frame lies on the work
            // area.
            MoveOnScreen(true);
        }
    Arrange();
}

// One dock can be the default, the last and the current dock at once, so the tests are independent
// and not an else chain.
void TBarCustomDockableWindow::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == fDefaultDock)
        fDefaultDock = nullptr;
    if (AComponent == fLastDock)
        fLastDock = nullptr;
    // Both fields are cleared together, as other methods test fDocked and then use fCurrentDock
    // without a test of its own.
    if (AComponent == fCurrentDock) {
        fCurrentDock = nullptr;
        fDocked = false;
    }
    if (fFloatParent && AComponent == fFloatParent->ParentForm())
        fFloatParent->fParentForm = nullptr;
}

void TBarCustomDockableWindow::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // Without these class styles the system does not invalidate the whole client area on each
    // change of size, which would flicker while a dock arranges its windows.
    if (!ComponentState().Contains(csDesigning))
        Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

// --- Actions
// --------------------------------------------------------------------------------------------------------------

void TBarCustomDockableWindow::Close() {
    bool CanClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, CanClose);
    if (!CanClose)
        return;
    Hide();
    if (OnClose)
        OnClose(this);
}

// Switches between floating and docked. A floating window prefers its last dock, with the row and
// position it still has, then the default dock; with neither it goes on floating.
void TBarCustomDockableWindow::DoubleClick() {
    if (fFloating) {
        if (fLastDock)
            SetCurrentDock(fLastDock);
        else if (fDefaultDock) {
            // The row and position kept so far belong to no known dock. Position -8 sorts ahead of
            // a window at position 0 in the same row.
            fDockRow = 0;
            fDockPos = -8;
            SetCurrentDock(fDefaultDock);
        }
        return;
    }
    if (fDocked && fDblClickUndock && fDockMode == dmCanFloat) {
        // Read while the window is still in the dock, so that the frame opens where the window
        // was.
        fFloatingPosition = ClientToScreen({0, 0});
        SetFloating(true);
    }
}

void TBarCustomDockableWindow::MoveOnScreen(bool OnlyIfFullyOffscreen) {
    TBarFloatingWindowParent* Frame = FloatingParent();
    if (!fFloating || !Frame)
        return;
    const TRect R = Frame->BoundsRect();
    const TRect Work = MonitorRectFromRect(R, true);
    // Edges that merely touch do not overlap: a frame from 1920 to 2100 beside a work area ending
    // at 1920 gives 1920 < 1920, which is false, so it counts as off the screen.
    const bool Overlaps = std::max(R.Left, Work.Left) < std::min(R.Right, Work.Right) &&
                          std::max(R.Top, Work.Top) < std::min(R.Bottom, Work.Bottom);
    if (OnlyIfFullyOffscreen && Overlaps)
        return;
    // With OnlyIfFullyOffscreen false this also pulls in a frame that hangs partly over an edge.
    // The new place is stored as fFloatingPosition too.
    SetFloatingPosition(PlaceWithin(R, Work));
}

// --- Mouse and non-client area
// ----------------------------------------------------------------------------------------------

void TBarCustomDockableWindow::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    // Just the bare surface moves the window, and for a docked one the dock must allow dragging.
    // The test comes after the inherited call, so the ordinary mouse events are fired in any case.
    if (Button != mbLeft || HitsChildControl({X, Y}) || !(DockAllowsDrag() || fFloating))
        return;
    if (Shift.Contains(ssDouble)) {
        DoubleClick();
        return;
    }
    BeginMoving(X, Y);
    // Pairs the MouseDown above with a MouseUp once BeginMoving returns; the point -1, -1 lies
    // outside the client area.
    MouseUp(mbLeft, {}, -1, -1);
}

// Called for points outside the client area. The button's rectangle is in window coordinates, so
// the window's corner is subtracted: a cursor at 310, 205 over a window at 300, 200 is tested as
// 10, 5. Border and handle alike count as drag area.
int TBarCustomDockableWindow::HitTestDocked(TPoint ScreenPoint) {
    if (fCloseButtonWhenDocked && DockAllowsDrag()) {
        RECT Window{};
        ::GetWindowRect(Handle(), &Window);
        const TRect Button = GetDockedCloseButtonRect(fCurrentDock->IsVertical());
        if (Button.Contains({ScreenPoint.X - Window.left, ScreenPoint.Y - Window.top}))
            return HitCloseButton;
    }
    return HitDragArea;
}

void TBarCustomDockableWindow::TrackDockedCloseButton() {
    RECT Window{};
    ::GetWindowRect(Handle(), &Window);
    const TRect Button = GetDockedCloseButtonRect(fCurrentDock->IsVertical());
    // TrackButtonPress works with screen coordinates, so the rectangle is moved by the window's
    // corner. The callback redraws the frame to show the button pushed or raised.
    const TRect OnScreen = Bounds(Window.left + Button.Left, Window.top + Button.Top, Button.Width(), Button.Height());
    const bool Released = bardock::TrackButtonPress(Handle(), OnScreen, [this](bool Pushed) {
        fCloseButtonDown = Pushed;
        DrawNCArea(false, nullptr, nullptr);
    });
    if (Released)
        Close();
}

TRect TBarCustomDockableWindow::DockedClientArea(const TRect& Window) const {
    return DockedClientRect(Window, fCurrentDock->IsVertical(), fCurrentDock->AllowsDrag(), fDragHandleStyle,
                            fCloseButtonWhenDocked);
}

TRect TBarCustomDockableWindow::ClientRect() {
    if (HandleAllocated() || !fDocked)
        return inherited::ClientRect();
    // Before the handle exists the system cannot be asked, so the frame is subtracted from the
    // window's size. The result is moved to 0, 0, where client coordinates begin.
    const TRect Client = DockedClientArea(Rect(0, 0, Width(), Height()));
    return Rect(0, 0, Client.Width(), Client.Height());
}

void TBarCustomDockableWindow::WMNCCalcSize(TMessage& Message) {
    // LParam points to a RECT or to an NCCALCSIZE_PARAMS depending on WParam; the latter begins
    // with the proposed window rectangle, so one cast serves both.
    auto* R = reinterpret_cast<RECT*>(Message.LParam);
    if (fDocked)
        *R = barwin::ToRECT(DockedClientArea({R->left, R->top, R->right, R->bottom}));
    Message.Result = 0;
}

void TBarCustomDockableWindow::WMNCPaint(TMessage& Message) {
    DrawNCArea(false, nullptr, reinterpret_cast<HRGN>(Message.WParam));
    Message.Result = 0;
}

void TBarCustomDockableWindow::WMNCLButton(TMessage& Message, bool Double) {
    // These macros keep the sign, which matters on monitors to the left of or above the primary
    // one, where screen coordinates are negative.
    const TPoint Screen{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    if (Message.WParam == HitDragArea) {
        if (Double)
            DoubleClick();
        else {
            // BeginMoving takes client coordinates; a press on the drag handle gives a negative
            // one, as the handle lies before the client area.
            const TPoint P = ScreenToClient(Screen);
            BeginMoving(P.X, P.Y);
        }
    } else if (Message.WParam == HitCloseButton && !Double)
        TrackDockedCloseButton();
    Message.Result = 0;
}

void TBarCustomDockableWindow::WMSetCursor(TMessage& Message) {
    // The message carries no position, just the hit code in LParam and the window under the cursor
    // in WParam. The comparison with Handle leaves out child windows, whose messages are passed up
    // to their parent.
    if (fDocked && LOWORD(Message.LParam) == HitDragArea && fDragHandleStyle != dhNone &&
        reinterpret_cast<HWND>(Message.WParam) == Handle()) {
        POINT Cursor{};
        ::GetCursorPos(&Cursor);
        RECT Window{};
        ::GetWindowRect(Handle(), &Window);
        // The handle plus the 2 pixels of border before it. A handle 9 pixels wide gives a reach
        // of 11, so offsets 0 to 10 show the move cursor, while the rest of the border does not.
        const int Reach = DragHandleWidth(fDragHandleStyle, fCloseButtonWhenDocked) + 2;
        const int Along = fCurrentDock->IsVertical() ? Cursor.y - Window.top : Cursor.x - Window.left;
        if (Along < Reach) {
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
            Message.Result = 1;
            return;
        }
    }
    inherited::WndProc(Message);
}

// Cases that return are finished here; those that break go on to the inherited handling at the
// end. The non-client messages are taken over just while docked, because a floating window's frame
// belongs to its parent.
void TBarCustomDockableWindow::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NCCALCSIZE:
        if (fDocked) {
            WMNCCalcSize(Message);
            return;
        }
        break;
    case WM_NCPAINT:
        if (fDocked) {
            WMNCPaint(Message);
            return;
        }
        break;
    case WM_PRINT:
        RenderPrintMessage(
            Handle(), Message,
            [](HWND, HDC DC, void* Data) {
                static_cast<TBarCustomDockableWindow*>(Data)->DrawNCArea(true, DC, nullptr);
            },
            this);
        return;
    case WM_NCHITTEST:
        if (fDocked) {
            inherited::WndProc(Message);
            // The inherited test settles what is client area; the remaining points get the class's
            // own codes, which WM_NCLBUTTONDOWN and WM_SETCURSOR later bring back.
            if (Message.Result != HTCLIENT)
                Message.Result = HitTestDocked({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
            return;
        }
        break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (fDocked && (Message.WParam == HitDragArea || Message.WParam == HitCloseButton)) {
            WMNCLButton(Message, Message.Msg == WM_NCLBUTTONDBLCLK);
            return;
        }
        break;
    case WM_NCMOUSEMOVE:
        if (fDocked && fCloseButtonWhenDocked) {
            // Leave tracking has to be asked for, or WM_NCMOUSELEAVE would not arrive and the
            // button would stay highlighted after the cursor has left.
            TrackMouse(Handle(), TME_LEAVE | TME_NONCLIENT);
            const bool Hover = Message.WParam == HitCloseButton;
            if (Hover != fCloseButtonHover) {
                fCloseButtonHover = Hover;
                DrawNCArea(false, nullptr, nullptr);
            }
        }
        break;
    case WM_NCMOUSELEAVE:
        if (fCloseButtonHover) {
            fCloseButtonHover = false;
            DrawNCArea(false, nullptr, nullptr);
        }
        break;
    // LParam is already in screen coordinates, as WM_CONTEXTMENU expects. Returning here keeps the
    // default handling from sending a second context menu message.
    case WM_NCRBUTTONUP:
        ::SendMessageA(Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle()), Message.LParam);
        Message.Result = 0;
        return;
    case WM_SETCURSOR:
        WMSetCursor(Message);
        return;
    case WM_ERASEBKGND:
        if (fDocked && fCurrentDock->UsingBackground() && fCurrentDock->BackgroundOnToolbars()) {
            // The dock's picture continues under the window, aligned as the dock's own.
            const TPoint Origin = fCurrentDock->Parent() ? ScreenToClient(fCurrentDock->Parent()->ClientOrigin())
                                                         : ScreenToClient(fCurrentDock->ClientOrigin());
            // The picture is laid over the dock's parent where there is one. For a window whose
            // client area begins 40 pixels right of and 30 below that parent's, Origin is -40,
            // -30. The result of 1 tells the system that the background is done.
            const TWinControl* Area = fCurrentDock->Parent() ? fCurrentDock->Parent() : fCurrentDock;
            fCurrentDock->DrawBackground(reinterpret_cast<HDC>(Message.WParam),
                                         Bounds(Origin.X, Origin.Y, Area->Width(), Area->Height()));
            Message.Result = 1;
            return;
        }
        break;
    case WM_MOVE:
        inherited::WndProc(Message);
        // The dock's picture behind the window moved with it.
        if (fDocked && fCurrentDock->UsingBackground() && fCurrentDock->BackgroundOnToolbars())
            Invalidate();
        if (OnMove)
            OnMove(this);
        return;
    case CM_VISIBLECHANGED:
        inherited::WndProc(Message);
        if (!ComponentState().Contains(csDesigning)) {
            // The dock learns of the change before UpdateVisibility and OnVisibleChanged run, so
            // handlers find the dock's list up to date.
            if (fDocked)
                fCurrentDock->ChangeVisibleList(this);
            UpdateVisibility();
        }
        if (OnVisibleChanged)
            OnVisibleChanged(this);
        return;
    case CM_TEXTCHANGED:
        inherited::WndProc(Message);
        if (TBarFloatingWindowParent* Frame = FloatingParent())
            Frame->SetCaption(Caption());
        return;
    case CM_COLORCHANGED:
        inherited::WndProc(Message);
        // Border and handle are filled with the window's colour, and invalidating the client area
        // does not repaint them.
        if (fDocked && HandleAllocated())
            DrawNCArea(false, nullptr, nullptr);
        return;
    default:
        break;
    }
    inherited::WndProc(Message);
}

// --- Classic non-client painting
// -----------------------------------------------------------------------------------------------

TBarFloatingWindowParent* TBarCustomDockableWindow::NewFloatingParent() {
    return new TBarFloatingWindowParent(nullptr);
}

// Paints border, handle and close button in window coordinates. Finished parts are cut out of the
// clip region, so that the final fill covers just what is left and nothing is painted twice. With
// DrawToDC it draws into the caller's DC, which it does not release.
void TBarCustomDockableWindow::DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip) {
    if (!fDocked || !HandleAllocated())
        return;
    const HWND Window = Handle();
    HDC Target = DC;
    if (!DrawToDC)
        Target = ::GetWindowDC(Window);
    // Declared before Saved, so on leaving it runs after the DC's old state and clip region have
    // been restored.
    const TScopeGuard Release([&] {
        if (!DrawToDC)
            ::ReleaseDC(Window, Target);
    });
    if (!DrawToDC && Clip)
        ClipToNCUpdateRegion(Window, Target, Clip);
    RECT WR{};
    ::GetWindowRect(Window, &WR);
    RECT R{0, 0, WR.right - WR.left, WR.bottom - WR.top};
    const barwin::TGdiObject<HBRUSH> Face(::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color()))));
    const bool ShowBackground = fCurrentDock->UsingBackground() && fCurrentDock->BackgroundOnToolbars();

    // The client area stays untouched.
    const TSavedDC Saved(Target);
    // Screen and window corner together give the client area in window coordinates: a client
    // origin at 313, 202 in a window at 300, 200 is cut out from 13, 2 on.
    const TPoint Origin = ClientToScreen({0, 0});
    ::ExcludeClipRect(Target, Origin.X - WR.left, Origin.Y - WR.top, Origin.X - WR.left + ClientWidth(),
                      Origin.Y - WR.top + ClientHeight());
    if (fBorderStyle == bsSingle)
        ::DrawEdge(Target, &R, BDR_RAISEDINNER, BF_RECT);
    else
        ::FrameRect(Target, &R, Face);
    ::InflateRect(&R, -1, -1);
    if (!ShowBackground)
        ::FrameRect(Target, &R, Face);
    ::InflateRect(&R, -1, -1);

    const bool Vertical = fCurrentDock->IsVertical();
    if (fCurrentDock->AllowsDrag() && fDragHandleStyle != dhNone) {
        // The far edge of the client area across the row, in window coordinates. A client height
        // of 22 gives 24, so a double grip runs from 2 to 24 and a single one, a pixel shorter at
        // both ends, from 3 to 23.
        const int Thickness = (Vertical ? ClientWidth() : ClientHeight()) + 2;
        const int D = fDragHandleStyle == dhSingle ? 1 : 0;
        const int HandleWidth = DragHandleWidth(fDragHandleStyle, fCloseButtonWhenDocked);
        const int Bars = fDragHandleStyle == dhDouble ? 2 : 1;
        const COLORREF Highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        for (int Bar = 0; Bar < Bars; ++Bar) {
            // The bars are 3 pixels wide and set 3 apart, so they touch: with a grip offset of 0
            // they cover 2 to 5 and 5 to 8.
            const int Start = DragHandleGripOffset(fDragHandleStyle, fCloseButtonWhenDocked) + 2 + Bar * 3;
            RECT Grip;
            if (Vertical) {
                Grip = {2 + D, Start, Thickness - D, Start + 3};
                // Makes room for the close button, which shares the handle: at the right end in a
                // vertical dock, at the top in a horizontal one.
                if (fCloseButtonWhenDocked)
                    Grip.right -= HandleWidth - 2;
            } else {
                Grip = {Start, 2 + D, Start + 3, Thickness - D};
                if (fCloseButtonWhenDocked)
                    Grip.top += HandleWidth - 2;
            }
            ::DrawEdge(Target, &Grip, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
            if (Vertical)
                ::SetPixelV(Target, Grip.right - 1, Grip.top, Highlight);
            else
                ::SetPixelV(Target, Grip.left, Grip.bottom - 1, Highlight);
            ::ExcludeClipRect(Target, Grip.left, Grip.top, Grip.right, Grip.bottom);
        }
    }
    // Does not depend on the handle style, so the button appears with dhNone too. The pushed look
    // takes precedence over the hover look.
    if (fCloseButtonWhenDocked && fCurrentDock->AllowsDrag()) {
        RECT Button = barwin::ToRECT(GetDockedCloseButtonRect(Vertical));
        if (fCloseButtonDown)
            ::DrawEdge(Target, &Button, BDR_SUNKENOUTER, BF_RECT);
        else if (fCloseButtonHover)
            ::DrawEdge(Target, &Button, BDR_RAISEDINNER, BF_RECT);
        RECT Glyph = Button;
        ::InflateRect(&Glyph, -2, -2);
        // The cross moves with the pushed button by one pixel.
        if (fCloseButtonDown)
            ::OffsetRect(&Glyph, 1, 1);
        bardock::DrawCrossGlyph(Target, Glyph);
        ::ExcludeClipRect(Target, Button.left, Button.top, Button.right, Button.bottom);
    }
    // Has to come last, as it relies on the client area, the grips and the button being cut out of
    // the clip region. The inset of 1 spares the outer edge drawn at the start.
    if (!ShowBackground) {
        RECT Whole{0, 0, WR.right - WR.left, WR.bottom - WR.top};
        ::InflateRect(&Whole, -1, -1);
        ::FillRect(Target, &Whole, Face);
    }
}
