// References from a component to ones it does not own, kept with free notification.
#pragma once

#include "platform/core/Components.h"

// Points Field at Value and moves Holder's free notification from the old component to the new one; false
// when Field already held Value. The holder's Notification clears Field when the component goes.
template <class T> bool LinkComponent(TComponent* Holder, T*& Field, T* Value) {
    if (Field == Value)
        return false;
    if (Field)
        Field->RemoveFreeNotification(Holder);
    Field = Value;
    if (Value)
        Value->FreeNotification(Holder);
    return true;
}

// For a Notification: when Operation removes Component, each of Links that refers to it is cleared.
template <class... T> void ForgetRemoved(TOperation Operation, const TComponent* Component, T*&... Links) {
    if (Operation == opRemove)
        ((Links = static_cast<const TComponent*>(Links) == Component ? nullptr : Links), ...);
}
