// The thread hooks: the registration list, the reference-counted system hooks and the three hook
// procedures that walk the list.
#include "toolbars/BarHook.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

struct THookProcRecord {
    THookEventProc Proc;
    std::int32_t RefCount;
    THookEventKinds Kinds;
};

struct TSystemHook {
    int HookKind;
    HOOKPROC Proc;
    HHOOK Handle = nullptr;
    int RefCount = 0;
};

// Created on the first registration and freed when it empties, so a walk can tell that it is gone.
std::unique_ptr<std::vector<THookProcRecord>> gProcs;

LRESULT CALLBACK CallWndProcHook(int Code, WPARAM WParam, LPARAM LParam);
LRESULT CALLBACK CBTHook(int Code, WPARAM WParam, LPARAM LParam);
LRESULT CALLBACK GetMessageHook(int Code, WPARAM WParam, LPARAM LParam);

std::array<TSystemHook, detail::ThreadHookCount> gHooks{{
    {WH_CALLWNDPROC, &CallWndProcHook},
    {WH_CBT, &CBTHook},
    {WH_GETMESSAGE, &GetMessageHook},
}};

std::array<bool, detail::ThreadHookCount> HooksServing(THookEventKinds Kinds) noexcept {
    return {Kinds.Contains(hkActivateApp) || Kinds.Contains(hkWindowPosChanged), Kinds.Contains(hkDestroyWindow),
            Kinds.Contains(hkGetMessage)};
}

void InstallHooks(THookEventKinds Kinds) {
    const auto Wanted = HooksServing(Kinds);
    for (std::size_t I = 0; I < gHooks.size(); ++I) {
        if (!Wanted[I])
            continue;
        TSystemHook& Hook = gHooks[I];
        ++Hook.RefCount;
        // A failed installation leaves the handle null, so the next registration tries again.
        if (!Hook.Handle)
            Hook.Handle = ::SetWindowsHookExW(Hook.HookKind, Hook.Proc, nullptr, ::GetCurrentThreadId());
    }
}

void RemoveHooks(THookEventKinds Kinds, bool Force) {
    const auto Wanted = HooksServing(Kinds);
    for (std::size_t I = 0; I < gHooks.size(); ++I) {
        if (!Wanted[I])
            continue;
        TSystemHook& Hook = gHooks[I];
        if (Hook.RefCount > 0)
            --Hook.RefCount;
        if ((Force || Hook.RefCount == 0) && Hook.Handle) {
            ::UnhookWindowsHookEx(Hook.Handle);
            Hook.Handle = nullptr;
        }
    }
}

bool IsRegistered(THookEventProc Proc) noexcept {
    return gProcs &&
           std::any_of(gProcs->begin(), gProcs->end(), [Proc](const THookProcRecord& R) { return R.Proc == Proc; });
}

// Calls every procedure registered for Kind. A procedure may unregister itself or others (its window freed
// while it handles the event), so the walk goes over the procedures registered when it started and skips
// each one that is no longer in the list when its turn comes; it ends when the list is gone. An exception of
// one procedure never stops the others nor crosses the system's hook chain.
void CallProcs(THookEventKind Kind, HWND Window, WPARAM WParam, LPARAM LParam) noexcept {
    std::vector<THookEventProc> Listeners;
    try {
        for (const THookProcRecord& R : *gProcs)
            if (R.Kinds.Contains(Kind))
                Listeners.push_back(R.Proc);
    } catch (...) {
        return;
    }
    for (THookEventProc Proc : Listeners) {
        if (!gProcs)
            return;
        if (!IsRegistered(Proc))
            continue;
        try {
            Proc(Kind, Window, WParam, LParam);
        } catch (...) {
        }
    }
}

LRESULT CALLBACK CallWndProcHook(int Code, WPARAM WParam, LPARAM LParam) {
    if (gProcs && Code == HC_ACTION) {
        const auto* Message = reinterpret_cast<const CWPSTRUCT*>(LParam);
        if (Message->message == WM_ACTIVATEAPP)
            CallProcs(hkActivateApp, Message->hwnd, Message->wParam, Message->lParam);
        else if (Message->message == WM_WINDOWPOSCHANGED)
            CallProcs(hkWindowPosChanged, Message->hwnd, Message->wParam, Message->lParam);
    }
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

LRESULT CALLBACK CBTHook(int Code, WPARAM WParam, LPARAM LParam) {
    if (gProcs && Code == HCBT_DESTROYWND)
        CallProcs(hkDestroyWindow, reinterpret_cast<HWND>(WParam), 0, 0);
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

LRESULT CALLBACK GetMessageHook(int Code, WPARAM WParam, LPARAM LParam) {
    if (gProcs && Code == HC_ACTION)
        CallProcs(hkGetMessage, nullptr, WParam, LParam);
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

// Removes whatever is left when the module goes.
struct THookFinaliser {
    ~THookFinaliser() {
        RemoveHooks({hkActivateApp, hkWindowPosChanged, hkDestroyWindow, hkGetMessage}, true);
        gProcs.reset();
    }
} gHookFinaliser;

} // namespace

void InstallHookProc(THookEventProc Proc, THookEventKinds Kinds, bool DesignTime) {
    if (!gProcs)
        gProcs = std::make_unique<std::vector<THookProcRecord>>();
    const auto Found =
        std::find_if(gProcs->begin(), gProcs->end(), [Proc](const THookProcRecord& R) { return R.Proc == Proc; });
    if (Found != gProcs->end())
        ++Found->RefCount;
    else
        gProcs->push_back({Proc, 1, Kinds});
    if (!DesignTime)
        InstallHooks(Kinds);
}

void UninstallHookProc(THookEventProc Proc) {
    if (!gProcs)
        return;
    const auto Found =
        std::find_if(gProcs->begin(), gProcs->end(), [Proc](const THookProcRecord& R) { return R.Proc == Proc; });
    if (Found == gProcs->end())
        return;
    RemoveHooks(Found->Kinds, false);
    if (--Found->RefCount == 0)
        gProcs->erase(Found);
    if (gProcs->empty())
        gProcs.reset();
}

namespace detail {

HHOOK ThreadHookHandle(int Index) noexcept {
    return gHooks[static_cast<std::size_t>(Index)].Handle;
}

int RegisteredHookProcCount() noexcept {
    return gProcs ? static_cast<int>(gProcs->size()) : 0;
}

} // namespace detail
