// Components made in code for the main window's parts and the dialogs: named, so storage and translation find them by
// name, and found again by their names.
#pragma once

#include "platform/win/Controls.h"
#include "toolbars/BarItem.h"

template <class T> T* Named(TComponent* Owner, const char* Name) {
    auto* Component = new T(Owner);
    Component->SetName(Name);
    return Component;
}

// A control named, owned, parented and aligned in one step.
template <class T> T* Placed(TComponent* Owner, const char* Name, TWinControl* Parent, TAlign Align) {
    auto* Control = Named<T>(Owner, Name);
    Control->SetParent(Parent);
    Control->SetAlign(Align);
    return Control;
}

// A control named, owned and parented at Bounds, which holds its left, top, width and height (as the dialogs that are
// laid out in code give them).
template <class T> T* Place(TComponent* Owner, TWinControl* Parent, const char* Name, TRect Bounds) {
    auto* Control = Named<T>(Owner, Name);
    Control->SetParent(Parent);
    Control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom);
    return Control;
}

// Owner's own form of that component name, made by Make (which points Global at it) on its first use. Global, the
// form's global name, is pointed at the form found: it may name another window's form of the same kind.
template <class T, class TMake> T* FormOnFirstUse(const TComponent& Owner, T*& Global, const char* Name, TMake Make) {
    if (auto* Made = As<T>(Owner.FindComponent(Name)))
        Global = Made;
    else
        Make();
    return Global;
}

// The window's menu or toolbar item of that component name; null when there is none.
inline TBarCustomItem* MenuItemOf(const TComponent& Window, const AnsiString& Name) {
    return As<TBarCustomItem>(Window.FindComponent(Name));
}

// The entry of Table whose Field holds the sender's component name; null for another sender.
template <class T, std::size_t N, class TName>
const T* EntryOfSender(const T (&Table)[N], TName T::*Field, const TObject* Sender) {
    if (const auto* Component = As<TComponent>(Sender))
        for (const T& Entry : Table)
            if (Component->Name() == Entry.*Field)
                return &Entry;
    return nullptr;
}
