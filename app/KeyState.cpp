// The lock keys' states and the watch over their presses.
#include "app/KeyState.h"

#include <algorithm>
#include <vector>

namespace {

// The Windows 95 family sets the top bit of the version; there a synthesised press does not switch the
// toggle, so the state is written back as well.
bool OnWindows95Family() {
    return (::GetVersion() & 0x80000000u) != 0;
}

} // namespace

// Every live key state hears the application's messages and returns through one pair of handlers, put in with
// the first key state and taken out with the last, so that no key state ever calls or puts back the handlers of
// another that is gone, whatever order they are freed in. The handlers that were there before go on hearing
// everything.
class TKeyStateWatch : public TObject {
public:
    void Add(TKeyState* State) {
        if (fStates.empty()) {
            fPreviousMessage = Application->OnMessage;
            fPreviousActivate = Application->OnActivate;
            Application->OnMessage = {this, &TKeyStateWatch::AppMessage};
            Application->OnActivate = {this, &TKeyStateWatch::AppActivate};
        }
        fStates.push_back(State);
    }
    void Remove(TKeyState* State) {
        const auto Found = std::find(fStates.begin(), fStates.end(), State);
        if (Found == fStates.end())
            return;
        fStates.erase(Found);
        if (!fStates.empty() || !Application)
            return;
        // Only handlers that are still ours go back: whoever put theirs in after us keeps them.
        if (Application->OnMessage == TMessageEvent(this, &TKeyStateWatch::AppMessage))
            Application->OnMessage = fPreviousMessage;
        if (Application->OnActivate == TNotifyEvent(this, &TKeyStateWatch::AppActivate))
            Application->OnActivate = fPreviousActivate;
    }

private:
    // A handler may free key states, so each is looked up again before it is told.
    template <class Tell> void TellEach(Tell&& Told) {
        const std::vector<TKeyState*> States = fStates;
        for (TKeyState* State : States)
            if (std::find(fStates.begin(), fStates.end(), State) != fStates.end())
                Told(*State);
    }
    void AppMessage(MSG& Msg, bool& Handled) {
        if (Msg.message == WM_KEYDOWN)
            TellEach([&](TKeyState& State) { State.KeyDown(static_cast<unsigned>(Msg.wParam)); });
        if (fPreviousMessage)
            fPreviousMessage(Msg, Handled);
    }
    void AppActivate(TObject* Sender) {
        TellEach([](TKeyState& State) { State.NotifyAll(); });
        if (fPreviousActivate)
            fPreviousActivate(Sender);
    }

    std::vector<TKeyState*> fStates;
    TMessageEvent fPreviousMessage;
    TNotifyEvent fPreviousActivate;
};

namespace {

TKeyStateWatch& Watch() {
    static TKeyStateWatch Instance;
    return Instance;
}

} // namespace

void TKeyState::SendToSystem(unsigned char Key, bool Release) {
    ::keybd_event(Key, 0, Release ? KEYEVENTF_KEYUP : 0, 0);
}

TKeyState::TKeySender& TKeyState::DefaultKeySender() {
    static TKeySender Sender = SendToSystem;
    return Sender;
}

TKeyState::TKeyState(TComponent* AOwner) : TComponent(AOwner), KeySender(DefaultKeySender()) {
    if (!Designing() && Application)
        Watch().Add(this);
}

TKeyState::~TKeyState() {
    Watch().Remove(this);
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

void TKeyState::KeyDown(unsigned Key) {
    if (Designing())
        return;
    switch (Key) {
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
}
