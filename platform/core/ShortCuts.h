// Virtual-key codes and menu shortcuts: a key code packed with Shift, Ctrl and Alt flags, and the
// shortcut's text ("Shift+Ctrl+F5") both ways.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

// The Win32 virtual-key codes. A unit that includes the Win32 headers first gets them as the
// headers' macros (same names, same values) and this block steps aside; a unit that includes this
// header first keeps these constants, and the macros defined later expand to the same numbers.
// Letter and digit keys are their upper-case ASCII codes ('A', '0').
#ifndef VK_BACK
constexpr unsigned short VK_LBUTTON = 0x01;
constexpr unsigned short VK_RBUTTON = 0x02;
constexpr unsigned short VK_CANCEL = 0x03;
constexpr unsigned short VK_MBUTTON = 0x04;
constexpr unsigned short VK_BACK = 0x08;
constexpr unsigned short VK_TAB = 0x09;
constexpr unsigned short VK_CLEAR = 0x0C;
constexpr unsigned short VK_RETURN = 0x0D;
constexpr unsigned short VK_SHIFT = 0x10;
constexpr unsigned short VK_CONTROL = 0x11;
constexpr unsigned short VK_MENU = 0x12;
constexpr unsigned short VK_PAUSE = 0x13;
constexpr unsigned short VK_CAPITAL = 0x14;
constexpr unsigned short VK_ESCAPE = 0x1B;
constexpr unsigned short VK_SPACE = 0x20;
constexpr unsigned short VK_PRIOR = 0x21;
constexpr unsigned short VK_NEXT = 0x22;
constexpr unsigned short VK_END = 0x23;
constexpr unsigned short VK_HOME = 0x24;
constexpr unsigned short VK_LEFT = 0x25;
constexpr unsigned short VK_UP = 0x26;
constexpr unsigned short VK_RIGHT = 0x27;
constexpr unsigned short VK_DOWN = 0x28;
constexpr unsigned short VK_SELECT = 0x29;
constexpr unsigned short VK_PRINT = 0x2A;
constexpr unsigned short VK_EXECUTE = 0x2B;
constexpr unsigned short VK_SNAPSHOT = 0x2C;
constexpr unsigned short VK_INSERT = 0x2D;
constexpr unsigned short VK_DELETE = 0x2E;
constexpr unsigned short VK_HELP = 0x2F;
constexpr unsigned short VK_LWIN = 0x5B;
constexpr unsigned short VK_RWIN = 0x5C;
constexpr unsigned short VK_APPS = 0x5D;
constexpr unsigned short VK_NUMPAD0 = 0x60;
constexpr unsigned short VK_NUMPAD1 = 0x61;
constexpr unsigned short VK_NUMPAD2 = 0x62;
constexpr unsigned short VK_NUMPAD3 = 0x63;
constexpr unsigned short VK_NUMPAD4 = 0x64;
constexpr unsigned short VK_NUMPAD5 = 0x65;
constexpr unsigned short VK_NUMPAD6 = 0x66;
constexpr unsigned short VK_NUMPAD7 = 0x67;
constexpr unsigned short VK_NUMPAD8 = 0x68;
constexpr unsigned short VK_NUMPAD9 = 0x69;
constexpr unsigned short VK_MULTIPLY = 0x6A;
constexpr unsigned short VK_ADD = 0x6B;
constexpr unsigned short VK_SEPARATOR = 0x6C;
constexpr unsigned short VK_SUBTRACT = 0x6D;
constexpr unsigned short VK_DECIMAL = 0x6E;
constexpr unsigned short VK_DIVIDE = 0x6F;
constexpr unsigned short VK_F1 = 0x70;
constexpr unsigned short VK_F2 = 0x71;
constexpr unsigned short VK_F3 = 0x72;
constexpr unsigned short VK_F4 = 0x73;
constexpr unsigned short VK_F5 = 0x74;
constexpr unsigned short VK_F6 = 0x75;
constexpr unsigned short VK_F7 = 0x76;
constexpr unsigned short VK_F8 = 0x77;
constexpr unsigned short VK_F9 = 0x78;
constexpr unsigned short VK_F10 = 0x79;
constexpr unsigned short VK_F11 = 0x7A;
constexpr unsigned short VK_F12 = 0x7B;
constexpr unsigned short VK_F13 = 0x7C;
constexpr unsigned short VK_F14 = 0x7D;
constexpr unsigned short VK_F15 = 0x7E;
constexpr unsigned short VK_F16 = 0x7F;
constexpr unsigned short VK_F17 = 0x80;
constexpr unsigned short VK_F18 = 0x81;
constexpr unsigned short VK_F19 = 0x82;
constexpr unsigned short VK_F20 = 0x83;
constexpr unsigned short VK_F21 = 0x84;
constexpr unsigned short VK_F22 = 0x85;
constexpr unsigned short VK_F23 = 0x86;
constexpr unsigned short VK_F24 = 0x87;
constexpr unsigned short VK_NUMLOCK = 0x90;
constexpr unsigned short VK_SCROLL = 0x91;
constexpr unsigned short VK_LSHIFT = 0xA0;
constexpr unsigned short VK_RSHIFT = 0xA1;
constexpr unsigned short VK_LCONTROL = 0xA2;
constexpr unsigned short VK_RCONTROL = 0xA3;
constexpr unsigned short VK_LMENU = 0xA4;
constexpr unsigned short VK_RMENU = 0xA5;
constexpr unsigned short VK_OEM_1 = 0xBA;      // ';'
constexpr unsigned short VK_OEM_PLUS = 0xBB;   // '='
constexpr unsigned short VK_OEM_COMMA = 0xBC;  // ','
constexpr unsigned short VK_OEM_MINUS = 0xBD;  // '-'
constexpr unsigned short VK_OEM_PERIOD = 0xBE; // '.'
constexpr unsigned short VK_OEM_2 = 0xBF;      // '/'
constexpr unsigned short VK_OEM_3 = 0xC0;      // '`'
constexpr unsigned short VK_OEM_4 = 0xDB;      // '['
constexpr unsigned short VK_OEM_5 = 0xDC;      // '\'
constexpr unsigned short VK_OEM_6 = 0xDD;      // ']'
constexpr unsigned short VK_OEM_7 = 0xDE;      // '''
#endif

// A key code in the low byte plus these flags; 0 is no shortcut.
using TShortCut = unsigned short;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

// 0 when Key does not fit in a byte. Only Shift, Ctrl and Alt of Shift count.
TShortCut ShortCut(unsigned short Key, TShiftState Shift) noexcept;
void ShortCutToKey(TShortCut ShortCut, unsigned short& Key, TShiftState& Shift) noexcept;

// The modifiers in the order "Shift+", "Ctrl+", "Alt+", then the key's name: "BkSp", "Tab", "Esc",
// "Enter", "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down", "Ins", "Del",
// "F1".."F24", letters, digits, "Num 0".."Num 9", "Num *", "Num +", "Num -", "Num Del", "Num /",
// and the US-layout character of a punctuation key. Empty for 0 and for keys without a name.
AnsiString ShortCutToText(TShortCut ShortCut);
// The reverse, without regard to case and with the modifiers in any order; 0 for a text that
// names no key.
TShortCut TextToShortCut(std::string_view Text);

// The shortcut of an action or a toolbar item, counted while it is held: a key that nothing holds can
// skip the search through every holder of the program that each key press would otherwise make.
class THeldShortCut {
public:
    THeldShortCut() noexcept = default;
    THeldShortCut(const THeldShortCut&) = delete;
    THeldShortCut& operator=(const THeldShortCut&) = delete;
    ~THeldShortCut();

    TShortCut Value() const noexcept { return fValue; }
    void Set(TShortCut Value) noexcept;

private:
    TShortCut fValue = scNone;
};

// Whether a live THeldShortCut holds Value (never for 0).
bool IsShortCutHeld(TShortCut Value) noexcept;
