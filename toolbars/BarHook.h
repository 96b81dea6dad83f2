// Thread hooks shared by the toolbar framework: any number of procedures hear application activation,
// window moves, window destruction and retrieved messages of the user-interface thread through at most
// three Windows hooks, installed for the first procedure that needs one and removed after the last.
#pragma once

#include "platform/core/Types.h"
#include "platform/win/WinApi.h"

#include <cstdint>

enum THookEventKind : std::uint8_t { hkActivateApp, hkWindowPosChanged, hkDestroyWindow, hkGetMessage };
using THookEventKinds = TSet<THookEventKind>;

using THookEventProc = void (*)(THookEventKind Kind, HWND Window, WPARAM WParam, LPARAM LParam);

// Registers Proc for Kinds; a procedure registered again is counted (its first kinds stay). At design time
// the procedure is recorded but no system hook is set.
void InstallHookProc(THookEventProc Proc, THookEventKinds Kinds, bool DesignTime);
// Takes one registration of Proc back; unknown procedures are ignored.
void UninstallHookProc(THookEventProc Proc);

namespace detail {
// The three system hooks in their fixed order: call-window-procedure, CBT, get-message.
constexpr int ThreadHookCount = 3;
// The handle of system hook Index (null while it is not installed), for tests.
HHOOK ThreadHookHandle(int Index) noexcept;
// How many procedures are registered (0 when the list does not exist).
int RegisteredHookProcCount() noexcept;
} // namespace detail
