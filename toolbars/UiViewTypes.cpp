// The view type of a view, asked of its window.
#include "toolbars/UiViewTypes.h"

TUiViewType UiViewTypeOf(TBarView* View) {
    if (TWinControl* Window = View->Window()) {
        TMessage Query{UIM_GETVIEWTYPE, 0, 0, 0};
        Window->Dispatch(Query);
        if (Query.Result != 0)
            return static_cast<TUiViewType>(Query.Result);
    }
    if (View->IsPopup())
        return uvtPopupMenu;
    return View->Style().Contains(tbvsMenuBar) ? uvtMenuBar : uvtToolbar;
}
