// The themed test form shared by the picture program and the pixel probes.
#include "tests/toolbars/win/ThemedDemoForm.h"

#include "platform/core/ShortCuts.h"
#include "platform/win/ExtCtrls.h"

#include <initializer_list>

namespace uitest {

namespace {

// Builds a form that shows many themed item states at once. BuildThemedDemoForm makes the dock
// first because NewBar needs it, then fills each bar through Add, which appends, so the order of
// calls is the order on the bar. Everything is constructed with Form and nothing is deleted here;
// the returned record only points to the parts the caller wants to reach.
template <class T> T* Add(TCustomForm* Form, TBarCustomItem* Parent, const char* Caption) {
    auto* Item = new T(Form);
    Item->SetCaption(Caption);
    Parent->Add(Item);
    return Item;
}

void AddSeparator(TCustomForm* Form, TBarCustomItem* Parent) {
    Parent->Add(new TUiSeparatorItem(Form));
}

// Caption and row are set before the bar joins the dock, so it arrives with its row known.
TUiToolbar* NewBar(TCustomForm* Form, TUiDock* Dock, int Row, const char* Caption) {
    auto* Bar = NewToolbar<TUiToolbar>(Form);
    Bar->SetCaption(Caption);
    Bar->SetDockRow(Row);
    Bar->SetCurrentDock(Dock);
    return Bar;
}

} // namespace

TThemedDemoForm BuildThemedDemoForm(TCustomForm* Form, TPoint FloatAt) {
    TThemedDemoForm Demo;
    Demo.Top = new TUiDock(Form);
    Demo.Top->SetPosition(dpTop);
    Demo.Top->SetParent(Form);

    Demo.MenuBar = NewBar(Form, Demo.Top, 0, "Menu");
    TBarCustomItem* Menu = Demo.MenuBar->Items();
    Demo.File = Add<TUiSubmenuItem>(Form, Menu, "&File");
    Add<TUiItem>(Form, Demo.File, "&New")->SetShortCut(ShortCut('N', {ssCtrl}));
    Add<TUiItem>(Form, Demo.File, "&Open...")->SetShortCut(ShortCut('O', {ssCtrl}));
    Add<TUiItem>(Form, Demo.File, "&Save")->SetShortCut(ShortCut('S', {ssCtrl}));
    AddSeparator(Form, Demo.File);
    // The checked and the disabled item give the open menu a check mark and a greyed caption to
    // show.
    Add<TUiItem>(Form, Demo.File, "Word &wrap")->SetChecked(true);
    Add<TUiItem>(Form, Demo.File, "&Print")->SetEnabled(false);
    AddSeparator(Form, Demo.File);
    Add<TUiItem>(Form, Demo.File, "E&xit");
    // The inner Add runs first and returns the submenu, which then becomes the parent of its
    // single item.
    for (const char* Caption : {"&Edit", "&View", "&Help"})
        Add<TUiItem>(Form, Add<TUiSubmenuItem>(Form, Menu, Caption), "Item");
    Demo.MenuBar->SetMenuBar(true);

    Demo.Standard = NewBar(Form, Demo.Top, 1, "Standard");
    for (const char* Caption : {"New", "Open", "Save"})
        Add<TUiItem>(Form, Demo.Standard->Items(), Caption);
    AddSeparator(Form, Demo.Standard->Items());
    auto* Undo = Add<TUiSubmenuItem>(Form, Demo.Standard->Items(), "Undo");
    // Shows the button as a split one, with a separate arrow part for the submenu that holds
    // Typing.
    Undo->SetDropdownCombo(true);
    Add<TUiItem>(Form, Undo, "Typing");
    Add<TUiItem>(Form, Demo.Standard->Items(), "Redo")->SetEnabled(false);

    Demo.Format = NewBar(Form, Demo.Top, 1, "Format");
    // Format shares row 1 with Standard, so it needs a position of its own along the row.
    Demo.Format->SetDockPos(240);
    for (const char* Caption : {"B", "I", "U"})
        Add<TUiItem>(Form, Demo.Format->Items(), Caption);
    AddSeparator(Form, Demo.Format->Items());
    Add<TUiItem>(Form, Demo.Format->Items(), "Left")->SetChecked(true);
    Add<TUiItem>(Form, Demo.Format->Items(), "Centre");

    Demo.Tools = new TUiToolWindow(Form);
    Demo.Tools->SetCaption("Tools");
    Demo.Tools->SetParent(Form);
    Demo.Tools->SetClientAreaWidth(150);
    Demo.Tools->SetClientAreaHeight(70);
    auto* Label = new TLabel(Form);
    Label->SetCaption("A floating tool window");
    Label->SetBounds(8, 8, 140, 16);
    Label->SetParent(Demo.Tools);
    Demo.Tools->SetHideWhenInactive(false);
    // The position goes in before floating is switched on, so the window has its place when it
    // starts to float.
    Demo.Tools->SetFloatingPosition(FloatAt);
    Demo.Tools->SetFloating(true);
    return Demo;
}

} // namespace uitest
