// The locale bridge: fills the class library's portable date, time and number format variables
// (DateTime.h, Strings.h) from the system's locale settings.
#pragma once

#include "platform/win/WinApi.h"

// Reads the formats of Locale (the user's locale by default); the application does it at Initialize.
void ReadLocaleFormats(LCID Locale = LOCALE_USER_DEFAULT);
