// The typed search text of a list-style combo box.
#include "controls/KitItemsSearchs.h"

void TKitItemsSearchs::Typing(unsigned Now) {
    // The difference of two clock readings stays right across the clock's wrap-around.
    if (Now - fLastTyped >= SearchPause)
        fText.clear();
    fLastTyped = Now;
}

void TKitItemsSearchs::DropLast() noexcept {
    if (!fText.empty())
        fText.pop_back();
}
