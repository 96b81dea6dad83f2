// TBarView selection: selecting by mouse and keyboard, the submenu and scroll timers, opening and closing
// child popups, scrolling too-tall popups, accelerator visibility, focus events and the menu results.
#include "toolbars/BarItemView.h"

#include "platform/core/Strings.h"
#include "toolbars/BarAcc.h"
#include "toolbars/BarCommon.h"
#include "toolbars/BarItemPopup.h"
#include "toolbars/BarItemSystem.h"
#include "toolbars/Win32Helpers.h"

namespace {

bool RepaintsOn(const TBarItemViewer* Viewer, TBarItemStyleFlag Flag) {
    return Viewer->Item()->StyleFlags().Contains(Flag);
}

} // namespace

// --- Selecting ------------------------------------------------------------------------------------------------------

void TBarView::SetPressed(bool Value) {
    if (Value == fPressed)
        return;
    fPressed = Value;
    if (Value)
        return;
    // Releasing repaints the item so that it no longer looks pushed; pressing does not repaint
    // here.
    if (fSelected)
        fSelected->Invalidate();
    ForgetLastMousePosition();
}

// Changing the selection runs in a fixed order: open submenus and timers are settled, the old
// viewer is left, the new one is entered, and only then are focus events sent and submenus opened.
void TBarView::Select(TBarItemViewer* NewSel, bool ViaMouse) {
    TBarItemViewer* Old = fSelected;
    const bool Changed = NewSel != Old;
    const bool InLoop = fState.Contains(vsInMenuLoop);
    if (Changed) {
        // Moving into a submenu puts the selection of the parent back on the item that opened it.
        if (NewSel && fParentView && fParentView->fOpenViewer && fParentView->fOpenViewer != fParentView->fSelected) {
            fParentView->Select(fParentView->fOpenViewer, false);
            fParentView->StopTimer(vtCloseSubmenu);
            fParentView->StopTimer(vtOpenSubmenu);
        }
        if (InLoop) {
            // In a toolbar or with the keyboard, the open submenu closes at once. With the mouse
            // in a popup it closes after a delay, so the pointer may cross other items on its way
            // to the submenu.
            if (fIsToolbar || !ViaMouse) {
                StopTimer(vtCloseSubmenu);
                if (NewSel != fOpenViewer)
                    CloseChildPopup();
            } else if (fOpenViewer && NewSel == fOpenViewer) {
                // Back on the item whose submenu is open: the submenu stays, not closed and opened again.
                StopTimer(vtCloseSubmenu);
            } else if (fOpenViewer && !TimerActive(vtCloseSubmenu)) {
                // Started only if it is not running yet, so crossing several items does not keep
                // putting off the closing.
                StartTimer(vtCloseSubmenu, static_cast<unsigned>(BarSystem().MenuShowDelay()));
            }
        }
        // Must come before fSelected changes, because SetPressed repaints the viewer selected
        // until now.
        SetPressed(false);
        if (Old)
            Old->Leaving();
        fSelected = NewSel;
        fSelectedViaMouse = ViaMouse;
    }

    // A keyboard selection may land on an item while the mouse is elsewhere, so the pointer is
    // checked instead of being assumed to be inside.
    bool MouseIn = false;
    if (NewSel && fWindow) {
        const TPoint Position = barwin::MessagePosition();
        if (FindDragTarget(Position, true) == fWindow) {
            const TPoint Client = fWindow->ScreenToClient(Position);
            MouseIn = ViewerFromPoint(Client) == NewSel;
            if (fPressed)
                MouseIn = MouseIn && NewSel->IsPtInButtonPart(Client.X - NewSel->fBoundsRect.Left,
                                                              Client.Y - NewSel->fBoundsRect.Top);
        }
    }

    // Selecting the same viewer again only updates whether the mouse is in it; no submenu, timer
    // or focus event is touched.
    if (!Changed) {
        if (MouseIn != fMouseInSelected) {
            fMouseInSelected = MouseIn;
            if (fPressed && NewSel && RepaintsOn(NewSel, tbsfRepaintOnHover))
                NewSel->Invalidate();
        }
        return;
    }
    fMouseInSelected = MouseIn;
    // The index is checked first, so the old viewer's styles are read only if it is still part of
    // this view.
    if (Old && IndexOf(Old) >= 0 && RepaintsOn(Old, tbsfRepaintOnSelect))
        Old->Invalidate();
    if (NewSel) {
        if (RepaintsOn(NewSel, tbsfRepaintOnSelect))
            NewSel->Invalidate();
        NewSel->Entering(Old);
        // OnSelect may have changed the menu.
        if (fSelected != NewSel)
            return;
    }
    NotifyFocusEvent();
    if (!InLoop)
        return;
    // A popup opens submenus only for the mouse and only after the menu delay. With the keyboard,
    // opening is left to KeyDown and ExecuteSelected.
    if (IsPopup()) {
        StopTimer(vtOpenSubmenu);
        if (ViaMouse && NewSel && NewSel != fOpenViewer && NewSel->fItem->StyleFlags().Contains(tbsfSubmenu))
            StartTimer(vtOpenSubmenu, static_cast<unsigned>(BarSystem().MenuShowDelay()));
        return;
    }
    if (!NewSel)
        return;
    if (ViaMouse && fParentView)
        fState.Include(vsDropDownMode);
    // In drop-down mode, moving along the toolbar opens each item's submenu in turn, except that
    // the keyboard passes over items that do not want this. The submenu's first item is selected
    // only for the keyboard.
    if (fState.Contains(vsDropDownMode) && (ViaMouse || !NewSel->fItem->StyleFlags().Contains(tbsfNoKeyboardOpen)))
        OpenChildPopup(!ViaMouse);
}

void TBarView::UpdateSelection(const TPoint* ScreenPoint, bool AllowNewSelection) {
    ValidatePositions();
    // Within the menu loop the selection survives when nothing is under the mouse; outside the
    // loop it is dropped.
    TBarItemViewer* New = fState.Contains(vsInMenuLoop) ? fSelected : nullptr;
    const bool WasInWindow = fState.Contains(vsMouseInWindow);
    TPoint Client{};
    // The topmost control at the point must be this window, so a popup lying over it counts as
    // outside.
    if (ScreenPoint && fWindow && FindDragTarget(*ScreenPoint, true) == fWindow) {
        if (IsPopup())
            New = nullptr;
        fState.Include(vsMouseInWindow);
        Client = fWindow->ScreenToClient(*ScreenPoint);
        // Without AllowNewSelection the mouse can move an existing selection but not begin one.
        if (AllowNewSelection || fSelected)
            if (TBarItemViewer* Under = ViewerFromPoint(Client))
                New = Under;
    } else {
        fState.Exclude(vsMouseInWindow);
    }
    // While the item is pressed, the selection stays on it wherever the mouse goes; Select then
    // only tracks whether the pointer is inside.
    if (fPressed)
        New = fSelected;
    // Leaving a popup deselects, except the item whose submenu is open (the mouse may be on its way there).
    if (IsPopup() && WasInWindow && !fState.Contains(vsMouseInWindow) && !fPressed &&
        !(fOpenViewer && New && New->fItem->StyleFlags().Contains(tbsfSubmenu)))
        New = nullptr;
    Select(New, true);

    if (fState.Contains(vsInMenuLoop) && fState.Contains(vsMouseInWindow)) {
        if (fShowUpArrow && Client.Y < BarScrollArrowZone) {
            // A running timer is left alone, since starting it again at every mouse move would
            // keep delaying the next scroll step.
            if (!TimerActive(vtScrollUp))
                StartTimer(vtScrollUp, BarViewScrollInterval);
            StopTimer(vtScrollDown);
            return;
        }
        if (fShowDownArrow && Client.Y >= fWindow->ClientHeight() - BarScrollArrowZone) {
            if (!TimerActive(vtScrollDown))
                StartTimer(vtScrollDown, BarViewScrollInterval);
            StopTimer(vtScrollUp);
            return;
        }
    }
    StopTimer(vtScrollUp);
    StopTimer(vtScrollDown);
}

// --- Timers
// -----------------------------------------------------------------------------------------------------------

void TBarView::StartTimer(TBarViewTimer Kind, unsigned Interval) {
    // Only popup windows run view timers.
    if (!Is<TBarPopupWindow>(fWindow) || !fWindow->HandleAllocated())
        return;
    // The bit is set only if the timer really started, so a failed start can be tried again.
    if (BarSystem().StartTimer(fWindow->Handle(), BarViewTimerBase + Kind, Interval))
        fActiveTimers |= 1u << Kind;
}

void TBarView::StopTimer(TBarViewTimer Kind) {
    if (!TimerActive(Kind))
        return;
    // Cleared even when the window has lost its handle, so the view does not go on believing that
    // the timer runs.
    fActiveTimers &= ~(1u << Kind);
    if (fWindow && fWindow->HandleAllocated())
        BarSystem().StopTimer(fWindow->Handle(), BarViewTimerBase + Kind);
}

void TBarView::StopAllTimers() {
    for (TBarViewTimer Kind : {vtOpenSubmenu, vtCloseSubmenu, vtScrollUp, vtScrollDown})
        StopTimer(Kind);
}

void TBarView::TimerElapsed(TBarViewTimer Kind) {
    switch (Kind) {
    case vtOpenSubmenu:
        CloseChildPopup();
        OpenChildPopup(false);
        break;
    case vtCloseSubmenu:
        CloseChildPopup();
        break;
    case vtScrollUp:
    case vtScrollDown: {
        const bool Down = Kind == vtScrollDown;
        // The timer repeats while the mouse rests on the arrow and stops itself once there is
        // nothing left to scroll to.
        if (Down ? fShowDownArrow : fShowUpArrow)
            Scroll(Down);
        else
            StopTimer(Kind);
        break;
    }
    }
}

// --- Child popups -------------------------------------------------------------------------------------------------

bool TBarView::OpenChildPopup(bool SelectFirst) {
    // Whatever the timers were waiting to do is settled by this call, so neither may fire
    // afterwards.
    StopTimer(vtCloseSubmenu);
    StopTimer(vtOpenSubmenu);
    if (fSelected != fOpenViewer) {
        CloseChildPopup();
        if (fSelected && fSelected->fItem->Enabled() && fSelected->fItem->StyleFlags().Contains(tbsfSubmenu))
            fSelected->fItem->CreatePopup(this, fSelected, !fIsToolbar, SelectFirst, false, {0, 0}, paLeft);
    }
    // Also true when the selected item's submenu was open before the call. A disabled item, or one
    // without a submenu, gives false.
    return fOpenViewer != nullptr;
}

void TBarView::CloseChildPopup() {
    // Closes from the innermost popup outwards, so no popup outlives the one it was opened from.
    if (fOpenViewerView)
        fOpenViewerView->CloseChildPopup();
    StopTimer(vtCloseSubmenu);
    TBarPopupWindow* Window = fOpenViewerWindow;
    if (!Window)
        return;
    if (fOpenViewerView)
        fOpenViewerView->DetachFromParentView();
    // The links are cut and the fields cleared before the window is disposed of, so code that runs
    // during disposal finds no open popup here.
    Window->RemoveFreeNotification(this);
    fOpenViewer = nullptr;
    fOpenViewerView = nullptr;
    fOpenViewerWindow = nullptr;
    detail::DisposePopupWindow(Window);
}

void TBarView::CancelChildPopups() {
    // Leaving drop-down mode as well keeps the toolbar from opening the next item's submenu when
    // the selection moves on.
    if (fIsToolbar)
        fState.Exclude(vsDropDownMode);
    CloseChildPopup();
}

// --- Keyboard moves ---------------------------------------------------------------------------------------------

bool TBarView::ViewerSelectable(const TBarItemViewer* Viewer) noexcept {
    const TBarCustomItem* Item = Viewer->fItem;
    // A viewer scrolled out of sight still counts, because the keyboard can scroll it into view.
    // Being disabled does not rule an item out either.
    return (Viewer->fShow || Viewer->fClippedByScroll) && Item->Visible() &&
           Item->StyleFlags().Contains(tbsfSelectable);
}

TBarItemViewer* TBarView::NextSelectable(TBarItemViewer* From, bool GoForward) {
    ValidatePositions();
    const int Count = ViewerCount();
    if (Count == 0)
        return nullptr;
    // With five viewers and no start, forward begins at -1 and first tries 0; backward begins at 5
    // and first tries (5 + 4) % 5, which is 4.
    int Index = From ? IndexOf(From) : (GoForward ? -1 : Count);
    // The last step comes back to From itself, so a lone selectable viewer is found again instead
    // of giving null.
    for (int Step = 0; Step < Count; ++Step) {
        Index = GoForward ? (Index + 1) % Count : (Index + Count - 1) % Count;
        if (ViewerSelectable(Viewers(Index)))
            return Viewers(Index);
    }
    return nullptr;
}

TBarItemViewer* TBarView::FirstSelectable() {
    ValidatePositions();
    for (const auto& Viewer : fViewers)
        if (ViewerSelectable(Viewer.get()) && !Viewer->fItem->StyleFlags().Contains(tbsfNotAutoSelected))
            return Viewer.get();
    return nullptr;
}

void TBarView::SelectAndScroll(TBarItemViewer* Viewer) {
    Select(Viewer, false);
    ScrollSelectedIntoView();
}

void TBarView::SelectNext(bool GoForward) {
    SelectAndScroll(NextSelectable(fSelected, GoForward));
}

// Underlined letters go before first letters, and within each kind enabled items go before
// disabled ones. OnlyOne tells the caller whether another item of the same rank answers to the
// key.
TBarItemViewer* TBarView::FindAccelerator(TBarItemViewer* Start, char Ch, bool PrimaryOnly, bool& OnlyOne) {
    ValidatePositions();
    OnlyOne = false;
    const int Count = ViewerCount();
    const char Key[2] = {Ch, '\0'};
    auto Matches = [&](TBarItemViewer* Viewer, bool Primary, bool Enabled) {
        TBarCustomItem* Item = Viewer->fItem;
        if (!ViewerSelectable(Viewer) || Item->Enabled() != Enabled || !Viewer->CaptionShown())
            return false;
        const AnsiString Caption = Viewer->GetCaptionText();
        if (Caption.empty())
            return false;
        const char Accelerator = AcceleratorCharOf(Caption);
        if (Primary)
            return Accelerator != '\0' && AnsiCompareText(std::string_view(&Accelerator, 1), Key) == 0;
        // The first letter counts only for captions without an accelerator of their own, and the
        // space key never matches this way.
        return Accelerator == '\0' && Ch != ' ' && AnsiCompareText(std::string_view(Caption.data(), 1), Key) == 0;
    };
    // The next match after From, cyclically; -1 for none.
    auto Search = [&](int From, bool Primary, bool Enabled) {
        for (int Step = 1; Step <= Count; ++Step) {
            // The second addition of Count keeps the index from going negative. Starting from -1,
            // the first step gives 0.
            const int Index = ((From + Step) % Count + Count) % Count;
            if (Matches(Viewers(Index), Primary, Enabled))
                return Index;
        }
        return -1;
    };
    const int From = Start ? IndexOf(Start) : -1;
    for (bool Primary : {true, false}) {
        if (!Primary && PrimaryOnly)
            break;
        for (bool Enabled : {true, false}) {
            const int Found = Search(From, Primary, Enabled);
            if (Found < 0)
                continue;
            // Searching on from the match goes full circle: if it arrives at the same viewer,
            // there is no other. A disabled match is reported as the only one without searching
            // further.
            OnlyOne = !Enabled || Search(Found, Primary, Enabled) == Found;
            return Viewers(Found);
        }
    }
    return nullptr;
}

void TBarView::ExecuteSelected(bool Promote) {
    // With nothing usable selected, the command ends the menu instead of being ignored.
    if (!fSelected || !fSelected->fItem->Enabled()) {
        EndMenuCancel();
        return;
    }
    TBarCustomItem* Item = fSelected->fItem;
    // A submenu opened by keyboard always selects its first item.
    if (!Item->StyleFlags().Contains(tbsfSplitButton) && OpenChildPopup(true))
        return;
    if (!Item->StyleFlags().Contains(tbsfSelectable)) {
        EndMenuCancel();
        return;
    }
    fSelected->ExecuteAndPromote(Promote);
}

// --- Scrolling ------------------------------------------------------------------------------------------------------

void TBarView::Scroll(bool Down) {
    const int Bottom = fMaxHeight - BarScrollArrowZone;
    bool Found = false;
    int Edge = 0;
    for (const auto& Viewer : fViewers) {
        if (!Viewer->fClippedByScroll || Viewer->fItem->StyleFlags().Contains(tbsfSeparator))
            continue;
        const TRect& R = Viewer->fBoundsRect;
        // The clipped item nearest to the visible part is chosen, so each step brings in the next
        // item and no more. Separators are passed over, as stopping at one would show nothing
        // useful.
        if (Down && R.Bottom > Bottom && (!Found || R.Bottom < Edge)) {
            Edge = R.Bottom;
            Found = true;
        } else if (!Down && R.Top < BarScrollArrowZone && (!Found || R.Top > Edge)) {
            Edge = R.Top;
            Found = true;
        }
    }
    if (!Found)
        return;
    // Stored rectangles already include the current offset, so the difference is simply added:
    // with Bottom at 290 and an item ending at 312, the offset grows by 22. Upwards the difference
    // is negative. The layout clamps the result.
    fScrollOffset += Down ? Edge - Bottom : Edge - BarScrollArrowZone;
    InvalidatePositions();
    ValidatePositions();
}

void TBarView::ScrollSelectedIntoView() {
    if (!fSelected || !fSelected->fClippedByScroll)
        return;
    const TRect& R = fSelected->fBoundsRect;
    const int Bottom = fMaxHeight - BarScrollArrowZone;
    // An item below the visible part is brought up until its bottom meets the lower arrow zone;
    // one above it is brought down to the edge of the upper zone.
    if (R.Top >= BarScrollArrowZone && R.Bottom > Bottom)
        fScrollOffset += R.Bottom - Bottom;
    else if (R.Top < BarScrollArrowZone)
        fScrollOffset += R.Top - BarScrollArrowZone;
    else
        return;
    InvalidatePositions();
    ValidatePositions();
}

// --- Accelerators and focus events -----------------------------------------------------------------------------

void TBarView::SetAccelsVisible(bool AShow) {
    // Hiding happens only if the view's style asks for it and the system does not always show
    // keyboard cues.
    const bool Visible = AShow || !fStyle.Contains(tbvsHideAccelsUntilKeyboard) || BarSystem().KeyboardCues();
    if (Visible == fState.Contains(vsAccelsVisible))
        return;
    if (Visible)
        fState.Include(vsAccelsVisible);
    else
        fState.Exclude(vsAccelsVisible);
    if (!fWindow || !fWindow->HandleAllocated() || !::IsWindowVisible(fWindow->Handle()))
        return;
    // Only captions that contain an accelerator look different, so the others are not repainted.
    for (const auto& Viewer : fViewers)
        if (Viewer->CaptionShown() && AcceleratorCharOf(Viewer->GetCaptionText()) != '\0')
            Viewer->Invalidate();
}

void TBarView::NotifyFocusEvent() {
    if (!fState.Contains(vsInMenuLoop) || !GetRootView()->fState.Contains(vsInMenuLoop))
        return;
    if (!fWindow || !fWindow->HandleAllocated() || !::IsWindowVisible(fWindow->Handle()))
        return;
    if (fSelected && fSelected->IsAccessible()) {
        // Child numbers start at 1 and count accessible viewers only: if the second of three
        // viewers is not accessible, the third is child 2.
        LONG Child = 1;
        for (const auto& Viewer : fViewers) {
            if (Viewer.get() == fSelected)
                break;
            if (Viewer->IsAccessible())
                ++Child;
        }
        RaiseWinEvent(EVENT_OBJECT_FOCUS, fWindow->Handle(), OBJID_CLIENT, Child);
        return;
    }
    // Without an accessible selection here, the focus is reported by the nearest parent that has
    // one, or as the outermost window itself.
    if (fParentView)
        fParentView->NotifyFocusEvent();
    else
        RaiseWinEvent(EVENT_OBJECT_FOCUS, fWindow->Handle(), OBJID_CLIENT, CHILDID_SELF);
}

// --- Menu results -------------------------------------------------------------------------------------------------

void TBarView::EndMenuCancel() {
    // The outcome is recorded in the root view, so it reaches the same place from however deep a
    // popup. Assigning a whole new result clears the fields of an earlier one.
    GetRootView()->fResult = {mrkCancel};
}

void TBarView::EndMenuClick(TBarItemViewer* Viewer) {
    TBarMenuResult& Result = GetRootView()->fResult;
    Result = {mrkClick};
    Result.Item = Viewer->fItem;
    // The sound is wanted only for an item chosen in a popup, not for a button on the toolbar
    // itself.
    Result.PlaySound = Viewer->fView->IsPopup();
}

void TBarView::EndMenuSysKey(HWND AWindow, char Key) {
    TBarMenuResult& Result = GetRootView()->fResult;
    Result = {mrkSysKey};
    Result.Window = AWindow;
    Result.Key = Key;
}

void TBarView::EndMenuHelp(int Context) {
    TBarMenuResult& Result = GetRootView()->fResult;
    Result = {mrkHelp};
    Result.HelpContext = Context;
}

HWND TBarView::GetCaptureWnd() noexcept {
    return GetRootView()->fCaptureWnd;
}
