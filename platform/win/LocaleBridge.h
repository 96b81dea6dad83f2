// The locale bridge: fills the class library's portable date, time and number format variables
// (DateTime.h, Strings.h) and the multi-byte facts (SysLocale, Charset.h) from the system's locale settings.
#pragma once

#include "platform/core/Charset.h"
#include "platform/win/WinApi.h"

// Reads the formats of Locale (the user's locale by default); the application does it at Initialize.
void ReadLocaleFormats(LCID Locale = LOCALE_USER_DEFAULT);

// The multi-byte facts of CodePage: its lead-byte ranges, and FarEast when it has any (a double-byte
// ANSI code page is what makes the system report SM_DBCSENABLED).
TSysLocale CodePageLocale(unsigned CodePage);
// The case pairs and character types of CodePage's single bytes, as the system's wide character
// functions give them; a byte with no character of its own (a lead byte, an unassigned one) keeps
// itself as both forms and the control type.
TCharTables CodePageCharTables(unsigned CodePage);
// A locale whose ANSI code page is CodePage, for readers that convert narrow text by a locale: the system's, else
// the user's; 0 when neither has it.
LCID LocaleOfCodePage(unsigned CodePage);
// Sets SysLocale and CharTables from the system's ANSI code page; the Win32 layer does it at start-up,
// before any file name is converted or any text scanned.
void ReadSysLocale();
