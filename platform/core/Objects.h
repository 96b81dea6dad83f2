// The root of the class hierarchy: class information (name, parent, virtual construction),
// the registry of classes by name, and message dispatch by number.
#pragma once

#include "platform/core/Types.h"

#include <string_view>
#include <type_traits>

class TObject;
class TComponent;
struct TClassInfo;

// A class reference (a metaclass): compared by identity.
using TClass = const TClassInfo*;

// A message record as window procedures and the toolbar framework pass them around.
struct TMessage {
    unsigned Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

struct TClassInfo {
    const char* Name = "";
    TClass Parent = nullptr;
    // Virtual construction; null where the class is abstract or has no such constructor.
    TObject* (*CreateDefault)() = nullptr;
    TObject* (*CreateOwned)(TComponent* AOwner) = nullptr;

    bool InheritsFrom(TClass Ancestor) const noexcept;

    // Creates an instance through the owner constructor when the class has one, else the
    // default constructor; raises EInvalidOperation when it has neither.
    TObject* Create(TComponent* AOwner = nullptr) const;
};

namespace detail {
template <class T> TClassInfo MakeClassInfo(const char* Name, TClass Parent) {
    TClassInfo Info;
    Info.Name = Name;
    Info.Parent = Parent;
    if constexpr (!std::is_abstract_v<T>) {
        if constexpr (std::is_constructible_v<T, TComponent*>)
            Info.CreateOwned = [](TComponent* AOwner) -> TObject* { return new T(AOwner); };
        if constexpr (std::is_default_constructible_v<T>)
            Info.CreateDefault = []() -> TObject* { return new T(); };
    }
    return Info;
}
} // namespace detail

// Put at the top of every class derived from TObject: gives it its class information and
// the alias `inherited` for its parent class.
#define QUILL_CLASS(Self, Parent)                                                                                      \
public:                                                                                                                \
    using inherited = Parent;                                                                                          \
    static TClass StaticClass() noexcept {                                                                             \
        static const TClassInfo Info = detail::MakeClassInfo<Self>(#Self, Parent::StaticClass());                      \
        return &Info;                                                                                                  \
    }                                                                                                                  \
    TClass ClassType() const noexcept override {                                                                       \
        return StaticClass();                                                                                          \
    }

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static TClass StaticClass() noexcept;
    virtual TClass ClassType() const noexcept { return StaticClass(); }
    const char* ClassName() const noexcept { return ClassType()->Name; }
    bool InheritsFrom(TClass Ancestor) const noexcept { return ClassType()->InheritsFrom(Ancestor); }

    // Message dispatch by number: a class that handles messages overrides Dispatch, switches on
    // Message.Msg to its handlers and passes every other message to inherited::Dispatch; a
    // handler that wants the ancestor's behaviour calls inherited::Dispatch too. What no class
    // handles reaches DefaultHandler.
    virtual void Dispatch(TMessage& Message) { DefaultHandler(Message); }
    virtual void DefaultHandler(TMessage&) {}
};

// Safe downcast: null when Obj is null or not of class T.
template <class T> T* As(TObject* Obj) noexcept {
    return Obj && Obj->InheritsFrom(T::StaticClass()) ? static_cast<T*>(Obj) : nullptr;
}
template <class T> const T* As(const TObject* Obj) noexcept {
    return Obj && Obj->InheritsFrom(T::StaticClass()) ? static_cast<const T*>(Obj) : nullptr;
}
template <class T> bool Is(const TObject* Obj) noexcept {
    return As<T>(Obj) != nullptr;
}

// Classes found by name, for streaming and for registries that create objects by class name.
void RegisterClass(TClass AClass);
void UnRegisterClass(TClass AClass);
TClass GetClass(std::string_view Name) noexcept; // null when not registered
TClass FindClass(std::string_view Name);         // raises EClassNotFound
