// The system as the toolbar framework sees it, behind one seam: what it reads (menu show delay, menu
// animation and fading, flat menus, keyboard cues, drop-down alignment, the sound scheme), the sounds it
// makes and the timers of its popup views. The real system unless a test pins its own answers.
#pragma once

#include "platform/win/WinApi.h"

#include <string_view>

class TBarSystem {
public:
    virtual ~TBarSystem() = default;

    // Milliseconds before a submenu opens or closes on hover.
    virtual int MenuShowDelay();
    virtual bool MenuAnimation();
    virtual bool MenuFade();
    virtual bool FlatMenus();
    // False when accelerator underlines appear only after keyboard use.
    virtual bool KeyboardCues();
    // Drop-down menus align with the right edge of their item.
    virtual bool MenuDropRightAligned();
    // Whether the user's sound scheme gives the event ("MenuCommand", "MenuPopup") a sound.
    virtual bool EventHasSound(std::string_view Event);
    virtual void PlayEventSound(std::string_view Event);
    // The beep of a key that matched nothing.
    virtual void Beep();
    // A timer that posts WM_TIMER with Id to Window every Interval milliseconds until stopped; false when
    // none could be made.
    virtual bool StartTimer(HWND Window, UINT_PTR Id, unsigned Interval);
    virtual void StopTimer(HWND Window, UINT_PTR Id);
};

// The system in force.
TBarSystem& BarSystem() noexcept;
// Puts System in force (null: the real one) and answers the one it replaces (null for the real one), so
// that a test can put it back. The caller keeps owning System.
TBarSystem* SetBarSystem(TBarSystem* System) noexcept;
