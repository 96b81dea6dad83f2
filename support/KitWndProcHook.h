// The window-procedure hook chain: one replacement of a control's (or a foreign window's) procedure runs any
// number of handlers before and after it; and TKitWindowHook, the component that puts the chain behind two
// events.
#pragma once

#include "platform/win/Controls.h"
#include "support/KitComponent.h"

// A chain handler: returns true when it has handled the message, which ends the walk (a Before handler also
// keeps the message from the procedure and every After handler).
using TKitHookProc = TEvent<bool(TMessage& Msg)>;
enum TKitHookOrder : std::uint8_t { hoBeforeMsg, hoAfterMsg };

// Appends Hook to the control's list of Order (installing the chain on first use) and returns true; false,
// doing nothing, when Control or Hook is not assigned. The same handler registered twice runs twice.
bool RegisterWndProcHook(TControl* Control, const TKitHookProc& Hook, TKitHookOrder Order);
// Removes the first registration of Hook in the list of Order; the control's previous procedure comes back
// when both lists are empty and nothing has replaced the chain since. True also when Hook was not found;
// false when Control or Hook is not assigned or the control was never hooked.
bool UnregisterWndProcHook(TControl* Control, const TKitHookProc& Hook, TKitHookOrder Order);

// The same for a window the class library did not make, whose procedure is replaced in the window itself.
// The chain leaves the window when it is destroyed. Registering fails when the procedure cannot be replaced
// (a window of another process).
bool RegisterWndProcHook(HWND Window, const TKitHookProc& Hook, TKitHookOrder Order);
bool UnregisterWndProcHook(HWND Window, const TKitHookProc& Hook, TKitHookOrder Order);

using TKitHookMessageEvent = TEvent<void(TObject* Sender, TMessage& Msg, bool& Handled)>;

class TKitWindowHook : public TKitComponent {
    QUILL_CLASS(TKitWindowHook, TKitComponent)

public:
    explicit TKitWindowHook(TComponent* AOwner);
    ~TKitWindowHook() override;

    // The handlers are in the chain only while Active (True by default).
    bool Active() const noexcept { return fActive; }
    void SetActive(bool Value);
    TControl* Control() const noexcept { return fControl; }
    void SetControl(TControl* Value);
    const TKitHookMessageEvent& BeforeMessage() const noexcept { return fBeforeMessage; }
    void SetBeforeMessage(const TKitHookMessageEvent& Value);
    const TKitHookMessageEvent& AfterMessage() const noexcept { return fAfterMessage; }
    void SetAfterMessage(const TKitHookMessageEvent& Value);
    // True when the hook watches the form that owns it. Stored in place of a reference to the owner, so a
    // hook aimed at its own form finds it again when the form is built anew; setting it aims the hook at
    // the owning form.
    bool IsForm() const noexcept;
    void SetIsForm(bool Value);

protected:
    // What the component registers in the chain: each calls its event and returns the Handled it left.
    virtual bool DoBeforeMessage(TMessage& Msg);
    virtual bool DoAfterMessage(TMessage& Msg);
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool Designing() const noexcept { return ComponentState().Contains(csDesigning); }
    void Hook(TKitHookOrder Order, bool On);
    void SetMessageEvent(TKitHookMessageEvent& Event, const TKitHookMessageEvent& Value, TKitHookOrder Order);
    bool CallMessageEvent(const TKitHookMessageEvent& Event, TMessage& Msg);

    bool fActive = false;
    TControl* fControl = nullptr;
    TKitHookMessageEvent fBeforeMessage;
    TKitHookMessageEvent fAfterMessage;
};
