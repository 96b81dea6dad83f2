// The accessibility library bound at run time, the live-object list, the COM plumbing the objects share, the
// objects' lifetimes (views, viewers and their links to their objects) and COM's start and end for them.
#include "toolbars/BarAcc.h"

#include "platform/core/ScopeGuard.h"
#include "platform/win/Forms.h"
#include "toolbars/BarCommon.h"
#include "toolbars/BarItemView.h"
#include "toolbars/Win32Helpers.h"

#include <ole2.h>

#include <utility>

namespace {

// These are the names looked up unless RebindAccessibility puts others in their place.
constexpr const char* SystemAccessibilityLibrary = "oleacc.dll";
constexpr const char* SystemEventModule = "user32.dll";

// --- The binding ------------------------------------------------------------------------------------------------

struct TAccessibilityBinding {
    const char* Library = SystemAccessibilityLibrary;
    const char* EventModule = SystemEventModule;
    // Set before the lookup starts, so a failed load is remembered as well and is not tried again
    // on the next call.
    bool LookedUp = false;
    bool Available = false;
    decltype(&::LresultFromObject) LresultFromObject = nullptr;
    decltype(&::AccessibleObjectFromWindow) AccessibleObjectFromWindow = nullptr;
    bool EventLookedUp = false;
    decltype(&::NotifyWinEvent) NotifyWinEvent = nullptr;
};

TAccessibilityBinding gBinding;

// The previous error mode comes back through the guard on the way out, after LoadLibraryA has run,
// so a missing library shows no box and the rest of the process keeps its own setting.
HMODULE LoadWithoutErrorBox(const char* Name) {
    const UINT Previous = ::SetErrorMode(SEM_NOOPENFILEERRORBOX);
    const TScopeGuard Restore([Previous] { ::SetErrorMode(Previous); });
    return ::LoadLibraryA(Name);
}

// --- The live-object list -------------------------------------------------------------------------------------------

CRITICAL_SECTION gListSection;
TBarCustomAccObject* gListHead = nullptr;

// A named type, because TListLock has to name it as the template argument of its base.
struct TLeaveList {
    void operator()() const noexcept { ::LeaveCriticalSection(&gListSection); }
};

// Also guards the viewers' links to their objects, which an object's last release on another thread cuts.
class TListLock : public TScopeGuard<TLeaveList> {
public:
    // Entering happens in the base's construction and leaving in its destruction. A critical
    // section may be entered again by the thread that holds it, and the code relies on this:
    // AccObjectReference creates and detaches objects under the lock, and both of those lock
    // again.
    TListLock() : TScopeGuard([] { ::EnterCriticalSection(&gListSection); }, TLeaveList{}) {}
};

// --- Module start and end ----------------------------------------------------------------------------------------

TStartUpProc gPreviousStartUp = nullptr;
// Remembers whether CoInitialize succeeded, since only a successful call may be balanced by
// CoUninitialize.
bool gComInitialized = false;

// COM for the main thread, which answers the clients: a single-threaded apartment.
void StartUp() {
    // The hook holds a single procedure, so the one it held before is called from here; otherwise
    // that other start-up work would be lost.
    if (gPreviousStartUp)
        gPreviousStartUp();
    // S_FALSE, meaning that COM was already initialized on this thread, counts as success too and
    // needs its own CoUninitialize. A refusal because the thread has another apartment model
    // leaves the flag false.
    gComInitialized = SUCCEEDED(::CoInitialize(nullptr));
}

// The one instance ties the lock and COM to the life of the program. Accessibility objects may
// exist only between its constructor and its destructor, because their own constructors and
// destructors enter the critical section.
struct TAccessibilityModule {
    TAccessibilityModule() noexcept {
        ::InitializeCriticalSection(&gListSection);
        gPreviousStartUp = std::exchange(StartUpHook, &StartUp);
    }
    // The order matters. Objects are disconnected while COM still runs, and the critical section
    // goes last because objects freed by the disconnecting enter it to leave the list.
    ~TAccessibilityModule() {
        DisconnectAccObjects();
        if (gComInitialized)
            ::CoUninitialize();
        ::DeleteCriticalSection(&gListSection);
    }
} gModule;

// --- Answers ------------------------------------------------------------------------------------------------------

bool IsChildSelf(const VARIANT& Child) noexcept {
    // The type is tested before the value, because lVal means nothing in a variant of another
    // type.
    return Child.vt == VT_I4 && Child.lVal == CHILDID_SELF;
}

void SetChildSelf(VARIANT& Answer) noexcept {
    Answer.vt = VT_I4;
    Answer.lVal = CHILDID_SELF;
}

// Takes over the caller's reference.
void SetObject(VARIANT& Answer, IDispatch* Object) noexcept {
    // A null object leaves the variant as it was, VT_EMPTY after VariantInit. Callers tell failure
    // from success by testing for VT_DISPATCH afterwards.
    if (!Object)
        return;
    Answer.vt = VT_DISPATCH;
    Answer.pdispVal = Object;
}

// Converts in two passes: the first asks for the length in wide characters, the second fills the
// string. The size is passed explicitly, so no terminator is counted; SysAllocStringLen adds one
// itself. Returns null when the allocation fails.
BSTR NewBstr(const AnsiString& Text) {
    const int Size = static_cast<int>(Text.size());
    // MultiByteToWideChar treats a size of 0 as an error, so empty text skips both conversions and
    // still yields an allocated, empty string rather than null.
    const int Length = Size ? ::MultiByteToWideChar(CP_ACP, 0, Text.data(), Size, nullptr, 0) : 0;
    BSTR Result = ::SysAllocStringLen(nullptr, static_cast<UINT>(Length));
    if (Result && Length)
        ::MultiByteToWideChar(CP_ACP, 0, Text.data(), Size, Result, Length);
    return Result;
}

// Keeps C++ exceptions from crossing the COM boundary, where the caller could not catch them. The
// interface methods that compute an answer go through here, directly or by way of the helpers
// below.
template <class TAnswer> HRESULT GuardedAnswer(TAnswer&& Answer) noexcept {
    try {
        return Answer();
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// Runs Answer on a local string and converts it only after S_OK. With S_FALSE or an error the
// caller gets a null string, whatever Answer had already written to Text.
template <class TAnswer> HRESULT TextAnswer(BSTR* Out, TAnswer&& Answer) noexcept {
    if (!Out)
        return E_POINTER;
    *Out = nullptr;
    AnsiString Text;
    const HRESULT Result = GuardedAnswer([&] { return Answer(Text); });
    if (Result != S_OK)
        return Result;
    *Out = NewBstr(Text);
    return *Out ? S_OK : E_OUTOFMEMORY;
}

// Gives Answer an empty variant to fill. Any result but S_OK clears it again, which also releases
// an object that was stored before the failure, so a client sees either a full answer or VT_EMPTY.
template <class TAnswer> HRESULT VariantAnswer(VARIANT* Out, TAnswer&& Answer) noexcept {
    if (!Out)
        return E_POINTER;
    ::VariantInit(Out);
    const HRESULT Result = GuardedAnswer([&] { return Answer(*Out); });
    if (Result != S_OK)
        ::VariantClear(Out);
    return Result;
}

// Number starts at 0, and State of an item relies on that because it only adds flags. The variant
// is filled even when Answer fails; VariantAnswer then clears it.
template <class TAnswer> HRESULT NumberAnswer(VARIANT* Out, TAnswer&& Answer) noexcept {
    return VariantAnswer(Out, [&](VARIANT& Variant) {
        long Number = 0;
        const HRESULT Result = Answer(Number);
        Variant.vt = VT_I4;
        Variant.lVal = Number;
        return Result;
    });
}

// Answer stores an object together with a reference. On S_OK that reference passes to the client;
// otherwise it is released here, so an object set before a failure or an exception does not leak.
template <class TAnswer> HRESULT ObjectAnswer(IDispatch** Out, TAnswer&& Answer) noexcept {
    if (!Out)
        return E_POINTER;
    *Out = nullptr;
    IDispatch* Object = nullptr;
    const HRESULT Result = GuardedAnswer([&] { return Answer(Object); });
    if (Result == S_OK)
        *Out = Object;
    else if (Object)
        Object->Release();
    return Result;
}

// The standing answer for text properties the objects do not support: a null string and S_FALSE,
// or E_POINTER without an out parameter.
HRESULT FixedFalse(BSTR* Out) noexcept {
    return TextAnswer(Out, [](AnsiString&) { return S_FALSE; });
}

HRESULT FixedFalse(VARIANT* Out) noexcept {
    return VariantAnswer(Out, [](VARIANT&) { return S_FALSE; });
}

// --- The view's window and viewers -----------------------------------------------------------------------------

HWND WindowHandleOf(const TBarView* View) noexcept {
    // A window whose handle has not been allocated yet counts as none, and the callers that need a
    // handle turn the null into a failure.
    TWinControl* Window = View->Window();
    return Window && Window->HandleAllocated() ? Window->Handle() : nullptr;
}

TRect WindowRectOf(HWND Window) {
    RECT R{};
    ::GetWindowRect(Window, &R);
    return barwin::FromRECT(R);
}

// Clients speak in screen coordinates, while viewers' bounds and ChildWindowFromPointEx use the
// window's client coordinates.
TPoint ScreenToWindowClient(HWND Window, TPoint ScreenPoint) {
    POINT P{ScreenPoint.X, ScreenPoint.Y};
    ::ScreenToClient(Window, &P);
    return {P.x, P.y};
}

// Uses the same test as AccessibleViewer, so the child numbers from 1 to this count are the ones
// that find a viewer.
long AccessibleViewerCount(const TBarView& View) {
    long Count = 0;
    for (int I = 0; I < View.ViewerCount(); ++I)
        if (View.Viewers(I)->IsAccessible())
            ++Count;
    return Count;
}

// The Number-th accessible viewer, counted from 1.
TBarItemViewer* AccessibleViewer(const TBarView& View, long Number) {
    // Number falls by one at each accessible viewer, and the one that brings it to 0 is the
    // answer. With viewers A, hidden, B and Number 2, A leaves 1, the hidden one is passed over
    // and B reaches 0. A Number of 0 or less finds nothing, as does one beyond the count.
    for (int I = 0; I < View.ViewerCount() && Number > 0; ++I)
        if (View.Viewers(I)->IsAccessible() && --Number == 0)
            return View.Viewers(I);
    return nullptr;
}

// The nearest accessible viewer from the index From on, stepping by Step (+1 or -1).
TBarItemViewer* NearestAccessibleViewer(const TBarView& View, int From, int Step) {
    // From may lie just outside the range, as when the search starts beside the first or last
    // viewer or the view is empty; the loop then ends at once and the answer is null.
    for (int I = From; I >= 0 && I < View.ViewerCount(); I += Step)
        if (View.Viewers(I)->IsAccessible())
            return View.Viewers(I);
    return nullptr;
}

// Window and every window above it are enabled.
bool WindowChainEnabled(HWND Window) {
    // GetParent gives the owner for an owned top-level window, so a popup is also judged by the
    // window that owns it. A modal dialog that disabled that owner therefore makes the answer
    // false. A null Window yields true; IsFocusable rules that out beforehand.
    for (; Window; Window = ::GetParent(Window))
        if (!::IsWindowEnabled(Window))
            return false;
    return true;
}

// CharLowerBuffA follows the system's language settings, so letters outside ASCII are lowered as
// well.
AnsiString LowerCase(char Ch) {
    ::CharLowerBuffA(&Ch, 1);
    return AnsiString(1, Ch);
}

} // namespace

// --- Module routines ---------------------------------------------------------------------------------------------

bool LoadAccessibilityLibrary() {
    // Both functions must be found for the library to count as available. Callers rely on this and
    // use the pointers in gBinding without testing them after a true answer.
    TAccessibilityBinding& B = gBinding;
    if (B.LookedUp)
        return B.Available;
    B.LookedUp = true;
    const HMODULE Library = LoadWithoutErrorBox(B.Library);
    B.LresultFromObject = barwin::ProcAddress<decltype(B.LresultFromObject)>(Library, "LresultFromObject");
    B.AccessibleObjectFromWindow =
        barwin::ProcAddress<decltype(B.AccessibleObjectFromWindow)>(Library, "AccessibleObjectFromWindow");
    B.Available = B.LresultFromObject && B.AccessibleObjectFromWindow;
    return B.Available;
}

// Looks the function up on the first event and remembers the outcome. Without it events are
// dropped silently, so callers need no check of their own.
void RaiseWinEvent(DWORD Event, HWND Window, LONG ObjectId, LONG ChildId) noexcept {
    TAccessibilityBinding& B = gBinding;
    if (!B.EventLookedUp) {
        // GetModuleHandleA neither loads the module nor adds a reference to it; a module that is
        // not in the process leaves nothing to call.
        B.EventLookedUp = true;
        B.NotifyWinEvent =
            barwin::ProcAddress<decltype(B.NotifyWinEvent)>(::GetModuleHandleA(B.EventModule), "NotifyWinEvent");
    }
    if (B.NotifyWinEvent)
        B.NotifyWinEvent(Event, Window, ObjectId, ChildId);
}

// On success Object carries a reference that the caller must release or pass on. On failure it is
// null, so a caller may test either the result or the pointer.
bool WindowAccessibleObject(HWND Window, IDispatch*& Object) {
    Object = nullptr;
    if (!Window || !LoadAccessibilityLibrary())
        return false;
    void* Found = nullptr;
    // The interface is asked for as IDispatch, which is what makes the cast from the untyped
    // pointer below correct.
    if (gBinding.AccessibleObjectFromWindow(Window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch, &Found) != S_OK)
        return false;
    Object = static_cast<IDispatch*>(Found);
    return Object != nullptr;
}

// Asks the keyboard layout for the key's name, so it comes in the layout's language, and falls
// back to the English name when there is no scan code or no name.
AnsiString AltKeyName() {
    const UINT ScanCode = ::MapVirtualKeyA(VK_MENU, 0);
    if (ScanCode != 0) {
        char Name[256];
        // GetKeyNameTextA expects the scan code in bits 16 to 23, as in a key message's LPARAM: a
        // scan code of 0x38 is passed as 0x380000.
        const int Length = ::GetKeyNameTextA(static_cast<LONG>(ScanCode << 16), Name, sizeof Name);
        if (Length > 0)
            return AnsiString(Name, static_cast<std::size_t>(Length));
    }
    return "Alt";
}

// CoDisconnectObject drops the references held for clients in other processes. An object that
// nothing else holds is then deleted and takes itself off this list.
void DisconnectAccObjects() {
    // Disconnecting may free the object, so its successor is read first.
    for (TBarCustomAccObject* Object = gListHead; Object;) {
        TBarCustomAccObject* Next = Object->fNext;
        ::CoDisconnectObject(static_cast<IAccessible*>(Object), 0);
        Object = Next;
    }
}

void detail::RebindAccessibility(const char* Library, const char* EventModule) {
    // Resetting the whole binding also clears both lookup flags, so the next use looks the
    // functions up again under the new names. Only the pointers to the names are kept, so the
    // strings must outlive the binding. Null selects the system's name.
    gBinding = {};
    gBinding.Library = Library ? Library : SystemAccessibilityLibrary;
    gBinding.EventModule = EventModule ? EventModule : SystemEventModule;
}

// Counts detached objects too: one whose view or viewer has gone stays on the list until its last
// client releases it.
int detail::LiveAccObjectCount() {
    TListLock Lock;
    int Count = 0;
    for (const TBarCustomAccObject* Object = gListHead; Object; Object = Object->fNext)
        ++Count;
    return Count;
}

// --- TBarBaseAccObject ----------------------------------------------------------------------------------------------

HRESULT TBarBaseAccObject::QueryInterface(REFIID Iid, void** Object) {
    if (!Object)
        return E_POINTER;
    // The three interfaces share one pointer. COM requires IUnknown to give the same address each
    // time it is asked for, since clients compare it to tell objects apart.
    if (Iid == IID_IUnknown || Iid == IID_IDispatch || Iid == __uuidof(IAccessible)) {
        *Object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
}

ULONG TBarBaseAccObject::AddRef() {
    return ++fRefCount;
}

ULONG TBarBaseAccObject::Release() {
    // The count is copied first, because after the deletion the member can no longer be read for
    // the return value.
    const ULONG Left = --fRefCount;
    if (Left == 0)
        delete this;
    return Left;
}

// Takes a reference only while another still exists. A plain increment could raise the count from
// 0 to 1 on an object whose final Release is already deleting it.
bool TBarBaseAccObject::TryAddRef() noexcept {
    ULONG Count = fRefCount.load();
    while (Count != 0)
        if (fRefCount.compare_exchange_weak(Count, Count + 1))
            return true;
    return false;
}

// Type information and calls by name are not offered: clients must use the IAccessible methods
// directly. This and the three methods below still reset their out parameters, so that a client
// ignoring the result reads no leftovers.
HRESULT TBarBaseAccObject::GetTypeInfoCount(UINT* Count) {
    if (Count)
        *Count = 0;
    return E_NOTIMPL;
}

HRESULT TBarBaseAccObject::GetTypeInfo(UINT, LCID, ITypeInfo** Info) {
    if (Info)
        *Info = nullptr;
    return E_NOTIMPL;
}

HRESULT TBarBaseAccObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT Count, LCID, DISPID* Ids) {
    for (UINT I = 0; Ids && I < Count; ++I)
        Ids[I] = DISPID_UNKNOWN;
    return E_NOTIMPL;
}

HRESULT TBarBaseAccObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* Result, EXCEPINFO*, UINT*) {
    if (Result)
        ::VariantInit(Result);
    return E_NOTIMPL;
}

// --- TBarCustomAccObject -----------------------------------------------------------------------------------------

TBarCustomAccObject::TBarCustomAccObject() {
    TListLock Lock;
    // New objects go in at the head, so nothing has to be walked and the list runs from newest to
    // oldest.
    fNext = gListHead;
    if (gListHead)
        gListHead->fPrevious = this;
    gListHead = this;
}

TBarCustomAccObject::~TBarCustomAccObject() {
    TListLock Lock;
    // Both neighbours are joined past this object. With C, B, A in the list, removing B makes C
    // the predecessor of A and A the successor of C. Without a predecessor the head moves on
    // instead.
    if (fNext)
        fNext->fPrevious = fPrevious;
    if (fPrevious)
        fPrevious->fNext = fNext;
    else if (gListHead == this)
        gListHead = fNext;
}

// Shared entry check of the methods that answer for the object itself. After S_OK the view or
// viewer is still attached and may be used. Children are handed out as objects of their own, so a
// child number other than CHILDID_SELF is refused here.
HRESULT TBarCustomAccObject::ValidateChild(const VARIANT& Child) const noexcept {
    if (Detached())
        return E_FAIL;
    return IsChildSelf(Child) ? S_OK : E_INVALIDARG;
}

HRESULT TBarCustomAccObject::get_accParent(IDispatch** Out) {
    return ObjectAnswer(Out, [&](IDispatch*& Object) { return Parent(Object); });
}

HRESULT TBarCustomAccObject::get_accChildCount(long* Out) {
    if (!Out)
        return E_POINTER;
    long Count = 0;
    const HRESULT Result = GuardedAnswer([&] { return ChildCount(Count); });
    *Out = Result == S_OK ? Count : 0;
    return Result;
}

HRESULT TBarCustomAccObject::get_accChild(VARIANT Child, IDispatch** Out) {
    return ObjectAnswer(Out, [&](IDispatch*& Object) { return ChildObject(Child, Object); });
}

HRESULT TBarCustomAccObject::get_accName(VARIANT Child, BSTR* Out) {
    return TextAnswer(Out, [&](AnsiString& Text) { return Name(Child, Text); });
}

HRESULT TBarCustomAccObject::get_accValue(VARIANT Child, BSTR* Out) {
    return TextAnswer(Out, [&](AnsiString& Text) { return Value(Child, Text); });
}

HRESULT TBarCustomAccObject::get_accDescription(VARIANT, BSTR* Out) {
    return FixedFalse(Out);
}

HRESULT TBarCustomAccObject::get_accRole(VARIANT Child, VARIANT* Out) {
    return NumberAnswer(Out, [&](long& Number) { return Role(Child, Number); });
}

HRESULT TBarCustomAccObject::get_accState(VARIANT Child, VARIANT* Out) {
    return NumberAnswer(Out, [&](long& Number) { return State(Child, Number); });
}

HRESULT TBarCustomAccObject::get_accHelp(VARIANT, BSTR* Out) {
    return FixedFalse(Out);
}

// Clears whichever out parameters are present before complaining about a missing one.
HRESULT TBarCustomAccObject::get_accHelpTopic(BSTR* HelpFile, VARIANT, long* Topic) {
    if (HelpFile)
        *HelpFile = nullptr;
    if (Topic)
        *Topic = 0;
    return HelpFile && Topic ? S_FALSE : E_POINTER;
}

HRESULT TBarCustomAccObject::get_accKeyboardShortcut(VARIANT Child, BSTR* Out) {
    return TextAnswer(Out, [&](AnsiString& Text) { return KeyboardShortcut(Child, Text); });
}

HRESULT TBarCustomAccObject::get_accFocus(VARIANT* Out) {
    return VariantAnswer(Out, [&](VARIANT& Answer) { return Focus(Answer); });
}

HRESULT TBarCustomAccObject::get_accSelection(VARIANT* Out) {
    return FixedFalse(Out);
}

HRESULT TBarCustomAccObject::get_accDefaultAction(VARIANT Child, BSTR* Out) {
    return TextAnswer(Out, [&](AnsiString& Text) { return DefaultAction(Child, Text); });
}

HRESULT TBarCustomAccObject::accSelect(long Flags, VARIANT Child) {
    return GuardedAnswer([&] { return Select(Flags, Child); });
}

HRESULT TBarCustomAccObject::accLocation(long* Left, long* Top, long* Width, long* Height, VARIANT Child) {
    // The outputs are zeroed before the null check, so a call with one missing pointer leaves no
    // stray values in the others.
    for (long* Out : {Left, Top, Width, Height})
        if (Out)
            *Out = 0;
    if (!Left || !Top || !Width || !Height)
        return E_POINTER;
    TRect R;
    // Location works with a rectangle, but clients get a position and a size: 10, 20, 110, 50 is
    // returned as left 10, top 20, width 100 and height 30.
    const HRESULT Result = GuardedAnswer([&] { return Location(Child, R); });
    if (Result != S_OK)
        return Result;
    *Left = R.Left;
    *Top = R.Top;
    *Width = R.Width();
    *Height = R.Height();
    return S_OK;
}

HRESULT TBarCustomAccObject::accNavigate(long Direction, VARIANT Start, VARIANT* Out) {
    return VariantAnswer(Out, [&](VARIANT& End) { return Navigate(Direction, Start, End); });
}

HRESULT TBarCustomAccObject::accHitTest(long X, long Y, VARIANT* Out) {
    return VariantAnswer(Out, [&](VARIANT& Answer) { return HitTest({X, Y}, Answer); });
}

HRESULT TBarCustomAccObject::accDoDefaultAction(VARIANT Child) {
    return GuardedAnswer([&] { return DoDefaultAction(Child); });
}

HRESULT TBarCustomAccObject::put_accName(VARIANT, BSTR) {
    return S_FALSE;
}

HRESULT TBarCustomAccObject::put_accValue(VARIANT, BSTR) {
    return S_FALSE;
}

// --- TBarViewAccObject -------------------------------------------------------------------------------------------

HRESULT TBarViewAccObject::Parent(IDispatch*& Object) {
    if (!fView)
        return E_FAIL;
    // A submenu's parent is the item that opened it.
    if (TBarView* ParentView = fView->ParentView(); ParentView && ParentView->OpenViewer()) {
        // GetAccObject has already added the reference that goes to the client, here and wherever
        // its result is handed out.
        Object = ParentView->OpenViewer()->GetAccObject();
        return Object ? S_OK : E_FAIL;
    }
    // A view that no item opened has its own window's accessible object as parent, because this
    // object stands for the window's client area.
    return WindowAccessibleObject(WindowHandleOf(fView), Object) ? S_OK : E_UNEXPECTED;
}

HRESULT TBarViewAccObject::ChildCount(long& Count) {
    if (!fView)
        return E_FAIL;
    Count = AccessibleViewerCount(*fView);
    return S_OK;
}

// A child number is a position among the viewers accessible at this moment, counted from 1. It can
// mean another item once viewers appear or vanish, so numbers should not be kept.
HRESULT TBarViewAccObject::ChildObject(const VARIANT& Child, IDispatch*& Object) {
    if (!fView)
        return E_FAIL;
    if (Child.vt != VT_I4)
        return E_INVALIDARG;
    if (Child.lVal == CHILDID_SELF) {
        Object = this;
        AddRef();
        return S_OK;
    }
    TBarItemViewer* Viewer = AccessibleViewer(*fView, Child.lVal);
    if (!Viewer)
        return E_INVALIDARG;
    // A hosted control answers for itself.
    if (auto* ControlItem = As<TBarControlItem>(Viewer->Item()))
        if (auto* Control = As<TWinControl>(ControlItem->Control()); Control && Control->HandleAllocated())
            return WindowAccessibleObject(Control->Handle(), Object) ? S_OK : E_UNEXPECTED;
    Object = Viewer->GetAccObject();
    return Object ? S_OK : E_FAIL;
}

HRESULT TBarViewAccObject::Name(const VARIANT& Child, AnsiString& Text) {
    if (const HRESULT Valid = ValidateChild(Child); Valid != S_OK)
        return Valid;
    // A submenu is named after the item that opened it, else the window's text names it.
    if (TBarView* ParentView = fView->ParentView(); ParentView && ParentView->OpenViewer())
        Text = RemoveAmpersands(ParentView->OpenViewer()->GetCaptionText());
    // Reached with empty text both when no item opened this view and when the opening item has no
    // caption.
    if (Text.empty())
        Text = fView->Window()->Text();
    return S_OK;
}

HRESULT TBarViewAccObject::Value(const VARIANT&, AnsiString&) {
    return S_FALSE;
}

HRESULT TBarViewAccObject::Role(const VARIANT& Child, long& Role) {
    if (const HRESULT Valid = ValidateChild(Child); Valid != S_OK)
        return Valid;
    // The popup test comes first, so a popup reports itself as a menu even if its style also
    // contains the menu bar flag.
    Role = fView->IsPopup()                       ? ROLE_SYSTEM_MENUPOPUP
           : fView->Style().Contains(tbvsMenuBar) ? ROLE_SYSTEM_MENUBAR
                                                  : ROLE_SYSTEM_TOOLBAR;
    return S_OK;
}

HRESULT TBarViewAccObject::State(const VARIANT& Child, long& State) {
    State = 0;
    return ValidateChild(Child);
}

HRESULT TBarViewAccObject::KeyboardShortcut(const VARIANT& Child, AnsiString& Text) {
    if (const HRESULT Valid = ValidateChild(Child); Valid != S_OK)
        return Valid;
    if (!fView->Style().Contains(tbvsMenuBar))
        return S_FALSE;
    Text = AltKeyName();
    return S_OK;
}

HRESULT TBarViewAccObject::Focus(VARIANT&) {
    return S_FALSE;
}

HRESULT TBarViewAccObject::DefaultAction(const VARIANT&, AnsiString&) {
    return S_FALSE;
}

HRESULT TBarViewAccObject::Select(long, const VARIANT&) {
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TBarViewAccObject::Location(const VARIANT& Child, TRect& ScreenRect) {
    if (const HRESULT Valid = ValidateChild(Child); Valid != S_OK)
        return Valid;
    HWND Window = WindowHandleOf(fView);
    if (!Window)
        return E_FAIL;
    ScreenRect = WindowRectOf(Window);
    return S_OK;
}

HRESULT TBarViewAccObject::Navigate(long Direction, const VARIANT& Start, VARIANT& End) {
    if (const HRESULT Valid = ValidateChild(Start); Valid != S_OK)
        return Valid;
    // From the view a client can only step down to its first or last accessible item; the other
    // directions leave Viewer null and answer S_FALSE.
    TBarItemViewer* Viewer = nullptr;
    if (Direction == NAVDIR_FIRSTCHILD)
        Viewer = NearestAccessibleViewer(*fView, 0, 1);
    else if (Direction == NAVDIR_LASTCHILD)
        Viewer = NearestAccessibleViewer(*fView, fView->ViewerCount() - 1, -1);
    if (!Viewer)
        return S_FALSE;
    SetObject(End, Viewer->GetAccObject());
    return End.vt == VT_DISPATCH ? S_OK : E_FAIL;
}

HRESULT TBarViewAccObject::HitTest(TPoint ScreenPoint, VARIANT& Answer) {
    if (!fView)
        return E_FAIL;
    HWND Window = WindowHandleOf(fView);
    if (!Window)
        return E_FAIL;
    // The whole window counts, borders included. A point on the border passes this test and, if no
    // viewer claims it, is answered with the view itself.
    if (!WindowRectOf(Window).Contains(ScreenPoint))
        return S_FALSE;
    const TPoint Client = ScreenToWindowClient(Window, ScreenPoint);
    HWND Under = ::ChildWindowFromPointEx(Window, {Client.X, Client.Y}, CWP_SKIPINVISIBLE);
    // ChildWindowFromPointEx returns the window itself where no child window lies, and null
    // outside the client area. A real child, such as a hosted control, takes precedence over the
    // viewer beneath it and answers through its own object.
    if (Under && Under != Window) {
        IDispatch* Object = nullptr;
        if (!WindowAccessibleObject(Under, Object))
            return E_UNEXPECTED;
        SetObject(Answer, Object);
        return S_OK;
    }
    if (TBarItemViewer* Viewer = fView->ViewerFromPoint(Client)) {
        SetObject(Answer, Viewer->GetAccObject());
        return Answer.vt == VT_DISPATCH ? S_OK : E_FAIL;
    }
    SetChildSelf(Answer);
    return S_OK;
}

HRESULT TBarViewAccObject::DoDefaultAction(const VARIANT&) {
    return S_FALSE;
}

// --- TBarItemViewerAccObject ----------------------------------------------------------------------------------------

TBarItemViewerAccObject::~TBarItemViewerAccObject() {
    // The lock keeps AccObjectReference from reading the viewer's link while it is being cut. A
    // viewer that has already moved on to a newer object keeps that link.
    TListLock Lock;
    if (fViewer && fViewer->fAccObject == this)
        fViewer->fAccObject = nullptr;
    fViewer = nullptr;
}

// Cuts only this side of the link; the caller looks after the viewer's pointer. Clients may hold
// the object for longer, and its methods then fail with E_FAIL or fall back to their fixed
// answers.
void TBarItemViewerAccObject::DetachClient() {
    TListLock Lock;
    fViewer = nullptr;
}

// This and the helpers below use fViewer without a test, so callers must have made sure that the
// object is still attached.
bool TBarItemViewerAccObject::IsAvailable() const {
    const TBarCustomItem* Item = fViewer->Item();
    return Item->Enabled() && Item->StyleFlags().Contains(tbsfSelectable);
}

bool TBarItemViewerAccObject::IsFocusable() const {
    const TBarView* View = fViewer->View();
    TWinControl* Window = View->Window();
    if (!Window || Window->ComponentState().Contains(csDesigning))
        return false;
    HWND Handle = WindowHandleOf(View);
    if (!Handle || !::IsWindowVisible(Handle) || !WindowChainEnabled(Handle))
        return false;
    // In its menu loop a view already has the keyboard, so it need not belong to the active
    // window. Outside the loop its window must be the active one or lie inside it.
    if (View->State().Contains(vsInMenuLoop))
        return true;
    HWND Active = ::GetActiveWindow();
    return Active && (Active == Handle || ::IsChild(Active, Handle));
}

bool TBarItemViewerAccObject::IsActionable() const {
    return fViewer->IsAccessible() && IsAvailable() && IsFocusable();
}

// An item scrolled out of sight still counts, because selecting it can scroll it back into view.
bool TBarItemViewerAccObject::ShownOrScrolled() const {
    return fViewer->Show() || fViewer->ClippedByScroll();
}

// Both parts are needed: this viewer must be the open one, and the view it opened must exist.
// Callers use OpenViewerView without a test once this is true.
bool TBarItemViewerAccObject::IsOpen() const {
    return fViewer->View()->OpenViewer() == fViewer && fViewer->View()->OpenViewerView();
}

HRESULT TBarItemViewerAccObject::Parent(IDispatch*& Object) {
    if (!fViewer)
        return E_FAIL;
    Object = fViewer->View()->GetAccObject();
    return Object ? S_OK : E_FAIL;
}

HRESULT TBarItemViewerAccObject::ChildCount(long& Count) {
    if (!fViewer)
        return E_FAIL;
    Count = IsOpen() ? 1 : 0;
    return S_OK;
}

HRESULT TBarItemViewerAccObject::ChildObject(const VARIANT& Child, IDispatch*& Object) {
    if (!fViewer)
        return E_FAIL;
    if (Child.vt != VT_I4)
        return E_INVALIDARG;
    if (Child.lVal == CHILDID_SELF) {
        Object = this;
        AddRef();
        return S_OK;
    }
    // The opened submenu is the only child an item can have, so number 1 is valid just while it is
    // open, in step with ChildCount.
    if (Child.lVal != 1 || !IsOpen())
        return E_INVALIDARG;
    Object = fViewer->View()->OpenViewerView()->GetAccObject();
    return Object ? S_OK : E_FAIL;
}

HRESULT TBarItemViewerAccObject::Name(const VARIANT& Child, AnsiString& Text) {
    if (const HRESULT Valid = ValidateChild(Child); Valid != S_OK)
        return Valid;
    Text = RemoveAmpersands(fViewer->GetCaptionText());
    // A menu shows the shortcut beside the caption; a toolbar button does not.
    if (!fViewer->IsToolbarStyle())
        if (const AnsiString ShortCut = fViewer->Item()->GetShortCutText(); !ShortCut.empty())
            Text += '\t' + ShortCut;
    return S_OK;
}

HRESULT TBarItemViewerAccObject::Value(const VARIANT& Child, AnsiString& Text) {
    if (const HRESULT Valid = ValidateChild(Child); Valid != S_OK)
        return Valid;
    return fViewer->GetAccValue(Text) ? S_OK : S_FALSE;
}

HRESULT TBarItemViewerAccObject::Role(const VARIANT& Child, long& Role) {
    if (const HRESULT Valid = ValidateChild(Child); Valid != S_OK)
        return Valid;
    Role = fViewer->GetAccRole();
    return S_OK;
}

HRESULT TBarItemViewerAccObject::State(const VARIANT& Child, long& State) {
    if (const HRESULT Valid = ValidateChild(Child); Valid != S_OK)
        return Valid;
    const TBarView* View = fViewer->View();
    const TBarCustomItem* Item = fViewer->Item();
    if (View->Selected() == fViewer) {
        // Selection alone is reported as hot tracking. Focus is added only in the menu loop, when
        // the view has the keyboard, and the pressed state only while the mouse is in the selected
        // item and held down.
        State |= STATE_SYSTEM_HOTTRACKED;
        if (View->State().Contains(vsInMenuLoop))
            State |= STATE_SYSTEM_FOCUSED;
        if (View->MouseInSelected() && View->Pressed())
            State |= STATE_SYSTEM_PRESSED;
    }
    if (Item->StyleFlags().Contains(tbsfSubmenu))
        State |= STATE_SYSTEM_HASPOPUP;
    // Invisible and focusable exclude each other here, so a client is not offered the focus on an
    // item that cannot be seen or scrolled to.
    if (!ShownOrScrolled())
        State |= STATE_SYSTEM_INVISIBLE;
    else if (IsFocusable())
        State |= STATE_SYSTEM_FOCUSABLE;
    if (!IsAvailable())
        State |= STATE_SYSTEM_UNAVAILABLE;
    if (Item->Checked())
        State |= STATE_SYSTEM_CHECKED;
    return S_OK;
}

HRESULT TBarItemViewerAccObject::KeyboardShortcut(const VARIANT& Child, AnsiString& Text) {
    if (const HRESULT Valid = ValidateChild(Child); Valid != S_OK)
        return Valid;
    if (!fViewer->CaptionShown())
        return S_FALSE;
    const char Accelerator = AcceleratorCharOf(fViewer->GetCaptionText());
    if (Accelerator == '\0')
        return S_FALSE;
    Text = LowerCase(Accelerator);
    // In an open popup the letter alone is enough; elsewhere the Alt key goes with it. An
    // accelerator F gives f in a popup and, with Alt as the key's name, Alt+f on a bar.
    if (!fViewer->View()->IsPopup())
        Text = AltKeyName() + '+' + Text;
    return S_OK;
}

HRESULT TBarItemViewerAccObject::Focus(VARIANT& Answer) {
    if (!fViewer)
        return E_FAIL;
    const TBarView* View = fViewer->View();
    // Focus exists only inside the menu loop and belongs to the selected item. This is the same
    // condition under which State reports the focused flag.
    if (!View->State().Contains(vsInMenuLoop) || View->Selected() != fViewer)
        return S_FALSE;
    SetChildSelf(Answer);
    return S_OK;
}

HRESULT TBarItemViewerAccObject::DefaultAction(const VARIANT& Child, AnsiString& Text) {
    if (const HRESULT Valid = ValidateChild(Child); Valid != S_OK)
        return Valid;
    if (!IsActionable())
        return S_FALSE;
    const TBarView* View = fViewer->View();
    // The open test must come before the submenu test, since an open submenu item satisfies both
    // and its action is then to close. DoDefaultAction branches on the same comparison, so the
    // name matches what happens.
    if (View->OpenViewer() == fViewer)
        Text = "Close";
    else if (fViewer->Item()->StyleFlags().Contains(tbsfSubmenu))
        Text = "Open";
    else if (View->IsPopup() || View->Style().Contains(tbvsMenuBar))
        Text = "Execute";
    else
        Text = "Press";
    return S_OK;
}

HRESULT TBarItemViewerAccObject::Select(long Flags, const VARIANT& Child) {
    if (const HRESULT Valid = ValidateChild(Child); Valid != S_OK)
        return Valid;
    // Compared for equality rather than as a bit: taking the focus combined with another selection
    // flag is refused as well.
    if (Flags != SELFLAG_TAKEFOCUS)
        return E_INVALIDARG;
    if (!IsFocusable() || !ShownOrScrolled())
        return E_FAIL;
    // The view is kept in a local variable because Select may run code that detaches this object,
    // after which it could no longer be reached through fViewer.
    TBarView* View = fViewer->View();
    View->Select(fViewer, false);
    View->ScrollSelectedIntoView();
    // A toolbar outside its loop takes the keyboard once this call has returned, unless the item's OnSelect
    // took the viewer away.
    if (fViewer && !View->State().Contains(vsInMenuLoop) && !View->ParentView())
        fViewer->QueueAccAction(false);
    return S_OK;
}

HRESULT TBarItemViewerAccObject::Location(const VARIANT& Child, TRect& ScreenRect) {
    if (const HRESULT Valid = ValidateChild(Child); Valid != S_OK)
        return Valid;
    HWND Window = WindowHandleOf(fViewer->View());
    if (!Window)
        return E_FAIL;
    POINT Origin{0, 0};
    ::ClientToScreen(Window, &Origin);
    const TRect& R = fViewer->BoundsRect();
    // The viewer's bounds are relative to the client area, so its screen origin is added and the
    // size kept. With the origin at 100, 200, a viewer at 10, 5 that is 30 wide and 20 high lies
    // at 110, 205.
    ScreenRect = Bounds(R.Left + Origin.x, R.Top + Origin.y, R.Width(), R.Height());
    return S_OK;
}

HRESULT TBarItemViewerAccObject::Navigate(long Direction, const VARIANT& Start, VARIANT& End) {
    if (const HRESULT Valid = ValidateChild(Start); Valid != S_OK)
        return Valid;
    TBarView* View = fViewer->View();
    // Downwards there is at most one child, the open submenu, so first and last lead to the same
    // object.
    if (Direction == NAVDIR_FIRSTCHILD || Direction == NAVDIR_LASTCHILD) {
        if (!IsOpen())
            return S_FALSE;
        SetObject(End, View->OpenViewerView()->GetAccObject());
        return End.vt == VT_DISPATCH ? S_OK : E_FAIL;
    }
    const int Index = View->IndexOf(fViewer);
    // The six sibling directions have consecutive values from NAVDIR_UP to NAVDIR_PREVIOUS, so a
    // range test covers them. A viewer that its view no longer lists has no siblings to step to.
    if (Index < 0 || Direction < NAVDIR_UP || Direction > NAVDIR_PREVIOUS)
        return S_FALSE;
    // Items form one sequence whatever the layout: up, left and previous step back, while down,
    // right and next step forward. The search starts beside this viewer, so it cannot return
    // itself, and it does not wrap around at the ends.
    const bool Backward = Direction == NAVDIR_UP || Direction == NAVDIR_LEFT || Direction == NAVDIR_PREVIOUS;
    TBarItemViewer* Found =
        Backward ? NearestAccessibleViewer(*View, Index - 1, -1) : NearestAccessibleViewer(*View, Index + 1, 1);
    if (!Found)
        return S_FALSE;
    SetObject(End, Found->GetAccObject());
    return End.vt == VT_DISPATCH ? S_OK : E_FAIL;
}

HRESULT TBarItemViewerAccObject::HitTest(TPoint ScreenPoint, VARIANT& Answer) {
    if (!fViewer)
        return E_FAIL;
    HWND Window = WindowHandleOf(fViewer->View());
    if (!Window)
        return E_FAIL;
    if (!fViewer->BoundsRect().Contains(ScreenToWindowClient(Window, ScreenPoint)))
        return S_FALSE;
    SetChildSelf(Answer);
    return S_OK;
}

HRESULT TBarItemViewerAccObject::DoDefaultAction(const VARIANT& Child) {
    if (const HRESULT Valid = ValidateChild(Child); Valid != S_OK)
        return Valid;
    if (!IsActionable())
        return E_FAIL;
    TBarView* View = fViewer->View();
    // Opening or executing is only queued, since it may run a menu loop or a handler for a long
    // time while the client waits for its answer. S_OK therefore says that the action was
    // requested, not that it is done.
    if (View->OpenViewer() != fViewer) {
        View->Select(fViewer, false);
        View->ScrollSelectedIntoView();
        if (fViewer)
            fViewer->QueueAccAction(true);
        return S_OK;
    }
    // The item is open, so its action is to close the submenu at once. A bar also leaves its menu
    // loop, whereas a popup stays in the loop it belongs to.
    View->CancelChildPopups();
    if (View->State().Contains(vsInMenuLoop) && !View->IsPopup())
        View->EndMenuCancel();
    return S_OK;
}

// Carries out what Select or DoDefaultAction asked for. Executing needs an available item, taking
// the focus just a focusable one. Conditions are tested anew because the item or its window may
// have changed since the request was queued.
void TBarItemViewerAccObject::PerformAction(bool Execute) {
    if (!fViewer || !(Execute ? IsActionable() : IsFocusable()))
        return;
    TBarView* View = fViewer->View();
    View->Select(fViewer, false);
    View->ScrollSelectedIntoView();
    // What the item's OnSelect did may have taken the viewer away.
    if (!fViewer)
        return;
    // A loop that is already running must not be entered a second time: the selected item is
    // executed in it, and for a mere focus request the selection made above is enough.
    if (View->State().Contains(vsInMenuLoop)) {
        if (Execute)
            View->ExecuteSelected(false);
        return;
    }
    // A submenu does not start a loop of its own, and while a window of this thread has captured
    // the mouse the request is dropped so as not to disturb that operation.
    if (View->ParentView() || ::GetCapture())
        return;
    View->EnterToolbarLoop(Execute ? TBarToolbarLoopOptions{tbloExecuteSelected, tbloNoPromote}
                                   : TBarToolbarLoopOptions{tbloNoPromote});
}

// --- Views and viewers -----------------------------------------------------------------------------------------------

IDispatch* TBarView::GetAccObject() {
    if (!fAccObject) {
        // After CloseAccObject no new object may be made, or it would outlive the view it points
        // to. Callers must expect null for this reason and when the library is missing.
        if (fAccClosed || !LoadAccessibilityLibrary())
            return nullptr;
        fAccObject = new TBarViewAccObject(this);
        // This reference is the view's own and is given up in CloseAccObject; the one added below
        // belongs to the caller.
        fAccObject->AddRef();
    }
    fAccObject->AddRef();
    return fAccObject;
}

bool TBarView::AnswerGetObject(TMessage& Message) {
    // Both sides are cut to 32 bits, because the negative object id may arrive in a 64-bit LPARAM
    // either with or without its sign extended.
    if (static_cast<DWORD>(Message.LParam) != static_cast<DWORD>(OBJID_CLIENT) || !LoadAccessibilityLibrary())
        return false;
    IDispatch* Object = GetAccObject();
    if (!Object)
        return false;
    // LresultFromObject takes whatever references it needs for the client, so the one from
    // GetAccObject is released here in any case.
    const TScopeGuard Release([Object] { Object->Release(); });
    Message.Result = gBinding.LresultFromObject(__uuidof(IAccessible), Message.WParam, Object);
    return true;
}

void TBarView::CloseAccObject() noexcept {
    // The flag is set and the member emptied before anything is released, so a call arriving
    // meanwhile gets null. Clients may still hold the object, which is why it is detached before
    // the view drops its own reference.
    fAccClosed = true;
    if (TBarViewAccObject* Object = std::exchange(fAccObject, nullptr)) {
        Object->DetachClient();
        Object->Release();
    }
}

// Unlike a view, a viewer owns no reference to its object: the object lives as long as its clients
// hold it, and its destructor clears the link. The caller gets a reference it must release, or
// null without the library.
TBarItemViewerAccObject* TBarItemViewer::AccObjectReference() {
    if (!LoadAccessibilityLibrary())
        return nullptr;
    TListLock Lock;
    // The pointer can be read under the lock even if the count has reached 0, because the object's
    // destructor needs the same lock to clear the link before its memory goes. TryAddRef then
    // decides whether the object can still be used.
    if (fAccObject && fAccObject->TryAddRef())
        return fAccObject;
    // One whose last reference is being released on another thread lets go of this viewer first.
    if (fAccObject)
        fAccObject->DetachClient();
    // Created under the same lock, so two threads asking at once cannot each make an object for
    // this viewer.
    fAccObject = new TBarItemViewerAccObject(this);
    fAccObject->AddRef();
    return fAccObject;
}

IDispatch* TBarItemViewer::GetAccObject() {
    return AccObjectReference();
}

void TBarItemViewer::DetachAccObject() noexcept {
    TListLock Lock;
    // Needed before the viewer goes, because clients may keep the object. No reference is
    // released, since the viewer holds none.
    if (TBarItemViewerAccObject* Object = std::exchange(fAccObject, nullptr))
        Object->DetachClient();
}

void TBarItemViewer::QueueAccAction(bool Execute) {
    // The request travels as a number: 1 to execute the item, 0 just to give it the focus.
    QueueDeferredCall(this, Execute ? 1 : 0);
}

void TBarItemViewer::PerformAccAction(bool Execute) {
    TBarItemViewerAccObject* Object = AccObjectReference();
    if (!Object)
        return;
    // The reference keeps the object alive through PerformAction, which goes on reading its own
    // fViewer after handlers may have destroyed the viewer. For the same reason nothing here
    // touches the viewer after that call.
    const TScopeGuard Release([Object] { Object->Release(); });
    Object->PerformAction(Execute);
}
