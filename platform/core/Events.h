// Events: (object, method) pairs that can be null, copied, called and compared on both halves,
// so that chains remove the handler they were given and components can save, replace and
// restore each other's handlers.
#pragma once

#include "platform/core/Types.h"

#include <cassert>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

class TObject;

template <class Signature> class TEvent;

template <class R, class... Args> class TEvent<R(Args...)> {
public:
    constexpr TEvent() noexcept = default;
    constexpr TEvent(std::nullptr_t) noexcept {}

    // Binds Method of the object Obj: `OnClick = {this, &TMainForm::OpenClick};`
    template <class T, class C>
    requires std::is_base_of_v<C, T> TEvent(T* Obj, R (C::*Method)(Args...))
    noexcept : fObject(static_cast<C*>(Obj)), fInvoke(&InvokeMethod<C>) {
        static_assert(sizeof(Method) <= sizeof(fCode), "member function pointer larger than expected");
        assert(Obj);
        std::memcpy(fCode, &Method, sizeof(Method));
    }

    explicit operator bool() const noexcept { return fInvoke != nullptr; }

    // The object the handler is bound to (the "data" half), for dropping handlers of an
    // object that is going away.
    const void* Object() const noexcept { return fObject; }

    R operator()(Args... A) const {
        assert(fInvoke && "calling an unassigned event");
        return fInvoke(fObject, fCode, std::forward<Args>(A)...);
    }

    friend bool operator==(const TEvent& L, const TEvent& R2) noexcept {
        return L.fObject == R2.fObject && L.fInvoke == R2.fInvoke && std::memcmp(L.fCode, R2.fCode, sizeof fCode) == 0;
    }
    friend bool operator==(const TEvent& L, std::nullptr_t) noexcept { return !L; }

private:
    struct Probe {
        void Method();
    };
    static constexpr std::size_t CodeSize = sizeof(void(Probe::*)()) * 2;

    template <class C> static R InvokeMethod(void* Obj, const unsigned char* Code, Args... A) {
        R (C::*Method)(Args...);
        std::memcpy(&Method, Code, sizeof(Method));
        return (static_cast<C*>(Obj)->*Method)(std::forward<Args>(A)...);
    }

    void* fObject = nullptr;
    R (*fInvoke)(void*, const unsigned char*, Args...) = nullptr;
    unsigned char fCode[CodeSize] = {};
};

// The event types that many classes share; the sender always comes first.
using TNotifyEvent = TEvent<void(TObject* Sender)>;
using TKeyEvent = TEvent<void(TObject* Sender, unsigned short& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char& Key)>;
using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;
