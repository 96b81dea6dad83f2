// Chains of extra key-down and key-press handlers that run in front of the editor's own OnKeyDown and
// OnKeyPress, for companions such as completion: the handler added last runs first, and one that clears
// the key ends the chain there.
#pragma once

#include "platform/core/Events.h"

#include <vector>

// One key-down handler of a chain; the companion that adds it creates and frees it.
class TKeyDownProc {
public:
    explicit TKeyDownProc(TKeyEvent AOnKeyDown) noexcept : OnKeyDown(AOnKeyDown) {}
    TKeyEvent OnKeyDown;
};

// One key-press handler of a chain; the companion that adds it creates and frees it.
class TKeyPressProc {
public:
    explicit TKeyPressProc(TKeyPressEvent AOnKeyPress) noexcept : OnKeyPress(AOnKeyPress) {}
    TKeyPressEvent OnKeyPress;
};

class TSrcEditKbdHandler {
public:
    // OnKeyDown and OnKeyPress are the editor's own events; they are read at each key, so the handler
    // the application assigned last is the one that runs after the chain.
    TSrcEditKbdHandler(const TKeyEvent& OnKeyDown, const TKeyPressEvent& OnKeyPress) noexcept
        : fOnKeyPress(OnKeyPress), fOnKeyDown(OnKeyDown) {}
    TSrcEditKbdHandler(const TSrcEditKbdHandler&) = delete;
    TSrcEditKbdHandler& operator=(const TSrcEditKbdHandler&) = delete;

    void AddKeyDownHandler(TKeyDownProc* Proc) { fKeyDownProcs.push_back(Proc); }
    void RemoveKeyDownHandler(TKeyDownProc* Proc);
    void AddKeyPressHandler(TKeyPressProc* Proc) { fKeyPressProcs.push_back(Proc); }
    void RemoveKeyPressHandler(TKeyPressProc* Proc);

    // The chain, then the editor's event unless a handler set Key to 0 (#0 for a character). A key that
    // arrives while its kind of dispatch is running (a handler sent it) is ignored.
    void ExecuteKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    void ExecuteKeyPress(TObject* Sender, char& Key);

private:
    std::vector<TKeyPressProc*> fKeyPressProcs;
    const TKeyPressEvent& fOnKeyPress;
    bool fInKeyPress = false;
    std::vector<TKeyDownProc*> fKeyDownProcs;
    const TKeyEvent& fOnKeyDown;
    bool fInKeyDown = false;
};
