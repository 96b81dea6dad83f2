// The lock keys: reads and switches the toggle states of Caps Lock, Num Lock, Scroll Lock and Insert through
// the keyboard state, and tells the main window of each press of one of them by watching the messages the
// application takes from its queue, and of every return to the program (a lock may have changed elsewhere).
#pragma once

#include "platform/core/Events.h"
#include "platform/win/Forms.h"

#include <array>
#include <functional>

class TKeyState : public TComponent {
    QUILL_CLASS(TKeyState, TComponent)

public:
    static constexpr unsigned char NumLockKey = 0x90;
    static constexpr unsigned char ScrollLockKey = 0x91;
    static constexpr unsigned char CapsLockKey = 0x14;
    static constexpr unsigned char InsertKey = 0x2D;

    // Synthesises one press or release of a key (true: release). A key state starts with the default sender,
    // which is the system's keybd_event unless a test program puts its own in place.
    using TKeySender = std::function<void(unsigned char Key, bool Release)>;
    static void SendToSystem(unsigned char Key, bool Release);
    static TKeySender& DefaultKeySender();

    explicit TKeyState(TComponent* AOwner);
    ~TKeyState() override;

    bool GetNumLock() { return Toggled(NumLockKey); }
    bool GetScrollLock() { return Toggled(ScrollLockKey); }
    bool GetCapsLock() { return Toggled(CapsLockKey); }
    bool GetInsert() { return Toggled(InsertKey); }
    void SetNumLock(bool Value) { SetToggle(NumLockKey, Value); }
    void SetScrollLock(bool Value) { SetToggle(ScrollLockKey, Value); }
    void SetCapsLock(bool Value) { SetToggle(CapsLockKey, Value); }
    void SetInsert(bool Value) { SetToggle(InsertKey, Value); }

    // Raises the four events in the order Num Lock, Scroll Lock, Caps Lock, Insert.
    void NotifyAll();

    TNotifyEvent OnNumLock;
    TNotifyEvent OnScrollLock;
    TNotifyEvent OnCapsLock;
    TNotifyEvent OnInsert;

    TKeySender KeySender;

private:
    bool Toggled(unsigned char Key);
    void SetToggle(unsigned char Key, bool Value);
    void ReadKeyboardState();
    friend class TKeyStateWatch;
    // Tells of a press of one of the four keys.
    void KeyDown(unsigned Key);
    bool Designing() const noexcept { return ComponentState().Contains(csDesigning); }

    std::array<BYTE, 256> fKeyboardState{};
};
