// What the accessibility tests share: a client's side of the conversation (the object a window gives through
// AccessibleObjectFromWindow, held and released as a client holds it, and its answers read back as plain
// values), a recorder of the accessibility events the process raises, and toolbars on a shown form.
#pragma once

#include "tests/toolbars/win/BarViewTestSupport.h"
#include "toolbars/BarAcc.h"
#include "toolbars/BarToolbar.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace acctest {

// One reference a client holds, released at the end of its scope.
class TAcc {
public:
    TAcc() noexcept = default;
    explicit TAcc(IAccessible* Object) noexcept : fObject(Object) {}
    ~TAcc() { Reset(); }
    TAcc(TAcc&& Other) noexcept : fObject(std::exchange(Other.fObject, nullptr)) {}
    TAcc& operator=(TAcc&& Other) noexcept {
        if (this != &Other) {
            Reset();
            fObject = std::exchange(Other.fObject, nullptr);
        }
        return *this;
    }

    IAccessible* Get() const noexcept { return fObject; }
    IAccessible* operator->() const noexcept { return fObject; }
    explicit operator bool() const noexcept { return fObject != nullptr; }
    // Gives up the reference without releasing it.
    IAccessible* Take() noexcept { return std::exchange(fObject, nullptr); }
    void Reset() noexcept {
        if (fObject)
            std::exchange(fObject, nullptr)->Release();
    }

private:
    IAccessible* fObject = nullptr;
};

VARIANT ChildId(long Id);
inline VARIANT Self() {
    return ChildId(CHILDID_SELF);
}

// The object that Window's client area gives a client; empty when the system gives none.
TAcc ClientObject(HWND Window);
// The IAccessible of an object answer, taking over its reference (null answers give an empty TAcc).
TAcc FromDispatch(IDispatch* Object);
TAcc FromVariant(VARIANT& Answer);
// The same object, as COM tells identity.
bool SameObject(IUnknown* A, IUnknown* B);
// A BSTR as ANSI text, freed.
std::string TakeText(BSTR Text);

// The answers of a call expected to succeed; a failed call, or no object to ask, adds a test failure.
long ChildCountOf(const TAcc& Object);
TAcc ChildOf(const TAcc& Object, long Child);
TAcc ParentOf(const TAcc& Object);
std::string NameOf(const TAcc& Object);
long RoleOf(const TAcc& Object);
long StateOf(const TAcc& Object);
std::string ShortcutOf(const TAcc& Object);
std::string DefaultActionOf(const TAcc& Object);
TRect LocationOf(const TAcc& Object);
// The window a system's standard window object stands for; null for another object.
HWND WindowOfObject(const TAcc& Object);
// The names of every child, in order.
std::vector<std::string> ChildNames(const TAcc& Object);
// The child whose name is Name; empty when none is.
TAcc ChildNamed(const TAcc& Object, const std::string& Name);

// A viewer's rectangle in screen coordinates.
TRect ScreenRectOf(TBarItemViewer* Viewer);
// The keyboard's name of the Alt key, as the system gives it to any program.
std::string SystemAltKeyName();

// One accessibility event as a client sees it.
struct TAccEvent {
    DWORD Event;
    HWND Window;
    LONG Child;
    friend bool operator==(const TAccEvent&, const TAccEvent&) = default;
};
void PrintTo(const TAccEvent& E, std::ostream* Out);

// Records the menu and focus events that reach a client of this process about the windows it is told to
// watch (others, such as the system's own focus changes, are left out), for its lifetime.
class TEventRecorder {
public:
    TEventRecorder();
    ~TEventRecorder();
    TEventRecorder(const TEventRecorder&) = delete;
    TEventRecorder& operator=(const TEventRecorder&) = delete;

    // Events of Window count; popup windows of the framework always do.
    void Watch(HWND Window) { fWatched.push_back(Window); }
    const std::vector<TAccEvent>& Events() const noexcept { return fEvents; }
    void Clear() { fEvents.clear(); }

private:
    static void CALLBACK Hook(HWINEVENTHOOK, DWORD Event, HWND Window, LONG Object, LONG Child, DWORD, DWORD);
    bool Counts(HWND Window) const;

    HWINEVENTHOOK fHook = nullptr;
    std::vector<HWND> fWatched;
    std::vector<TAccEvent> fEvents;
};

// Binds the accessibility library and the event routine from the named modules for its lifetime (null: the
// system's own), then binds the system's again.
class TRebound {
public:
    TRebound(const char* Library, const char* EventModule) { detail::RebindAccessibility(Library, EventModule); }
    ~TRebound() { detail::RebindAccessibility(nullptr, nullptr); }
    TRebound(const TRebound&) = delete;
    TRebound& operator=(const TRebound&) = delete;
};

// Counts the clicks of the items it is attached to, in order.
class TClickLog : public TObject {
public:
    void Attach(TBarCustomItem* Item) { Item->OnClick = {this, &TClickLog::Clicked}; }
    std::vector<TBarCustomItem*> Clicks;

private:
    void Clicked(TObject* Sender) { Clicks.push_back(static_cast<TBarCustomItem*>(Sender)); }
};

// A shown form with a top dock, COM started the way the program starts it, and the system pinned.
class AccTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { Application->Initialize(); }

    AccTest();
    ~AccTest() override;

    bartest::TPinnedSystem System;
    testhost::THost Host;
    TBarDock* Top;

    TBarCustomToolbar* AddToolbar();
    TBarCustomItem* AddItem(TBarCustomToolbar* Bar, const AnsiString& Caption, TBarItemStyleFlags Flags = {},
                            TBarCustomItem* Parent = nullptr);
    static TPoint CentreOf(TBarCustomToolbar* Bar, TBarCustomItem* Item);
    static HWND HandleOf(TBarView* View) { return View->Window()->Handle(); }
};

} // namespace acctest
