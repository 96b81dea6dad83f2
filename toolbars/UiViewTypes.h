// The view type of a view as the themes know it, for items that fill theme records.
#pragma once

#include "toolbars/BarItemView.h"
#include "toolbars/UiThemes.h"

// The answer of the view's window to UIM_GETVIEWTYPE; a window that does not answer counts as a toolbar
// (a menu bar when the view is styled as one) or as a popup menu.
TUiViewType UiViewTypeOf(TBarView* View);
