// The client side of the accessibility tests: objects asked of windows, their answers read back, and the
// accessibility events recorded through a WinEvent hook.
#include "tests/toolbars/win/BarAccTestSupport.h"

#include "toolbars/BarItemPopup.h"

#include <ostream>

namespace acctest {

// Makes the number form in which calls name a child: 0 (CHILDID_SELF) is the object itself, and
// children count from 1. A VT_I4 owns nothing, so callers need not clear it.
VARIANT ChildId(long Id) {
    VARIANT V;
    ::VariantInit(&V);
    V.vt = VT_I4;
    V.lVal = Id;
    return V;
}

// Asks as a real client does, through the system, which sends WM_GETOBJECT to the window and falls
// back to a standard object if the window gives none. Anything but S_OK gives an empty TAcc.
TAcc ClientObject(HWND Window) {
    void* Object = nullptr;
    if (::AccessibleObjectFromWindow(Window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, &Object) != S_OK)
        return {};
    return TAcc(static_cast<IAccessible*>(Object));
}

// Uses up the caller's reference whether or not the query succeeds. The release comes after the
// query, because the object could otherwise be freed before it is asked.
TAcc FromDispatch(IDispatch* Object) {
    if (!Object)
        return {};
    void* Accessible = nullptr;
    const HRESULT Result = Object->QueryInterface(IID_IAccessible, &Accessible);
    Object->Release();
    return Result == S_OK ? TAcc(static_cast<IAccessible*>(Accessible)) : TAcc();
}

TAcc FromVariant(VARIANT& Answer) {
    if (Answer.vt != VT_DISPATCH)
        return {};
    // The pointer is moved out and the variant marked empty, so that clearing the variant later
    // cannot release the same reference twice.
    IDispatch* Object = std::exchange(Answer.pdispVal, nullptr);
    Answer.vt = VT_EMPTY;
    return FromDispatch(Object);
}

// COM promises a stable pointer only for IUnknown; other interfaces of one object may have
// different addresses. Both sides are therefore asked for IUnknown before comparing.
bool SameObject(IUnknown* A, IUnknown* B) {
    if (!A || !B)
        return false;
    IUnknown* IdentityA = nullptr;
    IUnknown* IdentityB = nullptr;
    A->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&IdentityA));
    B->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&IdentityB));
    // The null check keeps two failed queries from counting as the same object.
    const bool Same = IdentityA && IdentityA == IdentityB;
    if (IdentityA)
        IdentityA->Release();
    if (IdentityB)
        IdentityB->Release();
    return Same;
}

// Takes over the string and frees it, so the caller must not use it again. Null gives an empty
// text.
std::string TakeText(BSTR Text) {
    if (!Text)
        return {};
    const int Length = static_cast<int>(::SysStringLen(Text));
    // The first conversion only measures and the second one writes. The length is passed
    // explicitly, so no terminator is counted.
    std::string Result(
        static_cast<std::size_t>(::WideCharToMultiByte(CP_ACP, 0, Text, Length, nullptr, 0, nullptr, nullptr)), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, Text, Length, Result.data(), static_cast<int>(Result.size()), nullptr, nullptr);
    ::SysFreeString(Text);
    return Result;
}

namespace {

// False, with a test failure, when there is no object to ask.
bool Present(const TAcc& Object) {
    if (!Object)
        ADD_FAILURE() << "no object to ask";
    return static_cast<bool>(Object);
}

} // namespace

long ChildCountOf(const TAcc& Object) {
    // Stays at -1 when there is no object, so loops running from 1 to the count do nothing.
    long Count = -1;
    if (!Present(Object))
        return Count;
    EXPECT_EQ(Object->get_accChildCount(&Count), S_OK);
    return Count;
}

TAcc ChildOf(const TAcc& Object, long Child) {
    IDispatch* Found = nullptr;
    if (!Present(Object))
        return {};
    EXPECT_EQ(Object->get_accChild(ChildId(Child), &Found), S_OK) << "child " << Child;
    // A failed call that left Found null gives an empty TAcc here, after the failure has been
    // recorded.
    return FromDispatch(Found);
}

TAcc ParentOf(const TAcc& Object) {
    IDispatch* Found = nullptr;
    if (!Present(Object))
        return {};
    EXPECT_EQ(Object->get_accParent(&Found), S_OK);
    return FromDispatch(Found);
}

std::string NameOf(const TAcc& Object) {
    BSTR Name = nullptr;
    if (!Present(Object))
        return "(no object)";
    EXPECT_EQ(Object->get_accName(Self(), &Name), S_OK);
    return TakeText(Name);
}

namespace {

long NumberAnswer(HRESULT Result, VARIANT& Answer) {
    EXPECT_EQ(Result, S_OK);
    EXPECT_EQ(Answer.vt, VT_I4);
    // Read before the variant is cleared. An answer of another type gives -1 and is still cleared,
    // which frees whatever it holds.
    const long Number = Answer.vt == VT_I4 ? Answer.lVal : -1;
    ::VariantClear(&Answer);
    return Number;
}

// The text of an answer that may be S_FALSE (given as an empty text, which must then come with no string).
std::string OptionalText(HRESULT Result, BSTR Text) {
    EXPECT_TRUE(Result == S_OK || Result == S_FALSE) << std::hex << Result;
    if (Result == S_FALSE) {
        EXPECT_EQ(Text, nullptr) << "an S_FALSE answer leaves the text empty";
    }
    return TakeText(Text);
}

} // namespace

long RoleOf(const TAcc& Object) {
    VARIANT Role;
    if (!Present(Object))
        return -1;
    // NumberAnswer takes Role by reference, so it reads the value after the call has filled it.
    return NumberAnswer(Object->get_accRole(Self(), &Role), Role);
}

long StateOf(const TAcc& Object) {
    VARIANT State;
    if (!Present(Object))
        return -1;
    return NumberAnswer(Object->get_accState(Self(), &State), State);
}

std::string ShortcutOf(const TAcc& Object) {
    BSTR Text = nullptr;
    if (!Present(Object))
        return "(no object)";
    // Kept as a statement of its own: OptionalText takes the string by value, and within one call
    // the still-null Text could be copied before the getter sets it.
    const HRESULT Result = Object->get_accKeyboardShortcut(Self(), &Text);
    return OptionalText(Result, Text);
}

std::string DefaultActionOf(const TAcc& Object) {
    BSTR Text = nullptr;
    if (!Present(Object))
        return "(no object)";
    const HRESULT Result = Object->get_accDefaultAction(Self(), &Text);
    return OptionalText(Result, Text);
}

TRect LocationOf(const TAcc& Object) {
    long Left = -1, Top = -1, Width = -1, Height = -1;
    if (!Present(Object))
        return {};
    EXPECT_EQ(Object->accLocation(&Left, &Top, &Width, &Height, Self()), S_OK);
    return Bounds(Left, Top, Width, Height);
}

HWND WindowOfObject(const TAcc& Object) {
    // Stays null when there is no object or the lookup fails.
    HWND Window = nullptr;
    if (Present(Object))
        ::WindowFromAccessibleObject(Object.Get(), &Window);
    return Window;
}

std::vector<std::string> ChildNames(const TAcc& Object) {
    std::vector<std::string> Names;
    const long Count = ChildCountOf(Object);
    for (long I = 1; I <= Count; ++I)
        if (TAcc Child = ChildOf(Object, I))
            Names.push_back(NameOf(Child));
    return Names;
}

// Returns the first child with that name, so a later duplicate is never found. Objects of children
// that do not match are let go as the loop passes them.
TAcc ChildNamed(const TAcc& Object, const std::string& Name) {
    const long Count = ChildCountOf(Object);
    for (long I = 1; I <= Count; ++I)
        if (TAcc Child = ChildOf(Object, I); Child && NameOf(Child) == Name)
            return Child;
    return {};
}

TRect ScreenRectOf(TBarItemViewer* Viewer) {
    const TRect& R = Viewer->BoundsRect();
    // Viewer bounds are relative to the window's client area, so the screen position of its corner
    // is added. With the corner at x 100, a left edge of 10 becomes 110, and the size is
    // unchanged.
    POINT Origin{0, 0};
    ::ClientToScreen(Viewer->View()->Window()->Handle(), &Origin);
    return Bounds(R.Left + Origin.x, R.Top + Origin.y, R.Width(), R.Height());
}

std::string SystemAltKeyName() {
    char Name[256] = {};
    // GetKeyNameText expects the scan code in bits 16 to 23 of its argument, hence the shift. If
    // the system gives no name, "Alt" is used.
    const int Length = ::GetKeyNameTextA(static_cast<LONG>(::MapVirtualKeyA(VK_MENU, 0) << 16), Name, sizeof Name);
    return Length > 0 ? std::string(Name, static_cast<std::size_t>(Length)) : std::string("Alt");
}

// --- Events ---------------------------------------------------------------------------------------------------------

void PrintTo(const TAccEvent& E, std::ostream* Out) {
    *Out << "{event 0x" << std::hex << E.Event << std::dec << ", window " << E.Window << ", child " << E.Child << "}";
}

namespace {

// A WinEvent callback gets no pointer of its own, so it finds its recorder here. Only one recorder
// may therefore exist at a time.
TEventRecorder* gRecorder = nullptr;

// Relies on the four menu events, from the menu's start to a popup's end, having consecutive
// numbers.
bool IsMenuEvent(DWORD Event) {
    return Event >= EVENT_SYSTEM_MENUSTART && Event <= EVENT_SYSTEM_MENUPOPUPEND;
}

} // namespace

TEventRecorder::TEventRecorder() {
    // Set before the hook is installed, so that the first event already finds its recorder.
    gRecorder = this;
    // In the raising thread's context, so that each event is seen as it is raised: Wine drops an event queued
    // for a client out of context once its window is gone (a popup's end comes as its window goes).
    fHook = ::SetWinEventHook(EVENT_SYSTEM_MENUSTART, EVENT_OBJECT_FOCUS, ::GetModuleHandleA(nullptr),
                              &TEventRecorder::Hook, ::GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    EXPECT_NE(fHook, nullptr);
}

// Unhooks first and clears the pointer afterwards, so no event arrives between the two without a
// recorder.
TEventRecorder::~TEventRecorder() {
    if (fHook)
        ::UnhookWinEvent(fHook);
    gRecorder = nullptr;
}

bool TEventRecorder::Counts(HWND Window) const {
    for (HWND Watched : fWatched)
        if (Watched == Window)
            return true;
    // A popup announces itself before anything happens in it.
    for (const TAccEvent& E : fEvents)
        if (E.Event == EVENT_SYSTEM_MENUPOPUPSTART && E.Window == Window)
            return true;
    return false;
}

void CALLBACK TEventRecorder::Hook(HWINEVENTHOOK, DWORD Event, HWND Window, LONG Object, LONG Child, DWORD, DWORD) {
    TEventRecorder* Recorder = gRecorder;
    if (!Recorder || Object != OBJID_CLIENT)
        return;
    // Menu events are kept from any window in the process, which is how unwatched popups get in.
    // Focus events pass only for a watched window or a popup whose start is already recorded.
    if (IsMenuEvent(Event) || (Event == EVENT_OBJECT_FOCUS && Recorder->Counts(Window)))
        Recorder->fEvents.push_back({Event, Window, Child});
}

// --- The fixture ----------------------------------------------------------------------------------------------------

AccTest::AccTest() {
    Top = new TBarDock(Host.Form());
    Top->SetPosition(dpTop);
    Top->SetParent(Host.Form());
}

// Mouse capture belongs to the thread and not to the test, so it is given up here to keep it from
// reaching the next one.
AccTest::~AccTest() {
    ::ReleaseCapture();
}

TBarCustomToolbar* AccTest::AddToolbar() {
    auto* Bar = NewToolbar(Host.Form());
    Bar->SetCurrentDock(Top);
    return Bar;
}

// Without a Parent the item goes on the toolbar itself; with one it becomes an entry of that
// item's submenu.
TBarCustomItem* AccTest::AddItem(TBarCustomToolbar* Bar, const AnsiString& Caption, TBarItemStyleFlags Flags,
                                 TBarCustomItem* Parent) {
    auto* Item = new bartest::TFlagItem(Host.Form(), Flags);
    Item->SetCaption(Caption);
    (Parent ? Parent : Bar->Items())->Add(Item);
    return Item;
}

TPoint AccTest::CentreOf(TBarCustomToolbar* Bar, TBarCustomItem* Item) {
    // Brings the layout up to date first, since the bounds read below may be old after items were
    // added. The item must have a viewer on this toolbar, because the result of Find is used
    // unchecked.
    Bar->View()->ValidatePositions();
    const TRect& R = Bar->View()->Find(Item)->BoundsRect();
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

} // namespace acctest
