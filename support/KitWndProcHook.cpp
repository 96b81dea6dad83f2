// The hook chain: one record per hooked control or window, kept by a registry that hears of destroyed controls.
// A walk marks its record busy, so removals and the freeing of a record whose control went wait for its end.
#include "support/KitWndProcHook.h"

#include "platform/core/Properties.h"
#include "platform/win/ExceptionSink.h"
#include "platform/win/Forms.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The window property through which a foreign window's procedure finds its chain.
constexpr char ChainProperty[] = "QuillKitHookChain";

LRESULT CALLBACK WindowChainProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

class TKitHookInfos {
public:
    explicit TKitHookInfos(TControl* Control) noexcept : fControl(Control) {}
    explicit TKitHookInfos(HWND Window) noexcept : fWindow(Window) {}
    TKitHookInfos(const TKitHookInfos&) = delete;
    TKitHookInfos& operator=(const TKitHookInfos&) = delete;

    bool Watches(const TComponent* Control) const noexcept { return fControl && fControl == Control; }
    bool Watches(HWND Window) const noexcept { return fWindow && fWindow == Window; }
    bool Hooked() const noexcept { return fHooked; }
    bool Busy() const noexcept { return fBusy > 0; }

    // False when the chain cannot be installed; the handler is not kept then.
    bool Add(const TKitHookProc& Hook, TKitHookOrder Order) {
        fLists[Order].push_back({Hook});
        if (!fHooked && !Install()) {
            fLists[Order].pop_back();
            return false;
        }
        return true;
    }

    void Remove(const TKitHookProc& Hook, TKitHookOrder Order) {
        auto& List = fLists[Order];
        auto Found =
            std::find_if(List.begin(), List.end(), [&](const TNode& N) { return !N.Removed && N.Proc == Hook; });
        if (Found == List.end())
            return;
        Found->Removed = true;
        if (!Busy())
            Compact();
        if (Empty())
            Uninstall();
    }

    // The control or window goes: no handler runs again and the chain leaves it where it can.
    void Retire() {
        fRetired = true;
        for (auto& List : fLists)
            for (TNode& Node : List)
                Node.Removed = true;
        Uninstall();
    }

    // What the chain does with every message: Before handlers, the previous procedure, After handlers.
    void Dispatch(TMessage& Msg) {
        TBusyScope Busy(*this, Msg.Msg);
        Msg.Result = 0;
        if (Walk(hoBeforeMsg, Msg) || TargetGone())
            return;
        CallPrevious(Msg);
        if (!TargetGone())
            Walk(hoAfterMsg, Msg);
    }

private:
    struct TNode {
        TKitHookProc Proc;
        bool Removed = false;
    };

    // Counts a message running on the record; the end of the outermost one applies what was deferred.
    class TBusyScope {
    public:
        TBusyScope(TKitHookInfos& Infos, unsigned Msg) noexcept : fInfos(Infos), fMsg(Msg) { ++fInfos.fBusy; }
        ~TBusyScope() { fInfos.Leave(fMsg); }
        TBusyScope(const TBusyScope&) = delete;
        TBusyScope& operator=(const TBusyScope&) = delete;

    private:
        TKitHookInfos& fInfos;
        unsigned fMsg;
    };

    TWndMethod ChainMethod() noexcept { return {this, &TKitHookInfos::Dispatch}; }

    // Destroyed inside a message that still runs: a retired control record outlives its control only until
    // the walks on it end, and nothing may call into the control any more; a window is gone once its
    // destruction is over.
    bool TargetGone() const noexcept { return fControl ? fRetired : !::IsWindow(fWindow); }

    bool Empty() const noexcept {
        return std::all_of(std::begin(fLists), std::end(fLists), [](const std::vector<TNode>& List) {
            return std::all_of(List.begin(), List.end(), [](const TNode& N) { return N.Removed; });
        });
    }

    void Compact() {
        for (auto& List : fLists)
            std::erase_if(List, [](const TNode& N) { return N.Removed; });
    }

    // By index, each handler copied before its call: a handler may add or remove handlers as it runs.
    bool Walk(TKitHookOrder Order, TMessage& Msg) {
        for (std::size_t I = 0; I < fLists[Order].size() && !TargetGone(); ++I) {
            const TNode Node = fLists[Order][I];
            if (!Node.Removed && Node.Proc(Msg))
                return true;
        }
        return false;
    }

    void CallPrevious(TMessage& Msg) {
        if (fControl) {
            if (fPreviousMethod)
                fPreviousMethod(Msg);
        } else
            Msg.Result = ::CallWindowProcA(fPreviousProc, fWindow, Msg.Msg, Msg.WParam, Msg.LParam);
    }

    bool Install() {
        if (fControl) {
            fPreviousMethod = fControl->WindowProc;
            fControl->WindowProc = ChainMethod();
        } else {
            if (!::SetPropA(fWindow, ChainProperty, this))
                return false;
            // The pointer-sized call: the 32-bit one would cut a 64-bit procedure address.
            ::SetLastError(0);
            const LONG_PTR Previous =
                ::SetWindowLongPtrA(fWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowChainProc));
            if (!Previous && ::GetLastError()) {
                ::RemovePropA(fWindow, ChainProperty);
                return false;
            }
            fPreviousProc = reinterpret_cast<WNDPROC>(Previous);
        }
        fHooked = true;
        return true;
    }

    // Puts the previous procedure back, but only while the chain's is still the current one: whoever
    // replaced it since keeps calling the chain, which then passes every message on.
    void Uninstall() {
        if (!fHooked)
            return;
        if (fControl) {
            if (!(fControl->WindowProc == ChainMethod()))
                return;
            fControl->WindowProc = fPreviousMethod;
        } else {
            if (::GetWindowLongPtrA(fWindow, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&WindowChainProc))
                return;
            ::SetWindowLongPtrA(fWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(fPreviousProc));
            ::RemovePropA(fWindow, ChainProperty);
        }
        fHooked = false;
    }

    void Leave(unsigned Msg) noexcept;

    TControl* fControl = nullptr;
    HWND fWindow = nullptr;
    std::vector<TNode> fLists[2];
    TWndMethod fPreviousMethod;
    WNDPROC fPreviousProc = nullptr;
    bool fHooked = false;
    bool fRetired = false;
    int fBusy = 0;
};

// The single registry of chains, at most one per control or window. Records whose control or window went
// away wait among the retired ones until no walk runs on them and nothing can call them.
class TKitWndProcHook : public TComponent {
    QUILL_CLASS(TKitWndProcHook, TComponent)

public:
    TKitWndProcHook() : TComponent(nullptr) {}
    ~TKitWndProcHook() override {
        for (auto& Infos : fInfos)
            Infos->Retire();
        // A record something still runs in or calls (a procedure put on top of the chain) is left to the
        // end of the program rather than freed under its caller.
        for (auto& Infos : fInfos)
            if (Infos->Busy() || Infos->Hooked())
                Infos.release();
        for (auto& Infos : fRetired)
            if (Infos->Busy() || Infos->Hooked())
                Infos.release();
    }

    template <class TTarget> TKitHookInfos* Find(TTarget Target) const noexcept {
        auto Found = std::find_if(fInfos.begin(), fInfos.end(), [&](const auto& I) { return I->Watches(Target); });
        return Found == fInfos.end() ? nullptr : Found->get();
    }

    TKitHookInfos& Obtain(TControl* Control) {
        if (TKitHookInfos* Infos = Find(Control))
            return *Infos;
        TKitHookInfos& Infos = *fInfos.emplace_back(std::make_unique<TKitHookInfos>(Control));
        Control->FreeNotification(this);
        return Infos;
    }

    TKitHookInfos& Obtain(HWND Window) {
        if (TKitHookInfos* Infos = Find(Window))
            return *Infos;
        return *fInfos.emplace_back(std::make_unique<TKitHookInfos>(Window));
    }

    void Retire(TKitHookInfos& Infos) {
        auto Found = std::find_if(fInfos.begin(), fInfos.end(), [&](const auto& I) { return I.get() == &Infos; });
        if (Found == fInfos.end())
            return;
        Infos.Retire();
        fRetired.push_back(std::move(*Found));
        fInfos.erase(Found);
        Collect();
    }

    void Collect() noexcept {
        std::erase_if(fRetired, [](const auto& I) { return !I->Busy() && !I->Hooked(); });
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        inherited::Notification(AComponent, Operation);
        if (Operation == opRemove)
            if (TKitHookInfos* Infos = Find(static_cast<const TComponent*>(AComponent)))
                Retire(*Infos);
    }

private:
    std::vector<std::unique_ptr<TKitHookInfos>> fInfos;
    std::vector<std::unique_ptr<TKitHookInfos>> fRetired;
};

// Made on first use, freed with every record in it when the program ends.
struct TRegistryHolder {
    TKitWndProcHook* Instance = nullptr;
    ~TRegistryHolder() { delete Instance; }
} gRegistry;

TKitWndProcHook& Registry() {
    if (!gRegistry.Instance)
        gRegistry.Instance = new TKitWndProcHook;
    return *gRegistry.Instance;
}

void TKitHookInfos::Leave(unsigned Msg) noexcept {
    if (fWindow && (Msg == WM_DESTROY || Msg == WM_NCDESTROY)) {
        // After its last message nothing calls the window's procedure: the chain may go even when another
        // procedure was put on top of it.
        if (Msg == WM_NCDESTROY && fHooked) {
            ::RemovePropA(fWindow, ChainProperty);
            fHooked = false;
        }
        if (!fRetired)
            Registry().Retire(*this);
    }
    if (--fBusy > 0)
        return;
    Compact();
    if (fRetired)
        Registry().Collect(); // may free this record
}

LRESULT CALLBACK WindowChainProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* Infos = static_cast<TKitHookInfos*>(::GetPropA(Window, ChainProperty));
    if (!Infos)
        return ::DefWindowProcA(Window, Msg, WParam, LParam);
    TMessage Message{Msg, WParam, LParam, 0};
    GuardCallback(nullptr, [&] { Infos->Dispatch(Message); });
    return Message.Result;
}

template <class TTarget> bool RegisterHook(TTarget Target, const TKitHookProc& Hook, TKitHookOrder Order) {
    if (!Target || !Hook)
        return false;
    return Registry().Obtain(Target).Add(Hook, Order);
}

template <class TTarget> bool UnregisterHook(TTarget Target, const TKitHookProc& Hook, TKitHookOrder Order) {
    if (!Target || !Hook)
        return false;
    TKitHookInfos* Infos = Registry().Find(Target);
    if (!Infos)
        return false;
    Infos->Remove(Hook, Order);
    return true;
}

} // namespace

bool RegisterWndProcHook(TControl* Control, const TKitHookProc& Hook, TKitHookOrder Order) {
    return RegisterHook(Control, Hook, Order);
}

bool UnregisterWndProcHook(TControl* Control, const TKitHookProc& Hook, TKitHookOrder Order) {
    return UnregisterHook(Control, Hook, Order);
}

bool RegisterWndProcHook(HWND Window, const TKitHookProc& Hook, TKitHookOrder Order) {
    return RegisterHook(Window, Hook, Order);
}

bool UnregisterWndProcHook(HWND Window, const TKitHookProc& Hook, TKitHookOrder Order) {
    return UnregisterHook(Window, Hook, Order);
}

// ---- TKitWindowHook -------------------------------------------------------------------------------------

QUILL_PUBLISHED(TKitWindowHook, Property("Active", &TKitWindowHook::Active, &TKitWindowHook::SetActive),
                Property("AfterMessage", &TKitWindowHook::AfterMessage),
                Property("BeforeMessage", &TKitWindowHook::BeforeMessage),
                Property("Control", &TKitWindowHook::Control, &TKitWindowHook::SetControl),
                Property("IsForm", &TKitWindowHook::IsForm, &TKitWindowHook::SetIsForm));

TKitWindowHook::TKitWindowHook(TComponent* AOwner) : TKitComponent(AOwner), fActive(true) {}

TKitWindowHook::~TKitWindowHook() {
    SetActive(false);
    SetControl(nullptr);
}

void TKitWindowHook::Hook(TKitHookOrder Order, bool On) {
    if (Designing())
        return;
    const TKitHookProc Proc = Order == hoBeforeMsg ? TKitHookProc{this, &TKitWindowHook::DoBeforeMessage}
                                                   : TKitHookProc{this, &TKitWindowHook::DoAfterMessage};
    if (On)
        RegisterWndProcHook(fControl, Proc, Order);
    else
        UnregisterWndProcHook(fControl, Proc, Order);
}

void TKitWindowHook::SetActive(bool Value) {
    if (fActive == Value)
        return;
    if (fAfterMessage)
        Hook(hoAfterMsg, Value);
    if (fBeforeMessage)
        Hook(hoBeforeMsg, Value);
    fActive = Value;
}

void TKitWindowHook::SetMessageEvent(TKitHookMessageEvent& Event, const TKitHookMessageEvent& Value,
                                     TKitHookOrder Order) {
    // Only a change between assigned and unassigned touches the chain: the dispatch operation that is
    // registered calls whichever handler is current.
    if (fActive && static_cast<bool>(Value) != static_cast<bool>(Event))
        Hook(Order, static_cast<bool>(Value));
    Event = Value;
}

void TKitWindowHook::SetBeforeMessage(const TKitHookMessageEvent& Value) {
    SetMessageEvent(fBeforeMessage, Value, hoBeforeMsg);
}

void TKitWindowHook::SetAfterMessage(const TKitHookMessageEvent& Value) {
    SetMessageEvent(fAfterMessage, Value, hoAfterMsg);
}

void TKitWindowHook::SetControl(TControl* Value) {
    if (fControl == Value)
        return;
    const bool WasActive = fActive;
    SetActive(false);
    if (fControl)
        fControl->RemoveFreeNotification(this);
    fControl = Value;
    if (fControl)
        fControl->FreeNotification(this);
    SetActive(WasActive);
}

bool TKitWindowHook::IsForm() const noexcept {
    return fControl && fControl == Owner() && Is<TCustomForm>(fControl);
}

void TKitWindowHook::SetIsForm(bool Value) {
    if (!Value)
        return;
    if (auto* Form = As<TCustomForm>(Owner()))
        SetControl(Form);
}

bool TKitWindowHook::CallMessageEvent(const TKitHookMessageEvent& Event, TMessage& Msg) {
    bool Handled = false;
    if (Event)
        Event(this, Msg, Handled);
    return Handled;
}

bool TKitWindowHook::DoBeforeMessage(TMessage& Msg) {
    return CallMessageEvent(fBeforeMessage, Msg);
}

bool TKitWindowHook::DoAfterMessage(TMessage& Msg) {
    return CallMessageEvent(fAfterMessage, Msg);
}

void TKitWindowHook::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && (AComponent == fControl || AComponent == Owner() || !Owner()))
        SetControl(nullptr);
}
