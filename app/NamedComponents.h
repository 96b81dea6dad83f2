// Components made in code for the main window's parts: named, so storage and translation find them by name, and
// found again by their names.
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
