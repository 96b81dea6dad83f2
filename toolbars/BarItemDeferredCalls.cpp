// The per-thread deferred-call queue: a hidden window and a list of slots. A call is posted to the window
// naming its slot, so that it runs from the message loop after a menu loop has fully ended; a target that
// goes away before marks its slots dead and the call is dropped.
#include "toolbars/BarItem.h"

#include "platform/win/ExceptionSink.h"
#include "platform/win/MessageWindow.h"
#include "toolbars/BarItemView.h"

#include <vector>

namespace {

constexpr UINT BARM_DEFERREDCALL = 0x500;
constexpr const char* QueueWindowClass = "TBarDeferredCallWindow";

struct TSlot {
    enum class TState { Empty, Pending, Dead };
    TState State = TState::Empty;
    TObject* Target = nullptr;
};

struct TDeferredCallQueue {
    int References = 0;
    HWND Window = nullptr;
    std::vector<TSlot> Slots;
};

thread_local TDeferredCallQueue Queue;

// Hands the call to its target: an item is clicked; a viewer's accessible object carries out what a client
// asked for (Parameter tells which).
void RunDeferredCall(TObject* Target, WPARAM Parameter) {
    if (auto* Item = As<TBarCustomItem>(Target))
        Item->Click();
    else if (auto* Viewer = As<TBarItemViewer>(Target))
        Viewer->PerformAccAction(Parameter != 0);
}

// Takes the slot's entry, empties the slot and drops empty slots from the end.
TObject* TakeSlot(std::size_t Index) {
    if (Index >= Queue.Slots.size() || Queue.Slots[Index].State != TSlot::TState::Pending)
        return nullptr;
    TObject* Target = Queue.Slots[Index].Target;
    Queue.Slots[Index] = {};
    while (!Queue.Slots.empty() && Queue.Slots.back().State == TSlot::TState::Empty)
        Queue.Slots.pop_back();
    return Target;
}

LRESULT CALLBACK QueueWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg != BARM_DEFERREDCALL)
        return ::DefWindowProcA(Window, Msg, WParam, LParam);
    if (TObject* Target = TakeSlot(static_cast<std::size_t>(LParam)))
        GuardCallback(Target, [Target, WParam] { RunDeferredCall(Target, WParam); });
    return 0;
}

HWND QueueWindow() {
    if (Queue.Window)
        return Queue.Window;
    Queue.Window = CreateMessageWindow(QueueWindowClass, &QueueWindowProc);
    if (!Queue.Window)
        throw EOutOfResources("Cannot create the deferred-call window");
    return Queue.Window;
}

} // namespace

void QueueDeferredCall(TObject* Target, std::uintptr_t Parameter) {
    HWND Window = QueueWindow();
    std::size_t Index = 0;
    while (Index < Queue.Slots.size() && Queue.Slots[Index].State != TSlot::TState::Empty)
        ++Index;
    if (Index == Queue.Slots.size())
        Queue.Slots.emplace_back();
    Queue.Slots[Index] = {TSlot::TState::Pending, Target};
    ::PostMessageA(Window, BARM_DEFERREDCALL, Parameter, static_cast<LPARAM>(Index));
}

void AddDeferredCallReference() {
    ++Queue.References;
}

void ReleaseDeferredCallReference() {
    if (--Queue.References > 0)
        return;
    if (Queue.Window)
        ::DestroyWindow(Queue.Window);
    Queue = {};
}

void CancelDeferredCalls(TObject* Target) noexcept {
    for (TSlot& Slot : Queue.Slots)
        if (Slot.State == TSlot::TState::Pending && Slot.Target == Target)
            Slot = {TSlot::TState::Dead, nullptr};
}
