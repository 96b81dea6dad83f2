// Controls: mouse and keyboard input, mouse capture, enter and leave, the cursor, the wheel, the
// context menu, focus, tab order and dialog keys.
#include "platform/core/Exceptions.h"
#include "platform/win/Controls.h"
#include "platform/win/ControlsDetail.h"
#include "platform/win/Forms.h"

#include <algorithm>

// --- Mouse -------------------------------------------------------------------------------------------

void TControl::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double) {
    TPoint P = detail::MousePos(Message.LParam);
    TShiftState Shift = MouseFlagsToShiftState(Message.WParam);
    if (Down) {
        if (Button == mbLeft) {
            // The capture brings the release here even when the mouse has left the control by
            // then, so a press is always followed up by ClickWhenReleasedInside.
            if (fControlStyle.Contains(csCaptureMouse))
                SetMouseCapture(true);
            if (fControlStyle.Contains(csClickEvents))
                fControlState += {csClicked};
        }
        if (Double) {
            Shift += {ssDouble};
            // DblClick runs before OnMouseDown, and the second press has set csClicked again, so a
            // double click can also give a second Click at its release.
            if (Button == mbLeft && fControlStyle.Contains(csDoubleClicks))
                DblClick();
        } else if (Button == mbLeft && fDragMode == dmAutomatic)
            BeginDrag(false);
        DoMouseDown(Button, Shift, P.X, P.Y);
        return;
    }
    if (Button == mbLeft) {
        // The capture goes before Click, so a handler that opens a dialog doesn't run with the
        // mouse captured.
        if (fControlStyle.Contains(csCaptureMouse))
            SetMouseCapture(false);
        ClickWhenReleasedInside(P.X, P.Y);
    }
    MouseUp(Button, Shift, P.X, P.Y);
    // The system makes WM_CONTEXTMENU out of the default handling of the release (a system control has
    // had its default handling already).
    if (auto* Win = As<TWinControl>(this); Win && !Win->HasSystemProc() && Button == mbRight) {
        TMessage Default = Message;
        DefaultHandler(Default);
    }
}

// A click needs a press on this control first. The mark is cleared before the position is tested,
// so a release outside discards the press.
void TControl::ClickWhenReleasedInside(int X, int Y) {
    if (!fControlState.Contains(csClicked))
        return;
    fControlState -= {csClicked};
    if (ClientRect().Contains({X, Y}))
        Click();
}

void TControl::DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    MouseDown(Button, Shift, X, Y);
}

void TControl::WMMouseMove(TMessage& Message) {
    TPoint P = detail::MousePos(Message.LParam);
    MouseMove(MouseFlagsToShiftState(Message.WParam), P.X, P.Y);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

// The high word of WParam is a signed distance, so it goes through short: 0xFF88 becomes -120.
// LParam holds a screen point. Unhandled, only a real WM_MOUSEWHEEL goes on to the default
// handling.
void TControl::CMMouseWheel(TMessage& Message) {
    TShiftState Shift = MouseFlagsToShiftState(Message.WParam & 0xFFFF);
    int Delta = static_cast<short>((Message.WParam >> 16) & 0xFFFF);
    TPoint ScreenPos = detail::MousePos(Message.LParam);
    if (DoMouseWheel(Shift, Delta, ScreenPos)) {
        Message.Result = 1;
        return;
    }
    if (Message.Msg == WM_MOUSEWHEEL)
        DefaultHandler(Message);
}

// OnMouseWheel has the first say; the up and down events follow only when it leaves Handled false,
// and a distance of 0 reaches neither.
bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool Handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, WheelDelta, MousePos, Handled);
    if (!Handled) {
        if (WheelDelta < 0)
            Handled = DoMouseWheelDown(Shift, MousePos);
        else if (WheelDelta > 0)
            Handled = DoMouseWheelUp(Shift, MousePos);
    }
    return Handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool Handled = false;
    if (OnMouseWheelDown)
        OnMouseWheelDown(this, Shift, MousePos, Handled);
    return Handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool Handled = false;
    if (OnMouseWheelUp)
        OnMouseWheelUp(this, Shift, MousePos, Handled);
    return Handled;
}

void TControl::WMContextMenu(TMessage& Message) {
    TPoint ScreenPos = detail::MousePos(Message.LParam);
    // A menu key press carries (-1, -1): the menu opens at the control's top-left corner.
    if (ScreenPos.X == -1 && ScreenPos.Y == -1)
        ScreenPos = ClientToScreen({0, 0});
    bool Handled = false;
    DoContextPopup(ScreenToClient(ScreenPos), Handled);
    if (Handled) {
        Message.Result = 1;
        return;
    }
    if (fPopupMenu) {
        TMessage Popup{CM_POPUPMENU, reinterpret_cast<std::uintptr_t>(this), detail::PackPoint(ScreenPos), 0};
        fPopupMenu->Dispatch(Popup);
        Message.Result = 1;
        return;
    }
    DefaultHandler(Message);
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
    if (OnContextPopup)
        OnContextPopup(this, MousePos, Handled);
}

// CaptureControl alone doesn't prove the capture, since another window may have taken it from the
// system; the control's window, or its parent's for a graphic control, must hold it too.
bool TControl::MouseCapture() const noexcept {
    if (detail::CaptureControl != this)
        return false;
    HWND Owner = nullptr;
    if (auto* Win = As<TWinControl>(this))
        Owner = Win->fHandle;
    else if (fParent)
        Owner = fParent->fHandle;
    return Owner && ::GetCapture() == Owner;
}

void TControl::SetMouseCapture(bool Value) {
    if (MouseCapture() == Value)
        return;
    HWND Owner = nullptr;
    if (auto* Win = As<TWinControl>(this))
        Owner = Win->Handle();
    else if (fParent)
        Owner = fParent->Handle();
    if (!Owner)
        return;
    if (Value) {
        detail::CaptureControl = this;
        ::SetCapture(Owner);
    } else {
        // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns, and its
        // handling then finds no capturing control.
        detail::CaptureControl = nullptr;
        if (::GetCapture() == Owner)
            ::ReleaseCapture();
    }
}

// Hands a mouse message to a graphic child, which has no window to receive it. A capturing child
// gets it wherever the mouse is; while this window holds the capture for another control, no child
// does; otherwise the one under the mouse does. False leaves the message to the window itself.
bool TWinControl::RouteMouseToGraphicChild(TMessage& Message) {
    TControl* Target = nullptr;
    TControl* Captured = detail::CaptureControl;
    if (Captured && Captured->fParent == this && !Is<TWinControl>(Captured) && ::GetCapture() == fHandle)
        Target = Captured;
    else if (!Captured || ::GetCapture() != fHandle)
        Target = ControlAtPos(detail::MousePos(Message.LParam), false);
    if (Message.Msg == WM_MOUSEMOVE) {
        TControl* Over = Target ? Target : this;
        // The old control hears CM_MOUSELEAVE before MouseControl changes, the new one
        // CM_MOUSEENTER after it.
        if (detail::MouseControl != Over) {
            if (TControl* Old = detail::MouseControl)
                Old->Perform(CM_MOUSELEAVE);
            detail::MouseControl = Over;
            Over->Perform(CM_MOUSEENTER);
        }
        // TrackMouseEvent reports one leave per request, so it is asked again only after
        // WMMouseLeave has cleared the flag. A failed request leaves the flag false, and the next
        // move retries.
        if (!fTrackingMouseLeave && fHandle) {
            TRACKMOUSEEVENT Track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, fHandle, 0};
            fTrackingMouseLeave = ::TrackMouseEvent(&Track) != FALSE;
        }
    }
    if (!Target)
        return false;
    TPoint P = detail::MousePos(Message.LParam);
    // The point is shifted to the child's own origin: for a child at (20, 10), a mouse at (25, 18)
    // becomes (5, 8).
    Message.Result =
        Target->Perform(Message.Msg, Message.WParam, detail::PackPoint({P.X - Target->fLeft, P.Y - Target->fTop}));
    return true;
}

void TWinControl::WMMouseLeave(TMessage& Message) {
    fTrackingMouseLeave = false;
    TControl* Over = detail::MouseControl;
    // If the mouse has already entered a control elsewhere, MouseControl names that one and must
    // stay.
    if (Over && (Over == this || Over->fParent == this)) {
        detail::MouseControl = nullptr;
        Over->Perform(CM_MOUSELEAVE);
    }
    DefaultHandler(Message);
}

void TWinControl::WMSetCursor(TMessage& Message) {
    // A child window's default handling offers WM_SETCURSOR to its parent first, so only the
    // client area of this very window is dealt with here.
    if (reinterpret_cast<HWND>(Message.WParam) == fHandle && (Message.LParam & 0xFFFF) == HTCLIENT) {
        TCursor Shape = Screen->Cursor();
        // A shape set on Screen wins over those of the controls. The message carries no position,
        // so the cursor's is read to find the control under it; if that one has crDefault too, the
        // default handling chooses.
        if (Shape == crDefault) {
            POINT P;
            ::GetCursorPos(&P);
            TControl* Over = ControlAtPos(ScreenToClient({P.x, P.y}), false);
            Shape = (Over ? Over : this)->Cursor();
        }
        if (Shape != crDefault) {
            ::SetCursor(Screen->Cursors(Shape));
            Message.Result = 1;
            return;
        }
    }
    DefaultHandler(Message);
}

// --- Keys --------------------------------------------------------------------------------------------

void TWinControl::KeyDown(unsigned short& Key, TShiftState Shift) {
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(unsigned short& Key, TShiftState Shift) {
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

// True means the key is used up. With KeyPreview on, the form looks first, and this control then
// reads the key as the form left it in WParam. A handler may replace Key, or set it to 0 to
// swallow it; the new value goes back into WParam for whatever follows.
bool TWinControl::DoKeyDown(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->KeyPreview() && Form->DoKeyDown(Message))
        return true;
    auto Key = static_cast<unsigned short>(Message.WParam);
    if (!fControlStyle.Contains(csNoStdEvents)) {
        KeyDown(Key, KeyDataToShiftState(Message.LParam));
        Message.WParam = Key;
    }
    return Key == 0;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->KeyPreview() && Form->DoKeyUp(Message))
        return true;
    auto Key = static_cast<unsigned short>(Message.WParam);
    // Only a handler reads the shift keys at a key's release: asking the system for them is a round trip to
    // Wine's server at every keystroke.
    if (!fControlStyle.Contains(csNoStdEvents) && OnKeyUp) {
        KeyUp(Key, KeyDataToShiftState(Message.LParam));
        Message.WParam = Key;
    }
    return Key == 0;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->KeyPreview() && Form->DoKeyPress(Message))
        return true;
    auto Key = static_cast<char>(Message.WParam);
    if (!fControlStyle.Contains(csNoStdEvents)) {
        KeyPress(Key);
        // A char may be negative, so it goes back through unsigned char: 0xE9 returns as 233, not
        // as a sign-extended value.
        Message.WParam = static_cast<unsigned char>(Key);
    }
    return Key == 0;
}

void TWinControl::WMSysCommand(TMessage& Message) {
    // Some systems send the menu key of a child window to the child itself, where the default handling tracks
    // the top-level window's menu without telling the form.
    // The form offers the request to controls (menu bars) that may pass it on unhandled: those get the default
    // handling, not the form again.
    static bool Forwarding = false;
    // The system uses the low four bits of the command itself, so they are masked off before the
    // comparison.
    TCustomForm* Form = (Message.WParam & 0xFFF0) == SC_KEYMENU && !Forwarding ? GetParentForm(this) : nullptr;
    if (Form && Form != static_cast<TControl*>(this) && Form->HandleAllocated()) {
        Forwarding = true;
        const TScopeGuard Done([] { Forwarding = false; });
        Message.Result = ::SendMessageA(Form->Handle(), WM_SYSCOMMAND, Message.WParam, Message.LParam);
        return;
    }
    DefaultHandler(Message);
}

void TWinControl::CNKeyDown(TMessage& Message) {
    // Set in advance, so each early return below reports the key as taken; only the last line sets
    // it back to 0. The order matters: popup menus, the application's window, the form's
    // shortcuts, the application's, and last the dialog keys.
    Message.Result = 1;
    auto Key = static_cast<unsigned short>(Message.WParam);
    TShiftState Shift = KeyDataToShiftState(Message.LParam);
    // The popup menus of this control and of its parents answer their shortcuts before the form.
    for (TControl* Control = this; Control; Control = Control->fParent)
        if (TComponent* Menu = Control->fPopupMenu) {
            TMessage ShortCut{CM_POPUPSHORTCUT, Message.WParam, Message.LParam, 0};
            Menu->Dispatch(ShortCut);
            if (ShortCut.Result != 0)
                return;
        }
    if (::SendMessageA(Application->Handle(), CM_APPKEYDOWN, Message.WParam, Message.LParam) != 0)
        return;
    if (TCustomForm* Form = GetParentForm(this); Form && Form->IsShortCut(Key, Shift))
        return;
    if (Application->IsShortCut(Key, Shift))
        return;
    // Keys of the dialog manager go to the form unless the control asks for them.
    unsigned Mask = 0;
    // Mask is the dialog code with which a control keeps the key for itself; it stays 0 for
    // ordinary keys, which skip the dialog steps below.
    switch (Key) {
    case VK_TAB:
        Mask = DLGC_WANTTAB;
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        Mask = DLGC_WANTARROWS;
        break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL:
        Mask = DLGC_WANTALLKEYS;
        break;
    }
    // CMChildKey passes this up from parent to parent, with the control that got the key in
    // LParam, so a container can take it first.
    if (Mask != 0 && Perform(CM_CHILDKEY, Key, reinterpret_cast<std::intptr_t>(this)) != 0)
        return;
    // The form gets the key only when the control claims it in neither way: one that returns
    // DLGC_WANTARROWS alone keeps the arrow keys but gives up VK_TAB.
    if (Mask != 0 && Perform(CM_WANTSPECIALKEY, Key, Message.LParam) == 0 && (Perform(WM_GETDLGCODE) & Mask) == 0)
        if (TCustomForm* Form = GetParentForm(this); Form && Form->Perform(CM_DIALOGKEY, Key, Message.LParam) != 0)
            return;
    Message.Result = 0;
}

void TWinControl::CMChildKey(TMessage& Message) {
    if (fParent)
        Message.Result = fParent->Perform(CM_CHILDKEY, Message.WParam, Message.LParam);
}

void TWinControl::CMDialogKey(TMessage& Message) {
    Broadcast(Message);
}

// --- Focus -------------------------------------------------------------------------------------------

bool TWinControl::Focused() const noexcept {
    if (!fHandle)
        return false;
    // A system control may keep the focus in an inner window of its own (the edit of a combo box).
    HWND Focus = ::GetFocus();
    // Climbs out of inner windows that belong to no control and stops at the first that does, so
    // focus in a child control doesn't count for this one.
    while (Focus && Focus != fHandle && !FindControl(Focus))
        Focus = ::GetParent(Focus);
    return Focus == fHandle;
}

bool TWinControl::CanFocus() {
    TCustomForm* Form = GetParentForm(this);
    if (!Form)
        return Visible() && Enabled();
    // Each control from this one up to the form must be visible and enabled; the form's own state
    // isn't looked at.
    for (TControl* Control = this; Control != Form; Control = Control->Parent())
        if (!Control->Visible() || !Control->Enabled())
            return false;
    return true;
}

void TWinControl::SetFocus() {
    if (TCustomForm* Form = GetParentForm(this)) {
        Form->FocusControl(this);
        return;
    }
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    ::SetFocus(Handle());
}

// Focus that came without SetFocus, such as from the system, is reported to the form here as well.
void TWinControl::WMSetFocus(TMessage& Message) {
    DefaultHandler(Message);
    if (TCustomForm* Form = GetParentForm(this); Form && Form != this)
        Form->SetFocusedControl(this);
}

void TWinControl::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit)
        OnExit(this);
}

int TWinControl::TabOrder() const noexcept {
    if (!Parent())
        return -1;
    const auto& List = Parent()->fTabList;
    auto It = std::find(List.begin(), List.end(), this);
    return It == List.end() ? -1 : static_cast<int>(It - List.begin());
}

void TWinControl::SetTabOrder(int Value) {
    if (!Parent())
        return;
    auto& List = Parent()->fTabList;
    List.erase(std::find(List.begin(), List.end(), this));
    // The limit is taken after the removal, when the list is one shorter: in A, B, C, moving A to
    // 2 inserts it behind B, C; a Value of 9 is cut to 2 and does the same.
    Value = std::clamp(Value, 0, static_cast<int>(List.size()));
    List.insert(List.begin() + Value, this);
}

// Depth first, each container before its own children: a panel with A and B, followed by C, gives
// panel, A, B, C.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) {
    for (TWinControl* Child : fTabList) {
        List.push_back(Child);
        Child->GetTabOrderList(List);
    }
}

// Walks the flattened list once round from CurControl and returns the first other control that
// passes the checks and can take the focus, or null.
TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) {
    std::vector<TWinControl*> List;
    GetTabOrderList(List);
    if (List.empty())
        return nullptr;
    auto Count = static_cast<int>(List.size());
    auto Found = std::find(List.begin(), List.end(), CurControl);
    // When CurControl isn't in the list, the start is chosen so that the first step lands on an
    // end: with 4 entries, forward goes from 3 to 0 and backward from 0 to 3.
    int Start = Found == List.end() ? (GoForward ? Count - 1 : 0) : static_cast<int>(Found - List.begin());
    int I = Start;
    do {
        I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
        TWinControl* Candidate = List[static_cast<std::size_t>(I)];
        if (Candidate != CurControl && (!CheckTabStop || Candidate->TabStop()) &&
            (!CheckParent || Candidate->Parent() == this) && Candidate->CanFocus())
            return Candidate;
    } while (I != Start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // The parent check is the reverse of the tab-stop check: by tab stops the search goes into
    // nested containers, without them it stays among direct children.
    if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        Next->SetFocus();
}
