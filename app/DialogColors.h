// The colour the program's settings and collection dialogs are painted in, so that they look alike.
#pragma once

#include "platform/core/Colors.h"

constexpr TColor SettingsDialogColor = static_cast<TColor>(0x00CCBDBD);
