// A control made in code for the main window's parts: named (storage and translation find it by name),
// owned, parented and aligned in one step.
#pragma once

#include "platform/win/Controls.h"

template <class T> T* Placed(TComponent* Owner, const char* Name, TWinControl* Parent, TAlign Align) {
    auto* Control = new T(Owner);
    Control->SetName(Name);
    Control->SetParent(Parent);
    Control->SetAlign(Align);
    return Control;
}
