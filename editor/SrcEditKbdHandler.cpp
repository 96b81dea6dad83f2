// The key handler chains: dispatch from the handler added last to the first, ended by a cleared key,
// and guarded against a key that a handler sends while the dispatch runs.
#include "editor/SrcEditKbdHandler.h"

#include "platform/core/ScopeGuard.h"

#include <algorithm>

namespace {

// Calls Handle on the procs from the last added to the first until it reports the key taken; true then.
// A handler may remove procs while the chain runs: each step looks at the list as it is now.
template <class TProc, class THandle> bool RunLastAddedFirst(const std::vector<TProc*>& Procs, THandle&& Handle) {
    for (std::size_t I = Procs.size(); I-- > 0;) {
        if (I >= Procs.size())
            continue;
        if (Handle(*Procs[I]))
            return true;
    }
    return false;
}

template <class TProc> void RemoveProc(std::vector<TProc*>& Procs, TProc* Proc) {
    const auto Found = std::find(Procs.begin(), Procs.end(), Proc);
    if (Found != Procs.end())
        Procs.erase(Found);
}

} // namespace

void TSrcEditKbdHandler::RemoveKeyDownHandler(TKeyDownProc* Proc) {
    RemoveProc(fKeyDownProcs, Proc);
}

void TSrcEditKbdHandler::RemoveKeyPressHandler(TKeyPressProc* Proc) {
    RemoveProc(fKeyPressProcs, Proc);
}

void TSrcEditKbdHandler::ExecuteKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift) {
    if (fInKeyDown)
        return;
    const TScopeGuard Running([this] { fInKeyDown = true; }, [this] { fInKeyDown = false; });
    const bool Taken = RunLastAddedFirst(fKeyDownProcs, [&](const TKeyDownProc& Proc) {
        if (!Proc.OnKeyDown)
            return false;
        Proc.OnKeyDown(Sender, Key, Shift);
        return Key == 0;
    });
    if (!Taken && fOnKeyDown)
        fOnKeyDown(Sender, Key, Shift);
}

void TSrcEditKbdHandler::ExecuteKeyPress(TObject* Sender, char& Key) {
    if (fInKeyPress)
        return;
    const TScopeGuard Running([this] { fInKeyPress = true; }, [this] { fInKeyPress = false; });
    const bool Taken = RunLastAddedFirst(fKeyPressProcs, [&](const TKeyPressProc& Proc) {
        if (!Proc.OnKeyPress)
            return false;
        Proc.OnKeyPress(Sender, Key);
        return Key == '\0';
    });
    if (!Taken && fOnKeyPress)
        fOnKeyPress(Sender, Key);
}
