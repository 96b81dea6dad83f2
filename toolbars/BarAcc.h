// Accessibility objects: every toolbar, menu bar and popup menu answers assistive clients as one IAccessible
// object with a child object per shown item, through the system's accessibility library bound at run time; and
// the routines through which views, popups and the menu loop announce menus and focus to those clients.
#pragma once

#include "platform/core/Types.h"
#include "platform/win/WinApi.h"

#include <oleacc.h>

#include <atomic>

class TBarView;
class TBarItemViewer;

// --- Module routines ---------------------------------------------------------------------------------------------

// Whether accessibility is available: "oleacc.dll" loads and has LresultFromObject and AccessibleObjectFromWindow.
// Looked up once; the library stays loaded for the rest of the run.
bool LoadAccessibilityLibrary();
// NotifyWinEvent where user32 has it; nothing otherwise.
void RaiseWinEvent(DWORD Event, HWND Window, LONG ObjectId, LONG ChildId) noexcept;
// The system's standard object of Window (OBJID_WINDOW) with a reference for the caller; false and null when
// there is none.
bool WindowAccessibleObject(HWND Window, IDispatch*& Object);
// The keyboard's name of the Alt key; "Alt" when the keyboard has none.
AnsiString AltKeyName();
// Cuts every live object off from its clients (at the end of the run); objects that lose their last
// reference that way are freed.
void DisconnectAccObjects();

namespace detail {
// Makes the next use bind the accessibility library and the event routine anew from the named modules (null:
// "oleacc.dll" and "user32.dll"), as at the start of a run. For tests of a system without them.
void RebindAccessibility(const char* Library, const char* EventModule);
// How many objects are alive in the process.
int LiveAccObjectCount();
} // namespace detail

// --- Objects ------------------------------------------------------------------------------------------------------

// The reference-counted base of the objects of views and viewers; it offers no type information, so its
// IDispatch operations answer E_NOTIMPL. The count may drop to 0 on any thread.
class TBarBaseAccObject : public IAccessible {
public:
    TBarBaseAccObject(const TBarBaseAccObject&) = delete;
    TBarBaseAccObject& operator=(const TBarBaseAccObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT Index, LCID Locale, ITypeInfo** Info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID Iid, LPOLESTR* Names, UINT Count, LCID Locale, DISPID* Ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID Id, REFIID Iid, LCID Locale, WORD Flags, DISPPARAMS* Params,
                                     VARIANT* Result, EXCEPINFO* Exception, UINT* ArgError) override;

    // Called by the view or viewer that is being destroyed: from then on the object answers without it.
    virtual void DetachClient() = 0;
    // Takes a reference unless the count has already reached 0 (the object is on its way out): for a link
    // that holds no reference of its own.
    bool TryAddRef() noexcept;

protected:
    TBarBaseAccObject() = default;
    virtual ~TBarBaseAccObject() = default;

private:
    std::atomic<ULONG> fRefCount = 0;
};

// The plumbing both objects share: a place in the process-wide list of live objects, and the interface's
// operations, which check their out pointers, clear the out-values at entry, turn an exception into
// E_UNEXPECTED and hand the client only the values of an S_OK answer. The answers themselves are the
// protected operations below.
class TBarCustomAccObject : public TBarBaseAccObject {
public:
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* Count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT Child, BSTR* Help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* HelpFile, VARIANT Child, long* Topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long Flags, VARIANT Child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* Left, long* Top, long* Width, long* Height, VARIANT Child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long Direction, VARIANT Start, VARIANT* End) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long X, long Y, VARIANT* Child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT Child, BSTR Name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT Child, BSTR Value) override;

protected:
    TBarCustomAccObject();
    ~TBarCustomAccObject() override;

    // The view or viewer has gone.
    virtual bool Detached() const noexcept = 0;
    // E_FAIL when detached; S_OK for a VT_I4 CHILDID_SELF; E_INVALIDARG for any other child.
    HRESULT ValidateChild(const VARIANT& Child) const noexcept;

    // The answers; out-values arrive empty.
    virtual HRESULT Parent(IDispatch*& Object) = 0;
    virtual HRESULT ChildCount(long& Count) = 0;
    virtual HRESULT ChildObject(const VARIANT& Child, IDispatch*& Object) = 0;
    virtual HRESULT Name(const VARIANT& Child, AnsiString& Text) = 0;
    virtual HRESULT Value(const VARIANT& Child, AnsiString& Text) = 0;
    virtual HRESULT Role(const VARIANT& Child, long& Role) = 0;
    virtual HRESULT State(const VARIANT& Child, long& State) = 0;
    virtual HRESULT KeyboardShortcut(const VARIANT& Child, AnsiString& Text) = 0;
    virtual HRESULT Focus(VARIANT& Answer) = 0;
    virtual HRESULT DefaultAction(const VARIANT& Child, AnsiString& Text) = 0;
    virtual HRESULT Select(long Flags, const VARIANT& Child) = 0;
    virtual HRESULT Location(const VARIANT& Child, TRect& ScreenRect) = 0;
    virtual HRESULT Navigate(long Direction, const VARIANT& Start, VARIANT& End) = 0;
    virtual HRESULT HitTest(TPoint ScreenPoint, VARIANT& Answer) = 0;
    virtual HRESULT DoDefaultAction(const VARIANT& Child) = 0;

private:
    friend void DisconnectAccObjects();
    friend int detail::LiveAccObjectCount();

    TBarCustomAccObject* fNext = nullptr;
    TBarCustomAccObject* fPrevious = nullptr;
};

// A toolbar, menu bar or popup menu: its children are the view's accessible viewers.
class TBarViewAccObject : public TBarCustomAccObject {
public:
    explicit TBarViewAccObject(TBarView* View) noexcept : fView(View) {}

    TBarView* View() const noexcept { return fView; }
    void DetachClient() override { fView = nullptr; }

protected:
    bool Detached() const noexcept override { return !fView; }
    HRESULT Parent(IDispatch*& Object) override;
    HRESULT ChildCount(long& Count) override;
    HRESULT ChildObject(const VARIANT& Child, IDispatch*& Object) override;
    HRESULT Name(const VARIANT& Child, AnsiString& Text) override;
    HRESULT Value(const VARIANT& Child, AnsiString& Text) override;
    HRESULT Role(const VARIANT& Child, long& Role) override;
    HRESULT State(const VARIANT& Child, long& State) override;
    HRESULT KeyboardShortcut(const VARIANT& Child, AnsiString& Text) override;
    HRESULT Focus(VARIANT& Answer) override;
    HRESULT DefaultAction(const VARIANT& Child, AnsiString& Text) override;
    HRESULT Select(long Flags, const VARIANT& Child) override;
    HRESULT Location(const VARIANT& Child, TRect& ScreenRect) override;
    HRESULT Navigate(long Direction, const VARIANT& Start, VARIANT& End) override;
    HRESULT HitTest(TPoint ScreenPoint, VARIANT& Answer) override;
    HRESULT DoDefaultAction(const VARIANT& Child) override;

private:
    TBarView* fView;
};

// One shown item; its one child is the submenu it has open. It lives only while clients hold it: the
// viewer's link to it holds no reference, and whichever of the two goes first cuts the link.
class TBarItemViewerAccObject : public TBarCustomAccObject {
public:
    explicit TBarItemViewerAccObject(TBarItemViewer* Viewer) noexcept : fViewer(Viewer) {}
    ~TBarItemViewerAccObject() override;

    TBarItemViewer* Viewer() const noexcept { return fViewer; }
    void DetachClient() override;
    // A default action (Execute) or a selection queued by the viewer, run when its call is served.
    void PerformAction(bool Execute);

protected:
    bool Detached() const noexcept override { return !fViewer; }
    HRESULT Parent(IDispatch*& Object) override;
    HRESULT ChildCount(long& Count) override;
    HRESULT ChildObject(const VARIANT& Child, IDispatch*& Object) override;
    HRESULT Name(const VARIANT& Child, AnsiString& Text) override;
    HRESULT Value(const VARIANT& Child, AnsiString& Text) override;
    HRESULT Role(const VARIANT& Child, long& Role) override;
    HRESULT State(const VARIANT& Child, long& State) override;
    HRESULT KeyboardShortcut(const VARIANT& Child, AnsiString& Text) override;
    HRESULT Focus(VARIANT& Answer) override;
    HRESULT DefaultAction(const VARIANT& Child, AnsiString& Text) override;
    HRESULT Select(long Flags, const VARIANT& Child) override;
    HRESULT Location(const VARIANT& Child, TRect& ScreenRect) override;
    HRESULT Navigate(long Direction, const VARIANT& Start, VARIANT& End) override;
    HRESULT HitTest(TPoint ScreenPoint, VARIANT& Answer) override;
    HRESULT DoDefaultAction(const VARIANT& Child) override;

private:
    // Enabled and selectable.
    bool IsAvailable() const;
    // In a visible, enabled window that is in a menu loop or belongs to the active window.
    bool IsFocusable() const;
    bool IsActionable() const;
    // Shown, or scrolled out of a too-tall popup.
    bool ShownOrScrolled() const;
    // The submenu of this viewer is open.
    bool IsOpen() const;

    TBarItemViewer* fViewer;
};
