// TBarView keyboard: the keys of the menu loop that move the selection, open and close submenus, execute,
// cancel and ask for help.
#include "toolbars/BarItemView.h"

void TBarView::KeyDown(unsigned short& Key, TShiftState Shift) {
    TBarView* ToolbarView = GetFirstToolbarView();
    // False also when GetFirstToolbarView returns null, so the branches that test this flag may
    // use ToolbarView without a null check.
    const bool HorizontalToolbar = ToolbarView && ToolbarView->fOrientation != tbvoVertical;
    // A key that closes this view's popup is the last thing done here: the view may be on its way out.
    switch (Key) {
    case VK_TAB:
        Key = 0;
        SelectNext(!Shift.Contains(ssShift));
        return;
    case VK_RETURN:
        Key = 0;
        ExecuteSelected(true);
        return;
    case VK_MENU:
    case VK_F10:
        Key = 0;
        EndMenuCancel();
        return;
    case VK_ESCAPE:
        Key = 0;
        // Escape goes back one level: the parent closes its child popup, which is this view, and a
        // view without a parent ends the menu.
        if (fParentView)
            fParentView->CancelChildPopups();
        else
            EndMenuCancel();
        return;
    case VK_HOME:
    case VK_END: {
        const bool First = Key == VK_HOME;
        Key = 0;
        // With no starting viewer the search begins just outside the list, so Home finds the first
        // selectable viewer and End the last.
        SelectAndScroll(NextSelectable(nullptr, First));
        return;
    }
    case VK_LEFT:
    case VK_RIGHT: {
        const bool Left = Key == VK_LEFT;
        Key = 0;
        if (ToolbarView == this && fOrientation == tbvoVertical) {
            OpenChildPopup(true);
            return;
        }
        if (Left) {
            if (HorizontalToolbar) {
                // In the toolbar or a popup directly under it, Left moves the toolbar's selection;
                // from a deeper popup it closes just that popup.
                if (ToolbarView == this || ToolbarView == fParentView)
                    ToolbarView->SelectNext(false);
                else
                    fParentView->CloseChildPopup();
            } else if (fParentView) {
                fParentView->CancelChildPopups();
            }
            return;
        }
        // Right prefers the selected item's submenu; the toolbar moves on only when no submenu is
        // open after the attempt.
        if (ToolbarView != this && OpenChildPopup(true))
            return;
        if (HorizontalToolbar)
            ToolbarView->SelectNext(true);
        return;
    }
    case VK_UP:
    case VK_DOWN: {
        const bool Down = Key == VK_DOWN;
        Key = 0;
        if (ToolbarView == this && fOrientation != tbvoVertical)
            OpenChildPopup(true);
        else
            SelectNext(Down);
        return;
    }
    case VK_F1:
        // The search climbs from the innermost view, so the nearest selected item with a help
        // context wins. If none has one, Key is left as it was.
        for (TBarView* View = this; View; View = View->fParentView)
            if (View->fSelected && View->fSelected->fItem->HelpContext() != 0) {
                Key = 0;
                View->EndMenuHelp(View->fSelected->fItem->HelpContext());
                return;
            }
        return;
    default:
        return;
    }
}
