// The colour table of the theme "OfficeXP", blended from the current system colours: toolbars a little lighter
// than the button face, popups near the window colour, hot and checked items the selection colour mixed with the
// window colour. Portable: system colours are resolved through ColorToRGB, so tests can pin them.
#pragma once

#include "themes/UiColorCache.h"

// On a low-colour display every entry is a plain system colour or clNone. Otherwise the blended table, whose
// entries the theme still snaps to what the screen can show; an entry left as a system colour here is one that
// no step blended or moved.
TUiColorTable OfficeXPColorTable(bool LowColorDisplay);
