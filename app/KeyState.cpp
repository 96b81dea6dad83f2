// The lock keys' states and the watch over their presses.
#include "app/KeyState.h"

namespace {

void SendKeyToSystem(unsigned char Key, bool Release) {
    ::keybd_event(Key, 0, Release ? KEYEVENTF_KEYUP : 0, 0);
}

// The Windows 95 family sets the top bit of the version; there a synthesised press does not switch the
// toggle, so the state is written back as well.
bool OnWindows95Family() {
    return (::GetVersion() & 0x80000000u) != 0;
}

} // namespace

TKeyState::TKeyState(TComponent* AOwner) : TComponent(AOwner), KeySender(SendKeyToSystem) {
    if (Designing() || !Application)
        return;
    fPreviousMessage = Application->OnMessage;
    fPreviousActivate = Application->OnActivate;
    Application->OnMessage = {this, &TKeyState::AppMessage};
    Application->OnActivate = {this, &TKeyState::AppActivate};
    fInstalled = true;
}

TKeyState::~TKeyState() {
    if (!fInstalled || !Application)
        return;
    // Only handlers that are still ours go back: whoever installed theirs after us keeps them.
    if (Application->OnMessage == TMessageEvent(this, &TKeyState::AppMessage))
        Application->OnMessage = fPreviousMessage;
    if (Application->OnActivate == TNotifyEvent(this, &TKeyState::AppActivate))
        Application->OnActivate = fPreviousActivate;
}

void TKeyState::ReadKeyboardState() {
    // A thread without a keyboard state reads every toggle as off.
    if (!::GetKeyboardState(fKeyboardState.data()))
        fKeyboardState.fill(0);
}

bool TKeyState::Toggled(unsigned char Key) {
    ReadKeyboardState();
    return (fKeyboardState[Key] & 1) != 0;
}

void TKeyState::SetToggle(unsigned char Key, bool Value) {
    ReadKeyboardState();
    if (((fKeyboardState[Key] & 1) != 0) == Value)
        return;
    KeySender(Key, false);
    KeySender(Key, true);
    if (OnWindows95Family()) {
        Application->ProcessMessages();
        fKeyboardState[Key] = Value ? 1 : 0;
        ::SetKeyboardState(fKeyboardState.data());
    }
}

void TKeyState::NotifyAll() {
    if (Designing())
        return;
    for (TNotifyEvent* Event : {&OnNumLock, &OnScrollLock, &OnCapsLock, &OnInsert})
        if (*Event)
            (*Event)(this);
}

void TKeyState::AppMessage(MSG& Msg, bool& Handled) {
    if (Msg.message != WM_KEYDOWN || Designing())
        return;
    switch (Msg.wParam) {
    case NumLockKey:
        if (OnNumLock)
            OnNumLock(this);
        break;
    case ScrollLockKey:
        if (OnScrollLock)
            OnScrollLock(this);
        break;
    case CapsLockKey:
        if (OnCapsLock)
            OnCapsLock(this);
        break;
    case InsertKey:
        if (OnInsert)
            OnInsert(this);
        break;
    default:
        break;
    }
    if (fPreviousMessage)
        fPreviousMessage(Msg, Handled);
}

void TKeyState::AppActivate(TObject*) {
    NotifyAll();
}
