// Controls: dragging between controls. A drag holds the mouse capture; its mouse messages move it
// over the targets (DragOver), drop it (DragDrop) and end it (EndDrag) instead of reaching the control.
#include "platform/win/Controls.h"
#include "platform/win/ControlsDetail.h"
#include "platform/win/ExceptionSink.h"
#include "platform/win/Forms.h"

#include <cstdlib>

// Carries one drag at a time through a single driver that goes from idle to pending to running and
// back. BeginDrag arms it and takes the capture; the mouse messages passed to DragHandleMessage
// then start it, move it and end it through Done. A set Source marks the drag as active, and
// Pending tells whether its events are still to begin. Source and targets take part through
// DoStartDrag, DragOver, DragDrop and DoEndDrag, which call the event handlers.
struct TDragDriver {
    TControl* Source = nullptr;
    TObject* DragObject = nullptr;
    bool Pending = false;
    TPoint StartPos;
    int Threshold = 0;
    TControl* Target = nullptr;
    bool Accepted = false;

    // A graphic control has no window of its own, so its parent's takes the capture; null when it
    // has no parent either.
    static HWND WindowOf(TControl* Control) {
        if (auto* Win = As<TWinControl>(Control))
            return Win->Handle();
        return Control->Parent() ? Control->Parent()->Handle() : nullptr;
    }

    void Begin(TControl* Control, bool Immediate, int AThreshold) {
        Source = Control;
        DragObject = nullptr;
        Target = nullptr;
        Accepted = false;
        Threshold = AThreshold < 0 ? Mouse->DragThreshold() : AThreshold;
        POINT P;
        ::GetCursorPos(&P);
        StartPos = {P.x, P.y};
        if (HWND Window = WindowOf(Control))
            ::SetCapture(Window);
        Pending = true;
        if (Immediate)
            Start();
    }

    void Start() {
        Pending = false;
        TObject* Supplied = nullptr;
        Source->DoStartDrag(Supplied);
        DragObject = Supplied ? Supplied : Source;
        // Enters the target under the starting point at once, without waiting for another mouse
        // move.
        MoveTo(StartPos);
    }

    bool Over(TControl* Control, TPoint ScreenPos, TDragState State) {
        TPoint P = Control->ScreenToClient(ScreenPos);
        bool Accept = false;
        Control->DragOver(DragObject, P.X, P.Y, State, Accept);
        return Accept;
    }

    // On a change of target the old one hears dsDragLeave before the new one gets dsDragEnter;
    // dsDragMove comes only while the target stays the same. Accepted keeps the latest answer for
    // the cursor and for Done.
    void MoveTo(TPoint ScreenPos) {
        TControl* NewTarget = FindDragTarget(ScreenPos, false);
        if (NewTarget != Target) {
            if (Target)
                Over(Target, ScreenPos, dsDragLeave);
            Target = NewTarget;
            Accepted = Target && Over(Target, ScreenPos, dsDragEnter);
        } else if (Target)
            Accepted = Over(Target, ScreenPos, dsDragMove);
        ::SetCursor(Screen->Cursors(Accepted ? Source->DragCursor() : crNoDrop));
    }

    void Done(bool Drop, TPoint ScreenPos) {
        // The state is copied and Source cleared before any handler runs, so a handler that asks
        // finds no drag active and may begin a new one.
        TControl* DoneSource = Source;
        TObject* DoneObject = DragObject;
        TControl* DoneTarget = Target;
        bool Dropped = Drop && Accepted && DoneTarget && !Pending;
        bool WasRunning = !Pending;
        Source = nullptr;
        Target = nullptr;
        Pending = false;
        if (HWND Window = WindowOf(DoneSource); Window && ::GetCapture() == Window)
            ::ReleaseCapture();
        // A drag that never got past its threshold sent no start event, so it ends without leave,
        // drop or end events.
        if (!WasRunning)
            return;
        if (DoneTarget)
            Over(DoneTarget, ScreenPos, dsDragLeave);
        TPoint TargetPos = DoneTarget ? DoneTarget->ScreenToClient(ScreenPos) : ScreenPos;
        if (Dropped)
            DoneTarget->DragDrop(DoneObject, TargetPos.X, TargetPos.Y);
        DoneSource->DoEndDrag(Dropped ? DoneTarget : nullptr, TargetPos.X, TargetPos.Y);
    }

    static TPoint CursorPos() {
        POINT P;
        ::GetCursorPos(&P);
        return {P.x, P.y};
    }
};

namespace {

TDragDriver gDrag;

TPoint MessageScreenPos(TControl* Receiver, const TMessage& Message) {
    return Receiver->ClientToScreen(detail::MousePos(Message.LParam));
}

} // namespace

namespace detail {

bool DragActive() noexcept {
    return gDrag.Source != nullptr;
}

// True means the drag has used the message up; false leaves it to the control. With a threshold of
// 5 and a press at (100, 100), a move to (104, 103) keeps the drag pending and one to (105, 100)
// starts it.
bool DragHandleMessage(TControl* Control, TMessage& Message) {
    if (gDrag.Pending) {
        if (Message.Msg == WM_MOUSEMOVE) {
            TPoint P = MessageScreenPos(Control, Message);
            if (std::abs(P.X - gDrag.StartPos.X) >= gDrag.Threshold ||
                std::abs(P.Y - gDrag.StartPos.Y) >= gDrag.Threshold) {
                gDrag.StartPos = P;
                gDrag.Start();
                return true;
            }
        } else if (Message.Msg == WM_LBUTTONUP || Message.Msg == WM_RBUTTONDOWN)
            gDrag.Done(false, MessageScreenPos(Control, Message));
        return false;
    }
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
        gDrag.MoveTo(MessageScreenPos(Control, Message));
        break;
    case WM_LBUTTONUP:
        gDrag.Done(true, MessageScreenPos(Control, Message));
        break;
    case WM_RBUTTONDOWN:
        gDrag.Done(false, MessageScreenPos(Control, Message));
        break;
    default:
        break;
    }
    return true;
}

void DragCancelFor(TControl* Control) noexcept {
    if (!gDrag.Source)
        return;
    if (Control && Control != gDrag.Source && Control != gDrag.Target)
        return;
    // Only the target goes: the drag runs on without one, and the next move looks for another.
    if (Control == gDrag.Target && Control != gDrag.Source) {
        gDrag.Target = nullptr;
        gDrag.Accepted = false;
        return;
    }
    if (Control == gDrag.Source) {
        gDrag.Source = nullptr;
        gDrag.Target = nullptr;
        gDrag.Pending = false;
        return;
    }
    // Done runs event handlers that may throw, and an exception must not leave this noexcept
    // function.
    try {
        gDrag.Done(false, TDragDriver::CursorPos());
    } catch (...) {
        HandleCallbackException(nullptr);
    }
}

} // namespace detail

void TControl::BeginDrag(bool Immediate, int Threshold) {
    if (gDrag.Source)
        return;
    gDrag.Begin(this, Immediate, Threshold);
}

void TControl::EndDrag(bool Drop) {
    if (gDrag.Source == this)
        gDrag.Done(Drop, TDragDriver::CursorPos());
}

bool TControl::Dragging() const noexcept {
    return gDrag.Source == this;
}

// With a handler, Accept starts as true, so one that leaves it alone accepts the drag; without a
// handler the control refuses.
void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    Accept = false;
    if (OnDragOver) {
        Accept = true;
        OnDragOver(this, Source, X, Y, State, Accept);
    }
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
    if (OnDragDrop)
        OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TObject*& DragObject) {
    if (OnStartDrag)
        OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
    if (OnEndDrag)
        OnEndDrag(this, Target, X, Y);
}
