// The real system behind the framework's seam, and the seam itself.
#include "toolbars/BarItemSystem.h"

#include "toolbars/BarCommonWin32.h"

#include <mmsystem.h>
// The menus have a PlaySound of their own; the A routine is called by name.
#undef PlaySound

#include <string>

namespace {

// A query that fails counts as a flag that is off.
bool SystemFlag(UINT Action) {
    BOOL Value = FALSE;
    return ::SystemParametersInfoA(Action, 0, &Value, 0) && Value;
}

TBarSystem gRealSystem;
// This pointer is never null, because SetBarSystem puts gRealSystem in for null; BarSystem can
// therefore dereference it unchecked.
TBarSystem* gSystem = &gRealSystem;

} // namespace

int TBarSystem::MenuShowDelay() {
    return GetMenuShowDelay();
}

bool TBarSystem::MenuAnimation() {
    return SystemFlag(SPI_GETMENUANIMATION);
}

bool TBarSystem::MenuFade() {
    return SystemFlag(SPI_GETMENUFADE);
}

bool TBarSystem::FlatMenus() {
    return FlatMenusActive();
}

bool TBarSystem::KeyboardCues() {
    return KeyboardCuesActive();
}

bool TBarSystem::MenuDropRightAligned() {
    return ::GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0;
}

bool TBarSystem::EventHasSound(std::string_view Event) {
    return PlaySystemSound(Event);
}

void TBarSystem::PlayEventSound(std::string_view Event) {
    // A string_view need not end in a zero, but PlaySoundA reads up to one; the copy supplies it.
    const std::string Alias(Event);
    ::PlaySoundA(Alias.c_str(), nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP);
}

void TBarSystem::Beep() {
    ::MessageBeep(0);
}

bool TBarSystem::StartTimer(HWND Window, UINT_PTR Id, unsigned Interval) {
    // Starting an Id that already runs on the same window replaces that timer, so its interval
    // begins anew.
    return ::SetTimer(Window, Id, Interval, nullptr) != 0;
}

void TBarSystem::StopTimer(HWND Window, UINT_PTR Id) {
    ::KillTimer(Window, Id);
}

TBarSystem& BarSystem() noexcept {
    return *gSystem;
}

TBarSystem* SetBarSystem(TBarSystem* System) noexcept {
    // Null stands for the real system in both directions, so the result can be passed straight
    // back: the first SetBarSystem(&A) answers null, and SetBarSystem(nullptr) then restores
    // gRealSystem.
    TBarSystem* Previous = gSystem == &gRealSystem ? nullptr : gSystem;
    gSystem = System ? System : &gRealSystem;
    return Previous;
}
