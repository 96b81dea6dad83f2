// Components made in code for the main window's parts: named, so storage and translation find them by name.
#pragma once

#include "platform/win/Controls.h"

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
